/*
 * Shows one bill and either records its payment or takes the payment back. FormCreate loads the
 * bill named by m_opening.key and sets the tick and the cancel button from its paid state; it has
 * to run before the dialog is shown, as the constructor only builds the widgets. Both writes take
 * the bill's id from the hidden edtID. Saving goes through StoreApplicantPayment and cancelling
 * through a conditional update, and after a write the m_opening.Saved() callback lets the opener
 * reload before the dialog closes.
 */
#include "admissions/unitEditTagihanCamaru1.h"

#include "admissions/intakeoffice.h"
#include "core/fillers.h"
#include "core/helpers.h"
#include "core/session.h"
#include "core/unitDM.h"
#include "platform/columncombo.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/query.h"

#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmEditTagihanCamaru1 *frmEditTagihanCamaru1 = nullptr;

namespace {
// Of these columns FormCreate reads only the id, type, instalment, receipt number, amount and paid
// state.
const QString kSet1Row = QStringLiteral(
    "select f_keuangan_id, f_kodereferensi, f_jeniskeuangan_id, f_camaru_id, f_tanggaltransaksi, f_tahunanggaran, "
    "f_thakad, f_semester, f_perkuliahan, f_nilaisaldo, f_statuslunas, f_nomorkuitansi, f_rekeningbank_id, "
    "f_keterangan, f_harga, f_tahap, f_totalsks, f_beasiswamhs_id, f_userinput, f_komputer, f_userlunas, "
    "f_tanggallunas, f_userpengembalian, f_tanggalkembali, f_tagihanaktif, f_islock, f_tglbatasbayar, "
    "f_kodejeniskeuangan, f_namapendek, f_jeniskeuangan, f_npm, f_nama, f_progdi_id, f_angkatan, f_nomorformulir, "
    "f_daftarkelas_id from v_keuanganmaba where f_keuangan_id = :id");
// No account is the account row 0 (the column is never NULL). Only while the line is still the
// applicant's: once he is re-registered it is his student's first bill, paid.
const QString kSet1Unpaid = QStringLiteral(
    "update tbl_keuangan set    f_userlunas = :userlunas, f_tanggallunas = null,     f_statuslunas= 0,  "
    "f_nomorkuitansi= :nomorkuitansi,        f_rekeningbank_id= 0,    f_tagihanaktif = 1, f_tahunanggaran = '', "
    "f_komputer = :komputer  where f_keuangan_id = :id and fn_kuncikeuangan(ARRAY[f_keuangan_id::bigint]) and f_mahasiswa_id is null");
// Shown when kSet1Unpaid changes no row, which is what its test on f_mahasiswa_id gives once the
// line belongs to a student.
const QString kSet1AlreadyStudent = QStringLiteral(
    "Calon Mahasiswa Sudah Daftar Ulang, Tagihan Ini Sudah Menjadi Tagihan Mahasiswa: Pelunasannya Tidak Dapat "
    "Dibatalkan Di Sini");
const QString kSet1NoReceipt = QStringLiteral("Nomor Bukti Wajib Di Entri");
const QString kSet1NotTicked = QStringLiteral("Beri Tanda Centang Pada Status Lunas");
const QString kSet1ConfirmUnpay = QStringLiteral("Anda Yakin Ingin Membatalkan Pelunasan Transaksi ini ? ");

// The edit comes back without a parent; adding it to a form row gives it one, and an edit outside
// the layout needs one set by hand.
QLineEdit *set1Edit(const char *name, bool readOnly)
{
    auto *edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    edit->setReadOnly(readOnly);
    return edit;
}
}  // namespace

TfrmEditTagihanCamaru1::TfrmEditTagihanCamaru1(EditorOpening opening, QWidget *parent)
    : QDialog(parent), m_opening(std::move(opening)), m_instance(frmEditTagihanCamaru1, this)
{
    setObjectName(QStringLiteral("frmEditTagihanCamaru1"));
    setWindowTitle(QStringLiteral("Edit Data Tagihan"));
    auto *layout = new QVBoxLayout(this);
    auto *group = new QGroupBox(QStringLiteral("Transaksi Keuangan Mahasiswa"));
    auto *form = new QFormLayout(group);
    // Type, instalment and amount are shown read-only. What the user enters is the receipt number,
    // date, account and tick.
    edtJenisTagihan = set1Edit("edtJenisTagihan", true);
    form->addRow(QStringLiteral("Jenis Tagihan"), edtJenisTagihan);
    edtCicilan = set1Edit("edtCicilan", true);
    form->addRow(QStringLiteral("Cicilan Ke"), edtCicilan);
    edtNoKuitansi = set1Edit("edtNoKuitansi", false);
    form->addRow(QStringLiteral("No Bukti"), edtNoKuitansi);
    edtJumlah = set1Edit("edtJumlah", true);
    form->addRow(QStringLiteral("Jumlah"), edtJumlah);
    edtTanggal = new QDateEdit;
    edtTanggal->setObjectName(QStringLiteral("edtTanggal"));
    edtTanggal->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edtTanggal->setCalendarPopup(true);
    form->addRow(QStringLiteral("Tgl Lunas"), edtTanggal);
    cmbLokasiBayar = new plat::ColumnComboBox;
    cmbLokasiBayar->setObjectName(QStringLiteral("cmbLokasiBayar"));
    form->addRow(QStringLiteral("Lokasi Bayar"), cmbLokasiBayar);
    cekLunas = new QCheckBox(QStringLiteral("Lunas"));
    cekLunas->setObjectName(QStringLiteral("cekLunas"));
    form->addRow(QString(), cekLunas);
    // Kept out of the layout, so owned by the dialog here.
    edtID = set1Edit("edtID", true);
    edtID->setParent(this);
    edtID->hide();
    layout->addWidget(group);
    auto *buttons = new QHBoxLayout;
    btnSimpan = new QPushButton(QStringLiteral("&Simpan"));
    btnSimpan->setObjectName(QStringLiteral("btnSimpan"));
    btnBatalLunas = new QPushButton(QStringLiteral("Batalkan Pelunasan"));
    btnBatalLunas->setObjectName(QStringLiteral("btnBatalLunas"));
    btnKeluar = new QPushButton(QStringLiteral("&Tutup"));
    btnKeluar->setObjectName(QStringLiteral("btnKeluar"));
    buttons->addWidget(btnSimpan);
    buttons->addWidget(btnBatalLunas);
    buttons->addWidget(btnKeluar);
    layout->addLayout(buttons);

    plat::connectGuarded(btnSimpan, &QPushButton::clicked, this, &TfrmEditTagihanCamaru1::btnSimpanClick);
    plat::connectGuarded(btnBatalLunas, &QPushButton::clicked, this, &TfrmEditTagihanCamaru1::btnBatalLunasClick);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &TfrmEditTagihanCamaru1::btnKeluarClick);
}

