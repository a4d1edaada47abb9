// A schedule's lecturers and weekly meetings, opened from the schedule window, and the change
// window of a period and programme, against the demo schedules: the staff pick and its double
// call, delete and renumbering, the attendance that keeps a lecturer, the meeting times the
// server refuses, and the window's dates as the schedule window then sees them. Ends with
// lecturers and a meeting added through the dialogs, and pictures of the dialogs.

#include "core/helpers.h"
#include "lookup/searchdialog.h"
#include "platform/dberror.h"
#include "schedule/unitBatasInputJadwal.h"
#include "schedule/unitJadwalDosen.h"
#include "schedule/unitJadwalPertemuaHari.h"
#include "tests/schedule/schedulefixture.h"

#include <QApplication>

namespace {
// The NIPs have 18 digits. lecturerFunctionAnswers relies on that length to tell a NIP from a
// plain staff id, so a shorter constant would be taken for an id.
const QString kSri = QStringLiteral("198005212006042001");     // Dr. Sri Wahyuni
const QString kRizky = QStringLiteral("198811042015041002");   // Rizky Pratama
const QString kDewi = QStringLiteral("199002282018032001");    // Dewi Anggraini
const QString kAgus = QStringLiteral("198509102012121003");    // Agus Setiawan, of TIF2304 A
} // namespace

// Dialogs open modally, so a test scripts each one with f.onDialog before the double-click that
// opens it. Checks inside the handler see the dialog open, those after the double-click see what
// it left behind. A failing QCOMPARE returns only from the lambda it stands in: the rest of that
// handler, its btnKeluarClick included, is skipped while the test function runs on.
class TestScheduleLecturers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before the first test. The change window is later fetched by class name through
    // FindFormClass, which needs the forms registered.
    void initTestCase() { RegisterScheduleForms(); }
    void init()
    {
        // Qt Test calls init before each test function and before each data row. The tests count
        // on setUp giving them the demo rows unchanged: lecturerFunctionAnswers inserts the same
        // lecturer again for each of its rows and still expects one entry for her.
        f.setUp();
        // The period the login reads: the period combos of the change window start there.
        gActiveAcademicYear = QStringLiteral("2026/2027");
        // Semester 1 and kind 1 go with the year above. Queries and expected texts below, such as
        // "2026/2027 1 1", repeat these values and have to change with them.
        gActiveSemester = 1;
        gActiveLectureKind = 1;
    }
    void cleanup() { f.tearDown(); }

    void lecturerPickedInTheStaffLookupIsAddedOnce();
    void lecturerFunctionAnswers_data();
    void lecturerFunctionAnswers();
    void deletingTheMainLecturerMovesTheOthersUp();
    void lecturerNamesShowInTheFirstListedRowToo();
    void orderGapsAndAnEmptyListAreWrittenAsTheyStand();
    void lecturerWithAttendanceStays();
    void meetingTimes_data();
    void meetingTimes();
    void meetingsListByDayNameAndKeepThoseWithARoom();
    void meetingFunctionRefusals_data();
    void meetingFunctionRefusals();
    void enterMovesOnInTheMeetingFields();
    void inputWindowWithoutRowStoresTodayToToday();
    void inputWindowDatesOpenTheScheduleWindow_data();
    void inputWindowDatesOpenTheScheduleWindow();
    void inputWindowKeepsOneRowAndListsEveryPeriod();
    void inputWindowFunctionAnswers_data();
    void inputWindowFunctionAnswers();
    void lecturersAndMeetingAddedThroughTheDialogs();

private:
    QString staffId(const QString &nip) const { return f.id("select f_pegawai_id from tbl_pegawai where f_nip = '" + nip + "'"); }
    // The lecturers of a schedule as "nip:order" in order.
    QString lecturers(const QString &jadwalId) const
    {
        // string_agg over no rows gives null, which coalesce turns into an empty text, so a
        // schedule without lecturers compares equal to QString(). The NIP as second sort key keeps
        // the text stable should two lecturers share an order.
        return f.scalar("select coalesce(string_agg(p.f_nip || ':' || d.f_urutandosen, ',' order by d.f_urutandosen, p.f_nip), '') "
                        "from tbl_jadwaldosen d join tbl_pegawai p using (f_pegawai_id) where d.f_jadwal_id = " + jadwalId);
    }
    // Writes the row directly instead of through fn_prosesjadwaldosen, which picks the order
    // itself. Only this way can a test set up a gap such as 1 and 3. An unknown NIP selects no
    // staff row and so inserts nothing, without an error.
    void addLecturer(const QString &jadwalId, const QString &nip, int order) const
    {
        f.db->exec(QStringLiteral("insert into tbl_jadwaldosen (f_jadwal_id, f_pegawai_id, f_urutandosen) select %1, "
                                  "f_pegawai_id, %2 from tbl_pegawai where f_nip = '%3'")
                       .arg(jadwalId)
                       .arg(order)
                       .arg(nip));
    }
    // The schedule window on a programme and curriculum with the row of `jadwalId` current.
    TfrmJadwal *openOn(const QString &progdi, const QString &kurikulum, const QString &jadwalId)
    {
        // The grid takes the column first and the row second, in cell, setCell and setCurrentCell
        // alike. When the key is not listed the current cell is left where the window put it.
        TfrmJadwal *w = f.openJadwal(progdi, kurikulum);
        const int row = rowOfKey(w->Grid, jadwalId);
        if (row > 0)
            w->Grid->setCurrentCell(2, row);
        return w;
    }
    // The staff lookup answers the next opening by searching the NIP and double-clicking it;
    // `served` gets the caller code the lookup serves.
    void scriptStaffPick(const QString &nip, int *served = nullptr)
    {
        // The handler stays in place after it has answered: the second pick in
        // lecturerPickedInTheStaffLookupIsAddedOnce uses it again without new scripting. The NIP
        // is captured by value, but `served` is a plain pointer, so its target must still exist
        // each time the lookup opens.
        f.dialogs->modalHandlers.insert(QStringLiteral("frmSearchPegawai"), [nip, served](QWidget *w) {
            auto *dialog = static_cast<lookup::SearchDialog *>(w);
            if (served)
                *served = dialog->CallerCode();
            // The text has to be set before the search, and the search has to fill the grid before
            // the loop looks for the row. Row 0 is the header, hence the start at 1. If no row
            // carries the NIP, the double-click acts on whatever row is current, and the lecturer
            // checks of the calling test then show the difference.
            dialog->edtCari->setText(nip);
            dialog->btnSearchClick();
            for (int r = 1; r < dialog->Grid->rowCount(); ++r)
                if (dialog->Grid->cell(2, r) == nip)
                    dialog->Grid->setCurrentCell(2, r);
            dialog->GridDblClick();
            // Hands back the result the double-click left on the dialog, so the caller sees an
            // accepted or a rejected lookup as it would from a user.
            return dialog->result();
        });
    }
    int meetings(const QString &jadwalId) const
    {
        return f.count("select count(*) from tbl_jadwalpertemuan where f_jadwal_id = " + jadwalId);
    }
    TfrmBatasInputJadwal *openInputWindow(const QString &progdi)
    {
        // The programme is chosen before cmbClick, which reads the stored dates and the list for
        // the current choice. The period combos are left as they are, so the window stands on the
        // period set in init.
        auto *d = static_cast<TfrmBatasInputJadwal *>(FindFormClass(QStringLiteral("TfrmBatasInputJadwal"))());
        f.forms << d;
        d->cmbJurusan->selectByKey(0, f.progdiId(progdi));
        plat::runGuarded([&] { d->cmbClick(); });
        return d;
    }
    QDate serverDate(const QString &expr = QStringLiteral("current_date")) const
    {
        // Today is taken from the database and not from the local clock, because the stored dates
        // and the open or closed state are compared with the server's day. The two can differ
        // around midnight or across time zones.
        return QDate::fromString(f.scalar("select " + expr), Qt::ISODate);
    }

    // Shared by the tests and helpers: the database connection, the scripted dialogs with the log
    // of what they showed, and the windows opened so far.
    ScheduleFixture f;
};

