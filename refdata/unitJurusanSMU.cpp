/*
 * Shows the majors of one school type from tbl_jurusansmu and deletes a major by its id. The
 * school type comes from a combo in the panel, and a click on it reloads the grid through
 * cmbJenisSMUClick. NewDialog supplies the dialog for adding and editing.
 */
#include "refdata/unitJurusanSMU.h"

#include "core/fillers.h"
#include "refdata/unitJurusanSMU1.h"

TfrmJurusanSMU *frmJurusanSMU = nullptr;

namespace {
// The id comes first because it is the key that the list query filters by; code and name are there
// for the user.
const QString kSchoolStreamTypes = QStringLiteral(
    "select f_jenissmu_id , f_kodejenissmu,f_namajenis from tbl_jenissmu order by f_kodejenissmu");
const QString kSchoolStreamList = QStringLiteral(
    "select *  from tbl_jurusansmu where f_jenissmu_id =:jenissmu_id order by f_kodejurusan ");
const QString kSchoolStreamDelete = QStringLiteral("delete from tbl_jurusansmu where f_jurusansmu_id= :jurusansmu_id");
} // namespace

TfrmJurusanSMU::TfrmJurusanSMU(QWidget *parent) : TRefBrowse(parent), m_instance(frmJurusanSMU, this)
{
    setObjectName(QStringLiteral("frmJurusanSMU"));
    setWindowTitle(QStringLiteral("Setup Jurusan SMU"));
    cmbJenisSMU = AddFilter(QStringLiteral("Jenis SMU"), QStringLiteral("cmbJenisSMU"), &TfrmJurusanSMU::cmbJenisSMUClick);
    // filterParam names the placeholder in kSchoolStreamList that takes the chosen type's id. The
    // grid's key is f_jurusansmu_id, so a delete removes one major and not its type.
    Configure({.keyTitle = QStringLiteral("ID"),
               .keyField = QStringLiteral("f_jurusansmu_id"),
               .columns = {{QStringLiteral("Kode Jurusan"), "f_kodejurusan"},
                           {QStringLiteral("Deskripsi"), "f_namajurusan"}},
               .leftAligned = {3},
               .listSql = kSchoolStreamList,
               .filterParam = QStringLiteral("jenissmu_id"),
               .deleteSql = kSchoolStreamDelete,
               .deleteParam = QStringLiteral("jurusansmu_id")});
}

void TfrmJurusanSMU::FillFilter() { FillColumnCombo3(cmbJenisSMU, kSchoolStreamTypes); }

TRefEdit *TfrmJurusanSMU::NewDialog() { return new TfrmJurusanSMU1(Opening()); }
