/*
 * Shows tbl_jenissmu in a browse window ordered by code and deletes a row by its id. The
 * constructor only describes the grid and the SQL to the TRefBrowse base. Adding and editing go to
 * the TfrmJenisSMU1 dialog that NewDialog creates.
 */
#include "refdata/unitJenisSMU.h"

#include "refdata/unitJenisSMU1.h"

TfrmJenisSMU *frmJenisSMU = nullptr;

namespace {
const QString kSchoolTypeList = QStringLiteral("select *  from tbl_jenissmu order by f_kodejenissmu");
const QString kSchoolTypeDelete = QStringLiteral("delete from tbl_jenissmu where f_jenissmu_id= :jenissmu_id");
} // namespace

TfrmJenisSMU::TfrmJenisSMU(QWidget *parent) : TRefBrowse(parent), m_instance(frmJenisSMU, this)
{
    setObjectName(QStringLiteral("frmJenisSMU"));
    setWindowTitle(QStringLiteral("Setup Jenis SMU"));
    // The listed columns start at grid column 2, so leftAligned 3 means Deskripsi. deleteParam
    // must match the placeholder in kSchoolTypeDelete, without its colon.
    Configure({.keyTitle = QStringLiteral("ID"),
               .keyField = QStringLiteral("f_jenissmu_id"),
               .columns = {{QStringLiteral("Kode Jenis SMU"), "f_kodejenissmu"},
                           {QStringLiteral("Deskripsi"), "f_namajenis"}},
               .leftAligned = {3},
               .listSql = kSchoolTypeList,
               .deleteSql = kSchoolTypeDelete,
               .deleteParam = QStringLiteral("jenissmu_id")});
}

TRefEdit *TfrmJenisSMU::NewDialog() { return new TfrmJenisSMU1(Opening()); }
