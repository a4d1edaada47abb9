/*
 * Maintains the dates between which grades may be entered, on two pages: one window for a whole
 * period, programme and class list, and separate windows for single schedules. FormCreate fills
 * the choice boxes and then runs the class-list handlers, which fill the semesters and do the
 * first loads. After that a user's choice reloads the lists, and a save or delete goes to the
 * server and is followed by a fresh load. The loads of both pages share the query object
 * DM->ZQueryRs, so one read must be closed before the next is opened.
 */
#include "grades/unitBatasInputNilai.h"

#include "core/datewindow.h"
#include "core/classchoice.h"
#include "core/fillers.h"
#include "core/helpers.h"
#include "core/refbrowse.h"  // DateColumn
#include "core/session.h"
#include "core/unitDM.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/query.h"
#include "platform/waitcursor.h"

TfrmBatasInputNilai *frmBatasInputNilai = nullptr;

const QString TfrmBatasInputNilai::kNoWindow = QStringLiteral("Batas Input Nilai Untuk Periode Terpilih Tidak Ada");
const QString TfrmBatasInputNilai::kBadDates = QStringLiteral("Tanggal Batas Belum Benar");
const QString TfrmBatasInputNilai::kNoSchedule = QStringLiteral("Jadwal Belum Ada");

namespace {
// The store is done by a server function called through a select. The dates are bound as text in
// the kEntryWindowDay form, not as date values.
const QString kEntryWindowSave = QStringLiteral(
    " select fn_prosesbatasinputnilai(:thakad, cint2(:semester), cint2(:perkuliahan), :batasawal, "
    ":batasakhir,cint2(:jenisujian), cint2(:daftarkelas),:progdi_id, :username , :komputer)");
// Six conditions, one for each choice box of the Global page, pick out the window of the chosen
// period.
const QString kEntryWindowRow = QStringLiteral(
    " select * from tbl_batasinputnilai where  f_thakad = :thakad and f_semester = cint2(:semester) and  "
    "f_perkuliahan = cint2(:perkuliahan) and f_daftarkelas_id = :daftarkelas_id and f_jenisujian = cint2(:jenisujian) "
    "and f_progdi_id = :progdi_id");
// The same table without the period conditions, so the list runs through the periods stored for
// one exam kind, class list and programme.
const QString kEntryWindowList = QStringLiteral(
    "SELECT * from tbl_batasinputnilai where (f_jenisujian, f_daftarkelas_id, f_progdi_id) =        (:jenisujian, "
    ":daftarkelas_id, :progdi_id) order by f_thakad, f_semester, f_perkuliahan");
// The field order matters: FormCreate shows column 2 of this box, the programme's name.
const QString kEntryWindowProgrammes =
    QStringLiteral("select f_progdi_id, f_kodeprogdi, f_namaprogdi from tbl_progdi where f_progdi_id in (0,8)");
// Filters by exam kind and period only, so schedules of different programmes appear together and
// the list has a "Program Studi" column to tell them apart. The two function results carry no
// alias; LoadDispensations reads them under the functions' own names.
const QString kDispensations = QStringLiteral(
    "SELECT *, fn_dosenjadwalnama(f_jadwal_id) , fn_namaprogdi_jenjang(f_progdi_id) from v_batasinputnilai_jadwal "
    "where (f_jenisujian) =        (:jenisujian)  and ( f_thakad, f_semester, f_perkuliahan) = ( :thakad, cint2(:semester), "
    "cint2(:perkuliahan))  order by f_thakad, f_semester, f_perkuliahan");
// Rows with a f_jadwalgabungan_id are left out of the choice. The field order is relied on:
// btnTambahClick takes the schedule id from column 0, and the box shows column 2, the course code
// and name joined as "code - name".
const QString kDispensationSchedules = QStringLiteral(
    "select f_jadwal_id, cnullstr(f_kelas),f_kodemk || ' - ' ||f_namamk, f_sks, f_kurikulum from v_jadwal  where "
    "f_jadwalgabungan_id is null and (f_progdi_id,  f_daftarkelas_id,  f_thakad, f_semester, f_perkuliahan) = ( "
    "cint4(:progdi_id) , cint4(:daftarkelas_id) ,  :thakad, cint2(:semester) , cint2(:perkuliahan) ) order by f_kurikulum,f_namamk, f_kelas ");
const QString kDispensationSave = QStringLiteral(
    " select fn_prosesbatasinputnilai_jadwal(:thakad, cint2(:semester), cint2(:perkuliahan), :batasawal, "
    ":batasakhir,cint2(:jenisujian), :jadwal_id)");
const QString kDispensationDelete =
    QStringLiteral("delete from tbl_batasinputnilai_jadwal  where f_batasinputnilaijadwal_id= :id");
const QString kDeleteQuestion = QStringLiteral("Anda Yakin Ingin Menghapus Record Ini? \r\n");
// Two spellings of the same day format that cannot be swapped. This one is for QDate::toString,
// which knows lower-case dd and yyyy: 5 March 2024 becomes "05/03/2024". The upper-case one below
// goes to DateColumn.
const QString kEntryWindowDay = QStringLiteral("dd/MM/yyyy");
const QString kEntryWindowShortDate = QStringLiteral("DD/MM/YYYY");
// Shared by the load, the hiding of the column and the Delete key; it must match the place of "ID"
// in the titles.
const int kDispensationIdCol = 7;

// Prepares the header and look of a list before its rows are loaded. The Global list passes 5
// fixed columns out of 6, the schedule list 1 out of 9.
void SetUpEntryWindowList(plat::StringGrid *grid, const QStringList &titles, int fixedCols)
{
    plat::GridUpdate update(grid);
    grid->setFixedRows(1);
    grid->initList(titles);
    grid->setFixedCols(fixedCols);
    grid->setRowSelect(true);
    grid->setRowHeight(0, 30);
    grid->setDefaultRowHeight(25);
    grid->autoSizeColumns(5);
}

// Runs after the rows are in, because the sizes depend on the loaded text. The loads fill columns
// from 1 on, which leaves "No" to numberRows.
void FinishEntryWindowList(plat::StringGrid *grid)
{
    plat::GridUpdate update(grid);
    grid->autoSizeColumns(5);
    grid->autoSizeRows(5);
    grid->numberRows();
}
} // namespace

