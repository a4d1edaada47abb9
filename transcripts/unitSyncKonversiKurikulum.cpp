/*
 * Lists a programme's students, converts the ticked ones one by one into the programme's newest
 * curriculum year, and shows or prints the outcome. Both windows run the same class; the Setup
 * each constructor passes decides the statement, the columns and which controls exist. Control
 * runs from the programme combo, which fixes the target year and empties the grids, to Browse,
 * which fills the student grid, and then to the sync button, which walks the ticked rows. Row
 * numbers tie the steps together: the student's id, code and old curriculum are read back from the
 * grid, so the column enums must agree with the titles and fields.
 */
#include "transcripts/unitSyncKonversiKurikulum.h"

#include "core/fillers.h"
#include "core/helpers.h"
#include "core/shell.h"
#include "core/unitDM.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/rowsource.h"
#include "platform/serverwait.h"
#include "platform/waitcursor.h"

#include <QApplication>
#include <QMenu>
#include <QScopeGuard>

TfrmSyncKonversiKurikulum *frmSyncKonversiKurikulum = nullptr;
TfrmRekapKonversi *frmRekapKonversi = nullptr;

namespace {
// An aggregate without group by yields exactly one row, even for a programme that has no courses;
// the year is then null.
const QString kNewestYear =
    QStringLiteral("select max(f_kurikulum) from tbl_matakuliah where f_progdi_id = cint(:progdi_id) LIMIT 1");
// The function calls have no alias, so the field table in the constructor finds them under the
// bare function name, such as fn_skstempuhmhs. Renaming a function here means changing it there
// too.
const QString kSyncStudents = QStringLiteral(
    " SELECT f_mahasiswa_id, f_npm,  f_nama, fn_peminatan(f_peminatan_id), fn_kodeminatmhs(f_mahasiswa_id),  "
    "f_kurikulum  , fn_skstempuhmhs(f_mahasiswa_id), fn_kurikulummhs_lama(f_mahasiswa_id) from tbl_mahasiswa where   "
    "f_progdi_id   = :progdi_id and f_statusaktif in (1,2,6) and f_angkatan = :angkatan and  f_daftarkelas_id   = "
    ":daftarkelas_id and f_kurikulum = :kurikulum order by f_npm ");
// Only cohorts before the curriculum year qualify: for 2020 a student of cohort 2019 is listed,
// one of 2020 is not. The old figures are computed for the year fn_kurikulummhs_lama gives, and
// the aliases are what the recap's field table looks up.
const QString kRecapStudents = QStringLiteral(
    " SELECT f_mahasiswa_id, f_npm,  f_nama,   fn_daftarkelas(f_daftarkelas_id),  "
    "fn_skstempuhmhs_kurikulum(f_mahasiswa_id, cint2(fn_kurikulummhs_lama(f_mahasiswa_id))) as fn_skstempuhmhs_lama,  "
    "fn_skstempuhmhs(f_mahasiswa_id) as fn_skstempuhmhs_baru,  fn_ipkmhs_kurikulum(f_mahasiswa_id, "
    "cint2(fn_kurikulummhs_lama(f_mahasiswa_id))) as ipk_lama,  fn_ipkmhs(f_mahasiswa_id) as ipk_baru  from "
    "tbl_mahasiswa_shadow where   f_progdi_id   = :progdi_id and f_kurikulum = cint2(:kurikulum)  and f_angkatan < "
    "cint(:kurikulum)  order by f_npm ");
// Asked only for a list that has no column with the student's code, see LoadSourceGrid.
const QString kStudentCode = QStringLiteral("select fn_kodeminatmhs(cint8(:id))");
// The year in :kurikulum_lama comes from the student's own grid row through SheetFiguresFor, so
// two students on one run can be compared against different old curricula.
const QString kConversionSyncSheetFigures = QStringLiteral(
    "select fn_skstempuhmhs_kurikulum(a.f_mahasiswa_id, cint2(:kurikulum_lama)) as sks_lama, "
    "fn_skstempuhmhs(a.f_mahasiswa_id) as sks_baru, fn_ipkmhs_kurikulum(a.f_mahasiswa_id, cint2(:kurikulum_lama)) as "
    "ipk_lama, fn_ipkmhs(a.f_mahasiswa_id) as ipk_baru, fn_namadosen(b.f_dekan) as dekan, b.f_namafakultas from "
    "tbl_mahasiswa a join v_progdi b on a.f_progdi_id = b.f_progdi_id where a.f_mahasiswa_id = cint8(:mahasiswa_id)");
const QString kConfirmSync = QStringLiteral(
    "PROSES INI UNTUK KONVERSI NILAI DARI KURIKULUM LAMA KE KURIKULUM AKTIF MHS  \r\n\r\n  JANGAN MENEKAN APAPUN "
    "SELAMA PROSES SEDANG BERLANGSUNG , JIKA ANDA INGIN MELANJUTKAN KLIK OK ");
const QString kConversionSyncConfirmPrint =
    QStringLiteral("Anda Yakin Ingin Mencetak Semua Record   ? \r\nProgram Hanya Mencetak Mahasiswa Terpilih   ");
} // namespace

