/*
 * Lists the schedules of the chosen programme, class list, period and curriculum with their tariff
 * text, and leads to editing and printing. Browsing rebuilds the grid from the server, and a
 * double-click on a tariff hands that row to the dialog together with a callback that browses
 * again. Printing does not read the grid: it runs its own query with the values the combos hold at
 * that moment.
 */
#include "schedule/unitJadwalTarif.h"

#include "core/helpers.h"
#include "core/reportwindow.h"
#include "core/session.h"
#include "core/unitDM.h"
#include "platform/columncombo.h"
#include "platform/dataset.h"
#include "platform/dialogs.h"
#include "core/formats.h"
#include "platform/guard.h"
#include "platform/report.h"
#include "platform/waitcursor.h"
#include "schedule/unitJadwalTarif1.h"

#include <QComboBox>
#include <QPointer>
#include <QPushButton>

#include <memory>

TfrmJadwalTarif *frmJadwalTarif = nullptr;

namespace jadwaltarif {
// Ends without an order by, because LoadGrid appends OrderClause(). The tariff call has no alias,
// so the grid reads that column under the function's own name, fn_tarifjadwal.
const QString kSchedules = QStringLiteral(
    "SELECT *, fn_tarifjadwal(f_jadwal_id) , chari(fn_jadwalpertemuan_hari(f_jadwal_id)),fn_jadwalpertemuan_jam(f_jadwal_id)   "
    "FROM v_jadwal where  f_progdi_id   = :progdi_id  and  f_thakad      = :thakad and  f_semester    = :semester and  "
    "f_perkuliahan = :perkuliahan and  f_daftarkelas_id = :daftarkelas_id and  f_jadwalgabungan_id is null and  "
    "f_kurikulum   = :kurikulum  ");
// One line per distinct course, curriculum and tariff: two classes of a course with the same
// tariff print once, with different tariffs twice. The last condition drops schedules whose tariff
// is empty, and null ones too, since null <> '' is not true in SQL.
const QString kPrint = QStringLiteral(
    "SELECT distinct f_kodemk , f_namamk, f_kurikulum,fn_tarifjadwal(f_jadwal_id) as f_tarif  FROM v_jadwal where  "
    "f_progdi_id   = :progdi_id  and  f_thakad      = :thakad and  f_semester    = :semester and  f_daftarkelas_id   = "
    ":daftarkelas_id  and  f_perkuliahan = :perkuliahan and f_kurikulum = :kurikulum and fn_tarifjadwal(f_jadwal_id)  "
    "<> ''  order by f_namamk, f_kurikulum");
} // namespace jadwaltarif

TfrmJadwalTarif::TfrmJadwalTarif(QWidget *parent) : TScheduleList(parent), m_instance(frmJadwalTarif, this)
{
    setObjectName(QStringLiteral("frmJadwalTarif"));
    setWindowTitle(QStringLiteral("Tarif Khusus Jadwal Perkuliahan"));
    // Created before SetupScheduleList because it is passed in there as an extra button. It stays
    // disabled until btnBrowseClick has come back from LoadGrid.
    btnPreview = new QPushButton(QStringLiteral("&Cetak"));
    btnPreview->setObjectName(QStringLiteral("btnPreview"));
    btnPreview->setEnabled(false);
    SetupScheduleList(this, QStringLiteral("Klik ganda pada kolom tarif untuk mengubah tarif jadwal"), {btnPreview});
    Bind(*this, {.countsOnBrowse = false, .selectsListPeriod = false});
    RsReport = new plat::ClientDataset(this);
    frReport1 = new plat::Report(this);
    // Stripes the data rows: row 1 is grey (1 % 2 = 1), row 2 white. The title row and the number
    // column keep their own style.
    Grid->setStyleHook([](int col, int row, plat::CellStyle &style) {
        if (row > 0 && col != 0)
            style.background = row % 2 ? QColor(0xE9, 0xE9, 0xE9) : QColor(Qt::white);
    });
    Grid->setAlignmentHook([](int col, int row, Qt::Alignment &h) {
        h = row > 0 && (col == ColNama || col == ColTarif) ? Qt::AlignLeft : Qt::AlignHCenter;
    });
    plat::connectGuarded(Grid, &plat::StringGrid::cellDoubleClicked, this,
                         [this](int col, int row) { GridDblClickCell(row, col); });
    // The id column has zero width, so the tooltip is where the current row's schedule id can be
    // read.
    plat::connectGuarded(Grid, &plat::StringGrid::currentCellChanged, this, [this](int, int row) {
        Grid->setToolTip(Grid->cell(ColId, row));
    });
    plat::connectGuarded(btnPreview, &QPushButton::clicked, this, &TfrmJadwalTarif::btnPreviewClick);
}

void TfrmJadwalTarif::FormCreate()
{
    TScheduleList::FormCreate();
    cmbSort->setCurrentIndex(1);  // "Matakuliah - Kelas"
}

void TfrmJadwalTarif::btnBrowseClick()
{
    btnBrowse->setEnabled(false);
    // The destructor turns the button on again however the function is left, also when LoadGrid
    // throws. In that case the line enabling btnPreview is not reached.
    struct Enable {
        QPushButton *b;
        ~Enable() { b->setEnabled(true); }
    } enable{btnBrowse};
    LoadGrid();
    btnPreview->setEnabled(true);
}

