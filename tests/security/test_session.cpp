// Login and group choice against the demo database: the account checks, the version checks,
// the session state, the online user and login log, the staff photo, the groups of the
// account, and the menu after the choice.

#include "app/UUtama.h"
#include "app/UnitHelp.h"
#include "app/balloon.h"
#include "app/registerall.h"
#include "app/startup.h"
#include "app/statuspanels.h"
#include "app/unitInformasi.h"
#include "security/registerforms.h"
#include "core/formregistry.h"
#include "core/helpers.h"
#include "core/session.h"
#include "core/unitDM.h"
#include "platform/connection.h"
#include "security/radiogroup.h"
#include "security/unitLogin.h"
#include "security/unitLoginOtorisasi.h"
#include "tests/security/sessionfixture.h"
#include "tests/support/scripteddialogs.h"
#include "scratchdb/testdb.h"

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

using testsupport::ScriptedDialogs;
using testsupport::TestDatabase;

namespace {
const QString kSupervisorPassword = QStringLiteral("supervisor-test");  // the test template's
const QString kDemoPassword = QStringLiteral("demo-test");
const QString kRestricted = QStringLiteral("199307192020122004");  // academic office only
const QString kInactive = QStringLiteral("199609092022032001");

// Counts the times a widget is shown.
struct ShowCounter : QObject {
    int shows = 0;
    // Returning false lets the event go on to the watched widget, so counting does not change how
    // the window behaves.
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Show)
            ++shows;
        return false;
    }
};
} // namespace

// Each test drives the real login window. Modal forms are answered by handlers that m_dialogs
// keeps under the form's name, and the end of the program is only counted in m_ws->terminations.
// The globals (gUserName, gSessionOpen and others) hold the result of a login, so the tests
// compare them directly after the click.
class TestSession : public QObject, protected SessionFixture {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void userIdsBelowTenAreSupervisors_data();
    void userIdsBelowTenAreSupervisors();
    void apostropheIsSwallowedAndBackQuoteTogglesHiddenButtons();
    void emptyFieldsAreRefused_data();
    void emptyFieldsAreRefused();
    void passwordIsCaseSensitive();
    void aServerThatOnlyReadsIsSaidSoAndTheLoginMayBeTriedAgain();
    void thirdFailureEndsProgram();
    void inactiveAccountIsRefused();
    void versionRefusalEndsProgram();
    void newerReleaseOnlyWarns();
    void accountThatMayNotUseTheClientIsRefused();
    void goodLoginFillsSessionAndLogsIn();
    void staffPhotoIsWrittenUnderSafeName();
    void groupChoiceByKeys();
    void accountWithoutGroupsEndsProgram();
    void groupChoicePrefixesCodesAndDisablesItemsWithoutRight();
    void startBehindTheLoginFollowsItsFirstPaint();
    void mainWindowIsNeverShownBeforeGroupChoice();
    void duplicateMenuCodeIsPrefixedTwice();
    void cancellingGroupChoiceEndsProgram();
    void groupChoiceWithoutPhotoIsNarrow();
    void releaseIsRecordedWithoutLogin_data();
    void releaseIsRecordedWithoutLogin();
    void releaseWithoutVersionRowIsNoSuccess();
    void passwordIsCheckedOnTheServer_data();
    void passwordIsCheckedOnTheServer();
    void manyFailuresSlowTheNameDownButNeverLockOut();
    void supervisorHearsWhenFailuresAreNotKept_data();
    void supervisorHearsWhenFailuresAreNotKept();
    void staffAndStudentIdsStartAtTen();
    void typedPasswordsStayOutOfTheServerLog_data();
    void typedPasswordsStayOutOfTheServerLog();

private:
    // Types the account into the login window and presses Login; the group choice (if it comes)
    // is answered by choosing the group at `groupIndex`.
    void login(const QString &user, const QString &password, int groupIndex = 0);
    // Inserts an account with an md5 password and one membership row per group, and returns its
    // f_password_id.
    int addAccount(const QString &userName, int userId, const QString &password, const QList<int> &groups);

    // Counts the group choices answered by the handler of login(). A test that installs its own
    // handler does not raise it.
    int m_groupChoices = 0;
    QString m_groupChoiceUser;
};

void TestSession::initTestCase()
{
    // The group choice only disables; items of forms nobody registered are disabled anyway, so
    // the items looked at here get a form.
    RegisterShellForms();
    RegisterSecurityForms();
    // An empty QWidget will do as the form, because the tests look at the state of the menu items
    // and at the number of open subwindows, not at what a form contains.
    for (const char *cls : {"TfrmMahasiswa", "TfrmKeuanganMhs", "TfrmKRS", "TfrmUbahPassword"})
        RegisterFormClass(QLatin1String(cls), [] { return new QWidget; });
}

// Qt Test runs this before each test function and before each data row, so every row starts with a
// new session and new windows. The counter needs its own reset because the test object lives
// through the whole run.
void TestSession::init()
{
    openSession();
    openMainWindow();
    m_groupChoices = 0;
}

void TestSession::cleanup()
{
    closeSession();
}

// Everything happens inside the last click: the server checks, the group choice and the opening of
// the main window. When this returns, the login has succeeded, been refused or ended the program,
// and the caller can compare at once.
void TestSession::login(const QString &user, const QString &password, int groupIndex)
{
    // The handler must be in place before btnOK is clicked, since the choice opens during that
    // click. It stays in m_dialogs after this function returns, so groupIndex is captured by
    // value.
    m_dialogs->modalHandlers.insert(QStringLiteral("frmLoginOtorisasi"), [this, groupIndex](QWidget *form) {
        ++m_groupChoices;
        m_groupChoiceUser = gUserName;
        auto *choice = qobject_cast<TfrmLoginOtorisasi *>(form);
        choice->rbOtoritas->button(groupIndex)->click();
        choice->btnOK->click();
        return int(QDialog::Accepted);
    });
    frmLogin->edtUsername->setText(user);
    frmLogin->edtPassword->setText(password);
    frmLogin->btnOK->click();
}

