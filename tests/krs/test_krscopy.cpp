// KRS copy, class move and restore against the demo database: Teknik Informatika's morning
// class list in 2026/2027 Ganjil Reguler, the 2026 cohort (202601001 with four classes, one of
// them graded; 202601002 in TIF4101 A and TIF4105 A; 202601003..007 with none) and the two
// classes A and B of TIF4101.

#include "core/fillers.h"
#include "krs/registerforms.h"
#include "krs/unitKRS.h"
#include "krs/unitKRSCopy.h"
#include "krs/unitKRSRestore.h"
#include "krs/unitPindahKelas.h"
#include "platform/columncombo.h"
#include "platform/stringgrid.h"
#include "tests/krs/krsentryfixture.h"
#include "tests/support/gridinput.h"
#include "tests/support/keyboard.h"
#include "tests/support/rawconnection.h"
#include "tests/support/shots.h"

#include <QDir>
#include <QtTest>

// Drives the copy, move and restore windows of the KRS module against a PostgreSQL database and
// compares the result there, not only what the grids show. Each test opens a window through the
// shared fixture, calls its handlers or sends real keys and clicks, and then queries the tables
// for classes, log rows and bills. Some tests skip the window and call the server function behind
// it, to see its exact answer text; an empty answer stands for success. The race tests use two raw
// connections of their own, so that one transaction can be held open while the other waits for it.
// The small query helpers at the end of the class turn NIMs and course codes into ids, so no test
// depends on fixed keys.
class TestKrsCopy : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { RegisterKrsForms(); }
    // Qt Test runs init and cleanup around each data row as well as around each plain test, so the
    // rows of a data-driven test do not see each other's changes.
    void init() { fx.setUp(); }
    void cleanup() { fx.tearDown(); }

    void copyMakesTargetsHoldExactlyTheSourceClasses();
    void copySkipsAFullClassAndCopiesTheRest();
    void copyRefusesWithoutSourceKrsOrWithGrades_data();
    void copyRefusesWithoutSourceKrsOrWithGrades();
    void copyWindowClearsOnAnotherSourceAndCancelReloads();
    void copyWindowByKeysAlone();

    void moveIsAllOrNothing_data();
    void moveIsAllOrNothing();
    void moveLeavesRowsOfAnotherCourse();
    void moveButtonWaitsForTheClashCheck();
    void moveAndRegistrationRaceForTheLastSeat_data();
    void moveAndRegistrationRaceForTheLastSeat();
    void copyAndRegistrationOfTheTargetAtOnce_data();
    void copyAndRegistrationOfTheTargetAtOnce();

    void restoreBringsBackAnEntryWindowDeletion();
    void restoreBringsBackGradesSeatsAndPresence();
    void restoreRefusesACourseRegisteredAgain();
    void restoreWindowDeleteLogsTheUserAndKeepsGradedRows();
    void restoreCancelReloadsAndClearsTicks();
    void restoreFindsStudentsOfTheChosenProgrammeOnly();
    void restorePicture();

private:
    // Also used for updates and inserts, where the result is ignored. QString treats null and
    // empty as equal in comparisons, so a check against QString() accepts both.
    QString q(const QString &sql) const { return fx.scalar(sql); }
    // The curriculum, year and class list are fixed here, so a course code and a class letter are
    // enough to find one class; the letter defaults to A.
    QString jadwal(const QString &kodemk, const QString &kelas = QStringLiteral("A")) const
    {
        return q(QStringLiteral("select j.f_jadwal_id from tbl_jadwal j join tbl_matakuliah m using (f_matakuliah_id) "
                                "where m.f_kodemk = '%1' and m.f_kurikulum = 2024 and j.f_kelas = '%2' and j.f_thakad = "
                                "'2026/2027' and j.f_daftarkelas_id = 1")
                     .arg(kodemk, kelas));
    }
    // Gives the row's id while the student holds the course and an empty string once the row is
    // gone; the restore tests use that as their proof of deletion. The period is not part of the
    // search.
    QString krsId(const QString &nim, const QString &kodemk) const
    {
        return q(QStringLiteral("select k.f_krs_id from tbl_krs k join tbl_mahasiswa s using (f_mahasiswa_id) join "
                                "tbl_matakuliah m using (f_matakuliah_id) where s.f_npm = '%1' and m.f_kodemk = '%2'")
                     .arg(nim, kodemk));
    }
    // The student's classes of the period, "TIF4101 A,TIF4105 A".
    QString classes(const QString &nim) const
    {
        // The order by makes the text comparable as a whole, and coalesce turns "no classes" into
        // an empty string instead of a null.
        return q(QStringLiteral("select coalesce(string_agg(m.f_kodemk || ' ' || j.f_kelas, ',' order by m.f_kodemk), '') "
                                "from tbl_krs k join tbl_mahasiswa s using (f_mahasiswa_id) join tbl_matakuliah m using "
                                "(f_matakuliah_id) join tbl_jadwal j on j.f_jadwal_id = k.f_jadwal_id where s.f_npm = '%1' "
                                "and k.f_thakad = '2026/2027'")
                     .arg(nim));
    }
    // Counts the student's log rows whatever their course or period, so a test that expects 0 also
    // catches an unexpected deletion of another class.
    int logCount(const QString &nim) const
    {
        return fx.count(QStringLiteral("select count(*) from tbl_krs_log l join tbl_mahasiswa s using (f_mahasiswa_id) "
                                       "where s.f_npm = '%1'")
                            .arg(nim));
    }
    // The bill is worked out by the server. Tests compare two of these answers with each other,
    // before and after or between two students, and so need no fixed amount.
    QString ukvBill(const QString &nim) const
    {
        return q(QStringLiteral("select fn_tagihansemester(f_mahasiswa_id, 2, '2026/2027', 1, 1) from tbl_mahasiswa "
                                "where f_npm = '%1'")
                     .arg(nim));
    }
    // Puts a student into a class directly on the server, as a starting state for a test. A failed
    // QCOMPARE in here marks the test as failed but returns only from this helper, so the caller
    // still runs on.
    void registerBypass(const QString &nim, const QString &jadwalId)
    {
        QCOMPARE(q(QStringLiteral("select fn_inputkrsmhs_bypass(f_mahasiswa_id, %1, '2026/2027', 1, 1, 'T', 't') from "
                                  "tbl_mahasiswa where f_npm = '%2'")
                       .arg(jadwalId, nim)),
                 QString());
    }
    // Runs the server's copy for one pair of students without the window. The answer is empty when
    // nothing was refused or skipped; otherwise it holds the text to compare.
    QString copyCall(const QString &from, const QString &to) const
    {
        return q(QStringLiteral("select fn_copykrsmhs('%1', '%2', '2026/2027', 1, 1, 'u', 'pc')").arg(from, to));
    }
    // The first text belongs to grid row 1, so index 0 becomes row 1 and the -1 of a missing text
    // becomes 0, which callers can test with row > 0.
    static int rowOf(const plat::StringGrid *g, int col, const QString &text)
    {
        return int(columnTexts(g, col).indexOf(text)) + 1;  // 0 when not listed
    }
    // Ticks the rows by a click on their boxes, as a person does.
    static void tick(plat::StringGrid *g, int tickCol, int nimCol, const QStringList &texts)
    {
        // A click needs a window that is really on the screen, so the form is shown and awaited
        // before the first box is hit.
        g->window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(g->window()));
        for (const QString &t : texts) {
            const int row = rowOf(g, nimCol, t);
            QVERIFY2(row > 0, qPrintable(t));
            // The second half reads the box back: a click that landed but left the box unticked
            // fails here, with the NIM in the message, and not later as a puzzling copy result.
            QVERIFY2(gridinput::tickCell(g, tickCol, row) && g->isChecked(tickCol, row), qPrintable(t));
        }
    }

    // Salin KRS on the first programme's first class list, in the period of the demo's KRS.
    TfrmKRSCopy *openCopyWindow()
    {
        // Setting a combo box by code is followed by an explicit call of its click handler,
        // programme first and class list second. The period gets no such call; its handler would
        // only empty a source list that is not loaded yet.
        auto *f = fx.open<TfrmKRSCopy>();
        SelectColumnComboByKey(f->cmbJurusan, QStringLiteral("1"));
        f->cmbJurusanClick();
        SelectColumnComboByKey(f->cmbDaftarKelas, QStringLiteral("1"));
        f->cmbDaftarKelasClick();
        SelectComboByText(f->cmbThakad, QStringLiteral("2026/2027"));
        return f;
    }
    // The order matters. A change of the source NIM empties both lists, so the source is entered
    // before the targets are browsed; and a change of the first range NIM overwrites the second,
    // so edtNPM2 is set after edtNPM1. The default range runs from 202601001 to 202601009 and so
    // includes the usual source itself.
    TfrmKRSCopy *openCopy(const QString &source, const QString &from = QStringLiteral("202601001"),
                          const QString &to = QStringLiteral("202601009"))
    {
        auto *f = openCopyWindow();
        f->edtNIM->setText(source);
        f->edtNIMKeyPress(Qt::Key_Return);
        f->edtNPM1->setText(from);
        f->edtNPM2->setText(to);
        f->btnBrowseClick();
        return f;
    }
    // Stops before the clash check: the students of class A are listed, but the move button stays
    // disabled until the caller runs btnBrowseClick. The source class is chosen after the
    // curriculum handler, because that handler empties the student list.
    TfrmPindahKelas *openMove(const QString &kodemk = QStringLiteral("TIF4101"))
    {
        auto *f = fx.open<TfrmPindahKelas>();
        SelectColumnComboByKey(f->cmbJurusan, QStringLiteral("1"));
        f->cmbJurusanClick();
        SelectColumnComboByKey(f->cmbDaftarKelas, QStringLiteral("1"));
        f->cmbDaftarKelasClick();
        SelectComboByText(f->cmbThakad, QStringLiteral("2026/2027"));
        SelectComboByText(f->cmbKurikulum, QStringLiteral("2024"));
        f->cmbKurikulumClick();
        SelectColumnComboByKey(f->cmbAsalKelas, jadwal(kodemk));
        f->cmbAsalKelasClick();
        return f;
    }
    // Enter in the NIM box loads both lists at once, the student's current classes and the deleted
    // ones, so no browse is needed after it.
    TfrmKRSRestore *openRestore(const QString &nim)
    {
        auto *f = fx.open<TfrmKRSRestore>();
        SelectColumnComboByKey(f->cmbJurusan, QStringLiteral("1"));
        f->cmbJurusanClick();
        f->edtNIM->setText(nim);
        f->edtNIMKeyPress(Qt::Key_Return);
        return f;
    }

    // One instance serves all tests, since Qt Test runs them on a single object; setUp and
    // tearDown give each run its own state.
    KrsEntryFixture fx;
};

