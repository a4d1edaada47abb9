// The ledger's server side on a real database: the bill and balance functions other subsystems
// read, posting (also twice at once), registration, the integrity triggers, and the bank
// gateway's resync and payment.

#include "scratchdb/testdb.h"
#include "tests/support/rawconnection.h"

#include <QtTest>

#include <memory>

using testsupport::RawConnection;

// Tests drive the server through SQL text and compare the answer as text, so m and period are kept
// as strings ready to be spliced into statements. QtTest calls init() and cleanup() around every
// test function and every data row, so a line that one row adds or settles is not carried into the
// next through db. Statements that must fail go through refusal(), which gives the error text, or
// an empty string when the statement was accepted.
class TestFinanceServer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup() { db.reset(); }

    void contractAnswers_data();
    void contractAnswers();
    void postingPostsOnceAndNothingForNoAmount();
    void postingFromTwoConnectionsAtOnceMakesOneLine();
    void aLedgerLineTakesOnlyARealAcademicYear_data();
    void aLedgerLineTakesOnlyARealAcademicYear();
    void registrationFollowsTheRules_data();
    void registrationFollowsTheRules();
    void ledgerRefusesWhatWouldLoseMoney();
    void awardPaysUpToItsRemainder();
    void gatewayResyncPaymentAndASecondTouch();
    void oldLedgerViewShowsLinesAsDebitAndCredit();

private:
    // Runs on the fixture's own connection. QString's == treats null and empty as equal, so a
    // comparison with an empty string cannot tell an SQL null from ''; where that matters the
    // query itself has to spell the null out, as the fn_rupiah check does with coalesce.
    QString q(const QString &sql) const { return db->scalar(sql); }
    std::unique_ptr<testsupport::TestDatabase> db;
    QString m;       // the fixture student's id
    // Holds three SQL values with commas between them, the first one quoted, so it fits as three
    // function arguments, as three columns of a values list, or inside parentheses as a row to
    // compare with.
    QString period;  // his active period: 'thakad', semester, kind
};

void TestFinanceServer::init()
{
    // Assigning a new object also drops whatever db still held. m and period must be read again
    // after this, since they belong to the student inserted below.
    db = std::make_unique<testsupport::TestDatabase>();
    // One student of the morning class list of programme 1 with four lines in two periods.
    m = q(QStringLiteral("insert into tbl_mahasiswa (f_npm, f_nama, f_progdi_id, f_daftarkelas_id, f_angkatan) "
                         "values ('UJI0001', 'MAHASISWA UJI', 1, 1, 2024) returning f_mahasiswa_id"));
    // The figures expected further down come from these lines. In 2030/2031 semester 1, type 1 has
    // instalment 1 paid and instalment 2 open, 1,000,000 each, and type 2 has 300,000 open but not
    // active. The type 4 line of 500,000 is paid and sits alone in 2029/2030 semester 2.
    db->exec(QStringLiteral(
        "insert into tbl_keuangan (f_jeniskeuangan_id, f_mahasiswa_id, f_thakad, f_semester, f_perkuliahan, f_tahap, "
        "f_nilaisaldo, f_statuslunas, f_tagihanaktif) values "
        "(1, %1, '2030/2031', 1, 1, 1, 1000000, 1, 1), (1, %1, '2030/2031', 1, 1, 2, 1000000, 0, 1), "
        "(2, %1, '2030/2031', 1, 1, 0, 300000, 0, 0), (4, %1, '2029/2030', 2, 1, 0, 500000, 1, 0)")
                 .arg(m));
    // quote_literal puts the quotes around the year, so the result can be pasted into SQL as it
    // stands. The server decides which period is active, so tests that need it use this value and
    // not a fixed year.
    period = q(QStringLiteral("select quote_literal(f_thakad) || ', ' || f_semester || ', ' || f_perkuliahan "
                              "from fn_periodeaktifmhs(%1)").arg(m));
    // A null in any part makes the whole concatenation null, which would break every statement
    // built from it later. A failure here makes QtTest skip the test function.
    QVERIFY(!period.isEmpty());
}

// ---- the contract: one fixture, every function and alias, the argument forms callers use

