// The numbers kept on the student record (IPK, passed credits, graded rows) stay equal to a
// fresh computation from his rows when two writers of the same student run at once (a course's
// credits changed during a grade save among them), and no road (a change of a class's meetings
// or weights after attendance was stored, a new weights row, a class move, a plain update)
// gives a final mark outside 0..100.

#include "tests/refdata/refdatafixture.h"
#include "tests/support/rawconnection.h"
#include "tests/support/serveranswer.h"

#include <QtTest>

#include <memory>

class TestKeptNumbers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void twoGradeSavesKeepBothGrades();
    void gradeSaveRacingTranscriptEditKeepsBoth();
    void creditsChangedDuringAGradeSave_data();
    void creditsChangedDuringAGradeSave();
    void onlyAFailedCourseKeepsNoPassedCredits();
    void aFirstTranscriptRowWaitsForACreditChangeHeldUp();
    void aPlainTranscriptInsertHoldsItsCourseOnly();
    void creditChangeAndAFirstTranscriptRowInEveryOrder_data();
    void creditChangeAndAFirstTranscriptRowInEveryOrder();
    void aFirstRowQueuedOnItsStudentAndACreditChange_data();
    void aFirstRowQueuedOnItsStudentAndACreditChange();
    void twoWritersOfOneStudent_data();
    void twoWritersOfOneStudent();
    void meetingsAndWeightsAfterAttendance_data();
    void meetingsAndWeightsAfterAttendance();

private:
    QString q(const QString &sql) { return fx.scalar(sql); }
    // The summary as kept on the student record, and as the rows give it now.
    QString kept(const QString &student = QString())
    {
        return q(QStringLiteral("select concat_ws('|', coalesce(f_ipk, '-'), f_skstempuh, \"f_countMK\") from tbl_mahasiswa "
                                "where f_mahasiswa_id = %1").arg(student.isEmpty() ? m_student : student));
    }
    QString fresh(const QString &student = QString())
    {
        return q(QStringLiteral("select concat_ws('|', coalesce(nullif(fn_ipkmhs(%1), ''), '-'), "
                                "(select coalesce(sum(f_sks) filter (where f_lulus), 0) from fn_transkripvalidmhs(%1)), "
                                "(select count(*) from fn_transkripvalidmhs(%1)))").arg(student.isEmpty() ? m_student : student));
    }
    // Holds `first` open on one connection while `second` runs on another until it waits on a
    // lock, then commits the first and waits for the second.
    void race(const QString &first, const QString &second);
    // A student of the fixture's programme with no row of any course yet.
    QString newcomer(const QString &npm);

    RefdataFixture fx;
    QString m_student;
    QStringList m_krs;     // his KRS rows in two classes, in class order
    QStringList m_jadwal;  // the two classes
};

