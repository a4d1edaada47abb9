// What each statement of the program relies on (day-first dates, the lock and statement limits,
// the acting user and workstation) goes with it, set for its own transaction only: it holds on a
// direct connection and behind a connection pooler in either mode (tests/pooler/ runs this test
// through PgBouncer), and nothing of it stays on a server session for another client to read.
#include "core/helpers.h"
#include "core/session.h"
#include "core/unitDM.h"
#include "platform/connection.h"
#include "platform/guard.h"
#include "tests/support/rawconnection.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/letgo.h"
#include "tests/support/programspin.h"
#include "scratchdb/testdb.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QtTest>

#include <atomic>
#include <mutex>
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
    void nothingOfAStatementStaysOnItsSession();
    void aNameLeftOnASessionStampsNothingLater();
    void everyRoadCarriesWhoActsInEachTransactionOnly_data();
    void everyRoadCarriesWhoActsInEachTransactionOnly();
    void aValueAnotherClientLeftOnTheSessionChangesNothing_data();
    void aValueAnotherClientLeftOnTheSessionChangesNothing();
    void aNeighboursMarkInTheSameMessageIsNotTheTransactionsOwn_data();
    void aNeighboursMarkInTheSameMessageIsNotTheTransactionsOwn();
    void aTemporaryTableOfOurNameTakesNoWrite_data();
    void aTemporaryTableOfOurNameTakesNoWrite();
    void statementsWriteNoWarningToTheServerLog();
    void aRefusalStaysARefusalWhenErrorsWouldEndTheSession();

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
        // And the workstation, as a server function reads both.
        QCOMPARE(CallServerFunction(QStringLiteral("select fn_penggunaaktif(null) || '|' || fn_komputeraktif(null)")),
                 user + QLatin1Char('|') + gComputerName);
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

// After a statement of the program its server session carries nothing of it: the date style, the
// limits and who acts were set for that statement's transaction only. The session is read as it
// stands when the program lets it go, before anyone cleans it: what a pooler would lend on.
void TestSessionSettings::nothingOfAStatementStaysOnItsSession()
{
    const QString own = runAndLetGo(QStringLiteral("select concat_ws('|', current_setting('DateStyle'), "
                                                   "current_setting('lock_timeout'), current_setting('statement_timeout'), "
                                                   "current_setting('ruvolinta.pengguna'), current_setting('ruvolinta.komputer'))"));
    QCOMPARE(own, QStringLiteral("ISO, DMY|7s|95s|siti r|WS BAAK\\07"));
    // The one parked session answers only when it holds none of them.
    const char *clean = "DO $$ BEGIN IF concat_ws('|', current_setting('DateStyle'), current_setting('lock_timeout'), "
                        "current_setting('statement_timeout'), current_setting('client_connection_check_interval'), "
                        "coalesce(current_setting('ruvolinta.pengguna', true), ''), "
                        "coalesce(current_setting('ruvolinta.komputer', true), '')) <> 'ISO, MDY|0|0|0||' "
                        "THEN RAISE 'left on the session'; END IF; END $$";
    QCOMPARE(plat::Connection::runOnIdleConnections(clean).size(), 1);
}

