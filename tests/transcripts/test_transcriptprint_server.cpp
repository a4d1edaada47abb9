// The cumulative result sheet on the server: its print rows per student and the grade recap per
// letter, over one student of Teknik Informatika made per test (specialisation JKD, curriculum
// 2024, where the RPL courses are not his).

#include "tests/support/rawconnection.h"
#include "scratchdb/testdb.h"

#include <QtTest>

#include <memory>

namespace {
// unnest turns the array into one inserted row per student number. The specialisation id is looked
// up while the students are still on curriculum 2020, and the closing update changes f_kurikulum
// alone. They therefore end on curriculum 2024 with the id of the JKD row of 2020, and the counts
// expected below rest on that combination.
const QString kStudents = QStringLiteral(
    "insert into tbl_mahasiswa (f_npm, f_nama, f_progdi_id, f_semestermasuk, f_angkatan, f_kurikulum, "
    "f_daftarkelas_id, f_peminatan_id, f_statusaktif) "
    "select n, 'UJI HSK', 1, 1, 2021, 2020, 1, "
    "(select f_peminatan_id from tbl_peminatan where f_progdi_id = 1 and f_kurikulum = 2020 and f_kodeminat = 'JKD'), 1 "
    "from unnest(array['209901001', '209901002']) n; "
    "update tbl_mahasiswa set f_kurikulum = 2024 where f_npm in ('209901001', '209901002')");
} // namespace

// Each test function, and each data row of predicate(), runs between init() and cleanup() on a
// database of its own, so grades and level changes do not carry over. A test writes transcript
// rows with row(), calls the server function in question and compares its result as one text.
class TestTranscriptPrintServer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup() { db.reset(); }

    void prepareListsHisCurriculum();
    void prepareTwiceAndTwoStudents();
    void prepareFromTwoConnectionsAtOnce();
    void recap();
    void predicate_data();
    void predicate();

private:
    // Ids of the two students, kept as text because they are spliced straight into SQL. init()
    // fills them anew, as they belong to the current database.
    QString m, m2;
    std::unique_ptr<testsupport::TestDatabase> db;

    // Takes the statement by value because replace() changes it in place. A statement without {m}
    // passes through unchanged, which lets the lambda in prepareFromTwoConnectionsAtOnce() reuse
    // it.
    QString q(QString sql) const { return db->scalar(sql.replace(QStringLiteral("{m}"), m)); }
    // Inserts by selecting from the course table, so a code missing from curriculum 2024 of
    // programme 1 adds no row and raises no error. The semester is fixed at 2, which is why a
    // thakad of "2022/2023" is expected back as "2022-2" on the print rows.
    void row(const QString &student, const QString &code, const QString &letter, const QString &thakad) const
    {
        db->exec(QStringLiteral("insert into tbl_transkrip (f_mahasiswa_id, f_matakuliah_id, f_nilaihuruf, f_jenisnilai, "
                                "f_thakad, f_semester, f_perkuliahan) select %1, f_matakuliah_id, '%3', 1, '%4', 2, 1 "
                                "from tbl_matakuliah where f_progdi_id = 1 and f_kodemk = '%2' and f_kurikulum = 2024")
                     .arg(student, code, letter, thakad));
    }
    // "code:letter:keterangan_semester:keterangan_tahun" of the student's print rows by code.
    QString printRows(const QString &student) const
    {
        // The || operator gives null as soon as one part is null, and string_agg skips nulls. An
        // ungraded course shows up as "TIF4102::1:" only because its letter and year are stored as
        // empty strings; with nulls it would drop out of the text.
        return db->scalar(QStringLiteral("select string_agg(f_kodemk || ':' || f_nilaihuruf || ':' || f_keterangan_semester "
                                         "|| ':' || f_keterangan_tahun, ' ' order by f_kodemk) from tbl_hsk_temporary "
                                         "where f_mahasiswa_id = %1 and f_kodemk in ('TIF4101', 'TIF4102', 'TIF4523', 'TIF4836')")
                              .arg(student));
    }
};