// ---- copy

// Salin KRS by keys alone: the source NIM and Enter, Tab on to the range (S/D) and "&Browse";
// Delete and Ctrl+A work in the NIM boxes, which take digits only; Tab leaves the source list
// after one press.
void TestKrsCopy::copyWindowByKeysAlone()
{
    auto *f = openCopyWindow();
    f->show();
    f->activateWindow();
    // Key presses go to the active window's focus widget, so the test cannot start typing before
    // the window system has made this window active.
    QVERIFY(QTest::qWaitForWindowActive(f));
    f->edtNIM->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(f->edtNIM->hasFocus());
    keyboard::type(QStringLiteral("9x9"));
    keyboard::press(Qt::Key_A, Qt::ControlModifier);
    keyboard::press(Qt::Key_Delete);
    QCOMPARE(f->edtNIM->text(), QString());
    // The letter is dropped by the digits-only box and the newline acts as Enter, which loads the
    // source list checked below.
    keyboard::type(kOwing + QStringLiteral("a\n"));
    QCOMPARE(f->edtNIM->text(), kOwing);
    // The expected codes begin with a space because the grid cells hold them that way; other tests
    // compare the same texts.
    QCOMPARE(columnTexts(f->Grid, TfrmKRSCopy::SrcKodeMk), QStringList({" TIF4101", " TIF4105"}));
    // On to the first NIM of the range: past the lookup button at most.
    int tabs = 0;
    // The limit of four presses turns a broken tab order into a failure with the count shown,
    // instead of an endless loop.
    while (!f->edtNPM1->hasFocus() && tabs < 4) {
        keyboard::press(Qt::Key_Tab);
        ++tabs;
    }
    QVERIFY2(f->edtNPM1->hasFocus(), qPrintable(QString::number(tabs)));
    // One press if the range follows directly, two if the lookup button takes a stop in between.
    QVERIFY(tabs <= 2);
    // Typing the first NIM also fills the second box with 202601001. The tab must select that text
    // on entry, so that the next digits replace it and do not follow it as 202601001202601009.
    keyboard::type(QStringLiteral("202601001\t202601009"));
    QCOMPARE(f->edtNPM1->text(), QStringLiteral("202601001"));
    QCOMPARE(f->edtNPM2->text(), QStringLiteral("202601009"));
    keyboard::press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f->btnBrowse);
    // Space presses the focused button, so the browse runs without a mouse or a direct handler
    // call.
    keyboard::press(Qt::Key_Space);
    QVERIFY(f->GridMahasiswa->rowCount() > 2);
    QVERIFY(f->btnSalin->isEnabled());
    // Shift+Tab back through the range and the NIM box, each field left by one press.
    keyboard::press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), f->edtNPM2);
    f->Grid->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(f->Grid->hasFocus());
    keyboard::press(Qt::Key_Tab);
    QVERIFY(!f->Grid->hasFocus());
}