void TestFinanceServer::contractAnswers_data()
{
    QTest::addColumn<QString>("call");  // %1 is the student id
    QTest::addColumn<QString>("answer");
    // The period of three of the four fixture lines: year, semester, kind.
    const QString p = QStringLiteral("'2030/2031', 1, 1");
    // Type 0 stands for all types, and paid lines count as billed too: 1,000,000 + 1,000,000 +
    // 300,000 = 2,300,000.
    QTest::newRow("bill all types") << "fn_tagihansemester(%1, 0, " + p + ")" << "2300000";
    QTest::newRow("bill UKT") << "fn_tagihansemester(%1, 1, " + p + ")" << "2000000";
    // The same function has to resolve when semester and kind arrive as cint2 results instead of
    // plain integer literals.
    QTest::newRow("bill UKV, cint2") << "fn_tagihansemester(%1, 2, '2030/2031', cint2('1'), cint2('1'))" << "300000";
    // The student does have a type 4 line, but in 2029/2030, so the period filter must leave 0
    // here, not 500,000.
    QTest::newRow("bill leave fee elsewhere") << "fn_tagihansemester(%1, 4, " + p + ")" << "0";
    QTest::newRow("paid all") << "fn_pembayaransemester(%1, 0, " + p + ")" << "1000000";
    QTest::newRow("paid UKV") << "fn_pembayaransemester(%1, 2, " + p + ")" << "0";
    // Balance is paid minus billed, so a debt is negative: 1,000,000 - 2,300,000 = -1,300,000.
    QTest::newRow("period balance owing") << "fn_saldosemester(%1, " + p + ")" << "-1300000";
    QTest::newRow("period balance paid up") << "fn_saldosemester(%1, '2029/2030', 2, 1)" << "0";
    QTest::newRow("status owing") << "fn_statuslunasmhs(%1, " + p + ")" << "*";
    QTest::newRow("status paid up") << "fn_statuslunasmhs(%1, '2029/2030', 2, 1)" << "";
    // Over all periods 1,500,000 is paid of 2,800,000 billed. The paid 2029/2030 line adds the
    // same amount to both sides, which is why the result equals that of the single period.
    QTest::newRow("overall balance") << "fn_saldoakhir(%1)" << "-1300000";
    QTest::newRow("overall balance 2017") << "fn_saldoakhir_2017(%1)" << "-1300000";
    QTest::newRow("period balance 2017") << "fn_saldosemester_2017(%1, " + p + ")" << "-1300000";
    QTest::newRow("instalment 2") << "fn_tagihansemester_cicilan(%1, 2, " + p + ")" << "1000000";
    QTest::newRow("instalment without bill") << "fn_tagihansemester_cicilan(%1, 3, " + p + ")" << "0";
    // Only the open type 1 instalment of 1,000,000 counts. The open 300,000 of type 2 is left out,
    // matching the registration rule that such a line does not block a student.
    QTest::newRow("open before registration, no UKV") << "fn_sisatagihanregistrasi(%1, " + p + ")" << "1000000";
    QTest::newRow("alias _2017") << "fn_tagihansemester_2017(%1, 0, " + p + ")" << "2300000";
    QTest::newRow("alias _2017_all") << "fn_tagihansemester_2017_all(%1, 1, " + p + ")" << "2000000";
    QTest::newRow("alias pembayaran _2017") << "fn_pembayaransemester_2017(%1, 0, " + p + ")" << "1000000";
    QTest::newRow("alias pembayaran _2017_all") << "fn_pembayaransemester_2017_all(%1, 0, " + p + ")" << "1000000";
    QTest::newRow("alias tagihanmhs") << "fn_tagihanmhs(%1, 0, " + p + ")" << "2300000";
    QTest::newRow("alias pembayaranmhs") << "fn_pembayaranmhs(%1, 1, " + p + ")" << "1000000";
    QTest::newRow("alias _2017 with casts")
        << "fn_tagihanmhs_2017(cint8('%1'), cint('1'), '2030/2031', cint2('1'), cint2('1'))" << "2000000";
    QTest::newRow("alias pembayaranmhs_2017") << "fn_pembayaranmhs_2017(cint8('%1'), cint('0'), " + p + ")" << "1000000";
    // Here the arguments are the table's own columns, so the call must resolve with their types
    // and not with those of literals. The subquery may return one row at most, which holds because
    // the fixture has a single type 4 line.
    QTest::newRow("smallint columns")
        << "(select fn_tagihansemester(f_mahasiswa_id, f_jeniskeuangan_id, f_thakad, f_semester, f_perkuliahan) "
           "from tbl_keuangan where f_mahasiswa_id = %1 and f_jeniskeuangan_id = 4)"
        << "500000";
    // For an id without a student the sums must come back as 0, so that callers can calculate with
    // them without handling a null.
    QTest::newRow("no student: bill") << "fn_tagihansemester(999999, 0, " + p + ")" << "0";
    QTest::newRow("no student: balance") << "fn_saldoakhir(999999)" << "0";
    QTest::newRow("no student: status") << "fn_statuslunasmhs(999999, " + p + ")" << "";
    QTest::newRow("no lines in period") << "fn_saldosemester(%1, '2020/2021', 1, 1)" << "0";
    // The budget year starts on 1 August. The text form is day first: read as month first,
    // 01/08/2026 would be 8 January and give 2025/2026.
    QTest::newRow("budget year August") << "fn_tahunanggaran_text('01/08/2026')" << "2026/2027";
    QTest::newRow("budget year December") << "fn_tahunanggaran_text(date '2026-12-31')" << "2026/2027";
    QTest::newRow("budget year July") << "fn_tahunanggaran_text('31/07/2026')" << "2025/2026";
    // January still belongs to the year that began the August before, so 2027-01-01 gives
    // 2026/2027.
    QTest::newRow("budget year January") << "fn_tahunanggaran_text(date '2027-01-01')" << "2026/2027";
}

