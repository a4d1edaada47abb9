// The shell: the single copy, the main window's start-up and background picture, the menu
// tree and its dispatch, the farewell, the update download, thumbnails, the MAC address rule,
// the lock screen and the about box.

#include "app/UUtama.h"
#include "app/mainmenu.h"
#include "app/registerall.h"
#include "app/singleinstance.h"
#include "app/startup.h"
#include "app/statuspanels.h"
#include "app/unitABout.h"
#include "core/formregistry.h"
#include "core/helpers.h"
#include "core/session.h"
#include "core/shell.h"
#include "core/unitDM.h"
#include "app/unitInformasi.h"
#include "platform/dberror.h"
#include "platform/guard.h"
#include "platform/indonesian.h"
#include "platform/serverwait.h"
#include "security/registerforms.h"
#include "security/unitEnterPassword.h"
#include "security/unitLogin.h"
#include "tests/security/fakeworkstation.h"
#include "tests/support/notingcall.h"
#include "tests/support/scripteddialogs.h"
#include "scratchdb/testdb.h"
#include "tests/support/waitingperson.h"

#include <QAction>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLineEdit>
#include <QHostInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QNetworkInterface>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <csignal>
#include <latch>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>

#include <unistd.h>

using testsupport::ScriptedDialogs;
using testsupport::TestDatabase;

namespace {
// The object name is the key by which FindMDIChild() and the modal handlers find a form later, and
// the title is what the Window menu lists. The widget has no parent here.
QWidget *makeForm(const QString &name)
{
    auto *w = new QWidget;
    w->setObjectName(name);
    w->setWindowTitle(name);
    return w;
}

// The items of the menu as a path of captions from the menu bar down.
QString captionPath(QAction *item)
{
    // Walks up the parent chain and puts each menu's title in front, so N5_2_1 gives "Jadwal dan
    // KRS > KRS > Entri KRS Mahasiswa". The action of a submenu has that submenu as its parent, so
    // the item's own menu is skipped; otherwise its caption would appear twice.
    QStringList path{item->text()};
    for (QObject *p = item->parent(); p; p = p->parent())
        if (auto *m = qobject_cast<QMenu *>(p); m && m != item->menu())
            path.prepend(m->title());
    return path.join(QStringLiteral(" > "));
}
} // namespace

// Qt Test runs init() and cleanup() around every test function and every data row, so each starts
// with its own database, data module, dialogs, workstation and program folder. A slot ending in
// _data supplies the rows of the slot named like it.
class TestShell : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void secondStartAsksTheFirstToComeForwardAndEnds();
    void secondStartEndsSilentlyWhenNobodyAnswers();
    void aNameLeftBehindIsTakenOver();
    void theNameIsTheUsersAloneAndGoesWithTheCopy();
    void aSocketOfAnotherUserIsIgnored();
    void foldersNotTheUsersAloneAreRefused_data();
    void foldersNotTheUsersAloneAreRefused();
    void twoCopiesStartedTogetherOnlyOneRuns();
    void aLongRuntimePathStillGuards_data();
    void aLongRuntimePathStillGuards();
    void theProgramStartsWithoutTheLibrariesItOpensLater();
    void theWorkstationReadsWhatQtNetworkReads();

    void startUpShowsLoginAndKeepsMainWindowHidden();
    void missingBackgroundPictureIsWrittenAgain();
    void unwritableBitmapFolderStillReachesLogin();
    void picturesAreDecodedOnceWhenFirstShown();
    void statusBarHasEightPanels();
    void userPanelFitsItsTextAndTheLightShowsAServerThatIsDown();
    void closingAMaximisedChildLeavesTheAnnouncementsTheirSize();
    void whatFollowsTheFirstPaintWaitsForAStatementUnderWay();
    void datePickersSpeakIndonesianInTheProgramsFormat();
    void aDateTypedWholeIsTheDateInEveryKindOfPicker_data();
    void aDateTypedWholeIsTheDateInEveryKindOfPicker();
    void aTimeTypedWholeIsTheTimeWhereverTheClickLanded_data();
    void aTimeTypedWholeIsTheTimeWhereverTheClickLanded();

    void menuItems_data();
    void menuItems();
    void menuCountsAndOrder();
    void menuTableMatchesMenuCodesOfDatabase();
    void itemOfUnregisteredFormIsDisabled();
    void mdiItemBringsOpenChildForwardAndCreatesAnewAfterClose();
    void modalItemCreatesNewInstanceEveryTime();
    void oneStudentConversionOpensOnlyThroughItsHandler();
    void lecturerOnlyItemRefusesOtherGroups();
    void lecturerOnlyHandlersWithoutItem_data();
    void lecturerOnlyHandlersWithoutItem();
    void lecturerCheckInOpensForLecturersOnly();
    void itemsThatDoNothingOpenNothing();
    void windowMenuListsOpenChildren();

    void farewellCancelKeepsEverythingOpen();
    void farewellOkDisconnectsAndEnds();
    void updateWithoutPatcherGivesNotice();
    void updateStartsPatcherAndEnds();

    void thumbnail_data();
    void thumbnail();
    void thumbnailOfUnreadableFileFails();
    void macAddress_data();
    void macAddress();
    void realAdaptersAreThoseWithSixByteAddresses();
    void fileVersionIsTheBuildsVersion();

    void lockScreen_data();
    void lockScreen();
    void lockScreenBlankPasswordDoesNothing();
    void lockScreenStaysOpenWhenClosed();
    void lockScreenForgottenPasswordEndsProgram();
    void aboutBoxShowsNameVersionAndEdition();

private:
    std::unique_ptr<TfrmUtama> makeMainWindow();
    // Gives the supervisor account this login password (as the server stores it) and makes it
    // the session's account, as a login would.
    void loginPasswordIs(const QString &password);

    // The data module is connected to this database, so it is made first and released last.
    std::unique_ptr<TestDatabase> m_db;
    // Owned here; the global DM only points to it.
    std::unique_ptr<TDM> m_dm;
    // Answers dialogs in place of a person: confirmAnswers holds queued replies, modalHandlers run
    // when a form of that object name is shown modally, and entries records what was shown.
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    // Records started programs and counts terminations, so tests of the program's end can go on
    // and look at the result.
    std::unique_ptr<FakeWorkstation> m_ws;
    // Handed to the main window as the program's folder; the library, bitmap and patcher paths lie
    // below it.
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Runs once for all tests. An item whose form is not registered stays disabled, so the list
// decides what the menu tests can open: itemOfUnregisteredFormIsDisabled() needs TfrmCamaru to be
// left out. The forms added here by name are bare widgets, enough to see whether a form was
// opened, shown in front or freed.
void TestShell::initTestCase()
{
    RegisterShellForms();
    RegisterSecurityForms();
    RegisterFormClass(QStringLiteral("TfrmKRS"), [] { return makeForm(QStringLiteral("frmKRS")); });
    RegisterFormClass(QStringLiteral("TfrmPembukaanKRS"), [] { return makeForm(QStringLiteral("frmPembukaanKRS")); });
    RegisterFormClass(QStringLiteral("TfrmInputNilaiKBK"), [] { return makeForm(QStringLiteral("frmInputNilaiKBK")); });
    RegisterFormClass(QStringLiteral("TfrmInputNilaiUTS"), [] { return makeForm(QStringLiteral("frmInputNilaiUTS")); });
    RegisterFormClass(QStringLiteral("TfrmInputNilaiUAS"), [] { return makeForm(QStringLiteral("frmInputNilaiUAS")); });
    RegisterFormClass(QStringLiteral("TfrmAbsensiDosenOnline"),
                      [] { return makeForm(QStringLiteral("frmAbsensiDosenOnline")); });
    RegisterFormClass(QStringLiteral("TfrmMahasiswa"), [] { return makeForm(QStringLiteral("frmMahasiswa")); });
    RegisterFormClass(QStringLiteral("TfrmEntriKonversiBedaKurikulum"),
                      [] { return makeForm(QStringLiteral("frmEntriKonversiBedaKurikulum")); });
}

// The order matters: configure() needs the data module and points it at the scratch database, so
// both exist before it. DM is set before any window is made, because the windows reach the
// database through that global.
void TestShell::init()
{
    m_db = std::make_unique<TestDatabase>();
    m_dm = std::make_unique<TDM>();
    DM = m_dm.get();
    m_db->configure(DM);
    m_dialogs = std::make_unique<ScriptedDialogs>();
    m_ws = std::make_unique<FakeWorkstation>();
    m_dir = std::make_unique<QTemporaryDir>();
    ResetSessionState();
}

// The login window appears when a main window is made and belongs to no member here, so it is
// deleted by hand; for a test that opened none, deleting a null pointer does nothing. The rest
// goes in the reverse order of init(), the database after the data module that uses it.
void TestShell::cleanup()
{
    delete frmLogin;
    m_dir.reset();
    m_ws.reset();
    m_dialogs.reset();
    m_dm.reset();
    m_db.reset();
}