// Three targets start from different states: 202601001 is graded and must be passed over,
// 202601003 holds one shared and one extra class, 202601004 holds none. The first copy must make
// the last two equal to the source by the smallest change, and a second copy must then find
// nothing to do.
void TestKrsCopy::copyMakesTargetsHoldExactlyTheSourceClasses()
{
    // The third student holds one of the source's classes and one of his own.
    registerBypass(QStringLiteral("202601003"), jadwal(QStringLiteral("TIF4105")));
    // This is the extra class: the source does not hold TIF4103, so the copy has to delete it and
    // log the deletion.
    registerBypass(QStringLiteral("202601003"), jadwal(QStringLiteral("TIF4103")));
    const QString kept = krsId(QStringLiteral("202601003"), QStringLiteral("TIF4105"));
    // The id and the time stamp together tell an untouched row from one that was deleted and
    // inserted again, which would get another id, or updated in place, which would get another
    // stamp.
    const QString keptStamp = q("select f_tanggalupdate::text from tbl_krs where f_krs_id = " + kept);

    auto *f = openCopy(kOwing);
    QCOMPARE(columnTexts(f->Grid, TfrmKRSCopy::SrcKodeMk), QStringList({" TIF4101", " TIF4105"}));
    // The id column is kept in the grid for the code and hidden from the user by a width of 0.
    QCOMPARE(f->Grid->colWidth(TfrmKRSCopy::SrcIdKrs), 0);
    // The source is never a target, even inside the range; the graded student is listed.
    const QStringList nims = columnTexts(f->GridMahasiswa, TfrmKRSCopy::ColNIM);
    QVERIFY(!nims.contains(kOwing));
    // The range begins at 202601001, so the graded student sits on row 1; the grade count read
    // next relies on that.
    QCOMPARE(nims.first(), kPaid);
    QCOMPARE(f->GridMahasiswa->cell(TfrmKRSCopy::ColEntriNilai, 1), QStringLiteral("1"));
    // The expected credits are summed from the course table for the two classes registered above,
    // so the test does not depend on the demo's credit values.
    QCOMPARE(f->GridMahasiswa->cell(TfrmKRSCopy::ColKrsDiprogram, rowOf(f->GridMahasiswa, TfrmKRSCopy::ColNIM,
                                                                         QStringLiteral("202601003"))),
             q("select sum(f_sks)::text from tbl_matakuliah where f_kurikulum = 2024 and f_kodemk in ('TIF4103', "
               "'TIF4105')"));
    QVERIFY(f->btnSalin->isEnabled());

    tick(f->GridMahasiswa, TfrmKRSCopy::ColPilih, TfrmKRSCopy::ColNIM, {kPaid, "202601003", "202601004"});
    // The window goes by the grade count it listed, even when the grade has gone since.
    q("update tbl_krs set f_nilaihuruf = '', f_nilaiabsen = null, f_nilaitugas = null, f_nilaiuts = null, f_nilaiuas = "
      "null, f_ujitulis = null, f_ujimakalah = null, f_ujimodel = null, f_ujipresentasi = null, f_ujisimulasi = null, "
      "f_ujilain = null, f_totalnilai = null where f_krs_id = " + krsId(kPaid, QStringLiteral("TIF4104")));
    // Taken after the grades are wiped. From here the server's own refusal of graded targets no
    // longer protects these classes: if the window sent this student too, his four classes would
    // shrink to the source's two.
    const QString paidBefore = classes(kPaid);
    // No answer is queued, so the confirm dialog counts as accepted; tests that want a refusal
    // enqueue false first.
    f->btnSalinClick();
    // One question covers the whole batch of three ticked students.
    QCOMPARE(fx.recorded(QStringLiteral("confirm")).size(), 1);
    QVERIFY(fx.recorded(QStringLiteral("confirm")).first().startsWith(
        QStringLiteral("Seluruh SKS Yang Telah Diprogram Akan DiHapus")));
    QCOMPARE(classes(QStringLiteral("202601003")), QStringLiteral("TIF4101 A,TIF4105 A"));
    QCOMPARE(classes(QStringLiteral("202601004")), QStringLiteral("TIF4101 A,TIF4105 A"));
    QCOMPARE(classes(kPaid), paidBefore);  // graded: the window passed it over
    // The shared class stayed untouched; the extra one went to the log under the operator.
    QCOMPARE(krsId(QStringLiteral("202601003"), QStringLiteral("TIF4105")), kept);
    QCOMPARE(q("select f_tanggalupdate::text from tbl_krs where f_krs_id = " + kept), keptStamp);
    // The aggregate runs over all log rows of the student, so a needless deletion of the shared
    // TIF4105 would show up here as a second entry.
    QCOMPARE(q("select string_agg(m.f_kodemk || ':' || l.f_userhapus, ',') from tbl_krs_log l join tbl_matakuliah m "
               "using (f_matakuliah_id) join tbl_mahasiswa s using (f_mahasiswa_id) where s.f_npm = '202601003'"),
             QStringLiteral("TIF4103:supervisor"));
    // The new row must carry the operator and the workstation of the person who copied, as the
    // window passes them on.
    QCOMPARE(q("select k.f_username || '@' || k.f_komputer from tbl_krs k join tbl_mahasiswa s using (f_mahasiswa_id) "
               "join tbl_matakuliah m using (f_matakuliah_id) where s.f_npm = '202601004' and m.f_kodemk = 'TIF4101'"),
             QStringLiteral("supervisor@WS-TEST-07"));
    // Reloaded without ticks, with the new credits.
    const int row3 = rowOf(f->GridMahasiswa, TfrmKRSCopy::ColNIM, QStringLiteral("202601003"));
    QVERIFY(!f->GridMahasiswa->isChecked(TfrmKRSCopy::ColPilih, row3));
    // TIF4103 has gone and TIF4101 has come, so the reloaded credits are the sum of TIF4101 and
    // TIF4105.
    QCOMPARE(f->GridMahasiswa->cell(TfrmKRSCopy::ColKrsDiprogram, row3),
             q("select sum(f_sks)::text from tbl_matakuliah where f_kurikulum = 2024 and f_kodemk in ('TIF4101', "
               "'TIF4105')"));
    // Passing over the graded student raises no message either.
    QCOMPARE(fx.dialogs->messages(), QStringList());

    // A second copy changes and logs nothing.
    const QString stamps = q("select string_agg(f_krs_id || f_tanggalupdate::text, ',' order by f_krs_id) from tbl_krs");
    tick(f->GridMahasiswa, TfrmKRSCopy::ColPilih, TfrmKRSCopy::ColNIM, {"202601003", "202601004"});
    f->btnSalinClick();
    // The text covers each id and stamp of the whole table, so an insert, a deletion or a
    // rewritten row for whichever student changes it.
    QCOMPARE(q("select string_agg(f_krs_id || f_tanggalupdate::text, ',' order by f_krs_id) from tbl_krs"), stamps);
    // Still the one entry from the first copy; a second copy that deleted and registered again
    // would add to it.
    QCOMPARE(logCount(QStringLiteral("202601003")), 1);
    QCOMPARE(logCount(QStringLiteral("202601004")), 0);
    // The server also answers with an empty text when source and target already match.
    QCOMPARE(copyCall(kOwing, QStringLiteral("202601003")), QString());
}

