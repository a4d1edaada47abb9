/*
 * Finds rows of tbl_kabupaten by code or name, or lists those of the province chosen in the combo.
 * SearchDialog does the searching and picking; this code supplies the statements and fills the
 * combo.
 */
#include "lookup/unitSearchKota.h"

#include "core/fillers.h"

TfrmSearchKota *frmSearchKota = nullptr;

namespace {

// The province id is selected first because the combo's column 0 is bound as propinsi_id.
const QString kCityProvinces = QStringLiteral(
    "select f_propinsi_id, f_kodepropinsi, f_namapropinsi from tbl_propinsi   order by f_urutanpropinsi");

const QString kCitySearch = QStringLiteral(
    "SELECT * FROM tbl_kabupaten WHERE (f_kodekabupaten LIKE :kode OR upper(f_namakabupaten) LIKE upper(:nama))  "
    "ORDER BY f_namakabupaten");

// Used only with blank search text and a chosen province; the search statement above ignores the
// province.
const QString kProvince =
    QStringLiteral("select * from tbl_kabupaten  where f_propinsi_id = :propinsi_id order by f_kodekabupaten");

} // namespace

// codeEndsWith stays false, so typing 71 finds codes with 71 anywhere.
TfrmSearchKota::TfrmSearchKota(QWidget *parent)
    : SearchDialog({.lookup = Lookup::City,
                    .formName = QStringLiteral("frmSearchKota"),
                    .caption = QStringLiteral("Cari Kota ..."),
                    .searchLabel = QStringLiteral("NAMA / KODE KOTA"),
                    .findButton = true,
                    .titles = {QStringLiteral("NO"), QStringLiteral("ID"), QStringLiteral("Kode"),
                               QStringLiteral("Nama Kota")},
                    .fields = {{1, "f_kabupaten_id"}, {2, "f_kodekabupaten"}, {3, "f_namakabupaten"}},
                    .searchSql = kCitySearch,
                    .codeParam = QStringLiteral("kode"),
                    .nameParam = QStringLiteral("nama"),
                    .listSql = kProvince,
                    .listParam = QStringLiteral("propinsi_id"),
                    .filterLabel = QStringLiteral("PROPINSI"),
                    .filterName = QStringLiteral("cmbPropinsi")},
                   parent),
      cmbPropinsi(filterCombo())
{
    FormCreate();
}

// Called from the constructor body, when cmbPropinsi has been set from the base's combo.
void TfrmSearchKota::FormCreate()
{
    prepareGrid();
    FillColumnCombo3(cmbPropinsi, kCityProvinces);
}
