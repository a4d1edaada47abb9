// The transcript record's rules on the server, over one student of Teknik Informatika made per
// test (specialisation Jaringan Komputer of 2020, curricula 2020 and 2024): which rows count,
// the curricula that apply, the sync from KRS and the conversion of one row between curricula.

#include "scratchdb/testdb.h"

#include <QtTest>

#include <memory>

namespace {
// The student, with both curricula; {m} in a statement stands for his id.
const QString kTranscriptServerStudent = QStringLiteral(
    "insert into tbl_mahasiswa (f_npm, f_nama, f_progdi_id, f_semestermasuk, f_angkatan, f_kurikulum, "
    "f_daftarkelas_id, f_peminatan_id, f_statusaktif) "
    "select '209901001', 'UJI TRANSKRIP', 1, 1, 2021, 2020, 1, "
    "(select f_peminatan_id from tbl_peminatan where f_progdi_id = 1 and f_kurikulum = 2020 and f_kodeminat = 'JKD'), 1; "
    "update tbl_mahasiswa set f_kurikulum = 2024 where f_npm = '209901001'");
} // namespace

// Qt Test calls init() and cleanup() around each test function and around each row of its data
// table, so no test sees rows left by another. The helpers build statements as text, expand {m} to
// the student's id and read back one value. The tests then compare the transcript as one string
// from rows() and the GPA from ipk().
class TestTranscriptServer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    // Qt runs this after a failed check too, so the database object does not outlive its test.
    void cleanup() { db.reset(); }

    // Qt pairs a test with the function of the same name ending in _data. That function fills a
    // table, and the test runs once per row and reads the columns by name with QFETCH, so column
    // names and QFETCH variables have to agree.
    void validation_data();
    void validation();
    void curriculumRowsFollowTheStudent();
    void sync_data();
    void sync();
    void syncRerunChangesNothing();
    void syncKeepsTheLatestOfEqualLetters_data();
    void syncKeepsTheLatestOfEqualLetters();
    void rowConversion_data();
    void rowConversion();
    void oldCurriculumResyncConvertsOldestFirst();
    void handEditsAndAddedCourses();
    void setBasedSummaryEqualsOneStudentAtATime_data();
    void setBasedSummaryEqualsOneStudentAtATime();

private:
    // Kept as text because it is only pasted into SQL. It is set at the end of init(), so {m} must
    // not be used before that.
    QString m;  // the student's id
    std::unique_ptr<testsupport::TestDatabase> db;

    // Takes the text by value because replace() changes it in place. The {m} marker is not a
    // QString::arg() marker, so a statement can go through arg() first and still have its student
    // filled in here.
    QString expand(QString sql) const { return sql.replace(QStringLiteral("{m}"), m); }
    void exec(const QString &sql) const { db->exec(expand(sql)); }
    // Runs the expanded statement and returns its single value as text. A comparison with
    // QString() matches an empty string as well as a null one, since QString equality does not
    // tell them apart.
    QString q(const QString &sql) const { return db->scalar(expand(sql)); }
    // A transcript row of the student on the course of that code and curriculum.
    void row(const QString &code, int year, const QString &letter, int origin = 1) const
    {
        // The insert selects from the course table, so a code and year that match no course add
        // nothing and raise no error; the mistake only shows later in rows(). Chained arg() calls
        // fill the lowest marker left, so code, year, letter and origin go to %1 to %4 although %3
        // and %4 stand first in the text.
        exec(QStringLiteral("insert into tbl_transkrip (f_mahasiswa_id, f_matakuliah_id, f_nilaihuruf, f_jenisnilai, "
                            "f_thakad, f_semester, f_perkuliahan) select {m}, f_matakuliah_id, '%3', %4, '2022/2023', 1, 1 "
                            "from tbl_matakuliah where f_progdi_id = 1 and f_kodemk = '%1' and f_kurikulum = %2")
                 .arg(code)
                 .arg(year)
                 .arg(letter)
                 .arg(origin));
    }
    QString course(const QString &code, int year) const
    {
        // The year is part of the key because one code can exist in both curricula, as TIF2101
        // does once a test adds it for 2024.
        return q(QStringLiteral("select f_matakuliah_id from tbl_matakuliah where f_progdi_id = 1 and f_kodemk = '%1' "
                                "and f_kurikulum = %2")
                     .arg(code)
                     .arg(year));
    }
    // "code:letter:origin:valid" of every row, by code.
    QString rows() const
    {
        // A null letter would make the whole concatenation null, and string_agg skips nulls, so
        // coalesce keeps ungraded rows in the answer as "code::origin:valid". Sorting by
        // curriculum after code fixes the order when one code appears twice: 2020 comes before
        // 2024. Without any rows the aggregate is null, which the tests expect as an empty string.
        return q(QStringLiteral("select string_agg(c.f_kodemk || ':' || coalesce(t.f_nilaihuruf, '') || ':' || "
                                "t.f_jenisnilai || ':' || t.f_statusvalid, ' ' order by c.f_kodemk, c.f_kurikulum) from tbl_transkrip t "
                                "join tbl_matakuliah c using (f_matakuliah_id) where t.f_mahasiswa_id = {m}"));
    }
    // A null GPA and an empty one read the same here, so tests expect "" when there is nothing to
    // average.
    QString ipk() const { return q(QStringLiteral("select coalesce(f_ipk, '') from tbl_mahasiswa where f_mahasiswa_id = {m}")); }
    // A graded KRS row of the course in one of its demo classes.
    void krs(const QString &code, int year, const QString &letter) const
    {
        // The period is copied from the class with the lowest id, so the KRS row agrees with its
        // class and the choice is repeatable. If the course has no class at all, nothing is
        // inserted.
        exec(QStringLiteral("insert into tbl_krs (f_mahasiswa_id, f_matakuliah_id, f_jadwal_id, f_thakad, f_semester, "
                            "f_perkuliahan, f_nilaihuruf) select {m}, j.f_matakuliah_id, j.f_jadwal_id, j.f_thakad, "
                            "j.f_semester, j.f_perkuliahan, '%3' from tbl_jadwal j join tbl_matakuliah c using "
                            "(f_matakuliah_id) where c.f_progdi_id = 1 and c.f_kodemk = '%1' and c.f_kurikulum = %2 "
                            "order by j.f_jadwal_id limit 1")
                 .arg(code)
                 .arg(year)
                 .arg(letter));
    }
};

