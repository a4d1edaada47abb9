// Joint schedules, participants, meeting rooms and special tariffs against the demo database:
// the room clash rule, the meeting-room dialog storing a free room and refusing a clash, the
// joint dialog's double call and refusals, the participant list of a host and its removal, the
// cohort tariffs with their dialog, the default UKV charge and the tariff print; pictures of
// the joint and meeting-room dialogs.

#include "core/fillers.h"
#include "core/formregistry.h"
#include "core/session.h"
#include "platform/guard.h"
#include "platform/report.h"
#include "schedule/unitJadwalBrowse.h"
#include "schedule/unitJadwalPertemuan.h"
#include "schedule/unitJadwalPeserta.h"
#include "schedule/unitJadwalProgdi.h"
#include "schedule/unitJadwalRuang.h"
#include "schedule/unitJadwalTarif.h"
#include "schedule/unitJadwalTarif1.h"
#include "tests/schedule/schedulefixture.h"

#include <QFile>
#include <QTemporaryDir>

namespace {
// A year other than the 2026/2027 that openList picks. The tests take any one schedule of it with
// "limit 1", so the demo database has to hold at least one for this year.
const QString kOtherPeriod = QStringLiteral("2025/2026");
}

// Each test drives the real forms by calling their click and key handlers through
// plat::runGuarded, then checks three places: the grids, the messages collected in f.dialogs, and
// the tables or server functions read through f. Windows made here are added to f.forms, which
// belongs to the fixture.
class TestJoint : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this once before the first test. openList finds its windows by class name
    // through FindFormClass, so the forms have to be registered by then.
    void initTestCase() { RegisterScheduleForms(); }
    // Qt Test calls this before every test function and again before every data row, so each row
    // of clashRule and tariffsAreStoredPerCohort gets its own setUp and tearDown.
    void init()
    {
        f.setUp();
        // File names are appended to gCdsDir without a separator, as in the print test's check for
        // its .cds file, so the slash at the end is required.
        gCdsDir = cds.path() + QLatin1Char('/');
        // The path is built by joining string literals at compile time, so RUV_TEST_SOURCE_DIR
        // must expand to a quoted literal.
        gReportDir = QStringLiteral(RUV_TEST_SOURCE_DIR "/../../report/");
    }
    void cleanup() { f.tearDown(); }

    void clashRule_data();
    void clashRule();
    void freeRoomSearchNamesTheClassesOrWhyNot();
    void meetingRoomDialogStoresAFreeRoomAndRefusesAClash();
    void jointDialogAddsMembersOnceAndShowsRefusals();
    void jointDialogOfTheScheduleWindowShowsTheMembersInItsRowOnClose();
    void participantsOfAHostAreRemovedInNimOrderButGradedStay();
    void browseTwinHasNoDepartmentColumn();
    void tariffsAreStoredPerCohort_data();
    void tariffsAreStoredPerCohort();
    void tariffDialogStoresEditsAndLeavesMembersOut();
    void tariffPrintMatchesTheReference();
    void pictures();

private:
    // Returns the id as text because the callers splice it into SQL, and compare it with other ids
    // as text.
    QString room(const QString &code) const
    {
        return f.id(QStringLiteral("select f_ruang_id from tbl_ruang where f_koderuang = '%1'").arg(code));
    }
    // Writes the row directly, past the dialog and its clash check, so a test can set up any
    // occupancy it needs. Day 1 is Monday, as the SENIN in the clash reasons shows. The room is
    // unquoted in the statement so that an empty one can become SQL null, a meeting without a
    // room.
    QString meeting(const QString &jadwal, int hari, const QString &mulai, const QString &selesai,
                    const QString &ruang) const
    {
        return f.id(QStringLiteral("insert into tbl_jadwalpertemuan (f_jadwal_id, f_hari, f_jammulai, f_jamselesai, "
                                   "f_ruang_id) values (%1, %2, '%3', '%4', %5) returning f_jadwalpertemuan_id")
                        .arg(jadwal)
                        .arg(hari)
                        .arg(mulai, selesai, ruang.isEmpty() ? QStringLiteral("null") : ruang));
    }
    // Asks the server function directly, without a window. The answer is "1" when the room may be
    // used and otherwise a text giving the reason. The room is quoted here, unlike in meeting(),
    // so that an empty id still makes a valid call and reaches the server's own check.
    QString clash(const QString &jadwal, const QString &mulai, const QString &selesai, int hari,
                  const QString &ruang) const
    {
        return f.scalar(QStringLiteral("select fn_cekjadwalbentrok(%1, '%2', '%3', %4, '%5')")
                            .arg(jadwal, mulai, selesai)
                            .arg(hari)
                            .arg(ruang));
    }
    // Selects a schedule's row in a list window.
    static void selectRow(TScheduleList *w, plat::StringGrid *grid, const QString &jadwalId)
    {
        // Row 0 holds the headings, so a found schedule is at 1 or higher; a missing key gives -1.
        const int row = rowOfKey(grid, jadwalId);
        // QVERIFY contains a plain return, so a helper that uses it has to return void.
        QVERIFY(row > 0);
        // The column comes first and the row second, the reverse of the argument order of
        // rowOfKey's callers that pass a row first.
        grid->setCurrentCell(ScheduleCol::KodeMk, row);
        Q_UNUSED(w);
    }
    // Opens a list window, sets its filters and loads it. Only schedules of the given programme
    // and curriculum in semester 1 of 2026/2027 can then be found with rowOfKey; a schedule
    // outside these filters gives -1.
    template <class Form>
    Form *openList(const QString &className, const QString &progdi, const QString &kurikulum)
    {
        // The cast is not checked at run time, so className and the template argument must name
        // the same class.
        auto *w = static_cast<Form *>(FindFormClass(className)());
        f.forms << w;
        w->cmbJurusan->selectByKey(0, f.progdiId(progdi));
        // The programme's click handler runs before the curriculum is chosen, in the order a user
        // would work. Keep the curriculum selection after it.
        plat::runGuarded([&] { w->cmbJurusanClick(); });
        SelectComboByText(w->cmbKurikulum, kurikulum);
        // The active period of the demo class list, whatever the login's period is.
        SelectComboByText(w->cmbThakad, QStringLiteral("2026/2027"));
        SelectColumnComboByKey(w->cmbSemester, QStringLiteral("1"));
        w->cmbPerkuliahan->setCurrentIndex(0);
        // The filters take effect with this click, so it has to follow all the selections above.
        plat::runGuarded([&] { w->btnBrowseClick(); });
        return w;
    }
    // The dialog takes its schedule from the list's current row through MeetingOpening(), so the
    // row is selected first. The list is opened for TI and curriculum 2020, which means jadwalId
    // must belong to that programme and curriculum.
    TfrmJadwalPertemuan *openMeetings(const QString &jadwalId)
    {
        auto *list = openList<TfrmJadwalRuang>(QStringLiteral("TfrmJadwalRuang"), QStringLiteral("TI"),
                                               QStringLiteral("2020"));
        selectRow(list, list->Grid, jadwalId);
        auto *d = new TfrmJadwalPertemuan(list->MeetingOpening());
        f.forms << d;
        // The dialog is built directly and not through a form factory, so its FormCreate is called
        // by hand before anything is read from it.
        d->FormCreate();
        return d;
    }
    // The hosts used in these tests are class A schedules of programme "00"; their members belong
    // to ordinary programmes such as TI and MN.
    QString hostOf(const QString &kode, int kurikulum) const { return f.schedule("00", kode, kurikulum, "A"); }

    ScheduleFixture f;
    // One directory serves the whole run: it is made with the test object and removed when that
    // object is destroyed, not between tests.
    QTemporaryDir cds;
};

