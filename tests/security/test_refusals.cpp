// Honest answers to nonsense: the server functions, called as the program calls them (the
// application role), refuse in words and leave the data as it was.

#include "core/helpers.h"
#include "core/session.h"
#include "core/unitDM.h"
#include "platform/dberror.h"
#include "scratchdb/testdb.h"

#include <QtTest>

#include <memory>

namespace {

// Fixture values found in the demo data, pasted into the calls below.
const QString kKrs = QStringLiteral(
    "(select k.f_krs_id from tbl_krs k join tbl_bobotnilai b using (f_jadwal_id) order by k.f_krs_id limit 1)");
// One half of a pair with kGradedCourse: both read the first row of tbl_transkrip under the same
// filter, order and limit, so two separate subselects name the student and the course of a single
// transcript row.
const QString kStudentWithGrade = QStringLiteral(
    "(select f_mahasiswa_id from tbl_transkrip where f_nilaihuruf <> '' order by f_mahasiswa_id, f_matakuliah_id limit 1)");
// Filter, sort and limit have to stay identical to kStudentWithGrade. If one of them changed
// alone, the student and the course could come from different rows and the pair would no longer
// name an existing transcript entry.
const QString kGradedCourse = QStringLiteral(
    "(select f_matakuliah_id from tbl_transkrip where f_nilaihuruf <> '' order by f_mahasiswa_id, f_matakuliah_id limit 1)");
const QString kAnyStudent = QStringLiteral("(select min(f_mahasiswa_id) from tbl_mahasiswa)");
// The lowest course id with no transcript row for the student of kAnyStudent, so adding it cannot
// fail for being there already. The inner select repeats the one in kAnyStudent, and the two have
// to change together.
const QString kFreeCourse = QStringLiteral(
    "(select min(c.f_matakuliah_id) from tbl_matakuliah c where not exists (select 1 from tbl_transkrip t "
    "where t.f_matakuliah_id = c.f_matakuliah_id and t.f_mahasiswa_id = (select min(f_mahasiswa_id) from tbl_mahasiswa)))");
// min() over no rows gives NULL, not an empty result, so without a matching applicant the calls
// would be handed NULL instead of an id.
const QString kAcceptedApplicant = QStringLiteral(
    "(select min(f_camaru_id) from tbl_camaru where f_statusterima = 1 and f_npm is null)");

} // namespace

// QtTest runs init() before and cleanup() after each test function, and for a data-driven one
// around each row, so no row sees what another one stored. The tests share one pattern: read a
// piece of state, send a call through answer(), then compare both the sentence and the state.
class TestRefusals : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    // QtTest pairs this with the function of the same name without "_data". It runs before init(),
    // while m_db is still empty, so the rows may only put SQL text together. The subselects in
    // them are resolved when the test body sends the call.
    void nonsenseIsRefusedInWords_data();
    void nonsenseIsRefusedInWords();
    void finalMarksStayWithinZeroToHundred();
    void onlineUserKeepsTheColumnWidths();
    void activePeriodTakesEachLectureKindAndNoOther();

private:
    // The function's answer, or "ERROR: " and the server's message when it raised.
    QString answer(const QString &sql) const
    {
        // Some functions return their refusal and others raise it. Turning a DbError into text
        // lets one column of expected answers hold both kinds, with the prefix telling them apart.
        // Exceptions of other types pass through and fail the test.
        try {
            return CallServerFunction(sql);
        } catch (const plat::DbError &e) {
            return QStringLiteral("ERROR: ") + e.message();
        }
    }
    // Declared before m_dm because members are destroyed in reverse order: the data module goes
    // before the database it was configured for, as in cleanup().
    std::unique_ptr<testsupport::TestDatabase> m_db;
    // Owns the object that the global DM points to. DM itself owns nothing and is valid only
    // between init() and cleanup().
    std::unique_ptr<TDM> m_dm;
};

// The order matters: the database has to exist and DM has to point at the new module before
// configure() connects the two. answer() can be used only after that.
void TestRefusals::init()
{
    ResetSessionState();
    m_db = std::make_unique<testsupport::TestDatabase>();
    m_dm = std::make_unique<TDM>();
    DM = m_dm.get();
    m_db->configure(DM);
}

// Undoes init() in reverse. DM is cleared right after its object is destroyed, so the global does
// not dangle between two tests.
void TestRefusals::cleanup()
{
    m_dm.reset();
    DM = nullptr;
    m_db.reset();
}

