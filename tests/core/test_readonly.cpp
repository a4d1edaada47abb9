// A server that refuses every change says which kind it is: a hot standby (the profile must lead
// to the primary) or a server or role set read-only (the administrator's to change), and neither
// sentence says that a change was lost. On a throw-away primary and its standby.

#include "platform/connection.h"
#include "platform/dberror.h"
#include "platform/errortext.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {
const QString kStandby = QStringLiteral("Server database yang dituju adalah server cadangan (standby) yang hanya dapat "
                                        "dibaca, sehingga perintah ini ditolak. Profil koneksi harus menunjuk server "
                                        "database utama; hubungi administrator.");
const QString kReadOnly = QStringLiteral("Server database atau pengguna database ini diatur hanya dapat dibaca, sehingga "
                                         "perintah ini ditolak. Hubungi administrator.");
const QString kScript = QStringLiteral(RUV_TEST_SOURCE_DIR "/standby.sh");
} // namespace

class TestReadOnly : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void readOnlyServersAreNamedAsWhatTheyAre_data();
    void readOnlyServersAreNamedAsWhatTheyAre();

private:
    // The error a write gets as `role` on database `database` of the server at `port`.
    static std::unique_ptr<plat::DbError> writeRefused(int port, const QString &role, const QString &database)
    {
        plat::Connection c;
        c.host = QStringLiteral("127.0.0.1");
        c.port = port;
        c.user = role;
        c.database = database;
        try {
            c.exec(QStringLiteral("create table uji_tulis (a integer)"), {});
        } catch (const plat::DbError &e) {
            return std::make_unique<plat::DbError>(e);
        }
        return nullptr;
    }

    QTemporaryDir m_dir;
    int m_primary = 0;
    int m_standby = 0;
};

void TestReadOnly::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QProcess make;
    make.start(QStringLiteral("bash"), {kScript, m_dir.path()});
    // As long as it takes (the test's own limit ends a hang): two clusters and a base backup take
    // minutes on a loaded machine.
    QVERIFY(make.waitForFinished(-1));
    QVERIFY2(make.exitCode() == 0, make.readAllStandardError().constData());
    const QStringList ports = QString::fromLatin1(make.readAllStandardOutput()).split(QLatin1Char(' '));
    QCOMPARE(ports.size(), 2);
    m_primary = ports[0].trimmed().toInt();
    m_standby = ports[1].trimmed().toInt();
}

void TestReadOnly::cleanupTestCase()
{
    QProcess::execute(QStringLiteral("bash"), {kScript, m_dir.path(), QStringLiteral("stop")});
}

void TestReadOnly::readOnlyServersAreNamedAsWhatTheyAre_data()
{
    QTest::addColumn<bool>("standby");
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("sentence");
    QTest::newRow("a hot standby") << true << "postgres" << "postgres" << kStandby;
    QTest::newRow("a role set read-only") << false << "lesen" << "postgres" << kReadOnly;
    QTest::newRow("a database set read-only") << false << "postgres" << "nurlesen" << kReadOnly;
}

void TestReadOnly::readOnlyServersAreNamedAsWhatTheyAre()
{
    QFETCH(bool, standby);
    QFETCH(QString, role);
    QFETCH(QString, database);
    QFETCH(QString, sentence);
    const auto refused = writeRefused(standby ? m_standby : m_primary, role, database);
    QVERIFY(refused);
    QCOMPARE(refused->sqlState(), QStringLiteral("25006"));
    QCOMPARE(refused->standby(), standby);
    const QString text = plat::ErrorDialogText(*refused);
    QVERIFY2(text.startsWith(sentence + QStringLiteral("\n\n")), qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("tidak disimpan")));
}

QTEST_MAIN(TestReadOnly)
#include "test_readonly.moc"
