/*
 * Converts the grades of many students to a chosen curriculum, clears them again, and prints a
 * comparison sheet for each. The filters feed LoadStudents, which fills the student grid; the
 * current row there decides whose source and target courses the other two grids show, and the
 * ticks decide who takes part in a run. btnProsesClick and btnResetClick walk the same rows and
 * both work through ConvertStudent, differing in the source they pass. Printing saves a snapshot
 * of the student before his report is made.
 */
#include "transcripts/unitEntriKonversiKurikulum.h"

#include "core/fillers.h"
#include "core/helpers.h"
#include "core/recordphoto.h"
#include "core/shell.h"
#include "core/unitDM.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/rowsource.h"
#include "platform/serverwait.h"
#include "platform/stringgrid.h"
#include "platform/waitcursor.h"

#include <QHeaderView>
#include <QMenu>
#include <QScopeGuard>
#include <QApplication>
#include <QStandardItemModel>

TfrmEntriKonversiKurikulum *frmEntriKonversiKurikulum = nullptr;

namespace {
// The function results have no alias, so LoadStudents picks them up under the bare function names;
// renaming a function here means changing its mapping there.
const QString kStudents = QStringLiteral(
    " SELECT f_mahasiswa_id, f_npm, f_foto, f_nama, fn_peminatan(f_peminatan_id), fn_kodeminatmhs(f_mahasiswa_id),  "
    "fn_kurikulummhs(f_mahasiswa_id)  , fn_skstempuhmhs(f_mahasiswa_id) from tbl_mahasiswa where   f_progdi_id   = "
    ":progdi_id and f_statusaktif = :statusaktif and f_angkatan = :angkatan and  f_daftarkelas_id   = :daftarkelas_id "
    "order by f_npm ");
const QString kTargetYears = QStringLiteral(
    "select distinct f_kurikulum from tbl_matakuliah where f_progdi_id = cint(:progdi_id) order by f_kurikulum asc");
const QString kTargetRows = QStringLiteral(
    " select *  from v_transkripmatakuliah where  f_mahasiswa_id = :mahasiswa_id and f_kurikulum = :kurikulum order by "
    " f_kodemk");
// Gives the old and new credits and averages in one row, so a sheet can set them side by side.
// Only the new figures take a year. The inner join yields no row for a student whose programme is
// absent from v_progdi.
const QString kCurriculumConversionEntrySheetFigures = QStringLiteral(
    "select fn_skstempuhmhs_kurikulum(a.f_mahasiswa_id, cint2(:kurikulum_baru)) as sks_baru, "
    "fn_skstempuhmhs_kurikulum_lama(a.f_mahasiswa_id) as sks_lama, "
    "fn_ipkmhs_kurikulum(a.f_mahasiswa_id, cint2(:kurikulum_baru)) as ipk_baru, fn_ipkmhs(a.f_mahasiswa_id) as ipk_lama, "
    "fn_namadosen(b.f_dekan) as dekan, b.f_namafakultas from tbl_mahasiswa a join v_progdi b on a.f_progdi_id = "
    "b.f_progdi_id where a.f_mahasiswa_id = cint8(:mahasiswa_id)");
const QString kConfirmRun = QStringLiteral(
    "PROSES INI UNTUK KONVERSI NILAI DARI KURIKULUM LAMA KE KURIKULUM BARU  \r\n\r\n  JANGAN MENEKAN APAPUN SELAMA "
    "PROSES SEDANG BERLANGSUNG , JIKA ANDA INGIN MELANJUTKAN KLIK OK ");
const QString kCurriculumConversionEntryConfirmPrint =
    QStringLiteral("Anda Yakin Ingin Mencetak Semua Record   ? \r\nProgram Hanya Mencetak Mahasiswa Terpilih   ");
} // namespace

