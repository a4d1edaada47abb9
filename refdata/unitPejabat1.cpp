/*
 * Edits one signatory: a code, an office and the staff member who holds it. The dialog gives its
 * base the statements and field bindings, and adds only what concerns the staff member. The name
 * in the box is for display, while the id that gets stored travels in the box's tag: ShowRecord
 * puts it there from the row, the staff lookup is registered to set it on a pick, and BindValues
 * sends it as dosen_id.
 */
#include "refdata/unitPejabat1.h"

#include "lookup/fieldslots.h"
#include "lookup/lookupregistry.h"
#include "platform/guard.h"
#include "platform/query.h"

#include <QEvent>

TfrmPejabat1 *frmPejabat1 = nullptr;

namespace {
constexpr quint8 kStaffLookupCode = 8;

const QString kSignatoryLoad = QStringLiteral(
    "SELECT * ,fn_namadosen(f_dosen_id) as namadosen FROM tbl_penandatangan WHERE  f_penandatangan_id "
    "=:penandatangan_id");
const QString kSignatoryInsert = QStringLiteral(
    "INSERT INTO tbl_penandatangan(f_penandatangan_id, f_otoritas, f_dosen_id,  f_komputer, f_username, "
    "f_tanggalupdate) VALUES                  (:penandatangan_id, :otoritas,  :dosen_id, :komputer, :username , "
    "now())");
// The code itself may change: the row is found by the code the list showed.
const QString kSignatoryUpdate = QStringLiteral(
    "UPDATE tbl_penandatangan SET f_penandatangan_id =:penandatangan_id, f_otoritas =:otoritas, f_dosen_id "
    "=:dosen_id, f_komputer =:komputer, f_username =:username, f_tanggalupdate = now() WHERE f_penandatangan_id "
    "=:kode_lama");
} // namespace

TfrmPejabat1::TfrmPejabat1(EditorOpening opening) : TRefEdit(std::move(opening)), m_instance(frmPejabat1, this)
{
    setupUi(this);
    ConnectButtons();
    // Loading and inserting know the code as penandatangan_id, but the update needs two values:
    // when code 3 becomes 5, penandatangan_id carries the new 5 and kode_lama the 3 that finds the
    // row.
    Configure({.loadSql = kSignatoryLoad,
               .insertSql = kSignatoryInsert,
               .updateSql = kSignatoryUpdate,
               .keyParam = QStringLiteral("penandatangan_id"),
               .updateKeyParam = QStringLiteral("kode_lama")});
    Require(edtJabatan, QStringLiteral("Jabatan Required"));
    Require(edtPejabat, QStringLiteral("Nama Pejabat Required"), false);
    Field(edtKode, QStringLiteral("f_penandatangan_id"), QStringLiteral("penandatangan_id"));
    Field(edtJabatan, QStringLiteral("f_otoritas"), QStringLiteral("otoritas"));
    // No parameter name, because no statement writes the name; only dosen_id is stored.
    Field(edtPejabat, QStringLiteral("namadosen"), QString());
    edtPejabat->installEventFilter(this);
    plat::connectGuarded(SpeedButton1, &QToolButton::clicked, this, &TfrmPejabat1::edtPejabatDblClick);
    // Lookup and code must agree with those that edtPejabatDblClick opens.
    m_lookups.field(Lookup::Staff, kStaffLookupCode, edtPejabat, PickText::Name, PickId::Tag);
}

bool TfrmPejabat1::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edtPejabat && event->type() == QEvent::MouseButtonDblClick) {
        plat::runGuarded([this] { edtPejabatDblClick(); });
        // Handled here, so the double click does not go on to the box itself.
        return true;
    }
    return TRefEdit::eventFilter(watched, event);
}

void TfrmPejabat1::edtPejabatDblClick() { OpenLookup(Lookup::Staff, kStaffLookupCode); }

void TfrmPejabat1::ShowRecord(const plat::Query &q)
{
    TRefEdit::ShowRecord(q);
    SetFieldTag(edtPejabat, int(q.field(QStringLiteral("f_dosen_id")).asInteger()));
}

void TfrmPejabat1::BindValues(plat::Query &q)
{
    TRefEdit::BindValues(q);
    q.bind(QStringLiteral("dosen_id"), FieldTag(edtPejabat));
}
