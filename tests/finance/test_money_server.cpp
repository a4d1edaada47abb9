// Money that adds up on the server: a gateway bill follows its re-priced open lines, every
// gateway payment is accounted for (settled, or noted with why not), a paid line keeps its
// amount outside the split, and whole rupiah are refused a fraction instead of being rounded.

#include "scratchdb/ownrows.h"
#include "scratchdb/testdb.h"

#include <QtTest>

#include <memory>
#include <stdexcept>

class TestMoneyServer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup() { db.reset(); }

    void billFollowsItsRepricedLines_data();
    void billFollowsItsRepricedLines();
    void everyGatewayPaymentIsAccountedFor_data();
    void everyGatewayPaymentIsAccountedFor();
    void paidLineKeepsItsAmountOutsideTheSplit();
    void wholeRupiahOnly_data();
    void wholeRupiahOnly();

private:
    QString q(const QString &sql) const { return db->scalar(sql); }
    QString period() const { return programme.period(); }
    // The bank's bill of the student, its total and the sum of the ledger lines it points to.
    QString billTotal() const
    {
        return q(QStringLiteral("select total_nilai_tagihan from tagihan where id_record_tagihan = ") + bill);
    }
    QString billLinesInLedger() const
    {
        return q(QStringLiteral("select sum(k.f_nilaisaldo) from detil_tagihan d join tbl_keuangan k using "
                                "(f_keuangan_id) where d.id_record_tagihan = ") + bill);
    }
    QString pay(const QString &amount, const QString &bankTime = QStringLiteral("20261201101500"),
                const QString &journal = QStringLiteral("BNI-1"))
    {
        return q(QStringLiteral("insert into pembayaran (id_record_tagihan, nomor_pembayaran, kode_unik_transaksi_bank, "
                                "waktu_transaksi, waktu_transaksi_bank, total_nilai_pembayaran, status_pembayaran) values "
                                "(%1, '%2', '%3', '2026-12-02 09:00', '%4', %5, 1) returning id_record_pembayaran")
                     .arg(bill, nim, journal, bankTime, amount));
    }
    // Paid flags of the bill's lines, in line order.
    QString billLinesPaid() const
    {
        return q(QStringLiteral("select string_agg(k.f_statuslunas::text, '' order by k.f_keuangan_id) from detil_tagihan "
                                "d join tbl_keuangan k using (f_keuangan_id) where d.id_record_tagihan = ") + bill);
    }
    QString noted(const QString &payment) const
    {
        return q(QStringLiteral("select f_nilaiharapan || '|' || f_dibukukan || '|' || f_keterangan from "
                                "tbl_h2h_pembayarancek where id_record_pembayaran = ") + payment);
    }

    std::unique_ptr<testsupport::TestDatabase> db;
    testsupport::Programme programme;
    QString m;     // the test's own student, with KRS in his programme's active period
    QString nim;
    QString bill;  // his gateway bill of that period
    // Classes of the period: one he does not take (150,000), and three of his: 600,000,
    // 450,000 and 300,000.
    QString spare, taken600, taken450, taken300;
};

void TestMoneyServer::init()
{
    db = std::make_unique<testsupport::TestDatabase>();
    // His UKT (3,250,000) and UKV (1,650,000 from four courses) of the period, both open and
    // offered to the bank.
    programme = testsupport::FindProgramme(*db);
    nim = QStringLiteral("U78000001");
    m = testsupport::MakeStudent(*db, programme, nim);
    QCOMPARE(q(QStringLiteral("select f_thakad || f_semester || f_perkuliahan from fn_periodeaktifmhs(%1)").arg(m)),
             programme.thakad + programme.semester + programme.perkuliahan);
    testsupport::MakeLine(*db, programme, m, 1, 3250000);
    spare = testsupport::MakeClass(*db, programme, QStringLiteral("U78MK0"), 3, 150000);
    taken600 = testsupport::MakeClass(*db, programme, QStringLiteral("U78MK1"), 4, 600000);
    taken450 = testsupport::MakeClass(*db, programme, QStringLiteral("U78MK2"), 3, 450000);
    taken300 = testsupport::MakeClass(*db, programme, QStringLiteral("U78MK3"), 2, 300000);
    const QString other300 = testsupport::MakeClass(*db, programme, QStringLiteral("U78MK4"), 2, 300000);
    for (const QString &j : {taken600, taken450, taken300, other300})
        QCOMPARE(q(QStringLiteral("select fn_inputkrsmhs_bypass(%1, %2, %3, 'PC', 'UJI')").arg(m, j, period())), QString());
    db->exec(QStringLiteral("update tbl_keuangan set f_statuslunas = 0, f_nomorkuitansi = '', f_tanggallunas = null, "
                            "f_tagihanaktif = 1 "
                            "where f_mahasiswa_id = %1 and (f_thakad, f_semester, f_perkuliahan) = (%2)")
                 .arg(m, period()));
    QCOMPARE(q(QStringLiteral("select fn_resync_h2h_mahasiswa(%1)").arg(m)), QString());
    bill = q(QStringLiteral("select id_record_tagihan from tagihan where nomor_pembayaran = '%1' and kode_periode = '%2'")
                 .arg(nim, programme.thakad.left(4) + programme.semester + programme.perkuliahan));
    QVERIFY(!bill.isEmpty());
    QCOMPARE(billTotal(), QStringLiteral("4900000"));
}

