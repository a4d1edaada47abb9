#include "refdata/unitKabupaten.h"

#include "refdata/unitKabupaten1.h"

TfrmKabupaten *frmKabupaten = nullptr;

namespace {
const QString kList = QStringLiteral(
    "select * from tbl_kabupaten  where f_propinsi_id = :propinsi_id order by f_kodekabupaten");
const QString kDelete = QStringLiteral("delete from tbl_kabupaten where f_kabupaten_id= :kabupaten_id");
} // namespace

TfrmKabupaten::TfrmKabupaten(QWidget *parent) : TRefProvinceBrowse(parent), m_instance(frmKabupaten, this)
{
    setObjectName(QStringLiteral("frmKabupaten"));
    setWindowTitle(QStringLiteral("Setup Kabupaten / Kotamadya"));
    Configure({.keyTitle = QStringLiteral("ID KOTA"),
               .keyField = QStringLiteral("f_kabupaten_id"),
               .columns = {{QStringLiteral("Kode Kota"), "f_kodekabupaten"},
                           {QStringLiteral("Nama Kota"), "f_namakabupaten"}},
               .leftAligned = {2, 3, 4, 5},
               .listSql = kList,
               .filterParam = QStringLiteral("propinsi_id"),
               .deleteSql = kDelete,
               .deleteParam = QStringLiteral("kabupaten_id")});
}

TRefEdit *TfrmKabupaten::NewDialog() { return new TfrmKabupaten1(this); }
