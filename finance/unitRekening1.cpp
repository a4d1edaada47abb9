/*
 * Edits one bank account and keeps at most one of them marked as default. TRefEdit loads and saves
 * through the SQL given in Configure; this class adds the two values that are not plain text
 * fields, the key and the default mark. After an accepted save of a default account, SaveRecord
 * takes the mark off the others.
 */
#include "finance/unitRekening1.h"

#include "core/forminstance.h"
#include "core/unitDM.h"
#include "finance/inputfields.h"

TfrmRekening1 *frmRekening1 = nullptr;

namespace {
const QString kLoad = QStringLiteral("SELECT * FROM tbl_rekeningbank WHERE f_rekeningbank_id = :rekeningbank_id");
const QString kInsert = QStringLiteral(
    "INSERT INTO tbl_rekeningbank( f_rekeningbank_id, f_namabank, f_nomorrekening, f_default) VALUES                  "
    "(:rekeningbank_id, :namabank, :nomorrekening, :default)");
const QString kUpdate = QStringLiteral(
    "UPDATE tbl_rekeningbank SET  f_namabank =:namabank, f_nomorrekening =:nomorrekening, f_default =:default WHERE "
    "f_rekeningbank_id =:rekeningbank_id");
// The saved account is left out by its key, so its own mark stays.
const QString kClearOthers =
    QStringLiteral("UPDATE  tbl_rekeningbank set f_default = 0 WHERE f_rekeningbank_id <> :rekeningbank_id");
} // namespace

TfrmRekening1::TfrmRekening1(EditorOpening opening) : TRefEdit(std::move(opening)), m_instance(frmRekening1, this)
{
    setupUi(this);
    ConnectButtons();
    Configure({.loadSql = kLoad,
               .insertSql = kInsert,
               .updateSql = kUpdate,
               .keyParam = QStringLiteral("rekeningbank_id"),
               .missingRow = MissingRecordWarning(QString())});
    Require(edtNamaBank, QStringLiteral("Nama Bank Required"));
    // Ties the box to a column for loading and to a parameter for saving; the parameter name must
    // occur in both kInsert and kUpdate.
    Field(edtNamaBank, QStringLiteral("f_namabank"), QStringLiteral("namabank"));
    Field(edtNoRekening, QStringLiteral("f_nomorrekening"), QStringLiteral("nomorrekening"));
}

void TfrmRekening1::FormCreate()
{
    setTabOrder(edtUrutan, edtNamaBank);
    setTabOrder(edtNamaBank, edtNoRekening);
    setTabOrder(edtNoRekening, btnSimpan);
    setTabOrder(btnSimpan, btnKeluar);
    TRefEdit::FormCreate();
}

void TfrmRekening1::ShowRecord(const plat::Query &q)
{
    TRefEdit::ShowRecord(q);
    edtUrutan->setValue(int(q.field(QStringLiteral("f_rekeningbank_id")).asInteger()));
    // kUpdate finds its row by this number, so changing it on a loaded account would write to
    // another row or to none.
    edtUrutan->setEnabled(false);
    cekDefault->setChecked(q.field(QStringLiteral("f_default")).asInteger() == 1);
}

void TfrmRekening1::BindValues(plat::Query &q)
{
    // The base call takes the fields registered in the constructor; the key and the mark are bound
    // here because they come from a number box and a check box.
    TRefEdit::BindValues(q);
    q.bind(QStringLiteral("rekeningbank_id"), edtUrutan->value());
    q.bind(QStringLiteral("default"), cekDefault->isChecked() ? 1 : 0);
}

void TfrmRekening1::SaveRecord()
{
    // Both values are taken before the base call, so the step after it works with what was on the
    // form when the save began.
    const bool isDefault = cekDefault->isChecked();
    const int key = edtUrutan->value();
    TRefEdit::SaveRecord();
    // A save that did not accept the dialog leaves the marks of the other accounts alone.
    if (result() != QDialog::Accepted || !isDefault)
        return;
    // The database has moved the mark already; this keeps every other account unmarked.
    ExecuteStatement(kClearOthers, {{QStringLiteral("rekeningbank_id"), key}});
}
