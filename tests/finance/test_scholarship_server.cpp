// Scholarship funds and awards in the database: the award function's answers and refusals, two
// workstations awarding the last of a fund at once, a fund never below its awards, and the
// deletes its keys refuse.

#include "core/helpers.h"
#include "tests/refdata/refdatafixture.h"
#include "tests/support/rawconnection.h"

namespace {

// Gives back the function's answer or, if the call throws, the exception text behind "ERROR: ". A
// test can then look for a refusal in one string, whether the server returned it or raised it.
QString scholarshipAttempt(const QString &sql)
{
    try {
        return CallServerFunction(sql);
    } catch (const std::exception &e) {
        return QStringLiteral("ERROR: ") + QString::fromUtf8(e.what());
    }
}

} // namespace

// Every test starts from the state init() builds: 10,000,000 in the fund less the 7,000,000 and
// 1,000,000 awarded, so 2,000,000 is left. The limits the tests probe are worked out from these
// sums; changing one in init() means changing the expected answers too.
class TestScholarshipServer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup() { f.tearDown(); }

    void award_data();
    void award();
    void twoWorkstationsAwardTheLastOfAFund();
    void fundNeverBelowItsAwards();
    void deletesTheKeysRefuse();

private:
    // The amount goes to the server as quoted text, exactly as written in the data row, so
    // "1500.5" reaches the function unrounded. The two keys go in without quotes and have to be
    // numbers.
    QString give(const QString &student, const QString &amount)
    {
        return scholarshipAttempt(QStringLiteral("select fn_inputpenerimabeasiswa(%1, %2, '%3', 'WS-TEST-07', 'tester')")
                                      .arg(student, m_fund, amount));
    }
    // No award reads as an empty string. Two awards of one student would read as "a,b", so
    // comparing with a single amount also catches a duplicate row.
    QString awardOf(const QString &student)
    {
        return f.scalar(QStringLiteral("select coalesce(string_agg(f_saldoawal::text, ','), '') from tbl_beasiswamhs where "
                                       "f_beasiswa_id = %1 and f_mahasiswa_id = %2")
                            .arg(m_fund, student));
    }
    // The server's messages name a student by f_npm, while the tests hold the table's key; this
    // turns one into the other.
    QString nimOf(const QString &student)
    {
        return f.scalar(QStringLiteral("select f_npm from tbl_mahasiswa where f_mahasiswa_id = ") + student);
    }

    RefdataFixture f;
    QString m_fund;      // 10,000,000, of which 8,000,000 awarded
    QString m_holder;    // holds 7,000,000 of it
    QString m_small;     // holds 1,000,000 of it
    QString m_new;       // no award; IPK 3.50
    QString m_other;     // no award; IPK 3.50
};

void TestScholarshipServer::init()
{
    f.setUp();
    // The key comes back from the insert itself. With f_syarataktif at 1 the minimum IPK of 3.00
    // applies; the "nofilter" setup switches it to 0.
    m_fund = f.scalar(QStringLiteral(
        "insert into tbl_beasiswa (f_kodebeasiswa, f_namabeasiswa, f_thakad, f_semester, f_jumlahbeasiswa, f_ipkminimal, "
        "f_syarataktif) values ('UJI-01', 'DANA UJI', '2026/2027', 1, 10000000, 3.00, 1) returning f_beasiswa_id"));
    // Only active students with no award in any fund are taken, so the two awards inserted below
    // are the only ones these four hold. Ordering by f_npm keeps the choice the same for the same
    // data.
    const QStringList students =
        f.scalar(QStringLiteral("select string_agg(f_mahasiswa_id::text, ',' order by f_npm) from (select f_mahasiswa_id, "
                                "f_npm from tbl_mahasiswa where f_statusaktif = 1 and f_mahasiswa_id not in (select "
                                "f_mahasiswa_id from tbl_beasiswamhs) order by f_npm limit 4) s"))
            .split(QLatin1Char(','));
    // Checked before the indexing below: with fewer than four students the list is too short, and
    // an empty answer still splits into one empty entry.
    QCOMPARE(students.size(), 4);
    m_holder = students[0];
    m_small = students[1];
    m_new = students[2];
    m_other = students[3];
    // 3.50 lies above the fund's minimum, so an IPK refusal can only come from a row that lowers
    // or clears the value.
    f.db->exec(QStringLiteral("update tbl_mahasiswa set f_ipk = '3.50' where f_mahasiswa_id in (%1)").arg(students.join(QLatin1Char(','))));
    // Written straight into the table rather than through the award function, so the starting
    // state doesn't depend on the function under test.
    f.db->exec(QStringLiteral("insert into tbl_beasiswamhs (f_beasiswa_id, f_mahasiswa_id, f_saldoawal) values (%1, %2, "
                              "7000000), (%1, %3, 1000000)")
                   .arg(m_fund, m_holder, m_small));
}