void TfrmJadwalTarif::InitGrid()
{
    plat::GridUpdate update(Grid);
    Grid->unhideAllColumns();
    Grid->setFixedRows(1);
    Grid->initList({QStringLiteral("No"), QStringLiteral("ID JADWAL"), QStringLiteral("Kode MK"),
                    QStringLiteral("Kelas"), QStringLiteral("Matakuliah"), QStringLiteral("SKS"),
                    QStringLiteral("Semester"), QStringLiteral("Tarif Matakuliah / Per Angkatan ")});
    // Columns 0 to 4, number to course name, stay in place while the rest scrolls.
    Grid->setFixedCols(5);
    Grid->setRowHeight(0, 30);
    Grid->autoSizeColumns(10);
    // Has to follow autoSizeColumns, which would give the id column a width again. LoadGrid
    // repeats the same pair after filling the rows.
    Grid->setColWidth(ColId, 0);
}

void TfrmJadwalTarif::LoadGrid()
{
    const QString order = OrderClause();
    InitGrid();
    // Checked after InitGrid, so an incomplete choice leaves a grid that has just been set up
    // again, with no query run.
    if (!HasListChoice())
        return;
    plat::WaitCursor busy;
    {
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        q->close();
        q->setSql(jadwaltarif::kSchedules + order);
        BindListChoice(*q);
        q->open();
        plat::GridUpdate update(Grid);
        // The number column is not mapped here; numberRows fills it at the end. The course code
        // gets a leading blank, so "IF101" is stored in the cell as " IF101", and TariffOpening
        // passes it on in that form.
        Grid->loadRows(*q, {{ColId, "f_jadwal_id"},
                            {ColKode, [](const plat::RowSource &s, int r) {
                                 return QLatin1Char(' ') + s.text(r, s.fieldIndex(QStringLiteral("f_kodemk")));
                             }},
                            {ColKelas, "f_kelas"},
                            {ColNama, "f_namamk"},
                            {ColSks, "f_sks"},
                            {ColSemester, "f_mksemester"},
                            {ColTarif, "fn_tarifjadwal"}});
    }
    plat::GridUpdate update(Grid);
    Grid->autoSizeColumns(20);
    Grid->autoSizeRows(10);
    Grid->setColWidth(ColId, 0);
    Grid->numberRows();
}

ScheduleTariffOpening TfrmJadwalTarif::TariffOpening()
{
    const int row = Grid->currentRow();
    ScheduleTariffOpening opening;
    opening.jadwalId = Grid->cell(ColId, row).trimmed();
    opening.course = Grid->cell(ColKode, row) + QStringLiteral(" - ") + Grid->cell(ColNama, row);
    opening.sks = Grid->cell(ColSks, row);
    opening.kelas = Grid->cell(ColKelas, row);
    // A dialog opened by name may outlive the list.
    opening.closed = [list = QPointer<TfrmJadwalTarif>(this)] {
        if (!list)
            return;
        plat::StringGrid *g = list->Grid;
        // The row is remembered before the reload rebuilds the grid, and is restored by position,
        // not by schedule id. Row 0 is the title: if row 7 was current and only 6 schedules come
        // back, rowCount is 7, the test 7 < 7 fails and no row is set.
        const int current = g->currentRow();
        list->btnBrowseClick();
        if (current >= 1 && current < g->rowCount())
            g->setCurrentCell(ColKode, current);
    };
    return opening;
}

void TfrmJadwalTarif::GridDblClickCell(int row, int col)
{
    if (row < 1 || col != ColTarif || !RowHasId(row))
        return;
    std::unique_ptr<TfrmJadwalTarif1> dialog(new TfrmJadwalTarif1(TariffOpening()));
    dialog->FormCreate();
    CentreOnDesktop(dialog.get());
    plat::dialogs().showModal(dialog.get());
}

void TfrmJadwalTarif::btnPreviewClick()
{
    {
        plat::WaitCursor busy;
        // The combo index plus one is the lecture kind's number, so the first entry sends 1.
        PrepareSnapshotReport(frReport1, RsReport, QStringLiteral("rptTarifJadwal.frf"),
                              QStringLiteral("rptTarifMatakuliah.cds"), jadwaltarif::kPrint,
                              {{QStringLiteral("progdi_id"), cmbJurusan->chosenKey()},
                               {QStringLiteral("thakad"), cmbThakad->currentText()},
                               {QStringLiteral("semester"), cmbSemester->chosenKey()},
                               {QStringLiteral("daftarkelas_id"), cmbDaftarKelas->chosenKey()},
                               {QStringLiteral("perkuliahan"), cmbPerkuliahan->currentIndex() + 1},
                               {QStringLiteral("kurikulum"), cmbKurikulum->currentText()}});
    }
    // Asked after the wait cursor's block has ended. Without an answer the note is empty and the
    // report is still shown.
    const QString note = plat::dialogs()
                             .inputText(QStringLiteral("Masukkan Keterangan Tambahan Jika ADA "),
                                        QStringLiteral(" KETERANGAN "), QString(), false)
                             .value_or(QString());
    frReport1->setVariable(QStringLiteral("address"), gReportAddress);
    frReport1->setVariable(QStringLiteral("thakad"), (cmbThakad->currentText() + QLatin1Char(' ')
                                                      + cmbSemester->columnText(1) + QLatin1Char(' ')
                                                      + cmbPerkuliahan->currentText())
                                                         .toUpper());
    frReport1->setVariable(QStringLiteral("tanggal"), fmt::FormatDateTime(QStringLiteral("DD MMM YYYY "), ServerNow()));
    frReport1->setVariable(QStringLiteral("jurusan"), cmbJurusan->columnText(2));
    frReport1->setVariable(QStringLiteral("program"), cmbDaftarKelas->columnText(1));
    frReport1->setVariable(QStringLiteral("kurikulum"), cmbKurikulum->currentText());
    frReport1->setVariable(QStringLiteral("keterangan"), note);
    frReport1->prepare();
    frReport1->showPreviewWindow();
}