// ---- the clash rule

void TestJoint::clashRule_data()
{
    QTest::addColumn<QString>("mulai");
    QTest::addColumn<QString>("selesai");
    QTest::addColumn<int>("hari");
    // "room", "other room", "other period", "own"; "other semester", "short", "copy": a copy of the
    // asking class in semester 2 of the year, in the short courses of semester 1, or as class C.
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("answer");  // "1", "clash" or the start of the reason
    // Every row is measured against a meeting on Monday 08:00-09:40 in R.201. Times that only
    // touch do not clash: 09:40 is the end of one and the start of the other.
    QTest::newRow("starting when it ends") << "09:40" << "11:20" << 1 << "room" << "1";
    QTest::newRow("ending when it starts") << "06:20" << "08:00" << 1 << "room" << "1";
    // 09:39 lies before the stored end 09:40, and 10:00 after the stored start 08:00, so the two
    // overlap by one minute.
    QTest::newRow("one minute over") << "09:39" << "10:00" << 1 << "room" << "clash";
    QTest::newRow("around it") << "07:00" << "11:00" << 1 << "room" << "clash";
    QTest::newRow("inside it") << "08:30" << "09:00" << 1 << "room" << "clash";
    QTest::newRow("Tuesday") << "08:30" << "09:00" << 2 << "room" << "1";
    QTest::newRow("another room") << "08:30" << "09:00" << 1 << "other room" << "1";
    QTest::newRow("another period") << "08:30" << "09:00" << 1 << "other period" << "1";
    // This row and the next use a copy of the class that differs only in semester or in
    // f_perkuliahan, showing that a room is compared within the same year, semester and kind of
    // course.
    QTest::newRow("another semester of the year") << "08:30" << "09:00" << 1 << "other semester" << "1";
    QTest::newRow("the short courses of the semester") << "08:30" << "09:00" << 1 << "short" << "1";
    // The control for the two rows above: the same kind of copy with semester and f_perkuliahan
    // unchanged does clash, so their "1" comes from the changed value and not from the copying.
    QTest::newRow("another class of the period") << "08:30" << "09:00" << 1 << "copy" << "clash";
    // The times equal the stored meeting exactly, and the asking schedule owns it. A schedule is
    // not in its own way, otherwise saving a meeting again would be refused.
    QTest::newRow("the schedule's own meeting") << "08:00" << "09:40" << 1 << "own" << "1";
    QTest::newRow("unreadable start") << "08:" << "09:00" << 1 << "room" << "JAM MULAI";
    QTest::newRow("empty mask") << ":" << ":" << 1 << "room" << "JAM MULAI";
    // Both times are readable, so the longer prefix is needed to tell this refusal from the one
    // for an unreadable time, which also starts with JAM MULAI.
    QTest::newRow("start after end") << "10:00" << "09:00" << 1 << "room" << "JAM MULAI HARUS";
    // "none" makes the test pass an empty room id; the times are valid, so only the missing room
    // can be the reason.
    QTest::newRow("no room") << "08:30" << "09:00" << 1 << "none" << "RUANG BELUM DIPILIH";
}

void TestJoint::clashRule()
{
    QFETCH(QString, mulai);
    QFETCH(QString, selesai);
    QFETCH(int, hari);
    QFETCH(QString, where);
    QFETCH(QString, answer);
    const QString r = room("R.201");
    const QString owner = f.schedule("TI", "TIF2101", 2020, "B");
    meeting(owner, 1, "08:00", "09:40", r);
    // Three cases: the owner of the stored meeting itself, any schedule of the other year, or an
    // unrelated TI class of the same period for all remaining rows.
    const QString asking = where == "own" ? owner
                           : where == "other period"
                               ? f.id("select f_jadwal_id from tbl_jadwal where f_thakad = '" + kOtherPeriod + "' limit 1")
                               : f.schedule("TI", "TIF2304", 2020, "A");
    QString copy = asking;
    // For the other values of "where" copy stays the asking schedule itself. The new class always
    // gets the letter C, and only one of semester and f_perkuliahan is raised to 2, or neither for
    // "copy".
    if (where == "other semester" || where == "short" || where == "copy")
        copy = f.id(QStringLiteral("insert into tbl_jadwal (f_matakuliah_id, f_progdi_id, f_daftarkelas_id, f_thakad, "
                                   "f_semester, f_perkuliahan, f_kelas) select f_matakuliah_id, f_progdi_id, "
                                   "f_daftarkelas_id, f_thakad, %2, %3, 'C' from tbl_jadwal where f_jadwal_id = %1 "
                                   "returning f_jadwal_id")
                        .arg(asking)
                        .arg(where == "other semester" ? 2 : 1)
                        .arg(where == "short" ? 2 : 1));
    const QString ruang = where == "other room" ? room("R.102") : where == "none" ? QString() : r;
    const QString got = clash(copy, mulai, selesai, hari, ruang);
    if (answer == "clash") {
        // The reason has to name the room, course, class, programme, day and time of the meeting
        // in the way, because the dialog shows this text to the user as it is.
        QVERIFY2(got.startsWith("RUANG R.201 DIPAKAI TIF2101 Algoritma dan Pemrograman KELAS B TI (SENIN 08:00-09:40)"),
                 qPrintable(got));
        // The reason must stay on one line.
        QVERIFY(!got.contains('\n'));
    } else if (answer == "1") {
        QCOMPARE(got, QStringLiteral("1"));
    } else {
        QVERIFY2(got.startsWith(answer), qPrintable(got));
    }
}

