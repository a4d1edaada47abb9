// Course registration on a real database: every admission check and the bypass, repeats, the
// UKV line that inserts, deletes and tariff changes move, deletion and its log, the credit limit,
// the opening windows around the server's clock, two connections racing for one seat, one row
// or one course, and every pair of writers of one student, class or seat run at once in both
// orders, compared with the two run one after the other.

#include "core/unitDM.h"
#include "platform/dberror.h"
#include "scratchdb/creditlimits.h"
#include "tests/support/rawconnection.h"
#include "scratchdb/testdb.h"

#include <QHash>
#include <QThread>
#include <QtTest>

#include <memory>
#include <stdexcept>

namespace {
// Two programmes (1 and 4) of class list 1 in the active period 2026/2027 Ganjil Reguler: own
// courses of curriculum 2031, their classes, a joint class of programme 0 whose members are
// one class of each programme, a regular and a short class of the period before, and three
// students of cohort 2031 whose cohorts may register all day today.
const char *const kFixture = R"SQL(
INSERT INTO tbl_kurikulum (f_kurikulum) VALUES (2031) ON CONFLICT DO NOTHING;
INSERT INTO tbl_matakuliah (f_progdi_id, f_kurikulum, f_kodemk, f_namamk, f_sks, f_tarifmatakuliah) VALUES
    (1, 2031, 'KRS100', 'Pengantar', 2, 0), (1, 2031, 'KRS101', 'Dasar', 3, 150000),
    (1, 2031, 'KRS102', 'Lanjut', 3, 0), (1, 2031, 'KRS103', 'Praktikum', 2, 100000),
    (1, 2031, 'KRS104', 'Seminar', 2, 0), (1, 2031, 'KRS105', 'Agama', 2, 0),
    (4, 2031, 'KRM101', 'Manajemen', 3, 0), (4, 2031, 'KRM105', 'Agama', 2, 0),
    (0, 2031, 'KRU105', 'Agama', 2, 0);
INSERT INTO tbl_matakuliahsyarat (f_matakuliah_id, f_matakuliah_id_syarat, f_nilaisyarat)
SELECT a.f_matakuliah_id, b.f_matakuliah_id, 'C' FROM tbl_matakuliah a, tbl_matakuliah b
WHERE a.f_kodemk = 'KRS102' AND b.f_kodemk = 'KRS100';
INSERT INTO tbl_matakuliahidentik (f_matakuliah_id, f_matakuliah_id_identik)
SELECT a.f_matakuliah_id, b.f_matakuliah_id FROM tbl_matakuliah a, tbl_matakuliah b
WHERE a.f_kodemk = 'KRU105' AND b.f_kodemk IN ('KRS105', 'KRM105');
INSERT INTO tbl_jadwal (f_matakuliah_id, f_progdi_id, f_daftarkelas_id, f_thakad, f_semester, f_perkuliahan,
                        f_kelas, f_kapasitas)
SELECT m.f_matakuliah_id, m.f_progdi_id, 1, v.thakad, v.semester, v.kind, v.kelas, v.kap
FROM (VALUES ('KRS101', 'A', 0, '2026/2027', 1, 1), ('KRS101', 'B', 0, '2026/2027', 1, 1),
             ('KRS102', 'A', 0, '2026/2027', 1, 1), ('KRS103', 'A', 1, '2026/2027', 1, 1),
             ('KRS104', 'A', 0, '2026/2027', 1, 1), ('KRM101', 'A', 0, '2026/2027', 1, 1),
             ('KRU105', 'A', 0, '2026/2027', 1, 1), ('KRS105', 'A', 1, '2026/2027', 1, 1),
             ('KRM105', 'A', 1, '2026/2027', 1, 1), ('KRS100', 'A', 0, '2025/2026', 2, 1),
             ('KRS100', 'X', 0, '2025/2026', 2, 2)) AS v (kode, kelas, kap, thakad, semester, kind)
JOIN tbl_matakuliah m ON m.f_kodemk = v.kode AND m.f_kurikulum = 2031;
UPDATE tbl_jadwal m SET f_jadwalgabungan_id = h.f_jadwal_id
FROM tbl_jadwal h JOIN tbl_matakuliah hm ON hm.f_matakuliah_id = h.f_matakuliah_id AND hm.f_kodemk = 'KRU105'
WHERE m.f_matakuliah_id IN (SELECT f_matakuliah_id FROM tbl_matakuliah WHERE f_kodemk IN ('KRS105', 'KRM105'));
INSERT INTO tbl_jadwalpertemuan (f_jadwal_id, f_hari, f_jammulai, f_jamselesai)
SELECT j.f_jadwal_id, v.hari, v.mulai::time, v.selesai::time
FROM (VALUES ('KRS101', 'A', 1, '08:00', '09:40'), ('KRS101', 'B', 2, '08:00', '09:40'),
             ('KRS102', 'A', 3, '08:00', '09:40'), ('KRS103', 'A', 4, '08:00', '09:40'),
             ('KRS104', 'A', 1, '09:00', '10:00'), ('KRM101', 'A', 1, '09:00', '10:00'),
             ('KRU105', 'A', 5, '10:00', '11:40')) AS v (kode, kelas, hari, mulai, selesai)
JOIN tbl_matakuliah m ON m.f_kodemk = v.kode AND m.f_kurikulum = 2031
JOIN tbl_jadwal j ON j.f_matakuliah_id = m.f_matakuliah_id AND j.f_kelas = v.kelas;
INSERT INTO tbl_mahasiswa (f_npm, f_nama, f_progdi_id, f_daftarkelas_id, f_angkatan) VALUES
    ('KRSUJI01', 'MAHASISWA A', 1, 1, 2031), ('KRSUJI02', 'MAHASISWA B', 1, 1, 2031),
    ('KRSUJI03', 'MAHASISWA C', 4, 1, 2031);
SELECT fn_prosespembukaankrs(p::text, 'A', '2031', to_char(current_date, 'DD/MM/YYYY'),
                             to_char(current_date, 'DD/MM/YYYY'), '00:00', '23:59', 1)
FROM unnest(ARRAY[1, 4]) p;
)SQL";

// Spliced into SQL as it stands: three arguments inside a function call, or, put in brackets, one
// row value to compare with (f_thakad, f_semester, f_perkuliahan). The inner quotes belong to the
// first value, so the text must not be quoted again.
const QString kPeriod = QStringLiteral("'2026/2027', 1, 1");
} // namespace

// A test works on a database of its own, made and filled by init() and released by cleanup(), once
// per data row, so statements may commit and other connections can see them. SQL is written with
// {names} that expand() replaces by the ids of this database; q() reads one value back as text.
// The registration functions answer with an empty text when they accept and with the reason when
// they refuse, which is what input() returns. Races are staged with further connections to
// db->name(), and db itself stays free to look on.
class TestKrsServer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    // Runs after a failed case too, so the next init() starts from a database without its rows.
    void cleanup() { db.reset(); }

    void admissionChecks_data();
    void admissionChecks();
    void canInsertAnswersForTheActivePeriod();
    void repeatedCallLeavesOneRowAndOneUkvLine();
    void ukvLineFollowsInsertsDeletesAndTariffChanges();
    void deletionRefusesGradedAndPrintedRowsAndLogsTheRest_data();
    void deletionRefusesGradedAndPrintedRowsAndLogsTheRest();
    void creditLimit_data();
    void creditLimit();
    void creditLimitCountsOnlyThePeriodsOwnRows();
    void creditLimitEqualsPlainSql_data();
    void creditLimitEqualsPlainSql();
    void scaleAndBandChangesCountOnceCommitted();
    void aChangedScaleEndsWithItsCase_data();
    void aChangedScaleEndsWithItsCase();
    void openingWindowAroundTheServersClock_data();
    void openingWindowAroundTheServersClock();
    void openingWindowsAreStoredWholeAndNeverInverted();
    void courseAndPeriodAreTheSchedules();
    void racingConnections_data();
    void racingConnections();
    void aCallEndedByAWaitLimitLeavesNoRows_data();
    void aCallEndedByAWaitLimitLeavesNoRows();
    void twoWritersAsOneAfterTheOther_data();
    void twoWritersAsOneAfterTheOther();

private:
    // Names are put in last. A helper may therefore fill {%1} with arg() first and get {mA}, which
    // then becomes the id.
    QString q(const QString &sql) const { return db->scalar(expand(sql)); }
    void exec(const QString &sql) const { db->exec(expand(sql)); }
    // {mA}, {s101A} ...: the fixture's students and schedules by name.
    QString expand(const QString &sql) const { return testsupport::expandNames(sql, ids); }
    // Registers through fn_inputkrsmhs, or through fn_inputkrsmhs_bypass when the suffix fills %1.
    // The braces stand around %2 and %3 in the template, so callers pass bare names such as mA and
    // s101A. Workstation and user are constants, which repeatedCallLeavesOneRowAndOneUkvLine()
    // finds again in the row.
    QString input(const QString &student, const QString &schedule, bool bypass = false) const
    {
        return q(QStringLiteral("select fn_inputkrsmhs%1({%2}, {%3}, %4, 'WS-KRS', 'tester')")
                     .arg(bypass ? QStringLiteral("_bypass") : QString(), student, schedule, kPeriod));
    }
    // Every (student id, limit) row of a credit-limit statement as one text.
    QString limitsOf(const QString &sql) const
    {
        // A null limit is written as '-', because joining text with null gives null and string_agg
        // would drop the student unnoticed. With the fixed order by id, two statements give the
        // same text exactly when they give the same limits.
        return q(QStringLiteral("select string_agg(t.id || ':' || coalesce(t.lim::text, '-'), ',' order by t.id) "
                                "from (%1) t (id, lim)").arg(sql));
    }
    // Shows the student's UKV lines of the period as balance:paid pairs in the order of f_tahap,
    // such as 200000:1,80000:0 for a paid line followed by an open one. Without a line the
    // aggregate is null and the text is empty.
    QString ukvLines(const QString &student) const
    {
        return q(QStringLiteral("select string_agg(f_nilaisaldo || ':' || f_statuslunas, ',' order by f_tahap) "
                                "from tbl_keuangan where f_mahasiswa_id = {%1} and f_jeniskeuangan_id = 2 "
                                "and (f_thakad, f_semester, f_perkuliahan) = (%2)").arg(student, kPeriod));
    }

    std::unique_ptr<testsupport::TestDatabase> db;
    QHash<QString, QString> ids;
};

