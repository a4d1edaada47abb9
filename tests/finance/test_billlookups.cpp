// The bank's bills of one ledger line or one student are found through an index, never by
// walking every bill: at a university's size (a bill per student and period) a walk costs each
// registration and each booking a read of hundreds of thousands of rows. The database holds tens
// of thousands of settled bills of other students with their lines and payments, analysed; each
// road runs with every statement it plans, nested ones included, explained to the client
// (auto_explain), and no plan may read a bill table whole, nor the students or the ledger (a
// booking locks the few its bill names). Judged by the plan, not by a time.

#include "tests/finance/bankledgerfixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using bankledger::Fixture;
using bankledger::Student;

namespace test_billlookups_ns {

// Other students' settled bills: a bill of each period with its two lines, paid by the bank and
// booked, as the gateway leaves them; written directly (triggers off), then analysed.
const char *const kOtherBills = R"SQL(
set session_replication_role = replica;
insert into tbl_mahasiswa (f_npm, f_nama, f_progdi_id, f_semestermasuk, f_angkatan, f_kurikulum, f_daftarkelas_id,
                           f_statusaktif)
select 'LB' || lpad(g::text, 7, '0'), 'LAIN ' || g, {progdi}, 1, 2019, {kurikulum}, {daftarkelas}, 1
from generate_series(1, 5000) g;
create temp table lain_periode as
select (2019 + n / 2) || '/' || (2020 + n / 2) as thakad, (n % 2 + 1)::smallint as semester from generate_series(0, 7) n;
insert into tbl_keuangan (f_jeniskeuangan_id, f_mahasiswa_id, f_thakad, f_semester, f_perkuliahan, f_nilaisaldo,
                          f_statuslunas, f_nomorkuitansi, f_tahap, f_tagihanaktif, f_tanggallunas, f_userinput,
                          f_userlunas, f_tahunanggaran)
select j.jenis, m.f_mahasiswa_id, p.thakad, p.semester, 1, 500000, 1, 'LB-' || m.f_mahasiswa_id, j.tahap, 1,
       date '2021-01-04', 'LAIN', 'H2H', p.thakad
from tbl_mahasiswa m cross join lain_periode p cross join (values (1, 1), (2, 0)) j (jenis, tahap)
where m.f_npm like 'LB%';
insert into tbl_h2h_tagihan (nomor_pembayaran, nama, kode_periode, nama_periode, is_tagihan_aktif, total_nilai_tagihan,
                             nomor_induk)
select m.f_npm, m.f_nama, fn_kodeperiodeh2h(p.thakad, p.semester, 1), p.thakad, 0, 1000000, m.f_npm
from tbl_mahasiswa m cross join lain_periode p where m.f_npm like 'LB%';
insert into detil_tagihan (id_record_tagihan, kode_jenis_biaya, label_jenis_biaya, label_jenis_biaya_panjang,
                           nilai_tagihan, f_keuangan_id)
select t.id_record_tagihan, j.f_kodejeniskeuangan, j.f_jeniskeuangan, j.f_jeniskeuangan, k.f_nilaisaldo, k.f_keuangan_id
from tbl_h2h_tagihan t join tbl_mahasiswa m on m.f_npm = t.nomor_pembayaran
join tbl_keuangan k on k.f_mahasiswa_id = m.f_mahasiswa_id
 and fn_kodeperiodeh2h(k.f_thakad, k.f_semester, k.f_perkuliahan) = t.kode_periode
join tbl_jeniskeuangan j using (f_jeniskeuangan_id)
where m.f_npm like 'LB%';
insert into pembayaran (id_record_tagihan, nomor_pembayaran, kode_unik_transaksi_bank, waktu_transaksi,
                        waktu_transaksi_bank, total_nilai_pembayaran, status_pembayaran)
select id_record_tagihan, nomor_pembayaran, 'LB-' || id_record_tagihan, timestamp '2021-01-04 10:00',
       '20210104100000', total_nilai_tagihan, 1
from tbl_h2h_tagihan where nomor_pembayaran like 'LB%';
insert into tbl_h2h_pembayarancek (id_record_pembayaran, id_record_tagihan, nomor_pembayaran, f_peristiwa,
                                   f_nilaibayar, f_nilaiharapan, f_dibukukan, f_keterangan, f_tanggalbayar)
select id_record_pembayaran, id_record_tagihan, nomor_pembayaran, 'BAYAR', total_nilai_pembayaran,
       total_nilai_pembayaran, 1, '', date '2021-01-04'
from pembayaran where nomor_pembayaran like 'LB%';
update tbl_keuangan k set f_pembayaran_id = p.id_record_pembayaran
from detil_tagihan d join pembayaran p using (id_record_tagihan)
where d.f_keuangan_id = k.f_keuangan_id and p.nomor_pembayaran like 'LB%';
set session_replication_role = default;
analyze tbl_mahasiswa, tbl_keuangan, tbl_h2h_tagihan, detil_tagihan, pembayaran, tbl_h2h_pembayarancek;
)SQL";

