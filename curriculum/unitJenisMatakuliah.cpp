/*
 * Describes the course type list to TRefBrowse: titles, columns and the statements to list and
 * delete. The behaviour lies in that base class, and NewDialog supplies the matching editor.
 */
#include "curriculum/unitJenisMatakuliah.h"

#include "curriculum/unitJenisMatakuliah1.h"

TfrmJenisMatakuliah *frmJenisMatakuliah = nullptr;

namespace {
const QString kCourseTypeList = QStringLiteral("select * from tbl_jenismatakuliah order by f_urutanjenismk");
// The parameter name must stay equal to deleteParam below, which is given without the colon.
const QString kCourseTypeDelete = QStringLiteral(
    "delete from tbl_jenismatakuliah where f_jenismatakuliah_id= :jenismatakuliah_id");
} // namespace

TfrmJenisMatakuliah::TfrmJenisMatakuliah(QWidget *parent) : TRefBrowse(parent), m_instance(frmJenisMatakuliah, this)
{
    setObjectName(QStringLiteral("frmJenisMatakuliah"));
    setWindowTitle(QStringLiteral("Setup Jenis Matakuliah"));
    // The titles name courses although the rows are course types.
    Configure({.keyTitle = QStringLiteral("ID JENIS MK"),
               .keyField = QStringLiteral("f_jenismatakuliah_id"),
               .keyColumn = KeyColumn::HiddenAfterLoad,
               .columns = {{QStringLiteral("Kode Matakuliah"), "f_kodejenismk"},
                           {QStringLiteral("Nama Matakuliah"), "f_namajenismk"},
                           {QStringLiteral("Urutan"), "f_urutanjenismk"}},
               .leftAligned = {2},
               .listSql = kCourseTypeList,
               .deleteSql = kCourseTypeDelete,
               .deleteParam = QStringLiteral("jenismatakuliah_id")});
}

// Each call makes a new editor with plain new and no parent, so the caller takes over the pointer.
TRefEdit *TfrmJenisMatakuliah::NewDialog() { return new TfrmJenisMatakuliah1(Opening()); }
