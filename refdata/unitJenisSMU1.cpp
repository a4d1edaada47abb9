/*
 * Adds or edits one row of tbl_jenissmu. The constructor gives the TRefEdit base three statements
 * and ties two edits to their columns and parameters; the base does the rest.
 */
#include "refdata/unitJenisSMU1.h"

TfrmJenisSMU1 *frmJenisSMU1 = nullptr;

namespace {
const QString kSchoolTypeLoad = QStringLiteral("SELECT *  FROM tbl_jenissmu WHERE  f_jenissmu_id =:jenissmu_id");
// The id is not among the columns, so the database has to supply it. :komputer and :username have
// no Field below and are left to the base to bind.
const QString kSchoolTypeInsert = QStringLiteral(
    "INSERT INTO tbl_jenissmu(f_kodejenissmu, f_namajenis,  f_komputer, f_username, f_tanggalupdate) VALUES    "
    "              (:kodejenissmu, :namajenis,   :komputer, :username , now())");
const QString kSchoolTypeUpdate = QStringLiteral(
    "UPDATE tbl_jenissmu SET f_kodejenissmu =:kodejenissmu , f_namajenis =:namajenis ,   f_komputer =:komputer, "
    "f_username =:username, f_tanggalupdate =now() WHERE f_jenissmu_id =:jenissmu_id");
} // namespace

TfrmJenisSMU1::TfrmJenisSMU1(EditorOpening opening) : TRefEdit(std::move(opening)), m_instance(frmJenisSMU1, this)
{
    // The widgets exist only after setupUi, so it comes before every call that names one.
    setupUi(this);
    ConnectButtons();
    Configure({.loadSql = kSchoolTypeLoad,
               .insertSql = kSchoolTypeInsert,
               .updateSql = kSchoolTypeUpdate,
               .keyParam = QStringLiteral("jenissmu_id"),
               .missingRow = kMissingRecordGeneric});
    Require(edtKodeJenis, QStringLiteral("Kode Jenis Required"));
    Require(edtDeskripsi, QStringLiteral("Deskripsi Required"));
    Field(edtKodeJenis, QStringLiteral("f_kodejenissmu"), QStringLiteral("kodejenissmu"));
    Field(edtDeskripsi, QStringLiteral("f_namajenis"), QStringLiteral("namajenis"));
}
