// Applicant bills and re-registration in the database: posting and resetting the
// re-registration bill, hand-entered lines, the re-registration of an applicant as a student
// (NIM, copy, status, bills, account) and its cancellation, also from two workstations at once.

#include "core/helpers.h"
#include "core/session.h"
#include "tests/refdata/refdatafixture.h"
#include "tests/support/rawconnection.h"

#include <QDate>
#include <QRegularExpression>

namespace {

// A call through the program's own connection: its answer, or "ERROR: " and the server's message.
QString attempt(const QString &sql)
{
    // The server refuses in two ways. Posting and resetting return the refusal as text, while the
    // re-registration and its cancellation raise an error. Both end up as one string here, so a
    // test can compare answers without handling exceptions itself.
    try {
        return CallServerFunction(sql);
    } catch (const std::exception &e) {
        return QStringLiteral("ERROR: ") + QString::fromUtf8(e.what());
    }
}

} // namespace

// Qt Test runs the private slots: a slot ending in _data fills the table for the slot of the same
// name without the ending, which then runs once per row. The expected NIMs are written out in full
// and mostly start at 0001, so a test must not inherit a used counter from the one before it.
class TestApplicantBillsServer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls init before each data row as well as before each test function, and cleanup
    // after it. The rows of one table therefore don't see each other's applicants.
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    void posting_data();
    void posting();
    void resetRemovesOnlyAnOpenBill();
    void handEnteredLineGetsReferencePeriodAndInstalment();
    void reRegistrationRefusals_data();
    void reRegistrationRefusals();
    void reRegistrationNumbersAndCopies_data();
    void reRegistrationNumbersAndCopies();
    void reRegistrationMakesStatusBillsAndAccount();
    void newNimSkipsNumbersInUse_data();
    void newNimSkipsNumbersInUse();
    void cancelRestoresTheTablesAndKeepsTheCounter();
    void cancelRefusedWhileTheStudentHasData_data();
    void cancelRefusedWhileTheStudentHasData();
    void twoWorkstationsTwoApplicantsGetTwoNumbers();
    void twoWorkstationsOneApplicantGetOneStudent();
    void twoWritersOfOneApplicant_data();
    void twoWritersOfOneApplicant();
    void reRegistrationPassesAnotherApplicantsLine();

private:
    // An applicant of the given intake and programme, accepted unless said; returns its id.
    QString applicant(const QString &number, int year = 2025, int programme = 7, int semester = 2, bool accepted = true)
    {
        // The name is built from the number, so 7721 becomes 'CAMARU 7721'. applicantState() and
        // some counts find the student by that name, so numbers must differ within a test. Class
        // list 1 and curriculum 2024 are fixed here and expected again by the rows of
        // reRegistrationNumbersAndCopies().
        return f.scalar(QStringLiteral("insert into tbl_camaru (f_nomorformulir, f_nama, f_progdi_id, f_semestermasuk, "
                                       "f_angkatan, f_statusterima, f_daftarkelas_id, f_kurikulum) values "
                                       "('%1', 'CAMARU %1', %2, %3, %4, %5, 1, 2024) returning f_camaru_id")
                            .arg(number)
                            .arg(programme)
                            .arg(semester)
                            .arg(year)
                            .arg(accepted ? 1 : 0));
    }
    QString post(const QString &id, const QString &amount)
    {
        // The amount goes to the server as a quoted literal, so a text such as "00" arrives
        // exactly as typed. An empty answer means the call was not refused.
        return attempt(QStringLiteral("select fn_inputtagihancamaru(%1, '%2')").arg(id, amount));
    }
    void payAll(const QString &id)
    {
        // Marks all the applicant's lines as paid, hand-entered ones included, and changes nothing
        // if he has none; a bill has to be posted first. The bank account is the lowest id other
        // than 0, so the table needs at least one such row.
        f.db->exec(QStringLiteral("update tbl_keuangan set f_statuslunas = 1, f_tanggallunas = current_date, "
                                  "f_nomorkuitansi = 'K-1', f_rekeningbank_id = (select min(f_rekeningbank_id) from "
                                  "tbl_rekeningbank where f_rekeningbank_id <> 0) where f_camaru_id = %1")
                       .arg(id));
    }
    QString reRegister(const QString &id)
    {
        // Answers the new NIM, or "ERROR: " with the refusal. The user and workstation given here
        // are what the "active, audit" row expects to find on the student.
        return attempt(QStringLiteral("select fn_daftarulangcamaru(%1, 'tester', 'WS-TEST-07')").arg(id));
    }
    QString studentOf(const QString &id)
    {
        // The only link followed is the NIM written on the applicant, so this finds nobody before
        // the re-registration or after its cancellation. Callers take an empty answer to mean that
        // there is no student.
        return f.scalar(QStringLiteral("select m.f_mahasiswa_id from tbl_mahasiswa m join tbl_camaru c on c.f_npm = "
                                       "m.f_npm where c.f_camaru_id = %1")
                            .arg(id));
    }
    // A fingerprint of every table a re-registration touches (the counters aside).
    QString fingerprint()
    {
        // Each table gives its row count and an md5 over its whole rows as text, sorted by that
        // text, so the physical order of rows doesn't matter but a change in any column shows. An
        // empty table gives "0:". Counters stay out because a cancelled re-registration doesn't
        // give its number back.
        QStringList parts;
        // A further table written by the re-registration has to be added to this list, otherwise
        // the tests for cancelling and refusing would not notice rows left behind in it.
        for (const char *table : {"tbl_mahasiswa", "tbl_camaru", "tbl_keuangan", "tbl_password", "tbl_otoritasuser",
                                  "tbl_mahasiswahistori", "tbl_statusmahasiswaperiode"})
            parts << f.scalar(QStringLiteral("select count(*) || ':' || coalesce(md5(string_agg(t::text, '|' order by "
                                             "t::text)), '') from %1 t")
                                  .arg(QLatin1String(table)));
        return parts.join(QLatin1Char(' '));
    }

    // What a person sees of the applicant and the student he became, without keys or NIMs:
    // whether he is a student (and re-registered), his student rows and their status rows, and
    // every line of his or of that student (type:instalment:amount:paid:his:the student's).
    QString applicantState(const QString &id)
    {
        // An applicant with one paid bill gives "f|f|0|0|1:1:5000000:1:t:f"; once re-registered,
        // the same line ends in "t:t" and the text starts with "t|t|1|1". concat_ws leaves out
        // null parts, so without any line the last part is missing altogether. The student is
        // found by name because his id and NIM differ between the two applicants being compared.
        return f.scalar(QStringLiteral(
            "select concat_ws('|', c.f_npm is not null, c.f_tgldaftarulang is not null, "
            "(select count(*) from tbl_mahasiswa m where m.f_nama = c.f_nama), "
            "(select count(*) from tbl_mahasiswahistori h join tbl_mahasiswa m using (f_mahasiswa_id) "
            "where m.f_nama = c.f_nama), "
            "(select string_agg(concat_ws(':', k.f_jeniskeuangan_id, k.f_tahap, k.f_nilaisaldo, k.f_statuslunas, "
            "k.f_camaru_id is not null, k.f_mahasiswa_id is not null), ',' order by k.f_jeniskeuangan_id, k.f_tahap, "
            "k.f_camaru_id is not null) from tbl_keuangan k where k.f_camaru_id = c.f_camaru_id or k.f_mahasiswa_id in "
            "(select m.f_mahasiswa_id from tbl_mahasiswa m where m.f_nama = c.f_nama))) "
            "from tbl_camaru c where c.f_camaru_id = %1").arg(id));
    }

    RefdataFixture f;
};