// Only builds the widgets and connects them; the boxes stay unfilled until FormCreate.
// QComboBox::activated is emitted for a user's choice and not when code sets the index, so filling
// the boxes does not set off these handlers.
TfrmBatasInputNilai::TfrmBatasInputNilai(QWidget *parent) : QDialog(parent), m_instance(frmBatasInputNilai, this)
{
    setupUi(this);
    setObjectName(QStringLiteral("frmBatasInputNilai"));
    using Self = TfrmBatasInputNilai;
    plat::connectGuarded(cmbDaftarKelas, &QComboBox::activated, this, &Self::cmbDaftarKelasClick);
    // The casts give the braced list one element type; without them the loop would not compile, as
    // the boxes are of different classes.
    for (QComboBox *box : {cmbJenisUjian, cmbThakad, static_cast<QComboBox *>(cmbSemester), cmbPerkuliahan,
                           static_cast<QComboBox *>(cmbJurusan)})
        plat::connectGuarded(box, &QComboBox::activated, this, &Self::cmbGlobalClick);
    plat::connectGuarded(btnSimpan, &QPushButton::clicked, this, &Self::btnSimpanClick);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &Self::btnKeluarClick);
    plat::connectGuarded(cmbDaftarKelas1, &QComboBox::activated, this, &Self::cmbDaftarKelas1Click);
    plat::connectGuarded(cmbProdi1, &QComboBox::activated, this, &Self::cmbProdi1Click);
    // As on the Global page: a period choice here reloads the Global page's window.
    for (QComboBox *box : {cmbThakad1, static_cast<QComboBox *>(cmbSemester1), cmbPerkuliahan1})
        plat::connectGuarded(box, &QComboBox::activated, this, &Self::cmbGlobalClick);
    plat::connectGuarded(btnBrowse, &QPushButton::clicked, this, &Self::btnBrowseClick);
    plat::connectGuarded(btnTambah, &QPushButton::clicked, this, &Self::btnTambahClick);
    plat::connectGuarded(btnKeluar1, &QPushButton::clicked, this, &Self::btnKeluarClick);
    // The modifiers are dropped, so Shift+Delete acts like Delete.
    plat::connectGuarded(GridJadwal, &plat::StringGrid::keyPressed, this,
                         [this](int key, Qt::KeyboardModifiers) { GridJadwalKeyDown(key); });
}