void TestTranscriptServer::init()
{
    db = std::make_unique<testsupport::TestDatabase>();
    // Goes straight to the database object because there is no id to expand yet. The text inserts
    // the student under curriculum 2020 and then updates him to 2024; both steps are needed, since
    // they are what gives him two recorded curricula.
    db->exec(kTranscriptServerStudent);
    m = db->scalar(QStringLiteral("select f_mahasiswa_id from tbl_mahasiswa where f_npm = '209901001'"));
}

// ---- validation

void TestTranscriptServer::validation_data()
{
    // Steps separated by semicolons, run in order: "row:code:year:letter" adds a transcript row
    // and "sql:statement" runs a statement. The statement itself must not contain a semicolon,
    // because the text is split there first.
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("expected");  // rows()
    // The mean weighted by credits, as text with two decimals. For example, A on 4 credits and B
    // on 3 give (16 + 9) / 7 = 3.57.
    QTest::addColumn<QString>("gpa");

    // TIF2524 is a Jaringan Komputer elective, TIF2525 a Multimedia one; TIF2206 and TIF4206
    // are recorded as equivalent; all of them 3 credits.
    const QString electives = QStringLiteral("row:TIF2524:2020:B;row:TIF2525:2020:A");
    // Only the B counts, giving 3.00; with the A of the other specialisation included it would be
    // 3.50.
    QTest::newRow("outside his specialisation: red, not counted")
        << electives << "TIF2524:B:1:1 TIF2525:A:1:0" << "3.00";
    // Links the Multimedia elective to a new specialisation whose code has a 0 in it. The student
    // does not belong to it, yet the A now counts: (3 * 4 + 3 * 3) / 6 = 3.50.
    QTest::newRow("a code holding 0 passes for everyone")
        << QStringLiteral("sql:insert into tbl_peminatan (f_kodeminat, f_progdi_id, f_namaminat, "
                                      "f_kurikulum) values ('X0Y', 1, 'Uji', 2020);sql:insert into tbl_matakuliahpeminatan "
                                      "select f_matakuliah_id, (select f_peminatan_id from tbl_peminatan where "
                                      "f_kodeminat = 'X0Y') from tbl_matakuliah where f_kodemk = 'TIF2525';") + electives
        << "TIF2524:B:1:1 TIF2525:A:1:1" << "3.50";
    // The update runs after the rows are in and no step asks for validation, so the change to the
    // student himself has to bring the flags and the GPA up to date.
    QTest::newRow("no specialisation: every course passes")
        << electives + QStringLiteral(";sql:update tbl_mahasiswa set f_peminatan_id = 0 where f_mahasiswa_id = {m}")
        << "TIF2524:B:1:1 TIF2525:A:1:1" << "3.50";
    // The letter is compared before the curriculum, so the A of 2020 wins over the B- of 2024.
    QTest::newRow("equivalent courses: the better letter")
        << QStringLiteral("row:TIF2206:2020:A;row:TIF4206:2024:B-") << "TIF2206:A:1:1 TIF4206:B-:2:0" << "4.00";
    // The GPA would be 3.00 whichever row won, so only the flags in rows() show that the 2024 row
    // was kept.
    QTest::newRow("equivalent courses: on a tie the newer curriculum")
        << QStringLiteral("row:TIF2206:2020:B;row:TIF4206:2024:B") << "TIF2206:B:1:0 TIF4206:B:2:1" << "3.00";
    // The third argument 1 takes the curriculum away from the student. The A of 2020 drops out and
    // only the C on TIF4104 is left, giving 2.00.
    QTest::newRow("curriculum unticked: its rows stop counting")
        << QStringLiteral("row:TIF2206:2020:A;row:TIF4104:2024:C;sql:select fn_prosesmahasiswakurikulum({m}, 2020, 1)")
        << "TIF2206:A:1:0 TIF4104:C:1:1" << "2.00";
    // While both curricula applied, the A beat its equivalent C. Once the 2020 row stops counting
    // it must stop competing as well, or neither course would count.
    QTest::newRow("curriculum unticked: the equivalent of the other one counts again")
        << QStringLiteral("row:TIF2206:2020:A;row:TIF4206:2024:C;sql:select fn_prosesmahasiswakurikulum({m}, 2020, 1)")
        << "TIF2206:A:1:0 TIF4206:C:2:1" << "2.00";
    // Records one identical pair in one direction, from %1 to %2, and ends in a semicolon so that
    // more steps can be appended. The codes are not narrowed by year, so a code present in both
    // curricula would be paired in every combination.
    const QString identical = QStringLiteral(
        "sql:insert into tbl_matakuliahidentik (f_matakuliah_id, f_matakuliah_id_identik) select a.f_matakuliah_id, "
        "b.f_matakuliah_id from tbl_matakuliah a, tbl_matakuliah b where a.f_progdi_id = 1 and b.f_progdi_id = 1 and "
        "a.f_kodemk = '%1' and b.f_kodemk = '%2';");
    // No pair is recorded here; sharing a code is enough to make the two rows compete. In the
    // expected text the 2020 row comes first, so the flags read 0 and then 1.
    QTest::newRow("same code in another curriculum: on a tie the newer one")
        << QStringLiteral("sql:insert into tbl_matakuliah (f_kodemk, f_namamk, f_kurikulum, f_progdi_id, f_sks) values "
                          "('TIF2101', 'UJI', 2024, 1, 4);row:TIF2101:2020:B;row:TIF2101:2024:B")
        << "TIF2101:B:1:0 TIF2101:B:1:1" << "3.00";
    // The pair is recorded from TIF2103 to TIF2101. The A wins and the C is left out, so the GPA
    // is 4.00.
    QTest::newRow("identical courses: the better letter")
        << identical.arg(QStringLiteral("TIF2103"), QStringLiteral("TIF2101")) + QStringLiteral("row:TIF2101:2020:C;row:TIF2103:2020:A")
        << "TIF2101:C:1:0 TIF2103:A:1:1" << "4.00";
    // TIF2206 = TIF4206 (equivalent) and TIF4206 = TIF2101 (identical): TIF2206 and TIF2101 do
    // not meet.
    QTest::newRow("only direct pairs compete")
        << identical.arg(QStringLiteral("TIF4206"), QStringLiteral("TIF2101")) +
               QStringLiteral("row:TIF2206:2020:B;row:TIF4206:2024:C;row:TIF2101:2020:A")
        << "TIF2101:A:1:1 TIF2206:B:1:1 TIF4206:C:2:0" << "3.57";
    // TIF4206 loses to the A of TIF2206 but still knocks out the C of TIF2101, with which it is
    // paired. If beaten rows dropped out of the contest, the C would count and pull the GPA below
    // 4.00.
    QTest::newRow("a beaten row still beats its own worse pair")
        << identical.arg(QStringLiteral("TIF4206"), QStringLiteral("TIF2101")) +
               QStringLiteral("row:TIF2206:2020:A;row:TIF4206:2024:B;row:TIF2101:2020:C")
        << "TIF2101:C:1:0 TIF2206:A:1:1 TIF4206:B:2:0" << "4.00";
    // The mark takes the A out of the count and out of the contest, so the equivalent C is flagged
    // 1 and the GPA falls to 2.00.
    QTest::newRow("a marked row competes with nobody")
        << QStringLiteral("row:TIF2206:2020:A;row:TIF4206:2024:C;sql:select fn_proseshapustranskripmahasiswa({m}, "
                          "f_matakuliah_id, 1) from tbl_matakuliah where f_progdi_id = 1 and f_kodemk = 'TIF2206'")
        << "TIF2206:A:1:0 TIF4206:C:2:1" << "2.00";
    // One elective is marked and the other lies outside his specialisation, so no row counts and
    // the GPA is empty, not 0.00.
    QTest::newRow("marked course")
        << electives + QStringLiteral(";sql:select fn_proseshapustranskripmahasiswa({m}, f_matakuliah_id, 1) from "
                                      "tbl_matakuliah where f_progdi_id = 1 and f_kodemk = 'TIF2524'")
        << "TIF2524:B:1:0 TIF2525:A:1:0" << "";
}

