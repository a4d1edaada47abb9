/*
 * Edits one faculty, including the dean and three deputies, who are picked from the staff lookup.
 * Ordinary inputs pass through TRefEdit's Field bindings. An official instead has two parts: the
 * name shown in the input and the staff id kept in that input's tag. TOfficialsEdit moves the ids
 * between the record, the tags and the SQL parameters, while double-clicking an input opens the
 * lookup that fills both parts.
 */
#include "refdata/unitFakultas1.h"

#include "core/fillers.h"
#include "lookup/fieldslots.h"
#include "lookup/lookupregistry.h"
#include "platform/guard.h"
#include "platform/query.h"

#include <QEvent>
#include <QLineEdit>

TfrmFakultas1 *frmFakultas1 = nullptr;

namespace {
// Four inputs share the one staff lookup, and the code tells them apart. Each code is used twice,
// when the input is registered and when its double-click opens the lookup, and the two must agree.
constexpr quint8 kDekanCode = 2;
constexpr quint8 kPudek1Code = 3;
constexpr quint8 kPudek2Code = 4;
constexpr quint8 kPudek3Code = 5;

const QString kFacultyGroups =
    QStringLiteral("select f_kelompok_id, f_kodekelompok  from tbl_kelompokstudi order by f_urutankelompok");
// The ids of the officials come with the star, and fn_namadosen adds a readable name for each
// under an alias. The password is decoded by decr into the alias the password input reads.
const QString kFacultyLoad = QStringLiteral(
    "select *, decr(f_passwordfakultas) as password,  fn_namadosen(f_dekan) as f_namadekan,  "
    "fn_namadosen(f_pembantudekan1) as f_namapudek1,  fn_namadosen(f_pembantudekan2) as f_namapudek2,  "
    "fn_namadosen(f_pembantudekan3) as f_namapudek3   from tbl_fakultas where f_fakultas_id = :fakultas_id");
const QString kFacultyInsert = QStringLiteral(
    "INSERT INTO tbl_fakultas(f_kodefakultas, f_namafakultas, f_namafakultas_eng, f_namasingkat, "
    "f_urutanfakultas, f_kelompok_id, f_dekan, f_pembantudekan1, f_pembantudekan2,f_pembantudekan3, "
    "f_passwordfakultas, f_komputer, f_username, f_tanggalupdate) VALUES                  (:kodefakultas, "
    ":namafakultas,:namafakultas_eng, :namasingkat, :urutanfakultas, :kelompok_id, :dekan, :pembantudekan1, "
    ":pembantudekan2,:pembantudekan3, encr(:passwordfakultas), :komputer, :username , now())");
// The password input is encoded and written on every save, so what the input holds replaces the
// stored value even when only another field was changed.
const QString kFacultyUpdate = QStringLiteral(
    "UPDATE tbl_fakultas set f_kodefakultas =:kodefakultas , f_namafakultas =:namafakultas , f_namafakultas_eng "
    "=:namafakultas_eng , f_namasingkat =:namasingkat, f_urutanfakultas =:urutanfakultas, f_kelompok_id "
    "=:kelompok_id, f_dekan =:dekan, f_pembantudekan1 =:pembantudekan1 , f_pembantudekan2 "
    "=:pembantudekan2,f_pembantudekan3 =:pembantudekan3, f_passwordfakultas = encr(:passwordfakultas), "
    "f_komputer =:komputer, f_username =:username, f_tanggalupdate =now() WHERE f_fakultas_id =:fakultas_id");

// Runs a handler when the watched widget is double-clicked and lets other events through to it.
class DoubleClickFilter : public QObject {
public:
    DoubleClickFilter(QObject *parent, std::function<void()> handler) : QObject(parent), m_handler(std::move(handler)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::MouseButtonDblClick)
            return QObject::eventFilter(watched, event);
        // The handler runs under runGuarded because it is called from inside Qt's event delivery,
        // which exceptions must not cross.
        plat::runGuarded(m_handler);
        // Returning true consumes the event, so a line edit does not also select the word under
        // the mouse.
        return true;
    }

private:
    std::function<void()> m_handler;
};
} // namespace

void OnDoubleClick(QWidget *field, std::function<void()> handler)
{
    // The field is the filter's parent, so the filter is deleted along with it and needs no other
    // owner. Each call adds a further filter, so call this once per field.
    field->installEventFilter(new DoubleClickFilter(field, std::move(handler)));
}

// The base class shows the names, and the loop then stores the matching ids out of sight in the
// tags. A dean with id 12 leaves 12 in the tag of edtDekan, and BindValues sends that 12 back as
// :dekan if nobody else is picked.
void TOfficialsEdit::ShowRecord(const plat::Query &q)
{
    TRefEdit::ShowRecord(q);
    for (const StaffField &f : Officials)
        SetFieldTag(f.edit, int(q.field(f.idColumn).asInteger()));
}

