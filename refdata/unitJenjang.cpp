/*
 * Shows the levels of study from tbl_jenjangstudi in a browse window and deletes a level by its
 * id. The constructor describes the grid to the TRefBrowse base, and NewDialog supplies the
 * TfrmJenjang1 dialog for adding and editing.
 */
#include "refdata/unitJenjang.h"

#include "refdata/unitJenjang1.h"

TfrmJenjang *frmJenjang = nullptr;

namespace {
// The rows follow f_urutan, so changing a level's Urutan moves it in the list, whatever its code.
const QString kStudyLevelList = QStringLiteral("select * from tbl_jenjangstudi order by f_urutan");
const QString kStudyLevelDelete = QStringLiteral("delete from tbl_jenjangstudi where f_jenjang_id= :jenjang_id");
} // namespace

TfrmJenjang::TfrmJenjang(QWidget *parent) : TRefBrowse(parent), m_instance(frmJenjang, this)
{
    setObjectName(QStringLiteral("frmJenjang"));
    setWindowTitle(QStringLiteral("Jenjang Studi"));
    // The four listed columns take grid columns 2 to 5, so leftAligned covers them all.
    Configure({.keyTitle = QStringLiteral("ID JENJANG"),
               .keyField = QStringLiteral("f_jenjang_id"),
               .keyColumn = KeyColumn::HiddenAfterLoad,
               .columns = {{QStringLiteral("Kode Jenjang"), "f_kodejenjang"},
                           {QStringLiteral("Nama"), "f_namajenjang"},
                           {QStringLiteral("Lama Studi"), "f_lamastudi"},
                           {QStringLiteral("Urutan"), "f_urutan"}},
               .leftAligned = {2, 3, 4, 5},
               .listSql = kStudyLevelList,
               .deleteSql = kStudyLevelDelete,
               .deleteParam = QStringLiteral("jenjang_id")});
}

TRefEdit *TfrmJenjang::NewDialog() { return new TfrmJenjang1(Opening()); }
