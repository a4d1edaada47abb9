// A statement the server holds (a row another session locks, pg_sleep) keeps the program alive:
// the windows paint, input made meanwhile is dropped rather than replayed, timers wait for the
// end, a wait window with "Batal" shows after about a second, and "Batal" ends the statement on
// the server with its own sentence. A server that answers nothing is given up after the grace of
// program.ini.

#include "core/folders.h"
#include "core/helpers.h"
#include "core/profiles.h"
#include "core/session.h"
#include "core/unitDM.h"
#include "platform/dberror.h"
#include "platform/guard.h"
#include "platform/serverwait.h"
#include "tests/support/notingcall.h"
#include "tests/support/rawconnection.h"
#include "tests/support/waitingperson.h"
#include "tests/support/scripteddialogs.h"
#include "scratchdb/testdb.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <optional>
#include <signal.h>

using testsupport::TestDatabase;

namespace {

const QString kCancelled = QStringLiteral("Perintah dibatalkan oleh pengguna; perubahan dari perintah ini tidak disimpan.");
const QString kOutcomeUnknown =
    QStringLiteral("Server database tidak menjawab dan koneksi ditutup, sehingga hasil perintah tidak diketahui: "
                   "perubahannya mungkin sudah tersimpan. Muat ulang datanya untuk memeriksa sebelum mengulang.");

// When "Batal" is pressed, against the moment the held statement answers.
enum class CancelMoment { WellBefore, Together, JustAfter, WellAfter };

// Holds every cancel request of the program until the test lets it go: before it is sent (the
// statement's answer still calls it off), or once it is being sent (the session waits for it).
class HeldCancels {
public:
    enum Where { BeforeSending, WhileSending };
    explicit HeldCancels(Where where = BeforeSending) : m_where(where)
    {
        auto hold = [go = m_go, sending = m_sending] {
            sending->release();
            go->acquire();
        };
        if (m_where == BeforeSending)
            plat::Connection::setBeforeCancelConnects(hold);
        else
            plat::Connection::setWhileCancelSending(hold);
    }
    ~HeldCancels()
    {
        plat::Connection::setBeforeCancelConnects({});
        plat::Connection::setWhileCancelSending({});
        m_go->release(100);  // none stays held after the test
    }
    void letGo() { m_go->release(); }
    // A request has reached the hold.
    bool reached() { return m_sending->tryAcquire(); }

private:
    Where m_where;
    std::shared_ptr<QSemaphore> m_go = std::make_shared<QSemaphore>();
    std::shared_ptr<QSemaphore> m_sending = std::make_shared<QSemaphore>();
};

// Counts the paint events a widget gets.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// "Simpan" writes a row of tbl_universitas; both buttons count their clicks.
void countClicks(QPushButton *save, QWidget *saveWindow, int &saves, QPushButton *other, QWidget *otherWindow, int &otherClicks)
{
    plat::connectGuarded(save, &QPushButton::clicked, saveWindow, [&saves] {
        ++saves;
        ExecuteStatement(QStringLiteral("update tbl_universitas set f_alamatreport = 'ditulis'"));
    });
    plat::connectGuarded(other, &QPushButton::clicked, otherWindow, [&otherClicks] { ++otherClicks; });
}

QString sentenceOf(const QString &text) { return text.section(QStringLiteral("\n\n"), 0, 0); }

} // namespace

Q_DECLARE_METATYPE(CancelMoment)

class TestServerWait : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void aHeldStatementShowsTheWaitWindowAndBatalEndsIt();
    void batalReachesOnlyTheStatementItWasPressedFor_data();
    void batalReachesOnlyTheStatementItWasPressedFor();
    void aCancelNotThroughWithinTheGraceLeavesTheOutcomeUnknownAndTheServerEndsTheStatement();
    void batalThroughAFullPoolReachesOnlyItsOwnStatement_data();
    void batalThroughAFullPoolReachesOnlyItsOwnStatement();
    void theWaitWindowCannotBeMinimisedAway();
    void aHeldCallThatOpensAModalDialogRunsAlone();
    void aHandlerInsideTheWaitThatLetsTheConnectionGoWaitsForTheAnswer();
    void aTimerDuringAWaitRunsAfterIt();
    void aQueuedCallDuringAWaitRunsAfterItOnce();
    void aBatchCallWaitsInTheSameWindow();
    void theGiveUpGraceComesFromProgramIni();
    void connectingIsAWaitLikeAnyOther_data();
    void connectingIsAWaitLikeAnyOther();

