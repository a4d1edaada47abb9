// The academic record's numbers checked whole against their plain definitions
// (scratchdb/oracles.h): which transcript rows count, the summary kept on every student and
// fn_ipkmhs, the period's IPS and credits, the final mark and its letter. Over the demo database
// and over generated students (one seed a row: specialisations, curricula, deletion marks,
// equivalent, identical and same-code courses, ungraded and failed rows, two programmes with and
// without a scale of their own), after each operation that changes them.

#include "scratchdb/oracles.h"
#include "scratchdb/testdb.h"

#include <QtTest>

#include <memory>

class TestRecordOracles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { db = std::make_unique<testsupport::TestDatabase>(); }
    void cleanup() { db.reset(); }

    void recordAfterEachChange_data();
    void recordAfterEachChange();
    void periodNumbersAfterGradeSaves_data();
    void periodNumbersAfterGradeSaves();
    void letterOfEveryMarkOnEveryScale_data();
    void letterOfEveryMarkOnEveryScale();

private:
    QString q(const QString &sql) const { return db->scalar(sql); }
    QString differences(const QString &server, const QString &plain) const
    {
        return q(testsupport::oracleDifferencesSql(server, plain));
    }
    // Rows, specialisations, curricula and marks of students ORK01.. drawn from `seed`.
    void generate(int seed) const;
    void checkRecord(const QString &after) const;

    std::unique_ptr<testsupport::TestDatabase> db;
};

