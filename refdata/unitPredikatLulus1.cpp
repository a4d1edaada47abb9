/*
 * Edits one graduation predicate with its lower and upper GPA bounds. The constructor ties each
 * edit to a column and a statement parameter, and TRefEdit uses these to load, insert or update.
 * The two bounds take a path of their own on loading, so that they appear with two decimals.
 */
#include "refdata/unitPredikatLulus1.h"

#include "platform/query.h"

TfrmPredikatLulus1 *frmPredikatLulus1 = nullptr;

namespace {
const QString kHonoursLoad = QStringLiteral("select *  from tbl_predikatlulusan where f_predikat_id = :predikat_id");
// No f_predikat_id is given, so the database has to supply the key of a new row.
const QString kHonoursInsert = QStringLiteral(
    "INSERT INTO tbl_predikatlulusan(f_predikat,f_predikat_eng, f_batasipkbawah, f_batasipkatas,  f_komputer, "
    "f_username, f_tanggalupdate, f_jenjang_id) VALUES                 (:predikat,:predikat_eng, "
    ":batasipkbawah, :batasipkatas, :komputer, :username,now(), :jenjang_id )");
const QString kHonoursUpdate = QStringLiteral(
    "UPDATE tbl_predikatlulusan SET f_predikat =:predikat ,f_predikat_eng =:predikat_eng ,f_batasipkbawah "
    "=:batasipkbawah ,  f_batasipkatas =:batasipkatas , f_komputer =:komputer, f_username =:username, "
    "f_jenjang_id = :jenjang_id  WHERE f_predikat_id =:predikat_id");
} // namespace

TfrmPredikatLulus1::TfrmPredikatLulus1(EditorOpening opening, const QString &level)
    : TRefEdit(std::move(opening)), m_level(level), m_instance(frmPredikatLulus1, this)
{
    setupUi(this);
    ConnectButtons();
    // Both the insert and the update carry :jenjang_id, which parentParam names, so an edit writes
    // the level again as well.
    Configure({.loadSql = kHonoursLoad,
               .insertSql = kHonoursInsert,
               .updateSql = kHonoursUpdate,
               .keyParam = QStringLiteral("predikat_id"),
               .missingRow = MissingRecordWarning(QStringLiteral("Predikat")),
               .parentParam = QStringLiteral("jenjang_id")});
    Require(edtPredikat, QStringLiteral("Predikat Kelulusan Required"));
    Field(edtPredikat, QStringLiteral("f_predikat"), QStringLiteral("predikat"));
    Field(edtPredikat_eng, QStringLiteral("f_predikat_eng"), QStringLiteral("predikat_eng"));
    // The bounds name no column to load from, since ShowRecord fills them itself; the parameter is
    // still needed for saving.
    Field(edtIPKBawah, QString(), QStringLiteral("batasipkbawah"));
    Field(edtIPKAtas, QString(), QStringLiteral("batasipkatas"));
}

void TfrmPredikatLulus1::FormCreate()
{
    edtJenjang->setText(m_level);
    edtPredikat->setFocus();
    TRefEdit::FormCreate();
}

// The base class fills the ordinary fields first, then the bounds are added here as formatted
// text.
void TfrmPredikatLulus1::ShowRecord(const plat::Query &q)
{
    TRefEdit::ShowRecord(q);
    edtIPKBawah->setText(TwoDecimalsText(q.field(QStringLiteral("f_batasipkbawah")).asString()));
    edtIPKAtas->setText(TwoDecimalsText(q.field(QStringLiteral("f_batasipkatas")).asString()));
}