// The order counts: year, lecture kind, class list, exam kind and programme must be filled before
// the two class-list handlers run, because the loads they start read those boxes.
void TfrmBatasInputNilai::FormCreate()
{
    FillAcademicYearCombo(cmbThakad);
    FillAcademicYearCombo(cmbThakad1);
    FillLectureKinds(cmbPerkuliahan);
    FillLectureKinds(cmbPerkuliahan1);
    FillClassComboForUser(cmbDaftarKelas);
    FillClassComboForUser(cmbDaftarKelas1);
    cmbDaftarKelas->setDisplayColumn(1);
    cmbDaftarKelas1->setDisplayColumn(1);
    FillExamKinds(cmbJenisUjian);
    FillExamKinds(cmbJenisUjian1);
    cmbJenisUjian->setCurrentIndex(0);
    cmbJenisUjian1->setCurrentIndex(0);
    FillColumnCombo3(cmbJurusan, kEntryWindowProgrammes);
    cmbJurusan->setChoiceName(kProgrammeChoice);
    cmbJurusan->setDisplayColumn(2);
    FillProgdiComboForUser(cmbProdi1);
    cmbProdi1->setDisplayColumn(2);
    // Called directly, since filling the boxes emits no activated signal. These two calls also
    // fill the semester boxes, which nothing above has done.
    cmbDaftarKelasClick();
    cmbDaftarKelas1Click();
    const QDate today = QDate::currentDate();
    // Both dates start at today, which btnTambahClick accepts as a window of one day. The Global
    // page's date fields are set by LoadGlobalWindow instead.
    edtBatas1->setDate(today);
    edtBatas2->setDate(today);
    PageControl1->setCurrentIndex(0);
    SetUpEntryWindowList(GridJadwal,
                         {QStringLiteral("No"), QStringLiteral("Matakuliah"), QStringLiteral("Kelas"),
                          QStringLiteral("Kurikulum"), QStringLiteral("Dosen"), QStringLiteral("Buka"),
                          QStringLiteral("Tutup"), QStringLiteral("ID"), QStringLiteral("Program Studi")},
                         1);
    GridJadwal->hideColumn(kDispensationIdCol);
}

// ---- Global

void TfrmBatasInputNilai::cmbDaftarKelasClick()
{
    // The semesters depend on the class list, whose column 2 selects them. They are refilled
    // before the load because the load sends the chosen semester's key.
    FillSemesterCombo(cmbSemester, cmbDaftarKelas->columnText(2));
    cmbSemester->setDisplayColumn(1);
    LoadGlobalWindow();
}

// Shows the stored window of the chosen period, then the list of periods. The inner block ends the
// first read before LoadGlobalList opens the same query object again.
void TfrmBatasInputNilai::LoadGlobalWindow()
{
    {
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        // Lecture and exam kinds are sent as position plus one, so the first entry goes out as 1;
        // this relies on the order in which the boxes are filled. Semester, class list and
        // programme are sent by their key.
        OpenQuery(q, kEntryWindowRow,
                  {{QStringLiteral("thakad"), cmbThakad->currentText()},
                   {QStringLiteral("semester"), cmbSemester->chosenKey()},
                   {QStringLiteral("perkuliahan"), cmbPerkuliahan->currentIndex() + 1},
                   {QStringLiteral("daftarkelas_id"), cmbDaftarKelas->chosenKey()},
                   {QStringLiteral("jenisujian"), cmbJenisUjian->currentIndex() + 1},
                   {QStringLiteral("progdi_id"), cmbJurusan->chosenKey()}});
        ShowDateWindow(*q, edtBatasAwal, edtBatasAkhir, edtUsername, kNoWindow);
    }
    LoadGlobalList();
}

