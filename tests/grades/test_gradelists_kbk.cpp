// The KBK grade-list window: the payment filter's students and letter counts, a joint host's
// members, the batch print of ticked classes with a lecturer and the double-click preview.

#include "core/fillers.h"
#include "core/session.h"
#include "grades/registerforms.h"
#include "grades/unitCetakNilaiUjianKBK.h"
#include "platform/columncombo.h"
#include "platform/dataset.h"
#include "platform/report.h"
#include "platform/stringgrid.h"
#include "tests/grades/gradesfixture.h"
#include "tests/support/recordingprinter.h"
#include "tests/support/shots.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace test_gradelists_kbk_ns {
using namespace gradetest;

// Drives the two grade-list windows against a fixture database and checks what they list, snapshot
// and print. init builds one class of seven students with known letters and debts; openList or
// openOld then picks programme, class list and period and browses. A test that looks at one list
// sets PrintRow first, because PrepareReportData works on that row to fill RsReport,
// ParticipantCount and Letters, and PrintGradeList comes last. The session globals are set again
// before each test row, so nothing a test changes there carries over.
class TestGradeListsKbk : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this once before the first init, so the grades forms are registered before any
    // window is opened.
    void initTestCase() { RegisterGradesForms(); }
    void init();
    // A failing QCOMPARE or QVERIFY returns from the test at once, but Qt Test still calls
    // cleanup, so the teardown belongs here and not at the end of a test.
    void cleanup() { fx.tearDown(); }

    void filter_data();
    void filter();
    void classListHoldsThePeriodsClasses_data();
    void classListHoldsThePeriodsClasses();
    void batchPrintsTickedClassesWithLecturerOnly();
    void oldFormatUtsListHasTheMidTermMarkOnly();
    void oldFormatUasListMatchesReference();
    void kbkListMatchesReference();

private:
    // Opens the KBK window browsed for one programme; "0" lists the joint hosts' programme, "1"
    // that of the fixture class. The handlers are called directly, in the order a user would
    // click: class list, then year and semester, then browse, which fills the grid from the
    // finished selection.
    TfrmCetakNilaiUjianKBK *openList(const QString &progdi)
    {
        auto *w = fx.open<TfrmCetakNilaiUjianKBK>();
        w->resize(1200, 500);
        SelectColumnComboByKey(w->cmbJurusan, progdi);
        SelectColumnComboByKey(w->cmbDaftarKelas, QStringLiteral("1"));
        w->cmbDaftarKelasClick();
        SelectComboByText(w->cmbThakad, kThakad);
        SelectColumnComboByKey(w->cmbSemester, QStringLiteral("1"));
        w->cmbPerkuliahan->setCurrentIndex(0);
        w->btnBrowseClick();
        return w;
    }
    // The same steps for the old-format window, fixed to programme 1, plus the exam kind. Kinds
    // count from 1 and combo entries from 0, so kind 1 (UTS) is entry 0 and kind 2 (UAS) is entry
    // 1.
    TfrmCetakNilaiUjian *openOld(int examKind)
    {
        auto *w = fx.open<TfrmCetakNilaiUjian>();
        SelectColumnComboByKey(w->cmbJurusan, QStringLiteral("1"));
        SelectColumnComboByKey(w->cmbDaftarKelas, QStringLiteral("1"));
        w->cmbDaftarKelasClick();
        SelectComboByText(w->cmbThakad, kThakad);
        SelectColumnComboByKey(w->cmbSemester, QStringLiteral("1"));
        w->cmbPerkuliahan->setCurrentIndex(0);
        w->cmbLaporan->setCurrentIndex(examKind - 1);
        w->btnBrowseClick();
        return w;
    }
    // Enrolment ids of the fixture class in order of student number; the tests name a student by
    // index here, so the order by f_npm in init matters.
    QStringList m_krs;
    RefdataFixture fx;
    // Receives the snapshot files; the directory goes away with the test object.
    QTemporaryDir m_cds;
};

