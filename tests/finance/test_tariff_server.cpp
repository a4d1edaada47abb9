// Tariffs and bill posting in the database: the proposed amounts, the initial tariff rows, the
// UKT and default postings with their refusals, one line however often or concurrently posted.

#include "tests/refdata/refdatafixture.h"
#include "tests/support/rawconnection.h"

// Calls the database's functions with hand-built SQL through one fixture and compares their
// answers, and the rows they leave, with literal text. Before each case, init picks one active
// student, gives him a known plan and tariff cohort, and writes tariff rows for his programme and
// class list, so the expected amounts can be worked out by hand. The methods ending in _data feed
// rows to the test of the same name, some with placeholders that the test replaces with the keys
// init found. Two tests also open raw connections, because blocking and row locks only show
// between separate sessions.
class TestTariffServer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls init before and cleanup after each test function, and again for each data row,
    // so a row starts from init's tariff rows and not from what the row before it changed.
    void init();
    void cleanup() { f.tearDown(); }

    void proposal_data();
    void proposal();
    void initialRowsOnce();
    void ownTariffFollowsThePlanAndTariffCohort_data();
    void ownTariffFollowsThePlanAndTariffCohort();
    void uktPosting_data();
    void uktPosting();
    void uktPostingTwiceOrAtOnceMakesOneLine();
    void defaultPosting();
    void names();
    void honorariumBands_data();
    void honorariumBands();
    void supportingRates();
    void paymentWindows();
    void applicantWindowsKeepTheirRow();

private:
    // Gives the student's bills of one type in a single fixed period as
    // instalment:balance:settled:active:budget year, joined by commas in instalment order. No bill
    // gives the empty text. A NULL in one of these columns would make the whole entry NULL, and
    // string_agg leaves such an entry out.
    QString lines(int type) const
    {
        return f.scalar(QStringLiteral("select coalesce(string_agg(f_tahap || ':' || f_nilaisaldo || ':' || f_statuslunas "
                                       "|| ':' || f_tagihanaktif || ':' || f_tahunanggaran, ',' order by f_tahap), '') "
                                       "from tbl_keuangan where f_mahasiswa_id = %1 and f_jeniskeuangan_id = %2 and "
                                       "f_thakad = '2030/2031' and f_semester = 1 and f_perkuliahan = 1")
                            .arg(m_student)
                            .arg(type));
    }
    // The key of init's tariff rows as three SQL arguments: programme, cohort 2011 and class list.
    // It stands in for %k in the proposal cases.
    QString keys() const { return QStringLiteral("%1, 2011, %2").arg(m_progdi, m_kelas); }

    RefdataFixture f;
    QString m_student;  // tariff cohort 2011, plan 3
    // The programme and class list are kept as text because they are pasted straight into SQL as
    // numbers.
    QString m_progdi;
    QString m_kelas;
    // Taken from the database's own function in init, so the expected lines follow the server's
    // date and hold no fixed year.
    QString m_budgetYear;
};

void TestTariffServer::init()
{
    f.setUp();
    // The lowest id among the active students makes the choice repeatable on the same data. If
    // there is none, the check below ends init before any SQL is built with an empty id.
    m_student = f.scalar(QStringLiteral("select min(f_mahasiswa_id) from tbl_mahasiswa where f_statusaktif = 1"));
    QVERIFY(!m_student.isEmpty());
    // Cohort 2011 matches the tariff rows written below, and plan 3 makes an amount taken from the
    // student's own plan recognisable as 3000 and something.
    f.db->exec(QStringLiteral("update tbl_mahasiswa set f_angkatantarif = 2011, f_pilihancarabayar = 3 where "
                              "f_mahasiswa_id = ") + m_student);
    m_progdi = f.scalar(QStringLiteral("select f_progdi_id from tbl_mahasiswa where f_mahasiswa_id = ") + m_student);
    m_kelas = f.scalar(QStringLiteral("select f_daftarkelas_id from tbl_mahasiswa where f_mahasiswa_id = ") + m_student);
    m_budgetYear = f.scalar(QStringLiteral("select fn_tahunanggaran_text(current_date)"));
    // Instalment n: plan 1 = 1000 + n, plan 3 = 3000 + n, plan 6 = 6000 + n, plan 10 = 10000 + n.
    f.db->exec(QStringLiteral("insert into tbl_tarifkeuangan (f_progdi_id, f_angkatan, f_daftarkelas_id, f_cicilanke, "
                              "f_tarif_1, f_tarif_3, f_tarif_6, f_tarif_10) select %1, 2011, %2, n, 1000 + n, 3000 + n, "
                              "6000 + n, 10000 + n from generate_series(0, 12) n")
                   .arg(m_progdi, m_kelas));
    // Eight different values, 11 to 18, so that reading the wrong column gives a wrong number and
    // cannot pass by chance.
    f.db->exec(QStringLiteral("insert into tbl_tarifkeuanganlama (f_progdi_id, f_angkatan, f_daftarkelas_id, f_ukt, "
                              "f_registrasi, f_uksm, f_cuti, f_sks, f_spp, f_un, f_tarifsemesterpendek) values (%1, 2011, "
                              "%2, 11, 12, 13, 14, 15, 16, 17, 18)")
                   .arg(m_progdi, m_kelas));
}