void TestKeptNumbers::init()
{
    fx.setUp();
    // A student of his own with two courses (3 and 4 credits) in two classes of a period of
    // their own, each class with the default weights (the final exam counts whole).
    m_student = q(QStringLiteral(
        "insert into tbl_mahasiswa (f_npm, f_nama, f_progdi_id, f_daftarkelas_id, f_angkatan) select 'UJISIMPAN1', "
        "'MAHASISWA SIMPAN', min(f_progdi_id), (select min(f_daftarkelas_id) from tbl_daftarkelas), 2024 from tbl_progdi "
        "returning f_mahasiswa_id"));
    fx.db->exec(QStringLiteral(
        "insert into tbl_matakuliah (f_kodemk, f_namamk, f_kurikulum, f_progdi_id, f_sks) select 'UJISMP' || i, "
        "'MATAKULIAH SIMPAN ' || i, 2024, m.f_progdi_id, 2 + i from generate_series(1, 3) i, tbl_mahasiswa m "
        "where m.f_mahasiswa_id = %1").arg(m_student));
    fx.db->exec(QStringLiteral(
        "insert into tbl_jadwal (f_matakuliah_id, f_progdi_id, f_daftarkelas_id, f_thakad, f_semester, f_perkuliahan, "
        "f_kelas) select c.f_matakuliah_id, c.f_progdi_id, m.f_daftarkelas_id, '2030/2031', 1, 1, "
        "(select min(f_kode) from tbl_kelas) from tbl_matakuliah c, tbl_mahasiswa m where c.f_kodemk in ('UJISMP1', "
        "'UJISMP2') and m.f_mahasiswa_id = %1").arg(m_student));
    m_jadwal = q(QStringLiteral("select string_agg(j.f_jadwal_id::text, ',' order by j.f_jadwal_id) from tbl_jadwal j "
                                "join tbl_matakuliah c using (f_matakuliah_id) where c.f_kodemk like 'UJISMP%'"))
                   .split(QLatin1Char(','));
    m_krs = q(QStringLiteral("with k as (insert into tbl_krs (f_mahasiswa_id, f_matakuliah_id, f_jadwal_id, f_thakad, "
                             "f_semester, f_perkuliahan) select %1, f_matakuliah_id, f_jadwal_id, f_thakad, f_semester, "
                             "f_perkuliahan from tbl_jadwal where f_jadwal_id in (%2) returning f_krs_id, f_jadwal_id) "
                             "select string_agg(f_krs_id::text, ',' order by f_jadwal_id) from k")
                  .arg(m_student, m_jadwal.join(QLatin1Char(','))))
                .split(QLatin1Char(','));
    QCOMPARE(m_krs.size(), 2);
    for (const QString &j : m_jadwal)
        fx.db->exec(QStringLiteral("select fn_cekbobotnilai(%1)").arg(j));
}

void TestKeptNumbers::cleanup()
{
    fx.tearDown();
}

void TestKeptNumbers::race(const QString &first, const QString &second)
{
    testsupport::RawConnection a(fx.db->name(), testsupport::TestDatabase::appUser(), testsupport::TestDatabase::appPassword()),
        b(fx.db->name(), testsupport::TestDatabase::appUser(), testsupport::TestDatabase::appPassword());
    const QString secondPid = b.run(QStringLiteral("select pg_backend_pid()"));
    a.run(QStringLiteral("begin"));
    QCOMPARE(a.run(first), QString());
    b.send(second);
    // The first commits only once the second writer of the same student waits on a lock.
    testsupport::waitUntilWaiting([this](const QString &sql) { return q(sql); }, secondPid);
    a.run(QStringLiteral("commit"));
    QCOMPARE(b.result(), QString());
}

QString TestKeptNumbers::newcomer(const QString &npm)
{
    return q(QStringLiteral("insert into tbl_mahasiswa (f_npm, f_nama, f_progdi_id, f_daftarkelas_id, f_angkatan, "
                            "f_kurikulum) select '%2', 'MAHASISWA BARU ' || '%2', f_progdi_id, f_daftarkelas_id, 2024, "
                            "2024 from tbl_mahasiswa where f_mahasiswa_id = %1 returning f_mahasiswa_id")
                 .arg(m_student, npm));
}

void TestKeptNumbers::twoGradeSavesKeepBothGrades()
{
    const QString save = QStringLiteral("select fn_prosesinputnilai(%1, 0, 0, 0, %2, 0, 'u', 'w')");
    race(save.arg(m_krs[0], QStringLiteral("90")), save.arg(m_krs[1], QStringLiteral("72")));
    // A and B: (4 x 3 + 3 x 4) / 7 = 3.43 over 7 passed credits and two graded rows.
    QCOMPARE(kept(), QStringLiteral("3.43|7|2"));
    QCOMPARE(kept(), fresh());
}

