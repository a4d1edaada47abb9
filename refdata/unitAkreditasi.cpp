/*
 * Sets up the list of accreditation grades: the constructor describes the columns and SQL to
 * TRefBrowse, and NewDialog supplies the editor for one grade.
 */
#include "refdata/unitAkreditasi.h"

#include "refdata/unitAkreditasi1.h"

TfrmAkreditasi *frmAkreditasi = nullptr;

namespace {
const QString kAccreditationList = QStringLiteral("select * from tbl_akreditasi order by f_namaakreditasi");
const QString kAccreditationDelete = QStringLiteral("delete from tbl_akreditasi where f_akreditasi_id= :akreditasi_id");
} // namespace

TfrmAkreditasi::TfrmAkreditasi(QWidget *parent) : TRefBrowse(parent), m_instance(frmAkreditasi, this)
{
    setObjectName(QStringLiteral("frmAkreditasi"));
    setWindowTitle(QStringLiteral("Setup Akreditasi"));
    // The field names must be columns of the list query, and deleteParam must match the
    // placeholder in the delete statement, here without its colon.
    Configure({.keyTitle = QStringLiteral("ID Akreditasi"),
               .keyField = QStringLiteral("f_akreditasi_id"),
               .keyColumn = KeyColumn::HiddenAfterLoad,
               .columns = {{QStringLiteral("Akreditasi"), "f_namaakreditasi"},
                           {QStringLiteral("Kode Kopertis"), "f_kodekopertis"}},
               .leftAligned = {2, 3, 4, 5},
               .listSql = kAccreditationList,
               .deleteSql = kAccreditationDelete,
               .deleteParam = QStringLiteral("akreditasi_id")});
}

// Opening() carries the browse screen's opening details into the editor's constructor.
TRefEdit *TfrmAkreditasi::NewDialog() { return new TfrmAkreditasi1(Opening()); }