void TestTariffServer::proposal_data()
{
    QTest::addColumn<QString>("call");  // arguments after the type; %k = programme, 2011, class list
    QTest::addColumn<QString>("expected");

    // With an instalment given, type 1 picks the plan column by the instalment's number: 0 and 1
    // use plan 1, 2 and 3 plan 3, 4 and 6 plan 6, 7 and 10 plan 10. The rows sit at the edges of
    // these ranges.
    QTest::newRow("UKT instalment 0: plan 1") << "1, %k, 0" << "1000";
    QTest::newRow("UKT instalment 1: plan 1") << "1, %k, 1" << "1001";
    QTest::newRow("UKT instalment 2: plan 3") << "1, %k, 2" << "3002";
    QTest::newRow("UKT instalment 3: plan 3") << "1, %k, 3" << "3003";
    QTest::newRow("UKT instalment 4: plan 6") << "1, %k, 4" << "6004";
    QTest::newRow("UKT instalment 6: plan 6") << "1, %k, 6" << "6006";
    QTest::newRow("UKT instalment 7: plan 10") << "1, %k, 7" << "10007";
    QTest::newRow("UKT instalment 10: plan 10") << "1, %k, 10" << "10010";
    // The row for instalment 11 exists with 1011, 3011, 6011 and 10011, so the 0 comes from the
    // choice of plan and not from a missing row.
    QTest::newRow("UKT instalment 11: no plan") << "1, %k, 11" << "0";
    // Each of these three changes one part of the key and leaves the other two right, which shows
    // that all three parts count.
    QTest::newRow("UKT, another cohort") << "1, %p, 2012, %c, 1" << "0";
    QTest::newRow("UKT, another programme") << "1, 0, 2011, %c, 1" << "0";
    QTest::newRow("UKT, another class list") << "1, %p, 2011, 0, 1" << "0";
    // Without an instalment the call reads the old tariff table. Type 4 becomes
    // fn_tarifpembayaran(4, programme, 2011, class list) and answers 14, the f_cuti value.
    QTest::newRow("old tariff: leave fee") << "4, %k" << "14";
    QTest::newRow("old tariff: per credit") << "2, %k" << "15";
    // The same type 1 as in the first cases, but with no instalment, so the answer is f_ukt, 11,
    // and not 1000.
    QTest::newRow("old tariff: UKT column") << "1, %k" << "11";
    QTest::newRow("old tariff, instalment ignored") << "4, %k, 7" << "14";
    QTest::newRow("old tariff, another cohort") << "4, %p, 2012, %c" << "0";
    // The test itself adds type 99, so this is a type that exists but has no tariff column, and
    // not an unknown id.
    QTest::newRow("type without a column") << "99, %k" << "0";
}

void TestTariffServer::proposal()
{
    QFETCH(QString, call);
    QFETCH(QString, expected);
    f.db->exec(QStringLiteral("insert into tbl_jeniskeuangan (f_jeniskeuangan_id, f_kodejeniskeuangan, "
                              "f_jeniskeuangan) values (99, '99', 'LAIN')"));
    // replace changes the text in place and returns it, so the calls chain. "1, %p, 2012, %c, 1"
    // becomes programme, 2012, class list and instalment 1, while %k brings in the whole 2011 key.
    call.replace(QLatin1String("%k"), keys()).replace(QLatin1String("%p"), m_progdi).replace(QLatin1String("%c"), m_kelas);
    QCOMPARE(f.scalar(QStringLiteral("select fn_tarifpembayaran(%1)").arg(call)), expected);
}