void TestScholarshipServer::award_data()
{
    // Words can be combined with a space, as in "ipk250 nofilter", because award() searches the
    // text for each of them.
    QTest::addColumn<QString>("setup");     // ipk250 (any IPK), noipk, nofilter, status4, used800
    QTest::addColumn<QString>("who");       // new or small
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("answer");    // "made", or a part of the refusal
    QTest::addColumn<QString>("award");     // the student's award after the call

    // The limit is inclusive: 2,000,000 is exactly what is left, and the next row asks for one
    // rupiah more.
    QTest::newRow("new student, 2,000,000") << "" << "new" << "2000000" << "made" << "2000000";
    QTest::newRow("new student, 2,000,001") << "" << "new" << "2000001" << "TIDAK CUKUP, SISA RP 2,000,000" << "";
    QTest::newRow("new student, 0") << "" << "new" << "0" << "HARUS BILANGAN BULAT LEBIH DARI 0" << "";
    QTest::newRow("new student, 1500.5") << "" << "new" << "1500.5" << "HARUS BILANGAN BULAT LEBIH DARI 0" << "";
    // A new amount replaces the student's old award instead of adding to it, so the old one counts
    // as free: 10,000,000 - 7,000,000 = 3,000,000 is the most this student can get.
    QTest::newRow("holding 1,000,000 given 3,000,000") << "" << "small" << "3000000" << "made" << "3000000";
    QTest::newRow("holding 1,000,000 given 3,000,001") << "" << "small" << "3000001" << "TIDAK CUKUP, SISA RP 3,000,000"
                                                       << "1000000";
    // An award may be lowered only as far as what has been paid from it: 500,000 is below the
    // 800,000 used and is refused, while 800,000 itself is accepted in the next row.
    QTest::newRow("paid 800,000, given 500,000") << "used800" << "small" << "500000" << "SUDAH DIPAKAI RP 800,000"
                                                 << "1000000";
    QTest::newRow("paid 800,000, given 800,000") << "used800" << "small" << "800000" << "made" << "800000";
    QTest::newRow("IPK 2.50, filter set") << "ipk250" << "new" << "1000000" << "KURANG DARI IPK MINIMAL 3.00" << "";
    QTest::newRow("IPK 2.99, filter set") << "ipk299" << "new" << "1000000" << "KURANG DARI IPK MINIMAL 3.00" << "";
    QTest::newRow("IPK 3.00, filter set") << "ipk300" << "new" << "1000000" << "made" << "1000000";
    QTest::newRow("IPK 2.50, filter not set") << "ipk250 nofilter" << "new" << "1000000" << "made" << "1000000";
    // The expected part is shorter here because only the fact that the IPK is the reason matters,
    // not how a missing value is printed.
    QTest::newRow("no IPK counts as 0") << "noipk" << "new" << "1000000" << "IPK MAHASISWA" << "";
    QTest::newRow("status 4") << "status4" << "new" << "1000000" << "TIDAK AKTIF" << "";
}

