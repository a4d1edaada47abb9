// The per-period status store in the database: writing and reading a period's flags, the
// current status kept equal to the latest period, the guarded drop-out writer, study length
// and leave counts, and the leave-without-notice posting.

#include "scratchdb/testdb.h"

#include <QtTest>

#include <memory>

using testsupport::TestDatabase;

// Runs SQL functions against a TestDatabase and compares their text answers with literals; no
// application class stands between the test and the SQL. The helpers build the statements:
// newStudent() inserts a student and hands back the id, status() writes one period value for that
// id, current() reads the student's present status, and all three go through q(). Each test first
// creates its own students, then writes, then reads back through the SQL functions or straight
// from the tables. The m_db object is shared by the helpers and exists only between init() and
// cleanup(), so a helper must not be called outside a test body.
class TestStatusServer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls init() and cleanup() around every test function, and for data-driven tests
    // around every row, so the database object is replaced between rows too.
    void init();
    void cleanup();

    // QtTest finds the rows by name: a slot with the same name plus "_data" is run first to fill
    // the table. Renaming one of the pair without the other leaves the test without its data, and
    // QFETCH then fails.
    void periodFlagsReadAsTextAndCode_data();
    void periodFlagsReadAsTextAndCode();
    void writingTwiceKeepsOneRowAndTheCurrentStatusFollowsTheLatestPeriod();
    void refusedWritesAnswerWhyAndWriteNothing_data();
    void refusedWritesAnswerWhyAndWriteNothing();
    void dropOutWriterSetsOnlyStatusFiveOnStudentsNotYetGone();
    void statusNameIsPureAndTheWriterIsNot();
    void studyLengthAndLeaveCountsFollowTheHistory_data();
    void studyLengthAndLeaveCountsFollowTheHistory();
    void dropOutThresholdsFallBackToTheRulebookDefaults();
    void leavePostingSetsActiveStudentsWithoutKrsOnceAndLeavesOthers();
    void demoHistoryIsConsistentWithTheStudentRecords();

private:
    // Returns the single value of a statement as text, and is used for inserts, updates and
    // deletes as well as selects. It can be const although the SQL may write, because a const
    // unique_ptr still gives access to a non-const object.
    QString q(const QString &sql) const { return m_db->scalar(sql); }
    // A student of informatics (programme 1) in the morning class list (system "A").
    QString newStudent(const QString &nim, int classList = 1, int intake = 2024)
    {
        // The id comes back as text from the returning clause and is later spliced unquoted into
        // other statements. The number %1 stands twice and one arg() fills both places, so T100
        // gets the name UJI T100. f_statusaktif is not given here, so a new student's status is
        // whatever the database assigns.
        return q(QStringLiteral("insert into tbl_mahasiswa (f_npm, f_nama, f_progdi_id, f_angkatan, f_semestermasuk, "
                                "f_daftarkelas_id) values ('%1', 'UJI %1', 1, %2, 1, %3) returning f_mahasiswa_id")
                     .arg(nim)
                     .arg(intake)
                     .arg(classList));
    }
    QString status(const QString &id, int code, const QString &thakad, int sem, int kind, int value)
    {
        // The answer is empty when the write was accepted and a message with the reason when it
        // was refused. Callers compare with QString() for success; Qt treats a null and an empty
        // string as equal in that comparison.
        return q(QStringLiteral("select fn_prosesstatusmahasiswa(%1, %2, '%3', %4, %5, %6)")
                     .arg(id).arg(code).arg(thakad).arg(sem).arg(kind).arg(value));
    }
    QString current(const QString &id) const
    {
        return q(QStringLiteral("select f_statusaktif from tbl_mahasiswa where f_mahasiswa_id = %1").arg(id));
    }

    // Owned here, null before init() and after cleanup(). q() dereferences it without a check.
    std::unique_ptr<TestDatabase> m_db;
};

void TestStatusServer::init() { m_db = std::make_unique<TestDatabase>(); }