void TestKeptNumbers::gradeSaveRacingTranscriptEditKeepsBoth()
{
    // A course entered by hand in the transcript editor, not graded yet, and a graded KRS row.
    const QString course = q(QStringLiteral("select f_matakuliah_id from tbl_matakuliah where f_kodemk = 'UJISMP3'"));
    QCOMPARE(testsupport::serverAnswer(QStringLiteral("select fn_inputnilaitranskrip(%1, %2, '', 'u', 'w', '2029/2030', 2, 1)")
                        .arg(course, m_student)),
             QString());
    const QString row = q(QStringLiteral("select f_transkrip_id from tbl_transkrip where f_mahasiswa_id = %1 and "
                                         "f_matakuliah_id = %2").arg(m_student, course));
    const QString save = QStringLiteral("select fn_prosesinputnilai(%1, 0, 0, 0, %2, 0, 'u', 'w')");
    QCOMPARE(testsupport::serverAnswer(save.arg(m_krs[0], QStringLiteral("85"))), QString());
    // The editor's letter is held open while the lecturer corrects the graded row (its
    // transcript row changes in place).
    race(QStringLiteral("select fn_edittranskrip(%1, 'C', 'u', 'w')").arg(row), save.arg(m_krs[0], QStringLiteral("72")));
    // C over 5 credits and B over 3: (2 x 5 + 3 x 3) / 8 = 2.38.
    QCOMPARE(kept(), QStringLiteral("2.38|8|2"));
    QCOMPARE(kept(), fresh());
}

void TestKeptNumbers::creditsChangedDuringAGradeSave_data()
{
    // The student's first grade of a course of 3 credits, and the course editor setting its
    // credits to 6, each held open while the other waits.
    QTest::addColumn<bool>("gradeFirst");
    QTest::newRow("grade save first") << true;
    QTest::newRow("credit change first") << false;
}

void TestKeptNumbers::creditsChangedDuringAGradeSave()
{
    QFETCH(bool, gradeFirst);
    const QString save = QStringLiteral("select fn_prosesinputnilai(%1, 0, 0, 0, 90, 0, 'u', 'w')").arg(m_krs[0]);
    const QString credits = QStringLiteral("update tbl_matakuliah set f_sks = 6 where f_kodemk = 'UJISMP1'");
    if (gradeFirst)
        race(save, credits);
    else
        race(credits, save);
    // A over 6 credits.
    QCOMPARE(kept(), QStringLiteral("4.00|6|1"));
    QCOMPARE(kept(), fresh());
}

// Every writer of the student's record against another, in both orders: the second waits on the
// student, sees what the first committed, and the kept numbers are those of the two run one after
// the other. {kN} his KRS rows, {cN} the courses UJISMPN (3, 4 and 5 credits), {m} the student.
// A student whose only graded course is failed has passed nothing: no credits kept for him.
void TestKeptNumbers::onlyAFailedCourseKeepsNoPassedCredits()
{
    QCOMPARE(testsupport::serverAnswer(
                 QStringLiteral("select fn_prosesinputnilai(%1, 0, 0, 0, 10, 0, 'u', 'w')").arg(m_krs[0])),
             QString());
    QCOMPARE(kept(), QStringLiteral("0.00|0|1"));
    QCOMPARE(kept(), fresh());
}

// A course's credits changed while another student's first row of it is entered by hand: the
// change waits for a student it holds (a grade save of his keeps him), and the entry waits for
// the change (it holds the course first). Once the grade save commits, the change commits, and
// the entry then sums the new credits.
void TestKeptNumbers::aFirstTranscriptRowWaitsForACreditChangeHeldUp()
{
    const QString student = newcomer(QStringLiteral("UJISIMPAN2"));
    const QString course = q(QStringLiteral("select f_matakuliah_id from tbl_matakuliah where f_kodemk = 'UJISMP1'"));
    const auto app = [this] {
        return std::make_unique<testsupport::RawConnection>(fx.db->name(), testsupport::TestDatabase::appUser(),
                                                            testsupport::TestDatabase::appPassword());
    };
    const auto holder = app(), editor = app(), entry = app();
    const auto waiter = [this](const QString &sql) { return q(sql); };
    const QString editorPid = editor->run(QStringLiteral("select pg_backend_pid()"));
    const QString entryPid = entry->run(QStringLiteral("select pg_backend_pid()"));
    holder->run(QStringLiteral("begin"));
    holder->run(QStringLiteral("select 1 from tbl_mahasiswa where f_mahasiswa_id = %1 for update").arg(m_student));
    editor->send(QStringLiteral("update tbl_matakuliah set f_sks = 6 where f_matakuliah_id = ") + course);
    testsupport::waitUntilWaiting(waiter, editorPid);
    entry->send(QStringLiteral("select fn_inputnilaitranskrip(%1, %2, 'A', 'u', 'w', '2029/2030', 2, 1)").arg(course, student));
    testsupport::waitUntilWaiting(waiter, entryPid);
    holder->run(QStringLiteral("commit"));
    editor->result();
    QCOMPARE(entry->result(), QString());
    // A over 6 credits.
    QCOMPARE(kept(student), QStringLiteral("4.00|6|1"));
    QCOMPARE(kept(student), fresh(student));
}

