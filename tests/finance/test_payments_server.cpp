// The split and reduction functions on a real database: a paid line divided over periods and
// instalments (whole or not at all), reductions given, changed and removed exactly, and the
// display functions of the receipts.

#include "tests/finance/paymentsfixture.h"
#include "scratchdb/testdb.h"

#include <QtTest>

#include <memory>
#include <stdexcept>

namespace test_payments_server_ns {
using namespace payments;

// Runs the split and reduction functions of the payment server in a throwaway database and reads
// the ledger table back to see what they did. Each test, and each row of a data-driven test,
// starts with a new database and a newly picked student, so no row depends on another. The tests
// lay down bills through the fixture's helpers, call one server function, then compare text read
// through q(). Split refusals arrive as database errors caught by refusal(), while reduction
// refusals arrive as the text the function returns, so the two are checked differently.
class TestPaymentsServer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt calls this before every data row as well as every test function, so the row counts and
    // ids read in a test belong to that row alone.
    void init()
    {
        db = std::make_unique<testsupport::TestDatabase>();
        s = PickStudent(*db);
    }
    // Runs even when a failed QCOMPARE has left the test early. The student in s goes stale here
    // and is picked again by the next init().
    void cleanup() { db.reset(); }

    void splitTurnsThePaidLineIntoItsShares_data();
    void splitTurnsThePaidLineIntoItsShares();
    void splitRefusesAnUnpaidOrUnstagedLine();
    void reductionsTakeAndGiveBackExactly_data();
    void reductionsTakeAndGiveBackExactly();
    void displayFunctions();

private:
    // Gives the first value as text, so expectations are strings: a boolean reads "t" and a number
    // its digits. QCOMPARE takes a null QString and an empty one as equal. Usable only between
    // init() and cleanup(), while db is set.
    QString q(const QString &sql) const { return db->scalar(sql); }
    std::unique_ptr<testsupport::TestDatabase> db;
    Payer s;
};

void TestPaymentsServer::splitTurnsThePaidLineIntoItsShares_data()
{
    // The paid line is always 1,500,000 and the first share 1,000,000, so 500,000 is the one
    // second share that adds up.
    QTest::addColumn<qint64>("second");      // the second share, in the second semester
    QTest::addColumn<bool>("sameKey");       // the second share on the first one's key
    QTest::addColumn<qint64>("existing");    // a line already on the second share's key (0: none)
    QTest::addColumn<bool>("existingPaid");
    QTest::addColumn<bool>("award");         // the split line was paid from an award
    QTest::addColumn<QString>("error");      // part of the refusal; empty when the split goes through
    // With nothing on the second semester's key, the split has to create the line for the second
    // share.
    QTest::newRow("no line of the second key") << qint64(500000) << false << qint64(0) << false << false << "";
    QTest::newRow("open line of the same amount") << qint64(500000) << false << qint64(500000) << false << false << "";
    QTest::newRow("open line of another amount") << qint64(500000) << false << qint64(400000) << false << false
                                                 << "SUDAH ADA";
    // The amount fits here, so the refusal comes from the paid flag alone: a line already settled
    // cannot take the share.
    QTest::newRow("paid line of the same amount") << qint64(500000) << false << qint64(500000) << true << false
                                                  << "SUDAH ADA";
    // 1,000,000 + 500,001 is 1,500,001 against a paid 1,500,000; the next row misses by one the
    // other way.
    QTest::newRow("one rupiah too much") << qint64(500001) << false << qint64(0) << false << false << "TIDAK SAMA";
    QTest::newRow("one rupiah too little") << qint64(499999) << false << qint64(0) << false << false << "TIDAK SAMA";
    // The sum is right at 1,500,000, which leaves the repeated key as the only ground for
    // refusing.
    QTest::newRow("two shares with one key") << qint64(500000) << true << qint64(0) << false << false << "YANG SAMA";
    QTest::newRow("paid from an award") << qint64(500000) << false << qint64(0) << false << true << "";
}

