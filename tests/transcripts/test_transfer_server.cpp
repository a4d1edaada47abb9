// Transfer students' equivalent grades on the server, over one transfer student of Teknik
// Informatika made per test (curriculum 2024, specialisation RPL, entered in semester 2 of
// 2024/2025), and the English specialisation and programme head names.

#include "scratchdb/testdb.h"

#include <QtTest>

#include <memory>

namespace {
// Two students with the same data, one row for each number in unnest. The first is the one most
// tests work on; the second stays beside him as a control, so that a function counting or writing
// for the wrong student shows. The specialisation is looked up by its code within programme 1 and
// curriculum 2024, because its id is not fixed here.
const QString kTransferServerStudent = QStringLiteral(
    "insert into tbl_mahasiswa (f_npm, f_nama, f_progdi_id, f_semestermasuk, f_angkatan, f_kurikulum, "
    "f_daftarkelas_id, f_peminatan_id, f_asalpts_id, f_statusaktif) "
    "select n, 'UJI PINDAHAN', 1, 2, 2024, 2024, 1, "
    "(select f_peminatan_id from tbl_peminatan where f_progdi_id = 1 and f_kurikulum = 2024 and f_kodeminat = 'RPL'), "
    "(select min(f_pt_id) from tbl_perguruantinggi), 1 from unnest(array['209902001', '209902002']) n");
// Filled by save(): %1 student id, %2 course code, %3 programme, %4 curriculum, %5 letter, %6
// entry semester. The inner select yields NULL when no course has that code in that programme and
// curriculum. 'op' and 'PC-1' are the user and computer that a later test reads back from the
// stored row.
const QString kSave = QStringLiteral(
    "select fn_prosesnilaipindahan(%1, (select f_matakuliah_id from tbl_matakuliah where f_progdi_id = %3 and "
    "f_kodemk = '%2' and f_kurikulum = %4), '%5', 'op', 'PC-1', '2024/2025', %6, 1)");
} // namespace

// Each test function, and each data row of saveRefuses, runs between its own init() and cleanup().
// Tests may therefore change reference tables such as tbl_nilaimutu or tbl_progdi without putting
// them back.
class TestTransferServer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup() { db.reset(); }

    void saveRefuses_data();
    void saveRefuses();
    void saveStoresInTheEntryPeriodAndRepeatsChangeNothing();
    void emptyLetterRemovesOnlyTheTransferGrade();
    void ungradedRowOfAnotherOriginIsTakenOver();
    void creditsCountPassedTransferGradesOnly();
    void prepareListsHisProgrammeAndCurriculum();
    void names();

private:
    // The two students' ids, kept as text because they are only ever spliced into SQL. They are
    // read anew in init(), so they hold for the current database only.
    QString m, m2;
    std::unique_ptr<testsupport::TestDatabase> db;

    // Takes the statement by value since replace() changes it in place. Every {m} becomes the
    // first student's id; the marker has no percent sign, so it survives the arg() calls made
    // before.
    QString q(QString sql) const { return db->scalar(sql.replace(QStringLiteral("{m}"), m)); }
    // Returns the server's answer: empty text when the grade was accepted, otherwise the refusal.
    // The defaults describe the student himself, so a test names only what it wants to be wrong.
    QString save(const QString &code, const QString &letter, int semester = 2, int progdi = 1, int kurikulum = 2024) const
    {
        // The two-argument arg() fills %1 and %2 in one pass; each later arg() takes the lowest
        // number left, so the order must stay programme, curriculum, letter, semester.
        return db->scalar(kSave.arg(m, code).arg(progdi).arg(kurikulum).arg(letter).arg(semester));
    }
    // "letter/origin/period" of his transcript row of a 2024 TI course, '' without one.
    QString stored(const QString &code) const
    {
        // A stored B+ reads "B+/3/2024/2025-2-1": letter, origin 3, year 2024/2025, semester 2,
        // lecture kind 1. The inner select may give one value only, so a second row for the same
        // course would be an SQL error and not pass unnoticed. A NULL letter makes the whole text
        // NULL and reads as '' too.
        return q(QStringLiteral("select coalesce((select t.f_nilaihuruf || '/' || t.f_jenisnilai || '/' || t.f_thakad || '-' || "
                                "t.f_semester || '-' || t.f_perkuliahan from tbl_transkrip t join tbl_matakuliah c using "
                                "(f_matakuliah_id) where t.f_mahasiswa_id = {m} and c.f_progdi_id = 1 and c.f_kurikulum = 2024 "
                                "and c.f_kodemk = '%1'), '')")
                     .arg(code));
    }
    // Writes the row straight into the table, past the function under test, to set up a course
    // that already has a row. Origin 1 is a KRS row, 4 one entered by hand; 3 is what the transfer
    // function itself stores.
    void krsRow(const QString &code, const QString &letter, int origin = 1) const
    {
        db->exec(QStringLiteral("insert into tbl_transkrip (f_mahasiswa_id, f_matakuliah_id, f_nilaihuruf, f_jenisnilai, "
                                "f_thakad, f_semester, f_perkuliahan) select %1, f_matakuliah_id, '%3', %4, '2024/2025', 2, 1 "
                                "from tbl_matakuliah where f_progdi_id = 1 and f_kodemk = '%2' and f_kurikulum = 2024")
                     .arg(m, code, letter)
                     .arg(origin));
    }
};

