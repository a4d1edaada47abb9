#pragma once
// The edit dialog of a reference-data browse/edit pair: loads the browse's current row in
// edit mode, checks the required fields in order, inserts or updates with the audit columns,
// tells the browse it saved (the browse reloads) and closes. A pair's dialog states its statements, its required fields,
// how a row shows in its fields and which values it binds.

#include "core/columnlimits.h"
#include "core/editoropening.h"
#include "core/refform.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
namespace plat {
class ColumnComboBox;
class Query;
}

// The warning when the row to edit has gone: "Nomor ID Record <word> Tidak Ada Dalam Database
// \r\nSegera Hubungi TEMARO " (an empty word leaves two blanks), and the generic one without a word.
QString MissingRecordWarning(const QString &word);
extern const QString kMissingRecordGeneric;

// A choice list shows the name (its last column) of the chosen item; the list shows them all.
void ShowChosenName(plat::ColumnComboBox *box);

class TRefEdit : public QDialog {
    Q_OBJECT
public:
    // Mode 1 loads the row; the pair's own preparation (choice lists, dates) comes first.
    virtual void FormCreate();
    virtual void LoadRecord();
    virtual void SaveRecord();
    void btnSimpanClick() { SaveRecord(); }
    void btnKeluarClick() { reject(); }

    // What the browse handed over when it opened this dialog.
    const EditorOpening &Opening() const { return m_opening; }
    bool IsInsert() const;  // the opening adds a row

protected:
    struct Statements {
        QString loadSql;
        QString insertSql;
        QString updateSql;
        QString keyParam;        // load and update: the key from the browse grid
        QString updateKeyParam;  // the update's own name for it, when the statement needs both
        QString missingRow;      // warning when the row has gone; empty: none
        QString parentParam;     // the browse's chosen parent, wherever a statement names it
        QString table;           // whose column sizes limit the fields; empty: the one insert or update writes
    };

    explicit TRefEdit(EditorOpening opening);
    void Configure(const Statements &statements);
    // After the layout (setupUi): "&Simpan" and "&Keluar", found by their names, get their handlers.
    void ConnectButtons();

    // Required fields, checked in the order given; focusOnWarning puts the focus on the field.
    void Require(QLineEdit *edit, const QString &warning, bool focusOnWarning = true);
    void Require(QPlainTextEdit *memo, const QString &warning, bool focusOnWarning = true);
    // A choice that must be made before anything is written.
    void RequireChoice(plat::ColumnComboBox *box, const QString &warning);

    // A field tied to a column of the loaded row and to a parameter of insert and update
    // (either may be empty). Texts go as typed, spin boxes as integers, dates as "DD/MM/YYYY",
    // choices as the given column of the chosen item (loaded back by choosing the item whose
    // column holds the stored value).
    void Field(QLineEdit *edit, const QString &column, const QString &param);
    void Field(QSpinBox *spin, const QString &column, const QString &param);
    void Field(QPlainTextEdit *memo, const QString &column, const QString &param);
    void Field(QDateEdit *date, const QString &column, const QString &param);
    void Field(plat::ColumnComboBox *box, int keyColumn, const QString &column, const QString &param);

    // The loaded row into the fields; by default every Field.
    virtual void ShowRecord(const plat::Query &q);
    // The values of insert and update besides the key and the audit columns; by default every Field.
    virtual void BindValues(plat::Query &q);

private:
    struct Mapping {
        std::function<void(const plat::Query &)> show;
        std::function<void(plat::Query &)> bind;
    };
    void map(const QString &column, const QString &param, std::function<void(const plat::Query &, const QString &)> show,
             std::function<QVariant()> value);

    // Each field's limit from its column, applied once the sizes are known.
    QList<std::function<void(const QHash<QString, ColumnLimit> &)>> m_limits;
    void applyColumnLimits();

    struct Requirement {
        std::function<bool()> missing;
        QString warning;
        QWidget *focus;
    };
    bool requirementsMet();

    EditorOpening m_opening;
    Statements m_sql;
    QList<Requirement> m_required;
    QList<Mapping> m_fields;
};