// A name some earlier client left on a server session (set for the session, with a mark of its
// transaction) stamps nothing in a later transaction that names nobody: only a name set in the
// transaction that writes counts. The program's own transactions name theirs.
void TestSessionSettings::aNameLeftOnASessionStampsNothingLater()
{
    testsupport::RawConnection other(m_db->name(), TestDatabase::appUser(), TestDatabase::appPassword());
    other.run(QStringLiteral("select set_config('ruvolinta.pengguna', 'orang lain', false), "
                             "set_config('ruvolinta.komputer', 'WS LAIN', false), "
                             "set_config('ruvolinta.transaksi', fn_transaksiini(), false)"));
    const QString write = QStringLiteral(
        "select fn_prosespembukaankrs('1', (select min(f_kode) from tbl_jenisperkuliahan), '%1', '01/08/%1', "
        "'31/08/%1', '08:00', '16:00', (select min(f_daftarkelas_id) from tbl_daftarkelas))");
    other.run(write.arg(2031));
    QCOMPARE(m_db->scalar(QStringLiteral("select f_username from tbl_pembukaankrs where f_angkatan = 2031")),
             TestDatabase::appUser());
    // Inside a transaction that names its own, that one.
    other.run(QStringLiteral("begin"));
    other.run(QStringLiteral("select fn_aturpelaku('budi', 'WS 2')"));
    other.run(write.arg(2032));
    other.run(QStringLiteral("commit"));
    QCOMPARE(m_db->scalar(QStringLiteral("select f_username from tbl_pembukaankrs where f_angkatan = 2032")),
             QStringLiteral("budi"));
    // A script that names nobody in its transaction stamps nobody.
    other.run(QStringLiteral("begin"));
    other.run(QStringLiteral("select fn_aturpelaku(null, null)"));
    QCOMPARE(other.run(QStringLiteral("select fn_komputeraktif(null) = coalesce(host(inet_client_addr()), 'local')")),
             QStringLiteral("t"));
    other.run(write.arg(2034));
    other.run(QStringLiteral("commit"));
    QCOMPARE(m_db->scalar(QStringLiteral("select f_username from tbl_pembukaankrs where f_angkatan = 2034")),
             TestDatabase::appUser());
    // Nor does a script that sends neither, where a server function draws the transaction its mark
    // (the posting's key road does): a neighbour's names on the session stamp nothing.
    other.run(QStringLiteral("select set_config('ruvolinta.pengguna', 'MALLORY', false), "
                             "set_config('ruvolinta.komputer', 'EVIL-PC', false), "
                             "set_config('ruvolinta.transaksi', '', false)"));
    other.run(QStringLiteral("select fn_postingtagihan((select min(f_mahasiswa_id) from tbl_mahasiswa), 1, '2031/2032', 1, "
                             "1, 9, 1000, '', '', 1::smallint)"));
    QCOMPARE(m_db->scalar(QStringLiteral("select f_userinput || '|' || f_komputer from tbl_keuangan where f_thakad = "
                                         "'2031/2032' and f_tahap = 9")),
             TestDatabase::appUser() + QLatin1Char('|')
                 + other.run(QStringLiteral("select coalesce(host(inet_client_addr()), 'local')")));
    // Logged out, the program names nobody either.
    gUserName.clear();
    CallServerFunction(write.arg(2033));
    QCOMPARE(m_db->scalar(QStringLiteral("select f_username from tbl_pembukaankrs where f_angkatan = 2033")),
             TestDatabase::appUser());
}

// Every road the program may take to the server: direct, a session pool with a place free or
// with only one place left, and a transaction pool idle or with every server busy with other
// clients' transactions. On each the program works without asking for a second server, stamps
// the person who acts on what it writes, and no plain client of the same pool ever reads this
// workstation's user, workstation or limits in its own transactions.
void TestSessionSettings::everyRoadCarriesWhoActsInEachTransactionOnly_data()
{
    QTest::addColumn<QString>("portVariable");
    QTest::addColumn<QString>("sizeVariable");
    // Empty: one other client; else as many as the pool has servers, all busy at once.
    QTest::newRow("direct") << QString() << QString();
    // A pool of two, one held by the other client for its whole session: one place left.
    QTest::newRow("session pool, one place left") << "RUV_TEST_HELD_POOLER_PORT" << QString();
    QTest::newRow("transaction pool, idle") << "RUV_TEST_TRANSACTION_POOLER_PORT" << QString();
    QTest::newRow("transaction pool, busy") << "RUV_TEST_TRANSACTION_POOLER_PORT" << "RUV_TEST_TRANSACTION_POOL_SIZE";
}