TfrmEntriKonversiKurikulum::TfrmEntriKonversiKurikulum(QWidget *parent)
    : TConversionWindow(parent), m_instance(frmEntriKonversiKurikulum, this)
{
    setupUi(this);
    setObjectName(QStringLiteral("frmEntriKonversiKurikulum"));

    // The header is built in code and placed in the layout right below Panel1, above the three
    // panels whose widths it controls.
    HeaderControl1 = new QHeaderView(Qt::Horizontal, this);
    HeaderControl1->setObjectName(QStringLiteral("HeaderControl1"));
    auto *sections = new QStandardItemModel(0, 3, HeaderControl1);
    sections->setHorizontalHeaderLabels(
        {QStringLiteral("MAHASISWA"), QStringLiteral("KURIKULUM LAMA"), QStringLiteral("KURIKULUM BARU")});
    HeaderControl1->setModel(sections);
    // Stretching stays off because HeaderControl1SectionResize sizes the last section itself; the
    // 100 given to it below is only a starting value.
    HeaderControl1->setStretchLastSection(false);
    HeaderControl1->setSectionsClickable(false);
    HeaderControl1->resizeSection(0, 315);
    HeaderControl1->resizeSection(1, 400);
    HeaderControl1->resizeSection(2, 100);
    HeaderControl1->setFixedHeight(22);
    mainLayout->insertWidget(mainLayout->indexOf(Panel1) + 1, HeaderControl1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    QAction *preview = PopupMenu1->addAction(QStringLiteral("Preview Nilai"));
    preview->setObjectName(QStringLiteral("PreviewNilai1"));
    // Without this policy Qt does not emit customContextMenuRequested, and the popup menu would
    // never open.
    Grid->setContextMenuPolicy(Qt::CustomContextMenu);

    Controls c;
    c.image = Image1;
    c.jurusan = cmbJurusan;
    c.kurikulumBaru = cmbKurikulumBaru;
    c.cekAll = cekAll;
    c.grid = Grid;
    c.gridSumber = GridSumber;
    c.busy = {btnProses, btnBrowse, Grid, GridSumber, GridTranskrip};
    BindConversion(c);
    GridTranskrip->setSortOnTitleClick(false);

    m_help = QStringList{QStringLiteral("Petunjuk :"),
                         QStringLiteral("1. Pilih Angkatan Mhs - Misal : Angkatan 2000 "),
                         QStringLiteral("2. Pilih Status Akademik - Misal : 1.Aktif "),
                         QStringLiteral("3. Klik Browse untuk menampilkan data mahasiswa "),
                         QStringLiteral("4. Pilih Kurikulum yang akan disetarakan , Misal : Jika Kurikulum Aktif Angkatan "
                                        "2000 telah pindah dari 2001 menjadi 2005 "),
                         QStringLiteral("   maka kurikulum yang akan disetarakan  = 2001   "),
                         QStringLiteral("5. Centang mahasiswa yang ingin dikonversikan  "),
                         QStringLiteral("6. Klik tombol Proses Konversi Nilai Kurikulum untuk memulai "),
                         QStringLiteral("7. selesai ")};

    using Self = TfrmEntriKonversiKurikulum;
    // Programme and intake year share a handler that refills the curriculum list and clears all
    // three grids. Class and academic status leave the curricula alone and clear just the student
    // grid.
    plat::connectGuarded(cmbJurusan, &QComboBox::activated, this, &Self::cmbJurusanClick);
    plat::connectGuarded(cmbAngkatan, &QComboBox::activated, this, &Self::cmbJurusanClick);
    plat::connectGuarded(cmbDaftarKelas, &QComboBox::activated, this, &Self::cmbThakadClick);
    plat::connectGuarded(cmbStatusAkademik, &QComboBox::activated, this, &Self::cmbThakadClick);
    plat::connectGuarded(cmbKurikulumBaru, &QComboBox::activated, this, &Self::cmbKurikulumClick);
    plat::connectGuarded(Grid, &plat::StringGrid::currentCellChanged, this, &Self::GridSelectCell);
    plat::connectGuarded(Grid, &plat::StringGrid::cellDoubleClicked, this, [this](int, int) { GridDblClick(); });
    // The position arrives in viewport coordinates, so it is mapped through the viewport and not
    // through the grid, whose titles and frame would shift the menu.
    plat::connectGuarded(Grid, &QWidget::customContextMenuRequested, this,
                         [this](const QPoint &at) { PopupMenu1->popup(Grid->viewport()->mapToGlobal(at)); });
    plat::connectGuarded(preview, &QAction::triggered, this, &Self::PreviewNilai1Click);
    plat::connectGuarded(btnBrowse, &QPushButton::clicked, this, &Self::btnBrowseClick);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, [this] { btnKeluarClick(); });
    plat::connectGuarded(btnProses, &QPushButton::clicked, this, &Self::btnProsesClick);
    plat::connectGuarded(btnReset, &QPushButton::clicked, this, &Self::btnResetClick);
    plat::connectGuarded(btnCetak, &QPushButton::clicked, this, &Self::btnCetakClick);
    plat::connectGuarded(SpeedButton1, &QToolButton::clicked, this, &Self::SpeedButton1Click);
    plat::connectGuarded(HeaderControl1, &QHeaderView::sectionResized, this,
                         [this](int, int, int) { HeaderControl1SectionResize(); });
}

