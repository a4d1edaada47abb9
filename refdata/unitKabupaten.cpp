/*
 * Shows the regencies and cities of one province from tbl_kabupaten and deletes one by its id. The
 * constructor adds no filter of its own: the province choice is left to the TRefProvinceBrowse
 * base, and only its parameter is named here.
 */
#include "refdata/unitKabupaten.h"

#include "refdata/unitKabupaten1.h"

TfrmKabupaten *frmKabupaten = nullptr;

namespace {
const QString kRegencyList = QStringLiteral(
    "select * from tbl_kabupaten  where f_propinsi_id = :propinsi_id order by f_kodekabupaten");
const QString kRegencyDelete = QStringLiteral("delete from tbl_kabupaten where f_kabupaten_id= :kabupaten_id");
} // namespace

TfrmKabupaten::TfrmKabupaten(QWidget *parent) : TRefProvinceBrowse(parent), m_instance(frmKabupaten, this)
{
    setObjectName(QStringLiteral("frmKabupaten"));
    setWindowTitle(QStringLiteral("Setup Kabupaten / Kotamadya"));
    // filterParam must match :propinsi_id in kRegencyList. The two listed columns are grid columns
    // 2 and 3.
    Configure({.keyTitle = QStringLiteral("ID KOTA"),
               .keyField = QStringLiteral("f_kabupaten_id"),
               .columns = {{QStringLiteral("Kode Kota"), "f_kodekabupaten"},
                           {QStringLiteral("Nama Kota"), "f_namakabupaten"}},
               .leftAligned = {2, 3, 4, 5},
               .listSql = kRegencyList,
               .filterParam = QStringLiteral("propinsi_id"),
               .deleteSql = kRegencyDelete,
               .deleteParam = QStringLiteral("kabupaten_id")});
}

TRefEdit *TfrmKabupaten::NewDialog() { return new TfrmKabupaten1(Opening()); }
