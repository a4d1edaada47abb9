/*
 * Describes the lookup on tbl_perguruantinggi as a Setup for SearchDialog: typed text is matched
 * against code and name, and blank text lists every row, as there is no filter.
 */
#include "lookup/unitSearchPT.h"

TfrmSearchPT *frmSearchPT = nullptr;

namespace {

const QString kUniversitySearch = QStringLiteral(
    "SELECT f_pt_id, f_kodept,f_namapt, fn_namapropinsi(f_propinsi_id) as f_namapropinsi FROM tbl_perguruantinggi "
    "WHERE f_kodept LIKE :kodept OR upper(f_namapt) LIKE upper(:nama) ORDER BY f_kodept");

// Selects the same four columns as the search because a single field list reads both results.
const QString kUniversityAll = QStringLiteral(
    "SELECT f_pt_id, f_kodept,f_namapt, fn_namapropinsi(f_propinsi_id) as f_namapropinsi FROM tbl_perguruantinggi "
    "ORDER BY f_kodept");

} // namespace

// With codeEndsWith, typing 05 finds codes that end in 05 but names that contain it anywhere. The
// fourth column, the province, is shown but not part of the pick.
TfrmSearchPT::TfrmSearchPT(QWidget *parent)
    : SearchDialog({.lookup = Lookup::University,
                    .formName = QStringLiteral("frmSearchPT"),
                    .caption = QStringLiteral("Cari Perguruan Tinggi ..."),
                    .searchLabel = QStringLiteral("NAMA PERGURUAN TINGGI"),
                    .titles = {QString(), QStringLiteral("ID"), QStringLiteral("Kode PT"), QStringLiteral("Nama"),
                               QStringLiteral("Propinsi")},
                    .fields = {{1, "f_pt_id"}, {2, "f_kodept"}, {3, "f_namapt"}, {4, "f_namapropinsi"}},
                    .searchSql = kUniversitySearch,
                    .codeParam = QStringLiteral("kodept"),
                    .codeEndsWith = true,
                    .nameParam = QStringLiteral("nama"),
                    .listSql = kUniversityAll},
                   parent)
{
    FormCreate();
}
