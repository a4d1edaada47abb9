/*
 * Sets up the list of faculties: the constructor gives TRefBrowse the columns and SQL, and
 * NewDialog supplies the editor for one faculty.
 */
#include "refdata/unitFakultas.h"

#include "refdata/unitFakultas1.h"

TfrmFakultas *frmFakultas = nullptr;

namespace {
// The group's name is worked out by the database function fn_namakelompok from the group id. The
// Kelompok column reads it by its alias, so the two names must change together. Rows follow
// f_urutanfakultas, not the name.
const QString kFacultyList = QStringLiteral(
    "select *, fn_namakelompok (f_kelompok_id) as f_namakelompok from tbl_fakultas  order by f_urutanfakultas ");
const QString kFacultyDelete = QStringLiteral("delete from tbl_fakultas where f_fakultas_id= :fakultas_id");
} // namespace

TfrmFakultas::TfrmFakultas(QWidget *parent) : TRefBrowse(parent), m_instance(frmFakultas, this)
{
    setObjectName(QStringLiteral("frmFakultas"));
    setWindowTitle(QStringLiteral("Setup Fakultas"));
    Configure({.keyTitle = QStringLiteral("ID Fakultas"),
               .keyField = QStringLiteral("f_fakultas_id"),
               .keyColumn = KeyColumn::HiddenAfterLoad,
               .columns = {{QStringLiteral("Kode Fakultas"), "f_kodefakultas"},
                           {QStringLiteral("Nama"), "f_namafakultas"},
                           {QStringLiteral("Singkatan"), "f_namasingkat"},
                           {QStringLiteral("Kelompok"), "f_namakelompok"}},
               .leftAligned = {2, 3, 4, 5},
               .listSql = kFacultyList,
               .deleteSql = kFacultyDelete,
               .deleteParam = QStringLiteral("fakultas_id")});
}

// The editor receives this list's opening details through Opening().
TRefEdit *TfrmFakultas::NewDialog() { return new TfrmFakultas1(Opening()); }