int TestSession::addAccount(const QString &userName, int userId, const QString &password, const QList<int> &groups)
{
    // The name is used twice: "acct10" also gives the full name "Akun acct10". The password is
    // stored as plain md5, a form the server still accepts and replaces with a bcrypt hash after a
    // good login.
    const QString id = m_db->scalar(QStringLiteral("insert into tbl_password (f_username, f_nama, f_kunci, f_userid) "
                                                   "values ('%1', 'Akun %1', md5('%2'), %3) returning f_password_id")
                                        .arg(userName, password)
                                        .arg(userId));
    // An empty list writes no membership at all, which is how accountWithoutGroupsEndsProgram gets
    // its account.
    for (int g : groups)
        m_db->exec(QStringLiteral("insert into tbl_otoritasuser (f_password_id, f_otoritas_id) values (%1, %2)").arg(id).arg(g));
    return id.toInt();
}

void TestSession::userIdsBelowTenAreSupervisors_data()
{
    QTest::addColumn<int>("userId");
    QTest::addColumn<QString>("userName");
    QTest::addColumn<QString>("sessionUserId");
    QTest::addColumn<QString>("salutation");
    // Ids 1 and 9 are the two ends of the supervisor range. Both lose their own id and name in the
    // session and become "supervisor" with user id "0".
    QTest::newRow("id 1") << 1 << "supervisor" << "0" << "BAPAK";
    QTest::newRow("id 9") << 9 << "supervisor" << "0" << "BAPAK";
    // Id 10 is the boundary. It is no longer a supervisor, but its gender is not read either, so
    // it is greeted as BAPAK although staff member 10 is a woman. Id 11 is the first to get IBU.
    QTest::newRow("id 10 keeps its own, reads no gender") << 10 << "acct10" << "10" << "BAPAK";
    QTest::newRow("id 11 reads the gender") << 11 << "acct11" << "11" << "IBU";
}

void TestSession::userIdsBelowTenAreSupervisors()
{
    QFETCH(int, userId);
    QFETCH(QString, userName);
    QFETCH(QString, sessionUserId);
    QFETCH(QString, salutation);
    // Staff 10 and 11 are women: only the account above 10 looks.
    for (int staff : {10, 11})
        m_db->exec(QStringLiteral("insert into tbl_pegawai (f_pegawai_id, f_nip, f_nama, f_jeniskelamin) values (%1, 'T%1', 'Staf %1', '2') "
                                  "on conflict (f_pegawai_id) do update set f_jeniskelamin = '2'").arg(staff));
    // The account is called "acct1" or "acct9" even where the session is expected to say
    // "supervisor", so the session name and the status bar can be told apart.
    const QString account = QStringLiteral("acct%1").arg(userId);
    addAccount(account, userId, QStringLiteral("Rahasia-1"), {1});
    login(account, QStringLiteral("Rahasia-1"));
    QCOMPARE(m_groupChoices, 1);
    QCOMPARE(gUserName, userName);
    QCOMPARE(gUserId, sessionUserId);
    QCOMPARE(gSalutation, salutation);
    // The status bar keeps the account's own name.
    QCOMPARE(m_main->mxStatusBar1->panelText(5), account);
}

void TestSession::apostropheIsSwallowedAndBackQuoteTogglesHiddenButtons()
{
    frmLogin->show();
    // The apostrophe never reaches the field: five keys are pressed and four characters arrive.
    QTest::keyClicks(frmLogin->edtUsername, QStringLiteral("19'80"));
    QCOMPARE(frmLogin->edtUsername->text(), QStringLiteral("1980"));
    // isHidden() tells whether the button itself was hidden, independent of its parent, where
    // isVisible() would also depend on the window being shown.
    QVERIFY(frmLogin->btnSetting->isHidden() && frmLogin->btnVersion->isHidden());
    // Unlike the apostrophe, the back quote is also typed into the field. Two toggles therefore
    // leave "1980``".
    QTest::keyClicks(frmLogin->edtUsername, QStringLiteral("`"));
    QVERIFY(!frmLogin->btnSetting->isHidden() && !frmLogin->btnVersion->isHidden());
    QTest::keyClicks(frmLogin->edtUsername, QStringLiteral("`"));
    QVERIFY(frmLogin->btnSetting->isHidden() && frmLogin->btnVersion->isHidden());
    QCOMPARE(frmLogin->edtUsername->text(), QStringLiteral("1980``"));
    // Enter moves on to the password, typing nothing.
    frmLogin->edtUsername->setFocus();
    QTest::keyClick(frmLogin->edtUsername, Qt::Key_Return);
    QCOMPARE(frmLogin->edtUsername->text(), QStringLiteral("1980``"));
    // No dialog at all means that Enter did not start a login: with the password still blank, an
    // attempt would have brought the message PASSWORD HARUS DIMASUKKAN.
    QVERIFY(m_dialogs->entries.isEmpty());
}

void TestSession::emptyFieldsAreRefused_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message");
    // Fields holding nothing but blanks count as empty. The other field is filled in each row, so
    // that only one of the two messages can apply.
    QTest::newRow("no user name") << "  " << "x" << "USERNAME HARUS DIMASUKKAN ";
    QTest::newRow("no password") << "supervisor" << "   " << "PASSWORD HARUS DIMASUKKAN ";
}

void TestSession::emptyFieldsAreRefused()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, message);
    login(user, password);
    QCOMPARE(m_dialogs->messages(), QStringList{message});
    QVERIFY(frmLogin->btnOK->isEnabled());
    // A field left empty is not a failed login. If it were counted, three slips of this kind would
    // end the program as three wrong passwords do.
    QCOMPARE(gLoginFailures, 0);
}

void TestSession::passwordIsCaseSensitive()
{
    // "SUPERVISOR-TEST" differs from the right password in case alone, so the refusal can have no
    // other cause.
    login(QStringLiteral("supervisor"), kSupervisorPassword.toUpper());
    QCOMPARE(m_dialogs->messages(), QStringList{QStringLiteral("ERROR LOGIN, SILAHKAN COBA LAGI ? ")});
    // One failure is counted and the window stays usable; the program ends only at the third, as
    // thirdFailureEndsProgram shows.
    QCOMPARE(gLoginFailures, 1);
    QVERIFY(frmLogin->btnOK->isEnabled());
    QCOMPARE(m_ws->terminations, 0);
    QCOMPARE(m_groupChoices, 0);
}