// A row added by a plain INSERT holds its own course like the writers do: a credit change of that
// course waits for it and the summary then sums the new credits; a change of another course does
// not wait.
void TestKeptNumbers::aPlainTranscriptInsertHoldsItsCourseOnly()
{
    const QString student = newcomer(QStringLiteral("UJISIMPAN5"));
    const QString course = q(QStringLiteral("select f_matakuliah_id from tbl_matakuliah where f_kodemk = 'UJISMP1'"));
    const QString other = q(QStringLiteral("select f_matakuliah_id from tbl_matakuliah where f_kodemk = 'UJISMP2'"));
    const auto app = [this] {
        return std::make_unique<testsupport::RawConnection>(fx.db->name(), testsupport::TestDatabase::appUser(),
                                                            testsupport::TestDatabase::appPassword());
    };
    const auto entry = app(), editor = app();
    const QString editorPid = editor->run(QStringLiteral("select pg_backend_pid()"));
    entry->run(QStringLiteral("begin"));
    entry->run(QStringLiteral("insert into tbl_transkrip (f_mahasiswa_id, f_matakuliah_id, f_nilaihuruf, f_jenisnilai) "
                              "values (%1, %2, 'A', 4)").arg(student, course));
    // Another course is not held: its change goes through at once (a wait would end in the limit).
    editor->run(QStringLiteral("set lock_timeout = '5s'"));
    QCOMPARE(editor->run(QStringLiteral("update tbl_matakuliah set f_sks = 5 where f_matakuliah_id = %1 returning 'done'")
                             .arg(other)),
             QStringLiteral("done"));
    // The held course's change waits until the entry commits, however long the test takes to see it.
    editor->run(QStringLiteral("reset lock_timeout"));
    editor->send(QStringLiteral("update tbl_matakuliah set f_sks = 6 where f_matakuliah_id = ") + course);
    testsupport::waitUntilWaiting([this](const QString &sql) { return q(sql); }, editorPid);
    entry->run(QStringLiteral("commit"));
    editor->result();
    // A over 6 credits.
    QCOMPARE(kept(student), QStringLiteral("4.00|6|1"));
    QCOMPARE(kept(student), fresh(student));
}

void TestKeptNumbers::creditChangeAndAFirstTranscriptRowInEveryOrder_data()
{
    // A newcomer's first transcript row of the 3-credit course and the course editor changing
    // what the summary reads of the course (its credits to 6: the row an A; its passing letter to
    // B: the row a C), each in a transaction of its own: the first runs, the second is sent and
    // waits on a lock (seen in pg_locks), then one or the other asks to commit first. {m} the
    // newcomer, {c} the course, {k} his KRS row of it (ungraded) where he has one.
    QTest::addColumn<QString>("row");
    QTest::addColumn<bool>("withKrs");
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("changeFirst");
    QTest::addColumn<bool>("changeCommitsFirst");
    QTest::addColumn<QString>("expected");  // as either order one after the other gives
    const QString entry = QStringLiteral("select fn_inputnilaitranskrip({c}, {m}, '%1', 'u', 'w', '2029/2030', 2, 1)");
    const QString grade = QStringLiteral("select fn_prosesinputnilai({k}, 0, 0, 0, %1, 0, 'u', 'w')");
    const struct {
        const char *name;  // empty for the credits
        QString change, letter, mark, expected;
    } changes[] = {{"", QStringLiteral("update tbl_matakuliah set f_sks = 6 where f_matakuliah_id = {c}"),
                    QStringLiteral("A"), QStringLiteral("90"), QStringLiteral("4.00|6|1")},
                   {"passing letter B, ", QStringLiteral("update tbl_matakuliah set f_nilailulus = 'B' where f_matakuliah_id = {c}"),
                    QStringLiteral("C"), QStringLiteral("57"), QStringLiteral("2.00|0|1")}};
    for (const auto &c : changes) {
        const struct {
            const char *name;
            QString row;
            bool withKrs;
        } writers[] = {{"entry by hand", entry.arg(c.letter), false},
                       {"entry by hand, a KRS row of the course", entry.arg(c.letter), true},
                       {"grade save of his KRS row", grade.arg(c.mark), true}};
        for (const auto &w : writers)
            for (const bool changeFirst : {true, false})
                for (const bool changeCommitsFirst : {true, false})
                    QTest::addRow("%s%s: %s runs first, %s commits first", c.name, w.name, changeFirst ? "change" : "row",
                                  changeCommitsFirst ? "change" : "row")
                        << w.row << w.withKrs << c.change << changeFirst << changeCommitsFirst << c.expected;
    }
}

