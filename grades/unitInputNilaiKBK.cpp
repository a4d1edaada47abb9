/*
 * Lets a lecturer enter six scores per student, change the class's weights and print the grade
 * list. The workspace configures its base class with the report and statements, and opens a score
 * window or the weights dialog for the selected schedule. The score window loads rows and weights
 * into its grid, leaves edit checks to ScoreGridRules and opens the transcript history on Escape.
 * The score columns, the weight values and the printed variable names share one order, and the
 * code pairs them by index.
 */
#include "grades/unitInputNilaiKBK.h"

#include "core/helpers.h"
#include "core/refbrowse.h"  // AuditDateColumn
#include "grades/scoregrid.h"
#include "grades/unitHistoriTranskripKBK.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/report.h"

#include <QKeyEvent>

#include <memory>

TfrmInputNilaiKBK *frmInputNilaiKBK = nullptr;

namespace inputnilaikbk {
const QString kPrint = QStringLiteral(
    " select f_npm, upper(f_nama) as f_nama,fn_statuslunasmhs(f_mahasiswa_id,f_thakad, f_semester, f_perkuliahan),  "
    "f_ujitulis, f_ujimakalah, f_ujimodel, f_ujipresentasi, f_ujisimulasi,  f_ujilain,  f_totalnilai, f_nilaihuruf  "
    "from v_krsmhs where  f_jadwal_id = cint8(:jadwal_id)  order by f_npm");
// Takes the students of every schedule joined to the given one. Its columns and their order must
// stay the same as in kPrint, since one report file serves both.
const QString kPrintJoint = QStringLiteral(
    " select f_npm, upper(f_nama) as f_nama,  fn_statuslunasmhs(f_mahasiswa_id,f_thakad, f_semester, f_perkuliahan),  "
    "f_ujitulis, f_ujimakalah, f_ujimodel, f_ujipresentasi, f_ujisimulasi,  f_ujilain,  f_totalnilai, f_nilaihuruf  "
    "from v_krsmhs where f_jadwal_id in (select f_jadwal_id from tbl_jadwal where f_jadwalgabungan_id = "
    "cint8(:jadwal_id))  order by f_npm");
// Run for what the function does on the server, as the caller drops the result. An id that is not
// in tbl_jadwal yields no row, so the function is then not called.
const QString kEnsureWeights =
    QStringLiteral("SELECT fn_cekbobotnilai(f_jadwal_id) from tbl_jadwal where f_jadwal_id = cint8(:id) ");
// Shared by the edit rules and the save. The order follows the grid columns 4 to 9 and the weight
// values 0 to 5.
const QList<int> kScoreCols = {TfrmInputNilaiKBK1::ColUjiTulis,   TfrmInputNilaiKBK1::ColMakalah,
                               TfrmInputNilaiKBK1::ColModel,      TfrmInputNilaiKBK1::ColPresentasi,
                               TfrmInputNilaiKBK1::ColSimulasi,   TfrmInputNilaiKBK1::ColLain};

} // namespace inputnilaikbk

TfrmInputNilaiKBK::TfrmInputNilaiKBK(QWidget *parent)
    : TLecturerWorkspace({.examKind = 2,
                          .firstCurriculum = 2007,
                          .withCourseId = true,
                          .weightsButton = true,
                          .refreshButton = false,
                          .reportFile = QStringLiteral("rptDaftarNilaiKBK.frf"),
                          .cdsFile = QStringLiteral("rptDaftarNilaiKBK.cds"),
                          .printSql = inputnilaikbk::kPrint,
                          .printSqlJoint = inputnilaikbk::kPrintJoint,
                          .countsLetters = true},
                         parent),
      m_instance(frmInputNilaiKBK, this)
{
    setObjectName(QStringLiteral("frmInputNilaiKBK"));
    setWindowTitle(QStringLiteral("Input Nilai KBK"));
}

// Each opening builds a new score window and hands its ownership to ShowScoreWindow.
void TfrmInputNilaiKBK::OpenScoreWindow() { ShowScoreWindow(std::make_unique<TfrmInputNilaiKBK1>(this)); }

