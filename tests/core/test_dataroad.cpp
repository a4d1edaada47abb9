// The data road against a real server: connect on demand, the connection light, errors that
// reach the error dialog, a server restart between statements, snapshots, and the database's
// auxiliary functions.

#include "core/helpers.h"
#include "core/recordphoto.h"
#include "core/session.h"
#include "core/unitDM.h"
#include "platform/dberror.h"
#include "platform/guard.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/letgo.h"
#include "tests/support/linkcutter.h"
#include "tests/support/rawconnection.h"
#include "scratchdb/testdb.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

#include <signal.h>

using testsupport::TestDatabase;

// Runs the program's data module against a real test database, with a new database object and a
// new module for each test and data row. Statements go through the shared queries of the global DM
// over ZDBConn, whose connects and disconnects are recorded in m_lights, while m_db looks at the
// server apart from that connection to prepare data and to check what was stored. Closing a main
// query disconnects, closing the helper ZQueryRx does not, and a TDM::Hold puts the disconnect off
// until it ends. Later tests cut or freeze the link, then check values, snapshots and the
// database's own functions.
class TestDataRoad : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void lightGoesBusyFreeBusyFreeForTwoStatements();
    void helperQueryLeavesConnectionOpenUntilMainQueryCloses();
    void closingBothMainQueriesDisconnectsOnce();
    void holdKeepsOneSessionForARunOfStatements();
    void aConnectionLetGoIsHandedOnClean();
    void aConnectionLetGoIsNotHandedOnWhenItMustNotBe_data();
    void aConnectionLetGoIsNotHandedOnWhenItMustNotBe();
    void everyConnectionCarriesTheWaitLimits();
    void aServerThatStopsAnsweringIsGivenUp();
    void aLinkCutIsToldAsWhatBecameOfTheStatement_data();
    void aLinkCutIsToldAsWhatBecameOfTheStatement();
    void aPoolerThatFoundNoServerInItsWaitIsAskedOnceMore_data();
    void aPoolerThatFoundNoServerInItsWaitIsAskedOnceMore();
    void parametersAreBoundNeverPasted();
    void queryScalarKeepsOutputWhenNoRow();
    void statementErrorReachesErrorDialogAndProgramGoesOn();
    void snapshotRoundTrip();
    void bytesRoundTrip();
    void zeroEmptyParamsSparesFirst();
    void serverNowIsServerClock();
    void auxiliaryFunctions_data();
    void auxiliaryFunctions();
    void encrIsDeterministicReversibleAndKeyed();
    void romanNumeralsEqualThePlainDefinition();
    void aNameLookupOfNothingAnswersEmpty();
    void aPeriodNameWithoutItsSystemPrefersTheSemesterThenTheFirstSystem();

private:
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<TDM> m_dm;
    // The light's changes in the order they came: true for busy, false for free. One connect and
    // disconnect add the pair true, false.
    QList<bool> m_lights;
};

void TestDataRoad::init()
{
    m_db = std::make_unique<TestDatabase>();
    m_dm = std::make_unique<TDM>();
    DM = m_dm.get();
    m_db->configure(m_dm.get());
    m_lights.clear();
    // Connected after configure, so the list starts with what the test itself causes. The lambda
    // writes to m_lights, which outlives the module, since cleanup destroys the module first.
    connect(m_dm.get(), &TDM::connectionLightChanged, this, [this](bool busy) { m_lights << busy; });
}

void TestDataRoad::cleanup()
{
    m_dm.reset();
    m_db.reset();
    // The keeping time is a static setting, not part of the module, so a test that set it to 0 or
    // 1 would otherwise change how the following tests reuse sessions.
    plat::Connection::setKeepIdleSeconds(30);
}

using testsupport::runAndLetGo;

void TestDataRoad::lightGoesBusyFreeBusyFreeForTwoStatements()
{
    for (int i = 0; i < 2; ++i) {
        DM->ZQueryRs->close();
        DM->ZQueryRs->setSql(QStringLiteral("select f_namauniversitas from tbl_universitas"));
        DM->ZQueryRs->open();
        QCOMPARE(DM->ZQueryRs->field(QStringLiteral("f_namauniversitas")).asString(), QStringLiteral("UNIVERSITAS NUSANTARA RAYA"));
        DM->ZQueryRs->close();
    }
    // Exactly four entries also show that the close at the top of the loop, on a query that is not
    // open, adds nothing to the list.
    QCOMPARE(m_lights, (QList<bool>{true, false, true, false}));
    QVERIFY(!DM->ZDBConn->isConnected());
}

void TestDataRoad::helperQueryLeavesConnectionOpenUntilMainQueryCloses()
{
    DM->ZQueryRx->close();
    DM->ZQueryRx->setSql(QStringLiteral("select 1 as x"));
    DM->ZQueryRx->open();
    DM->ZQueryRx->close();
    // Rx has closed, yet no false has arrived: the light stays busy for as long as the connection
    // is up, not just while a query is open.
    QVERIFY(DM->ZDBConn->isConnected());
    QCOMPARE(m_lights, QList<bool>{true});

    // Rs runs on the connection Rx left open, so the final list holds one true, not two.
    DM->ZQueryRs->setSql(QStringLiteral("select 2"));
    DM->ZQueryRs->open();
    DM->ZQueryRs->close();
    QVERIFY(!DM->ZDBConn->isConnected());
    QCOMPARE(m_lights, (QList<bool>{true, false}));
}

void TestDataRoad::closingBothMainQueriesDisconnectsOnce()
{
    DM->ZQueryRs->setSql(QStringLiteral("select 1"));
    DM->ZQueryRs->open();
    DM->ZQueryRs2->setSql(QStringLiteral("select 2"));
    DM->ZQueryRs2->open();
    DM->ZQueryRx->setSql(QStringLiteral("select 3"));
    DM->ZQueryRx->open();
    DM->ZQueryRs->close();  // disconnect closes the others, whose close asks to disconnect again
    QVERIFY(!DM->ZQueryRs2->isActive());
    QVERIFY(!DM->ZQueryRx->isActive());
    QCOMPARE(m_lights, (QList<bool>{true, false}));
    // Rs2 was already closed by the disconnect, so this close must not report the connection free
    // a second time.
    DM->ZQueryRs2->close();
    QCOMPARE(m_lights, (QList<bool>{true, false}));
}