void TestGradeListsKbk::init()
{
    fx.setUp();
    findClasses(fx);
    gUserName = QStringLiteral("supervisor");
    gCdsDir = m_cds.path() + '/';
    gReportDir = QStringLiteral(RUV_TEST_SOURCE_DIR "/../../report/");
    // The ids come back as one comma-joined text and are split into a list. The code below indexes
    // up to m_krs[3], so the class must have at least four enrolments.
    m_krs = fx.scalar(QStringLiteral("select string_agg(f_krs_id::text, ',' order by f_npm) from v_krsmhs where "
                                     "f_jadwal_id = ") + kJadwal).split(',');
    // Seven students: A-, A, B+, no letter, then three more without; the second and fourth owe.
    const QStringList letters = {"A-", "A", "B+"};
    // Gives the first three students their letters; the other four keep an empty one, which counts
    // as a participant but under no letter.
    for (int i = 0; i < letters.size(); ++i)
        fx.db->exec(QStringLiteral("update tbl_krs set f_nilaihuruf = '%1' where f_krs_id = %2").arg(letters[i], m_krs[i]));
    // Clears whatever the class's students still owed, so that the two debts inserted next are the
    // only ones and the paid and unpaid counts are known.
    fx.db->exec(QStringLiteral("delete from tbl_keuangan where f_statuslunas = 0 and f_mahasiswa_id in (select "
                               "f_mahasiswa_id from tbl_krs where f_jadwal_id = %1)").arg(kJadwal));
    // Indexes 1 and 3 are the second student, who has an A, and the fourth, who has no letter.
    // Year, semester and lecture kind are copied from the enrolment, so the debt falls in the
    // period of the class.
    for (int i : {1, 3})
        fx.db->exec(QStringLiteral("insert into tbl_keuangan (f_jeniskeuangan_id, f_mahasiswa_id, f_thakad, f_semester, "
                                   "f_perkuliahan, f_tahap, f_nilaisaldo) select 1, f_mahasiswa_id, f_thakad, f_semester, "
                                   "f_perkuliahan, 7, 500000 from tbl_krs where f_krs_id = %1").arg(m_krs[i]));
}

void TestGradeListsKbk::filter_data()
{
    QTest::addColumn<bool>("joint");
    QTest::addColumn<int>("filter");
    QTest::addColumn<int>("peserta");
    QTest::addColumn<QList<int>>("counts");
    // Both rounds expect the same numbers: a host's list must hold its member's students just as
    // the class's own list does. This function runs before init, so it must not touch the
    // database.
    for (bool joint : {false, true}) {
        const char *const kind = joint ? "joint host, " : "own class, ";
        // With everyone, A- and A share the first count and B+ is the second: 2 and 1 of seven
        // students. The four without a letter appear in none of the five.
        QTest::newRow(QByteArray(kind).append("everyone").constData()) << joint << 0 << 7 << QList<int>{2, 1, 0, 0, 0};
        // Leaving out the two who owe removes the A and one student without a letter: 5
        // participants, counts 1 and 1.
        QTest::newRow(QByteArray(kind).append("paid").constData()) << joint << 1 << 5 << QList<int>{1, 1, 0, 0, 0};
        // The two who owe are the A and one without a letter, so one letter is counted for 2
        // participants.
        QTest::newRow(QByteArray(kind).append("unpaid").constData()) << joint << 2 << 2 << QList<int>{1, 0, 0, 0, 0};
    }
}

void TestGradeListsKbk::filter()
{
    QFETCH(bool, joint);
    QFETCH(int, filter);
    QFETCH(int, peserta);
    QFETCH(QList<int>, counts);
    QString jadwal = kJadwal;
    // Turns the fixture class into a member and looks for the host's row instead. This must happen
    // before the window is opened, since browsing reads the classes.
    if (joint) {
        fx.db->exec(QStringLiteral("update tbl_jadwal set f_jadwalgabungan_id = %1 where f_jadwal_id = %2").arg(kJointHost, kJadwal));
        jadwal = kJointHost;
    }
    auto *w = openList(joint ? QStringLiteral("0") : QStringLiteral("1"));
    const int row = rowOfKey(w->Grid, jadwal);
    // Row 0 is the header and a missing key gives -1, so a row above 0 means the class is listed.
    QVERIFY(row > 0);
    w->cmbFilter->setCurrentIndex(filter);
    // The filter and the row are both set before PrepareReportData, which takes its students from
    // them.
    w->PrintRow = row;
    w->PrepareReportData();
    QCOMPARE(w->ParticipantCount, peserta);
    // Copied into a QList so that a mismatch can be compared with the expected row as one value.
    QCOMPARE(QList<int>(w->Letters.count.begin(), w->Letters.count.end()), counts);
    // The unpaid marked in the snapshot's third column.
    const int paidCol = w->RsReport->fieldIndex(QStringLiteral("fn_statuslunasmhs"));
    QVERIFY(paidCol >= 0);
    int unpaid = 0;
    for (int r = 0; r < w->RsReport->rowCount(); ++r)
        unpaid += w->RsReport->text(r, paidCol) == QLatin1String("*");
    // The paid list must carry no star. Everyone and unpaid both hold the two who owe, so both
    // show 2.
    QCOMPARE(unpaid, filter == 1 ? 0 : 2);
}

