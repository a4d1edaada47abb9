/*
 * Shows one participant's account and lets staff change its password and e-mail or wipe the
 * filled-in questionnaire. FormCreate takes the student id from the opening's key into m_id, which
 * both the update and the reset use, so it has to run before either button. A successful update
 * reports back through the opening and closes the dialog, while a reset leaves it open.
 */
#include "surveys/unitTracerProfile.h"

#include "core/helpers.h"
#include "core/unitDM.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/query.h"

#include <QApplication>

TfrmTracerProfile *frmTracerProfile = nullptr;

namespace tracerprofile {
// The password is stored encrypted; decr turns it back into readable text for the dialog, and encr
// in the update is its counterpart.
const QString kProfile = QStringLiteral(
    "select f_npm, f_nama, decr(f_password) as f_password, f_email, f_statuslengkap from tbl_tracerstudy_responden "
    "where f_mahasiswa_id = :id");
// An empty password field keeps the stored password: an account without one could not log in.
const QString kUpdate = QStringLiteral(
    "UPDATE  tbl_tracerstudy_responden SET  f_password = CASE WHEN :password::text = '' THEN f_password ELSE "
    "encr(:password) END, f_email = :email  WHERE f_mahasiswa_id = :id");
const QString kReset = QStringLiteral("select fn_tracerstudy_hapusjawaban(:mahasiswa_id)");
} // namespace tracerprofile

TfrmTracerProfile::TfrmTracerProfile(EditorOpening opening, QWidget *parent)
    : QDialog(parent), m_opening(std::move(opening)), m_instance(frmTracerProfile, this)
{
    setupUi(this);
    // Turns the address to lower case while it is typed. textEdited fires for user input only, so
    // the setText below does not call this handler again.
    connect(edtEmail, &QLineEdit::textEdited, this, [this](const QString &text) {
        const QString lower = text.toLower();
        if (lower == text)
            return;
        // setText moves the cursor to the end. Typing "A" before "bcd" leaves the cursor at 1;
        // without restoring it, the next letter would land after "abcd".
        const int cursor = edtEmail->cursorPosition();
        edtEmail->setText(lower);
        edtEmail->setCursorPosition(cursor);
    });
    plat::connectGuarded(BitBtn1, &QPushButton::clicked, this, &TfrmTracerProfile::BitBtn1Click);
    plat::connectGuarded(BitBtn2, &QPushButton::clicked, this, &TfrmTracerProfile::BitBtn2Click);
    plat::connectGuarded(btnReset, &QPushButton::clicked, this, &TfrmTracerProfile::btnResetClick);
}

void TfrmTracerProfile::FormCreate()
{
    m_id = m_opening.key;
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    OpenQuery(q, tracerprofile::kProfile, {{QStringLiteral("id"), m_id}});
    if (q->isEmpty())
        return;
    edtNIM->setText(q->field(QStringLiteral("f_npm")).asString());
    edtNama->setText(q->field(QStringLiteral("f_nama")).asString());
    edtPassword->setText(q->field(QStringLiteral("f_password")).asString());
    edtEmail->setText(q->field(QStringLiteral("f_email")).asString());
    // Only a completed questionnaire can be reset, so the button follows the stored status.
    btnReset->setEnabled(q->field(QStringLiteral("f_statuslengkap")).asBoolean());
}

void TfrmTracerProfile::BitBtn1Click()
{
    // The address is lowered again here because one loaded by FormCreate and never edited has not
    // passed through the textEdited handler.
    ExecuteStatement(tracerprofile::kUpdate, {{QStringLiteral("password"), edtPassword->text()},
                                              {QStringLiteral("email"), edtEmail->text().toLower()},
                                              {QStringLiteral("id"), m_id}});
    if (DM->ZQueryRs->rowsAffected() == 0) {
        ShowMessageBox(QStringLiteral("Data Alumni tidak ditemukan, Data tidak diubah"), 0);
        return;
    }
    ShowMessageBox(QStringLiteral("Data Sudah di Update"), 1);
    // Reached only when a row was changed, so the opener is not told of a save that did not
    // happen.
    m_opening.Saved();
    accept();
}

void TfrmTracerProfile::btnResetClick()
{
    if (!plat::dialogs().confirm(QApplication::applicationName(),
                                 QStringLiteral("Anda Yakin Ingin Hapus Data Tracerstudy yang sudah diisi Alumni ini ?")))
        return;
    // Runs as soon as the question is confirmed and does not wait for BitBtn1.
    CallServerFunction(tracerprofile::kReset, {{QStringLiteral("mahasiswa_id"), m_id}});
    ShowMessageBox(QStringLiteral("Data Sudah DiReset"), 1);
    btnReset->setEnabled(false);
}