// Unlike the class move, a copy is not all or nothing: a full class is left out and named in the
// answer, and the remaining classes are still registered.
void TestKrsCopy::copySkipsAFullClassAndCopiesTheRest()
{
    const QString full = jadwal(QStringLiteral("TIF4105"));
    // Sets the capacity to the number of students now in the class, which leaves no free seat
    // whatever the demo data holds.
    q(QStringLiteral("update tbl_jadwal set f_kapasitas = fn_pesertajadwalreal(f_jadwal_id) where f_jadwal_id = %1").arg(full));
    // A range with the same NIM at both ends lists a single target.
    auto *f = openCopy(kOwing, QStringLiteral("202601004"), QStringLiteral("202601004"));
    QCOMPARE(columnTexts(f->GridMahasiswa, TfrmKRSCopy::ColNIM), QStringList{"202601004"});
    tick(f->GridMahasiswa, TfrmKRSCopy::ColPilih, TfrmKRSCopy::ColNIM, {"202601004"});
    f->btnSalinClick();
    QCOMPARE(classes(QStringLiteral("202601004")), QStringLiteral("TIF4101 A"));
    // The server names what it skipped; a repeat gives the same answer and changes nothing.
    const QString skipped = QStringLiteral("TIF4105 KELAS A: KELAS A %1 PENUH")
                                .arg(q("select f_namamk from tbl_matakuliah where f_kodemk = 'TIF4105' and "
                                       "f_kurikulum = 2024"));
    // The window's copy has already given him TIF4101 A, so this call has nothing to add, yet the
    // answer still has to name the class he lacks.
    QCOMPARE(copyCall(kOwing, QStringLiteral("202601004")), skipped);
    QCOMPARE(copyCall(kOwing, QStringLiteral("202601004")), skipped);
    QCOMPARE(classes(QStringLiteral("202601004")), QStringLiteral("TIF4101 A"));
    // Both classes full: each is named, in course code order.
    q(QStringLiteral("update tbl_jadwal set f_kapasitas = fn_pesertajadwalreal(f_jadwal_id) where f_jadwal_id = %1")
          .arg(jadwal(QStringLiteral("TIF4101"))));
    // Uses 202601003, who has no classes, so neither class is already held. TIF4101 A was closed
    // after 202601004 joined its two students, so its capacity is now 3 with 3 seats taken. The
    // two parts are joined by one newline, with none at the end.
    QCOMPARE(copyCall(kOwing, QStringLiteral("202601003")),
             QStringLiteral("TIF4101 KELAS A: KELAS A %1 PENUH\n")
                     .arg(q("select f_namamk from tbl_matakuliah where f_kodemk = 'TIF4101' and f_kurikulum = 2024"))
                 + skipped);
}

void TestKrsCopy::copyRefusesWithoutSourceKrsOrWithGrades_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("answer");
    // Taken literally, copying an empty KRS would mean deleting all classes of the target, so this
    // case has to be refused and not treated as a copy of nothing.
    QTest::newRow("source without KRS") << "202601005" << "202601003"
                                        << "MAHASISWA 202601005 TIDAK MEMILIKI KRS PADA PERIODE 2026/2027 Ganjil Reguler";
    // The target has a grade in one of his four classes; that one row is enough to refuse the
    // whole copy.
    QTest::newRow("graded target") << "202601002" << "202601001" << "KRS MAHASISWA 202601001 SUDAH BERNILAI";
    QTest::newRow("unknown target") << "202601002" << "209999999" << "MAHASISWA 209999999 TIDAK DITEMUKAN";
}

// Calls the server directly, because the answers under test belong to it. After each refusal the
// set of KRS ids and the empty log must show that nothing was removed first and then abandoned.
void TestKrsCopy::copyRefusesWithoutSourceKrsOrWithGrades()
{
    QFETCH(QString, source);
    QFETCH(QString, target);
    QFETCH(QString, answer);
    // Gives the target of the first row a class to lose, so that a wrongly accepted copy becomes
    // visible in the ids below.
    registerBypass(QStringLiteral("202601003"), jadwal(QStringLiteral("TIF4103")));
    const QString before = q("select string_agg(f_krs_id::text, ',' order by f_krs_id) from tbl_krs");
    QCOMPARE(copyCall(source, target), answer);
    QCOMPARE(q("select string_agg(f_krs_id::text, ',' order by f_krs_id) from tbl_krs"), before);
    QCOMPARE(fx.count("select count(*) from tbl_krs_log"), 0);
}

// Walks one window through the events that make its lists outdated: a cancelled copy, another
// period and another source. It ends with the link between the two range boxes.
void TestKrsCopy::copyWindowClearsOnAnotherSourceAndCancelReloads()
{
    auto *f = openCopy(kOwing);
    QVERIFY(dataRows(f->Grid) > 0 && dataRows(f->GridMahasiswa) > 0);
    // Cancel copies nothing, reloads the targets and clears their ticks.
    f->CekAll->setChecked(true);
    // Called by hand, since the box was set from code and not clicked.
    f->CekAllClick();
    fx.dialogs->confirmAnswers.enqueue(false);
    f->btnSalinClick();
    // He has no classes in the demo data, so an empty text shows that the refused question stopped
    // the copy.
    QCOMPARE(classes(QStringLiteral("202601003")), QString());
    QVERIFY(!f->GridMahasiswa->isChecked(TfrmKRSCopy::ColPilih, 1));
    QVERIFY(dataRows(f->GridMahasiswa) > 0);
    // A period change empties the source list only.
    f->cmbThakadClick();
    QCOMPARE(dataRows(f->Grid), 0);
    QVERIFY(dataRows(f->GridMahasiswa) > 0 && f->btnSalin->isEnabled());
    // Another source empties both and waits for a target list.
    f->edtNIMKeyPress(Qt::Key_Return);
    // The changed text is enough, without Enter. Otherwise the old source's classes and targets
    // would stay on the screen beside a new NIM, with the copy button still enabled.
    f->edtNIM->setText(kPaid);
    QCOMPARE(dataRows(f->Grid), 0);
    QCOMPARE(dataRows(f->GridMahasiswa), 0);
    QVERIFY(!f->btnSalin->isEnabled());
    f->edtNPM1->setText(QStringLiteral("202601006"));
    // The second box held 202601009 from openCopy, so this shows that the first box overwrites it
    // and does not merely fill an empty one.
    QCOMPARE(f->edtNPM2->text(), QStringLiteral("202601006"));
    // The "S/D" NIM, filled from the first, is replaced by what is typed once the person is in
    // it, by a click or by Tab.
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f));
    // Both ways into the box are tried because mouse and keyboard focus take different routes in
    // Qt, and a selection made on entry can be undone by the click itself.
    for (bool byClick : {true, false}) {
        f->edtNPM1->setFocus(Qt::MouseFocusReason);
        if (byClick)
            QTest::mouseClick(f->edtNPM2, Qt::LeftButton, {}, QPoint(f->edtNPM2->width() / 2, f->edtNPM2->height() / 2));
        else
            f->edtNPM2->setFocus(Qt::TabFocusReason);
        // Waits for the selection as well as for the focus, since the two need not arrive
        // together. Typing before the text is selected would add to 202601006 instead of replacing
        // it.
        QTRY_VERIFY(f->edtNPM2->hasFocus() && f->edtNPM2->hasSelectedText());
        QTest::keyClicks(f->edtNPM2, QStringLiteral("202601009"));
        QCOMPARE(f->edtNPM2->text(), QStringLiteral("202601009"));
        f->edtNPM1->setText(QStringLiteral("202601006"));
    }
}