// Releasing the object here means the old database is gone before the next init() constructs
// another; assigning in init() alone would build the new one while the old one still existed.
void TestStatusServer::cleanup() { m_db.reset(); }

void TestStatusServer::periodFlagsReadAsTextAndCode_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("value");  // -1: nothing stored for the period
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("number");
    QTest::newRow("1 set") << 1 << 1 << "Sudah DiCetak" << 1;
    QTest::newRow("1 not set") << 1 << -1 << "Belum DiCetak" << 0;
    QTest::newRow("2 set") << 2 << 1 << "Sudah DiSahkan" << 1;
    // A stored 0 must read exactly like a period with nothing stored, which the "not set" rows of
    // the other flags cover.
    QTest::newRow("2 cleared") << 2 << 0 << "Belum DiSahkan" << 0;
    QTest::newRow("3 set") << 3 << 1 << "Sudah DiSahkan" << 1;
    QTest::newRow("3 not set") << 3 << -1 << "Belum DiSahkan" << 0;
    QTest::newRow("4 set") << 4 << 1 << "Sudah DiCetak" << 1;
    QTest::newRow("4 not set") << 4 << -1 << "Belum DiCetak" << 0;
    QTest::newRow("5 set") << 5 << 1 << "Sudah DiCetak" << 1;
    QTest::newRow("5 not set") << 5 << -1 << "Belum DiCetak" << 0;
    QTest::newRow("6 set") << 6 << 1 << "AKTIF" << 1;
    QTest::newRow("6 not set") << 6 << -1 << "TIDAK AKTIF" << 0;
    QTest::newRow("7 leave") << 7 << 2 << "2-Cuti" << 2;
    QTest::newRow("7 non-active") << 7 << 0 << "0-Non Aktif" << 0;
    // Code 7 differs from the flags: a missing row reads as 6, not 0, so it stays distinct from
    // the stored 0 of the row above.
    QTest::newRow("7 without row") << 7 << -1 << "6-Non Registrasi" << 6;
    QTest::newRow("8 set") << 8 << 1 << "AKTIF" << 1;
    QTest::newRow("8 not set") << 8 << -1 << "TIDAK AKTIF" << 0;
}

void TestStatusServer::periodFlagsReadAsTextAndCode()
{
    QFETCH(int, code);
    QFETCH(int, value);
    QFETCH(QString, text);
    QFETCH(int, number);
    const QString id = newStudent(QStringLiteral("T100"));
    // A value of -1 skips the write, so the readers meet a period without an entry for this code.
    if (value >= 0)
        QCOMPARE(status(id, code, QStringLiteral("2026/2027"), 1, 1, value), QString());
    // A neighbouring period and a neighbouring code must not leak into the answer.
    QCOMPARE(status(id, code, QStringLiteral("2026/2027"), 2, 1, code == 7 ? 5 : 1), QString());
    // For "1 not set" the database now holds code 1 in semester 2 and code 2 in semester 1, both
    // with value 1. The expected answer is still "Belum DiCetak" and 0, so a reader that ignored
    // either the semester or the code would fail. For code 7 the neighbour holds 5, a status none
    // of its rows expects.
    QCOMPARE(status(id, code == 1 ? 2 : 1, QStringLiteral("2026/2027"), 1, 1, 1), QString());
    QCOMPARE(q(QStringLiteral("select fn_statusmahasiswa(%1, %2, '2026/2027', 1, 1)").arg(id).arg(code)), text);
    QCOMPARE(q(QStringLiteral("select fn_statusmahasiswa_kode(%1, %2, '2026/2027', 1, 1)").arg(id).arg(code)),
             QString::number(number));
}