void TestFinanceServer::contractAnswers()
{
    QFETCH(QString, call);
    QFETCH(QString, answer);
    // replace() is used instead of arg() because the budget year rows hold no %1, and arg() prints
    // a warning when its placeholder is missing. It works on a copy, since replace() changes the
    // string in place.
    QCOMPARE(q(QStringLiteral("select ") + QString(call).replace(QLatin1String("%1"), m)), answer);
}

// ---- posting

void TestFinanceServer::postingPostsOnceAndNothingForNoAmount()
{
    // %2 is the instalment and %3 the amount. The function answers with the number of lines it
    // made: 1 for the first call, then 0 for the same key again, for a zero amount and for an
    // unknown student.
    const QString call = QStringLiteral("select fn_postingtagihan(%1, 1, '2031/2032', 1, 1, %2, %3, 'poster', 'WS-1')");
    QCOMPARE(q(call.arg(m, QStringLiteral("0"), QStringLiteral("2500000"))), QStringLiteral("1"));
    QCOMPARE(q(call.arg(m, QStringLiteral("0"), QStringLiteral("2500000"))), QStringLiteral("0"));
    QCOMPARE(q(call.arg(m, QStringLiteral("1"), QStringLiteral("0"))), QStringLiteral("0"));
    QCOMPARE(q(call.arg(QStringLiteral("999999"), QStringLiteral("1"), QStringLiteral("10"))), QStringLiteral("0"));
    // string_agg joins all lines of the year, so a second line would show up after a comma. The
    // one expected has instalment 0, is unpaid and not yet active, and carries today's budget year
    // and the posting user.
    QCOMPARE(q(QStringLiteral("select string_agg(f_tahap || ':' || f_nilaisaldo || ':' || f_statuslunas || ':' || "
                              "f_tagihanaktif || ':' || (f_tahunanggaran = fn_tahunanggaran_text(current_date)) || ':' "
                              "|| f_userinput, ',') from tbl_keuangan where f_mahasiswa_id = %1 and f_thakad = '2031/2032'")
                 .arg(m)),
             QStringLiteral("0:2500000:0:0:true:poster"));
    // A fraction is refused rather than rounded.
    QVERIFY(refusal(*db, call.arg(m, QStringLiteral("2"), QStringLiteral("1500.5"))).contains(QLatin1String("PECAHAN")));
    // Text with a thousands comma must raise an error; it may not be taken for 1500 or cut off at
    // the comma.
    QVERIFY(refusal(*db, QStringLiteral("select fn_rupiah('1,500')")).contains(QLatin1String("TIDAK SAH")));
    // Whole amounts of either form pass unchanged (a number with whole decimals too), nothing
    // stays nothing.
    QCOMPARE(q(QStringLiteral("select string_agg(coalesce(fn_rupiah(v)::text, 'null') || '|' || "
                              "coalesce(fn_rupiah(trunc(v)::text)::text, 'null'), ',' order by o) from unnest("
                              "array[1500, 0, -2500000, 999999999999999, 7.000, NULL]::numeric[]) with ordinality t(v, o)")),
             QStringLiteral("1500|1500,0|0,-2500000|-2500000,999999999999999|999999999999999,7|7,null|null"));
}