void TestPaymentsServer::splitTurnsThePaidLineIntoItsShares()
{
    QFETCH(qint64, second);
    QFETCH(bool, sameKey);
    QFETCH(qint64, existing);
    QFETCH(bool, existingPaid);
    QFETCH(bool, award);
    QFETCH(QString, error);
    const QString awardId = award ? AddAward(*db, s) : QString();
    // The paid line sits on type 1, semester 1, instalment 1, the same key as the first staged
    // share. An empty awardId means the line was not paid from an award.
    const QString line = AddLine(*db, s, 1, kYear, 1, 1, 1, 1500000, true, awardId);
    // Year, instalment and class type are equal for both shares, so the semester alone decides
    // whether their keys collide.
    const int secondSemester = sameKey ? 1 : 2;
    // Left empty when the row asks for no existing line; the checks below use that to tell a
    // reused line from a new one.
    const QString other = existing > 0 ? AddLine(*db, s, 1, kYear, 2, 1, 1, existing, existingPaid) : QString();
    // The first arg() call fills %1 and %2 wherever they occur, and the two later ones fill %3 and
    // %4, so both staged rows carry the same line id and year.
    db->exec(QStringLiteral("insert into temp_tbl_keuangan_split (f_keuangan_id, f_tahap, f_nilaisaldo, f_thakad, "
                            "f_semester, f_perkuliahan) values (%1, 1, 1000000, '%2', 1, 1), (%1, 1, %3, '%2', %4, 1)")
                 .arg(line, kYear)
                 .arg(second)
                 .arg(secondSemester));
    // Counts all the student's lines whatever their period, so a line created under a wrong key
    // would also show.
    const QString lines = QStringLiteral("select count(*) from tbl_keuangan where f_mahasiswa_id = ") + s.id;
    // Read after the setup, so it already includes the existing line of the second key, if there
    // is one.
    const QString before = q(lines);
    // Holds the refusal's text, or stays empty when the split went through.
    const QString failed = refusal(*db, QStringLiteral("select fn_prosespembayaransplit(%1)").arg(line));
    if (!error.isEmpty()) {
        QVERIFY2(failed.contains(error), qPrintable(failed));
        // Amount, year and semester are joined without a separator, as in 1500000, then kYear,
        // then 1. A refused split must leave all three as they were.
        QCOMPARE(q(QStringLiteral("select f_nilaisaldo::text || f_thakad || f_semester from tbl_keuangan where f_keuangan_id = ") + line),
                 QStringLiteral("1500000") + kYear + QStringLiteral("1"));
        QCOMPARE(q(lines), before);
        if (!other.isEmpty())
            QCOMPARE(q(QStringLiteral("select f_statuslunas from tbl_keuangan where f_keuangan_id = ") + other),
                     existingPaid ? QStringLiteral("1") : QStringLiteral("0"));
        return;
    }
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    // The paid line keeps its id and shrinks to the first share, 1,500,000 to 1,000,000, still
    // paid.
    QCOMPARE(q(QStringLiteral("select f_nilaisaldo::text || '|' || f_statuslunas from tbl_keuangan where f_keuangan_id = ") + line),
             QStringLiteral("1000000|1"));
    // the second share: that open line paid, or one new paid line, with the payment's receipt, date and account
    const QString share = q(QStringLiteral("select string_agg(f_keuangan_id::text, ',') from tbl_keuangan where "
                                           "f_mahasiswa_id = %1 and f_thakad = '%2' and f_semester = 2")
                                .arg(s.id, kYear));
    // The aggregate would give two ids joined by a comma if a second line had been made beside the
    // open one, and so fail here.
    if (!other.isEmpty())
        QCOMPARE(share, other);
    // One line more when the second share needed a new one, none when the open line was used.
    QCOMPARE(q(lines).toInt(), before.toInt() + (other.isEmpty() ? 1 : 0));
    // The award id is coalesced because joining a null with || would turn the whole text null and
    // hide the other fields.
    QCOMPARE(q(QStringLiteral("select f_nilaisaldo::text || '|' || f_statuslunas || '|' || f_nomorkuitansi || '|' || "
                              "f_tanggallunas || '|' || f_rekeningbank_id || '|' || f_tahunanggaran || '|' || "
                              "coalesce(f_beasiswamhs_id::text, '-') from tbl_keuangan where f_keuangan_id = ") + share),
             QStringLiteral("500000|1|KW-TEST-01|2027-09-03|2|%1|%2").arg(kYear, award ? awardId : QStringLiteral("-")));
    // A split that went through uses up its staged rows; none may remain to be applied again.
    QCOMPARE(q(QStringLiteral("select count(*) from temp_tbl_keuangan_split")), QStringLiteral("0"));
    // The award is charged for both shares, 1,000,000 + 500,000, so splitting does not change how
    // much of it is used.
    if (award)
        QCOMPARE(q(QStringLiteral("select fn_beasiswaterpakai(%1)").arg(awardId)), QStringLiteral("1500000"));
}