// A standby server (here a database set read-only) refuses the login's writes: the person reads
// that the server only reads for now, and may try again.
void TestSession::aServerThatOnlyReadsIsSaidSoAndTheLoginMayBeTriedAgain()
{
    m_db->exec(QStringLiteral("alter database %1 set default_transaction_read_only = on").arg(m_db->name()));
    // A failing QCOMPARE returns from the test at once, so the reset hangs on a scope guard. New
    // sessions of this database start read-only, and the reset is itself a write: it therefore
    // runs in a transaction that is opened explicitly as read write.
    const auto writable = qScopeGuard([&] {
        plat::Connection::closeIdleConnections();
        m_db->exec(QStringLiteral("begin transaction read write; alter database %1 reset default_transaction_read_only; "
                                  "commit")
                       .arg(m_db->name()));
    });
    // PostgreSQL applies a database's settings when a session starts. The open connection and the
    // idle ones have to go first, or the login would run on a session that can still write.
    DM->ZDBConn->disconnectFromServer();
    plat::Connection::closeIdleConnections();
    login(QStringLiteral("supervisor"), kSupervisorPassword);
    QCOMPARE(m_dialogs->errors().size(), 1);
    // Only the text before the first blank line is compared; what follows it is left open.
    QCOMPARE(m_dialogs->errors().first().section(QStringLiteral("\n\n"), 0, 0),
             QStringLiteral("Server database atau pengguna database ini diatur hanya dapat dibaca, sehingga perintah ini "
                            "ditolak. Hubungi administrator."));
    QVERIFY(frmLogin->btnOK->isEnabled());
    QCOMPARE(m_groupChoices, 0);
    QCOMPARE(m_ws->terminations, 0);
}

void TestSession::thirdFailureEndsProgram()
{
    // Three separate presses of Login. The messages of all three collect in one list, so the
    // closing message comes fourth, after three equal errors.
    for (int i = 0; i < 3; ++i)
        login(QStringLiteral("supervisor"), QStringLiteral("wrong"));
    const QString err = QStringLiteral("ERROR LOGIN, SILAHKAN COBA LAGI ? ");
    QCOMPARE(m_dialogs->messages(), (QStringList{err, err, err, QStringLiteral("SILAHKAN MENGHUBUNGI KA.BAAK UNTUK MENDAPATKAN PASSWORD BARU")}));
    // The end is only counted, so the test goes on running and can look at the state that is left.
    QCOMPARE(m_ws->terminations, 1);
    QCOMPARE(gLoginFailures, 3);
}

void TestSession::inactiveAccountIsRefused()
{
    // A single attempt is enough to end the program here, unlike a wrong password, which may be
    // repeated. The group choice is never reached.
    login(kInactive, kDemoPassword);
    QCOMPARE(m_dialogs->messages(),
             QStringList{QStringLiteral("MAAF !!! ACCOUNT ANDA TIDAK AKTIF \r\nSILAHKAN HUBUNGI TEMARO UNTUK PENGAKTIFAN KEMBALI ")});
    QCOMPARE(m_ws->terminations, 1);
    QCOMPARE(m_groupChoices, 0);
    QCOMPARE(gSessionOpen, quint8(0));
}

void TestSession::versionRefusalEndsProgram()
{
    // A different f_version is a refusal, whereas a newer f_release only brings a warning (see
    // newerReleaseOnlyWarns). Both are read from the row of the 'staff' application.
    m_db->exec(QStringLiteral("update tbl_version set f_version = '4.5' where f_application = 'staff'"));
    login(QStringLiteral("supervisor"), kSupervisorPassword);
    QCOMPARE(m_dialogs->messages().size(), 1);
    QVERIFY(m_dialogs->messages().first().contains(QStringLiteral("4.5")));
    QCOMPARE(m_ws->terminations, 1);
    QCOMPARE(m_groupChoices, 0);
}

void TestSession::newerReleaseOnlyWarns()
{
    m_db->exec(QStringLiteral("update tbl_version set f_release = '4.4.2.7' where f_application = 'staff'"));
    login(QStringLiteral("supervisor"), kSupervisorPassword);
    // The warning is looked for in the first message because the login goes on after it and adds
    // messages of its own.
    QVERIFY(m_dialogs->messages().first().contains(QStringLiteral("4.4.2.7")));
    QCOMPARE(m_ws->terminations, 0);
    QCOMPARE(m_groupChoices, 1);
    QCOMPARE(gSessionOpen, quint8(1));
}

void TestSession::accountThatMayNotUseTheClientIsRefused()
{
    // The sole group is 3, the students' group, for which test_serverrules.cpp expects fn_canlogin
    // to answer 0. The password is right, so the refusal comes from the group and not from the
    // password check.
    addAccount(QStringLiteral("2024010001"), 501, QStringLiteral("mhs"), {3});
    login(QStringLiteral("2024010001"), QStringLiteral("mhs"));
    QCOMPARE(m_dialogs->messages(), QStringList{QStringLiteral("MAAF !!! ANDA DILARANG MEMAKAI APLIKASI INI")});
    QCOMPARE(m_ws->terminations, 1);
    QCOMPARE(m_groupChoices, 0);
}

void TestSession::goodLoginFillsSessionAndLogsIn()
{
    // The first adapter has an address of zeros and must be passed over. The log is expected to
    // show the second one, 0a1b2c3d4e5f, as 0A-1B-2C-3D-4E-5F.
    m_ws->adapters = {QByteArray(6, '\0'), QByteArray::fromHex("0a1b2c3d4e5f")};
    // A known earlier login. The session has to read it before the new time is written over it:
    // gLastLoginText shows this date with its Indonesian day and month names, while f_lastlogin
    // ends up less than a minute old.
    m_db->exec(QStringLiteral("update tbl_password set f_lastlogin = '2026-03-02 08:15' where f_username = 'supervisor'"));
    login(QStringLiteral("supervisor"), kSupervisorPassword);
    QCOMPARE(m_groupChoices, 1);
    QCOMPARE(gSessionOpen, quint8(1));
    QCOMPARE(gUserFullName, QStringLiteral("Supervisor Sistem"));
    QCOMPARE(gComputerName, QStringLiteral("ws-test-01"));
    QCOMPARE(gLastLoginText, QStringLiteral("Senin 02 Maret 2026 08:15"));
    QCOMPARE(gUniversityName, QStringLiteral("UNIVERSITAS NUSANTARA RAYA"));
    QCOMPARE(gActiveAcademicYear, QStringLiteral("2026/2027"));
    QCOMPARE(gActiveSemester, quint8(1));
    QCOMPARE(gPasswordId, m_db->scalar(QStringLiteral("select f_password_id from tbl_password where f_username = 'supervisor'")).toInt());
    // No copy of the password stays in the session: the lock screen asks the server.
    QVERIFY(gEncryptedPassword.isEmpty());
    QCOMPARE(m_db->scalar(QStringLiteral("select f_lastlogin > now() - interval '1 minute' from tbl_password where f_username = 'supervisor'")),
             QStringLiteral("t"));
    // The row is joined into one string, so a single comparison covers all its columns. A NULL in
    // any column would make the whole string NULL and fail the test.
    QCOMPARE(m_db->scalar(QStringLiteral("select f_username || '|' || f_nama || '|' || f_source_aplikasi || '|' || f_hostname || '|' "
                                         "|| f_mac_address || '|' || f_ip_address from tbl_login_log")),
             QStringLiteral("supervisor|Supervisor Sistem|Desktop|ws-test-01|0A-1B-2C-3D-4E-5F|127.0.0.1"));
    QCOMPARE(m_db->scalar(QStringLiteral("select f_username || '|' || f_komputer || '|' || f_ipaddress from tbl_onlineuser")),
             QStringLiteral("supervisor|ws-test-01|127.0.0.1/32"));
    // The workstation clock was offered the server's time, to the second.
    QCOMPARE(m_ws->clockSet.size(), 1);
    // The two minutes leave room for the time the login and the checks take; the milliseconds must
    // be exactly zero.
    QVERIFY(qAbs(m_ws->clockSet.first().secsTo(QDateTime::currentDateTime())) < 120);
    QCOMPARE(m_ws->clockSet.first().time().msec(), 0);
    QVERIFY(frmLogin->isHidden());
    QVERIFY(m_main->isVisible());
}

