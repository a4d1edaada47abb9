// The exam attendance lists (paid, unpaid, mixed) against the real database with the scripted
// dialogs and the recording printer: the payment filter, the room's slice and its numbering, a
// joint host's members, the final list's weights; the exam timetable monitor with its grid and
// navigator; the printed timetable.

#include "exams/registerforms.h"
#include "exams/unitDPMKUjian.h"
#include "exams/unitDPMKUjianLunas.h"
#include "exams/unitDPMKUjianLunasTL.h"
#include "exams/unitJadwalUjianBrowse.h"
#include "exams/unitJadwalUjianMonitor.h"
#include "exams/unitReportJadwalUjian.h"
#include "platform/columncombo.h"
#include "platform/datagrid.h"
#include "platform/guard.h"
#include "tests/exams/examprintfixture.h"
#include "tests/support/gridinput.h"
#include "tests/support/recordingprinter.h"

#include <QMenu>
#include <QRadioButton>

// Drives the exam attendance lists, the exam monitor and the printed timetable the way an operator
// does, and checks the grid and the printed text. Each list test first builds a class list with
// classes, students and exam rooms through the fixture. Then openList sets the selectors and
// browses, printRoom ticks one room and captures its pages, and nims pulls the student numbers out
// of them. The data must be in the database before the browse, because the grid holds only what
// the last browse loaded.
class TestExamPrintLists : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { RegisterExamsForms(); }
    // QtTest runs init and cleanup around every data row, not just around every function, so the
    // five rows of slices call setUp and tearDown five times.
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    void paymentFilter_data();
    void paymentFilter();
    void slices_data();
    void slices();
    void jointHostListsItsMembersStudents();
    void choicesThatEmptyTheGrid();
    void finalListCarriesTheWeights();
    void monitorListsEveryRoomOfTheClassList();
    void printedTimetableByRoom();

private:
    // kind uses the numbers of the paymentFilter table: 0 opens the paid list, 1 the unpaid one
    // and any other value the mixed one. The window comes back already browsed, so a caller that
    // adds rooms later has to browse again.
    TExamAttendanceWindow *openList(int kind, const QString &list, const QString &progdi = QStringLiteral("TI"),
                                    int jenis = 1)
    {
        TExamAttendanceWindow *w = nullptr;
        if (kind == 0)
            w = f.open<TfrmDPMKUjianLunas>();
        else if (kind == 1)
            w = f.open<TfrmDPMKUjianLunasTL>();
        else
            w = f.open<TfrmDPMKUjian>();
        w->cmbJurusan->selectByKey(0, f.progdiId(progdi));
        w->cmbDaftarKelas->selectByKey(0, list);
        // Runs once programme and class list are both selected, and before choosePeriodOfList, so
        // the period that counts for the browse is the class list's own.
        plat::runGuarded([&] { w->cmbDaftarKelasClick(); });
        f.choosePeriodOfList(list, w->cmbThakad, w->cmbSemester, w->cmbPerkuliahan);
        // jenis counts from 1 and the combo from 0: the mid-term list, 1, is index 0 and the final
        // list, 2, is index 1.
        w->cmbLaporan->setCurrentIndex(jenis - 1);
        plat::runGuarded([&] { w->btnBrowseClick(); });
        return w;
    }
    // Finds a room by its database id rather than by its position, so the grid's sort order does
    // not matter. Row 0 is the heading, so a hit is at least 1, and -1 means the room is not
    // listed.
    int roomRow(TExamAttendanceWindow *w, const QString &roomRowId)
    {
        for (int r = 1; r < w->Grid->rowCount(); ++r)
            if (w->Grid->cell(DpmkCol::JadwalUjianRuangId, r) == roomRowId)
                return r;
        return -1;
    }
    // Ticks only this room, by a click on its box, and prints the batch; the printed pages' text
    // ("" when nothing printed).
    QString printRoom(TExamAttendanceWindow *w, const QString &roomRowId)
    {
        // Must exist before the print call and outlive the reading of its jobs, hence its place at
        // the top of the method.
        testsupport::RecordingPrinter printer;
        // Clears the ticks before setting one, so that rows ticked earlier do not join the batch.
        w->Grid->setAllChecked(DpmkCol::Print, false);
        const int row = roomRow(w, roomRowId);
        if (row < 0)
            return QStringLiteral("<no row>");
        // The tick is made as input to the grid, so the window has to be on screen first. The
        // conditions run in this order: exposed, clicked, then really ticked. The marker texts
        // keep a failed preparation apart from "", which means that nothing was printed.
        w->show();
        if (!QTest::qWaitForWindowExposed(w) || !gridinput::tickCell(w->Grid, DpmkCol::Print, row)
            || !w->Grid->isChecked(DpmkCol::Print, row))
            return QStringLiteral("<not ticked>");
        plat::runGuarded([&] { w->CetakDPMKUjian1Click(); });
        // Takes the last job only. The form feed between pages is not a word character, so a
        // student number at a page's edge still matches in nims.
        return printer.jobs.isEmpty() ? QString() : printer.jobs.last().pageTexts.join('\f');
    }
    // Returns the student numbers in the order they are printed, repeats included, so comparing
    // lists checks the order too. The pattern wants one capital and exactly three digits as a
    // whole word: N001 matches, while the course code TIF2101, the room R.101 and the name MHS
    // M-001 do not.
    static QStringList nims(const QString &text)
    {
        QStringList out;
        static const QRegularExpression nim(QStringLiteral("\\b([A-Z]\\d{3})\\b"));
        for (auto it = nim.globalMatch(text); it.hasNext();)
            out << it.next().captured(1);
        return out;
    }

    ExamPrintFixture f;
};

