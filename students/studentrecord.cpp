#include "students/studentrecord.h"

#include "core/fillers.h"
#include "core/helpers.h"
#include "core/refedit.h"
#include "platform/columncombo.h"
#include "platform/query.h"

#include <QStringList>

namespace {

using C = StudentCoding;

const QString kRecordProgrammes = QStringLiteral(
    "select f_progdi_id, f_kodeprogdi,f_namaprogdi  from tbl_progdi where f_progdi_id <> 0 order by f_urutanprogdi");
const QString kRecordClassLists = QStringLiteral("select f_daftarkelas_id, f_namakelas from tbl_daftarkelas");
const QString kAdmissionPaths = QStringLiteral("select f_kodejalur,f_namajalur from tbl_jalurmasuk order by f_kodejalur");
const QString kCampuses = QStringLiteral(
    "select f_lokasikampus_id, f_namalokasikampus    from tbl_lokasikampus order by f_lokasikampus_id");

template <class W>
W *component(QWidget *form, const QString &name)
{
    return form->findChild<W *>(name);
}
} // namespace

QList<BrowseColumn> StudentListColumns(const QString &extraTitle, const QString &extraField)
{
    QList<BrowseColumn> columns{{QStringLiteral("N I M"), "f_npm"},
                                {QStringLiteral("N A M A"), "f_nama"},
                                {QStringLiteral("Program Studi"), "jurusan"},
                                {QStringLiteral("Konsentrasi"), "fn_peminatan"},
                                {QStringLiteral("JalurMasuk"), "fn_jalurmasuk"}};
    if (!extraTitle.isEmpty())
        columns << BrowseColumn(extraTitle, extraField);
    columns << BrowseColumn(QStringLiteral("User"), "f_username") << BrowseColumn(QStringLiteral("Komputer"), "f_komputer")
            << BrowseColumn(QStringLiteral("Tanggal"), AuditDateColumn(QStringLiteral("f_tanggalupdate")));
    return columns;
}

const std::vector<StudentColumn> &StudentColumns()
{
    static const BiodataColumns columns = {
        {"f_npm", "edtNIM", C::Text, {}},
        {"f_nama", "edtNama", C::Text, {}},
        {"f_progdi_id", "cmbJurusan", C::Key, {}},
        {"f_semestermasuk", "cmbSemesterMasuk", C::Position, {}},
        {"f_angkatan", "edtAngkatan", C::Text, {}},
        {"f_jalurmasuk", "cmbJalurMasuk", C::Key, {}},
        {"f_kurikulum", "edtKurikulum", C::Text, {}},
        {"f_waktukuliah", "cmbWaktukuliah", C::Position, {}},
        {"f_biayastudi", "cmbBiayaStudi", C::Position, {}},
        {"f_statuskerja", "cmbPekerjaan", C::Position, {}},
        {"f_statusnikah", "cmbStatusNIkah", C::Position, {}},
        {"f_tempattinggal", "cmbTempatTinggal", C::Position, {}},
        {"f_kegiatanolahraga", "cmbOlahraga", C::Position, {}},
        {"f_kegiatankesenian", "cmbKesenian", C::Position, {}},
        {"f_jeniskelamin", "cmbJenisKelamin", C::Position, {}},
        {"f_tanggallahir", "edtTanggalLahir", C::Date, {}},
        {"f_kabupaten_id", "edtKotaLahir", C::LookupId, "kotalahir"},
        {"f_warganegara", "cmbWargaNegara", C::Position, {}},
        {"f_agama", "cmbAgama", C::Position, {}},
        {"f_email", "edtEmail", C::Text, {}},
        {"f_noktp", "edtNoKTP", C::Text, {}},
        {"f_alamat", "edtAlamatTinggal", C::Text, {}},
        {"f_norumah", "edtNoTinggal", C::Text, {}},
        {"f_kodert", "edtRTTinggal", C::Text, {}},
        {"f_koderw", "edtRWTinggal", C::Text, {}},
        {"f_kodepos", "edtKodepos", C::Text, {}},
        {"f_kotamhs", "edtKotaTinggal", C::LookupId, "kotamhs"},
        {"f_telepon", "edtTeleponTinggal", C::Text, {}},
        {"f_hp", "edtHPTinggal", C::Text, {}},
        {"f_namaayah", "edtNamaAyah", C::Text, {}},
        {"f_pekerjaanayah", "cmbPekerjaanAyah", C::Position, {}},
        {"f_keadaanayah", "cmbKeadaanAyah", C::Position, {}},
        {"f_pendidikanayah", "cmbPendidikanAyah", C::Position, {}},
        {"f_namaibu", "edtNamaIbu", C::Text, {}},
        {"f_pekerjaanibu", "cmbPekerjaanIbu", C::Position, {}},
        {"f_keadaanibu", "cmbKeadaanIbu", C::Position, {}},
        {"f_pendidikanibu", "cmbPendidikanIbu", C::Position, {}},
        {"f_kotaorangtua", "edtKotaOrtu", C::LookupId, "kotaortu"},
        {"f_alamatortu", "edtAlamatOrtu", C::Text, {}},
        {"f_norumahortu", "edtNoOrtu", C::Text, {}},
        {"f_kodertortu", "edtRTOrtu", C::Text, {}},
        {"f_koderwortu", "edtRWortu", C::Text, {}},
        {"f_kodeposortu", "edtKodeposOrtu", C::Text, {}},
        {"f_teleponortu", "edtTeleponOrtu", C::Text, {}},
        {"f_emailortu", "edtEmailOrtu", C::Text, {}},
        {"f_smu_id", "edtSMU", C::LookupId, "namasmu"},
        {"f_jurusansmu_id", "cmbJurusanSMU", C::Key, {}},
        {"f_thnlulussmu", "edtThnLulusSMU", C::Text, {}},
        {"f_nemsmu", "edtNilaiNEMSMU", C::Text, {}},
        {"f_pelajarannemsmu", "edtMPNEMSMU", C::Text, {}},
        {"f_jumlahsttb", "edtSTTBNilai", C::Text, {}},
        {"f_pelajaransttbsmu", "edtMPSTTB", C::Text, {}},
        {"f_noijasahsmu", "edtNoIjazahSMU", C::Text, {}},
        {"f_tglijasahsmu", "edtTanggalIjazahSMU", C::Date, {}},
        {"f_statusterdaftarpts", "cmbPindahanPTAsal", C::Position, {}},
        {"f_tahunmasukpts", "edtThnMasukPTAsal", C::Text, {}},
        {"f_nomorijasahpts", "edtNoIjazahPTAsal", C::Text, {}},
        {"f_asalpts_id", "edtNamaPTAsal", C::LookupId, "namapt"},
        {"f_jurusanasalpts_id", "edtJurusanPTAsal", C::LookupId, "namaptjurusan"},
        {"f_nimasalpts", "edtNIMPT", C::Text, {}},
        {"f_daftarkelas_id", "cmbDaftarkelas", C::Key, {}},
        {"f_lokasikampus_id", "cmbLokasiKampus", C::Key, {}},
        {"f_tanggalupdate", {}, C::Server, {}},
        {"f_komputer", {}, C::Login, {}},
        {"f_username", {}, C::Login, {}},
        {"f_jabatankantor", "edtJabatan", C::Text, {}},
        {"f_pekerjaanlain", "edtPekerjaanLain", C::Text, {}},
        {"f_namakantor", "edtNamaKantor", C::Text, {}},
        {"f_alamatkantor", "edtAlamatKantor", C::Text, {}},
        {"f_teleponkantor", "edtTeleponKantor", C::Text, {}},
        {"f_faxkantor", "edtFaxKantor", C::Text, {}},
        {"f_dosenpembimbing_id_1", "edtDosenPA", C::LookupId, "dosenpa1"},
        {"f_dosenpembimbing_id_2", "edtDosenTA", C::LookupId, "dosenpa2"},
        {"f_nirm", "edtNIRM", C::Text, {}},
        {"f_bebanstudi", "edtBebanSKS", C::Text, {}},
        {"f_batasstuditahun", "edtTahunBatas", C::Text, {}},
        {"f_batasstudisemester", "edtSemesterBatas", C::Text, {}},
    };
    return columns;
}

