/*
 * Lets a lecturer choose one of their classes, enter its scores, print its grade list and hand its
 * marks over. Ticking a class sets SelectedScheduleId, SelectedRow and the shared gGradeEditable,
 * and the buttons work from these. The score window base reads the ticked class, the payment
 * filter and the right to edit back from the workspace, so it must not outlive it. Both halves
 * read through the shared query DM->ZQueryRs, and each block closes it before the next one opens
 * it. Workspace and score window are each built first and then started with FormCreate.
 */
#include "grades/lecturerworkspace.h"

#include "core/keyfilters.h"
#include "core/fillers.h"
#include "core/formats.h"
#include "core/helpers.h"
#include "core/reportwindow.h"  // PrepareSnapshotReport
#include "core/session.h"
#include "core/unitDM.h"
#include "grades/classgrading.h"
#include "grades/scoregrid.h"
#include "platform/dataset.h"
#include "platform/activationfocus.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/query.h"
#include "platform/report.h"
#include "platform/waitcursor.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QMenu>

const QString TLecturerWorkspace::kHandedOver = QStringLiteral(
    "ANDA TIDAK DAPAT MERUBAH NILAI YANG TELAH DISERAHTERIMAKAN\r\nBILA ANDA HARUS MERUBAH SILAHKAN HUBUNGI PUDEK 1 "
    "UNTUK MENDAPAT DISPENSASI PERUBAHAN NILAI KEMBALI");
// Shown when entry is open but the class has no exam slot: scores can be entered and printed,
// while the hand-over button stays off.
const QString TLecturerWorkspace::kNoExam =
    QStringLiteral("JADWAL UJIAN TIDAK ADA - ANDA HANYA BISA ENTRI NILAI TANPA DAPAT SERAHTERIMA NILAI");
const QString TLecturerWorkspace::kOutsideWindow = QStringLiteral(
    "ANDA TIDAK BERADA DALAM RENTANG PERIODE INPUT NILAI - HUBUNGI PUDEK 1 UTK KETERANGAN LEBIH LANJUT");
const QString TLecturerWorkspace::kHandOverPrompt = QStringLiteral(
    "MOHON DIPERHATIKAN : \r\n1. PROSES INI AKAN MERUBAH TANGGAL INPUT NILAI SEBAGAI ACUAN BAGI PERHITUNGAN VAKASI  "
    "\r\n2. PROSES INI SEKALIGUS MENUTUP KESEMPATAN UNTUK MERUBAH NILAI \r\n3. NILAI YANG DIHITUNG DALAM VAKASI ADALAH "
    "NILAI SETELAH PROSES SERAH TERIMA NILAI DILAKUKAN  \r\n4. UNTUK NILAI YANG TELAH DISERAHTERIMAKAN , MOHON BUKTI "
    "FISIK DISERAHKAN PADA UPT FAKULTAS UNTUK MENDAPATKAN BUKTI SERAH TERIMA NILAI\r\n5. VAKASI LANGSUNG DAPAT DIAMBIL "
    "PADA BIRO KEUANGAN FAKULTAS DENGAN MEMBAWA BUKTI SERAH TERIMA NILAI DARI UPT FAKULTAS\r\n6. JUMLAH VAKASI DIHITUNG "
    "SECARA OTOMATIS \r\n7. NILAI YANG DIHITUNG DALAM VAKASI ADALAH NILAI YANG LEBIH BESAR DARI NOL / BUKAN NULL\r\n\r\n"
    "TEKAN OK UNTUK MELANJUTKAN JIKA ANDA SUDAH YAKIN INGIN SERAH TERIMA NILAI MATAKULIAH INI");