void TestMoneyServer::billFollowsItsRepricedLines_data()
{
    QTest::addColumn<QString>("change");  // {m} the student, {period} the period, {spare}, {600}, {450}, {300}
                                          // the classes
    QTest::addColumn<QString>("total");   // the bill's total after it
    QTest::newRow("a course added") << "select fn_inputkrsmhs_bypass({m}, {spare}, {period}, 'PC', 'UJI')" << "5050000";
    QTest::newRow("a course dropped")
        << "select fn_deletekrs((select f_krs_id from tbl_krs where f_mahasiswa_id = {m} and f_jadwal_id = {600}), 'UJI')"
        << "4300000";
    // Only this period's KRS rows and UKV payments count towards its UKV line.
    QTest::newRow("a course added, with KRS of the same semester in another year")
        << "insert into tbl_jadwal (f_matakuliah_id, f_progdi_id, f_daftarkelas_id, f_thakad, f_semester, "
           "f_perkuliahan, f_kelas) select f_matakuliah_id, f_progdi_id, f_daftarkelas_id, '2001/2002', f_semester, "
           "f_perkuliahan, f_kelas from tbl_jadwal where f_jadwal_id = {600}; "
           "insert into tbl_krs (f_mahasiswa_id, f_matakuliah_id, f_jadwal_id, f_thakad, f_semester, f_perkuliahan, "
           "f_tarifukv) select {m}, f_matakuliah_id, f_jadwal_id, f_thakad, f_semester, f_perkuliahan, 250000 "
           "from tbl_jadwal where f_thakad = '2001/2002' and f_matakuliah_id = (select f_matakuliah_id from tbl_jadwal "
           "where f_jadwal_id = {600}); "
           "select fn_inputkrsmhs_bypass({m}, {spare}, {period}, 'PC', 'UJI')"
        << "5050000";
    QTest::newRow("a course added, with a paid UKT instalment in the period")
        << "insert into tbl_keuangan (f_jeniskeuangan_id, f_mahasiswa_id, f_thakad, f_semester, f_perkuliahan, f_tahap, "
           "f_nilaisaldo, f_statuslunas, f_nomorkuitansi) values (1, {m}, {period}, 2, 500000, 1, 'K-9'); "
           "select fn_inputkrsmhs_bypass({m}, {spare}, {period}, 'PC', 'UJI')"
        << "5050000";
    QTest::newRow("a UKV charge set")
        << "select fn_prosesinputkrsukv({m}, (select f_krs_id from tbl_krs where f_mahasiswa_id = {m} and f_jadwal_id = "
           "{450}), {period}, '600000', 'PC', 'UJI')"
        << "5050000";
    QTest::newRow("re-verified after a charge changed")
        << "update tbl_krs set f_tarifukv = 400000 where f_mahasiswa_id = {m} and f_jadwal_id = {300}; "
           "select fn_verifikasiinputkrsmhs({m}, {period})"
        << "5000000";
    QTest::newRow("a reduction") << "insert into tbl_reduksi select max(f_reduksi_id) + 1, 'UJI', 10, 0 from tbl_reduksi; "
                                    "select fn_prosesreduksimhs({m}, {period}, (select max(f_reduksi_id) from tbl_reduksi))"
                                 << "4575000";
}

