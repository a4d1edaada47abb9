/*
 * Loads, edits, saves and recomputes the six component scores of a class schedule, or just
 * displays them when built in a mode other than Entry. The filter boxes fill cmbMatakuliah, whose
 * first column gives the schedule id; from it come the lecturer, the entry period, the weights and
 * the student rows. Editing depends on three things together: a chosen schedule, m_entryAllowed
 * and weights totalling 100. In Entry mode m_rules tracks the edited rows, and its changed flag
 * decides whether the user is asked to save before the class changes or the window closes.
 * FormCreate must follow construction to fill the boxes.
 */
#include "grades/unitEntriNilaiKBK.h"

#include "core/classchoice.h"
#include "core/fillers.h"
#include "core/helpers.h"
#include "core/refbrowse.h"  // AuditDateColumn
#include "core/session.h"
#include "core/shell.h"
#include "core/unitDM.h"
#include "grades/scoregrid.h"
#include "grades/unitBobotNilaiKBK.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/query.h"
#include "platform/waitcursor.h"

#include <QCloseEvent>

#include <memory>

TfrmEntriNilaiKBK *frmEntriNilaiKBK = nullptr;

// This one appears while weights are being loaded; the next two are the reasons mayChangeScore
// gives when it refuses a change.
const QString TfrmEntriNilaiKBK::kNotHundred = QStringLiteral("Bobot Nilai Belum 100%");
const QString TfrmEntriNilaiKBK::kClosed = QStringLiteral("MAAF !!! BATAS INPUT NILAI TELAH BERAKHIR");
const QString TfrmEntriNilaiKBK::kChangeWeightsFirst = QStringLiteral("Ubah Bobot Nilai Terlebih Dahulu");

namespace {
// The lower bound is inclusive, so curriculum 2007 is listed. f_jadwal_id has to stay the first
// column because ScheduleId reads column 0.
const QString kKbkEntryCourses = QStringLiteral(
    "select f_jadwal_id, cnullstr(f_kelas),f_kodemk || ' - ' ||f_namamk, f_sks, f_kurikulum from v_jadwal  where "
    "f_kurikulum >= 2007 AND (f_progdi_id, f_daftarkelas_id, f_thakad, f_semester, f_perkuliahan) = ( cint4(:progdi_id) , "
    "cint4(:daftarkelas_id), :thakad, cint2(:semester) , cint2(:perkuliahan) )order by f_namamk, f_kelas ");
const QString kKbkEntryLecturer = QStringLiteral(
    " SELECT  f_matakuliah_id,   fn_dosenjadwal(f_jadwal_id)  FROM v_jadwal where  f_jadwal_id = :idjadwal ");
const QString kKbkEntryParticipants =
    QStringLiteral(" SELECT * FROM v_krsmhs  where  f_jadwal_id   = :jadwal_id   ORDER BY f_npm");
// Takes the students of every schedule whose f_jadwalgabungan_id is the chosen id, where the plain
// statement takes those of the chosen schedule alone.
const QString kKbkEntryJointParticipants = QStringLiteral(
    " SELECT * FROM v_krsmhs  where  f_jadwal_id   in (select f_jadwal_id from tbl_jadwal where f_jadwalgabungan_id "
    "= :jadwal_id)  ORDER BY f_npm");
const QString kKbkEntryRecompute = QStringLiteral(
    "select fn_prosesinputnilai_kbk_hitungulang(:krs_id, :ujitulis, :makalah, :model, :presentasi, :simulasi, :lain, "
    ":username, :komputer)");
// Same order as kKbkEntryScoreCols, since RecomputeAll pairs them by index: entry 3 binds the
// ColPresentasi score to :presentasi. Reordering one list alone would store scores under the wrong
// component.
const char *const kKbkEntryScoreParams[6] = {"ujitulis", "makalah", "model", "presentasi", "simulasi", "lain"};

const QList<int> kKbkEntryScoreCols = {TfrmEntriNilaiKBK::ColUjiTulis,   TfrmEntriNilaiKBK::ColMakalah,
                                       TfrmEntriNilaiKBK::ColModel,      TfrmEntriNilaiKBK::ColPresentasi,
                                       TfrmEntriNilaiKBK::ColSimulasi,   TfrmEntriNilaiKBK::ColLain};

} // namespace

