/*
 * Queries the payments between two bank dates into DM->ZRs, copies them into Grid and adds a row
 * of totals, which are also kept as numbers in m_sumPaid and m_sumExpected. Double-clicking a
 * payment runs a second query that fills GridChild and copies four of the payment's cells into the
 * edit fields. The constructor only builds and connects the widgets; FormCreate then sets the
 * dates, the filter and the empty lists. Both loads use the shared DM->ZQueryRs. The sum row is
 * known by its empty ColId cell, and sorting and double-clicking depend on that.
 */
#include "finance/unitBrowsePembayaranH2H.h"

#include "core/helpers.h"
#include "core/session.h"
#include "core/shell.h"
#include "core/unitDM.h"
#include "finance/ledgergrid.h"
#include "finance/screenheader.h"
#include "platform/dataset.h"
#include "platform/guard.h"
#include "platform/query.h"
#include "platform/waitcursor.h"

#include <QDate>
#include <QDialog>

TfrmBrowsePembayaranH2H *frmBrowsePembayaranH2H = nullptr;

namespace h2h_browse {
const QString kSnapshot = QStringLiteral("rptPembayaranH2HRealtime.cds");
const QString kAll = QStringLiteral("Seluruhnya");
// The payment's own key lets the server answer what it expected of that very payment (nothing,
// for a repeat of a bill already paid).
const QString kPayments = QStringLiteral(
    "select id_record_pembayaran, id_record_tagihan, waktu_transaksi, nomor_pembayaran, kode_unik_transaksi_bank, "
    "waktu_transaksi_bank, kode_bank, kanal_bayar_bank, kode_terminal_bank, total_nilai_pembayaran, status_pembayaran, "
    "id_record_rekonsiliasi, id_record_settlement, billref, metode_pembayaran, catatan, key_val_1, key_val_2, key_val_3, "
    "key_val_4, key_val_5, fn_cekjumlahh2hmitra(nomor_pembayaran, to_char(waktu_transaksi, 'DD/MM/YYYY'), billref, "
    "key_val_5, id_record_pembayaran) as bayaran, fn_pin_keterangan(key_val_3), fn_camaru_keterangan(key_val_2), "
    "fn_namamahasiswa(nomor_pembayaran), fn_kodefakultas_bynim(nomor_pembayaran), fn_namaprogdi_bynim(nomor_pembayaran) "
    "from pembayaran where substr(waktu_transaksi_bank,1,8)   between :tanggal1 and :tanggal2  and status_pembayaran = 1 "
    "order by to_char(waktu_transaksi,'DD/MM/YYYY'), fn_kodefakultas_bynim(nomor_pembayaran), "
    "fn_namaprogdi_bynim(nomor_pembayaran), nomor_pembayaran");
// The lines are loaded by position from grid column 1, so the order of this select list must
// follow kLineTitles after "No".
const QString kLines = QStringLiteral(
    " SELECT id_record_detil_pembayaran, id_record_pembayaran, deskripsi,  nominal  FROM detil_pembayaran WHERE   "
    "id_record_pembayaran = :id_record_pembayaran order by id_record_detil_pembayaran ");
// Positions must agree with the Column enum, since cells are addressed by number:
// total_nilai_pembayaran is entry 12 counting from 0, which is ColBayar, and "Keterangan" is entry
// 25, ColKeterangan.
const QStringList kTitles = {
    QStringLiteral("No"), QStringLiteral("Program Studi"), QStringLiteral("Nama"), QStringLiteral("id_record_pembayaran"),
    QStringLiteral("id_record_tagihan"), QStringLiteral("waktu_transaksi"), QStringLiteral("nomor_pembayaran"),
    QStringLiteral("kode_unik_transaksi_bank"), QStringLiteral("waktu_transaksi_bank"), QStringLiteral("kode_bank"),
    QStringLiteral("kanal_bayar_bank"), QStringLiteral("kode_terminal_bank"), QStringLiteral("total_nilai_pembayaran"),
    QStringLiteral("TARVESK"), QStringLiteral("status_pembayaran"), QStringLiteral("id_record_rekonsiliasi"),
    QStringLiteral("id_record_settlement"), QStringLiteral("billref"), QStringLiteral("metode_pembayaran"),
    QStringLiteral("catatan"), QStringLiteral("key_val_1"), QStringLiteral("key_val_2"), QStringLiteral("key_val_3"),
    QStringLiteral("key_val_4"), QStringLiteral("key_val_5"), QStringLiteral("Keterangan")};
const QStringList kLineTitles = {QStringLiteral("No"), QStringLiteral("id_record_detil_pembayaran"),
                                 QStringLiteral("id_record_pembayaran"), QStringLiteral("deskripsi"),
                                 QStringLiteral("nominal")};
const QColor kCream(255, 251, 240);

// Both lists: a title row of 30 and data rows of 25, bottom-aligned, banded white and cream.
void setUpList(plat::StringGrid *grid)
{
    grid->setFixedRows(1);
    grid->setFixedCols(1);
    grid->setDefaultRowHeight(25);
    grid->setCellVerticalAlignment(Qt::AlignBottom);
    grid->setBanding(true, kCream);
    grid->setRowSelect(true);
}

// Takes a list back to its titles. Each load does this before its query, so rows of the previous
// result do not remain when the new one is empty or fails.
void resetList(plat::StringGrid *grid, const QStringList &titles)
{
    plat::GridUpdate update(grid);
    grid->initList(titles);
    grid->setRowHeight(0, 30);
    grid->autoSizeColumns(10);
}

// The numbering covers the sum row too, so LoadPayments has to blank that number afterwards.
void fitList(plat::StringGrid *grid)
{
    grid->autoSizeColumns(20);
    grid->autoSizeRows(5);
    grid->numberRows();
}

// Matches the first eight characters of waktu_transaksi_bank: 5 March 2024 becomes "20240305".
// With fixed width and the year first, comparing as text in the query's between gives the same
// order as comparing dates.
QString dayText(const QDate &d) { return d.toString(QStringLiteral("yyyyMMdd")); }
} // namespace h2h_browse