// The setup is moved into m_setup, so the body must read m_setup and not the emptied parameter.
// setupUi has to come first, because the pointers collected for BindConversion exist only after
// it.
TOldCurriculumSyncWindow::TOldCurriculumSyncWindow(Setup setup, QWidget *parent)
    : TConversionWindow(parent), m_setup(std::move(setup))
{
    setupUi(this);
    setObjectName(m_setup.objectName);
    setWindowTitle(m_setup.caption);
    cekAll->setText(m_setup.allCaption);

    Controls c;
    c.image = Image1;
    c.jurusan = cmbJurusan;
    c.kurikulumBaru = cmbKurikulumBaru;
    c.cekAll = cekAll;
    c.grid = Grid;
    c.gridSumber = GridSumber;
    c.busy = {btnSync, btnBrowse, Grid, GridSumber};
    BindConversion(c);

    using Self = TOldCurriculumSyncWindow;
    // The recap window never enters this branch, so its PopupMenu1 stays null; the one place that
    // uses the menu is the handler connected here.
    if (m_setup.byClassAndCohort) {
        PopupMenu1 = new QMenu(this);
        PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
        QAction *preview = PopupMenu1->addAction(QStringLiteral("Preview Nilai"));
        preview->setObjectName(QStringLiteral("PreviewNilai1"));
        Grid->setContextMenuPolicy(Qt::CustomContextMenu);
        // Qt reports this point in viewport coordinates for a scrolling view, hence the mapping
        // through the viewport and not through Grid, which would be off by the headers.
        plat::connectGuarded(Grid, &QWidget::customContextMenuRequested, this,
                             [this](const QPoint &at) { PopupMenu1->popup(Grid->viewport()->mapToGlobal(at)); });
        plat::connectGuarded(preview, &QAction::triggered, this, &Self::PreviewNilai1Click);
        // A new cohort goes through the programme's handler, so it clears both grids and fetches
        // the target year again; a new class list only clears the student grid.
        plat::connectGuarded(cmbAngkatan, &QComboBox::activated, this, &Self::cmbJurusanClick);
        plat::connectGuarded(cmbDaftarKelas, &QComboBox::activated, this, &Self::cmbThakadClick);
        plat::connectGuarded(btnCetak, &QPushButton::clicked, this, &Self::btnCetakClick);
        plat::connectGuarded(SpeedButton1, &QToolButton::clicked, this, &Self::SpeedButton1Click);
    } else {
        // The layout is shared, so these controls exist here as well and are hidden, not left out.
        // LoadStudents never reads the class and cohort combos in this mode.
        for (QWidget *w : std::initializer_list<QWidget *>{LabelKelas, cmbDaftarKelas, LabelAngkatan, cmbAngkatan,
                                                            cekPreview, SpeedButton1})
            w->hide();
        lblPetunjuk->setText(QStringLiteral("KLIK GANDA UNTUK MELIHAT NILAI  MAHASISWA"));
        btnCetak->setText(QStringLiteral("&Cetak"));
    }
    plat::connectGuarded(cmbJurusan, &QComboBox::activated, this, &Self::cmbJurusanClick);
    plat::connectGuarded(cmbKurikulumBaru, &QComboBox::activated, this, &Self::cmbKurikulumClick);
    plat::connectGuarded(Grid, &plat::StringGrid::cellDoubleClicked, this, [this](int, int) { GridDblClick(); });
    plat::connectGuarded(btnBrowse, &QPushButton::clicked, this, &Self::btnBrowseClick);
    plat::connectGuarded(btnSync, &QPushButton::clicked, this, &Self::btnSyncClick);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, [this] { btnKeluarClick(); });
}

