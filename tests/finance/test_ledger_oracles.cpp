// The ledger's sums checked whole against their plain definitions (scratchdb/oracles.h): the
// period's bill, payments and balance of every student and type, his final balance, the paid
// mark, an instalment's bill, what he owes before registering, the debit/credit rows, and the
// one open UKV line of a period that the KRS keeps. Over the demo database and generated lines
// (one seed a row), after payments, payments taken back, KRS added and dropped and UKV charges.

#include "scratchdb/oracles.h"
#include "scratchdb/testdb.h"

#include <QtTest>

#include <memory>

// Drives the ledger through a chain of changes and, after each, compares what the database's own
// functions and view return with sums written out plainly over the tables. sumsAfterEachChange()
// runs once per seed: it may generate lines, calls check(), then applies each change in turn and
// calls check() again. The changes build on one another in one database, so their order matters.
// The table uji_disentuh records which students and periods had their KRS touched, and both the
// later changes and the UKV comparison in check() read it.
class TestLedgerOracles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls init() and cleanup() around every data row, so each seed starts with its own
    // TestDatabase. Without that, one seed's payments would reach the next, and creating
    // uji_disentuh a second time would fail.
    void init() { db = std::make_unique<testsupport::TestDatabase>(); }
    void cleanup() { db.reset(); }

    void sumsAfterEachChange_data();
    void sumsAfterEachChange();

private:
    QString q(const QString &sql) const { return db->scalar(sql); }
    // Both queries must give two columns, a key and a value as text, with the same key format on
    // each side. An empty result means they agree; anything else is the text shown in the failure
    // message.
    QString differences(const QString &server, const QString &plain) const
    {
        return q(testsupport::oracleDifferencesSql(server, plain));
    }
    void check(const QString &after) const;

    std::unique_ptr<testsupport::TestDatabase> db;
};

