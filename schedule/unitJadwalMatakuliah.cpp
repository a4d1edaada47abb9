/*
 * Lets the user tick courses and turns them into schedules, or changes the course and class of an
 * existing one. Programme, curriculum, period and class list are not chosen here but taken from
 * the Selection() of the schedule window. FormCreate() fills the class letters and the courses
 * and, in edit mode, ticks the present course. Saving calls one server function per ticked row,
 * then accepts the dialog.
 */
#include "schedule/unitJadwalMatakuliah.h"

#include "core/fillers.h"
#include "core/session.h"
#include "core/unitDM.h"
#include "platform/guard.h"
#include "platform/waitcursor.h"
#include "schedule/schedulelist.h"

TfrmJadwalMatakuliah *frmJadwalMatakuliah = nullptr;

namespace {
// Limits the list to courses whose semester is odd or even, as the bound remainder of 0 or 1
// demands; kAll below leaves that condition out.
const QString kOneParity = QStringLiteral(
    "select f_kodemk, f_namamk,f_matakuliah_id ,f_semester , f_trimester from tbl_matakuliah where    f_progdi_id "
    "=:progdi_id and  f_semester % 2 =:semester and  f_kurikulum =:kurikulum and  f_statusaktif = 1  ORDER BY "
    "f_semester, f_kodemk ");
const QString kAll = QStringLiteral(
    "select f_kodemk, f_namamk,f_matakuliah_id ,f_semester, f_trimester  from tbl_matakuliah where    f_progdi_id "
    "=:progdi_id and  f_kurikulum =:kurikulum and  f_statusaktif = 1  ORDER BY f_semester, f_kodemk ");
// Creating and editing use the same server function: id 0 stands for a new schedule, while kEdit
// passes the existing one.
const QString kCreate = QStringLiteral(
    "select fn_prosesjadwal(cint8(0), cint8(:progdi_id),:matakuliah_id, :thakad, :semester, :perkuliahan, :kelas, "
    ":daftarkelas, :username, :komputer)");
// The schedule id is bound like every other value.
const QString kEdit = QStringLiteral(
    "select fn_prosesjadwal(cint8(:jadwal_id), cint8(:progdi_id),:matakuliah_id, :thakad, :semester, :perkuliahan, "
    ":kelas,:daftarkelas,  :username, :komputer)");
// Grid columns, in the order of the titles in InitCourseGrid().
constexpr int kTick = 0, kCode = 1, kName = 2, kId = 3, kSemester = 4, kTrimester = 5;
} // namespace

// Has no Qt parent; the schedule window is kept as a plain pointer and asked for its selection on
// loading and saving, so it has to outlive this dialog.
TfrmJadwalMatakuliah::TfrmJadwalMatakuliah(FormMode mode, TScheduleList *window)
    : QDialog(nullptr), m_mode(mode), m_window(window), m_instance(frmJadwalMatakuliah, this)
{
    setupUi(this);
    GridJadwal->setCellVerticalAlignment(Qt::AlignBottom);
    GridJadwal->setSortOnTitleClick(true);
    GridJadwal->setAlignmentHook([](int col, int row, Qt::Alignment &h) {
        // Row 0 is the header and stays centred; below it only code and name are set to the left.
        h = (row > 0 && (col == kCode || col == kName)) ? Qt::AlignLeft : Qt::AlignHCenter;
    });
    plat::connectGuarded(cekShowAll, &QCheckBox::clicked, this, &TfrmJadwalMatakuliah::cekShowAllClick);
    plat::connectGuarded(cekAll, &QCheckBox::clicked, this, &TfrmJadwalMatakuliah::cekAllClick);
    plat::connectGuarded(GridJadwal, &plat::StringGrid::titleClicked, this, &TfrmJadwalMatakuliah::GridJadwalClickSort);
    plat::connectGuarded(btnSimpan, &QPushButton::clicked, this, &TfrmJadwalMatakuliah::btnSimpanClick);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &TfrmJadwalMatakuliah::btnKeluarClick);
}

void TfrmJadwalMatakuliah::FormCreate()
{
    FillClassLetterCombo(edtKelas);
    InitCourseGrid();
    LoadCourseGrid();
    if (m_mode != FormMode::Edit)
        return;
    const ScheduleSelection s = m_window->Selection();
    SelectComboByText(edtKelas, s.kelas);
    for (int r = 1; r < GridJadwal->rowCount(); ++r) {
        // Both codes are trimmed because LoadCourseGrid() puts a space before each. If the course
        // is not among those listed, nothing is ticked.
        if (!GridJadwal->isEmptyList() && GridJadwal->cell(kCode, r).trimmed() == s.kodeMk.trimmed()) {
            GridJadwal->setChecked(kTick, r, true);
            GridJadwal->setCurrentCell(kCode, r);
            break;
        }
    }
}

