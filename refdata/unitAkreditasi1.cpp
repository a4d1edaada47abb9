/*
 * Edits one accreditation grade: the constructor ties the widgets to result columns and SQL
 * parameters, and TRefEdit does the loading and saving with the statements given here.
 */
#include "refdata/unitAkreditasi1.h"

#include "core/fillers.h"

TfrmAkreditasi1 *frmAkreditasi1 = nullptr;

namespace {
const QString kAccreditationNationalCodes =
    QStringLiteral("select kdkodtbkod , nmkodtbkod  from k_tbkod where kdapltbkod = '07'");
const QString kAccreditationLoad = QStringLiteral(" select *  from tbl_akreditasi where f_akreditasi_id = :akreditasi_id");
// No field of this form supplies :komputer or :username, so the base class has to. The update time
// is the database's own clock, through now().
const QString kAccreditationInsert = QStringLiteral(
    "INSERT INTO tbl_akreditasi(f_namaakreditasi, f_komputer, f_username, f_tanggalupdate, f_kodekopertis) "
    "VALUES                  (:namaakreditasi, :komputer, :username , now(),:kodekopertis)");
const QString kAccreditationUpdate = QStringLiteral(
    "UPDATE tbl_akreditasi set f_namaakreditasi =:namaakreditasi , f_komputer =:komputer, f_username "
    "=:username, f_tanggalupdate =now() , f_kodekopertis = :kodekopertis WHERE f_akreditasi_id =:akreditasi_id");
} // namespace

TfrmAkreditasi1::TfrmAkreditasi1(EditorOpening opening) : TRefEdit(std::move(opening)), m_instance(frmAkreditasi1, this)
{
    setupUi(this);
    ConnectButtons();
    Configure({.loadSql = kAccreditationLoad,
               .insertSql = kAccreditationInsert,
               .updateSql = kAccreditationUpdate,
               .keyParam = QStringLiteral("akreditasi_id"),
               .missingRow = MissingRecordWarning(QStringLiteral("Akreditasi"))});
    Require(edtAkreditasi, QStringLiteral("Nama Akreditasi Required"));
    RequireChoice(cmbKode, QStringLiteral("Kode Kopertis Required"));
    // Each Field call names the column read on loading and then the parameter written on saving;
    // the parameter must appear in both the insert and the update.
    Field(edtAkreditasi, QStringLiteral("f_namaakreditasi"), QStringLiteral("namaakreditasi"));
    Field(cmbKode, 0, QStringLiteral("f_kodekopertis"), QStringLiteral("kodekopertis"));
}

void TfrmAkreditasi1::FormCreate()
{
    // The choices are filled in before the base class runs its own part of the creation.
    FillColumnCombo2W(cmbKode, kAccreditationNationalCodes, 50, 300);
    TRefEdit::FormCreate();
}
