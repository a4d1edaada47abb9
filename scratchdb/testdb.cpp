#include "scratchdb/testdb.h"

#include "core/unitDM.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QThread>
#include <libpq-fe.h>

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

namespace testsupport {

namespace {

QString env(const char *name, const char *def = "")
{
    const QString v = qEnvironmentVariable(name);
    if (v.isEmpty() && !*def)
        qFatal("%s is not set: run the tests through ./test.sh (or source scripts/testenv.sh)", name);
    return v.isEmpty() ? QString::fromLatin1(def) : v;
}

PGconn *adminConnect(const QString &db)
{
    const QByteArray h = TestDatabase::host().toUtf8(), p = QByteArray::number(TestDatabase::port()),
                     u = TestDatabase::user().toUtf8(), d = db.toUtf8();
    const char *keys[] = {"host", "port", "user", "dbname", nullptr};
    const char *vals[] = {h.constData(), p.constData(), u.constData(), d.constData(), nullptr};
    PGconn *c = PQconnectdbParams(keys, vals, 0);
    if (PQstatus(c) != CONNECTION_OK) {
        const QString msg = QString::fromUtf8(PQerrorMessage(c));
        PQfinish(c);
        throw std::runtime_error(msg.toStdString());
    }
    PQsetNoticeProcessor(c, [](void *, const char *) {}, nullptr);
    return c;
}

QString runOn(PGconn *c, const QString &sql, bool wantValue)
{
    PGresult *r = PQexec(c, sql.toUtf8().constData());
    const auto st = PQresultStatus(r);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) {
        const QString msg = QString::fromUtf8(PQresultErrorMessage(r));
        PQclear(r);
        throw std::runtime_error((sql + QStringLiteral(": ") + msg).toStdString());
    }
    QString out;
    if (wantValue && PQntuples(r) > 0 && PQnfields(r) > 0)
        out = QString::fromUtf8(PQgetvalue(r, 0, 0));
    PQclear(r);
    return out;
}

// Runs sql on a kept session in the maintenance database, opening it (again) when needed.
QString runKept(PGconn *&session, const QString &sql, bool wantValue)
{
    if (session && PQstatus(session) != CONNECTION_OK) {
        PQfinish(session);
        session = nullptr;
    }
    if (!session)
        session = adminConnect(QStringLiteral("postgres"));
    return runOn(session, sql, wantValue);
}

QString run(const QString &db, const QString &sql, bool wantValue)
{
    PGconn *c = adminConnect(db);
    try {
        const QString out = runOn(c, sql, wantValue);
        PQfinish(c);
        return out;
    } catch (...) {
        PQfinish(c);
        throw;
    }
}

QString quoteIdent(const QString &s) { return QLatin1Char('"') + QString(s).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"'); }

// Drops the login record roles that no remaining database uses, as the scripts do after a drop: a
// test that gives its copy a record role of its own would leave the role behind otherwise.
const QString &dropUnusedLoginRoles()
{
    static const QString sql = [] {
        QFile f(QStringLiteral(RUV_SCRATCH_SOURCE_DIR "/scripts/drop-unused-loginlog-roles.sql"));
        if (!f.open(QIODevice::ReadOnly))
            qFatal("scripts/drop-unused-loginlog-roles.sql is missing from the source tree");
        // Without its psql commands (\set ...), which are psql's, not the server's.
        return QString::fromUtf8(f.readAll()).remove(
            QRegularExpression(QStringLiteral("^\\\\[^\n]*\n"), QRegularExpression::MultilineOption));
    }();
    return sql;
}

} // namespace

QString TemplateDayProblem(const QString &templateName)
{
    PGconn *c = adminConnect(QStringLiteral("postgres"));
    const QByteArray name = templateName.toUtf8();
    const char *params[] = {name.constData()};
    PGresult *r = PQexecParams(c,
                               "SELECT coalesce(substring(shobj_description(oid, 'pg_database') FROM "
                               "'^ruv-template-day:(.*)$'), ''), current_date::text "
                               "FROM pg_database WHERE datname = $1",
                               1, nullptr, params, nullptr, nullptr, 0);
    QString problem;
    if (PQresultStatus(r) != PGRES_TUPLES_OK || PQntuples(r) != 1) {
        problem = QStringLiteral("The test template %1 is not on the server: make it with scripts/make-template.sh "
                                 "(./test.sh makes its own).")
                      .arg(templateName);
    } else {
        const QString made = QString::fromUtf8(PQgetvalue(r, 0, 0)), today = QString::fromUtf8(PQgetvalue(r, 0, 1));
        if (made != today)
            problem = QStringLiteral("The test template %1 was made on %2 and the server's day is %3: its demo rows are "
                                     "dated from the day it was made, so the tests would compare with another day. "
                                     "Make it again with scripts/make-template.sh (./test.sh makes its own).")
                          .arg(templateName, made.isEmpty() ? QStringLiteral("an unknown day") : made, today);
    }
    PQclear(r);
    PQfinish(c);
    return problem;
}

namespace {

// A helper thread copies the template and drops used copies out of the test cases' way: once a
// program has asked for its second database it keeps RUV_TEST_POOL copies (default 1) ready
// ahead, and used copies are dropped behind. Programs that take one database wait as before.
// The copies are made with FILE_COPY (RUV_TEST_COPY_STRATEGY=WAL_LOG to compare): for a database
// this small it is about ten times faster than the server's default, which writes every page
// through the WAL. The helper keeps one connection of its own: a connection costs about as much
// as a FILE_COPY.
class CopyPool {
public:
    static CopyPool &instance()
    {
        static CopyPool pool;
        return pool;
    }

