// What every session of the program carries (day-first dates, the lock and statement limits,
// the acting user and workstation) reaches the server as plain settings after connecting, so it
// holds on a direct connection and behind a connection pooler in session mode alike
// (tests/pooler/ runs this test through PgBouncer): on a new session, on a kept one after
// DISCARD ALL, and in the audit columns; a lock wait ends with its sentence on either road.
// Behind a pooler in transaction mode (tests/pooler/ starts one too) the program refuses to work.

#include "core/helpers.h"
#include "core/session.h"
#include "core/unitDM.h"
#include "platform/connection.h"
#include "platform/guard.h"
#include "tests/support/rawconnection.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/letgo.h"
#include "scratchdb/testdb.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QSet>
#include <QtTest>

#include <atomic>
#include <thread>
#include <vector>

using testsupport::TestDatabase;

class TestSessionSettings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void eachSettingOnNewAndKeptSessions_data();
    void eachSettingOnNewAndKeptSessions();
    void whatALastUserLeftIsGoneAndTheSettingsStay();
    void theActingUserStampsTheAuditColumns();
    void aLockWaitEndsWithItsSentence();
    void aPoolerThatDoesNotKeepTheSessionIsRefusedInWords();
    void aBusyTransactionPoolRefusesEveryConnectAndLeavesNoSettingBehind();
    void aFullSessionPoolRefusesTheFirstConnectAndLaterOnesCostNoCheck();

private:
    static QString runAndLetGo(const QString &sql) { return testsupport::runAndLetGo(sql); }
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<TDM> m_dm;
};

void TestSessionSettings::init()
{
    ResetSessionState();
    m_db = std::make_unique<TestDatabase>();
    m_dm = std::make_unique<TDM>();
    DM = m_dm.get();
    m_db->configure(DM);
    plat::Connection::setKeepIdleSeconds(30);
    gUserName = QStringLiteral("siti r");
    gComputerName = QStringLiteral("WS BAAK\\07");
    DM->ZDBConn->lockTimeoutSeconds = 7;
    DM->ZDBConn->statementTimeoutSeconds = 95;
}

void TestSessionSettings::cleanup()
{
    m_dm.reset();
    DM = nullptr;
    m_db.reset();
    ResetSessionState();
}

void TestSessionSettings::eachSettingOnNewAndKeptSessions_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("shown");
    QTest::newRow("date style") << "DateStyle" << "ISO, DMY";
    QTest::newRow("lock limit") << "lock_timeout" << "7s";
    QTest::newRow("statement limit") << "statement_timeout" << "95s";
    QTest::newRow("acting user") << "ruvolinta.pengguna" << "siti r";
    QTest::newRow("workstation") << "ruvolinta.komputer" << "WS BAAK\\07";
    QTest::newRow("program name") << "application_name" << "ruvolinta";
}

void TestSessionSettings::eachSettingOnNewAndKeptSessions()
{
    QFETCH(QString, setting);
    QFETCH(QString, shown);
    // SHOW through the program's own road (a quoted name: the custom ones have a dot).
    const QString show = QStringLiteral("show \"%1\"").arg(setting);
    plat::Connection::closeIdleConnections();
    QCOMPARE(runAndLetGo(show), shown);  // a new session
    const QString pid = runAndLetGo(QStringLiteral("select pg_backend_pid()"));
    QCOMPARE(runAndLetGo(show), shown);  // the kept one, after DISCARD ALL
    QCOMPARE(runAndLetGo(QStringLiteral("select pg_backend_pid()")), pid);
}

void TestSessionSettings::whatALastUserLeftIsGoneAndTheSettingsStay()
{
    const QString pid = runAndLetGo(QStringLiteral("select pg_backend_pid()"));
    DM->ZQueryRx->setSql(QStringLiteral("set lock_timeout = '1min'"));
    DM->ZQueryRx->execute();
    DM->ZQueryRx->setSql(QStringLiteral("select set_config('ruvolinta.pengguna', 'orang lain', false)"));
    DM->ZQueryRx->open();
    DM->ZQueryRx->close();
    DM->ZDBConn->disconnectFromServer();
    // Another user logs in at the same workstation: the kept session is his.
    gUserName = QStringLiteral("budi");
    QCOMPARE(runAndLetGo(QStringLiteral("select current_setting('lock_timeout') || '|' || "
                                        "current_setting('ruvolinta.pengguna') || '|' || pg_backend_pid()")),
             QStringLiteral("7s|budi|") + pid);
    // Logged out: no user of anyone's.
    gUserName.clear();
    QCOMPARE(runAndLetGo(QStringLiteral("select coalesce(current_setting('ruvolinta.pengguna', true), '')")), QString());
}

