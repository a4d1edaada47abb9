#pragma once
// Adds or edits one row of the menu table: the list's current row (edit), written back into
// the list once saved.

#include "core/editoropening.h"

#include <QDialog>
#include <QString>

#include <functional>

class QLineEdit;
class QPushButton;
class QSpinBox;

// One row of the menu table as the list shows it.
struct MenuRow {
    QString code;
    QString name;
    QString mainMenu;
    QString subMenu;
};

class TfrmOtoritas1 : public QDialog {
    Q_OBJECT
public:
    using RowSaved = std::function<void(const MenuRow &)>;
    // row: the list's current row, shown in edit mode; saved: the list shows the edited row.
    TfrmOtoritas1(FormMode mode, MenuRow row, RowSaved saved, QWidget *parent = nullptr);

    QLineEdit *edtKodeMenu;  // its hint holds the code the row had when the dialog opened
    QLineEdit *edtNamaMenu;
    QSpinBox *edtMainMenu;
    QSpinBox *edtSubMenu;
    QPushButton *btnTambah;  // "&Simpan"
    QPushButton *btnTutup;

    void FormCreate();
    void btnTambahClick();
    void btnTutupClick() { reject(); }

private:
    FormMode m_mode;
    MenuRow m_row;
    RowSaved m_saved;
};
