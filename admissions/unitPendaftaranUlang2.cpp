/*
 * Stores one hand-entered bill for the applicant whose id is m_opening.key. FormCreate fills the
 * list of bill types and has to run before the dialog is shown. Button1Click then inserts the
 * chosen type, the amount and the active flag, calls m_opening.Saved() so that the opener can
 * search again, and closes.
 */
#include "admissions/unitPendaftaranUlang2.h"

#include "core/fillers.h"
#include "core/helpers.h"
#include "core/keyfilters.h"
#include "core/session.h"
#include "platform/columncombo.h"
#include "platform/guard.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmPendaftaranUlang2 *frmPendaftaranUlang2 = nullptr;

namespace {
// The id has to stay the first column, because Button1Click reads it with columnText(0). The last
// column builds a label: a type named "Seragam" becomes "TAGIHAN SERAGAM".
const QString kManTypes = QStringLiteral(
    "select f_jeniskeuangan_id, f_kodejeniskeuangan,'TAGIHAN ' || upper(f_jeniskeuangan)  from tbl_jeniskeuangan order "
    "by f_kodejeniskeuangan");
// The reference, period and instalment come from the applicant (insert trigger); the audit
// columns name who entered it.
const QString kManInsert = QStringLiteral(
    "insert into tbl_keuangan(f_jeniskeuangan_id, f_camaru_id, f_tanggalinput, f_nilaisaldo, f_tagihanaktif, "
    "f_userinput, f_komputer)    values (:jeniskeuangan_id, :camaru_id, CURRENT_DATE, :nilaisaldo ,:tagihanaktif, "
    ":userinput, :komputer)");
}  // namespace

TfrmPendaftaranUlang2::TfrmPendaftaranUlang2(EditorOpening opening, QWidget *parent)
    : QDialog(parent), m_opening(std::move(opening)), m_instance(frmPendaftaranUlang2, this)
{
    setObjectName(QStringLiteral("frmPendaftaranUlang2"));
    setWindowTitle(QStringLiteral("Entri Tagihan Camaru Manual"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    cmbTagihan = new plat::ColumnComboBox;
    cmbTagihan->setObjectName(QStringLiteral("cmbTagihan"));
    cmbTagihan->setMinimumWidth(260);
    form->addRow(QStringLiteral("JENIS TAGIHAN"), cmbTagihan);
    edtTagihan = new QLineEdit(QStringLiteral("0"));
    edtTagihan->setObjectName(QStringLiteral("edtTagihan"));
    form->addRow(QStringLiteral("JUMLAH"), edtTagihan);
    isTagihanAktif = new QCheckBox(QStringLiteral("Tagihan Aktif"));
    isTagihanAktif->setObjectName(QStringLiteral("isTagihanAktif"));
    isTagihanAktif->setChecked(true);
    form->addRow(QString(), isTagihanAktif);
    layout->addLayout(form);
    auto *buttons = new QHBoxLayout;
    Button1 = new QPushButton(QStringLiteral("Simpan"));
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("Batal"));
    Button2->setObjectName(QStringLiteral("Button2"));
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    layout->addLayout(buttons);
    plat::connectGuarded(Button1, &QPushButton::clicked, this, &TfrmPendaftaranUlang2::Button1Click);
    plat::connectGuarded(Button2, &QPushButton::clicked, this, &TfrmPendaftaranUlang2::Button2Click);
}

void TfrmPendaftaranUlang2::FormCreate()
{
    FillColumnCombo3(cmbTagihan, kManTypes);
    // The first type is preselected, so a choice is in place from the start unless there are no
    // types at all.
    if (cmbTagihan->count() > 0)
        cmbTagihan->setCurrentIndex(0);
}

void TfrmPendaftaranUlang2::Button1Click()
{
    // A blank amount stores nothing and leaves the dialog open, without a message.
    if (edtTagihan->text().trimmed().isEmpty())
        return;
    // The applicant comes from the opening and not from a field, so the user cannot change whose
    // bill it is. The tick is stored as 1 or 0, and the entry date is the database's CURRENT_DATE,
    // not this computer's clock.
    ExecuteStatement(kManInsert, {{QStringLiteral("jeniskeuangan_id"), cmbTagihan->columnText(0)},
                                  {QStringLiteral("camaru_id"), m_opening.key},
                                  {QStringLiteral("nilaisaldo"), edtTagihan->text()},
                                  {QStringLiteral("tagihanaktif"), isTagihanAktif->isChecked() ? 1 : 0},
                                  {QStringLiteral("userinput"), gUserName},
                                  {QStringLiteral("komputer"), gComputerName}});
    // Called after the insert, while the dialog is still open, so the opener's new search already
    // finds the bill.
    m_opening.Saved();
    accept();
}