void TestJoint::freeRoomSearchNamesTheClassesOrWhyNot()
{
    const QString r = room("R.201");
    const QString owner = f.schedule("TI", "TIF2101", 2020, "B");
    meeting(owner, 1, "08:00", "09:40", r);
    // A meeting of a period that is not active is not counted, nor one of the short courses of
    // an active semester.
    meeting(f.id("select f_jadwal_id from tbl_jadwal where f_thakad = '" + kOtherPeriod + "' limit 1"), 1, "08:00",
            "09:40", r);
    // Same room, day and time as the owner's meeting, but with f_perkuliahan 2. If the search
    // counted it, the first answer below would name class C as well.
    meeting(f.id(QStringLiteral("insert into tbl_jadwal (f_matakuliah_id, f_progdi_id, f_daftarkelas_id, f_thakad, "
                                "f_semester, f_perkuliahan, f_kelas) select f_matakuliah_id, f_progdi_id, "
                                "f_daftarkelas_id, f_thakad, f_semester, 2, 'C' from tbl_jadwal where f_jadwal_id = %1 "
                                "returning f_jadwal_id")
                     .arg(owner)),
            1, "08:00", "09:40", r);
    // The day is fixed at 1 and the room at r. An empty answer means free here, whereas the clash
    // check answers "1" for that.
    auto free = [&](const QString &mulai, const QString &selesai) {
        return f.scalar(QStringLiteral("select fn_cekjadwalruangkosong(%1, 1, '%2', '%3')").arg(r, mulai, selesai));
    };
    // 09:00-10:00 overlaps 08:00-09:40 by 40 minutes. Three meetings now stand in the room at that
    // time, and only the one in the active period is named.
    QCOMPARE(free("09:00", "10:00"), QStringLiteral("TIF2101 KELAS B TI 08:00-09:40"));
    QCOMPARE(free("09:40", "10:00"), QString());
    QVERIFY(free(":", ":").startsWith("JAM MULAI"));
    // Two classes in the way: both are named by start time, and the clash check names the
    // earlier one, though its code sorts after the other's.
    meeting(f.schedule("TI", "TIF2105", 2020, "A"), 1, "07:00", "08:00", r);
    // 07:30-09:00 takes 30 minutes of the meeting 07:00-08:00 and an hour of the one at
    // 08:00-09:40. The two touch at 08:00 without clashing, and the list separates them with a
    // semicolon.
    QCOMPARE(free("07:30", "09:00"), QStringLiteral("TIF2105 KELAS A TI 07:00-08:00; TIF2101 KELAS B TI 08:00-09:40"));
    // The course name is read from the table, so the expected text does not depend on how the demo
    // data spells it.
    QCOMPARE(clash(f.schedule("TI", "TIF2304", 2020, "A"), "07:30", "09:00", 1, r),
             QStringLiteral("RUANG R.201 DIPAKAI TIF2105 %1 KELAS A TI (SENIN 07:00-08:00)")
                 .arg(f.scalar("select f_namamk from tbl_matakuliah where f_kodemk = 'TIF2105' and f_kurikulum = 2020")));

    // The dialog's search page sends the empty masks as they are and shows the answers.
    auto *d = openMeetings(f.schedule("TI", "TIF2304", 2020, "A"));
    // No meeting has been ticked, so the time fields have not been filled and the search runs with
    // whatever the dialog starts with.
    plat::runGuarded([&] { d->btnCariClick(); });
    QVERIFY(dataRows(d->GridRuang) > 5);
    QVERIFY(d->GridRuang->cell(3, 1).startsWith("JAM MULAI"));
}

// ---- the meeting-room dialog