void TestSession::staffPhotoIsWrittenUnderSafeName()
{
    // The photo must come out larger than 500 bytes, because the group choice does not show a file
    // of 500 bytes (see groupChoiceWithoutPhotoIsNarrow).
    QImage photo(150, 200, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    QByteArray jpeg;
    {
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        photo.save(&buffer, "JPEG");
    }
    QVERIFY(jpeg.size() > 500);
    // A staff number that would be a path if used as it stands. The expected file name has an
    // underscore in front and one for each slash and blank: "../x/1988 01" becomes
    // "_.._x_1988_01.jpg".
    const QString nip = QStringLiteral("../x/1988 01");
    // The picture travels as hex text inside the statement and is decoded by the server, so the
    // stored bytes equal the JPEG made above.
    m_db->exec(QStringLiteral("insert into tbl_pegawai (f_pegawai_id, f_nip, f_nama, f_jeniskelamin, f_foto) "
                              "values (900, '%1', 'Staf Foto', '1', decode('%2', 'hex'))").arg(nip, QString::fromLatin1(jpeg.toHex())));
    // The user id 900 is what ties this account to the staff row, and so to the photo.
    addAccount(nip, 900, QStringLiteral("foto"), {1});
    bool photoShown = false;
    // The handler runs inside btnOKClick() below, while photoShown still exists, so it may hold it
    // by reference. The panel has to be looked at here, before the choice closes.
    m_dialogs->modalHandlers.insert(QStringLiteral("frmLoginOtorisasi"), [&](QWidget *form) {
        auto *choice = qobject_cast<TfrmLoginOtorisasi *>(form);
        photoShown = !choice->panelFoto->isHidden();
        choice->btnOK->click();
        return 1;
    });
    frmLogin->edtUsername->setText(nip);
    frmLogin->edtPassword->setText(QStringLiteral("foto"));
    frmLogin->btnOKClick();
    const QString written = gFotoDir + QStringLiteral("_.._x_1988_01.jpg");
    QCOMPARE(StaffPhotoPath(nip), written);
    QFile file(written);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), jpeg);
    // The safe name must be the only file. Together with the next check this shows that nothing
    // was written under the raw name, which would lead up out of gFotoDir into a directory "x".
    QCOMPARE(QDir(gFotoDir).entryList(QDir::Files), QStringList{QStringLiteral("_.._x_1988_01.jpg")});
    QVERIFY(!QFile::exists(m_dir->path() + QStringLiteral("/x")));
    QVERIFY(photoShown);
}

// The group choice by keys, as it opens: Down picks the next group and Return takes it; the
// program is not ended on the way.
void TestSession::groupChoiceByKeys()
{
    // Two groups are needed, so that Down has another button to move to.
    addAccount(QStringLiteral("acct-keys"), 701, QStringLiteral("pw"), {1, 2});
    QString focused, second;
    m_dialogs->modalHandlers.insert(QStringLiteral("frmLoginOtorisasi"), [&](QWidget *form) {
        auto *choice = qobject_cast<TfrmLoginOtorisasi *>(form);
        // rbOtoritas1 holds the group ids as text, in the order of the buttons. value(1) gives an
        // empty string if there is no second group, which the check of `second` below catches.
        second = choice->rbOtoritas1.value(1);
        choice->show();
        choice->activateWindow();
        // Key events need a focus widget, and there is none until the window is active. The QTest
        // macros cannot be used here because they return without a value; giving up leaves
        // `focused` empty, and the first comparison then fails.
        if (!QTest::qWaitForWindowActive(choice))
            return int(QDialog::Rejected);
        focused = QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : QString();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        // The focus widget is asked for again because Down has moved the focus to the next radio
        // button.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // The form's own result is passed on instead of a fixed Accepted, so a Return that did not
        // accept the choice would show up in the login.
        return choice->result();
    });
    frmLogin->edtUsername->setText(QStringLiteral("acct-keys"));
    frmLogin->edtPassword->setText(QStringLiteral("pw"));
    frmLogin->btnOK->click();
    QCOMPARE(focused, QStringLiteral("QRadioButton"));
    QCOMPARE(m_ws->terminations, 0);
    QVERIFY(!second.isEmpty());
    QCOMPARE(QString::number(gAuthorityGroupId), second);
    QCOMPARE(int(gSessionOpen), 1);
}

void TestSession::accountWithoutGroupsEndsProgram()
{
    addAccount(QStringLiteral("acct-nogroup"), 700, QStringLiteral("pw"), {});
    login(QStringLiteral("acct-nogroup"), QStringLiteral("pw"));
    // The account passes the password check and is stopped only because it has no group to offer.
    // The choice window does not open at all.
    QCOMPARE(m_dialogs->messages(), QStringList{QStringLiteral("ANDA TIDAK MEMILIKI HAK AKSES DALAM SISTEM INI \r\n SILAHKAN HUBUNGI LOKAVERI UNTUK OTORISASI")});
    QCOMPARE(m_groupChoices, 0);
    QCOMPARE(m_ws->terminations, 1);
    QVERIFY(!m_main->isVisible());
}