void TestPaymentsServer::splitRefusesAnUnpaidOrUnstagedLine()
{
    // The full 1,500,000 is staged for this line, so the refusal cannot come from the amounts,
    // only from the line being unpaid.
    const QString open = AddLine(*db, s, 1, kYear, 1, 1, 1, 1500000, false);
    db->exec(QStringLiteral("insert into temp_tbl_keuangan_split (f_keuangan_id, f_tahap, f_nilaisaldo, f_thakad, "
                            "f_semester, f_perkuliahan) values (%1, 1, 1500000, '%2', 1, 1)").arg(open, kYear));
    QVERIFY(refusal(*db, QStringLiteral("select fn_prosespembayaransplit(%1)").arg(open)).contains("SUDAH LUNAS"));
    // A second line with nothing staged for it. The row staged above for the open line is still
    // there and must not count for this one.
    const QString paid = AddLine(*db, s, 1, kYear, 2, 1, 1, 1500000, true);
    QVERIFY(refusal(*db, QStringLiteral("select fn_prosespembayaransplit(%1)").arg(paid)).contains("BELUM ADA RINCIAN"));
    // staged amounts are whole positive rupiah, instalments 0 to 16
    for (const QString &values : {QStringLiteral("-1, 100"), QStringLiteral("17, 100"), QStringLiteral("1, 0"),
                                  QStringLiteral("1, 10.5")})
        QVERIFY2(!refusal(*db, QStringLiteral("insert into temp_tbl_keuangan_split (f_keuangan_id, f_tahap, f_nilaisaldo, "
                                              "f_thakad, f_semester, f_perkuliahan) values (%1, %2, '%3', 1, 1)")
                                   .arg(paid, values, kYear))
                      .isEmpty(),
                 qPrintable(values));
}