void TestKeptNumbers::creditChangeAndAFirstTranscriptRowInEveryOrder()
{
    QFETCH(QString, row);
    QFETCH(bool, withKrs);
    QFETCH(QString, change);
    QFETCH(bool, changeFirst);
    QFETCH(bool, changeCommitsFirst);
    QFETCH(QString, expected);
    const QString student = newcomer(QStringLiteral("UJISIMPAN3"));
    const QString course = q(QStringLiteral("select f_matakuliah_id from tbl_matakuliah where f_kodemk = 'UJISMP1'"));
    QString krs;
    if (withKrs)
        krs = q(QStringLiteral("insert into tbl_krs (f_mahasiswa_id, f_matakuliah_id, f_jadwal_id, f_thakad, f_semester, "
                               "f_perkuliahan) select %1, f_matakuliah_id, f_jadwal_id, f_thakad, f_semester, "
                               "f_perkuliahan from tbl_jadwal where f_jadwal_id = %2 returning f_krs_id")
                    .arg(student, m_jadwal[0]));
    row.replace(QLatin1String("{m}"), student).replace(QLatin1String("{c}"), course).replace(QLatin1String("{k}"), krs);
    change.replace(QLatin1String("{c}"), course);

    testsupport::RawConnection first(fx.db->name(), testsupport::TestDatabase::appUser(),
                                     testsupport::TestDatabase::appPassword()),
        second(fx.db->name(), testsupport::TestDatabase::appUser(), testsupport::TestDatabase::appPassword());
    const QString secondPid = second.run(QStringLiteral("select pg_backend_pid()"));
    first.run(QStringLiteral("begin"));
    QCOMPARE(first.run(changeFirst ? change : row), QString());
    second.run(QStringLiteral("begin"));
    const bool firstCommitsFirst = changeFirst == changeCommitsFirst;
    // The second's commit, where it asks first, goes with its statement: it commits as soon as
    // the statement is done.
    second.send((changeFirst ? row : change) + (firstCommitsFirst ? QString() : QStringLiteral("; commit")));
    testsupport::waitUntilWaiting([this](const QString &sql) { return q(sql); }, secondPid);
    first.run(QStringLiteral("commit"));
    QCOMPARE(second.result(), QString());
    if (firstCommitsFirst)
        second.run(QStringLiteral("commit"));
    QCOMPARE(kept(student), expected);
    QCOMPARE(kept(student), fresh(student));
}

void TestKeptNumbers::aFirstRowQueuedOnItsStudentAndACreditChange_data()
{
    // A newcomer with an ungraded KRS row of the 3-credit course is held by another writer; his
    // first transcript row of the course is sent and waits, then the course editor sets the
    // credits to 6 and waits too. {m} the newcomer, {c} the course, {k} his KRS row.
    QTest::addColumn<QString>("row");
    QTest::newRow("grade save") << QStringLiteral("select fn_prosesinputnilai({k}, 0, 0, 0, 90, 0, 'u', 'w')");
    QTest::newRow("entry by hand") << QStringLiteral("select fn_inputnilaitranskrip({c}, {m}, 'A', 'u', 'w', '2029/2030', 2, 1)");
}

