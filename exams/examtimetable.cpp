/*
 * Lists the class schedules of the chosen programme, class list and period, with the slot, rooms
 * and lecturer of one exam kind. FormCreate fills the choices and leaves the grid empty; btnBrowse
 * or a change of period or exam kind runs LoadGrid. Hidden columns carry the ids that RefreshRow
 * and Selection later read back, so the grid itself is the only record of the loaded rows. Both
 * loading paths run on the shared query DM->ZQueryRs.
 */
#include "exams/examtimetable.h"

#include "core/keyfilters.h"
#include "core/busybutton.h"
#include "core/fillers.h"
#include "exams/examlists.h"
#include "core/forminstance.h"
#include "core/helpers.h"
#include "core/shell.h"
#include "core/unitDM.h"
#include "platform/columncombo.h"
#include "platform/guard.h"
#include "platform/query.h"
#include "platform/rowsource.h"
#include "platform/waitcursor.h"

namespace {

// Shared by the list and the single-row query, so a refreshed row shows the same texts as a full
// load. Both must bind :jenisujian and :dosenke.
const QString kExamSlotColumns = QStringLiteral(
    " fn_jadwalujian(a.f_jadwal_id,cint2(:jenisujian)),  fn_jadwalujian_id(a.f_jadwal_id,cint2(:jenisujian)),  "
    "fn_ruangujian(a.f_jadwal_id,cint2(:jenisujian)),  fn_dosenjadwal(a.f_jadwal_id, cint2(:dosenke))  ");
// The null test on f_jadwalgabungan_id keeps out classes that belong to a joint class, so their
// exam is handled on the joint class's own row.
const QString kExamTimetableList = QStringLiteral(" SELECT a.*,  ") + kExamSlotColumns + QStringLiteral(
    "FROM v_jadwal a  WHERE  a.f_progdi_id   = :progdi_id and  a.f_daftarkelas_id   = :daftarkelas_id and  "
    "a.f_thakad      = :thakad and  a.f_semester    = :semester and  a.f_perkuliahan = :perkuliahan and  "
    "a.f_jadwalgabungan_id is null  ORDER BY a.f_namamk, a.f_kelas ");
const QString kExamTimetableRow = QStringLiteral(" SELECT   ") + kExamSlotColumns
                                  + QStringLiteral("FROM v_jadwal a  WHERE  a.f_jadwal_id   = :jadwal_id");

const QStringList kExamTimetableTitles{
    QStringLiteral("No"), QStringLiteral("ID JADWAL"), QStringLiteral("Kode MK"), QStringLiteral("Kelas"),
    QStringLiteral("Matakuliah"), QStringLiteral("SKS"), QStringLiteral("Jadwal Ujian"), QStringLiteral("Ruang"),
    QStringLiteral("Peserta"), QStringLiteral("Kurikulum"), QStringLiteral("Dosen"),
    QStringLiteral("Jadwal Ujian ID"), QStringLiteral("Matakuliah ID"), QStringLiteral("Status Bentrok")};
// These columns are hidden by zero width only; their cells stay filled and readable.
const QList<int> kExamTimetableHidden{ExamListCol::JadwalId, ExamListCol::KodeMk, ExamListCol::JadwalUjianId,
                                      ExamListCol::MatakuliahId, ExamListCol::StatusBentrok};

QString examListText(const plat::RowSource &src, int row, const char *field)
{
    return src.text(row, src.fieldIndex(QString::fromLatin1(field)));
}

// The returned function keeps the bare pointer, so field must outlive the load; the callers pass
// string literals.
plat::GridField::Format examListTrimmed(const char *field)
{
    return [field](const plat::RowSource &src, int row) { return examListText(src, row, field).trimmed(); };
}

} // namespace

