// The grade model on the server, called as the program calls it (the application role, values
// bound as text): letters on the programme's scale, rounding, the KBK and old-scheme writers,
// the transcript row they keep, the shared weights of a joint class, the filled-mark count and
// the grade-entry window check.

#include "core/helpers.h"
#include "core/session.h"
#include "tests/grades/gradesfixture.h"

#include <QtTest>

namespace test_grades_server_ns {
using namespace gradetest;

namespace {
// The statements are written as the program sends them, with named placeholders and casts such as
// cint8 around them, because the values arrive as text and the server must still find the function
// that fits.
const QString kSaveKbk = QStringLiteral(
    "select fn_prosesinputnilai_kbk(:krs_id, :a, :b, :c, :d, :e, :f, :username, :komputer)");
// Takes attendance as a number of meetings, and a total the client worked out; the server computes
// its own.
const QString kSaveOld = QStringLiteral(
    "select fn_prosesinputnilai(cint8(:krs_id), :absen, :tugas, :uts, :uas, :total, :username, :komputer)");
// The first number after the class is how many meetings there are, which attendance is later
// divided by; the four weights follow.
const QString kWeightsOld = QStringLiteral(
    "select fn_prosesbobotnilai(:jadwal_id, :kehadiran , :absen, :tugas, :uts, :uas, :username, :komputer)");
// An empty answer means that grades may be entered; any text is the refusal.
const QString kCheck = QStringLiteral(
    " select fn_cekbatasinputnilai (:thakad, cint2(:semester), cint2(:perkuliahan),cint2(:jenisujian), "
    "cint2(:daftarkelas_id), :progdi_id) ");
} // namespace

// Calls the grade functions of the database through the same helpers the program uses and then
// reads the stored rows back. init gives each test row a fixture with known classes. Most tests
// set a class's weights first and save scores after, because the final mark and letter are worked
// out at the save. The functions answer with an empty text on success and a message on refusal, so
// many checks compare the answer with an empty QString.
class TestGradesServer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup() { fx.tearDown(); }

    void roundingIsHalfAwayFromZero_data();
    void roundingIsHalfAwayFromZero();
    void letterFollowsTheStudentsScale_data();
    void letterFollowsTheStudentsScale();
    void weightsNotTotallingHundredKeepScoresWithoutMark();
    void scoreOutsideZeroToHundredIsRefused();
    void gradeWriteKeepsOneTranscriptRowWithTheNewLetter();
    void jointHostWeightsApplyToMembersRows();
    void weightsOfANewClass_data();
    void weightsOfANewClass();
    void oldSchemeMarkFollowsTheClassWeights();
    void oldSchemeWeightsTotalOtherThanHundredRefused_data();
    void oldSchemeWeightsTotalOtherThanHundredRefused();
    void filledMarksCountMarksAboveZeroOfTheMembers();
    void windowCheckAroundTheServersDate_data();
    void windowCheckAroundTheServersDate();
    void secondSaveOfAWindowKeyShowsTheSecondWriter();
    void defaultScaleFillsOnlyMissingLetters();
    void scaleLetterIsTrimmedAndOnlyNineLettersExist();

private:
    // Saves six scores for one enrolment, in the order of the six KBK weights; s must have six
    // entries. The writer's name and computer are fixed and differ from the session's user, so a
    // test can see that the passed values were stored.
    QString saveKbk(const QString &krs, const QList<int> &s)
    {
        return CallServerFunction(kSaveKbk, {{QStringLiteral("krs_id"), krs},
                                             {QStringLiteral("a"), s[0]},
                                             {QStringLiteral("b"), s[1]},
                                             {QStringLiteral("c"), s[2]},
                                             {QStringLiteral("d"), s[3]},
                                             {QStringLiteral("e"), s[4]},
                                             {QStringLiteral("f"), s[5]},
                                             {QStringLiteral("username"), QStringLiteral("ani")},
                                             {QStringLiteral("komputer"), QStringLiteral("PC-9")}});
    }
    // Old-scheme weights as the weights dialog sends them.
    QString saveOldWeights(const QString &jadwal, int meetings, int a, int t, int u, int s)
    {
        return CallServerFunction(kWeightsOld, {{QStringLiteral("jadwal_id"), jadwal},
                                                {QStringLiteral("kehadiran"), meetings},
                                                {QStringLiteral("absen"), a},
                                                {QStringLiteral("tugas"), t},
                                                {QStringLiteral("uts"), u},
                                                {QStringLiteral("uas"), s},
                                                {QStringLiteral("username"), gUserName},
                                                {QStringLiteral("komputer"), gComputerName}});
    }
    // The student's programme, which decides the scale for the letter; it need not be the
    // programme of the class.
    QString progdiOf(const QString &krs)
    {
        return fx.scalar(QStringLiteral("select f_progdi_id from v_krsmhs where f_krs_id = ") + krs);
    }
    RefdataFixture fx;
};

