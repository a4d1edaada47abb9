/*
 * Lists the classes of one programme and period with their evaluation figures, and opens or prints
 * the results of single classes. LoadSchedules fills the grid from the choice boxes and saves a
 * snapshot; ReloadScores then overwrites the answer count and score row by row. The later actions
 * work from the grid: its hidden id columns supply the keys, and ChosenClass describes the current
 * row to the detail window. Both loading steps use the shared query DM->ZQueryRs, so they must run
 * one after the other. FormCreate has to run before the form is used, as the constructor leaves
 * the boxes empty.
 */
#include "surveys/unitEDOMBrowse.h"

#include "core/busybutton.h"
#include "core/fillers.h"
#include "core/formats.h"
#include "core/helpers.h"
#include "core/keyfilters.h"
#include "core/reportwindow.h"
#include "core/session.h"
#include "core/shell.h"
#include "core/unitDM.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/query.h"
#include "platform/report.h"
#include "platform/reportbatch.h"
#include "platform/waitcursor.h"
#include "surveys/tracershared.h"
#include "surveys/unitEDOMDetail.h"
#include "surveys/unitPeriodeAktifEDOM.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

TfrmEDOMBrowse *frmEDOMBrowse = nullptr;

namespace edombrowse {
const QString kSchedules = QStringLiteral(
    "select * from v_jadwaldosenedom where f_progdi_id = cint4(:progdi_id) and f_thakad = :thakad and f_semester = "
    "cint2(:semester) and f_perkuliahan = cint2(:perkuliahan) order by f_namamk, f_nama, f_kurikulum, f_kelas");
// The pair of schedule and lecturer is the key, so two lecturers of one schedule have separate
// figures.
const QString kScores = QStringLiteral(
    "select * from tbl_jadwaldosen where (f_jadwal_id, f_pegawai_id) = (cint8(:jadwal_id), cint4(:dosen_id))");
// Run for its effect in the database: btnRefreshClick reads no result from it and fetches the
// figures afterwards through kScores.
const QString kRefresh = QStringLiteral("select fn_edom_hitungskor(cint8(:jadwal_id), cint4(:dosen_id))");
const QString kDean = QStringLiteral("select fn_dekan(cint4(:progdi_id), 1)");
// The position in this list is the grid column. A heading that is added or moved needs the
// matching Col constant changed with it, or cells would land under the wrong title.
const QStringList kTitles{QStringLiteral("No"), QStringLiteral("ID JADWAL"), QStringLiteral("Cetak"),
                          QStringLiteral("Kode MK"), QStringLiteral("Kelas"), QStringLiteral("Matakuliah"),
                          QStringLiteral("SKS"), QStringLiteral("Kurikulum"), QStringLiteral("Peserta"),
                          QStringLiteral("Sudah Isi"), QStringLiteral("Skor Nilai"), QStringLiteral("Dosen"),
                          QStringLiteral("ID DOSEN"), QStringLiteral("ID JADWAL GABUNGAN")};
} // namespace edombrowse