void TestDataRoad::holdKeepsOneSessionForARunOfStatements()
{
    // Returns the server process number, which stays the same for the life of a session, so equal
    // numbers mean the same session. The query is left open on return; callers that need it closed
    // do so themselves.
    auto backend = [] {
        DM->ZQueryRs->close();
        DM->ZQueryRs->setSql(QStringLiteral("select pg_backend_pid() as pid"));
        DM->ZQueryRs->open();
        return DM->ZQueryRs->field(QStringLiteral("pid")).asString();
    };
    {
        TDM::Hold outer;
        const QString first = backend();
        DM->ZQueryRs->close();
        {
            // Holds nest: the end of the inner one must not release the connection while the outer
            // one lives.
            TDM::Hold inner;
            QCOMPARE(backend(), first);
        }
        QVERIFY(DM->ZDBConn->isConnected());  // the outer hold still keeps it
        QCOMPARE(backend(), first);
        DM->ZQueryRs->close();
        // Rs has been closed several times by now, and under the hold none of these closes turned
        // the light to free.
        QCOMPARE(m_lights, QList<bool>{true});
    }
    // No query was open when the outer hold ended, so the hold itself had to disconnect.
    QVERIFY(!DM->ZDBConn->isConnected());
    QCOMPARE(m_lights, (QList<bool>{true, false}));

    // A hold ending while the general query is open leaves the disconnect to its close.
    {
        TDM::Hold hold;
        backend();
    }
    // Here the hold has ended with Rs still open. Disconnecting at that point would have taken the
    // open result from its reader.
    QVERIFY(DM->ZQueryRs->isActive());
    QVERIFY(DM->ZDBConn->isConnected());
    DM->ZQueryRs->close();
    QVERIFY(!DM->ZDBConn->isConnected());
}

void TestDataRoad::aConnectionLetGoIsHandedOnClean()
{
    plat::Connection::setKeepIdleSeconds(30);
    // The process number identifies the session on the server. It stays alive there for up to the
    // keeping time, although the program already counts as disconnected.
    const QString first = runAndLetGo(QStringLiteral("select pg_backend_pid()"));
    QVERIFY(!DM->ZDBConn->isConnected());

    // What the last user of the session left behind is gone for the next (a temporary table
    // where an installation gave the right to make one back).
    m_db->exec(QStringLiteral("grant temporary on database %1 to %2").arg(m_db->name(), TestDatabase::appUser()));
    // Three kinds of leftovers follow, a temporary table, a changed setting and an advisory lock.
    // All of them belong to the session, not to a transaction, so they would last until the
    // session ends or is cleaned.
    DM->ZQueryRx->setSql(QStringLiteral("create temp table leftover (x int)"));
    DM->ZQueryRx->execute();
    DM->ZQueryRx->setSql(QStringLiteral("set work_mem = '7MB'"));
    DM->ZQueryRx->execute();
    DM->ZQueryRx->setSql(QStringLiteral("select pg_advisory_lock(4711)"));
    DM->ZQueryRx->open();
    DM->ZQueryRx->close();
    // Closing Rx leaves the connection open, so it has to be let go explicitly.
    DM->ZDBConn->disconnectFromServer();

    // This must come first: on a new session the checks below would pass without any cleaning
    // having been done.
    QCOMPARE(runAndLetGo(QStringLiteral("select pg_backend_pid()")), first);
    QCOMPARE(runAndLetGo(QStringLiteral("select to_regclass('pg_temp.leftover') is null")), QStringLiteral("t"));
    QCOMPARE(runAndLetGo(QStringLiteral("select current_setting('work_mem') <> '7MB'")), QStringLiteral("t"));
    // This session's lock only: pg_locks shows the whole cluster, where other tests hold their own.
    QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from pg_locks l join pg_database d on d.oid = l.database "
                                         "where l.locktype = 'advisory' and l.objid = 4711 and d.datname = current_database()")),
             QStringLiteral("0"));
    // The settings the program connects with stay (dates are read day first).
    QCOMPARE(runAndLetGo(QStringLiteral("select current_setting('DateStyle')")), QStringLiteral("ISO, DMY"));
    QCOMPARE(runAndLetGo(QStringLiteral("select current_setting('application_name')")), QStringLiteral("ruvolinta"));
    // The light still shows each statement's connect and disconnect.
    QCOMPARE(m_lights.size(), 14);
    // The 14 entries are seven pairs: one for the first process number, one for the run that left
    // things behind, and five for the lookups after it. The work done through m_db adds none.
    QCOMPARE(m_lights.last(), false);
}

void TestDataRoad::aConnectionLetGoIsNotHandedOnWhenItMustNotBe_data()
{
    QTest::addColumn<QString>("situation");
    QTest::newRow("a transaction left open") << QStringLiteral("transaction");
    QTest::newRow("dropped by the server meanwhile") << QStringLiteral("dropped");
    QTest::newRow("kept for no time") << QStringLiteral("no keeping");
    QTest::newRow("kept longer than the setting") << QStringLiteral("expired");
    QTest::newRow("another password") << QStringLiteral("password");
}

