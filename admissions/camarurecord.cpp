/*
 * Describes the tbl_camaru record once, as a list of columns, and derives from it the insert, the
 * update, the loading of a form and the binding of its values. Statement and binding walk the same
 * list, so a column added there reaches both. FillCamaruLists belongs before ShowCamaruRecord,
 * because it clears the wave list and selects its first entry again. A second list, filtered from
 * the first, serves the applicant's own update.
 */
#include "admissions/camarurecord.h"

#include "core/fillers.h"
#include "core/helpers.h"
#include "core/refedit.h"
#include "platform/columncombo.h"
#include "platform/query.h"

#include <QComboBox>

namespace {

using C = BiodataCoding;
using W = BiodataWrite;

const QString kClassLists = QStringLiteral("select f_daftarkelas_id, f_namakelas from tbl_daftarkelas order by f_daftarkelas_id");
const QString kSalePlaces = QStringLiteral(
    "select f_lokasidaftarpmb_id, f_kodelokasidaftarpmb ,f_namalokasidaftarpmb from tbl_lokasidaftarpmb order by "
    "f_kodelokasidaftarpmb");
const QString kRelations = QStringLiteral("SELECT f_kode, f_nama FROM k_statushubunganruvo order by f_kode");
const QString kPaymentWays = QStringLiteral("SELECT f_kode, f_nama  FROM k_pilihancarabayarcamaru order by f_kode");
const QString kReductions = QStringLiteral("select f_reduksi_id, f_kodereduksi from tbl_reduksi order by f_reduksi_id");
// A single number, not a list: FillCamaruLists counts from 1 up to it.
const QString kWaves = QStringLiteral("select f_jumlahgelombang from tbl_angkatanpmb limit 1");

} // namespace

const BiodataColumns &CamaruColumns()
{
    // Built on the first call and shared afterwards. The form number has to stay first, since
    // BindCamaruRecord leaves only the first parameter empty and turns other empty ones into "0".
    // The write flags explain the two sizes: the update drops f_userinput and f_statusterima and
    // gains f_tanggalupdate, 79 - 2 + 1 = 78. With f_statusterima insert-only, editing a record
    // does not reset a stored acceptance.
    static const BiodataColumns columns = JoinBiodata({
        {{"f_nomorformulir", "edtNoDaftar", C::Text, {}}},
        BiodataStudyColumns(QStringLiteral("edtTahunmasuk")),
        {{"f_lokasidaftar_id", "cmbLokasiDaftar", C::Key, {}}},
        BiodataCircumstanceColumns(),
        {{"f_gelombang", "cmbGelombang", C::Text, {}}},
        BiodataPersonColumns(),
        {{"f_tglbeliformulir", "edtTglFormulir", C::Date, {}}, {"f_hargabeli", "edtHargaFormulir", C::Text, {}}},
        BiodataAddressColumns(),
        {{"f_kotacamaru", "edtKotaTinggal", C::LookupId, "kotacamaru"}},
        BiodataFamilySchoolColumns(),
        {
            {"f_userinput", {}, C::Login, {}, {}, W::InsertOnly},
            {"f_komputer", {}, C::Login, {}},
            {"f_username", {}, C::Login, {}},
            {"f_statusterima", {}, C::Literal, "0", {}, W::InsertOnly},
            {"f_daftarkelas_id", "cmbDaftarkelas", C::Key, {}, "daftarkelas_id"},
            {"f_lokasikampus_id", "cmbLokasiKampus", C::Key, {}, "lokasikampus_id"},
        },
        BiodataOfficeColumns(true),
        {
            {"f_relasiruvo", "cmbRelasi", C::Key, {}, "relasiruvo"},
            {"f_pilihancarabayar", "cmbCaraBayar", C::Key, {}, "pilihancarabayar"},
            {"f_reduksi_id", "cmbReduksi", C::Key, {}, "reduksi_id"},
            {"f_tanggalupdate", {}, C::Server, {}, {}, W::UpdateOnly},
        },
    });
    return columns;
}

// The f_kotacamaru entry of CamaruColumns() refers to the alias kotacamaru, so the two have to
// change together.
const QString kCamaruRecordSql = QStringLiteral(
    "select * , fn_statusterima(f_statusterima) as status,  fn_namakota(f_kabupaten_id) as kotalahir ,  "
    "fn_namakota(f_kotacamaru) as kotacamaru ,  fn_namakota(f_kotaorangtua) as kotaortu ,  fn_namasmu (f_smu_id) as "
    "namasmu ,  fn_namapt(f_asalpts_id)  as namapt , fn_namaptjurusan(f_jurusanasalpts_id)  as namaptjurusan from "
    "tbl_camaru where f_camaru_id = :camaru_id");