TfrmEntriNilaiKBK::TfrmEntriNilaiKBK(QWidget *parent) : TfrmEntriNilaiKBK(Mode::Entry, parent) {}

// Only an Entry window is tied to the global frmEntriNilaiKBK. Other modes use their own slot, so
// opening one leaves the global pointer to the entry window alone.
TfrmEntriNilaiKBK::TfrmEntriNilaiKBK(Mode mode, QWidget *parent)
    : QWidget(parent), m_mode(mode), m_instance(mode == Mode::Entry ? frmEntriNilaiKBK : m_ownSlot, this)
{
    setupUi(this);
    setObjectName(QStringLiteral("frmEntriNilaiKBK"));
    setUp();
}

TfrmEntriNilaiKBK::~TfrmEntriNilaiKBK() = default;

void TfrmEntriNilaiKBK::setUp()
{
    using Self = TfrmEntriNilaiKBK;
    Grid->setFixedRows(1);
    Grid->setFixedCols(1);
    Grid->setSortOnTitleClick(true);
    Grid->setCellVerticalAlignment(Qt::AlignVCenter);
    Grid->setColumnAlignment(ColNim, Qt::AlignLeft);
    Grid->setColumnAlignment(ColNama, Qt::AlignLeft);
    // Paints edited rows green. The title row and the number column are left out by the two index
    // tests.
    Grid->setStyleHook([this](int col, int row, plat::CellStyle &style) {
        if (col > 0 && row > 0 && Grid->cell(ColChanged, row) == ScoreGridRules::kEdited)
            style.background = QColor(0, 255, 0);
    });
    if (m_mode == Mode::Entry) {
        // mayEdit and mayChange test the same three conditions, but mayEdit is silent while
        // mayChange tells the user why a change is refused. Keep the two in step. Both read the
        // current members at each call, so a newly loaded schedule or weight set takes effect
        // without rebuilding the rules.
        m_rules = new ScoreGridRules(Grid,
                                     {.scoreCols = kKbkEntryScoreCols,
                                      .markCol = ColChanged,
                                      .clearedCols = {ColNA, ColHuruf, ColUser, ColKomputer, ColTanggal},
                                      .mayEdit = [this] { return !ScheduleId().isEmpty() && m_entryAllowed &&
                                                                 m_weights.total() == 100; },
                                      .mayChange = [this] { return mayChangeScore(); },
                                      .keepMarkOnEdit = false,
                                      .check = {}},
                                     this);
    } else {
        // Without Entry mode no rules object is made, so code reached in both modes has to test
        // m_rules before using it.
        GroupBobot->hide();
        btnSimpan->hide();
        btnHitungUlang->hide();
        lblPesan->hide();
    }
    // The casts give all three elements one type, which the braced list needs.
    for (QComboBox *box : {static_cast<QComboBox *>(cmbThakad), static_cast<QComboBox *>(cmbSemester),
                           static_cast<QComboBox *>(cmbPerkuliahan)})
        plat::connectGuarded(box, &QComboBox::activated, this, &Self::cmbPeriodeClick);
    plat::connectGuarded(cmbJurusan, &QComboBox::activated, this, &Self::cmbJurusanClick);
    plat::connectGuarded(cmbDaftarKelas, &QComboBox::activated, this, &Self::cmbDaftarKelasClick);
    plat::connectGuarded(cmbMatakuliah, &QComboBox::activated, this, &Self::cmbMatakuliahClick);
    plat::connectGuarded(btnBrowse, &QPushButton::clicked, this, &Self::btnBrowseClick);
    plat::connectGuarded(btnSimpan, &QPushButton::clicked, this, &Self::btnSimpanClick);
    plat::connectGuarded(btnHitungUlang, &QPushButton::clicked, this, &Self::btnHitungUlangClick);
    plat::connectGuarded(btnUbahBobot, &QPushButton::clicked, this, &Self::btnUbahBobotClick);
    plat::connectGuarded(btnCari, &QToolButton::clicked, this, &Self::btnCariClick);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &Self::btnKeluarClick);
}

