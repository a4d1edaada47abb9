/*
 * Shows one student's finances, found by NIM: personal data and payment group, the ledger, and the
 * bills and payments held on the bank side. Browse runs LoadStudent and then LoadLedger; the first
 * stores the student's id as the hint of the name box, and the ledger, bank tabs and dialogs work
 * from that id or from the NIM box. An edit of the NIM clears the loaded student, so an empty id
 * means that none is loaded, and the actions check for it. The loaders here share the query
 * DM->ZQueryRs, so each has to finish with its result before the next one opens it. Dialogs for
 * ledger lines and splits report back through callbacks that load the data again.
 */
#include "finance/unitKeuanganMhs.h"

#include "core/fillers.h"
#include "core/formats.h"
#include "core/headerpanel.h"
#include "core/helpers.h"
#include "core/recordphoto.h"
#include "core/session.h"
#include "core/shell.h"
#include "core/unitDM.h"
#include "finance/ledgergrid.h"
#include "finance/inputfields.h"
#include "finance/unitKRSMhs.h"
#include "finance/unitKeuanganMhs1.h"
#include "finance/unitSplitBayar.h"
#include "lookup/fieldslots.h"
#include "lookup/lookupregistry.h"
#include "platform/activationfocus.h"
#include "platform/columncombo.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/rowsource.h"
#include "platform/stringgrid.h"

#include <QApplication>
#include <algorithm>
#include <QFileInfo>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

TfrmKeuanganMhs *frmKeuanganMhs = nullptr;

namespace {
// Used wherever a lookup or update by student finds no row: LoadStudent, LoadCreditsAndBalance and
// btnUpdateClick.
QString noStudentWithNim(const QString &nim)
{
    return QStringLiteral("Tidak Ada Mahasiswa Dengan NIM : ") + nim + QStringLiteral("\r\nSilahkan Coba Lagi...  ");
}

// The parameter is called :id but takes the NIM, since the condition is on f_npm. The select is
// run for what the server function does; RunRegistration does not read the row.
const QString kRegistration =
    QStringLiteral(" select fn_registrasi_2017(f_mahasiswa_id)   from tbl_mahasiswa where f_npm = :id");
// LoadStudent reads these columns by name, and the function calls have no alias, so their result
// columns go by the function's name. Replacing a function here means changing the matching
// f("fn_...") there too.
const QString kStudent = QStringLiteral(
    " select f_mahasiswa_id, f_nama, fn_namaprogdi_jenjang(f_progdi_id),  f_waktukuliah, f_lokasikampus_id, "
    "f_angkatan, f_progdi_id,  f_daftarkelas_id, fn_daftarkelas(f_daftarkelas_id) , "
    "fn_daftarkelasmhs(f_mahasiswa_id),  fn_statusaktifmhs(f_statusaktif) ,    fn_skstempuhmhs(f_mahasiswa_id) , "
    "f_foto, f_npm , f_relasiruvo, f_pilihancarabayar, f_reduksi_id  from tbl_mahasiswa where f_npm = :npm ");
// Read by position in LoadCreditsAndBalance: 0 is the credits of the active semester, 1 the
// credits taken so far, 2 the balance. Keep that order when adding columns.
const QString kCredits = QStringLiteral(
    " select fn_skssemester(f_mahasiswa_id, :thakad, :semester, :perkuliahan) ,     fn_skstempuhmhs(f_mahasiswa_id),  "
    "fn_saldoakhir_2017(f_mahasiswa_id) from tbl_mahasiswa where f_npm = :npm ");
const QString kDelete = QStringLiteral("delete from tbl_keuangan  where f_keuangan_id= :id");
const QString kResync = QStringLiteral("select fn_resync_h2h_mahasiswa(:mahasiswa_id)");
// Keyed by the student's id, not by the NIM as the selects above are.
const QString kUpdateGroup = QStringLiteral(
    "UPDATE tbl_mahasiswa SET  f_relasiruvo  =    :relasiruvo,  f_pilihancarabayar   = :pilihancarabayar,  "
    "f_reduksi_id  = :reduksi_id     WHERE f_mahasiswa_id = :id");
const QString kRelasi = QStringLiteral("SELECT f_kode, f_nama FROM k_statushubunganruvo order by f_kode");
const QString kCaraBayar = QStringLiteral("SELECT f_kode, f_nama  FROM k_pilihancarabayarcamaru order by f_kode");
const QString kReduksi = QStringLiteral(
    "SELECT f_reduksi_id, f_kodereduksi, f_nilaireduksi, f_nilaireduksitambahan  FROM tbl_reduksi order by f_reduksi_id");
// The select list doubles as the titles of the grid, see columnNames. The record's id has to stay
// first because gridId reads it from grid column 1, and LoadH2HBills formats columns 11, 12 and 16
// by their place in this list, so a column inserted before them shifts those numbers.
const QString kBills = QStringLiteral(
    "select id_record_tagihan, nomor_pembayaran, nama, kode_fakultas, nama_fakultas, kode_prodi, nama_prodi, "
    "kode_periode, nama_periode, is_tagihan_aktif, waktu_berlaku, waktu_berakhir, strata, angkatan, urutan_antrian, "
    "total_nilai_tagihan, nomor_induk, pembayaran_atau_voucher, voucher_nama, voucher_nama_fakultas, "
    "voucher_nama_prodi, voucher_nama_periode from tagihan where nomor_pembayaran = :nim order by id_record_tagihan desc");
const QString kBillLines = QStringLiteral(
    "select id_record_detil_tagihan, id_record_tagihan, kode_jenis_biaya, label_jenis_biaya, "
    "label_jenis_biaya_panjang, nilai_tagihan, f_keuangan_id from detil_tagihan where id_record_tagihan = "
    ":id_record_tagihan order by kode_jenis_biaya");
// As with the bills, the payment's id comes first so that gridId finds it. Newest records come
// first because of the descending id.
const QString kPayments = QStringLiteral(
    "select id_record_pembayaran, id_record_tagihan, waktu_transaksi, nomor_pembayaran, kode_unik_transaksi_bank, "
    "waktu_transaksi_bank, kode_bank, kanal_bayar_bank, kode_terminal_bank, total_nilai_pembayaran, "
    "status_pembayaran, id_record_rekonsiliasi, id_record_settlement, billref, metode_pembayaran, catatan, key_val_1, "
    "key_val_2, key_val_3, key_val_4, key_val_5 from pembayaran where nomor_pembayaran = :nim order by "
    "id_record_pembayaran desc");
// What of the student's bank payments waits: by the payment's number or its bill's.
const QString kWaiting = QStringLiteral(
    "select id_record_pembayaran, total_nilai_pembayaran, waktu_transaksi, f_sebab, f_sejak, f_kali, f_alasan "
    "from v_h2h_tunggu where nomor_pembayaran = :nim order by id_record_pembayaran, f_sejak");
// Sets the status to its own value. No data changes, but the row still counts as updated, so
// update triggers on the table run.
const QString kTouchPayment = QStringLiteral(
    " update pembayaran set status_pembayaran = status_pembayaran where    id_record_pembayaran = :id_record_pembayaran");
const QString kPaymentLines = QStringLiteral(
    "select id_record_detil_pembayaran, id_record_pembayaran, deskripsi, nominal from detil_pembayaran where "
    "id_record_pembayaran = :id_record_pembayaran order by id_record_detil_pembayaran");
const QString kConfirmDelete = QStringLiteral("Anda Yakin Ingin Menghapus Record Ini? \r\n");

// Works only for statements that start with "select " in the first position, have a lower-case "
// from " after the list, and select plain columns: a comma inside a function call would split one
// column into two titles.
QStringList columnNames(const QString &sql)
{
    // the selected columns of a gateway statement, in order: its grid's titles after "No"
    const int from = sql.indexOf(QLatin1String(" from "));
    // 7 is the length of "select ". For "select a, b from t" the " from " is found at 11, so
    // mid(7, 4) gives "a, b", which splits and trims to the two names a and b.
    QStringList names = sql.mid(7, from - 7).split(QLatin1Char(','));
    for (QString &n : names)
        n = n.trimmed();
    return names;
}

// Output only: the box refuses typing and takes no focus, so Tab passes it by, while setText still
// works from code. A width of 0 leaves the minimum width to the layout.
QLineEdit *readOnlyBox(QWidget *parent, const QString &name, int width = 0)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    if (width > 0)
        e->setMinimumWidth(width);
    return e;
}