void TestTariffServer::initialRowsOnce()
{
    // UKT: instalments 0..10 at 0 for a new cohort, none added the second time; rows kept.
    const QString ukt = QStringLiteral("select fn_prosesnilaiawaltarifukt(%1, %2, 2013)").arg(m_progdi, m_kelas);
    // The function answers with the number of rows it added: 11 for instalments 0 to 10, then 0
    // when all of them are there.
    QCOMPARE(f.scalar(ukt), QStringLiteral("11"));
    QCOMPARE(f.scalar(ukt), QStringLiteral("0"));
    // Adding the four plan columns checks them together. If one were NULL, the sum would be NULL
    // and its instalment would drop out of the list.
    QCOMPARE(f.scalar(QStringLiteral("select string_agg(f_cicilanke || '=' || (f_tarif_1 + f_tarif_3 + f_tarif_6 + "
                                     "f_tarif_10), ',' order by f_cicilanke) from tbl_tarifkeuangan where f_progdi_id = %1 "
                                     "and f_daftarkelas_id = %2 and f_angkatan = 2013")
                          .arg(m_progdi, m_kelas)),
             QStringLiteral("0=0,1=0,2=0,3=0,4=0,5=0,6=0,7=0,8=0,9=0,10=0"));
    // Existing cohort 2011 (instalments 0..12) keeps its amounts and gains nothing.
    QCOMPARE(f.scalar(QStringLiteral("select fn_prosesnilaiawaltarifukt(%1, %2, 2011)").arg(m_progdi, m_kelas)),
             QStringLiteral("0"));
    // Counts only rows whose plan 1 amount still equals 1000 plus the instalment, so 13 means that
    // init's rows 0 to 12 are all present with that amount unchanged.
    QCOMPARE(f.count(QStringLiteral("select count(*) from tbl_tarifkeuangan where f_progdi_id = %1 and f_daftarkelas_id "
                                    "= %2 and f_angkatan = 2011 and f_tarif_1 = 1000 + f_cicilanke")
                         .arg(m_progdi, m_kelas)),
             13);

    // Old tariff: the students' tariff cohorts (2011 among them, kept) and this year.
    f.db->exec(QStringLiteral("delete from tbl_tarifkeuanganlama where f_progdi_id = %1 and f_daftarkelas_id = %2 and "
                              "f_angkatan <> 2011")
                   .arg(m_progdi, m_kelas));
    // A student whose cohort is no year (0, 1899) gives no row.
    f.db->exec(QStringLiteral("update tbl_mahasiswa set f_angkatan = y, f_angkatantarif = 0 from (select f_mahasiswa_id, "
                              "(array[0, 1899])[(row_number() over (order by f_mahasiswa_id))::int] from tbl_mahasiswa where "
                              "f_progdi_id = %1 and f_daftarkelas_id = %2 and f_mahasiswa_id <> %3 order by "
                              "f_mahasiswa_id limit 2) s (id, y) where f_mahasiswa_id = s.id")
                   .arg(m_progdi, m_kelas, m_student));
    // Makes sure the update above really reached two students, one for each bad year. With fewer,
    // the counts below could agree without the bad years being tried.
    QCOMPARE(f.count(QStringLiteral("select count(*) from tbl_mahasiswa where f_progdi_id = %1 and f_daftarkelas_id = %2 "
                                    "and f_angkatan in (0, 1899)")
                         .arg(m_progdi, m_kelas)),
             2);
    const QString old = QStringLiteral("select fn_prosesnilaiawaltarif(%1, %2)").arg(m_progdi, m_kelas);
    // Works out the expected cohorts independently: the tariff cohort, or the student's own cohort
    // where that is 0, plus the current year, without duplicates and only from 1900 to 2999.
    // Cohorts 0, 2011 and 2020 with a different current year give 3, as 0 falls outside the range.
    const int expected = f.count(QStringLiteral("select count(*) from (select coalesce(nullif(f_angkatantarif, 0), "
                                                "f_angkatan) from tbl_mahasiswa where f_progdi_id = %1 and "
                                                "f_daftarkelas_id = %2 union select extract(year from current_date)) c (a) "
                                                "where a between 1900 and 2999")
                                     .arg(m_progdi, m_kelas));
    // The row for 2011 was kept by the delete above, so the function adds one row fewer than
    // expected holds. With 3 cohorts it answers 2.
    QCOMPARE(f.scalar(old).toInt() + 1, expected);  // 2011 existed
    QCOMPARE(f.scalar(old), QStringLiteral("0"));
    QCOMPARE(f.count(QStringLiteral("select count(*) from tbl_tarifkeuanganlama where f_progdi_id = %1 and "
                                    "f_daftarkelas_id = %2")
                         .arg(m_progdi, m_kelas)),
             expected);
    QCOMPARE(f.count(QStringLiteral("select count(*) from tbl_tarifkeuanganlama where f_progdi_id = %1 and "
                                    "f_daftarkelas_id = %2 and f_angkatan = extract(year from current_date)")
                         .arg(m_progdi, m_kelas)),
             1);
    // The value 11 from init shows that the existing 2011 row was left alone and not reset by the
    // initial rows.
    QCOMPARE(f.scalar(QStringLiteral("select f_ukt from tbl_tarifkeuanganlama where f_progdi_id = %1 and f_angkatan = "
                                     "2011 and f_daftarkelas_id = %2")
                          .arg(m_progdi, m_kelas)),
             QStringLiteral("11"));
}

