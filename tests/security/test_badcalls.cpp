// Bad calls of the window, report and number functions are refused in words (raised where the
// screen reads no answer), never with the server's own text, and leave the data as it was.

#include "tests/refdata/refdatafixture.h"
#include "tests/support/serveranswer.h"

#include <QtTest>

#include <memory>

// Sends a table of invalid calls to the server and checks that each one gets its exact refusal and
// changes nothing. The data function lists a call, the expected text and a state query per row;
// refusedInWords runs once per row, reading the state before and after the call. init and cleanup
// surround every row, so each starts on its own set-up. A new case needs only a new row, with a
// state query on the table the call would write.
class TestBadCalls : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void refusedInWords_data();
    void refusedInWords();

private:
    RefdataFixture fx;
};

namespace {
// A programme id that no programme has.
const QString kNoProgramme = QStringLiteral("999");
} // namespace

void TestBadCalls::init()
{
    fx.setUp();
    // Two rows rely on this id being free; if a programme had it, they would no longer test an
    // unknown one.
    QCOMPARE(fx.scalar(QStringLiteral("select count(*) from tbl_progdi where f_progdi_id = ") + kNoProgramme), QStringLiteral("0"));
}

void TestBadCalls::cleanup()
{
    fx.tearDown();
}

// QtTest fills this table before it runs init, so nothing here may query the fixture. Ids are
// therefore written as subselects, which the server resolves when the call runs.
void TestBadCalls::refusedInWords_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("state");  // what must not move

    // The programme is unquoted, so it can be a subselect or a plain number; the two dates are
    // quoted text.
    const QString payment = QStringLiteral("select fn_h2h_prosesbatasbayar(%1, '%2', '%3')");
    const QString anyProgramme = QStringLiteral("(select min(f_progdi_id) from tbl_progdi)");
    // Count and latest end together show an added window as well as one whose end was moved past
    // the others. An empty table reads "0/".
    const QString windows = QStringLiteral("select count(*) || '/' || coalesce(max(f_batasakhir)::text, '') from "
                                           "tbl_h2h_batasbayarprogdi");
    const QString notADate = QStringLiteral("ERROR: BATAS PEMBAYARAN TIDAK SAH: TANGGAL HARUS BERBENTUK DD/MM/YYYY HH:MM");
    QTest::newRow("payment window reversed")
        << payment.arg(anyProgramme, "20/08/2027 08:00", "01/08/2027 08:00")
        << "ERROR: BATAS PEMBAYARAN TIDAK SAH: BATAS AKHIR HARUS SESUDAH BATAS AWAL" << windows;
    // The boundary case: an end equal to the start is refused like an earlier one.
    QTest::newRow("payment window ending as it starts")
        << payment.arg(anyProgramme, "01/08/2027 08:00", "01/08/2027 08:00")
        << "ERROR: BATAS PEMBAYARAN TIDAK SAH: BATAS AKHIR HARUS SESUDAH BATAS AWAL" << windows;
    // The text has the right form, but February 2027 has 28 days.
    QTest::newRow("payment window to 31/02/2027") << payment.arg(anyProgramme, "01/02/2027 08:00", "31/02/2027 16:00")
                                                  << notADate << windows;
    QTest::newRow("payment window at 24:30") << payment.arg(anyProgramme, "01/02/2027 08:00", "02/02/2027 24:30")
                                             << notADate << windows;
    // Here the start is the faulty value, with a five-digit year, while the end is valid.
    QTest::newRow("payment window of an over-long date")
        << payment.arg(anyProgramme, "01/08/20270 08:00", "31/08/2027 08:00") << notADate << windows;
    // Both dates are valid and in order, leaving the programme as the only reason to refuse.
    QTest::newRow("payment window of an unknown programme")
        << payment.arg(kNoProgramme, "01/08/2027 08:00", "31/08/2027 08:00")
        << "ERROR: PROGRAM STUDI 999 TIDAK DITEMUKAN, BATAS PEMBAYARAN TIDAK DISIMPAN" << windows;

    QTest::newRow("KRS window of cohort 9999")
        << "select fn_prosespembukaankrs((select min(f_progdi_id) from tbl_progdi)::text, (select min(f_kode) from "
           "tbl_jenisperkuliahan), '9999', '01/08/2031', '31/08/2031', '08:00', '16:00', (select min(f_daftarkelas_id) "
           "from tbl_daftarkelas))"
        << "ANGKATAN TIDAK SAH" << "select count(*) from tbl_pembukaankrs";

    // The exam kind is unquoted so that a real SQL NULL can be passed as well as a number.
    const QString gradeWindow = QStringLiteral(
        "select fn_prosesbatasinputnilai('2030/2031', 1, 1, '01/08/2030', '31/08/2030', %1, (select min(f_daftarkelas_id) "
        "from tbl_daftarkelas), (select min(f_progdi_id) from tbl_progdi), 'u', 'w')");
    QTest::newRow("grade window of exam kind 3") << gradeWindow.arg("3") << "JENIS UJIAN TIDAK VALID"
                                                 << "select count(*) from tbl_batasinputnilai";
    // A comparison with null is neither true nor false in SQL, so a missing kind needs its own row
    // beside the wrong one.
    QTest::newRow("grade window without exam kind") << gradeWindow.arg("NULL") << "JENIS UJIAN TIDAK VALID"
                                                    << "select count(*) from tbl_batasinputnilai";
    // Year, semester and class come from an existing schedule row, so only kind 3 is wrong. The
    // call runs once per selected row and needs at least one to answer at all.
    QTest::newRow("class grade window of exam kind 3")
        << "select fn_prosesbatasinputnilai_jadwal(j.f_thakad, j.f_semester, j.f_perkuliahan, '01/08/2030', "
           "'31/08/2030', 3, j.f_jadwal_id) from tbl_jadwal j order by j.f_jadwal_id limit 1"
        << "JENIS UJIAN TIDAK VALID" << "select count(*) from tbl_batasinputnilai_jadwal";

    const QString report = QStringLiteral("select fn_laporan_penerimaan_per_bank_2016('%1', '01/01/2026', '31/01/2026', "
                                          "'uji', '0', '%2')");
    const QString reportRows = QStringLiteral("select count(*) from tbl_laporanpenerimaanbank");
    QTest::newRow("bank report of cohort 'dua ribu'") << report.arg("1", "dua ribu")
                                                      << "ERROR: ANGKATAN LAPORAN \"dua ribu\" TIDAK SAH" << reportRows;
    QTest::newRow("bank report of cohort 20260") << report.arg("1", "20260")
                                                 << "ERROR: ANGKATAN LAPORAN \"20260\" TIDAK SAH" << reportRows;
    QTest::newRow("bank report of account 'x'") << report.arg("x", "0") << "ERROR: REKENING BANK \"x\" TIDAK SAH"
                                                << reportRows;

    // The sum is watched beside the count because raising an existing counter would add no row.
    QTest::newRow("NIM of an unknown programme") << "select fn_nimbaru(2026, " + kNoProgramme + ", 1)"
                                                 << "ERROR: PROGRAM STUDI 999 TIDAK DITEMUKAN, NIM TIDAK DAPAT DIBUAT"
                                                 << "select count(*) || '/' || coalesce(sum(f_nomor), 0) from tbl_nomorurut";
}

void TestBadCalls::refusedInWords()
{
    QFETCH(QString, call);
    QFETCH(QString, refusal);
    QFETCH(QString, state);
    // Must be read before the call, or a change made by it would go unnoticed.
    const QString before = fx.scalar(state);
    // The whole text is compared, so any wording besides the expected refusal fails the row.
    QCOMPARE(testsupport::serverAnswer(call), refusal);
    QCOMPARE(fx.scalar(state), before);
}

QTEST_MAIN(TestBadCalls)
#include "test_badcalls.moc"