// An empty answer in the table means that the post must succeed without a word. Empty lines mean
// that the applicant must have no ledger line afterwards and a bill total of 0.
void TestApplicantBillsServer::posting_data()
{
    QTest::addColumn<QString>("state");     // none, open (5,000,000), paid (5,000,000), rejected, student
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("answer");    // its start
    QTest::addColumn<QString>("lines");     // amount of each line of the applicant, in order

    QTest::newRow("post") << "none" << "5000000" << "" << "5000000";
    // Posting again replaces the amount of the open bill: one line of 6250000 is expected, not a
    // second line beside the 5000000.
    QTest::newRow("repost another amount") << "open" << "6250000" << "" << "6250000";
    QTest::newRow("zero") << "none" << "0" << "" << "";
    // Zero has to be recognised by its value; a comparison with the text "0" would let "00"
    // through as a bill.
    QTest::newRow("double zero") << "none" << "00" << "" << "";
    // A zero amount is no way to delete a bill. Removing one is left to
    // fn_inputtagihancamaru_reset.
    QTest::newRow("zero keeps an open bill") << "open" << "0" << "" << "5000000";
    QTest::newRow("after payment") << "paid" << "7000000" << "TAGIHAN CAMARU" << "5000000";
    QTest::newRow("not accepted") << "rejected" << "5000000" << "CALON MAHASISWA 7701 BELUM DITERIMA" << "";
    QTest::newRow("with a NIM") << "student" << "5000000" << "CALON MAHASISWA SUDAH MENJADI MAHASISWA DENGAN NIM 2500720009"
                                << "";
}

void TestApplicantBillsServer::posting()
{
    QFETCH(QString, state);
    QFETCH(QString, amount);
    QFETCH(QString, answer);
    QFETCH(QString, lines);
    // Only "rejected" changes how the applicant is created. The other states are built on top of
    // an accepted applicant in the steps below.
    const QString id = applicant(QStringLiteral("7701"), 2025, 7, 2, state != QLatin1String("rejected"));
    // The paid state needs the bill as well, since payAll() only updates lines that exist.
    if (state == QLatin1String("open") || state == QLatin1String("paid"))
        QCOMPARE(post(id, QStringLiteral("5000000")), QString());
    if (state == QLatin1String("paid"))
        payAll(id);
    // Only the NIM on the applicant is set and no student row is made, so the refusal has to come
    // from the applicant's own f_npm.
    if (state == QLatin1String("student"))
        f.db->exec(QStringLiteral("update tbl_camaru set f_npm = '2500720009' where f_camaru_id = ") + id);

    const QString got = post(id, amount);
    // The two cases must be kept apart: any string starts with the empty string, so startsWith
    // alone would accept a refusal where none is expected.
    QVERIFY2(answer.isEmpty() ? got.isEmpty() : got.startsWith(answer), qPrintable(got));
    // string_agg over no rows is null; the coalesce turns that into the empty text used in the
    // table. With two lines the text would be "a,b", so an unwanted second line fails the
    // comparison too.
    QCOMPARE(f.scalar(QStringLiteral("select coalesce(string_agg(f_nilaisaldo::text, ',' order by f_keuangan_id), '') "
                                     "from tbl_keuangan where f_camaru_id = ") + id),
             lines);
    if (!lines.isEmpty()) {
        // One type-1 line under the test number, instalment 1, in the intake period.
        QCOMPARE(f.scalar(QStringLiteral("select f_jeniskeuangan_id || ' ' || f_kodereferensi || ' ' || f_tahap || ' ' "
                                         "|| f_thakad || ' ' || f_semester || ' ' || f_perkuliahan from tbl_keuangan "
                                         "where f_camaru_id = ") + id),
                 QStringLiteral("1 7701 1 2025/2026 2 1"));
        // The total can be compared with the list of amounts because no case here leaves more than
        // one line.
        QCOMPARE(f.scalar(QStringLiteral("select fn_tagihancamaru(%1)").arg(id)), lines);
    } else {
        // Without lines the total has to be "0" and not null, which would arrive as something else
        // than a number.
        QCOMPARE(f.scalar(QStringLiteral("select fn_tagihancamaru(%1)").arg(id)), QStringLiteral("0"));
    }
}