// Plays the setup steps one by one and then checks the flags, the stored GPA and the computed GPA.
// No step calls the validation, so the expected state has to come from the changes themselves.
void TestTranscriptServer::validation()
{
    QFETCH(QString, setup);
    QFETCH(QString, expected);
    QFETCH(QString, gpa);
    // A semicolon at the very end would give an empty step, which would reach exec() as an empty
    // statement. Pieces meant to be joined therefore carry the separator on one side only.
    for (const QString &step : setup.split(QLatin1Char(';'))) {
        const QStringList p = step.split(QLatin1Char(':'));
        if (p[0] == QLatin1String("row")) {
            // The second row of a pair is converted (origin 2), like a conversion leaves it.
            row(p[1], p[2].toInt(), p[3], p[2] == QLatin1String("2024") && p[1] == QLatin1String("TIF4206") ? 2 : 1);
        } else {
            // Takes the raw step without its "sql:" prefix, not the split parts, so colons inside
            // the statement survive.
            exec(step.mid(4));
        }
    }
    // The summary is written with every change and equals what the functions answer.
    QCOMPARE(rows(), expected);
    QCOMPARE(ipk(), gpa);
    QCOMPARE(q(QStringLiteral("select fn_ipkmhs({m})")), gpa);
    // Validation repeated changes no flag.
    QCOMPARE(q(QStringLiteral("select fn_validasitranskrip_tandai({m})")), QStringLiteral("0"));
}

// Walks one student through taking away, restoring and changing curricula. The steps build on each
// other: each check relies on the years left by the calls before it. The functions answer with an
// empty text on success.
void TestTranscriptServer::curriculumRowsFollowTheStudent()
{
    // Setting and changing his curriculum added both; the dialog's ticks are idempotent.
    const QString years = QStringLiteral("select string_agg(f_kurikulum::text, ',' order by f_kurikulum) from "
                                         "tbl_mahasiswakurikulum where f_mahasiswa_id = {m}");
    // The 2020 comes from the insert in init() and the 2024 from the update that follows it there.
    QCOMPARE(q(years), QStringLiteral("2020,2024"));
    // The last argument 1 removes the year and 0 puts it back. Each call is made twice, because
    // the second one finds nothing left to do and must still succeed.
    QCOMPARE(q(QStringLiteral("select fn_prosesmahasiswakurikulum({m}, 2020, 1)")), QString());
    QCOMPARE(q(QStringLiteral("select fn_prosesmahasiswakurikulum({m}, 2020, 1)")), QString());
    QCOMPARE(q(years), QStringLiteral("2024"));
    // The two answers are joined into one text: 0 for 2020, now removed, and 1 for 2024, still
    // recorded.
    QCOMPARE(q(QStringLiteral("select fn_kurikulummhs_status({m}, 2020) || fn_kurikulummhs_status({m}, 2024)")),
             QStringLiteral("01"));
    QCOMPARE(q(QStringLiteral("select fn_prosesmahasiswakurikulum({m}, 2020, 0)")), QString());
    QCOMPARE(q(QStringLiteral("select fn_prosesmahasiswakurikulum({m}, 2020, 0)")), QString());
    QCOMPARE(q(years), QStringLiteral("2020,2024"));
    // Changing the curriculum back never removes a year.
    exec(QStringLiteral("update tbl_mahasiswa set f_kurikulum = 2020 where f_mahasiswa_id = {m}"));
    QCOMPARE(q(years), QStringLiteral("2020,2024"));
    // His old curriculum: the newest of his rows below his own.
    exec(QStringLiteral("update tbl_mahasiswa set f_kurikulum = 2024 where f_mahasiswa_id = {m}"));
    // He has no transcript rows yet, so there is no older curriculum to find and the answer is 0.
    QCOMPARE(q(QStringLiteral("select fn_kurikulummhs_lama({m})")), QStringLiteral("0"));
    // Rows of 2016 and 2020 both lie below his own 2024, and the newer of the two has to be the
    // answer.
    row(QStringLiteral("TIF1101"), 2016, QStringLiteral("B"));
    row(QStringLiteral("TIF2206"), 2020, QStringLiteral("B"));
    // Three answers in one text: his old curriculum, his own, and the curriculum of the course
    // asked about.
    QCOMPARE(q(QStringLiteral("select fn_kurikulummhs_lama({m}) || ' ' || fn_kurikulummhs({m}) || ' ' || "
                              "fn_kurikulummk(%1)").arg(course(QStringLiteral("TIF2206"), 2020))),
             QStringLiteral("2020 2024 2020"));
    // Origins 1 to 4 have names, and these are the numbers the rest of the tests use. The values 0
    // and 5 just outside must give an empty string and not null: string_agg would skip a null, and
    // the bar at either end would be missing.
    QCOMPARE(q(QStringLiteral("select string_agg(fn_asalnilai(x), '|' order by x) from generate_series(0, 5) x")),
             QStringLiteral("|NILAI KRS|KONVERSI KURIKULUM|NILAI PINDAHAN|INPUT MANUAL|"));
}