plat::StringGrid *gatewayGrid(QWidget *parent, const QString &name, const QString &hint)
{
    auto *g = new plat::StringGrid(parent);
    g->setObjectName(name);
    g->setRowSelect(true);
    if (!hint.isEmpty())
        g->setToolTip(hint);
    return g;
}

// Brings a grid back to its titles, both to clear it and to prepare it for a load. The titles come
// from the statement itself, so titles and loaded columns cannot drift apart.
void resetGatewayGrid(plat::StringGrid *grid, const QString &sql)
{
    plat::GridUpdate batch(grid);
    // "No" takes column 0, so the n-th selected column, counted from 1, lands in grid column n.
    // The field numbers in loadGatewayGrid and the id column in gridId rely on this.
    grid->initList(QStringList{QStringLiteral("No")} + columnNames(sql));
    grid->setFixedCols(1);
    grid->setRowHeight(0, 30);
    grid->setDefaultRowHeight(25);
    grid->autoSizeColumns(20);
}

// Fills a grid with a statement's rows, one grid column per selected column. Entries in
// `formatted` replace the plain text of the column whose number they carry; columns without an
// entry show the field as it is.
void loadGatewayGrid(plat::StringGrid *grid, const QString &sql, SqlParams params,
                     std::vector<plat::GridField> formatted = {})
{
    resetGatewayGrid(grid, sql);
    // This is the query object that the other loaders of the window use too, so nothing called
    // between opening and closing it may start a load of its own.
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    OpenQuery(q, sql, params);
    std::vector<plat::GridField> fields;
    const QStringList names = columnNames(sql);
    for (int i = 0; i < names.size(); ++i) {
        // names counts from 0 and the grid's data columns from 1, hence i + 1. For the bills,
        // names[10] is waktu_berlaku, so it is matched by the entry for column 11.
        auto own = std::find_if(formatted.begin(), formatted.end(), [i](const plat::GridField &f) { return f.col == i + 1; });
        fields.push_back(own != formatted.end() ? *own : plat::GridField(i + 1, names[i]));
    }
    plat::GridUpdate batch(grid);
    grid->loadRows(*q, fields);
    q->close();
    // Sizes depend on the text in the cells, so they are worked out again once the rows are in;
    // resetGatewayGrid could only fit the titles.
    grid->autoSizeColumns(20);
    grid->autoSizeRows(5);
    grid->numberRows();
}

// The gateway payments take typing on screen; nothing writes them back. A reload keeps the
// columns' setting.
void editableOnScreen(plat::StringGrid *grid)
{
    // Starts at 1 to leave the row number in column 0 alone.
    for (int col = 1; col < grid->colCount(); ++col)
        grid->setColumnEditable(col);
}

// The id of the record in a row, or an empty string when the list is empty, the row is the title
// row 0, or the row lies outside the grid. Callers take the empty string as "nothing to act on".
// It serves the ledger as well as the bank grids, so all of them need their id in column 1.
QString gridId(const plat::StringGrid *grid, int row)
{
    if (grid->isEmptyList() || row < 1 || row >= grid->rowCount())
        return {};
    return grid->cell(1, row).trimmed();
}
} // namespace