// Making the main window also brings up the login, so tests that call this find frmLogin visible
// and the main window hidden until they show it. The caller owns the result, and it goes at the
// end of the test function, before cleanup().
std::unique_ptr<TfrmUtama> TestShell::makeMainWindow()
{
    auto main = std::make_unique<TfrmUtama>(m_dir->path());
    // The login's reading of the (absent) profile pointed the connection elsewhere.
    m_db->configure(DM);
    return main;
}

void TestShell::loginPasswordIs(const QString &password)
{
    // The password goes into the statement as text, so each apostrophe is doubled: it's-mine is
    // sent as 'it''s-mine'. Without that the apostrophe rows of lockScreen() would break the
    // statement instead of testing the dialog.
    m_db->exec(QStringLiteral("update tbl_password set f_kunci = fn_hashpassword('%1') where f_username = 'supervisor'")
                   .arg(QString(password).replace(QLatin1Char('\''), QStringLiteral("''"))));
    // The id is read back rather than assumed, so the session's account is the row just changed.
    gPasswordId = m_db->scalar(QStringLiteral("select f_password_id from tbl_password where f_username = 'supervisor'")).toInt();
}

// Two objects in one process play the two copies. The process id in the name keeps test runs at
// the same time apart. The first is asked before the second exists, so it holds the name. Its
// signal comes through the event loop, which is why the count is waited for rather than compared
// at once.
void TestShell::secondStartAsksTheFirstToComeForwardAndEnds()
{
    const QString name = QStringLiteral("RUVOLINTA-test-%1").arg(QCoreApplication::applicationPid());
    SingleInstance first(name);
    QVERIFY(!first.anotherIsRunning());
    int forwarded = 0;
    connect(&first, &SingleInstance::comeForward, this, [&] { ++forwarded; });

    SingleInstance second(name);
    QVERIFY(second.anotherIsRunning());
    QTRY_COMPARE(forwarded, 1);
}

void TestShell::secondStartEndsSilentlyWhenNobodyAnswers()
{
    // A copy that holds the name but never answers (it has no window yet).
    const QString name = QStringLiteral("RUVOLINTA-mute-%1").arg(QCoreApplication::applicationPid());
    // Nothing takes connections from this server, but the system still completes them because the
    // socket listens. The second copy therefore connects and gets no answer, and must nevertheless
    // count the name as held; otherwise two copies would run while the first is still starting.
    QLocalServer mute;
    QVERIFY(mute.listen(SingleInstance::socketPath(name)));
    SingleInstance second(name);
    QVERIFY(second.anotherIsRunning());
}

void TestShell::aNameLeftBehindIsTakenOver()
{
    // A copy that ended without cleaning up leaves its socket file behind; nobody listens on it.
    const QString name = QStringLiteral("RUVOLINTA-stale-%1").arg(QCoreApplication::applicationPid());
    // An empty plain file is enough: connecting to it is refused, as with a socket on which nobody
    // listens.
    QFile leftOver(SingleInstance::socketPath(name));
    QVERIFY(leftOver.open(QIODevice::WriteOnly));
    leftOver.close();
    SingleInstance next(name);
    QVERIFY(!next.anotherIsRunning());
    // Shows that the second object really listens at the name now, and did not merely report that
    // nobody was there.
    SingleInstance third(name);
    QVERIFY(third.anotherIsRunning());
}

void TestShell::theNameIsTheUsersAloneAndGoesWithTheCopy()
{
    const QString name = QStringLiteral("RUVOLINTA-own-%1").arg(QCoreApplication::applicationPid());
    // The inner block ends the first copy's life, so that the checks after it see what its
    // destructor leaves behind.
    const QString path = SingleInstance::socketPath(name);
    {
        SingleInstance first(name);
        // QFileInfo reports the current user's access as well as the owner's. The User flags are
        // masked out, so what remains must be exactly read and write for the owner and nothing for
        // group or others, which is mode 0600.
        QVERIFY(!first.anotherIsRunning());
        // Another user could otherwise bring this copy forward or hold its name.
        QCOMPARE(QFileInfo(path).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
                 QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(QFileInfo(path).ownerId(), uint(getuid()));
        // The one that answers is still the first: the same exchange a QLocalSocket makes.
        QLocalSocket caller;
        caller.connectToServer(path);
        QVERIFY(caller.waitForConnected(1000));
        // The request is a line, "forward", and the reply is "ok". The signal is connected after
        // the write, which is early enough: the first copy lives in this thread and can read the
        // request only once QTRY_COMPARE runs the event loop.
        caller.write("forward\n");
        int forwarded = 0;
        connect(&first, &SingleInstance::comeForward, this, [&] { ++forwarded; });
        QTRY_COMPARE(forwarded, 1);
        QByteArray answer;
        // Gathered as it comes: the answer may arrive with the end of the connection.
        QTRY_VERIFY((answer += caller.readAll()) == "ok\n" || caller.state() != QLocalSocket::ConnectedState);
        answer += caller.readAll();
        QCOMPARE(answer, QByteArray("ok\n"));
    }
    // The destructor removed the socket file, so the next copy starts on a free name and has
    // nothing left over to clear away.
    QVERIFY(!QFileInfo::exists(path));
    SingleInstance next(name);
    QVERIFY(!next.anotherIsRunning());
}

namespace {
// Sets (or, with an empty value, removes) an environment variable for one scope.
class ScopedEnv {
public:
    // Whether the variable was set is kept apart from its value, because qgetenv() returns an
    // empty array both for an unset variable and for an empty one. Both are read in the
    // initialiser list, before the body changes the environment.
    ScopedEnv(const char *name, const QByteArray &value) : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name))
    {
        if (value.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    // Runs also when a failed check leaves the test function early, so a changed folder variable
    // does not reach the next test.
    ~ScopedEnv()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    // The pointer is kept, not the text, so the name must outlive the object; the callers pass
    // string literals.
    const char *m_name;
    bool m_had;
    QByteArray m_old;
};
} // namespace

void TestShell::aSocketOfAnotherUserIsIgnored()
{
    if (::getuid() != 0)
        QSKIP("only root can listen as another user");
    // Another user's program listens at the name (bound there, then listening as nobody) and
    // answers every caller: this copy does not take it for a running copy of its own.
    const QString name = QStringLiteral("RUVOLINTA-planted-%1").arg(QCoreApplication::applicationPid());
    // The address is zeroed before the path is copied in, so the path stays terminated as long as
    // it is shorter than sun_path. An empty path would mean no usable folder was found, and is
    // ruled out first.
    const QByteArray path = QFile::encodeName(SingleInstance::socketPath(name));
    QVERIFY(!path.isEmpty());
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, path.constData(), size_t(path.size()));
    // The child writes one byte once it listens, and the parent reads that byte before it makes
    // its own copy. Without this the parent could ask before the other socket is up and pass for
    // the wrong reason.
    int ready[2];
    QVERIFY(::pipe(ready) == 0);
    const pid_t child = ::fork();
    if (child == 0) {
        // The order of calls is needed. Binding comes first, while the child may still write to
        // the folder; the group is changed before the user, since after setuid() the right to do
        // so is gone; listening comes last, because the kernel tells callers the credentials the
        // listener had at listen(). _exit() leaves without running the test program's own clean-up
        // a second time.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr *>(&addr), sizeof addr) != 0 || ::setgid(65534) != 0
            || ::setuid(65534) != 0 || ::listen(fd, 8) != 0)
            ::_exit(1);
        (void)!::write(ready[1], "x", 1);
        // The child never leaves this loop, so it cannot fall through into the rest of the test;
        // the parent ends it with SIGKILL.
        for (;;) {
            const int c = ::accept(fd, nullptr, nullptr);
            if (c >= 0) {
                (void)!::write(c, "ok\n", 3);
                ::close(c);
            }
        }
    }
    // Set up directly after the fork, because a failed check returns from the function at once.
    // The child is then still killed and waited for, and leaves no process behind.
    const auto reap = qScopeGuard([&] {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        ::close(ready[0]);
        ::close(ready[1]);
    });
    char byte;
    QCOMPARE(::read(ready[0], &byte, 1), ssize_t(1));
    // The other listener does answer "ok", so an answer alone must not count: the copy has to see
    // whose socket it reached.
    SingleInstance mine(name);
    QVERIFY(!mine.anotherIsRunning());
    // The name is now this user's copy's: the next start finds it.
    SingleInstance second(name);
    QVERIFY(second.anotherIsRunning());
}

void TestShell::foldersNotTheUsersAloneAreRefused_data()
{
    // The folder the socket would live in: the runtime folder, or, without one, the user's own
    // folder in the temporary folder.
    QTest::addColumn<bool>("runtime");
    // The two kinds of folder and the three faults give six rows.
    QTest::addColumn<QString>("fault");
    for (const bool runtime : {true, false}) {
        const char *where = runtime ? "runtime folder" : "own folder in the temporary folder";
        QTest::addRow("%s open to others", where) << runtime << QStringLiteral("mode");
        QTest::addRow("%s of another owner", where) << runtime << QStringLiteral("owner");
        QTest::addRow("%s a symbolic link", where) << runtime << QStringLiteral("link");
    }
}