private:
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<TDM> m_dm;
    std::unique_ptr<testsupport::ScriptedDialogs> m_dialogs;
};

void TestServerWait::init()
{
    ResetSessionState();
    m_db = std::make_unique<TestDatabase>();
    m_dm = std::make_unique<TDM>();
    DM = m_dm.get();
    m_db->configure(DM);
    m_dialogs = std::make_unique<testsupport::ScriptedDialogs>();
}

void TestServerWait::cleanup()
{
    m_dialogs.reset();
    m_dm.reset();
    DM = nullptr;
    m_db.reset();
}

void TestServerWait::aHeldStatementShowsTheWaitWindowAndBatalEndsIt()
{
    // The window that saves, and another one with a button of its own.
    QWidget form;
    form.setWindowTitle(QStringLiteral("Simpan"));
    auto *layout = new QVBoxLayout(&form);
    auto *edit = new QLineEdit(QStringLiteral("awal"), &form);
    auto *label = new QLabel(QStringLiteral("satu"), &form);
    auto *save = new QPushButton(QStringLiteral("Simpan"), &form);
    layout->addWidget(edit);
    layout->addWidget(label);
    layout->addWidget(save);
    form.resize(400, 200);
    QWidget other;
    auto *otherButton = new QPushButton(QStringLiteral("Lain"), &other);
    other.move(500, 0);
    int saves = 0;
    int otherClicks = 0;
    countClicks(save, &form, saves, otherButton, &other, otherClicks);
    other.show();
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    PaintCounter painted;
    form.installEventFilter(&painted);

    // Another session holds the row; the program's lock wait is longer than this test.
    DM->ZDBConn->lockTimeoutSeconds = 60;
    const QString before = m_db->scalar(QStringLiteral("select string_agg(coalesce(f_alamatreport, '-'), ',') from tbl_universitas"));
    testsupport::RawConnection holder(m_db->name());
    holder.run(QStringLiteral("begin"));
    holder.run(QStringLiteral("select 1 from tbl_universitas for update"));

    QElapsedTimer clock;
    qint64 windowAt = -1, batalAt = -1;
    int paintsBeforeUpdate = -1, paintsWhileWaiting = -1;
    bool clickedElsewhere = false, typed = false, grabsDiffer = false, windowOverForm = false;
    testsupport::WaitingPerson person([&] {
        const qint64 now = clock.elapsed();
        if (!clickedElsewhere && now > 300) {
            // Before the wait window: only the program itself keeps input away.
            QTest::mouseClick(otherButton, Qt::LeftButton);
            QTest::mouseClick(save, Qt::LeftButton);
            QTest::keyClicks(edit, QStringLiteral("xyz"));
            clickedElsewhere = true;
            return false;
        }
        QWidget *w = plat::ServerWait::window();
        if (!w || !w->isVisible())
            return false;
        if (windowAt < 0) {
            windowAt = now;
            windowOverForm = w->parentWidget() == &form;
            paintsBeforeUpdate = painted.paints;
            label->setText(QStringLiteral("dua"));  // needs a repaint of the form
            const QImage first = form.grab().toImage();
            label->setText(QStringLiteral("tiga"));
            grabsDiffer = form.grab().toImage() != first;
            return false;
        }
        if (paintsWhileWaiting < 0) {
            if (painted.paints == paintsBeforeUpdate)
                return false;
            paintsWhileWaiting = painted.paints;
            // Once the window is up, as well.
            QTest::mouseClick(otherButton, Qt::LeftButton);
            QTest::keyClicks(edit, QStringLiteral("abc"));
            typed = true;
            return false;
        }
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("btnBatal")), Qt::LeftButton);
        batalAt = now;
        return true;
    });
    clock.start();
    QTest::mouseClick(save, Qt::LeftButton);
    const qint64 sentenceAt = clock.elapsed();
    QCoreApplication::processEvents();

    QVERIFY2(windowAt >= 900 && windowAt < 2500, qPrintable(QString::number(windowAt)));
    QVERIFY(windowOverForm);
    QVERIFY2(paintsWhileWaiting > paintsBeforeUpdate, "the form was not painted during the wait");
    QVERIFY(grabsDiffer);
    QVERIFY(typed);
    QVERIFY(batalAt > 0);
    QVERIFY2(sentenceAt - batalAt < 1000, qPrintable(QString::number(sentenceAt - batalAt)));
    qInfo("wait window after %.1f s; from \"Batal\" to the sentence %.2f s", windowAt / 1000.0,
          (sentenceAt - batalAt) / 1000.0);
    QCOMPARE(m_dialogs->errors().size(), 1);
    QCOMPARE(sentenceOf(m_dialogs->errors().first()), kCancelled);
    // Nothing that was clicked or typed meanwhile ran, then or afterwards.
    QCOMPARE(saves, 1);
    QCOMPARE(otherClicks, 0);
    QCOMPARE(edit->text(), QStringLiteral("awal"));
    QVERIFY(!plat::ServerWait::window());

    // The statement was undone on the server, and the next one works.
    holder.run(QStringLiteral("rollback"));
    QCOMPARE(m_db->scalar(QStringLiteral("select string_agg(coalesce(f_alamatreport, '-'), ',') from tbl_universitas")), before);
    QString out;
    QueryScalar(QStringLiteral("select 'alive'"), out);
    QCOMPARE(out, QStringLiteral("alive"));
}

