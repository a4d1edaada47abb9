#pragma once
// Test fixture: each test case (or suite) gets its own database, copied from the template that
// the test command builds once from db/, and the data module pointed at it.

#include <QHash>
#include <QString>

class TDM;
struct pg_conn;

namespace testsupport {

class TestDatabase {
public:
    // Hands out a copy of the template as it was made: a fresh one (made ahead by a helper
    // thread), or the last test's, put back as it was if the test wrote rows (see testdb.cpp).
    // A copy whose catalogs were written is dropped behind the test once this object goes.
    TestDatabase();
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    QString name() const { return m_name; }
    // Points dm's connection at this database as the application role (RUV_APP_ROLE with
    // RUV_APP_PASSWORD), so a grant the program lacks fails the test; through the pooler that
    // RUV_APP_PGHOST and RUV_APP_PGPORT name, when set (tests/pooler/).
    void configure(TDM *dm) const;
    // Runs SQL as the test cluster's superuser on this database (fixtures, checks).
    void exec(const QString &sql) const;
    QString scalar(const QString &sql) const;

    static QString host();
    static int port();
    static QString user();
    static QString appUser();
    static QString appPassword();
    // Stops and starts the test cluster's server (connection-loss tests).
    static void restartServer();

private:
    QString sessionRun(const QString &sql, bool wantValue) const;
    void closeSession() const;

    QString m_name;
    mutable pg_conn *m_session = nullptr;
    mutable bool m_written = false;  // known to have changed what the statistics do not show
};

// sql with each {name} of `names` replaced by its value: statements that name a fixture's rows.
QString expandNames(QString sql, const QHash<QString, QString> &names);

// The error text of a statement the database refuses (run as by TestDatabase::exec); empty when
// it runs.
QString refusal(const TestDatabase &db, const QString &sql);

// Why the template named templateName cannot serve this run (not there, or made on another day
// than the server's today: the demo dates its rows from the day it was made); empty when it can.
QString TemplateDayProblem(const QString &templateName);

// Ends the helper thread that makes copies ahead and drops the spare ones; later test databases
// are copied in the foreground. Called before main returns.
void StopCopyPool();

} // namespace testsupport