void TestTranscriptPrintServer::init()
{
    db = std::make_unique<testsupport::TestDatabase>();
    db->exec(kStudents);
    m = db->scalar(QStringLiteral("select f_mahasiswa_id from tbl_mahasiswa where f_npm = '209901001'"));
    m2 = db->scalar(QStringLiteral("select f_mahasiswa_id from tbl_mahasiswa where f_npm = '209901002'"));
}

// The function returns the number of rows it prepared, which is compared before the rows
// themselves are read.
void TestTranscriptPrintServer::prepareListsHisCurriculum()
{
    row(m, QStringLiteral("TIF4101"), QStringLiteral("B+"), QStringLiteral("2022/2023"));
    // 41 courses of 2024, four of them RPL only.
    QCOMPARE(q(QStringLiteral("select fn_preparehskmahasiswa({m})")), QStringLiteral("37"));
    // TIF4523 is among the codes printRows() asks for but is missing here, since it belongs to the
    // other specialisation. The two ungraded courses are still listed, with their curriculum
    // semester and no year.
    QCOMPARE(printRows(m), QStringLiteral("TIF4101:B+:1:2022-2 TIF4102::1: TIF4836::8:"));
    // f_nilaimutu holds the points of the letter alone: 3.50 for B+, not 3.50 times the 4 credits.
    QCOMPARE(q(QStringLiteral("select f_nilaimutu || '/' || f_sks from tbl_hsk_temporary where f_mahasiswa_id = {m} "
                              "and f_kodemk = 'TIF4101'")),
             QStringLiteral("3.50/4"));
    // An unknown student has no rows.
    QCOMPARE(q(QStringLiteral("select fn_preparehskmahasiswa(-1)")), QStringLiteral("0"));
}

// Preparing the first student again after the second must replace his own rows and leave the
// other's alone. Appending would give 74 rows in the count instead of 37.
void TestTranscriptPrintServer::prepareTwiceAndTwoStudents()
{
    row(m, QStringLiteral("TIF4102"), QStringLiteral("A"), QStringLiteral("2023/2024"));
    row(m2, QStringLiteral("TIF4836"), QStringLiteral("C"), QStringLiteral("2024/2025"));
    QCOMPARE(q(QStringLiteral("select fn_preparehskmahasiswa({m})")), QStringLiteral("37"));
    QCOMPARE(db->scalar(QStringLiteral("select fn_preparehskmahasiswa(%1)").arg(m2)), QStringLiteral("37"));
    QCOMPARE(q(QStringLiteral("select fn_preparehskmahasiswa({m})")), QStringLiteral("37"));
    QCOMPARE(q(QStringLiteral("select count(*) from tbl_hsk_temporary where f_mahasiswa_id = {m}")), QStringLiteral("37"));
    QCOMPARE(printRows(m), QStringLiteral("TIF4101::1: TIF4102:A:1:2023-2 TIF4836::8:"));
    QCOMPARE(printRows(m2), QStringLiteral("TIF4101::1: TIF4102::1: TIF4836:C:8:2024-2"));
}