void TestStatusServer::writingTwiceKeepsOneRowAndTheCurrentStatusFollowsTheLatestPeriod()
{
    const QString id = newStudent(QStringLiteral("T200"));
    // newStudent() sets no status and no history, so this is the starting value, and the value the
    // status must return to once the history is empty again.
    QCOMPARE(current(id), QStringLiteral("1"));
    QCOMPARE(status(id, 7, QStringLiteral("2025/2026"), 2, 1, 1), QString());
    QCOMPARE(status(id, 7, QStringLiteral("2026/2027"), 1, 1, 2), QString());
    // The same write as the line before. Three accepted writes over two distinct periods must
    // leave two rows, so the writer has to replace the row of a period instead of adding one.
    QCOMPARE(status(id, 7, QStringLiteral("2026/2027"), 1, 1, 2), QString());
    QCOMPARE(q(QStringLiteral("select count(*) from tbl_mahasiswahistori where f_mahasiswa_id = %1").arg(id)),
             QStringLiteral("2"));
    QCOMPARE(current(id), QStringLiteral("2"));
    // A flag code other than 7 is kept apart and leaves the status alone.
    QCOMPARE(status(id, 1, QStringLiteral("2026/2027"), 1, 1, 1), QString());
    QCOMPARE(status(id, 1, QStringLiteral("2026/2027"), 1, 1, 1), QString());
    // Code 1 goes to tbl_statusmahasiswaperiode, not to the history table that code 7 uses.
    // Written twice for the same period, it also leaves a single row.
    QCOMPARE(q(QStringLiteral("select count(*) from tbl_statusmahasiswaperiode where f_mahasiswa_id = %1").arg(id)),
             QStringLiteral("1"));
    QCOMPARE(current(id), QStringLiteral("2"));
    // An earlier period changes nothing of the current status.
    QCOMPARE(status(id, 7, QStringLiteral("2025/2026"), 2, 1, 4), QString());
    QCOMPARE(current(id), QStringLiteral("2"));
    // Deleting the latest row moves the status back; with no row left the student is active.
    q(QStringLiteral("delete from tbl_mahasiswahistori where f_mahasiswa_id = %1 and f_thakad = '2026/2027'").arg(id));
    // The 4 was written over the earlier period's original 1 while a later period existed. Reading
    // it here shows that the write did reach the row even though the current status stayed at 2 at
    // that moment.
    QCOMPARE(current(id), QStringLiteral("4"));
    q(QStringLiteral("delete from tbl_mahasiswahistori where f_mahasiswa_id = %1").arg(id));
    QCOMPARE(current(id), QStringLiteral("1"));
    // The audit columns name the database user when the screen gives none.
    QCOMPARE(status(id, 7, QStringLiteral("2026/2027"), 1, 1, 1), QString());
    // The history was emptied above, so the student has exactly one row and the query gives one
    // value; "t" is PostgreSQL's text form of true.
    QCOMPARE(q(QStringLiteral("select f_username = session_user::text from tbl_mahasiswahistori where f_mahasiswa_id = %1").arg(id)),
             QStringLiteral("t"));
}

