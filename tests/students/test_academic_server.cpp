// The academic record on the server: the period's IPS, the cumulative IPK and the passed
// credits from KRS and transcript rows, the summary on the student record kept equal to them
// by every statement, the period's results on the status history, and the keys of the
// transcript, the programme scales and KRS rows.

#include "scratchdb/testdb.h"

#include <QtTest>

#include <memory>

using testsupport::TestDatabase;

namespace {
// Courses of the test curriculum: code, credits, passing letter, semester in the curriculum.
struct Course {
    // Doubles as the key of m_courses and as the placeholder name: fill() turns {ZZ101} into the
    // id of the row that init() inserted for this code.
    const char *code;
    // The weight of the course in both averages. The expected figures depend on it: with A in
    // ZZ101 (3) and B in ZZ102 (2) the average is (3*4 + 2*3) / 5 = 3.60.
    int sks;
    // The lowest letter that earns the credits. A D in ZZ103, where C is needed, gives no passed
    // credits but still weighs in the averages.
    const char *pass;
    // Goes to f_semester of the course row. The transcript view test counts on ZZ104 (1) being
    // listed before ZZ101 (2), so these values can't be swapped freely.
    int semester;
};
// ZZ101 and ZZ104 carry equal credits on purpose of the rounding case, where the plain mean of two
// grades must fall exactly on 3.625. Changing credits or passing letters here changes expected
// values in several tests.
const Course kCourses[] = {{"ZZ101", 3, "", 2}, {"ZZ102", 2, "D", 1}, {"ZZ103", 4, "C", 1}, {"ZZ104", 3, "D", 1}};
// Ready SQL text for f_thakad, f_semester and f_perkuliahan, quotes included. It is pasted as
// function arguments, as part of a values list and inside parentheses for a row comparison, so the
// three values must keep this order.
const char *kP1 = "'2024/2025', 1, 1";  // the period graded in the cases
const char *kP2 = "'2024/2025', 2, 1";
} // namespace

class TestAcademicServer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls init() and cleanup() around each data row as well as each plain test, so no
    // case sees the rows of another.
    void init();
    void cleanup();

    void averagesAndPassedCredits_data();
    void averagesAndPassedCredits();
    void periodResultsGoToTheHistoryRow();
    void summaryFollowsEveryStatementOnTheTranscriptAndWhatItReads();
    void keysRefuseWhatWouldCorruptTheRecord_data();
    void keysRefuseWhatWouldCorruptTheRecord();
    void transcriptViewNamesBothSemestersAndThePrintOrder();
    void demoGradesMakeTheStoredIpk();

private:
    // Runs statements that write as well as queries; "insert ... returning" hands back the new id
    // as text this way. A statement the server refuses surfaces as an exception, which the key
    // tests catch.
    QString q(const QString &sql) const { return m_db->scalar(sql); }
    // Replaces {S} (the student), {ZZ101}.. (courses) and {P1}, {P2} (periods).
    QString fill(QString sql) const
    {
        sql.replace(QLatin1String("{S}"), m_student);
        // Only codes held in m_courses are replaced, so fill() is usable for courses after init()
        // has inserted them. An unknown placeholder stays in the SQL as it is.
        for (auto it = m_courses.cbegin(); it != m_courses.cend(); ++it)
            sql.replace(QLatin1Char('{') + it.key() + QLatin1Char('}'), it.value());
        // The period text brings its own quotes and commas: fn_ipsemester({S}, {P1}) becomes a
        // call with four arguments.
        sql.replace(QLatin1String("{P1}"), QLatin1String(kP1));
        sql.replace(QLatin1String("{P2}"), QLatin1String(kP2));
        return sql;
    }
    // A KRS row of the student in the course's class of the period, with this letter.
    void krs(const QString &code, const char *period, const QString &letter)
    {
        // The row is selected from tbl_jadwal because a KRS row needs a class id. init() makes one
        // class per course and period, so one row results; a course without a class in the period
        // would insert nothing and raise no error. arg() runs before fill(), which lets {%2} first
        // become {ZZ101} and then the id.
        q(fill(QStringLiteral("insert into tbl_krs (f_mahasiswa_id, f_matakuliah_id, f_jadwal_id, f_thakad, f_semester, "
                              "f_perkuliahan, f_nilaihuruf) select {S}, j.f_matakuliah_id, j.f_jadwal_id, j.f_thakad, "
                              "j.f_semester, j.f_perkuliahan, '%1' from tbl_jadwal j where j.f_matakuliah_id = {%2} and "
                              "(j.f_thakad, j.f_semester, j.f_perkuliahan) = (%3)")
                   .arg(letter, code, QLatin1String(period))));
    }
    QString summaryMismatches() const
    {
        // Counts over the whole student table, not just the test student. "is distinct from"
        // treats two NULLs as equal and NULL against a value as a difference; nullif turns the
        // empty answer of fn_ipkmhs into the NULL that is stored. The coalesce is needed because a
        // sum over no passed rows is NULL, not 0.
        return q(QStringLiteral("select count(*) from tbl_mahasiswa where f_ipk is distinct from "
                                "nullif(fn_ipkmhs(f_mahasiswa_id), '') or f_skstempuh <> (select coalesce(sum(f_sks) filter "
                                "(where f_lulus), 0) from fn_transkripvalidmhs(f_mahasiswa_id))"));
    }

    // Owned per test: init() replaces it and cleanup() destroys it. The ids in m_student and
    // m_courses mean something only in this database.
    std::unique_ptr<TestDatabase> m_db;
    QString m_student;
    // Course code to f_matakuliah_id, kept as text because it is only pasted into SQL.
    QMap<QString, QString> m_courses;
};