void TestApplicantBillsServer::resetRemovesOnlyAnOpenBill()
{
    // Two applicants in the same state except for the payment, so that the different outcome of
    // the reset can only come from the paid flag.
    const QString open = applicant(QStringLiteral("7702"));
    const QString paid = applicant(QStringLiteral("7703"));
    post(open, QStringLiteral("4000000"));
    post(paid, QStringLiteral("4000000"));
    payAll(paid);

    QCOMPARE(attempt(QStringLiteral("select fn_inputtagihancamaru_reset(%1)").arg(open)), QString());
    QCOMPARE(f.count(QStringLiteral("select count(*) from tbl_keuangan where f_camaru_id = ") + open), 0);
    // This refusal comes back as ordinary text and not as a raised error, hence no "ERROR: " in
    // front. The count after it shows that the paid line is still there.
    QCOMPARE(attempt(QStringLiteral("select fn_inputtagihancamaru_reset(%1)").arg(paid)),
             QStringLiteral("TAGIHAN CAMARU 7703 SUDAH LUNAS, TIDAK DAPAT DIHAPUS"));
    QCOMPARE(f.count(QStringLiteral("select count(*) from tbl_keuangan where f_camaru_id = ") + paid), 1);
    // Nothing left to remove is said too.
    QCOMPARE(attempt(QStringLiteral("select fn_inputtagihancamaru_reset(%1)").arg(open)),
             QStringLiteral("CALON MAHASISWA 7702 TIDAK MEMILIKI TAGIHAN"));
}

void TestApplicantBillsServer::handEnteredLineGetsReferencePeriodAndInstalment()
{
    // Entry semester 0 means none, so the period of his lines has to come from the intake instead.
    const QString id = applicant(QStringLiteral("7704"), 2025, 7, 0);
    // Posted while the intake still has semester 1. The line keeps that semester when the intake
    // changes below, so the expected text has 1 for the first line and 2 for the later ones.
    post(id, QStringLiteral("3000000"));
    // The intake's semester stands in for an applicant without an entry semester.
    f.db->exec(QStringLiteral("update tbl_angkatanpmb set f_semester = 2"));
    // The inserts leave out reference, period and instalment, so the database has to fill them in.
    // It must do this row by row: the second insert has to see the first to get instalment 3 after
    // 2.
    for (int i = 0; i < 2; ++i)
        f.db->exec(QStringLiteral("insert into tbl_keuangan (f_jeniskeuangan_id, f_camaru_id, f_nilaisaldo, "
                                  "f_tagihanaktif) values (1, %1, 250000, 1)")
                       .arg(id));
    QCOMPARE(f.scalar(QStringLiteral("select string_agg(f_kodereferensi || ' ' || f_tahap || ' ' || f_thakad || ' ' || "
                                     "f_semester, ',' order by f_keuangan_id) from tbl_keuangan where f_camaru_id = ")
                      + id),
             QStringLiteral("7704 1 2025/2026 1,7704 2 2025/2026 2,7704 3 2025/2026 2"));
    // 3000000 posted plus twice 250000 entered by hand makes 3500000.
    QCOMPARE(f.scalar(QStringLiteral("select fn_tagihancamaru(%1)").arg(id)), QStringLiteral("3500000"));
    QCOMPARE(f.count(QStringLiteral("select count(*) from v_keuanganmaba where f_camaru_id = ") + id), 3);
}

void TestApplicantBillsServer::reRegistrationRefusals_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("message");

    QTest::newRow("not found") << "missing" << "CALON MAHASISWA TIDAK DITEMUKAN";
    QTest::newRow("not accepted") << "rejected" << "CALON MAHASISWA 7711 BELUM DITERIMA";
    QTest::newRow("already a student") << "student" << "CALON MAHASISWA SUDAH MENJADI MAHASISWA DENGAN NIM 2500720077";
    QTest::newRow("open bill") << "open" << "CALON MAHASISWA 7711 MASIH MEMILIKI TAGIHAN YANG BELUM LUNAS";
    // The NIM gives the programme three digits: 2500720001 is 25 for the intake, 007 for the
    // programme, 2 for the semester and 0001 from the counter. An id of 1000 doesn't fit, so it
    // has to be refused rather than cut or allowed to lengthen the number.
    QTest::newRow("programme id of four digits") << "programme" << "KODE PROGRAM STUDI 1000 TIDAK DAPAT DIPAKAI";
}