void TestSession::groupChoicePrefixesCodesAndDisablesItemsWithoutRight()
{
    login(kRestricted, kDemoPassword);
    QCOMPARE(m_groupChoices, 1);
    // The account has one group, and the choice is still put to the user; the id of the chosen
    // group lands in gAuthorityGroupId.
    QCOMPARE(gAuthorityGroupId, 5);
    QCOMPARE(m_main->mxStatusBar1->panelText(6), QStringLiteral("Akademik (BAAK)"));
    // The welcome is the last message of a login. It carries the salutation for the account's
    // gender and the chosen group in capitals.
    QCOMPARE(m_dialogs->messages().last(),
             QStringLiteral("SELAMAT DATANG IBU SITI RAHMAWATI, A.MD.\r\nANDA LOGIN DENGAN OTORITAS AKADEMIK (BAAK)\r\n"
                            "TERAKHIR LOGIN \r\nJANGAN LUPA UNTUK UPDATE PASSWORD ANDA SECARA PERIODIK"));
    auto item = [this](const char *name) { return m_main->menuItem(QLatin1String(name)); };
    // The caption gets its code from the item's name: the N is dropped, underscores become dots
    // and two blanks follow, so N1_1_1 gives "1.1.1  ". N10_1_13 shows that this holds for numbers
    // of several digits, and items whose names carry no code keep their plain captions.
    QCOMPARE(item("N1_1_1")->text(), QStringLiteral("1.1.1  Entri Edit Data Calon Mhs By Staff"));
    QCOMPARE(item("N1_1")->text(), QStringLiteral("1.1  Data Calon Mahasiswa"));
    QCOMPARE(item("N10_1_13")->text(), QStringLiteral("10.1.13  Rekapitulasi Mahasiswa Baru Per Jurusan"));
    QCOMPARE(item("menuMahasiswa")->text(), QStringLiteral("Mahasiswa"));
    QCOMPARE(item("LockScreen")->text(), QStringLiteral("Kunci Aplikasi"));
    // No right to the applicants' submenu entry: it is disabled, and with it its submenu.
    QVERIFY(!item("N1_1")->isEnabled());
    QVERIFY(!item("N3_1")->isEnabled());
    QVERIFY(!item("N3_1_1")->isEnabled());
    // The counterpart of the checks above: items the group has a right to stay enabled. Without
    // these a menu that was disabled as a whole would pass too.
    QVERIFY(item("N1_2")->isEnabled());
    QVERIFY(item("N1_2_1")->isEnabled());
    QVERIFY(item("N5_2_1")->isEnabled());
    QVERIFY(item("N9_8")->isEnabled());
    QVERIFY(item("menuKeuangan")->isEnabled());
    // These entries have no menu code and must stay usable whatever the group's rights are.
    // QVERIFY2 names the item that fails, as the line is the same for all of them.
    for (const char *w : {"LockScreen", "Cascade1", "ile1", "Refresh1", "TentangProgram", "UpdateProgram1"})
        QVERIFY2(item(w)->isEnabled(), w);
    QVERIFY(m_main->isVisible());
    QVERIFY(frmLogin->isHidden());
}

void TestSession::startBehindTheLoginFollowsItsFirstPaint()
{
    // As the program starts: the login window first, the rest once it has been painted.
    delete frmLogin;
    m_main.reset();
    ResetSessionState();
    // With Frame::Later the constructor leaves out the inner frame; mdiArea is still null when the
    // login window is already on the screen.
    m_main = std::make_unique<TfrmUtama>(m_dir->path(), nullptr, TfrmUtama::Frame::Later);
    // The new start needs the connection settings and the database name again before anything is
    // built behind the login.
    m_db->configure(DM);
    gDbName = m_db->name();
    // This returns before the rest exists. The null checks that follow hold only because the event
    // loop has not run yet, so nothing that spins it may be put between them and this call.
    BuildBehindLogin(m_main.get());
    QVERIFY(frmLogin->isVisible());
    QVERIFY(!m_main->mdiArea);
    QVERIFY(!frmInformasi);
    QVERIFY(!frmHelp);
    // Waiting for the exposure runs the event loop, which lets the first paint happen and the
    // postponed work begin.
    QVERIFY(QTest::qWaitForWindowExposed(frmLogin));
    // The remaining windows come from the event loop at some later moment, so this polls for them
    // instead of checking once.
    QTRY_VERIFY(frmInformasi);
    QVERIFY(frmHelp && !frmHelp->isVisible());
    QVERIFY(Office97Balloon && !Office97Balloon->isVisible());
    QVERIFY(!m_main->isVisible());
    // The information window is the sole subwindow at this point. The count of 2 at the end of the
    // test is this one plus the form opened from the menu.
    QCOMPARE(m_main->mdiArea->subWindowList().size(), 1);
    QCOMPARE(m_main->mdiArea->subWindowList().first()->widget(), frmInformasi);

    // A person logging in finds the main window as it has always been.
    m_dialogs->modalHandlers.insert(QStringLiteral("frmLoginOtorisasi"), [](QWidget *form) {
        auto *choice = qobject_cast<TfrmLoginOtorisasi *>(form);
        QTest::mouseClick(choice->btnOK, Qt::LeftButton);
        return int(QDialog::Accepted);
    });
    // Real key and mouse events are sent instead of setText() and click(), so the windows built
    // late also have to react to input as they would for a person.
    QTest::keyClicks(frmLogin->edtUsername, kRestricted);
    QTest::keyClicks(frmLogin->edtPassword, kDemoPassword);
    QTest::mouseClick(frmLogin->btnOK, Qt::LeftButton);
    QCOMPARE(gSessionOpen, quint8(1));
    QVERIFY(m_main->isVisible());
    QCOMPARE(m_main->mxStatusBar1->panelText(5), kRestricted);
    QCOMPARE(m_main->mxStatusBar1->panelText(6), QStringLiteral("Akademik (BAAK)"));
    QVERIFY(!m_main->menuItem(QStringLiteral("N1_1"))->isEnabled());
    QVERIFY(m_main->menuItem(QStringLiteral("N1_2"))->isEnabled());
    QVERIFY(frmInformasi->isVisible());
    // Triggering a permitted item must open its form inside the frame, which shows that the late
    // frame is connected to the menu.
    m_main->menuItem(QStringLiteral("N5_2_1"))->trigger();
    QCOMPARE(m_main->mdiArea->subWindowList().size(), 2);
}