void TestScheduleLecturers::lecturerPickedInTheStaffLookupIsAddedOnce()
{
    const QString id = f.schedule("TI", "TIF2101", 2020, "B");  // Rizky alone
    TfrmJadwal *w = openOn("TI", "2020", id);
    const int row = rowOfKey(w->Grid, id);
    // The server's answer in full: NIP, name in capitals, the order given and the course with its
    // class. The schedule has one lecturer at order 1, so the new one becomes KE-2.
    const QString expected = kDewi + " - DEWI ANGGRAINI, S.KOM., M.KOM. PENGAJAR KE-2 TIF2101 KELAS B";
    f.onDialog<TfrmJadwalDosen>("frmJadwalDosen", [&](TfrmJadwalDosen *d) {
        QCOMPARE(d->ScheduleId(), id);
        QCOMPARE(columnTexts(d->GridDosen, 0), QStringList{"1"});
        QCOMPARE(columnTexts(d->GridDosen, 2), QStringList{kRizky + " - Rizky Pratama, S.Kom., M.Cs."});
        QVERIFY(d->GridDosen->isColumnHidden(1));
        // Starts at a value that is not the expected code, so the comparison with 9 also fails if
        // the lookup never opened.
        int served = -1;
        scriptStaffPick(kDewi, &served);
        plat::runGuarded([&] { d->btnTambahClick(); });
        QCOMPARE(served, 9);
        // One message for one pick, although the lookup runs the server function twice.
        QCOMPARE(f.recorded("message"), QStringList{expected});
        QCOMPARE(f.dialogs->entries.last().caption, QStringLiteral("Informasi"));
        QCOMPARE(lecturers(id), kRizky + ":1," + kDewi + ":2");
        QCOMPARE(columnTexts(d->GridDosen, 0), (QStringList{"1", "2"}));
        // Column 4 reads 1 for the lecturer with a taught meeting in lecturerWithAttendanceStays.
        // Neither lecturer here has one.
        QCOMPARE(columnTexts(d->GridDosen, 4), (QStringList{"0", "0"}));
        // Picked again: the same answer, nothing added.
        plat::runGuarded([&] { d->btnTambahClick(); });
        QCOMPARE(f.recorded("message"), (QStringList{expected, expected}));
        QCOMPARE(lecturers(id), kRizky + ":1," + kDewi + ":2");
        QCOMPARE(dataRows(d->GridDosen), 2);
        plat::runGuarded([&] { d->btnKeluarClick(); });
    });
    // Column 11 opens the lecturer dialog and column 10 the meeting dialog. Both columns show
    // their entries one per line, and both are filled again by the time the dialog has closed.
    plat::runGuarded([&] { w->GridDblClickCell(row, 11); });
    // The staff lookup opens from inside the lecturer dialog, so the outer dialog is the first
    // modal in the log.
    QCOMPARE(f.recorded("modal").first(), QStringLiteral("TfrmJadwalDosen"));
    QCOMPARE(w->Grid->cell(11, row), QStringLiteral("Rizky Pratama, S.Kom., M.Cs.\nDewi Anggraini, S.Kom., M.Kom."));
    QVERIFY(f.recorded("error").isEmpty());
}

void TestScheduleLecturers::lecturerFunctionAnswers_data()
{
    QTest::addColumn<QString>("schedule");  // %A TIF4101 A (Sri 1, Dewi 3), %MEMBER a joint member
    QTest::addColumn<QString>("staff");     // a NIP, or a number as it stands
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("after");     // the lecturers of %A afterwards
    const QString sri = kSri + ":1", dewi = kDewi + ":3";
    // Tells highest + 1 from count + 1: with orders 1 and 3 stored the next is 4, while counting
    // two lecturers would give 3 and collide with the one already there.
    QTest::newRow("new: highest + 1") << "%A" << kRizky
                                      << kRizky + " - RIZKY PRATAMA, S.KOM., M.CS. PENGAJAR KE-4 TIF4101 KELAS A"
                                      << sri + "," + dewi + "," + kRizky + ":4";
    // The answer names the stored order, 3, and the list stays as it was. This is what makes a
    // repeated call harmless.
    QTest::newRow("already teaching") << "%A" << kDewi
                                      << kDewi + " - DEWI ANGGRAINI, S.KOM., M.KOM. PENGAJAR KE-3 TIF4101 KELAS A"
                                      << sri + "," + dewi;
    QTest::newRow("no such schedule") << "999999" << kRizky << "JADWAL TIDAK DITEMUKAN" << sri + "," + dewi;
    // Ids that belong to nobody cannot be reached through a NIP, so this row and the next give the
    // number itself. Zero means nothing was chosen and has its own answer, apart from an id that
    // is not found.
    QTest::newRow("staff id 0") << "%A" << "0" << "DOSEN BELUM DIPILIH" << sri + "," + dewi;
    QTest::newRow("no such staff") << "%A" << "999999" << "DOSEN TIDAK DITEMUKAN" << sri + "," + dewi;
    QTest::newRow("joint member") << "%MEMBER" << kRizky << "JADWAL GABUNGAN / MPK: PENGAJAR DIISI PADA JADWAL INDUKNYA"
                                  << sri + "," + dewi;
}