namespace lecturerworkspace {
// The lecturer's own classes: main lecturer, with participants.
const QString kOwnClasses = QStringLiteral(
    " select  a.f_matakuliah_id, a.f_jadwal_id,(a.f_kodemk || ' - ' || a.f_namamk) as f_matakuliah,  a.f_kelas , "
    "a.f_sks, fn_tanggalinputnilai(a.f_jadwal_id, cint2(:jenisujian)) as f_tglinput,  "
    "fn_tanggalserahnilai(a.f_jadwal_id, cint2(:jenisujian)) as f_tglserah,   fn_dosenjadwal(a.f_jadwal_id,"
    "cint2(:dosenke)) as fn_dosenjadwal, (fn_jenjangprogdi(a.f_progdi_id) || ' ' || fn_namaprogdi(a.f_progdi_id)) as "
    "f_namaprogdi,   fn_jadwalujian(a.f_jadwal_id,cint2(:jenisujian)) as f_jadwalujian  from v_jadwal a join "
    "tbl_jadwaldosen b  ON a.f_jadwal_id = b.f_jadwal_id and  b.f_pegawai_id = cint4(:dosen_id) and  a.f_kurikulum >= "
    "cint4(:kurikulum) AND  b.f_urutandosen = 1 and  a.f_thakad = :thakad  and  a.f_semester = cint2(:semester)  and  "
    "a.f_perkuliahan = cint2(:perkuliahan)  and  a.f_daftarkelas_id = cint4(:daftarkelas_id)  and  "
    "fn_pesertajadwalreal(a.f_jadwal_id) > 0   order by f_matakuliah_id, f_kelas ");
// The joint classes of programme 0 whose lecturer is the user, whatever their participants.
const QString kJointClasses = QStringLiteral(
    " select a.f_matakuliah_id,  a.f_jadwal_id,(a.f_kodemk || ' - ' || a.f_namamk) as f_matakuliah,  a.f_kelas , "
    "a.f_sks, fn_tanggalinputnilai(a.f_jadwal_id, cint2(:jenisujian)) as f_tglinput, "
    "fn_tanggalserahnilai(a.f_jadwal_id, cint2(:jenisujian)) as f_tglserah,  fn_dosenjadwal_mpk(a.f_jadwal_id,"
    "cint2(:dosenke)) as fn_dosenjadwal, (fn_jenjangprogdi(a.f_progdi_id) || ' ' || fn_namaprogdi(a.f_progdi_id)) as "
    "f_namaprogdi,   fn_jadwalujian(a.f_jadwal_id,cint2(:jenisujian)) as f_jadwalujian  from v_jadwal a  where   "
    "fn_dosenjadwal_mpk(a.f_jadwal_id) = cint4(:dosen_id) and  a.f_kurikulum >= cint4(:kurikulum) AND  f_progdi_id = 0 "
    "and  a.f_thakad = :thakad  and  a.f_semester = cint2(:semester) and   a.f_perkuliahan = cint2(:perkuliahan) and   "
    "a.f_daftarkelas_id = cint4(:daftarkelas_id)    order by a.f_kodemk, f_kelas");
// The score windows' students; the payment clause follows.
const QString kScores = QStringLiteral(" SELECT * FROM v_krsmhs  where  f_jadwal_id   = cint8(:jadwal_id)  ");
// The ticked id is that of the joint class; the students come from all schedules whose
// f_jadwalgabungan_id points to it.
const QString kScoresJoint = QStringLiteral(
    " SELECT * FROM v_krsmhs  where  f_jadwal_id in (select f_jadwal_id from tbl_jadwal where f_jadwalgabungan_id = "
    "cint8(:jadwal_id))  ");
// A balance of exactly 0 counts as paid, as it passes this test and fails the one below. A NULL
// balance meets neither, so such a student appears only in the list without a payment filter.
const QString kPaidClause =
    QStringLiteral(" and fn_saldosemester(f_mahasiswa_id, f_thakad, f_semester, f_perkuliahan ) >= 0 ");
const QString kUnpaidClause =
    QStringLiteral(" and fn_saldosemester(f_mahasiswa_id, f_thakad, f_semester, f_perkuliahan ) < 0 ");
} // namespace lecturerworkspace

