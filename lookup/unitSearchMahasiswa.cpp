/*
 * Supplies the two student statements and the grid's columns; PersonSearchDialog adds the
 * parameter names and the programme filter. Typed text searches all programmes, while blank text
 * lists the students of the chosen one.
 */
#include "lookup/unitSearchMahasiswa.h"


TfrmSearchMahasiswa *frmSearchMahasiswa = nullptr;

namespace {

// The parentheses around the OR matter: AND binds tighter, so without them the row with id 0 could
// come back through a matching f_npm.
const QString kStudentSearch = QStringLiteral(
    "SELECT f_mahasiswa_id, f_npm,f_nama, fn_namaprogdi(f_progdi_id) as f_namajurusan, "
    "fn_daftarkelas(f_daftarkelas_id),fn_jalurmasuk(f_jalurmasuk) FROM tbl_mahasiswa "
    "WHERE (f_npm LIKE :f_nip OR upper(f_nama) LIKE upper(:f_nama)) AND (f_mahasiswa_id <> 0) "
    "GROUP BY f_mahasiswa_id,f_npm,f_nama,f_progdi_id,f_daftarkelas_id , f_jalurmasuk  "
    "ORDER BY f_daftarkelas_id,f_nama");

// Must return the same column names as the search, since one field list reads both. The two
// function columns have no alias, so fields 5 and 6 rely on the database naming them after the
// functions.
const QString kStudentProgramme = QStringLiteral(
    " SELECT f_mahasiswa_id, f_npm,f_nama, fn_namaprogdi(f_progdi_id) as f_namajurusan, "
    "fn_daftarkelas(f_daftarkelas_id),fn_jalurmasuk(f_jalurmasuk)  FROM tbl_mahasiswa "
    "where f_mahasiswa_id <> 0  AND f_progdi_id = :progdi_id  ORDER BY f_daftarkelas_id,f_nama");

} // namespace

// Columns 4 to 6 are for display only; a pick takes columns 1 to 3.
TfrmSearchMahasiswa::TfrmSearchMahasiswa(QWidget *parent)
    : PersonSearchDialog({.lookup = Lookup::Student,
                          .formName = QStringLiteral("frmSearchMahasiswa"),
                          .caption = QStringLiteral("Cari Mahasiswa ..."),
                          .searchLabel = QStringLiteral("NAMA / NIM"),
                          .banding = true,
                          .titles = {QStringLiteral("NO"), QStringLiteral("ID"), QStringLiteral("N I M"),
                                     QStringLiteral("Nama"), QStringLiteral("Jurusan"),
                                     QStringLiteral("Program Perkuliahan"), QStringLiteral("Jalur Masuk")},
                          .fields = {{1, "f_mahasiswa_id"}, {2, "f_npm"}, {3, "f_nama"}, {4, "f_namajurusan"},
                                     {5, "fn_daftarkelas"}, {6, "fn_jalurmasuk"}},
                          .searchSql = kStudentSearch,
                          .listSql = kStudentProgramme},
                         parent)
{
    FormCreate();
}