// The paid and unpaid lists are not complements. N004 owes but has the dispensation, so he is in
// both, and 3 + 4 makes 7 entries for 6 students.
void TestExamPrintLists::paymentFilter_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("kept");
    QTest::addColumn<QString>("peserta");
    // N001 and N002 owe (the first row and a run), N003 paid, N004 owes with the KRS
    // dispensation, N005 paid with it, N006 owes.
    QTest::newRow("paid") << 0 << QStringList{"N003", "N004", "N005"} << "3 / 6 MHS";
    // N005 has the dispensation too but has paid, and he is left out here: the dispensation alone
    // does not put a student on the unpaid list.
    QTest::newRow("unpaid") << 1 << QStringList{"N001", "N002", "N004", "N006"} << "4 / 6 MHS";
    QTest::newRow("mixed") << 2 << QStringList{"N001", "N002", "N003", "N004", "N005", "N006"} << "6 / 6 MHS";
}

void TestExamPrintLists::paymentFilter()
{
    QFETCH(int, kind);
    QFETCH(QStringList, kept);
    QFETCH(QString, peserta);
    const QString list = f.newClassList();
    const QString jadwal = f.classIn(list, "TI", "TIF2101");
    const QStringList ids = f.students(jadwal, 6);
    // Positions count from 0, so these are N001, N002, N004 and N006.
    for (int i : {0, 1, 3, 5})
        f.owe(ids[i], jadwal);
    // Code 6 is the dispensation the table speaks of, given to N004, who owes, and N005, who has
    // paid.
    for (int i : {3, 4})
        f.setCode(ids[i], jadwal, 6);
    // A room is written as its name, a colon and its seat range. The returned ids follow the order
    // of the rooms given, so rooms[0] is R.101.
    const QStringList rooms = f.slot(jadwal, {"R.101:1-6"});
    auto *w = openList(kind, list);
    QCOMPARE(f.dialogs->errors(), QStringList());
    QVERIFY(w->btnCetak->isEnabled());
    // The loaded list's columns are their content plus 20 pixels.
    QList<int> widths;
    for (int c = 0; c < w->Grid->colCount(); ++c)
        widths << w->Grid->colWidth(c);
    // Sizing again with the same margin must change no width, which shows that the browse had
    // already sized the columns this way.
    w->Grid->autoSizeColumns(20);
    for (int c = 0; c < w->Grid->colCount(); ++c)
        QCOMPARE(w->Grid->colWidth(c), widths[c]);
    const QString text = printRoom(w, rooms[0]);
    QCOMPARE(nims(text), kept);
    // The first number counts the students printed, the second the whole class: the paid list
    // gives "3 / 6 MHS". It is checked as a report variable and again in the printed text.
    QCOMPARE(w->frReport1->variable("peserta").toString(), peserta);
    QVERIFY2(text.contains(peserta), qPrintable(text));
    // Nothing is written: the filter works on the snapshot only.
    QCOMPARE(f.count("select count(*) from tbl_krs where f_jadwal_id = " + jadwal), 6);
}