// Sets up the controls and connections only; the combo boxes and the class list stay empty until
// FormCreate. The kind decides which optional buttons show.
TLecturerWorkspace::TLecturerWorkspace(Kind kind, QWidget *parent) : QWidget(parent), m_kind(std::move(kind))
{
    setupUi(this);
    using Self = TLecturerWorkspace;
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    const QStringList items = {QStringLiteral("HANYA YG LUNAS"), QStringLiteral("HANYA YANG TIDAK LUNAS"),
                               QStringLiteral("SEMUA MAHASISWA")};
    // The position in the menu is stored as PaymentFilter, which OpenScores compares with PaidOnly
    // and UnpaidOnly. The order of these texts must therefore agree with those constants.
    for (int i = 0; i < items.size(); ++i) {
        QAction *item = PopupMenu1->addAction(items[i]);
        plat::connectGuarded(item, &QAction::triggered, this, [this, i] { PaymentFilterClick(i); });
    }
    frReport1 = new plat::Report(this);
    RsReport = new plat::ClientDataset(this);
    btnUbahBobot->setVisible(m_kind.weightsButton);
    btnRefresh->setVisible(m_kind.refreshButton);

    GridMengajar->setFixedRows(1);
    GridMengajar->setFixedCols(1);
    GridMengajar->setRowSelect(true);
    GridMengajar->setCellVerticalAlignment(Qt::AlignVCenter);
    plat::connectGuarded(GridMengajar, &plat::StringGrid::checkBoxClicked, this,
                         [this](int, int row, bool) { GridMengajarCheckBoxClick(row); });
    // The space bar ticks the current class through the same handler as a mouse click; the header
    // row is left out.
    plat::connectGuarded(GridMengajar, &plat::StringGrid::keyPressed, this, [this](int key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Space && GridMengajar->currentRow() > 0)
            GridMengajarCheckBoxClick(GridMengajar->currentRow());
    });
    // These four boxes and the refresh button reload the list at once. The class list box only
    // sets new defaults and empties the grid.
    for (QComboBox *box : {cmbThakad, static_cast<QComboBox *>(cmbSemester), cmbPerkuliahan, cmbMPK})
        plat::connectGuarded(box, &QComboBox::activated, this, &Self::cmbMPKClick);
    plat::connectGuarded(cmbDaftarKelas, &QComboBox::activated, this, &Self::cmbDaftarKelasClick);
    plat::connectGuarded(btnRefresh, &QPushButton::clicked, this, &Self::cmbMPKClick);
    plat::connectGuarded(btnInputNilai, &QPushButton::clicked, this, &Self::btnInputNilaiClick);
    plat::connectGuarded(btnCetak, &QPushButton::clicked, this, &Self::btnCetakClick);
    plat::connectGuarded(btnUbahBobot, &QPushButton::clicked, this, [this] { btnUbahBobotClick(); });
    plat::connectGuarded(btnSerahTerima, &QPushButton::clicked, this, &Self::btnSerahTerimaClick);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &Self::btnKeluarClick);
    // The work starts in the class list; an arrow in the year box would list another year.
    plat::focusOnActivation(this, GridMengajar);
    TabRoadReturnsToList(this, GridMengajar);
}

TLecturerWorkspace::~TLecturerWorkspace() = default;

// The year, lecture kind and class list boxes are filled first, because cmbDaftarKelasClick then
// selects the active period in them, and both the class list and the window check read that
// period.
void TLecturerWorkspace::FormCreate()
{
    // The byte is shared with other lecturer workspaces, so opening this one withdraws the right
    // to edit until a class is ticked again.
    gGradeEditable = 0;
    FillAcademicYearCombo(cmbThakad);
    FillLectureKinds(cmbPerkuliahan);
    FillClassComboAll(cmbDaftarKelas);
    cmbDaftarKelas->setDisplayColumn(1);
    cmbDaftarKelasClick();
    EntryAllowed = false;
    SelectedScheduleId.clear();
    SelectedRow = 0;
    LoadTeachingList();
    CheckEntryWindow();
}

// The second entry of the box means joint classes; any other index, including -1 for no choice,
// means the lecturer's own classes.
bool TLecturerWorkspace::IsJoint() const { return cmbMPK->currentIndex() == 1; }

// Reads the ticked row, which need not be the grid's current row. ResetTeachingGrid sets
// SelectedRow back to 0 whenever it empties the grid, so an old row number is not used on a new
// list.
QString TLecturerWorkspace::TickedCell(int col) const
{
    return SelectedRow > 0 ? GridMengajar->cell(col, SelectedRow) : QString();
}

// Column 2 of the chosen class list decides which semesters are offered and which period is
// active, so the semester box is filled before its active entry is selected. The grid ends up
// empty, and the classes appear with the next refresh or change in another box.
void TLecturerWorkspace::cmbDaftarKelasClick()
{
    const QString system = cmbDaftarKelas->columnText(2);
    FillSemesterCombo(cmbSemester, system);
    cmbSemester->setDisplayColumn(1);
    SelectActiveSemester(cmbSemester, system);
    SelectActiveLectureKind(cmbPerkuliahan, system);
    SelectActiveYear(cmbThakad, system);
    ResetTeachingGrid();
}