void TestTransferServer::init()
{
    db = std::make_unique<testsupport::TestDatabase>();
    db->exec(kTransferServerStudent);
    // The insert leaves the ids to the database, so they are looked up by student number.
    m = db->scalar(QStringLiteral("select f_mahasiswa_id from tbl_mahasiswa where f_npm = '209902001'"));
    m2 = db->scalar(QStringLiteral("select f_mahasiswa_id from tbl_mahasiswa where f_npm = '209902002'"));
}

void TestTransferServer::saveRefuses_data()
{
    // Either empty, one of the words "krs" and "manual" that saveRefuses() turns into a transcript
    // row with a C, or an SQL statement to run as it is.
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<int>("semester");
    QTest::addColumn<int>("progdi");
    QTest::addColumn<int>("kurikulum");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("after");  // his row of TIF4101 afterwards
    // E is otherwise an accepted letter, as the credits test saves one; here it is refused only
    // because this row switches it off first.
    QTest::newRow("letter switched off")
        << "update tbl_nilaimutu set f_aktif = 0 where f_kode = 'E'" << "TIF4101" << "E" << 2 << 1 << 2024
        << "NILAI E TIDAK TERDAFTAR ATAU TIDAK AKTIF" << "";
    QTest::newRow("not a letter") << "" << "TIF4101" << "X" << 2 << 1 << 2024
                                  << "NILAI X TIDAK TERDAFTAR ATAU TIDAK AKTIF" << "";
    // The course is looked up in curriculum 2020 while the student is on 2024.
    QTest::newRow("other curriculum") << "" << "TIF2101" << "A" << 2 << 1 << 2020
                                      << "MATAKULIAH TIDAK TERMASUK PROGRAM STUDI DAN KURIKULUM MAHASISWA" << "";
    // Same refusal for a course of programme 4, with the curriculum right and only the programme
    // wrong.
    QTest::newRow("other programme") << "" << "MNJ4101" << "A" << 2 << 4 << 2024
                                     << "MATAKULIAH TIDAK TERMASUK PROGRAM STUDI DAN KURIKULUM MAHASISWA" << "";
    // 3 and 0 lie just outside the accepted semesters 1 and 2, one on each side.
    QTest::newRow("entry semester 3") << "" << "TIF4101" << "A" << 3 << 1 << 2024
                                      << "SEMESTER MASUK MAHASISWA PINDAHAN HARUS 1 ATAU 2" << "";
    QTest::newRow("entry semester 0") << "" << "TIF4101" << "A" << 0 << 1 << 2024
                                      << "SEMESTER MASUK MAHASISWA PINDAHAN HARUS 1 ATAU 2" << "";
    // The existing C must come through untouched, with origin 1 and its period.
    QTest::newRow("graded from KRS")
        << "krs" << "TIF4101" << "A" << 2 << 1 << 2024
        << "MATAKULIAH SUDAH MEMILIKI NILAI KRS C, NILAI PINDAHAN TIDAK DAPAT DISIMPAN" << "C/1/2024/2025-2-1";
    // An empty letter asks for removal, and that is refused as well once the KRS row carries a
    // grade. Without a grade it is accepted and does nothing, see
    // emptyLetterRemovesOnlyTheTransferGrade().
    QTest::newRow("graded from KRS, empty letter")
        << "krs" << "TIF4101" << "" << 2 << 1 << 2024
        << "MATAKULIAH SUDAH MEMILIKI NILAI KRS C, NILAI PINDAHAN TIDAK DAPAT DISIMPAN" << "C/1/2024/2025-2-1";
    // Origin 4 is refused like origin 1, but the message names the manual entry instead of the
    // KRS.
    QTest::newRow("entered by hand")
        << "manual" << "TIF4101" << "B" << 2 << 1 << 2024
        << "MATAKULIAH SUDAH MEMILIKI INPUT MANUAL C, NILAI PINDAHAN TIDAK DAPAT DISIMPAN" << "C/4/2024/2025-2-1";
}