// numbering is the index in the numbering combo, 0 by number and 1 by attendance. nourut is the
// offset added to the printed line numbers, so the first line shows nourut + 1.
void TestExamPrintLists::slices_data()
{
    QTest::addColumn<QString>("range");
    QTest::addColumn<int>("numbering");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("nourut");
    QTest::newRow("11..20") << "11-20" << 0 << "N011" << "N020" << 10 << 0;
    // The range runs past the class: seats 31 to 40 of 35 students leave N031 to N035, five lines
    // and no blank ones counted.
    QTest::newRow("31..40 of 35") << "31-40" << 0 << "N031" << "N035" << 5 << 0;
    // By attendance the numbering goes on from the rooms before: a range from 21 gives offset 20
    // and a first line numbered 21. The next row has the same range by number and starts at 1.
    QTest::newRow("by attendance from 21") << "21-25" << 1 << "N021" << "N025" << 5 << 20;
    QTest::newRow("by number from 21") << "21-25" << 0 << "N021" << "N025" << 5 << 0;
    // A range that ends before it starts holds no student, so first and last stay empty and are
    // not compared.
    QTest::newRow("backwards") << "9-5" << 0 << "" << "" << 0 << 0;
}

void TestExamPrintLists::slices()
{
    QFETCH(QString, range);
    QFETCH(int, numbering);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(int, count);
    QFETCH(int, nourut);
    const QString list = f.newClassList();
    const QString jadwal = f.classIn(list, "TI", "TIF2101");
    f.students(jadwal, 35);
    const QStringList rooms = f.slot(jadwal, {"R.101:" + range});
    auto *w = openList(2, list);
    // Set from code after the browse: Qt emits activated only for a person's choice, and it is
    // that signal which would drop the grid's rows.
    w->cmbNoUrut->setCurrentIndex(numbering);
    const QString text = printRoom(w, rooms[0]);
    QCOMPARE(f.dialogs->errors(), QStringList());
    const QStringList listed = nims(text);
    QCOMPARE(listed.size(), count);
    if (count > 0) {
        QCOMPARE(listed.first(), first);
        QCOMPARE(listed.last(), last);
        // The first line's number follows "nourut".
        const QRegularExpression line(QStringLiteral("(\\d+)\\s+") + first);
        // Reads the digits printed just before the first student number, so offset 20 must show as
        // 21.
        QCOMPARE(line.match(text).captured(1).toInt(), nourut + 1);
    } else {
        QVERIFY2(!text.isEmpty(), "an empty slice still prints");
    }
    QCOMPARE(w->frReport1->variable("nourut").toInt(), nourut);
    // The total stays at 35 whatever the slice, so the backwards range gives "0 / 35 MHS".
    QCOMPARE(w->frReport1->variable("peserta").toString(), QString::number(count) + " / 35 MHS");
}

