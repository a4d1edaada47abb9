// Whether a student may register now (fn_caninsertkrs) checked whole against a plain definition
// of its rules, for every student: status, leave in the active period, the cohort's opening
// window (dates, and the daily hours with their whole last minute), a printed or approved KRS,
// open lines but the UKV without a dispensation; and the status kept on every student. Over the
// demo database and over its students with statuses, windows, flags and lines drawn from a seed,
// after the writers that change them.

#include "scratchdb/oracles.h"
#include "scratchdb/testdb.h"

#include <QtTest>

#include <memory>

class TestKrsGateOracle : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { db = std::make_unique<testsupport::TestDatabase>(); }
    void cleanup() { db.reset(); }

    void everyStudentsGate_data();
    void everyStudentsGate();

private:
    QString q(const QString &sql) const { return db->scalar(sql); }
    void check(const QString &after) const;

    std::unique_ptr<testsupport::TestDatabase> db;
};

namespace {
// The server's answer as the rule it names, with the amount an unpaid refusal names.
const QString kServer = QStringLiteral(R"(
select m.f_mahasiswa_id::text, case
  when a = '' then '' when a like 'PERIODE AKTIF %' then 'P' when a like 'MAHASISWA BERSTATUS %' then 'A1'
  when a like 'MAHASISWA CUTI %' then 'A2' when a like 'MASA PENGISIAN KRS %' then 'A3'
  when a like 'KRS SUDAH DICETAK%' then 'A4'
  when a like 'MAHASISWA BELUM MELUNASI %' then 'A5 ' || replace(substring(a from 'SISA RP ([0-9,]+)'), ',', '')
  else a end
from tbl_mahasiswa m cross join lateral (select fn_caninsertkrs(m.f_mahasiswa_id) as a) x
)");

// The rules, from the rows. The active period: the programme's own for the student's system and
// class list, else the system's.
const QString kPlain = QStringLiteral(R"(
with s as (
  select m.*, d.f_jenisperkuliahan as sistem, p.thakad, p.semester, p.perkuliahan
  from tbl_mahasiswa m
  join tbl_daftarkelas d on d.f_daftarkelas_id = m.f_daftarkelas_id
  left join lateral (
    select * from (select j.f_thakad::text, j.f_semester::int, j.f_perkuliahan::int, 1 from tbl_periodeaktifjurusan j
                   where j.f_progdi_id = m.f_progdi_id and j.f_jenisperkuliahan = d.f_jenisperkuliahan
                     and j.f_daftarkelas_id = m.f_daftarkelas_id
                   union all
                   select a.f_thakad::text, a.f_semester::int, a.f_perkuliahan::int, 2 from tbl_periodeaktif a
                   where a.f_jenisperkuliahan = d.f_jenisperkuliahan) x (thakad, semester, perkuliahan, r)
    order by r limit 1) p on true),
g as (
  select s.f_mahasiswa_id, s.thakad is null as noperiod, s.f_statusaktif in (3, 4, 5, 7) as a1,
         exists (select 1 from tbl_mahasiswahistori h where (h.f_mahasiswa_id, h.f_thakad, h.f_semester, h.f_perkuliahan)
                 = (s.f_mahasiswa_id, s.thakad, s.semester, s.perkuliahan) and h.f_registrasi = 2) as a2,
         not exists (select 1 from tbl_pembukaankrs w where w.f_progdi_id = s.f_progdi_id
                     and w.f_jenisperkuliahan = s.sistem and w.f_angkatan = s.f_angkatan
                     and w.f_daftarkelas_id = s.f_daftarkelas_id
                     and current_date between w.f_tglmulai and w.f_tglselesai
                     and localtime >= w.f_jammulai
                     and localtimestamp < current_date + w.f_jamselesai + interval '1 minute') as a3,
         exists (select 1 from tbl_statusmahasiswaperiode f where (f.f_mahasiswa_id, f.f_thakad, f.f_semester,
                 f.f_perkuliahan) = (s.f_mahasiswa_id, s.thakad, s.semester, s.perkuliahan) and f.f_kode in (1, 2, 3)
                 and f.f_nilai = 1) as a4,
         (select coalesce(sum(l.f_nilaisaldo), 0) from tbl_keuangan l where (l.f_mahasiswa_id, l.f_thakad, l.f_semester,
          l.f_perkuliahan) = (s.f_mahasiswa_id, s.thakad, s.semester, s.perkuliahan) and l.f_statuslunas = 0
          and l.f_jeniskeuangan_id <> 2) as sisa,
         exists (select 1 from tbl_statusmahasiswaperiode f where (f.f_mahasiswa_id, f.f_thakad, f.f_semester,
                 f.f_perkuliahan) = (s.f_mahasiswa_id, s.thakad, s.semester, s.perkuliahan) and f.f_kode = 6
                 and f.f_nilai = 1) as dispensasi
  from s)
select f_mahasiswa_id::text, case when noperiod then 'P' when a1 then 'A1' when a2 then 'A2' when a3 then 'A3'
  when a4 then 'A4' when sisa > 0 and not dispensasi then 'A5 ' || sisa else '' end
from g
)");
} // namespace