void TestGradesServer::init()
{
    fx.setUp();
    findClasses(fx);
    gUserName = QStringLiteral("supervisor");
}

void TestGradesServer::roundingIsHalfAwayFromZero_data()
{
    QTest::addColumn<QString>("mark");
    QTest::addColumn<QString>("rounded");
    // Exactly half a hundredth, which goes up. 84.995 has no exact binary form, so it is kept as
    // text on its way to the server.
    QTest::newRow("half up") << "84.995" << "85.00";
    QTest::newRow("below half") << "84.994" << "84.99";
    // Away from zero means that a negative half goes down: -1.005 becomes -1.01, not -1.00.
    QTest::newRow("negative half") << "-1.005" << "-1.01";
    QTest::newRow("whole") << "83" << "83.00";
    // No mark stays no mark; it must not turn into 0.00.
    QTest::newRow("none") << "" << "";
}

void TestGradesServer::roundingIsHalfAwayFromZero()
{
    QFETCH(QString, mark);
    QFETCH(QString, rounded);
    QCOMPARE(CallServerFunction(QStringLiteral("select fn_round(:nilai)"), {{QStringLiteral("nilai"), mark}}),
             rounded);
}

// Weights 1 and 99 give final marks to the hundredth from whole scores: (a + 99 b) / 100.
void TestGradesServer::letterFollowsTheStudentsScale_data()
{
    QTest::addColumn<bool>("custom");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<QString>("na");
    QTest::addColumn<QString>("letter");
    // (84 + 99 x 85) / 100 = 84.99, a hundredth under the default bound of A.
    QTest::newRow("default 84.99") << false << 84 << 85 << "84.99" << "A-";
    QTest::newRow("default 85") << false << 85 << 85 << "85.00" << "A";
    // (39 + 99 x 40) / 100 = 39.99, which is not rounded up to 40 before the letter is looked up.
    QTest::newRow("default 39.99") << false << 39 << 40 << "39.99" << "E";
    // 77 lies above B's upper bound of 75 and below A's lower bound of 80. The letter is B, so
    // lower bounds decide.
    QTest::newRow("custom gap") << true << 77 << 77 << "77.00" << "B";
    // 70 is both the top of C+ and the bottom of B; the higher letter gets it.
    QTest::newRow("custom touching bound") << true << 70 << 70 << "70.00" << "B";
    // (69 + 99 x 70) / 100 = 69.99 falls just short of B.
    QTest::newRow("custom below touching") << true << 69 << 70 << "69.99" << "C+";
    // Below the lowest bound of 60 the answer is E, although this scale has no row for E.
    QTest::newRow("custom below every row") << true << 50 << 50 << "50.00" << "E";
}

void TestGradesServer::letterFollowsTheStudentsScale()
{
    QFETCH(bool, custom);
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(QString, na);
    QFETCH(QString, letter);
    const QString krs = firstKrs(fx, kJadwal);
    // The scale is replaced for the programme of the student, since that is where the letter is
    // looked up.
    const QString progdi = progdiOf(krs);
    // No rows: the default scale. Custom: A from 80, B 70-75 (a gap up to 80), C+ 60-70
    // touching B's lower bound, no D or E.
    fx.db->exec(QStringLiteral("delete from tbl_bobotnilai_progdi where f_progdi_id = ") + progdi);
    // Without the insert the programme has no rows left, and the default scale applies.
    if (custom)
        fx.db->exec(QStringLiteral("insert into tbl_bobotnilai_progdi (f_progdi_id, f_nilaihuruf, f_nilaimutu, "
                                   "f_batasbawah, f_batasatas) values (%1, 'A', 4, 80, 100), (%1, 'B', 3, 70, 75), "
                                   "(%1, 'C+', 2.5, 60, 70)")
                        .arg(progdi));
    // The weights must be in place before the save, which computes the mark from them. They total
    // 100, so a mark is given.
    setKbkWeights(fx, kJadwal, {1, 99, 0, 0, 0, 0});
    QCOMPARE(saveKbk(krs, {a, b, 0, 0, 0, 0}), QString());
    // krsRow joins the fields with a bar, so one comparison covers both the mark and the letter.
    QCOMPARE(krsRow(fx, krs, {"f_totalnilai", "f_nilaihuruf"}), na + "|" + letter);
}

