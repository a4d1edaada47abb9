// Converting one student's grades between curricula on the server: each source kind, repeats,
// rows of the target year that are not conversions, a failure half way, two connections at
// once, the sheet's lines and the per-curriculum credits and GPA. The student (made per test)
// is a Teknik Informatika student of specialisation Jaringan Komputer still in curriculum 2020;
// the 2020 -> 2024 course pairs are the demo's.

#include "tests/support/rawconnection.h"
#include "scratchdb/testdb.h"

#include <QtTest>

#include <memory>

namespace {
const QString kConversionServerStudent = QStringLiteral(
    "insert into tbl_mahasiswa (f_npm, f_nama, f_progdi_id, f_semestermasuk, f_angkatan, f_kurikulum, "
    "f_daftarkelas_id, f_peminatan_id, f_statusaktif) "
    "select '209902001', 'UJI KONVERSI', 1, 1, 2021, 2020, 1, "
    "(select f_peminatan_id from tbl_peminatan where f_progdi_id = 1 and f_kurikulum = 2020 and f_kodeminat = 'JKD'), 1");
// Graded common courses, a Jaringan Komputer elective, a Multimedia elective (outside his
// specialisation: does not count) and a course without a grade.
const QString kRows = QStringLiteral("TIF2103:A TIF2206:B TIF2524:C TIF2525:A TIF2209:");
} // namespace

class TestConversionServer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup() { db.reset(); }

    void sources_data();
    void sources();
    void rerunGivesTheSameRowsLinesAndAnswers();
    void rowsOfTheTargetYearThatAreNoConversionStay();
    void failureHalfWayLeavesTheStudentAsHeWas();
    void twoConnectionsEndInOneResult();
    void sheetLinesAndFiguresPerCurriculum();
    void refusals();

private:
    QString m;
    std::unique_ptr<testsupport::TestDatabase> db;

    QString expand(QString sql) const { return sql.replace(QStringLiteral("{m}"), m); }
    void exec(const QString &sql) const { db->exec(expand(sql)); }
    QString q(const QString &sql) const { return db->scalar(expand(sql)); }
    void row(const QString &code, int year, const QString &letter, int origin = 1) const
    {
        exec(QStringLiteral("insert into tbl_transkrip (f_mahasiswa_id, f_matakuliah_id, f_nilaihuruf, f_jenisnilai, "
                            "f_thakad, f_semester, f_perkuliahan) select {m}, f_matakuliah_id, '%3', %4, '2021/2022', 1, 1 "
                            "from tbl_matakuliah where f_progdi_id = 1 and f_kodemk = '%1' and f_kurikulum = %2")
                 .arg(code)
                 .arg(year)
                 .arg(letter)
                 .arg(origin));
    }
    void rows2020(const QString &spec) const
    {
        for (const QString &r : spec.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QStringList p = r.split(QLatin1Char(':'));
            row(p[0], 2020, p[1]);
        }
    }
    // "source code=answer" of each answer row, by source code.
    QString convert(int source) const
    {
        return q(QStringLiteral("select coalesce(string_agg(coalesce(c.f_kodemk, '?') || '=' || k.f_pesan, '; ' order by "
                                "c.f_kodemk), '') from fn_konversikurikulummhs({m}, 2024, %1, 'tester', 'WS-1') k left "
                                "join tbl_transkrip t using (f_transkrip_id) left join tbl_matakuliah c using "
                                "(f_matakuliah_id)")
                     .arg(source));
    }
    // "code:letter:origin" of his 2024 rows.
    QString target() const
    {
        return q(QStringLiteral("select coalesce(string_agg(c.f_kodemk || ':' || t.f_nilaihuruf || ':' || t.f_jenisnilai, ' ' "
                                "order by c.f_kodemk), '') from tbl_transkrip t join tbl_matakuliah c using "
                                "(f_matakuliah_id) where t.f_mahasiswa_id = {m} and c.f_kurikulum = 2024"));
    }
    // Every row with its period, origin, flag and audit; and the sheet lines, in order.
    QString everything() const
    {
        return q(QStringLiteral("select coalesce(string_agg(c.f_kodemk || ':' || t.f_nilaihuruf || ':' || t.f_jenisnilai || "
                                "':' || t.f_statusvalid || ':' || coalesce(t.f_thakad, '') || ':' || coalesce(t.f_username, ''), "
                                "' ' order by c.f_kodemk), '') from tbl_transkrip t join tbl_matakuliah c using "
                                "(f_matakuliah_id) where t.f_mahasiswa_id = {m}"))
               + QStringLiteral(" | ") + lines() + QStringLiteral(" | ")
               + q(QStringLiteral("select coalesce(f_ipk, '') || '/' || f_skstempuh from tbl_mahasiswa where f_mahasiswa_id = {m}"));
    }
    QString lines() const
    {
        return q(QStringLiteral("select coalesce(string_agg(f_kodemk_baru || ':' || f_nilaihuruf_baru || '<' || f_kodemk_lama "
                                "|| ':' || f_nilaihuruf_lama, ' ' order by id), '') from tbl_reportpenyetaraankurikulum "
                                "where f_mahasiswa_id = {m}"));
    }
    QString courseId(const QString &code, int year) const
    {
        return q(QStringLiteral("select f_matakuliah_id from tbl_matakuliah where f_progdi_id = 1 and f_kodemk = '%1' and "
                                "f_kurikulum = %2")
                     .arg(code)
                     .arg(year));
    }
};