// The fixture in `on`, and its students and schedules by name.
static QHash<QString, QString> krsServerFixture(const testsupport::TestDatabase &on)
{
    on.exec(QString::fromUtf8(kFixture));
    QHash<QString, QString> ids;
    const QStringList students = {QStringLiteral("mA"), QStringLiteral("mB"), QStringLiteral("mC")};
    for (int i = 0; i < students.size(); ++i)
        ids[students[i]] = on.scalar(QStringLiteral("select f_mahasiswa_id from tbl_mahasiswa where f_npm = 'KRSUJI0%1'")
                                         .arg(i + 1));
    // Fetches the schedules in one text of the form KRS101A=12,KRM105A=17, with an S after the
    // class letter for f_perkuliahan 2. The suffix keeps the short classes apart from the regular
    // ones in the names.
    const QString rows = on.scalar(QStringLiteral(
        "select string_agg(m.f_kodemk || j.f_kelas || case j.f_perkuliahan when 2 then 'S' else '' end || '=' || "
        "j.f_jadwal_id, ',') from tbl_jadwal j join tbl_matakuliah m using (f_matakuliah_id) where m.f_kurikulum = 2031"));
    // KRS101 class A -> s101A, KRM105 A -> sM105A, KRU105 A -> sU105A, the short KRS100 X -> s100XS.
    for (const QString &pair : rows.split(QLatin1Char(','))) {
        const QStringList kv = pair.split(QLatin1Char('='));
        // The third letter keeps courses with the same digits apart: S is left out, M and U are
        // kept, so KRS105A, KRM105A and KRU105A become s105A, sM105A and sU105A.
        const QString owner = kv[0].mid(2, 1) == QLatin1String("S") ? QString() : kv[0].mid(2, 1);
        ids[QStringLiteral("s") + owner + kv[0].mid(3)] = kv[1];
    }
    return ids;
}

void TestKrsServer::init()
{
    db = std::make_unique<testsupport::TestDatabase>();
    ids = krsServerFixture(*db);
    // A check that fails in init() makes Qt Test skip the case. The second one confirms that the
    // period in kPeriod is the student's active one, which the admission answers below take for
    // granted.
    QVERIFY(ids.contains(QStringLiteral("s101A")));
    QCOMPARE(q(QStringLiteral("select count(*) from fn_periodeaktifmhs({mA}) where (f_thakad, f_semester, f_perkuliahan) = (%1)")
                   .arg(kPeriod)),
             QStringLiteral("1"));
}

// ---- one failing case per check, the accepted cases and the bypass

void TestKrsServer::admissionChecks_data()
{
    QTest::addColumn<QString>("setup");     // SQL run first ('' none)
    QTest::addColumn<QString>("student");
    QTest::addColumn<QString>("schedule");
    QTest::addColumn<bool>("bypass");
    QTest::addColumn<QString>("answer");    // the start of the answer; '' accepted

    // The call sets status code 1 of the period to 1, and the same call with a last argument of 0
    // takes it back. Variants are derived from this text by replacing the year or adding a second
    // call.
    const QString printed = QStringLiteral("select fn_prosesstatusmahasiswa({mA}, 1, '2026/2027', 1, 1, 1)");
    // An open line of f_jeniskeuangan_id 1 blocks registration, with its balance in the answer.
    // The UKV variant below replaces the type by 2 and must be accepted.
    const QString unpaid = QStringLiteral(
        "insert into tbl_keuangan (f_jeniskeuangan_id, f_mahasiswa_id, f_thakad, f_semester, f_perkuliahan, f_tahap, "
        "f_nilaisaldo) values (1, {mA}, '2026/2027', 1, 1, 1, 500000)");
    // Dates count from the current day, so the window has been over for two days whenever the test
    // runs.
    const QString closed = QStringLiteral(
        "update tbl_pembukaankrs set f_tglmulai = current_date - 9, f_tglselesai = current_date - 2 "
        "where f_angkatan = 2031 and f_progdi_id = 1");
    // One band from 0 to 4 covers the whole scale with a limit of 2, so KRS101 with its 3 credits
    // is refused whatever the student's grades: 0 + 3 > 2.
    const QString lowBand = QStringLiteral("delete from tbl_maksimumsks where f_progdi_id = 1; "
                                           "insert into tbl_maksimumsks (f_progdi_id, f_ipkmin, f_ipkmax, f_maksimumsks) "
                                           "values (1, 0, 4, 2)");
    const QString seatTaken = QStringLiteral("select fn_inputkrsmhs({mB}, {s103A}, '2026/2027', 1, 1, '', '')");
    // KRS101 A meets on day 1 from 08:00 to 09:40 and KRS104 A on the same day from 09:00 to
    // 10:00, so the two overlap by 40 minutes.
    const QString mondayTaken = QStringLiteral("select fn_inputkrsmhs({mA}, {s101A}, '2026/2027', 1, 1, '', '')");
    // A graded row of KRS100 from the period before. The letter is filled in by arg(), while
    // {s100A} waits for the expansion when the case runs.
    const QString pastGrade = QStringLiteral(
        "insert into tbl_krs (f_mahasiswa_id, f_matakuliah_id, f_jadwal_id, f_thakad, f_semester, f_perkuliahan, "
        "f_nilaihuruf) select {mA}, f_matakuliah_id, f_jadwal_id, f_thakad, f_semester, f_perkuliahan, '%1' "
        "from tbl_jadwal where f_jadwal_id = {s100A}");

    QTest::newRow("accepted") << "" << "mA" << "s101A" << false << "";
    QTest::newRow("A1 dropped out") << "update tbl_mahasiswa set f_statusaktif = 5 where f_mahasiswa_id = {mA}"
                                    << "mA" << "s101A" << false << "MAHASISWA BERSTATUS DO, TIDAK DAPAT MENGISI KRS";
    // Code 7 carries more than one value: 2 is leave here, while admissionChecks() expects 1 after
    // an accepted registration.
    QTest::newRow("A2 on leave") << "select fn_prosesstatusmahasiswa({mA}, 7, '2026/2027', 1, 1, 2)"
                                 << "mA" << "s101A" << false << "MAHASISWA CUTI PADA PERIODE 2026/2027";
    QTest::newRow("A3 no window") << "delete from tbl_pembukaankrs where f_angkatan = 2031"
                                  << "mA" << "s101A" << false << "MASA PENGISIAN KRS ANGKATAN 2031 BELUM DITENTUKAN";
    QTest::newRow("A3 window over") << closed << "mA" << "s101A" << false << "MASA PENGISIAN KRS ANGKATAN 2031: ";
    QTest::newRow("A4 printed") << printed << "mA" << "s101A" << false
                                << "KRS SUDAH DICETAK/DISAHKAN, MINTA PEMBUKAAN STATUS CETAK";
    // replace() changes the string it is called on, so a copy is made to keep printed as it is for
    // the later rows.
    QTest::newRow("A4 printed in another year") << QString(printed).replace(QStringLiteral("2026/2027"), QStringLiteral("2025/2026"))
                                                << "mA" << "s101A" << false << "";
    QTest::newRow("A4 printed, then opened") << printed + QStringLiteral("; select fn_prosesstatusmahasiswa({mA}, 1, "
                                                                         "'2026/2027', 1, 1, 0)")
                                             << "mA" << "s101A" << false << "";
    QTest::newRow("A5 unpaid") << unpaid << "mA" << "s101A" << false
                               << "MAHASISWA BELUM MELUNASI TAGIHAN PERIODE INI (SISA RP 500,000)";
    QTest::newRow("A5 waived by dispensation")
        << unpaid + QStringLiteral("; select fn_prosesstatusmahasiswa({mA}, 6, '2026/2027', 1, 1, 1)") << "mA"
        << "s101A" << false << "";
    QTest::newRow("A5 ignores an open UKV line")
        << QString(unpaid).replace(QStringLiteral("values (1,"), QStringLiteral("values (2,")) << "mA" << "s101A" << false
        << "";
    QTest::newRow("C1 other programme") << "" << "mC" << "s101A" << false << "JADWAL TIDAK SESUAI PROGRAM STUDI/PERIODE";
    // Asked for with the bypass, and still refused: a schedule of 2025/2026 does not match the
    // period passed to the call, and the bypass does not lift that check.
    QTest::newRow("C1 other period") << "" << "mA" << "s100A" << true << "JADWAL TIDAK SESUAI PROGRAM STUDI/PERIODE";
    QTest::newRow("C2 other class of the course") << mondayTaken << "mA" << "s101B" << false
                                                  << "MATAKULIAH KRS101 Dasar SUDAH DIAMBIL PADA PERIODE INI";
    // The setup opens a class of KRS101 with f_perkuliahan 2 in the same semester and registers
    // the student there. The regular class is then accepted, so the check for a course already
    // taken compares the kind of period as well as year and semester.
    QTest::newRow("C2 the course in the short lecture of the period")
        << QStringLiteral("insert into tbl_jadwal (f_matakuliah_id, f_progdi_id, f_daftarkelas_id, f_thakad, f_semester, "
                          "f_perkuliahan, f_kelas) select f_matakuliah_id, f_progdi_id, 1, '2026/2027', 1, 2, 'A' "
                          "from tbl_jadwal where f_jadwal_id = {s101A}; "
                          "insert into tbl_krs (f_mahasiswa_id, f_matakuliah_id, f_jadwal_id, f_thakad, f_semester, "
                          "f_perkuliahan) select {mA}, j.f_matakuliah_id, j.f_jadwal_id, j.f_thakad, j.f_semester, "
                          "j.f_perkuliahan from tbl_jadwal j join tbl_jadwal a on a.f_matakuliah_id = j.f_matakuliah_id "
                          "where a.f_jadwal_id = {s101A} and j.f_perkuliahan = 2 and j.f_thakad = '2026/2027'")
        << "mA" << "s101A" << false << "";
    // The student holds KRS105 and asks for KRU105; the two are linked in tbl_matakuliahidentik.
    // The answer names the course already held, not the one asked for.
    QTest::newRow("C2 identical course")
        << QStringLiteral("select fn_inputkrsmhs({mA}, {s105A}, '2026/2027', 1, 1, '', '')") << "mA" << "sU105A" << false
        << "MATAKULIAH KRS105 Agama SUDAH DIAMBIL PADA PERIODE INI";
    QTest::newRow("C3 prerequisite missing") << "" << "mA" << "s102A" << false
                                             << "PRASYARAT BELUM TERPENUHI: KRS100 MINIMAL C";
    QTest::newRow("C3 prerequisite too low") << pastGrade.arg(QStringLiteral("D")) << "mA" << "s102A" << false
                                             << "PRASYARAT BELUM TERPENUHI: KRS100 MINIMAL C";
    QTest::newRow("C3 prerequisite met") << pastGrade.arg(QStringLiteral("B")) << "mA" << "s102A" << false << "";
    QTest::newRow("C3 met by a transcript letter without KRS row")
        << QStringLiteral("insert into tbl_transkrip (f_mahasiswa_id, f_matakuliah_id, f_nilaihuruf, f_jenisnilai) "
                          "select {mA}, f_matakuliah_id, 'B', 4 from tbl_jadwal where f_jadwal_id = {s100A}")
        << "mA" << "s102A" << false << "";
    // With both sources present the better letter decides: D alone is refused above, D with a
    // transcript B is accepted. The on conflict branch covers a transcript row that is already
    // there for this course.
    QTest::newRow("C3 met by the better of a KRS D and a transcript B")
        << pastGrade.arg(QStringLiteral("D"))
               + QStringLiteral("; insert into tbl_transkrip (f_mahasiswa_id, f_matakuliah_id, f_nilaihuruf, f_jenisnilai) "
                                "select {mA}, f_matakuliah_id, 'B', 4 from tbl_jadwal where f_jadwal_id = {s100A} "
                                "on conflict (f_mahasiswa_id, f_matakuliah_id) do update set f_nilaihuruf = 'B', "
                                "f_jenisnilai = 4")
        << "mA" << "s102A" << false << "";
    QTest::newRow("C4 credit limit") << lowBand << "mA" << "s101A" << false << "SKS MELEBIHI BATAS: 0 + 3 > 2";
    QTest::newRow("C5 class full") << seatTaken << "mA" << "s103A" << false << "KELAS A Praktikum PENUH";
    // Both member classes have a capacity of 1. A seat taken in KRM105 leaves the one in KRS105
    // free, although the two share the host KRU105.
    QTest::newRow("C5 joint member has its own seats")
        << QStringLiteral("select fn_inputkrsmhs({mC}, {sM105A}, '2026/2027', 1, 1, '', '')") << "mA" << "s105A" << false
        << "";
    QTest::newRow("C6 clash") << mondayTaken << "mA" << "s104A" << false
                              << "JADWAL BENTROK DENGAN KRS101 KELAS A (SENIN 08:00-09:40)";
    // From here the calls go through the bypass. It lifts the window, the print status, the open
    // bill and the prerequisite; the student's status, the credit limit, the seats and the clash
    // still refuse.
    QTest::newRow("bypass skips A3") << closed << "mA" << "s101A" << true << "";
    QTest::newRow("bypass skips A4") << printed << "mA" << "s101A" << true << "";
    QTest::newRow("bypass skips A5") << unpaid << "mA" << "s101A" << true << "";
    QTest::newRow("bypass skips C3") << "" << "mA" << "s102A" << true << "";
    QTest::newRow("bypass keeps A1") << "update tbl_mahasiswa set f_statusaktif = 3 where f_mahasiswa_id = {mA}"
                                     << "mA" << "s101A" << true << "MAHASISWA BERSTATUS LULUS";
    QTest::newRow("bypass keeps C4") << lowBand << "mA" << "s101A" << true << "SKS MELEBIHI BATAS";
    QTest::newRow("bypass keeps C5") << seatTaken << "mA" << "s103A" << true << "KELAS A Praktikum PENUH";
    QTest::newRow("bypass keeps C6") << mondayTaken << "mA" << "s104A" << true << "JADWAL BENTROK DENGAN KRS101";
}

