// Failed logins count whatever the caller does afterwards: a rolled-back transaction or a
// statement that fails after the check keeps its failures. Guesses sent at once on several
// connections are counted one after the other but wait the delay after 10 failures side by
// side, so neither they nor a session holding a lock can keep the right user waiting longer.
// An attempt the server cannot record by itself is answered only after the full delay, and
// each database's record role goes when the last database that uses it is dropped.
// A wait is read on the server's clock or from what pg_stat_activity shows, never from how long
// the test itself waited: on a loaded machine that says little either way.

#include "tests/support/rawconnection.h"
#include "scratchdb/testdb.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

namespace {
const QString kName = QStringLiteral("uji-penebak");
const QString kPassword = QStringLiteral("Benar-Sekali-9");
} // namespace

// db/grants.sql applied to `db` as an administrator applies it: by psql, as the superuser (its
// psql commands and the transactions it commits itself need psql, not one statement text).
static void applyGrants(const testsupport::TestDatabase &db)
{
    QProcess psql;
    psql.start(QStringLiteral("psql"), {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
                                        QStringLiteral("-d"), db.name(), QStringLiteral("-f"),
                                        QStringLiteral(RUV_TEST_SOURCE_DIR "/../../db/grants.sql")});
    if (!psql.waitForFinished(-1) || psql.exitStatus() != QProcess::NormalExit || psql.exitCode() != 0)
        throw std::runtime_error("db/grants.sql was not applied: " + psql.readAllStandardError().toStdString());
}

class TestLoginAttempts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void failuresCountWhateverTheCallerDoes_data();
    void failuresCountWhateverTheCallerDoes();
    void guessesAtOnceWaitTheDelaySideBySide();
    void rightUserIsNotQueuedBehindOthers_data();
    void rightUserIsNotQueuedBehindOthers();
    void anAttemptNotRecordedByItselfWaitsTheFullDelay_data();
    void anAttemptNotRecordedByItselfWaitsTheFullDelay();
    void guessesInTheDelayHoldNoSecondConnection();
    void aDroppedDatabaseTakesItsRecordRoleAlong();
    void eachDatabaseOfTheClusterKeepsItsRecord_data();
    void eachDatabaseOfTheClusterKeepsItsRecord();
    void onlyTheNamesOwnRecentFailuresCount();

private:
    // A login's answer with the server's clock at its statement's start and at the answer, in ms.
    struct Timed {
        QString answer;
        qint64 start = 0;
        qint64 end = 0;
        qint64 ms() const { return end - start; }
    };
    // `call` (a fn_login call) as a statement that answers it with the two times; the subquery is
    // computed before the outer clock is read.
    static QString timed(const QString &call)
    {
        return QStringLiteral("select coalesce(r::text, '') || '|' || (extract(epoch from statement_timestamp()) * 1000)::bigint "
                              "|| '|' || (extract(epoch from clock_timestamp()) * 1000)::bigint from (select %1 as r offset 0) s")
            .arg(call);
    }
    static Timed parseTimed(const QString &row)
    {
        const QStringList f = row.split(QLatin1Char('|'));
        if (f.size() != 3)
            throw std::runtime_error("not a timed answer: " + row.toStdString());
        return {f[0], f[1].toLongLong(), f[2].toLongLong()};
    }
    // fn_login for the test's name, as an expression.
    static QString loginCall(const QString &password, const QString &workstation)
    {
        return QStringLiteral("fn_login('%1', '%2', '%3')").arg(kName, password, workstation);
    }

    QString failures()
    {
        return m_db->scalar(QStringLiteral("select count(*) from tbl_loginfailure where f_username = '%1'").arg(kName));
    }

    std::unique_ptr<testsupport::RawConnection> appConnection(const testsupport::TestDatabase &db)
    {
        return std::make_unique<testsupport::RawConnection>(db.name(), testsupport::TestDatabase::appUser(),
                                                            testsupport::TestDatabase::appPassword());
    }
    // A record role of the database's own (the copies share the template's), as db/grants.sql
    // makes it for every database built from db/; answers its name.
    QString ownRecordRole(const testsupport::TestDatabase &db)
    {
        applyGrants(db);
        return db.scalar(QStringLiteral("select f_nilai from sys_setting where f_nama = 'loginlog_role'"));
    }
    // Waits until `n` statements of this database are seen sleeping the delay.
    void waitUntilSleeping(int n)
    {
        QDeadlineTimer deadline(15000);
        const QString sql = QStringLiteral("select count(*) from pg_stat_activity where datname = current_database() "
                                           "and wait_event = 'PgSleep'");
        while (m_db->scalar(sql).toInt() < n) {
            if (deadline.hasExpired())
                throw std::runtime_error("the guesses were never seen sleeping the delay");
            QThread::msleep(5);
        }
    }

    std::unique_ptr<testsupport::TestDatabase> m_db;
};