void TestStatusServer::refusedWritesAnswerWhyAndWriteNothing_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("thakad");
    QTest::addColumn<int>("semester");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("answer");
    // Each row spoils one argument and keeps the others valid, so the answer can only come from
    // that argument. Codes 0 and 9 lie just outside the range 1 to 8 that the reading test uses.
    QTest::newRow("code 9") << 9 << "2026/2027" << 1 << 1 << 1 << "KODE STATUS 9 TIDAK DIKENAL";
    QTest::newRow("code 0") << 0 << "2026/2027" << 1 << 1 << 1 << "KODE STATUS 0 TIDAK DIKENAL";
    QTest::newRow("status 8") << 7 << "2026/2027" << 1 << 1 << 8 << "NILAI STATUS 8 TIDAK SAH UNTUK KODE 7";
    // The permitted values depend on the code: 2 is a valid status for code 7 but is refused for
    // the flag code 1.
    QTest::newRow("flag 2") << 1 << "2026/2027" << 1 << 1 << 2 << "NILAI STATUS 2 TIDAK SAH UNTUK KODE 1";
    QTest::newRow("years apart") << 7 << "2026/2028" << 1 << 1 << 1
                                 << "PERIODE 2026/2028 SEMESTER 1 PERKULIAHAN 1 TIDAK SAH";
    // The two spaces after PERIODE are intended: the empty year is inserted between them.
    QTest::newRow("empty year") << 7 << "" << 1 << 1 << 1 << "PERIODE  SEMESTER 1 PERKULIAHAN 1 TIDAK SAH";
    // The student is in the default class list 1, where semester 3 is refused. The answer depends
    // on the student's class list, not on the number alone.
    QTest::newRow("trimester in a semester system") << 7 << "2026/2027" << 3 << 1 << 1
                                                    << "PERIODE 2026/2027 SEMESTER 3 PERKULIAHAN 1 TIDAK SAH";
    QTest::newRow("no semester") << 7 << "2026/2027" << 0 << 1 << 1
                                 << "PERIODE 2026/2027 SEMESTER 0 PERKULIAHAN 1 TIDAK SAH";
    QTest::newRow("lecture kind 4") << 7 << "2026/2027" << 1 << 4 << 1
                                    << "PERIODE 2026/2027 SEMESTER 1 PERKULIAHAN 4 TIDAK SAH";
}

void TestStatusServer::refusedWritesAnswerWhyAndWriteNothing()
{
    QFETCH(int, code);
    QFETCH(QString, thakad);
    QFETCH(int, semester);
    QFETCH(int, kind);
    QFETCH(int, value);
    QFETCH(QString, answer);
    const QString id = newStudent(QStringLiteral("T300"));
    QCOMPARE(status(id, code, thakad, semester, kind, value), answer);
    // Both tables are counted because code 7 writes to one and the flag codes to the other; the
    // sum is 0 only if neither received a row.
    QCOMPARE(q(QStringLiteral("select (select count(*) from tbl_mahasiswahistori where f_mahasiswa_id = %1) + "
                              "(select count(*) from tbl_statusmahasiswaperiode where f_mahasiswa_id = %1)").arg(id)),
             QStringLiteral("0"));
    // All other arguments are valid here, so the unknown student id alone causes the refusal.
    QCOMPARE(q(QStringLiteral("select fn_prosesstatusmahasiswa(-1, 7, '2026/2027', 1, 1, 1)")),
             QStringLiteral("MAHASISWA TIDAK DITEMUKAN"));
}

void TestStatusServer::dropOutWriterSetsOnlyStatusFiveOnStudentsNotYetGone()
{
    const QString id = newStudent(QStringLiteral("T400"));
    // The six-argument overload takes the period, the status, a user name and a computer name, but
    // no lecture kind. Like status(), it answers with empty text on success.
    const auto dropOut = [this](const QString &id, int status) {
        return q(QStringLiteral("select fn_statusaktifmhs(%1, '2026/2027', 1, %2, 'akademik', 'WS-DO')").arg(id).arg(status));
    };
    // Status 2 is accepted by the general writer but refused here, and the count that follows
    // confirms that the refusal came before any row was written.
    QCOMPARE(dropOut(id, 2), QStringLiteral("HANYA STATUS 5-DO YANG DAPAT DIPROSES"));
    QCOMPARE(q(QStringLiteral("select count(*) from tbl_mahasiswahistori where f_mahasiswa_id = %1").arg(id)),
             QStringLiteral("0"));
    QCOMPARE(dropOut(id, 5), QString());
    // Joins the whole row into one text so that one comparison covers it. The second 1 is the
    // lecture kind, which the caller never passed, and the last two parts show that the given user
    // and computer names are stored.
    QCOMPARE(q(QStringLiteral("select f_thakad || ' ' || f_semester || ' ' || f_perkuliahan || ' ' || f_registrasi || ' ' "
                              "|| f_username || ' ' || f_komputer from tbl_mahasiswahistori where f_mahasiswa_id = %1")
                   .arg(id)),
             QStringLiteral("2026/2027 1 1 5 akademik WS-DO"));
    QCOMPARE(current(id), QStringLiteral("5"));
    // Dropped out already, or graduated: refused, nothing changes.
    QCOMPARE(dropOut(id, 5), QStringLiteral("MAHASISWA BERSTATUS 5-DO, TIDAK DAPAT DI-DO"));
    const QString graduate = newStudent(QStringLiteral("T401"));
    // The graduation is stored through the general writer, because the drop-out writer takes no
    // status but 5.
    QCOMPARE(status(graduate, 7, QStringLiteral("2026/2027"), 1, 1, 3), QString());
    QCOMPARE(dropOut(graduate, 5), QStringLiteral("MAHASISWA BERSTATUS 3-LULUS, TIDAK DAPAT DI-DO"));
    QCOMPARE(current(graduate), QStringLiteral("3"));
    // A student on leave may be dropped out.
    const QString onLeave = newStudent(QStringLiteral("T402"));
    QCOMPARE(status(onLeave, 7, QStringLiteral("2026/2027"), 1, 1, 2), QString());
    // The drop-out is for the same period that already holds the leave, so the current status can
    // become 5 only if the leave gives way to it.
    QCOMPARE(dropOut(onLeave, 5), QString());
    QCOMPARE(current(onLeave), QStringLiteral("5"));
}