void TestLedgerOracles::check(const QString &after) const
{
    using testsupport::plainLedgerSql;
    // The plain ledger's key holds student, year, semester, perkuliahan and type, parted by
    // spaces: '12 2024/2025 1 1 2' is student 12, year 2024/2025, semester 1, perkuliahan 1, type
    // 2. These fragments cut it back into typed arguments for the server's functions, so a change
    // to the key's order must be made here too. Type 0 stands for all types of the period
    // together.
    const QString period = QStringLiteral("split_part(k, ' ', 1)::bigint, split_part(k, ' ', 2), split_part(k, ' ', "
                                          "3)::int, split_part(k, ' ', 4)::int");
    const QString type = QStringLiteral("split_part(k, ' ', 5)::int");
    // Names the change and the sum in the message, as in "UKV paid, UKV line: ...". The returned
    // QByteArray owns the bytes, so constData() is taken inside the QVERIFY2 call, while the
    // temporary still lives.
    const auto fail = [&after](const QString &what, const QString &diff) {
        return (after + QStringLiteral(", ") + what + QStringLiteral(": ") + diff).toLocal8Bit();
    };
    // Bill, paid and open of each period and type ("open" = paid - bill, negated).
    const QString student = QStringLiteral("split_part(k, ' ', 1)::bigint");
    // The period without its student, because the bill and payment functions take the type between
    // the two; `period` above serves the functions that take no type.
    const QString when = QStringLiteral("split_part(k, ' ', 2), split_part(k, ' ', 3)::int, split_part(k, ' ', 4)::int");
    // The plain value reads bill|paid|open, so the server's side is joined in that same order.
    // With 500000 billed and 200000 paid, both must give 500000|200000|300000; for type 0 the last
    // part comes from fn_saldosemester, which then returns -300000. For a single type it is worked
    // out from the bill and payment functions instead.
    QString d = differences(
        QStringLiteral("select k, concat_ws('|', fn_tagihansemester(%1, %2, %3), fn_pembayaransemester(%1, %2, %3), "
                       "case when %2 = 0 then -fn_saldosemester(%1, %3) else fn_tagihansemester(%1, %2, %3) - "
                       "fn_pembayaransemester(%1, %2, %3) end) from (%4) p (k, v)")
            .arg(student, type, when, plainLedgerSql()),
        plainLedgerSql());
    QVERIFY2(d.isEmpty(), fail(QStringLiteral("period sums"), d).constData());
    // Paid up ('') exactly when nothing of the period is open; what bars registering: the open
    // lines but the UKV.
    d = differences(QStringLiteral("select k, fn_statuslunasmhs(%1) || '|' || fn_sisatagihanregistrasi(%1) from (%2) p "
                                   "(k, v) where %3 = 0").arg(period, plainLedgerSql(), type),
                    QStringLiteral("with l (k, v) as materialized (%1) select p.k, case when split_part(p.v, '|', 3)::numeric "
                                   "= 0 then '' else '*' end || '|' || (split_part(p.v, '|', 3)::numeric - "
                                   "coalesce(split_part(o.v, '|', 3)::numeric, 0)) from l p left join l o on o.k = "
                                   "regexp_replace(p.k, ' 0$', ' 2') where split_part(p.k, ' ', 5)::int = 0")
                        .arg(plainLedgerSql()));
    // The period's UKV row is found by changing the key's last part from 0 to 2. With 500000 open,
    // 200000 of it UKV, the expected value is '*|300000'. A period without a UKV line still keeps
    // its row through the left join and has 0 taken off.
    QVERIFY2(d.isEmpty(), fail(QStringLiteral("paid mark and registration"), d).constData());
    // Every period's open lines together, and the debit and credit rows of every student.
    d = differences(QStringLiteral("select f_mahasiswa_id::text, fn_saldoakhir(f_mahasiswa_id)::text from tbl_mahasiswa"),
                    QStringLiteral("select m.f_mahasiswa_id::text, (-coalesce(sum(l.f_nilaisaldo) filter (where "
                                   "l.f_statuslunas = 0), 0))::text from tbl_mahasiswa m left join tbl_keuangan l on "
                                   "l.f_mahasiswa_id = m.f_mahasiswa_id group by m.f_mahasiswa_id"));
    // The left join keeps students with no line at all, who must have a balance of 0. Open lines
    // count as negative: 150000 and 1 open give -150001.
    QVERIFY2(d.isEmpty(), fail(QStringLiteral("final balance"), d).constData());
    // Every line counts once as debit, and a paid one once more as credit: 150000 paid and 1 open
    // give D 150001 and K 150000. A student who has paid nothing has no K row on either side.
    // Students with rows in tbl_keuanganmhs are left out of both queries, since the plain side
    // sums tbl_keuangan alone.
    d = differences(QStringLiteral("select f_mahasiswa_id || ' ' || f_debetkredit, sum(f_nilaisaldo)::text from "
                                   "v_keuanganmhs v where not exists (select 1 from tbl_keuanganmhs o where "
                                   "o.f_mahasiswa_id = v.f_mahasiswa_id) group by 1"),
                    QStringLiteral("select l.f_mahasiswa_id || ' ' || d, sum(l.f_nilaisaldo)::text from tbl_keuangan l, "
                                   "(values ('D'), ('K')) x (d) where l.f_mahasiswa_id is not null and (d = 'D' or "
                                   "l.f_statuslunas = 1) and not exists (select 1 from tbl_keuanganmhs o where "
                                   "o.f_mahasiswa_id = l.f_mahasiswa_id) group by 1"));
    QVERIFY2(d.isEmpty(), fail(QStringLiteral("debit and credit rows"), d).constData());
    // Each instalment's tuition.
    d = differences(QStringLiteral("select concat_ws(' ', f_mahasiswa_id, f_thakad, f_semester, f_perkuliahan, f_tahap), "
                                   "fn_tagihansemester_cicilan(f_mahasiswa_id, f_tahap, f_thakad, f_semester, "
                                   "f_perkuliahan)::text from (select distinct f_mahasiswa_id, f_thakad, f_semester, "
                                   "f_perkuliahan, f_tahap from tbl_keuangan where f_mahasiswa_id is not null) l"),
                    QStringLiteral("select concat_ws(' ', f_mahasiswa_id, f_thakad, f_semester, f_perkuliahan, f_tahap), "
                                   "coalesce(sum(f_nilaisaldo) filter (where f_jeniskeuangan_id = 1), 0)::text from "
                                   "tbl_keuangan where f_mahasiswa_id is not null group by 1"));
    // Only type 1 counts as tuition. An instalment made up of other types must come out as 0, not
    // go missing, hence the coalesce around the filtered sum.
    QVERIFY2(d.isEmpty(), fail(QStringLiteral("instalments"), d).constData());
    // A period in which the KRS functions added or dropped a row has at most one open UKV line:
    // its rows' charges less the UKV paid, never below 0 (none at all counts as one of 0; a line
    // once made stays when every row goes).
    const QString acted = QStringLiteral(
        "(f_mahasiswa_id, f_thakad, f_semester, f_perkuliahan) in (select f_mahasiswa_id, f_thakad, f_semester, "
        "f_perkuliahan from tbl_krs where f_username = 'u' union select f_mahasiswa_id, f_thakad, f_semester, "
        "f_perkuliahan from tbl_krs_log) and (f_mahasiswa_id, f_thakad, f_semester, f_perkuliahan) in (select "
        "f_mahasiswa_id, f_thakad, f_semester, f_perkuliahan from uji_disentuh)");
    // The count is part of the value, so two open lines show as 'false|...' even if their sum is
    // right. Charges of 275000 and 50000 with 275000 paid must leave 'true|50000'; with 400000
    // paid the target is 0, not -75000. A target of 0 is expected as a row only where an open line
    // exists, because a period that never got one has no row on the server's side.
    d = differences(QStringLiteral("select concat_ws(' ', f_mahasiswa_id, f_thakad, f_semester, f_perkuliahan), "
                                   "(count(*) <= 1) || '|' || sum(f_nilaisaldo) from tbl_keuangan where f_jeniskeuangan_id = 2 "
                                   "and f_statuslunas = 0 and %1 group by 1").arg(acted),
                    QStringLiteral("select concat_ws(' ', f_mahasiswa_id, f_thakad, f_semester, f_perkuliahan), 'true|' || "
                                   "target from (select t.*, greatest(0, coalesce((select sum(k.f_tarifukv) from tbl_krs k "
                                   "where (k.f_mahasiswa_id, k.f_thakad, k.f_semester, k.f_perkuliahan) = (t.f_mahasiswa_id, "
                                   "t.f_thakad, t.f_semester, t.f_perkuliahan)), 0) - coalesce((select sum(l.f_nilaisaldo) "
                                   "from tbl_keuangan l where (l.f_mahasiswa_id, l.f_thakad, l.f_semester, l.f_perkuliahan) = "
                                   "(t.f_mahasiswa_id, t.f_thakad, t.f_semester, t.f_perkuliahan) and l.f_jeniskeuangan_id = 2 "
                                   "and l.f_statuslunas = 1), 0)) as target from (select distinct f_mahasiswa_id, f_thakad, "
                                   "f_semester, f_perkuliahan from uji_disentuh) t where %1) t where target > 0 or exists "
                                   "(select 1 from tbl_keuangan l where (l.f_mahasiswa_id, l.f_thakad, l.f_semester, "
                                   "l.f_perkuliahan) = (t.f_mahasiswa_id, t.f_thakad, t.f_semester, t.f_perkuliahan) and "
                                   "l.f_jeniskeuangan_id = 2 and l.f_statuslunas = 0)").arg(acted));
    QVERIFY2(d.isEmpty(), fail(QStringLiteral("UKV line"), d).constData());
}