TfrmEntriKonversiKurikulum::~TfrmEntriKonversiKurikulum() = default;

// Fills the filters in order and finishes with cmbJurusanClick, which reads the chosen programme
// and so needs that combo filled. It is called by hand because activated is emitted only for a
// choice made by the user.
void TfrmEntriKonversiKurikulum::FormCreate()
{
    HeaderControl1SectionResize();
    ResetSourceGrid();
    ResetTargetGrid();
    Image1->setPixmap(Shell().headerPicture());
    fotoMhs->setPixmap(Shell().defaultPhoto());
    FillProgdiComboForUser(cmbJurusan);
    cmbJurusan->setDisplayColumn(2);
    FillClassComboForUser(cmbDaftarKelas);
    cmbDaftarKelas->setDisplayColumn(1);
    FillYearCombo(cmbAngkatan);
    FillAcademicStatus(cmbStatusAkademik);
    // LoadStudents sends this index itself as the status code, so index 1 selects students with
    // f_statusaktif = 1. The entries must therefore keep the order of the codes.
    cmbStatusAkademik->setCurrentIndex(1);
    cekPreview->setChecked(true);
    cmbJurusanClick();
}

void TfrmEntriKonversiKurikulum::resizeEvent(QResizeEvent *e)
{
    TConversionWindow::resizeEvent(e);
    HeaderControl1SectionResize();
}

// Runs at creation, on every window resize and whenever a section is dragged. With a width of 1200
// and sections of 315 and 400, the third panel gets 1200 - 315 - 400 = 485. Dragging the third
// section itself has no lasting effect, as it is set back to the rest.
void TfrmEntriKonversiKurikulum::HeaderControl1SectionResize()
{
    // The first two panels follow their sections; the third takes the rest, and so does its section.
    const int first = HeaderControl1->sectionSize(0);
    const int second = HeaderControl1->sectionSize(1);
    // In a window narrower than the first two sections the difference is negative; 0 keeps it a
    // valid width.
    const int rest = std::max(0, width() - first - second);
    panelMahasiswa->setFixedWidth(first);
    panelLama->setFixedWidth(second);
    panelBaru->setFixedWidth(rest);
    // Resizing the section emits sectionResized, which is connected to this method; blocking the
    // header's signals stops it from calling itself.
    const QSignalBlocker block(HeaderControl1);
    HeaderControl1->resizeSection(2, rest);
}

void TfrmEntriKonversiKurikulum::cmbJurusanClick()
{
    // The newest curriculum comes first and is chosen.
    FillComboFromSql(cmbKurikulumBaru, kTargetYears, {{QStringLiteral("progdi_id"), cmbJurusan->chosenKey()}});
    // The listed students and their courses belong to the previous programme or year, so
    // everything is cleared until the next browse.
    ResetGrid();
    ResetSourceGrid();
    ResetTargetGrid();
}

void TfrmEntriKonversiKurikulum::cmbThakadClick() { ResetGrid(); }

// A different target year changes what would convert, so the source courses of the current student
// are loaded again.
void TfrmEntriKonversiKurikulum::cmbKurikulumClick() { LoadSourceGrid(); }

void TfrmEntriKonversiKurikulum::ResetGrid()
{
    ResetStudentGrid({QStringLiteral("No"), QStringLiteral("ID MHS"), QStringLiteral("PILIH"), QStringLiteral("NIM"),
                      QStringLiteral("NAMA"), QStringLiteral("KURIKULUM"), QStringLiteral("PEMINATAN"),
                      QStringLiteral("SKS TEMPUH"), QStringLiteral("KODE PEMINATAN")},
                     {ColPeminatan});
}