// ---- class move

void TestKrsCopy::moveIsAllOrNothing_data()
{
    QTest::addColumn<int>("capacity");    // of class B
    QTest::addColumn<QString>("meeting"); // a meeting of class B: "day,start,end", or none
    QTest::addColumn<QString>("answer");  // %1: the course name
    QTest::addColumn<QString>("inB");     // who is in class B afterwards
    // Both students of class A fit into B, so the answer is empty and both end up there.
    QTest::newRow("room for all") << 40 << "" << "" << "202601001,202601002";
    // One free seat for two ticked students: 202601002 is the one who meets a full class, and the
    // empty last column says that 202601001, who would have fitted, is not moved either.
    QTest::newRow("more ticked than free seats") << 1 << "" << "202601002: KELAS B %1 PENUH" << "";
    // The meeting on day 4 from 09:00 to 10:00 lies inside TIF4103 A's Thursday meeting from 08:00
    // to 10:30, which only 202601001 attends. The capacity is 0 here, yet the expected answer
    // names the clash and not a full class.
    QTest::newRow("a clash with another class") << 0 << "4,09:00,10:00"
                                                << "202601001: JADWAL BENTROK DENGAN TIF4103 KELAS A (KAMIS 08:00-10:30)"
                                                << "";
}

// Prepares class B from the data row, ticks both students and moves them through the window. The
// checks then follow the outcome from the message through the table to the reloaded lists, which
// must agree with each other.
void TestKrsCopy::moveIsAllOrNothing()
{
    QFETCH(int, capacity);
    QFETCH(QString, meeting);
    QFETCH(QString, answer);
    QFETCH(QString, inB);
    const QString b = jadwal(QStringLiteral("TIF4101"), QStringLiteral("B"));
    q(QStringLiteral("update tbl_jadwal set f_kapasitas = %1 where f_jadwal_id = %2").arg(capacity).arg(b));
    if (!meeting.isEmpty()) {
        const QStringList m = meeting.split(QLatin1Char(','));
        q(QStringLiteral("insert into tbl_jadwalpertemuan (f_jadwal_id, f_hari, f_jammulai, f_jamselesai) values (%1, %2, "
                         "'%3', '%4')")
              .arg(b, m[0], m[1], m[2]));
    }
    // Opened only after class B has its capacity and meeting, because the target list shows the
    // capacity as it was when loaded.
    auto *f = openMove();
    QCOMPARE(columnTexts(f->Grid, TfrmPindahKelas::ColNIM), QStringList({" 202601001", " 202601002"}));
    // Class B is the only choice: the source class is not offered as its own target.
    QCOMPARE(f->cmbTujuanKelas->count(), 1);
    QCOMPARE(f->cmbTujuanKelas->columnText(TfrmPindahKelas::ClsJadwalId), b);
    QCOMPARE(f->cmbTujuanKelas->columnText(TfrmPindahKelas::ClsKapasitas), QStringLiteral("%1 kursi").arg(capacity));
    QCOMPARE(f->cmbAsalKelas->columnText(TfrmPindahKelas::ClsPeserta), QStringLiteral("2 Mhs"));
    // Fills the clash column. The expected cell is the server's answer without the leading NIM:
    // "202601001: JADWAL BENTROK ..." is cut after its first space, leaving "JADWAL BENTROK ...".
    f->btnBrowseClick();
    // The clash column names the cause for each student, ticked or not.
    QCOMPARE(f->Grid->cell(TfrmPindahKelas::ColBentrok, 1),
             answer.contains(QLatin1String("BENTROK")) ? answer.mid(answer.indexOf(QLatin1Char(' ')) + 1) : QString());
    // The second student does not take TIF4103, so his cell stays empty in all three rows of data.
    QCOMPARE(f->Grid->cell(TfrmPindahKelas::ColBentrok, 2), QString());
    f->CekAll->setChecked(true);
    f->CekAllClick();
    f->btnPindahKelasClick();
    const QString name = q("select f_namamk from tbl_matakuliah where f_kodemk = 'TIF4101' and f_kurikulum = 2024");
    // The course name is put in only where the marker stands, since QString::arg prints a warning
    // when it finds no %1 to replace.
    const QString shown = answer.contains(QLatin1String("%1")) ? answer.arg(name) : answer;
    // The comparison is in capitals because the dialog shows the whole text that way, course name
    // included.
    QCOMPARE(fx.dialogs->messages(), answer.isEmpty() ? QStringList() : QStringList{shown.toUpper()});
    QCOMPARE(q(QStringLiteral("select coalesce(string_agg(s.f_npm, ',' order by s.f_npm), '') from tbl_krs k join "
                              "tbl_mahasiswa s using (f_mahasiswa_id) where k.f_jadwal_id = %1")
                   .arg(b)),
             inB);
    // The lists were reloaded with the server's counts; the button waits for the next check.
    const int moved = inB.isEmpty() ? 0 : 2;
    QCOMPARE(f->cmbAsalKelas->columnText(TfrmPindahKelas::ClsJadwalId), jadwal(QStringLiteral("TIF4101")));
    // With two moved the source shows "0 Mhs" and the target "2 Mhs"; after a refused move it is
    // "2 Mhs" and "0 Mhs". The sum stays 2, so nobody is lost or counted twice.
    QCOMPARE(f->cmbAsalKelas->columnText(TfrmPindahKelas::ClsPeserta), QStringLiteral("%1 Mhs").arg(2 - moved));
    QCOMPARE(f->cmbTujuanKelas->columnText(TfrmPindahKelas::ClsPeserta), QStringLiteral("%1 Mhs").arg(moved));
    QCOMPARE(dataRows(f->Grid), 2 - moved);
    // The reload threw away the clash check, so another move has to be checked again before it can
    // start, even after a refusal.
    QVERIFY(!f->btnPindahKelas->isEnabled());
    // The distinct aggregate gives a single value only if both moved rows carry the same operator
    // and workstation.
    if (moved)
        QCOMPARE(q(QStringLiteral("select string_agg(distinct f_username || '@' || f_komputer, ',') from tbl_krs where "
                                  "f_jadwal_id = %1")
                       .arg(b)),
                 QStringLiteral("supervisor@WS-TEST-07"));
}