void TestLoginAttempts::init()
{
    m_db = std::make_unique<testsupport::TestDatabase>();
    m_db->exec(QStringLiteral("update sys_setting set f_nilai = '1' where f_nama = 'login_delay_seconds'"));
    // A staff account of its own (the first staff member's id; the account is what counts).
    m_db->exec(QStringLiteral("insert into tbl_password (f_username, f_nama, f_userid, f_kunci, f_statusaktif) select "
                              "'%1', 'PENEBAK', min(f_pegawai_id), fn_hashpassword('%2'), '1' from tbl_pegawai")
                   .arg(kName, kPassword));
}

void TestLoginAttempts::cleanup()
{
    m_db.reset();
}

void TestLoginAttempts::failuresCountWhateverTheCallerDoes_data()
{
    QTest::addColumn<QString>("begin");
    QTest::addColumn<QString>("guess");  // %1 the name, %2 the attempt's number
    QTest::addColumn<QString>("end");
    QTest::addColumn<bool>("oneTransaction");  // all ten guesses in one transaction, else each in its own
    const QString plain = QStringLiteral("select fn_login('%1', 'tebakan-%2', 'ws-uji')");
    // The answer read from whether the statement fails: the failure must count all the same.
    const QString failing = QStringLiteral("select (fn_login('%1', 'tebakan-%2', 'ws-uji') is null)::integer / 0");
    QTest::newRow("ten in a transaction rolled back") << "begin" << plain << "rollback" << true;
    QTest::newRow("ten in a repeatable-read transaction rolled back")
        << "begin isolation level repeatable read" << plain << "rollback" << true;
    QTest::newRow("each in a statement that fails afterwards") << "" << failing << "" << false;
    QTest::newRow("each in a failing statement of a transaction") << "begin" << failing << "rollback" << false;
}

void TestLoginAttempts::failuresCountWhateverTheCallerDoes()
{
    QFETCH(QString, begin);
    QFETCH(QString, guess);
    QFETCH(QString, end);
    QFETCH(bool, oneTransaction);
    testsupport::RawConnection app(m_db->name(), testsupport::TestDatabase::appUser(), testsupport::TestDatabase::appPassword());
    const auto run = [&](const QString &sql) {
        if (!sql.isEmpty())
            app.run(sql);
    };
    if (oneTransaction) {
        run(begin);
        run(QStringLiteral("select 1"));  // the transaction's snapshot is taken before the guesses
    }
    for (int i = 1; i <= 10; ++i) {
        if (!oneTransaction)
            run(begin);
        try {
            app.run(guess.arg(kName).arg(i));
        } catch (const std::runtime_error &) {
        }
        if (!oneTransaction)
            run(end);
    }
    // The eleventh guess, still on the same connection, waits for the delay.
    const Timed eleventh = parseTimed(app.run(timed(loginCall(QStringLiteral("tebakan-11"), QStringLiteral("ws-uji")))));
    QCOMPARE(eleventh.answer, QString());
    QVERIFY2(eleventh.ms() >= 1000, qPrintable(QString::number(eleventh.ms())));
    if (oneTransaction)
        run(end);
    QCOMPARE(failures(), QStringLiteral("11"));
    // No lockout: the right password still gets in, and is no failure.
    QVERIFY(!app.run(QStringLiteral("select fn_login('%1', '%2', 'ws-uji')").arg(kName, kPassword)).isEmpty());
    QCOMPARE(failures(), QStringLiteral("11"));
}

