#pragma once
#include "core/refedit.h"
#include "lookup/lookupregistry.h"
#include "ui_unitFakultas1.h"

#include <QList>

#include <functional>

class QLineEdit;

// An official's field of the faculty and programme dialogs: a read-only edit that shows the
// staff member's name and keeps the staff id in its tag; a double-click opens the staff lookup,
// whose pick fills both. Only the id is written.
struct StaffField {
    QLineEdit *edit;
    QString idColumn;  // the staff id in the loaded row
    QString param;     // the staff id in insert and update
};
// Runs the handler (guarded) when the field is double-clicked.
void OnDoubleClick(QWidget *field, std::function<void()> handler);

// An edit dialog with officials' fields: their names are Fields of the loaded row, their ids
// shown and bound here.
class TOfficialsEdit : public TRefEdit {
    Q_OBJECT
protected:
    using TRefEdit::TRefEdit;
    void ShowRecord(const plat::Query &q) override;
    void BindValues(plat::Query &q) override;
    // The staff lookup's pick of this caller code fills the field while the dialog lives.
    void StaffLookup(quint8 callerCode, QLineEdit *field);

    QList<StaffField> Officials;

private:
    LookupTargets m_lookups;
};

// A faculty with its group, dean, vice deans and password (stored enciphered by the server,
// shown deciphered).
class TfrmFakultas1 : public TOfficialsEdit, public Ui::TfrmFakultas1 {
    Q_OBJECT
public:
    explicit TfrmFakultas1(EditorOpening opening);

    void FormCreate() override;
    void edtDekanDblClick();
    void edtPudek1DblClick();
    void edtPudek2DblClick();
    void edtPudek3DblClick();

private:
    FormInstance<TfrmFakultas1> m_instance;
};

extern TfrmFakultas1 *frmFakultas1;