// Saves the ids from the tags, not the visible text, so a name alone does not change who is
// stored.
void TOfficialsEdit::BindValues(plat::Query &q)
{
    TRefEdit::BindValues(q);
    for (const StaffField &f : Officials)
        q.bind(f.param, FieldTag(f.edit));  // 0 while nobody was picked
}

// A pick puts the name in the input's text and the id in its tag, the same tag that BindValues
// reads.
void TOfficialsEdit::StaffLookup(quint8 callerCode, QLineEdit *field)
{
    m_lookups.field(Lookup::Staff, callerCode, field, PickText::Name, PickId::Tag);
}

TfrmFakultas1::TfrmFakultas1(EditorOpening opening) : TOfficialsEdit(std::move(opening)), m_instance(frmFakultas1, this)
{
    setupUi(this);
    ConnectButtons();
    Configure({.loadSql = kFacultyLoad,
               .insertSql = kFacultyInsert,
               .updateSql = kFacultyUpdate,
               .keyParam = QStringLiteral("fakultas_id")});
    Require(edtKodeFakultas, QStringLiteral("Kode Fakultas Required"));
    Require(edtNamaFakultas, QStringLiteral("Nama Fakultas Required"));
    RequireChoice(cmbKelompokFakultas, QStringLiteral("Kelompok Fakultas Required"));
    Field(edtKodeFakultas, QStringLiteral("f_kodefakultas"), QStringLiteral("kodefakultas"));
    Field(edtNamaFakultas, QStringLiteral("f_namafakultas"), QStringLiteral("namafakultas"));
    Field(edtFacultyName, QStringLiteral("f_namafakultas_eng"), QStringLiteral("namafakultas_eng"));
    Field(edtSingkatan, QStringLiteral("f_namasingkat"), QStringLiteral("namasingkat"));
    Field(edtUrutan, QStringLiteral("f_urutanfakultas"), QStringLiteral("urutanfakultas"));
    Field(cmbKelompokFakultas, 0, QStringLiteral("f_kelompok_id"), QStringLiteral("kelompok_id"));
    // The names are for display: neither the insert nor the update has a parameter for them, and
    // the ids are saved through Officials below.
    Field(edtDekan, QStringLiteral("f_namadekan"), QString());
    Field(edtPudek1, QStringLiteral("f_namapudek1"), QString());
    Field(edtPudek2, QStringLiteral("f_namapudek2"), QString());
    Field(edtPudek3, QStringLiteral("f_namapudek3"), QString());
    Field(edtPassword, QStringLiteral("password"), QStringLiteral("passwordfakultas"));
    // Each entry holds the input, the id column to read and the parameter to bind. ShowRecord and
    // BindValues both walk this list, so an official missing from it is neither loaded nor saved.
    Officials = {{edtDekan, QStringLiteral("f_dekan"), QStringLiteral("dekan")},
                 {edtPudek1, QStringLiteral("f_pembantudekan1"), QStringLiteral("pembantudekan1")},
                 {edtPudek2, QStringLiteral("f_pembantudekan2"), QStringLiteral("pembantudekan2")},
                 {edtPudek3, QStringLiteral("f_pembantudekan3"), QStringLiteral("pembantudekan3")}};
    OnDoubleClick(edtDekan, [this] { edtDekanDblClick(); });
    OnDoubleClick(edtPudek1, [this] { edtPudek1DblClick(); });
    OnDoubleClick(edtPudek2, [this] { edtPudek2DblClick(); });
    OnDoubleClick(edtPudek3, [this] { edtPudek3DblClick(); });
    StaffLookup(kDekanCode, edtDekan);
    StaffLookup(kPudek1Code, edtPudek1);
    StaffLookup(kPudek2Code, edtPudek2);
    StaffLookup(kPudek3Code, edtPudek3);
}

void TfrmFakultas1::FormCreate()
{
    // The query returns the group id first and its code second. The groups are filled in before
    // the base class runs its part.
    FillColumnCombo2W(cmbKelompokFakultas, kFacultyGroups, 0, 200);
    TRefEdit::FormCreate();
}

// Each handler passes the code its input was registered with in the constructor, so that the pick
// comes back to that input.
void TfrmFakultas1::edtDekanDblClick() { OpenLookup(Lookup::Staff, kDekanCode); }
void TfrmFakultas1::edtPudek1DblClick() { OpenLookup(Lookup::Staff, kPudek1Code); }
void TfrmFakultas1::edtPudek2DblClick() { OpenLookup(Lookup::Staff, kPudek2Code); }
void TfrmFakultas1::edtPudek3DblClick() { OpenLookup(Lookup::Staff, kPudek3Code); }