void TestLoginAttempts::guessesAtOnceWaitTheDelaySideBySide()
{
    // Eight failures already and a delay of 2 s: of six guesses sent at once, the ninth and
    // tenth are answered without a wait, the four after them after the delay, all four in it
    // together.
    m_db->exec(QStringLiteral("update sys_setting set f_nilai = '2' where f_nama = 'login_delay_seconds'; "
                              "insert into tbl_loginfailure (f_username, f_komputer) select '%1', 'ws-uji' "
                              "from generate_series(1, 8)").arg(kName));
    std::vector<std::unique_ptr<testsupport::RawConnection>> connections;
    std::vector<QString> pids;
    for (int i = 0; i < 6; ++i) {
        connections.push_back(appConnection(*m_db));
        pids.push_back(connections.back()->pid());
    }
    for (size_t i = 0; i < connections.size(); ++i)
        connections[i]->send(timed(loginCall(QStringLiteral("serentak-%1").arg(i), QStringLiteral("ws-uji-%1").arg(i))));
    // Who is in the delay, looked at until every answer is in: a wait of 2 s is not missed.
    const QString sleeping = QStringLiteral("select coalesce(string_agg(pid::text, ','), '') from pg_stat_activity "
                                            "where datname = current_database() and wait_event = 'PgSleep'");
    std::set<QString> seenSleeping;
    size_t together = 0;
    std::vector<Timed> answers(connections.size());
    size_t left = connections.size();
    QDeadlineTimer deadline(60000);
    while (left > 0) {
        const QStringList now = m_db->scalar(sleeping).split(QLatin1Char(','), Qt::SkipEmptyParts);
        together = std::max(together, static_cast<size_t>(now.size()));
        seenSleeping.insert(now.begin(), now.end());
        for (size_t i = 0; i < connections.size(); ++i) {
            if (connections[i] && !connections[i]->busy()) {
                answers[i] = parseTimed(connections[i]->result());
                QCOMPARE(answers[i].answer, QString());
                connections[i].reset();
                --left;
            }
        }
        QVERIFY2(!deadline.hasExpired(), "the guesses were never all answered");
        QThread::msleep(5);
    }
    QCOMPARE(together, size_t(4));  // one delay, not four
    // The server's order of the six and when it recorded each, just before its delay.
    const QStringList recorded =
        m_db->scalar(QStringLiteral("select string_agg(substr(f_komputer, 8) || ':' || (extract(epoch from f_waktu) * 1000)::bigint, "
                                    "',' order by f_loginfailure_id) from tbl_loginfailure "
                                    "where f_username = '%1' and f_komputer like 'ws-uji-%'").arg(kName))
            .split(QLatin1Char(','));
    QCOMPARE(recorded.size(), 6);
    for (int n = 0; n < recorded.size(); ++n) {
        const int i = recorded[n].section(QLatin1Char(':'), 0, 0).toInt();
        const qint64 at = recorded[n].section(QLatin1Char(':'), 1).toLongLong();
        const QString what = QStringLiteral("failure %1: from its record to its answer %2 ms").arg(9 + n).arg(answers[i].end - at);
        if (n < 2)  // the ninth and tenth
            QVERIFY2(!seenSleeping.count(pids[i]), qPrintable(what + QStringLiteral(", seen in the delay")));
        else
            QVERIFY2(answers[i].end - at >= 2000, qPrintable(what));
    }
    QCOMPARE(failures(), QStringLiteral("14"));
}

void TestLoginAttempts::rightUserIsNotQueuedBehindOthers_data()
{
    // Ten failures already. Before the right password is sent, `holder` runs on a connection
    // of the application role kept open, then `guesses` wrong guesses are sent at once on
    // connections of their own and wait a delay of a minute; the right password's is 1 s.
    QTest::addColumn<QString>("holder");  // %1 the name
    QTest::addColumn<int>("guesses");
    QTest::newRow("five guesses at once") << QString() << 5;
    QTest::newRow("a wrong attempt's transaction left open")
        << QStringLiteral("begin; select fn_login('%1', 'tertahan', 'ws-lain')") << 0;
    QTest::newRow("a session holding the name's advisory key")
        << QStringLiteral("select pg_advisory_lock(hashtextextended('ruvolinta.login:' || '%1', 0))") << 0;
    QTest::newRow("an open attempt and five guesses")
        << QStringLiteral("begin; select fn_login('%1', 'tertahan', 'ws-lain')") << 5;
}