void TestGradeListsKbk::classListHoldsThePeriodsClasses_data()
{
    QTest::addColumn<bool>("kbk");
    QTest::addColumn<bool>("curriculum2006");
    QTest::newRow("KBK list: curriculum 2007 on") << true << false;
    QTest::newRow("old list: every curriculum") << false << true;
}

void TestGradeListsKbk::classListHoldsThePeriodsClasses()
{
    QFETCH(bool, kbk);
    QFETCH(bool, curriculum2006);
    // Of the period's classes: one of curriculum 2007, one of 2006; one class moved to the
    // even semester of the same year.
    const QString at2007 = classOf(fx, QStringLiteral("TIF1101"), QStringLiteral("A"), QStringLiteral("2016"));
    const QString at2006 = classOf(fx, QStringLiteral("TIF2304"), QStringLiteral("A"), QStringLiteral("2020"));
    const QString even = classOf(fx, QStringLiteral("TIF2101"), QStringLiteral("B"), QStringLiteral("2020"));
    // The two years must exist before courses are given them; on conflict do nothing covers a
    // database that already has them.
    fx.db->exec(QStringLiteral("insert into tbl_kurikulum (f_kurikulum) values (2006), (2007) on conflict do nothing"));
    fx.db->exec(QStringLiteral("update tbl_matakuliah set f_kurikulum = 2007 where f_matakuliah_id = (select "
                               "f_matakuliah_id from tbl_jadwal where f_jadwal_id = %1)").arg(at2007));
    fx.db->exec(QStringLiteral("update tbl_matakuliah set f_kurikulum = 2006 where f_matakuliah_id = (select "
                               "f_matakuliah_id from tbl_jadwal where f_jadwal_id = %1)").arg(at2006));
    // Moved before the count below is taken; otherwise the expected number would include a class
    // the window must leave out.
    fx.db->exec(QStringLiteral("update tbl_jadwal set f_semester = 2 where f_jadwal_id = ") + even);
    // Counts with the same programme, class list, year, semester and lecture kind that the open
    // helpers select. The curriculum belongs to the course, so the "minus one" below holds only
    // while a single counted class uses the 2006 course.
    const int odd = fx.scalar(QStringLiteral("select count(*) from tbl_jadwal where f_progdi_id = 1 and "
                                             "f_daftarkelas_id = 1 and f_thakad = '%1' and f_semester = 1 and "
                                             "f_perkuliahan = 1").arg(kThakad)).toInt();
    // More than three classes make sure that the lists have others besides the ones changed here.
    QVERIFY(odd > 3);
    // Both branches fit this pointer because the old window derives from the KBK one, so the
    // checks below serve both.
    TfrmCetakNilaiUjianKBK *w = kbk ? openList(QStringLiteral("1")) : openOld(1);
    const plat::StringGrid *grid = w->Grid;
    // The KBK list is one short, the 2006 class; the old list has the full count.
    QCOMPARE(dataRows(grid), odd - (curriculum2006 ? 0 : 1));
    QVERIFY(rowOfKey(grid, at2007) > 0);
    QCOMPARE(rowOfKey(grid, at2006) > 0, curriculum2006);
    QCOMPARE(rowOfKey(grid, even), -1);
}