// Prepares the student and the fund as the row says, calls the award function, then checks the
// answer, the student's award, the number of rows and the fund's remainder. The last three are
// checked after a refusal as well.
void TestScholarshipServer::award()
{
    QFETCH(QString, setup);
    QFETCH(QString, who);
    QFETCH(QString, amount);
    QFETCH(QString, answer);
    QFETCH(QString, award);
    const QString student = who == QLatin1String("new") ? m_new : m_small;
    // ipkNNN: the student's IPK is N.NN.
    if (const int at = setup.indexOf(QLatin1String("ipk")); at >= 0 && setup.mid(at + 3, 3).toInt() > 0)
        f.db->exec(QStringLiteral("update tbl_mahasiswa set f_ipk = '%1.%2' where f_mahasiswa_id = ")
                       .arg(setup.mid(at + 3, 1), setup.mid(at + 4, 2)) + student);
    // "noipk" contains "ipk" too, but the branch above passes it by: no digits follow, so the
    // number read is 0. For "ipk299" the same branch reads 299 and stores 2.99.
    if (setup.contains(QLatin1String("noipk")))
        f.db->exec(QStringLiteral("update tbl_mahasiswa set f_ipk = null where f_mahasiswa_id = ") + student);
    if (setup.contains(QLatin1String("nofilter")))
        f.db->exec(QStringLiteral("update tbl_beasiswa set f_syarataktif = 0 where f_beasiswa_id = ") + m_fund);
    if (setup.contains(QLatin1String("status4")))
        f.db->exec(QStringLiteral("update tbl_mahasiswa set f_statusaktif = 4 where f_mahasiswa_id = ") + student);
    // The paid bill is tied to the award by the key the select finds. A student without an award
    // would get no bill at all, so this setup only makes sense with "small".
    if (setup.contains(QLatin1String("used800")))
        f.db->exec(QStringLiteral("insert into tbl_keuangan (f_jeniskeuangan_id, f_mahasiswa_id, f_thakad, f_semester, "
                                  "f_perkuliahan, f_tahap, f_nilaisaldo, f_statuslunas, f_beasiswamhs_id) select 1, %1, "
                                  "'2026/2027', 1, 1, 77, 800000, 1, f_beasiswamhs_id from tbl_beasiswamhs where "
                                  "f_mahasiswa_id = %1 and f_beasiswa_id = %2")
                       .arg(student, m_fund));
    // Counts the whole table, not just this fund, so that a row written for another fund would
    // show as well.
    const int before = f.count(QStringLiteral("select count(*) from tbl_beasiswamhs"));

    const QString got = give(student, amount);
    if (answer == QLatin1String("made")) {
        QCOMPARE(got, QStringLiteral("BEASISWA DANA UJI RP %1 DIBERIKAN KEPADA %2")
                          .arg(FormatThousands(amount), nimOf(student)));
        // Called again with the same arguments: nothing changes, the same answer.
        const QString table = f.scalar(QStringLiteral("select string_agg(t::text, '|' order by f_beasiswamhs_id) from "
                                                      "tbl_beasiswamhs t"));
        // Whole rows are compared as text, so a change in any column, or an extra row, makes the
        // repeated call fail.
        QCOMPARE(give(student, amount), got);
        QCOMPARE(f.scalar(QStringLiteral("select string_agg(t::text, '|' order by f_beasiswamhs_id) from tbl_beasiswamhs t")),
                 table);
    } else {
        QVERIFY2(got.contains(answer) && !got.contains(QLatin1String("DIBERIKAN KEPADA")), qPrintable(got));
    }
    // After a refusal the expected award is the one from before: empty for the new student,
    // 1000000 for the one already holding it.
    QCOMPARE(awardOf(student), award);
    // Only a new student's successful award adds a row; a changed award keeps its row, and a
    // refusal adds none.
    QCOMPARE(f.count(QStringLiteral("select count(*) from tbl_beasiswamhs")),
             before + (who == QLatin1String("new") && !award.isEmpty() ? 1 : 0));
    QVERIFY(f.scalar(QStringLiteral("select fn_sisabeasiswa(%1)").arg(m_fund)).toLongLong() >= 0);
}

void TestScholarshipServer::twoWorkstationsAwardTheLastOfAFund()
{
    // A transaction belongs to its connection, so two workstations need two connections besides
    // the fixture's own, which watches them.
    testsupport::RawConnection one(f.db->name()), two(f.db->name());
    one.run(QStringLiteral("begin"));
    QVERIFY(one.run(QStringLiteral("select fn_inputpenerimabeasiswa(%1, %2, '2000000', 'WS-A', 'a')").arg(m_new, m_fund))
                .contains(QLatin1String("DIBERIKAN KEPADA")));
    // Sent without waiting for the answer: the call can't finish before the first transaction
    // ends, and that commit comes later in this same thread.
    two.send(QStringLiteral("select fn_inputpenerimabeasiswa(%1, %2, '2000000', 'WS-B', 'b')").arg(m_other, m_fund));
    // Without this wait the commit could come before the second call has begun, and the test would
    // pass without the two ever competing.
    testsupport::waitUntilWaiting([this](const QString &sql) { return f.scalar(sql); }, two.pid());  // for the fund
    one.run(QStringLiteral("commit"));
    // The second call has to count the award committed while it waited: 10,000,000 - 8,000,000 -
    // 2,000,000 leaves 0.
    QVERIFY(two.result().contains(QLatin1String("TIDAK CUKUP, SISA RP 0")));
    // 7,000,000 + 1,000,000 + 2,000,000 in three rows: the refused workstation left nothing
    // behind.
    QCOMPARE(f.scalar(QStringLiteral("select sum(f_saldoawal) || '/' || count(*) from tbl_beasiswamhs where f_beasiswa_id = ")
                      + m_fund),
             QStringLiteral("10000000/3"));
    QCOMPARE(f.scalar(QStringLiteral("select fn_sisabeasiswa(%1)").arg(m_fund)), QStringLiteral("0"));
}

