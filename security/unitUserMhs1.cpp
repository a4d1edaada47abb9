/*
 * Dialog for one student account, opened either for a new account or for an existing row. Both
 * ways meet in FindStudent, which turns the student number in edtNIP into a person id, name and
 * programme and then asks the base class for the account's status. The person id is the state the
 * buttons depend on: saving and the password button return at once while it is empty. A change to
 * the number calls ClearPerson, so a search has to follow the last edit.
 */
#include "security/unitUserMhs1.h"

#include "core/helpers.h"
#include "core/unitDM.h"
#include "lookup/lookupregistry.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "core/forminstance.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

TfrmUserMhs1 *frmUserMhs1 = nullptr;

namespace {
const QString kFindStudent =
    QStringLiteral("select f_mahasiswa_id, f_nama, fn_namaprogdi(f_progdi_id) from tbl_mahasiswa where f_npm = :npm");
const QString kShowPassword = QStringLiteral("select decr(f_password) from tbl_password where f_username = :username");
// Updates and reports in one statement: the update returns a row when the username exists, which
// makes the result ''. With no such username nothing is returned and the result is the message for
// the operator.
const QString kStudentUserEditSetPassword = QStringLiteral(
    "with changed as (update tbl_password set f_password = encr(:passwd) where f_username = :username returning 1) "
    "select case when exists (select 1 from changed) then '' "
    "else 'Password tidak diubah: account ' || :username || ' tidak ada' end");
const QString kQuestion = QStringLiteral(
    "1. TEKAN OK UNTUK MELIHAT PASSWORD LAMA\r\n2. TEKAN CANCEL UNTUK MENGANTI PASSWORD BARU\r\n"
    "   BILA ANDA SUDAH YAKIN SILAHKAN KLIK SALAHSATU ");
} // namespace

TfrmUserMhs1::TfrmUserMhs1(EditorOpening opening, QWidget *parent)
    : TAccountDialog(std::move(opening), QStringLiteral("Edit User Mahasiswa"), QStringLiteral("Ketik NIM Mahasiswa  -> Tekan Enter"),
                     QStringLiteral("JURUSAN "), parent)
{
    setObjectName(QStringLiteral("frmUserMhs1"));
    frmUserMhs1 = this;
    resize(520, 240);
    plat::connectGuarded(edtNIP, &QLineEdit::textChanged, this, &TfrmUserMhs1::edtNIPChange);
    plat::connectGuarded(edtNIP, &QLineEdit::returnPressed, this, &TfrmUserMhs1::edtNIPKeyPress);
    plat::connectGuarded(btnSearch, &QPushButton::clicked, this, &TfrmUserMhs1::btnSearchClick);
    plat::connectGuarded(btnUpdateUser, &QPushButton::clicked, this, &TfrmUserMhs1::btnUpdateUserClick);
    plat::connectGuarded(btnLupaPassword, &QPushButton::clicked, this, &TfrmUserMhs1::btnLupaPasswordClick);
    m_lookups.field(Lookup::Student, 1, edtNIP, PickText::Number, PickId::Tag);
}

TfrmUserMhs1::~TfrmUserMhs1()
{
    // A newer dialog may already have taken the global pointer; clearing it then would lose that
    // one.
    if (frmUserMhs1 == this)
        frmUserMhs1 = nullptr;
}

void TfrmUserMhs1::FormCreate()
{
    SetPersonId(QString());
    if (!Opening().IsInsert()) {
        // When this changes the text it fires textChanged and so ClearPerson; the search must
        // therefore come after it.
        edtNIP->setText(Opening().key);
        edtNIP->setEnabled(false);  // the student of an existing row stays
        btnSearch->hide();
        edtNIPKeyPress();
    }
}

void TfrmUserMhs1::edtNIPChange() { ClearPerson(); }

void TfrmUserMhs1::FindStudent()
{
    QApplication::processEvents();
    plat::Query *q = DM->ZQueryRs;
    {
        ClosingQuery closing{q};
        OpenQuery(q, kFindStudent, {{QStringLiteral("npm"), edtNIP->text()}});
        // An unknown number ends here, before any label or id is set and without loading an
        // account status.
        if (q->isEmpty())
            return;
        lblNama->setText(q->field(QStringLiteral("f_nama")).asString());
        SetPersonId(q->field(QStringLiteral("f_mahasiswa_id")).asString());
        // Read by position because the third column is an unnamed function result: 0 is the id, 1
        // the name, 2 the programme.
        lblJurusan->setText(q->field(2).asString());
    }
    // Runs after the block above so that the closing guard on the shared query has ended first.
    LoadAccountStatus();
}

void TfrmUserMhs1::btnSearchClick() { OpenLookup(Lookup::Student, 1); }

void TfrmUserMhs1::btnUpdateUserClick()
{
    if (PersonId().isEmpty())
        return;
    ReportAccountSaved(WriteAccount(Opening().filterKey));
    // Reached after the write has returned; an exception from WriteAccount skips it.
    Opening().Saved();
}

void TfrmUserMhs1::btnLupaPasswordClick()
{
    if (PersonId().isEmpty())
        return;
    // Cancel is the second choice here, not a way out: OK shows the current password and returns,
    // Cancel goes on to ReplacePassword.
    if (plat::dialogs().confirm(QApplication::applicationName(), kQuestion)) {
        QString current;
        QueryScalar(kShowPassword, current, {{QStringLiteral("username"), edtNIP->text()}});
        ShowPlainMessage(QStringLiteral("Password User = ") + current);
        return;
    }
    ReplacePassword(kStudentUserEditSetPassword,
                    QStringLiteral("BERIKUT PASSWORD PENGGANTI YANG DIBUAT OTOMATIS OLEH SISTEM, SILAHKAN DICATAT !!!"),
                    QStringLiteral("PASSWORD MAHASISWA DENGAN NIM = "));
}
