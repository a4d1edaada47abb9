/*
 * Edits one study programme. The constructor registers each control with its column and parameter,
 * and the base classes load and save through them. The head and secretary are kept twice: the
 * edits show their names, while Officials ties the same edits to the id columns that are saved.
 * The national code is typed into its edit or picked from a combo that stays hidden until the edit
 * is double-clicked.
 */
#include "refdata/unitProgdi1.h"

#include "core/fillers.h"
#include "lookup/lookupregistry.h"
#include "platform/guard.h"
#include "platform/query.h"
#include "platform/waitcursor.h"

TfrmProgdi1 *frmProgdi1 = nullptr;

namespace {
// Each code is used twice, in StaffLookup to register an edit and in OpenLookup to open the lookup
// for it, so both uses must take the same constant. The two codes must also differ, or the head
// and the secretary could not be told apart.
constexpr quint8 kSekjurCode = 6;
constexpr quint8 kKajurCode = 7;

const QString kProgrammeLevels =
    QStringLiteral("select  f_jenjang_id , f_namajenjang from tbl_jenjangstudi order by f_jenjang_id");
// The visible text joins code and name: code 01 and name Teknik give "01-Teknik". The id stays in
// column 0, which is the one that is saved.
const QString kFaculties = QStringLiteral(
    "select f_fakultas_id, (f_kodefakultas || '-' ||  f_namafakultas) as namafakultas    from tbl_fakultas order "
    "by f_urutanfakultas");
const QString kGrades =
    QStringLiteral("select f_akreditasi_id, f_namaakreditasi  from tbl_akreditasi order by f_akreditasi_id");
// Column 0 holds the bare code and column 1 the code with its name; cmbKodeKopertisClick copies
// column 0 only.
const QString kProgrammeNationalCodes = QStringLiteral(
    "select kdpsttbpst, (kdpsttbpst || '-' ||  nmpsttbpst)  from k_tbpst order by nmpsttbpst");
// The two staff names are computed from the stored ids under aliases that the edits read. The ids
// themselves come with the star and are read through Officials.
const QString kProgrammeLoad = QStringLiteral(
    "select *, fn_namadosen(f_sekretarisprogdi) as f_namasekjur,  fn_namadosen(f_kepalaprogdi) as f_namakajur,  "
    "fn_namaakreditasi(f_akreditasi_id) as f_akreditasi, fn_namafakultas(f_fakultas_id) as f_fakultas, "
    "fn_namajenjang(f_jenjang_id) as f_jenjang  from tbl_progdi where f_progdi_id = :progdi_id");
// The insert and the update use the same parameters, except that :progdi_id is in the update
// alone; a new row gets its key from the database. A new field needs a place in both statements
// and a Field call.
const QString kProgrammeInsert = QStringLiteral(
    "INSERT INTO tbl_progdi( f_kodeprogdi, f_namaprogdi,f_namaprogdi_eng, f_singkatanprogdi, f_sekretarisprogdi, "
    "f_kepalaprogdi, f_fakultas_id, f_jenjang_id, f_akreditasi_id, f_skprogdi, f_urutanprogdi, f_ipdo, "
    "f_hargaformulir, f_skslulus, f_gelarlulusan, f_komputer, f_username, f_tanggalupdate, f_kodekopertis) VALUES "
    "( :kodeprogdi, :namaprogdi,:namaprogdi_eng, :singkatanprogdi, :sekretarisprogdi, :kepalaprogdi, "
    ":fakultas_id, :jenjang_id, :akreditasi_id, :skprogdi, :urutanprogdi, :ipdo, :hargaformulir, :skslulus, "
    ":gelarlulusan, :komputer, :username, now(),:kodekopertis )");
const QString kProgrammeUpdate = QStringLiteral(
    "UPDATE tbl_progdi set f_kodeprogdi =:kodeprogdi, f_namaprogdi =:namaprogdi, f_namaprogdi_eng "
    "=:namaprogdi_eng, f_singkatanprogdi =:singkatanprogdi, f_sekretarisprogdi =:sekretarisprogdi , "
    "f_kepalaprogdi =:kepalaprogdi , f_fakultas_id =:fakultas_id, f_jenjang_id =:jenjang_id , f_akreditasi_id "
    "=:akreditasi_id , f_skprogdi =:skprogdi, f_urutanprogdi =:urutanprogdi, f_ipdo =:ipdo, f_hargaformulir "
    "=:hargaformulir, f_skslulus =:skslulus, f_gelarlulusan =:gelarlulusan, f_komputer =:komputer, f_username "
    "=:username , f_tanggalupdate = now(),f_kodekopertis = :kodekopertis WHERE f_progdi_id =:progdi_id");
} // namespace