void TestKrsServer::admissionChecks()
{
    QFETCH(QString, setup);
    QFETCH(QString, student);
    QFETCH(QString, schedule);
    QFETCH(bool, bypass);
    QFETCH(QString, answer);
    if (!setup.isEmpty())
        exec(setup);
    // Counted before the call because some setups already register the student: with KRS101 A
    // taken, a refused KRS104 A must leave 1 row, a difference of 0.
    const QString before = q(QStringLiteral("select count(*) from tbl_krs where f_mahasiswa_id = {%1}").arg(student));
    const QString got = input(student, schedule, bypass);
    // An empty expectation is compared exactly, since each text starts with an empty one and
    // startsWith() would let a refusal pass.
    if (answer.isEmpty())
        QCOMPARE(got, QString());
    else
        QVERIFY2(got.startsWith(answer), qPrintable(got));
    const int added = q(QStringLiteral("select count(*) from tbl_krs where f_mahasiswa_id = {%1}").arg(student)).toInt() -
                      before.toInt();
    QCOMPARE(added, answer.isEmpty() ? 1 : 0);
    if (answer.isEmpty())  // an accepted registration makes the student registered in the period
        QCOMPARE(q(QStringLiteral("select fn_statusmahasiswa_kode({%1}, 7, %2)").arg(student, kPeriod)),
                 QStringLiteral("1"));
}

void TestKrsServer::canInsertAnswersForTheActivePeriod()
{
    QCOMPARE(q(QStringLiteral("select fn_caninsertkrs({mA})")), QString());
    exec(QStringLiteral("select fn_prosesstatusmahasiswa({mA}, 2, '2026/2027', 1, 1, 1)"));
    QCOMPARE(q(QStringLiteral("select fn_caninsertkrs({mA})")),
             QStringLiteral("KRS SUDAH DICETAK/DISAHKAN, MINTA PEMBUKAAN STATUS CETAK"));
    // A code of another period does not count.
    exec(QStringLiteral("select fn_prosesstatusmahasiswa({mB}, 1, '2025/2026', 2, 1, 1)"));
    QCOMPARE(q(QStringLiteral("select fn_caninsertkrs({mB})")), QString());
    // Another period's own schedule is refused as not active.
    QVERIFY(q(QStringLiteral("select fn_inputkrsmhs({mB}, {s100A}, '2025/2026', 2, 1, '', '')"))
                .startsWith(QStringLiteral("PERIODE 2025/2026 Genap Reguler BUKAN PERIODE AKTIF")));
}

// ---- repeats and the UKV line

void TestKrsServer::repeatedCallLeavesOneRowAndOneUkvLine()
{
    QCOMPARE(input(QStringLiteral("mA"), QStringLiteral("s101A")), QString());
    // The same class again is a success, not a course already taken, so a repeated call does no
    // harm. Another class of the course, as s101B in admissionChecks(), is refused.
    QCOMPARE(input(QStringLiteral("mA"), QStringLiteral("s101A")), QString());
    QCOMPARE(input(QStringLiteral("mA"), QStringLiteral("s101A"), true), QString());
    QCOMPARE(q(QStringLiteral("select count(*) from tbl_krs where f_mahasiswa_id = {mA}")), QStringLiteral("1"));
    // The tariff of KRS101 is in the line once; a repeat that added it again would show 300000:0.
    QCOMPARE(ukvLines(QStringLiteral("mA")), QStringLiteral("150000:0"));
    QCOMPARE(q(QStringLiteral("select f_username || '@' || f_komputer from tbl_krs where f_mahasiswa_id = {mA}")),
             QStringLiteral("tester@WS-KRS"));
}

void TestKrsServer::ukvLineFollowsInsertsDeletesAndTariffChanges()
{
    QCOMPARE(input(QStringLiteral("mA"), QStringLiteral("s101A")), QString());
    QCOMPARE(input(QStringLiteral("mA"), QStringLiteral("s103A")), QString());
    QCOMPARE(ukvLines(QStringLiteral("mA")), QStringLiteral("250000:0"));
    // The screens' plain tariff save moves the line too.
    exec(QStringLiteral("update tbl_krs set f_tarifukv = 50000 where f_jadwal_id = {s103A}"));
    // 150000 + 50000. The line follows the tariffs in tbl_krs, so a plain update that goes round
    // the registration functions must move it as well.
    QCOMPARE(ukvLines(QStringLiteral("mA")), QStringLiteral("200000:0"));
    // Paid: the line stays as it was; a new registration opens a line of the difference only.
    exec(QStringLiteral("update tbl_keuangan set f_statuslunas = 1 where f_mahasiswa_id = {mA} and f_jeniskeuangan_id = 2"));
    // A capacity of 0 sets no bound on the seats, so the call below is accepted. KRS105 costs
    // nothing in the fixture and needs a tariff before it can open a line.
    exec(QStringLiteral("update tbl_jadwal set f_kapasitas = 0 where f_jadwal_id = {s105A}; "
                        "update tbl_matakuliah set f_tarifmatakuliah = 80000 where f_kodemk = 'KRS105'"));
    QCOMPARE(input(QStringLiteral("mA"), QStringLiteral("s105A")), QString());
    // The tariffs now add up to 280000, of which 200000 is paid; the new line holds the remaining
    // 80000.
    QCOMPARE(ukvLines(QStringLiteral("mA")), QStringLiteral("200000:1,80000:0"));
    // Deleting brings the open line to what is left unpaid, never below 0, and keeps it.
    const QString krs = q(QStringLiteral("select f_krs_id from tbl_krs where f_jadwal_id = {s105A} and f_mahasiswa_id = {mA}"));
    // The doubled quotes put real quote marks into the user name, so the server receives 'ana'
    // with them and the log must hold ana.
    QCOMPARE(q(QStringLiteral("select fn_deletekrs(cint('%1'), '''ana''')").arg(krs)), QString());
    // 200000 of tariffs are left and 200000 are paid, so the open line falls to 0.
    QCOMPARE(ukvLines(QStringLiteral("mA")), QStringLiteral("200000:1,0:0"));
    // The log keeps the row whole, with the user given (its quotes dropped).
    QCOMPARE(q(QStringLiteral("select f_krs_id || ':' || f_tarifukv || ':' || f_userhapus || ':' || f_kodemk "
                              "from v_krsmhs_log where f_mahasiswa_id = {mA}")),
             krs + QStringLiteral(":80000:ana:KRS105"));
}