void TestServerWait::batalReachesOnlyTheStatementItWasPressedFor_data()
{
    QTest::addColumn<CancelMoment>("moment");
    QTest::newRow("cancel well before the answer") << CancelMoment::WellBefore;
    QTest::newRow("cancel and answer together") << CancelMoment::Together;
    QTest::newRow("cancel just after the answer, during the reload") << CancelMoment::JustAfter;
    QTest::newRow("cancel well after the answer") << CancelMoment::WellAfter;
}

// A save, then the list reload that follows it, as a form does. The cancel's connection is held
// by the test until the moment of the row; the save ends either cancelled and undone with the
// user's sentence, or stored and reported stored, and no other statement is ever cancelled.
void TestServerWait::batalReachesOnlyTheStatementItWasPressedFor()
{
    QFETCH(CancelMoment, moment);
    QWidget form;
    auto *save = new QPushButton(QStringLiteral("Simpan"), &form);
    form.resize(300, 100);
    bool saved = false, reloaded = false;
    plat::connectGuarded(save, &QPushButton::clicked, &form, [&] {
        ExecuteStatement(QStringLiteral("update tbl_universitas set f_alamatreport = 'ditulis'"));
        saved = true;
        QString out;
        QueryScalar(QStringLiteral("select count(*)::text from tbl_universitas, pg_sleep(0.6)"), out);
        reloaded = !out.isEmpty();
    });
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    DM->ZDBConn->lockTimeoutSeconds = 60;
    const QString sql = QStringLiteral("select string_agg(coalesce(f_alamatreport, '-'), ',') from tbl_universitas");
    const QString before = m_db->scalar(sql);
    HeldCancels cancels;
    testsupport::RawConnection holder(m_db->name());
    holder.run(QStringLiteral("begin"));
    holder.run(QStringLiteral("select 1 from tbl_universitas for update"));
    bool held = true, pressed = false;
    const auto release = [&] {
        if (std::exchange(held, false))
            holder.run(QStringLiteral("rollback"));
    };
    testsupport::WaitingPerson person([&] {
        if (!pressed) {
            QWidget *w = plat::ServerWait::window();
            if (!w || !w->isVisible())
                return false;
            QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("btnBatal")), Qt::LeftButton);
            pressed = true;
            if (moment == CancelMoment::Together)
                release();
            if (moment == CancelMoment::WellBefore || moment == CancelMoment::Together)
                cancels.letGo();
            else
                release();
            return moment != CancelMoment::JustAfter;
        }
        if (!saved)
            return false;
        cancels.letGo();  // the reload runs meanwhile
        return true;
    });
    QTest::mouseClick(save, Qt::LeftButton);
    release();
    QVERIFY(pressed);
    if (moment == CancelMoment::WellAfter)
        cancels.letGo();
    // The statement after it, on the same session, while the cancel may still be on its way.
    QString next;
    plat::runGuarded([&] { QueryScalar(QStringLiteral("select 'next' from pg_sleep(0.5)"), next); });

    const QStringList errors = m_dialogs->errors();
    const QString after = m_db->scalar(sql);
    qInfo("%s", qPrintable(QStringLiteral("saved %1, reloaded %2, dialogs: %3")
                               .arg(saved).arg(reloaded).arg(errors.join(QStringLiteral(" | ")))));
    if (moment == CancelMoment::WellBefore) {
        QVERIFY(!saved);
    } else if (moment != CancelMoment::Together) {
        QVERIFY(saved);
    }
    if (saved) {
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
        QVERIFY(reloaded);
        QVERIFY(after != before && after.contains(QStringLiteral("ditulis")));
    } else {
        QCOMPARE(errors.size(), 1);
        QCOMPARE(sentenceOf(errors.first()), kCancelled);
        QCOMPARE(after, before);
    }
    QCOMPARE(next, QStringLiteral("next"));
}