void TestJoint::meetingRoomDialogStoresAFreeRoomAndRefusesAClash()
{
    const QString own = f.schedule("TI", "TIF2304", 2020, "A");
    // A meeting without a room, so that the room stored later can only come from the dialog.
    const QString thursday = meeting(own, 4, "08:00", "09:40", QString());
    // Another class holds R.201 on Thursday morning.
    meeting(f.schedule("TI", "TIF2101", 2020, "B"), 4, "09:00", "10:00", room("R.201"));
    auto *d = openMeetings(own);
    QCOMPARE(d->windowTitle(), QStringLiteral("Jadwal Pertemuan"));
    QVERIFY(!d->btnSimpan->isEnabled());
    QVERIFY(!d->cekFakultas->isChecked());
    // Only the programme's faculty's active rooms are offered until "Tampilkan Seluruh Ruang".
    QStringList offered;
    // Column 1 of the room list holds the room code; the key used for selecting is the id.
    for (int i = 0; i < d->cmbRuang->count(); ++i)
        offered << d->cmbRuang->columnText(1, i);
    QVERIFY(offered.contains("R.201") && !offered.contains("E.101") && !offered.contains("R.001"));
    d->cekFakultas->setChecked(true);
    plat::runGuarded([&] { d->cekFakultasClick(); });
    QVERIFY(d->cmbRuang->count() > offered.size());
    // Refilling the list leaves no room selected, so a room has to be chosen again after the box
    // is switched.
    QCOMPARE(d->cmbRuang->itemIndex(), -1);

    const int rowOf = rowOfKey(d->Grid, thursday);
    QVERIFY(rowOf > 0);
    // Any data row that is not the Thursday meeting; the schedule needs a second meeting for this.
    const int other = rowOf == 1 ? 2 : 1;
    // The other row is ticked first so that the second tick has something to take away.
    plat::runGuarded([&] { d->GridCheckBoxClick(other); });
    plat::runGuarded([&] { d->GridCheckBoxClick(rowOf); });
    QVERIFY(!d->Grid->isChecked(TfrmJadwalPertemuan::ColPilih, other));  // one tick at a time
    QVERIFY(d->Grid->isChecked(TfrmJadwalPertemuan::ColPilih, rowOf));
    QVERIFY(d->btnSimpan->isEnabled());
    QCOMPARE(d->SelectedMeeting(), thursday);
    QCOMPARE(d->edtJamMulai->text(), QStringLiteral("08:00"));
    // The list of days counts from 0 and f_hari from 1, so Thursday, day 4, is at index 3.
    QCOMPARE(d->cmbHari->currentIndex(), 3);
    QCOMPARE(d->cmbRuang->itemIndex(), -1);  // no room yet

    // No room chosen: told, nothing asked of the server.
    plat::runGuarded([&] { d->btnSimpanClick(); });
    QVERIFY(f.dialogs->messages().last().startsWith("RUANG JADWAL HARUS DIISI"));

    // A clash is refused with the server's reason; nothing is stored.
    SelectColumnComboByKey(d->cmbRuang, room("R.201"));
    plat::runGuarded([&] { d->btnSimpanClick(); });
    QVERIFY2(f.dialogs->messages().last().startsWith(" JADWAL BENTROK :  \rRUANG R.201 DIPAKAI TIF2101"),
             qPrintable(f.dialogs->messages().last()));
    // The null room is turned into an empty string so that "still no room" can be compared as
    // text.
    QCOMPARE(f.scalar("select coalesce(f_ruang_id::text, '') from tbl_jadwalpertemuan where f_jadwalpertemuan_id = "
                      + thursday),
             QString());
    // The tick and the button stay after a refusal, so the user can pick another room at once.
    QVERIFY(d->btnSimpan->isEnabled());

    // A free room is stored; the list reloads and "&Update Ruang" waits for the next tick.
    SelectColumnComboByKey(d->cmbRuang, room("R.103"));
    plat::runGuarded([&] { d->btnSimpanClick(); });
    QCOMPARE(f.scalar("select f_ruang_id from tbl_jadwalpertemuan where f_jadwalpertemuan_id = " + thursday), room("R.103"));
    QVERIFY(!d->btnSimpan->isEnabled());
    QVERIFY(d->SelectedMeeting().isEmpty());
    // The row is looked up again because the list has been reloaded since rowOf was found.
    QCOMPARE(d->Grid->cell(TfrmJadwalPertemuan::ColRuang, rowOfKey(d->Grid, thursday)), QStringLiteral("R.103"));
    QCOMPARE(d->edtJamMulai->text(), QStringLiteral("00:00"));

    // A meeting with a room can be deleted here.
    d->Grid->setCurrentCell(TfrmJadwalPertemuan::ColRuang, rowOfKey(d->Grid, thursday));
    plat::runGuarded([&] { d->GridKeyDown(Qt::Key_Delete); });
    QCOMPARE(f.count("select count(*) from tbl_jadwalpertemuan where f_jadwalpertemuan_id = " + thursday), 0);
    QCOMPARE(rowOfKey(d->Grid, thursday), -1);
    QVERIFY(f.dialogs->errors().isEmpty());

    // A joint member's meetings are its host's: refused in the list.
    auto *list = frmJadwalRuang;
    QVERIFY(list);
    const QString member = f.addJointMember(hostOf("UMU101", 2020), own);
    // The member was linked after the list was loaded, so the list is read again before its row is
    // looked up.
    plat::runGuarded([&] { list->btnBrowseClick(); });
    // Emptied so that the next comparison proves the refusal is the only message of the double
    // click.
    f.dialogs->clear();
    plat::runGuarded([&] { list->GridDblClickCell(rowOfKey(list->Grid, member), ScheduleCol::Pertemuan); });
    QCOMPARE(f.dialogs->messages(), QStringList{"JADWAL GABUNGAN / MPK TIDAK BOLEH DIEDIT"});
}

// ---- joint members

