/*
 * Edits one school, with its regency and type picked from lists. The regencies offered are those
 * of the province chosen in the browse, whose key arrives in the opening data. TRefEdit loads and
 * saves through the controls registered in the constructor.
 */
#include "refdata/unitSMU1.h"

#include "core/fillers.h"

TfrmSMU1 *frmSMU1 = nullptr;

namespace {
// The id comes first because the combo is loaded and saved through column 0; code and name follow
// for the user.
const QString kRegencies = QStringLiteral(
    "select f_kabupaten_id, f_kodekabupaten, f_namakabupaten from tbl_kabupaten where f_propinsi_id = "
    ":propinsi_id  order by f_kodekabupaten");
const QString kSchoolTypes = QStringLiteral(
    "select f_jenissmu_id , f_kodejenissmu,f_namajenis from tbl_jenissmu order by f_kodejenissmu");
// Loading goes through the view v_smu, while the insert and the update write to tbl_smu.
const QString kSchoolLoad = QStringLiteral("SELECT *  FROM v_smu WHERE  f_smu_id =:smu_id");
// No province is written: a school row carries only its regency, so the regency picked here also
// decides the province.
const QString kSchoolInsert = QStringLiteral(
    "INSERT INTO tbl_smu(f_kodesmu, f_namasmu, f_kabupaten_id, f_alamat, f_kodepos, f_notelepon, f_nofax, "
    "f_jenissmu_id ,  f_komputer, f_username, f_tanggalupdate) VALUES             (:kodesmu, :namasmu, "
    ":kabupaten_id, :alamat, :kodepos, :notelepon, :nofax, :jenissmu_id , :komputer, :username , now())");
const QString kSchoolUpdate = QStringLiteral(
    "UPDATE tbl_smu SET f_kodesmu =:kodesmu, f_namasmu =:namasmu, f_kabupaten_id =:kabupaten_id, f_alamat "
    "=:alamat, f_kodepos =:kodepos, f_notelepon =:notelepon, f_nofax =:nofax, f_jenissmu_id =:jenissmu_id ,   "
    "f_komputer =:komputer, f_username =:username, f_tanggalupdate =now() WHERE f_smu_id =:smu_id");
} // namespace

TfrmSMU1::TfrmSMU1(EditorOpening opening) : TRefEdit(std::move(opening)), m_instance(frmSMU1, this)
{
    setupUi(this);
    ConnectButtons();
    Configure({.loadSql = kSchoolLoad,
               .insertSql = kSchoolInsert,
               .updateSql = kSchoolUpdate,
               .keyParam = QStringLiteral("smu_id"),
               .missingRow = kMissingRecordGeneric});
    Require(edtKodeSMU, QStringLiteral("Kode SMU Required"));
    Require(edtNamaSMU, QStringLiteral("Nama SMU Required"));
    // Without a regency or a type the record may not be saved, as both are stored as ids picked
    // from the lists.
    RequireChoice(cmbKabupaten, QStringLiteral("Kabupaten Required"));
    RequireChoice(cmbJenisSMU, QStringLiteral("Jenis SMU Required"));
    Field(cmbKabupaten, 0, QStringLiteral("f_kabupaten_id"), QStringLiteral("kabupaten_id"));
    Field(cmbJenisSMU, 0, QStringLiteral("f_jenissmu_id"), QStringLiteral("jenissmu_id"));
    Field(edtKodeSMU, QStringLiteral("f_kodesmu"), QStringLiteral("kodesmu"));
    Field(edtNamaSMU, QStringLiteral("f_namasmu"), QStringLiteral("namasmu"));
    Field(edtAlamat, QStringLiteral("f_alamat"), QStringLiteral("alamat"));
    Field(edtKodepos, QStringLiteral("f_kodepos"), QStringLiteral("kodepos"));
    Field(edtTelepon, QStringLiteral("f_notelepon"), QStringLiteral("notelepon"));
    Field(edtFaks, QStringLiteral("f_nofax"), QStringLiteral("nofax"));
}

// Both lists are filled before the base FormCreate runs, so that the stored ids can be found in
// them. The province key limits the regencies; a school cannot be moved to another province from
// here.
void TfrmSMU1::FormCreate()
{
    FillColumnCombo3(cmbKabupaten, kRegencies, {{QStringLiteral("propinsi_id"), Opening().filterKey}});
    FillColumnCombo3(cmbJenisSMU, kSchoolTypes);
    TRefEdit::FormCreate();
}