void TestTariffServer::ownTariffFollowsThePlanAndTariffCohort_data()
{
    QTest::addColumn<int>("plan");          // the student's payment plan
    // Pasted unquoted after "f_angkatantarif =", so "0, f_angkatan = 2011" turns into two
    // assignments in the same update.
    QTest::addColumn<QString>("cohort");    // his tariff cohort (SQL, may set his own cohort too)
    QTest::addColumn<int>("tahap");
    QTest::addColumn<QString>("amount");
    QTest::newRow("plan 1") << 1 << "2011" << 2 << "1002";
    QTest::newRow("plan 3") << 3 << "2011" << 2 << "3002";
    QTest::newRow("plan 6") << 6 << "2011" << 2 << "6002";
    QTest::newRow("plan 10") << 10 << "2011" << 2 << "10002";
    // The student has plan 6, yet instalment 0 is read from the plan 1 column: 1000 + 0, not 6000.
    QTest::newRow("instalment 0 is all at once") << 6 << "2011" << 0 << "1000";
    // Tariff cohort 0 means none is set, and the lookup falls back to f_angkatan, here 2011,
    // giving 3000 + 2.
    QTest::newRow("tariff cohort 0: his own cohort") << 3 << "0, f_angkatan = 2011" << 2 << "3002";
    // init writes no row for 2012, and a missing tariff answers 0, not NULL or an error.
    QTest::newRow("another tariff cohort") << 3 << "2012" << 2 << "0";
}

void TestTariffServer::ownTariffFollowsThePlanAndTariffCohort()
{
    QFETCH(int, plan);
    QFETCH(QString, cohort);
    QFETCH(int, tahap);
    QFETCH(QString, amount);
    // The plan is filled in first, which leaves %2 and %3 for the cohort and the student in the
    // second call to arg.
    f.db->exec(QStringLiteral("update tbl_mahasiswa set f_pilihancarabayar = %1, f_angkatantarif = %2 where "
                              "f_mahasiswa_id = %3").arg(plan).arg(cohort, m_student));
    QCOMPARE(f.scalar(QStringLiteral("select fn_tarifuktmahasiswa(%1, %2)").arg(m_student).arg(tahap)), amount);
}

void TestTariffServer::uktPosting_data()
{
    QTest::addColumn<int>("tahap");
    // Given as SQL so that a case can pass null, which asks the function to use the student's own
    // tariff.
    QTest::addColumn<QString>("amount");  // SQL
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("line");    // amount, or '' for none

    QTest::newRow("given amount") << 2 << "2500000" << "1" << "2500000";
    QTest::newRow("instalment 0, given amount") << 0 << "2500000" << "1" << "2500000";
    // With no amount given, the plan set in init decides: plan 3, instalment 2, so 3000 + 2 =
    // 3002.
    QTest::newRow("own tariff, plan 3") << 2 << "null" << "1" << "3002";
    QTest::newRow("own tariff, instalment 0 = at once") << 0 << "null" << "1" << "1000";
    // init's rows stop at instalment 12, so 14 has no tariff and nothing is posted.
    QTest::newRow("own tariff, no row") << 14 << "null" << "0" << "";
    // A given amount of 0 is a refusal and does not fall back to the own tariff as null does;
    // otherwise the line would be 3002.
    QTest::newRow("amount 0") << 2 << "0" << "0" << "";
    QTest::newRow("negative amount") << 2 << "-5" << "0" << "";
}

void TestTariffServer::uktPosting()
{
    QFETCH(int, tahap);
    QFETCH(QString, amount);
    QFETCH(QString, answer);
    QFETCH(QString, line);
    // The answer is 1 when a line was made and 0 when none was.
    QCOMPARE(f.scalar(QStringLiteral("select fn_postingtagihanukt(%1, '2030/2031', 1, %2, %3, 'tester', 'WS-T')")
                          .arg(m_student)
                          .arg(tahap)
                          .arg(amount)),
             answer);
    // Open, active, of this budget year, on the chosen instalment.
    QCOMPARE(lines(1), line.isEmpty() ? QString() : QStringLiteral("%1:%2:0:1:%3").arg(tahap).arg(line, m_budgetYear));
    // Checked only for the cases that post, since the others have no line to read. The user and
    // computer must be those passed in the call.
    if (!line.isEmpty())
        QCOMPARE(f.scalar(QStringLiteral("select f_userinput || '/' || f_komputer from tbl_keuangan where f_mahasiswa_id "
                                         "= %1 and f_thakad = '2030/2031'")
                              .arg(m_student)),
                 QStringLiteral("tester/WS-T"));
    // The transaction date is today's date, no time of day.
    if (!line.isEmpty())
        QCOMPARE(f.scalar(QStringLiteral("select f_tanggaltransaksi = current_date from tbl_keuangan where "
                                         "f_mahasiswa_id = %1 and f_thakad = '2030/2031'")
                              .arg(m_student)),
                 QStringLiteral("t"));
}

