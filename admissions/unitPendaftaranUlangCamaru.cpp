/*
 * Finds an applicant by number, shows his bills and the rows of tagihan under his test number, and
 * runs his re-registration on the server. The OK and refresh buttons both clear the window and
 * then call FindApplicant, which loads the two grids and enables btnProses only for an accepted
 * applicant without a student number. Loading, deleting, manual entry and processing all work on
 * the applicant held from that search, and m_accepted keeps its verdict for the manual entry.
 * FormCreate comes before the first search, because it fills the intake years that FindApplicant
 * requires.
 */
#include "admissions/unitPendaftaranUlangCamaru.h"

#include "admissions/unitCamaruDaftarUlang.h"
#include "admissions/unitPendaftaranUlang2.h"
#include "core/helpers.h"
#include "core/keyfilters.h"
#include "core/session.h"
#include "core/unitDM.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/query.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TfrmPendaftaranUlang *frmPendaftaranUlang = nullptr;

namespace {
const QColor kRegCream(255, 251, 240);
// The function results come back under the functions' own names, and LoadBills reads them as
// fn_rekeningbank, fn_semester and fn_perkuliahan.
const QString kRegBills = QStringLiteral(
    " select *, fn_rekeningbank(f_rekeningbank_id), fn_semester(f_semester), fn_perkuliahan(f_perkuliahan)  from     "
    "v_keuanganmaba where f_camaru_id = :camaru_id and f_kodereferensi = :kode order by f_keuangan_id asc");
// The :nim parameter is given the test number. LoadHostBills places the fields by position, so the
// order of this list has to match kRegHostTitles; the highest record id comes first.
const QString kRegHostBills = QStringLiteral(
    " SELECT id_record_tagihan, nomor_pembayaran, nama, kode_fakultas, nama_fakultas,    kode_prodi, nama_prodi, "
    "kode_periode, nama_periode, is_tagihan_aktif,            waktu_berlaku, waktu_berakhir, strata, angkatan, "
    "urutan_antrian,                 total_nilai_tagihan, nomor_induk, pembayaran_atau_voucher, voucher_nama,         "
    "voucher_nama_fakultas, voucher_nama_prodi, voucher_nama_periode                from tagihan where  "
    "nomor_pembayaran = :nim order by id_record_tagihan desc ");
// Only an unpaid line of the held applicant goes.
const QString kRegDelete = QStringLiteral(
    "delete from tbl_keuangan where f_keuangan_id = :id and f_statuslunas = 0 and f_camaru_id = :camaru_id");
const QString kRegConfirmDelete = QStringLiteral("Apakah Data Tagihan Akan DiHapus ?");
const QString kRegNotAccepted = QStringLiteral("CAMARU BELUM DITERIMA DI PROGRAM STUDI APAPUN");
// The titles stand in the order of the B columns that LoadBills fills, with the id in second
// place, where it is hidden.
const QStringList kRegBillTitles = {QStringLiteral("No"),        QStringLiteral("ID"),         QStringLiteral("Tanggal Entri"),
                                    QStringLiteral("Keterangan"), QStringLiteral("CicilanKe"), QStringLiteral("Jumlah"),
                                    QStringLiteral("Tgl Lunas"), QStringLiteral("Lokasi Bayar"), QStringLiteral("No Bukti"),
                                    QStringLiteral("Periode"),   QStringLiteral("Tagihan Aktif")};
// The running number comes first, then one title for each field of kRegHostBills in the same
// order. A field added to the query needs its title at the same place here.
const QStringList kRegHostTitles = {
    QStringLiteral("No"),           QStringLiteral("id_record_tagihan"), QStringLiteral("nomor_pembayaran"),
    QStringLiteral("nama"),         QStringLiteral("kode_fakultas"),     QStringLiteral("nama_fakultas"),
    QStringLiteral("kode_prodi"),   QStringLiteral("nama_prodi"),        QStringLiteral("kode_periode"),
    QStringLiteral("nama_periode"), QStringLiteral("is_tagihan_aktif"),  QStringLiteral("waktu_berlaku"),
    QStringLiteral("waktu_berakhir"), QStringLiteral("strata"),         QStringLiteral("angkatan"),
    QStringLiteral("urutan_antrian"), QStringLiteral("total_nilai_tagihan"), QStringLiteral("nomor_induk"),
    QStringLiteral("pembayaran_atau_voucher"), QStringLiteral("voucher_nama"), QStringLiteral("voucher_nama_fakultas"),
    QStringLiteral("voucher_nama_prodi"), QStringLiteral("voucher_nama_periode")};

// The look that both grids share. Titles and column alignment are left to the reset methods,
// because they depend on the columns.
plat::StringGrid *regGrid(const char *name, QWidget *parent)
{
    auto *grid = new plat::StringGrid(parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setDefaultRowHeight(25);
    grid->setCellVerticalAlignment(Qt::AlignBottom);
    grid->setBanding(true, kRegCream);
    grid->setRowSelect(true);
    return grid;
}

// After the grid's columns are made: the name left, the amount right.
void alignRegColumns(plat::StringGrid *grid)
{
    // Fixed positions: in the bill grid column 3 is Keterangan and column 5 is Jumlah, so moving a
    // title means changing these numbers.
    grid->setColumnAlignment(3, Qt::AlignLeft);
    grid->setColumnAlignment(5, Qt::AlignRight);
}

// A null date gives an empty cell and is never formatted. A bill without a payment date therefore
// shows a blank Tgl Lunas.
QString regDate(const plat::RowSource &src, int row, const char *field, const QString &pattern)
{
    const int col = src.fieldIndex(QString::fromLatin1(field));
    if (src.isNull(row, col))
        return {};
    return plat::Field(&src, row, col).asDateTime().toString(pattern);
}
}  // namespace

TfrmPendaftaranUlang::TfrmPendaftaranUlang(QWidget *parent) : QDialog(parent), m_instance(frmPendaftaranUlang, this)
{
    setObjectName(QStringLiteral("frmPendaftaranUlang"));
    setWindowTitle(QStringLiteral("Form Pendaftaran Ulang Camaru"));
    // Closing only hides the window; the object and what it holds stay until its owner deletes it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(1100, 680);  // with a title bar, above the task bar of a 1366x768 screen
    auto *layout = new QVBoxLayout(this);
    auto *top = new QGroupBox(QStringLiteral(" Ketik Nomor Formulir / Nomor Ujian Pendaftaran Camaru "));
    auto *topRow = new QHBoxLayout(top);
    edtNoFormulir = new QLineEdit;
    edtNoFormulir->setObjectName(QStringLiteral("edtNoFormulir"));
    edtNoFormulir->setMaxLength(15);
    topRow->addWidget(edtNoFormulir);
    btnOK = new QPushButton(QStringLiteral("&OK"));
    btnOK->setObjectName(QStringLiteral("btnOK"));
    topRow->addWidget(btnOK);
    btnResetData = new QPushButton(QStringLiteral("RESET"));
    btnResetData->setObjectName(QStringLiteral("btnResetData"));
    topRow->addWidget(btnResetData);
    btnRefreshData = new QPushButton(QStringLiteral("REFRESH DATA"));
    btnRefreshData->setObjectName(QStringLiteral("btnRefreshData"));
    topRow->addWidget(btnRefreshData);
    topRow->addStretch();
    layout->addWidget(top);

    PageControl1 = new QTabWidget;
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabKewajiban = new QWidget;
    TabKewajiban->setObjectName(QStringLiteral("TabKewajiban"));
    auto *billsLayout = new QVBoxLayout(TabKewajiban);
    GridBayar = regGrid("GridBayar", TabKewajiban);
    billsLayout->addWidget(GridBayar, 1);
    GridHost = regGrid("GridHost", TabKewajiban);
    GridHost->setFixedCols(1);
    billsLayout->addWidget(GridHost, 1);
    auto *billsFoot = new QHBoxLayout;
    billsFoot->addWidget(new QLabel(QStringLiteral("hanya kewajiban yang belum lunas dapat dihapus dengan menggunakan tombol DEL")));
    billsFoot->addStretch();
    btnEntriManualTagihan = new QPushButton(QStringLiteral("Entri Manual Tagihan"));
    btnEntriManualTagihan->setObjectName(QStringLiteral("btnEntriManualTagihan"));
    billsFoot->addWidget(btnEntriManualTagihan);
    billsLayout->addLayout(billsFoot);
    PageControl1->addTab(TabKewajiban, QStringLiteral("Kewajiban Daftar Ulang"));

    TabBiodata = new QWidget;
    TabBiodata->setObjectName(QStringLiteral("TabBiodata"));
    auto *bioLayout = new QVBoxLayout(TabBiodata);
    Header = new TApplicantHeader(TApplicantHeader::Kind::WithSums, QStringLiteral("BAYARAN"), TabBiodata);
    bioLayout->addWidget(Header);
    btnProses = new QPushButton(QStringLiteral("Proses Daftar Ulang"));
    btnProses->setObjectName(QStringLiteral("btnProses"));
    // Stays off until FindApplicant has found an applicant who may be re-registered.
    btnProses->setEnabled(false);
    bioLayout->addWidget(btnProses, 0, Qt::AlignLeft);
    bioLayout->addStretch();
    PageControl1->addTab(TabBiodata, QStringLiteral("Biodata Camaru"));
    layout->addWidget(PageControl1, 1);

    plat::connectGuarded(edtNoFormulir, &QLineEdit::textChanged, this, [this] { edtNoFormulirChange(); });
    plat::connectGuarded(edtNoFormulir, &QLineEdit::returnPressed, this, &TfrmPendaftaranUlang::btnOKClick);
    plat::connectGuarded(btnOK, &QPushButton::clicked, this, &TfrmPendaftaranUlang::btnOKClick);
    plat::connectGuarded(btnResetData, &QPushButton::clicked, this, &TfrmPendaftaranUlang::btnResetDataClick);
    plat::connectGuarded(btnRefreshData, &QPushButton::clicked, this, &TfrmPendaftaranUlang::btnRefreshDataClick);
    plat::connectGuarded(btnEntriManualTagihan, &QPushButton::clicked, this,
                         &TfrmPendaftaranUlang::btnEntriManualTagihanClick);
    plat::connectGuarded(btnProses, &QPushButton::clicked, this, &TfrmPendaftaranUlang::btnProsesClick);
    for (plat::StringGrid *grid : {GridBayar, GridHost})
        plat::connectGuarded(grid, &plat::StringGrid::keyPressed, this,
                             [this](int key, Qt::KeyboardModifiers) { GridBayarKeyDown(key); });
}

// Fills the years, without which a search returns at once, and gives both grids their titles
// before anything is loaded.
void TfrmPendaftaranUlang::FormCreate()
{
    Header->FillYears();
    PageControl1->setCurrentWidget(TabKewajiban);
    ResetBillGrid();
    ResetHostGrid();
}

// Used both to empty the list and to prepare it for loading. The hidden id column is the one
// GridBayarKeyDown reads to know which bill to delete.
void TfrmPendaftaranUlang::ResetBillGrid()
{
    GridBayar->initList(kRegBillTitles);
    alignRegColumns(GridBayar);
    GridBayar->setRowHeight(0, 30);
    GridBayar->hideColumn(BIdCol);
}

void TfrmPendaftaranUlang::ResetHostGrid()
{
    GridHost->initList(kRegHostTitles);
    alignRegColumns(GridHost);
    GridHost->setRowHeight(0, 30);
}

// Drops all that the last search left: the process button, the header, the verdict in m_accepted
// and both lists. It runs before a new search, so that one which ends early leaves nothing of the
// previous applicant to act on.
void TfrmPendaftaranUlang::ClearApplicant()
{
    btnProses->setEnabled(false);
    Header->Clear();
    m_accepted = false;
    ResetBillGrid();
    ResetHostGrid();
}

void TfrmPendaftaranUlang::btnOKClick()
{
    // "RESET" put the tabs away; a new search brings them back.
    PageControl1->setEnabled(true);
    // The header with the applicant's data is on this tab, so the outcome of the search is in
    // view.
    PageControl1->setCurrentWidget(TabBiodata);
    ClearApplicant();
    FindApplicant();
}

// The same search as OK, but the current tab is kept, so a user looking at the bills stays there.
void TfrmPendaftaranUlang::btnRefreshDataClick()
{
    ClearApplicant();
    FindApplicant();
}

// Puts the window back to waiting for a number, with the tabs locked until btnOKClick opens them.
// The number field is enabled before it gets the focus, as a disabled widget cannot take it.
void TfrmPendaftaranUlang::btnResetDataClick()
{
    ClearApplicant();
    PageControl1->setEnabled(false);
    btnOK->setEnabled(true);
    edtNoFormulir->setEnabled(true);
    edtNoFormulir->clear();
    edtNoFormulir->setFocus();
}

void TfrmPendaftaranUlang::FindApplicant()
{
    // An intake and a number are both needed; without either the search ends silently, and the
    // window stays as the caller cleared it.
    if (Header->lblAngkatan->currentText().trimmed().isEmpty() || edtNoFormulir->text().trimmed().isEmpty())
        return;
    TApplicantHeader::Found found;
    if (!Header->Find(edtNoFormulir->text(), true, true, found))
        return;
    // Stored before the early returns, because btnEntriManualTagihanClick asks for it later, also
    // after a search that stopped here.
    m_accepted = found.accepted;
    if (!found.accepted) {
        ShowMessageBox(applicantheader::kNotAccepted, 0);
        return;
    }
    // He already has a student number, so the header stays filled, but no bills are loaded and the
    // process button remains off.
    if (!found.npm.isEmpty()) {
        ShowMessageBox(applicantheader::kAlreadyStudent + found.npm, 0);
        return;
    }
    // Reached only by an accepted applicant who has no student number yet.
    btnProses->setEnabled(true);
    LoadBills();
    LoadHostBills();
}

// Refills the bill grid for the held applicant, after a search and after a deletion. Without an
// applicant it returns before touching the grid.
void TfrmPendaftaranUlang::LoadBills()
{
    const QString id = HeldId();
    if (id.isEmpty())
        return;
    ResetBillGrid();
    {
        // The block ends the use of the shared query before processEvents below can start another
        // handler, and before LoadHostBills opens the same query.
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        OpenQuery(q, kRegBills, {{QStringLiteral("camaru_id"), id}, {QStringLiteral("kode"), Header->lblNomorUjian->text()}});
        const QString day = QStringLiteral("dd/MM/yyyy");
        GridBayar->loadRows(
            *q, {{BIdCol, "f_keuangan_id"},
                 {BDateCol, [day](const plat::RowSource &s, int r) { return regDate(s, r, "f_tanggaltransaksi", day); }},
                 {BTypeCol, "f_jeniskeuangan"},
                 {BTahapCol, "f_tahap"},
                 {BAmountCol, "f_nilaisaldo"},
                 {BPaidDateCol, [day](const plat::RowSource &s, int r) { return regDate(s, r, "f_tanggallunas", day); }},
                 {BAccountCol, "fn_rekeningbank"},
                 {BReceiptCol, "f_nomorkuitansi"},
                 {BPeriodCol,
                  [](const plat::RowSource &s, int r) {
                      // Year, semester and class type joined by single spaces: the values "A", "B"
                      // and "C" show as "A B C".
                      return s.text(r, s.fieldIndex(QStringLiteral("f_thakad"))) + QLatin1Char(' ')
                             + s.text(r, s.fieldIndex(QStringLiteral("fn_semester"))) + QLatin1Char(' ')
                             + s.text(r, s.fieldIndex(QStringLiteral("fn_perkuliahan")));
                  }},
                 {BActiveCol, [](const plat::RowSource &s, int r) {
                      // Only the value 1 shows AKTIF; with 0 the cell stays blank.
                      return s.text(r, s.fieldIndex(QStringLiteral("f_tagihanaktif"))) == QLatin1String("1")
                                 ? QStringLiteral("AKTIF")
                                 : QString();
                  }}});
    }
    GridBayar->numberRows();
    GridBayar->autoSizeColumns(10);
    GridBayar->hideColumn(BIdCol);
    // Lets the bills be painted before the next query starts. Waiting clicks and keys are handled
    // here too, so the held applicant may have changed when this returns.
    QApplication::processEvents();
}

// Lists the rows of tagihan under the test number, building the columns from the result's own
// field list. The applicant is asked for again here, because events may have run since the bills
// were loaded.
void TfrmPendaftaranUlang::LoadHostBills()
{
    ResetHostGrid();
    if (HeldId().isEmpty())
        return;
    {
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        OpenQuery(q, kRegHostBills, {{QStringLiteral("nim"), Header->lblNomorUjian->text()}});
        std::vector<plat::GridField> fields;
        const QString stamp = QStringLiteral("dd/MM/yyyy HH:mm");
        // Column 0 is the running number, so field f goes to column f + 1: id_record_tagihan,
        // field 0, lands in column 1, and total_nilai_tagihan, field 15, in column 16, under their
        // titles.
        for (int f = 0; f < q->fieldCount(); ++f) {
            const QString name = q->fieldName(f);
            // The prefix catches waktu_berlaku and waktu_berakhir, which are shown with their time
            // of day, or blank when null. The name is captured by value, since the loop's variable
            // is gone when loadRows calls the function.
            if (name.startsWith(QLatin1String("waktu_")))
                fields.emplace_back(f + 1, [name, stamp](const plat::RowSource &s, int r) {
                    const int col = s.fieldIndex(name);
                    return s.isNull(r, col) ? QString() : plat::Field(&s, r, col).asDateTime().toString(stamp);
                });
            else if (name == QLatin1String("total_nilai_tagihan"))
                fields.emplace_back(f + 1, [name](const plat::RowSource &s, int r) {
                    return FormatThousands(s.text(r, s.fieldIndex(name)));
                });
            else
                fields.emplace_back(f + 1, name);
        }
        // The rows are read inside the block, while the query is still open.
        GridHost->loadRows(*q, fields);
    }
    GridHost->numberRows();
    GridHost->autoSizeColumns(20);
}

void TfrmPendaftaranUlang::GridBayarKeyDown(int key)
{
    if (IsAlreadyStudent()) {
        ShowMessageBox(applicantheader::kCancelFirst, 0);
        return;
    }
    if (key != Qt::Key_Delete)
        return;
    // A title row or a missing selection gives an empty id, and then nothing is deleted.
    const int row = GridBayar->currentRow();
    const QString id = row >= GridBayar->fixedRows() ? GridBayar->cell(BIdCol, row) : QString();
    if (id.isEmpty() || HeldId().isEmpty())
        return;
    if (!plat::dialogs().confirm(QStringLiteral("Confirm"), kRegConfirmDelete))
        return;
    // The statement tests the paid state and the owner itself, so a bill paid since the list was
    // loaded is not deleted. The grid needs no check of its own.
    ExecuteStatement(kRegDelete, {{QStringLiteral("id"), id}, {QStringLiteral("camaru_id"), HeldId()}});
    // Reads the list again whether or not a row went, so the grid shows what is really stored.
    LoadBills();
}

// Without a number or a held applicant the button does nothing. A student and an applicant who is
// not accepted each get their own message, and only after these checks does the entry dialog open.
void TfrmPendaftaranUlang::btnEntriManualTagihanClick()
{
    if (edtNoFormulir->text().trimmed().isEmpty() || HeldId().isEmpty())
        return;
    if (IsAlreadyStudent()) {
        ShowMessageBox(applicantheader::kCancelFirst, 0);
        return;
    }
    if (!m_accepted) {
        ShowMessageBox(kRegNotAccepted, 0);
        return;
    }
    // The dialog gets the applicant's id as its key, so it keeps to him whatever the window holds
    // later. Its callback is the full OK search, which reloads the header as well as the bills and
    // turns to the biodata tab.
    TfrmPendaftaranUlang2 dialog(EditorOpening{HeldId(), {}, [this] { btnOKClick(); }}, this);
    dialog.FormCreate();
    plat::dialogs().showModal(&dialog);
}

void TfrmPendaftaranUlang::btnProsesClick()
{
    // The id is read before the question and kept, so the call below works on the applicant who
    // was held when the button was pressed.
    const QString id = HeldId();
    if (id.isEmpty())
        return;
    if (!plat::dialogs().confirm(QStringLiteral("Confirm"), kReRegistrationConfirmation))
        return;
    // Switched off before the call so that a second click cannot start the run again; only a later
    // successful search turns it back on.
    btnProses->setEnabled(false);
    CallServerFunction(kReRegistrationCall, {{QStringLiteral("camaru_id"), id},
                                             {QStringLiteral("username"), gUserName},
                                             {QStringLiteral("computer"), gComputerName}});
    ClearApplicant();
    // The number is still in the field, so this shows the applicant as he now stands. If the run
    // gave him a student number, FindApplicant stops with the message naming it and the process
    // button stays off.
    btnOKClick();
}
