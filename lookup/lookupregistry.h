#pragma once
// Who receives a lookup's pick. Every form that opens a lookup registers, from its own
// subsystem's registration function, what the pick does for its caller code: which field of
// which form gets which value. The lookup reads gCallerCode at the pick and hands the chosen row
// to the target registered for (lookup, code); a code without a target writes nothing.
//
//   // in RegisterKrsForms():
//   RegisterLookupField(Lookup::Student, 8, [] { return frmKRS ? frmKRS->edtNIM : nullptr; },
//                       PickText::Number, PickId::None);
//   // in TfrmKRS::btnSearchMHSClick():
//   OpenLookup(Lookup::Student, 8);
//
// Each lookup numbers its codes on its own: student code 9 and staff code 9 are different
// targets.

#include <QString>
#include <QtGlobal>

#include <functional>

class QWidget;

enum class Lookup {
    Student,     // TfrmSearchMahasiswa
    Staff,       // TfrmSearchPegawai
    City,        // TfrmSearchKota
    School,      // TfrmSearchSMU
    University,  // TfrmSearchPT
    Department   // TfrmSearchJurusanPT
};

// The picked row: its id (grid column 1), its number or code (column 2: NIM, NIP, city,
// school, university or department code) and its name (column 3).
struct LookupPick {
    QString id;
    QString number;
    QString name;
};

// What a field target receives as its text, and where the id goes.
enum class PickText { Number, Name };
enum class PickId {
    None,
    Tag,  // SetFieldTag(field, id) (fieldslots.h)
    Hint  // SetFieldHint(field, id as text)
};

// Returns the opener's field as it is at the moment of the pick; nullptr when that form is not
// open (nothing is written then).
using FieldResolver = std::function<QWidget *()>;
using LookupAction = std::function<void(const LookupPick &pick)>;

// The pick writes its number or name into the field's "text" property (an edit's change
// signal fires, as if typed) and the id into the field's tag or hint.
void RegisterLookupField(Lookup lookup, quint8 code, FieldResolver field, PickText text, PickId id);
// A pick that does more than fill a field.
void RegisterLookupAction(Lookup lookup, quint8 code, LookupAction action);
// A second registration of the same code replaces the first (with a warning).
void UnregisterLookupTarget(Lookup lookup, quint8 code);
bool HasLookupTarget(Lookup lookup, quint8 code);

// Hands the pick to the target of (lookup, code); false, writing nothing, when there is none.
bool DeliverLookupPick(Lookup lookup, quint8 code, const LookupPick &pick);

// The one way to open a lookup: sets gCallerCode, creates a new dialog of that lookup and shows
// it modally. When this returns, the pick (if any) is in the opener's field. Returns the
// dialog's result: QDialog::Accepted after a pick.
int OpenLookup(Lookup lookup, quint8 callerCode);

// The lookups are opened through OpenLookup, not by the menu: nothing to make known at start-up.
void RegisterLookupForms();