void TestShell::foldersNotTheUsersAloneAreRefused()
{
    QFETCH(bool, runtime);
    QFETCH(QString, fault);
    if (fault == QLatin1String("owner") && ::getuid() != 0)
        QSKIP("only root can give a folder to another user");
    QTemporaryDir base;
    QVERIFY(base.isValid());
    const QString uid = QString::number(::getuid());
    // The user id belongs to the second name only, since + binds tighter than the conditional: the
    // folder is "run" or "ruvolinta-" followed by the id.
    const QString folder = base.filePath(runtime ? QStringLiteral("run") : QStringLiteral("ruvolinta-") + uid);
    // The link's target is in order in itself, owned by the user with mode 0700, so in the link
    // rows the link is the only reason for a refusal.
    const QString good = base.filePath(QStringLiteral("good"));
    QVERIFY(::mkdir(QFile::encodeName(good).constData(), 0700) == 0);
    if (fault == QLatin1String("link")) {
        QVERIFY(QFile::link(good, folder));
    } else {
        // mkdir() cuts the mode it is given by the process's umask, so the open mode 0755 is set
        // with chmod() afterwards and holds whatever the umask is.
        QVERIFY(::mkdir(QFile::encodeName(folder).constData(), 0700) == 0);
        if (fault == QLatin1String("mode"))
            QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0755) == 0);
        else
            QVERIFY(::chown(QFile::encodeName(folder).constData(), 65534, 65534) == 0);
    }
    // In the runtime rows the bad folder is the runtime folder, and TMPDIR is removed so that the
    // temporary folder is the system's default. In the other rows there is no runtime folder, and
    // TMPDIR leads to the base folder that holds the bad one. Both settings end with the function.
    ScopedEnv xdg("XDG_RUNTIME_DIR", runtime ? QFile::encodeName(folder) : QByteArray());
    ScopedEnv tmp("TMPDIR", runtime ? QByteArray() : QFile::encodeName(base.path()));
    // An expected message that does not come fails the test, so the three below are a check as
    // well: fewer than three warnings are a failure.
    const QString name = QStringLiteral("RUVOLINTA-folder-%1").arg(QCoreApplication::applicationPid());
    // Said at each look: for the path, and by each of the two copies.
    for (int i = 0; i < 3; ++i)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not a folder of this user's alone")));
    const QString path = SingleInstance::socketPath(name);
    // Another folder, the user's own, takes the socket; the guard works as ever.
    QVERIFY2(!path.isEmpty() && !path.startsWith(folder + QLatin1Char('/')) && !path.startsWith(good + QLatin1Char('/')),
             qPrintable(path));
    // What takes over depends on the fault: a refused runtime folder leads to the temporary
    // folder, and a refused folder below TMPDIR leads to /tmp itself.
    QVERIFY2(path.startsWith(runtime ? QDir::tempPath() : QStringLiteral("/tmp/")), qPrintable(path));
    SingleInstance first(name);
    QVERIFY(!first.anotherIsRunning());
    // The socket must exist at the very path socketPath() gave, so that the path and the copies
    // agree on the folder chosen.
    QVERIFY(QFileInfo::exists(path));
    SingleInstance second(name);
    QVERIFY(second.anotherIsRunning());
}

void TestShell::twoCopiesStartedTogetherOnlyOneRuns()
{
    // The same name serves all hundred rounds, so each round also checks that the round before
    // gave it up; a name still held would make both copies report another. The many rounds are
    // there because a clash in timing may show only now and then.
    const QString name = QStringLiteral("RUVOLINTA-together-%1").arg(QCoreApplication::applicationPid());
    for (int round = 0; round < 100; ++round) {
        // "start" holds both threads until both have made their object, so that they ask as nearly
        // together as possible; "decided" keeps both alive until each has its result.
        std::latch start(2), decided(2);
        bool another[2] = {false, false};
        // The index is captured by value because the parameter is gone when the thread runs.
        // Everything else is captured by reference and outlives the threads, which are waited for
        // in the same round. Each object is made inside its thread, so its events are handled
        // there. The threads write different elements of the array, read only after both have
        // ended.
        const auto copy = [&](int i) {
            return QThread::create([&, i] {
                SingleInstance self(name);
                start.arrive_and_wait();
                another[i] = self.anotherIsRunning();
                decided.count_down();
                // The one that runs answers the other until both have decided.
                while (!decided.try_wait())
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            });
        };
        std::unique_ptr<QThread> a(copy(0)), b(copy(1));
        a->start();
        b->start();
        QVERIFY(a->wait(10000) && b->wait(10000));
        // Exactly one may run: two times false would mean two running copies, two times true would
        // mean that each gave way to the other and none runs.
        QVERIFY2(another[0] != another[1], qPrintable(QStringLiteral("round %1: %2 %3").arg(round).arg(another[0]).arg(another[1])));
    }
    // The one that ran took only its own socket along: the name is free again.
    SingleInstance after(name);
    QVERIFY(!after.anotherIsRunning());
}

void TestShell::aLongRuntimePathStillGuards_data()
{
    // On Linux sun_path holds 108 bytes, the terminator included. A folder of 90 leaves 17 for the
    // slash and the name, and "RUVOLINTA-long-" takes 15 before the process id is added. A folder
    // of 120 is too long by itself.
    QTest::addColumn<int>("length");  // of the runtime folder's path
    QTest::newRow("the name does not fit") << 90;
    QTest::newRow("not even a short name fits") << 120;
}

void TestShell::aLongRuntimePathStillGuards()
{
    QFETCH(int, length);
    QTemporaryDir base;
    QVERIFY(base.isValid());
    QString folder = base.path() + QLatin1Char('/');
    // Fills the path up to the wanted length with one long folder name: a base of 20 characters
    // gets 70 more for a length of 90. At least one character is added, so that the folder is
    // never the base itself.
    folder += QString(qMax(1, length - int(folder.size())), QLatin1Char('r'));
    QVERIFY(QDir().mkpath(folder));
    // mkpath() leaves the mode to the umask. Without this the folder could be refused as open to
    // others, and the test would no longer be about its length.
    QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0700) == 0);
    ScopedEnv xdg("XDG_RUNTIME_DIR", QFile::encodeName(folder));
    const QString name = QStringLiteral("RUVOLINTA-long-%1").arg(QCoreApplication::applicationPid());
    const QString path = SingleInstance::socketPath(name);
    // The size must be strictly smaller than the field, which leaves a byte for the terminator.
    QVERIFY2(!path.isEmpty() && QFile::encodeName(path).size() < int(sizeof(sockaddr_un::sun_path)), qPrintable(path));
    // With 90 the socket still lives in the runtime folder, under a name that fits; with 120 it
    // has to go elsewhere.
    QCOMPARE(path.startsWith(folder + QLatin1Char('/')), length < 100);
    SingleInstance first(name);
    QVERIFY(!first.anotherIsRunning());
    SingleInstance second(name);
    QVERIFY(second.anotherIsRunning());
}

void TestShell::theProgramStartsWithoutTheLibrariesItOpensLater()
{
    // The PostgreSQL client and the workbook library are opened at their first use, and
    // QtNetwork is not used at all: each brings libraries the login window would wait for.
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/../../program/ruvolinta");
    QVERIFY2(QFileInfo::exists(program), qPrintable(program));
    QProcess readelf;
    // The dynamic section names the libraries the program itself is linked against. One that is
    // opened at run time, or needed only by another library, is not listed there.
    readelf.start(QStringLiteral("readelf"), {QStringLiteral("-d"), program});
    QVERIFY(readelf.waitForFinished(-1));
    const QString dynamic = QString::fromLocal8Bit(readelf.readAllStandardOutput());
    // Guards the checks after it: with empty or unexpected output the three libraries would be
    // absent as well, and the test would pass without having looked at anything.
    QVERIFY(dynamic.contains(QStringLiteral("libQt6Widgets")));
    for (const char *lib : {"libpq", "libxlsxwriter", "libQt6Network"})
        QVERIFY2(!dynamic.contains(QLatin1String(lib)), lib);
}

void TestShell::theWorkstationReadsWhatQtNetworkReads()
{
    m_ws.reset();   // the real one
    QList<QByteArray> expected;
    // Rebuilds the raw bytes from Qt's text form: "1a:2b" becomes 0x1a, 0x2b. An interface without
    // an address yields no parts and drops out, as does any shorter than six bytes. The lists are
    // compared in order, so the workstation must list its adapters in the same sequence as Qt.
    for (const QNetworkInterface &nic : QNetworkInterface::allInterfaces()) {
        QByteArray raw;
        for (const QString &part : nic.hardwareAddress().split(QLatin1Char(':'), Qt::SkipEmptyParts))
            raw.append(char(part.toUInt(nullptr, 16)));
        if (raw.size() >= 6)
            expected << raw;
    }
    QVERIFY(!expected.isEmpty());   // the loopback's six zeros at least
    QCOMPARE(workstation().adapterAddresses(), expected);
    QCOMPARE(workstation().hostName(), QHostInfo::localHostName());
}