    QString take()
    {
        std::unique_lock lock(m_mutex);
        if (!m_worker.joinable()) {
            m_prefix = QStringLiteral("ruvt_%1_%2_")
                           .arg(QCoreApplication::applicationName().isEmpty() ? QStringLiteral("x") : QCoreApplication::applicationName().left(20))
                           .arg(QCoreApplication::applicationPid())
                           .toLower()
                           .replace(QLatin1Char('-'), QLatin1Char('_'));
            m_template = env("RUV_TEMPLATE_DB");
            if (!m_dayChecked) {
                const QString problem = TemplateDayProblem(m_template);
                if (!problem.isEmpty())
                    throw std::runtime_error(problem.toStdString());
                m_dayChecked = true;
            }
            m_strategy = qEnvironmentVariable("RUV_TEST_COPY_STRATEGY");
            bool ok = false;
            const int depth = qEnvironmentVariableIntValue("RUV_TEST_POOL", &ok);
            m_depth = ok ? std::max(0, depth) : 1;
            m_worker = std::thread([this] { work(); });
        }
        ++m_taken;
        m_wanted = m_taken + (m_taken >= 2 ? m_depth : 0);
        m_wake.notify_all();
        m_changed.wait(lock, [this] { return !m_ready.empty() || m_error; });
        if (m_ready.empty()) {
            const std::exception_ptr e = m_error;
            m_error = nullptr;
            --m_taken;
            std::rethrow_exception(e);
        }
        const QString name = m_ready.front();
        m_ready.pop_front();
        return name;
    }

    void release(const QString &name)
    {
        std::unique_lock lock(m_mutex);
        if (!m_worker.joinable()) {
            // After stop(), e.g. a database kept by the test object itself.
            lock.unlock();
            dropQuietly(name);
            return;
        }
        m_drop.push_back(name);
        m_wake.notify_all();
    }

    // The spare copies go too, then the helper ends; a later take() starts it again.
    void stop()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
            m_drop.insert(m_drop.end(), m_ready.begin(), m_ready.end());
            m_ready.clear();
            m_wake.notify_all();
        }
        if (m_worker.joinable())
            m_worker.join();
        std::lock_guard lock(m_mutex);
        m_stopping = false;
        m_made = m_taken;
        m_wanted = m_taken;
    }

private:
    CopyPool() = default;
    ~CopyPool() { stop(); }

