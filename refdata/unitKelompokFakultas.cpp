#include "refdata/unitKelompokFakultas.h"

#include "refdata/unitKelompokFakultas1.h"

TfrmKelompokFakultas *frmKelompokFakultas = nullptr;

namespace {
const QString kFacultyGroupList = QStringLiteral("select * from tbl_kelompokstudi  order by f_urutankelompok");
const QString kFacultyGroupDelete = QStringLiteral("delete from tbl_kelompokstudi where f_kelompok_id= :kelompok_id");
} // namespace

TfrmKelompokFakultas::TfrmKelompokFakultas(QWidget *parent)
    : TRefBrowse(parent), m_instance(frmKelompokFakultas, this)
{
    setObjectName(QStringLiteral("frmKelompokFakultas"));
    setWindowTitle(QStringLiteral("Setup Kelompok Fakultas"));
    Configure({.keyTitle = QStringLiteral("ID KELOMPOK"),
               .keyField = QStringLiteral("f_kelompok_id"),
               .keyColumn = KeyColumn::HiddenAfterLoad,
               .columns = {{QStringLiteral("Kode Kelompok"), "f_kodekelompok"},
                           {QStringLiteral("Urutan"), "f_urutankelompok"}},
               .leftAligned = {4, 5, 6},
               .listSql = kFacultyGroupList,
               .deleteSql = kFacultyGroupDelete,
               .deleteParam = QStringLiteral("kelompok_id")});
}

TRefEdit *TfrmKelompokFakultas::NewDialog() { return new TfrmKelompokFakultas1(this); }