void TestRecordOracles::generate(int seed) const
{
    // Programme 1 has a scale of its own; 2 has none. Courses ORK01..ORK08 in curricula 2020 and
    // 2024 (same code: competing rows), ORK01 of 2020 equivalent to ORK02 of 2024, ORK03 and
    // ORK04 of 2024 identical, ORK05 of the specialisation OR1, ORK06 of 2024 of OR2, ORK07 of
    // 2024 of both.
    db->exec(QStringLiteral(R"(
select setseed(%1 / 1000.0);
insert into tbl_matakuliah (f_kodemk, f_namamk, f_kurikulum, f_progdi_id, f_sks, f_nilailulus)
select 'ORK' || lpad(i::text, 2, '0'), 'MATAKULIAH ORAKEL ' || i, k, 1, 1 + floor(random() * 6)::int,
       (array['', '', 'D', 'C', 'B', 'C+'])[1 + floor(random() * 6)::int]
from generate_series(1, 8) i, (values (2020), (2024)) v (k) order by i, k;
insert into tbl_matakuliahsetarakurikulum (f_matakuliah_id, f_matakuliah_id_setara)
select a.f_matakuliah_id, b.f_matakuliah_id from tbl_matakuliah a, tbl_matakuliah b
where a.f_kodemk = 'ORK01' and a.f_kurikulum = 2020 and b.f_kodemk = 'ORK02' and b.f_kurikulum = 2024;
insert into tbl_matakuliahidentik (f_matakuliah_id, f_matakuliah_id_identik)
select a.f_matakuliah_id, b.f_matakuliah_id from tbl_matakuliah a, tbl_matakuliah b
where a.f_kodemk = 'ORK03' and a.f_kurikulum = 2024 and b.f_kodemk = 'ORK04' and b.f_kurikulum = 2024;
insert into tbl_peminatan (f_kodeminat, f_progdi_id, f_namaminat, f_kurikulum)
values ('OR1', 1, 'ORAKEL SATU', 2024), ('OR2', 1, 'ORAKEL DUA', 2024);
insert into tbl_matakuliahpeminatan (f_matakuliah_id, f_peminatan_id)
select c.f_matakuliah_id, p.f_peminatan_id from tbl_matakuliah c, tbl_peminatan p
where (c.f_kodemk = 'ORK05' and p.f_kodeminat = 'OR1')
   or (c.f_kodemk = 'ORK06' and c.f_kurikulum = 2024 and p.f_kodeminat = 'OR2')
   or (c.f_kodemk = 'ORK07' and c.f_kurikulum = 2024 and p.f_kodeminat in ('OR1', 'OR2'));
insert into tbl_mahasiswa (f_npm, f_nama, f_progdi_id, f_daftarkelas_id, f_angkatan, f_peminatan_id)
select 'ORK' || lpad(i::text, 2, '0'), 'MAHASISWA ORAKEL ' || i, case when random() < 0.8 then 1 else 2 end,
       (select min(f_daftarkelas_id) from tbl_daftarkelas), 2022,
       (select f_peminatan_id from tbl_peminatan where f_kodeminat = (array['OR1', 'OR2', 'X'])[1 + floor(random() * 3)::int])
from generate_series(1, 30) i order by i;
insert into tbl_mahasiswakurikulum (f_mahasiswa_id, f_kurikulum)
select m.f_mahasiswa_id, k from tbl_mahasiswa m, (values (2020), (2024)) v (k)
where m.f_npm like 'ORK%' and random() < 0.4 order by m.f_mahasiswa_id, k;
insert into tbl_transkriphapus (f_mahasiswa_id, f_matakuliah_id)
select m.f_mahasiswa_id, c.f_matakuliah_id from tbl_mahasiswa m, tbl_matakuliah c
where m.f_npm like 'ORK%' and c.f_kodemk like 'ORK%' and random() < 0.06 order by 1, 2;
insert into tbl_transkrip (f_mahasiswa_id, f_matakuliah_id, f_nilaihuruf, f_thakad, f_semester, f_perkuliahan, f_jenisnilai)
select m.f_mahasiswa_id, c.f_matakuliah_id,
       (array['A', 'A-', 'B+', 'B', 'B-', 'C+', 'C', 'D', 'E', '', null])[1 + floor(random() * 11)::int],
       '2023/2024', 1, 1, 1 + floor(random() * 3)::int
from tbl_mahasiswa m, tbl_matakuliah c
where m.f_npm like 'ORK%' and c.f_kodemk like 'ORK%' and random() < 0.6 order by 1, 2;
)").arg(seed));
}

void TestRecordOracles::checkRecord(const QString &after) const
{
    using namespace testsupport;
    // Every row's flag, every student's kept summary and IPK as the functions answer it.
    const QString flags = differences(
        QStringLiteral("select f_transkrip_id::text, f_statusvalid::text from tbl_transkrip"), plainTranscriptRowsSql());
    QVERIFY2(flags.isEmpty(), qPrintable(after + QStringLiteral(", counting rows: ") + flags));
    const QString kept = differences(
        QStringLiteral("select f_mahasiswa_id::text, concat_ws('|', coalesce(f_ipk, '-'), f_skstempuh, \"f_countA\", "
                       "\"f_countB\", \"f_countC\", \"f_countD\", \"f_countE\", \"f_countMK\") from tbl_mahasiswa"),
        plainRecordSummarySql());
    QVERIFY2(kept.isEmpty(), qPrintable(after + QStringLiteral(", kept summary: ") + kept));
    const QString ipk = differences(
        QStringLiteral("select f_mahasiswa_id::text, coalesce(nullif(fn_ipkmhs(f_mahasiswa_id), ''), '-') from tbl_mahasiswa"),
        QStringLiteral("select k, split_part(v, '|', 1) from (%1) p (k, v)").arg(plainRecordSummarySql()));
    QVERIFY2(ipk.isEmpty(), qPrintable(after + QStringLiteral(", fn_ipkmhs: ") + ipk));
}

void TestRecordOracles::recordAfterEachChange_data()
{
    QTest::addColumn<int>("seed");  // 0: the demo database alone
    QTest::newRow("demo") << 0;
    QTest::newRow("seed 11") << 11;
    QTest::newRow("seed 502") << 502;
    QTest::newRow("seed 977") << 977;
}

void TestRecordOracles::recordAfterEachChange()
{
    QFETCH(int, seed);
    if (seed != 0)
        generate(seed);
    checkRecord(QStringLiteral("as made"));
    // Each change as the program or the course editor makes it, on rows drawn from the seed
    // (the demo's students too); the plain definitions are checked after each.
    const QString ours = QStringLiteral("(select f_mahasiswa_id from tbl_mahasiswa order by f_npm like 'ORK%' desc, "
                                        "random() limit %1)");
    const QString courses = QStringLiteral("(select f_matakuliah_id from tbl_matakuliah order by f_kodemk like 'ORK%' "
                                           "desc, random() limit %1)");
    const QList<QPair<QString, QString>> changes = {
        {QStringLiteral("letters edited"),
         QStringLiteral("select fn_edittranskrip(f_transkrip_id, (array['A', 'B+', 'C', 'D', 'E', ''])[1 + "
                        "floor(random() * 6)::int], 'u', 'w') from (select f_transkrip_id from tbl_transkrip where "
                        "f_mahasiswa_id in %1 order by random() limit 12) t").arg(ours.arg(8))},
        {QStringLiteral("rows marked deleted"),
         QStringLiteral("select fn_proseshapustranskripmahasiswa(f_mahasiswa_id, f_matakuliah_id, 1) from (select "
                        "f_mahasiswa_id, f_matakuliah_id from tbl_transkrip where f_mahasiswa_id in %1 order by "
                        "random() limit 8) t").arg(ours.arg(8))},
        {QStringLiteral("deletion marks taken back"),
         QStringLiteral("select fn_proseshapustranskripmahasiswa(f_mahasiswa_id, f_matakuliah_id, 0) from (select * "
                        "from tbl_transkriphapus order by random() limit 4) t")},
        {QStringLiteral("transfer grades"),
         QStringLiteral("select fn_prosesnilaipindahan(m, c, (array['A', 'B', 'C+', 'E', ''])[1 + floor(random() * "
                        "5)::int], 'u', 'w', '2022/2023', 1, 1) from %1 m (m), %2 c (c)").arg(ours.arg(3), courses.arg(4))},
        {QStringLiteral("rows entered by hand"),
         QStringLiteral("select fn_inputnilaitranskrip(c, m, (array['A-', 'B-', 'D', 'E'])[1 + floor(random() * "
                        "4)::int], 'u', 'w', '2023/2024', 2, 1) from %1 m (m), %2 c (c)").arg(ours.arg(4), courses.arg(4))},
        {QStringLiteral("credits changed"),
         QStringLiteral("update tbl_matakuliah set f_sks = mod(f_sks, 6) + 1 where f_matakuliah_id in %1").arg(courses.arg(5))},
        {QStringLiteral("passing letter changed"),
         QStringLiteral("update tbl_matakuliah set f_nilailulus = (array['B', 'C', '', 'A'])[1 + floor(random() * "
                        "4)::int] where f_matakuliah_id in %1").arg(courses.arg(6))},
        {QStringLiteral("programme scale changed"),
         QStringLiteral("update tbl_bobotnilai_progdi set f_nilaimutu = f_nilaimutu - 0.25 where f_progdi_id = 1 and "
                        "f_nilaihuruf in ('B', 'C')")},
        {QStringLiteral("a letter left to the default scale"),
         QStringLiteral("delete from tbl_bobotnilai_progdi where f_progdi_id = 1 and f_nilaihuruf = 'A-'")},
        {QStringLiteral("curricula of students changed"),
         QStringLiteral("select fn_prosesmahasiswakurikulum(m, (array[2020, 2024])[1 + floor(random() * 2)::int], (random() < 0.5)::int) from %1 m (m)").arg(ours.arg(6))},
        {QStringLiteral("students moved to another programme"),
         QStringLiteral("update tbl_mahasiswa set f_progdi_id = 3 - least(f_progdi_id, 2) where f_mahasiswa_id in %1")
             .arg(ours.arg(5))},
        {QStringLiteral("rows deleted"),
         QStringLiteral("delete from tbl_transkrip where f_transkrip_id in (select f_transkrip_id from tbl_transkrip "
                        "where f_mahasiswa_id in %1 order by random() limit 6)").arg(ours.arg(6))},
    };
    q(QStringLiteral("select setseed(%1 / 1000.0 + 0.0005)").arg(seed));
    for (const auto &[name, sql] : changes) {
        db->exec(sql);
        checkRecord(name);
    }
}

void TestRecordOracles::periodNumbersAfterGradeSaves_data()
{
    QTest::addColumn<int>("seed");
    QTest::newRow("seed 5") << 5;
    QTest::newRow("seed 640") << 640;
}

// Grade saves of the old scheme on demo rows (marks drawn from the seed, the rounding edges
// among them): the stored final mark and letter equal the plain ones, every period's IPS as
// fn_ipsperiode and, after fn_ipsemester, as its history row keeps it, and the record.
void TestRecordOracles::periodNumbersAfterGradeSaves()
{
    QFETCH(int, seed);
    using namespace testsupport;
    q(QStringLiteral("select setseed(%1 / 1000.0)").arg(seed));
    // Each class weighs the four marks its own way (a mark that weighs nothing among them), and
    // some rows are saved without attendance or assignment mark.
    q(QStringLiteral("update tbl_bobotnilai b set f_bobotabsen = w.a, f_bobottugas = w.t, f_bobotuts = w.u, "
                     "f_bobotuas = w.s from (select f_jadwal_id, 1 + floor(random() * 5)::int from tbl_bobotnilai) "
                     "r (id, i) join (values (1, 10, 20, 30, 40), (2, 0, 25, 25, 50), (3, 5, 1, 0, 94), "
                     "(4, 0, 0, 0, 100), (5, 0, 50, 0, 50)) w (i, a, t, u, s) using (i) where b.f_jadwal_id = r.id"));
    const QString saved = q(QStringLiteral(R"(
select count(*) filter (where a = '') || '/' || count(*) from (
  select fn_prosesinputnilai(k.f_krs_id, case when random() < 0.2 then null else floor(random() * 15)::numeric end,
                             case when random() < 0.3 then null else round((random() * 100)::numeric, 2) end,
                             (array[84.995, 84.994, 54.995, 39.995, 100, 0, 70])[1 + floor(random() * 7)::int],
                             round((random() * 100)::numeric, 3), 0, 'u', 'w') as a
  from (select k.f_krs_id from tbl_krs k join tbl_jadwal j using (f_jadwal_id)
        where not fn_krskbk(k) and exists (select 1 from tbl_bobotnilai b where b.f_jadwal_id in
              (j.f_jadwal_id, j.f_jadwalgabungan_id) and b.f_jumlahkehadiran >= 14)
        order by random() limit 40) k) s
)"));
    QVERIFY2(saved.section(QLatin1Char('/'), 0, 0).toInt() >= 20, qPrintable(saved));
    // Old scheme: attendance over the meetings (at least 1) times its weight, each other mark
    // times its weight / 100, a weight below 1 counting 0, rounded half away from zero; the
    // class's weights are its joint host's when it has one.
    const QString plainMark = QStringLiteral(R"(
select k.f_krs_id::text, concat_ws('|', to_char(x.na, 'FM990.00'), %1)
from tbl_krs k join tbl_jadwal j using (f_jadwal_id) join tbl_mahasiswa m using (f_mahasiswa_id)
cross join lateral (select * from tbl_bobotnilai b where b.f_jadwal_id = coalesce(j.f_jadwalgabungan_id, j.f_jadwal_id)) b
cross join lateral (select round(coalesce(k.f_nilaiabsen, 0) * (case when b.f_bobotabsen >= 1 then b.f_bobotabsen else 0 end)
                                 / greatest(b.f_jumlahkehadiran, 1)
                                 + coalesce(k.f_nilaitugas, 0) * (case when b.f_bobottugas >= 1 then b.f_bobottugas else 0 end) / 100.0
                                 + coalesce(k.f_nilaiuts, 0) * (case when b.f_bobotuts >= 1 then b.f_bobotuts else 0 end) / 100.0
                                 + coalesce(k.f_nilaiuas, 0) * (case when b.f_bobotuas >= 1 then b.f_bobotuas else 0 end) / 100.0,
                                 2) as na) x
where k.f_username = 'u'
)").arg(plainLetterSql(QStringLiteral("x.na"), QStringLiteral("m.f_progdi_id")));
    QCOMPARE(differences(QStringLiteral("select f_krs_id::text, concat_ws('|', to_char(f_totalnilai, 'FM990.00'), "
                                        "f_nilaihuruf) from tbl_krs where f_username = 'u'"), plainMark),
             QString());
    QCOMPARE(differences(QStringLiteral("select k, to_char(fn_ipsperiode(split_part(k, ' ', 1)::bigint, split_part(k, ' ', "
                                        "2), split_part(k, ' ', 3)::int, split_part(k, ' ', 4)::int), 'FM0.00') from "
                                        "(%1) p (k, v)").arg(plainPeriodNumbersSql()),
                         QStringLiteral("select k, split_part(v, '|', 1) from (%1) p (k, v)").arg(plainPeriodNumbersSql())),
             QString());
    q(QStringLiteral("select count(fn_ipsemester(f_mahasiswa_id, f_thakad, f_semester, f_perkuliahan)) from (select "
                     "distinct f_mahasiswa_id, f_thakad, f_semester, f_perkuliahan from tbl_krs) k"));
    QCOMPARE(differences(QStringLiteral("select concat_ws(' ', f_mahasiswa_id, f_thakad, f_semester, f_perkuliahan), "
                                        "concat_ws('|', to_char(f_ips, 'FM0.00'), f_skssemester, f_skssemester_lulus) "
                                        "from tbl_mahasiswahistori h where exists (select 1 from tbl_krs k where "
                                        "(k.f_mahasiswa_id, k.f_thakad, k.f_semester, k.f_perkuliahan) = "
                                        "(h.f_mahasiswa_id, h.f_thakad, h.f_semester, h.f_perkuliahan))"),
                         plainPeriodNumbersSql()),
             QString());
    checkRecord(QStringLiteral("grade saves"));
}

void TestRecordOracles::letterOfEveryMarkOnEveryScale_data()
{
    QTest::addColumn<QString>("scale");  // run first: the scales as this row has them
    QTest::newRow("as made") << QString();
    // Programme 1: a gap between D and C, B+ and B starting at one bound (B+ wins: more points),
    // nothing below 30 (E below every row).
    QTest::newRow("gaps and ties") << QStringLiteral(
        "update tbl_bobotnilai_progdi set f_batasbawah = 58 where f_progdi_id = 1 and f_nilaihuruf = 'C'; "
        "update tbl_bobotnilai_progdi set f_batasbawah = 70 where f_progdi_id = 1 and f_nilaihuruf = 'B+'; "
        "update tbl_bobotnilai_progdi set f_batasbawah = 30 where f_progdi_id = 1 and f_nilaihuruf = 'E'");
    // Programme 2 with one row of its own: that row or E, never the default scale.
    QTest::newRow("a one-row scale") << QStringLiteral(
        "delete from tbl_bobotnilai_progdi where f_progdi_id = 2; insert into tbl_bobotnilai_progdi (f_progdi_id, "
        "f_nilaihuruf, f_nilaimutu, f_batasbawah, f_batasatas) values (2, 'B', 3.00, 50.5, 100)");
    QTest::newRow("default scale moved") << QStringLiteral(
        "update tbl_nilaimutu set f_batasbawah = f_batasbawah + 0.5 where f_kode in ('A', 'C', 'D')");
}

void TestRecordOracles::letterOfEveryMarkOnEveryScale()
{
    QFETCH(QString, scale);
    if (!scale.isEmpty())
        db->exec(scale);
    // Every whole and half mark, and each bound of every scale with the rounding edges around it.
    const QString marks = QStringLiteral(
        "(select i / 2.0 from generate_series(-2, 202) i union select b + d from (select f_batasbawah from "
        "tbl_bobotnilai_progdi union select f_batasbawah from tbl_nilaimutu) s (b), unnest(array[-0.01, -0.006, "
        "-0.005, -0.004, 0, 0.004, 0.005]) d union select null)");
    const QString key = QStringLiteral("g.f_progdi_id || ' ' || coalesce(n.v::text, 'null')");
    const QString from = QStringLiteral(" from tbl_progdi g, %1 n (v)").arg(marks);
    QCOMPARE(differences(QStringLiteral("select %1, fn_hurufnilai(n.v, g.f_progdi_id)").arg(key) + from,
                         QStringLiteral("select %1, %2").arg(key, testsupport::plainLetterSql(QStringLiteral("n.v"),
                                                                                             QStringLiteral("g.f_progdi_id"))) + from),
             QString());
    QVERIFY(q(QStringLiteral("select count(*)") + from).toInt() > 2000);
}

QTEST_MAIN(TestRecordOracles)
#include "test_record_oracles.moc"