TExamTimetableList::TExamTimetableList(Mode mode, QWidget *parent) : QWidget(parent)
{
    // Closing the window deletes it, so a pointer kept by its opener is invalid after
    // btnKeluarClick.
    setAttribute(Qt::WA_DeleteOnClose);
    setupUi(this);
    Grid->setBanding(false);  // the style hook paints the rows
    Grid->setSortOnTitleClick(true);
    Grid->setCellVerticalAlignment(Qt::AlignTop);
    Grid->setStyleHook(&BandExamListRow);
    Grid->setAlignmentHook([](int col, int row, Qt::Alignment &h) {
        using namespace ExamListCol;
        // Titles are centred even above left-aligned columns, because row 0 fails the first test.
        const bool left = row > 0 && (col == KodeMk || col == NamaMk || col == JadwalUjian || col == Dosen);
        h = left ? Qt::AlignLeft : Qt::AlignHCenter;
    });
    using Self = TExamTimetableList;
    plat::connectGuarded(cmbJurusan, &QComboBox::activated, this, &Self::cmbJurusanClick);
    plat::connectGuarded(cmbDaftarKelas, &QComboBox::activated, this, &Self::cmbDaftarKelasClick);
    // A period choice reloads the list at once, while a new programme or class list only empties
    // it. The cast gives the braced list a single element type.
    for (QComboBox *box : {cmbThakad, static_cast<QComboBox *>(cmbSemester), cmbPerkuliahan})
        plat::connectGuarded(box, &QComboBox::activated, this, &Self::cmbPeriodeClick);
    for (QRadioButton *rb : {rbUTS, rbUAS})
        plat::connectGuarded(rb, &QRadioButton::clicked, this, &Self::cmbPeriodeClick);
    plat::connectGuarded(btnBrowse, &QPushButton::clicked, this, &Self::btnBrowseClick);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &Self::btnKeluarClick);
    plat::connectGuarded(SpeedButton1, &QToolButton::clicked, this, &Self::SpeedButton1Click);
    // The mode is not stored and changes nothing else here; editing behaviour has to come from the
    // derived window.
    if (mode == Mode::ReadOnly)
        lblKeterangan->clear();
    TabRoadReturnsToList(this, Grid);
}

TExamTimetableList::~TExamTimetableList() = default;

void TExamTimetableList::FormCreate()
{
    Image1->setPixmap(Shell().headerPicture());
    FillExamWindowChoices(cmbJurusan, cmbDaftarKelas, cmbSemester, cmbThakad, cmbPerkuliahan);
    // Must follow the filling of the class lists, since the semesters offered depend on the chosen
    // one.
    cmbDaftarKelasClick();
    InitGrid();
}

void TExamTimetableList::cmbDaftarKelasClick()
{
    FillClassListSemesters(cmbDaftarKelas, cmbSemester);
    InitGrid();
}

// Anything but a checked rbUAS counts as UTS, including neither button being checked. Queries and
// Selection use this value plus 1.
int TExamTimetableList::JenisUjianIndex() const { return rbUAS->isChecked() ? 1 : 0; }

void TExamTimetableList::InitGrid() { ResetExamGrid(Grid, kExamTimetableTitles, 5, kExamTimetableHidden); }

void TExamTimetableList::LoadGrid()
{
    // Emptying comes before the check below, so rows of an earlier choice do not stay on screen
    // when nothing can be listed.
    InitGrid();
    if (cmbJurusan->itemIndex() < 0 || cmbDaftarKelas->itemIndex() < 0)
        return;  // nothing chosen to list
    plat::WaitCursor busy;
    {
        using namespace ExamListCol;
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        q->close();
        q->setSql(kExamTimetableList);
        q->bind(QStringLiteral("thakad"), cmbThakad->currentText());
        q->bind(QStringLiteral("semester"), cmbSemester->chosenKey());
        // The bound value counts from 1: the first lecture kind is sent as 1, and a combo with no
        // choice sends 0.
        q->bind(QStringLiteral("perkuliahan"), cmbPerkuliahan->currentIndex() + 1);
        q->bind(QStringLiteral("progdi_id"), cmbJurusan->chosenKey());
        q->bind(QStringLiteral("daftarkelas_id"), cmbDaftarKelas->chosenKey());
        q->bind(QStringLiteral("jenisujian"), JenisUjianIndex() + 1);
        q->bind(QStringLiteral("dosenke"), 1);
        q->open();
        // Lives until the inner block ends, so this update is over before FinishExamGrid starts
        // its own.
        plat::GridUpdate update(Grid);
        Grid->loadRows(*q, {{JadwalId, "f_jadwal_id"},
                            {KodeMk, [](const plat::RowSource &s, int r) { return QLatin1Char(' ') + examListText(s, r, "f_kodemk"); }},
                            {Kelas, "f_kelas"},
                            {NamaMk, "f_namamk"},
                            {Sks, "f_sks"},
                            {JadwalUjian, "fn_jadwalujian"},
                            {Ruang, examListTrimmed("fn_ruangujian")},
                            {Peserta, "peserta"},
                            {Kurikulum, examListTrimmed("f_kurikulum")},
                            {Dosen, examListTrimmed("fn_dosenjadwal")},
                            {JadwalUjianId, "fn_jadwalujian_id"},
                            {MatakuliahId, "f_matakuliah_id"}});
    }
    // Runs for an empty result too, and sets the key columns back to width 0 after sizing.
    FinishExamGrid(Grid, kExamTimetableHidden);
}

