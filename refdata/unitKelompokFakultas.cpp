/*
 * Shows the faculty groups from tbl_kelompokstudi by their position and deletes a group by its id.
 * Unlike a dialog that reads its row by key, the one made here is given the code and position as
 * the grid shows them.
 */
#include "refdata/unitKelompokFakultas.h"

#include "refdata/unitKelompokFakultas1.h"

TfrmKelompokFakultas *frmKelompokFakultas = nullptr;

namespace {
const QString kFacultyGroupList = QStringLiteral("select * from tbl_kelompokstudi  order by f_urutankelompok");
const QString kFacultyGroupDelete = QStringLiteral("delete from tbl_kelompokstudi where f_kelompok_id= :kelompok_id");
// These two follow from the order of .columns in the constructor, whose first entry is grid column
// 2. Reordering the entries means changing these as well, or the dialog gets the wrong cells.
constexpr int kGroupCodeCol = 2;
constexpr int kGroupPositionCol = 3;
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

TRefEdit *TfrmKelompokFakultas::NewDialog()
{
    // The cells are passed whatever the dialog is opened for; only its LoadRecord uses them.
    const int row = Grid->currentRow();
    return new TfrmKelompokFakultas1(Opening(), Grid->cell(kGroupCodeCol, row), Grid->cell(kGroupPositionCol, row));
}