void TestGradesServer::weightsNotTotallingHundredKeepScoresWithoutMark()
{
    const QString krs = firstKrs(fx, kJadwal);
    // 20 + 20 + 20 + 10 + 10 + 10 is 90, which is short of the 100 a final mark needs.
    setKbkWeights(fx, kJadwal, {20, 20, 20, 10, 10, 10});  // 90
    // The save is accepted all the same: the scores are kept, and just the mark and its letter are
    // missing.
    QCOMPARE(saveKbk(krs, {80, 70, 60, 50, 40, 30}), QString());
    // The two empty places between the bars are the missing mark and letter. The first and last
    // scores show that a to f go into their columns in order, and the last two fields show the
    // writer that was passed.
    QCOMPARE(krsRow(fx, krs, {"f_ujitulis", "f_ujilain", "f_totalnilai", "f_nilaihuruf", "f_username", "f_komputer"}),
             QStringLiteral("80.00|30.00|||ani|PC-9"));
    // Made whole, the same scores get their mark on the next save: 5700 / 100.
    setKbkWeights(fx, kJadwal, {20, 20, 20, 10, 10, 20});
    // 1600 + 1400 + 1200 + 500 + 400 + 600 = 5700. Setting the weights is followed by a new save
    // here, which is what brings the mark.
    QCOMPARE(saveKbk(krs, {80, 70, 60, 50, 40, 30}), QString());
    QCOMPARE(krsRow(fx, krs, {"f_totalnilai", "f_nilaihuruf"}), QStringLiteral("57.00|C"));
}

void TestGradesServer::scoreOutsideZeroToHundredIsRefused()
{
    const QString krs = firstKrs(fx, kJadwal);
    setKbkWeights(fx, kJadwal, {100, 0, 0, 0, 0, 0});
    // 100 itself is allowed. It also leaves a stored score behind, against which the refused save
    // is checked.
    QCOMPARE(saveKbk(krs, {100, 0, 0, 0, 0, 0}), QString());
    // One above the limit is answered with a message and not with an exception.
    QCOMPARE(saveKbk(krs, {101, 0, 0, 0, 0, 0}), QStringLiteral("NILAI HARUS ANTARA 0 DAN 100"));
    // The refused save changed neither the score nor the mark.
    QCOMPARE(krsRow(fx, krs, {"f_ujitulis", "f_totalnilai"}), QStringLiteral("100.00|100.00"));
}

void TestGradesServer::gradeWriteKeepsOneTranscriptRowWithTheNewLetter()
{
    const QString krs = firstKrs(fx, kJadwal);
    // Looks the transcript up by student and course. All rows found are joined with commas, so a
    // second row would show in the text and fail the comparisons below.
    const QString transcript = QStringLiteral(
        "select string_agg(t.f_nilaihuruf || ':' || t.f_thakad || ':' || t.f_jenisnilai, ',') from tbl_transkrip t "
        "join tbl_krs k on k.f_mahasiswa_id = t.f_mahasiswa_id and k.f_matakuliah_id = t.f_matakuliah_id "
        "where k.f_krs_id = ") + krs;
    // Starts from no transcript row, so what appears later comes from the saves.
    QCOMPARE(fx.scalar(transcript), QString());
    setKbkWeights(fx, kJadwal, {100, 0, 0, 0, 0, 0});
    // With the whole weight on the first score the mark is that score: 90 gives an A.
    saveKbk(krs, {90, 0, 0, 0, 0, 0});
    QCOMPARE(fx.scalar(transcript), QStringLiteral("A:2026/2027:1"));
    saveKbk(krs, {56, 0, 0, 0, 0, 0});
    // A lower mark replaces the row's letter too; the better earlier one is not kept and no second
    // row is added.
    QCOMPARE(fx.scalar(transcript), QStringLiteral("C:2026/2027:1"));
    // The student's IPK summary follows the transcript.
    QVERIFY(!fx.scalar(QStringLiteral("select f_ipk from tbl_mahasiswa m join tbl_krs k using (f_mahasiswa_id) "
                                      "where k.f_krs_id = ") + krs).isEmpty());
}

