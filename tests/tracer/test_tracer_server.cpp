// The tracer study's server side on the real database: which alumni the synchronisation
// brings in and with what, the answer reset, the reordering of questions, and the refusal to
// delete what alumni answered.

#include "tests/tracer/tracerfixture.h"

#include <QtTest>

// Runs the server's tracer functions and delete rules as SQL text and compares what comes back as
// text. The fixture empties the questionnaire and the participants first, so a test builds the
// rows it needs with the fixture's builders and may count whole tables. A slot ending in _data
// fills a table for the slot of the same name, and Qt runs init and cleanup around each row of it,
// so each row starts from the emptied questionnaire. A null and an empty result look alike here,
// because QCOMPARE takes QString() and an empty string as equal.
class TestTracerServer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { fx.setUpTracer(); }
    void cleanup() { fx.tearDownTracer(); }

    void synchronisationTakesGraduatesOfTheYearOn_data();
    void synchronisationTakesGraduatesOfTheYearOn();
    void synchronisedParticipantCopiesTheRecordWithARandomPassword();
    void existingParticipantIsUntouchedAndASecondRunAddsNone();
    void answerResetWipesAnswersAndReopensInOneCall();
    void questionsSwapWithTheirNeighbour_data();
    void questionsSwapWithTheirNeighbour();
    void answeredQuestionOrChoiceCannotBeDeleted();
    void choicesAsOneNumberedText();

private:
    TracerFixture fx;
};

// Status 3 is what counts as graduated. The rows then vary the two sources of the graduation year,
// the date and the period, against the year asked for. An empty tglyudisium reaches the database
// as null, an empty thakadLulus as an empty string.
void TestTracerServer::synchronisationTakesGraduatesOfTheYearOn_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("tglyudisium");
    QTest::addColumn<QString>("thakadLulus");
    QTest::addColumn<QString>("year");
    QTest::addColumn<bool>("added");
    QTest::newRow("graduate of the year") << 3 << "2024-09-01" << "2023/2024" << "2024" << true;
    QTest::newRow("graduate of the year before") << 3 << "2023-12-31" << "2023/2024" << "2024" << false;
    // The period ends in 2024 and would qualify on its own, but the date lies in 2023, so the
    // student stays out. The period counts when there is no date.
    QTest::newRow("date decides over the period") << 3 << "2023-08-20" << "2023/2024" << "2024" << false;
    QTest::newRow("not a graduate") << 1 << "2024-09-01" << "" << "2024" << false;
    // Without a date the second half of the period is compared: 2024 reaches 2024, while in the
    // next row 2023 does not.
    QTest::newRow("no date, graduation period ending in the year") << 3 << "" << "2023/2024" << "2024" << true;
    QTest::newRow("no date, period ending before") << 3 << "" << "2022/2023" << "2024" << false;
    // The year asked for is as low as 2000, so the student is left out for having neither date nor
    // period and not for graduating too early.
    QTest::newRow("graduate without date or period") << 3 << "" << "" << "2000" << false;
    // Bad input has to give 0 added rather than an SQL error, although this student would qualify
    // for 2024.
    QTest::newRow("year that is no number") << 3 << "2024-09-01" << "" << "20x4" << false;
    QTest::newRow("empty year") << 3 << "2024-09-01" << "" << "" << false;
}

void TestTracerServer::synchronisationTakesGraduatesOfTheYearOn()
{
    QFETCH(int, status);
    QFETCH(QString, tglyudisium);
    QFETCH(QString, thakadLulus);
    QFETCH(QString, year);
    QFETCH(bool, added);
    // Only the student made here can qualify.
    fx.db->exec(QStringLiteral("update tbl_mahasiswa set f_statusaktif = 1 where f_statusaktif = 3"));
    const QString id = fx.addStudent(QStringLiteral("T001"), 1, 2020, status, tglyudisium, thakadLulus);
    // The function returns the number of participants it added, so it has to agree with the two
    // counts below.
    QCOMPARE(fx.q(QStringLiteral("select fn_tracerstudy_validasi('%1')").arg(year)), added ? QStringLiteral("1") : QStringLiteral("0"));
    QCOMPARE(fx.q("select count(*) from tbl_tracerstudy_responden where f_mahasiswa_id = " + id), added ? QStringLiteral("1") : QStringLiteral("0"));
    // The table was empty before the call, so the total also shows that nobody else was brought
    // in.
    QCOMPARE(fx.q(QStringLiteral("select count(*) from tbl_tracerstudy_responden")), added ? QStringLiteral("1") : QStringLiteral("0"));
}