void TestApplicantBillsServer::reRegistrationRefusals()
{
    QFETCH(QString, setup);
    QFETCH(QString, message);
    QString id;
    if (setup == QLatin1String("programme")) {
        // Copying programme 7 through a temporary table fills in all its columns without naming
        // them here. Only the id, the code and the name are changed before the copy goes back in.
        f.db->exec(QStringLiteral(
            "create temp table p as select * from tbl_progdi where f_progdi_id = 7; "
            "update p set f_progdi_id = 1000, f_kodeprogdi = 'ZZ', f_namaprogdi = 'PROGRAM UJI'; "
            "insert into tbl_progdi select * from p"));
        id = applicant(QStringLiteral("7711"), 2025, 1000);
    } else if (setup == QLatin1String("missing")) {
        // An id that no applicant of this test has; nothing is inserted for this case.
        id = QStringLiteral("999999");
    } else {
        id = applicant(QStringLiteral("7711"), 2025, 7, 2, setup != QLatin1String("rejected"));
    }
    if (setup == QLatin1String("student"))
        f.db->exec(QStringLiteral("update tbl_camaru set f_npm = '2500720077' where f_camaru_id = ") + id);
    // The bill is posted but payAll() is not called, so the line stays open.
    if (setup == QLatin1String("open"))
        post(id, QStringLiteral("5000000"));
    // fingerprint() leaves the counters out, so they are read separately. A refused
    // re-registration must not use up a number either.
    const QString counters = QStringLiteral("select string_agg(f_kunci || '=' || f_nomor, ',' order by f_kunci) from "
                                            "tbl_nomorurut where f_jenis = 'NIM'");
    const QString before = fingerprint() + f.scalar(counters);
    const QString got = reRegister(id);
    // The raised error can carry more text around the message, so the message is looked for inside
    // the answer instead of being compared with the whole of it.
    QVERIFY2(got.startsWith(QStringLiteral("ERROR: ")) && got.contains(message), qPrintable(got));
    QCOMPARE(fingerprint() + f.scalar(counters), before);
}

// The first column is SQL that is put into the select list as it stands, with m as the student.
// Each row re-registers a new applicant and looks at one group of copied columns.
void TestApplicantBillsServer::reRegistrationNumbersAndCopies_data()
{
    QTest::addColumn<QString>("student");   // expression over tbl_mahasiswa m
    QTest::addColumn<QString>("expected");

    QTest::newRow("name") << "m.f_nama" << "CAMARU 7721";
    QTest::newRow("programme, class list, intake") << "m.f_progdi_id || '/' || m.f_daftarkelas_id || '/' || m.f_angkatan"
                                                   << "7/1/2025";
    QTest::newRow("entry semester") << "m.f_semestermasuk::text" << "2";
    QTest::newRow("own curriculum year") << "m.f_kurikulum::text" << "2024";
    // The two cities are easily mixed up: f_kotacamaru, 3171, becomes the student's f_kotamhs,
    // while f_kabupaten_id, 3273, stays with the birth date and is checked in the next row.
    QTest::newRow("city of residence") << "m.f_kotamhs::text" << "3171";
    QTest::newRow("birth date and city") << "m.f_tanggallahir || ' ' || m.f_kabupaten_id" << "2007-03-09 3273";
    QTest::newRow("parents") << "m.f_namaayah || '/' || m.f_namaibu || '/' || m.f_alamatortu" << "BUDI/SITI/JL. MAWAR 3";
    QTest::newRow("school") << "m.f_nemsmu || '/' || m.f_noijasahsmu" << "48.5/DN-01";
    // The first two values are copied from the applicant. f_angkatantarif is not set on him
    // anywhere in this test; 2025 is the year of his intake.
    QTest::newRow("finance profile") << "m.f_pilihancarabayar || '/' || m.f_reduksi_id || '/' || m.f_angkatantarif"
                                     << "3/1/2025";
    // The photo changes its column name from f_fotocamaru to f_foto. Comparing it as hex shows
    // that the bytes arrive unchanged.
    QTest::newRow("photo") << "encode(m.f_foto, 'hex')" << "ffd8ffe0";
    QTest::newRow("active, audit") << "m.f_statusaktif || '/' || m.f_username || '/' || m.f_komputer"
                                   << "1/tester/WS-TEST-07";
}

void TestApplicantBillsServer::reRegistrationNumbersAndCopies()
{
    QFETCH(QString, student);
    QFETCH(QString, expected);
    const QString id = applicant(QStringLiteral("7721"));
    // Gives the copied columns recognisable values before the re-registration, which must find
    // them on the applicant. The doubled backslash leaves \xffd8ffe0 in the SQL, PostgreSQL's hex
    // form for bytes.
    f.db->exec(QStringLiteral("update tbl_camaru set f_kotacamaru = 3171, f_tanggallahir = '2007-03-09', f_kabupaten_id = "
                              "3273, f_namaayah = 'BUDI', f_namaibu = 'SITI', f_alamatortu = 'JL. MAWAR 3', f_nemsmu = "
                              "'48.5', f_noijasahsmu = 'DN-01', f_pilihancarabayar = 3, f_reduksi_id = 1, f_fotocamaru = "
                              "'\\xffd8ffe0' where f_camaru_id = ")
               + id);
    // Intake 2025, programme 7, even semester: the first number of its counter.
    QCOMPARE(reRegister(id), QStringLiteral("2500720001"));
    // The applicant himself is marked too: he carries the new NIM and today's date, which is how
    // later calls recognise him as already registered.
    QCOMPARE(f.scalar(QStringLiteral("select f_npm || ' ' || f_tgldaftarulang from tbl_camaru where f_camaru_id = ") + id),
             QStringLiteral("2500720001 ") + QDate::currentDate().toString(Qt::ISODate));
    QCOMPARE(f.scalar(QStringLiteral("select %1 from tbl_mahasiswa m where m.f_npm = '2500720001'").arg(student)),
             expected);
}