QString CamaruInsertSql() { return BiodataInsertSql(QStringLiteral("tbl_camaru"), CamaruColumns()); }

QString CamaruUpdateSql()
{
    return BiodataUpdateSql(QStringLiteral("tbl_camaru"), CamaruColumns(), QStringLiteral("f_camaru_id =:camaru_id"));
}

void FillCamaruLists(QWidget *form)
{
    // The number in each entry matches the fields its statement selects: 3 for kSalePlaces (id,
    // code, name), 2 for kClassLists.
    FillBiodataLists(form, {{"cmbJurusan", 3, kBiodataProgrammesSql},
                            {"cmbDaftarkelas", 2, kClassLists},
                            {"cmbJalurMasuk", 2, kBiodataAdmissionPathsSql},
                            {"cmbLokasiDaftar", 3, kSalePlaces},
                            {"cmbLokasiKampus", 2, kBiodataCampusesSql},
                            {"cmbRelasi", 2, kRelations},
                            {"cmbCaraBayar", 2, kPaymentWays},
                            {"cmbReduksi", 2, kReductions}});
    if (auto *waves = form->findChild<QComboBox *>(QStringLiteral("cmbGelombang"))) {
        waves->clear();
        QString count;
        // A count of "3" gives the entries 1, 2 and 3 with the first selected. Empty or
        // non-numeric text converts to 0, so the list stays empty and the index becomes -1.
        QueryScalar(kWaves, count);
        for (int n = 1; n <= count.toInt(); ++n)
            waves->addItem(QString::number(n));
        waves->setCurrentIndex(waves->count() > 0 ? 0 : -1);
    }
    FillBiodataFixedLists(form);
}

void ShowCamaruRecord(QWidget *form, const plat::Query &q)
{
    ShowBiodata(form, q, CamaruColumns(), QStringLiteral("f_camaru_id"));
}

void BindCamaruRecord(QWidget *form, plat::Query &q, bool insert)
{
    BindBiodata(form, q, CamaruColumns(), insert);
    // Has to follow the binding: it replaces the empty values the form has just put into the
    // parameters.
    ZeroEmptyParams(q);
}

const BiodataColumns &CamaruSelfServiceColumns()
{
    static const BiodataColumns columns = [] {
        // The office's columns, the academic ones included: the form shows them read-only, and
        // writing back what it loaded would undo a change the office made meanwhile.
        static const QStringList staffOnly{
            QStringLiteral("f_userinput"),       QStringLiteral("f_statusterima"),   QStringLiteral("f_relasiruvo"),
            QStringLiteral("f_pilihancarabayar"), QStringLiteral("f_reduksi_id"),     QStringLiteral("f_nomorformulir"),
            QStringLiteral("f_progdi_id"),       QStringLiteral("f_daftarkelas_id"), QStringLiteral("f_semestermasuk"),
            QStringLiteral("f_angkatan"),        QStringLiteral("f_jalurmasuk"),     QStringLiteral("f_kurikulum"),
            QStringLiteral("f_lokasikampus_id"), QStringLiteral("f_waktukuliah"),    QStringLiteral("f_lokasidaftar_id"),
            QStringLiteral("f_gelombang"),       QStringLiteral("f_tglbeliformulir"), QStringLiteral("f_hargabeli")};
        BiodataColumns own;
        for (const BiodataColumn &c : CamaruColumns()) {
            // Columns are matched by name, so a new office column in CamaruColumns() is also
            // written by the applicant's update unless it is listed above.
            if (staffOnly.contains(c.column))
                continue;
            // f_tanggalupdate serves as the anchor: the extra column goes in just before it, and
            // would be left out if that entry were removed or added to staffOnly.
            if (c.column == QLatin1String("f_tanggalupdate"))
                own.push_back({"f_jurusanasalpts", {}, C::Text, {}});
            own.push_back(c);
        }
        return own;
    }();
    return columns;
}

// Its parameters follow the filtered list, so they are bound with CamaruSelfServiceColumns();
// BindCamaruRecord walks the staff list.
QString CamaruSelfServiceUpdateSql()
{
    return BiodataUpdateSql(QStringLiteral("tbl_camaru"), CamaruSelfServiceColumns(),
                            QStringLiteral("f_camaru_id =:camaru_id"));
}
