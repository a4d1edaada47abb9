// The database server stopped and started between two statements: the next one runs on a new
// session, and so does the one after. Runs alone: it restarts the shared test server.

#include "core/unitDM.h"
#include "platform/guard.h"
#include "tests/support/scripteddialogs.h"
#include "scratchdb/testdb.h"

#include <QtTest>

using testsupport::TestDatabase;

class TestRestart : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void serverRestartBetweenStatements();
};

void TestRestart::serverRestartBetweenStatements()
{
    TestDatabase db;
    TDM dm;
    DM = &dm;
    db.configure(&dm);
    testsupport::ScriptedDialogs dialogs;
    // The helper query keeps the connection open across the restart.
    QString out;
    auto statement = [&] { plat::runGuarded([&] {
        DM->ZQueryRx->setSql(QStringLiteral("select 'up'"));
        DM->ZQueryRx->open();
        out = DM->ZQueryRx->field(0).asString();
        DM->ZQueryRx->close();
    }); };
    statement();
    QCOMPARE(out, QStringLiteral("up"));
    QVERIFY(DM->ZDBConn->isConnected());
    TestDatabase::restartServer();
    out.clear();
    statement();  // the old session is gone, the statement runs on a new one: nothing hangs
    QCOMPARE(dialogs.errors(), QStringList());
    QCOMPARE(out, QStringLiteral("up"));
    QVERIFY(DM->ZDBConn->isConnected());
    out.clear();
    statement();  // and again
    QCOMPARE(out, QStringLiteral("up"));
    QCOMPARE(dialogs.errors(), QStringList());
}

QTEST_MAIN(TestRestart)
#include "test_restart.moc"