void TestAcademicServer::init()
{
    m_db = std::make_unique<TestDatabase>();
    // A student of informatics (programme 1) without grades, and four courses with a class in
    // each of two periods.
    m_student = q(QStringLiteral("insert into tbl_mahasiswa (f_npm, f_nama, f_progdi_id, f_angkatan, f_semestermasuk, "
                                 "f_daftarkelas_id) values ('UJI0001', 'UJI NILAI', 1, 2024, 1, 1) returning f_mahasiswa_id"));
    // Programme 1 starts on the default letter scale: each test adds the rows it reads.
    q(QStringLiteral("delete from tbl_bobotnilai_progdi where f_progdi_id = 1"));
    // Ids of the previous test's database must not be carried into the new one.
    m_courses.clear();
    for (const Course &c : kCourses) {
        const QString id = q(QStringLiteral("insert into tbl_matakuliah (f_kodemk, f_namamk, f_kurikulum, f_progdi_id, f_sks, "
                                            "f_nilailulus, f_semester) values ('%1', 'MATAKULIAH %1', 2020, 1, %2, '%3', %4) "
                                            "returning f_matakuliah_id")
                                 .arg(QLatin1String(c.code))
                                 .arg(c.sks)
                                 .arg(QLatin1String(c.pass))
                                 .arg(c.semester));
        // From here on fill() can resolve the code of this course.
        m_courses.insert(QLatin1String(c.code), id);
        // Both periods get a class, so that krs() can enter the same course twice, as the retake
        // case does.
        for (const char *period : {kP1, kP2})
            q(QStringLiteral("insert into tbl_jadwal (f_matakuliah_id, f_progdi_id, f_daftarkelas_id, f_thakad, f_semester, "
                             "f_perkuliahan, f_kelas) values (%1, 1, 1, %2, 'A')")
                  .arg(id, QLatin1String(period)));
    }
}

void TestAcademicServer::cleanup() { m_db.reset(); }

