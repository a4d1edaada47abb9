// The test fixture hands a copy on to the next test case only when nothing changed it.

#include "core/helpers.h"
#include "core/unitDM.h"
#include "tests/support/testdb.h"

#include <QtTest>

using testsupport::TestDatabase;

class TestFixture : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aCopyGoesOnOnlyWhenNothingChangedIt_data();
    void aCopyGoesOnOnlyWhenNothingChangedIt();

private:
    QString m_previousCopy;
    bool m_previousChanged = true;
};

void TestFixture::aCopyGoesOnOnlyWhenNothingChangedIt_data()
{
    // Each row is a test case of its own; the rows run in this order.
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("changes");
    QTest::newRow("the program reads") << QStringLiteral("program reads") << false;
    QTest::newRow("the fixture reads") << QStringLiteral("fixture reads") << false;
    QTest::newRow("the program writes a row") << QStringLiteral("program writes") << true;
    QTest::newRow("nothing") << QString() << false;
    QTest::newRow("the fixture writes a row") << QStringLiteral("fixture writes") << true;
    QTest::newRow("the fixture makes a table") << QStringLiteral("fixture makes a table") << true;
    QTest::newRow("a setting stored for the database") << QStringLiteral("stored setting") << true;
    QTest::newRow("the program reads again") << QStringLiteral("program reads") << false;
}

void TestFixture::aCopyGoesOnOnlyWhenNothingChangedIt()
{
    QFETCH(QString, action);
    QFETCH(bool, changes);
    TestDatabase db;
    if (!m_previousCopy.isEmpty())
        QCOMPARE(db.name() == m_previousCopy, !m_previousChanged);
    // Whatever copy it got, it is the template as made.
    QCOMPARE(db.scalar(QStringLiteral("select count(*) from tbl_universitas where f_namauniversitas = 'changed'")), QStringLiteral("0"));
    QCOMPARE(db.scalar(QStringLiteral("select to_regclass('made_here') is null")), QStringLiteral("t"));
    QCOMPARE(db.scalar(QStringLiteral("select count(*) from pg_db_role_setting s join pg_database d on d.oid = s.setdatabase "
                                      "where d.datname = current_database()")),
             QStringLiteral("0"));

    TDM dm;
    DM = &dm;
    db.configure(&dm);
    QString out;
    if (action == QLatin1String("program reads")) {
        QueryScalar(QStringLiteral("select count(*) from tbl_universitas"), out);
    } else if (action == QLatin1String("fixture reads")) {
        db.scalar(QStringLiteral("select count(*) from tbl_universitas"));
    } else if (action == QLatin1String("program writes")) {
        DM->ZQueryRs->setSql(QStringLiteral("insert into tbl_universitas (f_namauniversitas) values ('changed')"));
        DM->ZQueryRs->execute();
    } else if (action == QLatin1String("fixture writes")) {
        db.exec(QStringLiteral("insert into tbl_universitas (f_namauniversitas) values ('changed')"));
    } else if (action == QLatin1String("fixture makes a table")) {
        db.exec(QStringLiteral("create table made_here (x int)"));
    } else if (action == QLatin1String("stored setting")) {
        db.exec(QStringLiteral("alter database \"%1\" set work_mem = '7MB'").arg(db.name()));
    }
    DM = nullptr;
    m_previousCopy = db.name();
    m_previousChanged = changes;
}

QTEST_MAIN(TestFixture)
#include "test_fixture.moc"