    void work()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_stopping || !m_drop.empty() || needCopy(); });
            if (!m_drop.empty()) {
                const QString name = m_drop.front();
                m_drop.pop_front();
                lock.unlock();
                dropOnWorker(name);
                lock.lock();
            } else if (!m_stopping && needCopy()) {
                const QString name = m_prefix + QString::number(m_seq++);
                ++m_made;
                lock.unlock();
                std::exception_ptr error;
                try {
                    copyTemplate(name);
                } catch (...) {
                    error = std::current_exception();
                }
                lock.lock();
                if (error) {
                    m_error = error;
                    --m_made;
                } else if (m_stopping) {
                    m_drop.push_back(name);  // finished after the program ended: not wanted
                } else {
                    m_ready.push_back(name);
                }
                m_changed.notify_all();
            } else if (m_stopping) {
                if (m_admin)
                    PQfinish(m_admin);
                m_admin = nullptr;
                return;
            }
        }
    }

    static void dropQuietly(const QString &name)
    {
        try {
            run(QStringLiteral("postgres"), dropStatement(name), false);
            run(QStringLiteral("postgres"), dropUnusedLoginRoles(), false);
        } catch (...) {
        }
    }

    static QString dropStatement(const QString &name)
    {
        return QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(quoteIdent(name));
    }

    // Worker thread only.
    QString adminExec(const QString &sql) { return runKept(m_admin, sql, false); }

    void dropOnWorker(const QString &name)
    {
        try {
            adminExec(dropStatement(name));
            adminExec(dropUnusedLoginRoles());
        } catch (...) {
        }
    }

    // Fewer copies made or under way than asked for, and no error waiting to be reported.
    bool needCopy() const { return !m_error && m_made < m_wanted; }

    void copyTemplate(const QString &name)
    {
        adminExec(dropStatement(name));
        const QString strategy = QStringLiteral(" STRATEGY %1").arg(m_strategy == QLatin1String("WAL_LOG") ? QStringLiteral("WAL_LOG") : QStringLiteral("FILE_COPY"));
        // Test programs running side by side copy the same template; the server refuses a copy
        // while another one is reading the template, so try again for a while.
        for (int attempt = 0;; ++attempt) {
            try {
                adminExec(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2%3").arg(quoteIdent(name), quoteIdent(m_template), strategy));
                break;
            } catch (const std::exception &e) {
                if (attempt >= 200 || !QString::fromUtf8(e.what()).contains(QLatin1String("being accessed by other users")))
                    throw;
                QThread::msleep(50 + (QCoreApplication::applicationPid() % 7) * 10);
            }
        }
        // The rights on the database itself are not copied: as the template has them.
        adminExec(QStringLiteral("REVOKE TEMPORARY ON DATABASE %1 FROM PUBLIC").arg(quoteIdent(name)));
    }

    bool m_dayChecked = false;
    std::mutex m_mutex;
    std::condition_variable m_wake, m_changed;
    std::thread m_worker;
    std::deque<QString> m_ready, m_drop;
    std::exception_ptr m_error;
    PGconn *m_admin = nullptr;
    QString m_prefix, m_template, m_strategy;
    int m_depth = 1, m_taken = 0, m_wanted = 0, m_made = 0, m_seq = 0;
    bool m_stopping = false;
};

} // namespace

// A copy serves the next test case too: copying and dropping a database, and starting server
// processes in a database no one has used yet, is most of what a test case costs. A copy nothing
// wrote to goes on as it stands; one whose tables were written is put back first, from the rows
// the template keeps of each (scratchdb/pristine.sql); one whose catalogs were written (DDL,
// grants) is replaced. What was written is read from the server's statistics once every other
// session in the copy has ended (a session's statistics reach them at the latest when it ends):
// inserted, updated and deleted rows, catalogs included. Settings stored for the database or a
// role are not rows of the copy: the fixture marks those. Drawing a sequence number without
// writing a row goes unnoticed (the program draws numbers only for rows it writes); sequences
// are put back with the tables.
namespace {

struct CleanCopy {
    QString name;
    PGconn *session = nullptr;  // the fixture's session in it, still open
};

std::optional<CleanCopy> &cleanCopy()
{
    static std::optional<CleanCopy> copy;
    return copy;
}

// The main thread's session in the maintenance database, for reading the statistics.
PGconn *&monitorSession()
{
    static PGconn *session = nullptr;
    return session;
}

bool gPoolStopped = false;

// RUV_TEST_SHARE_CLEAN=0 gives every test case a fresh copy, RUV_TEST_PUT_BACK=0 every case
// after one that wrote (to compare).
bool switchedOn(const char *name) { return qEnvironmentVariable(name, QStringLiteral("1")) != QLatin1String("0"); }

bool sharingEnabled()
{
    static const bool enabled = switchedOn("RUV_TEST_SHARE_CLEAN");
    return enabled && !gPoolStopped;
}

QString monitorScalar(const QString &sql) { return runKept(monitorSession(), sql, true); }

QString quoteLiteral(const QString &s) { return QLatin1Char('\'') + QString(s).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\''); }

