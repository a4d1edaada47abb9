/*
 * Adds or edits one level of study in tbl_jenjangstudi. The constructor registers the statements,
 * the required inputs and the link between each input and its column. FormCreate fills the list of
 * national codes and then lets the TRefEdit base carry on.
 */
#include "refdata/unitJenjang1.h"

#include "core/fillers.h"

TfrmJenjang1 *frmJenjang1 = nullptr;

namespace {
// The code is selected first and its name second; the order matters because the Field of cmbKode
// refers to column 0 of the list.
const QString kStudyLevelNationalCodes =
    QStringLiteral("select kdkodtbkod ,nmkodtbkod  from k_tbkod where kdapltbkod = '04'");
const QString kStudyLevelLoad = QStringLiteral("select *  from tbl_jenjangstudi where f_jenjang_id = :jenjang_id");
const QString kStudyLevelInsert = QStringLiteral(
    "INSERT INTO tbl_jenjangstudi(f_kodejenjang, f_namajenjang, f_lamastudi, f_urutan, f_komputer, f_username, "
    "f_tanggalupdate, f_kodekopertis) VALUES                 (:kodejenjang, :namajenjang, :lamastudi, :urutan, "
    ":komputer, :username,now(), :kodekopertis )");
// The key appears only in the WHERE clause, so an edit never changes a level's id.
const QString kStudyLevelUpdate = QStringLiteral(
    "UPDATE tbl_jenjangstudi  SET f_kodejenjang =:kodejenjang ,f_namajenjang =:namajenjang ,  f_lamastudi "
    "=:lamastudi ,  f_urutan =:urutan,  f_komputer =:komputer, f_username =:username , f_kodekopertis = "
    ":kodekopertis WHERE f_jenjang_id =:jenjang_id");
} // namespace

TfrmJenjang1::TfrmJenjang1(EditorOpening opening) : TRefEdit(std::move(opening)), m_instance(frmJenjang1, this)
{
    setupUi(this);
    ConnectButtons();
    Configure({.loadSql = kStudyLevelLoad,
               .insertSql = kStudyLevelInsert,
               .updateSql = kStudyLevelUpdate,
               .keyParam = QStringLiteral("jenjang_id"),
               .missingRow = MissingRecordWarning(QStringLiteral("Jenjang"))});
    Require(edtKodeJenjang, QStringLiteral("Kode Jenjang Studi Required"));
    Require(edtNamaJenjang, QStringLiteral("Nama Jenjang Studi Required"));
    RequireChoice(cmbKode, QStringLiteral("Kode Kopertis Required"));
    Field(edtKodeJenjang, QStringLiteral("f_kodejenjang"), QStringLiteral("kodejenjang"));
    Field(edtNamaJenjang, QStringLiteral("f_namajenjang"), QStringLiteral("namajenjang"));
    Field(edtLamaStudi, QStringLiteral("f_lamastudi"), QStringLiteral("lamastudi"));
    Field(edtUrutan, QStringLiteral("f_urutan"), QStringLiteral("urutan"));
    // The 0 picks the list column that is stored, here kdkodtbkod; the name beside it is only for
    // the user to read.
    Field(cmbKode, 0, QStringLiteral("f_kodekopertis"), QStringLiteral("kodekopertis"));
}

void TfrmJenjang1::FormCreate()
{
    // The list is filled before the base FormCreate, so that a stored code can be found in it if a
    // record is shown from there.
    FillColumnCombo2W(cmbKode, kStudyLevelNationalCodes, 50, 300);
    TRefEdit::FormCreate();
}