void TestSession::mainWindowIsNeverShownBeforeGroupChoice()
{
    ShowCounter counter;
    // Qt drops an event filter when the filter object is destroyed, so the local counter may go
    // out of scope before m_main does.
    m_main->installEventFilter(&counter);
    // -1 means that the handler never ran. Starting from 0 would let the comparison pass even if
    // the group choice had not opened.
    int showsBeforeChoice = -1;
    m_dialogs->modalHandlers.insert(QStringLiteral("frmLoginOtorisasi"), [&](QWidget *form) {
        showsBeforeChoice = counter.shows;
        qobject_cast<TfrmLoginOtorisasi *>(form)->btnOK->click();
        return 1;
    });
    frmLogin->edtUsername->setText(QStringLiteral("supervisor"));
    frmLogin->edtPassword->setText(kSupervisorPassword);
    frmLogin->btnOKClick();
    QCOMPARE(showsBeforeChoice, 0);
    QVERIFY(counter.shows >= 1);
    QVERIFY(m_main->isVisible());
    QVERIFY(m_main->windowState() & Qt::WindowMaximized);
}

void TestSession::duplicateMenuCodeIsPrefixedTwice()
{
    // A second row for a code the menu table already has. The prefix is put on once for each row,
    // so the caption of N5_2_1 ends up with "5.2.1  " twice.
    m_db->exec(QStringLiteral("insert into tbl_menu (f_kodemenu, f_namamenu, f_mainmenu, f_submenu) values ('5_2_1', 'Entri KRS Mahasiswa', 5, 2)"));
    login(QStringLiteral("supervisor"), kSupervisorPassword);
    QCOMPARE(m_main->menuItem(QStringLiteral("N5_2_1"))->text(), QStringLiteral("5.2.1  5.2.1  Entri KRS Mahasiswa"));
}

void TestSession::cancellingGroupChoiceEndsProgram()
{
    m_dialogs->modalHandlers.insert(QStringLiteral("frmLoginOtorisasi"), [](QWidget *form) {
        // Rejecting the form stands for closing it without a choice. The password was right, yet
        // the session must not count as open and the program ends.
        qobject_cast<TfrmLoginOtorisasi *>(form)->reject();
        return 0;
    });
    frmLogin->edtUsername->setText(QStringLiteral("supervisor"));
    frmLogin->edtPassword->setText(kSupervisorPassword);
    frmLogin->btnOKClick();
    QCOMPARE(m_ws->terminations, 1);
    QCOMPARE(gSessionOpen, quint8(0));
    QVERIFY(!m_main->isVisible());
}

void TestSession::groupChoiceWithoutPhotoIsNarrow()
{
    // The form is opened here without a login before it, so the two globals it works from are set
    // by hand: the account whose groups it lists, and the name the photo path is made from.
    gPasswordId = m_db->scalar(QStringLiteral("select f_password_id from tbl_password where f_username = 'supervisor'")).toInt();
    gUserName = QStringLiteral("supervisor");
    // A photo file of 500 bytes is not shown.
    QFile small(StaffPhotoPath(gUserName));
    QVERIFY(small.open(QIODevice::WriteOnly));
    // Exactly 500 bytes, the largest size that is still treated as no photo: the photo test needs
    // more than that.
    small.write(QByteArray(500, 'x'));
    small.close();
    TfrmLoginOtorisasi choice;
    QVERIFY(!choice.ended());
    choice.show();
    QVERIFY(choice.panelFoto->isHidden());
    QCOMPARE(choice.width(), 344);
    QCOMPARE(choice.rbOtoritas->count(), 2);
    QCOMPARE(choice.rbOtoritas->itemText(0), QStringLiteral("Administrator"));
    // The ids run parallel to the captions: the button at index 0, "Administrator", stands for
    // group "1".
    QCOMPARE(choice.rbOtoritas1, (QStringList{"1", "2"}));
    // The first group is chosen beforehand, which is why other tests can press btnOK without
    // clicking a group.
    QCOMPARE(choice.rbOtoritas->itemIndex(), 0);
}

void TestSession::releaseIsRecordedWithoutLogin_data()
{
    // The optional keeps a cancelled input box apart from any text typed into it, an empty one
    // included.
    QTest::addColumn<std::optional<QString>>("password");
    QTest::addColumn<QString>("release");  // "<ours>" when recorded
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("supervisor's password") << std::optional<QString>(kSupervisorPassword) << "<ours>"
                                           << QStringList{QStringLiteral("VERSI SUDAH DI UPDATE")};
    QTest::newRow("wrong password") << std::optional<QString>(kDemoPassword) << "4.4.2.0"
                                    << QStringList{QStringLiteral("PASSWORD SUPERVISOR SALAH, VERSI TIDAK DIUBAH")};
    // Cancelling leaves the release as it was and says nothing, whereas a wrong password brings a
    // message.
    QTest::newRow("cancelled") << std::optional<QString>() << "4.4.2.0" << QStringList();
}

void TestSession::releaseIsRecordedWithoutLogin()
{
    QFETCH(std::optional<QString>, password);
    QFETCH(QString, release);
    QFETCH(QStringList, messages);
    m_db->exec(QStringLiteral("update tbl_version set f_release = '4.4.2.0' where f_application = 'staff'"));
    // The answer has to be queued before the click, because the input box is opened and answered
    // during it.
    m_dialogs->inputAnswers.enqueue(password);
    frmLogin->btnVersionClick();
    QCOMPARE(m_db->scalar(QStringLiteral("select f_release from tbl_version where f_application = 'staff'")),
             release == QLatin1String("<ours>") ? gAppRelease : release);
    QCOMPARE(m_dialogs->messages(), messages);
    // Recording a release is not a login, so the connection must not stay open afterwards,
    // whichever way it ended.
    QVERIFY(!DM->ZDBConn->isConnected());
}

void TestSession::releaseWithoutVersionRowIsNoSuccess()
{
    // With the table empty there is no row to update. The password is right, so the message must
    // come from the missing row, and success must not be reported.
    m_db->exec(QStringLiteral("delete from tbl_version"));
    m_dialogs->inputAnswers.enqueue(kSupervisorPassword);
    frmLogin->btnVersionClick();
    QCOMPARE(m_dialogs->messages(),
             QStringList{QStringLiteral("APLIKASI STAFF BELUM TERDAFTAR DI TBL_VERSION, VERSI TIDAK DIUBAH")});
}