// A joint host's students are enrolled in its member classes, here two in each of two programmes.
// The room hangs on the host, and its seats 1 to 4 run over the members' students taken together.
void TestExamPrintLists::jointHostListsItsMembersStudents()
{
    const QString host = f.schedule("00", "UMU101", 2020, "A");
    const QString list = f.scalar("select f_daftarkelas_id from tbl_jadwal where f_jadwal_id = " + host);
    const QString ti = f.addJointMember(host, f.schedule("TI", "TIF2101", 2020, "A"));
    const QString mn = f.addJointMember(host, f.schedule("MN", "MNJ2101", 2020, "A"));
    const QStringList a = f.students(ti, 2, "T");
    const QStringList b = f.students(mn, 2, "M");
    // The debt is booked against the member class and not the host, so the mark on M001 has to
    // come from the member's own status.
    f.owe(b[0], mn);
    // Removes the exam slots the host already has, leaving AULA-E as its only room.
    f.db->exec("delete from tbl_jadwalujian where f_jadwal_id = " + host);
    const QStringList rooms = f.slot(host, {"AULA-E:1-4"});
    auto *w = openList(2, list, "00");
    QVERIFY(roomRow(w, rooms[0]) > 0);
    const QString text = printRoom(w, rooms[0]);
    // Every member's students by NIM; the owing one marked with his member's status.
    QCOMPARE(nims(text), (QStringList{"M001", "M002", "T001", "T002"}));
    QVERIFY2(text.contains(QRegularExpression("MHS M-001\\s*\\*")), qPrintable(text));
    // M002 sits in the same class without owing, so a mark on him would mean that the status was
    // taken for the whole class.
    QVERIFY2(!text.contains(QRegularExpression("MHS M-002\\s*\\*")), qPrintable(text));
}

void TestExamPrintLists::choicesThatEmptyTheGrid()
{
    const QString list = f.newClassList();
    const QString jadwal = f.classIn(list, "TI", "TIF2101");
    f.students(jadwal, 3);
    f.slot(jadwal, {"R.101:1-3"});
    auto *w = openList(0, list);
    QCOMPARE(dataRows(w->Grid), 1);
    // A year change keeps the rows; the exam kind and the numbering drop them.
    emit w->cmbThakad->activated(w->cmbThakad->currentIndex());
    QCOMPARE(dataRows(w->Grid), 1);
    // Emitted by hand, since setting the index from code does not send activated.
    emit w->cmbLaporan->activated(0);
    QCOMPARE(dataRows(w->Grid), 0);
    QVERIFY(!w->btnCetak->isEnabled());
    plat::runGuarded([&] { w->btnBrowseClick(); });
    QCOMPARE(dataRows(w->Grid), 1);
    emit w->cmbNoUrut->activated(1);
    QCOMPARE(dataRows(w->Grid), 0);
    // A room without a range: the preview refuses, nothing is printed.
    const QStringList bare = f.slot(f.classIn(list, "TI", "TIF2304"), {"R.102"});
    // The second room was added after the last browse, so it is not in the grid until this one.
    plat::runGuarded([&] { w->btnBrowseClick(); });
    // The double click works on the current row, so the room without a range is made current
    // first.
    w->Grid->setCurrentCell(DpmkCol::KodeMk, roomRow(w, bare[0]));
    plat::runGuarded([&] { w->GridDblClick(); });
    QCOMPARE(f.dialogs->messages(), QStringList{"ALOKASI TEMPAT DUDUK BELUM DIMASUKKAN"});
    QCOMPARE(f.recorded("modal"), QStringList());
    QCOMPARE(printRoom(w, bare[0]), QString());
}

