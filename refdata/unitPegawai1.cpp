/*
 * Adds or edits one staff member: reads the row from the view v_dosen, writes it to tbl_pegawai
 * and shows the photo. Plain inputs are registered as Fields in the constructor and handled by the
 * TRefEdit base; combos, dates and the two cities are shown in ShowRecord and written in
 * BindValues, which must stay mirror images of each other. FormCreate fills the lists and defaults
 * before the base continues. Cities are chosen through a lookup: the edit shows the name, its hint
 * holds the id.
 */
#include "refdata/unitPegawai1.h"

#include "core/fillers.h"
#include "core/helpers.h"
#include "core/recordphoto.h"
#include "core/session.h"
#include "core/shell.h"
#include "core/unitDM.h"
#include "lookup/fieldslots.h"
#include "lookup/lookupregistry.h"
#include "platform/dberror.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/query.h"
#include "platform/waitcursor.h"


TfrmPegawai1 *frmPegawai1 = nullptr;

namespace {
// Both city fields use the same lookup, and these codes tell their picks apart. A button must open
// the lookup with the code its field was registered under.
constexpr quint8 kBirthCityCode = 0;
constexpr quint8 kHomeCityCode = 1;
// Date pickers start at the zero date; left there, no date is stored.
const QDate kZeroDate(1899, 12, 30);

// The key is selected first, since chosenKey reads column 0. The same holds for the staff groups
// below.
const QString kRanks = QStringLiteral("select f_kodejabatan,f_namajabatan from tbl_pangkatjabatan order by f_kodejabatan");
const QString kStaffGroups = QStringLiteral(
    "select f_kelompokpegawai_id, f_namakelompokpegawai  from tbl_kelompokpegawai order by f_kelompokpegawai_id");
// The view supplies the city names kotalahir and kotaalamat beside the ids f_kotalahir and
// f_kotaalamat, so one query fills both the text and the hint.
const QString kStaffLoad = QStringLiteral("select * from v_dosen  where f_pegawai_id = :pegawai_id");
// Dates go as "DD/MM/YYYY" text or as null (to_date of null is null).
const QString kStaffInsert = QStringLiteral(
    "INSERT INTO  tbl_pegawai (    f_nip ,    f_nama ,    f_progdi_id  ,    f_pangkat  ,    f_pangkatjabatan  ,    "
    "f_golongan    ,    f_pegawainegeri  ,    f_nomorpegawainegeri ,    f_statusdosen    ,    f_statusaktif    ,    "
    "f_tanggallahir ,    f_kotalahir ,    f_agama    ,    f_jeniskelamin    ,    f_statusnikah    ,    f_jumlahanak  "
    ",    f_alamat ,    f_kodepos ,    f_kotaalamat ,    f_telepon ,    f_hp ,    f_email ,    f_tglmulaimengajar   ,  "
    "  f_skpengangkatan ,    f_noskpengangkatan ,    f_pendidikanterakhir    ,    f_namapendidikanterakhir ,    "
    "f_noidentitas ,    f_jenisnoidentitas   ,    f_pengalamankerja ,    f_keterangan ,    f_kelompokpegawai_id ,    "
    "f_userinput ,    f_komputer ,    f_username,     f_nidn   ) VALUES (    :nip ,    :nama ,    :progdi_id  ,    "
    ":pangkat  ,    :pangkatjabatan  ,    :golongan    ,    :pegawainegeri  ,    :nomorpegawainegeri ,    "
    ":statusdosen    ,    :statusaktif    ,    to_date(:tanggallahir ,'DD/MM/YYYY') ,    :kotalahir ,    :agama    "
    ",    :jeniskelamin    ,    :statusnikah    ,    :jumlahanak  ,    :alamat ,    :kodepos ,    :kotaalamat ,    "
    ":telepon ,    :hp ,    :email ,    to_date( :tglmulaimengajar ,'DD/MM/YYYY')   ,    to_date( :skpengangkatan "
    ",'DD/MM/YYYY'),    :noskpengangkatan ,    :pendidikanterakhir    ,    :namapendidikanterakhir ,    "
    ":noidentitas ,    :jenisnoidentitas   ,    :pengalamankerja ,    :keterangan ,    :kelompokpegawai_id ,    "
    ":username ,    :komputer ,    :username,     :nidn   ) ");
// Unlike the insert, this leaves f_userinput alone, so that column keeps the user who added the
// row while f_username takes the latest one.
const QString kStaffUpdate = QStringLiteral(
    "UPDATE tbl_pegawai  SET    f_nip =:nip,     f_nama =:nama,    f_progdi_id  =:progdi_id,    f_pangkat  "
    "=:pangkat,    f_pangkatjabatan  =:pangkatjabatan,    f_golongan    =:golongan,   f_pegawainegeri  "
    "=:pegawainegeri,    f_nomorpegawainegeri =:nomorpegawainegeri,    f_statusdosen    =:statusdosen,    "
    "f_statusaktif    =:statusaktif,    f_tanggallahir =to_date(:tanggallahir ,'DD/MM/YYYY'),    f_kotalahir "
    "=:kotalahir,    f_agama    =:agama,    f_jeniskelamin    =:jeniskelamin,    f_statusnikah    =:statusnikah,    "
    "f_jumlahanak  =:jumlahanak,    f_alamat =:alamat,    f_kodepos =:kodepos,    f_kotaalamat =:kotaalamat,    "
    "f_telepon =:telepon,    f_hp =:hp,    f_email =:email,   f_tglmulaimengajar = to_date( :tglmulaimengajar "
    ",'DD/MM/YYYY'),    f_skpengangkatan =to_date( :skpengangkatan ,'DD/MM/YYYY'),    f_noskpengangkatan "
    "=:noskpengangkatan,    f_pendidikanterakhir    =:pendidikanterakhir,    f_namapendidikanterakhir "
    "=:namapendidikanterakhir,    f_noidentitas =:noidentitas,    f_jenisnoidentitas   =:jenisnoidentitas,    "
    "f_pengalamankerja =:pengalamankerja,    f_keterangan =:keterangan,    f_kelompokpegawai_id = "
    ":kelompokpegawai_id,    f_tanggalupdate = now()     ,    f_komputer =:komputer ,    f_username =:username,   "
    "f_nidn =:nidn  WHERE f_pegawai_id =:pegawai_id");

// A picker left at the zero date stores no date.
QVariant pickedDate(const QDateEdit *edit)
{
    // 5 March 1980 becomes the text "05/03/1980", the form that to_date expects in both
    // statements. Empty text turns into a null value.
    const QString text = DateTextOrEmpty(QDateTime(edit->date(), QTime(0, 0)));
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// The counterpart of pickedDate: a missing date is shown as the zero date, which is saved as null
// again, so loading and saving a row does not invent a date.
void showDate(QDateEdit *edit, const QDate &date) { edit->setDate(date.isValid() ? date : kZeroDate); }

// A key of a choice list, "0" when nothing is chosen (the column's "none").
QString chosenKey(const plat::ColumnComboBox *box)
{
    // Column 0 holds the key; the other column is the name the user sees.
    const QString key = box->columnText(0);
    return key.isEmpty() ? QStringLiteral("0") : key;
}

QString cityId(const QLineEdit *edit)
{
    // The id is kept in the hint because the edit's text is only the city's name. As in chosenKey,
    // "0" stands for no choice.
    const QString id = FieldHint(edit);
    return id.isEmpty() ? QStringLiteral("0") : id;
}
} // namespace

// searchFor is kept until SaveRecord, which calls it for a new staff member. Whatever it refers to
// must live as long as this dialog.
TfrmPegawai1::TfrmPegawai1(EditorOpening opening, std::function<void(const QString &)> searchFor)
    : TRefEdit(std::move(opening)), m_searchFor(std::move(searchFor)), m_instance(frmPegawai1, this)
{
    setupUi(this);
    ConnectButtons();
    photo = new RecordPhoto(QStringLiteral("tbl_pegawai"), QStringLiteral("f_pegawai_id"), this);
    Configure({.loadSql = kStaffLoad,
               .insertSql = kStaffInsert,
               .updateSql = kStaffUpdate,
               .keyParam = QStringLiteral("pegawai_id"),
               .missingRow = kMissingRecordGeneric});
    Require(edtNIP, QStringLiteral("NIP Pegawai Required "), false);
    Require(edtNama, QStringLiteral("Nama Pegawai Required "), false);
    // Each Field names the input, the column it is shown from and the parameter it is saved to. A
    // new plain input needs a line here and its parameter in both kStaffInsert and kStaffUpdate.
    Field(edtNIP, QStringLiteral("f_nip"), QStringLiteral("nip"));
    Field(edtNama, QStringLiteral("f_nama"), QStringLiteral("nama"));
    Field(edtNIPNegeri, QStringLiteral("f_nomorpegawainegeri"), QStringLiteral("nomorpegawainegeri"));
    Field(edtAnak, QStringLiteral("f_jumlahanak"), QStringLiteral("jumlahanak"));
    Field(edtAlamatRumah, QStringLiteral("f_alamat"), QStringLiteral("alamat"));
    Field(edtKodepos, QStringLiteral("f_kodepos"), QStringLiteral("kodepos"));
    Field(edtTelepon, QStringLiteral("f_telepon"), QStringLiteral("telepon"));
    Field(edtHP, QStringLiteral("f_hp"), QStringLiteral("hp"));
    Field(edtEmail, QStringLiteral("f_email"), QStringLiteral("email"));
    Field(edtNoSK, QStringLiteral("f_noskpengangkatan"), QStringLiteral("noskpengangkatan"));
    Field(edtNamaInstitusi, QStringLiteral("f_namapendidikanterakhir"), QStringLiteral("namapendidikanterakhir"));
    Field(edtNoIdentitas, QStringLiteral("f_noidentitas"), QStringLiteral("noidentitas"));
    Field(edtPengKerja, QStringLiteral("f_pengalamankerja"), QStringLiteral("pengalamankerja"));
    Field(edtTambahan, QStringLiteral("f_keterangan"), QStringLiteral("keterangan"));
    Field(edtNIDN, QStringLiteral("f_nidn"), QStringLiteral("nidn"));
    // The empty parameter name makes the two city names display only. What is saved is their id,
    // bound in BindValues.
    Field(edtKotaLahir, QStringLiteral("kotalahir"), QString());
    Field(edtKotaAlamat, QStringLiteral("kotaalamat"), QString());

    for (QLineEdit *city : {edtKotaLahir, edtKotaAlamat}) {
        QPalette pal = city->palette();
        pal.setColor(QPalette::Base, QColor(192, 192, 192));  // silver: filled by the lookup only
        city->setPalette(pal);
    }
    photo->Attach(Foto, this, [this] { FotoDblClick(); });
    plat::connectGuarded(btnKotaLahir, &QToolButton::clicked, this, &TfrmPegawai1::btnKotaLahirClick);
    plat::connectGuarded(btnKotaAlamat, &QToolButton::clicked, this, &TfrmPegawai1::btnKotaAlamatClick);
    // A pick puts the city's name in the edit and its id in the hint, where cityId finds it on
    // saving.
    m_lookups.field(Lookup::City, kBirthCityCode, edtKotaLahir, PickText::Name, PickId::Hint);
    m_lookups.field(Lookup::City, kHomeCityCode, edtKotaAlamat, PickText::Name, PickId::Hint);
}

TfrmPegawai1::~TfrmPegawai1() = default;

// Lists and defaults come first and the base FormCreate last, so that the values of a record can
// be selected in filled lists and replace the defaults.
void TfrmPegawai1::FormCreate()
{
    photo->Prepare();

    FillProgdiComboForUser(cmbJurusan1);
    FillColumnCombo2(cmbJabatan, kRanks);
    FillColumnCombo2(cmbKelompok, kStaffGroups);
    FillAcademicRanks(cmbPangkat);
    FillCivilServiceGrades(cmbGolongan);
    FillStaffKinds(cmbStatusPegNegeri);
    FillStaffStatus(cmbStatusDosen);
    FillActiveInactive(cmbStatusAktif);
    FillReligions(cmbAgama);
    FillGenders(cmbJenisKelamin);
    FillMaritalStatus(cmbStatusNikah);
    FillEducationLevels(cmbPendidikanTerakhir);
    FillIdentityKinds(cmbJenisIdentitas);
    // These lists start at their first entry if filling them chose none. The programme, rank and
    // staff group combos are left out, because chosenKey saves "0" for them when nothing is
    // chosen.
    for (QComboBox *box : {cmbPangkat, cmbGolongan, cmbStatusPegNegeri, cmbStatusDosen, cmbStatusAktif, cmbAgama,
                           cmbJenisKelamin, cmbStatusNikah, cmbPendidikanTerakhir, cmbJenisIdentitas})
        if (box->count() > 0 && box->currentIndex() < 0)
            box->setCurrentIndex(0);
    // An empty date is invalid, so showDate sets each picker to the zero date and a new record
    // starts without dates.
    for (QDateEdit *date : {edtTglLAhir, edtMulaiKerja, edtTglSKAngkat})
        showDate(date, {});

    // Starts both cities as "none", the same value cityId falls back on.
    SetFieldHint(edtKotaLahir, QStringLiteral("0"));
    SetFieldHint(edtKotaAlamat, QStringLiteral("0"));
    TRefEdit::FormCreate();
}

void TfrmPegawai1::LoadRecord()
{
    // The base goes first because LoadPhoto searches by the NIP in edtNIP, which the loaded row
    // has to fill.
    TRefEdit::LoadRecord();
    LoadPhoto();
}

// The base shows the registered Fields; the rest follows here. Lists from tables are selected by
// key, fixed lists by their code, and cmbPangkat by position.
void TfrmPegawai1::ShowRecord(const plat::Query &q)
{
    TRefEdit::ShowRecord(q);
    SelectColumnComboByKey(cmbJurusan1, q.field(QStringLiteral("f_progdi_id")).asString());
    SelectColumnComboByKey(cmbJabatan, q.field(QStringLiteral("f_pangkatjabatan")).asString());
    SelectColumnComboByKey(cmbKelompok, q.field(QStringLiteral("f_kelompokpegawai_id")).asString());
    // f_pangkat holds the position in the list, as BindValues writes currentIndex. Changing the
    // order of that list would therefore change the meaning of stored rows.
    SelectPosition(cmbPangkat, int(q.field(QStringLiteral("f_pangkat")).asInteger()));
    const auto code = [&q](const char *column) { return int(q.field(QString::fromLatin1(column)).asInteger()); };
    SelectByCode(cmbGolongan, code("f_golongan"));
    SelectByCode(cmbStatusPegNegeri, code("f_pegawainegeri"));
    SelectByCode(cmbStatusDosen, code("f_statusdosen"));
    SelectByCode(cmbStatusAktif, code("f_statusaktif"));
    SelectByCode(cmbAgama, code("f_agama"));
    SelectByCode(cmbJenisKelamin, code("f_jeniskelamin"));
    SelectByCode(cmbStatusNikah, code("f_statusnikah"));
    SelectByCode(cmbPendidikanTerakhir, code("f_pendidikanterakhir"));
    SelectByCode(cmbJenisIdentitas, code("f_jenisnoidentitas"));
    // A null column gives an invalid date, which showDate turns into the zero date.
    const auto date = [&q](const char *column) {
        const plat::Field f = q.field(QString::fromLatin1(column));
        return f.isNull() ? QDate() : f.asDate();
    };
    showDate(edtTglLAhir, date("f_tanggallahir"));
    showDate(edtMulaiKerja, date("f_tglmulaimengajar"));
    showDate(edtTglSKAngkat, date("f_skpengangkatan"));
    // Without these ids, saving a record whose cities were not touched would write the ids left
    // from before, such as the "0" set in FormCreate.
    SetFieldHint(edtKotaLahir, q.field(QStringLiteral("f_kotalahir")).asString());
    SetFieldHint(edtKotaAlamat, q.field(QStringLiteral("f_kotaalamat")).asString());
}

// Binds what the registered Fields do not cover. Each parameter here occurs in both the insert and
// the update, so the two statements share this method.
void TfrmPegawai1::BindValues(plat::Query &q)
{
    TRefEdit::BindValues(q);
    q.bind(QStringLiteral("progdi_id"), chosenKey(cmbJurusan1));
    q.bind(QStringLiteral("pangkatjabatan"), chosenKey(cmbJabatan));
    q.bind(QStringLiteral("kelompokpegawai_id"), chosenKey(cmbKelompok));
    // With nothing selected currentIndex is -1, which is saved as position 0.
    q.bind(QStringLiteral("pangkat"), qMax(cmbPangkat->currentIndex(), 0));
    q.bind(QStringLiteral("golongan"), ChosenCode(cmbGolongan));
    q.bind(QStringLiteral("pegawainegeri"), ChosenCode(cmbStatusPegNegeri));
    q.bind(QStringLiteral("statusdosen"), ChosenCode(cmbStatusDosen));
    q.bind(QStringLiteral("statusaktif"), ChosenCode(cmbStatusAktif));
    q.bind(QStringLiteral("agama"), ChosenCode(cmbAgama));
    q.bind(QStringLiteral("jeniskelamin"), ChosenCode(cmbJenisKelamin));
    q.bind(QStringLiteral("statusnikah"), ChosenCode(cmbStatusNikah));
    q.bind(QStringLiteral("pendidikanterakhir"), ChosenCode(cmbPendidikanTerakhir));
    q.bind(QStringLiteral("jenisnoidentitas"), ChosenCode(cmbJenisIdentitas));
    // A null value passes through to_date as null, so clearing a date back to the zero date also
    // clears it in the database.
    q.bind(QStringLiteral("tanggallahir"), pickedDate(edtTglLAhir));
    q.bind(QStringLiteral("tglmulaimengajar"), pickedDate(edtMulaiKerja));
    q.bind(QStringLiteral("skpengangkatan"), pickedDate(edtTglSKAngkat));
    // Binds the id from the hint, never the city name shown in the edit.
    q.bind(QStringLiteral("kotalahir"), cityId(edtKotaLahir));
    q.bind(QStringLiteral("kotaalamat"), cityId(edtKotaAlamat));
}

// The search text is handed over before the base saves, so it is in place when the list is read
// again. The NIP and name are tested first because both are required: with one of them blank, the
// browse window's search box is left as it was.
void TfrmPegawai1::SaveRecord()
{
    // A new staff member is looked for by his NIP in the reloaded list.
    if (IsInsert() && !edtNIP->text().trimmed().isEmpty() && !edtNama->text().trimmed().isEmpty())
        m_searchFor(edtNIP->text());
    // The wait cursor is created here so that it covers the whole save.
    plat::WaitCursor busy;
    TRefEdit::SaveRecord();
}

void TfrmPegawai1::LoadPhoto()
{
    // The staff member's photo row is found by his NIP.
    const QByteArray stored = photo->LoadBy(QStringLiteral("f_nip"), edtNIP->text());
    // The picture is drawn only once the photo object reports that it is loaded; otherwise Foto is
    // left unchanged.
    if (photo->IsLoaded())
        ShowPhoto(Foto, stored);
}

// Reached through the function given to photo->Attach in the constructor; the replacing itself is
// left to the photo object.
void TfrmPegawai1::FotoDblClick() { photo->ReplaceShown(); }

void TfrmPegawai1::FormClose() { photo->Close(); }

// The pick does not come back as a return value: it arrives through the m_lookups registration
// with the same code, which fills edtKotaLahir and its hint.
void TfrmPegawai1::btnKotaLahirClick() { OpenLookup(Lookup::City, kBirthCityCode); }

void TfrmPegawai1::btnKotaAlamatClick() { OpenLookup(Lookup::City, kHomeCityCode); }