TfrmEDOMBrowse::TfrmEDOMBrowse(QWidget *parent) : QWidget(parent), m_instance(frmEDOMBrowse, this)
{
    // Qt deletes the form once it has closed, so a pointer to it must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("frmEDOMBrowse"));
    setWindowTitle(QStringLiteral("Browse Kuisioner EDOM"));
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    Image1 = new QLabel(this);
    Image1->setFixedHeight(50);
    Image1->setScaledContents(true);
    main->addWidget(Image1);
    auto *choices = new QGridLayout;
    cmbJurusan = new plat::ColumnComboBox(this);
    cmbJurusan->setObjectName(QStringLiteral("cmbJurusan"));
    cmbThakad = new QComboBox(this);
    cmbSemester = new QComboBox(this);
    cmbPerkuliahan = new QComboBox(this);
    choices->addWidget(new QLabel(QStringLiteral("Program Studi"), this), 0, 0);
    choices->addWidget(cmbJurusan, 0, 1, 1, 3);
    choices->addWidget(new QLabel(QStringLiteral("Periode"), this), 1, 0);
    choices->addWidget(cmbThakad, 1, 1);
    choices->addWidget(cmbSemester, 1, 2);
    choices->addWidget(cmbPerkuliahan, 1, 3);
    main->addLayout(choices);
    auto *buttons = new QHBoxLayout;
    cekAll = new QCheckBox(QStringLiteral("CetakSemua"), this);
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setText(QStringLiteral("Cari"));
    SpeedButton1->setToolTip(QStringLiteral("Cari Jadwal Tertentu"));
    btnBrowse = new QPushButton(QStringLiteral("&Browse"), this);
    btnBrowse->setObjectName(QStringLiteral("btnBrowse"));
    btnRefresh = new QPushButton(QStringLiteral("&Refresh Nilai"), this);
    BitBtn2 = new QPushButton(QStringLiteral("Cetak"), this);
    btnKeluar = new QPushButton(QStringLiteral("&Keluar"), this);
    buttons->addWidget(cekAll);
    buttons->addStretch();
    for (QWidget *w : std::initializer_list<QWidget *>{SpeedButton1, btnBrowse, btnRefresh, BitBtn2, btnKeluar})
        buttons->addWidget(w);
    main->addLayout(buttons);
    Grid = new plat::StringGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    main->addWidget(Grid);
    frReport1 = new plat::Report(this);
    RsReport = new plat::ClientDataset(this);
    PopupMenu1 = new QMenu(this);
    CetakRekapitulasi1 = PopupMenu1->addAction(QStringLiteral("Cetak Rekapitulasi "));
    CetakHasilPenilaianDosen1 = PopupMenu1->addAction(QStringLiteral("Cetak Hasil Penilaian Dosen"));

    Grid->setRowSelect(true);
    Grid->setBanding(true);
    Grid->setSortOnTitleClick(true);
    // Course and lecturer names are left-aligned in data rows; the heading row and the other
    // columns are centred.
    Grid->setAlignmentHook([](int col, int row, Qt::Alignment &h) {
        h = row > 0 && (col == ColNamaMk || col == ColDosen) ? Qt::AlignLeft : Qt::AlignHCenter;
    });
    using Self = TfrmEDOMBrowse;
    plat::connectGuarded(btnBrowse, &QPushButton::clicked, this, &Self::btnBrowseClick);
    plat::connectGuarded(btnRefresh, &QPushButton::clicked, this, &Self::btnRefreshClick);
    plat::connectGuarded(BitBtn2, &QPushButton::clicked, this, &Self::BitBtn2Click);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &Self::btnKeluarClick);
    plat::connectGuarded(cekAll, &QCheckBox::clicked, this, &Self::cekAllClick);
    plat::connectGuarded(SpeedButton1, &QToolButton::clicked, this, [this] { Grid->showFindDialog(); });
    plat::connectGuarded(CetakRekapitulasi1, &QAction::triggered, this, &Self::CetakRekapitulasi1Click);
    plat::connectGuarded(CetakHasilPenilaianDosen1, &QAction::triggered, this, &Self::CetakHasilPenilaianDosen1Click);
    plat::connectGuarded(Grid, &plat::StringGrid::cellDoubleClicked, this, [this](int, int) { GridDblClick(); });
    // Sorting moves the rows together with their numbers, so the numbers are written anew to run
    // from the top again.
    connect(Grid, &plat::StringGrid::titleClicked, this, [this](int) { Grid->numberRows(); });
    TabRoadReturnsToList(this, Grid);
}

TfrmEDOMBrowse::~TfrmEDOMBrowse() = default;

void TfrmEDOMBrowse::FormCreate()
{
    Image1->setPixmap(Shell().headerPicture());
    FillProgdiFacultyComboForUser(cmbJurusan);
    cmbJurusan->setDisplayColumn(2);
    FillAcademicYearListCombo(cmbThakad);
    FillOddEvenListCombo(cmbSemester);
    FillLectureKindsList(cmbPerkuliahan);
    // Comes after the three fills because it selects entries in the lists they have just made.
    SelectAnsweringPeriod(cmbThakad, cmbSemester, cmbPerkuliahan);
    ResetGrid();
}

