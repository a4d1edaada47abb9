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

const QString kProgrammes = QStringLiteral(
    "select f_progdi_id, f_kodeprogdi,f_namaprogdi  from tbl_progdi where f_progdi_id <> 0 order by f_urutanprogdi");
const QString kClassLists = QStringLiteral("select f_daftarkelas_id, f_namakelas from tbl_daftarkelas order by f_daftarkelas_id");
const QString kAdmissionPaths = QStringLiteral("select f_kodejalur,f_namajalur from tbl_jalurmasuk order by f_kodejalur");
const QString kSalePlaces = QStringLiteral(
    "select f_lokasidaftarpmb_id, f_kodelokasidaftarpmb ,f_namalokasidaftarpmb from tbl_lokasidaftarpmb order by "
    "f_kodelokasidaftarpmb");
const QString kCampuses = QStringLiteral(
    "select f_lokasikampus_id, f_namalokasikampus    from tbl_lokasikampus order by f_lokasikampus_id");
const QString kRelations = QStringLiteral("SELECT f_kode, f_nama FROM k_statushubunganruvo order by f_kode");
const QString kPaymentWays = QStringLiteral("SELECT f_kode, f_nama  FROM k_pilihancarabayarcamaru order by f_kode");
const QString kReductions = QStringLiteral("select f_reduksi_id, f_kodereduksi from tbl_reduksi order by f_reduksi_id");
const QString kWaves = QStringLiteral("select f_jumlahgelombang from tbl_angkatanpmb limit 1");

} // namespace

const BiodataColumns &CamaruColumns()
{
    static const BiodataColumns columns = {
        {"f_nomorformulir", "edtNoDaftar", C::Text, {}},
        {"f_nama", "edtNama", C::Text, {}},
        {"f_progdi_id", "cmbJurusan", C::Key, {}},
        {"f_semestermasuk", "cmbSemesterMasuk", C::Position, {}},
        {"f_angkatan", "edtTahunmasuk", C::Text, {}},
        {"f_jalurmasuk", "cmbJalurMasuk", C::Key, {}},
        {"f_kurikulum", "edtKurikulum", C::Text, {}},
        {"f_waktukuliah", "cmbWaktukuliah", C::Position, {}},
        {"f_lokasidaftar_id", "cmbLokasiDaftar", C::Key, {}},
        {"f_biayastudi", "cmbBiayaStudi", C::Position, {}},
        {"f_statuskerja", "cmbPekerjaan", C::Position, {}},
        {"f_statusnikah", "cmbStatusNIkah", C::Position, {}},
        {"f_gelombang", "cmbGelombang", C::Text, {}},
        {"f_tempattinggal", "cmbTempatTinggal", C::Position, {}},
        {"f_kegiatanolahraga", "cmbOlahraga", C::Position, {}},
        {"f_kegiatankesenian", "cmbKesenian", C::Position, {}},
        {"f_jeniskelamin", "cmbJenisKelamin", C::Position, {}},
        {"f_tanggallahir", "edtTanggalLahir", C::Date, {}},
        {"f_kabupaten_id", "edtKotaLahir", C::LookupId, "kotalahir"},
        {"f_warganegara", "cmbWargaNegara", C::Position, {}},
        {"f_agama", "cmbAgama", C::Position, {}},
        {"f_tglbeliformulir", "edtTglFormulir", C::Date, {}},
        {"f_hargabeli", "edtHargaFormulir", C::Text, {}},
        {"f_email", "edtEmail", C::Text, {}},
        {"f_noktp", "edtNoKTP", C::Text, {}},
        {"f_alamat", "edtAlamatTinggal", C::Text, {}},
        {"f_norumah", "edtNoTinggal", C::Text, {}},
        {"f_kodert", "edtRTTinggal", C::Text, {}},
        {"f_koderw", "edtRWTinggal", C::Text, {}},
        {"f_kodepos", "edtKodepos", C::Text, {}},
        {"f_kotacamaru", "edtKotaTinggal", C::LookupId, "kotacamaru"},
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
        {"f_userinput", {}, C::Login, {}, {}, W::InsertOnly},
        {"f_komputer", {}, C::Login, {}},
        {"f_username", {}, C::Login, {}},
        {"f_statusterima", {}, C::Literal, "0", {}, W::InsertOnly},
        {"f_daftarkelas_id", "cmbDaftarkelas", C::Key, {}, "daftarkelas_id"},
        {"f_lokasikampus_id", "cmbLokasiKampus", C::Key, {}, "lokasikampus_id"},
        {"f_jabatankantor", "edtJabatan", C::Text, {}, "jabatankantor"},
        {"f_pekerjaanlain", "edtPekerjaanLain", C::Text, {}, "pekerjaanlain"},
        {"f_namakantor", "edtNamaKantor", C::Text, {}, "namakantor"},
        {"f_alamatkantor", "edtAlamatKantor", C::Text, {}, "alamatkantor"},
        {"f_teleponkantor", "edtTeleponKantor", C::Text, {}, "teleponkantor"},
        {"f_faxkantor", "edtFaxKantor", C::Text, {}, "faxkantor"},
        {"f_relasiruvo", "cmbRelasi", C::Key, {}, "relasiruvo"},
        {"f_pilihancarabayar", "cmbCaraBayar", C::Key, {}, "pilihancarabayar"},
        {"f_reduksi_id", "cmbReduksi", C::Key, {}, "reduksi_id"},
        {"f_tanggalupdate", {}, C::Server, {}, {}, W::UpdateOnly},
    };
    return columns;
}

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
    const auto fill = [form](const char *name, void (*filler)(plat::ColumnComboBox *, const QString &, SqlParams),
                             const QString &sql) {
        if (auto *box = form->findChild<plat::ColumnComboBox *>(QString::fromLatin1(name))) {
            filler(box, sql, {});
            ShowChosenName(box);
        }
    };
    fill("cmbJurusan", FillColumnCombo3, kProgrammes);
    fill("cmbDaftarkelas", FillColumnCombo2, kClassLists);
    fill("cmbJalurMasuk", FillColumnCombo2, kAdmissionPaths);
    fill("cmbLokasiDaftar", FillColumnCombo3, kSalePlaces);
    fill("cmbLokasiKampus", FillColumnCombo2, kCampuses);
    fill("cmbRelasi", FillColumnCombo2, kRelations);
    fill("cmbCaraBayar", FillColumnCombo2, kPaymentWays);
    fill("cmbReduksi", FillColumnCombo2, kReductions);
    if (auto *majors = form->findChild<plat::ColumnComboBox *>(QStringLiteral("cmbJurusanSMU")))
        ShowChosenName(majors);
    if (auto *waves = form->findChild<QComboBox *>(QStringLiteral("cmbGelombang"))) {
        waves->clear();
        QString count;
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
            if (staffOnly.contains(c.column))
                continue;
            if (c.column == QLatin1String("f_tanggalupdate"))
                own.push_back({"f_jurusanasalpts", {}, C::Text, {}});
            own.push_back(c);
        }
        return own;
    }();
    return columns;
}

QString CamaruSelfServiceUpdateSql()
{
    return BiodataUpdateSql(QStringLiteral("tbl_camaru"), CamaruSelfServiceColumns(),
                            QStringLiteral("f_camaru_id =:camaru_id"));
}