TfrmProgdi1::TfrmProgdi1(EditorOpening opening) : TOfficialsEdit(std::move(opening)), m_instance(frmProgdi1, this)
{
    setupUi(this);
    ConnectButtons();
    cmbKodeKopertis->setVisible(false);  // until the code is to be changed
    Configure({.loadSql = kProgrammeLoad,
               .insertSql = kProgrammeInsert,
               .updateSql = kProgrammeUpdate,
               .keyParam = QStringLiteral("progdi_id"),
               .missingRow = MissingRecordWarning(QStringLiteral("Jurusan"))});
    Require(edtKodeJurusan, QStringLiteral("Kode Jurusan Required"));
    Require(edtNamaJurusan, QStringLiteral("Nama Jurusan Required"));
    RequireChoice(cmbJenjang, QStringLiteral("Jenjang Studi Required"));
    RequireChoice(cmbFakultas, QStringLiteral("Fakultas Required"));
    RequireChoice(cmbAkreditasi, QStringLiteral("Akreditasi Required"));
    Field(edtKodeJurusan, QStringLiteral("f_kodeprogdi"), QStringLiteral("kodeprogdi"));
    Field(edtNamaJurusan, QStringLiteral("f_namaprogdi"), QStringLiteral("namaprogdi"));
    Field(edtMajorName, QStringLiteral("f_namaprogdi_eng"), QStringLiteral("namaprogdi_eng"));
    Field(edtSingkatan, QStringLiteral("f_singkatanprogdi"), QStringLiteral("singkatanprogdi"));
    // The 0 picks the id column of the combo, so the id is loaded and saved, not the visible name.
    Field(cmbFakultas, 0, QStringLiteral("f_fakultas_id"), QStringLiteral("fakultas_id"));
    Field(cmbJenjang, 0, QStringLiteral("f_jenjang_id"), QStringLiteral("jenjang_id"));
    Field(cmbAkreditasi, 0, QStringLiteral("f_akreditasi_id"), QStringLiteral("akreditasi_id"));
    Field(edtNoSK, QStringLiteral("f_skprogdi"), QStringLiteral("skprogdi"));
    Field(edtUrutan, QStringLiteral("f_urutanprogdi"), QStringLiteral("urutanprogdi"));
    Field(edtIPDO, QStringLiteral("f_ipdo"), QStringLiteral("ipdo"));
    Field(edtHargaFormulir, QStringLiteral("f_hargaformulir"), QStringLiteral("hargaformulir"));
    Field(edtSKSLulus, QStringLiteral("f_skslulus"), QStringLiteral("skslulus"));
    Field(edtGelar, QStringLiteral("f_gelarlulusan"), QStringLiteral("gelarlulusan"));
    Field(edtKodeKopertis, QStringLiteral("f_kodekopertis"), QStringLiteral("kodekopertis"));
    // The empty parameter name makes these edits display only: a name is shown but not written
    // back.
    Field(edtSekjur, QStringLiteral("f_namasekjur"), QString());
    Field(edtKajur, QStringLiteral("f_namakajur"), QString());
    // Each entry links a name edit to the column its id is loaded from and the parameter it is
    // saved to.
    Officials = {{edtSekjur, QStringLiteral("f_sekretarisprogdi"), QStringLiteral("sekretarisprogdi")},
                 {edtKajur, QStringLiteral("f_kepalaprogdi"), QStringLiteral("kepalaprogdi")}};
    OnDoubleClick(edtSekjur, [this] { edtSekjurDblClick(); });
    OnDoubleClick(edtKajur, [this] { edtKajurDblClick(); });
    OnDoubleClick(edtKodeKopertis, [this] { edtKodeKopertisDblClick(); });
    plat::connectGuarded(cmbKodeKopertis, &QComboBox::activated, this, &TfrmProgdi1::cmbKodeKopertisClick);
    StaffLookup(kSekjurCode, edtSekjur);
    StaffLookup(kKajurCode, edtKajur);
}

// The lists are filled before the base FormCreate runs, so that the ids of a loaded record can be
// found in them.
void TfrmProgdi1::FormCreate()
{
    FillColumnCombo2W(cmbJenjang, kProgrammeLevels, 0, 200);
    FillColumnCombo2W(cmbFakultas, kFaculties, 0, 200);
    FillColumnCombo2W(cmbAkreditasi, kGrades, 0, 200);
    TRefEdit::FormCreate();
}

void TfrmProgdi1::edtSekjurDblClick() { OpenLookup(Lookup::Staff, kSekjurCode); }
void TfrmProgdi1::edtKajurDblClick() { OpenLookup(Lookup::Staff, kKajurCode); }

// The list of codes is read at each double-click and not when the form opens. The present code is
// selected before the combo appears, so the user starts from the current value.
void TfrmProgdi1::edtKodeKopertisDblClick()
{
    plat::WaitCursor wait;
    FillColumnCombo2W(cmbKodeKopertis, kProgrammeNationalCodes, 0, 200);
    SelectColumnComboByKey(cmbKodeKopertis, edtKodeKopertis->text());
    cmbKodeKopertis->setVisible(true);
}

// The edit is what gets saved, so the picked code is copied into it. With no entry chosen (index
// -1) the edit keeps its text.
void TfrmProgdi1::cmbKodeKopertisClick()
{
    if (cmbKodeKopertis->itemIndex() >= 0)
        edtKodeKopertis->setText(cmbKodeKopertis->columnText(0));
}
