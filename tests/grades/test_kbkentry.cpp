// The staff KBK entry window driven through its handlers and its grid's editing road against
// the demo's active period: weights through the weights dialog, scores typed, saved and derived
// by the server, the above-100 rule, the grade-entry window, the "edited" marks and the prompts.

#include "core/fillers.h"
#include "core/session.h"
#include "grades/registerforms.h"
#include "grades/scoregrid.h"
#include "grades/unitBobotNilaiKBK.h"
#include "grades/unitEntriNilaiKBK.h"
#include "platform/columncombo.h"
#include "platform/stringgrid.h"
#include "tests/grades/gradesfixture.h"
#include "tests/support/gridinput.h"
#include "tests/support/shots.h"

#include <QDir>
#include <QLineEdit>
#include <QSpinBox>
#include <QtTest>

namespace test_kbkentry_ns {
using namespace gradetest;

// Drives the entry window by calling its click handlers and editing its grid, then compares the
// cells with what the server holds in tbl_krs. A test normally opens a class with openClass(),
// edits through type() or typeKeys(), fires a save, recompute or selection handler, and reads the
// student's row back by its KRS id. The fixture is rebuilt around each test, and init() gives
// every test an open entry window and weights adding up to 100, so a test needing another state
// changes it before opening the class. Messages and questions are recorded by the fixture, which
// is why tests clear them just before the step they examine.
class TestKbkEntry : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before the first test, whereas init() and cleanup() run around every test function
    // and each of its data rows.
    void initTestCase() { RegisterGradesForms(); }
    void init();
    void cleanup() { fx.tearDown(); }

    void weightsThenScoresAreSavedWithMarkAndLetter();
    void scoreCellAboveHundred_data();
    void scoreCellAboveHundred();
    void outsideTheWindowNothingIsEditableButRecomputeRuns();
    void reopenedEditorLeftUnchangedDropsTheMark();
    void scheduleChoiceAsksButPeriodChoiceDropsChanges();
    void jointProgrammeListsTheMembersStudents();
    void closedScheduleBoxNamesTheClass();

private:
    // The order matters: programme, class list, year, semester and lecture type are set first, and
    // the schedule is chosen by its key only after cmbJurusanClick() has run with them. Each
    // handler is called by hand after its choice, as a click by the user would do.
    TfrmEntriNilaiKBK *openClass(const QString &progdi, const QString &jadwal)
    {
        auto *f = fx.open<TfrmEntriNilaiKBK>();
        f->resize(1300, 650);
        f->show();
        SelectColumnComboByKey(f->cmbJurusan, progdi);
        SelectColumnComboByKey(f->cmbDaftarKelas, QStringLiteral("1"));
        f->cmbDaftarKelasClick();
        SelectComboByText(f->cmbThakad, kThakad);
        SelectColumnComboByKey(f->cmbSemester, QStringLiteral("1"));
        f->cmbPerkuliahan->setCurrentIndex(0);
        f->cmbJurusanClick();
        SelectColumnComboByKey(f->cmbMatakuliah, jadwal);
        f->cmbMatakuliahClick();
        return f;
    }
    // An edit as the grid's editor makes it: the editor opens on the cell, and a changed text is
    // confirmed through the score-grid rules (Escape confirms nothing).
    void type(TfrmEntriNilaiKBK *f, int col, int row, const QString &text, bool escape = false)
    {
        // A failed QVERIFY in a helper returns from the helper only. The failure is recorded, but
        // the calling test goes on to its next line with the cell unedited.
        QVERIFY(f->Grid->canEdit(col, row));
        // This has to come before the early return below: opening the editor already affects the
        // row's mark, even when no text is confirmed afterwards.
        f->Rules()->EditorOpened(col, row);
        if (escape || f->Grid->cell(col, row) == text)
            return;
        // The rules may rewrite the value while accepting it, so the cell takes this copy and not
        // the text passed in: 101 goes in and "0" is what gets written.
        QString value = text;
        if (f->Rules()->CellValidate(col, row, value))
            f->Grid->setCell(col, row, value);
    }
    // The same as a person does it: a click on the cell, the keys (the first opens the editor), Enter.
    void typeKeys(TfrmEntriNilaiKBK *f, int col, int row, const QString &keys)
    {
        if (!f->isVisible()) {
            f->show();
            QVERIFY(QTest::qWaitForWindowExposed(f));
        }
        QVERIFY(gridinput::typeIntoCell(f->Grid, col, row, keys));
    }
    // Gives the six scores in the grid's column order, then the total and the letter, joined by
    // bars. A column with nothing stored gives an empty field, so an untouched row reads as seven
    // bars.
    QString storedScores(const QString &krs)
    {
        return krsRow(fx, krs, {"f_ujitulis", "f_ujimakalah", "f_ujimodel", "f_ujipresentasi", "f_ujisimulasi",
                                "f_ujilain", "f_totalnilai", "f_nilaihuruf"});
    }
    RefdataFixture fx;
};