void TestGradesServer::jointHostWeightsApplyToMembersRows()
{
    // The institution-wide class (programme 0) becomes the host of the TI class.
    fx.db->exec(QStringLiteral("update tbl_jadwal set f_jadwalgabungan_id = %1 where f_jadwal_id = %2").arg(kJointHost, kJadwal));
    // Called for the host alone, yet the check below finds two rows: the member gets its weights
    // row along with the host.
    fx.db->exec(QStringLiteral("select fn_cekbobotnilai(%1)").arg(kJointHost));
    QCOMPARE(fx.scalar(QStringLiteral("select count(*) from tbl_bobotnilai where f_jadwal_id in (%2, %1)").arg(kJadwal, kJointHost)),
             QStringLiteral("2"));
    // The host's screen writes the host's row; the member's follows.
    fx.db->exec(QStringLiteral("update tbl_bobotnilai set f_kbk_ujitulis_bobot = 50, f_kbk_makalah_bobot = 50 "
                               "where f_jadwal_id = ") + kJointHost);
    // The update above is a plain statement on the host's row, so it is the database that carries
    // it over to the member, whichever way the host is written.
    QCOMPARE(fx.scalar(QStringLiteral("select f_kbk_ujitulis_bobot || '/' || f_kbk_makalah_bobot from tbl_bobotnilai "
                                      "where f_jadwal_id = ") + kJadwal),
             QStringLiteral("50/50"));
    const QString krs = firstKrs(fx, kJadwal);
    // Saved for a student of the member class: (80 x 50 + 60 x 50) / 100 = 70, worked out with the
    // weights that came from the host.
    saveKbk(krs, {80, 60, 0, 0, 0, 0});
    QCOMPARE(krsRow(fx, krs, {"f_totalnilai", "f_nilaihuruf"}), QStringLiteral("70.00|B"));
    // A member's row made later takes the group's weights.
    fx.db->exec(QStringLiteral("update tbl_jadwal set f_jadwalgabungan_id = %1 where f_jadwal_id = %2").arg(kJointHost, kJadwal4314));
    // This class joined after the host's weights were set, so its new row has to pick them up at
    // creation and not through an update of the host.
    fx.db->exec(QStringLiteral("select fn_cekbobotnilai(%1)").arg(kJadwal4314));
    QCOMPARE(fx.scalar(QStringLiteral("select f_kbk_ujitulis_bobot from tbl_bobotnilai where f_jadwal_id = ") + kJadwal4314),
             QStringLiteral("50"));
    // A class that comes with weights of its own takes the group's set as well, also where its
    // group is the only one of the database.
    fx.db->exec(QStringLiteral("update tbl_jadwal set f_jadwalgabungan_id = null where f_jadwalgabungan_id <> ") + kJointHost);
    // Gives the class 100 on the first score while it still stands alone; these weights must give
    // way once it has joined.
    setKbkWeights(fx, kJadwal4313, {100, 0, 0, 0, 0, 0});
    fx.db->exec(QStringLiteral("update tbl_jadwal set f_jadwalgabungan_id = %1 where f_jadwal_id = %2").arg(kJointHost, kJadwal4313));
    // The join comes first and the check second: the class already has a row, and the check brings
    // it in line with the group.
    fx.db->exec(QStringLiteral("select fn_cekbobotnilai(%1)").arg(kJadwal4313));
    QCOMPARE(fx.scalar(QStringLiteral("select f_kbk_ujitulis_bobot || '/' || f_kbk_makalah_bobot from tbl_bobotnilai "
                                      "where f_jadwal_id = ") + kJadwal4313),
             QStringLiteral("50/50"));
}

// The weights screen of a class that has none yet: the defaults, or its joint host's set when
// it is a member, whichever class of the set is opened first.
void TestGradesServer::weightsOfANewClass_data()
{
    QTest::addColumn<bool>("member");    // joined to the institution-wide host
    QTest::addColumn<bool>("fromHost");  // the host's screen opened, else the class's own
    QTest::addColumn<QString>("weights");  // meetings|attendance|assignments|mid-term|final|KBK six
    // The defaults: 14 meetings with the full weight on the final exam, and no KBK weights.
    QTest::newRow("a class of its own") << false << false << "14|0|0|0|100|0/0/0/0/0/0";
    // The host's set is taken over as a whole, the number of meetings included, and the KBK
    // weights are 0 because the host's were not set.
    QTest::newRow("a member, its own screen") << true << false << "12|10|20|30|40|0/0/0/0/0/0";
    // Opening the host's screen must give the same row as opening the member's own.
    QTest::newRow("a member, the host's screen") << true << true << "12|10|20|30|40|0/0/0/0/0/0";
}

void TestGradesServer::weightsOfANewClass()
{
    QFETCH(bool, member);
    QFETCH(bool, fromHost);
    QFETCH(QString, weights);
    // The host gets numbers that differ from the defaults in each of the five old-scheme values,
    // so the source of a new row can be told.
    QCOMPARE(saveOldWeights(kJointHost, 12, 10, 20, 30, 40), QString());
    // Copies the fixture class into a year of its own and joins it to the host or to nothing. The
    // new id is returned so that its weights can be looked up.
    const QString fresh = fx.scalar(
        QStringLiteral("insert into tbl_jadwal (f_matakuliah_id, f_progdi_id, f_daftarkelas_id, f_thakad, f_semester, "
                       "f_perkuliahan, f_kelas, f_jadwalgabungan_id) select f_matakuliah_id, f_progdi_id, "
                       "f_daftarkelas_id, '2030/2031', f_semester, f_perkuliahan, f_kelas, %2 from tbl_jadwal "
                       "where f_jadwal_id = %1 returning f_jadwal_id")
            .arg(kJadwal, member ? kJointHost : QStringLiteral("null")));
    // Adding a class makes no weights row by itself; the row checked below must come from
    // fn_cekbobotnilai.
    QCOMPARE(fx.scalar(QStringLiteral("select count(*) from tbl_bobotnilai where f_jadwal_id = ") + fresh),
             QStringLiteral("0"));
    fx.db->exec(QStringLiteral("select fn_cekbobotnilai(%1)").arg(fromHost ? kJointHost : fresh));
    // concat_ws leaves out nulls, so a column without a value would shorten the text and fail the
    // comparison. The row must have a number in each column.
    QCOMPARE(fx.scalar(QStringLiteral("select concat_ws('|', f_jumlahkehadiran, f_bobotabsen, f_bobottugas, f_bobotuts, "
                                      "f_bobotuas, concat_ws('/', f_kbk_ujitulis_bobot, f_kbk_makalah_bobot, "
                                      "f_kbk_model_bobot, f_kbk_presentasi_bobot, f_kbk_simulasi_bobot, "
                                      "f_kbk_lainnya_bobot)) from tbl_bobotnilai where f_jadwal_id = ") + fresh),
             weights);
}