// ---- sync from KRS

void TestTranscriptServer::sync_data()
{
    QTest::addColumn<QString>("transcript");  // letter:origin of the row before, "" for none
    QTest::addColumn<QString>("krsLetter");
    // Whether the course is marked as deleted for the student before the sync runs.
    QTest::addColumn<bool>("marked");
    QTest::addColumn<QString>("after");       // rows() after

    QTest::newRow("no row: made from KRS") << "" << "B" << false << "TIF2206:B:1:1";
    // Origin 4 is a letter entered by hand. It holds against the worse C, and the origin stays 4
    // with it.
    QTest::newRow("hand letter survives a worse KRS letter") << "B:4" << "C" << false << "TIF2206:B:4:1";
    // When the KRS letter wins, the origin changes with it from 4 to 1, so the row no longer
    // counts as entered by hand.
    QTest::newRow("hand letter gives way to a better KRS letter") << "B:4" << "A" << false << "TIF2206:A:1:1";
    // A tie is not an improvement, so the row keeps both its letter and its origin 2.
    QTest::newRow("converted letter survives an equal KRS letter") << "B:2" << "B" << false << "TIF2206:B:2:1";
    // A row that came from KRS is not protected by its better letter: it follows its source down
    // from A to C.
    QTest::newRow("KRS row follows a lowered KRS letter") << "A:1" << "C" << false << "TIF2206:C:1:1";
    // The better A is ignored while the mark stands. The row keeps its C and the flag 0 that the
    // mark gave it.
    QTest::newRow("marked row is not changed") << "C:1" << "A" << true << "TIF2206:C:1:0";
    // The KRS grade must not bring back a course that was deleted, so the transcript stays empty.
    QTest::newRow("marked and deleted stays deleted") << "" << "A" << true << "";
}

// The order matters: the existing row comes first, then the mark, then the KRS row, and the sync
// sees all three together.
void TestTranscriptServer::sync()
{
    QFETCH(QString, transcript);
    QFETCH(QString, krsLetter);
    QFETCH(bool, marked);
    QFETCH(QString, after);
    if (!transcript.isEmpty())
        row(QStringLiteral("TIF2206"), 2020, transcript.section(QLatin1Char(':'), 0, 0),
            transcript.section(QLatin1Char(':'), 1, 1).toInt());
    if (marked)
        exec(QStringLiteral("select fn_proseshapustranskripmahasiswa({m}, %1, 1)").arg(course(QStringLiteral("TIF2206"), 2020)));
    krs(QStringLiteral("TIF2206"), 2020, krsLetter);
    // The answer is not a count of changes: it is 1 here even for the rows where the transcript
    // stays as it was.
    QCOMPARE(q(QStringLiteral("select fn_verifikasikrslama({m})")), QStringLiteral("1"));
    QCOMPARE(rows(), after);
}

void TestTranscriptServer::syncRerunChangesNothing()
{
    krs(QStringLiteral("TIF2206"), 2020, QStringLiteral("B"));
    krs(QStringLiteral("TIF2524"), 2020, QStringLiteral("A-"));
    // A hand entry without any KRS row behind it, which the sync must leave in place.
    row(QStringLiteral("TIF2104"), 2020, QStringLiteral("C"), 4);
    q(QStringLiteral("select fn_verifikasikrslama({m})"));
    // The id and the update stamp are part of the text, so a row deleted and made again, or
    // stamped anew with the same letter, would show as a difference.
    const QString snapshot = QStringLiteral(
        "select string_agg(f_transkrip_id || f_nilaihuruf || f_jenisnilai || f_tanggalupdate::text, ',' order by "
        "f_transkrip_id) from tbl_transkrip where f_mahasiswa_id = {m}");
    const QString before = q(snapshot);
    // The answer is still 2 for the two KRS courses although the rerun has nothing to write.
    QCOMPARE(q(QStringLiteral("select fn_verifikasikrslama({m})")), QStringLiteral("2"));
    QCOMPARE(q(snapshot), before);
    QCOMPARE(rows(), QStringLiteral("TIF2104:C:4:1 TIF2206:B:1:1 TIF2524:A-:1:1"));
}