void TLecturerWorkspace::cmbMPKClick()
{
    ResetTeachingGrid();
    LoadTeachingList();
    CheckEntryWindow();
    // The reload has dropped the tick, so every button that needs a ticked class goes off.
    // CheckEntryWindow can only switch score entry off, never on.
    setTickButtons(false, false, false);
}

// The weights button follows the right to enter scores, so it has no argument of its own.
void TLecturerWorkspace::setTickButtons(bool input, bool print, bool handOver)
{
    btnInputNilai->setEnabled(input);
    btnUbahBobot->setEnabled(input);
    btnCetak->setEnabled(print);
    btnSerahTerima->setEnabled(handOver);
}

void TLecturerWorkspace::ResetTeachingGrid()
{
    // The selection is cleared together with the rows; otherwise the buttons would go on working
    // with a class that is no longer listed.
    SelectedScheduleId.clear();
    SelectedRow = 0;
    plat::GridUpdate update(GridMengajar);
    QStringList titles = {QStringLiteral("No"),
                          QStringLiteral("ID JADWAL"),
                          QStringLiteral("ENTRI NILAI "),
                          QStringLiteral("MATAKULIAH"),
                          QStringLiteral("KELAS"),
                          QStringLiteral("SKS"),
                          QStringLiteral("JURUSAN"),
                          QStringLiteral("TGL INPUT NILAI DOSEN \r\n(SERAH TERIMA NILAI)"),
                          QStringLiteral("TGL SERAH NILAI UPT"),
                          QStringLiteral("JADWAL UJIAN"),
                          QStringLiteral("DOSEN")};
    // The course id comes last, so the numbers of the other columns are the same with and without
    // it. LoadTeachingList uses the same condition to fill and hide it.
    if (m_kind.withCourseId)
        titles << QStringLiteral("ID MK");
    GridMengajar->initList(titles);
    GridMengajar->setColumnEditable(ColEntri);
    GridMengajar->setColumnAlignment(ColMatakuliah, Qt::AlignLeft);
    GridMengajar->setColumnAlignment(ColJurusan, Qt::AlignLeft);
    GridMengajar->setRowHeight(0, 30);
    GridMengajar->setDefaultRowHeight(25);
    GridMengajar->autoSizeColumns(10);
    GridMengajar->hideColumn(ColJadwalId);
    GridMengajar->hideColumn(ColDosen);
    if (m_kind.withCourseId)
        GridMengajar->hideColumn(ColMatakuliahId);
}

void TLecturerWorkspace::LoadTeachingList()
{
    using namespace lecturerworkspace;
    ResetTeachingGrid();
    {
        plat::WaitCursor wait;
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        // Both statements return the same field names and take the same parameters, so one field
        // list serves the two kinds of class.
        OpenQuery(q, IsJoint() ? kJointClasses : kOwnClasses,
                  {{QStringLiteral("dosen_id"), gUserId},
                   {QStringLiteral("kurikulum"), m_kind.firstCurriculum},
                   {QStringLiteral("thakad"), cmbThakad->currentText()},
                   {QStringLiteral("semester"), cmbSemester->chosenKey()},
                   {QStringLiteral("perkuliahan"), cmbPerkuliahan->currentIndex() + 1},
                   {QStringLiteral("daftarkelas_id"), cmbDaftarKelas->chosenKey()},
                   {QStringLiteral("jenisujian"), m_kind.examKind},
                   {QStringLiteral("dosenke"), 1}});
        plat::GridUpdate update(GridMengajar);
        std::vector<plat::GridField> fields = {{ColJadwalId, "f_jadwal_id"},     {ColMatakuliah, "f_matakuliah"},
                                               {ColKelas, "f_kelas"},            {ColSks, "f_sks"},
                                               {ColJurusan, "f_namaprogdi"},     {ColTglInput, "f_tglinput"},
                                               {ColTglSerah, "f_tglserah"},      {ColJadwalUjian, "f_jadwalujian"},
                                               {ColDosen, "fn_dosenjadwal"}};
        if (m_kind.withCourseId)
            fields.push_back({ColMatakuliahId, "f_matakuliah_id"});
        GridMengajar->loadRows(*q, fields);
    }
    plat::GridUpdate update(GridMengajar);
    // An empty list gets no check boxes, and GridMengajarCheckBoxClick ignores a row without one.
    if (!GridMengajar->isEmptyList())
        GridMengajar->setCheckBoxColumn(ColEntri);
    GridMengajar->autoSizeColumns(10);
    // The hidden columns are still read: the schedule id when a class is ticked, the lecturer when
    // the list is printed.
    GridMengajar->hideColumn(ColJadwalId);
    GridMengajar->hideColumn(ColDosen);
    if (m_kind.withCourseId)
        GridMengajar->hideColumn(ColMatakuliahId);
    GridMengajar->numberRows();
}