// The cancel request is still being sent when the grace after "Batal" has passed (a pooler that
// holds it, a server that does not take it): the person is told that the outcome is not known,
// and why, and the server, seeing the program close the connection, ends the statement and undoes it.
void TestServerWait::aCancelNotThroughWithinTheGraceLeavesTheOutcomeUnknownAndTheServerEndsTheStatement()
{
    DM->ZDBConn->lockTimeoutSeconds = 60;
    DM->ZDBConn->noAnswerGraceSeconds = 1;
    QWidget form;
    auto *save = new QPushButton(QStringLiteral("Simpan"), &form);
    plat::connectGuarded(save, &QPushButton::clicked, &form,
                         [] { ExecuteStatement(QStringLiteral("update tbl_universitas set f_alamatreport = 'ditulis'")); });
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QString sql = QStringLiteral("select string_agg(coalesce(f_alamatreport, '-'), ',') from tbl_universitas");
    const QString before = m_db->scalar(sql);
    QString pid;
    QueryScalar(QStringLiteral("select pg_backend_pid()"), pid);
    HeldCancels cancels(HeldCancels::WhileSending);
    testsupport::RawConnection holder(m_db->name());
    holder.run(QStringLiteral("begin"));
    holder.run(QStringLiteral("select 1 from tbl_universitas for update"));
    bool pressed = false;
    testsupport::WaitingPerson person([&] {
        QWidget *w = plat::ServerWait::window();
        if (!w || !w->isVisible())
            return false;
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("btnBatal")), Qt::LeftButton);
        pressed = true;
        return true;
    });
    QTest::mouseClick(save, Qt::LeftButton);
    QVERIFY(pressed);
    QVERIFY(cancels.reached());
    QCOMPARE(m_dialogs->errors().size(), 1);
    const QString text = m_dialogs->errors().first();
    QCOMPARE(sentenceOf(text), kOutcomeUnknown);
    QVERIFY2(text.contains(QStringLiteral("Perintah tidak dapat dibatalkan: permintaan pembatalan belum sampai ke server "
                                          "database dalam 1 detik")),
             qPrintable(text));
    QVERIFY(!DM->ZDBConn->isConnected());
    // The server ends the statement of the client that is gone while the row is still held.
    QTRY_COMPARE_WITH_TIMEOUT(m_db->scalar(QStringLiteral("select count(*) from pg_stat_activity where pid = %1").arg(pid)),
                              QStringLiteral("0"), 5000);
    cancels.letGo();  // late, to a session that is gone
    holder.run(QStringLiteral("rollback"));
    QCOMPARE(m_db->scalar(sql), before);
}

void TestServerWait::batalThroughAFullPoolReachesOnlyItsOwnStatement_data()
{
    QTest::addColumn<bool>("heldPastTheGrace");
    QTest::newRow("another client queued, the cancel held while being sent past the grace") << true;
    QTest::newRow("the pool full, the program's own session in it") << false;
}

