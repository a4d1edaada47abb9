/*
 * Adds one ledger line for a student or edits an existing one, and settles it when it is marked
 * paid. The opener hands over a LedgerLineScope and then calls FormCreate, which fills the lists
 * and, for an edit, reads the row through LoadLine. SaveLine checks the input and takes one of
 * three paths: insert, store a payment, or store the terms alone. Statements run on the shared
 * query DM->ZQueryRs, and the scope's callbacks let the ledger refresh. The paid state seen by
 * LoadLine is kept until saving, so that a payment made elsewhere in between is noticed.
 */
#include "finance/unitKeuanganMhs1.h"

#include "core/fillers.h"
#include "core/formats.h"
#include "core/helpers.h"
#include "core/refedit.h"
#include "core/session.h"
#include "core/unitDM.h"
#include "finance/inputfields.h"
#include "finance/ledgerline.h"
#include "finance/unitKeuanganMhs2.h"
#include "lookup/fieldslots.h"
#include "platform/dialogs.h"
#include "platform/guard.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>

#include <memory>

TfrmKeuanganMhs1 *frmKeuanganMhs1 = nullptr;

namespace {
// Column 0 is the id that gets stored, column 2 the name. The types for a new line carry
// PEMBAYARAN before the name, those for an existing line do not.
const QString kTypesAdd = QStringLiteral(
    "select f_jeniskeuangan_id,f_kodejeniskeuangan,  'PEMBAYARAN ' || upper(f_jeniskeuangan)  from "
    "tbl_jeniskeuangan   order by f_kodejeniskeuangan");
const QString kTypesEdit = QStringLiteral(
    "select f_jeniskeuangan_id, f_kodejeniskeuangan,  upper(f_jeniskeuangan)  from tbl_jeniskeuangan order by "
    "f_kodejeniskeuangan");
// The default account has to come first, because LoadLine falls back to index 0 when the line's
// account is not in this list.
const QString kAccounts = QStringLiteral(
    "select  f_rekeningbank_id, f_namabank  from tbl_rekeningbank where f_rekeningbank_id <> 0 order by f_default desc");
// The stored due date is read too, so that an edit keeps it.
const QString kLoad = QStringLiteral(
    " select f_keuangan_id, f_jeniskeuangan_id, f_mahasiswa_id,  f_tanggaltransaksi, f_tahunanggaran, f_thakad, "
    "f_semester, f_perkuliahan,  f_nilaisaldo, f_statuslunas, f_nomorkuitansi, f_rekeningbank_id,  f_keterangan, "
    "f_harga, f_tahap, f_totalsks, f_beasiswamhs_id,  f_userinput,  f_komputer, f_userlunas, f_tanggallunas, "
    "f_tagihanaktif,  f_userpengembalian, f_tanggalkembali, f_tglbatasbayar  from tbl_keuangan where f_keuangan_id "
    "= :id");
// :thakad fills both f_thakad and f_tahunanggaran, and :userinput both f_userinput and
// f_userlunas. The DD/MM/YYYY masks must keep matching the text that dateText makes.
const QString kInsert = QStringLiteral(
    " insert into tbl_keuangan(  f_jeniskeuangan_id, f_mahasiswa_id, f_tanggaltransaksi,  f_thakad, f_semester, "
    "f_perkuliahan, f_nilaisaldo,   f_keterangan,  f_userinput, f_komputer, f_userlunas,f_tahap, f_tahunanggaran, "
    "f_tagihanaktif, f_tglbatasbayar ) VALUES (  :jeniskeuangan_id, :mahasiswa_id, to_date(:tanggalinput "
    ",'DD/MM/YYYY'),  :thakad, :semester, :perkuliahan, :nilaisaldo,   :keterangan,  :userinput, :komputer, "
    ":userinput,:tahap, :thakad, :tagihanaktif,  to_date(:tanggalaktif ,'DD/MM/YYYY')  )");
const QString kPaidBy = QStringLiteral(
    "select f_nomorkuitansi, f_userlunas from tbl_keuangan where f_keuangan_id = cast(:id as integer)");
constexpr int kLastInstalment = 16;

QString dateText(const QDateEdit *edit) { return edit->date().toString(QStringLiteral("dd/MM/yyyy")); }
} // namespace