void TfrmEDOMBrowse::ResetGrid()
{
    plat::GridUpdate update(Grid);
    Grid->setFixedRows(1);
    Grid->initList(edombrowse::kTitles);
    // Keeps the columns from the number to the class in place while the rest scrolls sideways. The
    // tick column is among them.
    Grid->setFixedCols(5);
    Grid->setRowHeight(0, 30);
    Grid->setDefaultRowHeight(25);
    Grid->autoSizeColumns(10);
    // The ids stay in the grid as hidden columns because the loops and ChosenClass read their keys
    // from the cells.
    for (int c : {int(ColJadwalId), int(ColDosenId), int(ColGabunganId)})
        Grid->hideColumn(c);
}

// The heading is row 0, so data rows run from 1 to this count: a rowCount of 4 gives rows 1 to 3.
// An empty list gives 0, and the loops over the rows do nothing.
int TfrmEDOMBrowse::DataRowCount() const { return Grid->isEmptyList() ? 0 : Grid->rowCount() - 1; }

// Both ids are needed to address one score. ReloadScores and btnRefreshClick skip a row that lacks
// either.
bool TfrmEDOMBrowse::RowHasKeys(int row) const
{
    return !Grid->cell(ColJadwalId, row).isEmpty() && !Grid->cell(ColDosenId, row).isEmpty();
}

// The year goes as text and the programme as its key, while the other two are list positions plus
// one: the first semester entry sends 1, the second 2. The order of the entries in those boxes is
// therefore part of the query.
std::vector<std::pair<QString, QVariant>> TfrmEDOMBrowse::SchedulesParams() const
{
    return {{QStringLiteral("progdi_id"), cmbJurusan->chosenKey()}, {QStringLiteral("thakad"), cmbThakad->currentText()},
            {QStringLiteral("semester"), cmbSemester->currentIndex() + 1},
            {QStringLiteral("perkuliahan"), cmbPerkuliahan->currentIndex() + 1}};
}

void TfrmEDOMBrowse::LoadSchedules()
{
    // Clears the old rows before the query runs, so a failing query does not leave classes on
    // screen that belong to other choices.
    ResetGrid();
    plat::WaitCursor busy;
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    OpenTracerQuery(q, edombrowse::kSchedules, SchedulesParams());
    plat::GridUpdate update(Grid);
    Grid->setAutoNumber(true);
    Grid->loadRows(*q, {{ColJadwalId, "f_jadwal_id"}, {ColKodeMk, "f_kodemk"}, {ColKelas, "f_kelas"},
                        {ColNamaMk, "f_namamk"}, {ColSks, "f_sks"}, {ColKurikulum, "f_kurikulum"},
                        {ColPeserta, "f_jumlahpeserta"}, {ColSudahIsi, "f_mhs_isi"}, {ColSkor, "f_skor"},
                        {ColDosen, "f_nama"}, {ColDosenId, "f_dosen_id"}, {ColGabunganId, "f_jadwalgabungan_id"}});
    // Tick boxes are set up only when there are classes to tick.
    if (!Grid->isEmptyList()) {
        Grid->setCheckBoxColumn(ColCetak);
        Grid->setColumnEditable(ColCetak);  // the tick toggles by click or Space
    }
    // Takes back an earlier "all" for the new rows. setChecked does not emit clicked, so
    // cekAllClick does not run here.
    cekAll->setChecked(false);
    Grid->autoSizeColumns(20);
    Grid->setRowHeight(0, 30);
    // The ids are hidden once more after autoSizeColumns has worked out the widths.
    for (int c : {int(ColJadwalId), int(ColDosenId), int(ColGabunganId)})
        Grid->hideColumn(c);
    Grid->numberRows();
    // Last: the snapshot road runs the query again and closes it.
    DM->SaveSnapshot(QStringLiteral("rptRekapEdom.cds"));
}