// Through PgBouncer in session mode with a pool of two, one server taken by another client and
// the other by the program: "Batal" needs no free place in the pool, and a cancel that is late
// (the statement answered meanwhile, and the program gave its session up after the grace, so
// the pooler handed that server process to a client queued for it) never ends that client's
// statement.
void TestServerWait::batalThroughAFullPoolReachesOnlyItsOwnStatement()
{
    QFETCH(bool, heldPastTheGrace);
    bool set = false;
    const int port = qEnvironmentVariableIntValue("RUV_TEST_HELD_POOLER_PORT", &set);
    if (!set)
        QSKIP("needs a pooler with a small pool (tests/pooler/)");
    const QString host = qEnvironmentVariable("RUV_APP_PGHOST");
    DM->ZDBConn->disconnectFromServer();
    plat::Connection::closeIdleConnections();
    DM->ZDBConn->host = host;
    DM->ZDBConn->port = port;
    DM->ZDBConn->lockTimeoutSeconds = 60;
    // Long enough for the held save to answer within it after "Batal".
    DM->ZDBConn->noAnswerGraceSeconds = heldPastTheGrace ? 3 : 1;
    auto client = [&] {
        return std::make_unique<testsupport::RawConnection>(m_db->name(), TestDatabase::appUser(),
                                                            TestDatabase::appPassword(), host, port);
    };
    QWidget form;
    auto *save = new QPushButton(QStringLiteral("Simpan"), &form);
    // Held: a save the server answers by itself 1.8 s on, after "Batal"; else one that waits for a held row.
    const QString saveSql = heldPastTheGrace
        ? QStringLiteral("with w as (select pg_sleep(1.8)) update tbl_universitas set f_alamatreport = 'ditulis' from w")
        : QStringLiteral("update tbl_universitas set f_alamatreport = 'ditulis'");
    plat::connectGuarded(save, &QPushButton::clicked, &form, [&] { ExecuteStatement(saveSql); });
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QString sql = QStringLiteral("select string_agg(coalesce(f_alamatreport, '-'), ',') from tbl_universitas");
    const QString before = m_db->scalar(sql);

    TDM::Hold oneSession;
    QString pid;
    QueryScalar(QStringLiteral("select pg_backend_pid()"), pid);  // the first connect, checked on a free pool
    auto other = client();
    other->run(QStringLiteral("select 1"));
    std::unique_ptr<testsupport::RawConnection> queued;
    if (heldPastTheGrace) {
        queued = client();
        queued->send(QStringLiteral("select pg_sleep(1.5), 'antre'"));
    }
    std::optional<testsupport::RawConnection> holder;
    if (!heldPastTheGrace) {
        holder.emplace(m_db->name());
        holder->run(QStringLiteral("begin"));
        holder->run(QStringLiteral("select 1 from tbl_universitas for update"));
    }
    HeldCancels cancels(HeldCancels::WhileSending);
    if (!heldPastTheGrace)
        cancels.letGo();
    bool pressed = false;
    testsupport::WaitingPerson person([&] {
        QWidget *w = plat::ServerWait::window();
        if (!w || !w->isVisible())
            return false;
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("btnBatal")), Qt::LeftButton);
        pressed = true;
        return true;
    });
    QTest::mouseClick(save, Qt::LeftButton);
    QVERIFY(pressed);
    const QStringList errors = m_dialogs->errors();
    if (!heldPastTheGrace) {
        holder->run(QStringLiteral("rollback"));
        QCOMPARE(errors.size(), 1);
        QCOMPARE(sentenceOf(errors.first()), kCancelled);
        QCOMPARE(m_db->scalar(sql), before);
        QString next;
        QueryScalar(QStringLiteral("select 'next'"), next);
        QCOMPARE(next, QStringLiteral("next"));
        return;
    }
    // The save answered by itself while its cancel was held: stored, and said so (nothing); the
    // session, which the cancel may still reach, is not used again.
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
    QVERIFY(m_db->scalar(sql).contains(QStringLiteral("ditulis")));
    QVERIFY(!DM->ZDBConn->isConnected());
    QVERIFY(cancels.reached());
    // The queued client now runs on that server process; then the late cancel goes, and a place
    // in the pool frees up for a request that would need one.
    QTRY_COMPARE_WITH_TIMEOUT(m_db->scalar(QStringLiteral("select count(*) from pg_stat_activity where pid = %1 and "
                                                          "state = 'active' and query like '%%antre%%'")
                                               .arg(pid)),
                              QStringLiteral("1"), 5000);
    cancels.letGo();
    other.reset();
    try {
        queued->result();
    } catch (const std::exception &e) {
        QFAIL(qPrintable(QStringLiteral("the queued client's statement was ended: ") + QString::fromUtf8(e.what())));
    }
}