void TestAcademicServer::averagesAndPassedCredits_data()
{
    // KRS letters of the first period as "code=letter ..." (a second period after "|"), the
    // transcript as "code=letter" ("code=letter!" an invalid row), an optional programme scale
    // row; the period's IPS, the IPK and the passed credits.
    QTest::addColumn<QString>("krsRows");
    // Kept apart from krsRows because the two feed different results: KRS rows give the period's
    // IPS, transcript rows give the IPK and the passed credits.
    QTest::addColumn<QString>("transcript");
    QTest::addColumn<QString>("scale");
    // Compared as text, so the two decimals are part of what is checked: "3.60" passes, "3.6"
    // would not.
    QTest::addColumn<QString>("ips");
    QTest::addColumn<QString>("ipk");
    QTest::addColumn<int>("sks");
    QTest::newRow("two grades") << "ZZ101=A ZZ102=B" << "ZZ101=A ZZ102=B" << "" << "3.60" << "3.60" << 5;
    // The failed course stays in the divisor: (3*4 + 2*0) / 5 = 2.40. Only the 3 credits of ZZ101
    // are passed.
    QTest::newRow("an E counts 0 and never passes") << "ZZ101=A ZZ102=E" << "ZZ101=A ZZ102=E" << "" << "2.40" << "2.40" << 3;
    // Neither points nor credits of the empty letter enter the average: 12 / 3 = 4.00, not 12 / 5.
    QTest::newRow("an ungraded row is left out") << "ZZ101=A ZZ102=" << "ZZ101=A ZZ102=" << "" << "4.00" << "4.00" << 3;
    // The validity of the transcript row touches the IPK only. The period still averages A and E
    // to 2.40, while the transcript is left with the A alone, 4.00.
    QTest::newRow("an invalid row does not count") << "ZZ101=A ZZ102=E" << "ZZ101=A ZZ102=E!" << "" << "2.40" << "4.00" << 3;
    // The D weighs in with its point: (4*1 + 3*2) / 7 = 1.43. Its 4 credits are not passed, so the
    // 3 of ZZ101 remain.
    QTest::newRow("a D fails a course passed from C") << "ZZ103=D ZZ101=C" << "ZZ103=D ZZ101=C" << "" << "1.43" << "1.43"
                                                      << 3;
    QTest::newRow("a C passes it") << "ZZ103=C" << "ZZ103=C" << "" << "2.00" << "2.00" << 4;
    // The first period is the one queried, so its IPS stays 0.00 although the course was passed
    // later; the IPK follows the single transcript row with B.
    QTest::newRow("a retake: E, then a pass") << "ZZ101=E|ZZ101=B" << "ZZ101=B" << "" << "0.00" << "3.00" << 3;
    // Only B is on the programme scale, the A keeps its default 4: (3*3.20 + 2*4) / 5 = 3.52. With
    // the default B of 3 it would be 3.40.
    QTest::newRow("the programme's scale overrides the default") << "ZZ101=B ZZ102=A" << "ZZ101=B ZZ102=A" << "B=3.20"
                                                                 << "3.52" << "3.52" << 5;
    // (3*3.75 + 3*3.50) / 6 is exactly 3.625. Cutting off, or rounding half to even, would give
    // 3.62.
    QTest::newRow("3.625 rounded half up") << "ZZ101=A- ZZ104=B+" << "ZZ101=A- ZZ104=B+" << "" << "3.63" << "3.63" << 6;
    // The two functions differ when nothing counts: the period's IPS is 0.00, the IPK is an empty
    // text.
    QTest::newRow("nothing graded") << "ZZ101=" << "" << "" << "0.00" << "" << 0;
}

void TestAcademicServer::averagesAndPassedCredits()
{
    QFETCH(QString, krsRows);
    QFETCH(QString, transcript);
    QFETCH(QString, scale);
    QFETCH(QString, ips);
    QFETCH(QString, ipk);
    QFETCH(int, sks);
    // The scale row goes in before any grade, so the grades are worked out with it from the start.
    if (!scale.isEmpty()) {
        const QStringList s = scale.split(QLatin1Char('='));
        q(QStringLiteral("insert into tbl_bobotnilai_progdi (f_progdi_id, f_nilaihuruf, f_nilaimutu, f_batasbawah, "
                         "f_batasatas) values (1, '%1', %2, 70, 74.99)").arg(s[0], s[1]));
    }
    // Without a "|" the list has one part, the first period. "ZZ101=E|ZZ101=B" gives two parts,
    // the E for kP1 and the B for kP2.
    const QStringList periods = krsRows.split(QLatin1Char('|'));
    for (int p = 0; p < periods.size(); ++p)
        for (const QString &row : periods[p].split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // Splitting keeps empty parts here, so "ZZ102=" yields the code and an empty letter,
            // and r[1] exists for ungraded rows too.
            const QStringList r = row.split(QLatin1Char('='));
            krs(r[0], p == 0 ? kP1 : kP2, r[1]);
        }
    // Skipping empty parts matters for the case with an empty transcript: otherwise one empty
    // string would come through and r[1] would not exist.
    for (const QString &row : transcript.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        QStringList r = row.split(QLatin1Char('='));
        // The mark has to be read before it is removed, since the letter stored must be a plain
        // "E" and not "E!".
        const bool invalid = r[1].endsWith(QLatin1Char('!'));
        r[1].remove(QLatin1Char('!'));
        // A row that does not count: its course is marked as deleted from the transcript.
        if (invalid)
            q(fill(QStringLiteral("select fn_proseshapustranskripmahasiswa({S}, {%1}, 1)").arg(r[0])));
        // For an invalid row this insert comes after its course was marked. The expected IPK of
        // 4.00 shows that the mark also holds for a row added later.
        q(fill(QStringLiteral("insert into tbl_transkrip (f_mahasiswa_id, f_matakuliah_id, f_nilaihuruf) "
                              "values ({S}, {%1}, '%2')")
                   .arg(r[0], r[1])));
    }
    // Asks for the first period only. Letters after the "|" reach kP2 and must not change this
    // answer.
    QCOMPARE(q(fill(QStringLiteral("select fn_ipsemester({S}, {P1})"))), ips);
    QCOMPARE(q(fill(QStringLiteral("select fn_ipkmhs({S})"))), ipk);
    QCOMPARE(q(fill(QStringLiteral("select fn_skstempuhmhs({S})"))).toInt(), sks);
    // The stored summary is the same; no grade stores NULL, not ''.
    QCOMPARE(q(fill(QStringLiteral("select coalesce(f_ipk, 'NULL') || ' ' || f_skstempuh from tbl_mahasiswa "
                                   "where f_mahasiswa_id = {S}"))),
             (ipk.isEmpty() ? QStringLiteral("NULL") : ipk) + QLatin1Char(' ') + QString::number(sks));
    // The points of a grade as the views read them: the programme's scale, none while ungraded.
    QCOMPARE(q(fill(QStringLiteral("select count(*) from v_krsmatakuliahkelas where f_mahasiswa_id = {S} and "
                                   "f_nilaimutu is distinct from fn_nilaimutu_baru(nullif(f_nilaihuruf, ''), 1)"))),
             QStringLiteral("0"));
}