void TestApplicantBillsServer::newNimSkipsNumbersInUse_data()
{
    // Written as kind:nim; the test splits it at the colon and inserts the number in the matching
    // table.
    QTest::addColumn<QStringList>("taken");  // where each NIM is in use: student, applicant or account
    QTest::addColumn<QString>("next");       // of intake 2025, programme 7, even semester

    QTest::newRow("none in use") << QStringList{} << "2500720001";
    QTest::newRow("a student's") << QStringList{"student:2500720001"} << "2500720002";
    QTest::newRow("an applicant's") << QStringList{"applicant:2500720001"} << "2500720002";
    QTest::newRow("an account's name") << QStringList{"account:2500720001"} << "2500720002";
    // The search has to go on after a hit and look in all three places for each candidate: 0001 is
    // an account, 0002 an applicant, 0003 a student, so 0004 is the first free one.
    QTest::newRow("a run of all three") << QStringList{"account:2500720001", "applicant:2500720002", "student:2500720003"}
                                        << "2500720004";
    // The digit after the programme is the semester, 1 here and 2 in the number asked for. Numbers
    // used under the odd semester must not push the even one forward.
    QTest::newRow("the odd semester's number is another") << QStringList{"student:2500710001", "account:2500710002"}
                                                          << "2500720001";
}

void TestApplicantBillsServer::newNimSkipsNumbersInUse()
{
    QFETCH(QStringList, taken);
    QFETCH(QString, next);
    for (const QString &t : taken) {
        const QString kind = t.section(QLatin1Char(':'), 0, 0);
        // An applicant is given the number "77" plus the last two digits of the NIM, so 2500720002
        // belongs to applicant 7702. That keeps applicants apart when a row lists several.
        const QString nim = t.section(QLatin1Char(':'), 1, 1);
        if (kind == QLatin1String("student"))
            f.db->exec(QStringLiteral("insert into tbl_mahasiswa (f_npm, f_nama, f_progdi_id, f_daftarkelas_id, "
                                      "f_angkatan) values ('%1', 'PEMILIK NIM', 7, 1, 2025)").arg(nim));
        else if (kind == QLatin1String("applicant"))
            f.db->exec(QStringLiteral("update tbl_camaru set f_npm = '%1' where f_camaru_id = %2")
                           .arg(nim, applicant(QStringLiteral("77") + nim.right(2))));
        else
            f.db->exec(QStringLiteral("insert into tbl_password (f_username, f_nama, f_userid) values ('%1', 'AKUN', 9)")
                           .arg(nim));
    }
    // The number is asked for directly, without a re-registration, so only the search for a free
    // number is tested. The arguments are intake, programme and semester.
    QCOMPARE(f.scalar(QStringLiteral("select fn_nimbaru(2025, 7, 2)")), next);
}

void TestApplicantBillsServer::reRegistrationMakesStatusBillsAndAccount()
{
    const QString id = applicant(QStringLiteral("7731"));
    post(id, QStringLiteral("5000000"));
    // A second line of another type, entered by hand and without a period, so that the hand-over
    // is tested on more than the posted bill.
    f.db->exec(QStringLiteral("insert into tbl_keuangan (f_jeniskeuangan_id, f_camaru_id, f_nilaisaldo) values (4, %1, "
                              "150000)")
                   .arg(id));
    // Has to come after both lines exist; one line left open would make the re-registration
    // refuse.
    payAll(id);
    const QString nim = reRegister(id);
    QCOMPARE(nim, QStringLiteral("2500720001"));
    const QString mhs = studentOf(id);
    QVERIFY(!mhs.isEmpty());
    // Registered for the intake period.
    QCOMPARE(f.scalar(QStringLiteral("select string_agg(f_thakad || ' ' || f_semester || ' ' || f_perkuliahan || ' ' || "
                                     "f_registrasi, ',') from tbl_mahasiswahistori where f_mahasiswa_id = ")
                      + mhs),
             QStringLiteral("2025/2026 2 1 1"));
    // The applicant's lines are the student's first bills, still the applicant's too.
    QCOMPARE(f.scalar(QStringLiteral("select count(*) filter (where f_mahasiswa_id = %1) || '/' || count(*) from "
                                     "tbl_keuangan where f_camaru_id = %2")
                          .arg(mhs, id)),
             QStringLiteral("2/2"));
    // 5000000 plus 150000: the line entered without a period is counted in the intake period as
    // well.
    QCOMPARE(f.scalar(QStringLiteral("select fn_tagihansemester(%1, 0, '2025/2026', 2, 1)").arg(mhs)),
             QStringLiteral("5150000"));
    // The account: user NIM in the student group, ten-character passwords for him and his parents.
    QCOMPARE(f.scalar(QStringLiteral("select p.f_userid || '/' || o.f_otoritas_id || '/' || length(decr(p.f_password)) from "
                                     "tbl_password p join tbl_otoritasuser o using (f_password_id) where p.f_username = '")
                      + nim + QLatin1Char('\'')),
             mhs + QStringLiteral("/3/10"));
    QCOMPARE(f.scalar(QStringLiteral("select length(decr(f_passwordortu)) from tbl_mahasiswa where f_mahasiswa_id = ") + mhs),
             QStringLiteral("10"));
}

void TestApplicantBillsServer::cancelRestoresTheTablesAndKeepsTheCounter()
{
    const QString id = applicant(QStringLiteral("7741"));
    // Both applicants are created before the fingerprint is taken. Since tbl_camaru is part of it,
    // a later insert would make the tables differ for a reason that has nothing to do with the
    // cancellation.
    const QString next = applicant(QStringLiteral("7742"));
    post(id, QStringLiteral("5000000"));
    payAll(id);
    const QString before = fingerprint();
    QCOMPARE(reRegister(id), QStringLiteral("2500720001"));
    // Shows that the fingerprint does react to a re-registration. Without this, finding it equal
    // after the cancellation would prove nothing.
    QVERIFY(fingerprint() != before);
    QCOMPARE(attempt(QStringLiteral("select fn_bataldaftarulangcamaru(%1)").arg(id)), QString());
    QCOMPARE(fingerprint(), before);
    // Numbers are never given twice: the next applicant and the same one again move on.
    QCOMPARE(reRegister(next), QStringLiteral("2500720002"));
    // 0001 was given to him first and cancelled, 0002 went to the other applicant, so he now gets
    // 0003 although 0001 is no longer in use.
    QCOMPARE(reRegister(id), QStringLiteral("2500720003"));
    // Cancelling an applicant who is no student is refused.
    QVERIFY(attempt(QStringLiteral("select fn_bataldaftarulangcamaru(%1)").arg(applicant(QStringLiteral("7743"))))
                .contains(QStringLiteral("CALON MAHASISWA 7743 BELUM MENJADI MAHASISWA")));
}