void TestGradeListsKbk::batchPrintsTickedClassesWithLecturerOnly()
{
    testsupport::RecordingPrinter printer;
    // The fixture's students move to a class of the same course without a lecturer; TIF4314
    // class E has the demo lecturer.
    const QString untaught = fx.scalar(QStringLiteral(
        "insert into tbl_jadwal (f_matakuliah_id, f_progdi_id, f_daftarkelas_id, f_thakad, f_semester, f_perkuliahan, "
        "f_kelas) select f_matakuliah_id, f_progdi_id, f_daftarkelas_id, f_thakad, f_semester, f_perkuliahan, 'X' from "
        "tbl_jadwal where f_jadwal_id = %1 returning f_jadwal_id").arg(kJadwal));
    // The seven enrolments move with their letters and debts, so the class without a lecturer has
    // students to list and is skipped for its missing lecturer, not for being empty.
    fx.db->exec(QStringLiteral("update tbl_krs set f_jadwal_id = %1 where f_jadwal_id = %2").arg(untaught, kJadwal));
    auto *w = openList(QStringLiteral("1"));
    const QString taught = kJadwal4314;
    const int noLecturer = rowOfKey(w->Grid, untaught);
    const int withLecturer = rowOfKey(w->Grid, taught);
    QVERIFY(noLecturer > 0 && withLecturer > 0);
    // Makes sure the precondition holds in the grid itself: the lecturer cell of the new class is
    // blank.
    QVERIFY(w->Grid->cell(TfrmCetakNilaiUjianKBK::ColDosen, noLecturer).trimmed().isEmpty());
    QVERIFY(w->btnCetak->isEnabled());
    w->Grid->setChecked(TfrmCetakNilaiUjianKBK::ColPrint, noLecturer, true);
    w->Grid->setChecked(TfrmCetakNilaiUjianKBK::ColPrint, withLecturer, true);
    // One refusal is queued. It answers the first click, which must print nothing; the second
    // click finds the queue empty and goes ahead.
    fx.dialogs->confirmAnswers.enqueue(false);
    w->btnCetakClick();
    QCOMPARE(printer.jobs.size(), 0);
    w->btnCetakClick();
    QCOMPARE(fx.dialogs->errors(), QStringList());
    QCOMPARE(fx.recorded(QStringLiteral("confirm")).last(), TfrmCetakNilaiUjianKBK::kAskPrint);
    // Two classes are ticked but one job comes out, and its pages carry the course code of the
    // class with a lecturer.
    QCOMPARE(printer.jobs.size(), 1);
    QVERIFY(printer.jobs.first().pageTexts.join('\n').contains(QStringLiteral("TIF4314")));
    QCOMPARE(w->PrintRow, withLecturer);
    // A double-click previews the class without a lecturer all the same.
    w->GridDblClick(noLecturer);
    QCOMPARE(fx.dialogs->errors(), QStringList());
    QCOMPARE(w->PrintRow, noLecturer);
    QCOMPARE(w->ParticipantCount, 7);
    // The variable a carries the first letter count, A- and A together, which moved along with the
    // enrolments.
    QCOMPARE(w->frReport1->variable(QStringLiteral("a")).toString(), QStringLiteral("2"));
    // Still the one job from the batch: the preview sends nothing to the printer.
    QCOMPARE(printer.jobs.size(), 1);
    // The window with its classes, for the record.
    if (!testsupport::shotDir().isEmpty()) {
        w->show();
        // Lets pending show and paint events run before the window is grabbed.
        QCoreApplication::processEvents();
        QVERIFY(testsupport::saveShot(w->grab(), QStringLiteral("kbk-grade-lists.png")));
    }
}