// Shows a form as a modal dialog, centred on the window that holds `centreOn`, or on the primary
// screen when there is none or it is hidden. The caller keeps ownership; the dialogs opened here
// sit in a unique_ptr that destroys them once this returns.
void ShowCentredDialog(QWidget *form, QWidget *centreOn)
{
    form->setWindowFlag(Qt::Dialog);
    // The size has to be settled before the move, because the position is worked out from the
    // form's own centre. With an anchor centred at (500, 400) and a form of 300 x 200, whose rect
    // centre is (149, 99), the form goes to (351, 301).
    form->adjustSize();
    QWidget *anchor = centreOn ? centreOn->window() : nullptr;
    if (anchor && anchor->isVisible())
        form->move(anchor->geometry().center() - form->rect().center());
    else if (QScreen *screen = QGuiApplication::primaryScreen())
        form->move(screen->availableGeometry().center() - form->rect().center());
    plat::dialogs().showModal(form);
}

// The first column of each statement is the key that is stored with the student. LoadStudent
// selects by that key and SavePaymentGroup reads it back through columnText(0), so it has to
// remain first.
void FillPaymentGroupChoices(plat::ColumnComboBox *relasi, plat::ColumnComboBox *caraBayar,
                             plat::ColumnComboBox *reduksi)
{
    FillColumnCombo2(relasi, kRelasi);
    FillColumnCombo2(caraBayar, kCaraBayar);
    FillColumnCombo2(reduksi, kReduksi);
}

// Stores the keys of the three chosen rows, not their visible names. The result is true when the
// statement reports at least one changed row, so false tells the caller that no student has this
// id.
bool SavePaymentGroup(const QString &studentId, plat::ColumnComboBox *relasi, plat::ColumnComboBox *caraBayar,
                      plat::ColumnComboBox *reduksi)
{
    return 0 < ExecuteStatement(kUpdateGroup, {{QStringLiteral("relasiruvo"), relasi->columnText(0)},
                                               {QStringLiteral("pilihancarabayar"), caraBayar->columnText(0)},
                                               {QStringLiteral("reduksi_id"), reduksi->columnText(0)},
                                               {QStringLiteral("id"), studentId}});
}