// The window manager may minimise or maximise a window by itself; the wait window comes back
// as it was, "Batal" in reach.
void TestServerWait::theWaitWindowCannotBeMinimisedAway()
{
    bool flagsWithout = false, restored = false, minimised = false;
    testsupport::WaitingPerson person([&] {
        QWidget *w = plat::ServerWait::window();
        if (!w || !w->isVisible())
            return false;
        if (!minimised) {
            const Qt::WindowFlags f = w->windowFlags();
            flagsWithout = !(f & Qt::WindowMinimizeButtonHint) && !(f & Qt::WindowMaximizeButtonHint)
                && (f & Qt::CustomizeWindowHint);
            w->setWindowState(Qt::WindowMinimized);
            minimised = true;
            return false;
        }
        if (w->windowState() != Qt::WindowNoState)
            return false;
        restored = true;
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("btnBatal")), Qt::LeftButton);
        return true;
    });
    plat::runGuarded([] {
        QString out;
        QueryScalar(QStringLiteral("select 'late' from pg_sleep(30)"), out);
    });
    QVERIFY(flagsWithout);
    QVERIFY(restored);
    QCOMPARE(m_dialogs->errors().size(), 1);
    QCOMPARE(sentenceOf(m_dialogs->errors().first()), kCancelled);
}

// A call posted for later that opens a modal dialog (an error box, say) keeps the calls posted
// after it waiting until it has ended: they run one at a time, in order, even then.
void TestServerWait::aHeldCallThatOpensAModalDialogRunsAlone()
{
    QStringList order;
    QObject context;
    plat::postCall(&context, [&] {
        order << QStringLiteral("first opens");
        // One more comes due while its dialog is open.
        plat::postCall(&context, [&] { order << QStringLiteral("third"); });
        QDialog box;
        QTimer::singleShot(300, &box, &QDialog::accept);
        box.exec();
        order << QStringLiteral("first closes");
    });
    plat::postCall(&context, [&] { order << QStringLiteral("second"); });
    QString out;
    QueryScalar(QStringLiteral("select 'held' from pg_sleep(0.3)"), out);
    order << out;
    QTRY_COMPARE(order.size(), 5);
    QTest::qWait(100);
    QCOMPARE(order, (QStringList{QStringLiteral("held"), QStringLiteral("first opens"), QStringLiteral("first closes"),
                                 QStringLiteral("second"), QStringLiteral("third")}));
}

// A handler that Qt runs inside a statement's wait (a queued call) and that lets the connection
// go does not pull it from under the wait: the statement is answered, and the connection closes
// after it.
void TestServerWait::aHandlerInsideTheWaitThatLetsTheConnectionGoWaitsForTheAnswer()
{
    bool ranInside = false;
    QMetaObject::invokeMethod(
        this,
        [&] {
            ranInside = plat::ServerWait::waiting();
            DM->ZQueryRs->close();
            DM->ZDBConn->disconnectFromServer();
        },
        Qt::QueuedConnection);
    TDM::Hold oneSession;
    QString out;
    QueryScalar(QStringLiteral("select 'answered' from pg_sleep(0.5)"), out);
    QVERIFY(ranInside);
    QCOMPARE(out, QStringLiteral("answered"));
    QVERIFY(!DM->ZDBConn->isConnected());
    QCOMPARE(m_dialogs->errors(), QStringList());
    QueryScalar(QStringLiteral("select 'again'"), out);
    QCOMPARE(out, QStringLiteral("again"));
}

// A timer that asks for a statement while another one is waited for runs after it, on the same
// connection, never in between.
void TestServerWait::aTimerDuringAWaitRunsAfterIt()
{
    QStringList order;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setInterval(200);
    plat::connectGuarded(&timer, &QTimer::timeout, &timer,
                         testsupport::notingCall(order, QStringLiteral("timer starts"), QStringLiteral("select 'timer'")));
    timer.start();
    QString out;
    QueryScalar(QStringLiteral("select 'held' from pg_sleep(0.8)"), out);
    order << out;
    QTRY_COMPARE(order.size(), 3);
    QCOMPARE(order, (QStringList{QStringLiteral("held"), QStringLiteral("timer starts"), QStringLiteral("timer")}));
    QCOMPARE(m_dialogs->errors(), QStringList());
    QVERIFY(!timer.isActive());
}