// Updates three cells in place, so the other rows and the current position stay as they are. The
// exam kind is read from the radio buttons now, not from the time of loading.
void TExamTimetableList::RefreshRow(int row)
{
    if (!RowHasId(row))
        return;
    {
        using namespace ExamListCol;
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        q->close();
        q->setSql(kExamTimetableRow);
        q->bind(QStringLiteral("jadwal_id"), Grid->cell(JadwalId, row).trimmed());
        q->bind(QStringLiteral("jenisujian"), JenisUjianIndex() + 1);
        // The lecturer is not copied to the grid here, but the shared column text contains this
        // parameter, so it still needs a value.
        q->bind(QStringLiteral("dosenke"), 1);
        q->open();
        // A schedule that no longer exists leaves the old cells untouched.
        if (q->isEmpty())
            return;
        plat::GridUpdate update(Grid);
        Grid->setCell(JadwalUjian, row, q->field(QStringLiteral("fn_jadwalujian")).asString());
        Grid->setCell(Ruang, row, q->field(QStringLiteral("fn_ruangujian")).asString().trimmed());
        Grid->setCell(JadwalUjianId, row, q->field(QStringLiteral("fn_jadwalujian_id")).asString());
    }
    // New slot or room text may need a different number of lines. Columns are not resized, so the
    // hidden ones keep width 0.
    Grid->autoSizeRows(5);
}

void TExamTimetableList::btnBrowseClick()
{
    RunWithButtonDisabled(btnBrowse, [this] { LoadGrid(); }, Grid);
}

// Rejects the title row, indexes outside the grid such as -1, and the blank row that InitGrid
// leaves under the titles, whose id cell is empty.
bool TExamTimetableList::RowHasId(int row) const
{
    return row >= Grid->fixedRows() && row < Grid->rowCount()
           && !Grid->cell(ExamListCol::JadwalId, row).trimmed().isEmpty();
}

// Takes a copy of the choices and cells, so later changes to the grid do not reach a dialog
// already using it. With UAS checked, jenisUjian is 2.
ExamTimetableSelection TExamTimetableList::Selection() const
{
    using namespace ExamListCol;
    ExamTimetableSelection s;
    s.period = AcademicPeriod::FromSelectors(cmbThakad, cmbSemester, cmbPerkuliahan);
    s.jenisUjian = JenisUjianIndex() + 1;
    s.row = Grid->currentRow();
    // s.row is already set even when this fails, so callers must test jadwalId, not row, to know
    // whether a schedule is selected. jadwalUjianId can be empty on a valid row when the class has
    // no slot id.
    if (RowHasId(s.row)) {
        s.jadwalId = Grid->cell(JadwalId, s.row).trimmed();
        s.sks = Grid->cell(Sks, s.row).trimmed();
        s.jadwalUjianId = Grid->cell(JadwalUjianId, s.row).trimmed();
        s.matakuliahId = Grid->cell(MatakuliahId, s.row).trimmed();
    }
    return s;
}