// Builds the widgets and connects them but reads no data. FormCreate does that and has to be
// called afterwards; until then the combo boxes have no choices and the grids no titles.
TfrmKeuanganMhs::TfrmKeuanganMhs(QWidget *parent) : QWidget(parent), m_instance(frmKeuanganMhs, this)
{
    // Closing the window deletes it, so it has to be created with new, and a pointer to it must
    // not be used after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("frmKeuanganMhs"));
    setWindowTitle(QStringLiteral("Keuangan Mahasiswa"));

    QHBoxLayout *panelRow = nullptr;
    QFrame *panel = MakeHeaderPanel(this, Image1, panelRow);
    panelRow->addStretch(1);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));

    // ---- tab 1: the student and his ledger
    auto *main = new QWidget(PageControl1);
    auto *mainLayout = new QVBoxLayout(main);
    auto *head = new QHBoxLayout;
    auto *left = new QGridLayout;
    edtNIM = new QLineEdit(main);
    edtNIM->setObjectName(QStringLiteral("edtNIM"));
    edtNIM->setMaxLength(20);
    edtNIM->setMaximumWidth(160);
    btnBrowseMhs = new QToolButton(main);
    btnBrowseMhs->setObjectName(QStringLiteral("btnBrowseMhs"));
    btnBrowseMhs->setText(QStringLiteral(".."));
    btnBrowse = new QPushButton(QStringLiteral("&Browse"), main);
    btnBrowse->setObjectName(QStringLiteral("btnBrowse"));
    auto *nimRow = new QHBoxLayout;
    nimRow->addWidget(edtNIM);
    nimRow->addWidget(btnBrowseMhs);
    nimRow->addWidget(btnBrowse);
    nimRow->addStretch(1);
    left->addWidget(new QLabel(QStringLiteral("Ketikkan NIM Mahasiswa dan tekan Enter..."), main), 0, 0);
    left->addLayout(nimRow, 0, 1, 1, 3);
    edtNama = readOnlyBox(main, QStringLiteral("edtNama"), 300);
    edtSKSProgram = readOnlyBox(main, QStringLiteral("edtSKSProgram"));
    edtSKStempuh = readOnlyBox(main, QStringLiteral("edtSKStempuh"));
    edtSisaTagihan = readOnlyBox(main, QStringLiteral("edtSisaTagihan"));
    edtSisaTagihan->setAlignment(Qt::AlignRight);
    edtDaftarKelas = readOnlyBox(main, QStringLiteral("edtDaftarKelas"));
    edtStatusAktif = readOnlyBox(main, QStringLiteral("edtStatusAktif"));
    edtAngkatan = readOnlyBox(main, QStringLiteral("edtAngkatan"));
    edtProdi = readOnlyBox(main, QStringLiteral("edtProdi"), 300);
    const QList<std::pair<QString, QLineEdit *>> boxes = {
        {QStringLiteral("N a m a"), edtNama},          {QStringLiteral("SKS Program"), edtSKSProgram},
        {QStringLiteral("Jurusan"), edtProdi},         {QStringLiteral("SKS Tempuh"), edtSKStempuh},
        {QStringLiteral("Program"), edtDaftarKelas},   {QStringLiteral("Sisa Tagihan"), edtSisaTagihan},
        {QStringLiteral("Angkatan"), edtAngkatan},     {QStringLiteral("Status Aktif"), edtStatusAktif}};
    // Lays the boxes out two to a row below the NIM line in row 0, with labels in columns 0 and 2
    // and boxes in 1 and 3. Entry 3, SKS Tempuh, gets row 1 + 3 / 2 = 2, its label in column 2 and
    // its box in column 3. The order of the list is therefore the order on screen.
    for (int i = 0; i < boxes.size(); ++i) {
        left->addWidget(new QLabel(boxes[i].first, main), 1 + i / 2, (i % 2) * 2);
        left->addWidget(boxes[i].second, 1 + i / 2, (i % 2) * 2 + 1);
    }
    auto *group = new QGroupBox(QStringLiteral("Kelompok Pembayaran"), main);
    auto *groupForm = new QFormLayout(group);
    cmbRelasi = new plat::ColumnComboBox(group);
    cmbRelasi->setObjectName(QStringLiteral("cmbRelasi"));
    cmbCaraBayar = new plat::ColumnComboBox(group);
    cmbCaraBayar->setObjectName(QStringLiteral("cmbCaraBayar"));
    cmbReduksi = new plat::ColumnComboBox(group);
    cmbReduksi->setObjectName(QStringLiteral("cmbReduksi"));
    for (auto *c : {cmbRelasi, cmbCaraBayar, cmbReduksi})
        c->setMinimumWidth(240);
    groupForm->addRow(QStringLiteral("Status Relasi Keluarga"), cmbRelasi);
    groupForm->addRow(QStringLiteral("Cara Pembayaran Uang Kuliah"), cmbCaraBayar);
    groupForm->addRow(QStringLiteral("Reduksi"), cmbReduksi);
    btnUpdate = new QPushButton(QStringLiteral("Update Kelompok Pembayaran"), group);
    btnUpdate->setObjectName(QStringLiteral("btnUpdate"));
    groupForm->addRow(btnUpdate);
    fotoMhs = new QLabel(main);
    fotoMhs->setObjectName(QStringLiteral("fotoMhs"));
    fotoMhs->setFixedSize(90, 120);
    fotoMhs->setScaledContents(true);
    head->addLayout(left, 1);
    head->addWidget(group, 0, Qt::AlignTop);
    head->addWidget(fotoMhs, 0, Qt::AlignTop);

    auto *buttons = new QHBoxLayout;
    btnPembayaran = new QPushButton(QStringLiteral("Tagihan Baru"), main);
    btnPembayaran->setObjectName(QStringLiteral("btnPembayaran"));
    btnSync = new QPushButton(QStringLiteral("Resync H2H"), main);
    btnSync->setObjectName(QStringLiteral("btnSync"));
    btnDetailKRS = new QToolButton(main);
    btnDetailKRS->setObjectName(QStringLiteral("btnDetailKRS"));
    btnDetailKRS->setText(QStringLiteral("i.."));
    btnDetailKRS->setToolTip(QStringLiteral("Detail KRS yang diambil mahasiswa"));
    btnKeluar = new QPushButton(QStringLiteral("&Keluar"), main);
    btnKeluar->setObjectName(QStringLiteral("btnKeluar"));
    auto *note = new QLabel(QStringLiteral("Untuk Menghapus cukup sorot baris yang akan dihapus dan tekan DEL"), main);
    note->setObjectName(QStringLiteral("lblHapus"));
    buttons->addWidget(btnPembayaran);
    buttons->addWidget(btnSync);
    buttons->addWidget(btnDetailKRS);
    buttons->addWidget(btnKeluar);
    buttons->addSpacing(20);
    buttons->addWidget(note);
    buttons->addStretch(1);

    Grid = new plat::StringGrid(main);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setRowSelect(true);
    // With this policy Qt emits customContextMenuRequested instead of handling the menu itself;
    // the connection further down opens PopupMenu1 from that signal.
    Grid->setContextMenuPolicy(Qt::CustomContextMenu);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    QAction *split = PopupMenu1->addAction(QStringLiteral("Split Pembayaran Mahasiswa"));
    split->setObjectName(QStringLiteral("SplitPembayaranMahasiswa1"));
    lblMenunggu = new QLabel(main);
    lblMenunggu->setObjectName(QStringLiteral("lblMenunggu"));
    lblMenunggu->setWordWrap(true);
    lblMenunggu->setStyleSheet(QStringLiteral("QLabel { color: #a00000; background: #fff4d6; padding: 4px; }"));
    // Hidden until LoadWaitingPayments finds a payment that waits, so the ledger gets the space in
    // the usual case.
    lblMenunggu->hide();
    mainLayout->addLayout(head);
    mainLayout->addLayout(buttons);
    mainLayout->addWidget(lblMenunggu);
    mainLayout->addWidget(Grid, 1);
    PageControl1->addTab(main, QStringLiteral("Data Utama Mahasiswa"));

    // ---- tabs 2 and 3: the gateway's bills and payments, each above its lines
    auto *billsTab = new QSplitter(Qt::Vertical, PageControl1);
    GridHost = gatewayGrid(billsTab, QStringLiteral("GridHost"), QStringLiteral("Klik Ganda Untuk Melihat Detail Tagihan"));
    GridHostDetail = gatewayGrid(billsTab, QStringLiteral("GridHostDetail"), {});
    billsTab->addWidget(GridHost);
    billsTab->addWidget(GridHostDetail);
    PageControl1->addTab(billsTab, QStringLiteral("Tagihan H2H"));
    auto *paymentsTab = new QSplitter(Qt::Vertical, PageControl1);
    gridBayar = gatewayGrid(paymentsTab, QStringLiteral("gridBayar"),
                            QStringLiteral("Klik Ganda Untuk Melihat Detail Pembayaran"));
    gridBayarDetail = gatewayGrid(paymentsTab, QStringLiteral("gridBayarDetail"), {});
    paymentsTab->addWidget(gridBayar);
    paymentsTab->addWidget(gridBayarDetail);
    PageControl1->addTab(paymentsTab, QStringLiteral("Pembayaran H2H"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(panel);
    layout->addWidget(PageControl1, 1);

    StyleFinanceGrid(Grid, true);
    StyleFinanceGrid(GridHost, false);
    StyleFinanceGrid(gridBayar, false);
    // the payment lines share the alignment rule but not the bands; the bill lines keep the default
    gridBayarDetail->setAlignmentHook([](int col, int row, Qt::Alignment &horizontal) {
        // Row 0 holds the titles and stays centred. Below it the column numbers of the ledger
        // decide: ColDesc goes left, ColAmount and ColLunas go right, the rest is centred.
        horizontal = row > 0 && col == ledger::ColDesc ? Qt::AlignLeft
                     : row > 0 && (col == ledger::ColAmount || col == ledger::ColLunas) ? Qt::AlignRight
                                                                                          : Qt::AlignHCenter;
    });

    plat::focusOnActivation(this, edtNIM);
    // textChanged also fires when code sets the text, not just on typing. A NIM filled in by the
    // lookup or trimmed by LoadStudent therefore passes through edtNIMChange as well.
    plat::connectGuarded(edtNIM, &QLineEdit::textChanged, this, &TfrmKeuanganMhs::edtNIMChange);
    // returnPressed carries no key and covers both Return and the keypad's Enter, so Key_Return
    // stands for either.
    plat::connectGuarded(edtNIM, &QLineEdit::returnPressed, this, [this] { edtNIMKeyPress(Qt::Key_Return); });
    plat::connectGuarded(btnBrowseMhs, &QToolButton::clicked, this, &TfrmKeuanganMhs::btnBrowseMhsClick);
    plat::connectGuarded(btnBrowse, &QPushButton::clicked, this, &TfrmKeuanganMhs::btnBrowseClick);
    plat::connectGuarded(Grid, &plat::StringGrid::keyPressed, this,
                         [this](int key, Qt::KeyboardModifiers) { GridKeyDown(key); });
    plat::connectGuarded(Grid, &plat::StringGrid::cellDoubleClicked, this, &TfrmKeuanganMhs::GridDblClick);
    // The point arrives in the coordinates of the grid's viewport, not of the grid, so it has to
    // be mapped from the viewport or the menu would open beside the pointer.
    plat::connectGuarded(Grid, &QWidget::customContextMenuRequested, this,
                         [this](const QPoint &at) { PopupMenu1->popup(Grid->viewport()->mapToGlobal(at)); });
    plat::connectGuarded(split, &QAction::triggered, this, &TfrmKeuanganMhs::SplitPembayaranMahasiswa1Click);
    plat::connectGuarded(btnPembayaran, &QPushButton::clicked, this, &TfrmKeuanganMhs::btnPembayaranClick);
    plat::connectGuarded(btnDetailKRS, &QToolButton::clicked, this, &TfrmKeuanganMhs::btnDetailKRSClick);
    plat::connectGuarded(btnUpdate, &QPushButton::clicked, this, &TfrmKeuanganMhs::btnUpdateClick);
    plat::connectGuarded(btnSync, &QPushButton::clicked, this, &TfrmKeuanganMhs::btnSyncClick);
    plat::connectGuarded(GridHost, &plat::StringGrid::cellDoubleClicked, this, &TfrmKeuanganMhs::GridHostDblClick);
    plat::connectGuarded(gridBayar, &plat::StringGrid::cellDoubleClicked, this, &TfrmKeuanganMhs::gridBayarDblClick);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &TfrmKeuanganMhs::btnKeluarClick);
    // The student lookup's pick only fills the NIM; Enter then loads the student.
    m_lookups.field(Lookup::Student, 2, edtNIM, PickText::Number, PickId::None);
}