void TestStatusServer::statusNameIsPureAndTheWriterIsNot()
{
    // The series runs one step beyond the names on both sides. string_agg skips NULLs together
    // with their separators, so the leading and trailing bars prove that -1 and 8 give empty text
    // and not NULL.
    QCOMPARE(q(QStringLiteral("select string_agg(fn_statusaktifmhs(n), '|' order by n) from generate_series(-1, 8) n")),
             QStringLiteral("|0-Non Aktif|1-Aktif|2-Cuti|3-Lulus|4-Undur Diri|5-DO|6-Non Registrasi|7-Meninggal Dunia|"));
    // Lists argument count and volatility per overload: one argument is immutable (i), six
    // arguments is volatile (v). PostgreSQL may evaluate an immutable call early or only once,
    // which would be wrong for a function that writes. A further overload would lengthen the list
    // and fail the test.
    QCOMPARE(q(QStringLiteral("select string_agg(pronargs::text || provolatile::text, ',' order by pronargs) from pg_proc "
                              "where proname = 'fn_statusaktifmhs'")),
             QStringLiteral("1i,6v"));
    // No view calls the writer.
    QCOMPARE(q(QStringLiteral("select count(*) from pg_views where schemaname = 'public' and definition ~ "
                              "'fn_statusaktifmhs\\([^)]*,'")),
             QStringLiteral("0"));
    // Smallint columns and bound text reach the one overload of each reader and writer.
    const QString id = newStudent(QStringLiteral("T500"));
    QCOMPARE(q(QStringLiteral("select fn_prosesstatusmahasiswa(f_mahasiswa_id, 7, '2026/2027', cint2('1'), cint2('1'), "
                              "cint2('2')) from tbl_mahasiswa where f_mahasiswa_id = %1").arg(id)),
             QString());
    // Reads back the row that the call above stored, with the period taken from the row's own
    // columns, so their column types have to match the reader's parameters as they are.
    QCOMPARE(q(QStringLiteral("select fn_statusmahasiswa(f_mahasiswa_id, 7, f_thakad, f_semester, f_perkuliahan) "
                              "from tbl_mahasiswahistori where f_mahasiswa_id = %1").arg(id)),
             QStringLiteral("2-Cuti"));
}