void TestPaymentsServer::reductionsTakeAndGiveBackExactly_data()
{
    // Two open tuition instalments of 2,000,000; "pay2" pays the second, "del2" deletes it, "odd2"
    // makes it 2,000,002, "redo1" deletes the first and posts it again (a line newer than the second).
    QTest::addColumn<QStringList>("steps");
    // Compared with the answer of the last reduction call; empty means it was accepted.
    QTest::addColumn<QString>("lastAnswer");
    // Amounts by instalment joined with a bar; a deleted line simply drops out of the text.
    QTest::addColumn<QString>("amounts");   // instalment 1 | instalment 2
    QTest::addColumn<QString>("status");
    // 25% of 4,000,000 is 1,000,000, and 100,000 more makes 1,100,000. Taken wholly from
    // instalment 2, that leaves 2,000,000 - 1,100,000 = 900,000.
    QTest::newRow("25% plus 100,000 from the last instalment") << QStringList{"11"} << "" << "2000000|900000" << "R25";
    // 4,000,000 + 500,000 would be 4,500,000, but only 4,000,000 is open, so both bills end at 0
    // and neither goes below.
    QTest::newRow("100% plus 500,000 capped at the open tuition") << QStringList{"12"} << "" << "0|0" << "R100";
    // Type 12 has brought both bills to 0. Type 11 must be reckoned on the restored 4,000,000,
    // otherwise there would be nothing left to take 25% of.
    QTest::newRow("another type restores the first") << QStringList{"12", "11"} << "" << "2000000|900000" << "R25";
    QTest::newRow("type 0 restores all") << QStringList{"11", "12", "0"} << "" << "2000000|2000000" << "";
    // Refused before anything is given back: the amounts and the status still show the first
    // reduction.
    QTest::newRow("changing after a reduced line is paid") << QStringList{"11", "pay2", "12"}
                                                           << "REDUKSI TIDAK DAPAT DIUBAH: TAGIHAN YANG DIREDUKSI SUDAH DIBAYAR"
                                                           << "2000000|900000" << "R25";
    QTest::newRow("removing after a reduced line is paid") << QStringList{"11", "pay2", "0"}
                                                           << "REDUKSI TIDAK DAPAT DIUBAH: TAGIHAN YANG DIREDUKSI SUDAH DIBAYAR"
                                                           << "2000000|900000" << "R25";
    // The share taken from the deleted bill has no line to return to. Instalment 1 was never
    // touched, so it stands alone at 2,000,000.
    QTest::newRow("a reduced open bill deleted, then the reduction removed") << QStringList{"11", "del2", "0"} << ""
                                                                             << "2000000" << "";
    // 25% of 4,000,002 is 1,000,000.5: the half rupiah stays with the student.
    QTest::newRow("an odd tuition rounds the reduction down") << QStringList{"odd2", "11"} << "" << "2000000|900002"
                                                              << "R25";
    // A bill of another semester or another kind, open beside them, is neither reckoned nor reduced.
    QTest::newRow("another semester's tuition is left alone") << QStringList{"sem2", "11"} << "" << "2000000|900000"
                                                              << "R25";
    QTest::newRow("another semester's tuition is no cap") << QStringList{"sem2", "12"} << "" << "0|0" << "R100";
    QTest::newRow("an open UKV bill is left alone") << QStringList{"ukv", "12"} << "" << "0|0" << "R100";
    // Counting the UKV bill would make the base 6,000,000 and the reduction 1,600,000, leaving
    // 400,000 instead of 900,000. The bill is on instalment 3, so it would also be first in line
    // if the kind were ignored.
    QTest::newRow("an open UKV bill is no tuition") << QStringList{"ukv", "11"} << "" << "2000000|900000" << "R25";
    // The last instalment goes first, however the lines were made.
    QTest::newRow("the first instalment posted again after the second") << QStringList{"redo1", "11"} << ""
                                                                        << "2000000|900000" << "R25";
    QTest::newRow("a short semester is refused") << QStringList{"short"} << "REDUKSI HANYA UNTUK PERKULIAHAN REGULER"
                                                 << "2000000|2000000" << "";
}