TfrmKeuanganMhs::~TfrmKeuanganMhs() = default;

// Loads the choices and puts the window in its empty state. The combo boxes are filled before
// ClearStudent because that selects their first entry and skips a box without entries.
void TfrmKeuanganMhs::FormCreate()
{
    Image1->setPixmap(Shell().headerPicture());
    fotoMhs->setPixmap(Shell().defaultPhoto());
    SetupLedgerGrid();
    FillPaymentGroupChoices(cmbRelasi, cmbCaraBayar, cmbReduksi);
    ClearStudent();
}

// The id lives in the hint of the name box: LoadStudent sets it and ClearStudent empties it.
// Anything that rewrites this hint changes which student the actions work on.
QString TfrmKeuanganMhs::StudentId() const { return FieldHint(edtNama); }

QString TfrmKeuanganMhs::CurrentLineId() const { return gridId(Grid, Grid->currentRow()); }

void TfrmKeuanganMhs::SetupLedgerGrid() { ResetLedgerGrid(Grid, ledger::DateColumn::DueDate); }
void TfrmKeuanganMhs::SetupH2HBillGrid() { resetGatewayGrid(GridHost, kBills); }
void TfrmKeuanganMhs::SetupH2HBillLineGrid() { resetGatewayGrid(GridHostDetail, kBillLines); }
// The columns are made editable after the reset has created them.
void TfrmKeuanganMhs::SetupH2HPaymentGrid()
{
    resetGatewayGrid(gridBayar, kPayments);
    editableOnScreen(gridBayar);
}
void TfrmKeuanganMhs::SetupH2HPaymentLineGrid() { resetGatewayGrid(gridBayarDetail, kPaymentLines); }

// Switches the controls that need a loaded student. btnDetailKRS is not among them; its handler
// checks StudentId itself.
void TfrmKeuanganMhs::setStudentActions(bool on)
{
    for (QWidget *w : std::initializer_list<QWidget *>{cmbRelasi, cmbCaraBayar, cmbReduksi, btnUpdate, btnPembayaran, btnSync})
        w->setEnabled(on);
}

void TfrmKeuanganMhs::EnableStudentActions()
{
    btnPembayaran->setEnabled(true);
    btnUpdate->setEnabled(true);
}