void TestStatusServer::studyLengthAndLeaveCountsFollowTheHistory_data()
{
    QTest::addColumn<int>("classList");
    QTest::addColumn<QString>("thakad");
    QTest::addColumn<int>("semester");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("leaves");
    // History of the student (intake 2024, odd semester): 2024/2025-1 active, -2 leave,
    // 2025/2026-1 active, -2 leave, 2026/2027-1 active.
    QTest::newRow("entry period") << 1 << "2024/2025" << 1 << 1 << 0;
    // The expected length is the periods since entry, counting the asked one, less the leaves so
    // far. Here that is 2 - 1 = 1, the same length as in the entry period.
    QTest::newRow("after the first leave") << 1 << "2024/2025" << 2 << 1 << 1;
    QTest::newRow("third year") << 1 << "2026/2027" << 1 << 3 << 2;
    // No history exists after 2026/2027, yet time keeps counting: six years of two periods plus 2
    // make 14, less 2 leaves is 12.
    QTest::newRow("years later") << 1 << "2030/2031" << 2 << 12 << 2;
    // A period before the intake gives length 0, and the later leaves are not counted because they
    // lie after the asked period.
    QTest::newRow("before entry") << 1 << "2023/2024" << 2 << 0 << 0;
    // The same history under a trimester system counts three periods a year.
    QTest::newRow("trimester") << 4 << "2026/2027" << 1 << 5 << 2;
}

void TestStatusServer::studyLengthAndLeaveCountsFollowTheHistory()
{
    QFETCH(int, classList);
    QFETCH(QString, thakad);
    QFETCH(int, semester);
    QFETCH(int, length);
    QFETCH(int, leaves);
    const QString id = newStudent(QStringLiteral("T600"), classList);
    // Written straight into the table to get a fixed history in one statement. The leave of
    // 2025/2026 semester 2 appears for lecture kinds 1 and 2 but must count once: by rows there
    // would be 3 leaves in the end, while the test expects 2.
    q(QStringLiteral("insert into tbl_mahasiswahistori (f_mahasiswa_id, f_thakad, f_semester, f_perkuliahan, f_registrasi) "
                     "values (%1, '2024/2025', 1, 1, 1), (%1, '2024/2025', 2, 1, 2), (%1, '2025/2026', 1, 1, 1), "
                     "(%1, '2025/2026', 2, 1, 2), (%1, '2025/2026', 2, 2, 2), (%1, '2026/2027', 1, 1, 1)")
          .arg(id));
    QCOMPARE(q(QStringLiteral("select fn_masastudimhs('%1', %2, %3)").arg(thakad).arg(semester).arg(id)).toInt(), length);
    QCOMPARE(q(QStringLiteral("select fn_jumlahcutimhs('%1', %2, %3)").arg(thakad).arg(semester).arg(id)).toInt(), leaves);
}

void TestStatusServer::dropOutThresholdsFallBackToTheRulebookDefaults()
{
    // MM starts with a threshold of its own, 2.75, which shows that the 2.00 further down comes
    // from the fallback.
    QCOMPARE(q(QStringLiteral("select fn_ipdo(f_progdi_id) from tbl_progdi where f_kodeprogdi = 'MM'")), QStringLiteral("2.75"));
    // Zero stands for "not set" in both columns; the functions then answer 2.00 and 14 instead of
    // 0.
    q(QStringLiteral("update tbl_progdi set f_ipdo = 0, f_masastudimaks = 0 where f_kodeprogdi = 'MM'"));
    QCOMPARE(q(QStringLiteral("select fn_ipdo(f_progdi_id) || ' ' || fn_masastudi(f_progdi_id) from tbl_progdi "
                              "where f_kodeprogdi = 'MM'")),
             QStringLiteral("2.00 14"));
    // MI is not touched by the update and answers 8, so the 14 above is not a figure given to
    // every programme.
    QCOMPARE(q(QStringLiteral("select fn_masastudi(f_progdi_id) from tbl_progdi where f_kodeprogdi = 'MI'")), QStringLiteral("8"));
    // A GPA compares as text: '1.99' is below '2.00', '2.00' is not, and no GPA never is.
    QCOMPARE(q(QStringLiteral("select ('1.99' < fn_ipdo(0))::text || ('2.00' < fn_ipdo(0))::text || "
                              "coalesce((NULL::varchar < fn_ipdo(0))::text, 'null')")),
             QStringLiteral("truefalsenull"));
}