void TestTransferServer::saveRefuses()
{
    QFETCH(QString, setup);
    QFETCH(QString, code);
    QFETCH(QString, letter);
    QFETCH(int, semester);
    QFETCH(int, progdi);
    QFETCH(int, kurikulum);
    QFETCH(QString, answer);
    QFETCH(QString, after);
    // The two words must be tested before the last branch, which would otherwise run them as SQL.
    if (setup == QLatin1String("krs"))
        krsRow(QStringLiteral("TIF4101"), QStringLiteral("C"));
    else if (setup == QLatin1String("manual"))
        krsRow(QStringLiteral("TIF4101"), QStringLiteral("C"), 4);
    else if (!setup.isEmpty())
        db->exec(setup);
    QCOMPARE(save(code, letter, semester, progdi, kurikulum), answer);
    // Repeated: the same answer, still nothing written.
    QCOMPARE(save(code, letter, semester, progdi, kurikulum), answer);
    // Looks at TIF4101 only, also in the rows that tried to save another course.
    QCOMPARE(stored(QStringLiteral("TIF4101")), after);
    // Covers the whole transcript, so a refused TIF2101 or MNJ4101 that was stored after all would
    // be found here.
    QCOMPARE(q(QStringLiteral("select count(*) from tbl_transkrip where f_mahasiswa_id = {m} and f_jenisnilai = 3")),
             QStringLiteral("0"));
}

void TestTransferServer::saveStoresInTheEntryPeriodAndRepeatsChangeNothing()
{
    // Blanks around the letter and lower case are accepted: " b+ " is stored as "B+".
    QCOMPARE(save(QStringLiteral("TIF4101"), QStringLiteral(" b+ ")), QString());
    QCOMPARE(stored(QStringLiteral("TIF4101")), QStringLiteral("B+/3/2024/2025-2-1"));
    QCOMPARE(q(QStringLiteral("select fn_nilaipindahan({m}, f_matakuliah_id) from tbl_matakuliah where f_progdi_id = 1 "
                              "and f_kurikulum = 2024 and f_kodemk = 'TIF4101'")),
             QStringLiteral("B+"));
    // Needs no course filter, as this is the only transcript row he has.
    QCOMPARE(q(QStringLiteral("select f_username || '@' || f_komputer from tbl_transkrip where f_mahasiswa_id = {m}")),
             QStringLiteral("op@PC-1"));
    // The record's summary follows at once.
    QCOMPARE(q(QStringLiteral("select f_ipk from tbl_mahasiswa where f_mahasiswa_id = {m}")), QStringLiteral("3.50"));

    // Plants an old update time. Saving the same B+ again must leave it standing; any rewrite of
    // the row that stamped the time would show.
    db->exec(QStringLiteral("update tbl_transkrip set f_tanggalupdate = timestamp '2025-01-02 03:04:05' "
                            "where f_mahasiswa_id = %1").arg(m));
    QCOMPARE(save(QStringLiteral("TIF4101"), QStringLiteral("B+")), QString());
    QCOMPARE(q(QStringLiteral("select f_tanggalupdate from tbl_transkrip where f_mahasiswa_id = {m}")),
             QStringLiteral("2025-01-02 03:04:05"));
    // Another letter replaces it.
    QCOMPARE(save(QStringLiteral("TIF4101"), QStringLiteral("A-")), QString());
    QCOMPARE(stored(QStringLiteral("TIF4101")), QStringLiteral("A-/3/2024/2025-2-1"));
    // Still one row: the new letter went into the existing row and did not add a second.
    QCOMPARE(q(QStringLiteral("select count(*) from tbl_transkrip where f_mahasiswa_id = {m}")), QStringLiteral("1"));
    // With a single course the average equals that letter's weight, so it moves from 3.50 for B+
    // to 3.75 for A-.
    QCOMPARE(q(QStringLiteral("select f_ipk from tbl_mahasiswa where f_mahasiswa_id = {m}")), QStringLiteral("3.75"));
}