// Leaves the NIM box untouched, so it can run while the user is typing there. Emptying the hint of
// the name box is the step that matters most: it makes StudentId empty, and the handlers that
// check it then do nothing.
void TfrmKeuanganMhs::ClearStudent()
{
    fotoMhs->setPixmap(Shell().defaultPhoto());
    edtNama->clear();
    SetFieldHint(edtNama, QString());
    for (QLineEdit *e : {edtSKSProgram, edtSKStempuh, edtSisaTagihan, edtDaftarKelas, edtStatusAktif, edtAngkatan, edtProdi})
        e->clear();
    SetFieldHint(edtDaftarKelas, QString());
    SetFieldHint(edtProdi, QString());
    SetFieldHint(edtSKStempuh, QString());
    m_biodata.clear();
    SetupLedgerGrid();
    SetupH2HBillGrid();
    SetupH2HBillLineGrid();
    SetupH2HPaymentGrid();
    SetupH2HPaymentLineGrid();
    // Selecting index 0 makes sense only in a box that has entries, hence the count check.
    for (auto *c : {cmbRelasi, cmbCaraBayar, cmbReduksi})
        if (c->count() > 0)
            c->setCurrentIndex(0);
    setStudentActions(false);
}

// The data on screen belongs to the NIM as it was before the edit. Clearing it keeps a bill, an
// update or a resync from going to the former student while another NIM stands in the box. This
// happens only when KeepUpperCase returns true.
void TfrmKeuanganMhs::edtNIMChange()
{
    if (KeepUpperCase(edtNIM))
        ClearStudent();
}

// Return with a blank NIM opens the student lookup, and with a NIM it loads the student. The
// ledger is emptied first, before the key is even looked at.
void TfrmKeuanganMhs::edtNIMKeyPress(int key)
{
    SetupLedgerGrid();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    if (edtNIM->text().trimmed().isEmpty())
        btnBrowseMhsClick();
    else
        btnBrowseClick();
}

// The 2 has to equal the slot under which the constructor registers edtNIM, since that links the
// pick to the box.
void TfrmKeuanganMhs::btnBrowseMhsClick() { OpenLookup(Lookup::Student, 2); }

// The order is fixed: LoadLedger takes the id that LoadStudent stores. It is also the full refresh
// after a ledger line was saved.
void TfrmKeuanganMhs::btnBrowseClick()
{
    LoadStudent();
    LoadLedger();
}

// Opens the select only so that the server function runs, and reads nothing from it. The NIM is
// taken from the box as it stands, so LoadStudent puts the trimmed text there first.
void TfrmKeuanganMhs::RunRegistration()
{
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    OpenQuery(q, kRegistration, {{QStringLiteral("id"), edtNIM->text()}});
}

// Fills the student's part of the screen and enables his actions. An empty NIM ends it before any
// query, and an unknown NIM gives a message and puts the focus back in the box without filling
// anything.
void TfrmKeuanganMhs::LoadStudent()
{
    const QString nim = edtNIM->text().trimmed();
    if (nim != edtNIM->text())
        edtNIM->setText(nim);  // clears the screen, which is about to be filled
    if (nim.isEmpty())
        return;
    // Comes before the student is read, so that whatever the server function changes is already in
    // the data shown. It uses the same query object, which is why it is finished before q is
    // opened here.
    RunRegistration();
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    OpenQuery(q, kStudent, {{QStringLiteral("npm"), nim}});
    if (q->isEmpty()) {
        q->close();
        ShowMessageBox(noStudentWithNim(nim), 0);
        edtNIM->setFocus();
        return;
    }
    // Reads from the open row of q, so every use of f has to come before q->close() below.
    auto f = [q](const char *name) { return q->field(QString::fromLatin1(name)).asString(); };
    edtNama->setText(f("f_nama"));
    // From here on StudentId returns this student and the actions accept him.
    SetFieldHint(edtNama, f("f_mahasiswa_id"));
    edtStatusAktif->setText(f("fn_statusaktifmhs"));
    edtSKStempuh->setText(f("fn_skstempuhmhs"));
    edtDaftarKelas->setText(f("fn_daftarkelas"));
    SetFieldHint(edtDaftarKelas, f("f_daftarkelas_id"));
    edtAngkatan->setText(f("f_angkatan"));
    edtProdi->setText(f("fn_namaprogdi_jenjang"));
    SetFieldHint(edtProdi, f("f_progdi_id"));
    SelectColumnComboByKey(cmbRelasi, f("f_relasiruvo"));
    SelectColumnComboByKey(cmbCaraBayar, f("f_pilihancarabayar"));
    SelectColumnComboByKey(cmbReduksi, f("f_reduksi_id"));
    for (auto *c : {cmbRelasi, cmbCaraBayar, cmbReduksi})
        c->setEnabled(true);
    btnPembayaran->setEnabled(true);
    // Values without a box of their own are kept here for the dialogs.
    // SplitPembayaranMahasiswa1Click fetches programme, cohort and class through Biodata() with
    // the Bio constants, so the order must agree with them.
    m_biodata = {f("f_progdi_id"), f("f_waktukuliah"), f("f_lokasikampus_id"), f("f_angkatan"),
                 f("fn_daftarkelasmhs"), f("f_daftarkelas_id")};
    // The picture's bytes come from the open row, so they go to the cache before the close; the
    // label is then filled from the cache.
    CacheStudentPhoto(f("f_npm"), q->field(QStringLiteral("f_foto")).asBytes());
    q->close();
    ShowCachedStudentPhoto(fotoMhs, nim);
    btnSync->setEnabled(true);
    EnableStudentActions();
}