void TestTariffServer::uktPostingTwiceOrAtOnceMakesOneLine()
{
    // Student and amount stay open, while the period and instalment 3 are fixed, so both calls aim
    // at the same line.
    const QString post = QStringLiteral("select fn_postingtagihanukt(%1, '2030/2031', 1, 3, %2, 'tester', 'WS')");
    QCOMPARE(f.scalar(post.arg(m_student, QStringLiteral("700000"))), QStringLiteral("1"));
    // The second call brings a different amount on purpose: if it overwrote the line or added to
    // it, the balance would no longer be 700000.
    QCOMPARE(f.scalar(post.arg(m_student, QStringLiteral("800000"))), QStringLiteral("0"));
    QCOMPARE(lines(1), QStringLiteral("3:700000:0:1:%1").arg(m_budgetYear));

    // Two sessions of their own are needed, because a single connection runs its statements one
    // after another and could not wait for itself.
    testsupport::RawConnection one(f.db->name()), two(f.db->name());
    const QString other = QStringLiteral("select fn_postingtagihanukt(%1, '2030/2031', 1, 4, 900000, 'u', 'WS')").arg(m_student);
    one.run(QStringLiteral("begin"));
    QCOMPARE(one.run(other), QStringLiteral("1"));
    // Sent without waiting for the answer, since this statement blocks until the first session
    // ends its transaction. Waiting here would hang the test.
    two.send(other);
    testsupport::waitUntilWaiting([this](const QString &sql) { return f.scalar(sql); }, two.pid());  // for the student
    // The commit must come after the second session is seen waiting. Earlier, the second call
    // might simply find a finished line, and the concurrent case would not be tried.
    one.run(QStringLiteral("commit"));
    QCOMPARE(two.result(), QStringLiteral("0"));
    // One call to arg fills both places of %1. Instalment 4 appears once, next to the line for
    // instalment 3.
    QCOMPARE(lines(1), QStringLiteral("3:700000:0:1:%1,4:900000:0:1:%1").arg(m_budgetYear));
}

void TestTariffServer::defaultPosting()
{
    // The arguments left open are student, type and amount. This function answers with the empty
    // text when it posts and with some text when it refuses, unlike the 1 and 0 of the UKT
    // posting.
    const QString post = QStringLiteral("select fn_prosestagihanmahasiswalama(%1, %2, '2030/2031', 1, %3)");
    QVERIFY(!f.scalar(post.arg(m_student, QStringLiteral("4"), QStringLiteral("0"))).isEmpty());
    QVERIFY(!f.scalar(post.arg(m_student, QStringLiteral("4"), QStringLiteral("-1"))).isEmpty());
    QCOMPARE(lines(4), QString());

    QCOMPARE(f.scalar(post.arg(m_student, QStringLiteral("4"), QStringLiteral("750000"))), QString());
    // The call names no instalment, and the line is posted on instalment 0.
    QCOMPARE(lines(4), QStringLiteral("0:750000:0:1:%1").arg(m_budgetYear));
    // A line of the type in the period, on any instalment, refuses a second one.
    QVERIFY(!f.scalar(post.arg(m_student, QStringLiteral("4"), QStringLiteral("750000"))).isEmpty());
    // Inserted directly, on instalment 5, so that a check looking only at instalment 0 would miss
    // it.
    f.db->exec(QStringLiteral("insert into tbl_keuangan (f_jeniskeuangan_id, f_mahasiswa_id, f_thakad, f_semester, "
                              "f_perkuliahan, f_tahap, f_nilaisaldo) values (2, %1, '2030/2031', 1, 1, 5, 100)")
                   .arg(m_student));
    QVERIFY(!f.scalar(post.arg(m_student, QStringLiteral("2"), QStringLiteral("300000"))).isEmpty());
    // Only the inserted line remains. It reads 0 for settled and active and nothing for the budget
    // year, as the insert gave none of them.
    QCOMPARE(lines(2), QStringLiteral("5:100:0:0:"));
    // Unknown student.
    QVERIFY(!f.scalar(post.arg(QStringLiteral("999999"), QStringLiteral("4"), QStringLiteral("1"))).isEmpty());
}

void TestTariffServer::names()
{
    // In SQL a NULL on either side would make the whole text NULL, so a bare "|" proves that ids
    // with no name give the empty text.
    QCOMPARE(f.scalar(QStringLiteral("select fn_reduksi(0) || '|' || fn_reduksi(-7)")), QStringLiteral("|"));
    f.db->exec(QStringLiteral("insert into tbl_reduksi values (71, 'REDUKSI UJI', 10, 0)"));
    QCOMPARE(f.scalar(QStringLiteral("select fn_reduksi(71)")), QStringLiteral("REDUKSI UJI"));
    // Joins a known and an unknown code in one query: 6 has a name and 2 has none.
    QCOMPARE(f.scalar(QStringLiteral("select fn_carabayarcamaru(6) || '|' || fn_carabayarcamaru(2)")),
             QStringLiteral("CICILAN 6 KALI|"));
    QCOMPARE(f.scalar(QStringLiteral("select fn_relasianakkaryawan(1) || '|' || fn_relasianakkaryawan(9)")),
             QStringLiteral("ANAK DOSEN / KARYAWAN|"));
}