// Asks anew for the chosen period and keeps the answer in EntryAllowed, which ticking a class and
// MayEdit both consult.
void TLecturerWorkspace::CheckEntryWindow()
{
    EntryAllowed = true;
    // Lecturers send programme 11, which the server reads as the faculty-wide window.
    const GradeEntryWindow window =
        CheckGradeEntryWindow(cmbThakad->currentText(), cmbSemester->chosenKey(), cmbPerkuliahan->currentIndex() + 1,
                              m_kind.examKind, cmbDaftarKelas->chosenKey(), QStringLiteral("11"));
    // The label shows the window's text whether entry is open or refused.
    lblBatasInputNilai->setText(window.text);
    if (!window.open()) {
        EntryAllowed = false;
        btnInputNilai->setEnabled(false);
    }
}

// Makes the row the only ticked class and sets the buttons by the first case that fits: already
// handed over, no exam slot, open, outside the window. With the window closed and no exam slot,
// the second case fails on EntryAllowed and the last one applies. Printing is possible in all
// four.
void TLecturerWorkspace::GridMengajarCheckBoxClick(int row)
{
    if (row < 1 || !GridMengajar->hasCheckBox(ColEntri, row))
        return;
    // Clearing all boxes before setting this one leaves a single tick, and a second click on the
    // ticked class keeps it ticked.
    GridMengajar->setAllChecked(ColEntri, false);
    GridMengajar->setChecked(ColEntri, row, true);
    // Only a class already handed over sets this back to 0. Outside the entry window it stays 1,
    // which is why MayEdit tests EntryAllowed as well.
    gGradeEditable = 1;
    if (!GridMengajar->cell(ColTglInput, row).trimmed().isEmpty()) {
        ShowMessageBox(kHandedOver, 0);
        gGradeEditable = 0;
        setTickButtons(false, true, false);
    } else if (GridMengajar->cell(ColJadwalUjian, row).trimmed().isEmpty() && EntryAllowed) {
        ShowMessageBox(kNoExam, 0);
        setTickButtons(true, true, false);
    } else if (EntryAllowed) {
        setTickButtons(true, true, true);
    } else {
        ShowMessageBox(kOutsideWindow, 0);
        setTickButtons(false, true, false);
    }
    // The class is remembered even when its scores are closed, because printing needs its id and
    // row.
    SelectedScheduleId = GridMengajar->cell(ColJadwalId, row);
    SelectedRow = row;
}

// The score window opens only after a payment filter is picked from this menu.
void TLecturerWorkspace::btnInputNilaiClick() { PopupMenu1->popup(QCursor::pos()); }

void TLecturerWorkspace::PaymentFilterClick(int filter)
{
    if (SelectedRow == 0 || SelectedScheduleId.isEmpty())
        return;
    // The filter has to be stored before the window opens, because OpenScores reads it from the
    // workspace while loading.
    PaymentFilter = filter;
    OpenScoreWindow();
}

// Owns the window and destroys it on return, so nothing may keep a pointer to it. FormCreate runs
// after construction, when the subclass's own ResetGrid, LoadScores and LoadWeights can be
// reached.
void TLecturerWorkspace::ShowScoreWindow(std::unique_ptr<TLecturerScoreWindow> window)
{
    window->FormCreate();
    window->setWindowState(Qt::WindowMaximized);
    plat::dialogs().showModal(window.get());
}

// Hands over the marks of the ticked class for this workspace's exam kind, after the user has
// confirmed.
void TLecturerWorkspace::btnSerahTerimaClick()
{
    if (SelectedScheduleId.isEmpty())
        return;
    if (!plat::dialogs().confirm(QStringLiteral("Confirm"), kHandOverPrompt))
        return;
    {
        // This block closes the shared query before LoadTeachingList opens it again.
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        HandOverMarks(*q, SelectedScheduleId, m_kind.examKind);
    }
    // The reload fetches the dates anew and clears the selection, so another press of the button
    // returns at once until a class is ticked.
    LoadTeachingList();
    QCoreApplication::processEvents();
}