// ---- deletion

void TestKrsServer::deletionRefusesGradedAndPrintedRowsAndLogsTheRest_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("call");  // %1 the row's id
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("left");

    // arg() fills the id in when the case runs, since the row does not exist while the table of
    // cases is built.
    const QString byId = QStringLiteral("select fn_deletekrs(cint('%1'), '''tester''')");
    QTest::newRow("plain") << "" << byId << "" << 0;
    QTest::newRow("a letter") << "update tbl_krs set f_nilaihuruf = 'B'" << byId << "KRS SUDAH BERNILAI" << 1;
    QTest::newRow("a mark only") << "update tbl_krs set f_nilaiuts = 70" << byId << "KRS SUDAH BERNILAI" << 1;
    // A stored 0 counts as a mark: the refusal depends on a value being there, not on its being
    // above 0.
    QTest::newRow("a KBK score only") << "update tbl_krs set f_ujilain = 0" << byId << "KRS SUDAH BERNILAI" << 1;
    QTest::newRow("printed") << "select fn_prosesstatusmahasiswa({mA}, 1, '2026/2027', 1, 1, 1)" << byId
                             << "KRS SUDAH DICETAK/DISAHKAN, MINTA PEMBUKAAN STATUS CETAK" << 1;
    QTest::newRow("validated by staff") << "select fn_prosesstatusmahasiswa({mA}, 2, '2026/2027', 1, 1, 1)" << byId
                                        << "KRS SUDAH DICETAK/DISAHKAN, MINTA PEMBUKAAN STATUS CETAK" << 1;
    QTest::newRow("validated by the student") << "select fn_prosesstatusmahasiswa({mA}, 3, '2026/2027', 1, 1, 1)" << byId
                                              << "KRS SUDAH DICETAK/DISAHKAN, MINTA PEMBUKAAN STATUS CETAK" << 1;
    QTest::newRow("print reset") << "select fn_prosesstatusmahasiswa({mA}, 1, '2026/2027', 1, 1, 0)" << byId << "" << 0;
    // This row and the three after it each change one part of the refused print status, the year,
    // the semester, the kind of period or the student, and each must let the deletion through.
    QTest::newRow("printed in the year before") << "select fn_prosesstatusmahasiswa({mA}, 1, '2025/2026', 1, 1, 1)" << byId
                                                << "" << 0;
    QTest::newRow("printed in the other semester") << "select fn_prosesstatusmahasiswa({mA}, 1, '2026/2027', 2, 1, 1)"
                                                   << byId << "" << 0;
    QTest::newRow("printed for the short courses") << "select fn_prosesstatusmahasiswa({mA}, 1, '2026/2027', 1, 2, 1)"
                                                   << byId << "" << 0;
    QTest::newRow("printed for another student") << "select fn_prosesstatusmahasiswa({mB}, 1, '2026/2027', 1, 1, 1)"
                                                 << byId << "" << 0;
    QTest::newRow("dispensation is no print") << "select fn_prosesstatusmahasiswa({mA}, 6, '2026/2027', 1, 1, 1)" << byId
                                              << "" << 0;
    QTest::newRow("by student and schedule") << "" << "select fn_deletekrs(cint8('{mA}'), cint8('{s101A}'))" << "" << 0;
    // Schedule 0 is answered like a success, with an empty text, and the row stays.
    QTest::newRow("schedule 0 deletes nothing") << "" << "select fn_deletekrs(cint8('{mA}'), cint8('0'))" << "" << 1;
}

void TestKrsServer::deletionRefusesGradedAndPrintedRowsAndLogsTheRest()
{
    QFETCH(QString, setup);
    QFETCH(QString, call);
    QFETCH(QString, answer);
    QFETCH(int, left);
    // The row is made before the setup runs, because a print status set first would refuse the
    // registration.
    QCOMPARE(input(QStringLiteral("mA"), QStringLiteral("s101A")), QString());
    const QString krs = q(QStringLiteral("select f_krs_id from tbl_krs where f_mahasiswa_id = {mA}"));
    if (!setup.isEmpty())
        exec(setup);
    // The call with student and schedule has no %1, and arg() warns when there is nothing to
    // replace.
    QCOMPARE(q(call.contains(QLatin1String("%1")) ? call.arg(krs) : call), answer);
    QCOMPARE(q(QStringLiteral("select count(*) from tbl_krs where f_mahasiswa_id = {mA}")).toInt(), left);
    QCOMPARE(q(QStringLiteral("select count(*) from tbl_krs_log where f_mahasiswa_id = {mA}")).toInt(), 1 - left);
    // A deletion keeps the ledger line and brings it to 0; a refusal leaves the 150000 of KRS101.
    QCOMPARE(ukvLines(QStringLiteral("mA")), left ? QStringLiteral("150000:0") : QStringLiteral("0:0"));
}

// ---- the credit limit

void TestKrsServer::creditLimit_data()
{
    // The text holds two letters, the regular class first and the short one after the comma, so
    // ',A' grades the short class alone. With one graded course the average equals the weight of
    // its letter.
    QTest::addColumn<QString>("grades");  // letters of the regular and the short class before ('' none)
    QTest::addColumn<bool>("bands");
    QTest::addColumn<int>("limit");
    // Bands with a gap between 2.00 and 2.50: 1.00 -> 16, 2.50 -> 21, 3.00 -> 24.
    QTest::newRow("IPS 4.00") << "A," << true << 24;
    // The limit comes from the band with the highest lower bound that the average reaches: C+
    // gives 2.50 and with it 21.
    QTest::newRow("IPS on a lower bound") << "C+," << true << 21;
    // 3.00 ends one band and begins the next; the next one counts, 24 instead of 21.
    QTest::newRow("IPS on a bound two bands share") << "B," << true << 24;
    // C reaches no further than the band from 1.00, so the gap is filled by the band beneath it.
    QTest::newRow("IPS in a gap") << "C," << true << 16;
    // E reaches no lower bound at all, and the lowest band steps in instead of a limit of 0.
    QTest::newRow("IPS below every band") << "E," << true << 16;
    // A grade in the short class alone gives no average to look up, and the limit is 24.
    QTest::newRow("no earlier regular period") << ",A" << true << 24;
    QTest::newRow("a later short period does not count") << "C+,E" << true << 21;
    QTest::newRow("no bands") << "E," << false << 24;
}

void TestKrsServer::creditLimit()
{
    QFETCH(QString, grades);
    QFETCH(bool, bands);
    QFETCH(int, limit);
    exec(QStringLiteral("delete from tbl_maksimumsks where f_progdi_id = 1"));
    // The bands go in out of order, so the result cannot rest on the order of insertion.
    if (bands)
        exec(QStringLiteral("insert into tbl_maksimumsks (f_progdi_id, f_ipkmin, f_ipkmax, f_maksimumsks) values "
                            "(1, 3.00, 4.00, 24), (1, 1.00, 2.00, 16), (1, 2.50, 3.00, 21)"));
    // Each text has one comma, so the split gives two entries, an empty one included, matching the
    // two schedules by index.
    const QStringList letters = grades.split(QLatin1Char(','));
    const QStringList schedules = {QStringLiteral("s100A"), QStringLiteral("s100XS")};
    for (int i = 0; i < 2; ++i)
        if (!letters[i].isEmpty())
            exec(QStringLiteral("insert into tbl_krs (f_mahasiswa_id, f_matakuliah_id, f_jadwal_id, f_thakad, f_semester, "
                                "f_perkuliahan, f_nilaihuruf) select {mA}, f_matakuliah_id, f_jadwal_id, f_thakad, "
                                "f_semester, f_perkuliahan, '%1' from tbl_jadwal where f_jadwal_id = {%2}")
                     .arg(letters[i], schedules[i]));
    QCOMPARE(q(QStringLiteral("select fn_maxsks({mA}, 1)")).toInt(), limit);
    QCOMPARE(q(QStringLiteral("select fn_maxsksaktif({mA}, 1)")).toInt(), limit);
    // The limit is enforced as shown.
    exec(QStringLiteral("update tbl_matakuliah set f_sks = %1 where f_kodemk = 'KRS101' and f_kurikulum = 2031")
             .arg(limit + 1));
    // With no credits held yet, a course one credit above the limit is refused and one of exactly
    // the limit is accepted, so the bound itself is allowed.
    QVERIFY(input(QStringLiteral("mA"), QStringLiteral("s101A")).startsWith(QStringLiteral("SKS MELEBIHI BATAS")));
    exec(QStringLiteral("update tbl_matakuliah set f_sks = %1 where f_kodemk = 'KRS101' and f_kurikulum = 2031").arg(limit));
    QCOMPARE(input(QStringLiteral("mA"), QStringLiteral("s101A")), QString());
    QCOMPARE(q(QStringLiteral("select fn_skssemester({mA}, %1)").arg(kPeriod)).toInt(), limit);
}

// Only the period's own rows count against the limit: the same year's other semester and the
// same semester's short period are periods of their own.
void TestKrsServer::creditLimitCountsOnlyThePeriodsOwnRows()
{
    exec(QStringLiteral(
        "insert into tbl_jadwal (f_matakuliah_id, f_progdi_id, f_daftarkelas_id, f_thakad, f_semester, f_perkuliahan, "
        "f_kelas) select m.f_matakuliah_id, 1, 1, '2026/2027', v.semester, v.kind, 'A' from (values ('KRS102', 2, 1), "
        "('KRS104', 1, 2)) v (kode, semester, kind) join tbl_matakuliah m on m.f_kodemk = v.kode and m.f_kurikulum = 2031; "
        "insert into tbl_krs (f_mahasiswa_id, f_matakuliah_id, f_jadwal_id, f_thakad, f_semester, f_perkuliahan) "
        "select {mA}, f_matakuliah_id, f_jadwal_id, f_thakad, f_semester, f_perkuliahan from tbl_jadwal "
        "where (f_thakad, f_semester, f_perkuliahan) in (('2026/2027', 2, 1), ('2026/2027', 1, 2))"));
    // By now the student holds KRS102 in semester 2 and KRS104 in the short period. Had their 3
    // and 2 credits counted, the course sized to the full limit below would be refused.
    const int limit = q(QStringLiteral("select fn_maxsks({mA}, 1)")).toInt();
    // An unreadable answer turns into 0 in toInt(), which this catches before it is used as a
    // course size.
    QVERIFY(limit > 0);
    exec(QStringLiteral("update tbl_matakuliah set f_sks = %1 where f_kodemk = 'KRS101' and f_kurikulum = 2031").arg(limit));
    QCOMPARE(input(QStringLiteral("mA"), QStringLiteral("s101A")), QString());
    QCOMPARE(q(QStringLiteral("select fn_skssemester({mA}, %1)").arg(kPeriod)).toInt(), limit);
}