// Waits until the statistics hold everything written in the copy. session: the fixture's own,
// if open. It and the program's kept connections stay open: their statistics are sent at once;
// every other session in the copy must end, within half a second.
bool statisticsComplete(const QString &name, PGconn *session)
{
    // Their statistics go out before their next answer.
    const char *flush = "select pg_stat_force_next_flush()";
    QStringList kept;
    for (int pid : plat::Connection::runOnIdleConnections(flush))
        kept << QString::number(pid);
    if (session) {
        runOn(session, QString::fromLatin1(flush), false);
        kept << QString::number(PQbackendPID(session));
    }
    kept << QStringLiteral("0");
    const QString others = QStringLiteral("select count(*) from pg_stat_activity where datname = %1 and pid not in (%2)")
                               .arg(quoteLiteral(name), kept.join(QLatin1Char(',')));
    QElapsedTimer waited;
    waited.start();
    while (monitorScalar(others) != QLatin1String("0")) {
        if (waited.elapsed() > 500)
            return false;  // a session kept open past the test case: treat the copy as written
        QThread::msleep(1);
    }
    return true;
}

bool nothingWritten(const QString &name)
{
    return monitorScalar(QStringLiteral("select tup_inserted + tup_updated + tup_deleted from pg_stat_database where datname = %1")
                             .arg(quoteLiteral(name)))
           == QLatin1String("0");
}

// Puts the written tables back; false when only a new copy will do. The statistics start again
// from nothing, so the next check sees only what the next case writes.
bool putBack(const QString &name, PGconn *&session)
{
    static const bool enabled = switchedOn("RUV_TEST_PUT_BACK");
    if (!enabled)
        return false;
    if (!session)
        session = adminConnect(name);
    if (runOn(session, QStringLiteral("select ruv_test_pristine.put_back()"), true) != QLatin1String("t"))
        return false;
    runOn(session, QStringLiteral("select pg_stat_force_next_flush()"), false);  // put_back's own writes
    runOn(session, QStringLiteral("select pg_stat_reset()"), false);
    return true;
}

// True when the copy is the template as made again, so the next case may have it.
bool readyAgain(const QString &name, PGconn *&session)
{
    try {
        return statisticsComplete(name, session) && (nothingWritten(name) || putBack(name, session));
    } catch (...) {
        return false;
    }
}

} // namespace

void StopCopyPool()
{
    if (auto &copy = cleanCopy()) {
        if (copy->session)
            PQfinish(copy->session);
        CopyPool::instance().release(copy->name);
        copy.reset();
    }
    if (PGconn *&m = monitorSession()) {
        PQfinish(m);
        m = nullptr;
    }
    gPoolStopped = true;
    CopyPool::instance().stop();
}

QString TestDatabase::host() { return env("PGHOST"); }
int TestDatabase::port() { return env("PGPORT", "5432").toInt(); }
QString TestDatabase::user() { return env("PGUSER"); }
QString TestDatabase::appUser() { return env("RUV_APP_ROLE", "ruvolinta"); }
QString TestDatabase::appPassword() { return qEnvironmentVariable("RUV_APP_PASSWORD"); }

TestDatabase::TestDatabase()
{
    if (auto &copy = cleanCopy()) {
        m_name = copy->name;
        m_session = copy->session;
        copy.reset();
    } else {
        m_name = CopyPool::instance().take();
    }
}