void TestMoneyServer::billFollowsItsRepricedLines()
{
    QFETCH(QString, change);
    QFETCH(QString, total);
    const QString lines = billLinesPaid();
    db->exec(change.replace(QLatin1String("{m}"), m)
                 .replace(QLatin1String("{period}"), period())
                 .replace(QLatin1String("{spare}"), spare)
                 .replace(QLatin1String("{600}"), taken600)
                 .replace(QLatin1String("{450}"), taken450)
                 .replace(QLatin1String("{300}"), taken300));
    // In place: the same bill, its total and lines as the ledger now says.
    QCOMPARE(billTotal(), total);
    QCOMPARE(billLinesInLedger(), total);
    QCOMPARE(q(QStringLiteral("select count(*) from detil_tagihan d join tbl_keuangan k using (f_keuangan_id) where "
                              "d.id_record_tagihan = %1 and d.nilai_tagihan <> k.f_nilaisaldo").arg(bill)),
             QStringLiteral("0"));
    // The bank collects the old total: noted as differing, nothing marked paid.
    const QString old = pay(QStringLiteral("4900000"));
    QCOMPARE(billLinesPaid(), lines);
    QCOMPARE(noted(old).section(QLatin1Char('|'), 0, 1), total + QStringLiteral("|0"));
    // The bill's total pays exactly its lines.
    const QString exact = pay(total, QStringLiteral("20261203080000"), QStringLiteral("BNI-2"));
    QCOMPARE(billLinesPaid(), QString(lines.size(), QLatin1Char('1')));
    QCOMPARE(noted(exact), total + QStringLiteral("|1|"));
    QCOMPARE(q(QStringLiteral("select fn_tagihansemester(%1, 0, %2) - fn_pembayaransemester(%1, 0, %2)").arg(m, period())),
             QStringLiteral("0"));
}

void TestMoneyServer::everyGatewayPaymentIsAccountedFor_data()
{
    QTest::addColumn<QStringList>("payments");  // amount@bank time, in order; "bill" = the bill's total
    QTest::addColumn<QString>("paid");          // the bill's lines' paid flags afterwards
    QTest::addColumn<int>("active");            // the bill's active flag afterwards
    QTest::addColumn<QString>("last");          // how the last payment is noted: expected|settled|why
    QTest::addColumn<QString>("paidOn");        // the lines' payment date
    QTest::newRow("exact") << QStringList{"bill@20261201101500"} << "11" << 0 << "4900000|1|" << "2026-12-01";
    QTest::newRow("second payment of a paid bill")
        << QStringList{"bill@20261201101500", "bill@20261203101500"} << "11" << 0 << "0|0|TAGIHAN SUDAH LUNAS"
        << "2026-12-01";
    QTest::newRow("partial") << QStringList{"2450000@20261201101500"} << "00" << 1
                             << "4900000|0|PEMBAYARAN KURANG DARI TAGIHAN" << "";
    QTest::newRow("a different total") << QStringList{"5000000@20261201101500"} << "00" << 1
                                       << "4900000|0|PEMBAYARAN MELEBIHI TAGIHAN" << "";
    QTest::newRow("partial, then the whole total")
        << QStringList{"2450000@20261201101500", "bill@20261203101500"} << "11" << 0 << "4900000|1|" << "2026-12-03";
    QTest::newRow("malformed bank time stamp, exact")
        << QStringList{"bill@20261399"} << "11" << 0 << "4900000|1|WAKTU TRANSAKSI BANK TIDAK SAH: \"20261399\""
        << "2026-12-02";
    QTest::newRow("malformed bank time stamp, partial")
        << QStringList{"1@2026-12-01"} << "00" << 1
        << "4900000|0|WAKTU TRANSAKSI BANK TIDAK SAH: \"2026-12-01\"; PEMBAYARAN KURANG DARI TAGIHAN" << "";
}

void TestMoneyServer::everyGatewayPaymentIsAccountedFor()
{
    QFETCH(QStringList, payments);
    QFETCH(QString, paid);
    QFETCH(int, active);
    QFETCH(QString, last);
    QFETCH(QString, paidOn);
    QString id;
    int n = 0;
    for (const QString &p : payments) {
        const QString amount = p.section(QLatin1Char('@'), 0, 0);
        id = pay(amount == QLatin1String("bill") ? billTotal() : amount, p.section(QLatin1Char('@'), 1),
                 QStringLiteral("BNI-%1").arg(++n));
        // The ledger's touch of a payment changes nothing.
        db->exec(QStringLiteral("update pembayaran set status_pembayaran = status_pembayaran where "
                                "id_record_pembayaran = ") + id);
    }
    QCOMPARE(billLinesPaid(), paid);
    QCOMPARE(q(QStringLiteral("select is_tagihan_aktif from tagihan where id_record_tagihan = ") + bill).toInt(), active);
    QCOMPARE(noted(id), last);
    // Nothing lost: every payment stored as the bank sent it, and noted once.
    QCOMPARE(q(QStringLiteral("select count(*) from pembayaran p join tbl_h2h_pembayarancek c using "
                              "(id_record_pembayaran) where p.id_record_tagihan = %1 and c.f_nilaibayar = "
                              "p.total_nilai_pembayaran").arg(bill))
                 .toInt(),
             payments.size());
    // A settled payment dates the lines by the bank's day, or by the gateway's own time when
    // the bank's is no date.
    QCOMPARE(q(QStringLiteral("select coalesce(string_agg(distinct f_tanggallunas::text, ','), '') from tbl_keuangan k "
                              "join detil_tagihan d using (f_keuangan_id) where d.id_record_tagihan = ") + bill),
             paidOn);
    // The browse's expectation of this very payment is the one noted.
    QCOMPARE(q(QStringLiteral("select fn_cekjumlahh2hmitra(nomor_pembayaran, to_char(waktu_transaksi, 'DD/MM/YYYY'), "
                              "billref, key_val_5, id_record_pembayaran) from pembayaran where id_record_pembayaran = ")
               + id),
             last.section(QLatin1Char('|'), 0, 0));
}