// Replaces the count and score that came from the view with those stored in tbl_jadwaldosen, using
// one query per row. Only grid cells change; the snapshot saved by LoadSchedules keeps the figures
// of the view.
void TfrmEDOMBrowse::ReloadScores()
{
    plat::WaitCursor busy;
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    for (int row = 1; row <= DataRowCount(); ++row) {
        if (!RowHasKeys(row))
            continue;
        OpenQuery(q, edombrowse::kScores, {{QStringLiteral("jadwal_id"), Grid->cell(ColJadwalId, row)},
                                           {QStringLiteral("dosen_id"), Grid->cell(ColDosenId, row)}});
        // With no stored row, the cells keep what LoadSchedules put there.
        if (q->isEmpty())
            continue;
        Grid->setCell(ColSudahIsi, row, q->field(QStringLiteral("f_mhs_isi")).asString());
        Grid->setCell(ColSkor, row, q->field(QStringLiteral("f_skor")).asString());
    }
}

void TfrmEDOMBrowse::btnBrowseClick()
{
    // The focus then rests on the list it filled: an arrow meant for it changes no choice box.
    RunWithButtonDisabled(btnBrowse, [this] {
        // The order is fixed: ReloadScores takes its keys from the rows that LoadSchedules puts in
        // the grid.
        LoadSchedules();
        ReloadScores();
    }, Grid);
}

void TfrmEDOMBrowse::btnRefreshClick()
{
    for (int row = 1; row <= DataRowCount(); ++row) {
        if (!RowHasKeys(row))
            continue;
        // Moving the current cell shows how far the run has come.
        Grid->setCurrentCell(ColKodeMk, row);
        // Lets the grid repaint during the loop. User input is held back until later, so no click
        // can reload or sort the list while row numbers are in use.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        ExecuteStatement(edombrowse::kRefresh, {{QStringLiteral("jadwal_id"), Grid->cell(ColJadwalId, row)},
                                                {QStringLiteral("dosen_id"), Grid->cell(ColDosenId, row)}});
    }
    // One pass at the end, when the statements for the whole list have run.
    ReloadScores();
}

// Programme, semester and year come from the boxes, the rest from the current row, so a caller
// must first make the wanted class current. The values are matched to the members of
// EdomClassChoice by position, and most are plain texts: two swapped entries would still compile.
EdomClassChoice TfrmEDOMBrowse::ChosenClass() const
{
    const int row = Grid->currentRow();
    return {cmbJurusan->chosenKey(), cmbJurusan->columnText(2),   cmbSemester->currentText(),
            cmbThakad->currentText(),  Grid->cell(ColJadwalId, row), Grid->cell(ColDosenId, row),
            Grid->cell(ColDosen, row), Grid->cell(ColNamaMk, row),   Grid->cell(ColKelas, row),
            Grid->cell(ColKurikulum, row)};
}

void TfrmEDOMBrowse::GridDblClick()
{
    const int row = Grid->currentRow();
    // Leaves out the heading row, rows without a schedule and classes nobody has answered for. The
    // count is compared as text, so an empty cell does not count as "0".
    if (row < 1 || Grid->cell(ColJadwalId, row).isEmpty() || Grid->cell(ColSudahIsi, row) == QLatin1String("0"))
        return;
    // The form is the dialog's parent, but the unique_ptr deletes it when this method ends rather
    // than when the form closes.
    std::unique_ptr<TfrmEDOMDetail> detail(new TfrmEDOMDetail(ChosenClass(), this));
    detail->FormCreate();
    detail->setWindowState(Qt::WindowMaximized);
    ShowTracerModal(detail.get());
}

void TfrmEDOMBrowse::BitBtn2Click() { PopupMenu1->popup(QCursor::pos()); }

void TfrmEDOMBrowse::cekAllClick()
{
    // An empty list has no tick column set up, so there is nothing to change.
    if (!Grid->isEmptyList())
        Grid->setAllChecked(ColCetak, cekAll->isChecked());
}