TestDatabase::~TestDatabase()
{
    if (sharingEnabled() && !m_written && !cleanCopy() && readyAgain(m_name, m_session)) {
        // The program's kept connections stay for the next case too.
        cleanCopy() = CleanCopy{m_name, m_session};
        m_session = nullptr;
        return;
    }
    plat::Connection::closeIdleConnections();  // the program's, kept for reuse in this copy
    closeSession();
    CopyPool::instance().release(m_name);
}

void TestDatabase::configure(TDM *dm) const
{
    dm->ZDBConn->disconnectFromServer();
    // The program's own road may lead through a connection pooler (tests/pooler/); the
    // fixture's superuser statements always go to the server itself.
    const QString poolerHost = qEnvironmentVariable("RUV_APP_PGHOST");
    bool viaPooler = false;
    const int poolerPort = qEnvironmentVariableIntValue("RUV_APP_PGPORT", &viaPooler);
    dm->ZDBConn->host = poolerHost.isEmpty() ? host() : poolerHost;
    dm->ZDBConn->port = viaPooler ? poolerPort : port();
    // As the program connects: the application role, with exactly the grants of db/grants.sql.
    dm->ZDBConn->user = appUser();
    dm->ZDBConn->password = appPassword();
    dm->ZDBConn->database = m_name;
    dm->ZDBConn->busyCursor = false;
}

void TestDatabase::closeSession() const
{
    if (m_session)
        PQfinish(m_session);
    m_session = nullptr;
}

// One superuser session serves the fixture's statements: a connection costs the server far more
// than most of them. Each statement still starts from a clean session (DISCARD ALL), and a
// session the server dropped (a restart, a terminated backend) is replaced once.
QString TestDatabase::sessionRun(const QString &sql, bool wantValue) const
{
    for (int attempt = 0;; ++attempt) {
        if (!m_session)
            m_session = adminConnect(m_name);
        try {
            const QString out = runOn(m_session, sql, wantValue);
            // Settings stored for the database or a role reach only sessions that start after
            // them; DISCARD ALL would bring this one back to the old values.
            static const QRegularExpression storedSetting(QStringLiteral("^\\s*alter\\s+(database|role|user)\\b"),
                                                          QRegularExpression::CaseInsensitiveOption);
            // Rights on the database itself hold at once, but are no rows of it either.
            static const QRegularExpression databaseRight(QStringLiteral("^\\s*(grant|revoke)\\s[^;]*\\son\\s+database\\s"),
                                                          QRegularExpression::CaseInsensitiveOption);
            if (databaseRight.match(sql).hasMatch())
                m_written = true;
            if (storedSetting.match(sql).hasMatch()) {
                m_written = true;  // not rows of this database: its statistics miss it
                closeSession();
                plat::Connection::closeIdleConnections();
                return out;
            }
            try {
                runOn(m_session, QStringLiteral("DISCARD ALL"), false);
            } catch (...) {
                closeSession();  // e.g. a transaction left open: start the next one afresh
            }
            return out;
        } catch (...) {
            const bool lost = PQstatus(m_session) != CONNECTION_OK;
            m_written = true;  // what the lost session wrote may not have reached the statistics
            closeSession();
            if (!lost || attempt > 0)
                throw;
        }
    }
}

void TestDatabase::exec(const QString &sql) const { sessionRun(sql, false); }
QString TestDatabase::scalar(const QString &sql) const { return sessionRun(sql, true); }

void TestDatabase::restartServer()
{
    const QString script = env("RUV_PGCTL_RESTART");
    QProcess p;
    p.start(QStringLiteral("bash"), {QStringLiteral("-c"), script});
    if (!p.waitForFinished(120000) || p.exitCode() != 0)
        throw std::runtime_error(("restarting the test server failed: " + p.readAllStandardError()).toStdString());
}

QString expandNames(QString sql, const QHash<QString, QString> &names)
{
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        sql.replace(QLatin1Char('{') + it.key() + QLatin1Char('}'), it.value());
    return sql;
}

QString refusal(const TestDatabase &db, const QString &sql)
{
    try {
        db.exec(sql);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

} // namespace testsupport
