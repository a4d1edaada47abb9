// The class schedule window and its course picker against the demo schedules: the list and its
// colours, the change window by the server's date, the capacity edit, the course-code and
// detail double-clicks, delete with the server's refusals, the picker's semesters and the
// schedule function's answers. Ends with the window driven through create, capacity and
// delete, and its picture.

#include "core/fillers.h"
#include "core/formregistry.h"
#include "core/shell.h"
#include "schedule/unitJadwal.h"
#include "schedule/unitJadwalMatakuliah.h"
#include "platform/guard.h"
#include "tests/schedule/schedulefixture.h"
#include "tests/support/gridinput.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QPixmap>

#include <optional>

namespace {

class PictureShell : public ShellServices {
public:
    // The path is built from the compile-time source directory, so the picture loads whatever
    // directory the test is started from.
    QPixmap headerPicture() const override { return QPixmap(QStringLiteral(RUV_TEST_SOURCE_DIR "/../../app/bitmap/header.jpg")); }
};

// Three SQL values in one string, in the column order f_thakad, f_semester, f_perkuliahan. The
// quotes round the year are part of the text because it is spliced into a statement as it stands,
// so an INSERT that uses it must name those three columns next to each other.
const QString kPeriod = QStringLiteral("'2026/2027', 1, 1");

} // namespace

// Qt Test calls init and cleanup round each test function and, for a function with a _data
// partner, round each of its rows. The tests therefore don't rely on one another's order, and a
// change one of them makes in the tables belongs between those two calls.
class TestJadwal : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { RegisterScheduleForms(); }
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    void windowListsTheSchedulesWithTheirTexts();
    void changeWindowFollowsTheServerDate_data();
    void changeWindowFollowsTheServerDate();
    void periodWithoutWindowKeepsThePreviousDates();
    void dayOrderPutsTuesdayBeforeMonday();
    void capacityEdit_data();
    void capacityEdit();
    void courseCodeDoubleClick_data();
    void courseCodeDoubleClick();
    void jointMemberRefusesItsDetails();
    void detailColumnsOpenTheirDialogsOnlyWhereAllowed();
    void deleteIsRefusedByOwnParticipantsAndByTheServer_data();
    void deleteIsRefusedByOwnParticipantsAndByTheServer();
    void pickerOffersTheSemestersParity_data();
    void pickerOffersTheSemestersParity();
    void pickerNameColumnTakesWhatTheOthersLeave();
    void createRunTwiceLeavesOneSchedule();
    void editModeChangesTheSelectedScheduleOnly();
    void scheduleFunctionAnswers_data();
    void scheduleFunctionAnswers();
    void participantRefreshAnswersThePeriodsScheduleCount();
    void windowDrivenThroughCreateCapacityAndDelete();

private:
    // Tests that need only the combos, the dates or the picker pass browse as false. Those that
    // look up a row in the list keep the default.
    TfrmJadwal *open(const QString &progdi, const QString &kurikulum, bool browse = true)
    {
        return f.openJadwal(progdi, kurikulum, browse);
    }
    QString progdiId(const QString &code) const { return f.progdiId(code); }
    // The course code alone does not pick out a course, so programme and curriculum are matched
    // too. The first arg call fills %1 and %2 together, and the second puts the number into %3,
    // the lowest placeholder left.
    QString course(const QString &progdi, const QString &kode, int kurikulum) const
    {
        return f.id(QStringLiteral("select m.f_matakuliah_id from tbl_matakuliah m join tbl_progdi p using (f_progdi_id) "
                                   "where p.f_kodeprogdi = '%1' and m.f_kodemk = '%2' and m.f_kurikulum = %3")
                        .arg(progdi, kode)
                        .arg(kurikulum));
    }
    // A TI schedule of TIF2102 hanging on the joint host UMU101 2020 A.
    QString addJointMember(const QString &host) const
    {
        // The single %3 expands to three values through kPeriod, so seven columns are fed by five
        // expressions. A filled f_jadwalgabungan_id is what makes the row a member of the host.
        // Call this before opening a window that is to list the member.
        return f.id(QStringLiteral("INSERT INTO tbl_jadwal (f_matakuliah_id, f_progdi_id, f_daftarkelas_id, f_thakad, "
                                   "f_semester, f_perkuliahan, f_kelas, f_jadwalgabungan_id) SELECT %1, %2, 1, %3, 'A', %4 "
                                   "RETURNING f_jadwal_id")
                        .arg(course("TI", "TIF2102", 2020), progdiId("TI"), kPeriod, host));
    }
    // Data rows start at 1 because row 0 is the header, and a key that is not listed gives -1.
    // Look the row up again after a reload or a change of order instead of keeping the old number.
    int row(TfrmJadwal *w, const QString &jadwalId) const { return rowOfKey(w->Grid, jadwalId); }
    // Calls the server function directly, past the window and the picker. The parameters here put
    // the letter before the semester, while the SQL wants the semester first, hence %5 for
    // semester and %6 for kelas. An id of 0 asks for a new schedule, any other id for an edit of
    // that one.
    QString proses(const QString &id, const QString &progdi, const QString &mk, const QString &thakad,
                   const QString &kelas, const QString &semester = "1") const
    {
        return f.scalar(QStringLiteral("select fn_prosesjadwal(cint8(%1), cint8(%2), %3, '%4', '%5', 1, '%6', 1, 'u', 'pc')")
                            .arg(id, progdi, mk, thakad, semester, kelas));
    }

    // Holds what the tests share: the database connection and the record of messages, questions
    // and dialogs. The record grows during a test, so a test that wants to count from nothing
    // halfway through has to clear it first.
    ScheduleFixture f;
};

