/*
 * Keeps one process-wide table that leads from a lookup and caller code to the action that takes
 * the pick. Forms fill the table through their LookupTargets, and must do so before OpenLookup for
 * the pick to have an effect. OpenLookup gives a new dialog the code and runs it modally; on a
 * pick the dialog calls DeliverLookupPick, which finds the entry and runs its action. Each entry
 * also records the LookupTargets that made it, so a form's end removes no other form's entry.
 */
#include "lookup/lookupregistry.h"

#include "lookup/fieldslots.h"
#include "lookup/unitSearchJurusanPT.h"
#include "lookup/unitSearchKota.h"
#include "lookup/unitSearchMahasiswa.h"
#include "lookup/unitSearchPT.h"
#include "lookup/unitSearchPegawai.h"
#include "lookup/unitSearchSMU.h"
#include "platform/dialogs.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

namespace {

using Key = QPair<int, int>;

// The owner is only compared by address and never dereferenced; it decides in ~LookupTargets
// whether the entry may go.
struct Target {
    LookupAction action;
    const LookupTargets *owner = nullptr;
};

// Built at the first call, so its use does not depend on the order in which static objects start.
// It has no lock: keep all calls on one thread.
QHash<Key, Target> &targets()
{
    static QHash<Key, Target> t;
    return t;
}

Key keyOf(Lookup lookup, quint8 code) { return {int(lookup), int(code)}; }

} // namespace

std::unique_ptr<lookup::SearchDialog> lookup::CreateLookupDialog(Lookup lookup)
{
    switch (lookup) {
    case Lookup::Student: return std::make_unique<TfrmSearchMahasiswa>();
    case Lookup::Staff: return std::make_unique<TfrmSearchPegawai>();
    case Lookup::City: return std::make_unique<TfrmSearchKota>();
    case Lookup::School: return std::make_unique<TfrmSearchSMU>();
    case Lookup::University: return std::make_unique<TfrmSearchPT>();
    case Lookup::Department: return std::make_unique<TfrmSearchJurusanPT>();
    }
    return nullptr;
}

namespace {

void registerTarget(Lookup lookup, quint8 code, Target target)
{
    // A repeated code is only warned about: the insert below replaces the entry, and the replaced
    // one does not return when the newer form ends.
    if (targets().contains(keyOf(lookup, code)))
        qWarning("lookup %d: caller code %d registered twice", int(lookup), int(code));
    targets().insert(keyOf(lookup, code), std::move(target));
}

} // namespace

void LookupTargets::action(Lookup lookup, quint8 code, LookupAction action)
{
    registerTarget(lookup, code, {std::move(action), this});
    m_codes.append({lookup, code});
}

void LookupTargets::field(Lookup lookup, quint8 code, QWidget *field, PickText text, PickId id)
{
    // The field dies with its form after this object; the guard covers a field deleted on its own.
    action(lookup, code, [target = QPointer<QWidget>(field), text, id](const LookupPick &pick) {
        if (!target)
            return;
        // The text goes first, so a slot connected directly to the field's change signal still
        // sees the previous tag or hint.
        target->setProperty("text", text == PickText::Number ? pick.number : pick.name);
        if (id == PickId::Tag)
            SetFieldTag(target, pick.id.toInt());
        else if (id == PickId::Hint)
            SetFieldHint(target, pick.id);
    });
}

void LookupTargets::places(const PlaceFields &fields, const PlaceCodes &codes)
{
    field(Lookup::City, codes.birthCity, fields.birthCity, PickText::Name, PickId::Tag);
    field(Lookup::City, codes.homeCity, fields.homeCity, PickText::Name, PickId::Tag);
    field(Lookup::City, codes.parentsCity, fields.parentsCity, PickText::Name, PickId::Tag);
    // The three can share one history code because the lookup is part of the key.
    field(Lookup::School, codes.history, fields.school, PickText::Name, PickId::Tag);
    field(Lookup::University, codes.history, fields.university, PickText::Name, PickId::Tag);
    field(Lookup::Department, codes.history, fields.department, PickText::Name, PickId::Tag);
}

LookupTargets::~LookupTargets()
{
    for (const auto &[lookup, code] : std::as_const(m_codes)) {
        const auto it = targets().constFind(keyOf(lookup, code));
        // If form A and then form B register City code 3, A's end finds B as the owner and leaves
        // the entry.
        if (it != targets().cend() && it->owner == this)
            targets().erase(it);
    }
}

bool HasLookupTarget(Lookup lookup, quint8 code) { return targets().contains(keyOf(lookup, code)); }

bool DeliverLookupPick(Lookup lookup, quint8 code, const LookupPick &pick)
{
    const auto it = targets().constFind(keyOf(lookup, code));
    if (it == targets().cend())
        return false;
    // A copy: the action may register or unregister targets.
    const LookupAction action = it->action;
    action(pick);
    return true;
}

int OpenLookup(Lookup kind, quint8 callerCode)
{
    const std::unique_ptr<lookup::SearchDialog> dialog = lookup::CreateLookupDialog(kind);
    // Must precede showModal: the pick is delivered while that call still runs.
    dialog->SetCallerCode(callerCode);
    return plat::dialogs().showModal(dialog.get());
}

void RegisterLookupForms() {}