// Calls the server's move directly with row ids the window would not send. The course passed along
// decides which rows may change, and the last part shows that the seat limit holds for a bare
// update as well.
void TestKrsCopy::moveLeavesRowsOfAnotherCourse()
{
    const QString b = jadwal(QStringLiteral("TIF4101"), QStringLiteral("B"));
    const QString other = krsId(kPaid, QStringLiteral("TIF4103"));
    const QString owing = krsId(kOwing, QStringLiteral("TIF4101"));
    // The array mixes a TIF4103 row with a TIF4101 row, while the course given is that of class B,
    // TIF4101. The foreign row is passed over without a word: the answer stays empty and the other
    // row moves.
    QCOMPARE(q(QStringLiteral("select fn_pindahkelasmhs('{%1,%2}', %3, (select f_matakuliah_id from tbl_jadwal where "
                              "f_jadwal_id = %3), 'u', 'pc')")
                   .arg(other, owing, b)),
             QString());
    QCOMPARE(q("select f_jadwal_id::text from tbl_krs where f_krs_id = " + other), jadwal(QStringLiteral("TIF4103")));
    QCOMPARE(q("select f_jadwal_id::text from tbl_krs where f_krs_id = " + owing), b);
    // A target of another course is refused whole.
    QCOMPARE(q(QStringLiteral("select fn_pindahkelasmhs('{%1}', %2, (select f_matakuliah_id from tbl_jadwal where "
                              "f_jadwal_id = %3), 'u', 'pc')")
                   .arg(owing, jadwal(QStringLiteral("TIF4105")), b)),
             QStringLiteral("KELAS TUJUAN BUKAN KELAS MATAKULIAH INI"));
    // A plain update meets the same rules as the move.
    q(QStringLiteral("update tbl_jadwal set f_kapasitas = 1 where f_jadwal_id = %1").arg(b));
    // The single seat of class B was taken by the move above, so this update must fail. The rule
    // is therefore kept by the database for each write to the table, not just inside the move
    // function.
    QVERIFY_THROWS_EXCEPTION(std::exception,
                             q(QStringLiteral("update tbl_krs set f_jadwal_id = %1 where f_krs_id = %2")
                                   .arg(b, krsId(kPaid, QStringLiteral("TIF4101")))));
    QCOMPARE(fx.count(QStringLiteral("select count(*) from tbl_krs where f_jadwal_id = %1").arg(b)), 1);
}

// The clash check belongs to one list of students and one target, so each event that reloads the
// lists has to disable the button again. The test checks this for another source class, another
// curriculum and a cancelled move.
void TestKrsCopy::moveButtonWaitsForTheClashCheck()
{
    auto *f = openMove();
    QVERIFY(!f->btnPindahKelas->isEnabled());
    f->btnBrowseClick();
    QVERIFY(f->btnPindahKelas->isEnabled());
    // Choosing the same class again is enough to drop the check, as the list is reloaded.
    f->cmbAsalKelasClick();
    QVERIFY(!f->btnPindahKelas->isEnabled());
    f->btnBrowseClick();
    f->cmbKurikulumClick();
    QVERIFY(!f->btnPindahKelas->isEnabled());
    QCOMPARE(dataRows(f->Grid), 0);
    // Cancel moves nothing, reloads and clears ticks and clash texts.
    SelectColumnComboByKey(f->cmbAsalKelas, jadwal(QStringLiteral("TIF4101")));
    // The curriculum change emptied the student list, so the source class is chosen again before
    // the next check.
    f->cmbAsalKelasClick();
    f->btnBrowseClick();
    f->CekAll->setChecked(true);
    f->CekAllClick();
    fx.dialogs->confirmAnswers.enqueue(false);
    f->btnPindahKelasClick();
    // The spaces before the question mark are part of the text and are compared exactly.
    QCOMPARE(fx.recorded(QStringLiteral("confirm")), QStringList{"Anda Yakin Ingin Merubah Kelas Mahasiswa   ?"});
    QCOMPARE(dataRows(f->Grid), 2);
    QVERIFY(!f->Grid->isChecked(TfrmPindahKelas::ColCheck, 1));
    QVERIFY(!f->btnPindahKelas->isEnabled());
    // A course with one class offers no target: both buttons do nothing.
    auto *g = openMove(QStringLiteral("TIF4103"));
    QCOMPARE(g->cmbTujuanKelas->count(), 0);
    g->btnBrowseClick();
    QVERIFY(!g->btnPindahKelas->isEnabled());
    // Called directly, since the disabled button would not let a person get here. The count below
    // is still the 1 of the cancelled move, so the method returns before it asks anything.
    g->MoveStudents();
    QCOMPARE(fx.recorded(QStringLiteral("confirm")).size(), 1);
}

void TestKrsCopy::moveAndRegistrationRaceForTheLastSeat_data()
{
    QTest::addColumn<bool>("moveFirst");
    QTest::newRow("the move holds the seat") << true;
    QTest::newRow("the registration holds the seat") << false;
}

// Lets a move and a registration compete for the one seat of class B. The first runs inside an
// open transaction, the second is sent while that is still uncommitted, and then the first
// commits. Whichever comes second must see the seat as taken; without a lock both would find it
// free and the class would hold two students.
void TestKrsCopy::moveAndRegistrationRaceForTheLastSeat()
{
    QFETCH(bool, moveFirst);
    const QString b = jadwal(QStringLiteral("TIF4101"), QStringLiteral("B"));
    q(QStringLiteral("update tbl_jadwal set f_kapasitas = 1 where f_jadwal_id = %1").arg(b));
    const QString move = QStringLiteral("select fn_pindahkelasmhs('{%1}', %2, (select f_matakuliah_id from tbl_jadwal "
                                        "where f_jadwal_id = %2), 'u', 'pc')")
                             .arg(krsId(kPaid, QStringLiteral("TIF4101")), b);
    const QString registration = QStringLiteral("select fn_inputkrsmhs_bypass(f_mahasiswa_id, %1, '2026/2027', 1, 1, "
                                                "'WS', 'race') from tbl_mahasiswa where f_npm = '202601003'")
                                     .arg(b);
    const QString name = q("select f_namamk from tbl_matakuliah where f_kodemk = 'TIF4101' and f_kurikulum = 2024");
    // Separate database sessions are needed, because a transaction cannot block itself; the
    // fixture's own connection stays free to watch them.
    testsupport::RawConnection first(fx.db->name()), second(fx.db->name());
    // Keeps the locks of the next statement until the commit below; without it they would be
    // released as soon as the statement ended.
    first.run(QStringLiteral("begin"));
    QCOMPARE(first.run(moveFirst ? move : registration), QString());
    // Sent without waiting for the result: the statement cannot finish before the commit, so a
    // blocking call would hang the test here.
    second.send(moveFirst ? registration : move);
    // Commits only once the server reports the second session as waiting. Without this the commit
    // could come first, and the test would pass without the two ever having overlapped.
    testsupport::waitUntilWaiting([this](const QString &sql) { return q(sql); }, second.pid());
    first.run(QStringLiteral("commit"));
    // A move names the student it failed on, a registration does not, so the NIM is expected only
    // when the move came second.
    QCOMPARE(second.result(), (moveFirst ? QString() : QStringLiteral("202601001: ")) + QStringLiteral("KELAS B ") + name
                                  + QStringLiteral(" PENUH"));
    QCOMPARE(fx.count(QStringLiteral("select count(*) from tbl_krs where f_jadwal_id = %1").arg(b)), 1);
}

// The two orders lead to different ends on purpose: a registration adds to what it finds, while a
// copy makes the target equal to its source.
void TestKrsCopy::copyAndRegistrationOfTheTargetAtOnce_data()
{
    QTest::addColumn<bool>("copyFirst");
    QTest::addColumn<QString>("after");  // the target's classes afterwards
    // The copy holds both students: the registration waits and adds its class to the copied ones.
    QTest::newRow("the copy, then a registration of the target") << true << "TIF4101 A,TIF4103 A,TIF4105 A";
    // The registration holds the target: the copy waits and then drops the class it added.
    QTest::newRow("a registration of the target, then the copy") << false << "TIF4101 A,TIF4105 A";
}

