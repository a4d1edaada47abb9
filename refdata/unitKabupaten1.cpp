/*
 * Adds or edits one regency or city in tbl_kabupaten. The constructor describes the statements,
 * the two required inputs and their columns to the TRefEdit base, which runs the dialog from
 * there.
 */
#include "refdata/unitKabupaten1.h"

TfrmKabupaten1 *frmKabupaten1 = nullptr;

namespace {
const QString kRegencyLoad = QStringLiteral("select *  from tbl_kabupaten where f_kabupaten_id = :kabupaten_id");
const QString kRegencyInsert = QStringLiteral(
    "INSERT INTO tbl_kabupaten(f_propinsi_id,f_kodekabupaten, f_namakabupaten,   f_komputer, f_username, "
    "f_tanggalupdate) VALUES                  (:propinsi_id,  :kodekabupaten, :namakabupaten,  :komputer, "
    ":username, now())");
// The server's now() stamps each update, so the time does not depend on the clock of the user's
// computer.
const QString kRegencyUpdate = QStringLiteral(
    "UPDATE tbl_kabupaten set f_kodekabupaten =:kodekabupaten, f_namakabupaten =:namakabupaten,  f_komputer "
    "=:komputer, f_username =:username, f_tanggalupdate = now() WHERE f_kabupaten_id =:kabupaten_id");
} // namespace

TfrmKabupaten1::TfrmKabupaten1(EditorOpening opening) : TRefEdit(std::move(opening)), m_instance(frmKabupaten1, this)
{
    setupUi(this);
    ConnectButtons();
    // parentParam names the province's parameter, which occurs in kRegencyInsert alone; keyParam
    // occurs in the load and the update.
    Configure({.loadSql = kRegencyLoad,
               .insertSql = kRegencyInsert,
               .updateSql = kRegencyUpdate,
               .keyParam = QStringLiteral("kabupaten_id"),
               .missingRow = MissingRecordWarning(QStringLiteral("Kabupaten")),
               .parentParam = QStringLiteral("propinsi_id")});
    Require(edtKodeKota, QStringLiteral("Kode Kota Required"));
    Require(edtNamaKota, QStringLiteral("Nama Kota Required"));
    Field(edtKodeKota, QStringLiteral("f_kodekabupaten"), QStringLiteral("kodekabupaten"));
    Field(edtNamaKota, QStringLiteral("f_namakabupaten"), QStringLiteral("namakabupaten"));
}