// Entry starts out barred until LoadSchedule has checked the period. The last call repeats the
// course query because the one inside cmbDaftarKelasClick ran before the year and lecture kind
// were filled.
void TfrmEntriNilaiKBK::FormCreate()
{
    Image1->setPixmap(Shell().headerPicture());
    m_weights = {};
    m_entryAllowed = false;
    FillProgdiComboForUser(cmbJurusan);
    cmbJurusan->setDisplayColumn(2);
    FillClassComboForUser(cmbDaftarKelas);
    cmbDaftarKelas->setDisplayColumn(1);
    cmbDaftarKelasClick();
    FillAcademicYearCombo(cmbThakad);
    FillLectureKinds(cmbPerkuliahan);
    cmbJurusanClick();
}

QString TfrmEntriNilaiKBK::ScheduleId() const { return cmbMatakuliah->columnText(0); }

// False when there are no rules, so a display window never asks about saving.
bool TfrmEntriNilaiKBK::GradesChanged() const { return m_rules && m_rules->changed(); }

bool TfrmEntriNilaiKBK::isJointProgramme() const { return cmbJurusan->columnText(0) == gJointProgdiId; }

void TfrmEntriNilaiKBK::cmbJurusanClick()
{
    InitGrid();
    LoadCourseList();
}

void TfrmEntriNilaiKBK::cmbDaftarKelasClick()
{
    FillSemesterCombo(cmbSemester, cmbDaftarKelas->columnText(2));
    cmbSemester->setDisplayColumn(1);
    InitGrid();
    LoadCourseList();
}

// The titles differ by mode, and the IsChanged column exists in Entry mode only, hence the
// matching test before hiding it. ApplyColumns follows initList so that the rules work on the
// columns just laid out.
void TfrmEntriNilaiKBK::InitGrid()
{
    plat::GridUpdate update(Grid);
    QStringList titles = {QStringLiteral("NO"), QStringLiteral("ID KRS"), QStringLiteral("NIM"), QStringLiteral("NAMA")};
    titles << (m_mode == Mode::Entry ? KbkScoreTitles() : KbkPaperTitles());
    titles << QStringLiteral("NA") << QStringLiteral("HURUF") << QStringLiteral("USER") << QStringLiteral("KOMPUTER")
           << QStringLiteral("TANGGAL UBAH");
    if (m_mode == Mode::Entry)
        titles << QStringLiteral("IsChanged");
    Grid->initList(titles);
    if (m_rules)
        m_rules->ApplyColumns();
    Grid->setRowHeight(0, 30);
    Grid->setDefaultRowHeight(25);
    Grid->autoSizeColumns(10);
    Grid->hideColumn(ColKrsId);
    if (m_mode == Mode::Entry) {
        Grid->hideColumn(ColKomputer);
        Grid->hideColumn(ColChanged);
    }
}

void TfrmEntriNilaiKBK::LoadCourseList()
{
    {
        plat::WaitCursor wait;
        FillClassChoiceCombo5(cmbMatakuliah, kKbkEntryCourses,
                         {{QStringLiteral("progdi_id"), cmbJurusan->chosenKey()},
                          {QStringLiteral("daftarkelas_id"), cmbDaftarKelas->chosenKey()},
                          {QStringLiteral("thakad"), cmbThakad->currentText()},
                          {QStringLiteral("semester"), cmbSemester->chosenKey()},
                          {QStringLiteral("perkuliahan"), cmbPerkuliahan->currentIndex() + 1}});
        // Closed, the box shows the class letter and the course ("B - TIF2101 - ..."): the
        // classes of one course read apart.
    }
    edtDosen->clear();
    LoadSchedule();
}

