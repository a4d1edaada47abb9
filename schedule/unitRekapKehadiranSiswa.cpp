/*
 * Lists the class schedules of one programme and period in a grid and prints the students'
 * attendance for the row the user picks. The browse button leads to LoadSchedules, which rebuilds
 * the grid from the shared query; Enter and a double-click both end in GridDblClick, which checks
 * the row and calls PrintStudentRecap. The grid is the only store between the two steps: printing
 * reads the schedule id, credits, class and lecturer back from the cells. The column enum
 * therefore ties the headings, the loaded texts and the printed values together.
 */
#include "schedule/unitRekapKehadiranSiswa.h"

#include "core/busybutton.h"
#include "core/fillers.h"
#include "core/formats.h"
#include "core/headerpanel.h"
#include "core/helpers.h"
#include "core/reportwindow.h"
#include "core/session.h"
#include "core/unitDM.h"
#include "platform/columncombo.h"
#include "platform/dataset.h"
#include "platform/guard.h"
#include "platform/report.h"
#include "platform/reportpreview.h"
#include "platform/stringgrid.h"
#include "platform/waitcursor.h"

#include <QComboBox>
#include <QPushButton>

TfrmRekapKehadiranSiswa *frmRekapKehadiranSiswa = nullptr;

namespace rekapkehadiran {
// The function columns have no alias, and LoadSchedules reads two of them under the bare function
// names, fn_pesertajadwal and fn_dosenjadwalnama. Giving them an alias here would break those
// reads.
const QString kSchedules = QStringLiteral(
    "SELECT * ,   fn_pesertajadwal(f_jadwal_id),  fn_jadwalpertemuan(f_jadwal_id),  fn_jadwalpertemuan_jam(f_jadwal_id),  "
    "chari(fn_jadwalpertemuan_hari(f_jadwal_id)),  fn_dosenjadwalnama(f_jadwal_id),  fn_jadwalgabungan(f_jadwal_id)  "
    "FROM v_jadwal where  f_progdi_id   = :progdi_id  and  f_thakad      = :thakad and  f_semester    = :semester and  "
    "f_perkuliahan = :perkuliahan    order by f_namamk, f_kelas");
// Students enrolled in the schedule itself. The column names match those of the joint statement
// below, so one report layout serves both.
const QString kStudentsOwn = QStringLiteral(
    "select f_nim, f_nama, f_nilaiabsen from v_krsmhs where f_jadwal_id = :jadwal_id order by f_nim");
// For a joint host, jadwal_id is the host's id: the subselect collects the schedules whose
// f_jadwalgabungan_id points to it, and the students of all of them come out in one list ordered
// by f_nim.
const QString kStudentsOfMembers = QStringLiteral(
    "select f_nim, f_nama, f_nilaiabsen from v_krsmhs where f_jadwal_id  in (select f_jadwal_id from tbl_jadwal where "
    "f_jadwalgabungan_id = :jadwal_id) order by f_nim");
// Grid column numbers, from No = 0 to Dosen = 9. The headings in InitGrid and the texts in
// LoadSchedules are given by position in this same order, so a new column has to be added in all
// three places.
enum Col { No, Id, Kode, Kelas, NamaMk, Sks, Semester, TatapMuka, Peserta, Dosen };
} // namespace rekapkehadiran