void TestMoneyServer::paidLineKeepsItsAmountOutsideTheSplit()
{
    const QString line = q(QStringLiteral("select f_keuangan_id from tbl_keuangan where f_mahasiswa_id = %1 and "
                                          "f_jeniskeuangan_id = 1 and (f_thakad, f_semester, f_perkuliahan) = (%2)")
                               .arg(m, period()));
    db->exec(QStringLiteral("update tbl_keuangan set f_statuslunas = 1, f_nomorkuitansi = 'K-1' where f_keuangan_id = ")
             + line);
    const QString refused = refusal(*db, QStringLiteral("update tbl_keuangan set f_nilaisaldo = 1 where f_keuangan_id = ")
                                             + line);
    QVERIFY2(refused.contains(QLatin1String("HANYA DAPAT DIUBAH DENGAN SPLIT PEMBAYARAN")), qPrintable(refused));
    // Other columns of a paid line stay writable.
    QCOMPARE(refusal(*db, QStringLiteral("update tbl_keuangan set f_keterangan = 'X' where f_keuangan_id = ") + line),
             QString());
    // The split may: two shares of the paid 3,250,000.
    db->exec(QStringLiteral(
        "insert into temp_tbl_keuangan_split (f_keuangan_id, f_tahap, f_nilaisaldo, f_thakad, f_semester, f_perkuliahan) "
        "values (%1, 1, 3000000, %2), (%1, 2, 250000, %2)").arg(line, period()));
    QCOMPARE(refusal(*db, QStringLiteral("select fn_prosespembayaransplit(%1)").arg(line)), QString());
    QCOMPARE(q(QStringLiteral("select string_agg(f_tahap || ':' || f_nilaisaldo || ':' || f_statuslunas, ',' order by "
                              "f_tahap) from tbl_keuangan where f_mahasiswa_id = %1 and f_jeniskeuangan_id = 1 and "
                              "(f_thakad, f_semester, f_perkuliahan) = (%2)").arg(m, period())),
             QStringLiteral("1:3000000:1,2:250000:1"));
    // ... and after it, the guard holds again in the same session.
    QVERIFY(!refusal(*db, QStringLiteral("update tbl_keuangan set f_nilaisaldo = 1 where f_keuangan_id = ") + line)
                 .isEmpty());
}

void TestMoneyServer::wholeRupiahOnly_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("a fraction is refused, not rounded") << "100.4" << false;
    QTest::newRow("half a rupiah") << "0.5" << false;
    QTest::newRow("negative") << "-1" << false;
    QTest::newRow("10^15") << "1000000000000000" << false;
    QTest::newRow("the largest amount") << "999999999999999" << true;
    QTest::newRow("whole written with decimals") << "100.00" << true;
    QTest::newRow("zero") << "0" << true;
}

void TestMoneyServer::wholeRupiahOnly()
{
    QFETCH(QString, value);
    QFETCH(bool, accepted);
    // The domain itself, a ledger line and the programme's form fee.
    for (const QString &sql : {QStringLiteral("select (%1)::d_rupiah"),
                               QStringLiteral("insert into tbl_keuangan (f_jeniskeuangan_id, f_mahasiswa_id, f_thakad, "
                                              "f_semester, f_perkuliahan, f_tahap, f_nilaisaldo) values (4, {m}, "
                                              "'2031/2032', 1, 1, 0, %1)"),
                               QStringLiteral("update tbl_progdi set f_hargaformulir = %1 where f_progdi_id = {p}")}) {
        const QString statement = QString(sql).replace(QLatin1String("{m}"), m).replace(QLatin1String("{p}"), programme.id).arg(value);
        const QString refused = refusal(*db, statement);
        QVERIFY2(refused.isEmpty() == accepted, qPrintable(statement + QStringLiteral(": ") + refused));
    }
    const QString fee = QStringLiteral("select f_hargaformulir from tbl_progdi where f_progdi_id = ") + programme.id;
    if (accepted)
        QCOMPARE(q(fee).toDouble(), value.toDouble());
    else
        QVERIFY(q(fee) != value);
}

QTEST_GUILESS_MAIN(TestMoneyServer)
#include "test_money_server.moc"