// Entry is first taken as allowed, with green text, and then withdrawn, with red text, if the
// window is not open. This is settled before LoadGrid, because the edit rules consult
// m_entryAllowed. The changed flag is cleared too, as the rows it referred to are about to be
// replaced.
void TfrmEntriNilaiKBK::LoadSchedule()
{
    lblBatasInputNilai->clear();
    const QString id = ScheduleId();
    if (id.isEmpty())
        return;
    {
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        OpenQuery(q, kKbkEntryLecturer, {{QStringLiteral("idjadwal"), id}});
        const QString course = q->isEmpty() ? QString() : q->field(0).asString().trimmed();
        edtDosen->setText(q->isEmpty() ? QString() : q->field(1).asString().trimmed());
        edtDosen->setToolTip(course);
        // A schedule counts as found only when its row has a course id that is not blank;
        // btnUbahBobotClick relies on this.
        m_scheduleFound = !course.isEmpty();
    }
    m_entryAllowed = true;
    lblBatasInputNilai->setStyleSheet(QStringLiteral("font-weight: bold; color: green;"));
    if (m_rules)
        m_rules->setChanged(false);
    const GradeEntryWindow window =
        CheckGradeEntryWindow(cmbThakad->currentText(), cmbSemester->chosenKey(), cmbPerkuliahan->currentIndex() + 1,
                              2, cmbDaftarKelas->chosenKey(), cmbJurusan->chosenKey());
    lblBatasInputNilai->setText(window.text);
    if (!window.open()) {
        m_entryAllowed = false;
        lblBatasInputNilai->setStyleSheet(QStringLiteral("font-weight: bold; color: red;"));
    }
    LoadGrid();
}

// InitGrid resets the titles, so LoadWeights has to come after it to put the weights into them. In
// Entry mode InitGrid also hides ColKomputer, which is shown again here once rows are loaded.
void TfrmEntriNilaiKBK::LoadGrid()
{
    const QString id = ScheduleId();
    if (id.isEmpty())
        return;
    InitGrid();
    LoadWeights();
    plat::WaitCursor wait;
    {
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        OpenQuery(q, isJointProgramme() ? kKbkEntryJointParticipants : kKbkEntryParticipants,
                  {{QStringLiteral("jadwal_id"), id}});
        plat::GridUpdate update(Grid);
        Grid->loadRows(*q, KbkScoreGridFields());
    }
    plat::GridUpdate update(Grid);
    Grid->unhideColumn(ColKomputer);
    Grid->autoSizeColumns(20);
    Grid->autoSizeRows(5);
    Grid->hideColumn(ColKrsId);
    if (m_mode == Mode::Entry)
        Grid->hideColumn(ColChanged);
    Grid->numberRows();
}

// The boxes are zeroed first, so they show 0 rather than the previous class's weights when no
// schedule is chosen. Their order must match m_weights.value, because one index serves both.
void TfrmEntriNilaiKBK::LoadWeights()
{
    QLineEdit *boxes[6] = {txtUjiTulis, txtMakalah, txtModel, txtPresentasi, txtSimulasi, txtLainnya};
    for (QLineEdit *box : boxes)
        box->setText(QStringLiteral("0"));
    const QString id = ScheduleId();
    if (id.isEmpty())
        return;
    m_weights = ReadKbkWeights(id, m_mode == Mode::Entry);
    for (int i = 0; i < 6; ++i)
        boxes[i]->setText(QString::number(m_weights.value[size_t(i)]));
    // A total of 95, for instance, still fills the boxes and stays in m_weights, which keeps the
    // scores locked; only the titles are left as they were. Display modes skip the test and show
    // the weights whatever their total.
    if (m_mode == Mode::Entry && m_weights.total() != 100) {
        ShowMessageBox(kNotHundred, 0);
        return;
    }
    const QStringList titles = KbkScoreTitles(m_weights);
    plat::GridUpdate update(Grid);
    // The titles go into consecutive columns from ColUjiTulis, so those columns must keep the
    // order of the title list.
    for (int i = 0; i < titles.size(); ++i)
        Grid->setCell(ColUjiTulis + i, 0, titles[i]);
    // The title row grows to the two lines of the weighted titles.
    Grid->setRowHeight(0, Grid->fontMetrics().lineSpacing() * 2 + 10);
}

void TfrmEntriNilaiKBK::askToSaveChanges()
{
    if (GradesChanged() && AskToSaveGradeChanges())
        SaveEditedRows();
}

// By now the box already points at the new class while the grid still holds the old one's rows.
// Saving still reaches the right records because each row carries its own ColKrsId. The question
// must come before LoadSchedule, which replaces the rows and clears the changed flag.
void TfrmEntriNilaiKBK::cmbMatakuliahClick()
{
    cmbMatakuliah->setToolTip(ScheduleId());
    askToSaveChanges();
    LoadSchedule();
    LoadWeights();
    if (m_rules)
        m_rules->setChanged(false);
}