TfrmBrowsePembayaranH2H::TfrmBrowsePembayaranH2H(QWidget *parent) : QWidget(parent), m_instance(frmBrowsePembayaranH2H, this)
{
    using namespace h2h_browse;
    setupUi(this);
    // Closing the window also deletes the form, so nothing may use it after close().
    setAttribute(Qt::WA_DeleteOnClose);
    Image1 = AddScreenHeader(this, mainLayout, Grid);
    setUpList(Grid);
    setUpList(GridChild);
    Grid->setSortOnTitleClick(true);
    Grid->setAlignmentHook([](int col, int /*row*/, Qt::Alignment &h) {
        h = col == ColBayar || col == ColTarvesk ? Qt::AlignRight : Qt::AlignLeft;
    });
    GridChild->setAlignmentHook([](int, int, Qt::Alignment &h) { h = Qt::AlignLeft; });
    // A payment the system expects otherwise is red; 2-character payment numbers are exempt.
    Grid->setStyleHook([grid = Grid](int col, int row, plat::CellStyle &style) {
        // Leaves the title row and the number column alone. The two amounts are compared as
        // displayed text, which works because both columns are loaded through MoneyField. The sum
        // row is judged as well: its payment number is empty, so its length is 0 and not 2, and it
        // turns red when the totals differ.
        if (row < 1 || col < 1)
            return;
        if (grid->cell(ColBayar, row) != grid->cell(ColTarvesk, row) && grid->cell(ColNomor, row).size() != 2)
            style.background = QColor(Qt::red);
    });
    plat::connectGuarded(btnBrowse, &QPushButton::clicked, this, &TfrmBrowsePembayaranH2H::btnBrowseClick);
    plat::connectGuarded(BitBtn1, &QPushButton::clicked, this, &TfrmBrowsePembayaranH2H::BitBtn1Click);
    plat::connectGuarded(BitBtn2, &QPushButton::clicked, this, &TfrmBrowsePembayaranH2H::BitBtn2Click);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &TfrmBrowsePembayaranH2H::btnKeluarClick);
    plat::connectGuarded(edtTanggal1, &QDateEdit::dateChanged, this, &TfrmBrowsePembayaranH2H::edtTanggal1Change);
    plat::connectGuarded(Grid, &plat::StringGrid::cellDoubleClicked, this, &TfrmBrowsePembayaranH2H::GridDblClickCell);
    plat::connectGuarded(Grid, &plat::StringGrid::titleClicked, this, &TfrmBrowsePembayaranH2H::GridClickSort);
}