TfrmKeuanganMhs1::TfrmKeuanganMhs1(LedgerLineScope scope, QWidget *parent)
    : QDialog(parent), m_scope(std::move(scope)), m_instance(frmKeuanganMhs1, this)
{
    setupUi(this);
    setWindowFlag(Qt::Dialog);
    AttachAmountFilter(edtJumlah, this);
    plat::connectGuarded(btnSimpan, &QPushButton::clicked, this, &TfrmKeuanganMhs1::btnSimpanClick);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &TfrmKeuanganMhs1::btnKeluarClick);
    plat::connectGuarded(btnBeasiswa, &QToolButton::clicked, this, &TfrmKeuanganMhs1::btnBeasiswaClick);
    plat::connectGuarded(cmbJenis, &QComboBox::activated, this, &TfrmKeuanganMhs1::cmbJenisClick);
}

TfrmKeuanganMhs1::~TfrmKeuanganMhs1() = default;

// Switches the amount between plain digits for typing and grouped digits for reading. The base
// class result is returned, so the field still gets its focus events.
bool TfrmKeuanganMhs1::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edtJumlah && event->type() == QEvent::FocusIn)
        edtJumlahEnter();
    else if (watched == edtJumlah && event->type() == QEvent::FocusOut)
        edtJumlahExit();
    return QDialog::eventFilter(watched, event);
}

void TfrmKeuanganMhs1::edtJumlahEnter() { edtJumlah->setText(StripSeparators(edtJumlah->text())); }

void TfrmKeuanganMhs1::edtJumlahExit()
{
    // Separators are stripped before grouping, so text that is already grouped comes out the same:
    // "1,500,000" becomes 1500000 and then "1,500,000" again. An empty field stays empty instead
    // of turning into a zero.
    const QString digits = StripSeparators(edtJumlah->text()).trimmed();
    edtJumlah->setText(digits.isEmpty() ? QString() : FormatThousands(digits));
}

// The chosen award has no member of its own; it lives in the tag of btnBeasiswa, where SaveLine
// picks it up.
int TfrmKeuanganMhs1::AwardId() const { return FieldTag(btnBeasiswa); }
void TfrmKeuanganMhs1::SetAward(int id) { SetFieldTag(btnBeasiswa, id); }

// The lists are filled before LoadLine runs, because it selects entries in them by key or text.
// The dates and the active period set here are defaults: a new line keeps them, an existing one
// replaces them with its stored values.
void TfrmKeuanganMhs1::FormCreate()
{
    const QDate today = QDate::currentDate();
    edtTanggal->setDate(today);
    edtTglAktif->setDate(today);
    FillCombos();
    FillAcademicYearCombo(cmbThakad);
    FillSemesterCombo(cmbSemester, QStringLiteral("A"));
    FillLectureKinds(cmbPerkuliahan);
    SelectActiveSemester(cmbSemester, QStringLiteral("A"));
    SelectActiveLectureKind(cmbPerkuliahan, QStringLiteral("A"));
    SelectActiveYear(cmbThakad, QStringLiteral("A"));
    FillInstalments();
    SetAward(0);
    if (IsInsert()) {
        // A new line is inserted as a bill only: kInsert has no receipt, account or award column,
        // so the controls for them are hidden.
        for (QWidget *w : std::initializer_list<QWidget *>{cekLunas, edtNoKuitansi, lblNoKuitansi, cmbLokasiBayar,
                                                           lblLokasiBayar, btnBeasiswa})
            w->hide();
        cmbJenisClick();
    } else {
        // edtID holds the key from here on; loading, saving and the check after a refused payment
        // read it from there.
        edtID->setText(m_scope.lineId);
        LoadLine();
    }
}

void TfrmKeuanganMhs1::FillCombos()
{
    FillColumnCombo3(cmbJenis, IsInsert() ? kTypesAdd : kTypesEdit);
    ShowChosenName(cmbJenis);
    FillColumnCombo2(cmbLokasiBayar, kAccounts);
}