// Two attempts of TIF2206 (curriculum 2020) in the periods given, in this order.
void TestTranscriptServer::syncKeepsTheLatestOfEqualLetters_data()
{
    // The academic year has a slash of its own, so "2022/2023/2/1:B" splits into four parts before
    // the colon: two for the year, then the semester and the kind.
    QTest::addColumn<QStringList>("attempts");  // year/semester/kind:letter
    QTest::addColumn<QString>("kept");          // letter@year/semester/kind of the transcript row

    // The period cases come in pairs with the attempts swapped, because the result must not depend
    // on which one was synced first.
    QTest::newRow("later year taken last") << QStringList{"2022/2023/2/1:B", "2023/2024/2/1:B"} << "B@2023/2024/2/1";
    QTest::newRow("later year taken first") << QStringList{"2023/2024/2/1:B", "2022/2023/2/1:B"} << "B@2023/2024/2/1";
    QTest::newRow("later semester taken last") << QStringList{"2023/2024/1/1:B", "2023/2024/2/1:B"} << "B@2023/2024/2/1";
    QTest::newRow("later semester taken first") << QStringList{"2023/2024/2/1:B", "2023/2024/1/1:B"} << "B@2023/2024/2/1";
    // Within the same year and semester, kind 2 ranks as later than kind 1.
    QTest::newRow("short after regular taken last") << QStringList{"2023/2024/2/1:B", "2023/2024/2/2:B"}
                                                    << "B@2023/2024/2/2";
    QTest::newRow("short after regular taken first") << QStringList{"2023/2024/2/2:B", "2023/2024/2/1:B"}
                                                     << "B@2023/2024/2/2";
    // The letter is compared before the period; the period only decides between equal letters.
    QTest::newRow("a better earlier letter beats a later one") << QStringList{"2022/2023/2/1:A", "2023/2024/2/1:B"}
                                                               << "A@2022/2023/2/1";
}

// Syncs after each attempt and not once at the end, so the second sync meets the transcript row
// that the first one made and has to decide whether to replace it.
void TestTranscriptServer::syncKeepsTheLatestOfEqualLetters()
{
    QFETCH(QStringList, attempts);
    QFETCH(QString, kept);
    const QString mk = course(QStringLiteral("TIF2206"), 2020);
    for (const QString &a : attempts) {
        const QStringList p = a.section(QLatin1Char(':'), 0, 0).split(QLatin1Char('/'));
        const QString year = p[0] + QLatin1Char('/') + p[1];
        // A class of the course in that period, made when the demo has none.
        const QString where = QStringLiteral("f_matakuliah_id = %1 and f_thakad = '%2' and f_semester = %3 and "
                                             "f_perkuliahan = %4").arg(mk, year, p[2], p[3]);
        // A KRS row refers to a class, and its insert below selects from the class table. Without
        // a class in that period it would add nothing.
        if (q(QStringLiteral("select count(*) from tbl_jadwal where ") + where) == QLatin1String("0"))
            exec(QStringLiteral("insert into tbl_jadwal (f_matakuliah_id, f_progdi_id, f_daftarkelas_id, f_thakad, "
                                "f_semester, f_perkuliahan, f_kelas, f_kapasitas) values (%1, 1, 1, '%2', %3, %4, 'C', 40)")
                     .arg(mk, year, p[2], p[3]));
        // Both markers are filled in one arg() call, so the condition pasted in for %2 is not
        // scanned again for markers. exec() then fills in {m}.
        exec(QStringLiteral("insert into tbl_krs (f_mahasiswa_id, f_matakuliah_id, f_jadwal_id, f_thakad, f_semester, "
                            "f_perkuliahan, f_nilaihuruf) select {m}, f_matakuliah_id, f_jadwal_id, f_thakad, f_semester, "
                            "f_perkuliahan, '%1' from tbl_jadwal where %2 order by f_jadwal_id limit 1")
                 .arg(a.section(QLatin1Char(':'), 1, 1), where));
        // The answer is 1 after the second attempt too, although two KRS rows of the course exist
        // by then.
        QCOMPARE(q(QStringLiteral("select fn_verifikasikrslama({m})")), QStringLiteral("1"));
    }
    QCOMPARE(q(QStringLiteral("select f_nilaihuruf || '@' || f_thakad || '/' || f_semester || '/' || f_perkuliahan "
                              "from tbl_transkrip where f_mahasiswa_id = {m} and f_matakuliah_id = %1").arg(mk)),
             kept);
}

// ---- conversion of one row

