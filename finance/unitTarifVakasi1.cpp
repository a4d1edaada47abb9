/*
 * Edits one day band, for a new row or an existing one. The constructor builds the inputs and
 * tells the base which statement loads the row and which column belongs to which input. SaveRecord
 * then sends the inputs together with the scope received from the browse to a server function, and
 * closes the dialog once that has succeeded.
 */
#include "finance/unitTarifVakasi1.h"

#include "core/helpers.h"
#include "core/unitDM.h"
#include "finance/inputfields.h"
#include "finance/tariffbrowse.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TfrmTarifVakasi1 *frmTarifVakasi1 = nullptr;

namespace tarifvakasi1 {
const QString kLoad = QStringLiteral("select *  from tbl_tarifvakasi where f_tarifvakasi_id = cint4(:id)");
// One function serves both adding and changing: idvakasi is 0 for a new band and the row's key for
// an existing one.
const QString kSave = QStringLiteral(
    "select fn_prosestarifvakasi(cint4(:idvakasi), cint2(:jenisujian), cint4(:progdi_id),  cint2(:daftarkelas_id),  "
    "cint4(:awal), cint4(:akhir) , cast(:tarif as numeric))");
} // namespace tarifvakasi1

TfrmTarifVakasi1::TfrmTarifVakasi1(EditorOpening opening, VakasiScope scope)
    : TRefEdit(std::move(opening)), m_scope(std::move(scope)), m_instance(frmTarifVakasi1, this)
{
    setObjectName(QStringLiteral("frmTarifVakasi1"));
    setWindowTitle(QStringLiteral("Edit Tarif Vakasi"));
    auto *form = new QFormLayout;
    edtHariKe1 = new QSpinBox(this);
    edtHariKe1->setObjectName(QStringLiteral("edtHariKe1"));
    edtHariKe2 = new QSpinBox(this);
    edtHariKe2->setObjectName(QStringLiteral("edtHariKe2"));
    // A spin box stops at 99 unless told otherwise, which would cut a stored day such as 120 down
    // to 99 when it is loaded.
    for (QSpinBox *spin : {edtHariKe1, edtHariKe2})
        spin->setRange(0, 9999);
    edtTarif = new QLineEdit(this);
    edtTarif->setObjectName(QStringLiteral("edtTarif"));
    AttachAmountFilter(edtTarif);
    form->addRow(QStringLiteral("HARI KE"), edtHariKe1);
    form->addRow(QStringLiteral("SD HARI"), edtHariKe2);
    form->addRow(QStringLiteral("TARIF"), edtTarif);
    // The two buttons are not created in this constructor, so this call has to come before the tab
    // order and ConnectButtons.
    LayOutTariffDialog(this, form, btnSimpan, btnKeluar);
    setTabOrder(edtHariKe1, edtHariKe2);
    setTabOrder(edtHariKe2, edtTarif);
    setTabOrder(edtTarif, btnSimpan);
    setTabOrder(btnSimpan, btnKeluar);
    ConnectButtons();
    Configure({.loadSql = tarifvakasi1::kLoad,
               .keyParam = QStringLiteral("id"),
               .missingRow = MissingRecordWarning(QString()),
               .table = QStringLiteral("tbl_tarifvakasi")});
    Field(edtHariKe1, QStringLiteral("f_batasawal"), QString());
    Field(edtHariKe2, QStringLiteral("f_batasakhir"), QString());
    Field(edtTarif, QStringLiteral("f_tarifvakasi"), QString());
}

void TfrmTarifVakasi1::SaveRecord()
{
    // Only a missing rate is caught here, and the focus goes back to it; the order of the two days
    // is left to the server.
    if (edtTarif->text().trimmed().isEmpty()) {
        ShowMessageBox(QStringLiteral("tarif vakasi belum dimasukkan"), 0);
        edtTarif->setFocus();
        return;
    }
    // A refused band (inverted, overlapping) ends here with the server's reason: the dialog stays.
    ExecuteStatement(tarifvakasi1::kSave, {{QStringLiteral("idvakasi"), IsInsert() ? QStringLiteral("0") : Opening().key},
                                           {QStringLiteral("jenisujian"), m_scope.examKind},
                                           {QStringLiteral("progdi_id"), m_scope.programmeKey},
                                           {QStringLiteral("daftarkelas_id"), m_scope.classListKey},
                                           {QStringLiteral("awal"), edtHariKe1->value()},
                                           {QStringLiteral("akhir"), edtHariKe2->value()},
                                           {QStringLiteral("tarif"), edtTarif->text().trimmed()}});
    // Saved is reported before accept ends the dialog, and neither is reached when the statement
    // throws.
    Opening().Saved();
    accept();
}