void TestTariffServer::honorariumBands_data()
{
    QTest::addColumn<QString>("call");      // arguments after the key; %p, %c = programme, class list
    QTest::addColumn<bool>("edit");         // changes the band 0..7 instead of adding
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QString>("bands");     // the final exam's bands of %p/%c afterwards

    // Both ends of a band belong to it. Starting at day 8 fits beside 0 to 7, while starting at
    // day 7 in the next case shares that day and is refused.
    QTest::newRow("adjacent band") << "2, %p, %c, 8, 14, 4000" << false << true << "0-7:5000,8-14:4000";
    QTest::newRow("overlapping band") << "2, %p, %c, 7, 14, 4000" << false << false << "0-7:5000";
    QTest::newRow("band inside") << "2, %p, %c, 2, 3, 4000" << false << false << "0-7:5000";
    QTest::newRow("first after last") << "2, %p, %c, 20, 15, 4000" << false << false << "0-7:5000";
    QTest::newRow("negative rate") << "2, %p, %c, 8, 14, -1" << false << false << "0-7:5000";
    // Exam type 1 has bands of its own, so the same days are accepted. The list afterwards shows
    // only type 2 and therefore stays as it was.
    QTest::newRow("same days, mid-term") << "1, %p, %c, 0, 7, 4000" << false << true << "0-7:5000";
    // The new range 0 to 10 overlaps the old 0 to 7 of the same row, so the check must leave out
    // the row being edited.
    QTest::newRow("edit the band itself") << "2, %p, %c, 0, 10, 6000" << true << true << "0-10:6000";
    // A rate of null is stored as 0, both here for a new band and in the next case for an edited
    // one.
    QTest::newRow("band without a rate") << "2, %p, %c, 8, 14, null" << false << true << "0-7:5000,8-14:0";
    QTest::newRow("the band's rate emptied") << "2, %p, %c, 0, 7, null" << true << true << "0-7:0";
}

void TestTariffServer::honorariumBands()
{
    QFETCH(QString, call);
    QFETCH(bool, edit);
    QFETCH(bool, stored);
    QFETCH(QString, bands);
    // Clears the existing bands of this programme and class list, so that 0 to 7 is the only one a
    // case can collide with.
    f.db->exec(QStringLiteral("delete from tbl_tarifvakasi where f_progdi_id = %1 and f_daftarkelas_id = %2").arg(m_progdi, m_kelas));
    // Key 0 adds a band and the answer is the key of the new row, which the edit cases pass back
    // as the row to change.
    const QString first = f.scalar(QStringLiteral("select fn_prosestarifvakasi(0, 2, %1, %2, 0, 7, 5000)").arg(m_progdi, m_kelas));
    QVERIFY(first.toInt() > 0);
    call.replace(QLatin1String("%p"), m_progdi).replace(QLatin1String("%c"), m_kelas);
    // Counted over the whole table, so a row stored under a wrong programme or exam type would
    // show up too.
    const int before = f.count(QStringLiteral("select count(*) from tbl_tarifvakasi"));
    bool refused = false;
    try {
        // A refusal arrives as an exception from the database call, not as an answer, so it is
        // caught and compared with what the case expects.
        f.scalar(QStringLiteral("select fn_prosestarifvakasi(%1, %2)").arg(edit ? first : QStringLiteral("0"), call));
    } catch (const std::exception &) {
        refused = true;
    }
    QCOMPARE(refused, !stored);
    // Only a stored addition raises the count. An edit changes its row in place, and a refusal
    // must leave nothing behind.
    QCOMPARE(f.count(QStringLiteral("select count(*) from tbl_tarifvakasi")), before + (stored && !edit ? 1 : 0));
    QCOMPARE(f.scalar(QStringLiteral("select string_agg(f_batasawal || '-' || f_batasakhir || ':' || f_tarifvakasi, ',' "
                                     "order by f_batasawal) from tbl_tarifvakasi where f_jenisujian = 2 and f_progdi_id = "
                                     "%1 and f_daftarkelas_id = %2")
                          .arg(m_progdi, m_kelas)),
             bands);
    // An unknown key changes nothing.
    QCOMPARE(f.scalar(QStringLiteral("select fn_prosestarifvakasi(999999, 2, %1, %2, 40, 50, 1)").arg(m_progdi, m_kelas)),
             QStringLiteral("0"));
    // The unknown key must not fall back to adding: no band starting at day 40 may exist.
    QCOMPARE(f.count(QStringLiteral("select count(*) from tbl_tarifvakasi where f_batasawal = 40")), 0);
}

void TestTariffServer::supportingRates()
{
    // The third placeholder takes all three rates at once, as SQL text, so that a case can mix
    // quoted numbers, empty text and null.
    const QString save = QStringLiteral("select fn_prosestarifvakasipenunjang(1, %1, %2, %3)");
    // Rows are joined with a comma, so a second row for the same exam, programme and class list
    // would show up in the result.
    const QString read = QStringLiteral("select string_agg(f_tarifnaskah || '/' || f_tarifpengawas || '/' || "
                                        "f_tarifkehadiran, ',') from tbl_tarifvakasipenunjang where f_jenisujian = 1 and "
                                        "f_progdi_id = %1 and f_daftarkelas_id = %2")
                             .arg(m_progdi, m_kelas);
    // Empty text and null both end up as 0.
    f.scalar(save.arg(m_progdi, m_kelas, QStringLiteral("'1500', '', null")));
    QCOMPARE(f.scalar(read), QStringLiteral("1500/0/0"));
    // The second save replaces the whole row: the script rate left empty goes from 1500 to 0 and
    // does not keep its old value.
    f.scalar(save.arg(m_progdi, m_kelas, QStringLiteral("'', '50000', '25000'")));
    QCOMPARE(f.scalar(read), QStringLiteral("0/50000/25000"));
}

