/*
 * A browse list over tbl_maksimumsks for the programme picked in a single combo. Nearly all
 * behaviour is handed to the base browse as configuration: statements, key field and shown
 * columns. What stays here is filling the combo, naming the editor dialog and renumbering after a
 * sort. The placeholders in the statements must match the filterParam and deleteParam given to
 * Configure.
 */
#include "krs/unitMaxSKSAmbil.h"

#include "core/fillers.h"
#include "krs/unitMaxSKSAmbil1.h"
#include "platform/guard.h"

TfrmMaxSKSAmbil *frmMaxSKSAmbil = nullptr;

namespace {
// Ordered by lower bound, so bands entered out of order still read from lowest to highest.
const QString kList =
    QStringLiteral("select * from tbl_maksimumsks where f_progdi_id =:progdi_id order by f_ipkmin");
const QString kDelete = QStringLiteral("delete from tbl_maksimumsks where f_maksimumsks_id= :maksimumsks_id");
} // namespace

TfrmMaxSKSAmbil::TfrmMaxSKSAmbil(QWidget *parent) : TRefBrowse(parent), m_instance(frmMaxSKSAmbil, this)
{
    setObjectName(QStringLiteral("frmMaxSKSAmbil"));
    setWindowTitle(QStringLiteral("Setup Maksimum SKS Jurusan"));
    cmbJurusan = AddFilter(QStringLiteral("Jurusan"), QStringLiteral("cmbJurusan"), &TfrmMaxSKSAmbil::cmbJurusanClick);
    // The bounds are numeric(3,2): their text is exactly the four characters the list shows.
    Configure({.keyTitle = QStringLiteral("id"),
               .keyField = QStringLiteral("f_maksimumsks_id"),
               .columns = {{QStringLiteral("Batas Bawah IPK >= "), "f_ipkmin"},
                           {QStringLiteral("< Batas Atas IPK"), "f_ipkmax"},
                           {QStringLiteral("Maks SKS Ambil"), "f_maksimumsks"}},
               .audit = false,
               .leftAligned = {2, 3, 4},
               .listSql = kList,
               .filterParam = QStringLiteral("progdi_id"),
               .deleteSql = kDelete,
               .deleteParam = QStringLiteral("maksimumsks_id")});
    Grid->setSortOnTitleClick(true);
    // A title click can reorder the rows, so they are numbered again from the top.
    plat::connectGuarded(Grid, &plat::StringGrid::titleClicked, this, [this](int) { GridClickSort(); });
}

void TfrmMaxSKSAmbil::FillFilter() { FillProgdiComboForUser(cmbJurusan); }

TRefEdit *TfrmMaxSKSAmbil::NewDialog() { return new TfrmMaxSKSAmbil1(Opening()); }
