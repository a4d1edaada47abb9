/*
 * Shows the parents' password of one student and can replace it with one generated by the server.
 * FormCreate reads the stored password into a read-only edit, Button1Click overwrites that text
 * with a proposal, and btnOKClick stores whatever the edit then holds. The edit is the only place
 * where a proposal lives, so leaving with Batal drops it and the stored password stays.
 */
#include "security/unitPasswordOrtu1.h"

#include "core/helpers.h"
#include "core/unitDM.h"
#include "platform/guard.h"
#include "core/forminstance.h"
#include "security/unitSetupUserShared.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kCurrent = QStringLiteral("select decr(f_passwordortu) as passwd from tbl_mahasiswa where f_mahasiswa_id = :id");
const QString kGenerate = QStringLiteral("select fn_randompassword() as passwd ");
const QString kStore =
    QStringLiteral("update tbl_mahasiswa set f_passwordortu = encr(:password) where f_mahasiswa_id = :mahasiswa_id");

} // namespace

TfrmPasswordOrtu1::TfrmPasswordOrtu1(const QString &studentId, PasswordStored stored, QWidget *parent)
    : QDialog(parent), m_studentId(studentId), m_stored(std::move(stored))
{
    setObjectName(QStringLiteral("frmPasswordOrtu1"));
    setWindowTitle(QStringLiteral("Edit Password Orangtua"));
    auto *layout = new QVBoxLayout(this);
    auto *group = new QGroupBox(QStringLiteral("Current Password "), this);
    auto *groupLayout = new QVBoxLayout(group);
    edtPassword = new QLineEdit(group);
    edtPassword->setObjectName(QStringLiteral("edtPassword"));
    // Read-only, so the text can come only from the database: the stored password or a generated
    // one.
    edtPassword->setReadOnly(true);
    Button1 = MakeButton(QStringLiteral("Button1"), QStringLiteral("^^ Buat Password Baru ^^"), group);
    groupLayout->addWidget(edtPassword);
    groupLayout->addWidget(Button1);
    layout->addWidget(group);
    btnOK = MakeButton(QStringLiteral("btnOK"), QStringLiteral("&OK"), this);
    btnBatal = MakeButton(QStringLiteral("btnBatal"), QStringLiteral("&Batal"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnBatal);
    layout->addLayout(buttons);
    plat::connectGuarded(Button1, &QPushButton::clicked, this, &TfrmPasswordOrtu1::Button1Click);
    plat::connectGuarded(btnOK, &QPushButton::clicked, this, &TfrmPasswordOrtu1::btnOKClick);
    plat::connectGuarded(btnBatal, &QPushButton::clicked, this, &TfrmPasswordOrtu1::btnBatalClick);
}

void TfrmPasswordOrtu1::FormCreate()
{
    QString password;
    QueryScalar(kCurrent, password, {{QStringLiteral("id"), m_studentId}});
    edtPassword->setText(password);
}

// Changes the edit and nothing else; the table is untouched until OK. Pressing again simply
// replaces the last proposal.
void TfrmPasswordOrtu1::Button1Click()
{
    QString password;
    QueryScalar(kGenerate, password);
    edtPassword->setText(password);
}

void TfrmPasswordOrtu1::btnOKClick()
{
    // Covers a student who has no password yet: OK is refused until one has been generated.
    if (edtPassword->text().trimmed().isEmpty()) {
        ShowMessageBox(QStringLiteral("Password required"), 0);
        edtPassword->setFocus();
        return;
    }
    // The number of rows changed decides the outcome. With 1 the dialog goes on and closes; with 0
    // it stays open and the list keeps its old password.
    if (ExecuteStatement(kStore, {{QStringLiteral("mahasiswa_id"), m_studentId}, {QStringLiteral("password"), edtPassword->text()}}) < 1) {
            // The student is gone (or the id is none): nothing was stored, so nothing is shown as stored.
            ShowMessageBox(QStringLiteral("Password tidak tersimpan: data mahasiswa tidak ada"), 0);
            return;
        }
    // Called only after the update took effect, so the list never shows a password that was not
    // stored. It is called without a test, so the caller must pass a usable function.
    m_stored(edtPassword->text());
    accept();
}