void TestGradesServer::oldSchemeMarkFollowsTheClassWeights()
{
    const QString krs = firstKrs(fx, kJadwal);
    // Fixes the class at 14 meetings and leaves the four weights to vary.
    auto weights = [&](int a, int t, int u, int s) { return saveOldWeights(kJadwal, 14, a, t, u, s); };
    QCOMPARE(weights(10, 20, 30, 40), QString());
    // 12/14 x 10 + 80 x .2 + 70 x .3 + 60 x .4 = 69.5714...; the client's own total is ignored.
    QCOMPARE(CallServerFunction(kSaveOld, {{QStringLiteral("krs_id"), krs},
                                           {QStringLiteral("absen"), 12},
                                           {QStringLiteral("tugas"), 80},
                                           {QStringLiteral("uts"), 70},
                                           {QStringLiteral("uas"), 60},
                                           {QStringLiteral("total"), 99},
                                           {QStringLiteral("username"), gUserName},
                                           {QStringLiteral("komputer"), gComputerName}}),
             QString());
    // Of the sum above, 8.5714 comes from attendance; the rest is 16 + 21 + 24. The stored mark is
    // 69.57 and not the 99 sent by the client.
    QCOMPARE(krsRow(fx, krs, {"f_totalnilai", "f_nilaihuruf"}), QStringLiteral("69.57|B-"));
    // Puts the full weight on the final exam, so the mark stored before is now out of date.
    QCOMPARE(weights(0, 0, 0, 100), QString());
    // Recomputes the stored marks of the class without a new save of scores.
    QCOMPARE(CallServerFunction(QStringLiteral("select fn_updatenilaiakhir(:jadwal_id)"),
                                {{QStringLiteral("jadwal_id"), kJadwal.toInt()}}),
             QStringLiteral("1"));
    // The final-exam score of 60 now counts alone: 60 x 100 / 100.
    QCOMPARE(krsRow(fx, krs, {"f_totalnilai", "f_nilaihuruf"}), QStringLiteral("60.00|C+"));
    // A mid-term mark alone recomputes only when the final-exam mark exists (it does here).
    CallServerFunction(QStringLiteral("select fn_prosesinputnilaiuts(cint8(:krs_id), cint4(:uts),  :username, :komputer)"),
                       {{QStringLiteral("krs_id"), krs}, {QStringLiteral("uts"), QStringLiteral("90")},
                        {QStringLiteral("username"), gUserName}, {QStringLiteral("komputer"), gComputerName}});
    // The mid-term weight is 0 by now, so raising that score to 90 is stored but leaves the mark
    // at 60.00.
    QCOMPARE(krsRow(fx, krs, {"f_nilaiuts", "f_totalnilai"}), QStringLiteral("90.00|60.00"));
    // Another student without a final-exam mark keeps no mark.
    const QString other = fx.scalar(QStringLiteral("select f_krs_id from v_krsmhs where f_jadwal_id = %1 "
                                                   "order by f_npm desc limit 1").arg(kJadwal));
    // The last student by number has no scores so far, unlike the first one used above.
    CallServerFunction(QStringLiteral("select fn_prosesinputnilaiuts(cint8(:krs_id), cint4(:uts),  :username, :komputer)"),
                       {{QStringLiteral("krs_id"), other}, {QStringLiteral("uts"), QStringLiteral("75")},
                        {QStringLiteral("username"), gUserName}, {QStringLiteral("komputer"), gComputerName}});
    // The mid-term score is stored, while the mark and letter stay empty and are not computed as
    // if the final exam were 0.
    QCOMPARE(krsRow(fx, other, {"f_nilaiuts", "f_totalnilai", "f_nilaihuruf"}), QStringLiteral("75.00||"));
}