void TestConversionServer::init()
{
    db = std::make_unique<testsupport::TestDatabase>();
    db->exec(kConversionServerStudent);
    m = db->scalar(QStringLiteral("select f_mahasiswa_id from tbl_mahasiswa where f_npm = '209902001'"));
    rows2020(kRows);
}

// ---- the four sources

void TestConversionServer::sources_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("answers");
    QTest::addColumn<QString>("rows");  // his 2024 rows afterwards

    QTest::newRow("0: only clears") << 0 << "" << "";
    QTest::newRow("1: counting rows of his specialisation, ungraded included")
        << 1
        << "TIF2103=DIKONVERSI KE TIF4103 Kalkulus I; TIF2206=DIKONVERSI KE TIF4206 Matematika Diskrit; "
           "TIF2209=BELUM ADA NILAI TIF2209; TIF2524=DIKONVERSI KE TIF4524 Administrasi Jaringan"
        << "TIF4103:A:2 TIF4206:B:2 TIF4524:C:2";
    QTest::newRow("2: every row, the elective outside his specialisation too")
        << 2
        << "TIF2103=DIKONVERSI KE TIF4103 Kalkulus I; TIF2206=DIKONVERSI KE TIF4206 Matematika Diskrit; "
           "TIF2209=BELUM ADA NILAI TIF2209; TIF2524=DIKONVERSI KE TIF4524 Administrasi Jaringan; "
           "TIF2525=DIKONVERSI KE TIF4525 Grafika Komputer"
        << "TIF4103:A:2 TIF4206:B:2 TIF4524:C:2 TIF4525:A:2";
    QTest::newRow("3: graded rows of older curricula")
        << 3
        << "TIF2103=DIKONVERSI KE TIF4103 Kalkulus I; TIF2206=DIKONVERSI KE TIF4206 Matematika Diskrit; "
           "TIF2524=DIKONVERSI KE TIF4524 Administrasi Jaringan; TIF2525=DIKONVERSI KE TIF4525 Grafika Komputer"
        << "TIF4103:A:2 TIF4206:B:2 TIF4524:C:2 TIF4525:A:2";
}

void TestConversionServer::sources()
{
    QFETCH(int, source);
    QFETCH(QString, answers);
    QFETCH(QString, rows);
    // Another student's converted row of the year is his own: it stays, as does the rest of
    // the others' transcripts.
    const QString course4103 = courseId(QStringLiteral("TIF4103"), 2024);
    exec(QStringLiteral("insert into tbl_transkrip (f_mahasiswa_id, f_matakuliah_id, f_nilaihuruf, f_jenisnilai, "
                        "f_thakad, f_semester, f_perkuliahan) select min(s.f_mahasiswa_id), %1, 'B', 2, '2021/2022', 1, 1 "
                        "from tbl_mahasiswa s where s.f_mahasiswa_id <> {m} and not exists (select 1 from tbl_transkrip "
                        "t where t.f_mahasiswa_id = s.f_mahasiswa_id and t.f_matakuliah_id = %1)")
             .arg(course4103));
    const QString others = QStringLiteral("select string_agg(concat_ws(':', f_transkrip_id, f_mahasiswa_id, f_matakuliah_id, "
                                          "f_nilaihuruf, f_jenisnilai), ' ' order by f_transkrip_id) from tbl_transkrip "
                                          "where f_mahasiswa_id <> {m}");
    const QString othersBefore = q(others);
    QVERIFY(othersBefore.contains(QStringLiteral(":%1:B:2").arg(course4103)));
    // An earlier conversion of every row and its sheet: the run starts from a clean year.
    convert(2);
    q(QStringLiteral("select fn_report_konversi_kurikulum({m}, 2024)"));
    QVERIFY(!lines().isEmpty());
    QCOMPARE(convert(source), answers);
    QCOMPARE(target(), rows);
    QCOMPARE(q(others), othersBefore);
    QCOMPARE(lines(), QString());
    // Audit from the arguments; the summary follows.
    if (!rows.isEmpty())
        QCOMPARE(q(QStringLiteral("select string_agg(distinct t.f_username || '@' || t.f_komputer, ',') from tbl_transkrip t "
                                  "where t.f_mahasiswa_id = {m} and t.f_jenisnilai = 2")),
                 QStringLiteral("tester@WS-1"));
    QCOMPARE(q(QStringLiteral("select coalesce(f_ipk, '') from tbl_mahasiswa where f_mahasiswa_id = {m}")),
             q(QStringLiteral("select fn_ipkmhs({m})")));
}