void TestGradeListsKbk::oldFormatUtsListHasTheMidTermMarkOnly()
{
    fx.db->exec(QStringLiteral("update tbl_krs set f_nilaiuts = 71 where f_krs_id = ") + m_krs[0]);
    auto *w = openOld(1);
    // isHidden reports whether the box itself was hidden; isVisible would also be false while a
    // parent window is not shown.
    QVERIFY(!w->cmbLaporan->isHidden());
    const int row = rowOfKey(w->Grid, kJadwal);
    QVERIFY(row > 0);
    w->PrintRow = row;
    w->PrepareReportData();
    w->PrintGradeList(true);
    QCOMPARE(fx.dialogs->errors(), QStringList());
    QCOMPARE(gCdsFile, QStringLiteral("rptDPMKUjianMHS.cds"));
    QCOMPARE(gReportFile, QStringLiteral("rptDaftarNilaiUTS.frf"));
    // The snapshot for this exam has the mid-term column and lacks the letter column; fieldIndex
    // gives -1 for a missing field.
    QCOMPARE(w->RsReport->fieldIndex(QStringLiteral("f_nilaiuts")) >= 0, true);
    QCOMPARE(w->RsReport->fieldIndex(QStringLiteral("f_nilaihuruf")), -1);
    QCOMPARE(w->ParticipantCount, 7);
    // Letter counts and weights have no place on the mid-term list, so these report variables must
    // stay unset; the name is the failure message.
    for (const char *name : {"a", "kuliah", "uts", "ujitulis"})
        QVERIFY2(!w->frReport1->variable(QLatin1String(name)).isValid(), name);
    // Another exam kind empties the list until the next browse.
    w->cmbLaporan->setCurrentIndex(1);
    // The handler is called directly after the change of kind. With no data rows and the print
    // button off, a list browsed for one exam cannot be printed as another.
    w->cmbJurusanClick();
    QCOMPARE(dataRows(w->Grid), 0);
    QVERIFY(!w->btnCetak->isEnabled());
}

void TestGradeListsKbk::oldFormatUasListMatchesReference()
{
    // Creates the class's weights row if it has none; without it the update that follows would
    // change nothing.
    fx.db->exec(QStringLiteral("select fn_cekbobotnilai(%1)").arg(kJadwal));
    // The four weights total 100, which the server needs before it gives a final mark.
    fx.db->exec(QStringLiteral("update tbl_bobotnilai set f_jumlahkehadiran = 14, f_bobotabsen = 10, f_bobottugas = 20, "
                               "f_bobotuts = 30, f_bobotuas = 40 where f_jadwal_id = ") + kJadwal);
    // The arguments are attendance, assignments, mid-term and final. 14 of 14 meetings give 10,
    // then 16 + 21 + 36, for a mark of 83.
    fx.db->exec(QStringLiteral("select fn_prosesinputnilai(%1, 14, 80, 70, 90, 0, 'x', 'y')").arg(m_krs[0]));
    // 12/14 x 10 + 14 + 19.5 + 30 gives 72.07. The other five students stay without marks, so the
    // list shows both cases.
    fx.db->exec(QStringLiteral("select fn_prosesinputnilai(%1, 12, 70, 65, 75, 0, 'x', 'y')").arg(m_krs[4]));
    auto *w = openOld(2);
    w->PrintRow = rowOfKey(w->Grid, kJadwal);
    w->PrepareReportData();
    w->PrintGradeList(true);
    QCOMPARE(fx.dialogs->errors(), QStringList());
    QCOMPARE(gReportFile, QStringLiteral("rptDaftarNilaiUAS.frf"));
    // This is the weight of the final exam set above, not a mark.
    QCOMPARE(w->frReport1->variable(QStringLiteral("uas")).toString(), QStringLiteral("40"));
    // The report prints a date such as "05 Jan 2026". It is replaced by a fixed text before
    // comparing, as the reference would otherwise match on one day only.
    compareWithReference(w->frReport1, QRegularExpression(QStringLiteral("\\d\\d \\S{3} \\d{4}")),
                         QStringLiteral("<DATE>"), QStringLiteral("rptDaftarNilaiUAS-format-lama.txt"));
}

void TestGradeListsKbk::kbkListMatchesReference()
{
    // The fixture's class: A-, A, B+ and four without a letter, the second and fourth owing.
    auto *w = openList(QStringLiteral("1"));
    w->PrintRow = rowOfKey(w->Grid, kJadwal);
    // A class missing from the grid would give -1, and the report would then be prepared for no
    // class.
    QVERIFY(w->PrintRow > 0);
    w->PrepareReportData();
    w->PrintGradeList(true);
    QCOMPARE(fx.dialogs->errors(), QStringList());
    QCOMPARE(gReportFile, QStringLiteral("rptDaftarNilaiKBK.frf"));
    compareWithReference(w->frReport1, QRegularExpression(QStringLiteral("\\d\\d \\S{3} \\d{4}")),
                         QStringLiteral("<DATE>"), QStringLiteral("rptDaftarNilaiKBK.txt"));
}

QTEST_MAIN(TestGradeListsKbk)

} // namespace test_gradelists_kbk_ns

#include "test_gradelists_kbk.moc"