TfrmBrowsePembayaranH2H::~TfrmBrowsePembayaranH2H() = default;

void TfrmBrowsePembayaranH2H::FormCreate()
{
    Image1->setPixmap(Shell().headerPicture());
    edtTanggal1->setDate(QDate::currentDate());
    edtTanggal2->setDate(QDate::currentDate());
    cmbFilter->clear();
    cmbFilter->addItem(h2h_browse::kAll);
    cmbFilter->setCurrentIndex(0);
    ResetGrid();
    ResetLineGrid();
}

// The end date follows the start date but not the other way round. For a range of several days the
// start has to be set first and the end after it, or the end is overwritten.
void TfrmBrowsePembayaranH2H::edtTanggal1Change() { edtTanggal2->setDate(edtTanggal1->date()); }

// The totals are zeroed together with the rows, so SumPaid and SumExpected do not report a list
// that is no longer shown.
void TfrmBrowsePembayaranH2H::ResetGrid()
{
    h2h_browse::resetList(Grid, h2h_browse::kTitles);
    m_sumPaid = m_sumExpected = 0;
}

void TfrmBrowsePembayaranH2H::ResetLineGrid() { h2h_browse::resetList(GridChild, h2h_browse::kLineTitles); }

// Finds the first row without a payment id. The empty list is answered beforehand, so that a blank
// row in it cannot pass for the sum row.
int TfrmBrowsePembayaranH2H::SumRow() const
{
    if (Grid->isEmptyList())
        return -1;
    for (int r = Grid->fixedRows(); r < Grid->rowCount(); ++r)
        if (Grid->cell(ColId, r).isEmpty())
            return r;
    return -1;
}

// Writes from the stored totals and not from grid cells, which lets GridClickSort rebuild the row
// after removing it. ColId must stay empty here, because that is the mark SumRow looks for.
void TfrmBrowsePembayaranH2H::writeSumRow(int row)
{
    Grid->setCell(ColBayar, row, FormatThousands(QString::number(m_sumPaid)));
    Grid->setCell(ColTarvesk, row, FormatThousands(QString::number(m_sumExpected)));
}

