/*
 * Offers a student's awards with the balance left on each and sends the chosen award and amount
 * back by signal. FormCreate must run after construction to fill the list; each choice then
 * refreshes the balance that btnSimpanClick checks the amount against. Nothing is stored here.
 */
#include "finance/unitKeuanganMhs2.h"

#include "core/fillers.h"
#include "core/helpers.h"
#include "finance/inputfields.h"
#include "platform/guard.h"

TfrmKeuanganMhs2 *frmKeuanganMhs2 = nullptr;

namespace {
// The student id is bound, not pasted into the statement.
const QString kAwards = QStringLiteral(
    " select f_beasiswamhs_id, f_kodebeasiswa, f_namabeasiswa, fn_sisabeasiswamhs(f_beasiswamhs_id) as saldo from "
    "v_beasiswamhs where f_mahasiswa_id = cint8(:mahasiswa_id) ");

// Makes grouped text comparable as a number: "1,500,000" gives 1500000, and empty text gives 0.
qint64 wholeNumber(const QString &text)
{
    const QString digits = StripSeparators(text).trimmed();
    return digits.isEmpty() ? 0 : StrToIntOrZero(digits);
}
} // namespace

TfrmKeuanganMhs2::TfrmKeuanganMhs2(QString studentId, QWidget *parent)
    : QDialog(parent), m_studentId(std::move(studentId)), m_instance(frmKeuanganMhs2, this)
{
    setupUi(this);
    setWindowFlag(Qt::Dialog);
    edtSaldo->setStyleSheet(QStringLiteral("background: #d4d0c8"));
    AttachAmountFilter(edtJumlah);
    plat::connectGuarded(cmbBeasiswa, &QComboBox::activated, this, &TfrmKeuanganMhs2::cmbBeasiswaClick);
    plat::connectGuarded(btnSimpan, &QPushButton::clicked, this, &TfrmKeuanganMhs2::btnSimpanClick);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &TfrmKeuanganMhs2::btnKeluarClick);
}

TfrmKeuanganMhs2::~TfrmKeuanganMhs2() = default;

void TfrmKeuanganMhs2::FormCreate()
{
    FillColumnCombo4(cmbBeasiswa, kAwards, {{QStringLiteral("mahasiswa_id"), m_studentId}});
    // Called once by hand, because filling the list does not emit activated and the balance would
    // not show for the entry selected at the start.
    cmbBeasiswaClick();
}

void TfrmKeuanganMhs2::cmbBeasiswaClick()
{
    // Column 3 is the saldo of kAwards, the balance left on the award.
    const QString saldo = cmbBeasiswa->columnText(3);
    edtSaldo->setText(saldo.isEmpty() ? QString() : FormatThousands(saldo));
}

void TfrmKeuanganMhs2::btnSimpanClick()
{
    if (cmbBeasiswa->currentIndex() < 0) {
        ShowMessageBox(QStringLiteral("Belum Ada Beasiswa Yg Dipilih"), 0);
        return;
    }
    if (edtJumlah->text().trimmed().isEmpty()) {
        ShowMessageBox(QStringLiteral("Nilai Saldo Yang Akan dipakai belum diInput !!!"), 0);
        return;
    }
    // Using the whole balance is allowed: with 500,000 left, 500,000 passes and 500,001 is
    // refused.
    if (wholeNumber(edtJumlah->text()) > wholeNumber(edtSaldo->text())) {
        ShowMessageBox(QStringLiteral("Nilai Saldo Yang Akan dipakai TIDAK BOLEH LEBIH BESAR dari Beasiswa yg diterima !!!"), 0);
        return;
    }
    // The amount goes back as typed: the line dialog only shows it.
    emit awardChosen(cmbBeasiswa->columnText(0).toInt(), cmbBeasiswa->columnText(2), edtJumlah->text());
    accept();
}