void TestTransferServer::emptyLetterRemovesOnlyTheTransferGrade()
{
    QCOMPARE(save(QStringLiteral("TIF4101"), QStringLiteral("A")), QString());
    // A second transfer grade, there to show that removing TIF4101 leaves other courses alone.
    QCOMPARE(save(QStringLiteral("TIF4103"), QStringLiteral("B")), QString());
    krsRow(QStringLiteral("TIF4102"), QStringLiteral(""));  // a KRS row without a grade yet
    QCOMPARE(save(QStringLiteral("TIF4101"), QString()), QString());
    QCOMPARE(stored(QStringLiteral("TIF4101")), QString());
    QCOMPARE(stored(QStringLiteral("TIF4103")), QStringLiteral("B/3/2024/2025-2-1"));
    // Repeated, and on a course of another origin without a grade: nothing to remove.
    QCOMPARE(save(QStringLiteral("TIF4101"), QString()), QString());
    QCOMPARE(save(QStringLiteral("TIF4102"), QString()), QString());
    // The leading slash is the empty letter: the KRS row is still there with origin 1, neither
    // deleted nor turned into a transfer row.
    QCOMPARE(stored(QStringLiteral("TIF4102")), QStringLiteral("/1/2024/2025-2-1"));
}

void TestTransferServer::ungradedRowOfAnotherOriginIsTakenOver()
{
    krsRow(QStringLiteral("TIF4102"), QStringLiteral(""));
    QCOMPARE(save(QStringLiteral("TIF4102"), QStringLiteral("B")), QString());
    // The row changes from origin 1 to 3 and gets the letter, without a second row appearing
    // beside it.
    QCOMPARE(stored(QStringLiteral("TIF4102")), QStringLiteral("B/3/2024/2025-2-1"));
    // A row without any letter (NULL) is ungraded too.
    krsRow(QStringLiteral("TIF4103"), QStringLiteral(""));
    // TIF4102 already holds B by now, so only the new TIF4103 row matches the empty letter and
    // becomes NULL.
    db->exec(QStringLiteral("update tbl_transkrip set f_nilaihuruf = null where f_mahasiswa_id = %1 and f_nilaihuruf = ''")
                 .arg(m));
    QCOMPARE(save(QStringLiteral("TIF4103"), QStringLiteral("A")), QString());
    QCOMPARE(stored(QStringLiteral("TIF4103")), QStringLiteral("A/3/2024/2025-2-1"));
}

void TestTransferServer::creditsCountPassedTransferGradesOnly()
{
    // Without a transcript the sum is 0, not NULL.
    QCOMPARE(q(QStringLiteral("select fn_skspindahan({m})")), QStringLiteral("0"));
    // TIF4101 4 credits; an E never passes; a KRS grade is not a transfer credit; a D fails a
    // course that needs a C.
    QCOMPARE(save(QStringLiteral("TIF4101"), QStringLiteral("A")), QString());
    QCOMPARE(save(QStringLiteral("TIF4103"), QStringLiteral("E")), QString());
    krsRow(QStringLiteral("TIF4102"), QStringLiteral("A"));
    // Raises the pass mark of this one course, so that the D saved next counts as failed.
    db->exec(QStringLiteral("update tbl_matakuliah set f_nilailulus = 'C' where f_progdi_id = 1 and f_kurikulum = 2024 "
                            "and f_kodemk = 'TIF4104'"));
    QCOMPARE(save(QStringLiteral("TIF4104"), QStringLiteral("D")), QString());
    // A plain C passes here, so this course's credits join the 4 of TIF4101.
    QCOMPARE(save(QStringLiteral("TIF4105"), QStringLiteral("C")), QString());
    // The credits of TIF4105 come from the table and only the 4 is fixed: were it a 3 credit
    // course, 7 would be expected.
    const QString sks = q(QStringLiteral("select 4 + f_sks from tbl_matakuliah where f_progdi_id = 1 and "
                                         "f_kurikulum = 2024 and f_kodemk = 'TIF4105'"));
    QCOMPARE(q(QStringLiteral("select fn_skspindahan({m})")), sks);
    // The other student has no grades, so his sum must not pick up the first one's.
    QCOMPARE(db->scalar(QStringLiteral("select fn_skspindahan(%1)").arg(m2)), QStringLiteral("0"));
}