// Every student's limit, the template's and the fixture's, against the rule worked out in plain
// SQL, under scales and bands that differ from the template's.
void TestKrsServer::creditLimitEqualsPlainSql_data()
{
    QTest::addColumn<QString>("change");     // SQL run after the grades are in
    QTest::addColumn<QString>("programme");  // fn_maxsks's second argument
    // Equal results prove little if the students share one limit, so a case also states whether
    // the fixture's three differ. With programme 4's single band they are alike, at 20.
    QTest::addColumn<bool>("varied");        // the three fixture students get different limits
    QTest::newRow("as they are") << "" << "m.f_progdi_id" << true;
    QTest::newRow("no programme given") << "" << "null" << true;
    QTest::newRow("another programme's bands") << "" << "4" << false;
    QTest::newRow("programme without its own scale")
        << "delete from tbl_bobotnilai_progdi where f_progdi_id = 1" << "m.f_progdi_id" << true;
    QTest::newRow("a scale missing letters")
        << "delete from tbl_bobotnilai_progdi where f_progdi_id = 1 and f_nilaihuruf in ('B', 'C+')"
        << "m.f_progdi_id" << true;
    QTest::newRow("changed weights")
        << "update tbl_bobotnilai_progdi set f_nilaimutu = f_nilaimutu / 2; update tbl_nilaimutu set f_nilaimutu = "
           "f_nilaimutu / 2" << "m.f_progdi_id" << true;
    QTest::newRow("no credit bands") << "delete from tbl_maksimumsks" << "m.f_progdi_id" << false;
    QTest::newRow("one programme's bands only") << "delete from tbl_maksimumsks where f_progdi_id <> 1"
                                                << "m.f_progdi_id" << true;
    // Without letters there is no average; the students still differ, because programme 4 has a
    // band of 20 and programme 1 reaches 24.
    QTest::newRow("no graded period") << "update tbl_krs set f_nilaihuruf = ''" << "m.f_progdi_id" << true;
    QTest::newRow("a default scale missing letters")
        << "delete from tbl_bobotnilai_progdi where f_progdi_id = 1; delete from tbl_nilaimutu where f_kode in ('B', 'E')"
        << "m.f_progdi_id" << true;
    QTest::newRow("changed bands") << "update tbl_maksimumsks set f_maksimumsks = f_maksimumsks - 3 where f_progdi_id = 1"
                                   << "m.f_progdi_id" << true;
    // B over 2 credits and B- over 1 in the period before: an IPS of 2.9167 reaches a band from
    // 2.92 once rounded (cut off, it would stay in the band below).
    QTest::newRow("IPS rounded into a band")
        << "insert into tbl_matakuliah (f_kodemk, f_namamk, f_kurikulum, f_progdi_id, f_sks) values "
           "('KRS1R', 'Pembulatan', 2031, 1, 1); "
           "insert into tbl_jadwal (f_matakuliah_id, f_progdi_id, f_daftarkelas_id, f_thakad, f_semester, "
           "f_perkuliahan, f_kelas) select c.f_matakuliah_id, j.f_progdi_id, j.f_daftarkelas_id, j.f_thakad, "
           "j.f_semester, j.f_perkuliahan, j.f_kelas from tbl_matakuliah c, tbl_jadwal j "
           "where c.f_kodemk = 'KRS1R' and j.f_jadwal_id = {s100A}; "
           "insert into tbl_krs (f_mahasiswa_id, f_matakuliah_id, f_jadwal_id, f_thakad, f_semester, f_perkuliahan, "
           "f_nilaihuruf) select {mA}, j.f_matakuliah_id, j.f_jadwal_id, j.f_thakad, j.f_semester, j.f_perkuliahan, "
           "'B-' from tbl_jadwal j join tbl_matakuliah c using (f_matakuliah_id) where c.f_kodemk = 'KRS1R'; "
           "insert into tbl_maksimumsks (f_progdi_id, f_ipkmin, f_ipkmax, f_maksimumsks) values (1, 2.92, 3.00, 23)"
        << "m.f_progdi_id" << true;
    // Duplicates with different credits leave it open which band wins; the function and the plain
    // statement have to settle it alike.
    QTest::newRow("bands sharing a lower bound")
        << "insert into tbl_maksimumsks (f_progdi_id, f_ipkmin, f_ipkmax, f_maksimumsks) values "
           "(1, 2.50, 3.00, 23), (1, 1.00, 2.00, 15), (1, 1.00, 2.00, 17)" << "m.f_progdi_id" << true;
}

void TestKrsServer::creditLimitEqualsPlainSql()
{
    QFETCH(QString, change);
    QFETCH(QString, programme);
    QFETCH(bool, varied);
    // Fixes the bands of the two fixture programmes; the bands of the others stay as the template
    // has them, so the comparison also covers data that was not made for this test.
    exec(QStringLiteral("delete from tbl_maksimumsks where f_progdi_id in (1, 4); "
                        "insert into tbl_maksimumsks (f_progdi_id, f_ipkmin, f_ipkmax, f_maksimumsks) values "
                        "(1, 3.00, 4.00, 24), (1, 1.00, 2.00, 16), (1, 2.50, 3.00, 21), (4, 2.00, 4.00, 20)"));
    // The period before the active one: B, C+ and E; the C+ student also has a later short class.
    const QStringList rows = {QStringLiteral("mA,s100A,B"), QStringLiteral("mB,s100A,C+"),
                              QStringLiteral("mB,s100XS,A"), QStringLiteral("mC,s100A,E")};
    // An entry names student, schedule and letter. arg() places them by number, so the letter,
    // third in the entry, comes before the schedule in the statement.
    for (const QString &row : rows) {
        const QStringList f = row.split(QLatin1Char(','));
        exec(QStringLiteral("insert into tbl_krs (f_mahasiswa_id, f_matakuliah_id, f_jadwal_id, f_thakad, f_semester, "
                            "f_perkuliahan, f_nilaihuruf) select {%1}, f_matakuliah_id, f_jadwal_id, f_thakad, "
                            "f_semester, f_perkuliahan, '%3' from tbl_jadwal where f_jadwal_id = {%2}")
                 .arg(f[0], f[1], f[2]));
    }
    // After the grades, because one change blanks the letters and another adds a second graded
    // course to the same period.
    if (!change.isEmpty())
        exec(change);
    const QString all = QStringLiteral("true");
    const QString fn = limitsOf(testsupport::creditLimitsSql(programme, all));
    // Three commas mean at least four students, so more than the fixture's own are compared and
    // two empty results cannot pass as equal.
    QVERIFY(fn.count(QLatin1Char(',')) >= 3);
    QCOMPARE(fn, limitsOf(testsupport::plainCreditLimitsSql(programme, all)));
    const QString ours = QStringLiteral("m.f_mahasiswa_id in ({mA}, {mB}, {mC})");
    QCOMPARE(q(QStringLiteral("select count(distinct t.lim) from (%1) t (id, lim)")
                   .arg(testsupport::creditLimitsSql(programme, ours))).toInt() > 1, varied);
}

// A writer's new weights count for it at once and for everyone else once it commits; a second
// writer of the scale and bands meanwhile waits for it, then counts both writers' changes. Both
// write as the program does.
void TestKrsServer::scaleAndBandChangesCountOnceCommitted()
{
    exec(QStringLiteral("insert into tbl_krs (f_mahasiswa_id, f_matakuliah_id, f_jadwal_id, f_thakad, f_semester, "
                        "f_perkuliahan, f_nilaihuruf) select {mA}, f_matakuliah_id, f_jadwal_id, f_thakad, f_semester, "
                        "f_perkuliahan, 'B' from tbl_jadwal where f_jadwal_id = {s100A}"));
    exec(QStringLiteral("delete from tbl_maksimumsks where f_progdi_id = 1; "
                        "insert into tbl_maksimumsks (f_progdi_id, f_ipkmin, f_ipkmax, f_maksimumsks) values "
                        "(1, 0.00, 2.00, 18), (1, 2.00, 3.00, 20), (1, 3.00, 4.00, 24)"));
    const QString limit = expand(QStringLiteral("select fn_maxsks({mA}, null)"));
    QCOMPARE(q(limit), QStringLiteral("24"));  // B, 3.00
    using testsupport::TestDatabase;
    // Two sessions of the program's own database user, because an open transaction hides its
    // changes from other sessions but not from itself.
    testsupport::RawConnection a(db->name(), TestDatabase::appUser(), TestDatabase::appPassword());
    testsupport::RawConnection b(db->name(), TestDatabase::appUser(), TestDatabase::appPassword());
    a.run(QStringLiteral("begin"));
    a.run(QStringLiteral("update tbl_bobotnilai_progdi set f_nilaimutu = 2.00 where f_progdi_id = 1 and f_nilaihuruf = 'B'"));
    // With B at 2.00 the average drops into the band from 2.00, which allows 20. The writer sees
    // this at once, while db still reads 24.
    QCOMPARE(a.run(limit), QStringLiteral("20"));
    QCOMPARE(q(limit), QStringLiteral("24"));
    b.run(QStringLiteral("begin"));
    // Another programme's scale: the scales' own triggers keep the two writers apart otherwise.
    b.send(QStringLiteral("insert into tbl_bobotnilai_progdi (f_progdi_id, f_nilaihuruf, f_nilaimutu, f_batasbawah, "
                          "f_batasatas) values (4, 'A', 3.60, 85, 100) on conflict (f_progdi_id, f_nilaihuruf) "
                          "do update set f_nilaimutu = excluded.f_nilaimutu; "
                          "update tbl_maksimumsks set f_maksimumsks = f_maksimumsks + 1 where f_progdi_id = 1"));
    // The commit waits until the server reports the second writer as blocked; otherwise the two
    // might simply run one after the other and the case would prove nothing.
    testsupport::waitUntilWaiting([this](const QString &sql) { return q(sql); }, b.pid());
    a.run(QStringLiteral("commit"));
    QCOMPARE(q(limit), QStringLiteral("20"));
    b.result();
    // 21 is the 20 that follows from the first writer's weight plus the 1 this writer added, so it
    // went on with the committed scale and not with the one from before its wait.
    QCOMPARE(b.run(limit), QStringLiteral("21"));
    QCOMPARE(q(limit), QStringLiteral("20"));
    b.run(QStringLiteral("commit"));
    QCOMPARE(q(limit), QStringLiteral("21"));
    // Reads the points themselves: 3.60 comes from the second writer and 2.00 from the first, so
    // neither change was lost when the points were made anew.
    QCOMPARE(q(QStringLiteral("select ruv_skala.fn_nilaimutu('A', 4) || ' ' || ruv_skala.fn_nilaimutu('B', 1)")),
             QStringLiteral("3.60 2.00"));
    const QString all = QStringLiteral("true");
    QCOMPARE(limitsOf(testsupport::creditLimitsSql(QStringLiteral("null"), all)),
             limitsOf(testsupport::plainCreditLimitsSql(QStringLiteral("null"), all)));
}