void TestAcademicServer::periodResultsGoToTheHistoryRow()
{
    // The three rows separate the figures: all 9 credits are taken, 7 are graded and 3 are passed.
    krs(QStringLiteral("ZZ101"), kP1, QStringLiteral("A"));
    krs(QStringLiteral("ZZ103"), kP1, QStringLiteral("D"));  // not passed: C needed
    krs(QStringLiteral("ZZ102"), kP1, QString());            // not graded yet
    const QString row = fill(QStringLiteral("select f_registrasi || ' ' || f_ips || ' ' || f_skssemester || ' ' || "
                                            "f_skssemester_lulus from tbl_mahasiswahistori where f_mahasiswa_id = {S} and "
                                            "(f_thakad, f_semester, f_perkuliahan) = (%1)"));
    // No history row yet: one is made, registered, with the period's results.
    QCOMPARE(q(fill(QStringLiteral("select fn_ipsemester({S}, {P1})"))), QStringLiteral("2.29"));
    // Read after fn_ipsemester because that call writes the row. The fields are status 1, IPS (3*4
    // + 4*1) / 7 = 2.29, 9 credits taken with the ungraded ZZ102 among them, and 3 passed.
    QCOMPARE(q(row.arg(QLatin1String(kP1))), QStringLiteral("1 2.29 9 3"));
    // An existing row keeps its status and gets the new results.
    q(fill(QStringLiteral("update tbl_mahasiswahistori set f_registrasi = 2 where f_mahasiswa_id = {S}")));
    // A B passes ZZ103, so its 4 credits join the passed ones, and the IPS becomes (12 + 12) / 7 =
    // 3.43.
    q(fill(QStringLiteral("update tbl_krs set f_nilaihuruf = 'B' where f_mahasiswa_id = {S} and f_matakuliah_id = {ZZ103}")));
    QCOMPARE(q(fill(QStringLiteral("select fn_ipsemester({S}, {P1})"))), QStringLiteral("3.43"));
    // Status 2 was set by hand above; a 1 here would mean that recalculating overwrites the
    // registration.
    QCOMPARE(q(row.arg(QLatin1String(kP1))), QStringLiteral("2 3.43 9 7"));
    // A period without KRS makes no row.
    QCOMPARE(q(fill(QStringLiteral("select fn_ipsemester({S}, {P2})"))), QStringLiteral("0.00"));
    // The function still answers 0.00 for such a period, so the answer alone does not tell whether
    // a history row exists.
    QCOMPARE(q(row.arg(QLatin1String(kP2))), QString());
}