void TLecturerWorkspace::btnCetakClick()
{
    if (SelectedScheduleId.isEmpty())
        return;
    // The data come first, because PrintGradeList reads the participant count and letter counts
    // worked out here.
    PrepareReportData();
    PrintGradeList();
}

void TLecturerWorkspace::PrepareReportData()
{
    plat::WaitCursor wait;
    // Every student of the class whatever the payment filter; the template marks the unpaid.
    PrepareSnapshotReport(frReport1, RsReport, m_kind.reportFile, m_kind.cdsFile,
                          IsJoint() ? m_kind.printSqlJoint : m_kind.printSql,
                          {{QStringLiteral("jadwal_id"), SelectedScheduleId}});
    ParticipantCount = RsReport->recordCount();
    // The letters are counted over all rows of the report, with A- and A+ under A. A kind that
    // does not count letters gets zeros, which PrintGradeList then leaves out.
    Letters = m_kind.countsLetters ? CountLetters(*RsReport, QStringLiteral("f_nilaihuruf")) : LetterCounts();
}

void TLecturerWorkspace::PrintGradeList()
{
    frReport1->setVariable(QStringLiteral("address"), gReportAddress);
    // Semester text "Ganjil", lecture kind "Reguler" and year "2023/2024" would give
    // "GANJIL-REGULER TAHUN 2023/2024".
    frReport1->setVariable(QStringLiteral("thakad"), (cmbSemester->columnText(1) + QStringLiteral("-") +
                                                      cmbPerkuliahan->currentText() + QStringLiteral(" TAHUN ") +
                                                      cmbThakad->currentText())
                                                         .toUpper());
    frReport1->setVariable(QStringLiteral("tanggal"), fmt::FormatDateTime(QStringLiteral("DD MMM YYYY "), ServerNow()));
    // The report's "fakultas" is filled from the JURUSAN column of the ticked class, not from a
    // faculty name.
    frReport1->setVariable(QStringLiteral("fakultas"), TickedCell(ColJurusan));
    frReport1->setVariable(QStringLiteral("kelas"), TickedCell(ColKelas));
    frReport1->setVariable(QStringLiteral("matakuliah"), TickedCell(ColMatakuliah));
    frReport1->setVariable(QStringLiteral("peserta"), ParticipantCount);
    frReport1->setVariable(QStringLiteral("dosen"), TickedCell(ColDosen));
    frReport1->setVariable(QStringLiteral("hari"), TickedCell(ColJadwalUjian));
    SetWeightVariables();
    if (m_kind.countsLetters) {
        const char *const names[5] = {"a", "b", "c", "d", "e"};
        // Index 0 to 4 of the counts stands for A to E, so this list of names has to keep that
        // order.
        for (int i = 0; i < 5; ++i)
            frReport1->setVariable(QString::fromLatin1(names[i]), QString::number(Letters[i]));
    }
    // All variables, including those from SetWeightVariables, are set before the report is
    // prepared.
    frReport1->prepare();
    frReport1->showPreviewWindow();
}

// ---- the score window base

TLecturerScoreWindow::TLecturerScoreWindow(TLecturerWorkspace *workspace, QWidget *parent)
    : QDialog(parent), m_workspace(workspace)
{
    setupUi(this);
    Grid->setFixedRows(1);
    Grid->setFixedCols(1);
    Grid->setCellVerticalAlignment(Qt::AlignVCenter);
    Grid->setColumnAlignment(2, Qt::AlignLeft);
    Grid->setColumnAlignment(3, Qt::AlignLeft);
    plat::connectGuarded(btnSimpan, &QPushButton::clicked, this, &TLecturerScoreWindow::btnSimpanClick);
    plat::connectGuarded(btnTutup, &QToolButton::clicked, this, &TLecturerScoreWindow::btnTutupClick);
}

TLecturerScoreWindow::~TLecturerScoreWindow() = default;

// Editing needs both an open entry window and a ticked class that is not handed over. Outside the
// window gGradeEditable can still be 1, and EntryAllowed is then what refuses.
bool TLecturerScoreWindow::MayEdit() const
{
    return m_workspace && m_workspace->EntryAllowed && gGradeEditable == 1;
}

bool TLecturerScoreWindow::GradesChanged() const { return m_rules && m_rules->changed(); }