TOldCurriculumSyncWindow::~TOldCurriculumSyncWindow() = default;

// Call once after construction. The combos must be filled before the last line, since
// cmbJurusanClick reads the chosen programme.
void TOldCurriculumSyncWindow::FormCreate()
{
    ResetSourceGrid();
    Image1->setPixmap(Shell().headerPicture());
    if (m_setup.byClassAndCohort) {
        FillProgdiFacultyComboForUser(cmbJurusan);
        FillClassComboForUser(cmbDaftarKelas);
        cmbDaftarKelas->setDisplayColumn(1);
        FillYearCombo(cmbAngkatan);
        cekPreview->setChecked(true);
    } else {
        FillProgdiComboForUser(cmbJurusan);
    }
    cmbJurusan->setDisplayColumn(2);
    // QComboBox emits activated for a user's choice only, so filling the combo did not run the
    // handler; without this call no target year would be set at the start.
    cmbJurusanClick();
}

// Both grids are emptied because their rows belong to the previous choice. Nothing is listed again
// until Browse is clicked.
void TOldCurriculumSyncWindow::cmbJurusanClick()
{
    // One item, chosen: the programme's newest curriculum.
    FillComboFromSql(cmbKurikulumBaru, kNewestYear, {{QStringLiteral("progdi_id"), cmbJurusan->chosenKey()}});
    ResetGrid();
    ResetSourceGrid();
}

void TOldCurriculumSyncWindow::ResetGrid() { ResetStudentGrid(m_setup.titles, m_setup.leftCols); }

// The source grid goes first, as it shows grades of a student who may not be in the new list. The
// guard turns the button back on even if loading throws.
void TOldCurriculumSyncWindow::btnBrowseClick()
{
    ResetSourceGrid();
    btnBrowse->setEnabled(false);
    const auto enable = qScopeGuard([this] { btnBrowse->setEnabled(true); });
    LoadStudents();
}

// Clears the grid before looking at the programme, so the key "0" ends in an empty list and not in
// the previous one.
void TOldCurriculumSyncWindow::LoadStudents()
{
    ResetGrid();
    const QString progdi = cmbJurusan->chosenKey();
    if (progdi == QLatin1String("0"))
        return;
    // Each statement gets just the parameters it names: the recap's has no placeholder for cohort
    // or class list.
    const bool listed =
        m_setup.byClassAndCohort
            ? LoadStudentGrid(m_setup.students,
                              {{QStringLiteral("progdi_id"), progdi},
                               {QStringLiteral("kurikulum"), TargetYear()},
                               {QStringLiteral("angkatan"), cmbAngkatan->currentText()},
                               {QStringLiteral("daftarkelas_id"), cmbDaftarKelas->chosenKey()}},
                              m_setup.fields)
            : LoadStudentGrid(m_setup.students,
                              {{QStringLiteral("progdi_id"), progdi}, {QStringLiteral("kurikulum"), TargetYear()}},
                              m_setup.fields);
    // Enabled by the first list with a student; a later empty list leaves it so.
    if (listed)
        btnSync->setEnabled(true);
}