void TestLoginAttempts::rightUserIsNotQueuedBehindOthers()
{
    QFETCH(QString, holder);
    QFETCH(int, guesses);
    m_db->exec(QStringLiteral("insert into tbl_loginfailure (f_username, f_komputer) select '%1', 'ws-uji' "
                              "from generate_series(1, 10)").arg(kName));
    const auto held = appConnection(*m_db);
    if (!holder.isEmpty())
        held->run(holder.arg(kName));
    // The guesses wait until they are ended below.
    m_db->exec(QStringLiteral("update sys_setting set f_nilai = '60' where f_nama = 'login_delay_seconds'"));
    // As the client waits on a lock: never for good.
    std::vector<std::unique_ptr<testsupport::RawConnection>> connections;
    for (int i = 0; i <= guesses; ++i) {
        connections.push_back(appConnection(*m_db));
        connections.back()->run(QStringLiteral("set lock_timeout = '10s'"));
    }
    for (int i = 0; i < guesses; ++i)
        connections[i]->send(QStringLiteral("select ") +
                             loginCall(QStringLiteral("tebakan-%1").arg(i), QStringLiteral("ws-lain-%1").arg(i)));
    waitUntilSleeping(guesses);  // the guesses are in their delay first
    // Each attempt reads the delay as it begins: the right password's is shorter than theirs.
    m_db->exec(QStringLiteral("update sys_setting set f_nilai = '1' where f_nama = 'login_delay_seconds'"));
    auto &right = *connections.back();
    right.send(QStringLiteral("select ") + loginCall(kPassword, QStringLiteral("ws-uji")));
    // Queued behind another attempt or the holder is a wait on a lock: none may be seen.
    const QString lockWaits = QStringLiteral("select count(*) from pg_stat_activity where datname = current_database() "
                                             "and wait_event_type = 'Lock'");
    QDeadlineTimer deadline(60000);
    while (right.busy()) {
        QCOMPARE(m_db->scalar(lockWaits), QStringLiteral("0"));
        QVERIFY2(!deadline.hasExpired(), "the right password was never answered");
        QThread::msleep(5);
    }
    QVERIFY(!right.result().isEmpty());
    // Answered while every guess still waits its delay, which then ends with their statements.
    for (int i = 0; i < guesses; ++i) {
        QCOMPARE(m_db->scalar(QStringLiteral("select wait_event from pg_stat_activity where pid = %1").arg(connections[i]->pid())),
                 QStringLiteral("PgSleep"));
        m_db->scalar(QStringLiteral("select pg_cancel_backend(%1)").arg(connections[i]->pid()));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, connections[i]->result());
    }
    QCOMPARE(failures(), QString::number(10 + guesses + (holder.contains(QLatin1String("fn_login")) ? 1 : 0)));
}

// The recording connection refused: a guess in a transaction rolled back leaves no record, so it is
// answered only after the full delay (1 s here), from the first failure on; one whose transaction
// commits is recorded; the right password still gets in, after the delay too.
void TestLoginAttempts::anAttemptNotRecordedByItselfWaitsTheFullDelay_data()
{
    QTest::addColumn<QString>("refusal");  // {role} the database's own record role
    QTest::addColumn<QString>("lift");     // {password} the record's password, quoted
    QTest::newRow("its role's password changed")
        << QStringLiteral("update sys_setting set f_nilai = 'tidak-cocok' where f_nama = 'loginlog_password'")
        << QStringLiteral("update sys_setting set f_nilai = {password} where f_nama = 'loginlog_password'");
    QTest::newRow("no connection slot left to its role") << QStringLiteral("alter role {role} connection limit 0")
                                                         << QStringLiteral("alter role {role} connection limit -1");
    QTest::newRow("its role not in this cluster (a restored database)")
        << QStringLiteral("update sys_setting set f_nilai = 'ruvolinta_loginlog_0' where f_nama = 'loginlog_role'")
        << QStringLiteral("update sys_setting set f_nilai = '{role}' where f_nama = 'loginlog_role'");
}