void TfrmBrowsePembayaranH2H::LoadPayments()
{
    using namespace h2h_browse;
    ResetGrid();
    ResetLineGrid();
    gCdsFile = kSnapshot;
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    q->close();
    DM->ZRs->close();
    plat::WaitCursor busy;
    q->setSql(kPayments);
    q->param(QStringLiteral("tanggal1")).setValue(dayText(edtTanggal1->date()));
    q->param(QStringLiteral("tanggal2")).setValue(dayText(edtTanggal2->date()));
    DM->ZRs->open();
    // The destructor closes the dataset on every way out from here on, including the early return
    // for no rows and an exception. Being declared after the ClosingQuery object, it is destroyed
    // first, so the dataset is dealt with before its query.
    struct CloseRows {
        plat::ClientDataset *rows;
        ~CloseRows() { rows->close(); }
    } closeRows{DM->ZRs};
    // Comes before the check for rows, so an empty result is saved too. Directory and name are
    // joined without a separator, so gCdsDir has to end in one.
    DM->ZRs->saveToFile(gCdsDir + gCdsFile);
    const plat::ClientDataset &rows = *DM->ZRs;
    // With no payments only the titles remain, and no sum row is added.
    if (rows.rowCount() == 0)
        return;
    // These five columns are placed by hand because their grid position differs from the table's
    // order; the rest are numbered by the two loops below.
    std::vector<plat::GridField> fields{{ColProgdi, "fn_namaprogdi_bynim"}, {ColNama, "fn_namamahasiswa"},
                                        MoneyField(ColBayar, "total_nilai_pembayaran"), MoneyField(ColTarvesk, "bayaran"),
                                        {ColKeterangan, "fn_pin_keterangan"}};
    // The table's columns in list order: id_record_pembayaran .. kode_terminal_bank, then
    // status_pembayaran .. key_val_5.
    const char *const first[] = {"id_record_pembayaran", "id_record_tagihan", "waktu_transaksi", "nomor_pembayaran",
                                 "kode_unik_transaksi_bank", "waktu_transaksi_bank", "kode_bank", "kanal_bayar_bank",
                                 "kode_terminal_bank"};
    const char *const last[] = {"status_pembayaran", "id_record_rekonsiliasi", "id_record_settlement", "billref",
                                "metode_pembayaran", "catatan", "key_val_1", "key_val_2", "key_val_3", "key_val_4",
                                "key_val_5"};
    // The nine names of the first array take columns 3 to 11 and stop just before ColBayar. The
    // second loop starts after ColTarvesk, so its eleven names take 14 to 24 and ColKeterangan at
    // 25 stays free. A name added to either array shifts the ones behind it and can run into a
    // column placed by hand.
    int col = ColId;
    for (const char *field : first)
        fields.emplace_back(col++, field);
    col = ColTarvesk + 1;
    for (const char *field : last)
        fields.emplace_back(col++, field);
    plat::GridUpdate update(Grid);
    Grid->loadRows(rows, fields);
    const int paid = rows.fieldIndex(QStringLiteral("total_nilai_pembayaran"));
    const int expected = rows.fieldIndex(QStringLiteral("bayaran"));
    // Adds up the dataset's own text, not the grid cells, whose thousands separators would not
    // convert. Payments of 1500000 and 250000 give 1750000; an empty value counts as 0.
    for (int r = 0; r < rows.rowCount(); ++r) {
        m_sumPaid += rows.text(r, paid).toLongLong();
        m_sumExpected += rows.text(r, expected).toLongLong();
    }
    const int sumRow = Grid->addRow();
    writeSumRow(sumRow);
    fitList(Grid);
    // Has to follow fitList, which has just numbered this row like a payment.
    Grid->setCell(ColNo, sumRow, QString());
}

// Uses the id in the current row without checking it. GridDblClickCell makes sure beforehand that
// the row is a payment, and any other caller must do the same.
void TfrmBrowsePembayaranH2H::LoadPaymentLines()
{
    ResetLineGrid();
    const int row = Grid->currentRow();
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    OpenQuery(q, h2h_browse::kLines, {{QStringLiteral("id_record_pembayaran"), Grid->cell(ColId, row)}});
    plat::GridUpdate update(GridChild);
    GridChild->loadRows(*q, 1);
    h2h_browse::fitList(GridChild);
}

void TfrmBrowsePembayaranH2H::GridDblClickCell()
{
    const int row = Grid->currentRow();
    if (row < Grid->fixedRows() || Grid->isEmptyList() || Grid->cell(ColId, row).isEmpty())
        return;  // the title, the sum row or the empty list
    LoadPaymentLines();
    edtNIM->setText(Grid->cell(ColNomor, row));
    edtKey->setText(Grid->cell(ColBillref, row));
    edtNoJurnal->setText(Grid->cell(ColJurnal, row));
    edtKeyCamaru->setText(Grid->cell(ColKeyVal3, row));
}

void TfrmBrowsePembayaranH2H::BitBtn1Click() { Grid->showFindDialog(); }

void TfrmBrowsePembayaranH2H::BitBtn2Click()
{
    LoadPayments();
    if (cmbFilter->currentText() == h2h_browse::kAll)
        ShowMessageBox(QStringLiteral("Maaf, Belum Ada Laporan Seluruhnya"), 0);
}

// The sort moves the sum row among the payments: it goes back to the end, unnumbered.
void TfrmBrowsePembayaranH2H::GridClickSort()
{
    // Found by its empty id, wherever the sort has put it. The totals need no new calculation,
    // since sorting changes only the order of the payments.
    const int sumRow = SumRow();
    if (sumRow < 0)
        return;
    plat::GridUpdate update(Grid);
    Grid->removeRows(sumRow);
    const int row = Grid->addRow();
    writeSumRow(row);
    // Renumbers the payments in their new order; the last row gets a number as well, which the
    // next line removes.
    Grid->numberRows();
    Grid->setCell(ColNo, row, QString());
}
