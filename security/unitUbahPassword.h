#pragma once
// The logged-in user's own password change; the server checks the old password.

#include <QDialog>

class QLineEdit;
class QPushButton;
class QToolButton;

class TfrmUbahPassword : public QDialog {
    Q_OBJECT
public:
    explicit TfrmUbahPassword(QWidget *parent = nullptr);

    QLineEdit *edtPasswordLama;
    QLineEdit *edtPasswordBaru;
    QLineEdit *edtKonfirmasiPassword;
    QPushButton *btnUbahPassword;
    QPushButton *btnBatal;
    QToolButton *SpeedButton1;

    void FormCreate() {}
    void btnUbahPasswordClick();
    void SpeedButton1Click();
    void btnBatalClick() { reject(); }
};
