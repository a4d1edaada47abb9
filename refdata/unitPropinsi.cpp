/*
 * Lists the provinces in their sort order and opens TfrmPropinsi1 to edit one. The constructor
 * hands the columns and statements to TRefBrowse, which does the loading and deleting; there is no
 * filter.
 */
#include "refdata/unitPropinsi.h"

#include "refdata/unitPropinsi1.h"

TfrmPropinsi *frmPropinsi = nullptr;

namespace {
const QString kProvinceList = QStringLiteral("select * from tbl_propinsi   order by f_urutanpropinsi");
const QString kProvinceDelete = QStringLiteral("delete from tbl_propinsi where f_propinsi_id= :propinsi_id");
} // namespace

TfrmPropinsi::TfrmPropinsi(QWidget *parent) : TRefBrowse(parent), m_instance(frmPropinsi, this)
{
    setObjectName(QStringLiteral("frmPropinsi"));
    setWindowTitle(QStringLiteral("Setup Data Propinsi"));
    // The key field is read from the list rows, and a delete passes the key as :propinsi_id, so
    // deleteParam must match the placeholder in kProvinceDelete.
    Configure({.keyTitle = QStringLiteral("ID Propinsi"),
               .keyField = QStringLiteral("f_propinsi_id"),
               .columns = {{QStringLiteral("Kode Propinsi"), "f_kodepropinsi"},
                           {QStringLiteral("Nama Propinsi"), "f_namapropinsi"},
                           {QStringLiteral("Urutan"), "f_urutanpropinsi"}},
               .leftAligned = {3},
               .listSql = kProvinceList,
               .deleteSql = kProvinceDelete,
               .deleteParam = QStringLiteral("propinsi_id")});
}

TRefEdit *TfrmPropinsi::NewDialog() { return new TfrmPropinsi1(Opening()); }