const QString kStudentRecordSql = QStringLiteral(
    "select * , fn_statusaktifmhs(f_statusaktif) as status,  fn_namakota(f_kabupaten_id) as kotalahir ,  "
    "fn_namakota(f_kotamhs) as kotamhs ,  fn_namakota(f_kotaorangtua) as kotaortu ,  fn_namasmu (f_smu_id) as namasmu ,  "
    "fn_namapt(f_asalpts_id)  as namapt ,  fn_namadosen(f_dosenpembimbing_id_1)  as dosenpa1,  "
    "fn_namadosen(f_dosenpembimbing_id_2)  as dosenpa2,  fn_namaptjurusan(f_jurusanasalpts_id)  as namaptjurusan  "
    "from tbl_mahasiswa where f_mahasiswa_id = :mahasiswa_id");

QString StudentInsertSql() { return BiodataInsertSql(QStringLiteral("tbl_mahasiswa"), StudentColumns()); }

QString StudentUpdateSql()
{
    return BiodataUpdateSql(QStringLiteral("tbl_mahasiswa"), StudentColumns(), QStringLiteral("f_mahasiswa_id =:mahasiswa_id"));
}

void FillStudentLists(QWidget *form)
{
    const auto fillColumns = [form](const char *name, void (*fill)(plat::ColumnComboBox *, const QString &, SqlParams),
                                    const QString &sql) {
        if (auto *box = component<plat::ColumnComboBox>(form, QString::fromLatin1(name))) {
            fill(box, sql, {});
            ShowChosenName(box);
        }
    };
    fillColumns("cmbJurusan", FillColumnCombo3, kRecordProgrammes);
    fillColumns("cmbDaftarkelas", FillColumnCombo2, kRecordClassLists);
    fillColumns("cmbJalurMasuk", FillColumnCombo2, kAdmissionPaths);
    fillColumns("cmbLokasiKampus", FillColumnCombo2, kCampuses);
    if (auto *majors = component<plat::ColumnComboBox>(form, QStringLiteral("cmbJurusanSMU")))
        ShowChosenName(majors);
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