void TestScheduleLecturers::lecturerFunctionAnswers()
{
    QFETCH(QString, schedule);
    QFETCH(QString, staff);
    QFETCH(QString, answer);
    QFETCH(QString, after);
    const QString a = f.schedule("TI", "TIF4101", 2024, "A");
    // Order 2 is left free on purpose, for the "highest + 1" row.
    addLecturer(a, kDewi, 3);
    const QString member = f.addJointMember(f.schedule("00", "UMU101", 2020, "A"), a);
    const QString jadwal = schedule == "%A" ? a : schedule == "%MEMBER" ? member : schedule;
    // A text longer than 10 characters is a NIP and is looked up; "0" and "999999" go into the
    // call as they stand.
    const QString dosen = staff.size() > 10 ? staffId(staff) : staff;
    const QString call = QStringLiteral("select fn_prosesjadwaldosen(cint8('%1'), %2)").arg(jadwal, dosen);
    // As the lookup runs it: twice, the same answer both times.
    QCOMPARE(f.scalar(call), answer);
    // In the "new" row the first call inserts the lecturer at order 4. The second finds him there
    // and answers KE-4 again, where a plain insert would have made him KE-5.
    QCOMPARE(f.scalar(call), answer);
    QCOMPARE(lecturers(a), after);
    // Checked for each data row: a refused joint member must not get lecturers of its own.
    QCOMPARE(f.count("select count(*) from tbl_jadwaldosen where f_jadwal_id = " + member), 0);
}

void TestScheduleLecturers::deletingTheMainLecturerMovesTheOthersUp()
{
    const QString id = f.schedule("TI", "TIF4101", 2024, "A");  // Sri 1
    addLecturer(id, kRizky, 2);
    addLecturer(id, kDewi, 3);
    TfrmJadwal *w = openOn("TI", "2024", id);
    const int row = rowOfKey(w->Grid, id);
    // Names are separated by line breaks, so two breaks mean three lecturers.
    QCOMPARE(w->Grid->cell(11, row).count('\n'), 2);
    f.onDialog<TfrmJadwalDosen>("frmJadwalDosen", [&](TfrmJadwalDosen *d) {
        d->GridDosen->setCurrentCell(2, 1);
        // No answer is queued for the question here, and the delete goes through: the scripted
        // confirm says yes unless told otherwise.
        plat::runGuarded([&] { d->GridDosenKeyDown(Qt::Key_Delete); });
        // Compared character by character, the double space in the question included.
        QCOMPARE(f.recorded("confirm"), QStringList{"Apakah Record Dosen Pengajar  Akan DiHapus ?"});
        // The grid is renumbered at once to 1 and 2, while the table still holds 2 and 3 until the
        // dialog closes.
        QCOMPARE(columnTexts(d->GridDosen, 0), (QStringList{"1", "2"}));
        QCOMPARE(columnTexts(d->GridDosen, 2).first(), kRizky + " - Rizky Pratama, S.Kom., M.Cs.");
        // The schedule row shows the rest at once; the orders are not stored yet.
        QCOMPARE(w->Grid->cell(11, row), QStringLiteral("Rizky Pratama, S.Kom., M.Cs.\nDewi Anggraini, S.Kom., M.Kom."));
        QCOMPARE(lecturers(id), kRizky + ":2," + kDewi + ":3");
        w->Grid->setCell(11, row, QString());  // so the close's re-read shows
        plat::runGuarded([&] { d->btnKeluarClick(); });
    });
    plat::runGuarded([&] { w->GridDblClickCell(row, 11); });
    // Closing wrote the orders shown in the grid: 2 became 1 and 3 became 2.
    QCOMPARE(lecturers(id), kRizky + ":1," + kDewi + ":2");
    // Before the close no row had order 1. The function for the single name now finds the lecturer
    // who moved up.
    QCOMPARE(f.scalar("select fn_dosenjadwalnama_satu(" + id + ")"), QStringLiteral("Rizky Pratama, S.Kom., M.Cs."));
    QCOMPARE(w->Grid->cell(11, row), QStringLiteral("Rizky Pratama, S.Kom., M.Cs.\nDewi Anggraini, S.Kom., M.Kom."));

    // Cancelling the question deletes nothing.
    f.dialogs->confirmAnswers.enqueue(false);
    // The refusal queued above answers the one question this dialog asks.
    f.onDialog<TfrmJadwalDosen>("frmJadwalDosen", [&](TfrmJadwalDosen *d) {
        d->GridDosen->setCurrentCell(2, 2);
        plat::runGuarded([&] { d->GridDosenKeyDown(Qt::Key_Delete); });
        QCOMPARE(dataRows(d->GridDosen), 2);
        plat::runGuarded([&] { d->btnKeluarClick(); });
    });
    plat::runGuarded([&] { w->GridDblClickCell(row, 11); });
    QCOMPARE(lecturers(id), kRizky + ":1," + kDewi + ":2");
}

void TestScheduleLecturers::lecturerNamesShowInTheFirstListedRowToo()
{
    // The names a lecturer dialog reports go to the schedule window's current row, the first
    // listed one included.
    TfrmJadwal *w = f.openJadwal("TI", "2024");
    // On an empty list the row used below would hold no schedule, and the test would prove
    // nothing.
    QVERIFY(dataRows(w->Grid) > 0);
    // fixedRows() is the index of the first row under the header. A bounds check that is off by
    // one would drop the names just there.
    w->Grid->setCurrentCell(ScheduleCol::KodeMk, w->Grid->fixedRows());
    // Calls the callback directly, without a dialog, so only the schedule window's side of it is
    // tested.
    w->DetailScope().lecturersChanged(QStringLiteral("Rizky Pratama, S.Kom., M.Cs."));
    QCOMPARE(w->Grid->cell(ScheduleCol::Pengajar, w->Grid->fixedRows()), QStringLiteral("Rizky Pratama, S.Kom., M.Cs."));
}

