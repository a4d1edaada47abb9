#pragma once
// The parents' password of the list's current student: shown, replaced by a generated one,
// which the list then shows in the student's row.

#include <QDialog>
#include <QString>

#include <functional>

class QLineEdit;
class QPushButton;

class TfrmPasswordOrtu1 : public QDialog {
    Q_OBJECT
public:
    using PasswordStored = std::function<void(const QString &password)>;
    TfrmPasswordOrtu1(const QString &studentId, PasswordStored stored, QWidget *parent = nullptr);

    QLineEdit *edtPassword;
    QPushButton *Button1;  // "^^ Buat Password Baru ^^"
    QPushButton *btnOK;
    QPushButton *btnBatal;

    void FormCreate();
    void Button1Click();
    void btnOKClick();
    void btnBatalClick() { reject(); }

private:
    QString m_studentId;
    PasswordStored m_stored;
};