void TestTranscriptPrintServer::prepareFromTwoConnectionsAtOnce()
{
    row(m, QStringLiteral("TIF4102"), QStringLiteral("A"), QStringLiteral("2023/2024"));
    row(m2, QStringLiteral("TIF4836"), QStringLiteral("C"), QStringLiteral("2024/2025"));
    // Two sessions besides db, on the same scratch database. They are local, so they are gone
    // before cleanup() resets db.
    testsupport::RawConnection a(db->name()), b(db->name());
    // The open transaction keeps what the first print locked until the commit below; without it
    // the lock would end with the statement and nothing would have to wait.
    a.run(QStringLiteral("begin"));
    QCOMPARE(a.run(QStringLiteral("select fn_preparehskmahasiswa(%1)").arg(m)), QStringLiteral("37"));
    // Another student's print does not wait on the first ...
    QCOMPARE(b.run(QStringLiteral("select fn_preparehskmahasiswa(%1)").arg(m2)), QStringLiteral("37"));
    // ... a second print of the same student does, then rebuilds the same rows once.
    b.send(QStringLiteral("select fn_preparehskmahasiswa(%1)").arg(m));
    // Polls through the third connection until the session of b is seen waiting. Committing
    // earlier could let b run without ever blocking, and the test would pass without proving the
    // wait.
    testsupport::waitUntilWaiting([this](const QString &sql) { return q(sql); }, b.pid());
    a.run(QStringLiteral("commit"));
    // No begin was sent on b, so its rows are committed once the statement ends and db can count
    // them.
    QCOMPARE(b.result(), QStringLiteral("37"));
    QCOMPARE(q(QStringLiteral("select count(*) from tbl_hsk_temporary where f_mahasiswa_id = {m}")), QStringLiteral("37"));
    QCOMPARE(printRows(m), QStringLiteral("TIF4101::1: TIF4102:A:1:2023-2 TIF4836::8:"));
    QCOMPARE(printRows(m2), QStringLiteral("TIF4101::1: TIF4102::1: TIF4836:C:8:2024-2"));
}

void TestTranscriptPrintServer::recap()
{
    // Nine counts, a bar, then nine sums, both in the order A, A-, B+, B, B-, C+, C, D, E.
    // concat_ws leaves out nulls, so a null column would shorten the text and fail the comparison.
    const QString cols = QStringLiteral(
        "select concat_ws(' ', f_count_nilai_a, f_count_nilai_a_min, f_count_nilai_b_plus, f_count_nilai_b, f_count_nilai_b_min, "
        "f_count_nilai_c_plus, f_count_nilai_c, f_count_nilai_d, f_count_nilai_e, '|', f_sum_nilai_a, f_sum_nilai_a_min, "
        "f_sum_nilai_b_plus, f_sum_nilai_b, f_sum_nilai_b_min, f_sum_nilai_c_plus, f_sum_nilai_c, f_sum_nilai_d, "
        "f_sum_nilai_e) from v_mahasiswa_rekap_nilai where f_mahasiswa_id = %1");
    row(m, QStringLiteral("TIF4101"), QStringLiteral("A"), QStringLiteral("2022/2023"));
    row(m, QStringLiteral("TIF4102"), QStringLiteral("E"), QStringLiteral("2022/2023"));
    row(m, QStringLiteral("TIF4103"), QStringLiteral("B-"), QStringLiteral("2022/2023"));
    // A retake replaces the course's one row: counted once, with its new letter.
    db->exec(QStringLiteral("update tbl_transkrip set f_nilaihuruf = 'A-' where f_mahasiswa_id = %1 and f_matakuliah_id = "
                            "(select f_matakuliah_id from tbl_matakuliah where f_progdi_id = 1 and f_kodemk = 'TIF4103' "
                            "and f_kurikulum = 2024)").arg(m));
    // Not his specialisation: invalid, not counted.
    row(m, QStringLiteral("TIF4523"), QStringLiteral("A"), QStringLiteral("2022/2023"));
    // Runs after the last change to the transcript, because the call judges the rows present at
    // that moment.
    db->exec(QStringLiteral("select fn_validasitranskripmhs(%1)").arg(m));
    QCOMPARE(q(QStringLiteral("select f_statusvalid from tbl_transkrip t join tbl_matakuliah c using (f_matakuliah_id) "
                              "where t.f_mahasiswa_id = {m} and c.f_kodemk = 'TIF4523'")),
             QStringLiteral("0"));
    // The sums are credits, not points: A has the 4 of TIF4101, A- the 3 of TIF4103, and even the
    // E counts 3 for TIF4102. Had the A of TIF4523 been included, the first count would be 2.
    QCOMPARE(db->scalar(cols.arg(m)), QStringLiteral("1 1 0 0 0 0 0 0 1 | 4 3 0 0 0 0 0 0 3"));
    // A student without grades still has a row in the view, made of zeros.
    QCOMPARE(db->scalar(cols.arg(m2)), QStringLiteral("0 0 0 0 0 0 0 0 0 | 0 0 0 0 0 0 0 0 0"));
}

