/*
 * Lists exam rooms in a grid and prints the same rows. Browsing runs the room query on the shared
 * data module, saves the result to a snapshot file and reloads that file into the window's own
 * dataset, which feeds both grid and report. A printout therefore holds the rows of the last load,
 * while its heading texts are read from the lists as they stand when printing. The constructor
 * only wires the widgets; FormCreate fills the lists, so it has to run before the first browse.
 */
#include "exams/unitJadwalUjianMonitor.h"

#include "core/busybutton.h"
#include "core/fillers.h"
#include "core/formats.h"
#include "core/helpers.h"
#include "core/session.h"
#include "core/shell.h"
#include "core/unitDM.h"
#include "platform/columncombo.h"
#include "platform/datagrid.h"
#include "platform/guard.h"
#include "platform/query.h"
#include "platform/report.h"
#include "platform/reportpreview.h"
#include "platform/waitcursor.h"

TfrmJadwalUjianMonitor *frmJadwalUjianMonitor = nullptr;

namespace {
// Rows with f_jadwalgabungan_id set are left out. The last seat is the first seat plus the span of
// the allocation: with f_nomulaiduduk 41, f_nodudukawal 1 and f_nodudukakhir 20 it is 41 + 19 =
// 60, and alokasi is 20. The fifteen columns stand in the same order as kMonitorHeadings, so a
// column added or moved here needs the same change there and in kMonitorCentred.
const QString kMonitorRooms = QStringLiteral(
    " select  fn_hari(fn_dayof(f_tglujian)) as hari, fn_jadwalujian_tanggal(a.f_jadwal_id, cint2(:jenisujian) )  as "
    "tanggal,  fn_jadwalujian_jam(a.f_jadwal_id, cint2(:jenisujian) )  as jam,  f_kodemk, f_namamk, a.f_kelas, f_sks,  "
    "fn_kodeprogdi(f_progdi_id) , fn_namaprogdi(f_progdi_id),  fn_dosenjadwal(a.f_jadwal_id, cint2(:dosenke)),  peserta, "
    "f_nomulaiduduk,   (f_nomulaiduduk + (a.f_nodudukakhir - a.f_nodudukawal)) as noakhirduduk,   ((a.f_nodudukakhir - "
    "a.f_nodudukawal) +1) as alokasi,  fn_koderuang(f_ruang_id)    from v_jadwalujian a join v_jadwal b  on "
    "a.f_jadwal_id = b.f_jadwal_id  and (a.f_thakad, a.f_semester, a.f_perkuliahan) = (:thakad, :semester, "
    ":perkuliahan)  and f_jenisujian_id = cint2(:jenisujian)            and f_jadwalgabungan_id is null  and "
    "b.f_daftarkelas_id = :daftarkelas_id  order by     f_tglujian asc,  fn_jadwalujian_jam(a.f_jadwal_id, "
    "cint2(:jenisujian)) ");
const QStringList kMonitorHeadings{
    QStringLiteral("HARI"), QStringLiteral("TANGGAL"), QStringLiteral("JAM"), QStringLiteral("KODEMK"),
    QStringLiteral("NAMAMK"), QStringLiteral("KELAS"), QStringLiteral("SKS"), QStringLiteral("KODE JUR"),
    QStringLiteral("JURUSAN"), QStringLiteral("DOSEN"), QStringLiteral("PESERTA"), QStringLiteral("NO DUDUK AWAL"),
    QStringLiteral("NO DUDUK AKHIR"), QStringLiteral("ALOKASI"), QStringLiteral("RUANG")};
// Date, time, code, class, credits, programme code, participants, seats and allocation.
const int kMonitorCentred[] = {1, 2, 3, 5, 6, 7, 10, 11, 12, 13};
}

TfrmJadwalUjianMonitor::TfrmJadwalUjianMonitor(QWidget *parent) : QWidget(parent), m_instance(frmJadwalUjianMonitor, this)
{
    // Closing the window deletes it, and the dataset and report created below go with it as its
    // children.
    setAttribute(Qt::WA_DeleteOnClose);
    setupUi(this);
    RsReport = new plat::ClientDataset(this);
    frReport1 = new plat::Report(this);
    // Column numbers count from 0 in the order of kMonitorHeadings: 1 is TANGGAL and 13 is
    // ALOKASI.
    for (int col : kMonitorCentred)
        Grid->setColumnAlignment(col, Qt::AlignHCenter);
    Grid->setRowColorHook([](int row) { return row % 2 == 1 ? QColor(245, 255, 216) : QColor(Qt::white); });
    DBNavigator1->setGrid(Grid);
    using Self = TfrmJadwalUjianMonitor;
    plat::connectGuarded(cmbDaftarKelas, &QComboBox::activated, this, &Self::cmbDaftarKelasClick);
    plat::connectGuarded(btnBrowse, &QPushButton::clicked, this, &Self::btnBrowseClick);
    plat::connectGuarded(btnCetak, &QPushButton::clicked, this, &Self::btnCetakClick);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &Self::btnKeluarClick);
    plat::connectGuarded(SpeedButton1, &QToolButton::clicked, this, &Self::SpeedButton1Click);
    connect(Grid, &plat::DataGrid::recordChanged, this, &Self::RsReportScrolled);
}