void TestScheduleLecturers::orderGapsAndAnEmptyListAreWrittenAsTheyStand()
{
    const QString gaps = f.schedule("TI", "TIF4101", 2024, "A");   // Sri 1
    const QString empty = f.schedule("TI", "TIF4101", 2024, "B");  // nobody
    addLecturer(gaps, kDewi, 3);
    TfrmJadwal *w = openOn("TI", "2024", gaps);
    f.onDialog<TfrmJadwalDosen>("frmJadwalDosen", [&](TfrmJadwalDosen *d) {
        // The dialog shows the stored orders and not a running count. Closing without a delete
        // writes them back unchanged, so the gap stays; only a delete closes it up.
        QCOMPARE(columnTexts(d->GridDosen, 0), (QStringList{"1", "3"}));
        plat::runGuarded([&] { d->btnKeluarClick(); });
    });
    plat::runGuarded([&] { w->GridDblClickCell(rowOfKey(w->Grid, gaps), 11); });
    QCOMPARE(lecturers(gaps), kSri + ":1," + kDewi + ":3");

    const int row = rowOfKey(w->Grid, empty);
    w->Grid->setCurrentCell(2, row);
    f.onDialog<TfrmJadwalDosen>("frmJadwalDosen", [&](TfrmJadwalDosen *d) {
        QVERIFY(d->GridDosen->isEmptyList());
        // Row 1 can be made current even when the list is empty. Delete on it must neither ask nor
        // run a statement, and closing must cope with having no order to write.
        d->GridDosen->setCurrentCell(2, 1);
        plat::runGuarded([&] { d->GridDosenKeyDown(Qt::Key_Delete); });
        plat::runGuarded([&] { d->btnKeluarClick(); });
    });
    plat::runGuarded([&] { w->GridDblClickCell(row, 11); });
    // Covers both dialogs of this test, since the log runs from its start.
    QVERIFY(f.recorded("confirm").isEmpty());
    QCOMPARE(lecturers(empty), QString());
    // "0" in the lecturer column stands for a schedule without lecturers.
    QCOMPARE(w->Grid->cell(11, row), QStringLiteral("0"));  // re-read on close: still red
    QVERIFY(f.recorded("error").isEmpty());
}

void TestScheduleLecturers::lecturerWithAttendanceStays()
{
    const QString id = f.schedule("TI", "TIF2101", 2020, "A");  // Sri taught meeting 1
    TfrmJadwal *w = openOn("TI", "2020", id);
    f.onDialog<TfrmJadwalDosen>("frmJadwalDosen", [&](TfrmJadwalDosen *d) {
        // The lecturer in the first row has one taught meeting, and that count is what blocks
        // Delete on the row.
        QCOMPARE(columnTexts(d->GridDosen, 4), (QStringList{"1", "0"}));
        d->GridDosen->setCurrentCell(2, 1);
        plat::runGuarded([&] { d->GridDosenKeyDown(Qt::Key_Delete); });
        QVERIFY(f.dialogs->entries.size() == 1);  // the dialog's own opening only: no question, no message
        QCOMPARE(dataRows(d->GridDosen), 2);
        d->resize(900, 300);
        QVERIFY(f.saveShot(d, QStringLiteral("schedule_lecturers_dialog.png")));
        plat::runGuarded([&] { d->btnKeluarClick(); });
    });
    plat::runGuarded([&] { w->GridDblClickCell(rowOfKey(w->Grid, id), 11); });
    QCOMPARE(lecturers(id), kSri + ":1," + kRizky + ":2");

    // No statement removes him, nor the schedule under him.
    const QString sri = f.id("select f_jadwaldosen_id from tbl_jadwaldosen join tbl_pegawai using (f_pegawai_id) "
                             "where f_nip = '" + kSri + "' and f_jadwal_id = " + id);
    // The dialog is passed by here: the database itself has to refuse. An exception of another
    // type would fail the check too.
    QVERIFY_THROWS_EXCEPTION(plat::DbError,
                             ExecuteStatement(QStringLiteral("delete from tbl_jadwaldosen where f_jadwaldosen_id = :id"),
                                              {{QStringLiteral("id"), sri}}));
    QVERIFY_THROWS_EXCEPTION(plat::DbError, ExecuteStatement(QStringLiteral("delete from tbl_jadwal where f_jadwal_id = :id"),
                                                             {{QStringLiteral("id"), id}}));
    // The function refuses with a text for the user, where the bare delete above throws.
    QCOMPARE(CallServerFunction(QStringLiteral("select fn_hapusjadwal(cint8(:id))"), {{QStringLiteral("id"), id}}),
             QStringLiteral("JADWAL TELAH MEMILIKI PRESENSI PERKULIAHAN, DATA TIDAK DAPAT DIHAPUS"));
    QCOMPARE(lecturers(id), kSri + ":1," + kRizky + ":2");
    // The server's count of meetings taught agrees with the 1 shown in column 4.
    QCOMPARE(f.count("select fn_jumlahtatapmuka_dosen(cint(" + id + "), " + staffId(kSri) + ")"), 1);
}

// At most one of message and answer is filled in a row. With message set, the dialog stops before
// the server is asked; with answer set, the server refuses; with both empty, the meeting is
// stored.
void TestScheduleLecturers::meetingTimes_data()
{
    QTest::addColumn<QString>("start");  // as the mask gives it
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("message");  // the dialog's own, before anything is sent
    QTest::addColumn<QString>("answer");   // the server's
    // A masked field without digits still gives its colon, so ":" is the empty value the dialog
    // has to recognise.
    QTest::newRow("empty start") << ":" << "09:40" << "JAM MULAI PERTEMUAN HARUS DIISI" << "";
    QTest::newRow("empty end") << "08:00" << ":" << "JAM SELESAI PERTEMUAN HARUS DIISI" << "";
    // The minutes are missing but the field is not empty, so the dialog lets it through and the
    // server is the one to refuse it.
    QTest::newRow("hour only") << "08:" << "09:40" << "" << "JAM MULAI 08: TIDAK VALID (JJ:MM, 00:00 - 23:59)";
    QTest::newRow("25:00") << "08:00" << "25:00" << "" << "JAM SELESAI 25:00 TIDAK VALID (JJ:MM, 00:00 - 23:59)";
    QTest::newRow("minute 60") << "08:60" << "09:40" << "" << "JAM MULAI 08:60 TIDAK VALID (JJ:MM, 00:00 - 23:59)";
    QTest::newRow("reversed") << "10:00" << "09:00" << "" << "JAM MULAI HARUS SEBELUM JAM SELESAI";
    // The start must lie strictly before the end, so a meeting of no length is refused like a
    // reversed one.
    QTest::newRow("equal") << "10:00" << "10:00" << "" << "JAM MULAI HARUS SEBELUM JAM SELESAI";
    QTest::newRow("stored") << "08:00" << "09:40" << "" << "";
    QTest::newRow("one-digit hour") << "7:30" << "9:10" << "" << "";
}