// Calls posted just before a statement come due inside its wait: they run after it, once each,
// in the order posted, and their own statements are answered; one whose object is gone does
// not run.
void TestServerWait::aQueuedCallDuringAWaitRunsAfterItOnce()
{
    QStringList order;
    QObject context;
    auto gone = std::make_unique<QObject>();
    plat::postCall(&context, testsupport::notingCall(order, QStringLiteral("first"), QStringLiteral("select 'its own'")));
    plat::postCall(gone.get(), [&] { order << QStringLiteral("gone"); });
    plat::postCall(&context, [&] { order << QStringLiteral("second"); });
    gone.reset();
    QString out;
    QueryScalar(QStringLiteral("select 'held' from pg_sleep(0.5)"), out);
    order << out;
    QTRY_COMPARE(order.size(), 4);
    QTest::qWait(100);
    QCOMPARE(order, (QStringList{QStringLiteral("held"), QStringLiteral("first"), QStringLiteral("its own"),
                                 QStringLiteral("second")}));
    QCOMPARE(m_dialogs->errors(), QStringList());
}

void TestServerWait::aBatchCallWaitsInTheSameWindow()
{
    bool seen = false;
    testsupport::WaitingPerson person([&] {
        if (QWidget *w = plat::ServerWait::window())
            seen = w->isVisible() && w->findChild<QPushButton *>(QStringLiteral("btnBatal"));
        return seen;
    });
    const plat::Connection::BatchCalls batch(DM->ZDBConn);
    QString out;
    QueryScalar(QStringLiteral("select 'posted' from pg_sleep(1.4)"), out);
    QCOMPARE(out, QStringLiteral("posted"));
    QVERIFY(seen);
}