void TestRefusals::nonsenseIsRefusedInWords_data()
{
    // Each row: the call, the answer (or the raised sentence), and the state that must not move.
    QTest::addColumn<QString>("call");
    // Compared as a whole string, so a sentence that the server raises is written here with the
    // "ERROR: " that answer() puts in front, and one that it returns is written without it.
    QTest::addColumn<QString>("refusal");
    // A query giving one value, run before and after the call. It has to cover what the call would
    // change if it were accepted, otherwise the comparison proves nothing.
    QTest::addColumn<QString>("state");
    // The count shows an added or removed window, the latest end date a changed one. In SQL,
    // joining text with NULL gives NULL, so the coalesce is needed for an empty table to read
    // "0/".
    const QString windows = QStringLiteral("select count(*) || '/' || coalesce(max(f_tglselesai)::text, '') from tbl_pembukaankrs");
    // Only the two dates vary. The hours stay at 08:00 to 16:00, so a refusal in these rows comes
    // from the date although the sentence speaks of date or hour.
    const QString krsWindow = QStringLiteral(
        "select fn_prosespembukaankrs('1', (select min(f_kode) from tbl_jenisperkuliahan), '2031', '%1', '%2', '08:00', "
        "'16:00', (select min(f_daftarkelas_id) from tbl_daftarkelas))");
    const QString krsRefusal = QStringLiteral("TANGGAL ATAU JAM PEMBUKAAN KRS TIDAK SAH");
    // Each of the three rows spoils one end and leaves the other at a day in August 2031. The
    // first two use dates that exist in the calendar, so they test the range and not the parsing;
    // the third passes an empty text.
    QTest::newRow("KRS window from 30/12/1899") << krsWindow.arg("30/12/1899", "31/08/2031") << krsRefusal << windows;
    QTest::newRow("KRS window to 31/12/9999") << krsWindow.arg("01/08/2031", "31/12/9999") << krsRefusal << windows;
    QTest::newRow("KRS window without a date") << krsWindow.arg("", "31/08/2031") << krsRefusal << windows;

    const QString gradeWindows = QStringLiteral("select count(*) from tbl_batasinputnilai");
    const QString gradeWindow = QStringLiteral(
        "select fn_prosesbatasinputnilai('2026/2027', 1, 1, '%1', '%2', 1, (select min(f_daftarkelas_id) from "
        "tbl_daftarkelas), 1, 'u', 'w')");
    QTest::newRow("grade window from 30/12/1899") << gradeWindow.arg("30/12/1899", "31/08/2026")
                                                  << "TANGGAL BATAS BELUM BENAR" << gradeWindows;
    QTest::newRow("grade window to 31/12/9999") << gradeWindow.arg("01/08/2026", "31/12/9999")
                                                << "TANGGAL BATAS BELUM BENAR" << gradeWindows;
    // This refusal is raised, not returned, and names its limits. The start on 01/08/2026 lies
    // inside them and the end in 9999 lies beyond 31/12/2099, so the end alone causes it.
    QTest::newRow("payment window to 31/12/9999")
        << "select fn_h2h_prosesbatasbayar(1, '01/08/2026 08:00', '31/12/9999 23:59')"
        << "ERROR: BATAS PEMBAYARAN TIDAK SAH: TANGGAL HARUS ANTARA 01/01/1900 DAN 31/12/2099"
        << "select count(*) from tbl_h2h_batasbayarprogdi";

    // Builds one text from the student's transcript. Two rows, one with period 2024/2025 and
    // letter A and one without a period and letter B, read "2/2024/2025A,-B". A row whose letter
    // is NULL drops out of string_agg, but the count still includes it.
    const QString transcript = QStringLiteral(
        "select count(*) || '/' || string_agg(coalesce(f_thakad, '-') || f_nilaihuruf, ',' order by f_matakuliah_id) "
        "from tbl_transkrip where f_mahasiswa_id = ") + kAnyStudent;
    // The period, %3, has no quotes around it here, so a row can pass an SQL expression such as
    // repeat('2', 5000) as well as a literal, which brings its own quotes.
    const QString addCourse = QStringLiteral("select fn_inputnilaitranskrip(%1, %2, 'B', 'u', 'w', %3, 1, 1)");
    const QString badPeriod = QStringLiteral("PERIODE NILAI TIDAK SAH, MATAKULIAH TIDAK DITAMBAHKAN");
    QTest::newRow("transcript period 9999/10000") << addCourse.arg(kFreeCourse, kAnyStudent, "'9999/10000'") << badPeriod
                                                  << transcript;
    QTest::newRow("transcript period empty") << addCourse.arg(kFreeCourse, kAnyStudent, "''") << badPeriod << transcript;
    // The text is built on the server. The expected answer has no "ERROR: " in front, so the
    // length has to be caught by the function's own check and not by a column that is too narrow.
    QTest::newRow("transcript period of 5000 characters")
        << addCourse.arg(kFreeCourse, kAnyStudent, "repeat('2', 5000)") << badPeriod << transcript;
    // The chosen transcript row has a letter that is not empty, so the empty letter passed here
    // differs from it whatever the demo data holds. The state reads letter and period of that same
    // row, since an overwrite would not change a count.
    QTest::newRow("transcript course holding another letter")
        << QStringLiteral("select fn_inputnilaitranskrip(%1, %2, '', 'u', 'w', '2025/2026', 1, 1)")
               .arg(kGradedCourse, kStudentWithGrade)
        << "MATAKULIAH SUDAH ADA DI TRANSKRIP DENGAN NILAI LAIN, NILAI TIDAK DIUBAH"
        << QStringLiteral("select f_nilaihuruf || f_thakad from tbl_transkrip where f_mahasiswa_id = %1 and "
                          "f_matakuliah_id = %2").arg(kStudentWithGrade, kGradedCourse);

    // A NULL answer would be hard to tell from an empty one, which stands for success elsewhere in
    // these tests. The coalesce turns it into the word NULL, so it shows up as a wrong answer.
    QTest::newRow("KRS without a period")
        << QStringLiteral("select coalesce(fn_inputkrsmhs(%1, (select min(f_jadwal_id) from tbl_jadwal), NULL, 1, 1, "
                          "'w', 'u'), 'NULL')").arg(kAnyStudent)
        << "PERIODE KRS BELUM DITENTUKAN" << "select count(*) from tbl_krs";

    const QString applicantBills = QStringLiteral("select count(*) from tbl_keuangan where f_camaru_id is not null");
    // The amount travels as text, so a negative number and an empty text both reach the function,
    // and each has a sentence of its own.
    QTest::newRow("applicant bill of -1000") << QStringLiteral("select fn_inputtagihancamaru(%1, '-1000')").arg(kAcceptedApplicant)
                                             << "TARIF TAGIHAN CAMARU TIDAK BOLEH NEGATIF, TAGIHAN TIDAK DIPOSTING"
                                             << applicantBills;
    QTest::newRow("applicant bill without amount") << QStringLiteral("select fn_inputtagihancamaru(%1, '')").arg(kAcceptedApplicant)
                                                   << "TARIF TAGIHAN CAMARU KOSONG, TAGIHAN TIDAK DIPOSTING" << applicantBills;

    // A move changes f_jadwal_id and keeps the number of rows, so a count would miss it. Moving
    // one KRS from schedule 3 to schedule 5 raises this sum by 2.
    const QString krsClasses = QStringLiteral("select sum(f_jadwal_id) from tbl_krs");
    // The target schedule and its course come from the same row of tbl_jadwal, so they agree with
    // each other, and the list of KRS ids in %1 is the only thing wrong with the call.
    const QString move = QStringLiteral(
        "select fn_pindahkelasmhs('%1'::bigint[], j.f_jadwal_id, j.f_matakuliah_id, 'u', 'w') from tbl_jadwal j "
        "order by j.f_jadwal_id limit 1");
    QTest::newRow("class move of nobody") << move.arg("{}") << "TIDAK ADA KRS YANG DIPILIH UNTUK DIPINDAHKAN" << krsClasses;
    QTest::newRow("class move of an unknown KRS")
        << move.arg("{-1}") << "KRS -1 TIDAK DITEMUKAN, TIDAK ADA YANG DIPINDAHKAN" << krsClasses;
    QTest::newRow("unknown schedule deleted") << "select fn_hapusjadwal(-1)" << "JADWAL TIDAK DITEMUKAN"
                                              << "select count(*) from tbl_jadwal";
    // count(f_nilaiuas) skips NULLs, so the second number rises when a missing mark is filled in,
    // even though the number of rows stays the same.
    QTest::newRow("automatic final marks of an unknown schedule")
        << "select fn_prosesnilaiuasotomatis(-1)" << "ERROR: JADWAL TIDAK DITEMUKAN"
        << "select count(*) || '/' || count(f_nilaiuas) from tbl_krs";
    QTest::newRow("lecturer score of nobody") << "select fn_edom_hitungskor(-1, -1)"
                                              << "DOSEN TIDAK TERDAFTAR PADA JADWAL INI, SKOR TIDAK DIHITUNG"
                                              << "select count(*) from tbl_jadwaldosen where f_skor is not null";
    QTest::newRow("tracer answers of nobody") << "select fn_tracerstudy_hapusjawaban(-1)"
                                              << "ALUMNI TIDAK TERDAFTAR SEBAGAI RESPONDEN TRACER STUDY"
                                              << "select count(*) from tbl_tracerstudy_responden_answer";

    // Refusals the screens do not read: raised, in words naming the field.
    const QString ledger = QStringLiteral("select count(*) from tbl_keuangan");
    // The posting rows start from type 1, period 2026/2027, semester 1, instalment 5 and amount
    // 1000, and each changes a single one of them. The sentence therefore shows which check
    // answered.
    const QString post = QStringLiteral("select fn_postingtagihan(%1, %2, %3, %4, 1, %5, %6, 'u', 'w')");
    // 1000000000000000 has 16 digits and is the first whole number over the limit; 999999999999999
    // is the largest with 15.
    QTest::newRow("posting beyond 15 digits")
        << post.arg(kAnyStudent, "1", "'2026/2027'", "1", "5", "1000000000000000")
        << "ERROR: NILAI TAGIHAN 1000000000000000 MELEBIHI BATAS 15 DIGIT, TAGIHAN TIDAK DIPOSTING" << ledger;
    QTest::newRow("posting of an unknown type") << post.arg(kAnyStudent, "999", "'2026/2027'", "1", "5", "1000")
                                                << "ERROR: JENIS KEUANGAN 999 TIDAK DIKENAL, TAGIHAN TIDAK DIPOSTING"
                                                << ledger;
    // Well formed as two years with a slash, but the second year is not the one after the first,
    // so a check of the pattern alone would let it through.
    QTest::newRow("posting in an unknown period") << post.arg(kAnyStudent, "1", "'2026/2028'", "1", "5", "1000")
                                                  << "ERROR: TAHUN AKADEMIK \"2026/2028\" TIDAK SAH, TAGIHAN TIDAK DIPOSTING"
                                                  << ledger;
    QTest::newRow("posting in an unknown semester") << post.arg(kAnyStudent, "1", "'2026/2027'", "9", "5", "1000")
                                                    << "ERROR: SEMESTER ATAU PERKULIAHAN TIDAK SAH, TAGIHAN TIDAK DIPOSTING"
                                                    << ledger;
    // The first value above the permitted 0 to 99.
    QTest::newRow("posting of instalment 100") << post.arg(kAnyStudent, "1", "'2026/2027'", "1", "100", "1000")
                                               << "ERROR: CICILAN KE-100 TIDAK SAH (0 SAMPAI 99), TAGIHAN TIDAK DIPOSTING"
                                               << ledger;
    // February has no 31st, so this tests whether the day exists, not the format. The end date is
    // valid, and the sentence names the start.
    QTest::newRow("bank report from 31/02/2026")
        << "select fn_laporan_penerimaan_per_bank_2016('1', '31/02/2026', '31/03/2026', 'u', '0', '0')"
        << "ERROR: TANGGAL AWAL LAPORAN \"31/02/2026\" TIDAK SAH" << "select count(*) from tbl_laporanpenerimaanbank";
    QTest::newRow("deletion mark of an unknown course")
        << QStringLiteral("select fn_proseshapustranskripmahasiswa(%1, -1, 1)").arg(kAnyStudent)
        << "ERROR: MATAKULIAH TIDAK DITEMUKAN, TANDA HAPUS TRANSKRIP TIDAK DISIMPAN"
        << "select count(*) from tbl_transkriphapus";
    QTest::newRow("NIM without intake year") << "select fn_nimbaru(NULL, 1, 1)"
                                             << "ERROR: ANGKATAN KOSONG TIDAK SAH, NIM TIDAK DAPAT DIBUAT"
                                             << "select count(*) from tbl_nomorurut";
    QTest::newRow("NIM without entry semester") << "select fn_nimbaru(2026, 1, NULL)"
                                                << "ERROR: SEMESTER MASUK KOSONG TIDAK SAH, NIM TIDAK DAPAT DIBUAT"
                                                << "select count(*) from tbl_nomorurut";
    const QString periods = QStringLiteral("select count(*) from tbl_periodeaktifjurusan");
    QTest::newRow("active period without programme")
        << "select fn_prosesperiodeaktif(NULL, 'A', '2026/2027', 1, 1, 1, 'u', 'w')"
        << "ERROR: PROGRAM STUDI BELUM DIPILIH ATAU TIDAK SAH, PERIODE AKTIF TIDAK DISIMPAN" << periods;
    QTest::newRow("active period without semester")
        << "select fn_prosesperiodeaktif(1, (select min(f_kode) from tbl_jenisperkuliahan), '2026/2027', NULL, 1, "
           "(select min(f_daftarkelas_id) from tbl_daftarkelas), 'u', 'w')"
        << "ERROR: SEMESTER BELUM DIPILIH ATAU TIDAK SAH, PERIODE AKTIF TIDAK DISIMPAN" << periods;
    // A plain update, not a function. The check sits in the column's domain, which is why the
    // sentence is PostgreSQL's own. If the value were accepted, "returning 'x'" would make x the
    // answer.
    QTest::newRow("negative UKV tariff")
        << "update tbl_krs set f_tarifukv = -5 where f_krs_id = (select min(f_krs_id) from tbl_krs) returning 'x'"
        << "ERROR: value for domain d_rupiah violates check constraint \"d_rupiah_check\"" << "select sum(f_tarifukv) from tbl_krs";
}