void TestTranscriptPrintServer::predicate_data()
{
    QTest::addColumn<QString>("ipk");
    QTest::addColumn<QString>("student");  // a demo student's NIM of that level, '' for none ("S2 first": none,
                                           // with the master's level ordered before the others)
    QTest::addColumn<QString>("predikat");
    QTest::addColumn<QString>("english");
    QTest::newRow("S1 band") << "3.45" << "209901001" << "SANGAT MEMUASKAN" << "VERY SATISFACTORY";
    // The lower bound belongs to its band: 3.51 itself already earns the higher predicate.
    QTest::newRow("S1 lower bound") << "3.51" << "209901001" << "DENGAN PUJIAN" << "CUM LAUDE";
    QTest::newRow("below every band") << "1.99" << "209901001" << "" << "";
    QTest::newRow("empty GPA") << "" << "209901001" << "" << "";
    QTest::newRow("master's bands") << "3.45" << "S2" << "SANGAT MEMUASKAN" << "VERY SATISFACTORY";
    QTest::newRow("master's below") << "2.90" << "S2" << "" << "";
    // The same 2.90 earns nothing at master's level above, so this row shows that other bands
    // apply when no student is given.
    QTest::newRow("no student: lowest level") << "2.90" << "" << "SANGAT MEMUASKAN" << "VERY SATISFACTORY";
    // 3.05 gets a lower predicate here than 2.90 in the row before, which can only come from the
    // level now ordered first.
    QTest::newRow("no student: the level ordered first, not the first made") << "3.05" << "S2 first" << "MEMUASKAN"
                                                                              << "SATISFACTORY";
}

void TestTranscriptPrintServer::predicate()
{
    QFETCH(QString, ipk);
    QFETCH(QString, student);
    QFETCH(QString, predikat);
    QFETCH(QString, english);
    // The word null goes into the SQL unquoted, as a real null. "S2 first" keeps it and changes
    // only the ordering of the levels. Both S2 labels have to be tested before the last branch,
    // which takes any other text for a student number.
    QString id = QStringLiteral("null");
    if (student == QLatin1String("S2 first"))
        db->exec(QStringLiteral("update tbl_jenjangstudi set f_urutan = 0 where f_kodejenjang = 'S2'"));
    else if (student == QLatin1String("S2"))
        id = db->scalar(QStringLiteral("select min(m.f_mahasiswa_id) from tbl_mahasiswa m join tbl_progdi p using (f_progdi_id) "
                                       "join tbl_jenjangstudi j using (f_jenjang_id) where j.f_kodejenjang = 'S2'"));
    else if (!student.isEmpty())
        id = db->scalar(QStringLiteral("select f_mahasiswa_id from tbl_mahasiswa where f_npm = '%1'").arg(student));
    // The GPA is quoted so that an empty one arrives as ''. The brackets tell an empty result from
    // null: '' gives "[]", while null would make the whole expression null.
    const QString sql = QStringLiteral("select '[' || %1('%2', %3) || ']'");
    QCOMPARE(db->scalar(sql.arg(QStringLiteral("fn_predikat"), ipk, id)), QLatin1Char('[') + predikat + QLatin1Char(']'));
    QCOMPARE(db->scalar(sql.arg(QStringLiteral("fn_predikat_eng"), ipk, id)), QLatin1Char('[') + english + QLatin1Char(']'));
}

// The Q_OBJECT class is declared in this source file, so its moc output has to be included after
// it.
QTEST_MAIN(TestTranscriptPrintServer)
#include "test_transcriptprint_server.moc"