void TfrmKeuanganMhs1::FillInstalments()
{
    cmbTahap->clear();
    // The entries run from 0 to 16 without a gap, so an entry's index equals its number. SaveLine
    // relies on this when it stores currentIndex() as the instalment.
    for (int i = 0; i <= kLastInstalment; ++i)
        cmbTahap->addItem(QString::number(i));
    cmbTahap->setCurrentIndex(1);
}

void TfrmKeuanganMhs1::ProposeTariff()
{
    // No proposal: a new bill starts empty until the tariffs decide one (see the tariff setup).
}

// Shows the stored row and remembers whether it was already paid. It also runs again after a
// refused payment, so it must set the paid flags and the state of the controls anew each time.
void TfrmKeuanganMhs1::LoadLine()
{
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    OpenQuery(q, kLoad, {{QStringLiteral("id"), edtID->text()}});
    // When the row no longer exists, the fields and flags keep what they held.
    if (q->isEmpty())
        return;
    auto f = [q](const char *name) { return q->field(QString::fromLatin1(name)); };
    SelectComboByText(cmbThakad, f("f_thakad").asString());
    SelectColumnComboByKey(cmbSemester, f("f_semester").asString());
    // The lecture kind is stored from 1 and the list counts from 0: a stored 2 selects index 1,
    // and SaveLine adds the 1 back.
    cmbPerkuliahan->setCurrentIndex(int(f("f_perkuliahan").asInteger()) - 1);
    SelectColumnComboByKey(cmbJenis, f("f_jeniskeuangan_id").asString());
    // Type and amount are locked on an existing line, since LedgerLineTerms carries neither and a
    // change would not be stored.
    cmbJenis->setEnabled(false);
    edtJumlah->setText(FormatThousands(f("f_nilaisaldo").asString()));
    edtJumlah->setEnabled(false);
    // On an existing line edtTanggal means the payment date; on a new one it is the transaction
    // date.
    lblTanggal->setText(QStringLiteral("Tgl Lunas "));
    const QDateTime paid = f("f_tanggallunas").asDateTime();
    // A year of 1899 counts as no date, so the field keeps today's date from FormCreate.
    if (paid.isValid() && paid.date().year() != 1899)
        edtTanggal->setDate(paid.date());
    const QDateTime due = f("f_tglbatasbayar").asDateTime();
    if (due.isValid() && due.date().year() != 1899)
        edtTglAktif->setDate(due.date());
    SelectComboByText(cmbTahap, f("f_tahap").asString());
    edtKeterangan->setText(f("f_keterangan").asString());
    cekAktif->setChecked(f("f_tagihanaktif").asInteger() == 1);
    const bool paidLine = f("f_statuslunas").asInteger() == 1;
    m_loadedPaid = paidLine;
    // Only a paid line whose payer is recorded as H2H counts as paid by the bank; SaveLine passes
    // this on with the payment.
    m_loadedByBank = paidLine && f("f_userlunas").asString() == QLatin1String("H2H");
    cekLunas->setChecked(paidLine);
    cekLunas->setEnabled(!paidLine);  // a payment is not undone here
    edtNoKuitansi->setText(f("f_nomorkuitansi").asString());
    // an open line has no account yet: the default one (listed first) is proposed
    if (cmbLokasiBayar->selectByKey(0, f("f_rekeningbank_id").asString()) < 0 && cmbLokasiBayar->count() > 0)
        cmbLokasiBayar->setCurrentIndex(0);
    SetAward(int(f("f_beasiswamhs_id").asInteger()));
}