void TestKbkEntry::init()
{
    fx.setUp();
    findClasses(fx);
    gUserName = QStringLiteral("supervisor");
    // Puts the present inside the entry window, from -1 to 5. The test of a closed window uses -10
    // to -1 instead.
    setUasWindow(fx, 0, -1, 5);
    // The order is written exam, paper, model, presentation, simulation, other: 4 x 20 + 2 x 10 =
    // 100. Any other total locks the score cells.
    setKbkWeights(fx, kJadwal, {20, 20, 20, 20, 10, 10});
}

void TestKbkEntry::weightsThenScoresAreSavedWithMarkAndLetter()
{
    // Replaces the weights from init(), so the class opens with a total of 0 and must warn, show
    // headings without a percentage and refuse edits.
    setKbkWeights(fx, kJadwal, {0, 0, 0, 0, 0, 0});
    auto *f = openClass(QStringLiteral("1"), kJadwal);
    QVERIFY(fx.recorded(QStringLiteral("message")).contains(TfrmEntriNilaiKBK::kNotHundred.toUpper()));
    QCOMPARE(f->Grid->cell(TfrmEntriNilaiKBK::ColUjiTulis, 0), QStringLiteral("UTS"));
    // The label checked next is green, so the entry period is open and the cell is locked because
    // of the weights alone.
    QVERIFY(!f->Grid->canEdit(TfrmEntriNilaiKBK::ColUjiTulis, 1));
    QCOMPARE(f->lblBatasInputNilai->styleSheet().contains(QStringLiteral("green")), true);

    // The dialog refuses 99, then stores 100.
    fx.dialogs->clear();
    int rounds = 0;
    // The callback has to be registered before the button is clicked, since it acts on the dialog
    // while the click handler is still running.
    fx.onDialog<TfrmBobotNilaiKBK>(QStringLiteral("frmBobotNilaiKBK"), [&](TfrmBobotNilaiKBK *d) {
        d->edtUjiTulisBobot->setValue(30);
        d->edtMakalahBobot->setValue(30);
        d->edtModelBobot->setValue(10);
        d->edtPresentasiBobot->setValue(10);
        d->edtSimulasiBobot->setValue(10);
        d->edtLainnyaBobot->setValue(9);
        // 30 + 30 + 10 + 10 + 10 + 9 = 99, so this save is refused. The dialog stays usable and
        // the next attempts go to the same object.
        d->btnSimpanClick();
        ++rounds;
        d->edtLainnyaBobot->setValue(11);
        d->btnSimpanClick();  // 101
        d->edtLainnyaBobot->setValue(10);
        d->btnSimpanClick();
    });
    f->btnUbahBobotClick();
    // Proves that the callback ran, and that all three attempts were made in a single opening of
    // the dialog.
    QCOMPARE(rounds, 1);
    QCOMPARE(fx.recorded(QStringLiteral("message")),
             QStringList({TfrmBobotNilaiKBK::kTotalMustBeHundred.toUpper(), TfrmBobotNilaiKBK::kTotalMustBeHundred.toUpper()}));
    // concat_ws leaves out nulls, so a weight that was not stored would shorten the string and
    // fail the comparison.
    QCOMPARE(fx.scalar(QStringLiteral("select concat_ws('/', f_kbk_ujitulis_bobot, f_kbk_makalah_bobot, "
                                      "f_kbk_model_bobot, f_kbk_presentasi_bobot, f_kbk_simulasi_bobot, "
                                      "f_kbk_lainnya_bobot) from tbl_bobotnilai where f_jadwal_id = ") + kJadwal),
             QStringLiteral("30/30/10/10/10/10"));
    QCOMPARE(f->txtUjiTulis->text(), QStringLiteral("30"));
    // Row 0 holds the headings. The percentage appears without reopening the class, so the window
    // has taken over the new weights after the dialog.
    QCOMPARE(f->Grid->cell(TfrmEntriNilaiKBK::ColUjiTulis, 0), QStringLiteral("UTS\n30%"));
    QCOMPARE(f->Grid->cell(TfrmEntriNilaiKBK::ColLain, 0), QStringLiteral("ABSEN\n10%"));

    // Scores typed into the first student's row; the row is marked and its derived cells emptied.
    const QString krs = f->Grid->cell(TfrmEntriNilaiKBK::ColKrsId, 1);
    const QStringList scores = {"80", "70", "90", "60", "100", "50"};
    typeKeys(f, TfrmEntriNilaiKBK::ColUjiTulis, 1, QStringLiteral("8x0"));  // the editor takes digits only
    QCOMPARE(f->Grid->cell(TfrmEntriNilaiKBK::ColUjiTulis, 1), QStringLiteral("80"));
    // Starts at 1 because the first score was typed above. Adding i to the first column relies on
    // the six score columns standing side by side in the order of the list.
    for (int i = 1; i < scores.size(); ++i)
        typeKeys(f, TfrmEntriNilaiKBK::ColUjiTulis + i, 1, scores[i]);
    QCOMPARE(f->Grid->cell(TfrmEntriNilaiKBK::ColChanged, 1), ScoreGridRules::kEdited);
    QVERIFY(f->GradesChanged());
    // The second row gets one score only: the others go as 0.
    type(f, TfrmEntriNilaiKBK::ColMakalah, 2, QStringLiteral("40"));
    const QString krs2 = f->Grid->cell(TfrmEntriNilaiKBK::ColKrsId, 2);

    // One save has to write both marked rows, the full one and the one with a single score.
    f->btnSimpanClick();
    QVERIFY2(fx.dialogs->errors().isEmpty(), qPrintable(fx.dialogs->errors().join('\n')));
    // 80x30 + 70x30 + 90x10 + 60x10 + 100x10 + 50x10 = 7500 / 100
    QCOMPARE(storedScores(krs), QStringLiteral("80.00|70.00|90.00|60.00|100.00|50.00|75.00|B+"));
    // Only the second weight counts here: 40 x 30 / 100 = 12.00.
    QCOMPARE(storedScores(krs2), QStringLiteral("0.00|40.00|0.00|0.00|0.00|0.00|12.00|E"));
    // Rows are looked up by KRS id after the save, so the checks do not depend on a student
    // keeping his row number.
    const int row = rowOfKey(f->Grid, krs);
    QCOMPARE(f->Grid->cell(TfrmEntriNilaiKBK::ColNA, row), QStringLiteral("75.00"));
    QCOMPARE(f->Grid->cell(TfrmEntriNilaiKBK::ColHuruf, row), QStringLiteral("B+"));
    QCOMPARE(f->Grid->cell(TfrmEntriNilaiKBK::ColUser, row), QStringLiteral("supervisor"));
    QCOMPARE(f->Grid->cell(TfrmEntriNilaiKBK::ColKomputer, row), QStringLiteral("WS-TEST-07"));
    QCOMPARE(f->Grid->cell(TfrmEntriNilaiKBK::ColLain, rowOfKey(f->Grid, krs2)), QStringLiteral("0"));
    QVERIFY(!f->GradesChanged());
    QVERIFY(f->Rules()->markedRows().isEmpty());
    // A row with nothing stored gets its last score only, then the recompute: it is kept, marked.
    const QString krs3 = f->Grid->cell(TfrmEntriNilaiKBK::ColKrsId, 3);
    QVERIFY(krs3 != krs && krs3 != krs2);
    QCOMPARE(storedScores(krs3), QStringLiteral("|||||||"));
    type(f, TfrmEntriNilaiKBK::ColLain, 3, QStringLiteral("50"));
    // There is no save click before this, so the recompute itself has to store the pending row: 50
    // x 10 / 100 = 5.00, with the five blank scores written as 0.
    f->btnHitungUlangClick();
    QCOMPARE(storedScores(krs3), QStringLiteral("0.00|0.00|0.00|0.00|0.00|50.00|5.00|E"));

    const QPixmap shot = f->grab();
    QVERIFY(!shot.isNull());
    QVERIFY(testsupport::saveShot(shot, QStringLiteral("kbk_entry.png")));
}