// Loads what hangs on the student: ledger, balance, waiting payments and the bank tabs. It does
// not read the student's own data again, which is enough after a delete or a split. Without a
// student it stops after the ledger grid.
void TfrmKeuanganMhs::LoadLedger()
{
    LoadLedgerGrid(Grid, StudentId(), ledger::DateColumn::DueDate);
    if (StudentId().isEmpty())
        return;
    LoadCreditsAndBalance();
    LoadWaitingPayments();
    LoadH2HBills();
    LoadH2HPayments();
}

// The credits and balance are computed by the server for the active year, semester and lecture
// kind. Credits taken so far go into the hint of edtSKStempuh, while its visible text comes from
// LoadStudent.
void TfrmKeuanganMhs::LoadCreditsAndBalance()
{
    if (edtNIM->text().trimmed().isEmpty())
        return;
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    OpenQuery(q, kCredits,
              {{QStringLiteral("npm"), edtNIM->text()},
               {QStringLiteral("thakad"), gActiveAcademicYear},
               {QStringLiteral("semester"), int(gActiveSemester)},
               {QStringLiteral("perkuliahan"), int(gActiveLectureKind)}});
    if (q->isEmpty()) {
        q->close();
        ShowMessageBox(noStudentWithNim(edtNIM->text()), 0);
        edtNIM->setFocus();
        return;
    }
    edtSKSProgram->setText(q->field(0).asString());
    SetFieldHint(edtSKStempuh, q->field(1).asString());
    edtSisaTagihan->setText(FormatThousands(q->field(2).asString()));
}

// Delete removes the highlighted line after a confirmation, Return or Enter opens it for editing.
// On the title row or in an empty ledger the id is empty and no key does anything.
void TfrmKeuanganMhs::GridKeyDown(int key)
{
    const QString id = CurrentLineId();
    if (id.isEmpty())
        return;
    if (key == Qt::Key_Delete) {
        if (!plat::dialogs().confirm(QStringLiteral("Confirm"), kConfirmDelete))
            return;
        // the server refuses paid lines and lines offered to the bank
        ExecuteStatement(kDelete, {{QStringLiteral("id"), id}});
        Grid->removeRows(Grid->currentRow());
        Grid->numberRows();
        // The delete changes more than the one row, so the balance, the waiting payments and the
        // bank tabs are read again as well.
        LoadLedger();
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        openLineDialog(FormMode::Edit);
    }
}

void TfrmKeuanganMhs::GridDblClick(int /*col*/, int row)
{
    if (row >= 1 && !CurrentLineId().isEmpty())
        openLineDialog(FormMode::Edit);
}

// Opens the line dialog for the loaded student. In Add mode lineId still carries the highlighted
// line, or an empty string when there is none, so the dialog has to go by the mode and not by the
// id.
void TfrmKeuanganMhs::openLineDialog(FormMode mode)
{
    if (StudentId().isEmpty())
        return;
    LedgerLineScope scope;
    scope.studentId = StudentId();
    scope.lineId = CurrentLineId();
    scope.mode = mode;
    // After a save the registration function runs and everything is loaded again; a plain reload
    // skips that extra run, though LoadStudent calls it in both cases. The callbacks use this
    // window, which has to outlive the dialog; the dialog ends with this function.
    scope.saved = [this] {
        RunRegistration();
        btnBrowseClick();
    };
    scope.reload = [this] { btnBrowseClick(); };
    auto dialog = std::make_unique<TfrmKeuanganMhs1>(std::move(scope), this);
    dialog->FormCreate();
    dialog->adjustSize();
    if (isVisible())
        dialog->move(window()->geometry().center() - dialog->rect().center());
    plat::dialogs().showModal(dialog.get());
}

void TfrmKeuanganMhs::btnPembayaranClick() { openLineDialog(FormMode::Add); }

void TfrmKeuanganMhs::SplitPembayaranMahasiswa1Click()
{
    const int row = Grid->currentRow();
    if (CurrentLineId().isEmpty())
        return;
    // ColLunas is filled on payment lines only as far as this check is concerned: a line with a
    // blank cell there is refused with a message and no dialog opens.
    if (Grid->cell(ledger::ColLunas, row).isEmpty()) {
        ShowMessageBox(QStringLiteral("Hanya Data Pembayaran Yang Dapat Di Split"), 0);
        return;
    }
    SplitPaymentScope scope;
    scope.lineId = CurrentLineId();
    scope.progdiId = Biodata(BioProgdi);
    scope.angkatan = Biodata(BioAngkatan);
    scope.daftarkelasId = Biodata(BioDaftarKelas);
    // A split touches the ledger and not the student's data, so LoadLedger is enough here.
    scope.split = [this] { LoadLedger(); };
    std::unique_ptr<TfrmSplitBayar> dialog(new TfrmSplitBayar(std::move(scope)));
    dialog->FormCreate();
    ShowCentredDialog(dialog.get(), this);
}

void TfrmKeuanganMhs::btnDetailKRSClick()
{
    if (StudentId().isEmpty())
        return;
    std::unique_ptr<TfrmKRSMhs> dialog(new TfrmKRSMhs(KrsInfoScope{.studentId = StudentId()}));
    dialog->FormCreate();
    // Without a widget to centre on, the dialog goes to the middle of the primary screen.
    ShowCentredDialog(dialog.get(), nullptr);
}

// Saves the chosen payment group. No changed row is reported with the message for an unknown NIM,
// and the screen is not loaded again since it already shows the saved choice.
void TfrmKeuanganMhs::btnUpdateClick()
{
    if (StudentId().isEmpty())
        return;
    if (!SavePaymentGroup(StudentId(), cmbRelasi, cmbCaraBayar, cmbReduksi)) {
        ShowMessageBox(noStudentWithNim(edtNIM->text()), 0);
        return;
    }
    ShowMessageBox(QStringLiteral("Data Mahasiswa Berhasil di Update"), 1);
}