// A case that changes the scale leaves the next case the template's scale: the rows go back,
// and so must the points generated from them.
void TestKrsServer::aChangedScaleEndsWithItsCase_data()
{
    // The rows run in this order and the second depends on it: it changes nothing and checks what
    // the first one left behind.
    QTest::addColumn<bool>("change");
    QTest::newRow("weights halved") << true;
    QTest::newRow("the case after it") << false;
}

void TestKrsServer::aChangedScaleEndsWithItsCase()
{
    QFETCH(bool, change);
    exec(QStringLiteral("insert into tbl_krs (f_mahasiswa_id, f_matakuliah_id, f_jadwal_id, f_thakad, f_semester, "
                        "f_perkuliahan, f_nilaihuruf) select {mA}, f_matakuliah_id, f_jadwal_id, f_thakad, f_semester, "
                        "f_perkuliahan, 'A' from tbl_jadwal where f_jadwal_id = {s100A}"));
    const QString limit = expand(QStringLiteral("select fn_maxsks({mA}, null)"));
    const QString before = q(limit);
    if (change) {
        // A quarter of the weight brings an A from 4.00 to 1.00, far enough to land in a lower
        // band. A limit that did not move would mean the change had not reached the function.
        exec(QStringLiteral("update tbl_bobotnilai_progdi set f_nilaimutu = f_nilaimutu / 4; "
                            "update tbl_nilaimutu set f_nilaimutu = f_nilaimutu / 4"));
        QVERIFY(q(limit) != before);
    }
    const QString all = QStringLiteral("true");
    // Runs in both cases. If points from the earlier case survived, the function would count with
    // them while the plain statement reads the restored rows, and the two would differ.
    QCOMPARE(limitsOf(testsupport::creditLimitsSql(QStringLiteral("null"), all)),
             limitsOf(testsupport::plainCreditLimitsSql(QStringLiteral("null"), all)));
}

// ---- opening windows

void TestKrsServer::openingWindowAroundTheServersClock_data()
{
    QTest::addColumn<QString>("window");  // dates and hours, as SQL expressions
    QTest::addColumn<bool>("open");
    // A minute on either side leaves time for the check to run; the midnight guard in the test
    // keeps its two limits further off than that minute.
    QTest::newRow("inside") << "current_date, current_date, localtime - interval '1 minute', localtime + interval '1 minute'"
                            << true;
    QTest::newRow("after the closing hour")
        << "current_date - 1, current_date + 1, time '00:00', localtime - interval '1 minute'" << false;
    // The hours cover the whole day in this case and the next, so the date alone refuses.
    QTest::newRow("before the first day") << "current_date + 1, current_date + 7, time '00:00', time '23:59'" << false;
    QTest::newRow("after the last day") << "current_date - 7, current_date - 1, time '00:00', time '23:59'" << false;
}

void TestKrsServer::openingWindowAroundTheServersClock()
{
    QFETCH(QString, window);
    QFETCH(bool, open);
    // Near midnight the minutes around now would wrap past the day.
    if (q(QStringLiteral("select localtime between time '00:02' and time '23:57'")) != QStringLiteral("t"))
        QSKIP("too close to midnight for an hour window around now");
    exec(QStringLiteral("update tbl_pembukaankrs set (f_tglmulai, f_tglselesai, f_jammulai, f_jamselesai) = (%1) "
                        "where f_angkatan = 2031 and f_progdi_id = 1").arg(window));
    const QString answer = q(QStringLiteral("select fn_caninsertkrs({mA})"));
    if (open) {
        QCOMPARE(answer, QString());
    } else {
        // The hours depend on the clock, so the expected text is built from the stored row instead
        // of being written out. It repeats the row's dates and minutes, dropping the seconds.
        const QString expected = q(QStringLiteral(
            "select 'MASA PENGISIAN KRS ANGKATAN 2031: ' || to_char(f_tglmulai, 'DD/MM/YYYY') || ' S/D ' || "
            "to_char(f_tglselesai, 'DD/MM/YYYY') || ' PUKUL ' || to_char(f_jammulai, 'HH24:MI') || '-' || "
            "to_char(f_jamselesai, 'HH24:MI') from tbl_pembukaankrs where f_angkatan = 2031 and f_progdi_id = 1"));
        QCOMPARE(answer, expected);
    }
}

void TestKrsServer::openingWindowsAreStoredWholeAndNeverInverted()
{
    const QString call = QStringLiteral("select fn_prosespembukaankrs('1', 'A', '2031', '%1', '%2', '%3', '%4', cint2('1'))");
    QCOMPARE(q(call.arg(QStringLiteral("01/08/2026"), QStringLiteral("15/08/2026"), QStringLiteral("07:45"),
                        QStringLiteral("16:00"))),
             QString());
    QCOMPARE(q(QStringLiteral("select f_tglmulai || ' ' || f_tglselesai || ' ' || f_jammulai || ' ' || f_jamselesai "
                              "from tbl_pembukaankrs where f_angkatan = 2031 and f_progdi_id = 1")),
             QStringLiteral("2026-08-01 2026-08-15 07:45:00 16:00:00"));
    // The opening day is one day after the closing day. The stored window is read again after the
    // three refusals, so none of them may have touched it.
    QCOMPARE(q(call.arg(QStringLiteral("16/08/2026"), QStringLiteral("15/08/2026"), QStringLiteral("07:45"),
                        QStringLiteral("16:00"))),
             QStringLiteral("TANGGAL PEMBUKAAN KRS SALAH"));
    // Hours are compared apart from the dates: 16:00 to 08:00 is refused even though the window
    // spans two weeks.
    QCOMPARE(q(call.arg(QStringLiteral("01/08/2026"), QStringLiteral("15/08/2026"), QStringLiteral("16:00"),
                        QStringLiteral("08:00"))),
             QStringLiteral("JAM PEMBUKAAN KRS SALAH"));
    // A day that does not exist comes back as an answer of its own, not as a database error the
    // caller would have to catch.
    QCOMPARE(q(call.arg(QStringLiteral("31/02/2026"), QStringLiteral("15/08/2026"), QStringLiteral("07:00"),
                        QStringLiteral("08:00"))),
             QStringLiteral("TANGGAL ATAU JAM PEMBUKAAN KRS TIDAK SAH"));
    QCOMPARE(q(QStringLiteral("select f_tglmulai from tbl_pembukaankrs where f_angkatan = 2031 and f_progdi_id = 1")),
             QStringLiteral("2026-08-01"));
    // Written past the function, an inverted window is refused by the table itself.
    QVERIFY_THROWS_EXCEPTION(std::exception,
                             exec(QStringLiteral("update tbl_pembukaankrs set f_jamselesai = time '06:00' "
                                                 "where f_angkatan = 2031 and f_progdi_id = 1")));
    QVERIFY_THROWS_EXCEPTION(std::exception,
                             exec(QStringLiteral("update tbl_pembukaankrs set f_tglselesai = date '2026-07-01' "
                                                 "where f_angkatan = 2031 and f_progdi_id = 1")));
    // Bands keep their bounds exact and within a GPA.
    QVERIFY_THROWS_EXCEPTION(std::exception,
                             exec(QStringLiteral("insert into tbl_maksimumsks (f_progdi_id, f_ipkmin, f_ipkmax, "
                                                 "f_maksimumsks) values (1, 5, 4, 20)")));
}

void TestKrsServer::courseAndPeriodAreTheSchedules()
{
    // A KRS row naming another course or period than its schedule's is refused.
    QVERIFY_THROWS_EXCEPTION(std::exception,
                             exec(QStringLiteral("insert into tbl_krs (f_mahasiswa_id, f_matakuliah_id, f_jadwal_id, "
                                                 "f_thakad, f_semester, f_perkuliahan) select {mA}, f_matakuliah_id, "
                                                 "{s101A}, '2026/2027', 1, 1 from tbl_matakuliah where f_kodemk = 'KRS103'")));
    QVERIFY_THROWS_EXCEPTION(std::exception,
                             exec(QStringLiteral("insert into tbl_krs (f_mahasiswa_id, f_matakuliah_id, f_jadwal_id, "
                                                 "f_thakad, f_semester, f_perkuliahan) select {mA}, f_matakuliah_id, "
                                                 "{s101A}, '2027/2028', 1, 1 from tbl_jadwal where f_jadwal_id = {s101A}")));
    // The participant count reads the rows; a member's rows are its own and its host's total.
    QCOMPARE(input(QStringLiteral("mA"), QStringLiteral("s105A")), QString());
    QCOMPARE(input(QStringLiteral("mC"), QStringLiteral("sM105A")), QString());
    // The table refuses a negative tariff. The two registrations above matter here, because an
    // update that meets no row would raise nothing.
    QVERIFY_THROWS_EXCEPTION(std::exception, exec(QStringLiteral("update tbl_krs set f_tarifukv = -1")));
    // One row in the member class itself; the host counts those of both members, KRS105 and
    // KRM105, and comes to 2.
    QCOMPARE(q(QStringLiteral("select fn_pesertajadwalreal({s105A}) || ',' || fn_pesertajadwal({sU105A})")),
             QStringLiteral("1,2"));
    QCOMPARE(q(QStringLiteral("select f_nim || ':' || f_kodemk from v_krsmhs where f_jadwal_id = {s105A}")),
             QStringLiteral("KRSUJI01:KRS105"));
}