void TestTranscriptServer::rowConversion_data()
{
    // The letter may be empty, as in "TIF2206:2020:", which makes an ungraded row.
    QTest::addColumn<QString>("source");   // code:year:letter
    // Empty, one "row:code:year:letter", or one statement with or without the "sql:" prefix. It is
    // not split at semicolons as the setup of validation() is.
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("after");    // rows() after

    // The source row is not removed. It stays with flag 0, because the new row has the same letter
    // in the newer curriculum and wins the tie.
    QTest::newRow("recorded pair") << "TIF2206:2020:B" << "" << "DIKONVERSI KE TIF4206 Matematika Diskrit"
                                   << "TIF2206:B:1:0 TIF4206:B:2:1";
    // Adds a second recorded target for TIF2206. Both targets get the letter with origin 2, and
    // the answer lists them separated by a comma.
    QTest::newRow("a split gives every target")
        << "TIF2206:2020:B"
        << "insert into tbl_matakuliahsetarakurikulum (f_matakuliah_id, f_matakuliah_id_setara) select s.f_matakuliah_id, "
           "t.f_matakuliah_id from tbl_matakuliah s, tbl_matakuliah t where s.f_kodemk = 'TIF2206' and t.f_kodemk = 'TIF4209'"
        << "DIKONVERSI KE TIF4206 Matematika Diskrit, TIF4209 Sistem Digital"
        << "TIF2206:B:1:0 TIF4206:B:2:1 TIF4209:B:2:1";
    // The added 2024 course has its own name, so the answer shows that the target's name is
    // reported.
    QTest::newRow("same code without a recorded pair")
        << "TIF2101:2020:A-"
        << "insert into tbl_matakuliah (f_kodemk, f_namamk, f_kurikulum, f_progdi_id, f_sks, f_semester) "
           "values ('TIF2101', 'Algoritma Lanjut', 2024, 1, 3, 1)"
        << "DIKONVERSI KE TIF2101 Algoritma Lanjut" << "TIF2101:A-:1:0 TIF2101:A-:2:1";
    // Nothing is written, and the source goes on counting with flag 1.
    QTest::newRow("no counterpart") << "TIF2101:2020:A-" << "" << "TIDAK ADA PADANAN DI KURIKULUM 2024"
                                    << "TIF2101:A-:1:1";
    // The answer is the same as for a written conversion, so only rows() shows that the A kept its
    // letter and its origin 1.
    QTest::newRow("worse source keeps the better target")
        << "TIF2206:2020:C" << "row:TIF4206:2024:A" << "DIKONVERSI KE TIF4206 Matematika Diskrit"
        << "TIF2206:C:1:0 TIF4206:A:1:1";
    // The better A replaces the C and turns the origin from 1 to 2. Both rows then hold an A, and
    // the newer curriculum wins the tie.
    QTest::newRow("better source replaces a KRS target")
        << "TIF2206:2020:A" << "row:TIF4206:2024:C" << "DIKONVERSI KE TIF4206 Matematika Diskrit"
        << "TIF2206:A:1:0 TIF4206:A:2:1";
    // The row keeps flag 1 although it has no letter, so the flag alone does not mean that a
    // course has been graded.
    QTest::newRow("ungraded source writes nothing") << "TIF2206:2020:" << "" << "BELUM ADA NILAI TIF2206"
                                                    << "TIF2206::1:1";
    // No row is made for the marked target, so the source has no competitor and keeps flag 1, even
    // though the answer names the target.
    QTest::newRow("marked target is left alone")
        << "TIF2206:2020:B"
        << "sql:select fn_proseshapustranskripmahasiswa({m}, f_matakuliah_id, 1) from tbl_matakuliah where f_kodemk = 'TIF4206'"
        << "DIKONVERSI KE TIF4206 Matematika Diskrit" << "TIF2206:B:1:1";
}

void TestTranscriptServer::rowConversion()
{
    QFETCH(QString, source);
    QFETCH(QString, setup);
    QFETCH(QString, answer);
    QFETCH(QString, after);
    // split() keeps empty parts, so the letter s[2] exists even when the source ends in a colon.
    const QStringList s = source.split(QLatin1Char(':'));
    row(s[0], s[1].toInt(), s[2]);
    if (setup.startsWith(QLatin1String("row:"))) {
        const QStringList r = setup.split(QLatin1Char(':'));
        row(r[1], r[2].toInt(), r[3]);
    } else if (setup.startsWith(QLatin1String("sql:"))) {
        exec(setup.mid(4));
    } else if (!setup.isEmpty()) {
        exec(setup);
    }
    // The conversion takes the id of a transcript row, not of a course. The lookup goes through
    // the course of the source year, since source and target may share a code.
    const QString id = q(QStringLiteral("select f_transkrip_id from tbl_transkrip where f_mahasiswa_id = {m} and "
                                        "f_matakuliah_id = %1").arg(course(s[0], s[1].toInt())));
    const QString call = QStringLiteral("select fn_konversitranskripkurikulum(%1, 2024)").arg(id);
    QCOMPARE(q(call), answer);
    QCOMPARE(rows(), after);
    // A repeat answers the same and changes nothing.
    const QString stamp = QStringLiteral("select string_agg(f_transkrip_id || f_tanggalupdate::text, ',' order by "
                                         "f_transkrip_id) from tbl_transkrip where f_mahasiswa_id = {m}");
    // Read after the first call, so it holds the stamps of the converted rows. Any rewrite by the
    // second call would change them.
    const QString before = q(stamp);
    QCOMPARE(q(call), answer);
    QCOMPARE(q(stamp), before);
    QCOMPARE(rows(), after);
}

void TestTranscriptServer::oldCurriculumResyncConvertsOldestFirst()
{
    // 2016 -> 2020 by code, 2020 -> 2024 by pair: the chain brings the 2016 grade into 2024
    // only through a course of 2024; both old rows are converted, oldest first.
    exec(QStringLiteral("insert into tbl_matakuliahsetarakurikulum (f_matakuliah_id, f_matakuliah_id_setara) "
                        "select s.f_matakuliah_id, t.f_matakuliah_id from tbl_matakuliah s, tbl_matakuliah t "
                        "where s.f_kodemk = 'TIF1102' and t.f_kodemk = 'TIF4206'"));
    row(QStringLiteral("TIF1102"), 2016, QStringLiteral("C"));
    row(QStringLiteral("TIF2206"), 2020, QStringLiteral("B"));
    // An ungraded row, which adds no line to the answer: three rows go in and two lines are
    // expected.
    row(QStringLiteral("TIF2101"), 2020, QString());
    const QString answer = q(QStringLiteral("select fn_konversitranskripkurikulum_lama({m})"));
    // One line per converted row. Both name the same target: the first is for TIF1102 of 2016, the
    // second for TIF2206 of 2020.
    QCOMPARE(answer, QStringLiteral("DIKONVERSI KE TIF4206 Matematika Diskrit\nDIKONVERSI KE TIF4206 Matematika Diskrit"));
    // Both grades go to the same target, and it ends with the better one, B rather than C.
    QVERIFY(rows().contains(QStringLiteral("TIF4206:B:2:1")));
    QCOMPARE(q(QStringLiteral("select fn_konversitranskripkurikulum_lama({m})")), answer);
    // Within a curriculum, by course code.
    row(QStringLiteral("TIF2103"), 2020, QStringLiteral("A"));
    // TIF2103 was added last but its line comes before that of TIF2206, so the order does not
    // follow the order of entry. The 2016 row still comes first.
    QCOMPARE(q(QStringLiteral("select fn_konversitranskripkurikulum_lama({m})")),
             QStringLiteral("DIKONVERSI KE TIF4206 Matematika Diskrit\nDIKONVERSI KE TIF4103 Kalkulus I\n"
                            "DIKONVERSI KE TIF4206 Matematika Diskrit"));
}