// The schedule id is copied before LoadScores, because OpenScores binds it and LoadScoreRows
// returns without loading while it is empty.
void TLecturerScoreWindow::FormCreate()
{
    // A fresh window starts without pending changes; otherwise closing it would ask to save.
    if (m_rules)
        m_rules->setChanged(false);
    ResetGrid();
    edtMatakuliah->setText(m_workspace->TickedCell(TLecturerWorkspace::ColMatakuliah).toUpper());
    m_jadwalId = m_workspace->SelectedScheduleId;
    LoadScores();
    LoadWeights();
    // The lecturer types the first mark at once: the grid has the focus on its first score cell.
    Grid->setFocus();
}

void TLecturerScoreWindow::btnSimpanClick()
{
    // The edited rows are saved before the reload, which rebuilds the grid from the database and
    // would lose them.
    SaveEditedRows();
    LoadScores();
    LoadWeights();
}

// Both base statements end inside their where clause, so the payment condition can be added with
// "and" and the ordering has to come last. Without a filter every student of the class is read.
void TLecturerScoreWindow::OpenScores(plat::Query *q)
{
    using namespace lecturerworkspace;
    QString sql = m_workspace->IsJoint() ? kScoresJoint : kScores;
    if (m_workspace->PaymentFilter == TLecturerWorkspace::PaidOnly)
        sql += kPaidClause;
    else if (m_workspace->PaymentFilter == TLecturerWorkspace::UnpaidOnly)
        sql += kUnpaidClause;
    else
        sql += QStringLiteral(" ");
    sql += QStringLiteral(" ORDER BY f_npm");
    OpenQuery(q, sql, {{QStringLiteral("jadwal_id"), m_jadwalId}});
}

void TLecturerScoreWindow::SetUpScoreGrid(const QStringList &titles, std::initializer_list<int> hiddenCols)
{
    plat::GridUpdate update(Grid);
    Grid->initList(titles);
    // m_rules is used here without a test, so a subclass must have created it before its grid is
    // set up.
    m_rules->ApplyColumns();
    Grid->setRowHeight(0, 30);
    Grid->setDefaultRowHeight(30);
    Grid->autoSizeColumns(10);
    for (int col : hiddenCols)
        Grid->hideColumn(col);
}

// With no schedule id the grid is left as it is. Otherwise it is reset, filled, laid out and
// numbered, and the cursor goes to the first student's score cell.
void TLecturerScoreWindow::LoadScoreRows(const std::vector<plat::GridField> &fields,
                                         std::initializer_list<int> hiddenCols, int firstScoreCol)
{
    if (m_jadwalId.isEmpty())
        return;
    plat::WaitCursor wait;
    ResetGrid();
    {
        // The block closes the shared query as soon as the rows are in the grid, so the weights
        // can be read through it afterwards.
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        OpenScores(q);
        plat::GridUpdate update(Grid);
        Grid->loadRows(*q, fields);
    }
    plat::GridUpdate update(Grid);
    Grid->autoSizeColumns(10);
    for (int col : hiddenCols)
        Grid->hideColumn(col);
    Grid->numberRows();
    Grid->setCurrentCell(firstScoreCol, 1);
}

// The grid's own banding is switched off because the hook draws the stripes itself. It reads the
// mark column each time a cell is styled, so a row turns green once its mark is set. For example,
// row 3 is pale yellow and row 4 white; if row 3 is edited, its cells from column 1 on are green
// and column 0 keeps the stripe.
void TLecturerScoreWindow::PaintRows(int markCol)
{
    Grid->setBanding(false);
    Grid->setStyleHook([this, markCol](int col, int row, plat::CellStyle &style) {
        if (row < 1)
            return;
        if (col > 0 && Grid->cell(markCol, row) == ScoreGridRules::kEdited)
            style.background = QColor(0, 255, 0);
        else
            style.background = row % 2 ? QColor(0xF5, 0xFF, 0xD8) : QColor(Qt::white);
    });
}

void TLecturerScoreWindow::closeEvent(QCloseEvent *event)
{
    plat::runGuarded([this] {
        // The question appears only when something has changed, and saving happens only on OK.
        if (GradesChanged() && AskToSaveGradeChanges())
            SaveEditedRows();
    });
    QCoreApplication::processEvents();
    // The window closes whichever answer was given; changes the user declined to save are dropped
    // with the grid.
    event->accept();
}