// Two graduates qualify by different routes, one by his date and one by his period alone, so that
// both the copied values and the missing date can be checked.
void TestTracerServer::synchronisedParticipantCopiesTheRecordWithARandomPassword()
{
    fx.db->exec(QStringLiteral("update tbl_mahasiswa set f_statusaktif = 1 where f_statusaktif = 3"));
    const QString a = fx.addStudent(QStringLiteral("T001"), 1, 2020, 3, QStringLiteral("2024-09-01"));
    // The period ends in 2025, which is past 2024, so this student qualifies without a date.
    const QString b = fx.addStudent(QStringLiteral("T002"), 4, 2019, 3, QString(), QStringLiteral("2024/2025"));
    QCOMPARE(fx.q(QStringLiteral("select fn_tracerstudy_validasi('2024')")), QStringLiteral("2"));
    // concat_ws leaves out nulls together with their separator, so a column that was not copied
    // would shift the text and fail the comparison. The entry time is expected to be null and is
    // therefore turned into a dash. The boolean prints as f in this form.
    QCOMPARE(fx.q("select concat_ws('|', f_npm, f_nama, f_progdi_id, f_angkatan, f_tgllulus, f_tanggallahir, f_alamat, "
                  "f_hp, f_email, f_ipk, f_statuslengkap, f_accountaktif, coalesce(f_tanggalentri::text, '-')) "
                  "from tbl_tracerstudy_responden where f_mahasiswa_id = " + a),
             QStringLiteral("T001|ALUMNI T001|1|2020|2024-09-01|1999-04-05|Jl. Uji T001|0812T001|aT001@uji.example|"
                            "3.25|f|1|-"));
    // Qualifying by the period does not invent a graduation date; the participant's stays null.
    QCOMPARE(fx.q("select coalesce(f_tgllulus::text, '-') from tbl_tracerstudy_responden where f_mahasiswa_id = " + b),
             QStringLiteral("-"));
    // Ten characters, enciphered, and not the same for two alumni.
    const QString pa = fx.q("select decr(f_password) from tbl_tracerstudy_responden where f_mahasiswa_id = " + a);
    const QString pb = fx.q("select decr(f_password) from tbl_tracerstudy_responden where f_mahasiswa_id = " + b);
    QCOMPARE(pa.size(), 10);
    QCOMPARE(pb.size(), 10);
    // Comparing two alumni is what shows that the password is not one fixed value.
    QVERIFY(pa != pb);
    // The column itself must differ from what decr gives back, otherwise the password would be
    // stored as plain text.
    QVERIFY(fx.q("select f_password from tbl_tracerstudy_responden where f_mahasiswa_id = " + a) != pa);
}

// Compares whole rows as text before and after two runs, so a change in any column, the password
// included, would be noticed.
void TestTracerServer::existingParticipantIsUntouchedAndASecondRunAddsNone()
{
    fx.db->exec(QStringLiteral("update tbl_mahasiswa set f_statusaktif = 1 where f_statusaktif = 3"));
    const QString done = fx.addParticipant(QStringLiteral("T001"), 1, 2020, QStringLiteral("2026-03-01 10:00"));
    // The address now differs from the one on the student record, so copying the record again
    // would overwrite it and show up below.
    fx.db->exec("update tbl_tracerstudy_responden set f_email = 'kerja@kantor.example' where f_mahasiswa_id = " + done);
    fx.addStudent(QStringLiteral("T002"), 1, 2020, 3, QStringLiteral("2025-03-01"));
    // T002 is still just a student at this point, so the aggregate holds the text of one row and
    // can be compared with that single row after the run.
    const QString before = fx.q(QStringLiteral("select string_agg(r::text, '#' order by f_npm) from "
                                               "tbl_tracerstudy_responden r"));
    // Both alumni graduated after 2020, but one is a participant already, so 1 is added and not 2.
    QCOMPARE(fx.q(QStringLiteral("select fn_tracerstudy_validasi('2020')")), QStringLiteral("1"));
    QCOMPARE(fx.q("select r::text from tbl_tracerstudy_responden r where f_mahasiswa_id = " + done), before);
    const QString after = fx.q(QStringLiteral("select string_agg(r::text, '#' order by f_npm) from "
                                              "tbl_tracerstudy_responden r"));
    QCOMPARE(fx.q(QStringLiteral("select fn_tracerstudy_validasi('2020')")), QStringLiteral("0"));
    QCOMPARE(fx.q(QStringLiteral("select string_agg(r::text, '#' order by f_npm) from tbl_tracerstudy_responden r")),
             after);
}

