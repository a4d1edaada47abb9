#pragma once
// The parents' password of the list's current student: shown, replaced by a generated one.

#include <QDialog>

class QLineEdit;
class QPushButton;

class TfrmPasswordOrtu1 : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPasswordOrtu1(QWidget *parent = nullptr);

    QLineEdit *edtPassword;
    QPushButton *Button1;  // "^^ Buat Password Baru ^^"
    QPushButton *btnOK;
    QPushButton *btnBatal;

    void FormCreate();
    void Button1Click();
    void btnOKClick();
    void btnBatalClick() { reject(); }
};