TfrmRekapKehadiranSiswa::TfrmRekapKehadiranSiswa(QWidget *parent)
    : TRecapGridWindow(QStringLiteral("Klik Ganda Untuk Melihat Laporan Rekapitulasi Kehadiran Siswa"), parent),
      m_instance(frmRekapKehadiranSiswa, this)
{
    setObjectName(QStringLiteral("frmRekapKehadiranSiswa"));
    setWindowTitle(QStringLiteral("Rekapitulasi Kehadiran Mahasiswa Per Kelas Perkuliahan"));
    cmbJurusan = MakePanelColumnList(QStringLiteral("cmbJurusan"), 200, this);
    AddChoice(QStringLiteral("Program Studi"), cmbJurusan);
    cmbThakad = MakePanelList(QStringLiteral("cmbThakad"), this);
    AddChoice(QStringLiteral("Periode"), cmbThakad);
    cmbSemester = MakePanelList(QStringLiteral("cmbSemester"), this);
    // An empty caption lets this list and the next one follow the year list under the one caption
    // "Periode".
    AddChoice(QString(), cmbSemester);
    cmbPerkuliahan = MakePanelList(QStringLiteral("cmbPerkuliahan"), this);
    AddChoice(QString(), cmbPerkuliahan);
    cmbDaftarKelas = MakePanelColumnList(QStringLiteral("cmbDaftarKelas"), 150, this);
    AddChoice(QString(), cmbDaftarKelas);
    AddFindButton(QStringLiteral("Cari Jadwal Tertentu"));
    RsReport = new plat::ClientDataset(this);
    frReport1 = new plat::Report(this);
    // Sorting can move rows after loading, so the handlers work from the cells of the current row
    // and never from a position in the query result.
    Grid->setSortOnTitleClick(true);
    plat::connectGuarded(cmbJurusan, &QComboBox::activated, this, &TfrmRekapKehadiranSiswa::cmbJurusanClick);
    plat::connectGuarded(btnBrowse, &QPushButton::clicked, this, &TfrmRekapKehadiranSiswa::btnBrowseClick);
    // The lambdas drop the signal arguments that the handlers do not need; GridDblClick asks the
    // grid for its current row, so the keyboard and the mouse share one path.
    plat::connectGuarded(Grid, &plat::StringGrid::keyPressed, this, [this](int key, Qt::KeyboardModifiers) { GridKeyDown(key); });
    plat::connectGuarded(Grid, &plat::StringGrid::cellDoubleClicked, this, [this](int, int) { GridDblClick(); });
}

TfrmRekapKehadiranSiswa::~TfrmRekapKehadiranSiswa() = default;

// Each column list gets its display column right after it is filled. The closing cmbJurusanClick
// sets up the grid, so the headings stand before the first search.
void TfrmRekapKehadiranSiswa::FillChoices()
{
    FillProgdiComboForUser(cmbJurusan);
    cmbJurusan->setDisplayColumn(2);
    FillAcademicYearListCombo(cmbThakad);
    FillLectureKindsList(cmbPerkuliahan);
    FillOddEvenListCombo(cmbSemester);
    FillClassComboForUser(cmbDaftarKelas);
    cmbDaftarKelas->setDisplayColumn(1);
    cmbJurusanClick();
}

// LoadSchedules runs with the button disabled, so a second click cannot start another load on the
// shared query while the first is at work.
void TfrmRekapKehadiranSiswa::btnBrowseClick()
{
    RunWithButtonDisabled(btnBrowse, [this] { LoadSchedules(); });
}

void TfrmRekapKehadiranSiswa::GridKeyDown(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        GridDblClick();
}

// Row 0 and a row with an empty id cell are ignored, because PrintStudentRecap binds that cell as
// the schedule key without a check of its own.
void TfrmRekapKehadiranSiswa::GridDblClick()
{
    const int row = Grid->currentRow();
    if (row >= 1 && !Grid->cell(rekapkehadiran::Id, row).isEmpty())
        PrintStudentRecap();
}

// Clears the way for a new result and also runs when another programme is picked, so schedules of
// the previous programme do not stay on view. The Id column is passed here and again to
// FinishGrid; keep the two lists equal.
void TfrmRekapKehadiranSiswa::InitGrid()
{
    ResetGrid({QStringLiteral("No"), QStringLiteral("ID JADWAL"), QStringLiteral("Kode MK"), QStringLiteral("Kelas"),
               QStringLiteral("Matakuliah"), QStringLiteral("SKS"), QStringLiteral("Semester"),
               QStringLiteral("Tatap Muka"), QStringLiteral("Peserta"), QStringLiteral("Dosen")},
              5, {rekapkehadiran::Id});
    Grid->setColumnAlignment(rekapkehadiran::NamaMk, Qt::AlignLeft);
    Grid->setColumnAlignment(rekapkehadiran::Dosen, Qt::AlignLeft);
}