void TestJoint::jointDialogAddsMembersOnceAndShowsRefusals()
{
    const QString host = hostOf("UMU103", 2020);  // Bahasa Indonesia: TI and MN identical courses
    // TI already has a plain class of its course (linked); MN's has a meeting of its own (refused).
    const QString ti = f.id("select fn_prosesjadwal(0, p.f_progdi_id, m.f_matakuliah_id, '2026/2027', 1, 1, 'A', 1, "
                            "'u', 'pc') from tbl_matakuliah m join tbl_progdi p using (f_progdi_id) where m.f_kodemk = "
                            "'TIF2210'");
    // fn_prosesjadwal answers "1" when the class was stored; without that class the linking case
    // below would not be tested.
    QCOMPARE(ti, QStringLiteral("1"));
    const QString tiPlain = f.schedule("TI", "TIF2210", 2020, "A");
    f.db->exec("select fn_prosesjadwal(0, p.f_progdi_id, m.f_matakuliah_id, '2026/2027', 1, 1, 'A', 1, 'u', 'pc') "
               "from tbl_matakuliah m join tbl_progdi p using (f_progdi_id) where m.f_kodemk = 'MNJ2210'");
    const QString mnPlain = f.schedule("MN", "MNJ2210", 2020, "A");
    // The meeting has no room; that a meeting exists is enough to refuse the class.
    meeting(mnPlain, 2, "10:00", "11:40", QString());

    auto *w = f.openJadwal("00", "2020");
    // DetailScope() describes the current row, so the host has to be selected before the dialog is
    // made.
    selectRow(w, w->Grid, host);
    auto *d = new TfrmJadwalProgdi(w->DetailScope());
    f.forms << d;
    d->FormCreate();
    QCOMPARE(d->windowTitle(), QStringLiteral("Jadwal Gabungan"));
    QCOMPARE(dataRows(d->Grid), 2);
    QCOMPARE(dataRows(d->GridGabungan), 0);
    QCOMPARE(d->Grid->rowTexts(1).mid(3), (QStringList{"TIF2210", "Bahasa Indonesia", "2", "2020",
                                                       "TI Teknik Informatika"}));
    // Both courses are ticked for a single click, which shows that one refusal does not stop the
    // other course from being added. The ticks also have to survive the click, since the later
    // clicks tick nothing again.
    d->Grid->setAllChecked(TfrmJadwalProgdi::ColCek, true);
    plat::runGuarded([&] { d->btnTambahClick(); });
    QCOMPARE(f.dialogs->messages().size(), 1);
    QVERIFY2(f.dialogs->messages().first().startsWith(
                 " MATAKULIAH BAHASA INDONESIA JURUSAN MN MANAJEMEN\rJADWAL MNJ2210 KELAS A MN SUDAH MEMILIKI PERTEMUAN"),
             qPrintable(f.dialogs->messages().first()));
    // The link is a column on the member's own row: the existing class keeps its id and now points
    // at the host.
    QCOMPARE(f.scalar("select f_jadwalgabungan_id from tbl_jadwal where f_jadwal_id = " + tiPlain), host);
    QCOMPARE(f.scalar("select coalesce(f_jadwalgabungan_id::text, '') from tbl_jadwal where f_jadwal_id = " + mnPlain),
             QString());
    QCOMPARE(dataRows(d->GridGabungan), 1);
    QCOMPARE(d->GridGabungan->rowTexts(1).mid(2, 2), (QStringList{"A", "TIF2210"}));

    // A second click sends both again (each twice): still one member, the same refusal.
    plat::runGuarded([&] { d->btnTambahClick(); });
    QCOMPARE(f.count("select count(*) from tbl_jadwal where f_jadwalgabungan_id = " + host), 1);
    // The messages are not cleared between clicks, so 2 means one refusal from each click, even
    // though the course was sent more than once.
    QCOMPARE(f.dialogs->messages().size(), 2);

    // Without the meeting the MN class is linked too; a new member is made where none exists.
    f.db->exec("delete from tbl_jadwalpertemuan where f_jadwal_id = " + mnPlain);
    plat::runGuarded([&] { d->btnTambahClick(); });
    QCOMPARE(f.count("select count(*) from tbl_jadwal where f_jadwalgabungan_id = " + host), 2);
    QCOMPARE(dataRows(d->GridGabungan), 2);
    // Called directly, because the dialog offers just the identical courses and could not send
    // this one.
    QCOMPARE(f.scalar("select fn_inputjadwalgabungan(" + host + ", m.f_matakuliah_id, 'u', 'pc') from tbl_matakuliah m "
                      "where m.f_kodemk = 'TIF2101'"),
             QStringLiteral("MATAKULIAH TIF2101 TIDAK IDENTIK DENGAN UMU103"));
    // tiPlain is itself a member by now and not a host, so nothing can be joined to it, not even
    // its own course.
    QCOMPARE(f.scalar("select fn_inputjadwalgabungan(" + tiPlain + ", m.f_matakuliah_id, 'u', 'pc') from "
                      "tbl_matakuliah m where m.f_kodemk = 'TIF2210'"),
             QStringLiteral("JADWAL BUKAN JADWAL GABUNGAN FAKULTAS / MPK"));
    QVERIFY(f.dialogs->errors().isEmpty());
}

void TestJoint::jointDialogOfTheScheduleWindowShowsTheMembersInItsRowOnClose()
{
    // Opened from the host's joint column, the dialog works on that host; its members show in
    // the host's row once the dialog closes, not before.
    const QString host = hostOf("UMU103", 2020);
    auto *w = f.openJadwal("00", "2020");
    const int row = rowOfKey(w->Grid, host);
    QVERIFY(row > 0);
    w->Grid->setCurrentCell(ScheduleCol::KodeMk, row);
    const QString before = w->Grid->cell(ScheduleCol::Gabungan, row);
    // The checks on the dialog stand in the callback below. Without this flag the test could pass
    // them by never opening the dialog.
    bool shown = false;
    // The callback has to be set before the double click, because the dialog opens and closes
    // within that call. It ends with btnKeluarClick so that the double click can return.
    f.onDialog<TfrmJadwalProgdi>(QStringLiteral("frmJadwalProgdi"), [&](TfrmJadwalProgdi *d) {
        shown = true;
        QCOMPARE(dataRows(d->Grid), 2);
        d->Grid->setAllChecked(TfrmJadwalProgdi::ColCek, true);
        plat::runGuarded([&] { d->btnTambahClick(); });
        QCOMPARE(dataRows(d->GridGabungan), 2);
        QCOMPARE(w->Grid->cell(ScheduleCol::Gabungan, row), before);
        plat::runGuarded([&] { d->btnKeluarClick(); });
    });
    // The column decides what a double click opens; the joint column leads to this dialog.
    plat::runGuarded([&] { w->GridDblClickCell(row, ScheduleCol::Gabungan); });
    QVERIFY(shown);
    QVERIFY(f.dialogs->errors().isEmpty());
    QStringList members = w->Grid->cell(ScheduleCol::Gabungan, row).split('\n');
    // The cell holds one member per line. Sorting both sides leaves their order out of the check.
    members.sort();
    QCOMPARE(members, (QStringList{"MN - MNJ2210", "TI - TIF2210"}));
}

// ---- participants