void TestPaymentsServer::reductionsTakeAndGiveBackExactly()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, lastAnswer);
    QFETCH(QString, amounts);
    QFETCH(QString, status);
    AddReductionTypes(*db);
    // Not const, unlike the second: "redo1" replaces the line and its id.
    QString first = AddLine(*db, s, 1, kYear, 1, 1, 1, 2000000, false);
    const QString second = AddLine(*db, s, 1, kYear, 1, 1, 2, 2000000, false);
    QString answer;
    // Steps run in order and only the reduction calls set the answer, so "pay2" or "del2" leaves
    // the earlier one standing.
    for (const QString &step : steps) {
        if (step == QLatin1String("del2"))
            db->exec(QStringLiteral("delete from tbl_keuangan where f_keuangan_id = ") + second);
        else if (step == QLatin1String("redo1")) {
            // The new line must be remembered in first, because the amounts are read by id at the
            // end.
            db->exec(QStringLiteral("delete from tbl_keuangan where f_keuangan_id = ") + first);
            first = AddLine(*db, s, 1, kYear, 1, 1, 1, 2000000, false);
        } else if (step == QLatin1String("odd2"))
            db->exec(QStringLiteral("update tbl_keuangan set f_nilaisaldo = 2000002 where f_keuangan_id = ") + second);
        else if (step == QLatin1String("sem2"))
            AddLine(*db, s, 1, kYear, 2, 1, 1, 2000000, false);
        else if (step == QLatin1String("ukv"))
            AddLine(*db, s, 2, kYear, 1, 1, 3, 2000000, false);
        else if (step == QLatin1String("pay2"))
            db->exec(QStringLiteral("update tbl_keuangan set f_statuslunas = 1 where f_keuangan_id = ") + second);
        else if (step == QLatin1String("short"))
            answer = q(QStringLiteral("select fn_prosesreduksimhs(%1, '%2', 1, 2, 11)").arg(s.id, kYear));
        else
            answer = q(QStringLiteral("select fn_prosesreduksimhs(%1, '%2', 1, 1, %3)").arg(s.id, kYear, step));
    }
    QCOMPARE(answer, lastAnswer);
    // Ordered by instalment and not by id, so that after "redo1" instalment 1 is still written
    // first although its line is the newer.
    QCOMPARE(q(QStringLiteral("select string_agg(f_nilaisaldo::text, '|' order by f_tahap) from tbl_keuangan where "
                              "f_keuangan_id in (%1, %2)").arg(first, second)),
             amounts);
    QCOMPARE(q(QStringLiteral("select fn_statusreduksi(%1, '%2', 1)").arg(s.id, kYear)), status);
    // what the reduction took is kept beside it, line by line
    QCOMPARE(q(QStringLiteral("select coalesce(sum(d.f_jumlah), 0) = coalesce(max(r.f_jumlah), 0) from tbl_reduksimhs r "
                              "left join tbl_reduksimhs_keuangan d using (f_reduksimhs_id) where r.f_mahasiswa_id = ") + s.id),
             QStringLiteral("t"));
}

void TestPaymentsServer::displayFunctions()
{
    // An unknown code must give an empty text. A null would make the whole joined value null, and
    // the last bar with it.
    QCOMPARE(q("select fn_jenisbayar('D') || '|' || fn_jenisbayar('K') || '|' || fn_jenisbayar('X')"),
             QStringLiteral("Tagihan |Pembayaran |"));
    // Both a null and an id that does not exist give empty text, which leaves just the bar.
    QCOMPARE(q("select fn_keterangankrskeuangan(null) || '|' || fn_keterangankrskeuangan(-1)"), QStringLiteral("|"));
    // Enrols the student in the first scheduled class, copying its course and period, and gets the
    // new id back from the insert itself.
    const QString krs = q(QStringLiteral(
        "insert into tbl_krs (f_mahasiswa_id, f_matakuliah_id, f_jadwal_id, f_thakad, f_semester, f_perkuliahan) "
        "select %1, f_matakuliah_id, f_jadwal_id, f_thakad, f_semester, f_perkuliahan from tbl_jadwal order by "
        "f_jadwal_id limit 1 returning f_krs_id").arg(s.id));
    // The expected text is built from the course table, so it holds whichever class comes first in
    // the schedule.
    QCOMPARE(q(QStringLiteral("select fn_keterangankrskeuangan(%1)").arg(krs)),
             q(QStringLiteral("select c.f_kodemk || ' ' || c.f_namamk || ' (' || c.f_sks || ' SKS)' from tbl_krs k join "
                              "tbl_matakuliah c using (f_matakuliah_id) where f_krs_id = ") + krs));
    // A student without any reduction has an empty status.
    QCOMPARE(q("select fn_statusreduksi(-1, '2026/2027', 1)"), QString());
}

QTEST_MAIN(TestPaymentsServer)

} // namespace test_payments_server_ns

#include "test_payments_server.moc"