// Shows the old grades of the current row's student, and empties the source grid when the row has
// no student id.
void TOldCurriculumSyncWindow::LoadSourceGrid()
{
    const int row = Grid->currentRow();
    const QString id = StudentIdAt(row);
    if (id.isEmpty()) {
        ResetSourceGrid();
        return;
    }
    QString code;
    // The re-sync window gives column 8 (ColKodePeminatan) and the code is read from the row; the
    // recap gives -1 and costs one query per call.
    if (m_setup.kodeminatCol >= 0)
        code = Grid->cell(m_setup.kodeminatCol, row);
    else
        QueryScalar(kStudentCode, code, {{QStringLiteral("id"), id}});
    // The qualifier is required: the LoadSourceGrid without parameters hides the base's version
    // with two.
    TConversionWindow::LoadSourceGrid(id, code);
}

// The target year is passed in and not read from the combo, so one run keeps one year although
// events are processed between students. Those events let the window repaint and take input during
// a long run.
void TOldCurriculumSyncWindow::resync(int row, const QString &target)
{
    ShowWorkingRow(row);
    ConvertStudent(StudentIdAt(row), target, ConversionSource::OldCurriculum);
    QApplication::processEvents();
}

// Converts the ticked students in grid order. No target year or a declined question ends it before
// anything is changed.
void TOldCurriculumSyncWindow::btnSyncClick()
{
    const QString target = TargetYear();
    if (target.isEmpty() || !plat::dialogs().confirm(QStringLiteral("Confirm"), kConfirmSync))
        return;
    SetBusy(true);
    // The controls come back on however the run over the students ends.
    const auto enable = qScopeGuard([this] { SetBusy(false); });
    plat::LongJob job(RunSteps(), QStringLiteral("mahasiswa"), QStringLiteral("sudah disinkronkan dan tetap tersimpan"));
    // Row 0 holds the titles. A row without an id ends the whole run, and the guard then turns the
    // controls back on.
    for (int row = 1; row <= StudentRows(); ++row) {
        if (StudentIdAt(row).isEmpty())
            return;
        if (!IsTicked(row))
            continue;
        // Asked before a student is started, so a stop falls between two students and those
        // already converted stay converted. Unticked rows do not count: with rows 1 and 3 ticked
        // out of three, it is asked twice.
        if (!job.next()) {
            job.sayIfStopped();
            return;
        }
        resync(row, target);
    }
    // After a full run the controls come back before the first student is selected; the guard
    // merely repeats the call on return.
    SetBusy(false);
    if (StudentRows() > 0)
        Grid->setCurrentCell(ColNim, 1);
}

// PrintSheets gets the work to do for a row as a callback: the student is converted first and the
// snapshot saved after, so the snapshot follows the new grades. Swapping the two would save the
// state before conversion.
void TOldCurriculumSyncWindow::btnCetakClick()
{
    if (!m_setup.byClassAndCohort || !plat::dialogs().confirm(QStringLiteral("Confirm"), kConversionSyncConfirmPrint))
        return;
    const QString target = TargetYear();
    PrintSheets(cekPreview->isChecked(), [this, target](int row) {
        resync(row, target);
        SaveSnapshot(row, target);
    });
}

// Works on the current row, ticked or not. Unlike btnCetakClick it does not convert, so the sheet
// shows the grades as they stand.
void TOldCurriculumSyncWindow::PreviewNilai1Click()
{
    const int row = Grid->currentRow();
    if (!m_setup.byClassAndCohort || StudentIdAt(row).isEmpty())
        return;
    SaveSnapshot(row, TargetYear());
    PrintReport(row, true);
}

void TOldCurriculumSyncWindow::SpeedButton1Click()
{
    Shell().showShortHelp(m_setup.help.join(QLatin1Char('\n')));
}

// The leading :: is needed. This class also derives from Ui::TfrmSyncKonversiKurikulum, so the
// plain name would find that layout class, which has no column enum. The column read is 9, which
// exists in the re-sync window's list only; the print handlers here turn the recap away.
TConversionWindow::SheetFigures TOldCurriculumSyncWindow::SheetFiguresFor(int row) const
{
    return {kConversionSyncSheetFigures, QStringLiteral("kurikulum_lama"),
            Grid->cell(::TfrmSyncKonversiKurikulum::ColKurikulumLama, row), false};
}

// ---- the two windows