void TestShell::startUpShowsLoginAndKeepsMainWindowHidden()
{
    auto main = makeMainWindow();
    QVERIFY(frmLogin);
    QVERIFY(frmLogin->isVisible());
    QVERIFY(!main->isVisible());
    QCOMPARE(gLibraryDir, m_dir->path() + QStringLiteral("/library/"));
    QCOMPARE(gBaseYear, 1985);
    QCOMPARE(gAppVersion, QStringLiteral("4.4.2"));
    // The main window is itself the shell that other code reaches through Shell().
    QCOMPARE(&Shell(), static_cast<ShellServices *>(main.get()));
}

void TestShell::missingBackgroundPictureIsWrittenAgain()
{
    const QString path = m_dir->path() + QStringLiteral("/bitmap/latar.jpg");
    {
        auto main = makeMainWindow();
        QVERIFY(QFile::exists(path));
    }
    // The login of the first start would otherwise stay behind, because the second start makes its
    // own. The picture is removed between the two, so only the second start can have written the
    // file that is read next.
    delete frmLogin;
    QVERIFY(QFile::remove(path));
    auto main = makeMainWindow();
    QImageReader reader(path);
    QCOMPARE(reader.format(), QByteArray("jpeg"));
    QCOMPARE(reader.size(), QSize(1024, 768));
    QVERIFY(!main->mdiArea->picture().isNull());
}