void TestScheduleLecturers::meetingTimes()
{
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, message);
    QFETCH(QString, answer);
    const QString id = f.schedule("TI", "TIF4101", 2024, "B");  // no meeting yet
    TfrmJadwal *w = openOn("TI", "2024", id);
    const bool stored = message.isEmpty() && answer.isEmpty();
    f.onDialog<TfrmJadwalPertemuanHari>("frmJadwalPertemuanHari", [&](TfrmJadwalPertemuanHari *d) {
        d->edtJamMulai->setText(start);
        d->edtJamSelesai->setText(end);
        // Makes sure the mask took the text unchanged. Otherwise the row would test another time
        // than the one it names.
        QCOMPARE(d->edtJamMulai->text(), start);
        // The list starts at Monday with index 0 and the stored day is index + 1, so index 2 is
        // stored as 3.
        d->cmbHari->setCurrentIndex(2);  // Rabu
        plat::runGuarded([&] { d->btnSimpanClick(); });
        // Only the dialog's own refusals show a message. When the server refuses, nothing is said,
        // and the unchanged list is the only sign.
        QCOMPARE(f.recorded("message"), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(dataRows(d->Grid), stored ? 1 : 0);
        QCOMPARE(d->edtJamMulai->text(), start);  // kept for the next meeting
        plat::runGuarded([&] { d->btnKeluarClick(); });
    });
    plat::runGuarded([&] { w->GridDblClickCell(rowOfKey(w->Grid, id), 10); });
    QCOMPARE(meetings(id), stored ? 1 : 0);
    if (stored) {
        // "H:mm" reads hours of one or two digits. For the row 7:30 to 9:10 the table then holds
        // "3 07:30:00-09:10:00" and the schedule window shows "Rabu 07:30-09:10".
        const QTime from = QTime::fromString(start, "H:mm"), to = QTime::fromString(end, "H:mm");
        QCOMPARE(f.scalar("select f_hari || ' ' || f_jammulai || '-' || f_jamselesai from tbl_jadwalpertemuan where f_jadwal_id = " + id),
                 QStringLiteral("3 %1-%2").arg(from.toString("HH:mm:ss"), to.toString("HH:mm:ss")));
        QCOMPARE(w->Grid->cell(10, rowOfKey(w->Grid, id)),
                 QStringLiteral("Rabu %1-%2").arg(from.toString("HH:mm"), to.toString("HH:mm")));
    }
    // The dialog keeps the server's answer to itself, so the same values are sent again here to
    // read it. For a stored row this adds a second meeting, which is why it comes after the
    // counts.
    if (message.isEmpty())  // what the server said of what the dialog sent
        QCOMPARE(f.scalar(QStringLiteral("select fn_prosesjadwalpertemuan_hari(%1, '%2', '%3', 3)").arg(id, start, end)), answer);
}

void TestScheduleLecturers::meetingsListByDayNameAndKeepThoseWithARoom()
{
    const QString id = f.schedule("TI", "TIF4101", 2024, "B");
    TfrmJadwal *w = openOn("TI", "2024", id);
    f.onDialog<TfrmJadwalPertemuanHari>("frmJadwalPertemuanHari", [&](TfrmJadwalPertemuanHari *d) {
        // The repeated Monday is accepted: nothing here refuses two meetings at the same day and
        // time.
        for (int day : {1, 5, 1}) {  // Monday, Friday, and Monday again at the same time
            d->edtJamMulai->setText("13:00");
            d->edtJamSelesai->setText("14:40");
            d->cmbHari->setCurrentIndex(day - 1);
            plat::runGuarded([&] { d->btnSimpanClick(); });
        }
        // Sorted by the day's name and not its number, so "Jumat" (day 5) comes before "Senin"
        // (day 1). The rows picked below depend on this.
        QCOMPARE(columnTexts(d->Grid, 5), (QStringList{"Jumat", "Senin", "Senin"}));
        QCOMPARE(columnTexts(d->Grid, 0), (QStringList{"1", "2", "3"}));
        QCOMPARE(columnTexts(d->Grid, 3), (QStringList{"13:00", "13:00", "13:00"}));
        QCOMPARE(d->Grid->colWidth(1), 0);
        // A room set on Friday's meeting keeps it.
        f.db->exec("update tbl_jadwalpertemuan set f_ruang_id = (select f_ruang_id from tbl_ruang where f_koderuang = 'R.101') "
                   "where f_hari = 5 and f_jadwal_id = " + id);
        // The update went past the dialog, so the grid has to be read again before it knows of the
        // room.
        plat::runGuarded([&] { d->LoadMeetingGrid(); });
        QCOMPARE(columnTexts(d->Grid, 2), (QStringList{"R.101", "", ""}));
        // Row 1 is Friday's meeting, the one with the room. The refusal comes before any question
        // is asked.
        d->Grid->setCurrentCell(3, 1);
        plat::runGuarded([&] { d->GridKeyDown(Qt::Key_Delete); });
        QCOMPARE(f.recorded("message"), QStringList{"JADWAL YANG SUDAH MEMILIKI RUANG TIDAK DAPAT DIHAPUS"});
        QVERIFY(f.recorded("confirm").isEmpty());
        // One of the Mondays goes, after the question.
        d->Grid->setCurrentCell(3, 3);
        plat::runGuarded([&] { d->GridKeyDown(Qt::Key_Delete); });
        QCOMPARE(f.recorded("confirm"), QStringList{"Anda Yakin Pertemuan ini Akan DiHapus ?"});
        // The list is numbered afresh after the delete, without a gap.
        QCOMPARE(columnTexts(d->Grid, 0), (QStringList{"1", "2"}));
        plat::runGuarded([&] { d->btnKeluarClick(); });
    });
    plat::runGuarded([&] { w->GridDblClickCell(rowOfKey(w->Grid, id), 10); });
    QCOMPARE(f.scalar("select string_agg(f_hari::text, ',' order by f_hari) from tbl_jadwalpertemuan where f_jadwal_id = " + id),
             QStringLiteral("1,5"));
    // The schedule window lists by day number, Monday first, unlike the dialog. The room follows
    // the time where there is one.
    QCOMPARE(w->Grid->cell(10, rowOfKey(w->Grid, id)), QStringLiteral("Senin 13:00-14:40\nJumat 13:00-14:40 R.101"));
}