void TfrmBatasInputNilai::LoadGlobalList()
{
    SetUpEntryWindowList(Grid,
                         {QStringLiteral("No"), QStringLiteral("Periode"), QStringLiteral("SMT"), QStringLiteral("Perk"),
                          QStringLiteral("Buka"), QStringLiteral("Tutup")},
                         5);
    // Without a programme or a class list there is no key to search by, so the method ends after
    // the header is set up.
    if (cmbJurusan->itemIndex() < 0 || cmbDaftarKelas->itemIndex() < 0)
        return;
    plat::WaitCursor wait;
    {
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        OpenQuery(q, kEntryWindowList,
                  {{QStringLiteral("jenisujian"), cmbJenisUjian->currentIndex() + 1},
                   {QStringLiteral("daftarkelas_id"), cmbDaftarKelas->chosenKey()},
                   {QStringLiteral("progdi_id"), cmbJurusan->chosenKey()}});
        plat::GridUpdate update(Grid);
        Grid->loadRows(*q, {{1, "f_thakad"},
                            {2, "f_semester"},
                            {3, "f_perkuliahan"},
                            {4, DateColumn(QStringLiteral("f_batasawal"), kEntryWindowShortDate)},
                            {5, DateColumn(QStringLiteral("f_batasakhir"), kEntryWindowShortDate)}});
    }
    FinishEntryWindowList(Grid);
}

// Equal dates count as valid: 10/03 to 10/03 is stored as a window of one day, while 10/03 to
// 09/03 is skipped. A missing programme also skips the store.
void TfrmBatasInputNilai::btnSimpanClick()
{
    // A closing date before the opening date is not stored, without a word.
    if (edtBatasAkhir->date() >= edtBatasAwal->date() && cmbJurusan->itemIndex() >= 0) {
        ExecuteStatement(kEntryWindowSave,
                         {{QStringLiteral("thakad"), cmbThakad->currentText()},
                          {QStringLiteral("semester"), cmbSemester->chosenKey()},
                          {QStringLiteral("perkuliahan"), cmbPerkuliahan->currentIndex() + 1},
                          {QStringLiteral("batasawal"), edtBatasAwal->date().toString(kEntryWindowDay)},
                          {QStringLiteral("batasakhir"), edtBatasAkhir->date().toString(kEntryWindowDay)},
                          {QStringLiteral("jenisujian"), cmbJenisUjian->currentIndex() + 1},
                          {QStringLiteral("daftarkelas"), cmbDaftarKelas->chosenKey()},
                          {QStringLiteral("progdi_id"), cmbJurusan->chosenKey()},
                          {QStringLiteral("username"), gUserName},
                          {QStringLiteral("komputer"), gComputerName}});
    }
    // Reloads the list only and not the window, so the date fields keep what the user entered,
    // also when nothing was stored.
    LoadGlobalList();
}

// ---- Per Jadwal: the period goes to the server as the semester's code, never its position

void TfrmBatasInputNilai::cmbDaftarKelas1Click()
{
    // Must come first: both loads below send the key of the semester chosen in this box.
    FillSemesterCombo(cmbSemester1, cmbDaftarKelas1->columnText(2));
    cmbSemester1->setDisplayColumn(1);
    LoadDispensations();
    LoadScheduleChoices();
}

void TfrmBatasInputNilai::cmbProdi1Click()
{
    LoadDispensations();
    LoadScheduleChoices();
}