void TfrmInputNilaiKBK::btnUbahBobotClick()
{
    if (SelectedScheduleId.isEmpty())
        return;
    // The dialog has no parent, so the unique_ptr alone frees it when the method ends.
    std::unique_ptr<TfrmBobotNilaiKBKDosen> dialog(new TfrmBobotNilaiKBKDosen(SelectedScheduleId));
    dialog->FormCreate();
    CentreOnDesktop(dialog.get());
    plat::dialogs().showModal(dialog.get());
}

void TfrmInputNilaiKBK::SetWeightVariables()
{
    // Without a weights row the report variables are left unset rather than set to zero.
    const KbkWeights w = ReadKbkWeights(SelectedScheduleId, false);
    if (!w.found)
        return;
    // The position picks the weight: value[1] is printed as makalah, value[5] as lain. A name
    // moved here would show another score's weight.
    const char *const names[6] = {"ujitulis", "makalah", "model", "presentasi", "simulasi", "lain"};
    for (int i = 0; i < 6; ++i)
        frReport1->setVariable(QString::fromLatin1(names[i]), QString::number(w.value[size_t(i)]));
}

// ---- the score window

QStringList TfrmInputNilaiKBK1::ScoreTitles() { return KbkPaperTitles(); }

TfrmInputNilaiKBK1::TfrmInputNilaiKBK1(TLecturerWorkspace *workspace, QWidget *parent)
    : TLecturerScoreWindow(workspace, parent)
{
    setObjectName(QStringLiteral("frmInputNilaiKBK1"));
    setWindowTitle(QStringLiteral("Input Nilai Kompetensi KBK"));
    // The weights are not consulted: only the above-100 rule, and an opened editor keeps the mark.
    m_rules = new ScoreGridRules(Grid,
                                 {.scoreCols = inputnilaikbk::kScoreCols,
                                  .markCol = ColStatus,
                                  .clearedCols = {ColNA, ColHuruf, ColUser, ColKomputer, ColTanggal},
                                  .mayEdit = [this] { return MayEdit(); },
                                  .mayChange = {},
                                  .keepMarkOnEdit = true,
                                  .check = {}},
                                 this);
    PaintRows(ColStatus);
    // Escape on the grid opens the history and ends there: passed on, it would reach the window
    // and close it.
    Grid->installEventFilter(this);
}

bool TfrmInputNilaiKBK1::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Grid && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        // Qt does not support exceptions leaving an event handler, so the call goes through
        // runGuarded.
        plat::runGuarded([this] { GridEscape(); });
        return true;
    }
    return TLecturerScoreWindow::eventFilter(watched, event);
}

void TfrmInputNilaiKBK1::ResetGrid()
{
    // Titles are matched to columns by position: four here, six scores, then eight more make the
    // 18 columns of Col. ScoreTitles must therefore yield exactly six, or the later titles slide
    // onto the wrong columns.
    QStringList titles = {QStringLiteral("No"), QStringLiteral("ID KRS"), QStringLiteral("NIM"), QStringLiteral("NAMA")};
    titles << ScoreTitles() << QStringLiteral("NA") << QStringLiteral("HURUF") << QStringLiteral("USER")
           << QStringLiteral("KOMPUTER") << QStringLiteral("TANGGAL UBAH") << QStringLiteral("STATUS")
           << QStringLiteral("ID MHS") << QStringLiteral("ID MK");
    SetUpScoreGrid(titles, {ColKrsId, ColMahasiswaId, ColMatakuliahId});
}

void TfrmInputNilaiKBK1::LoadScores()
{
    // The two ids added to the common fields are what GridEscape reads to find the student's
    // transcript entry. Without them the history would have no key.
    std::vector<plat::GridField> fields = KbkScoreGridFields();
    fields.push_back({ColMahasiswaId, "f_mahasiswa_id"});
    fields.push_back({ColMatakuliahId, "f_matakuliah_id"});
    LoadScoreRows(fields, {ColKrsId}, ColUjiTulis);
    if (m_jadwalId.isEmpty())
        return;
    // Hidden by the set-up until the load; a loaded list shows them.
    plat::GridUpdate update(Grid);
    for (int col : {int(ColMahasiswaId), int(ColMatakuliahId)}) {
        Grid->unhideColumn(col);
        Grid->autoSizeColumn(col, 10);
    }
}

