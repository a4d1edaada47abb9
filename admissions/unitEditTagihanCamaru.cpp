/*
 * Looks up one applicant by form number and intake, lists the bills under his test number, and
 * opens a modal editor for the chosen bill. FindApplicant clears the window and has Header look
 * him up; an applicant not accepted, or one with a student number, ends the search with a message.
 * Otherwise LoadBills queries with the id and test number that Header holds. The editor gets
 * FindApplicant as its callback, so a stored change repeats the whole search. FormCreate has to
 * run before the first search, because it fills the intake years that FindApplicant requires.
 */
#include "admissions/unitEditTagihanCamaru.h"

#include "admissions/unitEditTagihanCamaru1.h"
#include "core/helpers.h"
#include "core/unitDM.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/query.h"
#include "platform/waitcursor.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmEditTagihanCamaru *frmEditTagihanCamaru = nullptr;

namespace {
const QString kSetNoPayment = QStringLiteral("CALON MAHASISWA BELUM MELAKUKAN PEMBAYARAN HER REGISTRASI");
// A bill must match both the applicant and his test number, so a line of his under another
// reference is not listed. PostgreSQL names the function's column fn_rekeningbank, and LoadBills
// reads it by that name.
const QString kSetBills = QStringLiteral(
    "SELECT *, fn_rekeningbank(f_rekeningbank_id)  FROM v_keuanganmaba WHERE f_camaru_id = :camaru_id and "
    "f_kodereferensi = :kode ORDER BY f_keuangan_id");
// One title for each Col value, in the same order: a new column needs its place in both.
const QStringList kSetTitles = {QStringLiteral("No"),          QStringLiteral("ID"),
                                QStringLiteral("Jenis Tagihan"), QStringLiteral("Tgl Entri"),
                                QStringLiteral("Kode Billing"), QStringLiteral("Jumlah"),
                                QStringLiteral("Status Lunas"), QStringLiteral("NoBukti"),
                                QStringLiteral("RekeningBank"), QStringLiteral("UserLunas"),
                                QStringLiteral("Komputer")};
}  // namespace

TfrmEditTagihanCamaru::TfrmEditTagihanCamaru(QWidget *parent) : QWidget(parent), m_instance(frmEditTagihanCamaru, this)
{
    setObjectName(QStringLiteral("frmEditTagihanCamaru"));
    setWindowTitle(QStringLiteral("Tagihan Camaru"));
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    left->addWidget(MakeFormNumberSearch(edtCariFormulir, btnCari));
    edtCariFormulir->installEventFilter(this);
    auto *hint = new QLabel(QStringLiteral("Klik Ganda Untuk Merubah Status  Tagihan"));
    hint->setObjectName(QStringLiteral("lblKeterangan"));
    left->addWidget(hint);
    left->addStretch();
    top->addLayout(left);
    Header = new TApplicantHeader(TApplicantHeader::Kind::WithSums, QStringLiteral("BAYARAN UKT"), this);
    top->addWidget(Header);
    top->addStretch();
    layout->addLayout(top);

    Grid = new plat::StringGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setFixedCols(1);
    Grid->setDefaultRowHeight(25);
    Grid->setBanding(true, QColor(233, 233, 233));
    Grid->setRowSelect(true);
    Grid->setColumnAlignment(TypeCol, Qt::AlignLeft);
    layout->addWidget(Grid, 1);

    // textChanged also fires when the program sets the text, so an edit of either kind takes the
    // old result off the screen.
    plat::connectGuarded(edtCariFormulir, &QLineEdit::textChanged, this, [this] { edtCariFormulirChange(); });
    plat::connectGuarded(edtCariFormulir, &QLineEdit::returnPressed, this, &TfrmEditTagihanCamaru::btnCariClick);
    plat::connectGuarded(btnCari, &QPushButton::clicked, this, &TfrmEditTagihanCamaru::btnCariClick);
    plat::connectGuarded(Grid, &plat::StringGrid::cellDoubleClicked, this, [this](int, int) { GridDblClick(); });
    plat::connectGuarded(Grid, &plat::StringGrid::keyPressed, this,
                         [this](int key, Qt::KeyboardModifiers) { GridKeyDown(key); });
}

// The trim runs on focus loss, and the event is then passed on so that the line edit still does
// its own focus handling.
bool TfrmEditTagihanCamaru::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edtCariFormulir && event->type() == QEvent::FocusOut)
        plat::runGuarded([this] { edtCariFormulirExit(); });
    return QWidget::eventFilter(watched, event);
}

void TfrmEditTagihanCamaru::FormCreate()
{
    Header->FillYears();
    edtCariFormulirChange();
}

