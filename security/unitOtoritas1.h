#pragma once
// Adds or edits one row of the menu table.

#include <QDialog>

class QLineEdit;
class QPushButton;
class QSpinBox;

class TfrmOtoritas1 : public QDialog {
    Q_OBJECT
public:
    explicit TfrmOtoritas1(QWidget *parent = nullptr);

    QLineEdit *edtKodeMenu;  // its hint holds the code the row had when the dialog opened
    QLineEdit *edtNamaMenu;
    QSpinBox *edtMainMenu;
    QSpinBox *edtSubMenu;
    QPushButton *btnTambah;  // "&Simpan"
    QPushButton *btnTutup;

    void FormCreate();
    void btnTambahClick();
    void btnTutupClick() { reject(); }
};