void TestConversionServer::rerunGivesTheSameRowsLinesAndAnswers()
{
    for (int source : {1, 2, 3}) {
        const QString first = convert(source);
        q(QStringLiteral("select fn_report_konversi_kurikulum({m}, 2024)"));
        const QString after = everything();
        QCOMPARE(convert(source), first);
        QCOMPARE(q(QStringLiteral("select fn_report_konversi_kurikulum({m}, 2024)")).toInt() > 0, true);
        QCOMPARE(everything(), after);
    }
}

void TestConversionServer::rowsOfTheTargetYearThatAreNoConversionStay()
{
    // KRS A beats the converted B+ ... ; a transfer C loses to the converted B; a hand entry stays.
    exec(QStringLiteral("update tbl_transkrip set f_nilaihuruf = 'B+' where f_mahasiswa_id = {m} and f_matakuliah_id = ")
         + courseId(QStringLiteral("TIF2103"), 2020));
    row(QStringLiteral("TIF4103"), 2024, QStringLiteral("A"), 1);
    row(QStringLiteral("TIF4206"), 2024, QStringLiteral("C"), 3);
    row(QStringLiteral("TIF4209"), 2024, QStringLiteral("B-"), 4);
    const QString transferId = q(QStringLiteral("select f_transkrip_id from tbl_transkrip where f_mahasiswa_id = {m} and "
                                                "f_matakuliah_id = ") + courseId(QStringLiteral("TIF4206"), 2024));
    convert(1);
    QCOMPARE(target(), QStringLiteral("TIF4103:A:1 TIF4206:B:2 TIF4209:B-:4 TIF4524:C:2"));
    // The transfer row was written over in place, not replaced.
    QCOMPARE(q(QStringLiteral("select f_transkrip_id from tbl_transkrip where f_mahasiswa_id = {m} and f_matakuliah_id = ")
               + courseId(QStringLiteral("TIF4206"), 2024)),
             transferId);
    // The reset leaves what no conversion made.
    convert(0);
    QCOMPARE(target(), QStringLiteral("TIF4103:A:1 TIF4209:B-:4"));
}

void TestConversionServer::failureHalfWayLeavesTheStudentAsHeWas()
{
    convert(1);
    q(QStringLiteral("select fn_report_konversi_kurikulum({m}, 2024)"));
    const QString before = everything();
    // The third source row's target refuses to be written.
    db->exec(QStringLiteral("create function trg_uji_gagal() returns trigger language plpgsql as $$ begin "
                            "if new.f_matakuliah_id = %1 then raise exception 'uji gagal'; end if; return new; end $$; "
                            "create trigger uji_gagal before insert or update on tbl_transkrip for each row execute "
                            "function trg_uji_gagal()")
                 .arg(courseId(QStringLiteral("TIF4524"), 2024)));
    bool failed = false;
    try {
        convert(1);
    } catch (const std::exception &) {
        failed = true;
    }
    QVERIFY(failed);
    QCOMPARE(everything(), before);
}

void TestConversionServer::twoConnectionsEndInOneResult()
{
    convert(1);
    const QString rows = target();
    const QString count = q(QStringLiteral("select count(*) from tbl_transkrip where f_mahasiswa_id = {m}"));
    convert(0);
    const QString call = expand(QStringLiteral("select count(*) from fn_konversikurikulummhs({m}, 2024, 1, 'a', 'b')"));
    testsupport::RawConnection a(db->name()), b(db->name());
    a.run(QStringLiteral("begin"));
    QCOMPARE(a.run(call), QStringLiteral("4"));
    b.send(call);
    // The second waits on the student ...
    testsupport::waitUntilWaiting([this](const QString &sql) { return q(sql); }, b.pid());
    // ... and then redoes the same conversion over the first one's rows.
    a.run(QStringLiteral("commit"));
    QCOMPARE(b.result(), QStringLiteral("4"));
    QCOMPARE(target(), rows);
    QCOMPARE(q(QStringLiteral("select count(*) from tbl_transkrip where f_mahasiswa_id = {m}")), count);
}