// The writer holds the course before it queues on the student, so the change waits for the
// writer, not the writer for the change while the change waits for its student: no deadlock.
void TestKeptNumbers::aFirstRowQueuedOnItsStudentAndACreditChange()
{
    QFETCH(QString, row);
    const QString student = newcomer(QStringLiteral("UJISIMPAN4"));
    const QString course = q(QStringLiteral("select f_matakuliah_id from tbl_matakuliah where f_kodemk = 'UJISMP1'"));
    const QString krs = q(QStringLiteral("insert into tbl_krs (f_mahasiswa_id, f_matakuliah_id, f_jadwal_id, f_thakad, "
                                         "f_semester, f_perkuliahan) select %1, f_matakuliah_id, f_jadwal_id, f_thakad, "
                                         "f_semester, f_perkuliahan from tbl_jadwal where f_jadwal_id = %2 returning f_krs_id")
                              .arg(student, m_jadwal[0]));
    row.replace(QLatin1String("{m}"), student).replace(QLatin1String("{c}"), course).replace(QLatin1String("{k}"), krs);
    const auto app = [this] {
        return std::make_unique<testsupport::RawConnection>(fx.db->name(), testsupport::TestDatabase::appUser(),
                                                            testsupport::TestDatabase::appPassword());
    };
    const auto holder = app(), writer = app(), editor = app();
    const auto waiter = [this](const QString &sql) { return q(sql); };
    const QString writerPid = writer->run(QStringLiteral("select pg_backend_pid()"));
    const QString editorPid = editor->run(QStringLiteral("select pg_backend_pid()"));
    holder->run(QStringLiteral("begin"));
    holder->run(QStringLiteral("select 1 from tbl_mahasiswa where f_mahasiswa_id = %1 for update").arg(student));
    writer->send(row);
    testsupport::waitUntilWaiting(waiter, writerPid);
    editor->send(QStringLiteral("update tbl_matakuliah set f_sks = 6 where f_matakuliah_id = ") + course);
    testsupport::waitUntilWaiting(waiter, editorPid);
    holder->run(QStringLiteral("commit"));
    QCOMPARE(writer->result(), QString());
    editor->result();
    // A over 6 credits.
    QCOMPARE(kept(student), QStringLiteral("4.00|6|1"));
    QCOMPARE(kept(student), fresh(student));
}

void TestKeptNumbers::twoWritersOfOneStudent_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("summary");  // IPK | passed credits | graded rows
    const QString grade = QStringLiteral("select fn_prosesinputnilai({k%1}, 0, 0, 0, %2, 0, 'u', 'w')");
    const QString entry = QStringLiteral("select fn_inputnilaitranskrip({c3}, {m}, 'B', 'u', 'w', '2029/2030', 2, 1)");
    const QString mark = QStringLiteral("select fn_proseshapustranskripmahasiswa({m}, {c2}, 1)");
    const QString transfer = QStringLiteral("select fn_prosesnilaipindahan({m}, {c3}, 'C', 'u', 'w', '2029/2030', 1, 1)");
    // B over 3 credits and B over 5.
    QTest::newRow("grade, then transcript entry") << grade.arg("0", "72") << entry << "3.00|8|2";
    QTest::newRow("transcript entry, then grade") << entry << grade.arg("0", "72") << "3.00|8|2";
    // The marked course leaves the summary whichever writer comes first: A over 3 credits.
    QTest::newRow("deletion mark, then grade") << mark << grade.arg("1", "72") << "4.00|3|1";
    QTest::newRow("grade, then deletion mark") << grade.arg("1", "72") << mark << "4.00|3|1";
    // B over 3 credits and C over 5: (3 x 3 + 2 x 5) / 8.
    QTest::newRow("transfer grade, then grade") << transfer << grade.arg("0", "72") << "2.38|8|2";
    QTest::newRow("grade, then transfer grade") << grade.arg("0", "72") << transfer << "2.38|8|2";
}