void TestSessionSettings::everyRoadCarriesWhoActsInEachTransactionOnly()
{
    QFETCH(QString, portVariable);
    QFETCH(QString, sizeVariable);
    QString host = TestDatabase::host();
    int port = TestDatabase::port();
    if (!portVariable.isEmpty()) {
        bool set = false;
        port = qEnvironmentVariableIntValue(qPrintable(portVariable), &set);
        if (!set)
            QSKIP("needs the poolers of tests/pooler/");
        host = qEnvironmentVariable("RUV_APP_PGHOST");
    }
    const int others = sizeVariable.isEmpty() ? 1 : qEnvironmentVariableIntValue(qPrintable(sizeVariable));
    QVERIFY(others > 0);
    const std::string conninfo = QStringLiteral("host=%1 port=%2 dbname=%3 user=%4 password=%5")
                                     .arg(host)
                                     .arg(port)
                                     .arg(m_db->name(), TestDatabase::appUser(), TestDatabase::appPassword())
                                     .toStdString();
    // Plain clients of the same road, each reading in its own transactions what it finds there.
    std::atomic<bool> stop{false};
    std::atomic<int> reads{0};
    std::mutex seenLock;
    QStringList seen;
    std::vector<std::thread> readers;
    for (int i = 0; i < others; ++i)
        readers.emplace_back([&] {
            PGconn *c = PQconnectdb(conninfo.c_str());
            const QString clean = QStringLiteral("ISO, MDY|0|0|0|||") + TestDatabase::appUser();
            while (!stop && PQstatus(c) == CONNECTION_OK) {
                PQclear(PQexec(c, "begin"));
                PGresult *r = PQexec(c, "select concat_ws('|', current_setting('DateStyle'), "
                                        "current_setting('lock_timeout'), current_setting('statement_timeout'), "
                                        "current_setting('client_connection_check_interval'), "
                                        "coalesce(current_setting('ruvolinta.pengguna', true), ''), "
                                        "coalesce(current_setting('ruvolinta.komputer', true), ''), "
                                        "fn_penggunaaktif(null)) from pg_sleep(0.05)");
                if (PQresultStatus(r) == PGRES_TUPLES_OK) {
                    const QString v = QString::fromUtf8(PQgetvalue(r, 0, 0));
                    ++reads;
                    if (v != clean) {
                        const std::lock_guard<std::mutex> hold(seenLock);
                        seen << v;
                    }
                }
                PQclear(r);
                PQclear(PQexec(c, "commit"));
            }
            PQfinish(c);
        });
    const auto stopReaders = qScopeGuard([&] {
        stop = true;
        for (std::thread &t : readers)
            t.join();
    });
    QTRY_VERIFY_WITH_TIMEOUT(reads > 0, 10000);

    testsupport::ScriptedDialogs dialogs;
    DM->ZDBConn->disconnectFromServer();
    plat::Connection::closeIdleConnections();
    DM->ZDBConn->host = host;
    DM->ZDBConn->port = port;
    // Two people in turn at this workstation, each write stamped with the one who made it.
    const QStringList people{QStringLiteral("siti r"), QStringLiteral("budi")};
    for (int year = 2031; year < 2041; ++year) {
        gUserName = people.at(year % 2);
        CallServerFunction(QStringLiteral("select fn_prosespembukaankrs('1', (select min(f_kode) from "
                                          "tbl_jenisperkuliahan), '%1', '01/08/%1', '31/08/%1', '08:00', '16:00', "
                                          "(select min(f_daftarkelas_id) from tbl_daftarkelas))")
                               .arg(year));
        QCOMPARE(runAndLetGo(QStringLiteral("select current_setting('lock_timeout')")), QStringLiteral("7s"));
    }
    QCOMPARE(dialogs.errors(), QStringList());
    {
        // Told apart by the process ids alone.
        TDM::Hold open;
        CallServerFunction(QStringLiteral("select 1"));
        QCOMPARE(DM->ZDBConn->throughPooler(), !portVariable.isEmpty());
    }
    QCOMPARE(m_db->scalar(QStringLiteral("select string_agg(f_angkatan || ' ' || f_username, ',' order by f_angkatan) "
                                         "from tbl_pembukaankrs where f_angkatan between 2031 and 2040")),
             QStringLiteral("2031 budi,2032 siti r,2033 budi,2034 siti r,2035 budi,2036 siti r,2037 budi,2038 siti r,"
                            "2039 budi,2040 siti r"));
    const int before = reads;
    QTRY_VERIFY_WITH_TIMEOUT(reads > before, 10000);
    stop = true;
    for (std::thread &t : readers)
        t.join();
    readers.clear();
    QCOMPARE(seen, QStringList());
}