void TestKbkEntry::scoreCellAboveHundred_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<bool>("warned");
    // 100 is the highest score accepted, and 101 in the next row is the first one refused.
    QTest::newRow("100 passes") << "100" << "100" << false;
    QTest::newRow("101 becomes 0") << "101" << "0" << true;
    QTest::newRow("999 becomes 0") << "999" << "0" << true;
}

void TestKbkEntry::scoreCellAboveHundred()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(bool, warned);
    auto *f = openClass(QStringLiteral("1"), kJadwal);
    // Drops whatever was recorded while the class was opening, so the message check below sees
    // only what the edit caused.
    fx.dialogs->clear();
    const QString krs = f->Grid->cell(TfrmEntriNilaiKBK::ColKrsId, 1);
    type(f, TfrmEntriNilaiKBK::ColModel, 1, typed);
    QCOMPARE(f->Grid->cell(TfrmEntriNilaiKBK::ColModel, 1), kept);
    // Compared with the flag in both directions: for 100 the message must be absent, not merely
    // ignored.
    QCOMPARE(fx.recorded(QStringLiteral("message")).contains(ScoreGridRules::kTooHigh.toUpper()), warned);
    // Marked either way, and saved as it stands.
    QCOMPARE(f->Grid->cell(TfrmEntriNilaiKBK::ColChanged, 1), ScoreGridRules::kEdited);
    f->btnSimpanClick();
    QCOMPARE(krsRow(fx, krs, {"f_ujimodel"}), kept + QStringLiteral(".00"));
}