void TestAcademicServer::summaryFollowsEveryStatementOnTheTranscriptAndWhatItReads()
{
    // One line of text per state: IPK, passed credits, the number of A, B, C, D and E grades run
    // together, then the graded courses. The count columns are quoted because PostgreSQL folds
    // unquoted names to lower case.
    const auto summary = [this] {
        return q(fill(QStringLiteral("select coalesce(f_ipk, 'NULL') || ' ' || f_skstempuh || ' ' || \"f_countA\" || "
                                     "\"f_countB\" || \"f_countC\" || \"f_countD\" || \"f_countE\" || ' ' || \"f_countMK\" "
                                     "from tbl_mahasiswa where f_mahasiswa_id = {S}")));
    };
    QCOMPARE(summary(), QStringLiteral("NULL 0 00000 0"));
    // One statement, several rows.
    q(fill(QStringLiteral("insert into tbl_transkrip (f_mahasiswa_id, f_matakuliah_id, f_nilaihuruf) values "
                          "({S}, {ZZ101}, 'A-'), ({S}, {ZZ102}, 'B+'), ({S}, {ZZ103}, 'E'), ({S}, {ZZ104}, NULL)")));
    // (3*3.75 + 2*3.50 + 4*0) / 9 = 2.03. A- is counted under A and B+ under B; the NULL letter of
    // ZZ104 is in neither the counts nor the average.
    QCOMPARE(summary(), QStringLiteral("2.03 5 11001 3"));
    q(fill(QStringLiteral("update tbl_transkrip set f_nilaihuruf = 'C' where f_matakuliah_id = {ZZ103}")));
    // The C brings 8 points: 26.25 / 9 = 2.92. It meets the passing letter, so all 9 graded
    // credits are passed.
    QCOMPARE(summary(), QStringLiteral("2.92 9 11100 3"));
    q(fill(QStringLiteral("select fn_proseshapustranskripmahasiswa({S}, {ZZ101}, 1)")));
    // Without ZZ101 there remain 7 points from ZZ102 and 8 from ZZ103: 15 / 6 = 2.50. The row no
    // longer counts among the letters either.
    QCOMPARE(summary(), QStringLiteral("2.50 6 01100 2"));
    // What the points and credits come from: the programme's scale, a course's credits and
    // passing letter.
    q(QStringLiteral("insert into tbl_bobotnilai_progdi (f_progdi_id, f_nilaihuruf, f_nilaimutu, f_batasbawah, f_batasatas) "
                     "values (1, 'C', 2.30, 55, 59.99)"));
    // No transcript row was touched, yet the C is now worth 2.30: (7 + 4*2.30) / 6 = 2.70.
    QCOMPARE(summary(), QStringLiteral("2.70 6 01100 2"));
    q(fill(QStringLiteral("update tbl_matakuliah set f_nilailulus = 'B' where f_matakuliah_id = {ZZ103}")));
    // The C no longer passes ZZ103, so 4 credits go and 2 remain. The average does not depend on
    // passing and stays.
    QCOMPARE(summary(), QStringLiteral("2.70 2 01100 2"));
    q(fill(QStringLiteral("update tbl_matakuliah set f_sks = 6 where f_matakuliah_id = {ZZ102}")));
    // ZZ102 now weighs 6: (6*3.50 + 4*2.30) / 10 = 3.02. The 6 passed credits are all its own.
    QCOMPARE(summary(), QStringLiteral("3.02 6 01100 2"));
    q(QStringLiteral("delete from tbl_bobotnilai_progdi"));
    // Back on the default C of 2: (21 + 8) / 10 = 2.90. The trigger for a removed scale row is
    // tested here, not only for an added one.
    QCOMPARE(summary(), QStringLiteral("2.90 6 01100 2"));
    // The student changes programme: another scale (here the default one) applies.
    q(QStringLiteral("insert into tbl_bobotnilai_progdi (f_progdi_id, f_nilaihuruf, f_nilaimutu, f_batasbawah, f_batasatas) "
                     "values (1, 'B+', 3.40, 75, 79.99)"));
    // B+ at 3.40 gives (20.4 + 8) / 10 = 2.84. The value differs from the default on purpose, or
    // the change of programme below would show nothing.
    QCOMPARE(summary(), QStringLiteral("2.84 6 01100 2"));
    q(fill(QStringLiteral("update tbl_mahasiswa set f_progdi_id = 2 where f_mahasiswa_id = {S}")));
    QCOMPARE(summary(), QStringLiteral("2.90 6 01100 2"));
    q(fill(QStringLiteral("delete from tbl_transkrip where f_mahasiswa_id = {S}")));
    QCOMPARE(summary(), QStringLiteral("NULL 0 00000 0"));
    // Ends with a check of the other students too: the scale and course changes above must have
    // left no stored summary behind.
    QCOMPARE(summaryMismatches(), QStringLiteral("0"));
}