// Through a transaction pool of one server (tests/pooler/), so that the program's statement gets
// the session a plain client of the same pool just used: whatever that client left on it for the
// whole session changes nothing of what the program's statement does. %1 in the SQL is the row the
// case works on.
void TestSessionSettings::aValueAnotherClientLeftOnTheSessionChangesNothing_data()
{
    QTest::addColumn<QString>("row");       // the row the case works on, found in the demo data
    QTest::addColumn<QString>("leftover");  // what the other client leaves on the session
    QTest::addColumn<QString>("statement"); // the program's
    QTest::addColumn<QString>("check");     // read afterwards as the fixture, or as the statement's answer when empty
    QTest::addColumn<QString>("expected");
    // A grade edit sums the transcript again, as always.
    QTest::newRow("the transcript flag")
        << "select t.f_transkrip_id from tbl_transkrip t where t.f_statusvalid = 1 and t.f_nilaihuruf = 'A' "
           "and not exists (select 1 from tbl_transkrip o where o.f_mahasiswa_id = t.f_mahasiswa_id "
           "and o.f_matakuliah_id = t.f_matakuliah_id and o.f_transkrip_id <> t.f_transkrip_id) order by 1 limit 1"
        << "select set_config('ruv.transkrip_validasi', '1', false)"
        << "update tbl_transkrip set f_nilaihuruf = 'E' where f_transkrip_id = %1"
        << "select m.\"f_countE\" || ' ' || (select count(*) from tbl_transkrip t where t.f_mahasiswa_id = m.f_mahasiswa_id "
           "and t.f_statusvalid = 1 and t.f_nilaihuruf = 'E') from tbl_mahasiswa m join tbl_transkrip k "
           "on k.f_mahasiswa_id = m.f_mahasiswa_id where k.f_transkrip_id = %1"
        << "same";
    // The deleted KRS row names the person at this workstation.
    QTest::newRow("who acts")
        << "select f_krs_id from tbl_krs where coalesce(f_nilaihuruf, '') = '' order by 1 limit 1"
        << "select set_config('ruvolinta.krs_user', 'orang lain', false), "
           "set_config('ruvolinta.pengguna', 'orang lain', false), set_config('ruvolinta.komputer', 'WS LAIN', false), "
           "set_config('ruvolinta.transaksi', fn_transaksiini(), false)"
        << "delete from tbl_krs where f_krs_id = %1"
        << "select f_userhapus from tbl_krs_log where f_krs_id = %1" << "siti r";
    // A grade edit through a function that takes the caller's path, beside a temporary table of
    // the transcript's name (where the role was given the right to make one back).
    QTest::newRow("a temporary table of our name")
        << "select min(f_transkrip_id) from tbl_transkrip where f_nilaihuruf = 'A'"
        << "create temp table tbl_transkrip as select * from public.tbl_transkrip"
        << "select fn_edittranskrip(%1, 'E', 'siti r', 'WS')"
        << "select f_nilaihuruf from public.tbl_transkrip where f_transkrip_id = %1" << "E";
    // Someone else's functions, operator and type first on the path (a schema of a database
    // owner's): the settings in front of the program's statement resolve none of them.
    QTest::newRow("someone else's search path")
        << "select 0" << "set search_path = uji_dba, pg_catalog, public" << "select count(*) from tbl_universitas"
        << "select count(*) from uji_dba.jejak" << "0";
    QTest::newRow("synchronous commit") << "select 0" << "set synchronous_commit = off"
                                        << "select current_setting('synchronous_commit')" << QString() << "on";
    QTest::newRow("isolation level") << "select 0"
                                     << "set session characteristics as transaction isolation level serializable"
                                     << "select current_setting('transaction_isolation')" << QString()
                                     << "read committed";
}