// The sentence alone is not enough, because a function could write first and refuse afterwards.
// The state is therefore read on both sides of the call, and the first reading has to come before
// it.
void TestRefusals::nonsenseIsRefusedInWords()
{
    QFETCH(QString, call);
    QFETCH(QString, refusal);
    QFETCH(QString, state);
    const QString before = m_db->scalar(state);
    QCOMPARE(answer(call), refusal);
    QCOMPARE(m_db->scalar(state), before);
}

// Tries the limits from both sides: attendance above the planned meetings, a mark above 100, and
// then the highest values allowed.
void TestRefusals::finalMarksStayWithinZeroToHundred()
{
    // Weights 50/0/0/50 over 14 planned meetings.
    m_db->exec(QStringLiteral("update tbl_bobotnilai set f_bobotabsen = 50, f_bobottugas = 0, f_bobotuts = 0, "
                              "f_bobotuas = 50, f_jumlahkehadiran = 14 where f_jadwal_id = (select f_jadwal_id from "
                              "tbl_krs where f_krs_id = %1)").arg(kKrs));
    // %2 is the number of meetings attended and %3 the final examination mark. The two zeros
    // between them belong to parts whose weight was set to 0 above, so they cannot lower the
    // total.
    const QString save = QStringLiteral("select fn_prosesinputnilai(%1, %2, 0, 0, %3, 0, 'u', 'w')");
    // Joins total and letter with a bar. Each has its own coalesce, so a KRS without marks reads
    // "|" and one missing value does not hide the other.
    const QString stored = QStringLiteral("select coalesce(f_totalnilai::text, '') || '|' || coalesce(f_nilaihuruf, '') "
                                          "from tbl_krs where f_krs_id = %1").arg(kKrs);
    const QString before = m_db->scalar(stored);
    QCOMPARE(answer(save.arg(kKrs, "100", "100")), QStringLiteral("NILAI ABSEN TIDAK BOLEH LEBIH BESAR DARI JUMLAH TATAP MUKA"));
    // One meeting more than the 14 planned. By plain weighting it would give 15/14 of 50, about
    // 53.57, and with 50 for the examination a total of 103.57.
    QCOMPARE(answer(save.arg(kKrs, "15", "100")), QStringLiteral("NILAI ABSEN TIDAK BOLEH LEBIH BESAR DARI JUMLAH TATAP MUKA"));
    // Attendance is back at its permitted maximum here, so only the 101 can be the cause.
    QCOMPARE(answer(save.arg(kKrs, "14", "101")), QStringLiteral("NILAI HARUS ANTARA 0 DAN 100"));
    QCOMPARE(m_db->scalar(stored), before);
    // Full attendance and full marks: exactly 100.
    QCOMPARE(answer(save.arg(kKrs, "14", "100")), QString());
    // 14 of 14 meetings give 50 and a mark of 100 gives another 50. The total is compared as text,
    // so its two decimals are part of the expectation.
    QCOMPARE(m_db->scalar(stored), QStringLiteral("100.00|A"));
}