void TestDataRoad::aConnectionLetGoIsNotHandedOnWhenItMustNotBe()
{
    QFETCH(QString, situation);
    // The time is set before the first session is let go, so in the "expired" case that session is
    // kept for one second only.
    plat::Connection::setKeepIdleSeconds(situation == QLatin1String("expired") ? 1 : 30);
    const QString first = runAndLetGo(QStringLiteral("select pg_backend_pid()"));

    if (situation == QLatin1String("transaction")) {
        // The transaction is opened by plain SQL and never ended, so the connection is let go with
        // an uncommitted insert in it. Handing the session on would let the next user commit or
        // lose work that is not theirs.
        DM->ZQueryRx->setSql(QStringLiteral("begin"));
        DM->ZQueryRx->execute();
        DM->ZQueryRx->setSql(QStringLiteral("insert into tbl_universitas (f_namauniversitas) values ('half done')"));
        DM->ZQueryRx->execute();
        DM->ZDBConn->disconnectFromServer();
    } else if (situation == QLatin1String("dropped")) {
        // pg_terminate_backend only signals the process, so the test waits until it has left
        // pg_stat_activity before asking for a connection again.
        m_db->exec(QStringLiteral("select pg_terminate_backend(%1)").arg(first));
        QTRY_COMPARE(m_db->scalar(QStringLiteral("select count(*) from pg_stat_activity where pid = %1").arg(first)), QStringLiteral("0"));
    } else if (situation == QLatin1String("no keeping")) {
        // The session was let go while the time was still 30, so setting 0 must also close one
        // that is already being kept.
        plat::Connection::setKeepIdleSeconds(0);
        QTRY_COMPARE(m_db->scalar(QStringLiteral("select count(*) from pg_stat_activity where pid = %1").arg(first)), QStringLiteral("0"));
    } else if (situation == QLatin1String("expired")) {
        // The program's clock closes it, with nothing else going on.
        QTRY_COMPARE_WITH_TIMEOUT(m_db->scalar(QStringLiteral("select count(*) from pg_stat_activity where pid = %1").arg(first)),
                                  QStringLiteral("0"), 5000);
    } else if (situation == QLatin1String("password")) {
        // A kept session was opened with the old password. Reusing it would hide that the new one
        // is wrong, so the attempt has to fail. The case ends here because the run below would
        // fail the same way.
        DM->ZDBConn->password = QStringLiteral("not the password");
        QVERIFY_THROWS_EXCEPTION(plat::DbError, runAndLetGo(QStringLiteral("select pg_backend_pid()")));
        return;
    }
    const QString next = runAndLetGo(QStringLiteral("select pg_backend_pid()"));
    QVERIFY(!next.isEmpty());
    QVERIFY(next != first);
    // Matters for the open transaction, whose insert must have been rolled back; in the other
    // cases nothing was inserted.
    QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from tbl_universitas where f_namauniversitas = 'half done'")), QStringLiteral("0"));
}

void TestDataRoad::everyConnectionCarriesTheWaitLimits()
{
    // Gives both limits as one text, lock limit first. The server prints a time in the largest
    // unit that fits it whole, so 120 seconds read "2min", and no limit reads "0".
    const QString limits = QStringLiteral("select current_setting('lock_timeout') || ' ' || current_setting('statement_timeout')");
    const QString pid = QStringLiteral("select pg_backend_pid()");
    QCOMPARE(runAndLetGo(limits), QStringLiteral("10s 2min"));  // the office defaults
    const QString first = runAndLetGo(pid);
    QCOMPARE(runAndLetGo(limits), QStringLiteral("10s 2min"));  // a kept one, cleaned by DISCARD ALL
    QCOMPARE(runAndLetGo(pid), first);

    // A batch call has the batch limit, for its own statements only, on the session it runs on.
    {
        // The hold keeps the runs on one session. Without it, letting go would clean the session
        // in between, and a batch limit left standing after its scope would go unnoticed.
        TDM::Hold oneSession;
        {
            const plat::Connection::BatchCalls batch(DM->ZDBConn);
            QCOMPARE(runAndLetGo(limits), QStringLiteral("10s 30min"));
        }
        QCOMPARE(runAndLetGo(limits), QStringLiteral("10s 2min"));
        {
            const plat::Connection::BatchCalls batch(DM->ZDBConn);
            QCOMPARE(runAndLetGo(limits), QStringLiteral("10s 30min"));
        }
    }
    // ... and a session let go in a batch comes back with the usual limit.
    QCOMPARE(runAndLetGo(limits), QStringLiteral("10s 2min"));
    // The same process number shows that the usual limit came back on the very session that ran
    // the batches, not on a new one.
    QCOMPARE(runAndLetGo(pid), first);

    // The settings of program.ini, on the photo component's own connection too; 0 is no limit.
    DM->ZDBConn->lockTimeoutSeconds = 3;
    DM->ZDBConn->statementTimeoutSeconds = 0;
    // The changed values count from the next statement on, although the session may be one kept
    // from before the change.
    QCOMPARE(runAndLetGo(limits), QStringLiteral("3s 0"));
    // The photo component does not use ZDBConn for its query, so its limits are checked apart.
    // Prepare is called after the limits were changed.
    RecordPhoto photo(QStringLiteral("tbl_mahasiswa"), QStringLiteral("f_mahasiswa_id"));
    photo.Prepare();
    photo.ZQuery->setSql(limits);
    photo.ZQuery->open();
    QCOMPARE(photo.ZQuery->field(0).asString(), QStringLiteral("3s 0"));
    photo.ZQuery->close();

    // The server ends a statement at the limit: the form's handler gets the refusal.
    DM->ZDBConn->statementTimeoutSeconds = 1;
    // The statement asks for five seconds under a limit of one. Reaching QFAIL would mean that the
    // limit never got to the server.
    try {
        runAndLetGo(QStringLiteral("select pg_sleep(5)"));
        QFAIL("the statement ran past its limit");
    } catch (const plat::DbError &e) {
        // 57014 is the SQLSTATE for a cancelled query. The session survives such a cancel, as the
        // next statement shows.
        QCOMPARE(e.sqlState(), QStringLiteral("57014"));
    }
    QCOMPARE(runAndLetGo(QStringLiteral("select 'alive'")), QStringLiteral("alive"));
}