void TfrmJadwalMatakuliah::InitCourseGrid()
{
    plat::GridUpdate update(GridJadwal);
    GridJadwal->setFixedRows(1);
    GridJadwal->initList({QStringLiteral("Pilih"), QStringLiteral("Kode MK"), QStringLiteral("Matakuliah"),
                          QStringLiteral("ID MK"), QStringLiteral("Semester"), QStringLiteral("Trimester")});
    GridJadwal->setFixedCols(0);
    GridJadwal->setCheckBoxColumn(kTick);
    GridJadwal->setColumnEditable(kTick);
    GridJadwal->autoSizeColumns(10);
}

void TfrmJadwalMatakuliah::LoadCourseGrid()
{
    InitCourseGrid();
    plat::WaitCursor busy;
    const ScheduleSelection s = m_window->Selection();
    {
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        q->close();
        if (cekShowAll->isChecked()) {
            q->setSql(kAll);
        } else {
            q->setSql(kOneParity);
            // Semester "2" asks for remainder 0, the courses of semesters 2, 4, 6 and so on; every
            // other value asks for remainder 1, those of 1, 3, 5.
            q->bind(QStringLiteral("semester"), s.period.semester == QLatin1String("2") ? 0 : 1);
        }
        q->bind(QStringLiteral("progdi_id"), s.progdiId);
        q->bind(QStringLiteral("kurikulum"), s.kurikulum);
        q->open();
        plat::GridUpdate update(GridJadwal);
        GridJadwal->loadRows(*q, {{kCode, [](const plat::RowSource &src, int r) {
                                       return QLatin1Char(' ') + src.text(r, src.fieldIndex(QStringLiteral("f_kodemk")));
                                   }},
                                  {kName, "f_namamk"},
                                  {kId, "f_matakuliah_id"},
                                  {kSemester, "f_semester"},
                                  {kTrimester, "f_trimester"}});
        GridJadwal->setCheckBoxColumn(kTick);
    }
    plat::GridUpdate update(GridJadwal);
    GridJadwal->autoSizeColumns(10);
    // Zero width keeps the course id out of sight, but the cell stays filled and saving reads it.
    GridJadwal->setColWidth(kId, 0);
    const int others = GridJadwal->colWidth(kTick) + GridJadwal->colWidth(kCode) + GridJadwal->colWidth(kSemester)
                       + GridJadwal->colWidth(kTrimester);
    // The name takes what the others leave of the window, a long one cut rather than widening it.
    GridJadwal->setColWidth(kName, std::max(0, width() - others - 30));
}

void TfrmJadwalMatakuliah::cekAllClick() { GridJadwal->setAllChecked(kTick, cekAll->isChecked()); }

// After sorting, the cursor goes to the first data row and keeps its column; a current column of
// -1, meaning none, becomes 0.
void TfrmJadwalMatakuliah::GridJadwalClickSort()
{
    if (!GridJadwal->isEmptyList())
        GridJadwal->setCurrentCell(std::max(GridJadwal->currentCol(), 0), 1);
}

void TfrmJadwalMatakuliah::btnSimpanClick()
{
    const QString kelas = edtKelas->currentText().trimmed();
    // Taken once before the loop, so all ticked rows are saved with the same programme, period and
    // class list.
    const ScheduleSelection s = m_window->Selection();
    const bool edit = m_mode == FormMode::Edit;
    // Sets the statement as well as its values. Only kEdit has a :jadwal_id, so that value is
    // bound in edit mode alone.
    auto bind = [&](plat::Query *q, int row) {
        q->setSql(edit ? kEdit : kCreate);
        if (edit)
            q->bind(QStringLiteral("jadwal_id"), s.jadwalId);
        q->bind(QStringLiteral("progdi_id"), s.progdiId);
        q->bind(QStringLiteral("matakuliah_id"), GridJadwal->cell(kId, row));
        // Params() supplies the period values by name, so its names have to match the placeholders
        // in kCreate and kEdit.
        for (const auto &[name, value] : s.period.Params())
            q->bind(name, value);
        q->bind(QStringLiteral("kelas"), kelas);
        q->bind(QStringLiteral("daftarkelas"), s.daftarkelasId);
        q->bind(QStringLiteral("username"), gUserName);
        q->bind(QStringLiteral("komputer"), gComputerName);
    };
    if (!GridJadwal->isEmptyList()) {
        for (int r = 1; r < GridJadwal->rowCount(); ++r) {
            if (!GridJadwal->isChecked(kTick, r))
                continue;
            plat::Query *q = DM->ZQueryRs;
            // Declared inside the loop, so the shared query is closed after each course and not
            // just at the end.
            ClosingQuery closing{q};
            q->close();
            bind(q, r);
            q->open();
            const QString answer = q->isEmpty() ? QString() : q->field(0).asString();
            if (answer.size() == 1) {
                q->close();
                bind(q, r);
                q->execute();
            }
        }
    }
    // New schedules show up only after the list is read again, which is done before the dialog
    // closes.
    if (!edit)
        m_window->btnBrowseClick();
    // Also reached when nothing was ticked. An exception while saving skips it, leaving the dialog
    // open.
    accept();
}