// The copy of 202601002's KRS to 202601003 while another workstation registers 202601003 in
// TIF4103 A, one held in its transaction until the other waits: the target ends as the two one
// after the other leave his twin 202601005, classes and UKV bill alike.
void TestKrsCopy::copyAndRegistrationOfTheTargetAtOnce()
{
    QFETCH(bool, copyFirst);
    QFETCH(QString, after);
    // The twin starts like the target, without classes, so he can serve as the measure of what the
    // same two calls leave when they do not overlap.
    const QString source = QStringLiteral("202601002"), target = QStringLiteral("202601003"),
                  twin = QStringLiteral("202601005");
    const auto copy = [&](const QString &to) {
        return QStringLiteral("select fn_copykrsmhs('%1', '%2', '2026/2027', 1, 1, 'u', 'pc')").arg(source, to);
    };
    const auto registration = [&](const QString &nim) {
        return QStringLiteral("select fn_inputkrsmhs_bypass(f_mahasiswa_id, %1, '2026/2027', 1, 1, 'WS', 'race') from "
                              "tbl_mahasiswa where f_npm = '%2'")
            .arg(jadwal(QStringLiteral("TIF4103")), nim);
    };
    testsupport::RawConnection first(fx.db->name()), second(fx.db->name());
    // Asked for before anything is sent, since a session runs one statement at a time and could
    // not answer once it is waiting.
    const QString secondPid = second.run(QStringLiteral("select pg_backend_pid()"));
    first.run(QStringLiteral("begin"));
    QCOMPARE(first.run(copyFirst ? copy(target) : registration(target)), QString());
    second.send(copyFirst ? registration(target) : copy(target));
    testsupport::waitUntilWaiting([this](const QString &sql) { return q(sql); }, secondPid);
    first.run(QStringLiteral("commit"));
    // Both calls succeed here, in contrast to the race for a seat: the second one is delayed by
    // the lock and then works on what the first left.
    QCOMPARE(second.result(), QString());
    QCOMPARE(classes(target), after);
    // The same two calls in the same order, but each finished before the next begins.
    QCOMPARE(q(copyFirst ? copy(twin) : registration(twin)), QString());
    QCOMPARE(q(copyFirst ? registration(twin) : copy(twin)), QString());
    QCOMPARE(classes(target), classes(twin));
    // The bill is compared too, because matching classes alone would not show a charge that was
    // counted twice or left out.
    QCOMPARE(ukvBill(target), ukvBill(twin));
}

// ---- restore

void TestKrsCopy::restoreBringsBackAnEntryWindowDeletion()
{
    const QString id = krsId(kPaid, QStringLiteral("TIF4105"));
    const QString bill = ukvBill(kPaid);
    auto *e = fx.open<TfrmKRS>();
    SelectColumnComboByKey(e->cmbJurusan, QStringLiteral("1"));
    SelectColumnComboByKey(e->cmbDaftarKelas, QStringLiteral("1"));
    e->cmbDaftarKelasClick();
    e->edtNIM->setText(kPaid);
    e->edtNIMKeyPress(Qt::Key_Return);
    // Delete acts on the current row, so the row is first selected by its KRS id.
    QVERIFY(selectKey(e->Grid, id));
    e->GridKeyDown(Qt::Key_Delete);
    QCOMPARE(krsId(kPaid, QStringLiteral("TIF4105")), QString());
    // Makes the later comparison of the bills worth something: it shows that the deletion did
    // change the amount.
    QVERIFY(ukvBill(kPaid) != bill);

    auto *f = openRestore(kPaid);
    // The deleted list ends with one empty row, hence the empty text after the single course.
    QCOMPARE(columnTexts(f->GridLog, TfrmKRSRestore::LogKodeMk), QStringList({" TIF4105", QString()}));
    QCOMPARE(f->GridLog->colWidth(TfrmKRSRestore::LogId), 0);
    QCOMPARE(f->GridLog->cell(TfrmKRSRestore::LogNo, 2), QStringLiteral("2"));  // the numbered empty row
    f->GridLog->setChecked(TfrmKRSRestore::LogPilih, 1, true);
    f->Button1Click();
    QCOMPARE(fx.recorded(QStringLiteral("confirm")).last(),
             QStringLiteral("Pastikan anda sudah memberi tanda centang pada KRS yang akan di Restore"));
    QCOMPARE(krsId(kPaid, QStringLiteral("TIF4105")), id);
    // The fee is stored in the KRS row itself and has to come back with it.
    QCOMPARE(q("select f_tarifukv::text from tbl_krs where f_krs_id = " + id), QStringLiteral("300000"));
    QCOMPARE(ukvBill(kPaid), bill);
    // Both lists reloaded: the row is current again and no longer among the deleted.
    QVERIFY(rowOfKey(f->Grid, id) > 0);
    QCOMPARE(columnTexts(f->GridLog, TfrmKRSRestore::LogKodeMk), QStringList{QString()});
    // The view lists only deletions that can still be restored, while the log table keeps its
    // entry; the repeated restore below still finds it there.
    QCOMPARE(fx.count("select count(*) from v_krsmhs_log"), 0);
    // Restoring the restored entry changes nothing.
    QCOMPARE(q("select fn_krs_restore(max(f_serialog_id)) from tbl_krs_log"), QString());
    QCOMPARE(fx.count("select count(*) from tbl_krs where f_krs_id = " + id), 1);
    // Searches by class and student instead of by id, so a second row under another id would be
    // found.
    QCOMPARE(fx.count(QStringLiteral("select count(*) from tbl_krs where f_jadwal_id = %1 and f_mahasiswa_id = (select "
                                     "f_mahasiswa_id from tbl_mahasiswa where f_npm = '%2')")
                          .arg(jadwal(QStringLiteral("TIF4105")), kPaid)),
             1);
}

// Checks that a restored row is complete, using a graded row that also has a seat number and an
// attendance mark.
void TestKrsCopy::restoreBringsBackGradesSeatsAndPresence()
{
    // Removed by hand, past the server's refusal of graded rows.
    const QString id = krsId(kPaid, QStringLiteral("TIF4104"));
    // Sets two columns that are not grades, so that a restore which brought back the grades alone
    // would be noticed.
    q("update tbl_krs set f_nodudukuts = 17, f_presensipertemuan_3 = 2 where f_krs_id = " + id);
    const QString whole = QStringLiteral("select concat_ws('|', f_nilaihuruf, f_ujitulis, f_ujilain, f_nilaiuas, "
                                         "f_tarifukv, f_nodudukuts, f_presensipertemuan_3, f_username) from tbl_krs "
                                         "where f_krs_id = ") + id;
    // concat_ws leaves out nulls without a trace, so equal texts before and after could both lack
    // a value; the fixed beginning checked at the end rules that out for the first seven columns.
    const QString before = q(whole);
    // A bare delete is logged as well, since the restore below finds its log entry by the old id.
    q("delete from tbl_krs where f_krs_id = " + id);
    // Its id was taken meanwhile by nothing: it comes back under it.
    QCOMPARE(q("select fn_krs_restore(f_serialog_id) from tbl_krs_log where f_krs_id = " + id), QString());
    QCOMPARE(q(whole), before);
    QVERIFY(before.startsWith(QStringLiteral("A-|78.00|95.00|84.00|300000|17|2|")));
}