void TestSessionSettings::theActingUserStampsTheAuditColumns()
{
    // Twice: on a new session and on the kept one.
    for (const QString &user : {QStringLiteral("siti r"), QStringLiteral("budi")}) {
        gUserName = user;
        CallServerFunction(QStringLiteral("select fn_prosespembukaankrs('1', (select min(f_kode) from tbl_jenisperkuliahan), "
                                          "'2031', '01/08/2031', '31/08/2031', '08:00', '16:00', "
                                          "(select min(f_daftarkelas_id) from tbl_daftarkelas))"));
        QCOMPARE(m_db->scalar(QStringLiteral("select f_username from tbl_pembukaankrs where f_angkatan = 2031")), user);
    }
}

void TestSessionSettings::aLockWaitEndsWithItsSentence()
{
    testsupport::ScriptedDialogs dialogs;
    DM->ZDBConn->lockTimeoutSeconds = 1;
    testsupport::RawConnection holder(m_db->name());
    holder.run(QStringLiteral("begin"));
    holder.run(QStringLiteral("select 1 from tbl_universitas for update"));
    QElapsedTimer waited;
    waited.start();
    plat::runGuarded([] { ExecuteStatement(QStringLiteral("update tbl_universitas set f_alamatreport = 'ditulis'")); });
    QVERIFY2(waited.elapsed() >= 900 && waited.elapsed() < 5000, qPrintable(QString::number(waited.elapsed())));
    QCOMPARE(dialogs.errors().size(), 1);
    QCOMPARE(dialogs.errors().first().section(QStringLiteral("\n\n"), 0, 0),
             QStringLiteral("Data ini sedang dipakai di workstation lain. Tunggu sebentar, lalu ulangi."));
    holder.run(QStringLiteral("rollback"));
    QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from tbl_universitas where f_alamatreport = 'ditulis'")),
             QStringLiteral("0"));
}

// A pooler that hands the server session to other clients between transactions would carry this
// user's settings to them: the program says so at connect, every time, even where a plain
// read-back of its settings passes by luck (an idle pool hands the same server session back).
void TestSessionSettings::aPoolerThatDoesNotKeepTheSessionIsRefusedInWords()
{
    bool set = false;
    const int port = qEnvironmentVariableIntValue("RUV_TEST_TRANSACTION_POOLER_PORT", &set);
    if (!set)
        QSKIP("needs a pooler in transaction mode (tests/pooler/)");
    const QString host = qEnvironmentVariable("RUV_APP_PGHOST");
    testsupport::ScriptedDialogs dialogs;
    auto client = [&] {
        return std::make_unique<testsupport::RawConnection>(m_db->name(), TestDatabase::appUser(),
                                                            TestDatabase::appPassword(), host, port);
    };
    // A pool of server sessions, one of them idle and one busy with another client's transaction.
    auto first = client();
    auto busy = client();
    first->run(QStringLiteral("begin"));
    busy->run(QStringLiteral("begin"));
    QVERIFY(first->run(QStringLiteral("select pg_backend_pid()")) != busy->run(QStringLiteral("select pg_backend_pid()")));
    first->run(QStringLiteral("commit"));

    const int sessionPort = DM->ZDBConn->port;
    DM->ZDBConn->disconnectFromServer();
    plat::Connection::closeIdleConnections();
    DM->ZDBConn->port = port;
    for (int i = 1; i <= 10; ++i) {
        plat::runGuarded([] { runAndLetGo(QStringLiteral("select 1")); });
        QCOMPARE(dialogs.errors().size(), i);
        QCOMPARE(dialogs.errors().last(), plat::kSessionNotKeptSentence);
        QVERIFY(!DM->ZDBConn->isConnected());
    }
    busy->run(QStringLiteral("commit"));

    // In session mode it works as ever.
    DM->ZDBConn->port = sessionPort;
    QCOMPARE(runAndLetGo(QStringLiteral("show \"ruvolinta.pengguna\"")), QStringLiteral("siti r"));
    QCOMPARE(dialogs.errors().size(), 10);
}

