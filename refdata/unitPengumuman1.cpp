/*
 * Edits an announcement's text and its entry and expiry dates. FormCreate first sets default dates
 * and then hands over to the base, which works from the statements and field bindings given in the
 * constructor. The user group is the parent value and appears only in the insert, so an update
 * leaves it unchanged.
 */
#include "refdata/unitPengumuman1.h"

#include <QDate>

TfrmPengumuman1 *frmPengumuman1 = nullptr;

namespace {
const QString kNoticeLoad = QStringLiteral("select *  from tbl_pengumuman where f_serial = :id");
// to_date reads the bound dates as day/month/year, so 05/03/2024 means 5 March.
const QString kNoticeInsert = QStringLiteral(
    "insert into tbl_pengumuman (f_tanggalinput, f_tanggalexpired, f_pengumuman, f_otoritas_id) values  "
    "(to_date(:tanggalinput ,'DD/MM/YYYY'), to_date(:tanggalexpired ,'DD/MM/YYYY'), :pengumuman, :otoritas_id   )");
const QString kNoticeUpdate = QStringLiteral(
    "update  tbl_pengumuman set  f_tanggalinput = to_date(:tanggalinput ,'DD/MM/YYYY') , f_tanggalexpired = "
    "to_date(:tanggalexpired ,'DD/MM/YYYY') , f_pengumuman =:pengumuman where f_serial = :id");
} // namespace

TfrmPengumuman1::TfrmPengumuman1(EditorOpening opening) : TRefEdit(std::move(opening)), m_instance(frmPengumuman1, this)
{
    setupUi(this);
    ConnectButtons();
    Configure({.loadSql = kNoticeLoad,
               .insertSql = kNoticeInsert,
               .updateSql = kNoticeUpdate,
               .keyParam = QStringLiteral("id"),
               .missingRow = MissingRecordWarning(QString()),
               .parentParam = QStringLiteral("otoritas_id")});
    Require(edtPengumuman, QStringLiteral("Pengumuman Harus DiEntri terlebih Dahulu"), false);
    Field(edTglBuka, QStringLiteral("f_tanggalinput"), QStringLiteral("tanggalinput"));
    Field(edtTglTutup, QStringLiteral("f_tanggalexpired"), QStringLiteral("tanggalexpired"));
    Field(edtPengumuman, QStringLiteral("f_pengumuman"), QStringLiteral("pengumuman"));
}

void TfrmPengumuman1::FormCreate()
{
    // Read once, so both dates count from the same day even around midnight. The expiry defaults
    // to a week later: 28 March gives 4 April.
    const QDate today = QDate::currentDate();
    edTglBuka->setDate(today);
    edtTglTutup->setDate(today.addDays(7));
    TRefEdit::FormCreate();
}