void TfrmEntriKonversiKurikulum::btnBrowseClick()
{
    ResetSourceGrid();
    ResetTargetGrid();
    btnBrowse->setEnabled(false);
    // Re-enables the button on every way out, including the early return in LoadStudents and an
    // exception from the query.
    const auto enable = qScopeGuard([this] { btnBrowse->setEnabled(true); });
    LoadStudents();
}

void TfrmEntriKonversiKurikulum::LoadStudents()
{
    ResetGrid();
    const QString progdi = cmbJurusan->chosenKey();
    // Key 0 stands for no single programme; the grid has just been reset, so it stays empty.
    if (progdi == QLatin1String("0"))
        return;
    LoadStudentGrid(kStudents,
                    {{QStringLiteral("progdi_id"), progdi},
                     {QStringLiteral("statusaktif"), QString::number(cmbStatusAkademik->currentIndex())},
                     {QStringLiteral("angkatan"), cmbAngkatan->currentText()},
                     {QStringLiteral("daftarkelas_id"), cmbDaftarKelas->chosenKey()}},
                    {{ColIdMhs, "f_mahasiswa_id"},
                     {ColNim, "f_npm"},
                     {ColNama, "f_nama"},
                     {ColKurikulum, "fn_kurikulummhs"},
                     {ColPeminatan, "fn_peminatan"},
                     {ColSksTempuh, "fn_skstempuhmhs"},
                     {ColKodePeminatan, "fn_kodeminatmhs"}});
}

// Selecting a row shows the student's photo and empties the two course grids, which still hold the
// previous student. They are filled on a double click, so moving through the list runs no course
// queries. Row 0 and below give an empty number and leave the photo alone.
void TfrmEntriKonversiKurikulum::GridSelectCell(int /*col*/, int row)
{
    const QString nim = row >= 1 ? Grid->cell(ColNim, row) : QString();
    if (!nim.isEmpty()) {
        const QPixmap photo = CachedPhoto(StudentPhotoPath(nim));
        if (!photo.isNull())
            fotoMhs->setPixmap(photo);
    }
    ResetSourceGrid();
    ResetTargetGrid();
}

// The clicked cell is not passed on; both loads go by the grid's current row.
void TfrmEntriKonversiKurikulum::GridDblClick()
{
    LoadTargetGrid();
    LoadSourceGrid();
}

void TfrmEntriKonversiKurikulum::LoadTargetGrid()
{
    // The reset precedes the id check, so a row without a student leaves an empty grid instead of
    // somebody else's courses.
    ResetTargetGrid();
    const QString id = StudentIdAt(Grid->currentRow());
    if (id.isEmpty())
        return;
    LoadCourseGrid(GridTranskrip, kTargetRows,
                   {{QStringLiteral("mahasiswa_id"), id}, {QStringLiteral("kurikulum"), TargetYear()}});
}

void TfrmEntriKonversiKurikulum::LoadSourceGrid()
{
    const int row = Grid->currentRow();
    // The class name is required: this method hides the base overload of the same name, which
    // takes the student and his specialisation code.
    TConversionWindow::LoadSourceGrid(StudentIdAt(row), Grid->cell(ColKodePeminatan, row));
}