void TestFinanceServer::postingFromTwoConnectionsAtOnceMakesOneLine()
{
    // Two sessions are needed besides db's own, because a has to keep its transaction open while b
    // is blocked. Both are locals, so they are destroyed before cleanup() resets db.
    RawConnection a(db->name()), b(db->name());
    const QString call = QStringLiteral("select fn_postingtagihan(%1, 4, '2031/2032', 2, 1, 0, 750000, 'x', 'y')").arg(m);
    a.run(QStringLiteral("begin"));
    QCOMPARE(a.run(call), QStringLiteral("1"));
    // send() must not wait for the answer: b can finish only after a's commit, which this same
    // thread issues below.
    b.send(call);  // waits on a's uncommitted line
    // Without this wait the commit could come before b reaches the insert, and the test would show
    // only two postings one after the other. The polling runs on db's connection, since a and b
    // are both in use.
    testsupport::waitUntilWaiting([this](const QString &sql) { return q(sql); }, b.pid());
    a.run(QStringLiteral("commit"));
    // Once a has committed, b finds the line already there and must answer 0, neither failing nor
    // adding a second one.
    QCOMPARE(b.result(), QStringLiteral("0"));
    QCOMPARE(q(QStringLiteral("select count(*) from tbl_keuangan where f_mahasiswa_id = %1 and f_jeniskeuangan_id = 4 "
                              "and f_thakad = '2031/2032'").arg(m)),
             QStringLiteral("1"));
}

void TestFinanceServer::aLedgerLineTakesOnlyARealAcademicYear_data()
{
    QTest::addColumn<QString>("thakad");
    QTest::addColumn<bool>("taken");
    QTest::newRow("two following years") << "2031/2032" << true;
    // Each refused row breaks a different part of the rule. This one has the right shape, so only
    // the comparison of the two years can refuse it.
    QTest::newRow("years apart") << "2031/2033" << false;
    QTest::newRow("same year twice") << "2031/2031" << false;
    QTest::newRow("dash") << "2031-2032" << false;
    // Turning these letters into numbers would raise a conversion error, so the check has to test
    // the shape of the text before it calculates with the years.
    QTest::newRow("letters") << "ABCD/EFGH" << false;
    // 231 and 232 do follow each other, so this row is refused for its number of digits alone.
    QTest::newRow("short") << "231/232" << false;
}

void TestFinanceServer::aLedgerLineTakesOnlyARealAcademicYear()
{
    QFETCH(QString, thakad);
    QFETCH(bool, taken);
    // Written straight into the ledger: the posting function refuses a bad period in words of
    // its own before it gets here.
    const QString insert = QStringLiteral("insert into tbl_keuangan (f_jeniskeuangan_id, f_mahasiswa_id, f_thakad, "
                                          "f_semester, f_perkuliahan, f_nilaisaldo) values (4, %1, '%2', 1, 1, 750000)")
                               .arg(m, thakad);
    if (taken) {
        // An empty refusal means the insert went through.
        QCOMPARE(refusal(*db, insert), QString());
    } else {
        // Refused by the table's period check, never by a failed conversion of the text.
        QVERIFY2(refusal(*db, insert).contains(QLatin1String("tbl_keuangan_f_thakad_check")), qPrintable(thakad));
    }
}

// ---- registration for the active period