void TestRefusals::onlineUserKeepsTheColumnWidths()
{
    // 30 characters longer than what is kept. The call has to succeed with an empty answer and
    // store the first 50, so a long computer name is cut and not refused.
    const QString longName = QString(80, QLatin1Char('W'));
    QCOMPARE(answer(QStringLiteral("select fn_prosesonlineuser('budi', 'Budi', '%1', '10.0.0.1')").arg(longName)), QString());
    QCOMPARE(m_db->scalar(QStringLiteral("select f_komputer from tbl_onlineuser where f_username = 'budi'")),
             longName.left(50));
    // An address is kept as the server writes a session's client address, so the sweep of stale
    // rows finds it.
    QCOMPARE(answer(QStringLiteral("select fn_prosesonlineuser('sari', 'Sari', 'PC-SARI', ' FE80::0001 ')")), QString());
    // The input has blanks around it, capitals and leading zeros. PostgreSQL's inet type, written
    // as text, gives lower case, the short form and the mask, /128 for a single IPv6 address.
    QCOMPARE(m_db->scalar(QStringLiteral("select f_ipaddress from tbl_onlineuser where f_username = 'sari'")),
             QStringLiteral("fe80::1/128"));
}

// The lecture kinds of an active period are exactly 1, 2 and 3, and its semester starts at 1:
// each kind is stored as given, anything else refused with nothing stored.
void TestRefusals::activePeriodTakesEachLectureKindAndNoOther()
{
    // Both placeholders stand without quotes, so a case can pass the word NULL as well as a
    // number.
    const QString save = QStringLiteral("select fn_prosesperiodeaktif(1, 'A', '2026/2027', %1, %2, 1, 'u', 'w')");
    // Reads semester and lecture kind as "2/1", or "none" without a row. The inner select may give
    // one row at most, so a second row for the same programme, kind and class would make the query
    // fail.
    const QString stored = QStringLiteral("select coalesce((select f_semester || '/' || f_perkuliahan from "
                                          "tbl_periodeaktifjurusan where f_progdi_id = 1 and f_jenisperkuliahan = 'A' "
                                          "and f_daftarkelas_id = 1), 'none')");
    const QString lecture = QStringLiteral("ERROR: PERKULIAHAN BELUM DIPILIH ATAU TIDAK SAH, PERIODE AKTIF TIDAK DISIMPAN");
    const QString semester = QStringLiteral("ERROR: SEMESTER BELUM DIPILIH ATAU TIDAK SAH, PERIODE AKTIF TIDAK DISIMPAN");
    // An empty answer means the pair is accepted. The cases share one database and run in order:
    // after 1/1, 2/2 and 1/3 are stored, the refused 2/4 has to leave "1/3" standing.
    const struct {
        const char *semester, *perkuliahan;
        QString answer;
    } cases[] = {{"1", "0", lecture}, {"1", "1", {}},      {"2", "2", {}},        {"1", "3", {}},
                 {"2", "4", lecture}, {"2", "NULL", lecture}, {"0", "1", semester}, {"-1", "2", semester}};
    for (const auto &c : cases) {
        // Read anew on each pass, because an accepted case before this one has changed the row.
        const QString before = m_db->scalar(stored);
        QCOMPARE(answer(save.arg(QLatin1String(c.semester), QLatin1String(c.perkuliahan))), c.answer);
        // An accepted pair is compared with its own values, so a kind that was silently turned
        // into another one fails as well. A refused pair is compared with what stood there before.
        QCOMPARE(m_db->scalar(stored), c.answer.isEmpty() ? QLatin1String(c.semester) + QLatin1Char('/') +
                                                                QLatin1String(c.perkuliahan)
                                                          : before);
    }
}

// Supplies main(). The moc output is included below it because the Q_OBJECT class is defined in
// this source file and not in a header.
QTEST_MAIN(TestRefusals)
#include "test_refusals.moc"