void TfrmInputNilaiKBK1::LoadWeights()
{
    // With weights 20, 20, 20, 10, 10 and 20 the total is 100 and the first header gets a second
    // line "20%". With a total of 95 the message appears and the titles keep the single line set
    // by ResetGrid.
    m_weights = ReadKbkWeights(m_jadwalId, false);
    // The total only decides the headers and the message: it blocks no edit.
    if (m_weights.total() != 100) {
        ShowMessageBox(QStringLiteral("Bobot Nilai Belum 100%"), 0);
        return;
    }
    const QStringList titles = ScoreTitles();
    plat::GridUpdate update(Grid);
    for (int i = 0; i < titles.size(); ++i)
        Grid->setCell(ColUjiTulis + i, 0, titles[i] + QStringLiteral("\n%1%").arg(m_weights.value[size_t(i)]));
    // Room for the two lines of a title plus 10 pixels: a line spacing of 15 gives a height of 40.
    Grid->setRowHeight(0, Grid->fontMetrics().lineSpacing() * 2 + 10);
}

void TfrmInputNilaiKBK1::SaveEditedRows() { SaveMarkedKbkRows(m_rules, ColKrsId, inputnilaikbk::kScoreCols); }

void TfrmInputNilaiKBK1::GridEscape()
{
    // Row 0 holds the titles, so students start at row 1. A row without a KRS id has no student to
    // look up.
    const int row = Grid->currentRow();
    if (row < 1 || Grid->cell(ColKrsId, row).trimmed().isEmpty())
        return;
    // MayEdit is asked once, when the dialog is built, and the dialog keeps that answer until it
    // closes.
    std::unique_ptr<TfrmHistoriTranskripKBK> dialog(new TfrmHistoriTranskripKBK(
        Grid->cell(ColMahasiswaId, row), Grid->cell(ColMatakuliahId, row), MayEdit()));
    dialog->FormCreate();
    plat::dialogs().showModal(dialog.get());
}

// ---- the weights dialog

TfrmBobotNilaiKBKDosen::TfrmBobotNilaiKBKDosen(const QString &jadwalId, QWidget *parent)
    : TfrmBobotNilaiKBK(EditorOpening{jadwalId, {}, {}}, parent), m_scheduleId(jadwalId)
{
    setObjectName(QStringLiteral("frmBobotNilaiKBKDosen"));
    setWindowTitle(QStringLiteral("Bobot Nilai KBK"));
    // The lecturer's dialog lists the weights in the order and words lecturers know them by.
    const struct {
        QLabel *label;
        QSpinBox *spin;
        QLabel *percent;
        const char *text;
    } rows[] = {{lblSpin2, edtUjiTulisBobot, lblSpinPct2, "UTS"},     {lblSpin3, edtMakalahBobot, lblSpinPct3, "UAS"},
                {lblSpin4, edtModelBobot, lblSpinPct4, "MODEL"},       {lblSpin5, edtPresentasiBobot, lblSpinPct5, "PRESENTASI"},
                {lblSpin1, edtSimulasiBobot, lblSpinPct1, "TUGAS"},    {lblSpin0, edtLainnyaBobot, lblSpinPct0, "ABSEN"}};
    // Only the labels and positions change; each spin box stays the same member. The value shown
    // as UTS is still edtUjiTulisBobot, and ABSEN is still edtLainnyaBobot. All widgets leave the
    // layout before any is put back, so that none lands in a cell another still occupies.
    for (const auto &r : rows)
        for (QWidget *w : {static_cast<QWidget *>(r.label), static_cast<QWidget *>(r.spin), static_cast<QWidget *>(r.percent)})
            spinLayout->removeWidget(w);
    // Layout row 0 is left as it is: UTS goes to row 1 and ABSEN ends in row 6.
    int at = 1;
    for (const auto &r : rows) {
        r.label->setText(QLatin1String(r.text));
        spinLayout->addWidget(r.label, at, 0);
        spinLayout->addWidget(r.spin, at, 1);
        spinLayout->addWidget(r.percent, at, 2);
        ++at;
    }
}

void TfrmBobotNilaiKBKDosen::FormCreate()
{
    // Must precede the base FormCreate, so that whatever the server function prepares for this
    // schedule is there when the dialog loads.
    ExecuteStatement(inputnilaikbk::kEnsureWeights, {{QStringLiteral("id"), m_scheduleId}});
    TfrmBobotNilaiKBK::FormCreate();
}
