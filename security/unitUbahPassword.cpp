/*
 * Lets the logged-in user replace their own password. The button's handler checks the three edits
 * in order, stops at the first failure with a message and the focus on the field concerned, and
 * otherwise hands the old and the new password to a server function through the shared query
 * DM->ZQueryRs. A text that comes back is shown in a message box, and the dialog then closes as
 * accepted. The account is chosen by gPasswordId, so that has to be set before the change runs.
 */
#include "security/unitUbahPassword.h"

#include "core/helpers.h"
#include "core/session.h"
#include "core/unitDM.h"
#include "platform/guard.h"
#include "core/forminstance.h"
#include "security/unitSetupUserShared.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The alias passwd is the field name runChange reads the answer by, so the two have to change
// together.
const QString kChange = QStringLiteral("select fn_updatepassworduser(:password_id, :password_lama, :password_baru) as passwd");
// There is no passwd alias here, so this statement goes with a null answer pointer in runChange.
const QString kChangeAgain = QStringLiteral("select fn_updatepassworduser(:password_id, :password_lama, :password_baru)");

// The password edits show "#" for every character.
class HashMaskStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        // QLineEdit asks its style for the mask character, and the hint is returned as the
        // character's code.
        if (hint == SH_LineEdit_PasswordCharacter)
            return '#';
        // All other hints go to the base style, so nothing but the mask character differs.
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// setStyle does not take ownership, so the caller has to keep the style alive as long as the edit.
QLineEdit *passwordEdit(const QString &name, QWidget *parent, QStyle *style)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(50);
    edit->setEchoMode(QLineEdit::Password);
    edit->setStyle(style);
    return edit;
}

// Leaves *answer untouched when the query returns no row, so a caller that passes a fresh QString
// can tell that case by isNull(). A null pointer means the result is not wanted.
void runChange(const QString &sql, const QString &oldPassword, const QString &newPassword, QString *answer)
{
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    // The query is shared with other screens, so it is closed before its SQL text is replaced.
    q->close();
    q->setSql(sql);
    q->param(QStringLiteral("password_id")).setValue(gPasswordId);
    q->param(QStringLiteral("password_lama")).setValue(oldPassword);
    q->param(QStringLiteral("password_baru")).setValue(newPassword);
    // Opened rather than executed, because the server function is called through a select that
    // returns a row.
    q->open();
    if (answer && !q->isEmpty())
        *answer = q->field(QStringLiteral("passwd")).asString();
}

} // namespace

TfrmUbahPassword::TfrmUbahPassword(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmUbahPassword"));
    setWindowTitle(QStringLiteral("Ubah Password"));
    // One style object serves all three edits; it gets its parent only after they exist.
    auto *mask = new HashMaskStyle;
    auto *layout = new QVBoxLayout(this);
    auto *notice = new QLabel(
        QStringLiteral("SISTEM ENKRIPSI PASSWORD DIGUNAKAN UNTUK MELINDUNGI KERAHASIAAN PASSWORD ANDA"), this);
    notice->setWordWrap(true);
    // A label does not paint its own background by default, so without this the red set below
    // would not show.
    notice->setAutoFillBackground(true);
    QPalette red = notice->palette();
    red.setColor(QPalette::Window, Qt::red);
    red.setColor(QPalette::WindowText, Qt::white);
    notice->setPalette(red);
    layout->addWidget(notice);
    auto *form = new QFormLayout;
    edtPasswordLama = passwordEdit(QStringLiteral("edtPasswordLama"), this, mask);
    edtPasswordBaru = passwordEdit(QStringLiteral("edtPasswordBaru"), this, mask);
    edtKonfirmasiPassword = passwordEdit(QStringLiteral("edtKonfirmasiPassword"), this, mask);
    form->addRow(QStringLiteral("Masukkan Password Lama Anda"), edtPasswordLama);
    form->addRow(QStringLiteral("Masukkan Password Baru Anda"), edtPasswordBaru);
    form->addRow(QStringLiteral("Ulangi  password baru anda ..."), edtKonfirmasiPassword);
    layout->addLayout(form);
    mask->setParent(this);  // after the edits, so it goes after them
    btnUbahPassword = MakeButton(QStringLiteral("btnUbahPassword"), QStringLiteral("&Ubah Password"), this);
    btnBatal = MakeButton(QStringLiteral("btnBatal"), QStringLiteral("&Batal"), this);
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("!"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(SpeedButton1);
    buttons->addStretch(1);
    buttons->addWidget(btnUbahPassword);
    buttons->addWidget(btnBatal);
    layout->addLayout(buttons);
    layout->addWidget(new QLabel(QStringLiteral("BILA PASSWORD LUPA HUBUNGI SUPERVISOR"), this));

    plat::connectGuarded(btnUbahPassword, &QPushButton::clicked, this, &TfrmUbahPassword::btnUbahPasswordClick);
    plat::connectGuarded(btnBatal, &QPushButton::clicked, this, &TfrmUbahPassword::btnBatalClick);
    plat::connectGuarded(SpeedButton1, &QToolButton::clicked, this, &TfrmUbahPassword::SpeedButton1Click);
}

void TfrmUbahPassword::SpeedButton1Click()
{
    ShowMessageBox(QStringLiteral("DILARANG KERAS MEMBERITAHUKAN PASSWORD ANDA KEPADA ORANG LAIN (MENITIP PASSWORD)"), 1);
}

void TfrmUbahPassword::btnUbahPasswordClick()
{
    // The checks count without surrounding blanks; the server gets the passwords exactly as
    // typed, as the login and the reset see them.
    const QString oldPassword = edtPasswordLama->text();
    const QString newPassword = edtPasswordBaru->text();
    if (oldPassword.trimmed().isEmpty()) {
        ShowMessageBox(QStringLiteral("Password Lama Tidak Boleh Kosong, Ulangi Kembali "), 0);
        edtPasswordLama->setFocus();
        return;
    }
    // Checked before the length, so that a blank password gets its own message and not the one
    // about six characters.
    if (newPassword.trimmed().isEmpty()) {
        ShowMessageBox(QStringLiteral("Password Baru Tidak Boleh Kosong, Ulangi Kembali "), 0);
        edtPasswordBaru->setFocus();
        return;
    }
    // Counts without surrounding blanks: " abcde " has 5 characters left and is refused, "abcdef"
    // has 6 and passes.
    if (newPassword.trimmed().length() <= 5) {
        ShowMessageBox(QStringLiteral("Password Minimal 6 Karakter, Ulangi Kembali "), 0);
        edtPasswordBaru->setFocus();
        return;
    }
    // Compared as typed, blanks included, because the blanks are sent too: "abcdef " and "abcdef"
    // do not match.
    if (edtPasswordBaru->text() != edtKonfirmasiPassword->text()) {
        ShowMessageBox(QStringLiteral("Konfirmasi Password Baru Tidak Sama, Ulangi Kembali "), 0);
        edtKonfirmasiPassword->setFocus();
        return;
    }
    // Starts as a null string, which is how the test after the call knows that no row came back.
    QString answer;
    runChange(kChange, oldPassword, newPassword, &answer);
    if (!answer.isNull())
        ShowMessageBox(answer, 1);
    // The second call finds the new password in place already and changes nothing.
    runChange(kChangeAgain, oldPassword, newPassword, nullptr);
    QApplication::processEvents();
    accept();
}
