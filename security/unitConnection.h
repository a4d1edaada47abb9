#pragma once
// The Connection Manager: edits the connection profiles of setting.ini and chooses the default
// profile of environment.ini. Reached from the login window behind an access code.

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Ui {
class TfrmConnection;
}

class TfrmConnection : public QDialog {
    Q_OBJECT
public:
    explicit TfrmConnection(QWidget *parent = nullptr);
    ~TfrmConnection() override;

    QComboBox *cmbProfile;
    QLineEdit *edtIPServer;
    QLineEdit *edtUsername;
    QLineEdit *edtPassword;
    QLineEdit *edtDatabase;
    QLineEdit *edtFTP;
    QLineEdit *edtPort;
    QLabel *txtProfile;

    void FormCreate();
    void LoadProfile();
    void cmbProfileExit();
    void btnNewClick();
    void btnSaveClick();
    void Button1Click();
    void btnDeleteClick();
    void btnOKClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString settingPath() const;
    QString environmentPath() const;
    // The plain message when the file is missing; the file is created by the next write.
    void announceIfMissing(const QString &path, const QString &file) const;
    void fillProfiles(const QString &select);
    QList<QLineEdit *> edits() const;

    Ui::TfrmConnection *ui;
};

// Asks for the access code (prompt and code are settings of program.ini, both enciphered).
// True when the typed code matches; an installation without a code never opens.
bool OpenConnectionManagerGate();
// Shows the Connection Manager modally, centred on the desktop.
void ShowConnectionManager();