// ---- two connections at once

void TestKrsServer::racingConnections_data()
{
    QTest::addColumn<QString>("first");   // student and schedule of the call held open
    QTest::addColumn<QString>("second");  // the call that waits
    QTest::addColumn<QString>("answer");  // the waiting call's answer
    QTest::addColumn<QString>("rows");    // rows of the two students afterwards
    QTest::newRow("last seat") << "mB,s103A" << "mA,s103A" << "KELAS A Praktikum PENUH" << "1";
    // Waiting does not change the rule for repeats: the second call is accepted and adds no row.
    QTest::newRow("one student and class twice") << "mA,s101A" << "mA,s101A" << "" << "1";
    QTest::newRow("two classes of one course") << "mA,s101A" << "mA,s101B"
                                               << "MATAKULIAH KRS101 Dasar SUDAH DIAMBIL PADA PERIODE INI" << "1";
}

void TestKrsServer::racingConnections()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, answer);
    QFETCH(QString, rows);
    const auto call = [this](const QString &pair) {
        const QStringList p = pair.split(QLatin1Char(','));
        return expand(QStringLiteral("select fn_inputkrsmhs({%1}, {%2}, %3, 'WS', 'race')").arg(p[0], p[1], kPeriod));
    };
    testsupport::RawConnection a(db->name()), b(db->name());
    a.run(QStringLiteral("begin"));
    // Accepted but not committed: its locks are held and its row is invisible to others until the
    // commit below.
    QCOMPARE(a.run(call(first)), QString());
    // send() returns without the answer. Waiting for it here would stall the test, since the
    // commit that frees the call comes from this same thread.
    b.send(call(second));
    // The second call waits on the first one's locks ...
    testsupport::waitUntilWaiting([this](const QString &sql) { return q(sql); }, b.pid());
    // ... and once it commits, sees its row.
    a.run(QStringLiteral("commit"));
    QCOMPARE(b.result(), answer);
    QCOMPARE(q(QStringLiteral("select count(*) from tbl_krs where f_mahasiswa_id in ({mA}, {mB})")), rows);
    // Open UKV lines must match the rows in number. Both courses used have a tariff, so a second
    // student who was refused the last seat but charged all the same would show as an extra line.
    QCOMPARE(q(QStringLiteral("select count(*) from tbl_keuangan where f_jeniskeuangan_id = 2 and f_statuslunas = 0 "
                              "and f_mahasiswa_id in ({mA}, {mB})")),
             rows);
}

QTEST_MAIN(TestKrsServer)
// The program's connection limits end a registration that waits on the ledger (another
// workstation holds it): the call is undone whole, its KRS row included.
void TestKrsServer::aCallEndedByAWaitLimitLeavesNoRows_data()
{
    QTest::addColumn<int>("lockSeconds");
    QTest::addColumn<int>("statementSeconds");
    QTest::addColumn<QString>("state");
    // The lock limit of 1 second ends the wait long before the statement limit, with 55P03,
    // PostgreSQL's code for a lock not obtained.
    QTest::newRow("lock timeout") << 1 << 120 << "55P03";
    // A lock limit of 0 switches that limit off, which leaves the statement limit to cancel the
    // call, with 57014.
    QTest::newRow("statement timeout") << 0 << 1 << "57014";
}

void TestKrsServer::aCallEndedByAWaitLimitLeavesNoRows()
{
    QFETCH(int, lockSeconds);
    QFETCH(int, statementSeconds);
    QFETCH(QString, state);
    TDM dm;
    db->configure(&dm);
    dm.ZDBConn->lockTimeoutSeconds = lockSeconds;
    dm.ZDBConn->statementTimeoutSeconds = statementSeconds;
    auto call = [&] {
        // The guard lives as long as one call and goes out of scope when open() throws too, so the
        // same query object can serve the second call.
        ClosingQuery closing{dm.ZQueryRs};
        dm.ZQueryRs->setSql(expand(QStringLiteral("select fn_inputkrsmhs({mA}, {s101A}, %1, 'WS-KRS', 'tester')").arg(kPeriod)));
        dm.ZQueryRs->open();
        return dm.ZQueryRs->field(0).asString();
    };

    testsupport::RawConnection other(db->name());
    other.run(QStringLiteral("begin"));
    // An insert into the ledger conflicts with this mode and waits; a plain read does not, which
    // lets ukvLines() look while the lock is still held.
    other.run(QStringLiteral("lock table tbl_keuangan in exclusive mode"));  // others may read it
    try {
        call();
        QFAIL("the call went through a locked ledger");
    } catch (const plat::DbError &e) {
        QCOMPARE(e.sqlState(), state);
    }
    // Checked with the lock still in place: the registration had got as far as the ledger, and
    // neither its row nor a line remains.
    QCOMPARE(q(QStringLiteral("select count(*) from tbl_krs where f_mahasiswa_id = {mA}")), QStringLiteral("0"));
    QCOMPARE(ukvLines(QStringLiteral("mA")), QString());

    // Unhindered, the same call writes both.
    other.run(QStringLiteral("rollback"));
    QCOMPARE(call(), QString());
    QCOMPARE(q(QStringLiteral("select count(*) from tbl_krs where f_mahasiswa_id = {mA}")), QStringLiteral("1"));
    QVERIFY(!ukvLines(QStringLiteral("mA")).isEmpty());
}

// ---- two writers at once

void TestKrsServer::twoWritersAsOneAfterTheOther_data()
{
    // Each pair shares a student, a class or a seat; {kA101} etc. are mA's KRS rows, {slot} the
    // UTS slot of KRS101 A with one room, {room} that room. Both orders of every pair.
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("first");   // held open until the second waits or is done
    QTest::addColumn<QString>("second");
    const QString input = QStringLiteral("select fn_inputkrsmhs({%1}, {%2}, %3, 'WS', 'race')");
    const auto in = [&input](const char *m, const char *s) { return input.arg(QLatin1String(m), QLatin1String(s), kPeriod); };
    // One band sets the limit to 4. KRS101 with 3 credits and KRS104 with 2 each fit alone but not
    // together, so whichever comes second is refused.
    const QString limit4 = QStringLiteral("delete from tbl_maksimumsks where f_progdi_id = 1; insert into tbl_maksimumsks "
                                          "(f_progdi_id, f_ipkmin, f_ipkmax, f_maksimumsks) values (1, 0, 4, 4)");
    const QString has101 = in("mA", "s101A");
    const QString has104 = in("mA", "s104A");
    // Runs in the setup of the grade pairs, ahead of both writers, so neither of them is the first
    // to touch the weights of the class.
    const QString weights = QStringLiteral("select fn_cekbobotnilai({s101A})");
    // max(f_jadwalujian_id) picks the exam slot inserted by the statement just before it. The date
    // is a week ahead of the current day, and the lowest room id is taken, the same one that
    // {room} resolves to.
    const QString slot = QStringLiteral(
        "insert into tbl_jadwalujian (f_jadwal_id, f_jenisujian_id, f_tglujian, f_jammulai, f_jamselesai) values "
        "({s101A}, 1, current_date + 7, '08:00', '10:00'); insert into tbl_jadwalujianruang (f_jadwalujian_id, "
        "f_ruang_id) select max(f_jadwalujian_id), (select min(f_ruang_id) from tbl_ruang) from tbl_jadwalujian");
    // kPeriod fills %1 now and leaves %2 for the amount: arg() replaces the lowest marker still
    // present, so a later charge.arg() lands on %2.
    const QString charge = QStringLiteral("select fn_prosesinputkrsukv({mA}, {kA101}, %1, '%2', 'WS', 'race')").arg(kPeriod);
    const QString grade = QStringLiteral("select fn_prosesinputnilai({kA101}, 10, 0, 0, %1, 0, 'race', 'WS')");
    const QString seat = QStringLiteral("update tbl_krs set f_nodudukuts = %1, f_ruanguts = {room} where f_krs_id = {%2}");
    const QString uasSlot = QString(slot).replace(QStringLiteral("({s101A}, 1,"), QStringLiteral("({s101A}, 2,"));
    const QString uasSeat = QStringLiteral("update tbl_krs set f_nodudukuas = %1, f_ruanguas = {room} where f_krs_id = {%2}");
    // One race before it is doubled: the name, what must exist first, and the two writers. The
    // writers keep names such as {kA101} unresolved, as the rows behind them exist only once the
    // setup has run.
    struct Pair {
        const char *name;
        QString setup, a, b;
    };
    // For some pairs the order decides the answer. At a limit of 4 with KRS101 held, a drop first
    // makes room for KRS104, while an input first is refused at 3 + 2 > 4 and the drop follows.
    const QList<Pair> pairs = {
        // KRS: the credit limit, the last seat, the print flag, a bill, the UKV line.
        {"two classes past the limit", limit4, has101, has104},
        {"a drop and an input at the limit", limit4 + QStringLiteral("; ") + has101,
         QStringLiteral("select fn_deletekrs({mA}, {s101A})"), has104},
        {"the last seat", QString(), in("mA", "s103A"), in("mB", "s103A")},
        {"a print and an input", QString(),
         QStringLiteral("select fn_prosesstatusmahasiswa({mA}, 1, %1, 1, 'race', 'WS')").arg(kPeriod), has101},
        {"a bill posted and an input", QString(),
         QStringLiteral("select fn_postingtagihanukt({mA}, '2026/2027', 1, 1, 500000, 'race', 'WS')"), has101},
        {"an input and a UKV charge", has101, has104, charge.arg(QStringLiteral("300000"))},
        {"a drop and a UKV charge", has101 + QStringLiteral("; ") + has104,
         QStringLiteral("select fn_deletekrs({mA}, {s104A})"), charge.arg(QStringLiteral("275000"))},
        {"two UKV charges", has101 + QStringLiteral("; ") + has104, charge.arg(QStringLiteral("100000")),
         QStringLiteral("select fn_prosesinputkrsukv({mA}, {kA104}, %1, '200000', 'WS', 'race')").arg(kPeriod)},
        // Grades: the row a save writes, its class's weights, the scale its letter is read on.
        {"a grade and a drop", has101 + QStringLiteral("; ") + weights, grade.arg(QStringLiteral("80")),
         QStringLiteral("select fn_deletekrs({mA}, {s101A})")},
        {"a grade and new weights", has101 + QStringLiteral("; ") + weights, grade.arg(QStringLiteral("72")),
         QStringLiteral("select fn_prosesbobotnilai({s101A}, 14, 30, 0, 0, 70, 'race', 'WS'); select "
                        "fn_updatenilaiakhir({s101A})")},
        {"a grade and the scale", has101 + QStringLiteral("; ") + weights, grade.arg(QStringLiteral("90")),
         QStringLiteral("update tbl_bobotnilai_progdi set f_nilaimutu = 3.80 where f_progdi_id = 1 and f_nilaihuruf = 'A'")},
        {"two grades of one student", has101 + QStringLiteral("; ") + has104 + QStringLiteral("; ") + weights +
                                          QStringLiteral("; select fn_cekbobotnilai({s104A})"),
         grade.arg(QStringLiteral("90")), QStringLiteral("select fn_prosesinputnilai({kA104}, 10, 0, 0, 60, 0, 'race', 'WS')")},
        // Exam seats: a seat written from a range, and the room or the row it is in going.
        {"a seat and its room removed", has101 + QStringLiteral("; ") + slot, seat.arg(QStringLiteral("7"), QStringLiteral("kA101")),
         QStringLiteral("delete from tbl_jadwalujianruang where f_jadwalujian_id = {slot}")},
        {"a seat and a drop", has101 + QStringLiteral("; ") + slot, seat.arg(QStringLiteral("7"), QStringLiteral("kA101")),
         QStringLiteral("select fn_deletekrs({mA}, {s101A})")},
        {"a seat and the room's range moved", has101 + QStringLiteral("; ") + slot,
         seat.arg(QStringLiteral("7"), QStringLiteral("kA101")),
         QStringLiteral("update tbl_jadwalujianruang set f_nodudukawal = 1, f_nodudukakhir = 9, f_nomulaiduduk = 3 where "
                        "f_jadwalujian_id = {slot}")},
        {"a UAS seat and its room removed", has101 + QStringLiteral("; ") + uasSlot,
         uasSeat.arg(QStringLiteral("7"), QStringLiteral("kA101")),
         QStringLiteral("delete from tbl_jadwalujianruang where f_jadwalujian_id = {slot}")},
        {"a UAS seat and the room's range moved", has101 + QStringLiteral("; ") + uasSlot,
         uasSeat.arg(QStringLiteral("7"), QStringLiteral("kA101")),
         QStringLiteral("update tbl_jadwalujianruang set f_nodudukawal = 1, f_nodudukakhir = 9, f_nomulaiduduk = 3 where "
                        "f_jadwalujian_id = {slot}")},
    };
    // Which writer holds its transaction open matters, so a pair becomes two cases with the
    // writers exchanged over the same setup.
    for (const Pair &p : pairs) {
        QTest::newRow((QByteArray(p.name) + ", as listed").constData()) << p.setup << p.a << p.b;
        QTest::newRow((QByteArray(p.name) + ", the other first").constData()) << p.setup << p.b << p.a;
    }
}

