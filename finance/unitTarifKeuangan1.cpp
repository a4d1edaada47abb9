/*
 * Edits the eight amounts of one tariff row; the cohort is shown but cannot be changed. The
 * constructor builds the fields and tells the base class which column and parameter belong to
 * each, and the base class then loads and saves through the two statements. Around that, this
 * class keeps blank amounts out: a blank becomes 0 after loading, on leaving a field and just
 * before saving.
 */
#include "finance/unitTarifKeuangan1.h"

#include "core/unitDM.h"
#include "finance/inputfields.h"
#include "finance/tariffbrowse.h"
#include "platform/guard.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmSetupTarifKeuangan1 *frmSetupTarifKeuangan1 = nullptr;

namespace tariflama1 {
// The row is the browse's current row, by its key: the choices above the list may show
// another programme or class list by now.
const QString kLoad = QStringLiteral("select * from tbl_tarifkeuanganlama  where f_tarifkeuanganlama_id = cint4(:id)");
// Each placeholder except :id has to match a parameter name given to Field() in the constructor.
// The cohort is absent, so saving cannot move a row to another one.
const QString kUpdate = QStringLiteral(
    "update tbl_tarifkeuanganlama set f_ukt = cast(:ukt as numeric),f_registrasi = cast(:registrasi as numeric), "
    "f_uksm = cast(:uksm as numeric), f_cuti = cast(:cuti as numeric), f_sks = cast(:sks as numeric), f_un = "
    "cast(:un as numeric), f_spp = cast(:spp as numeric), f_tarifsemesterpendek = cast(:tarifsemesterpendek as "
    "numeric)  where f_tarifkeuanganlama_id = cint4(:id)");

// Leaving an amount field empty puts 0 back.
class AmountExit : public QObject {
public:
    // The dialog is the parent, so the filter is deleted with it and needs no other owner.
    explicit AmountExit(TfrmSetupTarifKeuangan1 *dialog) : QObject(dialog), m_dialog(dialog) {}
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusOut)
            if (auto *edit = qobject_cast<QLineEdit *>(watched))
                m_dialog->edtUKTExit(edit);
        // The event is passed on, not consumed, so the field still handles its own loss of focus.
        return QObject::eventFilter(watched, event);
    }

private:
    TfrmSetupTarifKeuangan1 *m_dialog;
};
} // namespace tariflama1

TfrmSetupTarifKeuangan1::TfrmSetupTarifKeuangan1(EditorOpening opening)
    : TRefEdit(std::move(opening)), m_instance(frmSetupTarifKeuangan1, this)
{
    setObjectName(QStringLiteral("frmSetupTarifKeuangan1"));
    setWindowTitle(QStringLiteral("Edit Tarif Keuangan Mahasiswa"));
    auto *form = new QFormLayout;
    // Takes the member pointer by reference and sets it, so all add() calls have to come before
    // the first use of AmountFields().
    auto add = [&](QLineEdit *&edit, const char *name, const QString &label) {
        edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(name));
        form->addRow(label, edit);
    };
    add(edtAngkatan, "edtAngkatan", QStringLiteral("ANGKATAN"));
    edtAngkatan->setReadOnly(true);
    add(edtUKT, "edtUKT", QStringLiteral("UKT"));
    add(edtRegistasi, "edtRegistasi", QStringLiteral("REGISTRASI"));
    add(edtUKSM, "edtUKSM", QStringLiteral("UKSM"));
    add(edtCuti, "edtCuti", QStringLiteral("CUTI"));
    add(edtSKS, "edtSKS", QStringLiteral("SKS"));
    add(edtSPP, "edtSPP", QStringLiteral("SPP"));
    add(edtUjianNegara, "edtUjianNegara", QStringLiteral("UJIAN NEGARA"));
    add(edtSemesterPendek, "edtSemesterPendek", QStringLiteral("SEMESTER PENDEK"));
    LayOutTariffDialog(this, form, btnSimpan, btnKeluar);
    ConnectButtons();

    auto *exit = new tariflama1::AmountExit(this);
    for (QLineEdit *edit : AmountFields()) {
        edit->setText(QStringLiteral("0"));
        edit->setAlignment(Qt::AlignRight);
        AttachAmountFilter(edit, exit);
    }
    Configure({.loadSql = tariflama1::kLoad,
               .updateSql = tariflama1::kUpdate,
               .keyParam = QStringLiteral("id"),
               .missingRow = MissingRecordWarning(QString()),
               .table = QStringLiteral("tbl_tarifkeuanganlama")});
    // The cohort gets no parameter name because kUpdate has no placeholder for it.
    Field(edtAngkatan, QStringLiteral("f_angkatan"), QString());
    Field(edtUKT, QStringLiteral("f_ukt"), QStringLiteral("ukt"));
    Field(edtRegistasi, QStringLiteral("f_registrasi"), QStringLiteral("registrasi"));
    Field(edtUKSM, QStringLiteral("f_uksm"), QStringLiteral("uksm"));
    Field(edtCuti, QStringLiteral("f_cuti"), QStringLiteral("cuti"));
    Field(edtSKS, QStringLiteral("f_sks"), QStringLiteral("sks"));
    Field(edtSPP, QStringLiteral("f_spp"), QStringLiteral("spp"));
    Field(edtUjianNegara, QStringLiteral("f_un"), QStringLiteral("un"));
    Field(edtSemesterPendek, QStringLiteral("f_tarifsemesterpendek"), QStringLiteral("tarifsemesterpendek"));
}

// The one list of amounts for the setup, the load and the save. A new amount needs an entry here,
// a Field() call and a placeholder in kUpdate; the cohort stays out, as it must not be set to 0.
QList<QLineEdit *> TfrmSetupTarifKeuangan1::AmountFields() const
{
    return {edtUKT, edtRegistasi, edtUKSM, edtCuti, edtSKS, edtSPP, edtUjianNegara, edtSemesterPendek};
}

// Runs after the base class has filled the fields, so a column that came back blank shows 0.
void TfrmSetupTarifKeuangan1::LoadRecord()
{
    TRefEdit::LoadRecord();
    for (QLineEdit *edit : AmountFields())
        edtUKTExit(edit);
}

// Serves all eight amounts, not just UKT. Text of spaces alone counts as empty and becomes 0,
// while "12" is left as it is.
void TfrmSetupTarifKeuangan1::edtUKTExit(QLineEdit *edit)
{
    if (edit->text().trimmed().isEmpty())
        edit->setText(QStringLiteral("0"));
}

// The zeros have to be in place before the base class saves, since an empty text cannot be cast to
// numeric in the update.
void TfrmSetupTarifKeuangan1::SaveRecord()
{
    // A field emptied just before the click reads 0, as it would once left.
    for (QLineEdit *edit : AmountFields())
        edtUKTExit(edit);
    TRefEdit::SaveRecord();
}