// Rebuilds the grid from the current choices. Semester and lecture kind are sent as list position
// plus one, so the first entry is sent as 1 and the second as 2; the order in which those lists
// are filled is therefore part of the query.
void TfrmRekapKehadiranSiswa::LoadSchedules()
{
    InitGrid();
    plat::WaitCursor wait;
    plat::Query *q = DM->ZQuerySQL;
    // The query object belongs to DM and is shared, so the guard is set before opening and closes
    // it on every way out, an exception included.
    ClosingQuery closing{q};
    OpenQuery(q, rekapkehadiran::kSchedules,
              {{QStringLiteral("progdi_id"), cmbJurusan->chosenKey()},
               {QStringLiteral("thakad"), cmbThakad->currentText()},
               {QStringLiteral("semester"), cmbSemester->currentIndex() + 1},
               {QStringLiteral("perkuliahan"), cmbPerkuliahan->currentIndex() + 1}});
    {
        // The inner block ends the grid update before FinishGrid works on the completed rows.
        plat::GridUpdate update(Grid);
        for (; !q->eof(); q->next()) {
            const int r = Grid->addRow();
            // The texts follow the column enum; the No cell is left empty at this point.
            Grid->setRowTexts(r, {QString(), q->field(QStringLiteral("f_jadwal_id")).asString(),
                                  q->field(QStringLiteral("f_kodemk")).asString(),
                                  q->field(QStringLiteral("f_kelas")).asString(),
                                  q->field(QStringLiteral("f_namamk")).asString(),
                                  q->field(QStringLiteral("f_sks")).asString(),
                                  q->field(QStringLiteral("f_mksemester")).asString(),
                                  q->field(QStringLiteral("f_jumlahkehadiran")).asString(),
                                  q->field(QStringLiteral("fn_pesertajadwal")).asString(),
                                  q->field(QStringLiteral("fn_dosenjadwalnama")).asString()});
        }
    }
    FinishGrid(20, 10, {rekapkehadiran::Id});
}

// Expects a current row with a schedule id, which GridDblClick has checked. The row number is
// taken once and used for all cells.
void TfrmRekapKehadiranSiswa::PrintStudentRecap()
{
    const int row = Grid->currentRow();
    // A joint host's students are those of its member schedules.
    const bool joint = cmbJurusan->columnText(0) == gJointProgdiId;
    // The dataset is prepared before the variables are set. Both statements take the same
    // jadwal_id parameter, so only the SQL text differs between a joint host and a plain schedule.
    PrepareSnapshotReport(frReport1, RsReport, QStringLiteral("rptRekapKehadiranMhs.frf"),
                          QStringLiteral("rekapitulasikehadiranmhs.cds"),
                          joint ? rekapkehadiran::kStudentsOfMembers : rekapkehadiran::kStudentsOwn,
                          {{QStringLiteral("jadwal_id"), Grid->cell(rekapkehadiran::Id, row)}});
    frReport1->setVariable(QStringLiteral("tanggal"), fmt::FormatDateTime(QStringLiteral("DD MMM YYYY HH:mm"), ServerNow()));
    frReport1->setVariable(QStringLiteral("kehadiran"), Grid->cell(rekapkehadiran::TatapMuka, row));
    // Only the bracketed part is put in capitals, as the leading words already are. With 2023,
    // Ganjil and Reguler chosen, the text reads TAHUN AKADEMIK 2023 SEMESTER GANJIL REGULER.
    frReport1->setVariable(QStringLiteral("thakad"),
                           QStringLiteral("TAHUN AKADEMIK ")
                               + (cmbThakad->currentText() + QStringLiteral(" SEMESTER ") + cmbSemester->currentText()
                                  + QLatin1Char(' ') + cmbPerkuliahan->currentText())
                                     .toUpper());
    frReport1->setVariable(QStringLiteral("progdi"), cmbJurusan->columnText(2).toUpper());
    frReport1->setVariable(QStringLiteral("matakuliah"),
                           cmbJurusan->columnText(1) + QStringLiteral(" - ") + Grid->cell(rekapkehadiran::NamaMk, row));
    frReport1->setVariable(QStringLiteral("sks"), Grid->cell(rekapkehadiran::Sks, row));
    frReport1->setVariable(QStringLiteral("kelas"), Grid->cell(rekapkehadiran::Kelas, row));
    frReport1->setVariable(QStringLiteral("dosen"), Grid->cell(rekapkehadiran::Dosen, row));
    frReport1->showPreviewWindow({.buttons = plat::PreviewZoom | plat::PreviewSave | plat::PreviewPrint
                                             | plat::PreviewExit | plat::PreviewPageSetup,
                                 .zoom = plat::ReportZoom::PageWidth});
}