void TestApplicantBillsServer::cancelRefusedWhileTheStudentHasData_data()
{
    QTest::addColumn<QString>("setup");     // %1 the student id
    QTest::addColumn<QString>("message");

    // Borrows the course columns from the oldest KRS row in the table. If there were none, the
    // insert would add nothing and the cancellation would not be refused.
    QTest::newRow("KRS row") << "insert into tbl_krs (f_mahasiswa_id, f_matakuliah_id, f_jadwal_id, f_thakad, f_semester, "
                                "f_perkuliahan) select %1, f_matakuliah_id, f_jadwal_id, f_thakad, f_semester, "
                                "f_perkuliahan from tbl_krs order by f_krs_id limit 1"
                             << "SUDAH MEMILIKI KRS";
    QTest::newRow("another period's status") << "select fn_prosesstatusmahasiswa(%1, 7, '2026/2027', 1, 1, 1)"
                                             << "SUDAH MEMILIKI STATUS PERIODE LAIN";
    // A line of the intake period itself, but with no applicant on it. This tells it apart from
    // the lines handed over at the re-registration, which do not stand in the way of a
    // cancellation.
    QTest::newRow("another ledger line") << "insert into tbl_keuangan (f_jeniskeuangan_id, f_mahasiswa_id, f_thakad, "
                                            "f_semester, f_perkuliahan, f_nilaisaldo, f_tahap) values (1, %1, '2025/2026', "
                                            "2, 1, 100000, 2)"
                                         << "SUDAH MEMILIKI TRANSAKSI KEUANGAN LAIN";
    // The same function as for the other period, but called for the intake period, so the check
    // for other periods passes and the refusal has to name the table that still holds data.
    QTest::newRow("a status flag") << "select fn_prosesstatusmahasiswa(%1, 1, '2025/2026', 2, 1, 1)"
                                   << "MASIH MEMILIKI DATA DI tbl_statusmahasiswaperiode";
}

void TestApplicantBillsServer::cancelRefusedWhileTheStudentHasData()
{
    QFETCH(QString, setup);
    QFETCH(QString, message);
    const QString id = applicant(QStringLiteral("7751"));
    // No bill was posted, and the re-registration still succeeds: an applicant needs to be
    // accepted and to have no open line, not to have paid one.
    QCOMPARE(reRegister(id), QStringLiteral("2500720001"));
    const QString mhs = studentOf(id);
    f.db->exec(QString(setup).arg(mhs));
    // Taken after the extra data is in, so the comparison at the end also shows that a refused
    // cancellation leaves that data alone.
    const QString before = fingerprint();
    const QString got = attempt(QStringLiteral("select fn_bataldaftarulangcamaru(%1)").arg(id));
    QVERIFY2(got.startsWith(QStringLiteral("ERROR: ")) && got.contains(message), qPrintable(got));
    QCOMPARE(fingerprint(), before);
}

void TestApplicantBillsServer::twoWorkstationsTwoApplicantsGetTwoNumbers()
{
    const QString a = applicant(QStringLiteral("7761"));
    const QString b = applicant(QStringLiteral("7762"));
    testsupport::RawConnection one(f.db->name()), two(f.db->name());
    one.run(QStringLiteral("begin"));
    // Runs inside the open transaction, so the number is taken but not yet committed. The locks of
    // this call stay held until the commit below.
    const QString first = one.run(QStringLiteral("select fn_daftarulangcamaru(%1, 'a', 'WS-A')").arg(a));
    // Sent without waiting for the answer, since that can't come before the first transaction
    // ends. The answer is fetched with result() after the commit.
    two.send(QStringLiteral("select fn_daftarulangcamaru(%1, 'b', 'WS-B')").arg(b));
    // The fixture's own connection asks whether the second session is waiting; that session can't
    // be asked while its call is running. Going on without this step could commit too early, and
    // the two calls would simply run one after the other.
    testsupport::waitUntilWaiting([this](const QString &sql) { return f.scalar(sql); }, two.pid());  // for the counter
    one.run(QStringLiteral("commit"));
    const QString second = two.result();
    // The second call must read the counter again after its wait. If it went on with the value
    // from before, both applicants would get 0001.
    QCOMPARE(QStringList({first, second}), QStringList({QStringLiteral("2500720001"), QStringLiteral("2500720002")}));
    QCOMPARE(f.count(QStringLiteral("select count(*) from tbl_mahasiswa where f_npm like '25007200%'")), 2);
}