// Other clients of a transaction-mode pooler keep every server session of its pool busy with
// transactions of 2.5 s, back to back, so the check's second client gets no server in time: the
// connect is refused all the same (a check that could not be made is no pass), and none of the
// program's settings is left on a server session for another client to read.
void TestSessionSettings::aBusyTransactionPoolRefusesEveryConnectAndLeavesNoSettingBehind()
{
    bool set = false;
    const int port = qEnvironmentVariableIntValue("RUV_TEST_TRANSACTION_POOLER_PORT", &set);
    const int poolSize = qEnvironmentVariableIntValue("RUV_TEST_TRANSACTION_POOL_SIZE");
    if (!set || poolSize <= 0)
        QSKIP("needs a pooler in transaction mode (tests/pooler/)");
    const QString host = qEnvironmentVariable("RUV_APP_PGHOST");
    const std::string conninfo = QStringLiteral("host=%1 port=%2 dbname=%3 user=%4 password=%5")
                                     .arg(host)
                                     .arg(port)
                                     .arg(m_db->name(), TestDatabase::appUser(), TestDatabase::appPassword())
                                     .toStdString();
    testsupport::ScriptedDialogs dialogs;
    std::atomic<bool> stop{false};
    std::atomic<int> transactions{0};
    std::vector<std::thread> busy;
    for (int i = 0; i < poolSize; ++i)
        busy.emplace_back([&] {
            PGconn *c = PQconnectdb(conninfo.c_str());
            while (!stop && PQstatus(c) == CONNECTION_OK) {
                PQclear(PQexec(c, "begin; select pg_sleep(2.5); commit"));
                ++transactions;
            }
            PQfinish(c);
        });
    const auto stopBusy = qScopeGuard([&] {
        stop = true;
        for (std::thread &t : busy)
            t.join();
    });
    QTRY_VERIFY_WITH_TIMEOUT(m_db->scalar(QStringLiteral("select count(*) from pg_stat_activity where datname = '%1' "
                                                         "and query like '%%pg_sleep(2.5)%%' and state = 'active'")
                                              .arg(m_db->name()))
                                 == QString::number(poolSize),
                             10000);

    DM->ZDBConn->disconnectFromServer();
    plat::Connection::closeIdleConnections();
    DM->ZDBConn->host = host;
    DM->ZDBConn->port = port;
    const QStringList refusals{plat::kSessionNotKeptSentence, plat::kSessionNotCheckedSentence};
    for (int i = 1; i <= 4; ++i) {
        plat::runGuarded([] { runAndLetGo(QStringLiteral("select 1")); });
        QCOMPARE(dialogs.errors().size(), i);
        QVERIFY2(refusals.contains(dialogs.errors().last()), qPrintable(dialogs.errors().last()));
        QVERIFY(!DM->ZDBConn->isConnected());
    }
    stop = true;
    for (std::thread &t : busy)
        t.join();
    busy.clear();
    QVERIFY(transactions > 0);

    // Every server session of the pool at once, each held by a transaction of another client.
    std::vector<std::unique_ptr<testsupport::RawConnection>> readers;
    QSet<QString> pids;
    for (int i = 0; i < poolSize; ++i) {
        readers.push_back(std::make_unique<testsupport::RawConnection>(m_db->name(), TestDatabase::appUser(),
                                                                       TestDatabase::appPassword(), host, port));
        readers.back()->run(QStringLiteral("begin"));
        pids << readers.back()->run(QStringLiteral("select pg_backend_pid()"));
    }
    QCOMPARE(pids.size(), poolSize);
    for (const auto &reader : readers) {
        const QString seen = reader->run(QStringLiteral(
            "select concat_ws('|', current_setting('lock_timeout'), current_setting('statement_timeout'), "
            "coalesce(current_setting('ruvolinta.pengguna', true), ''), coalesce(current_setting('ruvolinta.komputer', "
            "true), ''), current_setting('client_connection_check_interval'))"));
        QCOMPARE(seen, QStringLiteral("0|0|||0"));
        reader->run(QStringLiteral("rollback"));
    }
}

// In session mode a workstation holds a server of the pool for as long as it keeps its
// connection. The first connect, with no server free for the check, is refused in words; once
// the check has passed, a connect through a pool with only the program's own place left costs
// no more than that place's wait.
void TestSessionSettings::aFullSessionPoolRefusesTheFirstConnectAndLaterOnesCostNoCheck()
{
    bool set = false;
    const int port = qEnvironmentVariableIntValue("RUV_TEST_HELD_POOLER_PORT", &set);
    if (!set)
        QSKIP("needs a pooler with a small pool (tests/pooler/)");
    const QString host = qEnvironmentVariable("RUV_APP_PGHOST");
    testsupport::ScriptedDialogs dialogs;
    plat::Connection::setKeepIdleSeconds(0);  // every connect a new one
    DM->ZDBConn->disconnectFromServer();
    plat::Connection::closeIdleConnections();
    DM->ZDBConn->host = host;
    DM->ZDBConn->port = port;
    // Another workstation holds one server of the two; the program's session takes the other.
    auto other = std::make_unique<testsupport::RawConnection>(m_db->name(), TestDatabase::appUser(),
                                                              TestDatabase::appPassword(), host, port);
    other->run(QStringLiteral("select 1"));
    plat::runGuarded([] { runAndLetGo(QStringLiteral("select 1")); });
    QCOMPARE(dialogs.errors(), QStringList{plat::kSessionNotCheckedSentence});
    QVERIFY(!DM->ZDBConn->isConnected());

    // With the pool free the check passes; then the pool fills up again.
    other.reset();
    QCOMPARE(runAndLetGo(QStringLiteral("show \"ruvolinta.pengguna\"")), QStringLiteral("siti r"));
    other = std::make_unique<testsupport::RawConnection>(m_db->name(), TestDatabase::appUser(),
                                                         TestDatabase::appPassword(), host, port);
    other->run(QStringLiteral("select 1"));
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer took;
        took.start();
        QCOMPARE(runAndLetGo(QStringLiteral("show lock_timeout")), QStringLiteral("7s"));
        QVERIFY2(took.elapsed() < 1000, qPrintable(QString::number(took.elapsed())));
    }
    QCOMPARE(dialogs.errors().size(), 1);
}

QTEST_MAIN(TestSessionSettings)
#include "test_sessionsettings.moc"
