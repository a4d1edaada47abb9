/*
 * Describes the student record once, as a table of columns, and derives the rest from it: the
 * insert and update statements, the display of a loaded row and the binding of the form's values
 * all take StudentColumns(). A record is shown by running kStudentRecordSql and passing the row to
 * ShowStudentRecord; it is written by binding the form to StudentInsertSql() or StudentUpdateSql()
 * through BindStudentRecord. FillStudentLists supplies the choices of the form's lists.
 */
#include "students/studentrecord.h"

#include "core/fillers.h"
#include "core/helpers.h"
#include "core/refedit.h"
#include "platform/columncombo.h"
#include "platform/query.h"

#include <QStringList>

namespace {

using C = StudentCoding;

const QString kRecordClassLists = QStringLiteral("select f_daftarkelas_id, f_namakelas from tbl_daftarkelas");
} // namespace

// The order fixes the grid positions: after "No" (0) and "ID MHS" (1), the NIM lands in column 2,
// where TStudentSearch reads it for the photo preview. New columns therefore belong behind it.
QList<BrowseColumn> StudentListColumns(const QString &extraTitle, const QString &extraField)
{
    QList<BrowseColumn> columns{{QStringLiteral("N I M"), "f_npm"},
                                {QStringLiteral("N A M A"), "f_nama"},
                                {QStringLiteral("Program Studi"), "jurusan"},
                                {QStringLiteral("Konsentrasi"), "fn_peminatan"},
                                {QStringLiteral("JalurMasuk"), "fn_jalurmasuk"}};
    // The title alone decides: a field given without a title is ignored. With a title the extra
    // column comes sixth in this list, and the three audit columns move back by one.
    if (!extraTitle.isEmpty())
        columns << BrowseColumn(extraTitle, extraField);
    columns << BrowseColumn(QStringLiteral("User"), "f_username") << BrowseColumn(QStringLiteral("Komputer"), "f_komputer")
            << BrowseColumn(QStringLiteral("Tanggal"), AuditDateColumn(QStringLiteral("f_tanggalupdate")));
    return columns;
}

// Built at the first call and kept until the program ends, so callers may hold the reference.
const std::vector<StudentColumn> &StudentColumns()
{
    // A row gives the table column, the component's object name, the coding and, for a LookupId,
    // the result field with the text to show. Such a field must be an alias in kStudentRecordSql,
    // as "dosenpa1" is for f_dosenpembimbing_id_1. The Server and Login rows have no component,
    // since no input on the form supplies them.
    static const BiodataColumns columns = JoinBiodata({
        {{"f_npm", "edtNIM", C::Text, {}}},
        BiodataStudyColumns(QStringLiteral("edtAngkatan")),
        BiodataCircumstanceColumns(),
        BiodataPersonColumns(),
        BiodataAddressColumns(),
        {{"f_kotamhs", "edtKotaTinggal", C::LookupId, "kotamhs"}},
        BiodataFamilySchoolColumns(),
        {
            {"f_daftarkelas_id", "cmbDaftarkelas", C::Key, {}},
            {"f_lokasikampus_id", "cmbLokasiKampus", C::Key, {}},
            {"f_tanggalupdate", {}, C::Server, {}},
            {"f_komputer", {}, C::Login, {}},
            {"f_username", {}, C::Login, {}},
        },
        BiodataOfficeColumns(false),
        {
            {"f_dosenpembimbing_id_1", "edtDosenPA", C::LookupId, "dosenpa1"},
            {"f_dosenpembimbing_id_2", "edtDosenTA", C::LookupId, "dosenpa2"},
            {"f_nirm", "edtNIRM", C::Text, {}},
            {"f_bebanstudi", "edtBebanSKS", C::Text, {}},
            {"f_batasstuditahun", "edtTahunBatas", C::Text, {}},
            {"f_batasstudisemester", "edtSemesterBatas", C::Text, {}},
        },
    });
    return columns;
}

// The star brings the stored ids and the fn_ calls add their readable texts. The aliases kotamhs,
// dosenpa1 and dosenpa2 are named again in StudentColumns(), so rename them in both places. The
// extern declaration in the header is what lets other files link to this const object.
const QString kStudentRecordSql = QStringLiteral(
    "select * , fn_statusaktifmhs(f_statusaktif) as status,  fn_namakota(f_kabupaten_id) as kotalahir ,  "
    "fn_namakota(f_kotamhs) as kotamhs ,  fn_namakota(f_kotaorangtua) as kotaortu ,  fn_namasmu (f_smu_id) as namasmu ,  "
    "fn_namapt(f_asalpts_id)  as namapt ,  fn_namadosen(f_dosenpembimbing_id_1)  as dosenpa1,  "
    "fn_namadosen(f_dosenpembimbing_id_2)  as dosenpa2,  fn_namaptjurusan(f_jurusanasalpts_id)  as namaptjurusan  "
    "from tbl_mahasiswa where f_mahasiswa_id = :mahasiswa_id");

QString StudentInsertSql() { return BiodataInsertSql(QStringLiteral("tbl_mahasiswa"), StudentColumns()); }

// Takes the same table as the insert, so a column added to StudentColumns() reaches both
// statements; :mahasiswa_id picks the row and must be set as well.
QString StudentUpdateSql()
{
    return BiodataUpdateSql(QStringLiteral("tbl_mahasiswa"), StudentColumns(), QStringLiteral("f_mahasiswa_id =:mahasiswa_id"));
}

// Lists are found by object name, so the spelling counts: "cmbDaftarkelas" here matches the entry
// in StudentColumns(), while the student list names its own box "cmbDaftarKelas".
void FillStudentLists(QWidget *form)
{
    FillBiodataLists(form, {{"cmbJurusan", 3, kBiodataProgrammesSql},
                            {"cmbDaftarkelas", 2, kRecordClassLists},
                            {"cmbJalurMasuk", 2, kBiodataAdmissionPathsSql},
                            {"cmbLokasiKampus", 2, kBiodataCampusesSql}});
    FillBiodataFixedLists(form);
}

void ShowStudentRecord(QWidget *form, const plat::Query &q, const StudentShowOptions &options)
{
    // The editor shows NEM and STTB scores by their first characters.
    const QStringList cut = options.cutScores ? QStringList{QStringLiteral("f_nemsmu"), QStringLiteral("f_jumlahsttb")}
                                              : QStringList{};
    ShowBiodata(form, q, StudentColumns(), QStringLiteral("f_mahasiswa_id"), cut);
}

// Every student column is written by both statements.
void BindStudentRecord(QWidget *form, plat::Query &q) { BindBiodata(form, q, StudentColumns(), true); }