void TestAcademicServer::keysRefuseWhatWouldCorruptTheRecord_data()
{
    QTest::addColumn<QString>("sql");
    // A part of the server's error text, mostly the name of the violated constraint. Renaming a
    // constraint therefore means changing it here as well.
    QTest::addColumn<QString>("refusal");
    QTest::newRow("a second transcript row of a course")
        << "insert into tbl_transkrip (f_mahasiswa_id, f_matakuliah_id, f_nilaihuruf) values ({S}, {ZZ101}, 'A'), "
           "({S}, {ZZ101}, 'B')"
        << "tbl_transkrip_mahasiswa_matakuliah_key";
    QTest::newRow("a letter F on the transcript")
        << "insert into tbl_transkrip (f_mahasiswa_id, f_matakuliah_id, f_nilaihuruf) values ({S}, {ZZ101}, 'F')"
        << "tbl_transkrip_f_nilaihuruf_check";
    QTest::newRow("a letter F on a programme scale")
        << "insert into tbl_bobotnilai_progdi (f_progdi_id, f_nilaihuruf, f_nilaimutu, f_batasbawah, f_batasatas) "
           "values (1, 'F', 0, 0, 10)"
        << "tbl_bobotnilai_progdi_f_nilaihuruf_check";
    // The two mark ranges do not overlap, so the repeated letter is what the statement is refused
    // for.
    QTest::newRow("a letter twice on a programme scale")
        << "insert into tbl_bobotnilai_progdi (f_progdi_id, f_nilaihuruf, f_nilaimutu, f_batasbawah, f_batasatas) "
           "values (1, 'A', 4, 85, 100), (1, 'A', 3.9, 80, 84.99)"
        << "tbl_bobotnilai_progdi_f_progdi_id_f_nilaihuruf_key";
    QTest::newRow("a validity flag other than 0 and 1")
        << "insert into tbl_transkrip (f_mahasiswa_id, f_matakuliah_id, f_statusvalid) values ({S}, {ZZ101}, 2)"
        << "tbl_transkrip_f_statusvalid_check";
    QTest::newRow("a kind of grade beyond 4")
        << "insert into tbl_transkrip (f_mahasiswa_id, f_matakuliah_id, f_jenisnilai) values ({S}, {ZZ101}, 5)"
        << "tbl_transkrip_f_jenisnilai_check";
    // The expected text is just the column name, which PostgreSQL names when a required value is
    // missing.
    QTest::newRow("a KRS row without schedule")
        << "insert into tbl_krs (f_mahasiswa_id, f_matakuliah_id, f_thakad, f_semester, f_perkuliahan) "
           "values ({S}, {ZZ101}, '2024/2025', 1, 1)"
        << "f_jadwal_id";
    QTest::newRow("a student with a transcript is not deleted with it")
        << "insert into tbl_transkrip (f_mahasiswa_id, f_matakuliah_id, f_nilaihuruf) values ({S}, {ZZ101}, 'A'); "
           "delete from tbl_mahasiswa where f_mahasiswa_id = {S}"
        << "tbl_transkrip_f_mahasiswa_id_fkey";
    // init() gave the course two classes. They are deleted first so that the transcript row is the
    // one use left, as the counts 0, 0 and 1 in the message say.
    QTest::newRow("nor a course with a transcript row")
        << "insert into tbl_transkrip (f_mahasiswa_id, f_matakuliah_id, f_nilaihuruf) values ({S}, {ZZ101}, 'A'); "
           "delete from tbl_jadwal where f_matakuliah_id = {ZZ101}; delete from tbl_matakuliah where f_matakuliah_id = {ZZ101}"
        << "MASIH DIPAKAI: 0 JADWAL, 0 KRS, 1 TRANSKRIP";
}