void TestKbkEntry::outsideTheWindowNothingIsEditableButRecomputeRuns()
{
    // Closes the period that init() left open. The weights still total 100, so the locked cells
    // below come from the period alone.
    setUasWindow(fx, 0, -10, -1);
    const QString krs = firstKrs(fx, kJadwal);
    // Scores stored without a mark (as while the weights were incomplete).
    fx.db->exec(QStringLiteral("update tbl_krs set f_ujitulis = 90, f_ujimakalah = 80, f_ujimodel = 70, "
                               "f_ujipresentasi = 60, f_ujisimulasi = 50, f_ujilain = 40, f_username = 'ani', "
                               "f_komputer = 'PC-1' where f_krs_id = ") + krs);
    auto *f = openClass(QStringLiteral("1"), kJadwal);
    QVERIFY(f->lblBatasInputNilai->styleSheet().contains(QStringLiteral("red")));
    QVERIFY(f->lblBatasInputNilai->text().contains(QStringLiteral("S/D")));
    QVERIFY(!f->EntryAllowed());
    for (int col = TfrmEntriNilaiKBK::ColUjiTulis; col <= TfrmEntriNilaiKBK::ColLain; ++col)
        QVERIFY(!f->Grid->canEdit(col, 1));
    fx.dialogs->clear();
    f->btnUbahBobotClick();
    // With the period closed the button must not open the weights dialog at all, so no modal
    // window is recorded.
    QVERIFY(fx.recorded(QStringLiteral("modal")).isEmpty());
    f->btnHitungUlangClick();
    QVERIFY2(fx.dialogs->errors().isEmpty(), qPrintable(fx.dialogs->errors().join('\n')));
    // (90+80+70+60) x 20 + (50+40) x 10 = 6900 / 100; the row's writer stays.
    QCOMPARE(krsRow(fx, krs, {"f_totalnilai", "f_nilaihuruf", "f_username", "f_komputer"}),
             QStringLiteral("69.00|B-|ani|PC-1"));
    QCOMPARE(f->Grid->cell(TfrmEntriNilaiKBK::ColNA, rowOfKey(f->Grid, krs)), QStringLiteral("69.00"));
    // A student with nothing entered is not given an E by the recompute.
    const QString other = f->Grid->cell(TfrmEntriNilaiKBK::ColKrsId, f->Grid->rowCount() - 1);
    // Guards the next check: in a class of one student the last row would be the one recomputed
    // above.
    QVERIFY(other != krs);
    QCOMPARE(krsRow(fx, other, {"f_ujitulis", "f_totalnilai", "f_nilaihuruf"}), QStringLiteral("||"));
}