void TestSession::passwordIsCheckedOnTheServer_data()
{
    // These are pieces of SQL, not values. They go into the update without quotes, which is what
    // lets a row use a function call or NULL.
    QTest::addColumn<QString>("stored");  // SQL of the stored f_kunci for the password "Rahasia-1"
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("storedAfter");  // "bcrypt", "md5"
    QTest::newRow("md5 row: accepted, rehashed") << "md5('Rahasia-1')" << "Rahasia-1" << true << "bcrypt";
    // A wrong password must not trigger the rehash, or the row would end up with a hash of the
    // wrong text.
    QTest::newRow("md5 row, wrong password: stays md5") << "md5('Rahasia-1')" << "rahasia-1" << false << "md5";
    QTest::newRow("bcrypt row") << "fn_hashpassword('Rahasia-1')" << "Rahasia-1" << true << "bcrypt";
    // The typed password has a blank at its end. It has to reach the server untrimmed, or this row
    // would be accepted.
    QTest::newRow("bcrypt row, wrong password") << "fn_hashpassword('Rahasia-1')" << "Rahasia-1 " << false << "bcrypt";
    QTest::newRow("no password stored") << "NULL" << "Rahasia-1" << false << "";
}

void TestSession::passwordIsCheckedOnTheServer()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QFETCH(QString, storedAfter);
    // An existing staff member's id, which is at least 10, so the account is an ordinary one and
    // not a supervisor's.
    const int staff = m_db->scalar(QStringLiteral("select min(f_pegawai_id) from tbl_pegawai")).toInt();
    const int id = addAccount(QStringLiteral("acct-x"), staff, QStringLiteral("unused"), {1});
    // This replaces the password "unused" that addAccount() stored, so the row's own form of
    // f_kunci is what gets checked.
    m_db->exec(QStringLiteral("update tbl_password set f_kunci = %1 where f_password_id = %2").arg(stored).arg(id));
    login(QStringLiteral("acct-x"), typed);
    QCOMPARE(m_groupChoices, accepted ? 1 : 0);
    QCOMPARE(gLoginFailures, accepted ? 0 : 1);
    const QString kunci = m_db->scalar(QStringLiteral("select coalesce(f_kunci, '') from tbl_password where f_password_id = %1").arg(id));
    // "$2a$10$" is the head of a bcrypt hash: variant 2a with cost 10. The rest contains a random
    // salt, so the whole value cannot be compared.
    if (storedAfter == QLatin1String("bcrypt"))
        QVERIFY2(kunci.startsWith(QLatin1String("$2a$10$")), qPrintable(kunci));
    else if (storedAfter == QLatin1String("md5"))
        QCOMPARE(kunci, m_db->scalar(QStringLiteral("select md5('Rahasia-1')")));
    // Whatever form it has now, the stored value must still match the original password. This
    // proves that the rehash took the right text; only the row without a password answers "f".
    QCOMPARE(m_db->scalar(QStringLiteral("select fn_passwordcocok(f_kunci, 'Rahasia-1') from tbl_password where f_password_id = %1").arg(id)),
             storedAfter.isEmpty() ? QStringLiteral("f") : QStringLiteral("t"));
    // A refusal is recorded with the name typed and the workstation; a success is not.
    QCOMPARE(m_db->scalar(QStringLiteral("select string_agg(f_username || '|' || f_komputer, ',') from tbl_loginfailure")),
             accepted ? QString() : QStringLiteral("acct-x|ws-test-01"));
}

void TestSession::manyFailuresSlowTheNameDownButNeverLockOut()
{
    // Five seconds is long enough to tell a delayed login from a normal one by the clock.
    m_db->exec(QStringLiteral("update sys_setting set f_nilai = '5' where f_nama = 'login_delay_seconds'"));
    // Nine failures are made on the server in one statement. Through the login window this could
    // not be done, since the program ends at the third.
    m_db->exec(QStringLiteral("select fn_login('supervisor', 'tebakan-' || i, 'ws-penyerang') from generate_series(1, 9) i"));
    QElapsedTimer timer;
    // Nine failures: no delay yet; the tenth makes the next attempts slow.
    timer.start();
    // This is the tenth failure. It is answered without delay itself and only slows down the
    // attempts that come after it.
    login(QStringLiteral("supervisor"), QStringLiteral("tebakan-10"));
    QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from tbl_loginfailure where f_username = 'supervisor'")), QStringLiteral("10"));
    // The right password is still let in, after the delay.
    timer.start();
    // The delay also applies to the right password, but it does not turn into a refusal: the login
    // takes at least 5 seconds and then goes through.
    login(QStringLiteral("supervisor"), kSupervisorPassword);
    QVERIFY2(timer.elapsed() >= 5000, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(m_groupChoices, 1);
    QCOMPARE(gSessionOpen, quint8(1));
    // Another name is not slowed down; failures older than 15 minutes no longer count.
    m_db->exec(QStringLiteral("update tbl_loginfailure set f_waktu = f_waktu - interval '16 minutes'"));
    // The login before has hidden the login window and opened the main window, so both are set up
    // again for another attempt.
    openMainWindow();
    timer.start();
    // The same name as before, now without the delay: all its recorded failures have been moved
    // back by 16 minutes and lie outside the 15 that count.
    login(QStringLiteral("supervisor"), kSupervisorPassword);
    QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(gSessionOpen, quint8(1));
}

void TestSession::supervisorHearsWhenFailuresAreNotKept_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<bool>("recordRefused");  // the server refuses its recording connection
    QTest::addColumn<bool>("told");
    QTest::newRow("supervisor, recorded") << "supervisor" << false << false;
    // The message goes only to a supervisor. Ids 10 and 11 get none in the same situation, and 10
    // is the boundary just above the supervisors' range.
    QTest::newRow("supervisor, not recorded") << "supervisor" << true << true;
    QTest::newRow("staff, not recorded") << "acct-staf" << true << false;
    QTest::newRow("account 10, not recorded") << "acct-sepuluh" << true << false;  // no supervisor
}