void TestTariffServer::paymentWindows()
{
    // A student of another programme with a gateway bill of his own.
    const QString other = f.scalar(QStringLiteral("select min(f_mahasiswa_id) from tbl_mahasiswa where f_progdi_id <> %1")
                                       .arg(m_progdi));
    QVERIFY(!other.isEmpty());
    // Both students get the same posting and resync, so their bills differ only in the programme,
    // which is what the window should depend on.
    for (const QString &who : {m_student, other}) {
        QCOMPARE(f.scalar(QStringLiteral("select fn_postingtagihanukt(%1, '2030/2031', 1, 1, 500000, 'u', 'WS')").arg(who)),
                 QStringLiteral("1"));
        QCOMPARE(f.scalar(QStringLiteral("select fn_resync_h2h_mahasiswa(%1)").arg(who)), QString());
    }
    // Shows start~end for each of a student's bills in the period, with "-" for an end that is not
    // set. A student with no bill gives the empty text, which is why the paid case below checks
    // for that.
    const QString windowOf = QStringLiteral("select string_agg(coalesce(to_char(t.waktu_berlaku, 'DD/MM/YYYY HH24:MI'), '-') "
                                            "|| '~' || coalesce(to_char(t.waktu_berakhir, 'DD/MM/YYYY HH24:MI'), '-'), ',') "
                                            "from tagihan t join tbl_mahasiswa m on m.f_npm = t.nomor_pembayaran where "
                                            "m.f_mahasiswa_id = %1 and t.kode_periode = '203011'");
    // Taken before any window is set, to compare with afterwards.
    const QString otherBefore = f.scalar(windowOf.arg(other));
    // A student of the programme whose bill the bank has been paid: its window is done with.
    const QString payer = f.scalar(QStringLiteral("select min(f_mahasiswa_id) from tbl_mahasiswa where f_progdi_id = %1 "
                                                  "and f_mahasiswa_id <> %2")
                                       .arg(m_progdi, m_student));
    QVERIFY(!payer.isEmpty());
    QCOMPARE(f.scalar(QStringLiteral("select fn_postingtagihanukt(%1, '2030/2031', 1, 1, 500000, 'u', 'WS')").arg(payer)),
             QStringLiteral("1"));
    QCOMPARE(f.scalar(QStringLiteral("select fn_resync_h2h_mahasiswa(%1)").arg(payer)), QString());
    // Records a payment of the bill's full amount directly in the table. The returning clause
    // gives the scalar call a value to read.
    f.scalar(QStringLiteral("insert into pembayaran (id_record_tagihan, nomor_pembayaran, kode_unik_transaksi_bank, "
                            "waktu_transaksi, waktu_transaksi_bank, total_nilai_pembayaran, status_pembayaran) select "
                            "t.id_record_tagihan, t.nomor_pembayaran, 'JRN-W1', '2030-12-20 09:00', '20301220090000', "
                            "t.total_nilai_tagihan, 1 from tagihan t join tbl_mahasiswa m on m.f_npm = t.nomor_pembayaran "
                            "where m.f_mahasiswa_id = %1 and t.kode_periode = '203011' returning id_record_pembayaran")
                 .arg(payer));
    // Read after the payment is recorded, so the later comparison shows only what setting the
    // window does.
    const QString paidBefore = f.scalar(windowOf.arg(payer));
    QVERIFY(!paidBefore.isEmpty());

    // End not after start is refused; a later hour of the same day is the server's to accept.
    for (const QString &bad : {QStringLiteral("'05/01/2031 10:00', '05/01/2031 10:00'"),
                               QStringLiteral("'05/01/2031 10:00', '04/01/2031 12:00'")}) {
        // Reset for each pair: the first has equal start and end, the second an end one day before
        // the start.
        bool refused = false;
        try {
            f.scalar(QStringLiteral("select fn_h2h_prosesbatasbayar(%1, %2)").arg(m_progdi, bad));
        } catch (const std::exception &) {
            refused = true;
        }
        QVERIFY2(refused, qPrintable(bad));
    }
    // An empty start shows that the refused calls left no window behind for the programme.
    QCOMPARE(f.scalar(QStringLiteral("select fn_h2h_batasawalbayarprogdi(%1)").arg(m_progdi)), QString());

    QVERIFY(f.scalar(QStringLiteral("select fn_h2h_prosesbatasbayar(%1, '02/01/2031 07:30', '20/01/2031 16:45')")
                         .arg(m_progdi))
                .toInt() >= 1);
    // Both functions answer in the same day/month/year hour:minute form in which the window was
    // given, and one call to arg fills both programme ids.
    QCOMPARE(f.scalar(QStringLiteral("select fn_h2h_batasawalbayarprogdi(%1) || '|' || fn_h2h_batasakhirbayarprogdi(%1)")
                          .arg(m_progdi)),
             QStringLiteral("02/01/2031 07:30|20/01/2031 16:45"));
    QCOMPARE(f.scalar(windowOf.arg(m_student)), QStringLiteral("02/01/2031 07:30~20/01/2031 16:45"));
    QCOMPARE(f.scalar(windowOf.arg(other)), otherBefore);
    QCOMPARE(f.scalar(windowOf.arg(payer)), paidBefore);
    // Until it commits, a new window holds every bill of its programme, the paid one too, and
    // no bill of another programme.
    {
        // Session a keeps the window uncommitted while b tries the rows. The block closes both
        // connections before the test goes on.
        testsupport::RawConnection a(f.db->name()), b(f.db->name());
        a.run(QStringLiteral("begin"));
        QVERIFY(a.run(QStringLiteral("select fn_h2h_prosesbatasbayar(%1, '03/01/2031 07:30', '21/01/2031 16:45')")
                          .arg(m_progdi))
                    .toInt() >= 1);
        // Locks the bill row only, not the student's, and nowait turns a held lock into an
        // immediate error in place of a wait.
        const QString take = QStringLiteral("select t.id_record_tagihan from tagihan t join tbl_mahasiswa m on m.f_npm = "
                                            "t.nomor_pembayaran where m.f_mahasiswa_id = %1 and t.kode_periode = '203011' "
                                            "for no key update of t nowait");
        // Gives the empty text when the lock was free, the error text when it was not, and "no
        // bill" when there was no row, so that a missing bill cannot pass as a free one. Session b
        // opens no transaction, so each lock ends with its statement.
        const auto refusal = [&](const QString &who) {
            try {
                return b.run(take.arg(who)).isEmpty() ? QStringLiteral("no bill") : QString();
            } catch (const std::exception &e) {
                return QString::fromUtf8(e.what());
            }
        };
        QCOMPARE(refusal(other), QString());
        // The error must be the one about the lock, since some other failure of the query would
        // also give a text.
        for (const QString &held : {m_student, payer})
            QVERIFY2(refusal(held).contains(QLatin1String("could not obtain lock")), qPrintable(held));
        // Drops the window of 03/01/2031, so the last check must find 02/01/2031 again.
        a.run(QStringLiteral("rollback"));
    }

    // A bill made later for the programme takes its window.
    QCOMPARE(f.scalar(QStringLiteral("select fn_postingtagihanukt(%1, '2030/2031', 1, 2, 500000, 'u', 'WS')").arg(m_student)),
             QStringLiteral("1"));
    QCOMPARE(f.scalar(QStringLiteral("select fn_resync_h2h_mahasiswa(%1)").arg(m_student)), QString());
    // A single window without a comma means the student still has one bill for the period after
    // the second posting and resync.
    QCOMPARE(f.scalar(windowOf.arg(m_student)), QStringLiteral("02/01/2031 07:30~20/01/2031 16:45"));
}

