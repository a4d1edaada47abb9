/*
 * Adds or edits one faculty group in tbl_kelompokstudi. The code and position arrive through the
 * constructor, wait in m_code and m_position, and reach the inputs in LoadRecord; insert and
 * update then write them.
 */
#include "refdata/unitKelompokFakultas1.h"

TfrmKelompokFakultas1 *frmKelompokFakultas1 = nullptr;

namespace {
const QString kFacultyGroupInsert = QStringLiteral(
    "INSERT INTO tbl_kelompokstudi(f_kodekelompok, f_urutankelompok, f_komputer, f_username, f_tanggalupdate) "
    "VALUES                       (:kodekelompok, :urutankelompok, :komputer, :username, now())");
const QString kFacultyGroupUpdate = QStringLiteral(
    "UPDATE tbl_kelompokstudi set f_kodekelompok =:kodekelompok, f_urutankelompok =:urutankelompok, f_komputer "
    "=:komputer, f_username =:username, f_tanggalupdate = now() WHERE f_kelompok_id =:kelompok_id");
} // namespace

TfrmKelompokFakultas1::TfrmKelompokFakultas1(EditorOpening opening, const QString &code, const QString &position)
    : TRefEdit(std::move(opening)), m_code(code), m_position(position), m_instance(frmKelompokFakultas1, this)
{
    setupUi(this);
    ConnectButtons();
    // No loadSql is given because LoadRecord is overridden and queries nothing.
    Configure({.insertSql = kFacultyGroupInsert, .updateSql = kFacultyGroupUpdate, .keyParam = QStringLiteral("kelompok_id")});
    Require(edtKode, QStringLiteral("Kode Kelompok Fakultas Harus Dimasukkan"));
    // The column name is empty as there is no loaded row to read from; only the parameter for
    // writing counts.
    Field(edtKode, QString(), QStringLiteral("kodekelompok"));
    Field(edtUrutan, QString(), QStringLiteral("urutankelompok"));
}

void TfrmKelompokFakultas1::LoadRecord()
{
    edtKode->setText(m_code);
    // Text that is not a whole number also gives 0, while " 7 " gives 7.
    edtUrutan->setValue(m_position.trimmed().toInt());  // an empty cell counts as 0
}