void TestTransferServer::prepareListsHisProgrammeAndCurriculum()
{
    const QString all = QStringLiteral("select count(*) from tbl_matakuliah where f_progdi_id = 1 and f_kurikulum = 2024");
    // Counted before the extra course is inserted, and so the base for both numbers checked below.
    const QString expected = db->scalar(all);
    QCOMPARE(q(QStringLiteral("select fn_preparetranskrippindahanmahasiswa({m})")), expected);
    QCOMPARE(db->scalar(QStringLiteral("select fn_preparetranskrippindahanmahasiswa(%1)").arg(m2)), expected);
    // A new course of his curriculum joins at the next call; the rows are replaced, not added.
    db->exec(QStringLiteral("insert into tbl_matakuliah (f_kodemk, f_namamk, f_kurikulum, f_progdi_id, f_sks, f_semester) "
                            "values ('TIF4999', 'Seminar Pindahan', 2024, 1, 0, 1)"));
    QCOMPARE(q(QStringLiteral("select fn_preparetranskrippindahanmahasiswa({m})")), QString::number(expected.toInt() + 1));
    QCOMPARE(q(QStringLiteral("select fn_preparetranskrippindahanmahasiswa({m})")), QString::number(expected.toInt() + 1));
    // The join keeps only rows whose course belongs to programme 1 and curriculum 2024. After
    // three calls the count is still one set of rows, not three.
    QCOMPARE(q(QStringLiteral("select count(*) from tbl_trankrip_pindahan_temporary t join tbl_matakuliah c using "
                              "(f_matakuliah_id) where t.f_mahasiswa_id = {m} and (c.f_progdi_id, c.f_kurikulum) = (1, 2024)")),
             QString::number(expected.toInt() + 1));
    // His rows were prepared before the new course and not again since, so they keep the old
    // count: the calls for the first student did not touch them.
    QCOMPARE(db->scalar(QStringLiteral("select count(*) from tbl_trankrip_pindahan_temporary where f_mahasiswa_id = %1").arg(m2)),
             expected);
    // An unknown student gives 0 rows and no error.
    QCOMPARE(q(QStringLiteral("select fn_preparetranskrippindahanmahasiswa(-1)")), QStringLiteral("0"));
}

void TestTransferServer::names()
{
    QCOMPARE(q(QStringLiteral("select fn_peminatanmhs_eng({m})")), QStringLiteral("Software Engineering"));
    db->exec(QStringLiteral("update tbl_mahasiswa set f_peminatan_id = 0 where f_mahasiswa_id = %1").arg(m));
    // The brackets tell empty text from NULL: joined with NULL the whole result would be NULL, so
    // "[]" proves that an empty text came back.
    QCOMPARE(q(QStringLiteral("select '[' || fn_peminatanmhs_eng({m}) || ']'")), QStringLiteral("[]"));
    QCOMPARE(q(QStringLiteral("select '[' || fn_peminatanmhs_eng(-1) || ']'")), QStringLiteral("[]"));
    const QString head = q(QStringLiteral("select f_nama from tbl_pegawai g join tbl_progdi p on p.f_kepalaprogdi = "
                                          "g.f_pegawai_id where p.f_progdi_id = 1"));
    // Without a head in the reference data the next comparison could pass with two empty texts.
    QVERIFY(!head.isEmpty());
    QCOMPARE(q(QStringLiteral("select fn_ketuaprogramstudi(1)")), head);
    // Head 0 stands for no employee, and the answer must again be empty text.
    db->exec(QStringLiteral("update tbl_progdi set f_kepalaprogdi = 0 where f_progdi_id = 1"));
    QCOMPARE(q(QStringLiteral("select '[' || fn_ketuaprogramstudi(1) || ']'")), QStringLiteral("[]"));
}

// The class with Q_OBJECT is declared in this .cpp, so its generated moc code has to be included
// after it.
QTEST_MAIN(TestTransferServer)
#include "test_transfer_server.moc"