void TfrmEDOMBrowse::CetakRekapitulasi1Click()
{
    // Loads again instead of using the list on screen, since the boxes may have changed after the
    // last browse and the heading below is built from them.
    LoadSchedules();
    ReloadScores();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QString dean;
    QueryScalar(edombrowse::kDean, dean, {{QStringLiteral("progdi_id"), cmbJurusan->chosenKey()}});
    // LoadSchedules has just saved the snapshot of the current choices.
    gReportFile = QStringLiteral("rptRekapEDOM.frf");
    // Must be the same name LoadSchedules passes to SaveSnapshot, or the report would load another
    // file.
    gCdsFile = QStringLiteral("rptRekapEdom.cds");
    RsReport->close();
    RsReport->loadFromFile(gCdsDir + gCdsFile);
    // Drops the values of an earlier print, as the same report object serves each one.
    frReport1->clearVariables();
    frReport1->loadFromFile(gReportDir + gReportFile);
    frReport1->setDataset(RsReport);
    frReport1->setVariable(QStringLiteral("universitas"), gUniversityName.toUpper());
    frReport1->setVariable(QStringLiteral("thakad"), (cmbSemester->currentText() + QStringLiteral(" - ")
                                                      + cmbPerkuliahan->currentText() + QStringLiteral(" - TAHUN ")
                                                      + cmbThakad->currentText()).toUpper());
    frReport1->setVariable(QStringLiteral("tanggal"), fmt::FormatDateTime(QStringLiteral("DD MMMM YYYY "), ServerNow()));
    frReport1->setVariable(QStringLiteral("progdi"), cmbJurusan->columnText(2));
    // The faculty is the programme list's last column.
    frReport1->setVariable(QStringLiteral("fakultas"), cmbJurusan->columnText(3));
    frReport1->setVariable(QStringLiteral("wadek"), dean);
    frReport1->showPreviewWindow();
}

void TfrmEDOMBrowse::CetakHasilPenilaianDosen1Click()
{
    if (!plat::dialogs().confirm(QStringLiteral("Confirm"),
                                 QStringLiteral("Anda Yakin Ingin Mencetak Semua Record   ? \n"
                                                "Program Hanya Mencetak Record Terpilih & KRS Yg Belum DiCetak  ")))
        return;
    // The documents are only described here, each by a title and a function that makes its pages.
    // printBatch gets the whole list at the end.
    QList<plat::BatchDocument> prints;
    for (int row = 1; row <= DataRowCount(); ++row) {
        // The same conditions as for a double-click, plus the tick: a ticked class without answers
        // is passed over.
        if (Grid->cell(ColJadwalId, row).isEmpty() || !Grid->isChecked(ColCetak, row)
            || Grid->cell(ColSudahIsi, row) == QLatin1String("0"))
            continue;
        // Code "IF101 " and class "A" give the title "EDOM IF101 A". Passing both texts to one arg
        // call keeps a percent sign in the first from being taken for a place marker.
        prints.append({QStringLiteral("EDOM %1 %2").arg(Grid->cell(ColKodeMk, row).trimmed(), Grid->cell(ColKelas, row).trimmed()),
                       [this, row] {
                           // ChosenClass reads the current row, so the row this function was made
                           // for has to be current before the detail window is created.
                           Grid->setCurrentCell(ColKodeMk, row);
                           QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                           std::shared_ptr<const plat::PreparedReport> pages;
                           std::unique_ptr<TfrmEDOMDetail> detail(new TfrmEDOMDetail(ChosenClass(), this));
                           detail->setWindowState(Qt::WindowMinimized);
                           detail->FormCreate();
                           detail->PreviewMode = 0;
                           // Stores the finished pages in the local variable. The reference is
                           // good only while this function runs, which suffices because detail is
                           // destroyed at its end.
                           detail->TakePages = [&pages](std::shared_ptr<const plat::PreparedReport> made) { pages = made; };
                           // exec waits for the user's choice of what to print for this class.
                           // Dismissing the menu returns null; nothing is triggered and pages
                           // stays empty.
                           if (QAction *chosen = detail->PopupMenu1->exec(QCursor::pos()))
                               chosen->trigger();
                           detail->close();
                           return pages;
                       }});
    }
    plat::printBatch(prints);
}