void TfrmKeuanganMhs1::SaveLine()
{
    if (cmbJenis->currentIndex() < 0) {
        ShowMessageBox(QStringLiteral("Jenis Transaksi Required"), 0);
        cmbJenis->setFocus();
        return;
    }
    if (edtJumlah->text().trimmed().isEmpty()) {
        ShowMessageBox(QStringLiteral("Jumlah Nominal Transaksi Required"), 0);
        edtJumlah->setFocus();
        return;
    }
    // The semester is loaded by key but stored as position plus one, so the list has to keep its
    // keys in the order 1, 2, 3.
    const LedgerLineTerms terms{.thakad = cmbThakad->currentText(),
                                .semester = cmbSemester->currentIndex() + 1,
                                .perkuliahan = cmbPerkuliahan->currentIndex() + 1,
                                .tahap = cmbTahap->currentIndex(),
                                .keterangan = edtKeterangan->text(),
                                .tagihanAktif = cekAktif->isChecked() ? 1 : 0,
                                .tanggalAktif = dateText(edtTglAktif)};
    {
        // This block ends before saved() is called, so the guard on the shared query is gone by
        // the time the ledger reloads.
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        if (IsInsert()) {
            q->close();
            q->setSql(kInsert);
            // Only the values that belong to a new line are bound here; the period, instalment,
            // remark, active flag and due date come from BindLedgerLineTerms.
            q->bind(QStringLiteral("jeniskeuangan_id"), cmbJenis->columnText(0))
                .bind(QStringLiteral("mahasiswa_id"), m_scope.studentId)
                .bind(QStringLiteral("tanggalinput"), dateText(edtTanggal))
                .bind(QStringLiteral("nilaisaldo"), StripSeparators(edtJumlah->text()).trimmed())
                .bind(QStringLiteral("userinput"), gUserName)
                .bind(QStringLiteral("komputer"), gComputerName);
            BindLedgerLineTerms(*q, terms);
            q->execute();
        } else if (cekLunas->isChecked()) {
            // A line loaded as paid also comes this way, because its box stays ticked and
            // disabled. The award is passed on this path alone, so it is stored only with a
            // payment.
            const bool paid = StoreLedgerLinePayment(*q, edtID->text(), terms,
                                                     {.receipt = edtNoKuitansi->text(),
                                                      .accountId = cmbLokasiBayar->columnText(0),
                                                      .date = dateText(edtTanggal),
                                                      .user = gUserName,
                                                      .computer = gComputerName,
                                                      .awardId = AwardId(),
                                                      .loadedPaid = m_loadedPaid,
                                                      .loadedByBank = m_loadedByBank});
            // False means a refusal only for a line that was open when loaded. The dialog then
            // stays open and saved() is not called.
            if (!paid && !m_loadedPaid) {
                RefusePaidElsewhere();
                return;
            }
        } else {
            StoreLedgerLineTerms(*q, edtID->text(), terms);
        }
    }
    if (m_scope.saved)
        m_scope.saved();
    QApplication::processEvents();
    accept();
}

// Lets the user pick an award to pay with. The picker is owned here and destroyed on return, so
// the modal call must last until it is closed.
void TfrmKeuanganMhs1::btnBeasiswaClick()
{
    auto picker = std::make_unique<TfrmKeuanganMhs2>(m_scope.studentId, this);
    connect(picker.get(), &TfrmKeuanganMhs2::awardChosen, this,
            [this](int awardId, const QString &name, const QString &amount) {
                // The award's name replaces the remark. The amount is only shown: neither the
                // terms nor the payment data in SaveLine include it.
                edtKeterangan->setText(name);
                SetAward(awardId);
                edtJumlah->setText(amount);
            });
    picker->FormCreate();
    picker->adjustSize();
    // Subtracting half the picker's size centres it: 400 by 300 on a 1920 by 1040 area starting at
    // 0,0 lands at 760,370.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        picker->move(screen->availableGeometry().center() - picker->rect().center());
    plat::dialogs().showModal(picker.get());
}

// Asks the database again who paid, because the dialog still shows the line as it was loaded. An
// empty answer means the row has been removed.
void TfrmKeuanganMhs1::RefusePaidElsewhere()
{
    {
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        OpenQuery(q, kPaidBy, {{QStringLiteral("id"), edtID->text()}});
        const QString text = q->isEmpty()
            ? QStringLiteral("Transaksi (REF ID %1) sudah tidak ada").arg(edtID->text())
            : QStringLiteral("Transaksi ini sudah dilunasi oleh %1 dengan No Bukti %2")
                  .arg(q->field(QStringLiteral("f_userlunas")).asString(),
                       q->field(QStringLiteral("f_nomorkuitansi")).asString());
        ShowMessageBox(text, 0);
    }
    // Reloading ticks and locks the paid box and sets m_loadedPaid, so a further save is treated
    // as an edit of a paid line.
    LoadLine();
    if (m_scope.reload)
        m_scope.reload();
}