void TestFinanceServer::registrationFollowsTheRules_data()
{
    // %2 expands to three values, so one placeholder fills the year, semester and kind columns or
    // arguments together.
    QTest::addColumn<QString>("setup");     // %1 student, %2 his active period
    QTest::addColumn<QString>("answer");    // a prefix of the answer
    QTest::addColumn<QString>("status");    // code 7 of the period afterwards
    // An open type 1 line blocks registration, and the answer names the open sum. Code 7 reads 6
    // afterwards, as it does in the other refused row whose setup sets no status.
    QTest::newRow("tuition open") << "insert into tbl_keuangan (f_jeniskeuangan_id, f_mahasiswa_id, f_thakad, "
                                     "f_semester, f_perkuliahan, f_nilaisaldo) values (1, %1, %2, 1000)"
                                  << "MAHASISWA BELUM MELUNASI TAGIHAN PERIODE INI (SISA RP 1,000)" << "6";
    // The same 1000 as type 2 does not block: the answer is empty and code 7 becomes 1.
    QTest::newRow("only the credit fee open") << "insert into tbl_keuangan (f_jeniskeuangan_id, f_mahasiswa_id, f_thakad, "
                                                 "f_semester, f_perkuliahan, f_nilaisaldo) values (2, %1, %2, 1000)"
                                              << "" << "1";
    // The debt is that of the first row, but code 6 is set to 1 for the period beforehand, and
    // that alone turns the refusal into a registration.
    QTest::newRow("dispensation") << "insert into tbl_keuangan (f_jeniskeuangan_id, f_mahasiswa_id, f_thakad, "
                                     "f_semester, f_perkuliahan, f_nilaisaldo) values (1, %1, %2, 1000); "
                                     "select fn_prosesstatusmahasiswa(%1, 6, %2, 1)"
                                  << "" << "1";
    // A status of 2 under code 7 refuses registration and must still be 2 afterwards, while the 0
    // in the next row is replaced by 1.
    QTest::newRow("on leave") << "select fn_prosesstatusmahasiswa(%1, 7, %2, 2)" << "MAHASISWA CUTI PADA PERIODE" << "2";
    QTest::newRow("not active there") << "select fn_prosesstatusmahasiswa(%1, 7, %2, 0)" << "" << "1";
    // The values list splits the active period into t, s and p, and the history line takes s and p
    // but an older year. Were the year not compared, this leave would wrongly block the active
    // period.
    QTest::newRow("on leave in the same semester of another year")
        << "insert into tbl_mahasiswahistori (f_mahasiswa_id, f_thakad, f_semester, f_perkuliahan, f_registrasi) "
           "select %1, '2001/2002', s, p, 2 from (values (%2)) v (t, s, p)"
        << "" << "1";
    QTest::newRow("graduated") << "update tbl_mahasiswa set f_statusaktif = 3 where f_mahasiswa_id = %1"
                               << "MAHASISWA BERSTATUS LULUS" << "6";
}

void TestFinanceServer::registrationFollowsTheRules()
{
    QFETCH(QString, setup);
    QFETCH(QString, answer);
    QFETCH(QString, status);
    db->exec(QString(setup).replace(QLatin1String("%1"), m).replace(QLatin1String("%2"), period));
    const QString got = q(QStringLiteral("select fn_registrasi_2017(%1)").arg(m));
    // startsWith() is true for any text when the prefix is empty, so rows that expect no message
    // need the separate isEmpty() test.
    QVERIFY2(answer.isEmpty() ? got.isEmpty() : got.startsWith(answer), qPrintable(got));
    const QString code = QStringLiteral("select fn_statusmahasiswa_kode(%1, 7, %2)").arg(m, period);
    QCOMPARE(q(code), status);
    // A second call changes nothing.
    QCOMPARE(q(QStringLiteral("select fn_registrasi_2017(%1)").arg(m)), got);
    QCOMPARE(q(code), status);
}

// ---- integrity