void TestApplicantBillsServer::twoWorkstationsOneApplicantGetOneStudent()
{
    const QString a = applicant(QStringLiteral("7771"));
    testsupport::RawConnection one(f.db->name()), two(f.db->name());
    one.run(QStringLiteral("begin"));
    QCOMPARE(one.run(QStringLiteral("select fn_daftarulangcamaru(%1, 'a', 'WS-A')").arg(a)), QStringLiteral("2500720001"));
    // The same applicant this time. When the wait is over, the second call has to see the NIM that
    // the first one committed and not the applicant as he was when the call began.
    two.send(QStringLiteral("select fn_daftarulangcamaru(%1, 'b', 'WS-B')").arg(a));
    testsupport::waitUntilWaiting([this](const QString &sql) { return f.scalar(sql); }, two.pid());  // for the applicant row
    one.run(QStringLiteral("commit"));
    // Stays empty if the second call succeeds, and the check below then fails.
    QString refusal;
    try {
        two.result();
    } catch (const std::exception &e) {
        refusal = QString::fromUtf8(e.what());
    }
    QVERIFY2(refusal.contains(QStringLiteral("SUDAH MENJADI MAHASISWA DENGAN NIM 2500720001")), qPrintable(refusal));
    // The refusal alone is not enough: these counts show that the second call left neither a
    // second student nor a second account behind.
    QCOMPARE(f.count(QStringLiteral("select count(*) from tbl_mahasiswa where f_nama = 'CAMARU 7771'")), 1);
    QCOMPARE(f.count(QStringLiteral("select count(*) from tbl_password where f_username = '2500720001'")), 1);
}

// The pairs come in both orders, because the right outcome depends on who is first. Some first
// calls are refused, yet the second is still expected to wait: even a refusing call holds the
// applicant until its transaction ends.
void TestApplicantBillsServer::twoWritersOfOneApplicant_data()
{
    QTest::addColumn<QString>("state");   // "accepted" (no bill), "paid" (his bill of 5,000,000 paid) or
                                          // "registered" (that, and re-registered)
    QTest::addColumn<QString>("first");   // held open until the second waits; {a} the applicant, {m} his student
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("answers");  // first's, then second's; a NIM as {nim}
    // The amount is filled in by arg() in the rows below, while {a} and {m} are left for the test,
    // which knows the ids only once the applicants exist.
    const QString post = QStringLiteral("select fn_inputtagihancamaru({a}, '%1')");
    const QString reset = QStringLiteral("select fn_inputtagihancamaru_reset({a})");
    const QString reRegister = QStringLiteral("select fn_daftarulangcamaru({a}, 'u', 'WS')");
    const QString cancel = QStringLiteral("select fn_bataldaftarulangcamaru({a})");
    // Answers 1 when the line is posted and 0 when there is no such student any more.
    const QString posting = QStringLiteral("select fn_postingtagihan({m}, 1, '2025/2026', 2, 1, 2, 100000, 'u', 'WS')");
    const QString student = QStringLiteral("CALON MAHASISWA SUDAH MENJADI MAHASISWA DENGAN NIM {nim}");
    // A bill posted holds the applicant: the re-registration then meets it open. Re-registered
    // first, he is a student, and no applicant's bill is posted for him.
    QTest::newRow("a bill posted, then a re-registration") << "accepted" << post.arg("5000000") << reRegister
        << "|ERROR: CALON MAHASISWA 7781 MASIH MEMILIKI TAGIHAN YANG BELUM LUNAS";
    QTest::newRow("a re-registration, then a bill posted") << "accepted" << reRegister << post.arg("5000000")
        << "{nim}|" + student;
    // The reset is refused because the bill is paid, so nothing changes and the re-registration
    // goes through after its wait.
    QTest::newRow("a bill reset, then a re-registration") << "paid" << reset << reRegister
        << "TAGIHAN CAMARU 7781 SUDAH LUNAS, TIDAK DAPAT DIHAPUS|{nim}";
    QTest::newRow("a re-registration, then a bill reset") << "paid" << reRegister << reset << "{nim}|" + student;
    // The bill editor taking his payment back holds his line: the re-registration then finds it
    // open. Re-registered first, the student's line is unpaid afterwards.
    const QString takeBack = QStringLiteral("update tbl_keuangan set f_userlunas = 'u', f_tanggallunas = null, "
                                            "f_statuslunas = 0, f_nomorkuitansi = '', f_rekeningbank_id = 0, "
                                            "f_tagihanaktif = 1, f_tahunanggaran = '', f_komputer = 'WS' where "
                                            "f_camaru_id = {a}");
    QTest::newRow("a payment taken back, then a re-registration") << "paid" << takeBack << reRegister
        << "|ERROR: CALON MAHASISWA 7781 MASIH MEMILIKI TAGIHAN YANG BELUM LUNAS";
    // An update has no result, so the second answer is empty. It is not refused: the line still
    // carries the applicant's id after the re-registration, and so the condition still finds it.
    QTest::newRow("a re-registration, then a payment taken back") << "paid" << reRegister << takeBack << "{nim}|";
    // Cancelled first, he is an applicant again with his bill paid.
    QTest::newRow("a bill posted, then a cancel") << "registered" << post.arg("6000000") << cancel << student + "|";
    QTest::newRow("a cancel, then a bill posted") << "registered" << cancel << post.arg("6000000")
        << "|TAGIHAN CAMARU 7781 SUDAH LUNAS, TIDAK DIUBAH";
    // The student's own line keeps him a student; once he is gone, nothing is posted.
    QTest::newRow("a student's bill posted, then a cancel") << "registered" << posting << cancel
        << "1|ERROR: MAHASISWA {nim} SUDAH MEMILIKI TRANSAKSI KEUANGAN LAIN, DAFTAR ULANG TIDAK DAPAT DIBATALKAN";
    QTest::newRow("a cancel, then a student's bill posted") << "registered" << cancel << posting << "|0";
}

