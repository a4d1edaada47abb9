/*
 * Lists signatories in a browse grid that works from settings: the constructor hands its base the
 * captions, columns, list query and delete statement, and NewDialog supplies the editor dialog for
 * the base to open.
 */
#include "refdata/unitPejabat.h"

#include "refdata/unitPejabat1.h"

TfrmPejabat *frmPejabat = nullptr;

namespace {
// The name column has no alias, so the second configured column reads it as fn_namadosen, the
// function's own name.
const QString kSignatoryList =
    QStringLiteral("select *, fn_namadosen(f_dosen_id) from tbl_penandatangan order by f_penandatangan_id");
const QString kSignatoryDelete =
    QStringLiteral("delete from tbl_penandatangan where f_penandatangan_id= :penandatangan_id");
} // namespace

TfrmPejabat::TfrmPejabat(QWidget *parent) : TRefBrowse(parent), m_instance(frmPejabat, this)
{
    setObjectName(QStringLiteral("frmPejabat"));
    setWindowTitle(QStringLiteral("Setup Pejabat"));
    Configure({.keyTitle = QStringLiteral("Nomor Kode"),
               .keyField = QStringLiteral("f_penandatangan_id"),
               .keyColumn = KeyColumn::Shown,
               .columns = {{QStringLiteral("Pejabat"), "f_otoritas"},
                           {QStringLiteral("Nama Pejabat"), "fn_namadosen"}},
               .leftAligned = {2, 3, 4, 5},
               .listSql = kSignatoryList,
               .deleteSql = kSignatoryDelete,
               .deleteParam = QStringLiteral("penandatangan_id")});
}

TRefEdit *TfrmPejabat::NewDialog() { return new TfrmPejabat1(Opening()); }