void TestKeptNumbers::twoWritersOfOneStudent()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, summary);
    // The first course graded A already, so that every writer changes a summary that exists.
    QCOMPARE(testsupport::serverAnswer(QStringLiteral("select fn_prosesinputnilai(%1, 0, 0, 0, 90, 0, 'u', 'w')")
                                           .arg(m_krs[0])),
             QString());
    fx.db->exec(QStringLiteral("update tbl_mahasiswa set f_kurikulum = 2024 where f_mahasiswa_id = %1").arg(m_student));
    const auto expand = [this](QString sql) {
        sql.replace(QLatin1String("{k0}"), m_krs[0]).replace(QLatin1String("{k1}"), m_krs[1]).replace(QLatin1String("{m}"), m_student);
        for (const char *n : {"1", "2", "3"})
            sql.replace(QStringLiteral("{c%1}").arg(QLatin1String(n)),
                        q(QStringLiteral("select f_matakuliah_id from tbl_matakuliah where f_kodemk = 'UJISMP%1'").arg(QLatin1String(n))));
        return sql;
    };
    race(expand(first), expand(second));
    QCOMPARE(kept(), summary);
    QCOMPARE(kept(), fresh());
}

void TestKeptNumbers::meetingsAndWeightsAfterAttendance_data()
{
    // The class has 14 meetings, weights 10/0/0/90 and a row with attendance 14 and final exam
    // 100 (final mark 100.00). After `setup` (as the database's administrator), each change is
    // sent as the program sends it, then, when it was taken, the weights screen's recompute; the
    // answer is the first refusal ('' when none).
    QTest::addColumn<QString>("setup");   // %1 the class
    QTest::addColumn<QString>("change");  // %1 the class
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("mark");    // the row's final mark afterwards
    const QString weights = QStringLiteral("select fn_prosesbobotnilai(%1, %2, %3, 0, 0, %4, 'u', 'w')");
    const QString fewer = QStringLiteral("ERROR: JUMLAH TATAP MUKA TIDAK BOLEH LEBIH KECIL DARI NILAI ABSEN YANG SUDAH DIISI (14)");
    QTest::newRow("7 meetings") << QString() << weights.arg("%1", "7", "10", "90") << fewer << "100.00";
    QTest::newRow("13 meetings") << QString() << weights.arg("%1", "13", "10", "90") << fewer << "100.00";
    QTest::newRow("0 meetings, attendance weighs") << QString()
        << weights.arg("%1", "0", "10", "90") << "ERROR: JUMLAH TATAP MUKA TIDAK BOLEH 0 BILA BOBOT ABSEN DIISI" << "100.00";
    QTest::newRow("1 meeting, attendance weighs") << QStringLiteral("update tbl_krs set f_nilaiabsen = 1 where f_jadwal_id = %1")
        << weights.arg("%1", "1", "10", "90") << "" << "100.00";
    QTest::newRow("0 meetings, attendance does not weigh") << QString() << weights.arg("%1", "0", "0", "100") << fewer << "100.00";
    QTest::newRow("plain update to 7 meetings") << QString()
        << "update tbl_bobotnilai set f_jumlahkehadiran = 7 where f_jadwal_id = %1" << fewer << "100.00";
    QTest::newRow("14 meetings, attendance 20") << QString() << weights.arg("%1", "14", "20", "80") << "" << "100.00";
    QTest::newRow("28 meetings") << QString() << weights.arg("%1", "28", "10", "90") << "" << "95.00";
    QTest::newRow("weights past 100 written by hand") << QString()
        << "update tbl_bobotnilai set f_bobotabsen = 50 where f_jadwal_id = %1"
        << "ERROR: NILAI AKHIR 140.00 DI LUAR 0 SAMPAI 100, PERIKSA JUMLAH TATAP MUKA DAN BOBOT NILAI" << "100.00";
    const QString noWeights = QStringLiteral("delete from tbl_bobotnilai where f_jadwal_id = %1");
    const QString newWeights = QStringLiteral("insert into tbl_bobotnilai (f_jadwal_id, f_jumlahkehadiran, f_bobotabsen, "
                                              "f_bobotuas) values (%1, %2, 10, 90)");
    QTest::newRow("weights row inserted with 0 meetings") << noWeights << newWeights.arg("%1", "0")
        << "ERROR: JUMLAH TATAP MUKA TIDAK BOLEH 0 BILA BOBOT ABSEN DIISI" << "100.00";
    QTest::newRow("weights row inserted with 7 meetings") << noWeights << newWeights.arg("%1", "7") << fewer << "100.00";
    // A class B of the same course and period with %2 meetings, and the row moved into it.
    const QString classB = QStringLiteral(
        "insert into tbl_jadwal (f_matakuliah_id, f_progdi_id, f_daftarkelas_id, f_thakad, f_semester, f_perkuliahan, "
        "f_kelas) select f_matakuliah_id, f_progdi_id, f_daftarkelas_id, f_thakad, f_semester, f_perkuliahan, 'B' "
        "from tbl_jadwal where f_jadwal_id = %1; "
        "insert into tbl_bobotnilai (f_jadwal_id, f_jumlahkehadiran, f_bobotabsen, f_bobotuas) "
        "select max(f_jadwal_id), %2, 10, 90 from tbl_jadwal");
    const QString move = QStringLiteral(
        "select fn_pindahkelasmhs((select array_agg(f_krs_id) from tbl_krs where f_jadwal_id = %1), "
        "(select max(f_jadwal_id) from tbl_jadwal), (select f_matakuliah_id from tbl_jadwal where f_jadwal_id = %1), "
        "'u', 'w')");
    QTest::newRow("moved into a class of 7 meetings")
        << classB.arg("%1", "7") << move
        << "UJISIMPAN1: ABSEN UJISIMPAN1 MAHASISWA SIMPAN (14) MELEBIHI JUMLAH TATAP MUKA KELAS B MATAKULIAH SIMPAN 1 (7), "
           "MAHASISWA TIDAK DIPINDAHKAN"
        << "100.00";
    // Attendance equal to the new class's meetings moves.
    QTest::newRow("moved into a class of 14 meetings") << classB.arg("%1", "14") << move << "" << "100.00";
    const QString finalMark = QStringLiteral("update tbl_krs set f_totalnilai = %2 where f_jadwal_id = %1");
    const QString outside = QStringLiteral("ERROR: new row for relation \"tbl_krs\" violates check constraint \"tbl_krs_totalnilai_check\"");
    QTest::newRow("final mark 150 by a plain update") << QString() << finalMark.arg("%1", "150") << outside << "100.00";
    QTest::newRow("final mark 9999.99 by a plain update") << QString() << finalMark.arg("%1", "9999.99") << outside << "100.00";
    QTest::newRow("final mark 100 by a plain update") << QString() << finalMark.arg("%1", "100") << "" << "100.00";
}