void TestGradesServer::oldSchemeWeightsTotalOtherThanHundredRefused_data()
{
    QTest::addColumn<int>("tugas");
    QTest::addColumn<int>("uas");
    QTest::addColumn<QString>("answer");
    // Attendance 40 and mid-term 40 with these two: both sides of 100, and 100 itself.
    QTest::newRow("110") << 30 << 0 << "TOTAL BOBOT NILAI HARUS SAMA DENGAN 100";
    // 40 + 40 + 10 + 11 = 101: one point over is already refused.
    QTest::newRow("101") << 10 << 11 << "TOTAL BOBOT NILAI HARUS SAMA DENGAN 100";
    // The one accepted row: 40 + 40 + 10 + 10 = 100, answered with an empty text.
    QTest::newRow("100") << 10 << 10 << "";
    // One point under is refused with the same message.
    QTest::newRow("99") << 10 << 9 << "TOTAL BOBOT NILAI HARUS SAMA DENGAN 100";
    QTest::newRow("90") << 10 << 0 << "TOTAL BOBOT NILAI HARUS SAMA DENGAN 100";
}

void TestGradesServer::oldSchemeWeightsTotalOtherThanHundredRefused()
{
    QFETCH(int, tugas);
    QFETCH(int, uas);
    QFETCH(QString, answer);
    // Sent directly and not through saveOldWeights, with attendance and mid-term fixed at 40 and
    // the other two taken from the row.
    QCOMPARE(CallServerFunction(kWeightsOld, {{QStringLiteral("jadwal_id"), kJadwal},
                                              {QStringLiteral("kehadiran"), 14},
                                              {QStringLiteral("absen"), 40},
                                              {QStringLiteral("tugas"), tugas},
                                              {QStringLiteral("uts"), 40},
                                              {QStringLiteral("uas"), uas},
                                              {QStringLiteral("username"), gUserName},
                                              {QStringLiteral("komputer"), gComputerName}}),
             answer);
    // The attendance weight of 40 marks the row as coming from this call. It is there after an
    // accepted save and missing after a refused one, so a refusal stores nothing.
    QCOMPARE(fx.scalar(QStringLiteral("select count(*) from tbl_bobotnilai where f_jadwal_id = ") + kJadwal +
                       QStringLiteral(" and f_bobotabsen = 40")),
             answer.isEmpty() ? QStringLiteral("1") : QStringLiteral("0"));
}

void TestGradesServer::filledMarksCountMarksAboveZeroOfTheMembers()
{
    fx.db->exec(QStringLiteral("update tbl_jadwal set f_jadwalgabungan_id = %1 where f_jadwal_id = %2").arg(kJointHost, kJadwal));
    // The weights are set on the host and reach the member's row, so the students of the member
    // get final marks from them.
    setKbkWeights(fx, kJointHost, {50, 50, 0, 0, 0, 0});
    const QString krs = firstKrs(fx, kJadwal);
    const QString other = fx.scalar(QStringLiteral("select f_krs_id from v_krsmhs where f_jadwal_id = %1 "
                                                   "order by f_npm desc limit 1").arg(kJadwal));
    // A written score of 80 and a final mark of 70, so this student counts for both exam kinds.
    saveKbk(krs, {80, 60, 0, 0, 0, 0});
    saveKbk(other, {0, 0, 0, 0, 0, 0});  // marked 0: not counted
    // Asks for the marks in of one class and exam kind; the answer comes back as text, so it is
    // compared with strings.
    auto count = [&](const QString &jadwal, int kind) {
        return CallServerFunction(QStringLiteral("select fn_jumlahisinilai(:jadwal_id, cint2(:jenisujian))"),
                                  {{QStringLiteral("jadwal_id"), jadwal}, {QStringLiteral("jenisujian"), kind}});
    };
    // The host has the enrolments through its member and is asked for the written score: the 80
    // counts, the 0 does not.
    QCOMPARE(count(kJointHost, 1), QStringLiteral("1"));
    QCOMPARE(count(kJointHost, 2), QStringLiteral("1"));
    // Asked for the member itself, the same single mark is found.
    QCOMPARE(count(kJadwal, 2), QStringLiteral("1"));
    // A class with no marks answers 0 and not an empty text.
    QCOMPARE(count(kJadwal4314, 2), QStringLiteral("0"));
}

