/*
 * Lists all study programmes with their faculty and level names and opens TfrmProgdi1 to edit one.
 * The list has no filter, so no filter parameter is configured and the dialog needs nothing beyond
 * the opening data.
 */
#include "refdata/unitProgdi.h"

#include "refdata/unitProgdi1.h"

TfrmProgdi *frmProgdi = nullptr;

namespace {
// The names come from database functions under the aliases f_jenjang and f_fakultas. The column
// list in the constructor refers to these aliases, so both places must change together.
const QString kProgrammeList = QStringLiteral(
    "select *, fn_namajenjang(f_jenjang_id) as f_jenjang, fn_namafakultas(f_fakultas_id) as f_fakultas from "
    "tbl_progdi  order by f_urutanprogdi");
const QString kProgrammeDelete = QStringLiteral("delete from tbl_progdi where f_progdi_id= :progdi_id");
} // namespace

TfrmProgdi::TfrmProgdi(QWidget *parent) : TRefBrowse(parent), m_instance(frmProgdi, this)
{
    setObjectName(QStringLiteral("frmProgdi"));
    setWindowTitle(QStringLiteral("Setup Jurusan"));
    Configure({.keyTitle = QStringLiteral("ID Progdi"),
               .keyField = QStringLiteral("f_progdi_id"),
               .keyColumn = KeyColumn::HiddenAfterLoad,
               .columns = {{QStringLiteral("Kode Jurusan"), "f_kodeprogdi"},
                           {QStringLiteral("Nama"), "f_namaprogdi"},
                           {QStringLiteral("Singkatan"), "f_singkatanprogdi"},
                           {QStringLiteral("Fakultas"), "f_fakultas"},
                           {QStringLiteral("Jenjang"), "f_jenjang"}},
               .leftAligned = {2, 3, 4, 5},
               .listSql = kProgrammeList,
               .deleteSql = kProgrammeDelete,
               .deleteParam = QStringLiteral("progdi_id")});
}

TRefEdit *TfrmProgdi::NewDialog() { return new TfrmProgdi1(Opening()); }