void TestAcademicServer::keysRefuseWhatWouldCorruptTheRecord()
{
    QFETCH(QString, sql);
    QFETCH(QString, refusal);
    // The demo data has rows of its own in these tables, so the counts are compared before and
    // after rather than with fixed numbers.
    const QString before = q(QStringLiteral("select (select count(*) from tbl_transkrip) || ' ' || "
                                            "(select count(*) from tbl_bobotnilai_progdi) || ' ' || (select count(*) from tbl_krs)"));
    try {
        // All statements of a case share one transaction. When the delete is refused, the insert
        // before it must not remain either, which the counts at the end verify.
        q(QStringLiteral("begin; ") + fill(sql) + QStringLiteral("; commit"));
        QFAIL("the statement was accepted");
    } catch (const std::exception &e) {
        // Any error would end up here, so the text is searched for the expected refusal; a typing
        // error in the SQL fails the test and shows the server's message.
        QVERIFY2(QString::fromUtf8(e.what()).contains(refusal), e.what());
    }
    QCOMPARE(q(QStringLiteral("select (select count(*) from tbl_transkrip) || ' ' || "
                              "(select count(*) from tbl_bobotnilai_progdi) || ' ' || (select count(*) from tbl_krs)")),
             before);
}

void TestAcademicServer::transcriptViewNamesBothSemestersAndThePrintOrder()
{
    // The two rows differ in what the view must cope with: one has a letter and a period, the
    // other an empty letter and NULL in all period columns.
    q(fill(QStringLiteral("insert into tbl_transkrip (f_mahasiswa_id, f_matakuliah_id, f_nilaihuruf, f_thakad, f_semester, "
                          "f_perkuliahan) values ({S}, {ZZ101}, 'B', '2024/2025', 2, 2), ({S}, {ZZ104}, '', null, null, null)")));
    // f_semester is the course's semester in the curriculum, "semester" the one of the transcript
    // row. NULLs are spelled out because concatenating one would make the whole entry NULL, and
    // string_agg would drop it. ZZ104 comes first though its code sorts later; the closing 1:1 are
    // column defaults, as the insert names neither.
    QCOMPARE(q(fill(QStringLiteral("select string_agg(f_kodemk || ':' || f_semester || ':' || coalesce(semester::text, '-') "
                                   "|| ':' || coalesce(f_perkuliahan::text, '-') || ':' || urutan || ':' || "
                                   "coalesce(f_nilaimutu::text, 'NULL') || ':' || f_jenisnilai || ':' || f_statusvalid, ' ' "
                                   "order by urutan, f_kodemk) from v_transkripmatakuliah where f_mahasiswa_id = {S}"))),
             QStringLiteral("ZZ104:1:-:-:1:NULL:1:1 ZZ101:2:2:2:2:3.00:1:1"));
}

void TestAcademicServer::demoGradesMakeTheStoredIpk()
{
    // Every demo student's stored summary is what the functions answer; a student without a
    // graded row has no IPK; some rows do not count, some courses were retaken in a short semester.
    QCOMPARE(summaryMismatches(), QStringLiteral("0"));
    const QString ungraded = QStringLiteral("from tbl_mahasiswa m where not exists (select 1 from tbl_transkrip t where "
                                            "t.f_mahasiswa_id = m.f_mahasiswa_id and coalesce(t.f_nilaihuruf, '') <> '')");
    // Makes sure there are such students at all; without any, the next check would pass without
    // testing anything.
    QVERIFY(q("select count(*) " + ungraded).toInt() > 0);
    QCOMPARE(q("select count(*) " + ungraded + " and m.f_ipk is not null"), QStringLiteral("0"));
    QVERIFY(q(QStringLiteral("select count(*) from tbl_transkrip where f_statusvalid = 0")).toInt() > 0);
    // A self-join on student and course. The two letters must differ, so a row never pairs with
    // itself.
    QVERIFY(q(QStringLiteral("select count(*) from tbl_krs k join tbl_krs e using (f_mahasiswa_id, f_matakuliah_id) "
                             "where k.f_perkuliahan = 2 and e.f_nilaihuruf = 'E' and k.f_nilaihuruf <> 'E'")).toInt() > 0);
    QVERIFY(q(QStringLiteral("select count(*) from tbl_krs k join tbl_periodeaktif a using (f_thakad, f_semester, "
                             "f_perkuliahan) where k.f_nilaihuruf = ''")).toInt() > 0);
}

QTEST_MAIN(TestAcademicServer)
#include "test_academic_server.moc"