// Once the student has registered for the course again, restoring the old entry would give him the
// same course twice in one period. The window must leave things as they are and the server must
// name the course.
void TestKrsCopy::restoreRefusesACourseRegisteredAgain()
{
    const QString id = krsId(kOwing, QStringLiteral("TIF4105"));
    QCOMPARE(q("select fn_deletekrs(" + id + ", 'x')"), QString());
    // Creates a new row with its own id, so the conflict is about the course and not about a
    // reused key.
    registerBypass(kOwing, jadwal(QStringLiteral("TIF4105")));
    const QString name = q("select f_namamk from tbl_matakuliah where f_kodemk = 'TIF4105' and f_kurikulum = 2024");
    auto *f = openRestore(kOwing);
    f->GridLog->setChecked(TfrmKRSRestore::LogPilih, 1, true);
    f->Button1Click();
    // The log holds a single entry at this point, so the call without a condition runs once and
    // yields one answer.
    QCOMPARE(q("select fn_krs_restore(f_serialog_id) from tbl_krs_log"),
             QStringLiteral("MATAKULIAH TIF4105 %1 SUDAH DIAMBIL PADA PERIODE INI").arg(name));
    QCOMPARE(fx.count("select count(*) from tbl_krs k join tbl_matakuliah m using (f_matakuliah_id) where m.f_kodemk "
                      "= 'TIF4105' and k.f_mahasiswa_id = (select f_mahasiswa_id from tbl_mahasiswa where f_npm = "
                      "'202601002')"),
             1);
    // The refused entry stays in the deleted list and can be tried again later.
    QCOMPARE(columnTexts(f->GridLog, TfrmKRSRestore::LogKodeMk), QStringList({" TIF4105", QString()}));
}

// The restore window can also delete from its current list. It has to follow the same rules as
// elsewhere: a graded row is refused, a plain row goes and is logged under the operator.
void TestKrsCopy::restoreWindowDeleteLogsTheUserAndKeepsGradedRows()
{
    auto *f = openRestore(kPaid);
    QCOMPARE(dataRows(f->Grid), 5);  // four rows and the empty one
    QCOMPARE(f->Grid->colWidth(TfrmKRS::kUkvCol), 80);
    const QString graded = krsId(kPaid, QStringLiteral("TIF4104"));
    QVERIFY(selectKey(f->Grid, graded));
    f->GridKeyDown(Qt::Key_Delete);
    QVERIFY(rowOfKey(f->Grid, graded) > 0);  // refused, back with the reload
    // A refusal must not leave a log entry, or the deleted list would offer a row that still
    // exists.
    QCOMPARE(logCount(kPaid), 0);
    const QString plain = krsId(kPaid, QStringLiteral("TIF4103"));
    QVERIFY(selectKey(f->Grid, plain));
    f->GridKeyDown(Qt::Key_Delete);
    QCOMPARE(rowOfKey(f->Grid, plain), -1);
    QCOMPARE(q("select f_userhapus from tbl_krs_log where f_krs_id = " + plain), QStringLiteral("supervisor"));
    // The deleted list shows it from the next load on.
    QCOMPARE(dataRows(f->GridLog), 1);
    f->btnBrowseClick();
    QCOMPARE(columnTexts(f->GridLog, TfrmKRSRestore::LogKodeMk), QStringList({" TIF4103", QString()}));
    // Both deletions asked first, the refused one too, so the grade is checked after the question.
    QCOMPARE(fx.recorded(QStringLiteral("confirm")).size(), 2);
}

void TestKrsCopy::restoreCancelReloadsAndClearsTicks()
{
    QCOMPARE(q("select fn_deletekrs(" + krsId(kPaid, QStringLiteral("TIF4103")) + ", 'x')"), QString());
    auto *f = openRestore(kPaid);
    f->GridLog->setChecked(TfrmKRSRestore::LogPilih, 1, true);
    // Deleted behind the open window's back, so the list on the screen is now out of date.
    q("select fn_deletekrs(" + krsId(kPaid, QStringLiteral("TIF4105")) + ", 'x')");
    fx.dialogs->confirmAnswers.enqueue(false);
    f->Button1Click();
    QCOMPARE(fx.count("select count(*) from v_krsmhs_log"), 2);
    // The second course could only get here by a reload, which shows that a refused question still
    // refreshes the list.
    QCOMPARE(columnTexts(f->GridLog, TfrmKRSRestore::LogKodeMk), QStringList({" TIF4103", " TIF4105", QString()}));
    QVERIFY(!f->GridLog->isChecked(TfrmKRSRestore::LogPilih, 1));
    // Four classes less two deleted leaves two, plus the empty row.
    QCOMPARE(dataRows(f->Grid), 3);
}

// The programme chosen in the window limits the NIM search. A failed search must not disturb the
// student already shown, while a change of programme empties just the current list.
void TestKrsCopy::restoreFindsStudentsOfTheChosenProgrammeOnly()
{
    auto *f = openRestore(kPaid);
    const QString shown = f->StudentId();
    QVERIFY(!shown.isEmpty());
    // openRestore picks programme 1, so a student of any other programme lies outside the filter.
    const QString other = q("select f_mahasiswa_id::text from tbl_mahasiswa where f_progdi_id <> 1 order by f_npm "
                            "limit 1");
    f->edtNIM->setText(q("select f_npm from tbl_mahasiswa where f_mahasiswa_id = " + other));
    f->edtNIMKeyPress(Qt::Key_Return);
    QCOMPARE(fx.dialogs->messages().size(), 1);
    QVERIFY(fx.dialogs->messages().first().endsWith(QStringLiteral("PERIKSA FILTER JURUSAN  ...  ")));
    QCOMPARE(f->StudentId(), shown);  // the earlier student stays
    // Another programme keeps the student and the deleted list but empties the current one.
    f->cmbJurusanClick();
    // Not even the numbered empty row is left, unlike after loading a student.
    QCOMPARE(dataRows(f->Grid), 0);
    QCOMPARE(f->StudentId(), shown);
}

void TestKrsCopy::restorePicture()
{
    QCOMPARE(q("select fn_deletekrs(" + krsId(kPaid, QStringLiteral("TIF4103")) + ", 'x')"), QString());
    auto *f = openRestore(kPaid);
    // One deleted course and the empty row, so the picture shows a filled list.
    QCOMPARE(dataRows(f->GridLog), 2);
    QVERIFY(!f->edtNama->text().isEmpty());
    // A fixed size keeps the pictures comparable from run to run.
    f->resize(1500, 900);
    // grab paints the form into a pixmap even though it was not shown here.
    const QImage shot = f->grab().toImage();
    QVERIFY(!shot.isNull());
    QVERIFY(testsupport::saveShot(shot, QStringLiteral("krs_restore.png")));
}

// Supplies main with a QApplication, which the windows need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestKrsCopy)
#include "test_krscopy.moc"
