/*
 * Lists the schools of one province and opens TfrmSMU1 to edit one. The province choice comes from
 * TRefProvinceBrowse, and its key reaches the list statement through the parameter id.
 */
#include "refdata/unitSMU.h"

#include "refdata/unitSMU1.h"

TfrmSMU *frmSMU = nullptr;

namespace {
// The list reads the view v_smu, which offers the province and regency name, while the delete
// works on the table tbl_smu. The alias jenissmu is what the last grid column reads.
const QString kSchoolList = QStringLiteral(
    "select * ,fn_jenissmu(f_jenissmu_id) as jenissmu  from v_smu  where f_propinsi_id =:id order by f_kodesmu");
const QString kSchoolDelete = QStringLiteral("delete from tbl_smu where f_smu_id= :smu_id");
} // namespace

TfrmSMU::TfrmSMU(QWidget *parent) : TRefProvinceBrowse(parent), m_instance(frmSMU, this)
{
    setObjectName(QStringLiteral("frmSMU"));
    setWindowTitle(QStringLiteral("Setup Daftar SMU"));
    Configure({.keyTitle = QStringLiteral("ID"),
               .keyField = QStringLiteral("f_smu_id"),
               .columns = {{QStringLiteral("Kode SMU"), "f_kodesmu"},
                           {QStringLiteral("Nama SMU"), "f_namasmu"},
                           {QStringLiteral("Lokasi Kota"), "f_namakabupaten"},
                           {QStringLiteral("Jenis"), "jenissmu"}},
               .leftAligned = {3},
               .listSql = kSchoolList,
               .filterParam = QStringLiteral("id"),
               .deleteSql = kSchoolDelete,
               .deleteParam = QStringLiteral("smu_id")});
}

TRefEdit *TfrmSMU::NewDialog() { return new TfrmSMU1(Opening()); }
