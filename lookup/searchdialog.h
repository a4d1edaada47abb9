#pragma once
// What the six lookup dialogs share: a top panel with the search edit, the search and cancel
// buttons, the hint label and, in some, filter combos and the find button; the result grid
// below; and the pick, which hands the chosen row's id, number and name (grid columns 1, 2, 3)
// to the target registered for the caller code it serves (lookupregistry.h), then closes.
//
// Keys do not close the dialog: Enter in the search edit searches, Enter and Esc elsewhere do
// nothing, and a key in the grid only moves in it. The dialog closes by the cancel button, the
// title bar, or a pick.

#include "core/forminstance.h"
#include "core/helpers.h"  // SqlParams
#include "lookup/lookupregistry.h"
#include "platform/columncombo.h"
#include "platform/stringgrid.h"

#include <QDialog>
#include <QStringList>

#include <memory>
#include <vector>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace lookup {

// LIKE patterns of typed text: its "%", "_" and "\" match themselves.
QString EscapeLike(const QString &text);
QString ContainsPattern(const QString &text);  // "%" + text + "%"
QString EndsWithPattern(const QString &text);  // "%" + text

class SearchDialog;

// A new dialog of the lookup (what OpenLookup shows).
std::unique_ptr<SearchDialog> CreateLookupDialog(Lookup lookup);

// DM->ZQueryRs closed and set to the statement with its parameters, ready to open or execute.
plat::Query *PrepareMainQuery(const QString &sql, SqlParams params = {});

class SearchDialog : public QDialog {
    Q_OBJECT
public:
    struct Setup {
        Lookup lookup{};
        QString formName{};     // the object name: the class name without its "T"
        QString caption{};
        QString searchLabel{};  // label of the search edit; empty: none
        QString searchEditName = QStringLiteral("edtCari");
        QString searchButtonText = QStringLiteral("&Browse");
        bool findButton = false;                // "&Cari Dalam List"
        bool banding = false;                   // odd data rows light grey
        QStringList titles{};                   // the grid's header, column 0 first
        std::vector<plat::GridField> fields{};  // columns 1 (id), 2, 3 ... from the statements
        // With a search text: the code (or number) parameter matches the text anywhere, or
        // only at its end; the name parameter anywhere, the statement upper-cases both sides.
        QString searchSql{};
        QString codeParam{};
        bool codeEndsWith = false;
        QString nameParam{};
        // Without a search text: the list; listParam takes the filter combo's key.
        QString listSql{};
        QString listParam{};
        QString filterLabel{};  // the filter combo's label; empty: no filter combo
        QString filterName{};
    };

    QWidget *Panel1;
    QLineEdit *edtCari;
    QPushButton *btnSearch;
    QPushButton *btnBatal;
    QPushButton *btnCariList = nullptr;
    QLabel *lblKeterangan;
    plat::StringGrid *Grid;
    plat::ColumnComboBox *filterCombo() const { return m_filter; }

    void FormCreate();  // the grid's layout; dialogs with filters fill them too

    // Whose target the pick goes to: the code OpenLookup was given (0 until set).
    quint8 CallerCode() const { return m_callerCode; }
    void SetCallerCode(quint8 code) { m_callerCode = code; }

    // Handlers
    void btnSearchClick();           // reloads the grid
    void edtCariKeyPress(int key);   // Enter: btnSearch
    void edtCariChange();            // the text filter's combo only while the text is empty
    void btnCariListClick();         // the grid's find dialog
    void GridDblClick();             // the pick, when the current row has an id
    void GridKeyDown(int key);       // nothing: the grid's own navigation applies
    void btnBatalClick();            // closes without a pick

protected:
    explicit SearchDialog(const Setup &setup, QWidget *parent = nullptr);

    // Puts a labelled control into the top panel, left of the search edit.
    QLabel *addFilter(const QString &label, QWidget *control);

    // The grid's layout of the dialog; the empty list.
    void prepareGrid();
    void resetGrid();
    // Runs a statement on DM->ZQueryRs and shows its rows: number, hidden id, the fields.
    void showRows(const QString &sql, SqlParams params = {});
    void showSearchRows();  // the search statement for the search text
    // With a search text (trimmed) the search, else the list (of the filter's choice; nothing
    // while the filter has none).
    virtual void loadGrid();

    void keyPressEvent(QKeyEvent *event) override;

private:
    Setup m_setup;
    quint8 m_callerCode = 0;
    QHBoxLayout *m_top;
    int m_filterCount = 0;
    plat::ColumnComboBox *m_filter = nullptr;
};

// The student and staff lookups: number or name, or the people of the programme chosen in
// cmbJurusan; the statements bind :f_nip, :f_nama and :progdi_id.
class PersonSearchDialog : public SearchDialog {
    Q_OBJECT
public:
    plat::ColumnComboBox *cmbJurusan;

    void FormCreate();  // every programme in cmbJurusan

protected:
    explicit PersonSearchDialog(Setup setup, QWidget *parent = nullptr);
};

} // namespace lookup