void TestStatusServer::leavePostingSetsActiveStudentsWithoutKrsOnceAndLeavesOthers()
{
    // Only the students made here take part: the demo students are set aside.
    q(QStringLiteral("update tbl_mahasiswa set f_statusaktif = 4"));
    // These students are created after the blanket update above, so they keep the status 1 of a
    // new student and are open to the posting.
    const QString plain = newStudent(QStringLiteral("T700"));           // no row for the active period
    const QString registered = newStudent(QStringLiteral("T701"));      // row 1 for the active period
    const QString onLeave = newStudent(QStringLiteral("T702"));         // leave in the active period
    // Has the same status and the same empty history as the plain student; only the replaced
    // fn_isikrssemester below tells the two apart.
    const QString withKrs = newStudent(QStringLiteral("T703"));         // has KRS
    const QString trimester = newStudent(QStringLiteral("T704"), 4);    // active period 2026/2027-2 of "B"
    const QString shortTerm = newStudent(QStringLiteral("T705"), 2);    // IH evening: the active kind is 2
    // newStudent() fixes programme 1, so the programme has to be changed afterwards. Programme and
    // class list together select the active period with lecture kind 2.
    q(QStringLiteral("update tbl_mahasiswa set f_progdi_id = (select f_progdi_id from tbl_progdi where f_kodeprogdi = 'IH') "
                     "where f_mahasiswa_id = %1").arg(shortTerm));
    const QString dropped = newStudent(QStringLiteral("T706"));         // current status 5
    // An active row for the period does not protect a student without KRS: this 1 is expected to
    // become 0 below.
    QCOMPARE(status(registered, 7, QStringLiteral("2026/2027"), 1, 1, 1), QString());
    QCOMPARE(status(onLeave, 7, QStringLiteral("2026/2027"), 1, 1, 2), QString());
    QCOMPARE(status(dropped, 7, QStringLiteral("2026/2027"), 1, 1, 5), QString());
    // A stand-in for course registration: this one student has KRS.
    q(QStringLiteral("create or replace function fn_isikrssemester(p_mahasiswa_id bigint, p_thakad text, "
                     "p_semester integer, p_perkuliahan integer) returns integer language sql stable as "
                     "$$ select case when p_mahasiswa_id = %1 then 3 else 0 end $$").arg(withKrs));

    // The four are plain, registered, trimester and shortTerm. The student on leave, the one with
    // KRS and the dropped one are passed over, as are the demo students with status 4.
    QCOMPARE(q(QStringLiteral("select fn_prosescutitidaklapor()")), QStringLiteral("4"));
    // Renders the whole history as "year-semester-kind:status", so an unexpected extra row would
    // show up in the comparison as well. Without any rows string_agg gives NULL, and the student
    // with KRS is compared with an empty string.
    const auto period = [this](const QString &id) {
        return q(QStringLiteral("select string_agg(f_thakad || '-' || f_semester || '-' || f_perkuliahan || ':' || "
                                "f_registrasi, ',' order by f_thakad, f_semester, f_perkuliahan) "
                                "from tbl_mahasiswahistori where f_mahasiswa_id = %1").arg(id));
    };
    QCOMPARE(period(plain), QStringLiteral("2026/2027-1-1:0"));
    QCOMPARE(period(registered), QStringLiteral("2026/2027-1-1:0"));
    QCOMPARE(period(onLeave), QStringLiteral("2026/2027-1-1:2"));
    QCOMPARE(period(withKrs), QString());
    // The posting uses each student's own active period: semester 2 for this class list, semester
    // 1 for the others, and lecture kind 2 for the short-term student below.
    QCOMPARE(period(trimester), QStringLiteral("2026/2027-2-1:0"));
    QCOMPARE(period(shortTerm), QStringLiteral("2026/2027-1-2:0"));
    QCOMPARE(period(dropped), QStringLiteral("2026/2027-1-1:5"));
    // The posting also moves the current status. The student with KRS gets no row and stays at 1.
    QCOMPARE(current(plain), QStringLiteral("0"));
    QCOMPARE(current(withKrs), QStringLiteral("1"));

    // Run again: nothing changes.
    const QString before = q(QStringLiteral("select string_agg(f_mahasiswahistori_id || ':' || f_registrasi || ':' || "
                                            "f_tanggalupdate, ',' order by 1) from tbl_mahasiswahistori"));
    // The four students now stand at 0 and are no longer active, so a second run finds nobody to
    // post.
    QCOMPARE(q(QStringLiteral("select fn_prosescutitidaklapor()")), QStringLiteral("0"));
    QCOMPARE(q(QStringLiteral("select string_agg(f_mahasiswahistori_id || ':' || f_registrasi || ':' || "
                              "f_tanggalupdate, ',' order by 1) from tbl_mahasiswahistori")),
             before);
}