void TfrmEditTagihanCamaru1::FillBankAccounts() { FillColumnCombo2(cmbLokasiBayar, kApplicantPaymentAccounts); }

void TfrmEditTagihanCamaru1::FormCreate()
{
    FillBankAccounts();
    // Today is proposed as the payment date, and the user may change it before saving.
    edtTanggal->setDate(QDate::currentDate());
    const QString id = m_opening.key;
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    OpenQuery(q, kSet1Row, {{QStringLiteral("id"), id}});
    // Without a row edtID stays empty, so both writing buttons are taken away and the dialog can
    // only be closed.
    if (q->isEmpty()) {
        btnSimpan->setEnabled(false);
        btnBatalLunas->hide();
        return;
    }
    edtID->setText(q->field(QStringLiteral("f_keuangan_id")).asString());
    edtJenisTagihan->setText(q->field(QStringLiteral("f_jeniskeuangan")).asString());
    edtCicilan->setText(q->field(QStringLiteral("f_tahap")).asString());
    edtNoKuitansi->setText(q->field(QStringLiteral("f_nomorkuitansi")).asString());
    // The thousands format is for display only; the amount is never read back from this field for
    // a write.
    edtJumlah->setText(FormatThousands(q->field(QStringLiteral("f_nilaisaldo")).asString()));
    // Only the value 1 counts as paid. With 0 the box starts unticked and the cancel button is
    // hidden, so the user has to tick it before saving; with 1 it starts ticked and the cancel
    // button appears.
    const bool paid = q->field(QStringLiteral("f_statuslunas")).asInteger() == 1;
    cekLunas->setChecked(paid);
    btnBatalLunas->setVisible(paid);
}

// Both checks come before the write, and a failed one leaves the dialog open with the entries
// kept.
void TfrmEditTagihanCamaru1::btnSimpanClick()
{
    if (edtNoKuitansi->text().trimmed().isEmpty()) {
        ShowMessageBox(kSet1NoReceipt, 0);
        return;
    }
    // Saving only ever records a payment. Clearing the tick does not undo one; that is the work of
    // btnBatalLunasClick.
    if (!cekLunas->isChecked()) {
        ShowMessageBox(kSet1NotTicked, 0);
        return;
    }
    {
        // The inner block ends the use of the shared query before Saved() runs, because the
        // callback searches again and loads the bills through the same DM->ZQueryRs.
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        // The date goes over as day/month/year text, so 5 March is sent as 05/03 and the year.
        // Column 0 of the account list is taken as the account id.
        StoreApplicantPayment(*q, edtID->text(),
                              {.user = gUserName,
                               .date = edtTanggal->date().toString(QStringLiteral("dd/MM/yyyy")),
                               .receipt = edtNoKuitansi->text(),
                               .accountId = cmbLokasiBayar->columnText(0),
                               .computer = gComputerName});
    }
    // Runs only after the payment has been stored, so the opener's reload can show it.
    m_opening.Saved();
    accept();
}

void TfrmEditTagihanCamaru1::btnBatalLunasClick()
{
    // A cancel button: the dialog closes whatever the answer.
    if (plat::dialogs().confirm(QStringLiteral("Confirm"), kSet1ConfirmUnpay)) {
        // The paying user and the receipt number are blanked, while the computer column takes the
        // name of the machine that cancels. The returned row count tells whether the conditions in
        // the statement let the change through.
        const int unpaid = ExecuteStatement(kSet1Unpaid, {{QStringLiteral("userlunas"), QStringLiteral("")},
                                                          {QStringLiteral("nomorkuitansi"), QStringLiteral("")},
                                                          {QStringLiteral("komputer"), gComputerName},
                                                          {QStringLiteral("id"), edtID->text()}});
        // With no row changed there is nothing to reload, so the user gets the reason and Saved()
        // is not called.
        if (unpaid == 0)
            ShowMessageBox(kSet1AlreadyStudent, 0);
        else
            m_opening.Saved();
    }
    // A successful cancellation ends in reject() as well: the opener learns of the change through
    // Saved(), not through the dialog's result.
    reject();
}