void TestFinanceServer::ledgerRefusesWhatWouldLoseMoney()
{
    // Two fixture lines are paid, and either one serves, so the query needs no order.
    const QString paid = q(QStringLiteral("select f_keuangan_id from tbl_keuangan where f_mahasiswa_id = %1 and "
                                          "f_statuslunas = 1 limit 1").arg(m));
    QVERIFY(refusal(*db, QStringLiteral("delete from tbl_keuangan where f_keuangan_id = ") + paid)
                .contains(QLatin1String("SUDAH LUNAS, TIDAK DAPAT DIHAPUS")));
    // A hand-entered duplicate key, and an edit moving a line onto one.
    const QString dup = refusal(*db, QStringLiteral("insert into tbl_keuangan (f_jeniskeuangan_id, f_mahasiswa_id, "
                                                    "f_thakad, f_semester, f_perkuliahan, f_tahap, f_nilaisaldo) values "
                                                    "(1, %1, '2030/2031', 1, 1, 2, 5)").arg(m));
    // The key is type 1, instalment 2 of 2030/2031, which the fixture holds with 1,000,000. The
    // new amount of 5 makes no difference, as the amount is not part of the key.
    QVERIFY2(dup.contains(QLatin1String("TRANSAKSI UANG KULIAH TUNGGAL PERIODE 2030/2031")) &&
                 dup.contains(QLatin1String("CICILAN KE 2 SUDAH ADA")),
             qPrintable(dup));
    // Moves instalment 2 onto the key of instalment 1, so the duplicate rule has to hold for
    // updates as well as inserts.
    QVERIFY(refusal(*db, QStringLiteral("update tbl_keuangan set f_tahap = 1 where f_mahasiswa_id = %1 and "
                                        "f_jeniskeuangan_id = 1 and f_tahap = 2").arg(m))
                .contains(QLatin1String("SUDAH ADA")));
    // The types the programs use by id stay; another unused one goes.
    QVERIFY(refusal(*db, QStringLiteral("delete from tbl_jeniskeuangan where f_jeniskeuangan_id = 1"))
                .contains(QLatin1String("DIPAKAI OLEH SISTEM")));
    QVERIFY(refusal(*db, QStringLiteral("delete from tbl_jeniskeuangan where f_kodejeniskeuangan = '05'")).isEmpty());
    // An open line that is not offered to the bank can go.
    QVERIFY(refusal(*db, QStringLiteral("delete from tbl_keuangan where f_mahasiswa_id = %1 and f_jeniskeuangan_id = 2").arg(m))
                .isEmpty());
    // Amounts are whole, never negative.
    QVERIFY(!refusal(*db, QStringLiteral("update tbl_keuangan set f_nilaisaldo = -1 where f_mahasiswa_id = %1").arg(m)).isEmpty());
}

void TestFinanceServer::awardPaysUpToItsRemainder()
{
    // min() takes whichever scholarship has the lowest id, so no id has to be written into the
    // test.
    const QString award = q(QStringLiteral(
        "insert into tbl_beasiswamhs (f_beasiswa_id, f_mahasiswa_id, f_saldoawal) select min(f_beasiswa_id), %1, 1000300 "
        "from tbl_beasiswa returning f_beasiswamhs_id").arg(m));
    // 1,000,000 of it pays instalment 2; 300 are left.
    db->exec(QStringLiteral("update tbl_keuangan set f_statuslunas = 1, f_beasiswamhs_id = %2 where f_mahasiswa_id = %1 "
                            "and f_jeniskeuangan_id = 1 and f_tahap = 2").arg(m, award));
    // 1,000,300 - 1,000,000 leaves 300, and the second figure is the amount used.
    QCOMPARE(q(QStringLiteral("select fn_sisabeasiswamhs(%1) || '/' || fn_beasiswaterpakai(%1)").arg(award)),
             QStringLiteral("300/1000000"));
    const QString insert = QStringLiteral("insert into tbl_keuangan (f_jeniskeuangan_id, f_mahasiswa_id, f_thakad, "
                                          "f_semester, f_perkuliahan, f_tahap, f_nilaisaldo, f_statuslunas, f_beasiswamhs_id) "
                                          "values (4, %1, '2031/2032', 1, 1, %2, %3, 1, %4)");
    // Tests both sides of the limit: 301 against a remainder of 300 is refused with both sums in
    // the message, then exactly 300 is accepted and brings the remainder to 0.
    const QString over = refusal(*db, insert.arg(m, QStringLiteral("1"), QStringLiteral("301"), award));
    QVERIFY2(over.contains(QLatin1String("PEMBAYARAN RP 301 MELEBIHI SISA BEASISWA RP 300")), qPrintable(over));
    QVERIFY(refusal(*db, insert.arg(m, QStringLiteral("2"), QStringLiteral("300"), award)).isEmpty());
    QCOMPARE(q(QStringLiteral("select fn_sisabeasiswamhs(%1)").arg(award)), QStringLiteral("0"));
    // A used award cannot be deleted.
    QVERIFY(!refusal(*db, QStringLiteral("delete from tbl_beasiswamhs where f_beasiswamhs_id = ") + award).isEmpty());
}

