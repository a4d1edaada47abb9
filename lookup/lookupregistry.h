#pragma once
// Who receives a lookup's pick. Every form that opens a lookup registers, while it lives, what
// the pick does for its caller code: which of its own fields gets which value. The lookup dialog
// is opened for a code and hands the chosen row to the target registered for (lookup, code);
// a code without a target writes nothing. The targets go with the form: a pick never reaches a
// window that is gone.
//
//   // TfrmKRS has a member LookupTargets m_lookups; in its constructor:
//   m_lookups.field(Lookup::Student, 8, edtNIM, PickText::Number, PickId::None);
//   // in TfrmKRS::btnSearchMHSClick():
//   OpenLookup(Lookup::Student, 8);
//
// Each lookup numbers its codes on its own: student code 9 and staff code 9 are different
// targets.

#include <QList>
#include <QPair>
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

using LookupAction = std::function<void(const LookupPick &pick)>;

// A form's own targets, registered while the form lives: a member of the form, filled in its
// constructor with its own widgets. Its end unregisters the codes that are still its own (a
// later registration of the same code by another window stays).
class LookupTargets {
public:
    LookupTargets() = default;
    ~LookupTargets();
    LookupTargets(const LookupTargets &) = delete;
    LookupTargets &operator=(const LookupTargets &) = delete;

    // The pick writes its number or name into the field's "text" property (an edit's change
    // signal fires, as if typed) and the id into the field's tag or hint.
    void field(Lookup lookup, quint8 code, QWidget *field, PickText text, PickId id);
    // A pick that does more than fill a field.
    void action(Lookup lookup, quint8 code, LookupAction action);

    // The places of a person's record (a student's, an applicant's): three cities under their
    // codes, school, university and department under one history code; the name into the
    // field, the id into its tag.
    struct PlaceFields {
        QWidget *birthCity, *homeCity, *parentsCity, *school, *university, *department;
    };
    struct PlaceCodes {
        quint8 birthCity, homeCity, parentsCity, history;
    };
    void places(const PlaceFields &fields, const PlaceCodes &codes);

private:
    QList<QPair<Lookup, quint8>> m_codes;
};

// Whether a living form has a target for (lookup, code).
bool HasLookupTarget(Lookup lookup, quint8 code);

// Hands the pick to the target of (lookup, code); false, writing nothing, when there is none.
bool DeliverLookupPick(Lookup lookup, quint8 code, const LookupPick &pick);

// The one way to open a lookup: creates a new dialog of that lookup serving the caller code and
// shows it modally. When this returns, the pick (if any) is in the opener's field. Returns the
// dialog's result: QDialog::Accepted after a pick.
int OpenLookup(Lookup lookup, quint8 callerCode);

// The lookups are opened through OpenLookup, not by the menu: nothing to make known at start-up.
void RegisterLookupForms();