void TestScheduleLecturers::meetingFunctionRefusals_data()
{
    QTest::addColumn<QString>("schedule");  // %B TIF4101 B, %MEMBER a joint member of UMU101
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("answer");
    // 0 and 8 lie just outside the range and Sunday, 7, is its upper end, so both limits are
    // tested.
    QTest::newRow("day 0") << "%B" << 0 << "HARI TIDAK VALID (1 SENIN .. 7 MINGGU)";
    QTest::newRow("day 8") << "%B" << 8 << "HARI TIDAK VALID (1 SENIN .. 7 MINGGU)";
    QTest::newRow("Sunday") << "%B" << 7 << "";
    QTest::newRow("joint member") << "%MEMBER" << 1 << "JADWAL GABUNGAN / MPK: PERTEMUAN MENGIKUTI JADWAL INDUKNYA";
    QTest::newRow("no such schedule") << "999999" << 1 << "JADWAL TIDAK DITEMUKAN";
}

void TestScheduleLecturers::meetingFunctionRefusals()
{
    QFETCH(QString, schedule);
    QFETCH(int, day);
    QFETCH(QString, answer);
    const QString b = f.schedule("TI", "TIF4101", 2024, "B");
    const QString member = f.addJointMember(f.schedule("00", "UMU101", 2020, "A"), b);
    const QString jadwal = schedule == "%B" ? b : schedule == "%MEMBER" ? member : schedule;
    // Counts the whole table, so a meeting written to some other schedule, such as the one a joint
    // member follows, would be noticed as well.
    const int before = f.count("select count(*) from tbl_jadwalpertemuan");
    QCOMPARE(CallServerFunction(QStringLiteral("select fn_prosesjadwalpertemuan_hari(:jadwal_id, :jammulai, :jamselesai, :hari)"),
                                {{QStringLiteral("jadwal_id"), jadwal},
                                 {QStringLiteral("jammulai"), QStringLiteral("08:00")},
                                 {QStringLiteral("jamselesai"), QStringLiteral("09:40")},
                                 {QStringLiteral("hari"), day}}),
             answer);
    QCOMPARE(f.count("select count(*) from tbl_jadwalpertemuan"), before + (answer.isEmpty() ? 1 : 0));
}