void TestStatusServer::demoHistoryIsConsistentWithTheStudentRecords()
{
    // Every student's current status is his latest period's, and the demo holds what the
    // drop-out and graduation screens need to show.
    QCOMPARE(q(QStringLiteral(
                 "select count(*) from tbl_mahasiswa m where f_statusaktif <> coalesce((select f_registrasi from "
                 "tbl_mahasiswahistori h where h.f_mahasiswa_id = m.f_mahasiswa_id order by f_thakad desc, f_semester "
                 "desc, f_perkuliahan desc limit 1), 1)")),
             QStringLiteral("0"));
    // A NULL graduation year is left out as well as an empty one, since NULL <> '' is not true in
    // SQL.
    QCOMPARE(q(QStringLiteral("select count(*) from tbl_mahasiswa where f_statusaktif = 3 and f_thakad_lulus <> ''")),
             QStringLiteral("2"));
    // The demo checks with >= are lower limits, so more demo students of these kinds can be added
    // without changing the test; the exact comparisons have to be adjusted with the data.
    QVERIFY(q(QStringLiteral("select count(*) from tbl_mahasiswahistori where f_registrasi = 5")).toInt() >= 2);
    // Status below 3 means non-active, active or on leave, the students who can still be dropped
    // out. A student without a GPA is not counted, because a comparison with NULL is never true.
    QVERIFY(q(QStringLiteral("select count(*) from tbl_mahasiswa where f_statusaktif < 3 and f_ipk < fn_ipdo(f_progdi_id)"))
                .toInt() >= 3);
    // The study length is measured at the active period found through the student's class list,
    // and only lengths strictly above the programme's maximum count: with a maximum of 14, a
    // student in period 14 is still within it.
    QVERIFY(q(QStringLiteral("select count(*) from tbl_mahasiswa m join tbl_daftarkelas k using (f_daftarkelas_id) "
                             "join tbl_periodeaktif a on a.f_jenisperkuliahan = k.f_jenisperkuliahan where f_statusaktif < 3 "
                             "and fn_masastudimhs(a.f_thakad, a.f_semester, f_mahasiswa_id) > fn_masastudi(f_progdi_id)"))
                .toInt() >= 2);
    // Students without history form no group here, so this fixes only the longest history, at four
    // rows.
    QCOMPARE(q(QStringLiteral("select max(c) from (select count(*) c from tbl_mahasiswahistori group by f_mahasiswa_id) x")),
             QStringLiteral("4"));
}

// The guiless main creates a QCoreApplication, so the test needs no display. The .moc include must
// stay below the class, because a Q_OBJECT class defined in a .cpp file needs its generated code
// compiled into that same file.
QTEST_GUILESS_MAIN(TestStatusServer)
#include "test_status_server.moc"