namespace {
// Converts the new GPA with GpaAsNumber on its way into the grid, while the recap's old GPA is
// shown as the server sends it.
QString gpaNumberField(const plat::RowSource &s, int r)
{
    return GpaAsNumber(s.text(r, s.fieldIndex(QStringLiteral("ipk_baru"))));
}
} // namespace

// The setup is filled by position, in the order Setup declares its members, so a new member must
// be added at the same place here and in the recap. A title's position is its column number:
// KURIKULUM LAMA is the tenth title and so column 9, ColKurikulumLama.
TfrmSyncKonversiKurikulum::TfrmSyncKonversiKurikulum(QWidget *parent)
    : TOldCurriculumSyncWindow(
          {QStringLiteral("frmSyncKonversiKurikulum"),
           QStringLiteral("Sinkronisasi Nilai Kurikulum Lama"),
           QStringLiteral("Pilih Mahasiswa"),
           true,
           kSyncStudents,
           {QStringLiteral("No"), QStringLiteral("ID MHS"), QStringLiteral("PILIH"), QStringLiteral("NIM"),
            QStringLiteral("NAMA"), QStringLiteral("KURIKULUM BARU"), QStringLiteral("PEMINATAN"),
            QStringLiteral("SKS TEMPUH"), QStringLiteral("KODE PEMINATAN"), QStringLiteral("KURIKULUM LAMA")},
           {{ColIdMhs, "f_mahasiswa_id"},
            {ColNim, "f_npm"},
            {ColNama, "f_nama"},
            {ColKurikulumBaru, "f_kurikulum"},
            {ColPeminatan, "fn_peminatan"},
            {ColSksTempuh, "fn_skstempuhmhs"},
            {ColKodePeminatan, "fn_kodeminatmhs"},
            {ColKurikulumLama, "fn_kurikulummhs_lama"}},
           {ColPeminatan},
           ColKodePeminatan,
           {QStringLiteral("Petunjuk :"), QStringLiteral("1. Pilih Angkatan Mhs - Misal : Angkatan 2017 "),
            QStringLiteral("2. Pilih Status Akademik - Misal : 1.Aktif "),
            QStringLiteral("3. Klik Browse untuk menampilkan data mahasiswa "),
            QStringLiteral("4. Centang mahasiswa yang ingin dikonversikan  "),
            QStringLiteral("5. Klik tombol Sinkronisasi Nilai Kurikulum Lama untuk memulai "),
            QStringLiteral("6. Periksa Kembali Nilai dengan cara Klik Ganda Baris Data Mahasiswa  ")}},
          parent),
      m_instance(frmSyncKonversiKurikulum, this)
{
}

TfrmSyncKonversiKurikulum::~TfrmSyncKonversiKurikulum() = default;

// Passes false for the class and cohort controls, -1 because the list has no code column, and no
// help lines. Its own columns start at 5 as well but mean something else, so the two Col enums
// must not be mixed.
TfrmRekapKonversi::TfrmRekapKonversi(QWidget *parent)
    : TOldCurriculumSyncWindow({QStringLiteral("frmRekapKonversi"),
                                QStringLiteral("Rekapitulasi Konversi Kurikulum"),
                                QStringLiteral("Pilih Semua"),
                                false,
                                kRecapStudents,
                                {QStringLiteral("No"), QStringLiteral("ID MHS"), QStringLiteral("PILIH"),
                                 QStringLiteral("NIM"), QStringLiteral("NAMA"), QStringLiteral("SKS LAMA"),
                                 QStringLiteral("IPK LAMA"), QStringLiteral("SKS BARU"), QStringLiteral("IPK BARU")},
                                {{ColIdMhs, "f_mahasiswa_id"},
                                 {ColNim, "f_npm"},
                                 {ColNama, "f_nama"},
                                 {ColSksLama, "fn_skstempuhmhs_lama"},
                                 {ColIpkLama, "ipk_lama"},
                                 {ColSksBaru, "fn_skstempuhmhs_baru"},
                                 {ColIpkBaru, &gpaNumberField}},
                                {ColIpkLama},
                                -1,
                                {}},
                               parent),
      m_instance(frmRekapKonversi, this)
{
}

TfrmRekapKonversi::~TfrmRekapKonversi() = default;