// Follows one course through adding, editing, refusing and clearing a letter, and then checks the
// deletion marks. The steps share one transcript row, so their order has to be kept.
void TestTranscriptServer::handEditsAndAddedCourses()
{
    const QString mk = course(QStringLiteral("TIF4104"), 2024);
    // Kept as a constant because the same call is made again further down, when the row already
    // has a letter.
    const QString add = QStringLiteral("select fn_inputnilaitranskrip(%1, {m}, '', 'ana', 'WS-1', '2026/2027', 1, 1)").arg(mk);
    QCOMPARE(q(add), QString());
    // A course added by hand gets origin 4 and counts as valid before it has a letter.
    QCOMPARE(rows(), QStringLiteral("TIF4104::4:1"));
    const QString id = q(QStringLiteral("select f_transkrip_id from tbl_transkrip where f_mahasiswa_id = {m}"));
    // Blanks are trimmed and the letter is put in capitals, so ' b+ ' is stored as B+.
    QCOMPARE(q(QStringLiteral("select fn_edittranskrip(%1, ' b+ ', 'budi', 'WS-2')").arg(id)), QString());
    // The edit replaces the user and the computer with those of the editor but leaves the origin
    // and the academic year from the first entry.
    QCOMPARE(q(QStringLiteral("select f_nilaihuruf || f_jenisnilai || f_username || f_komputer || f_thakad from "
                              "tbl_transkrip where f_transkrip_id = %1").arg(id)),
             QStringLiteral("B+4budiWS-22026/2027"));
    // Added again without its letter: the row stays as it is, and the answer says so, even when
    // another student has the course on his transcript without a letter.
    QCOMPARE(q(QStringLiteral("select fn_inputnilaitranskrip(%1, (select min(s.f_mahasiswa_id) from tbl_mahasiswa s "
                              "where s.f_mahasiswa_id <> {m} and not exists (select 1 from tbl_transkrip t where "
                              "t.f_mahasiswa_id = s.f_mahasiswa_id and t.f_matakuliah_id = %1)), '', 'ana', 'WS-1', "
                              "'2026/2027', 1, 1)").arg(mk)),
             QString());
    // The row now holds B+ while the call brings an empty letter. The call answers with a message
    // and must not wipe the grade.
    QCOMPARE(q(add), QStringLiteral("MATAKULIAH SUDAH ADA DI TRANSKRIP DENGAN NILAI LAIN, NILAI TIDAK DIUBAH"));
    QCOMPARE(rows(), QStringLiteral("TIF4104:B+:4:1"));
    // A letter outside the scale is turned down with a text that the caller has to read; it does
    // not arrive as a database error.
    QCOMPARE(q(QStringLiteral("select fn_edittranskrip(%1, 'F', 'budi', 'WS-2')").arg(id)),
             QStringLiteral("NILAI HARUS SALAH SATU DARI A, A-, B+, B, B-, C+, C, D, E ATAU KOSONG"));
    // A letter of blanks only is trimmed to nothing, which is allowed and clears the grade.
    QCOMPARE(q(QStringLiteral("select fn_edittranskrip(%1, '  ', 'budi', 'WS-2')").arg(id)), QString());
    QCOMPARE(rows(), QStringLiteral("TIF4104::4:1"));
    // The only row has flag 1 but no letter, so there is no average and the GPA is empty rather
    // than zero.
    QCOMPARE(ipk(), QString());
    // A marked course: the mark is per student and course, idempotent both ways; another
    // course's mark is neither read nor cleared with it.
    const QString other = course(QStringLiteral("TIF2206"), 2020);
    // He has no transcript row for this course, so a mark does not need one. It is set first to
    // show that the checks on the other course do not pick it up.
    QCOMPARE(q(QStringLiteral("select fn_proseshapustranskripmahasiswa({m}, %1, 1)").arg(other)), QString());
    QCOMPARE(q(QStringLiteral("select fn_statushapustranskripmahasiswa({m}, %1)").arg(mk)), QStringLiteral("0"));
    for (int i = 0; i < 2; ++i)
        QCOMPARE(q(QStringLiteral("select fn_proseshapustranskripmahasiswa({m}, %1, 1)").arg(mk)), QString());
    QCOMPARE(q(QStringLiteral("select fn_statushapustranskripmahasiswa({m}, %1)").arg(mk)), QStringLiteral("1"));
    for (int i = 0; i < 2; ++i)
        QCOMPARE(q(QStringLiteral("select fn_proseshapustranskripmahasiswa({m}, %1, 0)").arg(mk)), QString());
    QCOMPARE(q(QStringLiteral("select fn_statushapustranskripmahasiswa({m}, %1)").arg(mk)), QStringLiteral("0"));
    // Clearing the mark on TIF4104 has left this one in place.
    QCOMPARE(q(QStringLiteral("select fn_statushapustranskripmahasiswa({m}, %1)").arg(other)), QStringLiteral("1"));
}

// The test functions defined further down are still run, since the class declares them as slots.
// The moc file is included here because a class with Q_OBJECT that lives in a .cpp file needs its
// generated code in the same file.
QTEST_MAIN(TestTranscriptServer)
#include "test_transcript_server.moc"

// ---- the summary of many students at once