void TestTariffServer::applicantWindowsKeepTheirRow()
{
    // The delete must leave the table with its one row: the count right after it is still 1.
    f.db->exec(QStringLiteral("delete from tbl_keuanganmhs_batasbayar_camaru"));
    QCOMPARE(f.count(QStringLiteral("select count(*) from tbl_keuanganmhs_batasbayar_camaru")), 1);
    // Start and end fall on the same day, an hour apart, and the hours must be kept, not cut down
    // to the date.
    f.db->exec(QStringLiteral("update tbl_keuanganmhs_batasbayar_camaru set f_awalbayar_her = to_timestamp('03/02/2031 "
                              "08:00', 'DD/MM/YYYY HH24:MI'), f_akhirbayar_her = to_timestamp('03/02/2031 09:00', "
                              "'DD/MM/YYYY HH24:MI')"));
    QCOMPARE(f.scalar(QStringLiteral("select to_char(f_awalbayar_her, 'DD/MM/YYYY HH24:MI') || '~' || "
                                     "to_char(f_akhirbayar_her, 'HH24:MI') from tbl_keuanganmhs_batasbayar_camaru")),
             QStringLiteral("03/02/2031 08:00~09:00"));
    bool refused = false;
    try {
        // A second row with another id must be refused by the database, so readers can rely on
        // there being one.
        f.db->exec(QStringLiteral("insert into tbl_keuanganmhs_batasbayar_camaru (f_batasbayar_camaru_id) values (2)"));
    } catch (const std::exception &) {
        refused = true;
    }
    QVERIFY(refused);
}

// Supplies main, which runs the private slots as tests. The moc file is included after the class
// because the class is defined in this source file and not in a header.
QTEST_MAIN(TestTariffServer)
#include "test_tariff_server.moc"
