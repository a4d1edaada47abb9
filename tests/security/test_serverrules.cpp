// Server rules of the login and the menu synchronisation, asked of the server directly.

#include "scratchdb/testdb.h"

#include <QtTest>

using testsupport::TestDatabase;

class TestServerRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // All data rows share this one scratch database, so whatever one row inserts is still there
    // for the next.
    void initTestCase() { m_db = std::make_unique<TestDatabase>(); }
    void cleanupTestCase() { m_db.reset(); }

    void desktopLoginByTheAccountsGroups_data();
    void desktopLoginByTheAccountsGroups();
    void menuCodeIsStoredWithoutItsPrefix_data();
    void menuCodeIsStoredWithoutItsPrefix();

private:
    std::unique_ptr<TestDatabase> m_db;
};

void TestServerRules::desktopLoginByTheAccountsGroups_data()
{
    QTest::addColumn<QString>("groups");   // group ids of the account; 3 students, 4 parents
    QTest::addColumn<QString>("canLogin");
    QTest::newRow("students only") << "3" << "0";
    QTest::newRow("parents only") << "4" << "0";
    QTest::newRow("students and parents") << "3,4" << "0";
    // One group outside 3 and 4 is enough: with 3 and 5 together the account may log in, while 3
    // and 4 together may not.
    QTest::newRow("students and a staff group") << "3,5" << "1";
    QTest::newRow("staff only") << "2" << "1";
}

void TestServerRules::desktopLoginByTheAccountsGroups()
{
    QFETCH(QString, groups);
    QFETCH(QString, canLogin);
    // The name is built from the row's tag, for example "uji_students_and_parents", so that the
    // rows do not collide in the shared database.
    const QString name = QStringLiteral("uji_") + QString(QTest::currentDataTag()).replace(' ', '_');
    const QString id = m_db->scalar(
        QStringLiteral("INSERT INTO tbl_password (f_username, f_userid) VALUES ('%1', 4242) RETURNING f_password_id").arg(name));
    // unnest turns the list into one membership row per id: "3,4" becomes '{3,4}' and gives the
    // account two rows.
    m_db->exec(QStringLiteral("INSERT INTO tbl_otoritasuser (f_password_id, f_otoritas_id) "
                              "SELECT %1, g FROM unnest('{%2}'::int[]) g").arg(id, groups));
    QCOMPARE(m_db->scalar(QStringLiteral("select fn_canlogin(%1)").arg(id)), canLogin);
}

void TestServerRules::menuCodeIsStoredWithoutItsPrefix_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("code");
    QTest::newRow("upper-case prefix") << "N91_1" << "91_1";
    QTest::newRow("lower-case prefix") << "n91_2" << "91_2";
}

void TestServerRules::menuCodeIsStoredWithoutItsPrefix()
{
    QFETCH(QString, name);
    QFETCH(QString, code);
    // The function answers with the code it stored. The two counts after it show that "N91_1" left
    // exactly one row, "91_1", and none under the prefixed name.
    QCOMPARE(m_db->scalar(QStringLiteral("select fn_updatemenu('%1', 'Menu Uji')").arg(name)), code);
    QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from tbl_menu where f_kodemenu = '%1'").arg(code)),
             QStringLiteral("1"));
    QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from tbl_menu where f_kodemenu = '%1'").arg(name)),
             QStringLiteral("0"));
}

// The class is declared in a .cpp file, so its moc output has to be included here for Q_OBJECT to
// link.
QTEST_MAIN(TestServerRules)
#include "test_serverrules.moc"