void TestJadwal::windowListsTheSchedulesWithTheirTexts()
{
    auto *w = open("TI", "2020");
    QCOMPARE(w->objectName(), QStringLiteral("frmJadwal"));
    QCOMPARE(w->Grid->colCount(), 22);
    QCOMPARE(w->Grid->fixedCols(), 5);
    QCOMPARE(w->Grid->cell(21, 0), QStringLiteral("Peserta Jurusan"));
    // Zero-width columns carry values the code needs but the user does not see: 1 is the
    // schedule's id, 18 the course's, 19 the programme's and 20 the joint host's. Moving a column
    // breaks every lookup made by these numbers.
    for (int c : {1, 13, 18, 19, 20})
        QCOMPARE(w->Grid->colWidth(c), 0);
    QVERIFY(w->btnTambah->isEnabled());
    // The expected date comes from the database, so the client's clock and time zone have no part
    // in the comparison.
    QCOMPARE(w->edtTanggal1->date(), QDate::fromString(f.scalar("select current_date - 7"), Qt::ISODate));

    const int a = row(w, f.schedule("TI", "TIF2101", 2020, "A"));
    QVERIFY(a > 0);
    // mid(2, 10) covers columns 2 to 11, from the course code to the lecturers. The code is shown
    // with a leading blank, and a class with several meetings or lecturers has one line for each
    // within the cell.
    const QStringList cells = w->Grid->rowTexts(a);
    QCOMPARE(cells.mid(2, 10),
             (QStringList{" TIF2101", "A", "Algoritma dan Pemrograman", "4", "1", "0", "40", "0",
                          "Senin 07:30-09:10 R.101\nRabu 07:30-09:10 LAB-KOM1",
                          "Dr. Sri Wahyuni, S.Kom., M.Kom.\nRizky Pratama, S.Kom., M.Cs."}));
    QCOMPARE(cells.at(14), QStringLiteral("150,000"));
    QCOMPARE(cells.at(15), QStringLiteral("demo"));
    QCOMPARE(cells.at(18), course("TI", "TIF2101", 2020));
    QCOMPARE(cells.at(19), progdiId("TI"));
    QCOMPARE(cells.at(21), QStringLiteral("0"));
    // The time of the last change differs from run to run, so only its shape is checked.
    QVERIFY(QRegularExpression("^\\d\\d \\d\\d \\d{4} \\d\\d:\\d\\d$").match(cells.at(17)).hasMatch());
    // The mask drops the vertical part of the alignment, which is not under test here.
    QCOMPARE(w->Grid->cellAlignment(4, a) & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    QCOMPARE(w->Grid->cellAlignment(5, a) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

    // A class without a lecturer is red across the row, fixed columns too; others are banded.
    auto *w24 = open("TI", "2024");
    const int noLecturer = row(w24, f.schedule("TI", "TIF4101", 2024, "B"));
    const int withLecturer = row(w24, f.schedule("TI", "TIF4101", 2024, "A"));
    QCOMPARE(w24->Grid->cell(11, noLecturer), QStringLiteral("0"));
    // Columns 0 and 2 lie among the five fixed ones, 11 and 21 among the scrolling ones, so both
    // kinds are checked for the red background.
    for (int c : {0, 2, 11, 21})
        QCOMPARE(w24->Grid->cellStyle(c, noLecturer).background, QColor(Qt::red));
    // Banding goes by the row number, grey on odd rows and white on even ones. Where the class
    // lands depends on the sort order, so the expected colour is worked out from its row.
    QCOMPARE(w24->Grid->cellStyle(2, withLecturer).background,
             withLecturer % 2 ? QColor(0xE9, 0xE9, 0xE9) : QColor(Qt::white));

    // The one-row refresh reads the row again.
    f.db->exec("UPDATE tbl_jadwal SET f_kapasitas = 33 WHERE f_jadwal_id = " + f.schedule("TI", "TIF2101", 2020, "A"));
    plat::runGuarded([&] { w->RefreshRow(a); });
    QCOMPARE(w->Grid->cell(8, a), QStringLiteral("33"));
    // Every listed row, the first and the last included, reads only itself again.
    const int listed = dataRows(w->Grid);
    QVERIFY(listed > 1);
    QStringList expected;
    // Each row gets its own capacity, 61 for row 1, 62 for row 2 and so on. A refresh that fetched
    // a neighbour's record or wrote to the wrong row would then show a wrong number.
    for (int r = 1; r <= listed; ++r) {
        const QString capacity = QString::number(60 + r);
        f.db->exec("UPDATE tbl_jadwal SET f_kapasitas = " + capacity + " WHERE f_jadwal_id = " + w->Grid->cell(1, r));
        plat::runGuarded([&] { w->RefreshRow(r); });
        expected << capacity;
    }
    // The column is read only after the last refresh, so a refresh that disturbed a row handled
    // earlier is caught as well.
    QStringList shown;
    for (int r = 1; r <= listed; ++r)
        shown << w->Grid->cell(8, r);
    QCOMPARE(shown, expected);
}

void TestJadwal::changeWindowFollowsTheServerDate_data()
{
    // first and last are SQL expressions, not dates. The server evaluates them against its own
    // current_date, and the rows show that both ends of the window count as open: a window from
    // today to today is open, one that ended yesterday is not.
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<bool>("open");
    QTest::newRow("first day") << "current_date" << "current_date + 10" << true;
    QTest::newRow("last day") << "current_date - 10" << "current_date" << true;
    QTest::newRow("one-day window") << "current_date" << "current_date" << true;
    QTest::newRow("closed yesterday") << "current_date - 10" << "current_date - 1" << false;
    QTest::newRow("opens tomorrow") << "current_date + 1" << "current_date + 10" << false;
}

void TestJadwal::changeWindowFollowsTheServerDate()
{
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(bool, open);
    // The expressions go in unquoted so that the server computes them. The update has to come
    // before the window is opened, because the window's state is checked without another reload.
    f.db->exec(QStringLiteral("UPDATE tbl_batasinputjadwal SET f_batasawal = %1, f_batasakhir = %2 WHERE f_progdi_id = %3")
                   .arg(first, last, progdiId("TI")));
    // The fetched bool named open hides the method of the same name, hence the this->.
    auto *w = this->open("TI", "2020");
    QCOMPARE(w->ChangeWindowOpen(), open);
    QCOMPARE(w->btnTambah->isEnabled(), open);
    QCOMPARE(w->edtTanggal2->date(), QDate::fromString(f.scalar("select " + last), Qt::ISODate));
    if (open)
        return;
    // Outside the window every double-click warns, on the header and on any column.
    const int r = row(w, f.schedule("TI", "TIF2101", 2020, "A"));
    // Row 0 is the header, columns 9 and 2 would open a dialog inside the window, and column 5 is
    // an ordinary one. All four give the same single warning, which is why the expected list is
    // that text four times.
    plat::runGuarded([&] { w->GridDblClickCell(0, 2); });
    plat::runGuarded([&] { w->GridDblClickCell(r, 9); });
    plat::runGuarded([&] { w->GridDblClickCell(r, 2); });
    plat::runGuarded([&] { w->GridDblClickCell(r, 5); });
    QCOMPARE(f.recorded("message"), QStringList(4, "MAAF, JADWAL TIDAK DAPAT DIRUBAH DILUAR PERIODE PERUBAHAN"));
    QVERIFY(f.recorded("modal").isEmpty());
    // Capacity and delete stay possible.
    QVERIFY(w->GridCanEditCell(r, 8));
}

void TestJadwal::periodWithoutWindowKeepsThePreviousDates()
{
    auto *w = open("TI", "2020", false);
    const QDate shown = w->edtTanggal1->date();
    QVERIFY(w->ChangeWindowOpen());
    f.db->exec("DELETE FROM tbl_batasinputjadwal WHERE f_progdi_id = " + progdiId("TI"));
    // Setting up a new state in the table is not enough; this handler is what makes the window
    // read its dates again.
    plat::runGuarded([&] { w->cmbPeriodeClick(); });
    QVERIFY(!w->ChangeWindowOpen());
    QVERIFY(!w->btnTambah->isEnabled());
    // The date fields still show the old range, which includes today, while the window counts as
    // closed. Whether changes are allowed must therefore be asked of ChangeWindowOpen and not
    // worked out from the two fields.
    QCOMPARE(w->edtTanggal1->date(), shown);
    // Another period of a programme that has a window: none for that period either.
    auto *mn = open("MN", "2020", false);
    QVERIFY(mn->ChangeWindowOpen());
    // Only f_perkuliahan changes, the programme stays. The programme's window does not carry over,
    // so a window belongs to a programme and a period together.
    mn->cmbPerkuliahan->setCurrentIndex(1);
    plat::runGuarded([&] { mn->cmbPeriodeClick(); });
    QVERIFY(!mn->ChangeWindowOpen());
}

void TestJadwal::dayOrderPutsTuesdayBeforeMonday()
{
    auto *w = open("TI", "2020");
    const QString monday = f.schedule("TI", "TIF2101", 2020, "A");   // Senin and Rabu
    const QString tuesday = f.schedule("TI", "TIF2101", 2020, "B");  // Selasa
    QCOMPARE(w->cmbSort->currentText(), QStringLiteral("Hari - Jam - Matakuliah"));
    // The expected order is that of the day names as text: Selasa comes before Senin because l
    // sorts before n. Class B, held on Selasa, is therefore listed above class A, which meets on
    // Senin.
    QVERIFY(row(w, tuesday) < row(w, monday));
    w->cmbSort->setCurrentIndex(1);
    plat::runGuarded([&] { w->cmbSortClick(); });
    QCOMPARE(dataRows(w->Grid), 0);  // emptied until Browse
    plat::runGuarded([&] { w->btnBrowseClick(); });
    // Under the second sort entry the same two classes of one course change places, with A above
    // B.
    QVERIFY(row(w, monday) < row(w, tuesday));
    QStringList numbers;  // 1..n whatever other classes the demo lists
    for (int n = 1; n <= dataRows(w->Grid); ++n)
        numbers << QString::number(n);
    QVERIFY(numbers.size() >= 3);
    // Column 0 is a running number of the shown row and not a stored value, so it runs from 1
    // without gaps under either order.
    QCOMPARE(columnTexts(w->Grid, 0), numbers);
}

void TestJadwal::capacityEdit_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("participants");
    QTest::addColumn<QString>("message");
    // cell is what the grid shows after the attempt and stored is what the table holds, each
    // starting from 40. A refused entry leaves the table at 40; the cell goes back to 40 as well,
    // except above the maximum, where it shows 0.
    QTest::addColumn<QString>("cell");
    QTest::addColumn<int>("stored");
    QTest::newRow("empty") << "  " << 0 << "TIDAK BOLEH KOSONG" << "40" << 40;
    QTest::newRow("below participants") << "2" << 3 << "KAPASITAS HARUS LEBIH BESAR DARI PESERTA" << "40" << 40;
    QTest::newRow("zero with participants") << "0" << 1 << "KAPASITAS HARUS LEBIH BESAR DARI PESERTA" << "40" << 40;
    // The lower limit is inclusive: 3 seats for 3 participants are accepted, while 2 for 3 are
    // refused. The upper limit is inclusive too, with 500 accepted and 501 refused.
    QTest::newRow("equal to participants") << "3" << 3 << "" << "3" << 3;
    QTest::newRow("500") << "500" << 0 << "" << "500" << 500;
    QTest::newRow("501") << "501" << 0 << "BATAS MAXIMUM KAPASITAS = 500 " << "0" << 40;
}

void TestJadwal::capacityEdit()
{
    QFETCH(QString, typed);
    QFETCH(int, participants);
    QFETCH(QString, message);
    QFETCH(QString, cell);
    QFETCH(int, stored);
    const QString id = f.schedule("TI", "TIF2101", 2020, "A");
    // Registrations must be in the table before the window loads, since column 9 takes its count
    // from there and is compared below.
    if (participants)
        f.addParticipants(id, participants);
    auto *w = open("TI", "2020");
    const int r = row(w, id);
    QCOMPARE(w->Grid->cell(9, r), QString::number(participants));
    // Of the cells tried, only column 8 of a data row may be edited; its neighbour and the header
    // may not.
    QVERIFY(w->GridCanEditCell(r, 8));
    QVERIFY(!w->GridCanEditCell(r, 9));
    QVERIFY(!w->GridCanEditCell(0, 8));
    QString value = typed;
    bool valid = false;
    // This one call is the whole edit: it checks the text, reports a refusal, sets the cell and
    // stores the number. With "500" both the cell and the table hold 500 afterwards without a
    // further save.
    plat::runGuarded([&] { valid = w->GridCellValidate(8, r, value); });
    QCOMPARE(valid, message.isEmpty());
    QCOMPARE(f.recorded("message"), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(w->Grid->cell(8, r), cell);
    QCOMPARE(f.count("select f_kapasitas from tbl_jadwal where f_jadwal_id = " + id), stored);
    // The row still carries the user it was seeded with, so a capacity edit does not count as a
    // change of the schedule's author.
    QCOMPARE(f.scalar("select f_username from tbl_jadwal where f_jadwal_id = " + id), QStringLiteral("demo"));
}

void TestJadwal::courseCodeDoubleClick_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("participants");
    QTest::addColumn<QString>("message");
    // Group 1 may open the picker although the class has participants. Group 5 is stopped by the
    // same two registrations and gets through only when there are none.
    QTest::newRow("group 1 with participants") << 1 << 2 << "";
    QTest::newRow("another group with participants") << 5 << 2 << "JADWAL TELAH ADA YG MENGAMBIL, DATA TIDAK BOLEH DIUBAH";
    QTest::newRow("another group without") << 5 << 0 << "";
}

void TestJadwal::courseCodeDoubleClick()
{
    QFETCH(int, group);
    QFETCH(int, participants);
    QFETCH(QString, message);
    // The group is a global that the double-click takes into account, so it is set before the
    // window is opened.
    gAuthorityGroupId = group;
    const QString id = f.schedule("TI", "TIF2101", 2020, "B");
    if (participants)
        f.addParticipants(id, participants);
    auto *w = open("TI", "2020");
    // Stays empty if the dialog never comes up, which keeps "not opened" apart from "opened in
    // another mode".
    std::optional<FormMode> mode;
    f.onDialog<TfrmJadwalMatakuliah>("frmJadwalMatakuliah", [&](TfrmJadwalMatakuliah *p) { mode = p->Mode(); });
    // The row is made current first, as a real double-click would do, because the picker in edit
    // mode works on the selected schedule.
    w->Grid->setCurrentCell(2, row(w, id));
    plat::runGuarded([&] { w->GridDblClickCell(row(w, id), 2); });
    QCOMPARE(f.recorded("message"), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(f.recorded("modal").size(), message.isEmpty() ? 1 : 0);
    if (message.isEmpty())
        QCOMPARE(mode, std::optional(FormMode::Edit));
}

void TestJadwal::jointMemberRefusesItsDetails()
{
    const QString host = f.schedule("00", "UMU101", 2020, "A");
    const QString member = addJointMember(host);
    auto *w = open("TI", "2020");
    const int r = row(w, member);
    QVERIFY(r > 0);
    // The hidden key names the host, and the cyan background marks the row as a member for the
    // user.
    QCOMPARE(w->Grid->cell(20, r), host);
    QCOMPARE(w->Grid->cellStyle(3, r).background, QColor(Qt::cyan));
    // A member shows its host's meetings and lecturer.
    QCOMPARE(w->Grid->cell(10, r), QStringLiteral("Jumat 08:00-09:40 AULA-E"));
    // For a member, column 12 names the host's course and class. For the host, the same column
    // lists its members, one line each, as the end of this test checks.
    QCOMPARE(w->Grid->cell(12, r), QStringLiteral("MPK UMU101 KELAS A"));
    // Columns 2, 10 and 11 each refuse with a text of their own, so the expected list also pins
    // which column gives which message.
    plat::runGuarded([&] { w->GridDblClickCell(r, 2); });
    plat::runGuarded([&] { w->GridDblClickCell(r, 10); });
    plat::runGuarded([&] { w->GridDblClickCell(r, 11); });
    QCOMPARE(f.recorded("message"), (QStringList{"JADWAL MATAKULIAH GABUNGAN / MPK TIDAK BOLEH DIEDIT",
                                                 "JADWAL GABUNGAN / MPK TIDAK BOLEH DIEDIT", "MK GABUNGAN TIDAK BOLEH DIEDIT"}));
    QVERIFY(f.recorded("modal").isEmpty());
    // Its capacity is edited like any row's, also outside the window.
    f.db->exec("UPDATE tbl_batasinputjadwal SET f_batasakhir = current_date - 1, f_batasawal = current_date - 9");
    plat::runGuarded([&] { w->cmbPeriodeClick(); });
    QVERIFY(w->GridCanEditCell(r, 8));
    // The host lists its member.
    auto *joint = open("00", "2020");
    QVERIFY(joint->Grid->cell(12, row(joint, host)).split('\n').contains(QStringLiteral("TI - TIF2102")));
}

void TestJadwal::detailColumnsOpenTheirDialogsOnlyWhereAllowed()
{
    auto *w = open("TI", "2020");
    const int r = row(w, f.schedule("TI", "TIF2101", 2020, "A"));
    // Five double-clicks give three dialogs: 9 opens the participants, 10 the meeting days and 11
    // the lecturers. Columns 12 and 4 open nothing for an ordinary programme.
    for (int c : {9, 10, 11, 12, 4})
        plat::runGuarded([&] { w->GridDblClickCell(r, c); });
    QCOMPARE(f.recorded("modal"), (QStringList{"TfrmJadwalPeserta", "TfrmJadwalPertemuanHari", "TfrmJadwalDosen"}));
    QCOMPARE(f.dialogs->entries.at(0).caption, QStringLiteral("frmJadwalPeserta"));
    QCOMPARE(f.dialogs->entries.at(2).caption, QStringLiteral("frmJadwalDosen"));
    // Column 12 opens only for the joint programme.
    f.dialogs->clear();
    auto *joint = open("00", "2020");
    plat::runGuarded([&] { joint->GridDblClickCell(row(joint, f.schedule("00", "UMU101", 2020, "A")), 12); });
    QCOMPARE(f.dialogs->entries.size(), 1);
    QCOMPARE(f.dialogs->entries.at(0).caption, QStringLiteral("frmJadwalProgdi"));
}

void TestJadwal::deleteIsRefusedByOwnParticipantsAndByTheServer_data()
{
    QTest::addColumn<QString>("progdi");
    QTest::addColumn<QString>("kode");
    QTest::addColumn<int>("own");           // the schedule's own registrations
    QTest::addColumn<int>("members");       // -1: no member, else the member's registrations
    QTest::addColumn<bool>("confirmed");    // the client's check let it through to the question
    QTest::addColumn<QString>("message");   // empty: deleted
    // The question is put only if the schedule has no registrations of its own. Those of a member
    // are left to the server, which refuses with the same wording; the confirmed column is what
    // tells the two refusals apart.
    QTest::newRow("free") << "00" << "UMU103" << 0 << -1 << true << "";
    QTest::newRow("own participants") << "00" << "UMU101" << 2 << -1 << false
                                      << "JADWAL TELAH DIAMBIL, DATA TIDAK DAPAT DIHAPUS";
    QTest::newRow("participants only through a member")
        << "00" << "UMU101" << 0 << 2 << true << "JADWAL TELAH DIAMBIL, DATA TIDAK DAPAT DIHAPUS";
    QTest::newRow("member without participants")
        << "00" << "UMU101" << 0 << 0 << true << "JADWAL MASIH MEMILIKI JADWAL GABUNGAN, DATA TIDAK DAPAT DIHAPUS";
}

void TestJadwal::deleteIsRefusedByOwnParticipantsAndByTheServer()
{
    QFETCH(QString, progdi);
    QFETCH(QString, kode);
    QFETCH(int, own);
    QFETCH(int, members);
    QFETCH(bool, confirmed);
    QFETCH(QString, message);
    const QString id = f.schedule(progdi, kode, 2020, "A");
    if (own)
        f.addParticipants(id, own);
    // Zero and -1 mean different things here: zero adds a member without registrations, which
    // still blocks the deletion, while -1 adds no member at all.
    if (members >= 0) {
        const QString member = addJointMember(id);
        if (members)
            f.addParticipants(member, members);
    }
    auto *w = open(progdi, "2020");
    const int rows = dataRows(w->Grid);
    const int r = row(w, id);
    // Column 9 counts the members' registrations too, column 21 only the schedule's own. With own
    // 0 and members 2 they show 2 and 0. The max turns the -1 for "no member" into 0 so that it
    // does not lower the sum.
    QCOMPARE(w->Grid->cell(9, r), QString::number(own + std::max(members, 0)));
    QCOMPARE(w->Grid->cell(21, r), QString::number(own));
    w->Grid->setCurrentCell(2, r);
    plat::runGuarded([&] { w->GridKeyDown(Qt::Key_Delete); });
    QCOMPARE(f.recorded("confirm").size(), confirmed ? 1 : 0);
    QCOMPARE(f.recorded("message"), message.isEmpty() ? QStringList() : QStringList{message});
    const bool deleted = message.isEmpty();
    QCOMPARE(f.count("select count(*) from tbl_jadwal where f_jadwal_id = " + id), deleted ? 0 : 1);
    QCOMPARE(dataRows(w->Grid), deleted ? rows - 1 : rows);
    QCOMPARE(row(w, id) < 0, deleted);
    if (deleted) {
        // The meetings must go with the schedule, otherwise rows would remain that point to a
        // class no longer there.
        QCOMPARE(f.count("select count(*) from tbl_jadwalpertemuan where f_jadwal_id = " + id), 0);
        // The remaining rows are numbered afresh: after one of n classes is deleted, the last
        // number is n - 1, wherever the deleted row stood.
        QCOMPARE(columnTexts(w->Grid, 0).last(), QString::number(rows - 1));
    }
}

void TestJadwal::pickerOffersTheSemestersParity_data()
{
    QTest::addColumn<QString>("classList");  // 1: semester system, 4: trimester system
    QTest::addColumn<QString>("semester");
    QTest::addColumn<bool>("showAll");
    // The condition is spliced into the query that builds the expected list. Semester keys 1 and 3
    // both offer the odd semesters, key 2 the even ones, and "true" lifts the limit for the
    // show-all box.
    QTest::addColumn<QString>("condition");
    QTest::newRow("key 1: odd") << "1" << "1" << false << "f_semester % 2 = 1";
    QTest::newRow("key 2: even") << "1" << "2" << false << "f_semester % 2 = 0";
    QTest::newRow("key 3: odd") << "4" << "3" << false << "f_semester in (1, 3, 5, 7, 9, 11, 13)";
    QTest::newRow("show all") << "1" << "2" << true << "true";
}

void TestJadwal::pickerOffersTheSemestersParity()
{
    QFETCH(QString, classList);
    QFETCH(QString, semester);
    QFETCH(bool, showAll);
    QFETCH(QString, condition);
    // Switched off before the picker loads, to show that neither the parity filter nor the
    // show-all box brings an inactive course into the list.
    f.db->exec("UPDATE tbl_matakuliah SET f_statusaktif = 0 WHERE f_kodemk = 'TIF2102' AND f_kurikulum = 2020");
    auto *w = open("TI", "2020", false);
    // The class list is chosen and its handler run before the semester is selected, because key 3
    // belongs to class list 4. The other way round, the key might not be among the entries.
    w->cmbDaftarKelas->selectByKey(0, classList);
    plat::runGuarded([&] { w->cmbDaftarKelasClick(); });
    w->cmbSemester->selectByKey(0, semester);
    TfrmJadwalMatakuliah picker(FormMode::Add, w);
    // The picker is never shown as a dialog here, so its loading step is called by hand.
    plat::runGuarded([&] { picker.FormCreate(); });
    if (showAll) {
        picker.GridJadwal->setChecked(0, 1, true);
        picker.cekShowAll->setChecked(true);
        plat::runGuarded([&] { picker.cekShowAllClick(); });
        QVERIFY(!picker.GridJadwal->isChecked(0, 1));  // reloading drops the ticks
    }
    // The expected codes are built by the server in one string, each with the leading blank the
    // grid shows, and sorted by semester and then code. Comparing whole lists checks content and
    // order at once.
    const QStringList want = f.scalar(QStringLiteral("select string_agg(' ' || f_kodemk, '|' order by f_semester, f_kodemk) "
                                                     "from tbl_matakuliah where f_progdi_id = %1 and f_kurikulum = 2020 "
                                                     "and f_statusaktif = 1 and (%2)")
                                          .arg(progdiId("TI"), condition))
                                 .split('|');
    QCOMPARE(columnTexts(picker.GridJadwal, 1), want);
    QVERIFY(!columnTexts(picker.GridJadwal, 1).contains(" TIF2102"));  // inactive
    QCOMPARE(picker.GridJadwal->colWidth(3), 0);
    QCOMPARE(picker.edtKelas->itemText(0), QStringLiteral("A"));
    QVERIFY(picker.edtKelas->findText("F") < 0);  // inactive letter
}

void TestJadwal::createRunTwiceLeavesOneSchedule()
{
    auto *w = open("TI", "2020");
    const QString mk = course("TI", "TIF2102", 2020);
    // Plays the user inside the dialog: finds the course by its id in hidden column 3, ticks it,
    // picks the letter and saves. It serves both runs, and is registered again before each click.
    auto tick = [&](TfrmJadwalMatakuliah *p) {
        QCOMPARE(p->Mode(), FormMode::Add);
        for (int i = 1; i < p->GridJadwal->rowCount(); ++i)
            if (p->GridJadwal->cell(3, i) == mk)
                p->GridJadwal->setChecked(0, i, true);
        SelectComboByText(p->edtKelas, "C");
        plat::runGuarded([&] { p->btnSimpanClick(); });
    };
    f.onDialog<TfrmJadwalMatakuliah>("frmJadwalMatakuliah", tick);
    plat::runGuarded([&] { w->btnTambahClick(); });
    f.onDialog<TfrmJadwalMatakuliah>("frmJadwalMatakuliah", tick);
    plat::runGuarded([&] { w->btnTambahClick(); });
    // The second run with the same course, letter and period is not an error, yet adds no row.
    const QString where = QStringLiteral(" from tbl_jadwal where f_matakuliah_id = %1 and f_kelas = 'C'").arg(mk);
    QCOMPARE(f.count("select count(*)" + where), 1);
    // A null in any of the seven fields would make the whole concatenation null and fail the
    // comparison, so this also checks that each one is filled. A new schedule starts with capacity
    // 0.
    QCOMPARE(f.scalar("select f_username || '|' || f_komputer || '|' || f_kapasitas || '|' || f_thakad || '|' || f_semester "
                      "|| '|' || f_perkuliahan || '|' || f_daftarkelas_id" + where),
             QStringLiteral("supervisor|WS-TEST-07|0|2026/2027|1|1|1"));
    // The picker reloaded the window.
    QVERIFY(row(w, f.scalar("select f_jadwal_id" + where)) > 0);
}

void TestJadwal::editModeChangesTheSelectedScheduleOnly()
{
    const QString id = f.schedule("TI", "TIF2101", 2020, "B");
    auto *w = open("TI", "2020");
    w->Grid->setCurrentCell(2, row(w, id));
    f.onDialog<TfrmJadwalMatakuliah>("frmJadwalMatakuliah", [&](TfrmJadwalMatakuliah *p) {
        QCOMPARE(p->edtKelas->currentText(), QStringLiteral("B"));
        // Collects every ticked row, so a second course ticked by mistake would fail the test as
        // surely as a missing one.
        QStringList ticked;
        for (int i = 1; i < p->GridJadwal->rowCount(); ++i)
            if (p->GridJadwal->isChecked(0, i))
                ticked << p->GridJadwal->cell(1, i);
        QCOMPARE(ticked, QStringList{" TIF2101"});
        SelectComboByText(p->edtKelas, "D");
        plat::runGuarded([&] { p->btnSimpanClick(); });
    });
    plat::runGuarded([&] { w->GridDblClickCell(row(w, id), 2); });
    QCOMPARE(f.scalar("select f_kelas from tbl_jadwal where f_jadwal_id = " + id), QStringLiteral("D"));
    QCOMPARE(w->Grid->cell(3, row(w, id)), QStringLiteral("B"));  // not refreshed until Browse

    // Its letter no longer active: the picker shows no letter and the server refuses the empty one.
    f.db->exec("UPDATE tbl_kelas SET f_aktif = false WHERE f_kode = 'D'");
    plat::runGuarded([&] { w->btnBrowseClick(); });
    // Browse has rebuilt the list, so the row is looked up and selected again before the
    // double-click.
    w->Grid->setCurrentCell(2, row(w, id));
    f.onDialog<TfrmJadwalMatakuliah>("frmJadwalMatakuliah", [&](TfrmJadwalMatakuliah *p) {
        QCOMPARE(p->edtKelas->currentIndex(), -1);
        plat::runGuarded([&] { p->btnSimpanClick(); });
    });
    plat::runGuarded([&] { w->GridDblClickCell(row(w, id), 2); });
    QCOMPARE(f.scalar("select f_kelas from tbl_jadwal where f_jadwal_id = " + id), QStringLiteral("D"));
}

// The list's refresh call answers the number of the programme's schedules of the period, for
// every period and programme the demo has, and the ones next to them.
void TestJadwal::participantRefreshAnswersThePeriodsScheduleCount()
{
    // Four semester values and three f_perkuliahan values give 12 combinations for each year and
    // programme. Many of them have no schedules, so answers of 0 are compared as well.
    const QString combos = QStringLiteral(
        "from (select distinct f_thakad from tbl_jadwal) t, generate_series(0, 3) s, generate_series(1, 3) p, "
        "(select f_progdi_id from tbl_progdi) g");
    const QString server = f.scalar(
        "select string_agg(fn_updatepesertamatakuliah(f_thakad, s, p, f_progdi_id::integer)::text, ',' order by "
        "f_thakad, s, p, f_progdi_id) " + combos);
    // Counts the schedules with a plain query for comparison. Both strings must use the same order
    // by, since the counts are matched only by their position in the list.
    const QString plain = f.scalar(
        "select string_agg((select count(*) from tbl_jadwal j where j.f_thakad = t.f_thakad and j.f_semester = s and "
        "j.f_perkuliahan = p and j.f_progdi_id = g.f_progdi_id)::text, ',' order by f_thakad, s, p, f_progdi_id) " + combos);
    QCOMPARE(server, plain);
    const QStringList counts = plain.split(QLatin1Char(','));
    // At least one count must differ from 0; otherwise two lists of nothing but zeros would agree
    // and prove nothing.
    QVERIFY(counts.count(QStringLiteral("0")) < counts.size());
}

void TestJadwal::scheduleFunctionAnswers_data()
{
    // The fields are id, programme, course, year, letter and semester, separated by bars. An
    // answer of "1" means success, and anything else is the text of the refusal.
    QTest::addColumn<QString>("call");  // %TI %MN %ZERO programmes, %MK a TI 2020 course, %A TIF2101 A, %B TIF2101 B,
                                        // %MNMK MNJ2101 2020, %MNA its class A
    QTest::addColumn<QString>("answer");
    QTest::newRow("created") << "0|%TI|%MK|2026/2027|E|1" << "1";
    // Asking for a class that exists answers like a creation, which is what lets a repeated save
    // pass quietly.
    QTest::newRow("already there") << "0|%TI|%MKA|2026/2027|A|1" << "1";
    QTest::newRow("edit to itself") << "%A|%TI|%MKA|2026/2027|A|1" << "1";
    QTest::newRow("course of another programme") << "0|%MN|%MK|2026/2027|A|1" << "MATAKULIAH TIDAK TERDAFTAR PADA PROGRAM STUDI INI";
    QTest::newRow("inactive course") << "0|%TI|%OFF|2026/2027|A|1" << "MATAKULIAH TIF2203 TIDAK AKTIF";
    QTest::newRow("empty letter") << "0|%TI|%MK|2026/2027| |1" << "KELAS TIDAK BOLEH KOSONG";
    QTest::newRow("inactive letter") << "0|%TI|%MK|2026/2027|F|1" << "KELAS F TIDAK AKTIF";
    QTest::newRow("years not consecutive") << "0|%TI|%MK|2026/2028|A|1" << "PERIODE TIDAK VALID";
    // The helper passes class list 1, and semester 3 does not go with that list.
    QTest::newRow("semester of no system") << "0|%TI|%MK|2026/2027|A|3" << "PERIODE TIDAK VALID";
    QTest::newRow("edit into another's key") << "%B|%TI|%MKA|2026/2027|A|1" << "JADWAL TIF2101 KELAS A SUDAH ADA";
    QTest::newRow("edit a joint member") << "%MEMBER|%TI|%MK|2026/2027|E|1" << "JADWAL GABUNGAN / MPK TIDAK BOLEH DIEDIT";
    QTest::newRow("host with members to another letter")
        << "%HOST|%ZERO|%UMU|2026/2027|B|1" << "JADWAL MEMILIKI ANGGOTA GABUNGAN, MATAKULIAH DAN KELAS TIDAK BOLEH DIUBAH";
    QTest::newRow("gone") << "999999|%TI|%MK|2026/2027|A|1" << "JADWAL TIDAK DITEMUKAN";
    // Another programme's schedule of the course with the same class list, period and letter is
    // not this programme's.
    QTest::newRow("edit to a letter another programme has") << "%MNA|%MN|%MNMK|2026/2027|B|1" << "1";
}

void TestJadwal::scheduleFunctionAnswers()
{
    QFETCH(QString, call);
    QFETCH(QString, answer);
    f.db->exec("UPDATE tbl_matakuliah SET f_statusaktif = 0 WHERE f_kodemk = 'TIF2203' AND f_kurikulum = 2020");
    const QString host = f.schedule("00", "UMU101", 2020, "A");
    const QString member = addJointMember(host);
    // A TI class B of MNJ2101, kept from when the course was TI's.
    f.db->exec(QStringLiteral("INSERT INTO tbl_jadwal (f_matakuliah_id, f_progdi_id, f_daftarkelas_id, f_thakad, "
                              "f_semester, f_perkuliahan, f_kelas) SELECT %1, %2, 1, %3, 'B'")
                   .arg(course("MN", "MNJ2101", 2020), progdiId("TI"), kPeriod));
    QStringList a = call.split('|');
    const QList<std::pair<QString, QString>> names{
        {"%MEMBER", member}, {"%HOST", host}, {"%MKA", course("TI", "TIF2101", 2020)},
        {"%MNMK", course("MN", "MNJ2101", 2020)}, {"%MNA", f.schedule("MN", "MNJ2101", 2020, "A")},
        {"%MK", course("TI", "TIF2304", 2020)}, {"%OFF", course("TI", "TIF2203", 2020)},
        {"%UMU", course("00", "UMU101", 2020)}, {"%TI", progdiId("TI")}, {"%MN", progdiId("MN")},
        {"%ZERO", "0"}, {"%A", f.schedule("TI", "TIF2101", 2020, "A")}, {"%B", f.schedule("TI", "TIF2101", 2020, "B")}};
    // A field is replaced only when it equals a placeholder as a whole, so %MK cannot eat the
    // start of %MKA and the order of the pairs does not matter. Plain fields such as the year or
    // the letter pass through unchanged.
    for (QString &s : a)
        for (const auto &[name, value] : names)
            if (s == name)
                s = value;
    // Counted after the rows added above, so the difference at the end comes from the two calls
    // alone.
    const int before = f.count("select count(*) from tbl_jadwal");
    QCOMPARE(proses(a[0], a[1], a[2], a[3], a[4], a[5]), answer);
    // Asked again, the same answer and nothing more.
    QCOMPARE(proses(a[0], a[1], a[2], a[3], a[4], a[5]), answer);
    // Only this row may add a schedule, and just one although the function is called twice. For
    // the others, even those answering "1", the count stays as it was.
    const bool created = QTest::currentDataTag() == QLatin1String("created");
    QCOMPARE(f.count("select count(*) from tbl_jadwal"), before + (created ? 1 : 0));
}

void TestJadwal::windowDrivenThroughCreateCapacityAndDelete()
{
    PictureShell shell;
    // The shell is set only while the window is opened and taken back right after, so the global
    // does not keep pointing to this local object once the test ends.
    SetShell(&shell);
    auto *w = open("TI", "2020");
    SetShell(nullptr);
    const QString mk = course("TI", "TIF2102", 2020);
    // Create: "&Tambah", tick the course, letter A, "&Simpan".
    f.onDialog<TfrmJadwalMatakuliah>("frmJadwalMatakuliah", [&](TfrmJadwalMatakuliah *p) {
        // Sets every row's tick outright, on for the wanted course and off for the rest, so no
        // earlier tick can slip into the save.
        for (int i = 1; i < p->GridJadwal->rowCount(); ++i)
            p->GridJadwal->setChecked(0, i, p->GridJadwal->cell(3, i) == mk);
        SelectComboByText(p->edtKelas, "A");
        plat::runGuarded([&] { p->btnSimpanClick(); });
    });
    // A real click instead of a call to the handler, so the connection between button and handler
    // is tested too.
    w->btnTambah->click();
    const QString id = f.scalar(QStringLiteral("select f_jadwal_id from tbl_jadwal where f_matakuliah_id = %1 and f_kelas = 'A'").arg(mk));
    QVERIFY(!id.isEmpty());
    int r = row(w, id);
    QVERIFY(r > 0);
    QCOMPARE(w->Grid->cell(11, r), QStringLiteral("0"));  // no lecturer yet: red
    QCOMPARE(w->Grid->cell(8, r), QStringLiteral("0"));

    // Capacity: typed into the grid's cell editor and left with Enter.
    w->resize(1280, 560);
    w->show();
    // The typed keys need a window that is on the screen, so the test waits for it before opening
    // the cell editor.
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QVERIFY(gridinput::typeIntoCell(w->Grid, 8, r, QStringLiteral("45")));
    QCOMPARE(w->Grid->cell(8, r), QStringLiteral("45"));
    QCOMPARE(f.count("select f_kapasitas from tbl_jadwal where f_jadwal_id = " + id), 45);

    // Fixes the size just before the picture is taken, so that it does not depend on what showing
    // the window did to it.
    w->resize(1280, 560);
    QVERIFY(f.saveShot(w, QStringLiteral("schedule_jadwal_window.png")));

    // Delete with the Delete key.
    r = row(w, id);
    // Delete acts on the current row, so the new schedule is selected before the key is sent; the
    // typing above went to another column.
    w->Grid->setCurrentCell(2, r);
    QTest::keyClick(w->Grid, Qt::Key_Delete);
    QCOMPARE(f.recorded("confirm"), QStringList{"Apakah Data Akan DiHapus ?"});
    QCOMPARE(f.count("select count(*) from tbl_jadwal where f_jadwal_id = " + id), 0);
    QCOMPARE(row(w, id), -1);
    QVERIFY(f.recorded("error").isEmpty());
}

// The name column is the window's width less the other columns and 30, whatever the names: a
// long one is cut, not let widen the list.
void TestJadwal::pickerNameColumnTakesWhatTheOthersLeave()
{
    // Three copies of a 38-character phrase make a name of 114 characters, enough to widen the
    // column if its width followed the text.
    f.db->exec("UPDATE tbl_matakuliah SET f_namamk = repeat('Matakuliah Dengan Nama Sangat Panjang ', 3) WHERE f_kodemk = "
               "'TIF2101' AND f_kurikulum = 2020");
    auto *w = open("TI", "2020", false);
    w->cmbSemester->selectByKey(0, QStringLiteral("1"));
    TfrmJadwalMatakuliah picker(FormMode::Add, w);
    plat::runGuarded([&] { picker.FormCreate(); });
    // Makes sure the long name is really in the list; without it the width check would say nothing
    // about long names.
    QVERIFY(columnTexts(picker.GridJadwal, 2).join(QString()).contains(QStringLiteral("Sangat Panjang")));
    const plat::StringGrid *g = picker.GridJadwal;
    QCOMPARE(g->colWidth(3), 0);
    // Column 3 is left out of the sum because its width was just checked to be 0. With a window of
    // 600 and the other four columns taking 200 together, the name would get 370.
    QCOMPARE(g->colWidth(2), picker.width() - g->colWidth(0) - g->colWidth(1) - g->colWidth(4) - g->colWidth(5) - 30);
}

// Supplies main with an application object that allows widgets. The moc file has to be included
// below because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestJadwal)
#include "test_jadwal.moc"