void TestKbkEntry::reopenedEditorLeftUnchangedDropsTheMark()
{
    auto *f = openClass(QStringLiteral("1"), kJadwal);
    const QString krs = f->Grid->cell(TfrmEntriNilaiKBK::ColKrsId, 1);
    type(f, TfrmEntriNilaiKBK::ColUjiTulis, 1, QStringLiteral("77"));
    QVERIFY(f->Rules()->isMarked(1));
    type(f, TfrmEntriNilaiKBK::ColUjiTulis, 1, QString(), true);  // Escape
    // Opening the editor took the mark away and Escape confirmed nothing that would set it again.
    // The typed 77 is still in the cell, which is why typing 77 once more counts as unchanged.
    QVERIFY(!f->Rules()->isMarked(1));
    type(f, TfrmEntriNilaiKBK::ColUjiTulis, 1, QStringLiteral("77"));  // the same text
    QVERIFY(!f->Rules()->isMarked(1));
    f->btnSimpanClick();
    // Saving writes marked rows only, so the 77 that is visible in the grid never reaches the
    // database.
    QCOMPARE(krsRow(fx, krs, {"f_ujitulis"}), QString());
}

void TestKbkEntry::scheduleChoiceAsksButPeriodChoiceDropsChanges()
{
    auto *f = openClass(QStringLiteral("1"), kJadwal);
    const QString krs = f->Grid->cell(TfrmEntriNilaiKBK::ColKrsId, 1);
    type(f, TfrmEntriNilaiKBK::ColUjiTulis, 1, QStringLiteral("88"));
    fx.dialogs->clear();
    // Queued before the click so that the next question is answered with a refusal. Refusing drops
    // the edit: nothing stays pending and the 88 is not stored.
    fx.dialogs->confirmAnswers.enqueue(false);
    SelectColumnComboByKey(f->cmbMatakuliah, kJadwal4314);
    f->cmbMatakuliahClick();
    QCOMPARE(fx.recorded(QStringLiteral("confirm")).size(), 1);
    QVERIFY(fx.recorded(QStringLiteral("confirm")).first().contains(QStringLiteral("ANDA TELAH MERUBAH NILAI")));
    QVERIFY(!f->GradesChanged());
    QCOMPARE(krsRow(fx, krs, {"f_ujitulis"}), QString());

    // Back on the class, OK saves the pending row.
    SelectColumnComboByKey(f->cmbMatakuliah, kJadwal);
    f->cmbMatakuliahClick();
    type(f, TfrmEntriNilaiKBK::ColUjiTulis, 1, QStringLiteral("88"));
    SelectColumnComboByKey(f->cmbMatakuliah, kJadwal4314);
    // No answer is queued this time, and the stored 88.00 below shows that the question was taken
    // as accepted.
    f->cmbMatakuliahClick();
    QCOMPARE(krsRow(fx, krs, {"f_ujitulis"}), QStringLiteral("88.00"));

    SelectColumnComboByKey(f->cmbMatakuliah, kJadwal);
    f->cmbMatakuliahClick();
    type(f, TfrmEntriNilaiKBK::ColUjiTulis, 1, QStringLiteral("55"));
    fx.dialogs->clear();
    f->cmbPeriodeClick();
    QVERIFY(fx.recorded(QStringLiteral("confirm")).isEmpty());
    QVERIFY(!f->GradesChanged());
    // The 55 is gone without a question, and the column keeps the 88 saved earlier.
    QCOMPARE(krsRow(fx, krs, {"f_ujitulis"}), QStringLiteral("88.00"));
}