// The from and to columns are days relative to today, so the rows stay valid on whatever day the
// tests run.
void TestGradesServer::windowCheckAroundTheServersDate_data()
{
    QTest::addColumn<int>("stored");   // programme of the stored window; -1 none
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("asked");    // programme the caller sends
    QTest::addColumn<bool>("open");
    // The opening day belongs to the window, and so does the closing day in the next row.
    QTest::newRow("first day") << 8 << 0 << 5 << 8 << true;
    QTest::newRow("last day") << 8 << -5 << 0 << 8 << true;
    // The window closed yesterday; this and the next row are the nearest days outside it.
    QTest::newRow("day after") << 8 << -5 << -1 << 8 << false;
    QTest::newRow("day before") << 8 << 1 << 5 << 8 << false;
    // With no window stored at all, entry is closed.
    QTest::newRow("no row") << -1 << 0 << 0 << 8 << false;
    QTest::newRow("lecturers fall back to 0") << 0 << -1 << 1 << 11 << true;
    // Programme 8 has no window here, so the one of programme 0 decides.
    QTest::newRow("own programme without row falls back to 0") << 0 << -1 << 1 << 8 << true;
}

void TestGradesServer::windowCheckAroundTheServersDate()
{
    QFETCH(int, stored);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, asked);
    QFETCH(bool, open);
    // Clears all stored windows, so that none left by the fixture can answer through the fallback
    // to programme 0.
    fx.db->exec(QStringLiteral("delete from tbl_batasinputnilai"));
    // -1 stands for no window, and nothing is stored then.
    if (stored >= 0)
        setUasWindow(fx, stored, from, to);
    // The period, exam kind and class list are fixed, kind 2 being the UAS of the stored window;
    // just the programme asked for varies.
    const QString answer = CallServerFunction(kCheck, {{QStringLiteral("thakad"), kThakad},
                                                       {QStringLiteral("semester"), 1},
                                                       {QStringLiteral("perkuliahan"), 1},
                                                       {QStringLiteral("jenisujian"), 2},
                                                       {QStringLiteral("daftarkelas_id"), 1},
                                                       {QStringLiteral("progdi_id"), asked}});
    // An empty answer is permission, hence the comparison with the expected open flag.
    QCOMPARE(answer.isEmpty(), open);
}

void TestGradesServer::secondSaveOfAWindowKeyShowsTheSecondWriter()
{
    // The programme's own closed window wins over programme 0's open one.
    fx.db->exec(QStringLiteral("delete from tbl_batasinputnilai"));
    // Programme 0 is open from yesterday to tomorrow. If the check at the end fell back to it,
    // entry would be allowed.
    setUasWindow(fx, 0, -1, 1);
    // Key and dates go in one call, and the same key is stored over instead of being added a
    // second time.
    const QString save = QStringLiteral(
        " select fn_prosesbatasinputnilai(:thakad, cint2(:semester), cint2(:perkuliahan), :batasawal, "
        ":batasakhir,cint2(:jenisujian), cint2(:daftarkelas),:progdi_id, :username , :komputer)");
    // Stores a window for programme 8 under one unchanging key, so that repeated calls meet the
    // same row. The computer name is derived from the user, which shows whether both were replaced
    // together.
    auto store = [&](const QString &from, const QString &to, const QString &user) {
        return CallServerFunction(save, {{QStringLiteral("thakad"), kThakad},
                                         {QStringLiteral("semester"), 1},
                                         {QStringLiteral("perkuliahan"), 1},
                                         {QStringLiteral("batasawal"), from},
                                         {QStringLiteral("batasakhir"), to},
                                         {QStringLiteral("jenisujian"), 2},
                                         {QStringLiteral("daftarkelas"), 1},
                                         {QStringLiteral("progdi_id"), 8},
                                         {QStringLiteral("username"), user},
                                         {QStringLiteral("komputer"), user + "-PC"}});
    };
    QCOMPARE(store(QStringLiteral("01/01/2020"), QStringLiteral("02/01/2020"), QStringLiteral("ani")), QString());
    // A window that opens and closes on one day is valid, and this writer takes over the row of
    // the first.
    QCOMPARE(store(QStringLiteral("03/01/2020"), QStringLiteral("03/01/2020"), QStringLiteral("budi")), QString());
    // Closing a day before opening is refused. The row must still be the second writer's, not this
    // one's.
    QCOMPARE(store(QStringLiteral("05/01/2020"), QStringLiteral("04/01/2020"), QStringLiteral("cici")),
             QStringLiteral("TANGGAL TUTUP SEBELUM TANGGAL BUKA"));
    // The dates are read day first: 03/01/2020 is stored as 2020-01-03. scalar returns one value,
    // here the whole row joined with blanks.
    QCOMPARE(fx.scalar(QStringLiteral("select f_batasawal || ' ' || f_batasakhir || ' ' || f_username || ' ' || "
                                      "f_komputer from tbl_batasinputnilai where f_progdi_id = 8")),
             QStringLiteral("2020-01-03 2020-01-03 budi budi-PC"));
    // The programme's own window ended in 2020, so a refusal is expected although programme 0 is
    // open today.
    QVERIFY(!CallServerFunction(kCheck, {{QStringLiteral("thakad"), kThakad},
                                         {QStringLiteral("semester"), 1},
                                         {QStringLiteral("perkuliahan"), 1},
                                         {QStringLiteral("jenisujian"), 2},
                                         {QStringLiteral("daftarkelas_id"), 1},
                                         {QStringLiteral("progdi_id"), 8}})
                 .isEmpty());
}