void TestShell::unwritableBitmapFolderStillReachesLogin()
{
    // "bitmap" is a file, so the folder can be neither made nor written.
    QFile blocker(m_dir->path() + QStringLiteral("/bitmap"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    auto main = makeMainWindow();
    QVERIFY(frmLogin && frmLogin->isVisible());
    // The window has its background although no file could be written, so the picture must not
    // depend on the file being there.
    QVERIFY(!main->mdiArea->picture().isNull());
}

void TestShell::picturesAreDecodedOnceWhenFirstShown()
{
    auto main = makeMainWindow();
    QVERIFY(frmLogin && frmLogin->isVisible());
    // The login window is up and no picture of the hidden main window has been decoded.
    QVERIFY(!main->mdiArea->pictureDecoded());
    QVERIFY(!main->Image2.decoded());
    QVERIFY(!main->fotoMhs.decoded());
    // Asking for the header is what decodes Image2. The equal cacheKey() afterwards means the
    // second call returned the same pixmap data rather than decoding again, and fotoMhs stays
    // untouched because each picture is decoded on its own.
    const QPixmap header = main->headerPicture();
    QCOMPARE(header.size(), QSize(1024, 200));
    QVERIFY(main->Image2.decoded());
    QCOMPARE(main->headerPicture().cacheKey(), header.cacheKey());
    QVERIFY(!main->fotoMhs.decoded());
    main->show();
    QVERIFY(QTest::qWaitForWindowExposed(main.get()));
    QTRY_VERIFY(main->mdiArea->pictureDecoded());
    // The first paint has decoded the picture by now. The forced repaint must keep the same key,
    // which shows that painting does not decode it each time.
    const qint64 background = main->mdiArea->picture().cacheKey();
    main->mdiArea->viewport()->repaint();
    QCOMPARE(main->mdiArea->picture().cacheKey(), background);
    QCOMPARE(main->mdiArea->picture().size(), QSize(1024, 768));
    main->hide();
}

void TestShell::statusBarHasEightPanels()
{
    auto main = makeMainWindow();
    StatusPanels *bar = main->mxStatusBar1;
    QCOMPARE(bar->panelCount(), 8);
    // The minimum widths from left to right. Panel 5 has 80, the width it returns to for a short
    // text in userPanelFitsItsTextAndTheLightShowsAServerThatIsDown().
    const int widths[8] = {170, 30, 30, 35, 50, 80, 150, 50};
    for (int i = 0; i < 8; ++i)
        QCOMPARE(bar->panel(i)->minimumWidth(), widths[i]);
    // The connection light follows the data module.
    DM->ZQueryRs->close();
    // The light is on while ZQueryRs is open, so the query is closed first to start from a known
    // state.
    QVERIFY(!bar->light()->busy());
    DM->ZQueryRs->setSql(QStringLiteral("select 1"));
    DM->ZQueryRs->open();
    QVERIFY(bar->light()->busy());
    DM->ZQueryRs->close();
    QVERIFY(!bar->light()->busy());
    main->setStatusText(5, QStringLiteral("198005212006042001"));
    QCOMPARE(bar->panelText(5), QStringLiteral("198005212006042001"));

    // The clock ticks on while a statement is waited for.
    QSet<QString> seen;
    // Texts are gathered only while a statement is being waited for, so a clock that catches up
    // afterwards does not count. A clock that changes every second shows at least two different
    // texts within the 2.5 seconds of the statement.
    testsupport::WaitingPerson person([&] {
        if (plat::ServerWait::waiting())
            seen.insert(bar->panelText(0));
        return false;
    });
    QString out;
    QueryScalar(QStringLiteral("select 'held' from pg_sleep(2.5)"), out);
    QCOMPARE(out, QStringLiteral("held"));
    QVERIFY2(seen.size() >= 2, qPrintable(QStringList(seen.cbegin(), seen.cend()).join(QStringLiteral(", "))));
}

void TestShell::userPanelFitsItsTextAndTheLightShowsAServerThatIsDown()
{
    auto main = makeMainWindow();
    StatusPanels *bar = main->mxStatusBar1;
    main->setStatusText(5, QStringLiteral("199104032019031005"));
    auto *user = qobject_cast<QLabel *>(bar->panel(5));
    // The text of 18 digits is wider than the panel's minimum, so the panel has to grow; the
    // contents rectangle is measured because that is the room the text really has.
    QVERIFY(user->contentsRect().width() >= user->fontMetrics().horizontalAdvance(user->text()));
    main->setStatusText(5, QStringLiteral("ADI"));
    QCOMPARE(bar->panel(5)->width(), 80);

    // A statement that cannot reach the server leaves its mark until one goes through.
    QVERIFY(!bar->light()->failed());
    const int port = DM->ZDBConn->port;
    // The open connection is closed before the port is changed; otherwise the next statement would
    // go over the old connection and succeed.
    DM->ZDBConn->disconnectFromServer();
    DM->ZDBConn->port = 1;
    QString out;
    QVERIFY_THROWS_EXCEPTION(plat::DbError, QueryScalar(QStringLiteral("select 1"), out));
    QVERIFY(bar->light()->failed());
    DM->ZDBConn->port = port;
    // Nothing reconnects by hand: with the port back, the statement itself has to open the
    // connection, and its success puts the mark out.
    QueryScalar(QStringLiteral("select 1"), out);
    QVERIFY(!bar->light()->failed());
}

void TestShell::closingAMaximisedChildLeavesTheAnnouncementsTheirSize()
{
    auto main = makeMainWindow();
    main->show();
    auto *info = new TfrmInformasi;
    QCOMPARE(frmInformasi, info);
    QMdiSubWindow *infoSub = main->mdiArea->addSubWindow(info);
    // The size the child must have again at the end. By default QMdiArea hands the maximised state
    // on to the child that becomes active when a maximised one closes, which would lose it.
    infoSub->resize(400, 520);
    infoSub->show();
    main->menuItem(QStringLiteral("N5_2_1"))->trigger();
    // A QPointer turns null when the form is deleted, so the test can wait for the deletion, which
    // happens later than close().
    QPointer<QWidget> krs = FindMDIChild(main.get(), QStringLiteral("frmKRS"));
    QVERIFY(krs && qobject_cast<QMdiSubWindow *>(krs->parentWidget())->isMaximized());
    krs->close();
    QTRY_VERIFY(!krs);
    QTRY_VERIFY(!infoSub->isMaximized());
    QCOMPARE(infoSub->size(), QSize(400, 520));
}

// The login window's first paint can come while a statement is waited for; what is built behind
// it (statements of its own) runs after that wait, once, and is answered.
void TestShell::whatFollowsTheFirstPaintWaitsForAStatementUnderWay()
{
    QWidget window;
    QStringList order;
    // Arranged before the window is shown, so that no paint is missed. The call notes "built",
    // then runs a statement and notes its answer, "its own".
    AfterFirstPaint(&window, testsupport::notingCall(order, QStringLiteral("built"), QStringLiteral("select 'its own'")));
    window.show();
    QString out;
    // Waiting for this statement lets the window paint for the first time. "held" is noted only
    // after it returns, so a call that ran inside the wait would put "built" in front of it.
    QueryScalar(QStringLiteral("select 'held' from pg_sleep(0.5)"), out);
    order << out;
    QTRY_COMPARE(order.size(), 3);
    // Gives a second run of the call time to show itself; it would add further entries to the
    // list.
    QTest::qWait(100);
    QCOMPARE(order, (QStringList{QStringLiteral("held"), QStringLiteral("built"), QStringLiteral("its own")}));
    QCOMPARE(m_dialogs->errors(), QStringList());
}

void TestShell::datePickersSpeakIndonesianInTheProgramsFormat()
{
    plat::UseIndonesianWidgets(qApp);
    QDateEdit edit;
    edit.setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edit.setCalendarPopup(true);
    edit.setDate(QDate(2026, 3, 9));
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    QCOMPARE(edit.locale().language(), QLocale::Indonesian);
    // The picture keeps the order and the slashes set above; the language reaches words, such as
    // the month names checked next.
    QCOMPARE(edit.text(), QStringLiteral("09/03/2026"));
    QCOMPARE(edit.calendarWidget()->locale().monthName(3), QStringLiteral("Maret"));
    QCalendarWidget calendar;
    calendar.show();
    QCOMPARE(calendar.locale().language(), QLocale::Indonesian);
    // Nothing else changes: numbers keep the program's point.
    QDoubleSpinBox spin;
    spin.show();
    QVERIFY(spin.locale().language() != QLocale::Indonesian);
}

void TestShell::aDateTypedWholeIsTheDateInEveryKindOfPicker_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("shown");
    // The pickers start at this date too, so parts that are not typed keep its values: "14" alone
    // gives 14 January 2000.
    const QDate start(2000, 1, 1);
    // The pickers of the program: calendar pop-up (Designer forms and code), spin arrows, and a
    // range limited to 1900-2099.
    for (const char *kind : {"popup", "arrows", "limited"}) {
        // Adds one row for the current kind of picker, with the kind in front of its name so that
        // a failure tells which picker it was.
        auto row = [&](const char *name, const char *typed, QDate shown) {
            QTest::addRow("%s: %s", kind, name) << QString::fromLatin1(kind) << QString::fromLatin1(typed) << shown;
        };
        row("with slashes", "14/12/2026", QDate(2026, 12, 14));
        row("digits only", "14122026", QDate(2026, 12, 14));
        row("dots", "14.12.2026", QDate(2026, 12, 14));
        row("dashes", "14-12-2026", QDate(2026, 12, 14));
        row("one-digit parts", "5/3/2026", QDate(2026, 3, 5));
        // No day of two digits begins with 5, so 5 is the whole day, and "5032026" reads as 5, 03
        // and 2026.
        row("a day above 3 is complete", "5032026", QDate(2026, 3, 5));
        row("leap day", "29022024", QDate(2024, 2, 29));
        row("last day of a year", "31122099", QDate(2099, 12, 31));
        row("day and month only", "1412", QDate(2000, 12, 14));
        row("day only", "14", QDate(2000, 1, 14));
        // February takes no day 31. The date shown still has the year 2000, a leap year, so the
        // day becomes 29; as 2026 is refused, the result stays in 2000.
        row("a day the month has not", "31/02/2026", QDate(2000, 2, 29));  // the year is refused
        // After the "1" a "3" would make month 13, so it is not taken. The slash then ends the
        // month as 1, and the year follows as typed.
        row("a month 13", "14/13/2026", QDate(2026, 1, 14));                 // the "3" is refused
        // Backspace takes away the second "1" of the month, and the "2" completes it to 12.
        row("backspace mends", "14/11<2/2026", QDate(2026, 12, 14));
    }
    // The same digits tell the two pickers apart: the limited one refuses 1899 and keeps the
    // starting year, the one without the limit takes it.
    QTest::newRow("limited: a year before the range") << "limited" << "01011899" << QDate(2000, 1, 1);
    QTest::newRow("popup: a year before the range") << "popup" << "01011899" << QDate(1899, 1, 1);
}

namespace {
// Types text key by key as a person would; '<' stands for Backspace.
void typeKeys(QWidget *w, const QString &typed)
{
    for (const QChar c : typed) {
        if (c == QLatin1Char('<'))
            QTest::keyClick(w, Qt::Key_Backspace);
        else
            QTest::keyClick(w, c.toLatin1());
    }
}
} // namespace

void TestShell::aDateTypedWholeIsTheDateInEveryKindOfPicker()
{
    QFETCH(QString, kind);
    QFETCH(QString, typed);
    QFETCH(QDate, shown);
    plat::UseIndonesianWidgets(qApp);
    QDateEdit edit;
    edit.setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    // Only the "arrows" kind goes without the calendar; "limited" is a calendar picker with a
    // range on top.
    edit.setCalendarPopup(kind != QLatin1String("arrows"));
    if (kind == QLatin1String("limited"))
        edit.setDateRange(QDate(1900, 1, 1), QDate(2099, 12, 31));
    edit.setDate(QDate(2000, 1, 1));
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    edit.setFocus();
    // Wherever the cursor stands.
    edit.findChild<QLineEdit *>()->setCursorPosition(4);
    typeKeys(&edit, typed);
    // Leaving the field ends the entry, which settles a part typed only halfway; the date and its
    // text are compared after that.
    QTest::keyClick(&edit, Qt::Key_Tab);
    QCOMPARE(edit.date(), shown);
    QCOMPARE(edit.text(), shown.toString(QStringLiteral("dd/MM/yyyy")));
}

void TestShell::aTimeTypedWholeIsTheTimeWhereverTheClickLanded_data()
{
    // Unlike the date's parts, the minutes do not keep their old value when only the hour is
    // typed: "14" gives 14:00 and not 14:30.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QTime>("shown");
    // The field starts at 08:30.
    QTest::newRow("digits only") << "1045" << QTime(10, 45);
    QTest::newRow("with a colon") << "10:45" << QTime(10, 45);
    QTest::newRow("with a dot") << "10.45" << QTime(10, 45);
    QTest::newRow("one-digit hour with a colon") << "7:05" << QTime(7, 5);
    // An hour beginning with 9 can take no second digit, so "930" is 9 and 30.
    QTest::newRow("an hour above 2 is complete") << "930" << QTime(9, 30);
    QTest::newRow("midnight") << "0000" << QTime(0, 0);
    QTest::newRow("last minute of the day") << "2359" << QTime(23, 59);
    QTest::newRow("the hour alone") << "14" << QTime(14, 0);
    // After the refused "4" the hour still stands at 2. The "1" makes it 21, and the "0" goes to
    // the minutes, which gives 21:00.
    QTest::newRow("an hour 24") << "2410" << QTime(21, 0);     // the "4" is refused
    QTest::newRow("a minute 60") << "1060" << QTime(10, 6);    // "6" is a whole minute, "0" too many
    QTest::newRow("backspace mends") << "10:4<35" << QTime(10, 35);
}

void TestShell::aTimeTypedWholeIsTheTimeWhereverTheClickLanded()
{
    QFETCH(QString, typed);
    QFETCH(QTime, shown);
    plat::UseIndonesianWidgets(qApp);
    QTimeEdit edit;
    edit.setDisplayFormat(QStringLiteral("HH:mm"));
    edit.setTime(QTime(8, 30));
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    // A click in the minutes, then the time typed whole.
    auto *line = edit.findChild<QLineEdit *>();
    // The click lands near the right edge, so the cursor stands behind the hour when typing
    // begins; the first digit must go to the hour all the same.
    QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(line->width() - 8, line->height() / 2));
    typeKeys(&edit, typed);
    QTest::keyClick(&edit, Qt::Key_Tab);
    QCOMPARE(edit.time(), shown);
    QCOMPARE(edit.text(), shown.toString(QStringLiteral("HH:mm")));
}

