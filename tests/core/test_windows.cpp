// Windows given to the minute hold their whole last minute, windows given as dates their whole
// last day: every kind's check at the instants around its bounds (each check takes the instant
// it judges; the product passes the server's clock), the product's own KRS check at the
// server's clock, and the two sources of a gateway bill's end under one rule.

#include "scratchdb/testdb.h"

#include <QHash>
#include <QtTest>

#include <memory>

namespace {
// Windows of every kind from 13/12/2026 to 15/12/2026 (a Sunday to a Tuesday): the KRS of
// cohort 2039 from 07:30 to 16:45 each day, of cohort 2038 from 00:00 to 23:59; the UAS grade
// entry of 2039/2040 Ganjil Reguler; the gateway's payment window of programme P ending
// 15/12/2026 23:59; a class taught on Mondays from 08:00 to 09:40 and one from 22:00 to 23:50.
// {P}, {Q}: two programmes, {K}: a class list, {L}: a lecturer, each found by what it is.
const char *const kFixture = R"SQL(
INSERT INTO tbl_mahasiswa (f_npm, f_nama, f_progdi_id, f_daftarkelas_id, f_angkatan) VALUES
    ('JDLUJI01', 'MAHASISWA JAM', {P}, {K}, 2039), ('JDLUJI02', 'MAHASISWA HARI', {P}, {K}, 2038),
    ('JDLUJI03', 'MAHASISWA TENGGAT', {Q}, {K}, 2039);
SELECT fn_prosespembukaankrs('{P}', fn_daftarkelasmhs(f_mahasiswa_id), f_angkatan::text, '13/12/2026', '15/12/2026',
                             CASE f_angkatan WHEN 2039 THEN '07:30' ELSE '00:00' END,
                             CASE f_angkatan WHEN 2039 THEN '16:45' ELSE '23:59' END, {K})
FROM tbl_mahasiswa WHERE f_npm IN ('JDLUJI01', 'JDLUJI02');
SELECT fn_prosesbatasinputnilai('2039/2040', 1, 1, '13/12/2026', '15/12/2026', 2, {K}, {P}, 'uji', 'WS-JDL');
SELECT fn_postingtagihanukt(f_mahasiswa_id, '2039/2040', 1, 1, 500000, 'uji', 'WS-JDL')
FROM tbl_mahasiswa WHERE f_npm IN ('JDLUJI01', 'JDLUJI03');
DELETE FROM tbl_h2h_batasbayarprogdi WHERE f_progdi_id = {Q};
UPDATE tbl_keuangan SET f_tglbatasbayar = DATE '2026-12-15'
WHERE f_mahasiswa_id = (SELECT f_mahasiswa_id FROM tbl_mahasiswa WHERE f_npm = 'JDLUJI03');
SELECT fn_h2h_prosesbatasbayar({P}, '13/12/2026 00:00', '15/12/2026 23:59');
SELECT fn_resync_h2h_mahasiswa(f_mahasiswa_id) FROM tbl_mahasiswa WHERE f_npm IN ('JDLUJI01', 'JDLUJI03');
INSERT INTO tbl_kurikulum (f_kurikulum) VALUES (2039) ON CONFLICT DO NOTHING;
INSERT INTO tbl_matakuliah (f_progdi_id, f_kurikulum, f_kodemk, f_namamk, f_sks, f_tarifmatakuliah)
VALUES ({P}, 2039, 'JDL101', 'Jendela Pagi', 2, 0), ({P}, 2039, 'JDL102', 'Jendela Malam', 2, 0);
INSERT INTO tbl_jadwal (f_matakuliah_id, f_progdi_id, f_daftarkelas_id, f_thakad, f_semester, f_perkuliahan, f_kelas)
SELECT f_matakuliah_id, {P}, {K}, '2039/2040', 1, 1, 'A' FROM tbl_matakuliah WHERE f_kodemk IN ('JDL101', 'JDL102');
INSERT INTO tbl_jadwalpertemuan (f_jadwal_id, f_hari, f_jammulai, f_jamselesai)
SELECT j.f_jadwal_id, 1, CASE m.f_kodemk WHEN 'JDL101' THEN time '08:00' ELSE time '22:00' END,
       CASE m.f_kodemk WHEN 'JDL101' THEN time '09:40' ELSE time '23:50' END
FROM tbl_jadwal j JOIN tbl_matakuliah m USING (f_matakuliah_id) WHERE m.f_kodemk IN ('JDL101', 'JDL102');
INSERT INTO tbl_jadwaldosen (f_jadwal_id, f_pegawai_id)
SELECT j.f_jadwal_id, {L} FROM tbl_jadwal j JOIN tbl_matakuliah m USING (f_matakuliah_id)
WHERE m.f_kodemk IN ('JDL101', 'JDL102');
)SQL";

