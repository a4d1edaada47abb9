// Failed logins count whatever the caller does afterwards: a rolled-back transaction or a
// statement that fails after the check keeps its failures, and guesses sent at once on several
// connections take their turn, so the delay after 10 failures comes as if they were one by one.

#include "tests/support/rawconnection.h"
#include "scratchdb/testdb.h"

#include <QElapsedTimer>
#include <QtTest>

#include <memory>
#include <vector>

namespace {
const QString kName = QStringLiteral("uji-penebak");
const QString kPassword = QStringLiteral("Benar-Sekali-9");
} // namespace

class TestLoginAttempts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void failuresCountWhateverTheCallerDoes_data();
    void failuresCountWhateverTheCallerDoes();
    void guessesAtOnceWaitTheirTurn();
    void withoutTheRecordingConnectionTheCallerRecords();
    void onlyTheNamesOwnRecentFailuresCount();

private:
    QString failures()
    {
        return m_db->scalar(QStringLiteral("select count(*) from tbl_loginfailure where f_username = '%1'").arg(kName));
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
    QElapsedTimer timer;
    timer.start();
    app.run(QStringLiteral("select fn_login('%1', 'tebakan-11', 'ws-uji')").arg(kName));
    QVERIFY2(timer.elapsed() >= 1000, qPrintable(QString::number(timer.elapsed())));
    if (oneTransaction)
        run(end);
    QCOMPARE(failures(), QStringLiteral("11"));
    // No lockout: the right password still gets in, and is no failure.
    QVERIFY(!app.run(QStringLiteral("select fn_login('%1', '%2', 'ws-uji')").arg(kName, kPassword)).isEmpty());
    QCOMPARE(failures(), QStringLiteral("11"));
}

void TestLoginAttempts::guessesAtOnceWaitTheirTurn()
{
    // Eight failures already: of six guesses sent at once, the ninth and tenth are answered at
    // once, the four after them each after the delay, one after the other.
    m_db->exec(QStringLiteral("insert into tbl_loginfailure (f_username, f_komputer) select '%1', 'ws-uji' "
                              "from generate_series(1, 8)").arg(kName));
    std::vector<std::unique_ptr<testsupport::RawConnection>> connections;
    for (int i = 0; i < 6; ++i)
        connections.push_back(std::make_unique<testsupport::RawConnection>(m_db->name(), testsupport::TestDatabase::appUser(), testsupport::TestDatabase::appPassword()));
    QElapsedTimer timer;
    timer.start();
    for (size_t i = 0; i < connections.size(); ++i)
        connections[i]->send(QStringLiteral("select fn_login('%1', 'serentak-%2', 'ws-uji-%2')").arg(kName).arg(i));
    for (auto &c : connections)
        QCOMPARE(c->result(), QString());
    QVERIFY2(timer.elapsed() >= 4000, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(failures(), QStringLiteral("14"));
}

void TestLoginAttempts::withoutTheRecordingConnectionTheCallerRecords()
{
    // A recording connection the server refuses (its password changed by hand): the login goes
    // on, and its failures are recorded as before, in the caller's own transaction.
    m_db->exec(QStringLiteral("update sys_setting set f_nilai = 'tidak-cocok' where f_nama = 'loginlog_password'"));
    testsupport::RawConnection app(m_db->name(), testsupport::TestDatabase::appUser(), testsupport::TestDatabase::appPassword());
    QCOMPARE(app.run(QStringLiteral("select fn_login('%1', 'salah', 'ws-uji')").arg(kName)), QString());
    QCOMPARE(failures(), QStringLiteral("1"));
    QVERIFY(!app.run(QStringLiteral("select fn_login('%1', '%2', 'ws-uji')").arg(kName, kPassword)).isEmpty());
    QCOMPARE(failures(), QStringLiteral("1"));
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