void TestScholarshipServer::fundNeverBelowItsAwards()
{
    // Lowering the fund to exactly what is awarded is allowed and leaves 0; one rupiah less is
    // refused below.
    f.db->exec(QStringLiteral("update tbl_beasiswa set f_jumlahbeasiswa = 8000000 where f_beasiswa_id = ") + m_fund);
    QCOMPARE(f.scalar(QStringLiteral("select fn_sisabeasiswa(%1)").arg(m_fund)), QStringLiteral("0"));
    // Stays empty if the update goes through, so the check after the catch fails in that case too.
    QString refusal;
    try {
        f.db->exec(QStringLiteral("update tbl_beasiswa set f_jumlahbeasiswa = 7999999 where f_beasiswa_id = ") + m_fund);
    } catch (const std::exception &e) {
        refusal = QString::fromUtf8(e.what());
    }
    QVERIFY2(refusal.contains(QLatin1String("SUDAH DIBERIKAN RP 8,000,000")), qPrintable(refusal));
    QCOMPARE(f.scalar(QStringLiteral("select f_jumlahbeasiswa from tbl_beasiswa where f_beasiswa_id = ") + m_fund),
             QStringLiteral("8000000"));
}

void TestScholarshipServer::deletesTheKeysRefuse()
{
    // Gives the 1,000,000 award a paid bill of 800,000, which is what protects it from deletion;
    // the 7,000,000 award has none.
    f.db->exec(QStringLiteral("insert into tbl_keuangan (f_jeniskeuangan_id, f_mahasiswa_id, f_thakad, f_semester, "
                              "f_perkuliahan, f_tahap, f_nilaisaldo, f_statuslunas, f_beasiswamhs_id) select 1, %1, "
                              "'2026/2027', 1, 1, 77, 800000, 1, f_beasiswamhs_id from tbl_beasiswamhs where "
                              "f_mahasiswa_id = %1 and f_beasiswa_id = %2")
                   .arg(m_small, m_fund));
    QVERIFY(scholarshipAttempt(QStringLiteral("delete from tbl_beasiswa where f_beasiswa_id = ") + m_fund)
                .contains(QLatin1String("BEASISWA UJI-01 SUDAH DIBERIKAN KEPADA 2 MAHASISWA, TIDAK DAPAT DIHAPUS")));
    const QString used = scholarshipAttempt(
        QStringLiteral("delete from tbl_beasiswamhs where f_mahasiswa_id = %1 and f_beasiswa_id = %2").arg(m_small, m_fund));
    QVERIFY2(used.contains(QStringLiteral("BEASISWA MAHASISWA %1 SUDAH DIPAKAI MEMBAYAR TAGIHAN RP 800,000")
                               .arg(nimOf(m_small))),
             qPrintable(used));
    // An unused award goes.
    ExecuteStatement(QStringLiteral("delete from tbl_beasiswamhs where f_mahasiswa_id = %1 and f_beasiswa_id = %2")
                         .arg(m_holder, m_fund));
    // The holder's award is gone, so the count in the next refusal drops from 2 to 1.
    QCOMPARE(awardOf(m_holder), QString());
    // One award left is as good a reason to keep the scholarship.
    QVERIFY(scholarshipAttempt(QStringLiteral("delete from tbl_beasiswa where f_beasiswa_id = ") + m_fund)
                .contains(QLatin1String("BEASISWA UJI-01 SUDAH DIBERIKAN KEPADA 1 MAHASISWA, TIDAK DAPAT DIHAPUS")));
    QCOMPARE(f.count(QStringLiteral("select count(*) from tbl_beasiswa where f_beasiswa_id = ") + m_fund), 1);
}

// The class with Q_OBJECT is declared in a .cpp file, so its moc file has to be included here,
// after the class.
QTEST_MAIN(TestScholarshipServer)
#include "test_scholarship_server.moc"