void TestGradesServer::defaultScaleFillsOnlyMissingLetters()
{
    fx.db->exec(QStringLiteral("delete from tbl_bobotnilai_progdi where f_progdi_id = 9"));
    // One letter is set beforehand with a grade value and lower bound that differ from the
    // defaults, so an overwritten row would be noticed.
    fx.db->exec(QStringLiteral("insert into tbl_bobotnilai_progdi (f_progdi_id, f_nilaihuruf, f_nilaimutu, "
                               "f_batasbawah, f_batasatas) values (9, 'A', 3.9, 88, 100)"));
    // Reduces the scale to one text, highest grade value first, to compare it as a whole before
    // and after.
    const QString scale = QStringLiteral("select string_agg(f_nilaihuruf || '=' || f_nilaimutu || '@' || f_batasbawah, "
                                         "',' order by f_nilaimutu desc) from tbl_bobotnilai_progdi where f_progdi_id = 9");
    CallServerFunction(QStringLiteral("select fn_prosesnilaibobotdefault(:progdi_id)"), {{QStringLiteral("progdi_id"), 9}});
    const QString first = fx.scalar(scale);
    // A keeps its own 3.90 and 88, and A- comes in with the default values.
    QVERIFY2(first.startsWith(QStringLiteral("A=3.90@88.00,A-=3.75@80.00,")), qPrintable(first));
    // Eight commas separate nine letters: the one that was there and eight added.
    QCOMPARE(first.count(','), 8);
    // A second run finds no letter missing, so the scale must stay exactly as it was.
    CallServerFunction(QStringLiteral("select fn_prosesnilaibobotdefault(:progdi_id)"), {{QStringLiteral("progdi_id"), 9}});
    QCOMPARE(fx.scalar(scale), first);
}

void TestGradesServer::scaleLetterIsTrimmedAndOnlyNineLettersExist()
{
    fx.db->exec(QStringLiteral("delete from tbl_bobotnilai_progdi where f_progdi_id = 9"));
    // The letter is bound in lower case and must be stored as A-.
    ExecuteStatement(QStringLiteral("insert into tbl_bobotnilai_progdi (f_progdi_id, f_nilaihuruf, f_nilaimutu, "
                                    "f_batasbawah, f_batasatas) values (9, :huruf, 3.75, 80, 84.99)"),
                     {{QStringLiteral("huruf"), QStringLiteral("a-")}});
    // This one has a leading blank as well; both are put right by the database, since the
    // statement stores the text as it is given.
    ExecuteStatement(QStringLiteral("insert into tbl_bobotnilai_progdi (f_progdi_id, f_nilaihuruf, f_nilaimutu, "
                                    "f_batasbawah, f_batasatas) values (9, :huruf, 3, 70, 74.99)"),
                     {{QStringLiteral("huruf"), QStringLiteral(" b")}});
    QCOMPARE(fx.scalar(QStringLiteral("select string_agg(f_nilaihuruf, ',' order by f_nilaimutu desc) from "
                                      "tbl_bobotnilai_progdi where f_progdi_id = 9")),
             QStringLiteral("A-,B"));
    // Neither is among the nine letters. The bounds sent with them are in order, so it is the
    // letter that must be turned down.
    for (const char *bad : {"A+", "F"}) {
        bool refused = false;
        // A refused insert arrives as an exception. It is caught and noted in a flag, so the loop
        // can go on to the next letter and a failure can name the one that got through.
        try {
            ExecuteStatement(QStringLiteral("insert into tbl_bobotnilai_progdi (f_progdi_id, f_nilaihuruf, f_nilaimutu, "
                                            "f_batasbawah, f_batasatas) values (9, :huruf, 4, 85, 100)"),
                             {{QStringLiteral("huruf"), QString::fromLatin1(bad)}});
        } catch (const std::exception &) {
            refused = true;
        }
        QVERIFY2(refused, bad);
    }
    // A lower bound above the upper one is refused too.
    bool refused = false;
    try {
        ExecuteStatement(QStringLiteral("insert into tbl_bobotnilai_progdi (f_progdi_id, f_nilaihuruf, f_nilaimutu, "
                                        "f_batasbawah, f_batasatas) values (9, 'B', 3, 75, 70)"));
    } catch (const std::exception &) {
        refused = true;
    }
    QVERIFY(refused);
}

QTEST_MAIN(TestGradesServer)

} // namespace test_grades_server_ns

#include "test_grades_server.moc"
