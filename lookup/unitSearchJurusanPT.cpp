/*
 * Supplies the statements, titles and column mapping for picking a row of
 * tbl_perguruantinggi_jurusan, and leaves the behaviour to SearchDialog. It sets no filter, so a
 * search with blank text lists the whole table.
 */
#include "lookup/unitSearchJurusanPT.h"

TfrmSearchJurusanPT *frmSearchJurusanPT = nullptr;

namespace {

// The placeholders must keep the names given as codeParam and nameParam below. Only the name
// comparison is upper-cased.
const QString kUniversityProgrammeSearch = QStringLiteral(
    "SELECT *  FROM tbl_perguruantinggi_jurusan WHERE f_kodejurusan LIKE :kodept OR upper(f_namajurusan) LIKE "
    "upper(:nama) ORDER BY f_namajurusan");

const QString kUniversityProgrammeAll = QStringLiteral("SELECT * FROM tbl_perguruantinggi_jurusan ORDER BY f_namajurusan");

} // namespace

// Typing 201 binds kodept as "%201" and nama as "%201%". Fields 1 to 3 must stay id, code and
// name, the order in which a pick reads them.
TfrmSearchJurusanPT::TfrmSearchJurusanPT(QWidget *parent)
    : SearchDialog({.lookup = Lookup::Department,
                    .formName = QStringLiteral("frmSearchJurusanPT"),
                    .caption = QStringLiteral("Cari Jurusan Asal Perguruan Tinggi ..."),
                    .searchLabel = QStringLiteral("NAMA JURUSAN"),
                    .titles = {QString(), QStringLiteral("ID"), QStringLiteral("Kode Jurusan"),
                               QStringLiteral("Nama Jurusan")},
                    .fields = {{1, "f_perguruantinggijurusan_id"}, {2, "f_kodejurusan"}, {3, "f_namajurusan"}},
                    .searchSql = kUniversityProgrammeSearch,
                    .codeParam = QStringLiteral("kodept"),
                    .codeEndsWith = true,
                    .nameParam = QStringLiteral("nama"),
                    .listSql = kUniversityProgrammeAll},
                   parent)
{
    FormCreate();
}
