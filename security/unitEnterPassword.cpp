/*
 * Keeps a modal prompt open until gUnlocked is set. FormCreate clears the flag, and OKBtnClick
 * sets it once the server has confirmed the password, Button1Click when the user quits. done() and
 * closeEvent() both ask FormCloseQuery and refuse while the flag is 0, so a handler has to set it
 * before it calls accept().
 */
#include "security/unitEnterPassword.h"

#include "core/helpers.h"
#include "core/session.h"
#include "platform/guard.h"
#include "security/workstation.h"

#include "ui_unitEnterPassword.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

TPasswordDlg::TPasswordDlg(QWidget *parent) : QDialog(parent), ui(new Ui::TPasswordDlg)
{
    ui->setupUi(this);
    Password = ui->Password;
    OKBtn = ui->OKBtn;
    Button1 = ui->Button1;
    // 453 x 137 where the font allows; a wider font wraps the notice and the box grows.
    setFixedWidth(453);
    setMinimumHeight(137);
    plat::connectGuarded(OKBtn, &QPushButton::clicked, this, &TPasswordDlg::OKBtnClick);
    plat::connectGuarded(Button1, &QPushButton::clicked, this, &TPasswordDlg::Button1Click);
    Password->installEventFilter(this);
    FormCreate();
}

TPasswordDlg::~TPasswordDlg() { delete ui; }

void TPasswordDlg::FormCreate() { gUnlocked = 0; }

void TPasswordDlg::OKBtnClick()
{
    if (Password->text().trimmed().isEmpty())
        return;
    // The server compares with the account's current password (also after a change in this
    // session); the typed text goes as it is.
    QString match;
    QueryScalar(QStringLiteral("select fn_cekpassword(:id, :password, :komputer)"), match,
                {{QStringLiteral("id"), gPasswordId}, {QStringLiteral("password"), Password->text()},
                 {QStringLiteral("komputer"), gComputerName}});
    // match starts empty, so an answer that leaves it unset counts as a wrong password too.
    if (match != QLatin1String("1")) {
        ShowMessageBox(QStringLiteral("Password Salah, Coba Lagi !"), 0);
        return;
    }
    gUnlocked = 1;
    accept();
}

void TPasswordDlg::Button1Click()
{
    ShowMessageBox(QStringLiteral("SILAHKAN HUBUNGI LOKAVERI - REKTORAT UNTUK MENDAPATKAN PASSWORD BARU"), 0);
    // Without the flag, done() would ignore the accept() below and the prompt would stay open.
    gUnlocked = 1;
    workstation().terminate();
    accept();
}

bool TPasswordDlg::FormCloseQuery() const { return gUnlocked != 0; }

void TPasswordDlg::done(int result)
{
    // accept() and reject() both end here, so leaving out the base call is what keeps Escape from
    // closing the window.
    if (FormCloseQuery())
        QDialog::done(result);
}

void TPasswordDlg::closeEvent(QCloseEvent *event)
{
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

bool TPasswordDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Password && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            OKBtn->click();
            // The key is used up here, so the dialog does not handle Enter a second time.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