const QString kKrsHours = QStringLiteral("MASA PENGISIAN KRS ANGKATAN 2039: 13/12/2026 S/D 15/12/2026 PUKUL 07:30-16:45");
const QString kKrsDays = QStringLiteral("MASA PENGISIAN KRS ANGKATAN 2038: 13/12/2026 S/D 15/12/2026 PUKUL 00:00-23:59");
} // namespace

class TestWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup() { db.reset(); }

    void checksAtTheBounds_data();
    void checksAtTheBounds();
    void krsWindowEndingThisMinuteAdmitsNow();
    void gatewayBillsEndAtTheLastSecondOfTheirMinute();

private:
    QString q(const QString &sql) const { return db->scalar(expand(sql)); }
    void exec(const QString &sql) const { db->exec(expand(sql)); }
    QString expand(const QString &sql) const { return testsupport::expandNames(sql, ids); }

    std::unique_ptr<testsupport::TestDatabase> db;
    QHash<QString, QString> ids;
};

void TestWindows::init()
{
    db = std::make_unique<testsupport::TestDatabase>();
    ids.clear();
    ids[QStringLiteral("P")] = db->scalar(QStringLiteral("select min(f_progdi_id) from tbl_progdi where f_progdi_id > 0"));
    ids[QStringLiteral("Q")] = db->scalar(QStringLiteral("select min(f_progdi_id) from tbl_progdi where f_progdi_id > %1")
                                              .arg(ids[QStringLiteral("P")]));
    ids[QStringLiteral("K")] = db->scalar(QStringLiteral("select min(f_daftarkelas_id) from tbl_daftarkelas"));
    ids[QStringLiteral("L")] = db->scalar(QStringLiteral("select min(f_pegawai_id) from tbl_pegawai"));
    for (const QString &key : ids.keys())
        QVERIFY2(!ids[key].isEmpty(), qPrintable(key));
    exec(QString::fromUtf8(kFixture));
    const auto idOf = [this](const QString &sql) { return q(sql); };
    ids[QStringLiteral("mJam")] = idOf(QStringLiteral("select f_mahasiswa_id from tbl_mahasiswa where f_npm = 'JDLUJI01'"));
    ids[QStringLiteral("mHari")] = idOf(QStringLiteral("select f_mahasiswa_id from tbl_mahasiswa where f_npm = 'JDLUJI02'"));
    for (const char *code : {"JDL101", "JDL102"})
        ids[QLatin1String(code)] = idOf(QStringLiteral("select j.f_jadwal_id from tbl_jadwal j join tbl_matakuliah m "
                                                       "using (f_matakuliah_id) where m.f_kodemk = '%1'")
                                            .arg(QLatin1String(code)));
    QCOMPARE(q(QStringLiteral("select count(*) from tbl_pembukaankrs where f_angkatan in (2038, 2039)")), QStringLiteral("2"));
    QCOMPARE(q(QStringLiteral("select count(*) from tagihan where nomor_pembayaran like 'JDLUJI%'")), QStringLiteral("2"));
}