// A server process that answers nothing at all (a frozen host) is given up shortly after the
// statement limit, instead of being waited for without end; the next statement connects anew.
void TestDataRoad::aServerThatStopsAnsweringIsGivenUp()
{
    DM->ZDBConn->statementTimeoutSeconds = 1;
    // Keeps the connection to the process whose number is read next, so the statement after the
    // stop goes to exactly that process.
    TDM::Hold oneSession;
    const QString pid = runAndLetGo(QStringLiteral("select pg_backend_pid()"));
    // Works only where the server runs on the same machine and the test may signal its processes.
    // A stopped process cannot enforce its own statement limit, so giving up has to come from the
    // program's side.
    QVERIFY(::kill(pid.toInt(), SIGSTOP) == 0);
    QElapsedTimer waited;
    waited.start();
    // Both ways out wake the process with SIGCONT before any check that may return from the test;
    // otherwise a stopped process would stay behind on the server.
    try {
        runAndLetGo(QStringLiteral("select 1"));
        ::kill(pid.toInt(), SIGCONT);
        QFAIL("a frozen server answered");
    } catch (const plat::DbError &e) {
        ::kill(pid.toInt(), SIGCONT);
        // 08006 is the SQLSTATE for a connection failure, unlike the 57014 of a statement the
        // server itself ended.
        QCOMPARE(e.sqlState(), QStringLiteral("08006"));
    }
    // The lower bound shows that the program waits well past the one-second limit, leaving a slow
    // server time to report the timeout itself; the upper bound shows that the wait ends.
    QVERIFY2(waited.elapsed() >= 10000 && waited.elapsed() < 20000, qPrintable(QString::number(waited.elapsed())));
    QVERIFY(!DM->ZDBConn->isConnected());
    // The hold is still alive here, so it must not tie the program to the dead link: a new session
    // is opened under it.
    const QString next = runAndLetGo(QStringLiteral("select pg_backend_pid()"));
    QVERIFY(!next.isEmpty() && next != pid);
}

namespace {
// For a write that may have been stored: it tells the person to reload and look before repeating.
// The three texts are compared word for word with the dialog's first paragraph, so a change of
// wording has to be made in both places.
const QString kNotKnown = QStringLiteral(
    "Server database tidak menjawab dan koneksi ditutup, sehingga hasil perintah tidak diketahui: perubahannya mungkin "
    "sudah tersimpan. Muat ulang datanya untuk memeriksa sebelum mengulang.");
// For a write that did not run; it tells the person to check the network and the server and then
// simply repeat.
const QString kRepeat =
    QStringLiteral("Koneksi ke server database gagal atau terputus. Periksa jaringan dan server database, lalu ulangi.");
// For a pooler that cut the connection after too long a wait for a turn; it asks for a short wait
// and a repeat.
const QString kPoolerFull = QStringLiteral(
    "Pooler koneksi server database sedang penuh: workstation ini terlalu lama menunggu giliran dan diputus oleh "
    "pooler. Tunggu sebentar, lalu ulangi; bila sering terjadi, minta administrator memperbesar pool pooler-nya.");

// A table of the test's own writes; its sequence counts the times a write reached a server.
void createWriteTable(const TestDatabase &db)
{
    // A rollback does not take back a number drawn from a sequence, so the sequence shows that a
    // write ran even when its row is gone. The application user needs usage on it because the
    // serial default draws from it on insert.
    db.exec(QStringLiteral("create table uji_kirim (n serial primary key, isi text not null); "
                           "grant select, insert on uji_kirim to %1; grant usage on sequence uji_kirim_n_seq to %1")
                .arg(TestDatabase::appUser()));
}
} // namespace

// A link cut where a network may cut it: what the person reads says what became of the write, so
// that repeating it never stores it twice, and a write that cannot have run is sent once more.
void TestDataRoad::aLinkCutIsToldAsWhatBecameOfTheStatement_data()
{
    QTest::addColumn<QString>("cut");
    QTest::addColumn<QString>("sentence");  // empty: no message
    QTest::addColumn<int>("stored");
    // The server has committed and its answer is lost on the way. One row is stored, so a silent
    // second sending would make it two.
    QTest::newRow("after the server's answer to the commit") << "answer" << kNotKnown << 1;
    QTest::newRow("while idle, and no new link") << "idle, refused" << kRepeat << 0;
    // The link was dead before the insert was sent, so it is sent on a new link without a message,
    // and exactly one row results.
    QTest::newRow("while idle, a new link taken") << "idle" << QString() << 1;
}

void TestDataRoad::aLinkCutIsToldAsWhatBecameOfTheStatement()
{
    QFETCH(QString, cut);
    QFETCH(QString, sentence);
    QFETCH(int, stored);
    createWriteTable(*m_db);
    // The cutter stands between the program and the server, and ZDBConn is pointed at it. m_db was
    // set up before that and is not redirected, so it can still count rows after the cut.
    testsupport::LinkCutter cutter(TestDatabase::host(), TestDatabase::port());
    DM->ZDBConn->host = QStringLiteral("127.0.0.1");
    DM->ZDBConn->port = cutter.port();
    testsupport::ScriptedDialogs dialogs;
    // Keeps the link made by the first statement, so the insert starts on the very link that is
    // cut.
    TDM::Hold oneLink;
    QCOMPARE(CallServerFunction(QStringLiteral("select 'up'")), QStringLiteral("up"));
    if (cut == QLatin1String("answer")) {
        // Armed after the first statement has had its answer, so the next answer is the insert's.
        cutter.cutAfterTheNextAnswer();
    } else {
        // In the "refused" case the argument is true and a new link is not to be had, so sending
        // the insert again cannot succeed either.
        cutter.cutNow(cut.contains(QLatin1String("refused")));
        QTest::qWait(100);  // the program's end of the link has seen it closed
    }
    // runGuarded turns a thrown error into the error dialog, so the test sees the text a person
    // would see.
    plat::runGuarded([] { ExecuteStatement(QStringLiteral("insert into uji_kirim (isi) values ('sekali')")); });
    QCOMPARE(dialogs.errors().size(), sentence.isEmpty() ? 0 : 1);
    // Only the part before the first blank line is compared; what follows it may differ from run
    // to run.
    if (!sentence.isEmpty())
        QCOMPARE(dialogs.errors().first().section(QStringLiteral("\n\n"), 0, 0), sentence);
    // Confirms that the cut fell after an answer in that case and in no other; otherwise the texts
    // above could match for the wrong reason.
    QCOMPARE(cutter.cutAfterAnswer(), cut == QLatin1String("answer") ? 1 : 0);
    QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from uji_kirim")), QString::number(stored));
}