void TestKbkEntry::jointProgrammeListsTheMembersStudents()
{
    // Ties both classes to the host schedule, whose grid must then list the students of the two
    // together.
    fx.db->exec(QStringLiteral("update tbl_jadwal set f_jadwalgabungan_id = %1 where f_jadwal_id in (%2, %3)")
                    .arg(kJointHost, kJadwal, kJadwal4314));
    // Only the host gets these weights. The member class kJadwal keeps 20/20/20/20/10/10 from
    // init(), so the two sets lead to clearly different marks.
    setKbkWeights(fx, kJointHost, {50, 50, 0, 0, 0, 0});
    auto *f = openClass(QStringLiteral("0"), kJointHost);
    QCOMPARE(f->cmbMatakuliah->columnText(0), kJointHost);
    QCOMPARE(dataRows(f->Grid), fx.count(QStringLiteral("select count(*) from tbl_krs where f_jadwal_id in (%1, %2)")
                                             .arg(kJadwal, kJadwal4314)));
    QCOMPARE(f->Grid->cell(TfrmEntriNilaiKBK::ColUjiTulis, 0), QStringLiteral("UTS\n50%"));
    // A member's row saved from the host's screen gets the host's weights.
    const QString krs = f->Grid->cell(TfrmEntriNilaiKBK::ColKrsId, 1);
    type(f, TfrmEntriNilaiKBK::ColUjiTulis, 1, QStringLiteral("90"));
    type(f, TfrmEntriNilaiKBK::ColMakalah, 1, QStringLiteral("70"));
    f->btnSimpanClick();
    // With the host's weights 90 x 50 + 70 x 50 = 8000 / 100 = 80.00. The member's own weights
    // would have given (90 + 70) x 20 / 100 = 32.00.
    QCOMPARE(krsRow(fx, krs, {"f_totalnilai", "f_nilaihuruf"}), QStringLiteral("80.00|A-"));
}

QTEST_MAIN(TestKbkEntry)
// Two classes of one course: the closed schedule box reads "A - ..." and the other letter's "... - ...", chosen with
// the keyboard.
void TestKbkEntry::closedScheduleBoxNamesTheClass()
{
    // A second class of the course under a letter the course has not in that period.
    const QString b = fx.scalar("insert into tbl_jadwal (f_matakuliah_id, f_progdi_id, f_daftarkelas_id, f_thakad, "
                                "f_semester, f_perkuliahan, f_kelas) select j.f_matakuliah_id, j.f_progdi_id, "
                                "j.f_daftarkelas_id, j.f_thakad, j.f_semester, j.f_perkuliahan, (select max(k.f_kode) "
                                "from tbl_kelas k where not exists (select 1 from tbl_jadwal o where o.f_matakuliah_id = "
                                "j.f_matakuliah_id and o.f_thakad = j.f_thakad and o.f_semester = j.f_semester and "
                                "o.f_kelas = k.f_kode)) from tbl_jadwal j where j.f_jadwal_id = " + kJadwal +
                                " returning f_jadwal_id");
    const QString other = fx.scalar("select f_kelas from tbl_jadwal where f_jadwal_id = " + b);
    // The insert takes the highest class code the course does not use yet. If every code were
    // taken, max() would give null and the new class would have no letter to look for.
    QVERIFY(!other.isEmpty());
    // Opened only after the second class exists, so that the schedule box can list it.
    auto *f = openClass(QStringLiteral("1"), kJadwal);
    // Key presses need a window that is really on screen, and openClass() shows it without waiting
    // for that.
    QVERIFY(QTest::qWaitForWindowExposed(f));
    const QString letter = fx.scalar("select f_kelas from tbl_jadwal where f_jadwal_id = " + kJadwal);
    QVERIFY(f->cmbMatakuliah->shownText().startsWith(letter + " - "));
    f->cmbMatakuliah->setFocus();
    // Column 0 of the current entry is the schedule's id. The limit by count() ends the loop when
    // the new class is not in the list, and the comparison below then fails instead of the test
    // hanging.
    for (int i = 0; i < f->cmbMatakuliah->count() && f->cmbMatakuliah->columnText(0) != b; ++i)
        QTest::keyClick(f->cmbMatakuliah, Qt::Key_Down);
    QCOMPARE(f->cmbMatakuliah->columnText(0), b);
    QVERIFY2(f->cmbMatakuliah->shownText().startsWith(other + " - "), qPrintable(f->cmbMatakuliah->shownText()));
}

} // namespace test_kbkentry_ns

#include "test_kbkentry.moc"