// Checks in order of schedule, period, weights, so the user gets one message at most. A missing
// schedule is refused without any.
bool TfrmEntriNilaiKBK::mayChangeScore()
{
    if (ScheduleId().isEmpty())
        return false;
    if (!m_entryAllowed) {
        ShowMessageBox(kClosed, 0);
        return false;
    }
    if (m_weights.total() != 100) {
        ShowMessageBox(kChangeWeightsFirst, 0);
        return false;
    }
    return true;
}

void TfrmEntriNilaiKBK::btnBrowseClick()
{
    btnBrowse->setEnabled(false);
    struct Enable {
        QPushButton *b;
        ~Enable() { b->setEnabled(true); }
    } enable{btnBrowse};
    LoadGrid();
}

// QString::number writes a decimal point whatever the locale: 87.5 becomes "87.5" and 80 becomes
// "80". Needs m_rules, so it is for Entry mode only.
QStringList TfrmEntriNilaiKBK::scoresOf(int row) const
{
    QStringList scores;
    for (int col : kKbkEntryScoreCols)
        scores << QString::number(double(m_rules->score(col, row)));
    return scores;
}

void TfrmEntriNilaiKBK::btnSimpanClick()
{
    if (!GradesChanged() || ScheduleId().isEmpty())
        return;
    SaveEditedRows();
    // Reading the rows back replaces the edited cells and their marks with what the database holds
    // after the save.
    LoadGrid();
    LoadWeights();
}

void TfrmEntriNilaiKBK::SaveEditedRows()
{
    if (m_rules)
        SaveMarkedKbkRows(m_rules, ColKrsId, kKbkEntryScoreCols);
}

void TfrmEntriNilaiKBK::btnHitungUlangClick()
{
    // Tests the weights loaded last. The m_rules test also protects RecomputeAll and scoresOf,
    // which use the pointer unchecked.
    if (m_weights.total() != 100 || ScheduleId().isEmpty() || !m_rules)
        return;
    LoadWeights();
    RecomputeAll();
    LoadGrid();
}

// Runs the database function once for each student row, edited or not, with the scores now in the
// grid. The flag is cleared after the loop, so an exception on the way leaves it as it was.
void TfrmEntriNilaiKBK::RecomputeAll()
{
    for (int row = Grid->fixedRows(); row < Grid->rowCount(); ++row) {
        const QString krs = Grid->cell(ColKrsId, row);
        if (krs.isEmpty())
            continue;  // the empty list's hidden row
        const QStringList scores = scoresOf(row);
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        q->setSql(kKbkEntryRecompute);
        q->bind(QStringLiteral("krs_id"), krs);
        for (int i = 0; i < 6; ++i)
            q->bind(QString::fromLatin1(kKbkEntryScoreParams[i]), scores[i]);
        // User and computer are taken from the row itself, not from the current session.
        q->bind(QStringLiteral("username"), Grid->cell(ColUser, row));
        q->bind(QStringLiteral("komputer"), Grid->cell(ColKomputer, row));
        q->open();
    }
    m_rules->setChanged(false);
}

void TfrmEntriNilaiKBK::btnUbahBobotClick()
{
    if (!m_entryAllowed || !m_scheduleFound || m_mode != Mode::Entry)
        return;
    // The window is the dialog's parent, but the unique_ptr destroys it when this method ends, and
    // Qt then detaches it from the parent, so it is not deleted twice. The callback lets the
    // dialog have the weights read again here.
    std::unique_ptr<TfrmBobotNilaiKBK> dialog(new TfrmBobotNilaiKBK(
        EditorOpening{ScheduleId(), {}, [this] { LoadWeights(); }}, this));
    // A widget with a parent would otherwise be embedded in this window; the flag makes it a
    // separate one.
    dialog->setWindowFlags(Qt::Dialog);
    dialog->FormCreate();
    plat::dialogs().showModal(dialog.get());
}

void TfrmEntriNilaiKBK::btnCariClick() { Grid->showFindDialog(); }

// The event is accepted whatever the user answers, so declining to save does not keep the window
// open.
void TfrmEntriNilaiKBK::closeEvent(QCloseEvent *event)
{
    plat::runGuarded([this] { askToSaveChanges(); });
    event->accept();
}