void TestExamPrintLists::finalListCarriesTheWeights()
{
    const QString list = f.newClassList();
    const QString jadwal = f.classIn(list, "TI", "TIF2101");
    const QStringList ids = f.students(jadwal, 3);
    // Gives the three students the final-exam seats 41, 42 and 43 in enrolment order, values that
    // cannot be taken for the line numbers 1 to 3.
    f.db->exec("update tbl_krs k set f_nodudukuas = s.n + 40 from (select f_krs_id, row_number() over (order by f_krs_id) "
               "as n from tbl_krs where f_jadwal_id = " + jadwal + ") s where s.f_krs_id = k.f_krs_id");
    f.db->exec("update tbl_krs set f_nilaiabsen = 80, f_nilaitugas = 75.5, f_nilaiuts = 60 where f_mahasiswa_id = " + ids[1]);
    // Written as an upsert, so the weights end as 10, 20, 30 and 40 whether or not the class
    // already has a weight row.
    f.db->exec("insert into tbl_bobotnilai (f_jadwal_id, f_bobotabsen, f_bobottugas, f_bobotuts, f_bobotuas) values ("
               + jadwal + ", 10, 20, 30, 40) on conflict (f_jadwal_id) do update set f_bobotabsen = 10, f_bobottugas = 20, "
               "f_bobotuts = 30, f_bobotuas = 40");
    const QStringList uts = f.slot(jadwal, {"R.101:1-3"}, 1);
    const QStringList uas = f.slot(jadwal, {"R.102:1-3"}, 2, "2027-01-25");
    auto *w = openList(2, list, "TI", 1);
    // The mid-term list comes first and must leave the weight variables unset. An invalid variant
    // means that the variable was never given, which is not the same as a weight of 0.
    printRoom(w, uts[0]);
    for (const char *name : {"kuliah", "tugas", "uts", "uas"})
        QVERIFY2(!w->frReport1->variable(name).isValid(), name);
    w = openList(2, list, "TI", 2);
    const QString text = printRoom(w, uas[0]);
    QCOMPARE(w->frReport1->variable("kuliah").toString(), QStringLiteral("10"));
    QCOMPARE(w->frReport1->variable("uas").toString(), QStringLiteral("40"));
    QVERIFY(ExamPrintFixture::matchesReference(ExamPrintFixture::pagesText(w->frReport1), "rptDaftarHadirUAS.txt"));
    // The blank list needs no row and prints its empty lines.
    plat::runGuarded([&] { w->CetakDPMKUjianKosong1Click(); });
    // Only the blank list opens a modal window here; the two batches before it went straight to
    // the printer and left no record.
    QCOMPARE(f.recorded("modal").size(), 1);
    QCOMPARE(w->frReport1->fileName().section('/', -1), QStringLiteral("rptDaftarHadirUASKosong.frf"));
    QVERIFY(plat::reportText(*w->frReport1->prepare()).contains("25"));
}