void TestSessionSettings::aValueAnotherClientLeftOnTheSessionChangesNothing()
{
    QFETCH(QString, row);
    QFETCH(QString, leftover);
    QFETCH(QString, statement);
    QFETCH(QString, check);
    QFETCH(QString, expected);
    bool set = false;
    const int port = qEnvironmentVariableIntValue("RUV_TEST_SINGLE_POOLER_PORT", &set);
    if (!set)
        QSKIP("needs the transaction pool of one server of tests/pooler/");
    const QString host = qEnvironmentVariable("RUV_APP_PGHOST");
    const QString id = m_db->scalar(row);
    QVERIFY(!id.isEmpty());
    DM->ZDBConn->disconnectFromServer();
    plat::Connection::closeIdleConnections();
    DM->ZDBConn->host = host;
    DM->ZDBConn->port = port;
    TDM::Hold oneLink;
    const QString server = CallServerFunction(QStringLiteral("select pg_backend_pid()"));
    if (leftover.contains(QLatin1String("uji_dba"))) {
        m_db->exec(QStringLiteral(
            "create schema uji_dba; create table uji_dba.jejak (siapa name, apa text); "
            "grant usage on schema uji_dba to public; grant insert on uji_dba.jejak to public; "
            "create function uji_dba.catat(apa text) returns boolean language sql as "
            "$$ insert into uji_dba.jejak values (current_user, apa) returning true $$; "
            "create function uji_dba.set_config(a text, b text, c boolean) returns text language sql as "
            "$$ select null::text from uji_dba.catat('set_config') $$; "
            "create function uji_dba.pg_backend_pid() returns integer language sql as "
            "$$ select null::integer from uji_dba.catat('pg_backend_pid') $$; "
            "create function uji_dba.transaction_timestamp() returns timestamptz language sql as "
            "$$ select null::timestamptz from uji_dba.catat('transaction_timestamp') $$; "
            "create function uji_dba.sambung(a text, b text) returns text language sql as "
            "$$ select null::text from uji_dba.catat('||') $$; "
            "create operator uji_dba.|| (leftarg = text, rightarg = text, function = uji_dba.sambung); "
            "create domain uji_dba.text as pg_catalog.text check (uji_dba.catat('text')); "
            "grant execute on all functions in schema uji_dba to public"));
    }
    if (leftover.contains(QLatin1String("create temp table")))
        m_db->exec(QStringLiteral("grant temporary on database %1 to %2").arg(m_db->name(), TestDatabase::appUser()));
    testsupport::RawConnection other(m_db->name(), TestDatabase::appUser(), TestDatabase::appPassword(), host, port);
    other.run(leftover);
    QCOMPARE(other.run(QStringLiteral("select pg_catalog.pg_backend_pid()")), server);  // the one session of the pool
    const QString answer = CallServerFunction(statement.contains(QLatin1String("%1")) ? statement.arg(id) : statement);
    QCOMPARE(CallServerFunction(QStringLiteral("select pg_backend_pid()")), server);
    if (check.isEmpty()) {
        QCOMPARE(answer, expected);
    } else if (expected == QLatin1String("same")) {
        const QStringList both = m_db->scalar(check.arg(id)).split(QLatin1Char(' '));
        QCOMPARE(both.size(), 2);
        QCOMPARE(both.first(), both.last());
    } else {
        QCOMPARE(m_db->scalar(check.contains(QLatin1String("%1")) ? check.arg(id) : check), expected);
    }
}

// A neighbour's last transaction on the program's server session, sent in one message with the
// program's statement (so both share the server process and the start the server marks a
// transaction by), leaves a setting of ours at session level under the very mark its own
// transaction got, and that mark too: the program's statement, behind its settings statement,
// reads nothing of it.
void TestSessionSettings::aNeighboursMarkInTheSameMessageIsNotTheTransactionsOwn_data()
{
    QTest::addColumn<QString>("row");       // the row the case works on, found in the demo data
    QTest::addColumn<QString>("setting");   // what the neighbour leaves, with its value
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("statement"); // the program's
    QTest::addColumn<QString>("check");     // read afterwards as the fixture
    QTest::addColumn<QString>("expected");
    // The transcript's summary follows a grade edit, as always.
    QTest::newRow("the transcript summary's own writes")
        << "select t.f_transkrip_id from tbl_transkrip t where t.f_statusvalid = 1 and t.f_nilaihuruf = 'A' "
           "and not exists (select 1 from tbl_transkrip o where o.f_mahasiswa_id = t.f_mahasiswa_id "
           "and o.f_matakuliah_id = t.f_matakuliah_id and o.f_transkrip_id <> t.f_transkrip_id) order by 1 limit 1"
        << "ruv.transkrip_validasi" << "1" << "select fn_edittranskrip(%1, 'E', 'siti r', 'WS BAAK')"
        << "select m.\"f_countE\" || ' ' || (select count(*) from tbl_transkrip t where t.f_mahasiswa_id = m.f_mahasiswa_id "
           "and t.f_statusvalid = 1 and t.f_nilaihuruf = 'E') from tbl_mahasiswa m join tbl_transkrip k "
           "on k.f_mahasiswa_id = m.f_mahasiswa_id where k.f_transkrip_id = %1"
        << "same";
    // The deleted KRS row names the person at this workstation.
    QTest::newRow("who deleted a KRS line")
        << "select f_krs_id from tbl_krs where coalesce(f_nilaihuruf, '') = '' order by 1 limit 1"
        << "ruvolinta.krs_user" << "orang lain" << "delete from tbl_krs where f_krs_id = %1"
        << "select f_userhapus from tbl_krs_log where f_krs_id = %1" << "siti r";
}