void TestJoint::participantsOfAHostAreRemovedInNimOrderButGradedStay()
{
    const QString host = hostOf("UMU101", 2020);
    const QString ti = f.schedule("TI", "TIF2105", 2020, "A");
    const QString mn = f.schedule("MN", "MNJ2105", 2020, "A");
    f.addParticipants(mn, 2);
    f.addParticipants(ti, 2);
    // Only the first of TI's two enrolments gets a grade, so one member class has a graded and an
    // ungraded row, and the other has two ungraded ones.
    f.db->exec("update tbl_krs set f_nilaihuruf = 'B' where f_krs_id = (select min(f_krs_id) from tbl_krs where "
               "f_jadwal_id = " + ti + ")");
    // The expected order comes from the database's own sort, the same list serving for the display
    // and, less the graded student, for the order of removal.
    const QStringList nims = f.scalar("select string_agg(s.f_npm, ',' order by s.f_npm) from tbl_krs k join "
                                      "tbl_mahasiswa s using (f_mahasiswa_id) where k.f_jadwal_id in (" + ti + ", " + mn + ")")
                                 .split(',');

    // Programme 0: the members' rows, not the host's own.
    auto *w = f.openJadwal("00", "2020");
    selectRow(w, w->Grid, host);
    auto *d = new TfrmJadwalPeserta(w->DetailScope());
    f.forms << d;
    d->FormCreate();
    QCOMPARE(d->windowTitle(), QStringLiteral("Peserta Matakuliah"));
    QStringList shown;
    for (const QString &nim : columnTexts(d->Grid, TfrmJadwalPeserta::ColNim))
        shown << nim;
    QCOMPARE(shown, nims);

    d->CheckBox1->setChecked(true);
    plat::runGuarded([&] { d->CheckBox1Click(); });
    f.dialogs->confirmAnswers.enqueue(false);  // Cancel keeps everything, ticks included
    plat::runGuarded([&] { d->Button1Click(); });
    QCOMPARE(dataRows(d->Grid), 4);
    QVERIFY(d->Grid->isChecked(TfrmJadwalPeserta::ColHapus, 1));
    // No answer is queued this time, so the removal goes ahead.
    plat::runGuarded([&] { d->Button1Click(); });
    // Two students in each of the two classes make four ticked rows; three are removed and the
    // graded one is left.
    QCOMPARE(dataRows(d->Grid), 1);  // the graded one stays
    QCOMPARE(d->Grid->cell(TfrmJadwalPeserta::ColHm, 1), QStringLiteral("B"));
    QStringList removed = nims;
    removed.removeAll(d->Grid->cell(TfrmJadwalPeserta::ColNim, 1));
    // Removed rows are copied to tbl_krs_log, and f_serialog_id gives the order in which that
    // happened. It must equal the NIM order across both classes, not one class after the other.
    QCOMPARE(f.scalar("select string_agg(f_npm, ',' order by l.f_serialog_id) from tbl_krs_log l join tbl_mahasiswa s "
                      "using (f_mahasiswa_id) where l.f_jadwal_id in (" + ti + ", " + mn + ")"),
             removed.join(','));
    QCOMPARE(f.scalar("select distinct f_userhapus from tbl_krs_log where f_jadwal_id = " + ti), gUserName);

    // An ordinary programme lists the schedule's own rows.
    auto *wti = f.openJadwal("TI", "2020");
    selectRow(wti, wti->Grid, ti);
    auto *own = new TfrmJadwalPeserta(wti->DetailScope());
    f.forms << own;
    own->FormCreate();
    // TI had two rows and lost the ungraded one. MN's rows would not be listed here in any case.
    QCOMPARE(dataRows(own->Grid), 1);
}

void TestJoint::browseTwinHasNoDepartmentColumn()
{
    auto *b = openList<TfrmJadwalBrowse>(QStringLiteral("TfrmJadwalBrowse"), QStringLiteral("TI"), QStringLiteral("2020"));
    QCOMPARE(b->windowTitle(), QStringLiteral("Browse Jadwal Perkuliahan"));
    QCOMPARE(b->Grid->colCount(), 21);
    QCOMPARE(b->Grid->cell(ScheduleCol::Gabungan, 0), QStringLiteral("Jadwal Gabungan/ MPK"));
    const int row = rowOfKey(b->Grid, f.schedule("TI", "TIF2105", 2020, "A"));
    QVERIFY(row > 0);
    // A member's row names its host in this column, whereas a host's row lists its members there.
    QCOMPARE(b->Grid->cell(ScheduleCol::Gabungan, row), QStringLiteral("MPK UMU101 KELAS A"));
    QVERIFY(!b->Grid->canEdit(ScheduleCol::Kapasitas, row));
    QVERIFY(f.dialogs->errors().isEmpty());
}

// ---- tariffs

void TestJoint::tariffsAreStoredPerCohort_data()
{
    // The amount is text because it is placed unquoted in the SQL, which lets the row with 1.5
    // reach the server as a fraction.
    QTest::addColumn<QString>("tarif");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("stored");  // fn_tarifjadwal(id) afterwards
    // Each row starts from 150,000 for 2023 and 175,000 for 2024. This one adds 2022 in front,
    // since the list is sorted by cohort; the two refused rows leave it unchanged.
    QTest::newRow("new") << "125000" << "" << "2022: 125,000; 2023: 150,000; 2024: 175,000";
    QTest::newRow("zero removes") << "0" << "" << "2024: 175,000";
    QTest::newRow("negative") << "-1" << "TARIF TIDAK BOLEH NEGATIF" << "2023: 150,000; 2024: 175,000";
    QTest::newRow("fraction") << "1.5" << "TARIF HARUS DALAM RUPIAH PENUH" << "2023: 150,000; 2024: 175,000";
}