void TestConversionServer::sheetLinesAndFiguresPerCurriculum()
{
    convert(1);
    // One line per 2024 course of his specialisation (or common), in curriculum order; the
    // source his best graded course mapped onto it.
    const int expected = q(QStringLiteral("select count(*) from tbl_matakuliah where f_progdi_id = 1 and f_kurikulum = 2024 "
                                          "and (strpos(fn_kodeminatmk(f_matakuliah_id), 'JKD') <> 0 or "
                                          "strpos(fn_kodeminatmk(f_matakuliah_id), '0') <> 0)"))
                             .toInt();
    QCOMPARE(q(QStringLiteral("select fn_report_konversi_kurikulum({m}, 2024)")).toInt(), expected);
    const QString sheet = lines();
    QVERIFY(sheet.startsWith(QStringLiteral("TIF4101:<: TIF4102:<: TIF4103:A<TIF2103:A")));
    QVERIFY(sheet.contains(QStringLiteral("TIF4206:B<TIF2206:B")));
    QVERIFY(sheet.contains(QStringLiteral("TIF4524:C<TIF2524:C")));
    // A course of another specialisation has no line.
    QVERIFY(!sheet.contains(QStringLiteral("TIF4523")));
    // Lines of another year stay.
    QCOMPARE(q(QStringLiteral("select fn_report_konversi_kurikulum({m}, 2020)")).toInt() > 0, true);
    QCOMPARE(q(QStringLiteral("select count(distinct f_kurikulum_baru) from tbl_reportpenyetaraankurikulum where "
                              "f_mahasiswa_id = {m}")),
             QStringLiteral("2"));

    // Credits and GPA per curriculum: rows of his specialisation whether or not they count.
    // 2020: A(3) B(3) C(3) over 9 credits = 3.00; the Multimedia A is outside, the ungraded one
    // has no grade. 2024 rows do not count for him (not his curriculum) but are summed.
    QCOMPARE(q(QStringLiteral("select fn_ipkmhs_kurikulum({m}, 2020) || '/' || fn_skstempuhmhs_kurikulum({m}, 2020)")),
             QStringLiteral("3.00/9"));
    QCOMPARE(q(QStringLiteral("select fn_ipkmhs_kurikulum({m}, 2024) || '/' || fn_skstempuhmhs_kurikulum({m}, 2024)")),
             QStringLiteral("3.00/9"));
    QCOMPARE(q(QStringLiteral("select fn_ipkmhs_kurikulum({m}, 2016) || '/' || fn_skstempuhmhs_kurikulum({m}, 2016)")),
             QStringLiteral("/0"));
    // No old curriculum while he is in 2020; once moved to 2024, 2020 is it.
    QCOMPARE(q(QStringLiteral("select fn_skstempuhmhs_kurikulum_lama({m})")), QStringLiteral("0"));
    exec(QStringLiteral("update tbl_mahasiswa set f_kurikulum = 2024 where f_mahasiswa_id = {m}"));
    QCOMPARE(q(QStringLiteral("select fn_skstempuhmhs_kurikulum_lama({m})")), QStringLiteral("9"));
}

void TestConversionServer::refusals()
{
    QCOMPARE(q(QStringLiteral("select string_agg(coalesce(f_transkrip_id::text, '-') || ' ' || f_pesan, ';') from "
                              "fn_konversikurikulummhs({m}, 2024, 4, '', '')")),
             QStringLiteral("- SUMBER KONVERSI HARUS 0, 1, 2 ATAU 3"));
    QCOMPARE(q(QStringLiteral("select string_agg(f_pesan, ';') from fn_konversikurikulummhs(-5, 2024, 1, '', '')")),
             QStringLiteral("MAHASISWA TIDAK DITEMUKAN"));
    QCOMPARE(q(QStringLiteral("select string_agg(f_pesan, ';') from fn_konversikurikulummhs({m}, 0, 1, '', '')")),
             QStringLiteral("KURIKULUM TIDAK SAH"));
    QCOMPARE(q(QStringLiteral("select fn_report_konversi_kurikulum(-5, 2024)")), QStringLiteral("0"));
}

QTEST_MAIN(TestConversionServer)
#include "test_conversion_server.moc"