void TestKrsServer::twoWritersAsOneAfterTheOther()
{
    QFETCH(QString, setup);
    QFETCH(QString, first);
    QFETCH(QString, second);
    using testsupport::TestDatabase;
    // The same fixture twice: the writers at once here, one after the other there.
    TestDatabase serialDb;
    const QHash<QString, QString> serialIds = krsServerFixture(serialDb);
    const auto named = [](const TestDatabase &on, QHash<QString, QString> names, const QString &sql) {
        // names is a copy, so the additions end with the call. coalesce() gives 0 when the row
        // does not exist, as while the setup itself is being named, which keeps a statement using
        // the name valid SQL that matches nothing.
        names[QStringLiteral("kA101")] = on.scalar(testsupport::expandNames(
            QStringLiteral("select coalesce(max(f_krs_id), 0) from tbl_krs where f_mahasiswa_id = {mA} and f_jadwal_id = {s101A}"), names));
        names[QStringLiteral("kA104")] = on.scalar(testsupport::expandNames(
            QStringLiteral("select coalesce(max(f_krs_id), 0) from tbl_krs where f_mahasiswa_id = {mA} and f_jadwal_id = {s104A}"), names));
        names[QStringLiteral("slot")] = on.scalar(QStringLiteral("select coalesce(max(f_jadwalujian_id), 0) from tbl_jadwalujian"));
        names[QStringLiteral("room")] = on.scalar(QStringLiteral("select min(f_ruang_id) from tbl_ruang"));
        return testsupport::expandNames(sql, names);
    };
    // What the two writers leave of the two students: KRS rows with marks and seats, the log,
    // ledger lines, flags and history, the kept numbers, the slot's rooms.
    const auto state = [&named](const TestDatabase &on, const QHash<QString, QString> &names) {
        // One text for everything compared, with the students' rows sorted. KRS rows appear by
        // course and class, not by f_krs_id, and the log by its number of rows. concat_ws() skips
        // nulls, so a mark that is null takes no place in its row.
        return on.scalar(named(on, names, QStringLiteral(
            "select concat_ws(' / ', (select string_agg(concat_ws('|', k.f_mahasiswa_id, c.f_kodemk || j.f_kelas, "
            "k.f_nilaihuruf, k.f_totalnilai, k.f_tarifukv, k.f_nodudukuts, k.f_ruanguts, k.f_nodudukuas, k.f_ruanguas), ',' order by k.f_mahasiswa_id, "
            "c.f_kodemk, j.f_kelas) from tbl_krs k join tbl_jadwal j using (f_jadwal_id) join tbl_matakuliah c on "
            "c.f_matakuliah_id = j.f_matakuliah_id where k.f_mahasiswa_id in ({mA}, {mB})), (select count(*) from tbl_krs_log where f_mahasiswa_id in ({mA}, {mB})), "
            "(select string_agg(concat_ws('|', f_mahasiswa_id, f_jeniskeuangan_id, f_tahap, f_nilaisaldo, f_statuslunas), "
            "',' order by f_mahasiswa_id, f_jeniskeuangan_id, f_tahap) from tbl_keuangan where f_mahasiswa_id in ({mA}, "
            "{mB})), (select string_agg(concat_ws('|', f_mahasiswa_id, f_kode, f_nilai), ',' order by f_mahasiswa_id, "
            "f_kode) from tbl_statusmahasiswaperiode where f_mahasiswa_id in ({mA}, {mB})), (select "
            "string_agg(concat_ws('|', f_mahasiswa_id, f_thakad, f_semester, f_registrasi), ',' order by f_mahasiswa_id, "
            "f_thakad, f_semester) from tbl_mahasiswahistori where f_mahasiswa_id in ({mA}, {mB})), (select "
            "string_agg(concat_ws('|', f_ipk, f_skstempuh, \"f_countMK\"), ',' order by f_mahasiswa_id) from tbl_mahasiswa "
            "where f_mahasiswa_id in ({mA}, {mB})), (select string_agg(concat_ws('|', f_nodudukawal, f_nodudukakhir, "
            "f_nomulaiduduk), ',') from tbl_jadwalujianruang where f_jadwalujian_id = {slot}))")));
    };
    const auto answer = [](testsupport::RawConnection &c) {
        // A refusal by the table is a result to compare as well, so the exception becomes text.
        // Just the first line is kept; further lines may carry details that differ between the
        // runs.
        try {
            return c.result();
        } catch (const std::runtime_error &e) {
            return QStringLiteral("ERROR: ") + QString::fromUtf8(e.what()).section(QLatin1Char('\n'), 0, 0);
        }
    };
    if (!setup.isEmpty()) {
        db->exec(named(*db, ids, setup));
        serialDb.exec(named(serialDb, serialIds, setup));
    }
    // Both databases must stand alike before the writers start, or a difference at the end would
    // say nothing about them.
    QCOMPARE(state(*db, ids), state(serialDb, serialIds));
    // Both writers named before either runs, alike on both databases.
    const QString firstHere = named(*db, ids, first), secondHere = named(*db, ids, second);
    // A drop removes the row behind {kA101}; resolved after it, the name would give 0 and the
    // second writer would miss its target.
    const QString firstThere = named(serialDb, serialIds, first), secondThere = named(serialDb, serialIds, second);

    testsupport::RawConnection a(db->name(), TestDatabase::appUser(), TestDatabase::appPassword()),
        b(db->name(), TestDatabase::appUser(), TestDatabase::appPassword());
    // Asked before b is busy, because the loop below looks this session up over db's connection
    // while b waits.
    const QString pid = b.run(QStringLiteral("select pg_backend_pid()"));
    a.run(QStringLiteral("begin"));
    a.send(firstHere);
    // The reply is in, but the transaction stays open, so the locks the first writer took are held
    // while the second runs. If the first writer failed, the later commit ends the transaction as
    // a rollback.
    const QString firstAnswer = answer(a);
    b.send(secondHere);
    // The second runs until it waits on a lock the first holds, or to its end.
    for (QDeadlineTimer deadline(15000); b.busy();) {
        // pg_locks lists a request not yet granted under the waiting session, so a count above 0
        // means the second writer is blocked. A pair that does not block leaves the loop when b is
        // no longer busy.
        if (q(QStringLiteral("select count(*) from pg_locks where not granted and pid = ") + pid) != QLatin1String("0"))
            break;
        QVERIFY2(!deadline.hasExpired(), "the second writer neither waits nor ends");
        QThread::msleep(5);
    }
    // Has to come before the second answer is read: a blocked writer cannot finish until these
    // locks go.
    a.run(QStringLiteral("commit"));
    const QString secondAnswer = answer(b);

    // The serial run sends both statements over one session without an open transaction, so the
    // first is committed before the second starts.
    testsupport::RawConnection s(serialDb.name(), TestDatabase::appUser(), TestDatabase::appPassword());
    s.send(firstThere);
    QCOMPARE(firstAnswer, answer(s));
    s.send(secondThere);
    QCOMPARE(secondAnswer, answer(s));
    // Answers and remaining rows must both match: equal answers over different rows would still
    // mean that the two writers had mixed.
    QCOMPARE(state(*db, ids), state(serialDb, serialIds));
}

#include "test_krs_server.moc"