// Two complete participants answer the same question, so that the reset of one can be told from a
// reset of the whole table.
void TestTracerServer::answerResetWipesAnswersAndReopensInOneCall()
{
    const QString q1 = fx.addQuestion(1, QStringLiteral("Satu"));
    const QString c1 = fx.addChoice(q1, 1, QStringLiteral("Ya"));
    const QString a = fx.addParticipant(QStringLiteral("T001"), 1, 2020, QStringLiteral("2026-03-01 10:00"));
    const QString b = fx.addParticipant(QStringLiteral("T002"), 1, 2020, QStringLiteral("2026-03-02 10:00"));
    fx.answer(a, q1, c1, QStringLiteral("teks"));
    fx.answer(b, q1, c1);
    // The call must give no text back; a single call has to do both the deleting and the reopening
    // checked below.
    QCOMPARE(fx.q("select fn_tracerstudy_hapusjawaban(" + a + ")"), QString());
    QCOMPARE(fx.q("select count(*) from tbl_tracerstudy_responden_answer where f_mahasiswa_id = " + a), QStringLiteral("0"));
    // Joining with || casts the boolean to the word false, whereas selecting the column alone, as
    // further down, gives t or f.
    QCOMPARE(fx.q("select f_statuslengkap || '|' || coalesce(f_tanggalentri::text, '-') from tbl_tracerstudy_responden "
                  "where f_mahasiswa_id = " + a),
             QStringLiteral("false|-"));
    // Another alumnus keeps his.
    QCOMPARE(fx.q("select count(*) from tbl_tracerstudy_responden_answer where f_mahasiswa_id = " + b), QStringLiteral("1"));
    QCOMPARE(fx.q("select f_statuslengkap from tbl_tracerstudy_responden where f_mahasiswa_id = " + b), QStringLiteral("t"));
}

// Direction -1 moves a question towards the lower numbers and 1 towards the higher ones. The
// answer column is what the function returns: empty after a swap, a message when there is no
// neighbour on that side.
void TestTracerServer::questionsSwapWithTheirNeighbour_data()
{
    QTest::addColumn<int>("moved");   // number of the question moved
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("order");  // texts by number afterwards
    QTest::newRow("second up") << 2 << -1 << "" << "B,A,D,E";
    // B holds number 2 and its next neighbour is D with 4. They trade numbers, so D has 2 and B
    // has 4, which reads A,D,B,E.
    QTest::newRow("second down skips the gap") << 2 << 1 << "" << "A,D,B,E";
    QTest::newRow("first up") << 1 << -1 << "PERTANYAAN SUDAH DI URUTAN PERTAMA" << "A,B,D,E";
    QTest::newRow("last down") << 5 << 1 << "PERTANYAAN SUDAH DI URUTAN TERAKHIR" << "A,B,D,E";
}

void TestTracerServer::questionsSwapWithTheirNeighbour()
{
    QFETCH(int, moved);
    QFETCH(int, direction);
    QFETCH(QString, answer);
    QFETCH(QString, order);
    // Numbers 1, 2, 4, 5: question 3 was deleted.
    fx.addQuestion(1, QStringLiteral("A"));
    fx.addQuestion(2, QStringLiteral("B"));
    fx.addQuestion(4, QStringLiteral("D"));
    fx.addQuestion(5, QStringLiteral("E"));
    // The question is looked up by its number because the ids differ from run to run; the function
    // itself takes the id.
    QCOMPARE(fx.q(QStringLiteral("select fn_tracerstudy_geser(f_tracerstudy_id, %1) from tbl_tracerstudy where "
                                 "f_nomor = %2")
                      .arg(direction)
                      .arg(moved)),
             answer);
    QCOMPARE(fx.q(QStringLiteral("select string_agg(f_pertanyaan, ',' order by f_nomor) from tbl_tracerstudy")), order);
    // A swap exchanges two numbers and does not renumber, so the gap at 3 stays.
    QCOMPARE(fx.q(QStringLiteral("select string_agg(f_nomor::text, ',' order by f_nomor) from tbl_tracerstudy")),
             QStringLiteral("1,2,4,5"));
}

