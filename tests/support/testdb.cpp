/*
 * Gives each TestDatabase a database of its own, copied from a template on construction and
 * dropped on destruction. The administrative statements go through run, which opens a connection
 * for one call and closes it again, so no session state carries over between calls. configure
 * points the program's data module at the same copy under the application role, while exec and
 * scalar work as the PGUSER user.
 */
#include "tests/support/testdb.h"

#include "core/unitDM.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <libpq-fe.h>

#include <atomic>
#include <stdexcept>

namespace testsupport {

namespace {

QString env(const char *name, const char *def = "")
{
    // An empty variable counts as unset; without a default, qFatal then ends the whole test
    // program.
    const QString v = qEnvironmentVariable(name);
    if (v.isEmpty() && !*def)
        qFatal("%s is not set: run the tests through ./test.sh (or source scripts/testenv.sh)", name);
    return v.isEmpty() ? QString::fromLatin1(def) : v;
}

// The caller owns the returned connection and must finish it. No password is passed, so libpq
// looks for one in its own places, such as PGPASSWORD.
PGconn *adminConnect(const QString &db)
{
    // These byte arrays must outlive the connect call, because vals holds bare pointers into them.
    const QByteArray h = TestDatabase::host().toUtf8(), p = QByteArray::number(TestDatabase::port()),
                     u = TestDatabase::user().toUtf8(), d = db.toUtf8();
    const char *keys[] = {"host", "port", "user", "dbname", nullptr};
    const char *vals[] = {h.constData(), p.constData(), u.constData(), d.constData(), nullptr};
    PGconn *c = PQconnectdbParams(keys, vals, 0);
    if (PQstatus(c) != CONNECTION_OK) {
        // The message belongs to the connection, so it is copied before PQfinish frees it.
        const QString msg = QString::fromUtf8(PQerrorMessage(c));
        PQfinish(c);
        throw std::runtime_error(msg.toStdString());
    }
    // By default libpq writes notices to stderr, such as the one for dropping a database that does
    // not exist.
    PQsetNoticeProcessor(c, [](void *, const char *) {}, nullptr);
    return c;
}

// Returns the first column of the first row as text; a null value and a result without rows both
// come back as an empty string.
QString run(const QString &db, const QString &sql, bool wantValue)
{
    PGconn *c = adminConnect(db);
    PGresult *r = PQexec(c, sql.toUtf8().constData());
    const auto st = PQresultStatus(r);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) {
        const QString msg = QString::fromUtf8(PQresultErrorMessage(r));
        PQclear(r);
        PQfinish(c);
        throw std::runtime_error((sql + QStringLiteral(": ") + msg).toStdString());
    }
    QString out;
    if (wantValue && PQntuples(r) > 0 && PQnfields(r) > 0)
        out = QString::fromUtf8(PQgetvalue(r, 0, 0));
    PQclear(r);
    PQfinish(c);
    return out;
}

QString quoteIdent(const QString &s) { return QLatin1Char('"') + QString(s).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"'); }

std::atomic<int> g_counter{0};

} // namespace

QString TestDatabase::host() { return env("PGHOST"); }
int TestDatabase::port() { return env("PGPORT", "5432").toInt(); }
QString TestDatabase::user() { return env("PGUSER"); }
QString TestDatabase::appUser() { return env("RUV_APP_ROLE", "ruvolinta"); }
QString TestDatabase::appPassword() { return qEnvironmentVariable("RUV_APP_PASSWORD"); }

TestDatabase::TestDatabase()
{
    const QString tmpl = env("RUV_TEMPLATE_DB");
    // The process id separates programs running side by side and the counter separates objects
    // within one program, as in ruvt_test_edom_forms_4711_0. Cutting the application name at 20
    // characters keeps the whole below PostgreSQL's limit of 63 bytes.
    m_name = QStringLiteral("ruvt_%1_%2_%3")
                 .arg(QCoreApplication::applicationName().isEmpty() ? QStringLiteral("x") : QCoreApplication::applicationName().left(20))
                 .arg(QCoreApplication::applicationPid())
                 .arg(g_counter++)
                 .toLower();
    m_name.replace(QLatin1Char('-'), QLatin1Char('_'));
    run(QStringLiteral("postgres"), QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(quoteIdent(m_name)), false);
    // Test programs running side by side copy the same template; the server refuses a copy
    // while another one is reading the template, so try again for a while.
    for (int attempt = 0;; ++attempt) {
        try {
            run(QStringLiteral("postgres"), QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(quoteIdent(m_name), quoteIdent(tmpl)), false);
            break;
        } catch (const std::exception &e) {
            // Other errors are thrown on at once; this refusal is thrown on when the 201st try
            // fails.
            if (attempt >= 200 || !QString::fromUtf8(e.what()).contains(QLatin1String("being accessed by other users")))
                throw;
            // The pause depends on the process id, from 50 to 110 ms, so that competing programs
            // fall out of step: id 4713 leaves remainder 2 and waits 70 ms.
            QThread::msleep(50 + (QCoreApplication::applicationPid() % 7) * 10);
        }
    }
}

TestDatabase::~TestDatabase()
{
    // An exception leaving a destructor would end the program, so a failed drop is swallowed.
    try {
        run(QStringLiteral("postgres"), QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(quoteIdent(m_name)), false);
    } catch (...) {
    }
}

void TestDatabase::configure(TDM *dm) const
{
    dm->ZDBConn->disconnectFromServer();
    dm->ZDBConn->host = host();
    dm->ZDBConn->port = port();
    // As the program connects: the application role, with exactly the grants of db/grants.sql.
    dm->ZDBConn->user = appUser();
    dm->ZDBConn->password = appPassword();
    dm->ZDBConn->database = m_name;
    dm->ZDBConn->busyCursor = false;
}

void TestDatabase::exec(const QString &sql) const { run(m_name, sql, false); }
QString TestDatabase::scalar(const QString &sql) const { return run(m_name, sql, true); }

void TestDatabase::restartServer()
{
    const QString script = env("RUV_PGCTL_RESTART");
    QProcess p;
    p.start(QStringLiteral("bash"), {QStringLiteral("-c"), script});
    // The wait ends after two minutes, and a timeout counts as a failure just like a non-zero exit
    // code.
    if (!p.waitForFinished(120000) || p.exitCode() != 0)
        throw std::runtime_error(("restarting the test server failed: " + p.readAllStandardError()).toStdString());
}

} // namespace testsupport