void TestSession::supervisorHearsWhenFailuresAreNotKept()
{
    QFETCH(QString, account);
    QFETCH(bool, recordRefused);
    QFETCH(bool, told);
    const QString notKept = QStringLiteral("PENCATAT PERCOBAAN LOGIN DI SERVER TIDAK TERSEDIA, SEHINGGA LOGIN YANG GAGAL "
                                           "HANYA DIHITUNG DI DALAM TRANSAKSI PEMANGGIL DAN HILANG BILA TRANSAKSI ITU "
                                           "DIBATALKAN.");
    // The supervisor's account comes with the database. The other two are created here,
    // "acct-sepuluh" with user id 10 and "acct-staf" with 11.
    QString password = kSupervisorPassword;
    if (account != QLatin1String("supervisor")) {
        password = QStringLiteral("Rahasia-1");
        addAccount(account, account == QLatin1String("acct-sepuluh") ? 10 : 11, password, {1});
    }
    // An attempt that is not recorded by itself waits the full delay: none here, it is not what
    // this test looks at.
    if (recordRefused)
        m_db->exec(QStringLiteral("update sys_setting set f_nilai = 'tidak-cocok' where f_nama = 'loginlog_password'; "
                                  "update sys_setting set f_nilai = '0' where f_nama = 'login_delay_seconds'"));
    // The login has to succeed in every row: failures that cannot be recorded are something to be
    // told about, not a reason to refuse.
    login(account, password);
    QCOMPARE(gSessionOpen, quint8(1));
    // A message box of its own, beside whatever else the login says.
    QVERIFY2(m_dialogs->messages().count(notKept) == (told ? 1 : 0), qPrintable(m_dialogs->messages().join(QLatin1Char('|'))));
}

void TestSession::staffAndStudentIdsStartAtTen()
{
    // Ids 1-9 are the supervisors': no staff member or student gets one.
    QVERIFY(m_db->scalar(QStringLiteral("select min(f_pegawai_id) from tbl_pegawai")).toInt() >= 10);
    QVERIFY(m_db->scalar(QStringLiteral("select min(f_mahasiswa_id) from tbl_mahasiswa")).toInt() >= 10);
    QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                             m_db->exec(QStringLiteral("insert into tbl_pegawai (f_pegawai_id, f_nip, f_nama) values (3, 'T3', 'Staf 3')")));
    // The lower limit holds for updates too, not just for new rows. 9 is the highest id that must
    // be refused.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                             m_db->exec(QStringLiteral("update tbl_mahasiswa set f_mahasiswa_id = 9 where f_mahasiswa_id = "
                                                       "(select min(f_mahasiswa_id) from tbl_mahasiswa)")));
    // The account screens turn no account into a supervisor, and change no supervisor.
    QCOMPARE(m_db->scalar(QStringLiteral("select fn_inputaccountpassword('%1', 'X', 3, 1, 1)").arg(kRestricted)),
             QStringLiteral("User id dibawah 10 khusus untuk supervisor, account tidak diubah"));
    // 12 would be a permitted id, so this refusal is about the account and not about the number.
    // The function answers with a text here instead of raising an error, which is why the stored
    // id is read afterwards.
    QCOMPARE(m_db->scalar(QStringLiteral("select fn_inputaccountpassword('supervisor', 'X', 12, 1, 1)")),
             QStringLiteral("Account supervisor tidak dapat diubah dari layar ini"));
    QCOMPARE(m_db->scalar(QStringLiteral("select f_userid from tbl_password where f_username = 'supervisor'")), QStringLiteral("1"));
}

// The server's statement logging as an administrator may turn it on for the database: the log
// shows the login's statements, never the password typed into it, right or wrong.
void TestSession::typedPasswordsStayOutOfTheServerLog_data()
{
    QTest::addColumn<QString>("logging");
    QTest::addColumn<bool>("right");
    QTest::newRow("every statement") << "log_statement = 'all'" << true;
    // With a minimum duration of 0 the server logs every statement together with its time, a
    // different route into the log from log_statement.
    QTest::newRow("every statement's time") << "log_min_duration_statement = 0" << true;
    QTest::newRow("a wrong password") << "log_statement = 'all'" << false;
    // Several settings are joined with semicolons. -1 tells PostgreSQL to log parameter values in
    // full, so passing the password as a parameter is not enough to keep it out.
    QTest::newRow("the database's own parameter logging")
        << "log_statement = 'all';log_parameter_max_length = -1;log_parameter_max_length_on_error = -1" << true;
}

void TestSession::typedPasswordsStayOutOfTheServerLog()
{
    QFETCH(QString, logging);
    QFETCH(bool, right);
    // The password is random, so finding it in the log can only mean that this run put it there.
    const QString password =
        QStringLiteral("Sandi-") + QString::number(QRandomGenerator::global()->generate64(), 16);
    // The insert carries the password in its text, so it has to run before logging is turned on
    // and before the log's position is taken.
    addAccount(QStringLiteral("pencatat"), 610, password, {1});
    // ALTER DATABASE sets one parameter at a time, hence one statement for each part of the list.
    for (const QString &setting : logging.split(QLatin1Char(';')))
        m_db->exec(QStringLiteral("alter database %1 set %2").arg(m_db->name(), setting));
    // Statements that fail are logged with their text as well, so a password in a refused
    // statement would also show.
    m_db->exec(QStringLiteral("alter database %1 set log_min_error_statement = error").arg(m_db->name()));
    // The guard takes the settings back even when a check fails and leaves the test early.
    const auto quiet = qScopeGuard([&] {
        plat::Connection::closeIdleConnections();
        m_db->exec(QStringLiteral("alter database %1 reset all").arg(m_db->name()));
    });
    // The new settings reach only sessions that start after them, so the login must not find an
    // old connection to use.
    DM->ZDBConn->disconnectFromServer();
    plat::Connection::closeIdleConnections();
    // The present length of the log in bytes. Reading starts from here, which leaves out
    // everything written before the login.
    const qint64 from = m_db->scalar(QStringLiteral("select size from pg_stat_file('server.log')")).toLongLong();
    // The wrong password is the right one with "-salah" added. It contains the right one, so a
    // single search of the log covers both cases.
    login(QStringLiteral("pencatat"), right ? password : password + QStringLiteral("-salah"));
    // The session takes the account's name only after the right password, which confirms that each
    // row went the way it was meant to.
    QCOMPARE(gUserName.isEmpty() || gUserName != QLatin1String("pencatat"), !right);
    const QString log = m_db->scalar(
        QStringLiteral("select pg_read_file('server.log', %1, (select size from pg_stat_file('server.log')) - %1)").arg(from));
    // Without this check an empty log would pass the next one. On failure the last 2000 characters
    // are printed.
    QVERIFY2(log.contains(QStringLiteral("fn_login")), qPrintable(log.right(2000)));  // the logging was on
    QVERIFY2(!log.contains(password), qPrintable(log.right(2000)));
}

QTEST_MAIN(TestSession)
#include "test_session.moc"
