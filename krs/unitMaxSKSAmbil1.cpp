/*
 * The editor of one row of tbl_maksimumsks: it gives the base dialog a load, an insert and an
 * update statement and ties three inputs to their columns. The programme is written on insert
 * only, so an edited band stays with its programme.
 */
#include "krs/unitMaxSKSAmbil1.h"

TfrmMaxSKSAmbil1 *frmMaxSKSAmbil1 = nullptr;

namespace {
const QString kLoad = QStringLiteral("select *  from tbl_maksimumsks where f_maksimumsks_id =:id ");
const QString kInsert = QStringLiteral(
    "insert into tbl_maksimumsks (  f_progdi_id,  f_ipkmin,  f_ipkmax ,  f_maksimumsks  ) values (  :progdi_id,  "
    ":ipkmin,  :ipkmax ,  :maksimumsks   )");
const QString kUpdate = QStringLiteral(
    "update tbl_maksimumsks set  f_ipkmin = :ipkmin ,  f_ipkmax = :ipkmax ,  f_maksimumsks = :maksimumsks   where "
    "f_maksimumsks_id =:id ");
} // namespace

TfrmMaxSKSAmbil1::TfrmMaxSKSAmbil1(EditorOpening opening) : TRefEdit(std::move(opening)), m_instance(frmMaxSKSAmbil1, this)
{
    setupUi(this);
    ConnectButtons();
    Configure({.loadSql = kLoad,
               .insertSql = kInsert,
               .updateSql = kUpdate,
               .keyParam = QStringLiteral("id"),
               .parentParam = QStringLiteral("progdi_id")});
    // The second argument must be a column that kLoad returns, the third a placeholder found in
    // both kInsert and kUpdate.
    Field(edtIPKMin, QStringLiteral("f_ipkmin"), QStringLiteral("ipkmin"));
    Field(edtIPKMax, QStringLiteral("f_ipkmax"), QStringLiteral("ipkmax"));
    Field(edtMaxSKS, QStringLiteral("f_maksimumsks"), QStringLiteral("maksimumsks"));
}