void TestShell::menuItems_data()
{
    // The captions are compared to the last blank: some have leading, trailing or double blanks,
    // and these belong to the expected text.
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("path");
    // Rows taken from the menu tree as the users know it.
    QTest::newRow("first applicant item") << "N1_1_1" << "Mahasiswa > Data Calon Mahasiswa > Entri Edit Data Calon Mhs By Staff";
    QTest::newRow("caption with trailing blanks") << "N1_2" << "Mahasiswa > Edit Data Mahasiswa  ";
    QTest::newRow("staff") << "N2_1" << "Pegawai > Entri / Edit Pegawai";
    QTest::newRow("gap in finance setup") << "N3_5_5" << "Keuangan > Setup Keuangan > Setup Tarif Keuangan Mahasiswa Non UKT";
    QTest::newRow("KRS entry") << "N5_2_1" << "Jadwal dan KRS > KRS > Entri KRS Mahasiswa";
    QTest::newRow("leading blank") << "N5_8_1" << "Jadwal dan KRS > Tanda Terima Nilai UTS / UAS >  Entri / Cetak Tanda Terima Nilai UTS / UAS";
    QTest::newRow("handler named otherwise") << "N7_1_1" << "Pengolahan Nilai > Entri Nilai  > Rekap Pengisian Nilai";
    QTest::newRow("does nothing") << "N7_7_2" << "Pengolahan Nilai > Alumni > Cetak Ijazah";
    QTest::newRow("lecturer item at second level") << "N8_2_3" << "Dosen > Input Nilai KBK";
    QTest::newRow("double blank") << "N9_4" << "Setup > Setup Persiapan  KRS";
    QTest::newRow("announcements") << "N9_12" << "Setup > Entri / Edit Pengumuman";
    QTest::newRow("last report") << "N10_5" << "Laporan > Lembar Buku Induk";
    QTest::newRow("lock") << "LockScreen" << "Window > Kunci Aplikasi";
    QTest::newRow("tile") << "ile1" << "Window > Tile";
    QTest::newRow("update") << "UpdateProgram1" << "Window > Download Update Program ";
}

void TestShell::menuItems()
{
    QFETCH(QString, item);
    QFETCH(QString, path);
    auto main = makeMainWindow();
    QAction *a = main->menuItem(item);
    QVERIFY2(a, qPrintable(item));
    QCOMPARE(captionPath(a), path);
}

void TestShell::menuCountsAndOrder()
{
    auto main = makeMainWindow();
    QStringList bar;
    for (QAction *a : main->MainMenu1->actions())
        bar << a->text();
    QCOMPARE(bar, (QStringList{"Mahasiswa", "Pegawai", "Keuangan", "Matakuliah", "Jadwal dan KRS", "Perkuliahan",
                               "Pengolahan Nilai", "Dosen", "Setup", "Laporan", "Window"}));
    // MenuCode() returns an empty string for entries without a code; only the others are counted.
    // These are the entries that menuTableMatchesMenuCodesOfDatabase() compares with tbl_menu.
    int coded = 0;
    for (const MenuEntry &e : MainMenuTable())
        if (!MenuCode(QString::fromLatin1(e.name)).isEmpty())
            ++coded;
    QCOMPARE(coded, 228);
    // The Window menu ends with its separator; the open children follow it.
    QStringList window;
    for (QAction *a : main->windowMenu()->actions())
        window << (a->isSeparator() ? QStringLiteral("-") : a->text());
    QCOMPARE(window, (QStringList{"Kunci Aplikasi", "Cascade", "Tile", "Refresh", "-", "Tentang Program",
                                  "Download Update Program ", "-"}));
    // Separators sit where the tree has them.
    const QList<QAction *> krs = main->menuItem(QStringLiteral("N5_2"))->menu()->actions();
    QVERIFY(krs.at(2)->isSeparator());
    QCOMPARE(krs.at(3)->objectName(), QStringLiteral("N5_2_3"));
}

void TestShell::menuTableMatchesMenuCodesOfDatabase()
{
    // Both sides are brought to lines of code, "|" and caption, and compared in order. A new item,
    // a changed caption or a changed sequence therefore has to be made in the menu table and in
    // tbl_menu alike, with f_menu_id following the menu's order.
    QStringList fromCode;
    for (const MenuEntry &e : MainMenuTable()) {
        const QString code = MenuCode(QString::fromLatin1(e.name));
        if (!code.isEmpty())
            fromCode << code + QLatin1Char('|') + QString::fromLatin1(e.caption);
    }
    // The rows are joined into one value because scalar() returns a single one; splitting at the
    // line breaks gives the rows back.
    const QStringList fromDb = m_db->scalar(QStringLiteral(
        "select string_agg(f_kodemenu || '|' || f_namamenu, E'\\n' order by f_menu_id) from tbl_menu")).split(QLatin1Char('\n'));
    QCOMPARE(fromDb, fromCode);
}

// An item is enabled if its form is registered or if it needs none. Submenu entries and items that
// do nothing must not be switched off for want of a form.
void TestShell::itemOfUnregisteredFormIsDisabled()
{
    auto main = makeMainWindow();
    QVERIFY(!main->menuItem(QStringLiteral("N1_1_1"))->isEnabled());  // TfrmCamaru: not registered here
    QVERIFY(main->menuItem(QStringLiteral("N5_2_1"))->isEnabled());
    QVERIFY(main->menuItem(QStringLiteral("N5_2"))->isEnabled());     // a submenu entry
    QVERIFY(main->menuItem(QStringLiteral("N7_6"))->isEnabled());     // does nothing, still chosen
    QVERIFY(main->menuItem(QStringLiteral("LockScreen"))->isEnabled());
    QVERIFY(main->menuItem(QStringLiteral("TentangProgram"))->isEnabled());
}

void TestShell::mdiItemBringsOpenChildForwardAndCreatesAnewAfterClose()
{
    auto main = makeMainWindow();
    main->show();
    main->menuItem(QStringLiteral("N5_2_1"))->trigger();
    QWidget *krs = FindMDIChild(main.get(), QStringLiteral("frmKRS"));
    QVERIFY(krs);
    QVERIFY(qobject_cast<QMdiSubWindow *>(krs->parentWidget())->isMaximized());

    // Puts another child in front first; without it the next step could not tell bringing forward
    // from doing nothing.
    main->menuItem(QStringLiteral("N1_2_1"))->trigger();  // another child comes in front
    QCOMPARE(main->mdiArea->activeSubWindow()->widget()->objectName(), QStringLiteral("frmMahasiswa"));

    main->menuItem(QStringLiteral("N5_2_1"))->trigger();
    QCOMPARE(main->mdiArea->subWindowList().size(), 2);
    // The same pointer and an unchanged count of two show that the open form was used again, not a
    // second one made.
    QCOMPARE(FindMDIChild(main.get(), QStringLiteral("frmKRS")), krs);
    QCOMPARE(main->mdiArea->activeSubWindow()->widget(), krs);

    QPointer<QWidget> gone = krs;
    krs->close();
    QTRY_VERIFY(!gone);
    QTRY_COMPARE(main->mdiArea->subWindowList().size(), 1);
    main->menuItem(QStringLiteral("N5_2_1"))->trigger();
    // Not compared with the former pointer: a new form may get the address of the freed one, so
    // the comparison would prove nothing.
    QWidget *again = FindMDIChild(main.get(), QStringLiteral("frmKRS"));
    QVERIFY(again);
    QCOMPARE(main->mdiArea->subWindowList().size(), 2);
}

void TestShell::oneStudentConversionOpensOnlyThroughItsHandler()
{
    auto main = makeMainWindow();
    main->show();
    // The table has no item for this handler, so it is called directly, here and below.
    QVERIFY(!main->menuItem(QStringLiteral("N7_3_2")));
    main->N7_3_2Click();
    QWidget *one = FindMDIChild(main.get(), QStringLiteral("frmEntriKonversiBedaKurikulum"));
    QVERIFY(one);
    QVERIFY(qobject_cast<QMdiSubWindow *>(one->parentWidget())->isMaximized());
    main->N7_3_2Click();  // brought forward, not opened twice
    QCOMPARE(main->mdiArea->subWindowList().size(), 1);
    QCOMPARE(main->mdiArea->activeSubWindow()->widget(), one);
}

void TestShell::modalItemCreatesNewInstanceEveryTime()
{
    auto main = makeMainWindow();
    QList<QPointer<QWidget>> shown;
    bool parented = false;
    // Runs in place of the modal loop with the form as its argument, and returns the dialog's
    // result. The QPointers kept in "shown" turn null once a form is deleted, so they tell later
    // whether each was freed.
    m_dialogs->modalHandlers.insert(QStringLiteral("frmPembukaanKRS"), [&](QWidget *form) {
        shown << form;
        parented = parented || form->parentWidget();
        return 1;
    });
    main->menuItem(QStringLiteral("N9_4_1"))->trigger();
    main->menuItem(QStringLiteral("N9_4_1"))->trigger();
    QCOMPARE(shown.size(), 2);
    QVERIFY(!parented);
    // Each was freed after it closed; none became an MDI child.
    QVERIFY(!shown.at(0) && !shown.at(1));
    QVERIFY(main->mdiArea->subWindowList().isEmpty());
}

// The check-in has no menu item: the main window's handler opens it, for lecturers only, as a
// new modal window in the middle of the screen, freed once closed.
void TestShell::lecturerCheckInOpensForLecturersOnly()
{
    auto main = makeMainWindow();
    QList<QPointer<QWidget>> shown;
    m_dialogs->modalHandlers.insert(QStringLiteral("frmAbsensiDosenOnline"), [&](QWidget *form) {
        shown << form;
        return 0;
    });
    // Group 2 is the lecturers' group here: group 5 gets the message and no form, group 2 the form
    // and no message. The record of dialogs is cleared in between, so each half sees only its own.
    gAuthorityGroupId = 5;
    plat::runGuarded([&] { main->N8_1Click(); });
    QCOMPARE(m_dialogs->messages(), QStringList{QStringLiteral("ANDA LOGIN BUKAN DENGAN OTORITAS DOSEN")});
    QVERIFY(shown.isEmpty());

    m_dialogs->clear();
    gAuthorityGroupId = 2;
    plat::runGuarded([&] { main->N8_1Click(); });
    QVERIFY(m_dialogs->messages().isEmpty());
    QCOMPARE(shown.size(), 1);
    QVERIFY(!shown.at(0));
    QVERIFY(main->mdiArea->subWindowList().isEmpty());
}