// The tables of the bank's bills and payments, the students and the ledger.
const QStringList kWatchedTables{QStringLiteral("tbl_h2h_tagihan"), QStringLiteral("detil_tagihan"),
                              QStringLiteral("pembayaran"), QStringLiteral("tbl_h2h_pembayarancek"),
                              QStringLiteral("tbl_mahasiswa"), QStringLiteral("tbl_keuangan")};

// A session of its own in which every statement is explained as it runs, nested ones too, and
// the plans come to the client as notices; `role` is the one the road runs as (empty: the
// superuser, as the scheduler).
class ExplainedSession {
public:
    ExplainedSession(const QString &db, const QString &role) : m_conn(db)
    {
        m_conn.collectNotices(m_notices);
        m_conn.run(QStringLiteral("load 'auto_explain'; set auto_explain.log_min_duration = 0; "
                                  "set auto_explain.log_nested_statements = on; set auto_explain.log_format = json; "
                                  "set auto_explain.log_level = notice; set client_min_messages = notice"));
        if (!role.isEmpty())
            m_conn.run(QStringLiteral("set role ") + role);
        m_notices.clear();
    }
    void run(const QString &sql) { m_conn.run(sql); }
    const QStringList &notices() const { return m_notices; }

private:
    QStringList m_notices;
    testsupport::RawConnection m_conn;
};

// The plan nodes of one explained statement that read one of those without an index condition:
// a sequential scan, or an index scan walking the whole index.
void walks(const QJsonObject &node, QStringList &found)
{
    const QString type = node.value(QStringLiteral("Node Type")).toString(),
                  table = node.value(QStringLiteral("Relation Name")).toString();
    if (kWatchedTables.contains(table)
        && (type == QLatin1String("Seq Scan")
            || ((type == QLatin1String("Index Scan") || type == QLatin1String("Index Only Scan"))
                && !node.contains(QStringLiteral("Index Cond")))))
        found << type + QStringLiteral(" on ") + table;
    for (const QJsonValue &child : node.value(QStringLiteral("Plans")).toArray())
        walks(child.toObject(), found);
}

class TestBillLookups : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase() { fx.reset(); }
    void noRoadWalksTheBills_data();
    void noRoadWalksTheBills();

private:
    std::unique_ptr<Fixture> fx;
};

void TestBillLookups::initTestCase()
{
    fx = std::make_unique<Fixture>();
    fx->db->exec(testsupport::expandNames(QString::fromLatin1(kOtherBills),
                                          {{QStringLiteral("progdi"), fx->progdi},
                                           {QStringLiteral("kurikulum"), fx->kurikulum},
                                           {QStringLiteral("daftarkelas"), fx->daftarkelas}}));
    QVERIFY(fx->q(QStringLiteral("select count(*) from tbl_h2h_tagihan")).toInt() >= 40000);
}

