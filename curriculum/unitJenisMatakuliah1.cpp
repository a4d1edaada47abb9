/*
 * Describes the editor of one course type to TRefEdit, which works from what the constructor
 * registers: the statements, the required boxes, and the link from each box to its column and
 * parameter.
 */
#include "curriculum/unitJenisMatakuliah1.h"

TfrmJenisMatakuliah1 *frmJenisMatakuliah1 = nullptr;

namespace {
const QString kCourseTypeLoad = QStringLiteral(
    "SELECT *  FROM tbl_jenismatakuliah WHERE  f_jenismatakuliah_id =:jenismatakuliah_id");
// Code, name and position come from the Field lines below; :komputer and :username have none, as
// they are not typed in.
const QString kCourseTypeInsert = QStringLiteral(
    "INSERT INTO tbl_jenismatakuliah(f_kodejenismk, f_namajenismk, f_urutanjenismk,  f_komputer, f_username, "
    "f_tanggalupdate) VALUES                  (:kodejenismk, :namajenismk,  :urutanjenismk, :komputer, :username , "
    "now())");
const QString kCourseTypeUpdate = QStringLiteral(
    "UPDATE tbl_jenismatakuliah SET f_kodejenismk =:kodejenismk , f_namajenismk =:namajenismk , f_urutanjenismk "
    "=:urutanjenismk,  f_komputer =:komputer, f_username =:username, f_tanggalupdate =now() WHERE "
    "f_jenismatakuliah_id =:jenismatakuliah_id");
} // namespace

TfrmJenisMatakuliah1::TfrmJenisMatakuliah1(EditorOpening opening)
    : TRefEdit(std::move(opening)), m_instance(frmJenisMatakuliah1, this)
{
    // Must come first: the boxes passed to Require and Field do not exist before it.
    setupUi(this);
    ConnectButtons();
    // A type that has gone opens empty, without a warning.
    Configure({.loadSql = kCourseTypeLoad,
               .insertSql = kCourseTypeInsert,
               .updateSql = kCourseTypeUpdate,
               .keyParam = QStringLiteral("jenismatakuliah_id")});
    Require(edtKode, QStringLiteral("Kode Jenis Required"));
    Require(edtNama, QStringLiteral("Nama Jenis Required"));
    // The second argument is the column read, the third the parameter written; the latter must
    // match the name in both insert and update.
    Field(edtKode, QStringLiteral("f_kodejenismk"), QStringLiteral("kodejenismk"));
    Field(edtNama, QStringLiteral("f_namajenismk"), QStringLiteral("namajenismk"));
    Field(edtUrutan, QStringLiteral("f_urutanjenismk"), QStringLiteral("urutanjenismk"));
}