// A server process that answers nothing at all is given up the grace of program.ini after the
// statement limit, with the program's own words; "Batal" does not wait longer than the grace.
void TestServerWait::theGiveUpGraceComesFromProgramIni()
{
    QTemporaryDir dir;
    const QString saved = gLibraryDir;
    gLibraryDir = dir.path() + QLatin1Char('/');
    QFile ini(gLibraryDir + QStringLiteral("program.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[database]\nstatement-timeout-seconds=1\nno-answer-grace-seconds=1\n");
    ini.close();
    ReadActiveProfile(DM);
    gLibraryDir = saved;
    m_db->configure(DM);  // back to the test database; the limits stay as read
    QCOMPARE(DM->ZDBConn->noAnswerGraceSeconds, 1);
    QCOMPARE(ReadProgramSettings(QStringLiteral("/nonexistent/")).noAnswerGraceSeconds, 10);

    TDM::Hold oneSession;
    QString pid;
    QueryScalar(QStringLiteral("select pg_backend_pid()"), pid);
    QVERIFY(::kill(pid.toInt(), SIGSTOP) == 0);
    QElapsedTimer waited;
    waited.start();
    try {
        QString out;
        QueryScalar(QStringLiteral("select 1"), out);
        ::kill(pid.toInt(), SIGCONT);
        QFAIL("a frozen server answered");
    } catch (const plat::DbError &e) {
        ::kill(pid.toInt(), SIGCONT);
        QCOMPARE(e.sqlState(), QStringLiteral("08006"));
        QCOMPARE(e.message(), QStringLiteral("Server database tidak menjawab dalam 2 detik; koneksi ditutup."));
    }
    QVERIFY2(waited.elapsed() >= 2000 && waited.elapsed() < 4000, qPrintable(QString::number(waited.elapsed())));
    QVERIFY(!DM->ZDBConn->isConnected());
}

void TestServerWait::connectingIsAWaitLikeAnyOther_data()
{
    QTest::addColumn<bool>("throughHeldPool");
    QTest::newRow("a server that takes the connection and says nothing") << false;
    QTest::newRow("a pooler whose pool another client holds") << true;
}

// Opening a connection and sending its settings keep the windows alive and take no input, as a
// statement does, and "Batal" of the wait window abandons the attempt.
void TestServerWait::connectingIsAWaitLikeAnyOther()
{
    QFETCH(bool, throughHeldPool);
    std::vector<std::unique_ptr<testsupport::RawConnection>> holders;
    int silent = -1;
    const auto closeSilent = qScopeGuard([&] {
        if (silent >= 0)
            ::close(silent);
    });
    DM->ZDBConn->disconnectFromServer();
    plat::Connection::closeIdleConnections();
    if (throughHeldPool) {
        bool set = false;
        const int port = qEnvironmentVariableIntValue("RUV_TEST_HELD_POOLER_PORT", &set);
        if (!set)
            QSKIP("needs a pooler with a small pool (tests/pooler/)");
        DM->ZDBConn->host = qEnvironmentVariable("RUV_APP_PGHOST");
        DM->ZDBConn->port = port;
        // Every server session of its pool taken by another client (in a transaction, so in
        // either pool mode).
        for (int i = 0; i < 2; ++i) {
            holders.push_back(std::make_unique<testsupport::RawConnection>(
                m_db->name(), TestDatabase::appUser(), TestDatabase::appPassword(), DM->ZDBConn->host, port));
            holders.back()->run(QStringLiteral("begin"));
            holders.back()->run(QStringLiteral("select 1"));
        }
    } else {
        // A listening socket that nobody answers on: the connection is taken, its greeting never comes.
        silent = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        QVERIFY(::bind(silent, reinterpret_cast<sockaddr *>(&addr), len) == 0 && ::listen(silent, 4) == 0
                && ::getsockname(silent, reinterpret_cast<sockaddr *>(&addr), &len) == 0);
        DM->ZDBConn->host = QStringLiteral("127.0.0.1");
        DM->ZDBConn->port = ntohs(addr.sin_port);
    }
    DM->ZDBConn->connectTimeoutSeconds = 60;  // it is "Batal" that ends it

    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    auto *edit = new QLineEdit(QStringLiteral("awal"), &form);
    auto *save = new QPushButton(QStringLiteral("Simpan"), &form);
    auto *otherButton = new QPushButton(QStringLiteral("Lain"), &form);
    layout->addWidget(edit);
    layout->addWidget(save);
    layout->addWidget(otherButton);
    int saves = 0;
    int otherClicks = 0;
    countClicks(save, &form, saves, otherButton, &form, otherClicks);
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));

    QElapsedTimer clock;
    qint64 windowAt = -1, batalAt = -1;
    bool clicked = false;
    testsupport::WaitingPerson person([&] {
        QWidget *w = plat::ServerWait::window();
        if (!w || !w->isVisible())
            return false;
        if (windowAt < 0) {
            windowAt = clock.elapsed();
            return false;
        }
        if (!clicked) {
            QTest::mouseClick(otherButton, Qt::LeftButton);
            QTest::mouseClick(save, Qt::LeftButton);
            QTest::keyClicks(edit, QStringLiteral("xyz"));
            clicked = true;
            return false;
        }
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("btnBatal")), Qt::LeftButton);
        batalAt = clock.elapsed();
        return true;
    });
    clock.start();
    QTest::mouseClick(save, Qt::LeftButton);
    const qint64 sentenceAt = clock.elapsed();
    QCoreApplication::processEvents();

    QVERIFY2(windowAt >= 900 && windowAt < 2500, qPrintable(QString::number(windowAt)));
    QVERIFY(batalAt > 0);
    QVERIFY2(sentenceAt - batalAt < 1000, qPrintable(QString::number(sentenceAt - batalAt)));
    QCOMPARE(m_dialogs->errors().size(), 1);
    QCOMPARE(sentenceOf(m_dialogs->errors().first()), kCancelled);
    QVERIFY(!DM->ZDBConn->isConnected());
    QCOMPARE(saves, 1);
    QCOMPARE(otherClicks, 0);
    QCOMPARE(edit->text(), QStringLiteral("awal"));
    QVERIFY(!plat::ServerWait::window());
    QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from tbl_universitas where f_alamatreport = 'ditulis'")),
             QStringLiteral("0"));
}

QTEST_MAIN(TestServerWait)
#include "test_serverwait.moc"