void TestTranscriptServer::setBasedSummaryEqualsOneStudentAtATime_data()
{
    // Extra rows on top of the demo ('' for none).
    QTest::addColumn<QString>("fixture");
    QTest::newRow("the demo") << QString();
    // 300 students of the programme, spread over both curricula and every specialisation (or
    // none), one or both curricula recorded, rows of about half the courses of both years
    // (equivalent and identical pairs among them, and 12 codes that both years have) with
    // letters over the whole scale, some ungraded, some marked deleted; loaded in one
    // statement, as an import loads them.
    QTest::newRow("a generated cohort") << QStringLiteral(
        "insert into tbl_matakuliah (f_progdi_id, f_kurikulum, f_kodemk, f_namamk, f_sks) select 1, k, 'UJR' || i, "
        "'MATAKULIAH RINGKASAN ' || i, 2 + i % 3 from generate_series(1, 12) i, (values (2020), (2024)) c (k); "
        "insert into tbl_mahasiswa (f_npm, f_nama, f_progdi_id, f_semestermasuk, f_angkatan, f_kurikulum, "
        "f_daftarkelas_id, f_peminatan_id, f_statusaktif) "
        "select '2098' || lpad(i::text, 5, '0'), 'UJI RINGKASAN ' || i, 1, 1, 2022, (array[2020, 2024])[1 + i % 2], 1, "
        "coalesce((select f_peminatan_id from tbl_peminatan where f_progdi_id = 1 order by f_peminatan_id offset i % 7 "
        "limit 1), 0), 1 "
        "from generate_series(1, 300) i; "
        "insert into tbl_mahasiswakurikulum (f_mahasiswa_id, f_kurikulum) select f_mahasiswa_id, 2020 "
        "from tbl_mahasiswa where f_npm like '2098%' and f_mahasiswa_id % 3 <> 0 on conflict do nothing; "
        "insert into tbl_transkriphapus (f_mahasiswa_id, f_matakuliah_id) select m.f_mahasiswa_id, c.f_matakuliah_id "
        "from tbl_mahasiswa m join tbl_matakuliah c on c.f_progdi_id = 1 and (c.f_matakuliah_id + m.f_mahasiswa_id) % 23 = 0 "
        "where m.f_npm like '2098%'; "
        "insert into tbl_transkrip (f_mahasiswa_id, f_matakuliah_id, f_nilaihuruf, f_thakad, f_semester, f_perkuliahan) "
        "select m.f_mahasiswa_id, c.f_matakuliah_id, (array['A', 'A-', 'B+', 'B', 'B-', 'C+', 'C', 'D', 'E', ''])"
        "[1 + (m.f_mahasiswa_id * 7 + c.f_matakuliah_id * 3) % 10], '2022/2023', 1, 1 "
        "from tbl_mahasiswa m join tbl_matakuliah c on c.f_progdi_id = 1 and (c.f_matakuliah_id * 5 + m.f_mahasiswa_id) % 2 = 0 "
        "where m.f_npm like '2098%'");
}

// Spoils the summary, lets the function for many students repair it, and takes a fingerprint. It
// then spoils it again, repairs it student by student and compares. A last check sets the stored
// numbers against the functions that read the flagged rows.
void TestTranscriptServer::setBasedSummaryEqualsOneStudentAtATime()
{
    QFETCH(QString, fixture);
    // The generated values follow from the ids, not from chance. With student id 10 and course id
    // 4, for example, (4 * 5 + 10) % 2 = 0 makes a row, and 1 + (70 + 12) % 10 = 3 picks the third
    // letter, B+.
    if (!fixture.isEmpty())
        exec(fixture);
    // Every flag turned over and every summary spoilt, without the triggers, so that each road
    // below has to write them all again.
    const QString spoil = QStringLiteral(
        "set session_replication_role = replica; "
        "update tbl_transkrip set f_statusvalid = 1 - f_statusvalid; "
        "update tbl_mahasiswa set f_ipk = '9.99', f_skstempuh = -1, \"f_countA\" = -1, \"f_countE\" = -1, "
        "\"f_countMK\" = -1; "
        "set session_replication_role = origin");
    // The flags by student and course, and every kept number of every student.
    const QString state = QStringLiteral(
        "select md5(string_agg(x, ' ' order by x)) from ("
        "select concat_ws(':', f_mahasiswa_id, f_matakuliah_id, f_statusvalid) as x from tbl_transkrip "
        "union all select concat_ws(':', f_mahasiswa_id, f_ipk, f_skstempuh, \"f_countA\", \"f_countB\", "
        "\"f_countC\", \"f_countD\", \"f_countE\", \"f_countMK\") from tbl_mahasiswa) s");
    const QString students = q(QStringLiteral("select count(distinct f_mahasiswa_id) from tbl_transkrip"));
    // Guards against comparing nearly empty tables. The generated cohort has 300 students, so the
    // limit rises from 100 to 400.
    QVERIFY(students.toInt() > (fixture.isEmpty() ? 100 : 400));

    // The statement ends by setting session_replication_role back to origin, so triggers work
    // normally again while the functions run.
    exec(spoil);
    // Passes the ids of all students in one array, including those without a transcript, whose
    // spoilt numbers have to be repaired as well.
    exec(QStringLiteral("select fn_updatetranskripmhs_banyak(array(select f_mahasiswa_id from tbl_mahasiswa))"));
    // The texts are sorted before they are hashed, so the fingerprint does not depend on the order
    // in which rows are stored.
    const QString together = q(state);
    // Without spoiling again, the second road could pass simply by leaving the first one's results
    // untouched.
    exec(spoil);
    // The count makes the server call the function for each student while returning a single row.
    exec(QStringLiteral("select count(fn_updatetranskripmhs(f_mahasiswa_id)) from tbl_mahasiswa"));
    QCOMPARE(together, q(state));
    // And the kept numbers are those the per-student functions read from the flagged rows.
    QCOMPARE(q(QStringLiteral(
                 "select count(*) from tbl_mahasiswa m where (coalesce(m.f_ipk, ''), m.f_skstempuh, m.\"f_countMK\") "
                 "is distinct from (fn_ipkmhs(m.f_mahasiswa_id), (select coalesce(sum(f_sks) filter (where f_lulus), 0)::integer "
                 "from fn_transkripvalidmhs(m.f_mahasiswa_id)), (select count(*)::integer from "
                 "fn_transkripvalidmhs(m.f_mahasiswa_id)))")),
             QStringLiteral("0"));
}