// Through a transaction pool of one server with a short wait limit (tests/pooler/): a pooler that
// found no server for the statement in its wait limit never gave it to one, so it goes once more
// on a new connection, and the person hears of it only when that fails too; a pooler's cut after
// the statement reached a server is a lost answer like any other, and nothing is sent again.
void TestDataRoad::aPoolerThatFoundNoServerInItsWaitIsAskedOnceMore_data()
{
    QTest::addColumn<double>("held");   // seconds the pool's server is held by another client; 0: not
    QTest::addColumn<double>("sleep");  // seconds the statement runs on the server
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<int>("ran");  // times the write reached a server
    QTest::addColumn<int>("stored");
    // The other client's 3.5 seconds outlast the first wait but not the second, so the write runs
    // once, on the second try, and no message appears.
    QTest::newRow("cut in the wait, a server free for the second") << 3.5 << 0.0 << QString() << 1 << 1;
    // Nine seconds outlast both waits. The write never reached a server, so the sequence is
    // untouched and the person is asked to repeat.
    QTest::newRow("cut in the wait twice") << 9.0 << 0.0 << kPoolerFull << 0 << 0;
    // No other client is involved; the statement itself runs too long and is cut on the server.
    // Its sequence number was drawn, so it ran once, but the row was never committed. A second
    // sending would show as 2.
    QTest::newRow("cut after it reached a server") << 0.0 << 12.0 << kNotKnown << 1 << 0;
}

void TestDataRoad::aPoolerThatFoundNoServerInItsWaitIsAskedOnceMore()
{
    QFETCH(double, held);
    QFETCH(double, sleep);
    QFETCH(QString, sentence);
    QFETCH(int, ran);
    QFETCH(int, stored);
    bool set = false;
    const int port = qEnvironmentVariableIntValue("RUV_TEST_SHORT_WAIT_POOLER_PORT", &set);
    // The flag is false when the variable is missing or is not a number; the test is then skipped,
    // not failed.
    if (!set)
        QSKIP("needs the pooler with a short wait limit of tests/pooler/");
    const QString host = qEnvironmentVariable("RUV_APP_PGHOST");
    createWriteTable(*m_db);
    DM->ZDBConn->host = host;
    DM->ZDBConn->port = port;
    testsupport::ScriptedDialogs dialogs;
    TDM::Hold oneLink;
    // Opens the program's link to the pooler beforehand. In a transaction pool the server is free
    // again after this statement, so the other client can take it.
    QCOMPARE(CallServerFunction(QStringLiteral("select 'up'")), QStringLiteral("up"));
    std::optional<testsupport::RawConnection> other;
    if (held > 0) {
        other.emplace(m_db->name(), TestDatabase::appUser(), TestDatabase::appPassword(), host, port);
        // Sent without waiting for the result. The explicit transaction keeps the pool's single
        // server for the whole sleep.
        other->send(QStringLiteral("begin; select pg_sleep(%1); commit").arg(held));
        // Waits until the sleep is seen running, so the insert surely finds the server taken. This
        // query does not count itself, since its own text starts with "select count".
        QTRY_COMPARE(m_db->scalar(QStringLiteral("select count(*) from pg_stat_activity where datname = current_database() "
                                                 "and query like 'begin; select pg_sleep%'")),
                     QStringLiteral("1"));
    }
    plat::runGuarded([&] {
        // pg_sleep returns void, whose text is empty, so the stored value is still 'sekali' while
        // the statement lasts as long as asked.
        ExecuteStatement(QStringLiteral("insert into uji_kirim (n, isi) values (nextval('uji_kirim_n_seq'), "
                                        "'sekali' || pg_sleep(%1)::text)")
                             .arg(sleep));
    });
    // Lets the other client's transaction finish before the results are read.
    if (other)
        other->result();
    QCOMPARE(dialogs.errors().size(), sentence.isEmpty() ? 0 : 1);
    if (!sentence.isEmpty())
        QCOMPARE(dialogs.errors().first().section(QStringLiteral("\n\n"), 0, 0), sentence);
    // A fresh sequence and one used once both show last_value 1; is_called tells them apart.
    // Unused gives 1 and false, read as 0; after one draw it gives 1 and true, read as 1.
    QCOMPARE(m_db->scalar(QStringLiteral("select case when is_called then last_value else 0 end from uji_kirim_n_seq")),
             QString::number(ran));
    QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from uji_kirim")), QString::number(stored));
}

void TestDataRoad::parametersAreBoundNeverPasted()
{
    // Pasted into the statement, the quote would end the literal and the rest would run as SQL.
    // Bound as a value, it is stored as it stands.
    const QString hostile = QStringLiteral("x'); drop table tbl_version; --");
    // The second value has a colon inside a quoted literal, which must not be taken for a
    // parameter name.
    DM->ZQueryRs->setSql(QStringLiteral("insert into tbl_universitas (f_namauniversitas, f_alamatreport) values (:nama, ':not a param')"));
    DM->ZQueryRs->param(QStringLiteral("nama")).setValue(hostile);
    DM->ZQueryRs->execute();
    QCOMPARE(DM->ZQueryRs->rowsAffected(), 1);
    QCOMPARE(m_db->scalar(QStringLiteral("select f_alamatreport from tbl_universitas where f_namauniversitas = 'x''); drop table tbl_version; --'")),
             QStringLiteral(":not a param"));
    // Parameters keep their values when the SQL is set again, and unknown names are refused.
    DM->ZQueryRs->setSql(QStringLiteral("select count(*) from tbl_universitas where f_namauniversitas = :nama"));
    // nama was not set again after the new SQL, so a count of 1 shows that its value was carried
    // over.
    DM->ZQueryRs->open();
    QCOMPARE(DM->ZQueryRs->field(0).asInteger(), 1);
    DM->ZQueryRs->close();
    QVERIFY_THROWS_EXCEPTION(plat::Error, DM->ZQueryRs->param(QStringLiteral("nope")));
    // An unset parameter is NULL, an empty one the empty text.
    DM->ZQueryRs->setSql(QStringLiteral("select :a is null, :b = ''"));
    // A null QString set on purpose is sent as empty text, while :a, which is never set, goes as
    // NULL. Code that wants NULL must leave the parameter unset.
    DM->ZQueryRs->param(QStringLiteral("b")).setAsString(QString());
    DM->ZQueryRs->open();
    QVERIFY(DM->ZQueryRs->field(0).asBoolean());
    QVERIFY(DM->ZQueryRs->field(1).asBoolean());
    DM->ZQueryRs->close();
}