void TestLedgerOracles::sumsAfterEachChange_data()
{
    QTest::addColumn<int>("seed");  // 0: the demo's lines alone
    QTest::newRow("demo") << 0;
    QTest::newRow("seed 23") << 23;
    QTest::newRow("seed 418") << 418;
    QTest::newRow("seed 860") << 860;
}

void TestLedgerOracles::sumsAfterEachChange()
{
    QFETCH(int, seed);
    // The students and active periods whose KRS the changes below touch.
    db->exec(QStringLiteral(
        "create table uji_disentuh as select m.f_mahasiswa_id, p.f_thakad, p.f_semester, p.f_perkuliahan, "
        "m.f_progdi_id, m.f_daftarkelas_id from tbl_mahasiswa m, fn_periodeaktifmhs(m.f_mahasiswa_id) p where false"));
    // setseed() takes values from -1 to 1, so seeds must stay within 1000 either way: 418 becomes
    // 0.418. It holds for the session and has to come before the first random(). The demo row
    // needs it too, as the changes below also pick their rows at random.
    q(QStringLiteral("select setseed(%1 / 1000.0)").arg(seed));
    // Type 2 is left out, so the generator adds no open UKV lines of its own beside those the KRS
    // functions keep. The amount's index runs from 1 to 6, as random() stays below 1: 0.9 gives
    // floor(5.4) + 1 = 6, the largest amount. The insert comes before the update so that new lines
    // can be among those paid.
    if (seed != 0) {
        // Lines of every kind for 40 students in three periods, some instalments, a third paid;
        // amounts from 0 up, some equal.
        db->exec(QStringLiteral(R"(
insert into tbl_keuangan (f_jeniskeuangan_id, f_mahasiswa_id, f_thakad, f_semester, f_perkuliahan, f_tahap, f_nilaisaldo)
select t.f_jeniskeuangan_id, m.f_mahasiswa_id, p.thakad, p.semester, p.perkuliahan, 5 + i,
       (array[0, 1, 150000, 150000, 2500000, 999999999])[1 + floor(random() * 6)::int]
from (select f_mahasiswa_id from tbl_mahasiswa order by random() limit 40) m,
     (select f_jeniskeuangan_id from tbl_jeniskeuangan where f_jeniskeuangan_id <> 2) t,
     (values ('2024/2025', 1, 1), ('2024/2025', 2, 1), ('2024/2025', 1, 2)) p (thakad, semester, perkuliahan),
     generate_series(0, 2) i
where random() < 0.15
  and not exists (select 1 from tbl_keuangan o where (o.f_mahasiswa_id, o.f_jeniskeuangan_id, o.f_thakad, o.f_semester,
                  o.f_perkuliahan, o.f_tahap) = (m.f_mahasiswa_id, t.f_jeniskeuangan_id, p.thakad, p.semester,
                  p.perkuliahan, 5 + i));
update tbl_keuangan set f_statuslunas = 1, f_nomorkuitansi = 'ORK', f_tanggallunas = current_date
where f_keuangan_id in (select f_keuangan_id from tbl_keuangan where f_statuslunas = 0 and f_beasiswamhs_id is null
                        order by random() limit 120);
)"));
    }
    // uji_disentuh is still empty here and until "KRS added", so the UKV comparison has no rows on
    // either side in these first checks.
    check(QStringLiteral("as made"));
    // Storing the picks in a table keeps the later changes on the same students and periods,
    // although each statement draws its random rows anew.
    const QString touched = QStringLiteral(
        "insert into uji_disentuh select m.f_mahasiswa_id, p.f_thakad, p.f_semester, p.f_perkuliahan, m.f_progdi_id, "
        "m.f_daftarkelas_id from (select * from tbl_mahasiswa where f_statusaktif = 1 order by random() limit 12) m, "
        "fn_periodeaktifmhs(m.f_mahasiswa_id) p");
    // Draws up to three schedules for each touched period, matching its programme, period and
    // class. It is run twice, with a fresh draw each time. The user 'u' must stay the name that
    // `acted` in check() looks for in tbl_krs.
    const QString add = QStringLiteral(
        "select fn_inputkrsmhs_bypass(t.f_mahasiswa_id, j.f_jadwal_id, t.f_thakad, t.f_semester, t.f_perkuliahan, 'w', "
        "'u') from uji_disentuh t cross join lateral (select f_jadwal_id from tbl_jadwal j where j.f_progdi_id = "
        "t.f_progdi_id and (j.f_thakad, j.f_semester, j.f_perkuliahan) = (t.f_thakad, t.f_semester, t.f_perkuliahan) "
        "and j.f_daftarkelas_id = t.f_daftarkelas_id order by random() limit 3) j");
    // %1 is the number of rows to take. Rows whose f_nilaihuruf is already filled are never
    // picked.
    const QString theirKrs = QStringLiteral(
        "(select k.f_krs_id, k.f_mahasiswa_id, k.f_thakad, k.f_semester, k.f_perkuliahan from tbl_krs k join uji_disentuh "
        "t using (f_mahasiswa_id, f_thakad, f_semester, f_perkuliahan) where k.f_nilaihuruf = '' order by random() limit %1)");
    // %1 is the paid mark to look for and %2 the most lines to take.
    const QString theirUkv = QStringLiteral(
        "f_keuangan_id in (select l.f_keuangan_id from tbl_keuangan l join uji_disentuh t using (f_mahasiswa_id, "
        "f_thakad, f_semester, f_perkuliahan) where l.f_jeniskeuangan_id = 2 and l.f_statuslunas = %1 order by random() "
        "limit %2)");
    // The order carries the test. "KRS added" fills uji_disentuh, which every later entry reads;
    // UKV is paid before more KRS is added, so new charges meet a part already paid; and rows are
    // dropped once charges were set and cleared. "Payments taken back" skips type 2, since
    // reopening a paid UKV line could put a second open one in its period.
    const QList<QPair<QString, QString>> changes = {
        {QStringLiteral("lines paid"),
         QStringLiteral("update tbl_keuangan set f_statuslunas = 1, f_nomorkuitansi = 'ORK2', f_tanggallunas = "
                        "current_date where f_keuangan_id in (select f_keuangan_id from tbl_keuangan where f_statuslunas = "
                        "0 and f_beasiswamhs_id is null and f_mahasiswa_id is not null order by random() limit 30)")},
        {QStringLiteral("payments taken back"),
         QStringLiteral("update tbl_keuangan set f_statuslunas = 0, f_nomorkuitansi = '', f_tanggallunas = null where "
                        "f_keuangan_id in (select f_keuangan_id from tbl_keuangan where f_statuslunas = 1 and "
                        "f_userlunas <> 'H2H' and f_beasiswamhs_id is null and f_mahasiswa_id is not null and "
                        "f_jeniskeuangan_id <> 2 order by random() limit 10)")},
        {QStringLiteral("KRS added"), touched + QStringLiteral("; ") + add},
        {QStringLiteral("UKV paid"),
         QStringLiteral("update tbl_keuangan set f_statuslunas = 1, f_nomorkuitansi = 'ORK3', f_tanggallunas = "
                        "current_date where ") + theirUkv.arg(QStringLiteral("0"), QStringLiteral("6"))},
        {QStringLiteral("KRS added after UKV paid"), add},
        {QStringLiteral("UKV charges set"),
         QStringLiteral("select fn_prosesinputkrsukv(f_mahasiswa_id, f_krs_id, f_thakad, f_semester, f_perkuliahan, "
                        "(array['', '0', '275000', '1'])[1 + floor(random() * 4)::int], 'w', 'u') from %1 k")
             .arg(theirKrs.arg(8))},
        {QStringLiteral("UKV charges cleared"),
         QStringLiteral("select fn_proseshapuskrsukv(f_mahasiswa_id, f_krs_id, f_thakad, f_semester, f_perkuliahan) from "
                        "%1 k").arg(theirKrs.arg(3))},
        {QStringLiteral("KRS dropped"),
         QStringLiteral("select fn_deletekrs(f_krs_id, 'u') from %1 k").arg(theirKrs.arg(8))},
        {QStringLiteral("KRS verified again"),
         QStringLiteral("update tbl_krs k set f_tarifukv = f_tarifukv + 50000 where f_krs_id in (select f_krs_id from %1 "
                        "x); select fn_verifikasiinputkrsmhs(f_mahasiswa_id, f_thakad, f_semester, f_perkuliahan) from "
                        "(select distinct f_mahasiswa_id, f_thakad, f_semester, f_perkuliahan from uji_disentuh) t")
             .arg(theirKrs.arg(6))},
    };
    // Checking after every step ties a difference to the change that brought it. QVERIFY2 returns
    // only from check(), so the loop goes on after a failure and later steps may report the same
    // difference again.
    for (const auto &[name, sql] : changes) {
        db->exec(sql);
        check(name);
    }
    // A change that finds no rows succeeds silently, so this makes sure the touched periods really
    // hold KRS rows at the end and the UKV comparison had something to work on.
    QVERIFY(q(QStringLiteral("select count(*) from tbl_krs k join uji_disentuh t using (f_mahasiswa_id, f_thakad, "
                             "f_semester, f_perkuliahan)")).toInt() > 5);
}

QTEST_MAIN(TestLedgerOracles)
#include "test_ledger_oracles.moc"