void TestShell::lecturerOnlyItemRefusesOtherGroups()
{
    auto main = makeMainWindow();
    gAuthorityGroupId = 1;
    main->menuItem(QStringLiteral("N8_2_3"))->trigger();
    // The item itself is enabled for every group; the refusal comes only when it is chosen.
    QCOMPARE(m_dialogs->messages(), QStringList{QStringLiteral("ANDA LOGIN BUKAN DENGAN OTORITAS DOSEN")});
    QCOMPARE(m_dialogs->entries.last().caption, QStringLiteral("Warning"));
    QVERIFY(!FindMDIChild(main.get(), QStringLiteral("frmInputNilaiKBK")));

    m_dialogs->clear();
    gAuthorityGroupId = 2;
    main->menuItem(QStringLiteral("N8_2_3"))->trigger();
    QVERIFY(m_dialogs->messages().isEmpty());
    QVERIFY(FindMDIChild(main.get(), QStringLiteral("frmInputNilaiKBK")));
}

void TestShell::lecturerOnlyHandlersWithoutItem_data()
{
    QTest::addColumn<bool>("uas");
    QTest::addColumn<int>("group");
    QTest::newRow("UTS, lecturer") << false << 2;
    QTest::newRow("UTS, other group") << false << 1;
    QTest::newRow("UAS, lecturer") << true << 2;
    QTest::newRow("UAS, other group") << true << 3;
}

void TestShell::lecturerOnlyHandlersWithoutItem()
{
    QFETCH(bool, uas);
    QFETCH(int, group);
    auto main = makeMainWindow();
    gAuthorityGroupId = quint8(group);
    uas ? main->N8_2_2Click() : main->N8_2_1Click();
    const QString form = uas ? QStringLiteral("frmInputNilaiUAS") : QStringLiteral("frmInputNilaiUTS");
    // The form must be open exactly when the group is 2, and the message must appear exactly when
    // it is not; an opened form together with a message would fail as well.
    QCOMPARE(bool(FindMDIChild(main.get(), form)), group == 2);
    QCOMPARE(m_dialogs->messages(), group == 2 ? QStringList()
                                               : QStringList{QStringLiteral("ANDA LOGIN BUKAN DENGAN OTORITAS DOSEN")});
    // No menu item reaches them.
    QVERIFY(!main->menuItem(QStringLiteral("N8_2_1")) && !main->menuItem(QStringLiteral("N8_2_2")));
}

void TestShell::itemsThatDoNothingOpenNothing()
{
    auto main = makeMainWindow();
    // Choosing these must have no effect at all: no message, no form. They are triggered through
    // their items, so the items must exist in the menu.
    for (const char *item : {"N7_1_7", "N7_7_2", "N7_6", "N7_7_1"})
        main->menuItem(QLatin1String(item))->trigger();
    QVERIFY(m_dialogs->entries.isEmpty());
    QVERIFY(main->mdiArea->subWindowList().isEmpty());
}

void TestShell::windowMenuListsOpenChildren()
{
    auto main = makeMainWindow();
    main->menuItem(QStringLiteral("N5_2_1"))->trigger();
    main->menuItem(QStringLiteral("N1_2_1"))->trigger();
    // The list of children is brought up to date when the menu is about to show. Emitting the
    // signal does that without opening the menu, which would wait for a person.
    Q_EMIT main->windowMenu()->aboutToShow();
    QStringList listed;
    // O23 names the last fixed entry, the closing separator. The flag is set after the text has
    // been looked at, so O23 itself is not listed and everything behind it is.
    bool afterLast = false;
    for (QAction *a : main->windowMenu()->actions()) {
        if (afterLast)
            listed << a->text();
        afterLast = afterLast || a->objectName() == QLatin1String("O23");
    }
    QCOMPARE(listed, (QStringList{"&1 frmKRS", "&2 frmMahasiswa"}));
}

void TestShell::farewellCancelKeepsEverythingOpen()
{
    auto main = makeMainWindow();
    gSalutation = QStringLiteral("Ibu");
    gUserFullName = QStringLiteral("Sri Wahyuni");
    main->show();
    main->menuItem(QStringLiteral("N5_2_1"))->trigger();
    // The open query makes sure there is a connection, so that finding it still there after the
    // cancelled farewell means something.
    DM->ZQueryRx->close();
    DM->ZQueryRx->setSql(QStringLiteral("select 1"));
    DM->ZQueryRx->open();

    // Queued before close(), because the question is asked inside that call and takes its answer
    // from the queue.
    m_dialogs->confirmAnswers.enqueue(false);
    QVERIFY(!main->close());
    QCOMPARE(m_dialogs->entries.size(), 1);
    QCOMPARE(m_dialogs->entries.first().kind, QStringLiteral("confirm"));
    // Salutation and name appear in capitals: "Ibu" and "Sri Wahyuni" become "IBU SRI WAHYUNI".
    // The lines are separated by carriage returns alone.
    QCOMPARE(m_dialogs->entries.first().text,
             QStringLiteral(" TERIMA KASIH IBU SRI WAHYUNI\r BILA ANDA MEMILIKI MASUKAN SARAN DAN KRITIKAN ATAS PELAYANAN SIM INI \r"
                            " SILAHKAN MENGHUBUNGI STAFF LOKAVERI AGAR DAPAT DITINDAKLANJUTI DENGAN CEPAT \r"
                            "TEKAN OK BILA ANDA YAKIN INGIN KELUAR DARI APLIKASI INI  ?"));
    QVERIFY(main->isVisible());
    QVERIFY(FindMDIChild(main.get(), QStringLiteral("frmKRS")));
    QVERIFY(DM->ZDBConn->isConnected());
    QCOMPARE(m_ws->terminations, 0);
}

void TestShell::farewellOkDisconnectsAndEnds()
{
    auto main = makeMainWindow();
    main->show();
    DM->ZQueryRx->close();
    DM->ZQueryRx->setSql(QStringLiteral("select 1"));
    DM->ZQueryRx->open();
    // No answer is queued this time, and the scripted dialogs then count the question as agreed
    // to.
    QVERIFY(main->close());
    QVERIFY(!DM->ZDBConn->isConnected());
    QCOMPARE(m_ws->terminations, 1);
}

void TestShell::updateWithoutPatcherGivesNotice()
{
    auto main = makeMainWindow();
    main->menuItem(QStringLiteral("UpdateProgram1"))->trigger();
    QCOMPARE(m_dialogs->messages(), QStringList{QStringLiteral("PROGRAM PATCHER UNTUK UPDATE APLIKASI TIDAK DIKETEMUKAN !!! ")});
    QVERIFY(m_ws->started.isEmpty());
    QCOMPARE(m_ws->terminations, 0);
}

void TestShell::updateStartsPatcherAndEnds()
{
    auto main = makeMainWindow();
    // An empty file will do: only its presence is looked for, and the fake workstation notes the
    // path instead of starting it.
    QFile patcher(m_dir->path() + QStringLiteral("/patcher"));
    QVERIFY(patcher.open(QIODevice::WriteOnly));
    patcher.close();
    main->menuItem(QStringLiteral("UpdateProgram1"))->trigger();
    QCOMPARE(m_ws->started, QStringList{m_dir->path() + QStringLiteral("/patcher")});
    QCOMPARE(m_ws->terminations, 1);
    // The program ends without the farewell question; otherwise the update could be held up by a
    // Cancel.
    QVERIFY(m_dialogs->entries.isEmpty());
}

void TestShell::thumbnail_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("thumb");
    QTest::addColumn<QSize>("size");
    // Only the last extension is replaced, by "_thumb.JPG" in this letter case whatever the
    // original's: "a.b.jpg" becomes "a.b_thumb.JPG".
    QTest::newRow("plain") << "1234.jpg" << "1234_thumb.JPG" << QSize(150, 200);
    QTest::newRow("dotted name") << "a.b.jpg" << "a.b_thumb.JPG" << QSize(100, 100);
    QTest::newRow("upper-case extension") << "FOTO.JPEG" << "FOTO_thumb.JPG" << QSize(640, 480);
}