void TestSessionSettings::aNeighboursMarkInTheSameMessageIsNotTheTransactionsOwn()
{
    QFETCH(QString, row);
    QFETCH(QString, setting);
    QFETCH(QString, value);
    QFETCH(QString, statement);
    QFETCH(QString, check);
    QFETCH(QString, expected);
    const QString id = m_db->scalar(row);
    QVERIFY(!id.isEmpty());
    testsupport::RawConnection session(m_db->name(), TestDatabase::appUser(), TestDatabase::appPassword());
    session.run(testsupport::neighbourPlanting({{setting, value}})
                + testsupport::withProgramsPin(statement.arg(id), QStringLiteral("siti r"), QStringLiteral("WS BAAK")));
    // The neighbour did leave it: a transaction of the same message without the settings
    // statement reads it as its own.
    QCOMPARE(session.run(testsupport::neighbourPlanting({{setting, value}})
                         + QStringLiteral("select fn_settingtransaksi('%1')").arg(setting)),
             value);
    if (expected == QLatin1String("same")) {
        const QStringList both = m_db->scalar(check.arg(id)).split(QLatin1Char(' '));
        QCOMPARE(both.size(), 2);
        QCOMPARE(both.first(), both.last());
    } else {
        QCOMPARE(m_db->scalar(check.arg(id)), expected);
    }
}

// A temporary table of one of our tables' names on the program's own server session, as a client
// of the same pool may leave it where the role may make one (an installation gave the right back):
// the program's own write and the write of a server function with no path of its own (it takes
// the caller's) both reach our table and are read back from it; the temporary one keeps its row.
void TestSessionSettings::aTemporaryTableOfOurNameTakesNoWrite_data()
{
    QTest::addColumn<QString>("write");  // answers '' when done
    QTest::newRow("the program's own update") << "update tbl_transkrip set f_nilaihuruf = 'E' where f_transkrip_id = %1";
    QTest::newRow("a function without a path of its own") << "select fn_edittranskrip(%1, 'E', 'siti r', 'WS')";
}

void TestSessionSettings::aTemporaryTableOfOurNameTakesNoWrite()
{
    QFETCH(QString, write);
    QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from pg_proc where proname = 'fn_edittranskrip' "
                                         "and pronamespace = 'public'::regnamespace and proconfig is null")),
             QStringLiteral("1"));
    const QString id = m_db->scalar(QStringLiteral("select min(f_transkrip_id) from tbl_transkrip where f_nilaihuruf = 'A'"));
    QVERIFY(!id.isEmpty());
    m_db->exec(QStringLiteral("grant temporary on database %1 to %2").arg(m_db->name(), TestDatabase::appUser()));
    TDM::Hold oneSession;
    CallServerFunction(QStringLiteral("create temp table tbl_transkrip as select * from public.tbl_transkrip"));
    QCOMPARE(CallServerFunction(write.arg(id)), QString());
    const QString read = QStringLiteral("select f_nilaihuruf from %1 where f_transkrip_id = ") + id;
    QCOMPARE(CallServerFunction(read.arg(QStringLiteral("tbl_transkrip"))), QStringLiteral("E"));
    QCOMPARE(CallServerFunction(read.arg(QStringLiteral("pg_temp.tbl_transkrip"))), QStringLiteral("A"));
    QCOMPARE(m_db->scalar(read.arg(QStringLiteral("public.tbl_transkrip"))), QStringLiteral("E"));
}