void TestWindows::checksAtTheBounds_data()
{
    QTest::addColumn<QString>("check");    // SQL; {t} is the instant
    QTest::addColumn<QString>("instant");  // SQL put in for {t}
    QTest::addColumn<QString>("answer");

    const auto at = [](const char *t) { return QStringLiteral("timestamp '%1'").arg(QLatin1String(t)); };

    // KRS: the days whole, the hours daily to the end of the closing minute.
    const QString krsHours = QStringLiteral("select fn_krs_cekpembukaan({mJam}, {t})");
    QTest::newRow("KRS hours: last instant before the first minute") << krsHours << at("2026-12-13 07:29:59.999") << kKrsHours;
    QTest::newRow("KRS hours: first second") << krsHours << at("2026-12-13 07:30:00") << QString();
    QTest::newRow("KRS hours: last second of the last day") << krsHours << at("2026-12-15 16:45:59") << QString();
    QTest::newRow("KRS hours: 16:45:59.5 of the last day") << krsHours << at("2026-12-15 16:45:59.5") << QString();
    QTest::newRow("KRS hours: first second after") << krsHours << at("2026-12-15 16:46:00") << kKrsHours;
    QTest::newRow("KRS hours: a middle day's last minute") << krsHours << at("2026-12-14 16:45:59.5") << QString();
    QTest::newRow("KRS hours: a middle day after the hours") << krsHours << at("2026-12-14 16:46:00") << kKrsHours;
    QTest::newRow("KRS hours: a middle day before the hours") << krsHours << at("2026-12-14 07:29:59") << kKrsHours;
    const QString krsDays = QStringLiteral("select fn_krs_cekpembukaan({mHari}, {t})");
    QTest::newRow("KRS all day: the day before") << krsDays << at("2026-12-12 23:59:59.5") << kKrsDays;
    QTest::newRow("KRS all day: first second") << krsDays << at("2026-12-13 00:00:00") << QString();
    QTest::newRow("KRS all day: 23:59:30 of the last day") << krsDays << at("2026-12-15 23:59:30") << QString();
    QTest::newRow("KRS all day: last second") << krsDays << at("2026-12-15 23:59:59") << QString();
    QTest::newRow("KRS all day: 23:59:59.5") << krsDays << at("2026-12-15 23:59:59.5") << QString();
    QTest::newRow("KRS all day: first second after") << krsDays << at("2026-12-16 00:00:00") << kKrsDays;

    // Grade entry: whole days.
    const QString grades = QStringLiteral("select fn_cekbatasinputnilai('2039/2040', 1, 1, 2, {K}, {P}, {t})");
    QTest::newRow("grades: the day before") << grades << at("2026-12-12 23:59:59.5")
                                            << QStringLiteral("BATAS INPUT NILAI BELUM DIBUKA (13/12/2026)");
    QTest::newRow("grades: first second") << grades << at("2026-12-13 00:00:00") << QString();
    QTest::newRow("grades: last second") << grades << at("2026-12-15 23:59:59") << QString();
    QTest::newRow("grades: 23:59:59.5") << grades << at("2026-12-15 23:59:59.5") << QString();
    QTest::newRow("grades: first second after") << grades << at("2026-12-16 00:00:00")
                                                 << QStringLiteral("BATAS INPUT NILAI TELAH BERAKHIR (15/12/2026)");

    // The gateway bill as the bank reads it: its window to the last second of the end minute.
    const QString bill = QStringLiteral("select fn_jendelamenit({t}, waktu_berlaku, waktu_berakhir) from tagihan "
                                        "where nomor_pembayaran = 'JDLUJI01'");
    QTest::newRow("gateway bill: before") << bill << at("2026-12-12 23:59:59.5") << QStringLiteral("-1");
    QTest::newRow("gateway bill: first second") << bill << at("2026-12-13 00:00:00") << QStringLiteral("0");
    QTest::newRow("gateway bill: last second") << bill << at("2026-12-15 23:59:59") << QStringLiteral("0");
    QTest::newRow("gateway bill: 23:59:59.5") << bill << at("2026-12-15 23:59:59.5") << QStringLiteral("0");
    QTest::newRow("gateway bill: first second after") << bill << at("2026-12-16 00:00:00") << QStringLiteral("1");
    // The browse's expected amount finds the bill by the payment's day: whole days.
    const QString expected = QStringLiteral("select fn_cekjumlahh2hmitra('JDLUJI01', {t}, '', 'x')");
    QTest::newRow("gateway browse: the day before") << expected << QStringLiteral("'12/12/2026'") << QStringLiteral("0");
    QTest::newRow("gateway browse: first day") << expected << QStringLiteral("'13/12/2026'") << QStringLiteral("500000");
    QTest::newRow("gateway browse: last day") << expected << QStringLiteral("'15/12/2026'") << QStringLiteral("500000");
    QTest::newRow("gateway browse: the day after") << expected << QStringLiteral("'16/12/2026'") << QStringLiteral("0");

    // Lecturer check-in, given to the minute: from 15 minutes before the class to the end of the
    // minute 15 minutes after it, on the class's weekday (14/12/2026 is a Monday).
    const QString checkIn = QStringLiteral("select fn_prosesabsendosen({JDL101}, {L}, '14/12/2026', {t}, 0, 'Pengantar', "
                                           "'uji', 'WS-JDL')");
    const auto none = [](const char *jam) {
        return QStringLiteral("TIDAK ADA JADWAL MENGAJAR ANDA PADA 14/12/2026 JAM %1").arg(QLatin1String(jam));
    };
    QTest::newRow("check-in: the minute before") << checkIn << QStringLiteral("'07:44'") << none("07:44");
    QTest::newRow("check-in: first minute") << checkIn << QStringLiteral("'07:45'") << QString();
    QTest::newRow("check-in: last minute") << checkIn << QStringLiteral("'09:55'") << QString();
    QTest::newRow("check-in: the minute after") << checkIn << QStringLiteral("'09:56'") << none("09:56");
    const QString lateCheckIn = QString(checkIn).replace(QStringLiteral("{JDL101}"), QStringLiteral("{JDL102}"));
    QTest::newRow("late check-in: the minute before") << lateCheckIn << QStringLiteral("'21:44'") << none("21:44");
    QTest::newRow("late check-in: first minute") << lateCheckIn << QStringLiteral("'21:45'") << QString();
    QTest::newRow("late check-in: the day's last minute") << lateCheckIn << QStringLiteral("'23:59'") << QString();
}