void TestKrsGateOracle::check(const QString &after) const
{
    const QString d = q(testsupport::oracleDifferencesSql(kServer, kPlain));
    QVERIFY2(d.isEmpty(), qPrintable(after + QStringLiteral(": ") + d));
    // The status kept on the student: his latest period's registration code.
    const QString kept = q(testsupport::oracleDifferencesSql(
        QStringLiteral("select f_mahasiswa_id::text, f_statusaktif::text from tbl_mahasiswa m where exists (select 1 from "
                       "tbl_mahasiswahistori h where h.f_mahasiswa_id = m.f_mahasiswa_id)"),
        QStringLiteral("select distinct on (f_mahasiswa_id) f_mahasiswa_id::text, f_registrasi::text from "
                       "tbl_mahasiswahistori order by f_mahasiswa_id, f_thakad desc, f_semester desc, f_perkuliahan desc")));
    QVERIFY2(kept.isEmpty(), qPrintable(after + QStringLiteral(", kept status: ") + kept));
}

void TestKrsGateOracle::everyStudentsGate_data()
{
    QTest::addColumn<int>("seed");  // 0: the demo as made
    QTest::newRow("demo") << 0;
    QTest::newRow("seed 31") << 31;
    QTest::newRow("seed 707") << 707;
}

void TestKrsGateOracle::everyStudentsGate()
{
    QFETCH(int, seed);
    check(QStringLiteral("as made"));
    if (seed == 0)
        return;
    // Near midnight the minutes around now would wrap past the day.
    if (q(QStringLiteral("select localtime between time '00:02' and time '23:57'")) != QStringLiteral("t"))
        QSKIP("too close to midnight for an hour window around now");
    q(QStringLiteral("select setseed(%1 / 1000.0)").arg(seed));
    // A student's active period as the rules above find it.
    const QString active = QStringLiteral(
        "(select m.f_mahasiswa_id, p.f_thakad, p.f_semester, p.f_perkuliahan from (select f_mahasiswa_id from "
        "tbl_mahasiswa order by random() limit %1) m, fn_periodeaktifmhs(m.f_mahasiswa_id) p)");
    const QList<QPair<QString, QString>> changes = {
        // Windows around now: shifted by whole days, or by the minute at either end of the hours.
        {QStringLiteral("windows moved"),
         QStringLiteral("update tbl_pembukaankrs set (f_tglmulai, f_tglselesai, f_jammulai, f_jamselesai) = (select "
                        "current_date + (array[-3, 0, -3, 1])[d], current_date + (array[-1, 0, 5, 5])[d], case h when 2 "
                        "then m when 3 then m + interval '1 minute' else time '00:00' end, case h when 1 then m - "
                        "interval '1 minute' when 4 then m else time '23:59' end from (select 1 + floor(random() * "
                        "4)::int d, 1 + floor(random() * 4)::int h, date_trunc('minute', localtimestamp)::time m where "
                        "tbl_pembukaankrs.f_angkatan is not null) x) where random() < 0.7")},
        {QStringLiteral("a window removed"),
         QStringLiteral("delete from tbl_pembukaankrs where ctid in (select ctid from tbl_pembukaankrs order by "
                        "random() limit 2)")},
        {QStringLiteral("statuses written"),
         QStringLiteral("select fn_prosesstatusmahasiswa(f_mahasiswa_id, k, f_thakad, f_semester, f_perkuliahan, v, 'u', "
                        "'w') from %1 a, lateral (select (array[7, 7, 1, 2, 3, 6])[1 + floor(random() * 6)::int] k) kk, "
                        "lateral (select case when k = 7 then (array[1, 2, 4, 5, 3, 0])[1 + floor(random() * 6)::int] "
                        "else floor(random() * 2)::int end v) vv").arg(active.arg(60))},
        {QStringLiteral("lines posted"),
         QStringLiteral("insert into tbl_keuangan (f_jeniskeuangan_id, f_mahasiswa_id, f_thakad, f_semester, "
                        "f_perkuliahan, f_tahap, f_nilaisaldo) select (array[1, 2, 4])[1 + floor(random() * 3)::int], "
                        "f_mahasiswa_id, f_thakad, f_semester, f_perkuliahan, 7, (array[1, 450000])[1 + floor(random() "
                        "* 2)::int] from %1 a on conflict do nothing").arg(active.arg(60))},
        {QStringLiteral("lines paid"),
         QStringLiteral("update tbl_keuangan set f_statuslunas = 1, f_nomorkuitansi = 'ORK', f_tanggallunas = current_date "
                        "where f_keuangan_id in (select f_keuangan_id from tbl_keuangan where f_statuslunas = 0 and "
                        "f_beasiswamhs_id is null and f_mahasiswa_id is not null order by random() limit 80)")},
    };
    for (const auto &[name, sql] : changes) {
        db->exec(sql);
        check(name);
    }
    QVERIFY(q(QStringLiteral("select count(distinct left(fn_caninsertkrs(f_mahasiswa_id), 12)) from tbl_mahasiswa")).toInt() >= 5);
}

QTEST_MAIN(TestKrsGateOracle)
#include "test_krsgate_oracle.moc"