// Converts the ticked students one after another, showing each one's courses before and after.
// Rows end at the first one without an id, and unticked rows are passed over before job.next(), so
// they do not count as steps.
void TfrmEntriKonversiKurikulum::btnProsesClick()
{
    const QString target = TargetYear();
    if (target.isEmpty() || !plat::dialogs().confirm(QStringLiteral("Confirm"), kConfirmRun))
        return;
    SetBusy(true);
    // The controls come back on however the run over the students ends.
    const auto enable = qScopeGuard([this] { SetBusy(false); });
    const int targetYear = target.toInt();
    plat::LongJob job(RunSteps(), QStringLiteral("mahasiswa"), QStringLiteral("sudah dikonversi dan tetap tersimpan"));
    for (int row = 1; row <= StudentRows(); ++row) {
        const QString id = StudentIdAt(row);
        if (id.isEmpty())
            break;
        if (!IsTicked(row))
            continue;
        const QString current = Grid->cell(ColKurikulum, row);
        // The target must be newer than the student's own curriculum. With target 2005, a student
        // on 2001 goes through, while one on 2005 or 2010 is refused. Blank text becomes 0 and
        // passes. A refusal ends the whole run, not just this row; the students before him have
        // already been converted.
        if (current.trimmed().toInt() >= targetYear) {
            ShowMessageBox(QLatin1Char('[') + target + QStringLiteral("] Kurikulum Baru Harus Lebih Besar dari Kurikulum Lama [")
                               + current + QLatin1Char(']'),
                           0);
            return;
        }
        // Asked before any work on the student, so a stop falls between two students and never
        // halfway through one.
        if (!job.next())
            break;
        // Must come first, because LoadSourceGrid and LoadTargetGrid both read the grid's current
        // row.
        ShowWorkingRow(row);
        LoadSourceGrid();  // what converts
        ConvertStudent(id, target, ConversionSource::Counting);
        LoadTargetGrid();  // what it became
    }
    job.sayIfStopped();
}

// Clears the ticked students' grades in the target curriculum, using ConvertStudent with no source
// instead of a delete statement of its own.
void TfrmEntriKonversiKurikulum::btnResetClick()
{
    const QString target = TargetYear();
    if (target.isEmpty())
        return;
    if (plat::dialogs().confirm(QStringLiteral("Confirm"),
                                QStringLiteral("PERHATIAN : \r ANDA AKAN MENGHAPUS NILAI MAHASISWA PADA KURIKULUM  ") + target
                                    + QStringLiteral("\r JIKA ANDA YAKIN SILAHKAN KLIK OK "))) {
        SetBusy(true);
        // The controls come back on however the run over the students ends.
        const auto enable = qScopeGuard([this] { SetBusy(false); });
        // Leaves out students whose own curriculum is the target, since those grades are their
        // current ones: with target 2005 a student on 2001 is cleared and one on 2005 is skipped.
        // The step count and the loop share this test, so the progress total matches the work
        // done.
        auto clears = [&](int row) { return Grid->cell(ColKurikulum, row) != target; };
        plat::LongJob job(RunSteps(clears), QStringLiteral("mahasiswa"), QStringLiteral("sudah dikosongkan"));
        for (int row = 1; row <= StudentRows(); ++row) {
            const QString id = StudentIdAt(row);
            if (id.isEmpty())
                break;
            if (!IsTicked(row) || !clears(row))
                continue;
            if (!job.next())
                break;
            ShowWorkingRow(row);
            ConvertStudent(id, target, ConversionSource::None);
        }
        job.sayIfStopped();
    }
    // Also reached when the confirmation is declined; the course grids are then simply emptied.
    ResetSourceGrid();
    ResetTargetGrid();
}

void TfrmEntriKonversiKurikulum::btnCetakClick()
{
    if (!plat::dialogs().confirm(QStringLiteral("Confirm"), kCurriculumConversionEntryConfirmPrint))
        return;
    const QString target = TargetYear();
    // The year is read once and captured by value, so all snapshots of one print run are stored
    // under the same curriculum.
    PrintSheets(cekPreview->isChecked(), [this, target](int row) { SaveSnapshot(row, target); });
}

// Previews the sheet of the current row, ticked or not. The snapshot is saved first, then the
// report opens as a preview whatever cekPreview says.
void TfrmEntriKonversiKurikulum::PreviewNilai1Click()
{
    const int row = Grid->currentRow();
    if (StudentIdAt(row).isEmpty())
        return;
    SaveSnapshot(row, TargetYear());
    PrintReport(row, true);
}

void TfrmEntriKonversiKurikulum::SpeedButton1Click() { Shell().showShortHelp(m_help.join(QLatin1Char('\n'))); }

// The row is ignored because the query is the same for every student; what varies here is the
// target year. The parameter name has to match the :kurikulum_baru placeholder, written without
// its colon.
TConversionWindow::SheetFigures TfrmEntriKonversiKurikulum::SheetFiguresFor(int /*row*/) const
{
    return {kCurriculumConversionEntrySheetFigures, QStringLiteral("kurikulum_baru"), TargetYear(), true};
}