TfrmJadwalUjianMonitor::~TfrmJadwalUjianMonitor() = default;

// The order matters: the semester list is filled from the chosen class list, so the class list
// comes first. cmbDaftarKelasClick is called by hand because activated fires only when the user
// picks an entry, not when code fills the box.
void TfrmJadwalUjianMonitor::FormCreate()
{
    Image1->setPixmap(Shell().headerPicture());
    FillClassComboForUser(cmbDaftarKelas);
    cmbDaftarKelas->setDisplayColumn(1);
    cmbSemester->setDisplayColumn(1);
    cmbDaftarKelasClick();
    FillAcademicYearCombo(cmbThakad);
    FillLectureKinds(cmbPerkuliahan);
    FillExamKinds(cmbJenisUjian);
    cmbJenisUjian->setCurrentIndex(0);
}

// Column 2 of the chosen class list decides which semesters are offered, so each new pick refills
// the semester list.
void TfrmJadwalUjianMonitor::cmbDaftarKelasClick()
{
    FillSemesterCombo(cmbSemester, cmbDaftarKelas->columnText(2));
}

void TfrmJadwalUjianMonitor::SpeedButton1Click() { Grid->showFindDialog(); }

void TfrmJadwalUjianMonitor::RsReportScrolled(int recNo, int count)
{
    lblRecord->setText(QStringLiteral("Rec ") + QString::number(recNo) + QStringLiteral(" of ") + QString::number(count));
}

void TfrmJadwalUjianMonitor::btnBrowseClick()
{
    RunWithButtonDisabled(btnBrowse, [this] { LoadMonitor(); });
}

void TfrmJadwalUjianMonitor::LoadMonitor()
{
    plat::WaitCursor busy;
    plat::Query *q = DM->ZQueryRs;
    {
        // The inner block ends this guard's life before the snapshot is read back, also when a
        // step in it throws.
        ClosingQuery closing{q};
        q->close();
        DM->ZRs->close();
        q->setSql(kMonitorRooms);
        q->bind(QStringLiteral("thakad"), cmbThakad->currentText());
        q->bind(QStringLiteral("semester"), cmbSemester->chosenKey());
        // List positions start at 0 and the codes in the query at 1, so the first entry sends 1.
        // The entries must stay in code order; the exam kind below depends on the same rule.
        q->bind(QStringLiteral("perkuliahan"), cmbPerkuliahan->currentIndex() + 1);
        q->bind(QStringLiteral("daftarkelas_id"), cmbDaftarKelas->chosenKey());
        q->bind(QStringLiteral("jenisujian"), cmbJenisUjian->currentIndex() + 1);
        q->bind(QStringLiteral("dosenke"), 1);
        // SaveSnapshot gets only the file name, so the statement and all its values must already
        // be set on the data module's query. The name is kept in a global and used again for the
        // reload below.
        gCdsFile = QStringLiteral("daftarjadwalall.cds");
        DM->SaveSnapshot(gCdsFile);
    }
    // The previous rows are dropped before the new file is loaded into the same dataset.
    RsReport->close();
    RsReport->loadFromFile(gCdsDir + gCdsFile);
    Grid->setDataset(RsReport, kMonitorHeadings);
    // Reached only when the load went through; an exception above skips it.
    btnCetak->setEnabled(true);
    Grid->autoSizeColumns(10);
}

void TfrmJadwalUjianMonitor::btnCetakClick()
{
    Grid->beginUpdate();
    // Ends the grid's update pause on every way out, including an exception from loading the
    // layout, so the grid does not stay frozen.
    struct Resume {
        plat::DataGrid *g;
        ~Resume() { g->endUpdate(); }
    } resume{Grid};
    gReportFile = QStringLiteral("rptDaftarJadwalAll.frf");
    frReport1->clearVariables();
    frReport1->loadFromFile(gReportDir + gReportFile);
    // The report runs over the dataset the grid shows; the query is not run again.
    frReport1->setDataset(RsReport);
    // Joins semester, lecture kind and year into one line, for example "GANJIL - Reguler - TAHUN
    // 2023/2024". Only the semester part is put in capitals.
    frReport1->setVariable(QStringLiteral("thakad"), cmbSemester->columnText(1).toUpper() + QStringLiteral(" - ")
                                                         + cmbPerkuliahan->currentText() + QStringLiteral(" - TAHUN ")
                                                         + cmbThakad->currentText());
    frReport1->setVariable(QStringLiteral("tanggal"), fmt::FormatDateTime(QStringLiteral("DD MMM YYYY "), ServerNow()));
    // Drops the first two characters of the entry before printing it: a text such as "1-Uts" would
    // come out as "UTS".
    frReport1->setVariable(QStringLiteral("ujian"), cmbJenisUjian->currentText().mid(2).toUpper());
    frReport1->setVariable(QStringLiteral("program"), cmbDaftarKelas->columnText(1).toUpper());
    // Its own window: zoom, print and page setup, one page at a time.
    plat::ReportPreviewOptions options;
    options.buttons = plat::PreviewZoom | plat::PreviewPrint | plat::PreviewPageSetup;
    frReport1->showPreviewWindow(options);
}
