/*
 * Edits one donor by describing the record to TRefEdit: the load, insert and update statements,
 * the key parameters, and a link from each input to the column it shows and the parameter it
 * fills.
 */
#include "finance/unitBeasiswaDonor1.h"

#include <QPlainTextEdit>

TfrmBeasiswaDonor1 *frmBeasiswaDonor1 = nullptr;

namespace {
const QString kLoad = QStringLiteral("SELECT * FROM tbl_donorbeasiswa WHERE f_donorbeasiswa_id = :id");
// Parameters go by name, so email before telepon here need not match the Field calls below. The
// update time comes from now() on the database server, not from this computer's clock.
const QString kInsert = QStringLiteral(
    "INSERT INTO tbl_donorbeasiswa( f_namadonor, f_alamatdonor, f_contactperson, f_email, f_telepon,  f_komputer, "
    "f_username, f_tanggalupdate) VALUES                  (:namadonor, :alamatdonor, :contactperson, :email, "
    ":telepon,  :komputer, :username , now())");
const QString kUpdate = QStringLiteral(
    "UPDATE tbl_donorbeasiswa SET f_namadonor =:namadonor, f_alamatdonor =:alamatdonor, f_contactperson "
    "=:contactperson, f_email =:email, f_telepon =:telepon,  f_komputer =:komputer, f_username =:username, "
    "f_tanggalupdate =now() WHERE f_donorbeasiswa_id =:donorbeasiswa_id");
} // namespace

TfrmBeasiswaDonor1::TfrmBeasiswaDonor1(EditorOpening opening) : TRefEdit(std::move(opening)), m_instance(frmBeasiswaDonor1, this)
{
    // Comes first because it creates the inputs that the calls below refer to.
    setupUi(this);
    ConnectButtons();
    // The key has two parameter names: :id when loading and :donorbeasiswa_id when updating.
    Configure({.loadSql = kLoad,
               .insertSql = kInsert,
               .updateSql = kUpdate,
               .keyParam = QStringLiteral("id"),
               .updateKeyParam = QStringLiteral("donorbeasiswa_id")});
    Require(edtNama, QStringLiteral("Nama Donor Required"));
    Field(edtNama, QStringLiteral("f_namadonor"), QStringLiteral("namadonor"));
    Field(edtAlamat, QStringLiteral("f_alamatdonor"), QStringLiteral("alamatdonor"));
    Field(edtKontak, QStringLiteral("f_contactperson"), QStringLiteral("contactperson"));
    Field(edtTelepon, QStringLiteral("f_telepon"), QStringLiteral("telepon"));
    Field(edtEmail, QStringLiteral("f_email"), QStringLiteral("email"));
}