void TestShell::thumbnail()
{
    QFETCH(QString, file);
    QFETCH(QString, thumb);
    QFETCH(QSize, size);
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QString path = m_dir->path() + QLatin1Char('/') + file;
    QVERIFY(picture.save(path, "JPEG"));
    // The path is passed by reference: it goes in as the picture and comes back as the thumbnail.
    TfrmUtama::MakeThumbnail(path);
    QCOMPARE(path, m_dir->path() + QLatin1Char('/') + thumb);
    QImageReader reader(path);
    QCOMPARE(reader.format(), QByteArray("jpeg"));
    // Every thumbnail has this size whatever the shape of the picture: 150 by 200, 100 by 100 and
    // 640 by 480 all end as 200 by 265.
    QCOMPARE(reader.size(), QSize(200, 265));
}

void TestShell::thumbnailOfUnreadableFileFails()
{
    QString path = m_dir->path() + QStringLiteral("/broken.jpg");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("no picture");
    f.close();
    QVERIFY_THROWS_EXCEPTION(plat::Error, TfrmUtama::MakeThumbnail(path));
    // After a failure the caller still holds the path of the original, and no thumbnail file has
    // been left behind.
    QCOMPARE(path, m_dir->path() + QStringLiteral("/broken.jpg"));
    QVERIFY(!QFile::exists(m_dir->path() + QStringLiteral("/broken_thumb.JPG")));
}

void TestShell::macAddress_data()
{
    QTest::addColumn<QList<QByteArray>>("adapters");
    QTest::addColumn<QString>("address");
    // The first address that is not all zeros wins. If there are only zeros, they are returned in
    // the usual form; without an adapter the text is empty.
    const QByteArray zeros(6, '\0');
    const QByteArray first = QByteArray::fromHex("001a2b3c4d5e");
    const QByteArray second = QByteArray::fromHex("a0b1c2d3e4f5");
    QTest::newRow("first all zeros, second real") << QList<QByteArray>{zeros, second} << "A0-B1-C2-D3-E4-F5";
    QTest::newRow("first real") << QList<QByteArray>{first, second} << "00-1A-2B-3C-4D-5E";
    QTest::newRow("only zeros") << QList<QByteArray>{zeros} << "00-00-00-00-00-00";
    QTest::newRow("no adapter") << QList<QByteArray>{} << "";
}

void TestShell::macAddress()
{
    QFETCH(QList<QByteArray>, adapters);
    QFETCH(QString, address);
    auto main = makeMainWindow();
    // Set after the main window was made, so GetMacAddress() must ask the workstation at each call
    // rather than keep an earlier answer.
    m_ws->adapters = adapters;
    QCOMPARE(main->GetMacAddress(), address);
}

void TestShell::realAdaptersAreThoseWithSixByteAddresses()
{
    // The machine's own adapters: those with hardware addresses of six bytes or more, the
    // loopback's six zero bytes among them wherever the system gives it such an address.
    QFile loopback(QStringLiteral("/sys/class/net/lo/addr_len"));
    if (!loopback.open(QIODevice::ReadOnly) || loopback.readAll().trimmed() != "6")
        QSKIP("no loopback with a six-byte address here");
    // Without a workstation set, workstation() gives the machine's own. The fake is put back
    // before the checks, because a failed check returns at once and would leave the real one in
    // place.
    setWorkstation(nullptr);
    const QList<QByteArray> listed = workstation().adapterAddresses();
    setWorkstation(m_ws.get());
    QVERIFY(listed.contains(QByteArray(6, '\0')));
    for (const QByteArray &raw : listed)
        QVERIFY2(raw.size() >= 6, raw.toHex(':').constData());
}

void TestShell::fileVersionIsTheBuildsVersion()
{
    quint16 a = 0, b = 0, c = 0, d = 0;
    TfrmUtama::GetFileVersion(a, b, c, d);
    // The fourth number is read but not compared, so a different build number does not fail the
    // test.
    QCOMPARE(QStringLiteral("%1.%2.%3").arg(a).arg(b).arg(c), QStringLiteral("4.4.2"));
}

void TestShell::lockScreen_data()
{
    QTest::addColumn<QString>("loginPassword");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("unlocks");
    QTest::newRow("right") << "Ruvo2026" << "Ruvo2026" << true;
    QTest::newRow("wrong") << "Ruvo2026" << "Ruvo2025" << false;
    QTest::newRow("other letter case") << "Ruvo2026" << "ruvo2026" << false;
    // The pair of rows shows that an apostrophe is taken as part of the password: it neither
    // breaks the statement nor is dropped from the comparison.
    QTest::newRow("apostrophe") << "it's-mine" << "it's-mine" << true;
    QTest::newRow("apostrophe, wrong") << "it's-mine" << "its-mine" << false;
    QTest::newRow("blanks count") << "Ruvo2026" << "Ruvo2026 " << false;
}

void TestShell::lockScreen()
{
    QFETCH(QString, loginPassword);
    QFETCH(QString, typed);
    QFETCH(bool, unlocks);
    loginPasswordIs(loginPassword);
    TPasswordDlg dlg;
    QCOMPARE(gUnlocked, quint8(0));
    dlg.show();
    dlg.Password->setText(typed);
    // Return in the password field must act as the OK button does. A wrong password leaves the
    // dialog open with one message and does not end the program.
    QTest::keyClick(dlg.Password, Qt::Key_Return);
    QCOMPARE(dlg.isVisible(), !unlocks);
    QCOMPARE(gUnlocked, quint8(unlocks ? 1 : 0));
    QCOMPARE(m_dialogs->messages(), unlocks ? QStringList() : QStringList{QStringLiteral("PASSWORD SALAH, COBA LAGI !")});
    QCOMPARE(m_ws->terminations, 0);
}

void TestShell::lockScreenBlankPasswordDoesNothing()
{
    // The stored password is itself three blanks, so the second entry typed would match it. Blank
    // input must be passed over before any comparison, without a message and without unlocking.
    loginPasswordIs(QStringLiteral("   "));
    TPasswordDlg dlg;
    dlg.show();
    for (const char *typed : {"", "   "}) {
        dlg.Password->setText(QLatin1String(typed));
        dlg.OKBtn->click();
    }
    QVERIFY(dlg.isVisible());
    QVERIFY(m_dialogs->entries.isEmpty());
    QCOMPARE(gUnlocked, quint8(0));
}

void TestShell::lockScreenStaysOpenWhenClosed()
{
    TPasswordDlg dlg;
    dlg.show();
    // Closing the window, rejecting the dialog and pressing Escape are separate ways out of a
    // QDialog, and each must be refused; one left open would get round the lock without a
    // password.
    QVERIFY(!dlg.close());
    dlg.reject();
    QTest::keyClick(&dlg, Qt::Key_Escape);
    QVERIFY(dlg.isVisible());
}

void TestShell::lockScreenForgottenPasswordEndsProgram()
{
    TPasswordDlg dlg;
    dlg.show();
    dlg.Button1->click();
    QCOMPARE(m_dialogs->messages(),
             QStringList{QStringLiteral("SILAHKAN HUBUNGI LOKAVERI - REKTORAT UNTUK MENDAPATKAN PASSWORD BARU")});
    // The dialog counts as unlocked here without a password, which goes together with the end of
    // the program. The fake workstation only counts that end, so the code runs on and the state
    // can be checked.
    QCOMPARE(gUnlocked, quint8(1));
    QCOMPARE(m_ws->terminations, 1);
    QVERIFY(!dlg.isVisible());
}

void TestShell::aboutBoxShowsNameVersionAndEdition()
{
    auto main = makeMainWindow();
    m_dialogs->modalHandlers.insert(QStringLiteral("AboutBox"), [](QWidget *form) {
        auto *box = qobject_cast<TAboutBox *>(form);
        // A failed QVERIFY or QCOMPARE leaves with a plain return, which a lambda returning int
        // does not allow. The checks therefore sit in an inner lambda without a result; a failure
        // is still recorded, and the outer one returns its value.
        [&] {
            QVERIFY(box);
            QCOMPARE(box->ProductName->text(), QStringLiteral("RUVOLINTA") + QChar(0x2122));
            QCOMPARE(box->Version->text(), QStringLiteral("Versi 4.4.2"));
            // The about box and the login must show the same edition text, so a change to one has
            // to reach the other.
            QCOMPARE(box->lblEdisi->text(), frmLogin->lblEdisi->text());
            QVERIFY(box->lblEdisi->text().startsWith(QStringLiteral("Edisi  ")));
            QVERIFY(box->lblEdisi->text().endsWith(QStringLiteral(" Build 4.4.2.0")));
        }();
        return 1;
    });
    main->menuItem(QStringLiteral("TentangProgram"))->trigger();
    // The handler runs only if the form was shown under this name. Without this check a box that
    // never opened would pass, since none of the comparisons would have run.
    QCOMPARE(m_dialogs->entries.size(), 1);
    QCOMPARE(m_dialogs->entries.first().caption, QStringLiteral("AboutBox"));
}

// Supplies main() with a QApplication, which the widgets need. The moc file is included because
// the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestShell)
#include "test_shell.moc"