void TestWindows::checksAtTheBounds()
{
    QFETCH(QString, check);
    QFETCH(QString, instant);
    QFETCH(QString, answer);
    QCOMPARE(q(QString(check).replace(QStringLiteral("{t}"), instant)), answer);
}

void TestWindows::krsWindowEndingThisMinuteAdmitsNow()
{
    // One statement, so the window and the check see the same instant of the server's clock: a
    // window closing at the current minute still admits whatever the seconds are.
    const QString now = q(QStringLiteral(
        "update tbl_pembukaankrs set f_tglmulai = current_date, f_tglselesai = current_date, f_jammulai = time '00:00', "
        "f_jamselesai = date_trunc('minute', localtimestamp)::time where f_angkatan = 2039 and f_progdi_id = {P}; "
        "select fn_krs_cekmahasiswa({mJam}, '2040/2041', 1, 1, true)"));
    QCOMPARE(now, QString());
    // A window that closed the minute before refuses (not in the day's first minute, which has
    // no minute before it).
    const QString closed = q(QStringLiteral(
        "update tbl_pembukaankrs set f_jamselesai = date_trunc('minute', localtimestamp)::time - interval '1 minute' "
        "where f_angkatan = 2039 and f_progdi_id = {P} and localtime >= time '00:01'; "
        "select coalesce((select fn_krs_cekmahasiswa({mJam}, '2040/2041', 1, 1, true) where localtime >= time '00:01'), "
        "'midnight')"));
    if (closed != QLatin1String("midnight"))
        QVERIFY2(closed.startsWith(QStringLiteral("MASA PENGISIAN KRS ANGKATAN 2039: ")), qPrintable(closed));
}

void TestWindows::gatewayBillsEndAtTheLastSecondOfTheirMinute()
{
    const QString ends = QStringLiteral("select string_agg(nomor_pembayaran || ' ' || to_char(waktu_berakhir, "
                                        "'DD/MM/YYYY HH24:MI:SS.US'), ', ' order by nomor_pembayaran) from tagihan "
                                        "where nomor_pembayaran like 'JDLUJI%'");
    // The programme's window ending "23:59" and the line's deadline day end alike.
    QCOMPARE(q(ends), QStringLiteral("JDLUJI01 15/12/2026 23:59:59.000000, JDLUJI03 15/12/2026 23:59:59.000000"));
    // A window set on bills already made, and a resync after it, end at the minute's last second too.
    QVERIFY(q(QStringLiteral("select fn_h2h_prosesbatasbayar({P}, '13/12/2026 07:30', '20/12/2026 16:45')")).toInt() >= 1);
    QCOMPARE(q(ends), QStringLiteral("JDLUJI01 20/12/2026 16:45:59.000000, JDLUJI03 15/12/2026 23:59:59.000000"));
    exec(QStringLiteral("select fn_resync_h2h_mahasiswa(f_mahasiswa_id) from tbl_mahasiswa where f_npm = 'JDLUJI01'"));
    QCOMPARE(q(ends), QStringLiteral("JDLUJI01 20/12/2026 16:45:59.000000, JDLUJI03 15/12/2026 23:59:59.000000"));
    // The screen still shows the window as it was given.
    QCOMPARE(q(QStringLiteral("select fn_h2h_batasakhirbayarprogdi({P})")), QStringLiteral("20/12/2026 16:45"));
}

QTEST_MAIN(TestWindows)
#include "test_windows.moc"