void TestLoginAttempts::anAttemptNotRecordedByItselfWaitsTheFullDelay()
{
    QFETCH(QString, refusal);
    QFETCH(QString, lift);
    const QString role = ownRecordRole(*m_db);
    const QString password =
        m_db->scalar(QStringLiteral("select quote_literal(f_nilai) from sys_setting where f_nama = 'loginlog_password'"));
    m_db->exec(QString(refusal).replace(QLatin1String("{role}"), role));
    testsupport::RawConnection app(m_db->name(), testsupport::TestDatabase::appUser(), testsupport::TestDatabase::appPassword());
    for (const bool rolledBack : {true, false}) {
        app.run(QStringLiteral("begin"));
        const Timed wrong = parseTimed(app.run(timed(loginCall(QStringLiteral("salah"), QStringLiteral("ws-uji")))));
        QCOMPARE(wrong.answer, QString());
        QVERIFY2(wrong.ms() >= 1000, qPrintable(QString::number(wrong.ms())));
        app.run(rolledBack ? QStringLiteral("rollback") : QStringLiteral("commit"));
        QCOMPARE(failures(), rolledBack ? QStringLiteral("0") : QStringLiteral("1"));
    }
    const Timed right = parseTimed(app.run(timed(loginCall(kPassword, QStringLiteral("ws-uji")))));
    QVERIFY(!right.answer.isEmpty());
    QVERIFY2(right.ms() >= 1000, qPrintable(QString::number(right.ms())));
    QCOMPARE(failures(), QStringLiteral("1"));
    // The record comes back while a right password waits its delay: the attempt was recorded in
    // the caller's transaction, and that is where its row goes again.
    app.send(QStringLiteral("select fn_login('%1', '%2', 'ws-uji')").arg(kName, kPassword));
    waitUntilSleeping(1);
    m_db->exec(QString(lift).replace(QLatin1String("{role}"), role).replace(QLatin1String("{password}"), password));
    QVERIFY(!app.result().isEmpty());
    QCOMPARE(failures(), QStringLiteral("1"));
}

// Guesses past the tenth failure sleep the delay on their own connection only: the recording
// connection has been given back by then. Its server process may outlive the goodbye by a
// moment, so while all five sleep their count must come to none and stay there.
void TestLoginAttempts::guessesInTheDelayHoldNoSecondConnection()
{
    m_db->exec(QStringLiteral("update sys_setting set f_nilai = '4' where f_nama = 'login_delay_seconds'; "
                              "insert into tbl_loginfailure (f_username, f_komputer) select '%1', 'ws-uji' "
                              "from generate_series(1, 10)").arg(kName));
    const QString role = m_db->scalar(QStringLiteral("select f_nilai from sys_setting where f_nama = 'loginlog_role'"));
    std::vector<std::unique_ptr<testsupport::RawConnection>> connections;
    for (int i = 0; i < 5; ++i) {
        connections.push_back(appConnection(*m_db));
        connections.back()->send(QStringLiteral("select ") +
                                 loginCall(QStringLiteral("tebakan-%1").arg(i), QStringLiteral("ws-lain-%1").arg(i)));
    }
    waitUntilSleeping(5);
    // Sleeping guesses and the record role's connections, seen at one moment.
    const QString state = QStringLiteral("select count(*) filter (where wait_event = 'PgSleep') || ' ' || "
                                         "count(*) filter (where usename = '%1') from pg_stat_activity "
                                         "where datname = current_database()").arg(role);
    bool none = false;
    for (;;) {
        const QStringList now = m_db->scalar(state).split(QLatin1Char(' '));
        if (now[0].toInt() < 5)
            break;
        if (none)
            QVERIFY2(now[1] == QLatin1String("0"), "a recording connection was opened while the guesses slept");
        none = now[1] == QLatin1String("0");
        QThread::msleep(5);
    }
    QVERIFY2(none, "the recording connections stayed open while the guesses slept");
    for (auto &c : connections)
        QCOMPARE(c->result(), QString());
    QCOMPARE(failures(), QStringLiteral("15"));
}