void TestExamPrintLists::monitorListsEveryRoomOfTheClassList()
{
    const QString list = f.newClassList();
    const QString ti = f.classIn(list, "TI", "TIF2101");
    const QString mn = f.classIn(list, "MN", "MNJ2101");
    f.students(ti, 4);
    f.students(mn, 2, "M");
    // The TI rooms are a day later than the MN room although their class was made first, so date
    // order and order of creation differ.
    f.slot(ti, {"R.101:1-2", "R.102"}, 1, "2027-01-12");
    f.slot(mn, {"R.103:1-2"}, 1, "2027-01-11");
    auto *w = f.open<TfrmJadwalUjianMonitor>();
    w->cmbDaftarKelas->selectByKey(0, list);
    plat::runGuarded([&] { w->cmbDaftarKelasClick(); });
    // The monitor's period combos stay where the operator puts them: the classes' period.
    SelectComboByText(w->cmbThakad, f.scalar("select f_thakad from tbl_jadwal where f_jadwal_id = " + ti));
    w->cmbSemester->selectByKey(0, f.scalar("select f_semester from tbl_jadwal where f_jadwal_id = " + ti));
    // The stored kind counts from 1 and the combo from 0. count serves here simply to read one
    // integer.
    w->cmbPerkuliahan->setCurrentIndex(f.count("select f_perkuliahan from tbl_jadwal where f_jadwal_id = " + ti) - 1);
    QVERIFY(!w->btnCetak->isEnabled());
    plat::runGuarded([&] { w->btnBrowseClick(); });
    QCOMPARE(f.dialogs->errors(), QStringList());
    QVERIFY(w->btnCetak->isEnabled());
    plat::DataGrid *g = w->Grid;
    QCOMPARE(g->recordCount(), 3);
    QCOMPARE(g->headingText(11), QStringLiteral("NO DUDUK AWAL"));
    // Date order across the programmes; the room without a range has empty seat columns.
    QCOMPARE(g->cellText(1, 7), f.scalar("select f_kodeprogdi from tbl_progdi where f_kodeprogdi = 'MN'"));
    QCOMPARE(g->cellText(2, 7), QStringLiteral("TI"));
    QStringList seats;
    // Joins room, first seat, last seat and seat count into one text, such as "R.103:1-2/2". A
    // room without a range gives "R.102:-/".
    for (int rec = 1; rec <= 3; ++rec)
        seats << g->cellText(rec, 14) + ':' + g->cellText(rec, 11) + '-' + g->cellText(rec, 12) + '/' + g->cellText(rec, 13);
    QCOMPARE(seats, (QStringList{"R.103:1-2/2", "R.101:1-2/2", "R.102:-/"}));
    QCOMPARE(w->lblRecord->text(), QStringLiteral("Rec 1 of 3"));
    w->DBNavigator1->btnNext->click();
    QCOMPARE(w->lblRecord->text(), QStringLiteral("Rec 2 of 3"));
    // The record set counts from 0 and the label from 1, so record number 1 goes with "Rec 2 of
    // 3".
    QCOMPARE(w->RsReport->recNo(), 1);
    w->DBNavigator1->btnLast->click();
    QCOMPARE(w->lblRecord->text(), QStringLiteral("Rec 3 of 3"));
    QVERIFY(!w->DBNavigator1->btnNext->isEnabled());
    w->DBNavigator1->btnFirst->click();
    QCOMPARE(w->lblRecord->text(), QStringLiteral("Rec 1 of 3"));
    QVERIFY(!w->DBNavigator1->btnPrior->isEnabled());
    QCOMPARE(g->rowColor(1), QColor(245, 255, 216));
    QCOMPARE(g->rowColor(2), QColor(Qt::white));
    QVERIFY(g->findText("R.102"));
    // A search hit also moves the current record: R.102 is the last row, so the label jumps from 1
    // to 3.
    QCOMPARE(w->lblRecord->text(), QStringLiteral("Rec 3 of 3"));
    plat::runGuarded([&] { w->btnCetakClick(); });
    QCOMPARE(f.recorded("modal").size(), 1);
    const QString text = plat::reportText(*w->frReport1->prepare());
    QVERIFY2(text.contains("UJIAN TENGAH SEMESTER") && text.contains("R.103") && text.contains("MN"), qPrintable(text));
}

void TestExamPrintLists::printedTimetableByRoom()
{
    const QString list = f.newClassList();
    const QString ti = f.classIn(list, "TI", "TIF2101");
    f.students(ti, 3);
    f.slot(ti, {"R.101:1-2", "R.102:3-3"});
    auto *w = f.open<TfrmReportJadwalUjian>();
    w->cmbJurusan->selectByKey(0, f.progdiId("TI"));
    plat::runGuarded([&] { w->cmbJurusanClick(); });
    w->cmbDaftarKelas->selectByKey(0, list);
    plat::runGuarded([&] { w->cmbDaftarKelasClick(); });
    SelectComboByText(w->cmbKurikulum, "2020");
    // Goes through all four sort orders with a fresh browse each. Only the number of lines is
    // checked, so a join that doubled or lost a room under one order would show.
    for (int sort = 0; sort < 4; ++sort) {
        w->cmbSort->setCurrentIndex(sort);
        plat::runGuarded([&] { w->btnBrowseClick(); });
        QCOMPARE(f.dialogs->errors(), QStringList());
        QCOMPARE(w->RsReport->recordCount(), 2);  // one line per exam room
    }
    // The report is prepared from the last browse, the one with sort index 3.
    const QString text = plat::reportText(*w->frReport1->prepare());
    QVERIFY2(text.contains("R.101") && text.contains("R.102") && text.contains("JADWAL UJIAN UTS"), qPrintable(text));
    // The browse is the same list without the slot dialog.
    auto *b = f.open<TfrmJadwalUjianBrowse>();
    QCOMPARE(b->windowTitle(), QStringLiteral("Browse Jadwal Ujian"));
}

// Supplies main with a QApplication. The moc include after it is needed because the Q_OBJECT class
// is defined in this source file and not in a header.
QTEST_MAIN(TestExamPrintLists)
#include "test_examprint_lists.moc"
