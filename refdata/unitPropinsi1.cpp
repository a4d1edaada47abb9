/*
 * Edits one province: code, name and position in the list. The constructor registers the edits and
 * statements, and TRefEdit does the loading, checking and saving.
 */
#include "refdata/unitPropinsi1.h"

TfrmPropinsi1 *frmPropinsi1 = nullptr;

namespace {
const QString kProvinceLoad = QStringLiteral("select *  from tbl_propinsi where f_propinsi_id = :propinsi_id");
// The key is not among the columns, so the database has to assign it; both this statement and the
// update set the time with now().
const QString kProvinceInsert = QStringLiteral(
    "INSERT INTO tbl_propinsi(f_kodepropinsi, f_namapropinsi,  f_urutanpropinsi, f_komputer, f_username, "
    "f_tanggalupdate) VALUES                  (:kodepropinsi, :namapropinsi,  :urutanpropinsi, :komputer, "
    ":username, now())");
const QString kProvinceUpdate = QStringLiteral(
    "UPDATE tbl_propinsi set f_kodepropinsi =:kodepropinsi, f_namapropinsi =:namapropinsi,  f_urutanpropinsi "
    "=:urutanpropinsi, f_komputer =:komputer, f_username =:username, f_tanggalupdate = now() WHERE "
    "f_propinsi_id =:propinsi_id");
} // namespace

TfrmPropinsi1::TfrmPropinsi1(EditorOpening opening) : TRefEdit(std::move(opening)), m_instance(frmPropinsi1, this)
{
    setupUi(this);
    ConnectButtons();
    Configure({.loadSql = kProvinceLoad,
               .insertSql = kProvinceInsert,
               .updateSql = kProvinceUpdate,
               .keyParam = QStringLiteral("propinsi_id"),
               .missingRow = MissingRecordWarning(QStringLiteral("Propinsi"))});
    // Code and name are required, while the sort position is not and goes to the database as the
    // edit holds it.
    Require(edtKodePropinsi, QStringLiteral("Kode Propinsi Required"));
    Require(edtNamaPropinsi, QStringLiteral("Nama Propinsi Required"));
    // The first name is the column read on loading, the second the parameter filled on saving; the
    // latter must appear in both the insert and the update.
    Field(edtKodePropinsi, QStringLiteral("f_kodepropinsi"), QStringLiteral("kodepropinsi"));
    Field(edtNamaPropinsi, QStringLiteral("f_namapropinsi"), QStringLiteral("namapropinsi"));
    Field(edtUrutan, QStringLiteral("f_urutanpropinsi"), QStringLiteral("urutanpropinsi"));
}
