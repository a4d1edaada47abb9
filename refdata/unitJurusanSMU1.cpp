/*
 * Adds or edits one major in tbl_jurusansmu. The constructor hands the statements, required inputs
 * and column links to the TRefEdit base, along with the name of the parameter that carries the
 * school type.
 */
#include "refdata/unitJurusanSMU1.h"

TfrmJurusanSMU1 *frmJurusanSMU1 = nullptr;

namespace {
const QString kSchoolStreamLoad = QStringLiteral("SELECT *  FROM tbl_jurusansmu WHERE  f_jurusansmu_id =:jurusansmu_id");
const QString kSchoolStreamInsert = QStringLiteral(
    "INSERT INTO tbl_jurusansmu(f_kodejurusan, f_namajurusan, f_jenissmu_id,  f_komputer, f_username, "
    "f_tanggalupdate) VALUES                  (:kodejurusan, :namajurusan, :jenissmu_id,   :komputer, :username , "
    "now())");
// There is no :jenissmu_id here, unlike in the insert, so code that binds the parent must do so
// for an insert only.
const QString kSchoolStreamUpdate = QStringLiteral(
    "UPDATE tbl_jurusansmu SET f_kodejurusan =:kodejurusan , f_namajurusan =:namajurusan ,   f_komputer "
    "=:komputer, f_username =:username, f_tanggalupdate =now() WHERE f_jurusansmu_id =:jurusansmu_id");
} // namespace

TfrmJurusanSMU1::TfrmJurusanSMU1(EditorOpening opening) : TRefEdit(std::move(opening)), m_instance(frmJurusanSMU1, this)
{
    setupUi(this);
    ConnectButtons();
    Configure({.loadSql = kSchoolStreamLoad,
               .insertSql = kSchoolStreamInsert,
               .updateSql = kSchoolStreamUpdate,
               .keyParam = QStringLiteral("jurusansmu_id"),
               .missingRow = kMissingRecordGeneric,
               .parentParam = QStringLiteral("jenissmu_id")});
    // In this dialog edtKodeJenis holds the code of the major, not of the school type, as its
    // message and its Field below show.
    Require(edtKodeJenis, QStringLiteral("Kode Jurusan Required"));
    Require(edtDeskripsi, QStringLiteral("Deskripsi Required"));
    Field(edtKodeJenis, QStringLiteral("f_kodejurusan"), QStringLiteral("kodejurusan"));
    Field(edtDeskripsi, QStringLiteral("f_namajurusan"), QStringLiteral("namajurusan"));
}