// A database built from db/ gets a record role of its own; when the database is dropped the
// role goes with it, while the template's role, which the other copies use, stays.
void TestLoginAttempts::aDroppedDatabaseTakesItsRecordRoleAlong()
{
    const QString shared = m_db->scalar(QStringLiteral("select f_nilai from sys_setting where f_nama = 'loginlog_role'"));
    auto other = std::make_unique<testsupport::TestDatabase>();
    const QString own = ownRecordRole(*other);
    QVERIFY(own != shared);
    const QString exists = QStringLiteral("select count(*) from pg_roles where rolname = '%1'");
    QCOMPARE(m_db->scalar(exists.arg(own)), QStringLiteral("1"));
    {
        const auto app = appConnection(*other);
        app->run(QStringLiteral("begin"));
        QCOMPARE(app->run(QStringLiteral("select fn_login('%1', 'salah', 'ws-uji')").arg(kName)), QString());
        app->run(QStringLiteral("rollback"));
    }
    QCOMPARE(other->scalar(QStringLiteral("select count(*) from tbl_loginfailure")), QStringLiteral("1"));
    other.reset();  // dropped behind the test by the fixture's helper
    QDeadlineTimer deadline(15000);
    while (m_db->scalar(exists.arg(own)) != QLatin1String("0")) {
        QVERIFY2(!deadline.hasExpired(), qPrintable(own + QStringLiteral(" outlived its database")));
        QThread::msleep(20);
    }
    QCOMPARE(m_db->scalar(exists.arg(shared)), QStringLiteral("1"));
}

// Two databases built in one cluster, in either order (as db/apply.sh does, by db/grants.sql):
// each keeps a recording connection of its own, so a failure rolled back still counts in both.
void TestLoginAttempts::eachDatabaseOfTheClusterKeepsItsRecord_data()
{
    QTest::addColumn<bool>("otherFirst");
    QTest::newRow("this one built first") << false;
    QTest::newRow("the other built first") << true;
}

void TestLoginAttempts::eachDatabaseOfTheClusterKeepsItsRecord()
{
    QFETCH(bool, otherFirst);
    testsupport::TestDatabase other;
    std::vector<testsupport::TestDatabase *> built{m_db.get(), &other};
    if (otherFirst)
        std::swap(built[0], built[1]);
    for (auto *db : built)
        applyGrants(*db);
    for (auto *db : built) {
        const auto app = appConnection(*db);
        app->run(QStringLiteral("begin"));
        QCOMPARE(app->run(QStringLiteral("select fn_login('%1', 'salah', 'ws-uji')").arg(kName)), QString());
        app->run(QStringLiteral("rollback"));
        QCOMPARE(db->scalar(QStringLiteral("select count(*) from tbl_loginfailure where f_username = '%1'").arg(kName)),
                 QStringLiteral("1"));
    }
}

// The delay follows the failures of the name tried, within the last 15 minutes: another
// name's failures, or the name's own older ones, do not slow it down.
void TestLoginAttempts::onlyTheNamesOwnRecentFailuresCount()
{
    m_db->exec(QStringLiteral("insert into tbl_loginfailure (f_username, f_komputer, f_ipaddress, f_waktu) "
                              "select 'orang-lain', 'ws-uji', '', clock_timestamp() from generate_series(1, 10); "
                              "insert into tbl_loginfailure (f_username, f_komputer, f_ipaddress, f_waktu) "
                              "select '%1', 'ws-uji', '', clock_timestamp() - interval '16 minutes' "
                              "from generate_series(1, 10)").arg(kName));
    QCOMPARE(m_db->scalar(QStringLiteral("select fn_loginlog_jumlah('orang-lain')")), QStringLiteral("10"));
    QCOMPARE(m_db->scalar(QStringLiteral("select fn_loginlog_jumlah('%1')").arg(kName)), QStringLiteral("0"));
}

QTEST_MAIN(TestLoginAttempts)
#include "test_loginattempts.moc"