void TestDataRoad::queryScalarKeepsOutputWhenNoRow()
{
    QString out = QStringLiteral("before");
    // No row matches, so the variable keeps what it held. Callers must give it a sensible value
    // first, because nothing else tells them that the row was missing.
    QueryScalar(QStringLiteral("select f_version from tbl_version where f_application = :a"), out, {{QStringLiteral("a"), QStringLiteral("none")}});
    QCOMPARE(out, QStringLiteral("before"));
    QueryScalar(QStringLiteral("select f_version from tbl_version where f_application = :a"), out, {{QStringLiteral("a"), QStringLiteral("staff")}});
    QCOMPARE(out, QStringLiteral("4.4.2"));
    // Neither lookup, with or without a row, may leave ZQueryRe open.
    QVERIFY(!DM->ZQueryRe->isActive());
}

void TestDataRoad::statementErrorReachesErrorDialogAndProgramGoesOn()
{
    testsupport::ScriptedDialogs dialogs;
    QPushButton button;
    int reachedAfterError = 0;
    // The handler runs as a button's slot. connectGuarded catches what it throws and shows it,
    // since Qt does not support exceptions passing through its signal delivery.
    plat::connectGuarded(&button, &QPushButton::clicked, &button, [&] {
        DM->ZQueryRs->setSql(QStringLiteral("update tbl_universitas set f_alamatreport = 'written'"));
        DM->ZQueryRs->execute();
        // Inserts the smallest existing code a second time, which breaks the table's unique key
        // whatever codes the table holds, as long as it has a row.
        DM->ZQueryRs->setSql(QStringLiteral("insert into tbl_kelas (f_kode) select min(f_kode) from tbl_kelas"));
        DM->ZQueryRs->execute();  // duplicate key: the handler ends here
        ++reachedAfterError;
    });
    button.click();
    QCOMPARE(reachedAfterError, 0);
    QCOMPARE(dialogs.errors().size(), 1);
    QVERIFY2(dialogs.errors().first().contains(QStringLiteral("duplicate key")), qPrintable(dialogs.errors().first()));
    // What the first statement wrote stays written, and the next statement works.
    QCOMPARE(m_db->scalar(QStringLiteral("select string_agg(distinct f_alamatreport, ',') from tbl_universitas")), QStringLiteral("written"));
    // The failed insert must not leave the connection in a state that refuses further statements.
    QString out;
    QueryScalar(QStringLiteral("select 'alive'"), out);
    QCOMPARE(out, QStringLiteral("alive"));

    // Without a guard the error reaches the caller as an exception with its SQLSTATE; 22P02 stands
    // for text that cannot be read as the wanted type.
    try {
        DM->ZQueryRs->setSql(QStringLiteral("select cint8('abc')"));
        DM->ZQueryRs->open();
        QFAIL("no error");
    } catch (const plat::DbError &e) {
        QCOMPARE(e.sqlState(), QStringLiteral("22P02"));
    }
}

void TestDataRoad::snapshotRoundTrip()
{
    QTemporaryDir dir;
    // File names are simply appended to this path, so it has to end with a slash.
    gCdsDir = dir.path() + QLatin1Char('/');
    DM->ZQueryRs->close();
    // Covers an integer, a text, a number with one NULL and a date. For g = 3 this gives "nama 3",
    // 4.5 and 2026-01-04; for g = 2 the number is NULL.
    DM->ZQueryRs->setSql(QStringLiteral("select g as n, 'nama ' || g as nama, case when g = 2 then null else g * 1.5 end as nilai, "
                                        "date '2026-01-01' + g as tgl from generate_series(1, 3) g where g <= :upto"));
    DM->ZQueryRs->param(QStringLiteral("upto")).setValue(3);
    // The query has its SQL and parameter but is not open: SaveSnapshot runs it, writes the file
    // and leaves the connection closed.
    DM->SaveSnapshot(QStringLiteral("uji.cds"));
    QVERIFY(!DM->ZDBConn->isConnected());

    plat::ClientDataset report;
    report.loadFromFile(gCdsDir + QStringLiteral("uji.cds"));
    QCOMPARE(report.recordCount(), 3);
    QCOMPARE(report.fieldName(1), QStringLiteral("nama"));
    QCOMPARE(report.fieldType(0), plat::FieldType::Integer);
    // Record numbers start at 0, so 1 is the row with g = 2, the one with the NULL.
    report.setRecNo(1);
    QVERIFY(report.field(QStringLiteral("nilai")).isNull());
    QCOMPARE(report.field(QStringLiteral("nama")).asString(), QStringLiteral("nama 2"));
    report.setRecNo(2);
    QCOMPARE(report.field(QStringLiteral("nilai")).asFloat(), 4.5);
    QCOMPARE(report.field(QStringLiteral("tgl")).asDate(), QDate(2026, 1, 4));

    QFile bad(gCdsDir + QStringLiteral("bad.cds"));
    // A file with foreign content and a missing file must both raise an error, not pass for an
    // empty report.
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("not a dataset");
    bad.close();
    QVERIFY_THROWS_EXCEPTION(plat::Error, report.loadFromFile(bad.fileName()));
    QVERIFY_THROWS_EXCEPTION(plat::Error, report.loadFromFile(gCdsDir + QStringLiteral("missing.cds")));
}