// ---- gateway

void TestFinanceServer::gatewayResyncPaymentAndASecondTouch()
{
    // Two open active lines in his active period, one inactive line.
    db->exec(QStringLiteral("insert into tbl_keuangan (f_jeniskeuangan_id, f_mahasiswa_id, f_thakad, f_semester, "
                            "f_perkuliahan, f_tahap, f_nilaisaldo, f_tagihanaktif) values "
                            "(1, %1, %2, 1, 2000000, 1), (4, %1, %2, 0, 400000, 1), (2, %1, %2, 0, 99, 0)")
                 .arg(m, period));
    // An empty answer means success. The resync builds one bill per period from the unpaid, active
    // lines: 2,000,000 + 400,000 for his active period and 1,000,000 for 2030/2031. The 99 is
    // inactive and stays out.
    QCOMPARE(q(QStringLiteral("select fn_resync_h2h_mahasiswa(%1)").arg(m)), QString());
    QCOMPARE(q(QStringLiteral("select fn_resync_h2h_mahasiswa(%1)").arg(m)), QString());  // rebuilt, not doubled
    QCOMPARE(q(QStringLiteral("select string_agg(nama_periode || '=' || total_nilai_tagihan, ',' order by kode_periode) "
                              "from tagihan where nomor_pembayaran = 'UJI0001'")),
             q(QStringLiteral("select string_agg(n, ',' order by n) from (select f_thakad || ' ' || fn_semester(f_semester) "
                              "|| ' ' || fn_perkuliahan(f_perkuliahan) || '=' || sum(f_nilaisaldo) as n from tbl_keuangan "
                              "where f_mahasiswa_id = %1 and f_statuslunas = 0 and f_tagihanaktif = 1 group by f_thakad, "
                              "f_semester, f_perkuliahan) s").arg(m)));
    QCOMPARE(q(QStringLiteral("select count(*) from v_keuangan where f_mahasiswa_id = %1 and f_islock = '1'").arg(m)),
             QStringLiteral("3"));  // instalment 2 of 2030/2031 and the two new lines
    // The condition on f_statuslunas keeps the paid type 4 line of 2029/2030 out of the delete, so
    // the refusal must come from the line being offered to the bank and not from the rule on paid
    // lines.
    QVERIFY(refusal(*db, QStringLiteral("delete from tbl_keuangan where f_mahasiswa_id = %1 and f_jeniskeuangan_id = 4 "
                                        "and f_statuslunas = 0").arg(m))
                .contains(QLatin1String("H2H")));

    // The bank pays the active period's bill in full.
    const QString bill = q(QStringLiteral("select id_record_tagihan from tagihan t where nomor_pembayaran = 'UJI0001' "
                                          "and total_nilai_tagihan = 2400000"));
    // An empty id would leave a gap in the insert below and show up there as a syntax error.
    QVERIFY(!bill.isEmpty());
    // This insert alone must settle the ledger lines; nothing else is called before they are read.
    // The bank's time is text, year first, and its date part becomes the payment date 2030-09-05.
    const QString pay = q(QStringLiteral("insert into pembayaran (id_record_tagihan, nomor_pembayaran, kode_unik_transaksi_bank, "
                                         "waktu_transaksi_bank, total_nilai_pembayaran, status_pembayaran) values "
                                         "(%1, 'UJI0001', 'BNI-777', '20300905101500', 2400000, 1) returning id_record_pembayaran")
                              .arg(bill));
    // The date is the one column wrapped in coalesce: a null there would make the whole text null,
    // string_agg would skip it, and the unpaid type 2 line would vanish from the result.
    const QString lines = QStringLiteral(
        "select string_agg(f_jeniskeuangan_id || ':' || f_statuslunas || ':' || f_userlunas || ':' || f_nomorkuitansi || ':' "
        "|| coalesce(f_tanggallunas::text, '') || ':' || f_rekeningbank_id || ':' || f_tahunanggaran, ',' order by "
        "f_jeniskeuangan_id) from tbl_keuangan where f_mahasiswa_id = %1 and (f_thakad, f_semester, f_perkuliahan) = (%2)")
                              .arg(m, period);
    const QString defaultAccount = q(QStringLiteral("select f_rekeningbank_id from tbl_rekeningbank where f_default = 1"));
    // Both paid lines share this ending. 5 September 2030 lies after 1 August, so the budget year
    // is 2030/2031, and the account is the one marked as default.
    const QString paidLine = QStringLiteral(":1:H2H:BNI-777:2030-09-05:") + defaultAccount + QStringLiteral(":2030/2031");
    QCOMPARE(q(lines), QStringLiteral("1") + paidLine + QStringLiteral(",2:0::::0:,4") + paidLine);
    // Paying the bill also registers him: code 7 of the active period is 1 with no call to
    // fn_registrasi_2017 in this test.
    QCOMPARE(q(QStringLiteral("select fn_statusmahasiswa_kode(%1, 7, %2)").arg(m, period)), QStringLiteral("1"));

    // The ledger's touch of the payment changes nothing.
    const QString before = q(lines) + q(QStringLiteral("select string_agg(f_tanggalupdate::text, ',') from "
                                                       "tbl_mahasiswahistori where f_mahasiswa_id = ") + m);
    // Setting the column to itself fires update triggers without changing a value. The update
    // times in the history are part of the comparison, so even rewriting the same status would be
    // noticed.
    db->exec(QStringLiteral("update pembayaran set status_pembayaran = status_pembayaran where id_record_pembayaran = ") + pay);
    QCOMPARE(q(lines) + q(QStringLiteral("select string_agg(f_tanggalupdate::text, ',') from tbl_mahasiswahistori "
                                         "where f_mahasiswa_id = ") + m),
             before);
    // A later resync keeps the paid bill and offers only what is still open and active.
    QCOMPARE(q(QStringLiteral("select fn_resync_h2h_mahasiswa(%1)").arg(m)), QString());
    QCOMPARE(q(QStringLiteral("select count(*) from tagihan where id_record_tagihan = ") + bill), QStringLiteral("1"));
    // Besides the paid bill only instalment 2 of 2030/2031 is left to offer, 1,000,000; the two
    // settled lines must not be billed again.
    QCOMPARE(q(QStringLiteral("select string_agg(total_nilai_tagihan::text, ',') from tagihan where nomor_pembayaran = "
                              "'UJI0001' and id_record_tagihan <> ") + bill),
             QStringLiteral("1000000"));
}

void TestFinanceServer::oldLedgerViewShowsLinesAsDebitAndCredit()
{
    // A row put into the old table must appear in the view beside the ledger's lines. Each ledger
    // line shows as a D, and a paid one also as a K of the same amount, so the four fixture lines
    // give four D and two K.
    db->exec(QStringLiteral("insert into tbl_keuanganmhs (f_mahasiswa_id, f_thakad, f_semester, f_perkuliahan, "
                            "f_debetkredit, f_jeniskeuangan_id, f_nilaisaldo) values (%1, '2019/2020', 1, 1, 'D', 1, 7)").arg(m));
    QCOMPARE(q(QStringLiteral("select string_agg(f_debetkredit || f_nilaisaldo, ',' order by f_thakad, f_debetkredit, "
                              "f_nilaisaldo) from v_keuanganmhs where f_mahasiswa_id = ") + m),
             QStringLiteral("D7,D500000,K500000,D300000,D1000000,D1000000,K1000000"));
}

// Supplies main() and runs the slots above. The moc include after it is needed because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestFinanceServer)
#include "test_finance_server.moc"