void TestTracerServer::answeredQuestionOrChoiceCannotBeDeleted()
{
    const QString q1 = fx.addQuestion(1, QStringLiteral("Dijawab"));
    const QString chosen = fx.addChoice(q1, 1, QStringLiteral("Dipilih"));
    const QString free = fx.addChoice(q1, 2, QStringLiteral("Tidak dipilih"));
    const QString q2 = fx.addQuestion(2, QStringLiteral("Belum"));
    fx.addChoice(q2, 1, QStringLiteral("Ya"));
    const QString a = fx.addParticipant(QStringLiteral("T001"), 1, 2020, QStringLiteral("2026-03-01 10:00"));
    fx.answer(a, q1, chosen);

    // Runs a statement and returns the error text, or an empty string when it went through. An
    // empty result therefore means that the database accepted the statement.
    const auto refusal = [&](const QString &sql) {
        try {
            fx.db->exec(sql);
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
        return QString();
    };
    QVERIFY(refusal("delete from tbl_tracerstudy where f_tracerstudy_id = " + q1)
                .contains(QStringLiteral("PERTANYAAN NOMOR 1 SUDAH DIJAWAB ALUMNI")));
    QVERIFY(refusal("delete from tbl_tracerstudy_answer where f_tracerstudyanswer_id = " + chosen)
                .contains(QStringLiteral("JAWABAN \"Dipilih\" SUDAH DIPILIH ALUMNI")));
    // What nobody chose goes; an unanswered question takes its choices with it.
    QCOMPARE(refusal("delete from tbl_tracerstudy_answer where f_tracerstudyanswer_id = " + free), QString());
    // One delete is enough: the choice of this question does not have to be removed first, as the
    // count below confirms.
    QCOMPARE(refusal("delete from tbl_tracerstudy where f_tracerstudy_id = " + q2), QString());
    QCOMPARE(fx.q("select count(*) from tbl_tracerstudy_answer where f_tracerstudy_id = " + q2), QStringLiteral("0"));
    // An answer's choice belongs to the answered question.
    QVERIFY(!refusal(QStringLiteral("insert into tbl_tracerstudy_responden_answer (f_mahasiswa_id, f_tracerstudy_id, "
                                    "f_tracerstudyanswer_id) values (%1, %2, %3)")
                         .arg(a, fx.addQuestion(3, QStringLiteral("Lain")), chosen))
                 .isEmpty());
    // Deleting the alumnus takes his answers, after which the question may go.
    QCOMPARE(refusal("delete from tbl_tracerstudy_responden where f_mahasiswa_id = " + a), QString());
    // The statement refused at the start goes through once no answer refers to the question.
    QCOMPARE(refusal("delete from tbl_tracerstudy where f_tracerstudy_id = " + q1), QString());
}

// The choices are added in the order 2, 1, so the result shows that the text is sorted by their
// number and not by insertion.
void TestTracerServer::choicesAsOneNumberedText()
{
    const QString q1 = fx.addQuestion(1, QStringLiteral("Satu"));
    fx.addChoice(q1, 2, QStringLiteral("Tidak"));
    fx.addChoice(q1, 1, QStringLiteral("Ya"));
    const QString q2 = fx.addQuestion(2, QStringLiteral("Dua"));
    QCOMPARE(fx.q("select fn_tracerstudy_answer(" + q1 + ")"), QStringLiteral("1. Ya\n2. Tidak"));
    QCOMPARE(fx.q("select fn_tracerstudy_answer(" + q2 + ")"), QString());
    // In SQL a null joined with || makes the whole text null. The trailing bar with nothing after
    // it thus proves that cnulldate_format turns a null date into an empty string. The day comes
    // before the month.
    QCOMPARE(fx.q(QStringLiteral("select cnulldate_format(date '2026-02-03') || '|' || cnulldate_format(null::date)")),
             QStringLiteral("03/02/2026|"));
}

// The class with Q_OBJECT is declared in this .cpp, so its moc output has to be included here,
// below the class.
QTEST_MAIN(TestTracerServer)
#include "test_tracer_server.moc"