void TestDataRoad::bytesRoundTrip()
{
    QByteArray photo;
    // Runs through all byte values, zero included, so a route that treats the data as text would
    // cut or change it.
    for (int i = 0; i < 1000; ++i)
        photo.append(char(i % 256));
    // One named parameter is used twice and needs to be set once. The double colon of the casts
    // must not be read as the start of another name.
    DM->ZQueryRs->setSql(QStringLiteral("select :foto::bytea as foto, length(:foto::bytea) as n"));
    DM->ZQueryRs->param(QStringLiteral("foto")).setValue(photo);
    DM->ZQueryRs->open();
    // The length is counted on the server, so a loss on the way there is told apart from one on
    // the way back.
    QCOMPARE(DM->ZQueryRs->field(QStringLiteral("n")).asInteger(), 1000);
    QCOMPARE(DM->ZQueryRs->field(QStringLiteral("foto")).asBytes(), photo);
    DM->ZQueryRs->close();
}

void TestDataRoad::zeroEmptyParamsSparesFirst()
{
    DM->ZQueryRs->setSql(QStringLiteral("select :first, :second, :third, :fourth"));
    DM->ZQueryRs->param(QStringLiteral("first")).setAsString(QString());
    DM->ZQueryRs->param(QStringLiteral("second")).setAsString(QString());
    DM->ZQueryRs->param(QStringLiteral("third")).setAsString(QStringLiteral("x"));
    // An empty or unset parameter becomes "0", except the first in the statement, which stays
    // empty. Here second is empty and fourth was never set, and both turn to "0", while third
    // keeps its "x".
    ZeroEmptyParams(*DM->ZQueryRs);
    DM->ZQueryRs->open();
    QCOMPARE(DM->ZQueryRs->field(0).asString(), QString());
    QCOMPARE(DM->ZQueryRs->field(1).asString(), QStringLiteral("0"));
    QCOMPARE(DM->ZQueryRs->field(2).asString(), QStringLiteral("x"));
    QCOMPARE(DM->ZQueryRs->field(3).asString(), QStringLiteral("0"));
    DM->ZQueryRs->close();
}

void TestDataRoad::serverNowIsServerClock()
{
    const QDateTime now = ServerNow();
    QVERIFY(now.isValid());
    // Two minutes allow for clocks that differ a little, while a time zone mix-up, off by a whole
    // hour or so, still fails.
    QVERIFY(qAbs(now.secsTo(QDateTime::currentDateTime())) < 120);
    QVERIFY(!DM->ZQueryRx->isActive());
}

void TestDataRoad::auxiliaryFunctions_data()
{
    QTest::addColumn<QString>("expr");
    QTest::addColumn<QString>("result");
    QTest::newRow("cint2 of text") << "cint2('7')::text" << "7";
    QTest::newRow("cint8 of empty") << "cint8('')::text" << "0";
    QTest::newRow("cint4 of blanks") << "cint4('  ')::text" << "0";
    QTest::newRow("cint of null") << "cint(null::text)::text" << "0";
    // A decimal text is rounded, not cut off: 2.5 becomes 3.
    QTest::newRow("cint of decimal") << "cint('2.5')::text" << "3";
    QTest::newRow("cint4 of a column") << "cint4(5::smallint)::text" << "5";
    QTest::newRow("cnullstr null") << "cnullstr(null)" << "";
    QTest::newRow("cnullstr value") << "cnullstr('A')" << "A";
    QTest::newRow("cnulldate null") << "cnulldate(null::date)" << "";
    QTest::newRow("cnulldate") << "cnulldate(date '2026-02-03')" << "03/02/2026";
    QTest::newRow("chari 1") << "chari(1)" << "Senin";
    QTest::newRow("chari 7") << "chari(7)" << "Minggu";
    QTest::newRow("chari text") << "chari(' 5 ')" << "Jumat";
    // Days run from 1 for Senin (Monday) to 7 for Minggu (Sunday). A number outside that range
    // gives empty text, not an error.
    QTest::newRow("chari out of range") << "chari(9)" << "";
    QTest::newRow("chari day name passes") << "chari('Selasa')" << "Selasa";
    QTest::newRow("cromawi 4") << "cromawi(4)" << "IV";
    QTest::newRow("cromawi 14") << "cromawi(cint4('14'))" << "XIV";
    QTest::newRow("cromawi 0") << "cromawi(0)" << "";
}

void TestDataRoad::auxiliaryFunctions()
{
    QFETCH(QString, expr);
    QFETCH(QString, result);
    // QueryScalar leaves its output alone when no row comes, so this start value keeps the cases
    // that expect empty text from passing by accident.
    QString out = QStringLiteral("<none>");
    QueryScalar(QStringLiteral("select ") + expr, out);
    QCOMPARE(out, result);
}

void TestDataRoad::encrIsDeterministicReversibleAndKeyed()
{
    QString a, b, back;
    // Holds a quote and a character outside ASCII, so both quoting and encoding are tried on the
    // way there and back.
    const QString secret = QStringLiteral("rah'asia ✓");
    QueryScalar(QStringLiteral("select encr(:p)"), a, {{QStringLiteral("p"), secret}});
    QueryScalar(QStringLiteral("select encr(:p)"), b, {{QStringLiteral("p"), secret}});
    QCOMPARE(a, b);
    QVERIFY(a != secret);
    QueryScalar(QStringLiteral("select decr(encr(:p))"), back, {{QStringLiteral("p"), secret}});
    QCOMPARE(back, secret);
    // The key lives in the database's settings: another key gives another cipher text.
    m_db->exec(QStringLiteral("update sys_setting set f_nilai = encode(gen_random_bytes(24), 'hex') where f_nama = 'encr_key'"));
    // Same text under the new key. Values encrypted before a key change are therefore no longer
    // equal to newly encrypted ones.
    QString c;
    QueryScalar(QStringLiteral("select encr(:p)"), c, {{QStringLiteral("p"), secret}});
    QVERIFY(c != a);
    // Text that cannot be decrypted gives NULL instead of an error. The coalesce makes that NULL
    // visible, and the start value "x" shows that an answer really came.
    QString garbage = QStringLiteral("x");
    QueryScalar(QStringLiteral("select coalesce(decr('not cipher text'), 'null')"), garbage);
    QCOMPARE(garbage, QStringLiteral("null"));
}

