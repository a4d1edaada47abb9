/*
 * Shows one student's grades, either of one period or as the transcript, depending on the view
 * given to the constructor. FormCreate picks the branch; each branch sets its titles and loads its
 * rows through loadGrid, which works on the shared query DM->ZQueryRs. Only the period view also
 * asks the server for the IPS. The column numbers in the field lists follow the order of the
 * titles in the matching Reset method, so the two have to change together.
 */
#include "students/unitMahasiswaNilai2.h"

#include "core/helpers.h"
#include "core/unitDM.h"
#include "platform/guard.h"
#include "platform/query.h"

TfrmMahasiswaNilai2 *frmMahasiswaNilai2 = nullptr;

namespace {
// mutu is the grade's weight times the credits: a weight of 3 on a course of 2 credits gives 6,
// and this product is what the last column shows. fn_jenisperkuliahan is left without an alias and
// is read by that name in LoadPeriodGrades.
const QString kPeriodGrades = QStringLiteral(
    "SELECT *,fn_jenisperkuliahan(f_perkuliahan),(f_nilaimutu * f_sks) as mutu FROM v_krsmatakuliahkelas WHERE "
    "f_mahasiswa_id =:mahasiswa_id  AND f_thakad =:thakad AND f_semester =:semester  and f_perkuliahan = :perkuliahan "
    "ORDER BY f_perkuliahan, f_kodemk");
const QString kPeriodIps = QStringLiteral("select fn_ipsemester(:mahasiswa_id,:thakad,:semester,:perkuliahan)");
// Has no period placeholders, so loadGrid must be called with period false for it.
const QString kCumulativeGrades = QStringLiteral(
    "SELECT *, (f_nilaimutu * f_sks) as mutu FROM v_transkripmatakuliah WHERE f_mahasiswa_id =:mahasiswa_id and "
    "f_statusvalid = 1  ORDER BY urutan, f_kodemk");

constexpr int kCodeCol = 1;
constexpr int kNameCol = 2;
constexpr int kTitleHeight = 20;
constexpr int kRowHeight = 25;
constexpr int kPadding = 5;
} // namespace

TfrmMahasiswaNilai2::TfrmMahasiswaNilai2(GradesView view, GradesStudent student, ShownPeriod period, QWidget *parent)
    : QDialog(parent), m_view(view), m_student(std::move(student)), m_period(std::move(period)), m_instance(frmMahasiswaNilai2, this)
{
    setupUi(this);
    setObjectName(QStringLiteral("frmMahasiswaNilai2"));
    Grid->setRowSelect(true);
    Grid->setShowGrid(true);
    Grid->setBanding(true);
    Grid->setDefaultRowHeight(kRowHeight);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &TfrmMahasiswaNilai2::btnKeluarClick);
}

void TfrmMahasiswaNilai2::FormCreate()
{
    if (m_view == GradesView::Period) {
        ResetPeriodGrid();
        setWindowTitle(QStringLiteral("Nilai Periode : ") + m_period.period.thakad + QStringLiteral(" - Semester : ") +
                       m_period.semesterName + QStringLiteral(" - Perkuliahan : ") + m_period.perkuliahanName);
        LoadPeriodGrades();
    } else {
        ResetCumulativeGrid();
        setWindowTitle(QStringLiteral("NILAI TRANSKRIP"));
        LoadCumulativeGrades();
        // The IPS belongs to a single period, so its label and field are hidden for the
        // transcript.
        Label3->hide();
        edtIPS->hide();
    }
    edtNIM->setText(m_student.nim);
    edtNama->setText(m_student.nama);
}

// Shared by both views, which works because the code and the name stand in columns 1 and 2 of
// each.
void TfrmMahasiswaNilai2::resetGrid(const QStringList &titles)
{
    plat::GridUpdate update(Grid);
    Grid->setFixedRows(1);
    Grid->setFixedCols(1);
    Grid->initList(titles);
    Grid->setRowHeight(0, kTitleHeight);
    for (int c = 0; c < Grid->colCount(); ++c)
        Grid->setColumnAlignment(c, c == kNameCol ? Qt::AlignLeft : Qt::AlignHCenter);
    Grid->hideColumn(kCodeCol);  // loaded, never shown
}

void TfrmMahasiswaNilai2::ResetPeriodGrid()
{
    resetGrid({QStringLiteral("No"), QStringLiteral("Kode MK"), QStringLiteral("Matakuliah"), QStringLiteral("SKS"),
               QStringLiteral("Jenis"), QStringLiteral("UTS"), QStringLiteral("UAS"), QStringLiteral("ABSEN"),
               QStringLiteral("TUGAS"), QStringLiteral("Nilai"), QStringLiteral("NilaiMutu")});
}

void TfrmMahasiswaNilai2::ResetCumulativeGrid()
{
    resetGrid({QStringLiteral("No"), QStringLiteral("Kode MK"), QStringLiteral("Matakuliah"), QStringLiteral("SKS"),
               QStringLiteral("NILAI"), QStringLiteral("NILAIMUTU")});
}

// Binds the student and, if period is set, the period values, then fills the grid. The inner block
// ends the use of the shared query before the grid is laid out and before LoadPeriodGrades makes
// its next server call.
void TfrmMahasiswaNilai2::loadGrid(const QString &sql, const std::vector<plat::GridField> &fields, bool period)
{
    plat::Query *q = DM->ZQueryRs;
    {
        ClosingQuery closing{q};
        // The query is shared with other windows, so it is closed before it gets a new text.
        q->close();
        q->setSql(sql);
        q->param(QStringLiteral("mahasiswa_id")).setValue(m_student.id);
        if (period)
            for (const auto &[name, value] : m_period.period.Params())
                q->param(name).setValue(value);
        q->open();
        plat::GridUpdate update(Grid);
        Grid->loadRows(*q, fields);
    }
    plat::GridUpdate update(Grid);
    Grid->autoSizeColumns(kPadding);
    // Hidden again because the sizing has just gone over the columns.
    Grid->hideColumn(kCodeCol);
    Grid->numberRows();
}

// Sets the titles itself, so it can be called on its own and starts from an empty list.
void TfrmMahasiswaNilai2::LoadPeriodGrades()
{
    ResetPeriodGrid();
    loadGrid(kPeriodGrades,
             {{1, "f_kodemk"}, {2, "f_namamk"}, {3, "f_sks"}, {4, "fn_jenisperkuliahan"}, {5, "f_nilaiuts"},
              {6, "f_nilaiuas"}, {7, "f_nilaiabsen"}, {8, "f_nilaitugas"}, {9, "f_nilaihuruf"}, {10, "mutu"}},
             true);
    // The IPS is the server's own figure for the same four values the rows were selected by; it is
    // not added up from the grid.
    edtIPS->setText(CallServerFunction(kPeriodIps, {{QStringLiteral("mahasiswa_id"), m_student.id},
                                                    {QStringLiteral("thakad"), m_period.period.thakad},
                                                    {QStringLiteral("semester"), m_period.period.semester},
                                                    {QStringLiteral("perkuliahan"), m_period.period.perkuliahan}}));
}

void TfrmMahasiswaNilai2::LoadCumulativeGrades()
{
    ResetCumulativeGrid();
    loadGrid(kCumulativeGrades,
             {{1, "f_kodemk"}, {2, "f_namamk"}, {3, "f_sks"}, {4, "f_nilaihuruf"}, {5, "mutu"}}, false);
}