// Rebuilds the list of single-schedule windows for the exam kind and period chosen on this page.
// It runs again after each add or delete, so the grid shows what the server now holds.
void TfrmBatasInputNilai::LoadDispensations()
{
    SetUpEntryWindowList(GridJadwal,
                         {QStringLiteral("No"), QStringLiteral("Matakuliah"), QStringLiteral("Kelas"),
                          QStringLiteral("Kurikulum"), QStringLiteral("Dosen"), QStringLiteral("Buka"),
                          QStringLiteral("Tutup"), QStringLiteral("ID"), QStringLiteral("Program Studi")},
                         1);
    {
        plat::WaitCursor wait;
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        // The semester goes out as its key, but the lecture and exam kinds as position plus one,
        // as on the Global page.
        OpenQuery(q, kDispensations,
                  {{QStringLiteral("jenisujian"), cmbJenisUjian1->currentIndex() + 1},
                   {QStringLiteral("thakad"), cmbThakad1->currentText()},
                   {QStringLiteral("semester"), cmbSemester1->chosenKey()},
                   {QStringLiteral("perkuliahan"), cmbPerkuliahan1->currentIndex() + 1}});
        plat::GridUpdate update(GridJadwal);
        GridJadwal->loadRows(*q, {{1, "f_namamk"},
                                  {2, "f_kelas"},
                                  {3, "f_kurikulum"},
                                  {4, "fn_dosenjadwalnama"},
                                  {5, DateColumn(QStringLiteral("f_batasawal"), kEntryWindowShortDate)},
                                  {6, DateColumn(QStringLiteral("f_batasakhir"), kEntryWindowShortDate)},
                                  {kDispensationIdCol, "f_batasinputnilaijadwal_id"},
                                  {8, "fn_namaprogdi_jenjang"}});
    }
    FinishEntryWindowList(GridJadwal);
    // The id has to be in the grid for the Delete key to find its record, so the column is hidden
    // and not left out. This is done after the sizing of the columns.
    GridJadwal->hideColumn(kDispensationIdCol);
}

// Offers the schedules that can get their own window. Programme and class list narrow this choice,
// although they do not narrow the list of windows.
void TfrmBatasInputNilai::LoadScheduleChoices()
{
    plat::WaitCursor wait;
    FillClassChoiceCombo5(cmbMatakuliah, kDispensationSchedules,
                     {{QStringLiteral("progdi_id"), cmbProdi1->chosenKey()},
                      {QStringLiteral("daftarkelas_id"), cmbDaftarKelas1->chosenKey()},
                      {QStringLiteral("thakad"), cmbThakad1->currentText()},
                      {QStringLiteral("semester"), cmbSemester1->chosenKey()},
                      {QStringLiteral("perkuliahan"), cmbPerkuliahan1->currentIndex() + 1}});
    cmbMatakuliah->setDisplayColumn(2);
}

// Unlike the Global save, a refusal here is told to the user and the focus moves to the field
// concerned. The dates are checked first, so with both wrong only the date message appears.
void TfrmBatasInputNilai::btnTambahClick()
{
    if (edtBatas2->date() < edtBatas1->date()) {
        ShowMessageBox(kBadDates, 0);
        edtBatas1->setFocus();
        return;
    }
    // Column 0 is f_jadwal_id, the first field of kDispensationSchedules; an empty text means
    // there is no schedule to store for.
    const QString jadwal = cmbMatakuliah->columnText(0);
    if (jadwal.isEmpty()) {
        ShowMessageBox(kNoSchedule, 0);
        cmbMatakuliah->setFocus();
        return;
    }
    // Neither programme nor class list is sent: the schedule id stands for them.
    ExecuteStatement(kDispensationSave, {{QStringLiteral("thakad"), cmbThakad1->currentText()},
                                         {QStringLiteral("semester"), cmbSemester1->chosenKey()},
                                         {QStringLiteral("perkuliahan"), cmbPerkuliahan1->currentIndex() + 1},
                                         {QStringLiteral("batasawal"), edtBatas1->date().toString(kEntryWindowDay)},
                                         {QStringLiteral("batasakhir"), edtBatas2->date().toString(kEntryWindowDay)},
                                         {QStringLiteral("jenisujian"), cmbJenisUjian1->currentIndex() + 1},
                                         {QStringLiteral("jadwal_id"), jadwal}});
    LoadDispensations();
}

void TfrmBatasInputNilai::GridJadwalKeyDown(int key)
{
    if (key != Qt::Key_Delete)
        return;
    const int row = GridJadwal->currentRow();
    // Row 0 is the header and has no record, so it yields an empty id.
    const QString id = row >= 1 ? GridJadwal->cell(kDispensationIdCol, row) : QString();
    // The id is tested before the question, so Delete on a row without a record asks nothing.
    if (id.isEmpty() || !plat::dialogs().confirm(QStringLiteral("Confirm"), kDeleteQuestion))
        return;
    ExecuteStatement(kDispensationDelete, {{QStringLiteral("id"), id}});
    LoadDispensations();
}