QTEST_MAIN(TestDataRoad)
namespace {
// Builds the numeral greedily: the table runs from large to small with the subtractive pairs in
// between, and each symbol is added for as long as its value still fits. 1994 gives M, then CM for
// 900, XC for 90 and IV for 4: MCMXCIV.
QString plainRoman(int n)
{
    // Outside 1 to 3999 the answer is empty, which the server function has to match.
    if (n < 1 || n > 3999)
        return {};
    static const std::pair<int, const char *> table[] = {{1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"},
                                                         {90, "XC"},  {50, "L"},   {40, "XL"},  {10, "X"},   {9, "IX"},
                                                         {5, "V"},    {4, "IV"},   {1, "I"}};
    QString r;
    for (const auto &[value, symbol] : table)
        for (; n >= value; n -= value)
            r += QLatin1String(symbol);
    return r;
}
} // namespace

void TestDataRoad::romanNumeralsEqualThePlainDefinition()
{
    QStringList expected;
    // The range goes past both ends, so -1, 0, 4000 and 4001 appear with nothing after the equals
    // sign.
    for (int n = -1; n <= 4001; ++n)
        expected << QString::number(n) + QLatin1Char('=') + plainRoman(n);
    QCOMPARE(m_db->scalar(QStringLiteral("select string_agg(n || '=' || cromawi(n), ',' order by n) "
                                         "from generate_series(-1, 4001) n"))
                 .split(QLatin1Char(',')),
             expected);
}

// Every lookup whose whole body is "the value of the row with this key, else a text" answers ''
// when no row has the key; the catalogue names them, so a new one is checked too.
void TestDataRoad::aNameLookupOfNothingAnswersEmpty()
{
    // Builds one call per matching function, with a NULL cast to each argument's type so that the
    // server can pick the right overload, for example name(NULL::bigint). The pattern accepts
    // whatever quoted text the function falls back on, so one that answers something other than
    // empty is found here, not passed over.
    const QStringList calls = m_db->scalar(QStringLiteral(
        "select string_agg(p.proname || '(' || (select string_agg('NULL::' || format_type(t, NULL), ',') "
        "from unnest(p.proargtypes) t) || ')', ';' order by p.oid::regprocedure::text) "
        "from pg_proc p join pg_namespace n on n.oid = p.pronamespace "
        "where n.nspname = 'public' and p.pronargs >= 1 and p.prorettype = 'text'::regtype "
        "and p.provolatile in ('s', 'i') "
        "and p.prosrc ~* '^\\s*SELECT coalesce\\(\\(SELECT .*\\), ''[^'']*''\\)\\s*;?\\s*$'")).split(QLatin1Char(';'));
    // Guards against a pattern that has stopped matching, which would leave the loop with nothing
    // to check.
    QVERIFY2(calls.size() > 50, qPrintable(calls.join(QLatin1Char(' '))));
    QStringList notEmpty;
    for (const QString &call : calls) {
        // NULL would read as empty text and slip through, so it is given a visible form.
        const QString answer = m_db->scalar(QStringLiteral("select coalesce(%1, '<null>')").arg(call));
        if (!answer.isEmpty())
            notEmpty << call + QStringLiteral(" = ") + answer;
    }
    QCOMPARE(notEmpty.join(QStringLiteral("; ")), QString());
}

// A semester code alone names the plain semester system's period when it has the code, else
// the period of the first system (by code) that has it.
void TestDataRoad::aPeriodNameWithoutItsSystemPrefersTheSemesterThenTheFirstSystem()
{
    // Adds two systems beside those the database already has, so that several of them share the
    // same semester codes.
    m_db->exec(QStringLiteral("insert into tbl_jenisperkuliahan (f_kode, f_nama) values ('C', 'Catur'), ('Q', 'Kuartal')"));
    // For code 4 the Q row is inserted before the C row, for code 5 after it. The expected answer
    // is C both times, so insertion order cannot be what decides.
    m_db->exec(QStringLiteral("insert into tbl_detailjenisperkuliahan (f_kodejenis, f_kode, f_nama) values "
                              "('Q', 1, 'Kuartal I'), ('Q', 2, 'Kuartal II'), ('Q', 3, 'Kuartal III'), "
                              "('Q', 4, 'Kuartal IV'), ('C', 1, 'Catur I'), ('C', 2, 'Catur II'), ('C', 3, 'Catur III'), "
                              "('C', 4, 'Catur IV'), ('C', 5, 'Catur V'), ('Q', 5, 'Kuartal V')"));
    // States the rule in plain SQL as a reference: system A's name if it has the code, else the
    // name from the smallest other system code that has it, else empty.
    const QString plain = QStringLiteral(
        "select string_agg(k || '=' || coalesce((select f_nama from tbl_detailjenisperkuliahan where f_kode = k and "
        "f_kodejenis = 'A'), (select f_nama from tbl_detailjenisperkuliahan where f_kode = k and f_kodejenis = "
        "(select min(f_kodejenis) from tbl_detailjenisperkuliahan where f_kode = k and f_kodejenis <> 'A')), ''), ',' "
        "order by k) from generate_series(0, 6) k");
    const QString server = QStringLiteral("select string_agg(k || '=' || fn_semester(k::bigint), ',' order by k) "
                                          "from generate_series(0, 6) k");
    QCOMPARE(m_db->scalar(server), m_db->scalar(plain));
    // Fixed names guard against both queries being wrong alike. Codes 1 and 2 come from A; code 3
    // comes from a system already there that sorts before C; 4 and 5 come from C; 0 and 6 belong
    // to no system and stay empty.
    QCOMPARE(m_db->scalar(server), QStringLiteral("0=,1=Ganjil,2=Genap,3=Trimester III,4=Catur IV,5=Catur V,6="));
}

#include "test_dataroad.moc"