void TestJoint::tariffsAreStoredPerCohort()
{
    QFETCH(QString, tarif);
    QFETCH(QString, answer);
    QFETCH(QString, stored);
    const QString host = hostOf("UMU101", 2020);
    // Removing and storing the 2023 tariff again brings every row to the same start through the
    // function under test.
    f.db->exec("select fn_prosestarifjadwal(" + host + ", 2023, 0)");
    f.db->exec("select fn_prosestarifjadwal(" + host + ", 2023, 150000)");
    // Only the zero row aims at 2023, because it needs a tariff to remove. The others use 2022,
    // which has none, so a refused amount would show up as a new entry.
    const int cohort = tarif == "0" ? 2023 : 2022;
    QCOMPARE(f.scalar(QStringLiteral("select fn_prosestarifjadwal(%1, %2, %3)").arg(host).arg(cohort).arg(tarif)), answer);
    QCOMPARE(f.scalar("select fn_tarifjadwal(" + host + ")"), stored);
    // A member follows its host: no tariff of its own, and its students are charged the host's.
    const QString member = f.schedule("TI", "TIF2105", 2020, "A");
    QCOMPARE(f.scalar("select fn_prosestarifjadwal(" + member + ", 2024, 1000)"),
             QStringLiteral("JADWAL GABUNGAN / MPK MENGIKUTI TARIF JADWAL INDUKNYA"));
    f.addParticipants(member, 1);  // a student of cohort 2024
    // No data row touches 2024, so the host's 175000 for that cohort holds in all of them. The
    // single participant makes max() just a way to get that student's id.
    QCOMPARE(f.scalar("select fn_tarifukvkrs(max(f_mahasiswa_id), " + member + ") from tbl_krs where f_jadwal_id = " + member),
             QStringLiteral("175000"));
}

void TestJoint::tariffDialogStoresEditsAndLeavesMembersOut()
{
    auto *ti = openList<TfrmJadwalTarif>(QStringLiteral("TfrmJadwalTarif"), QStringLiteral("TI"), QStringLiteral("2020"));
    QCOMPARE(ti->Grid->colCount(), 8);
    QVERIFY(dataRows(ti->Grid) > 0);
    QCOMPARE(rowOfKey(ti->Grid, f.schedule("TI", "TIF2105", 2020, "A")), -1);  // a member is never listed
    QVERIFY(ti->btnPreview->isEnabled());

    auto *w = openList<TfrmJadwalTarif>(QStringLiteral("TfrmJadwalTarif"), QStringLiteral("00"), QStringLiteral("2020"));
    const QString host = hostOf("UMU101", 2020);
    const int row = rowOfKey(w->Grid, host);
    QVERIFY(row > 0);
    QCOMPARE(w->Grid->cell(TfrmJadwalTarif::ColTarif, row), QStringLiteral("2023: 150,000; 2024: 175,000"));
    w->Grid->setCurrentCell(TfrmJadwalTarif::ColKode, row);
    auto *d = new TfrmJadwalTarif1(w->TariffOpening());
    f.forms << d;
    d->FormCreate();
    QCOMPARE(d->edtNamaMK->text(), QStringLiteral(" UMU101 - Pendidikan Pancasila"));
    const QStringList cohorts = columnTexts(d->GridTarif, TfrmJadwalTarif1::ColAngkatan);
    // Every active cohort gets a row, also those without a tariff, which is how a first amount can
    // be entered.
    QCOMPARE(cohorts, f.scalar("select string_agg(f_angkatan::text, ',' order by f_angkatan) from v_angkatanaktifmhs")
                          .split(','));
    // The text list counts from 0 and the grid's data rows from 1: the first cohort has index 0
    // and stands in row 1.
    const int r2023 = int(cohorts.indexOf("2023")) + 1;
    const int r2025 = int(cohorts.indexOf("2025")) + 1;
    // The dialog shows plain digits for editing, while the list window shows the same amount as
    // 150,000.
    QCOMPARE(d->GridTarif->cell(TfrmJadwalTarif1::ColTarif, r2023), QStringLiteral("150000"));

    // Separators are dropped; success is said only when stored.
    QString typed = QStringLiteral("1.500.000");
    QVERIFY(d->GridTarifCellValidate(TfrmJadwalTarif1::ColTarif, r2025, typed));
    QCOMPARE(f.scalar("select f_tarif from tbl_tarifjadwal where f_jadwal_id = " + host + " and f_angkatan = 2025"),
             QStringLiteral("1500000"));
    QCOMPARE(f.dialogs->messages().last(), QStringLiteral("TARIF UNTUK ANGKATAN 2025 BERHASIL DI UPDATE"));
    // 0 removes the cohort's tariff; an emptied cell stores nothing.
    typed = QStringLiteral("0");
    QVERIFY(d->GridTarifCellValidate(TfrmJadwalTarif1::ColTarif, r2023, typed));
    QCOMPARE(f.count("select count(*) from tbl_tarifjadwal where f_jadwal_id = " + host + " and f_angkatan = 2023"), 0);
    const int before = f.dialogs->messages().size();
    typed = QString();
    QVERIFY(d->GridTarifCellValidate(TfrmJadwalTarif1::ColTarif, r2025, typed));
    // An emptied cell is accepted as an edit, but no success is reported for it.
    QCOMPARE(f.dialogs->messages().size(), before);

    // "&Ubah" empty only reloads; with an amount it stores it for every cohort.
    d->edtTarif->clear();
    plat::runGuarded([&] { d->btnUbahClick(); });
    // The list started with 2023 and 2024; 2025 was added and 2023 removed, so two are left, and
    // the empty amount did not change that.
    QCOMPARE(f.count("select count(*) from tbl_tarifjadwal where f_jadwal_id = " + host), 2);
    d->edtTarif->setText(QStringLiteral("90000"));
    plat::runGuarded([&] { d->btnUbahClick(); });
    // As many rows with 90000 as there are cohorts: existing tariffs were overwritten and the
    // missing ones added.
    QCOMPARE(f.count("select count(*) from tbl_tarifjadwal where f_jadwal_id = " + host + " and f_tarif = 90000"),
             int(cohorts.size()));
    QCOMPARE(d->GridTarif->cell(TfrmJadwalTarif1::ColTarif, r2023), QStringLiteral("90000"));

    // Closing reloads the list and keeps its row.
    d->reject();
    QCOMPARE(w->Grid->currentRow(), row);
    QVERIFY(w->Grid->cell(TfrmJadwalTarif::ColTarif, row).startsWith("20"));
    // Also the first row, opened from its tariff cell: back on the row's code.
    w->Grid->setCurrentCell(TfrmJadwalTarif::ColTarif, 1);
    auto *first = new TfrmJadwalTarif1(w->TariffOpening());
    f.forms << first;
    first->FormCreate();
    first->reject();
    QCOMPARE(w->Grid->currentRow(), 1);
    // The cast gives both sides of QCOMPARE the same type, which it requires.
    QCOMPARE(w->Grid->currentCol(), int(TfrmJadwalTarif::ColKode));
    QVERIFY(f.dialogs->errors().isEmpty());
}