void TestBillLookups::noRoadWalksTheBills_data()
{
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("sql");  // {student}, {class}, {period}, {bill}, {total}, {nim}, {line}
    const QString office = testsupport::TestDatabase::appUser();
    // The registration's UKV line grows inside the student's unsettled bill.
    QTest::newRow("a registration") << office
                                    << QStringLiteral("select fn_inputkrsmhs_bypass({student}, {class}, {period}, "
                                                      "'PC', 'UJI')");
    QTest::newRow("the bank's payment booked at once")
        << QStringLiteral("ruvolinta_h2h")
        << Fixture::paymentSql(QStringLiteral("{bill}"), QStringLiteral("{nim}"), QStringLiteral("{total}"),
                               QStringLiteral("JB1"));
    // Booked by the scheduled judgement: the payment's event waits, as one the bank's statement
    // could not judge.
    QTest::newRow("the scheduled judgement") << QString() << QStringLiteral("call ruv_jadwal.pr_pembayaranh2h_sapu()");
    QTest::newRow("the office's bill lock")
        << office
        << QStringLiteral("select fn_kuncitagihanh2h(array(select f_keuangan_id::bigint from tbl_keuangan where "
                          "f_mahasiswa_id = {student}))");
    // Off the bank's list and back: the line finds its student's bill of its period again.
    QTest::newRow("a line leaves its bill and comes back")
        << office
        << QStringLiteral("update tbl_keuangan set f_tagihanaktif = 0 where f_keuangan_id = {line}; "
                          "update tbl_keuangan set f_tagihanaktif = 1 where f_keuangan_id = {line}");
    QTest::newRow("the bills made again (Resync H2H)")
        << office << QStringLiteral("select fn_resync_h2h_mahasiswa({student})");
}

void TestBillLookups::noRoadWalksTheBills()
{
    QFETCH(QString, role);
    QFETCH(QString, sql);
    const Student s = fx->addStudent(1);
    QCOMPARE(fx->resync(s), QString());
    const QString bill = fx->bill(s);
    QVERIFY(!bill.isEmpty());
    const QString line = fx->q(QStringLiteral("select f_keuangan_id from tbl_keuangan where f_mahasiswa_id = %1 and "
                                              "f_jeniskeuangan_id = 1 and f_tahap = 1").arg(s.id));
    const QHash<QString, QString> names{{QStringLiteral("student"), s.id},
                                        {QStringLiteral("class"), fx->classes[1]},
                                        {QStringLiteral("period"), fx->period()},
                                        {QStringLiteral("bill"), bill},
                                        {QStringLiteral("total"), fx->billTotal(bill)},
                                        {QStringLiteral("nim"), s.nim},
                                        {QStringLiteral("line"), line}};
    if (sql.startsWith(QLatin1String("call"))) {
        const QString p = fx->q(QStringLiteral("set session_replication_role = replica; ")
                                + testsupport::expandNames(Fixture::paymentSql(bill, s.nim, fx->billTotal(bill),
                                                                               QStringLiteral("JS1")),
                                                           names));
        fx->db->exec(QStringLiteral("set session_replication_role = default; insert into tbl_h2h_masuk "
                                    "(id_record_pembayaran, f_peristiwa, f_lama, f_baru) values (%1, 'BAYAR', 0, %2)")
                         .arg(p, fx->billTotal(bill)));
    }
    ExplainedSession session(fx->db->name(), role);
    session.run(testsupport::expandNames(sql, names));

    QStringList found;
    int watchedPlans = 0;
    for (const QString &notice : session.notices()) {
        const qsizetype at = notice.indexOf(QLatin1Char('{'));
        if (at < 0)
            continue;
        const QJsonObject plan = QJsonDocument::fromJson(notice.mid(at).toUtf8()).object();
        const QString text = notice.mid(at);
        if (!std::any_of(kWatchedTables.begin(), kWatchedTables.end(), [&](const QString &t) { return text.contains(t); }))
            continue;
        ++watchedPlans;
        QStringList here;
        walks(plan.value(QStringLiteral("Plan")).toObject(), here);
        if (!here.isEmpty())
            found << here.join(QStringLiteral(", ")) + QStringLiteral(" in: ")
                         + plan.value(QStringLiteral("Query Text")).toString().simplified().left(300);
    }
    // The road did reach the bills, and its plans were read.
    QVERIFY2(watchedPlans > 0, qPrintable(session.notices().join('\n').left(2000)));
    QVERIFY2(found.isEmpty(), qPrintable(found.join('\n')));
    if (sql.contains(QLatin1String("pembayaran")) || sql.startsWith(QLatin1String("call")))
        QCOMPARE(fx->q(QStringLiteral("select count(*) from tbl_keuangan where f_mahasiswa_id = %1 and "
                                      "f_pembayaran_id is not null").arg(s.id)),
                 QStringLiteral("3"));
}

QTEST_GUILESS_MAIN(TestBillLookups)

} // namespace test_billlookups_ns

#include "test_billlookups.moc"
