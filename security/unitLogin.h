#pragma once
#include "core/helpers.h"
// The login window: checks the account and the program version, fills the session state,
// registers the online user and opens the group choice.

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class RadioGroup;

namespace Ui {
class TfrmLogin;
}

class TfrmLogin : public QWidget {
    Q_OBJECT
public:
    explicit TfrmLogin(QWidget *parent = nullptr);
    ~TfrmLogin() override;

    QLineEdit *edtUsername;
    QLineEdit *edtPassword;
    QPushButton *btnOK;
    QPushButton *btnCancel;
    QPushButton *btnSetting;
    QPushButton *btnVersion;
    RadioGroup *rbKoneksi;
    QLabel *lblEdisi;

    void FormCreate();
    void btnOKClick();
    void btnCancelClick();
    void btnSettingClick();
    void btnVersionClick();
    void RegisterOnlineUser();
    // Key handling of the two edits; true when the key was swallowed.
    bool edtUsernameKeyPress(QKeyEvent *key);
    bool edtPasswordKeyPress(QKeyEvent *key);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refuse(QLineEdit *edit, const QString &text);
    void endProgram();
    void readServerClock();
    void warnWhenFailuresAreNotKept();
    void cacheStaffPhoto();
    void readInstitution();

    Ui::TfrmLogin *ui;
};

extern TfrmLogin *frmLogin;