void TestScheduleLecturers::enterMovesOnInTheMeetingFields()
{
    TfrmJadwal *w = openOn("TI", "2024", f.schedule("TI", "TIF4101", 2024, "B"));
    f.onDialog<TfrmJadwalPertemuanHari>("frmJadwalPertemuanHari", [&](TfrmJadwalPertemuanHari *d) {
        // focusWidget() reports a field only in a window that is shown and active, so the dialog
        // is shown here and waited for.
        d->show();
        QVERIFY(QTest::qWaitForWindowActive(d));
        QCOMPARE(d->edtJamMulai->text(), QStringLiteral("00:00"));
        QCOMPARE(d->cmbHari->currentText(), QStringLiteral("1-Senin"));
        d->edtJamMulai->setFocus();
        // The mask already holds 00:00. From position 0 the digits overwrite it and step over the
        // colon, so "0815" becomes 08:15.
        d->edtJamMulai->setCursorPosition(0);
        QTest::keyClicks(d->edtJamMulai, "0815");
        QTest::keyClick(d->edtJamMulai, Qt::Key_Return);
        QCOMPARE(d->edtJamMulai->text(), QStringLiteral("08:15"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(d->edtJamSelesai));
        QTest::keyClick(d->edtJamSelesai, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(d->cmbHari));
        QTest::keyClick(d->cmbHari, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(d->btnSimpan));
        // Enter stops at the save button without pressing it.
        QCOMPARE(meetings(f.schedule("TI", "TIF4101", 2024, "B")), 0);  // Enter saved nothing
        plat::runGuarded([&] { d->btnKeluarClick(); });
    });
    plat::runGuarded([&] { w->GridDblClickCell(w->Grid->currentRow(), 10); });
}

void TestScheduleLecturers::inputWindowWithoutRowStoresTodayToToday()
{
    // Removes the programme's windows for all periods, so the list is empty too and not just the
    // dates.
    f.db->exec("delete from tbl_batasinputjadwal where f_progdi_id = " + f.progdiId("TI"));
    auto *d = static_cast<TfrmBatasInputJadwal *>(FindFormClass(QStringLiteral("TfrmBatasInputJadwal"))());
    f.forms << d;
    // Old dates are put in before cmbClick, to prove that the click replaces them with today and
    // does not just leave what was there. For this order openInputWindow cannot be used.
    d->edtBatasAwal->setDate(QDate(2020, 1, 1));
    d->edtBatasAkhir->setDate(QDate(2020, 1, 2));
    d->cmbJurusan->selectByKey(0, f.progdiId("TI"));
    plat::runGuarded([&] { d->cmbClick(); });
    QCOMPARE(f.recorded("message"), QStringList{"BATAS PERUBAHAN JADWAL PERKULIAHAN UNTUK PERIODE TERPILIH TIDAK ADA"});
    QCOMPARE(d->edtBatasAwal->date(), serverDate());
    QCOMPARE(d->edtBatasAkhir->date(), serverDate());
    QCOMPARE(d->edtUsername->text(), QString());
    QVERIFY(d->Grid->isEmptyList());
    // A real click, so the button's connection to its handler is tested along with the handler.
    d->btnSimpan->click();
    // In SQL, joining a null to a text gives null, so one column left unset would make the whole
    // text differ. The single arg fills both %1, the opening and the closing date.
    QCOMPARE(f.scalar("select f_thakad || ' ' || f_semester || ' ' || f_perkuliahan || ' ' || f_batasawal || ' ' || "
                      "f_batasakhir || ' ' || f_username || ' ' || f_komputer from tbl_batasinputjadwal where f_progdi_id = " +
                      f.progdiId("TI")),
             QStringLiteral("2026/2027 1 1 %1 %1 supervisor WS-TEST-07").arg(serverDate().toString(Qt::ISODate)));
    // Saving refreshes the list by itself; the second cmbClick below is needed only for the user
    // field.
    QCOMPARE(columnTexts(d->Grid, 4), QStringList{serverDate().toString("dd/MM/yyyy")});
    // Shown with who stored it when read again.
    plat::runGuarded([&] { d->cmbClick(); });
    // The field has several lines, with the user first and the computer last.
    QCOMPARE(d->edtUsername->text().split('\n').first(), QStringLiteral("supervisor"));
    QCOMPARE(d->edtUsername->text().split('\n').last(), QStringLiteral("WS-TEST-07"));
}

void TestScheduleLecturers::inputWindowDatesOpenTheScheduleWindow_data()
{
    QTest::addColumn<QString>("open");   // days from the server's today
    QTest::addColumn<QString>("close");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<bool>("changeable");
    // Both ends belong to the window: opening and closing today leaves today open, while a window
    // that ended yesterday or begins tomorrow is closed.
    QTest::newRow("today only") << "0" << "0" << true << true;
    QTest::newRow("yesterday only") << "-1" << "-1" << true << false;
    QTest::newRow("tomorrow only") << "1" << "1" << true << false;
    QTest::newRow("close before open") << "0" << "-1" << false << true;  // the demo window stays
}

void TestScheduleLecturers::inputWindowDatesOpenTheScheduleWindow()
{
    QFETCH(QString, open);
    QFETCH(QString, close);
    QFETCH(bool, stored);
    QFETCH(bool, changeable);
    TfrmBatasInputJadwal *d = openInputWindow("TI");
    // Read before the dates are changed, to have the stored value to compare with when the save is
    // refused.
    const QDate before = d->edtBatasAkhir->date();
    d->edtBatasAwal->setDate(serverDate().addDays(open.toInt()));
    d->edtBatasAkhir->setDate(serverDate().addDays(close.toInt()));
    plat::runGuarded([&] { d->btnSimpanClick(); });
    QVERIFY(f.recorded("message").isEmpty());  // a refused close date says nothing
    const QString where = " from tbl_batasinputjadwal where f_thakad = '2026/2027' and f_semester = 1 and f_perkuliahan = 1 "
                          "and f_progdi_id = " + f.progdiId("TI");
    QCOMPARE(f.scalar("select f_batasakhir" + where), (stored ? serverDate().addDays(close.toInt()) : before).toString(Qt::ISODate));
    QCOMPARE(f.count("select count(*)" + where), 1);
    // Opened only after the save, so the schedule window reads the dates just stored. In the
    // refused row it finds the demo window, which is still open.
    TfrmJadwal *w = f.openJadwal("TI", "2020");
    QCOMPARE(w->ChangeWindowOpen(), changeable);
    QCOMPARE(w->btnTambah->isEnabled(), changeable);
}

void TestScheduleLecturers::inputWindowKeepsOneRowAndListsEveryPeriod()
{
    const QString ti = f.progdiId("TI");
    // One window of an earlier year and one of another lecture kind. With the two from the demo
    // data the programme has four.
    f.db->exec("insert into tbl_batasinputjadwal (f_thakad, f_semester, f_perkuliahan, f_progdi_id, f_batasawal, f_batasakhir) "
               "values ('2025/2026', 2, 1, " + ti + ", '2026-01-05', '2026-02-05'), ('2026/2027', 1, 2, " + ti +
               ", '2026-07-01', '2026-07-10')");
    TfrmBatasInputJadwal *d = openInputWindow("TI");
    // With the demo's windows of the active odd and even periods.
    QCOMPARE(columnTexts(d->Grid, 1), (QStringList{"2025/2026", "2026/2027", "2026/2027", "2026/2027"}));
    QCOMPARE(columnTexts(d->Grid, 2), (QStringList{"Genap", "Ganjil", "Ganjil", "Genap"}));
    QCOMPARE(columnTexts(d->Grid, 3), (QStringList{"Reguler", "Reguler", "Pendek", "Reguler"}));
    QCOMPARE(columnTexts(d->Grid, 4).first(), QStringLiteral("05/01/2026"));
    QCOMPARE(columnTexts(d->Grid, 0), (QStringList{"1", "2", "3", "4"}));
    QCOMPARE(d->Grid->fixedCols(), 5);
    // The list follows the programme, not the chosen period.
    d->cmbPerkuliahan->setCurrentIndex(2);
    plat::runGuarded([&] { d->cmbClick(); });
    QCOMPARE(dataRows(d->Grid), 4);
    // Saved twice for one period: one row, the last dates.
    d->cmbPerkuliahan->setCurrentIndex(0);
    plat::runGuarded([&] { d->cmbClick(); });
    for (int days : {10, 20}) {
        d->edtBatasAkhir->setDate(serverDate().addDays(days));
        plat::runGuarded([&] { d->btnSimpanClick(); });
    }
    // Still four: the second save changed the row of its period instead of adding one.
    QCOMPARE(f.count("select count(*) from tbl_batasinputjadwal where f_progdi_id = " + ti), 4);
    QCOMPARE(f.scalar("select f_batasakhir from tbl_batasinputjadwal where f_progdi_id = " + ti +
                      " and f_thakad = '2026/2027' and f_perkuliahan = 1"),
             serverDate().addDays(20).toString(Qt::ISODate));
    // Index 1 is the active period, second in the order checked above, and it shows the later of
    // the two dates.
    QCOMPARE(columnTexts(d->Grid, 5).at(1), serverDate().addDays(20).toString("dd/MM/yyyy"));
}

void TestScheduleLecturers::inputWindowFunctionAnswers_data()
{
    QTest::addColumn<QString>("args");  // year, semester, kind, open, close
    QTest::addColumn<QString>("answer");
    QTest::newRow("stored") << "'2027/2028', 1, 1, '01/02/2028', '28/02/2028'" << "";
    // Days and months of one digit are accepted, day first.
    QTest::newRow("one day") << "'2027/2028', 1, 1, '1/2/2028', '1/2/2028'" << "";
    QTest::newRow("close before open") << "'2027/2028', 1, 1, '02/02/2028', '01/02/2028'"
                                       << "TANGGAL TUTUP TIDAK BOLEH SEBELUM TANGGAL BUKA";
    // The shape is right but February has no 30th. The server must refuse such a date and not roll
    // it over into March.
    QTest::newRow("no such day") << "'2027/2028', 1, 1, '30/02/2028', '01/03/2028'"
                                 << "TANGGAL BUKA 30/02/2028 TIDAK VALID (DD/MM/YYYY)";
    QTest::newRow("not a date") << "'2027/2028', 1, 1, '01/02/2028', '2027-03-01'"
                                << "TANGGAL TUTUP 2027-03-01 TIDAK VALID (DD/MM/YYYY)";
    QTest::newRow("empty date") << "'2027/2028', 1, 1, '', '01/03/2028'" << "TANGGAL BUKA  TIDAK VALID (DD/MM/YYYY)";
    // Null gives the same answer as an empty text, with two spaces where the date would stand.
    // Joined in as it is, a null would make the whole answer null.
    QTest::newRow("no opening date") << "'2027/2028', 1, 1, NULL, '01/03/2028'" << "TANGGAL BUKA  TIDAK VALID (DD/MM/YYYY)";
    QTest::newRow("no closing date") << "'2027/2028', 1, 1, '01/03/2028', NULL" << "TANGGAL TUTUP  TIDAK VALID (DD/MM/YYYY)";
    // The second year has to follow the first, so 2027/2029 is refused.
    QTest::newRow("bad year") << "'2027/2029', 1, 1, '01/02/2028', '01/03/2028'" << "PERIODE TIDAK VALID";
    QTest::newRow("bad kind") << "'2027/2028', 1, 4, '01/02/2028', '01/03/2028'" << "PERIODE TIDAK VALID";
}

void TestScheduleLecturers::inputWindowFunctionAnswers()
{
    QFETCH(QString, args);
    QFETCH(QString, answer);
    // The arguments are pasted in as SQL, quotes included, so that a row can also pass NULL.
    const QString call = QStringLiteral("select fn_prosesbatasinputjadwal(%1, %2, 'u', 'pc')").arg(args, f.progdiId("MN"));
    const int before = f.count("select count(*) from tbl_batasinputjadwal");
    QCOMPARE(f.scalar(call), answer);
    // The whole table is counted. An accepted row adds exactly one window, which shows that this
    // programme had none for the period.
    QCOMPARE(f.count("select count(*) from tbl_batasinputjadwal"), before + (answer.isEmpty() ? 1 : 0));
    // The period and the dates are valid here, so the unknown programme is the only reason left to
    // refuse.
    QCOMPARE(f.scalar("select fn_prosesbatasinputjadwal('2026/2027', 1, 1, '01/01/2027', '01/01/2027', 999999, 'u', 'pc')"),
             QStringLiteral("PROGRAM STUDI TIDAK DITEMUKAN"));
}

void TestScheduleLecturers::lecturersAndMeetingAddedThroughTheDialogs()
{
    const QString id = f.schedule("TI", "TIF4101", 2024, "B");  // no lecturer, no meeting
    TfrmJadwal *w = openOn("TI", "2024", id);
    const int row = rowOfKey(w->Grid, id);
    QCOMPARE(w->Grid->cell(11, row), QStringLiteral("0"));
    QCOMPARE(w->Grid->cell(10, row), QString());

    // "Detail Pengajar": two lecturers through the staff lookup.
    f.onDialog<TfrmJadwalDosen>("frmJadwalDosen", [&](TfrmJadwalDosen *d) {
        // Each pass scripts the lookup again for its own NIP. The order of picking becomes the
        // order of teaching, 1 and then 2.
        for (const QString &nip : {kAgus, kRizky}) {
            scriptStaffPick(nip);
            // The buttons are clicked in this test, where most others call the handlers directly,
            // so their connections are covered too.
            d->btnTambah->click();
        }
        QCOMPARE(columnTexts(d->GridDosen, 0), (QStringList{"1", "2"}));
        d->btnKeluar->click();
    });
    plat::runGuarded([&] { w->GridDblClickCell(row, 11); });
    QCOMPARE(lecturers(id), kAgus + ":1," + kRizky + ":2");
    // Compared with the server's own list of names, so the cell must match it line by line.
    QCOMPARE(w->Grid->cell(11, row), f.scalar("select fn_dosenjadwalnama(" + id + ")"));
    QVERIFY(w->Grid->cell(11, row).endsWith(QStringLiteral("\nRizky Pratama, S.Kom., M.Cs.")));
    // Red marks a schedule without lecturers. With two added, the mark must be gone once the
    // dialog has closed.
    QVERIFY(w->Grid->cellStyle(2, row).background != QColor(Qt::red));

    // "Detail Pertemuan": a Thursday meeting.
    f.onDialog<TfrmJadwalPertemuanHari>("frmJadwalPertemuanHari", [&](TfrmJadwalPertemuanHari *d) {
        d->edtJamMulai->setText("10:00");
        d->edtJamSelesai->setText("11:40");
        // Index 3 is Thursday, "Kamis", stored as day 4.
        d->cmbHari->setCurrentIndex(3);
        d->btnSimpan->click();
        // Taken after the save, so the picture shows the meeting in the list.
        QVERIFY(f.saveShot(d, QStringLiteral("schedule_meetings_dialog.png")));
        d->btnKeluar->click();
    });
    plat::runGuarded([&] { w->GridDblClickCell(row, 10); });
    QCOMPARE(w->Grid->cell(10, row), QStringLiteral("Kamis 10:00-11:40"));
    QCOMPARE(w->Grid->cell(10, row), f.scalar("select fn_jadwalpertemuan(" + id + ")"));
    QVERIFY(f.recorded("error").isEmpty());

    // The change window with demo data.
    TfrmBatasInputJadwal *input = openInputWindow("TI");
    // A set size keeps the picture alike from run to run.
    input->resize(980, 360);
    QVERIFY(f.saveShot(input, QStringLiteral("schedule_input_window.png")));
}

// QTEST_MAIN supplies the QApplication the windows need. The .moc include has to come after the
// class, because a Q_OBJECT class declared in a .cpp file gets its meta-object code that way.
QTEST_MAIN(TestScheduleLecturers)
#include "test_schedule_lecturers.moc"