void TfrmEditTagihanCamaru::edtCariFormulirChange()
{
    ResetGrid();
    Header->Clear();
}

void TfrmEditTagihanCamaru::edtCariFormulirExit()
{
    const QString trimmed = edtCariFormulir->text().trimmed();
    // Setting the trimmed text emits textChanged, which clears the list and the applicant. The
    // comparison keeps a mere loss of focus from doing that when there is nothing to trim.
    if (trimmed != edtCariFormulir->text())
        edtCariFormulir->setText(trimmed);
}

// The id column is hidden but still filled by LoadBills, because CurrentBillId reads the bill's
// key from it.
void TfrmEditTagihanCamaru::ResetGrid()
{
    Grid->initList(kSetTitles);
    Grid->setRowHeight(0, 30);
    Grid->autoSizeColumns(20);  // the titles whole before any bill is listed
    Grid->hideColumn(IdCol);
}

void TfrmEditTagihanCamaru::FindApplicant()
{
    if (Header->lblAngkatan->currentText().trimmed().isEmpty() || edtCariFormulir->text().trimmed().isEmpty())
        return;
    // A new search never leaves the previous applicant's bills on screen.
    edtCariFormulirChange();
    TApplicantHeader::Found found;
    if (!Header->Find(edtCariFormulir->text(), false, true, found))
        return;
    if (!found.accepted) {
        ShowMessageBox(applicantheader::kNotAccepted, 0);
        return;
    }
    // A notice only: the search goes on, so that the bills can be opened and marked paid here.
    if (found.paid == 0)
        ShowMessageBox(kSetNoPayment, 0);
    if (!found.npm.isEmpty()) {
        ShowMessageBox(applicantheader::kAlreadyStudent + found.npm, 0);
        return;
    }
    LoadBills();
}

// Takes the applicant and test number from Header, so it is of use only after a successful Find.
// The grid is reset before the id is tested: with no applicant held, an empty titled list remains.
void TfrmEditTagihanCamaru::LoadBills()
{
    ResetGrid();
    const QString id = Header->HeldId();
    if (id.isEmpty())
        return;
    plat::WaitCursor wait;
    // The bill editor reads through this same query object, so the rows are taken into the grid
    // before anything else can open it.
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    OpenQuery(q, kSetBills, {{QStringLiteral("camaru_id"), id}, {QStringLiteral("kode"), Header->lblNomorUjian->text()}});
    Grid->loadRows(*q, {{IdCol, "f_keuangan_id"},
                        {TypeCol, "f_jeniskeuangan"},
                        {DateCol,
                         [](const plat::RowSource &src, int row) {
                             return plat::Field(&src, row, src.fieldIndex(QStringLiteral("f_tanggaltransaksi")))
                                 .asDateTime()
                                 .toString(QStringLiteral("dd/MM/yyyy"));
                         }},
                        {RefCol, "f_kodereferensi"},
                        {AmountCol,
                         [](const plat::RowSource &src, int row) {
                             return FormatThousands(src.text(row, src.fieldIndex(QStringLiteral("f_nilaisaldo"))));
                         }},
                        {PaidCol, "f_statuslunas"},
                        {ReceiptCol, "f_nomorkuitansi"},
                        {AccountCol, "fn_rekeningbank"},
                        {UserCol, "f_userlunas"},
                        {PcCol, "f_komputer"}});
    Grid->autoSizeColumns(20);
    Grid->hideColumn(IdCol);
    Grid->numberRows();
}

// Rows above fixedRows are titles, and a grid without a current row gives a smaller number too;
// both yield an empty id.
QString TfrmEditTagihanCamaru::CurrentBillId() const
{
    const int row = Grid->currentRow();
    return row >= Grid->fixedRows() ? Grid->cell(IdCol, row) : QString();
}

// Double-clicks arrive here as Key_Return, so mouse and keyboard share one path. An empty id means
// no bill is selected and nothing opens.
void TfrmEditTagihanCamaru::GridKeyDown(int key)
{
    if ((key != Qt::Key_Return && key != Qt::Key_Enter) || CurrentBillId().isEmpty())
        return;
    // The dialog is filled by FormCreate before it is shown. Its callback runs while it is still
    // open, so the list behind it is already reloaded when it closes, and the result of showModal
    // is not needed.
    TfrmEditTagihanCamaru1 dialog(EditorOpening{CurrentBillId(), {}, [this] { FindApplicant(); }, FormMode::Edit}, this);
    dialog.FormCreate();
    plat::dialogs().showModal(&dialog);
}