void TestKeptNumbers::meetingsAndWeightsAfterAttendance()
{
    QFETCH(QString, setup);
    QFETCH(QString, change);
    QFETCH(QString, refusal);
    QFETCH(QString, mark);
    const QString jadwal = m_jadwal[0];
    QCOMPARE(testsupport::serverAnswer(QStringLiteral("select fn_prosesbobotnilai(%1, 14, 10, 0, 0, 90, 'u', 'w')").arg(jadwal)), QString());
    QCOMPARE(testsupport::serverAnswer(QStringLiteral("select fn_prosesinputnilai(%1, 14, 0, 0, 100, 0, 'u', 'w')").arg(m_krs[0])), QString());
    const QString stored = QStringLiteral("select f_totalnilai || '|' || f_nilaihuruf from tbl_krs where f_krs_id = ") + m_krs[0];
    QCOMPARE(q(stored), QStringLiteral("100.00|A"));

    if (!setup.isEmpty())
        fx.db->exec(setup.arg(jadwal));
    QString got = testsupport::serverAnswer(change.arg(jadwal));
    if (got.isEmpty()) {
        got = testsupport::serverAnswer(QStringLiteral("select fn_updatenilaiakhir(%1)").arg(jadwal));
        if (!got.startsWith(QLatin1String("ERROR: ")))
            got = QString();
    }
    QCOMPARE(got, refusal);
    QCOMPARE(q(stored).section(QLatin1Char('|'), 0, 0), mark);
    const double stays = q(QStringLiteral("select max(f_totalnilai) from tbl_krs where f_jadwal_id = %1").arg(jadwal)).toDouble();
    QVERIFY(stays >= 0 && stays <= 100);
}

QTEST_MAIN(TestKeptNumbers)
#include "test_keptnumbers.moc"