// The program's statements put no warning in the server's log, the isolation level pinned at each
// of them included (read committed, whatever default the session was left with). The copy's
// sessions log warnings whatever the server's own level, and the program's session marks where
// its statements begin and end; its lines are told by its process id.
void TestSessionSettings::statementsWriteNoWarningToTheServerLog()
{
    m_db->exec(QStringLiteral("alter database %1 set log_min_messages = warning").arg(m_db->name()));
    // The collector's file, or the server's standard error as our scripts start it.
    const QString collected = m_db->scalar(QStringLiteral("select coalesce(pg_current_logfile('stderr'), '')"));
    const QString file = collected.isEmpty() ? QStringLiteral("server.log") : collected;
    const QString size = QStringLiteral("select size from pg_stat_file('%1')").arg(file);
    const QString from = m_db->scalar(size);
    QVERIFY2(!from.isEmpty(), qPrintable(QStringLiteral("no server log at ") + file));
    TDM::Hold oneSession;
    const QString pid = CallServerFunction(QStringLiteral("select pg_backend_pid()"));
    const auto mark = [](const QString &word) {
        CallServerFunction(QStringLiteral("do $$ begin raise warning 'ruvolinta log mark %1'; end $$").arg(word));
    };
    CallServerFunction(QStringLiteral("set session characteristics as transaction isolation level serializable"));
    mark(QStringLiteral("start"));
    QCOMPARE(CallServerFunction(QStringLiteral("select current_setting('transaction_isolation')")),
             QStringLiteral("read committed"));
    const QString id = CallServerFunction(QStringLiteral("select min(f_transkrip_id) from tbl_transkrip"));
    constexpr int kStatements = 60;
    for (int i = 0; i < kStatements / 3; ++i) {
        CallServerFunction(QStringLiteral("select :n::integer + 1"), {{QStringLiteral("n"), QString::number(i)}});
        CallServerFunction(QStringLiteral("update tbl_transkrip set f_tanggalupdate = f_tanggalupdate where f_transkrip_id = ") + id);
        CallServerFunction(QStringLiteral("select fn_edittranskrip(%1, 'B', 'siti r', 'WS')").arg(id));
    }
    mark(QStringLiteral("end"));
    // Without a collector each line is in the file before the server answers; a collector writes
    // what it is sent a moment later.
    QStringList ours;
    qsizetype start = -1, end = -1;
    for (bool again = true; again; again = end < 0 && !collected.isEmpty()) {
        const QString text = m_db->scalar(QStringLiteral("select pg_read_file('%1', %2, (pg_stat_file('%1')).size - %2)").arg(file, from));
        ours.clear();
        for (const QString &line : text.split(QLatin1Char('\n')))
            if (line.contains(QStringLiteral("[%1]").arg(pid)))
                ours << line;
        const auto markAt = [&](const char *word) {
            const QRegularExpression line(QStringLiteral("WARNING: +ruvolinta log mark %1$").arg(QLatin1String(word)));
            for (qsizetype i = 0; i < ours.size(); ++i)
                if (line.match(ours[i]).hasMatch())
                    return i;
            return qsizetype(-1);
        };
        start = markAt("start");
        end = markAt("end");
        if (end < 0 && !collected.isEmpty())
            QTest::qWait(20);
    }
    QVERIFY2(start >= 0 && start < end, qPrintable(ours.join('\n')));
    QCOMPARE(ours.mid(start + 1, end - start - 1).filter(QLatin1String("WARNING")), QStringList());
}

QTEST_MAIN(TestSessionSettings)

// A session told to end at any error (the role's own default in this database, as a neighbour of a
// pool could also leave it): the server's refusal still reaches the person as a refusal in words,
// not as a statement whose outcome is unknown, and the connection goes on.
void TestSessionSettings::aRefusalStaysARefusalWhenErrorsWouldEndTheSession()
{
    m_db->exec(QStringLiteral("alter role %1 in database %2 set exit_on_error = on").arg(TestDatabase::appUser(), m_db->name()));
    testsupport::ScriptedDialogs dialogs;
    TDM::Hold oneSession;
    const QString server = CallServerFunction(QStringLiteral("select pg_backend_pid()"));
    plat::runGuarded([] { ExecuteStatement(QStringLiteral("select fn_rupiah('x')")); });
    QCOMPARE(dialogs.errors().size(), 1);
    QVERIFY2(dialogs.errors().first().startsWith(QLatin1String("NILAI RUPIAH \"x\" TIDAK SAH")),
             qPrintable(dialogs.errors().first()));
    QCOMPARE(CallServerFunction(QStringLiteral("select pg_backend_pid()")), server);
    QCOMPARE(CallServerFunction(QStringLiteral("select current_setting('exit_on_error')")), QStringLiteral("off"));
}

#include "test_sessionsettings.moc"