void TestJoint::tariffPrintMatchesTheReference()
{
    // A period without tariffs prints empty.
    auto *ti = openList<TfrmJadwalTarif>(QStringLiteral("TfrmJadwalTarif"), QStringLiteral("TI"), QStringLiteral("2020"));
    plat::runGuarded([&] { ti->btnPreviewClick(); });
    QCOMPARE(ti->RsReport->recordCount(), 0);
    ti->close();

    // A second class of the course with the same tariffs: the course is printed once.
    const QString first = f.scalar(QStringLiteral("select j.f_jadwal_id from tbl_jadwal j join tbl_matakuliah m using "
                                                  "(f_matakuliah_id) where m.f_kodemk = 'UMU101' and m.f_kurikulum = 2020 "
                                                  "and j.f_thakad = '2026/2027' and j.f_semester = 1 and j.f_kelas = 'A'"));
    const QString second = f.id(QStringLiteral("insert into tbl_jadwal (f_matakuliah_id, f_progdi_id, f_daftarkelas_id, "
                                               "f_thakad, f_semester, f_perkuliahan, f_kelas) select f_matakuliah_id, "
                                               "f_progdi_id, f_daftarkelas_id, f_thakad, f_semester, f_perkuliahan, 'B' "
                                               "from tbl_jadwal where f_jadwal_id = %1 returning f_jadwal_id").arg(first));
    f.db->exec(QStringLiteral("insert into tbl_tarifjadwal (f_jadwal_id, f_angkatan, f_tarif) select %1, f_angkatan, "
                              "f_tarif from tbl_tarifjadwal where f_jadwal_id = %2").arg(second, first));
    // The print joins classes of a course when their tariffs agree, so this equality has to hold
    // before the single record below means anything.
    QCOMPARE(f.scalar("select fn_tarifjadwal(" + second + ")"), f.scalar("select fn_tarifjadwal(" + first + ")"));
    auto *w = openList<TfrmJadwalTarif>(QStringLiteral("TfrmJadwalTarif"), QStringLiteral("00"), QStringLiteral("2020"));
    // The preview asks for a line of text, so the answer has to be waiting before the click.
    f.dialogs->inputAnswers.enqueue(QStringLiteral("Berlaku untuk kelas gabungan"));
    plat::runGuarded([&] { w->btnPreviewClick(); });
    QVERIFY2(f.dialogs->errors().isEmpty(), qPrintable(f.dialogs->errors().join('|')));
    QVERIFY(QFile::exists(gCdsDir + "rptTarifMatakuliah.cds"));
    // Two classes with tariffs, one record.
    QCOMPARE(w->RsReport->recordCount(), 1);
    const QString path = cds.filePath(QStringLiteral("out.txt"));
    w->frReport1->exportText(path);
    QFile out(path);
    QVERIFY(out.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(out.readAll());
    // The printed date changes from day to day, so it is replaced with a fixed mark before the
    // text is compared or written as the reference.
    text.replace(w->frReport1->variable("tanggal").toString().trimmed(), QStringLiteral("<TANGGAL>"));
    const QString refPath = QStringLiteral(RUV_TEST_SOURCE_DIR "/data/rptTarifJadwal.txt");
    // Set this variable to write the reference anew after an intended change to the print. The
    // comparison below then reads back what was just written, so in such a run only the final
    // check on the tariff text tests the content; look through the new file before keeping it.
    if (qEnvironmentVariableIsSet("RUV_WRITE_REFERENCE")) {
        QFile ref(refPath);
        QVERIFY(ref.open(QIODevice::WriteOnly));
        ref.write(text.toUtf8());
    }
    // The writing QFile above has gone out of scope, which closes it and flushes its data, so this
    // one reads the complete file.
    QFile ref(refPath);
    QVERIFY(ref.open(QIODevice::ReadOnly));
    QCOMPARE(text, QString::fromUtf8(ref.readAll()));
    // Kept apart from the reference file, so the tariffs are checked even when that file has just
    // been rewritten.
    QVERIFY(text.contains(QStringLiteral("2023: 150,000; 2024: 175,000")));
}

// ---- pictures

void TestJoint::pictures()
{
    auto *w = f.openJadwal("00", "2024");
    selectRow(w, w->Grid, hostOf("UMU101", 2024));
    auto *d = new TfrmJadwalProgdi(w->DetailScope());
    f.forms << d;
    d->FormCreate();
    // A fixed size keeps the picture independent of the window's default size.
    d->resize(760, 520);
    QVERIFY(ScheduleFixture::saveShot(d, QStringLiteral("joint-schedule-members.png")));

    // The joint host is listed under programme 0 (no faculty: every room is offered once ticked).
    auto *list = openList<TfrmJadwalRuang>(QStringLiteral("TfrmJadwalRuang"), QStringLiteral("00"), QStringLiteral("2024"));
    selectRow(list, list->Grid, hostOf("UMU101", 2024));
    auto *p = new TfrmJadwalPertemuan(list->MeetingOpening());
    f.forms << p;
    p->FormCreate();
    p->cekFakultas->setChecked(true);
    plat::runGuarded([&] { p->cekFakultasClick(); });
    // Ticking the first meeting fills the fields, so the picture shows the dialog in use.
    plat::runGuarded([&] { p->GridCheckBoxClick(1); });
    p->resize(640, 480);
    QVERIFY(ScheduleFixture::saveShot(p, QStringLiteral("joint-meeting-rooms.png")));
    QCOMPARE(dataRows(p->Grid), 2);
}

// The class with Q_OBJECT is declared in this source file, so its generated moc code has to be
// included here, after the class.
QTEST_MAIN(TestJoint)
#include "test_joint.moc"