// Two workstations at one applicant: the first call held inside its transaction, the second
// sent and seen waiting for it. No deadlock, and the answers and what he then is (student or
// not, his lines) are those of the two run one after the other, on his twin in the same state.
void TestApplicantBillsServer::twoWritersOfOneApplicant()
{
    QFETCH(QString, state);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, answers);
    // Both applicants are brought into the same state below. The first goes through the race, the
    // second through the same two calls in sequence.
    const QString raced = applicant(QStringLiteral("7781"));
    const QString twin = applicant(QStringLiteral("7782"));
    for (const QString &id : {raced, twin}) {
        if (state != QLatin1String("accepted")) {
            QCOMPARE(post(id, QStringLiteral("5000000")), QString());
            payAll(id);
        }
        if (state == QLatin1String("registered"))
            QVERIFY(!reRegister(id).startsWith(QLatin1String("ERROR")));
    }
    // Puts the ids of this applicant into the SQL. Without a student {m} becomes null, which keeps
    // the statement valid.
    const auto expand = [this](QString sql, const QString &id) {
        const QString m = studentOf(id);
        return sql.replace(QLatin1String("{a}"), id).replace(QLatin1String("{m}"), m.isEmpty() ? QStringLiteral("null") : m);
    };
    // PostgreSQL starts its message with "ERROR:" and two spaces, eight characters, which mid(8)
    // cuts off before the shorter prefix is put in front. Only the first line is kept, so context
    // lines don't enter the comparison. The flag tells whether the statement was already sent and
    // only its answer is to be fetched.
    const auto answer = [](testsupport::RawConnection &c, const QString &sql, bool sent) {
        try {
            return sent ? c.result() : c.run(sql);
        } catch (const std::exception &e) {
            return QStringLiteral("ERROR: ") + QString::fromUtf8(e.what()).section(QLatin1Char('\n'), 0, 0).mid(8);
        }
    };
    // A number of exactly ten digits counts as a NIM and becomes {nim}; an amount such as 5000000
    // has seven and stays. NIMs are replaced first, so changing the twin's 7782 to 7781 can't
    // alter digits inside one.
    const auto withoutNim = [](QString text) {
        return text.replace(QRegularExpression(QStringLiteral("\\b\\d{10}\\b")), QStringLiteral("{nim}"))
            .replace(QStringLiteral("7782"), QStringLiteral("7781"));
    };
    testsupport::RawConnection one(f.db->name()), two(f.db->name());
    // Asked before the second statement is sent, as the connection is busy from then on.
    const QString twoPid = two.run(QStringLiteral("select pg_backend_pid()"));
    // Expanded before the race, so {m} holds the student's id even in the rows where the first
    // call cancels him and the second one still asks for that student.
    const QString firstSql = expand(first, raced), secondSql = expand(second, raced);
    const QString twinFirst = expand(first, twin), twinSecond = expand(second, twin);
    one.run(QStringLiteral("begin"));
    // The transaction stays open after this call, even if it only returned a refusal as text, so
    // that the second call meets its locks.
    const QString firstAnswer = answer(one, firstSql, false);
    two.send(secondSql);
    testsupport::waitUntilWaiting([this](const QString &sql) { return f.scalar(sql); }, twoPid);
    one.run(QStringLiteral("commit"));
    const QString secondAnswer = answer(two, secondSql, true);
    QCOMPARE(withoutNim(firstAnswer + QLatin1Char('|') + secondAnswer), answers);

    // The twin, the two one after the other.
    const QString serialFirst = answer(one, twinFirst, false);
    // The transaction on this connection was committed above, so these two calls each commit by
    // themselves, one after the other.
    const QString serialSecond = answer(one, twinSecond, false);
    QCOMPARE(withoutNim(serialFirst + QLatin1Char('|') + serialSecond), answers);
    // Equal answers could still hide different rows, such as a line left without its student. This
    // compares what is stored for the two.
    QCOMPARE(applicantState(raced), applicantState(twin));
}

// The re-registration takes his own lines, no others: another applicant's line held by another
// workstation (his bill being edited) does not keep it waiting. It gives up on a wait of 200 ms.
void TestApplicantBillsServer::reRegistrationPassesAnotherApplicantsLine()
{
    // Both applicants have a paid bill, so the only thing that could stop the first one is the
    // lock on the other's line.
    const QString id = applicant(QStringLiteral("7791"));
    const QString other = applicant(QStringLiteral("7792"));
    for (const QString &a : {id, other}) {
        QCOMPARE(post(a, QStringLiteral("5000000")), QString());
        payAll(a);
    }
    testsupport::RawConnection editor(f.db->name()), office(f.db->name());
    editor.run(QStringLiteral("begin"));
    // The lock lasts until the editor commits. The check for a result makes sure that a row was
    // really locked; with none, the test would pass without showing anything.
    QVERIFY(!editor.run(QStringLiteral("select 1 from tbl_keuangan where f_camaru_id = %1 for update").arg(other)).isEmpty());
    // Turns an unwanted wait into an error. Without it the call would hang, because the editor
    // commits only after the call has returned.
    office.run(QStringLiteral("set lock_timeout = '200ms'"));
    QString answer;
    try {
        // If the call does run into the lock, the error text lands in the answer and appears in
        // the failed comparison in place of the NIM.
        answer = office.run(QStringLiteral("select fn_daftarulangcamaru(%1, 'u', 'WS')").arg(id));
    } catch (const std::exception &e) {
        answer = QString::fromUtf8(e.what());
    }
    editor.run(QStringLiteral("commit"));
    QCOMPARE(answer, QStringLiteral("2500720001"));
}

// Supplies main(). The moc output is included after it because the class with Q_OBJECT is declared
// in a source file and not in a header.
QTEST_MAIN(TestApplicantBillsServer)
#include "test_applicantbills_server.moc"