// An empty answer from the server means success; any text is the server's own message and is shown
// as it came. The second argument of ShowMessageBox follows this: 1 for success, 0 otherwise. The
// grids keep their contents until the next load.
void TfrmKeuanganMhs::btnSyncClick()
{
    if (StudentId().isEmpty())
        return;
    const QString answer = CallServerFunction(kResync, {{QStringLiteral("mahasiswa_id"), StudentId()}});
    QApplication::processEvents();
    ShowMessageBox(answer.isEmpty() ? QStringLiteral("Data Tagihan Sudah di Resync") : answer, answer.isEmpty() ? 1 : 0);
}

// A bank payment that waits keeps its bill's lines as the bank paid them: the office sees which,
// since when and why, before the server refuses a change of them.
void TfrmKeuanganMhs::LoadWaitingPayments()
{
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    OpenQuery(q, kWaiting, {{QStringLiteral("nim"), edtNIM->text().trimmed()}});
    QStringList lines;
    for (q->first(); !q->eof(); q->next()) {
        const QString why = q->field(QStringLiteral("f_alasan")).asString();
        const qint64 tries = q->field(QStringLiteral("f_kali")).asInteger();
        // All values go into one arg() call, which replaces the markers in a single pass, so a
        // "%1" inside the server's reason stays as text; chained calls would replace it. Markers 6
        // and 7 vanish when there is nothing to say: 3 tries with the reason X end the line in ",
        // dicoba 3 kali: X", and 0 tries without a reason end it at the date.
        lines << QStringLiteral("Pembayaran bank ID %1 sebesar Rp %2 pada %3 %4 sejak %5%6%7")
                     .arg(q->field(QStringLiteral("id_record_pembayaran")).asString(),
                          FormatThousands(q->field(QStringLiteral("total_nilai_pembayaran")).asString()),
                          fmt::FormatDateTime(QStringLiteral("DD/MM/YYYY HH:mm"),
                                              q->field(QStringLiteral("waktu_transaksi")).asDateTime()),
                          q->field(QStringLiteral("f_sebab")).asString().toLower(),
                          fmt::FormatDateTime(QStringLiteral("DD/MM/YYYY HH:mm"),
                                              q->field(QStringLiteral("f_sejak")).asDateTime()),
                          tries > 0 ? QStringLiteral(", dicoba %1 kali").arg(tries) : QString(),
                          why.isEmpty() ? QString() : QStringLiteral(": ") + why);
    }
    lblMenunggu->setText(lines.isEmpty() ? QString()
                                         : QStringLiteral("Menunggu diproses server (baris tagihannya tidak dapat "
                                                          "diubah sampai selesai):\n") + lines.join(QLatin1Char('\n')));
    // Runs on every load, so the notice disappears once the student has no waiting payment left.
    lblMenunggu->setVisible(!lines.isEmpty());
}

void TfrmKeuanganMhs::LoadH2HBills()
{
    using plat::RowSource;
    // Makes a formatter for one date column, which shows a null as an empty cell. The lambda keeps
    // only the pointer to the name, so pass a string literal, which stays valid as long as the
    // program runs.
    auto date = [](const char *name) {
        return [name](const RowSource &s, int r) {
            const int col = s.fieldIndex(QString::fromLatin1(name));
            return s.isNull(r, col) ? QString()
                                    : fmt::FormatDateTime(QStringLiteral("DD/MM/YYYY"), plat::Field(&s, r, col).asDateTime());
        };
    };
    // 11, 12 and 16 are the places of waktu_berlaku, waktu_berakhir and total_nilai_tagihan in
    // kBills, counted from 1 because column 0 is "No".
    loadGatewayGrid(GridHost, kBills, {{QStringLiteral("nim"), edtNIM->text()}},
                    {{11, date("waktu_berlaku")},
                     {12, date("waktu_berakhir")},
                     {16, [](const RowSource &s, int r) {
                          return FormatThousands(s.text(r, s.fieldIndex(QStringLiteral("total_nilai_tagihan"))));
                      }}});
    // The lines shown belong to a bill picked before this load, so they are cleared until another
    // bill is double-clicked.
    SetupH2HBillLineGrid();
}

void TfrmKeuanganMhs::LoadH2HBillLines()
{
    const QString id = gridId(GridHost, GridHost->currentRow());
    if (id.isEmpty())
        return;
    loadGatewayGrid(GridHostDetail, kBillLines, {{QStringLiteral("id_record_tagihan"), id}});
}

void TfrmKeuanganMhs::LoadH2HPayments()
{
    loadGatewayGrid(gridBayar, kPayments, {{QStringLiteral("nim"), edtNIM->text()}});
    SetupH2HPaymentLineGrid();
}

// This writes as well as reads: opening a payment's lines first updates the payment. The update
// has to come before the select, so that lines the database adds in response are already in the
// list.
void TfrmKeuanganMhs::LoadH2HPaymentLines()
{
    const QString id = gridId(gridBayar, gridBayar->currentRow());
    if (id.isEmpty())
        return;
    // lets the database act on a payment it has not acted on yet
    ExecuteStatement(kTouchPayment, {{QStringLiteral("id_record_pembayaran"), id}});
    loadGatewayGrid(gridBayarDetail, kPaymentLines, {{QStringLiteral("id_record_pembayaran"), id}});
}

void TfrmKeuanganMhs::GridHostDblClick(int /*col*/, int row)
{
    if (!gridId(GridHost, row).isEmpty())
        LoadH2HBillLines();
}

// Checks the clicked row, so a double click on the titles or in an empty list loads nothing and
// leaves the payment alone; the load itself then works from the grid's current row.
void TfrmKeuanganMhs::gridBayarDblClick(int /*col*/, int row)
{
    if (!gridId(gridBayar, row).isEmpty())
        LoadH2HPaymentLines();
}
