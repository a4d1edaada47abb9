// Meetings and the lecturer's check-in against the demo database: the check-in window's
// search and the server's own check agree on the 15-minute margins; refusals (another
// lecturer, no material, full slots) and the repeat a minute later; the clock stopped however
// the window closes; a saved meeting touches its own slot only; a host's deleted meeting
// clears its members' presence; a deletion failing midway changes nothing. Pictures of the
// meeting window and the check-in window.

#include "core/fillers.h"
#include "core/formregistry.h"
#include "core/session.h"
#include "platform/columncombo.h"
#include "platform/guard.h"
#include "platform/stringgrid.h"
#include "schedule/unitAbsenDosen.h"
#include "schedule/unitAbsenDosen1.h"
#include "schedule/unitAbsensiDosenOnline.h"
#include "schedule/unitAbsensiDosenOnline1.h"
#include "tests/schedule/schedulefixture.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QTimer>

namespace {
// A Tuesday; the test class meets on Tuesdays 08:00-09:40.
const QDate kTuesday(2026, 12, 15);
}

// Drives the two check-in routes and the meeting window against one test class that init() builds
// anew for each test. checkIn() calls the server function straight away, while openCheckIn() and
// openMeetings() go through the windows, so a test can compare what the window says with what the
// tables then hold. The windows take their time from the replaceable CheckInClock() and their user
// from gUserId, both shared by the whole process. Both therefore have to be set before a window is
// opened, and cleanup() gives the clock back.
class TestAttendance : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The forms must be registered before the first test, since openMeetings() gets its window by
    // class name from that registry.
    void initTestCase() { RegisterScheduleForms(); }
    void init()
    {
        // Comes first because every query below needs the database it opens.
        f.setUp();
        // A class of its own in the active period (copied from TIF2101 A) with two lecturers.
        m_jadwal = f.id(QStringLiteral(
            "insert into tbl_jadwal (f_matakuliah_id, f_progdi_id, f_daftarkelas_id, f_thakad, f_semester, "
            "f_perkuliahan, f_kelas) select f_matakuliah_id, f_progdi_id, f_daftarkelas_id, f_thakad, f_semester, "
            "f_perkuliahan, 'X' from tbl_jadwal where f_jadwal_id = %1 returning f_jadwal_id")
                            .arg(f.schedule("TI", "TIF2101", 2020, "A")));
        m_dosen1 = f.id("select f_pegawai_id from tbl_pegawai where f_nip = '199002282018032001'");
        m_dosen2 = f.id("select f_pegawai_id from tbl_pegawai where f_nip = '197710082003121001'");
        m_other = f.id("select f_pegawai_id from tbl_pegawai where f_nip = '198702142014042003'");
        // The order number makes m_dosen1 the main lecturer, which the meeting dialog's
        // preselected lecturer relies on later. All three count as teachers of the class, so the
        // stranger in checkInRefusals() is picked from outside them.
        f.db->exec(QStringLiteral("insert into tbl_jadwaldosen (f_jadwal_id, f_pegawai_id, f_urutandosen) values "
                                  "(%1, %2, 1), (%1, %3, 2), (%1, %4, 3)")
                       .arg(m_jadwal, m_dosen1, m_dosen2, m_other));
        // f_hari 2 is Tuesday, the weekday of kTuesday; a check-in dated on that day is judged
        // against 08:00-09:40.
        f.db->exec(QStringLiteral("insert into tbl_jadwalpertemuan (f_jadwal_id, f_hari, f_jammulai, f_jamselesai) "
                                  "values (%1, 2, '08:00', '09:40')")
                       .arg(m_jadwal));
        // 08:30 lies inside the meeting, so a check-in window finds the class by default. A test
        // that needs another time calls setNow() again before it opens the window.
        setNow(QTime(8, 30));
        // The login's active period: the timetable starts there.
        gActiveAcademicYear = f.scalar("select f_thakad from tbl_jadwal where f_jadwal_id = " + m_jadwal);
        gActiveSemester = quint8(f.scalar("select f_semester from tbl_jadwal where f_jadwal_id = " + m_jadwal).toInt());
        gActiveLectureKind = quint8(f.scalar("select f_perkuliahan from tbl_jadwal where f_jadwal_id = " + m_jadwal).toInt());
    }
    void cleanup()
    {
        // The clock function outlives the test, so the frozen one has to be replaced or the last
        // time set would stay in force.
        CheckInClock() = [] { return ServerNow(); };
        f.tearDown();
    }

    void checkInWindowMargins_data();
    void checkInWindowMargins();
    void checkInRefusals();
    void backToBackMeetingsRecordTheEarlierOne();
    void checkInThroughTheWindow();
    void clockStopsHoweverTheWindowCloses_data();
    void clockStopsHoweverTheWindowCloses();
    void savingMeetingSevenTouchesSlotSevenOnly();
    void deletingAHostMeetingClearsItsMembersPresence();
    void aDeletionFailingMidwayChangesNothing();
    void pictures();

private:
    // Freezes the time the windows see. It does not reach checkIn(), which passes its own date and
    // time to the server, so a test of both sides has to give the same time twice. The lambda
    // holds a copy of the moment because it is called long after this method has returned.
    void setNow(const QTime &t)
    {
        const QDateTime now(kTuesday, t);
        CheckInClock() = [now] { return now; };
    }
    // Asks the server without any window. An empty answer means accepted, or already recorded by
    // the same lecturer that day; anything else is the refusal text shown to the user. The
    // defaults give a valid check-in on the test Tuesday, sent as '15/12/2026'.
    QString checkIn(const QString &dosen, const QString &jam, const QString &materi = QStringLiteral("Bab 1"),
                    const QDate &date = kTuesday) const
    {
        return f.scalar(QStringLiteral("select fn_prosesabsendosen(%1::bigint, %2, '%3', '%4', 0, '%5', 'u', 'k')")
                            .arg(m_jadwal, dosen, date.toString(QStringLiteral("dd/MM/yyyy")), jam, materi));
    }
    // The lecturer is the signed-in user, so gUserId is set before the form is made. The search
    // has already run when this returns: ClassFound() can be read at once.
    TfrmAbsensiDosenOnline *openCheckIn(const QString &dosen)
    {
        gUserId = dosen;
        auto *w = new TfrmAbsensiDosenOnline;
        f.forms << w;
        plat::runGuarded([&] { w->FormCreate(); });
        return w;
    }
    // The slot columns of the test class as one text, without slot n.
    QString slotsBut(int n) const
    {
        // Removes the three keys of slot n from the whole row and returns the rest as text. jsonb
        // writes its keys in a fixed order, so two such texts are equal exactly when no other
        // column changed. arg(n) fills all three %1 at once, and the schedule key then takes %2.
        return f.scalar(QStringLiteral("select (to_jsonb(j) - 'f_tanggalpertemuan_%1' - 'f_jammulai_pertemuan_%1' - "
                                       "'f_jamakhir_pertemuan_%1')::text from tbl_jadwal j where f_jadwal_id = %2")
                            .arg(n)
                            .arg(m_jadwal));
    }
    // Makes the choices in the operator's order, programme, class list, search, class, and runs
    // the handler after each one, as each step fills the next. The class list is fixed at key 1,
    // so the schedule asked for must belong to that list.
    TfrmAbsenDosen *openMeetings(const QString &progdiKey, const QString &jadwal)
    {
        auto *w = static_cast<TfrmAbsenDosen *>(FindFormClass(QStringLiteral("TfrmAbsenDosen"))());
        f.forms << w;
        w->cmbJurusan->selectByKey(0, progdiKey);
        plat::runGuarded([&] { w->cmbJurusanClick(); });
        w->cmbDaftarKelas->selectByKey(0, QStringLiteral("1"));
        plat::runGuarded([&] { w->cmbDaftarKelasClick(); });
        plat::runGuarded([&] { w->SpeedButton2Click(); });
        w->cmbKelas->selectByKey(0, jadwal);
        plat::runGuarded([&] { w->cmbKelasClick(); });
        return w;
    }

    ScheduleFixture f;
    // Keys are kept as text, the form in which scalar() returns them and the SQL strings take
    // them.
    QString m_jadwal, m_dosen1, m_dosen2, m_other;
};

void TestAttendance::checkInWindowMargins_data()
{
    // The meeting runs 08:00-09:40, so the limits are 08:00 - 15 = 07:45 and 09:40 + 15 = 09:55.
    // Both limits count as inside; one minute beyond either is outside.
    QTest::addColumn<QString>("jam");
    QTest::addColumn<bool>("inside");
    QTest::newRow("16 minutes early") << "07:44" << false;
    QTest::newRow("15 minutes early") << "07:45" << true;
    QTest::newRow("15 minutes late") << "09:55" << true;
    QTest::newRow("16 minutes late") << "09:56" << false;
}

// The window finds the class exactly when the server accepts the check-in.
void TestAttendance::checkInWindowMargins()
{
    QFETCH(QString, jam);
    QFETCH(bool, inside);
    // Set before the window opens, because the window searches with this time while opening. The
    // same text goes to the server further down.
    setNow(QTime::fromString(jam, QStringLiteral("HH:mm")));
    auto *w = openCheckIn(m_dosen2);
    QCOMPARE(w->ClassFound(), inside);
    // Without a class in reach the window holds no schedule key at all, not an earlier one.
    QCOMPARE(w->FoundSchedule(), inside ? m_jadwal : QString());
    QCOMPARE(w->btnAbsen->isEnabled(), inside);
    QCOMPARE(w->memoMateri->isEnabled(), inside);
    // Opening the window has recorded nothing, so the single row counted next can only come from
    // this call.
    const QString answer = checkIn(m_dosen2, jam);
    QCOMPARE(answer.isEmpty(), inside);
    QCOMPARE(f.count("select count(*) from tbl_absendosen where f_jadwal_id = " + m_jadwal), inside ? 1 : 0);
    // Another day of the week is never inside.
    QVERIFY(!checkIn(m_dosen1, jam, QStringLiteral("x"), kTuesday.addDays(1)).isEmpty());
}

void TestAttendance::checkInRefusals()
{
    // Blank material is refused by the server too.
    QCOMPARE(checkIn(m_dosen1, "08:30", QStringLiteral(" \n ")), QStringLiteral("MATERI KULIAH WAJIB DIMASUKKAN"));
    // The blank attempt used up no slot, so this one lands in meeting 1.
    QCOMPARE(checkIn(m_dosen1, "08:30"), QString());
    // Filled the lowest empty slot with the date, the meeting's times and status 0.
    QCOMPARE(f.scalar("select f_pertemuanke || ' ' || f_tanggal || ' ' || f_jammulai || ' ' || f_jamselesai || ' ' || "
                      "f_absen || ' ' || f_materi from tbl_absendosen where f_jadwal_id = " + m_jadwal),
             QStringLiteral("1 2026-12-15 08:00:00 09:40:00 0 Bab 1"));
    // The slot is stored twice: as a lecturer's row and as columns of the schedule itself. Both
    // have to show the same date and times.
    QCOMPARE(f.scalar("select f_tanggalpertemuan_1 || ' ' || f_jammulai_pertemuan_1 || ' ' || f_jamakhir_pertemuan_1 "
                      "from tbl_jadwal where f_jadwal_id = " + m_jadwal),
             QStringLiteral("2026-12-15 08:00:00 09:40:00"));
    // The repeat a minute later answers '' and records nothing more.
    QCOMPARE(checkIn(m_dosen1, "08:31"), QString());
    QCOMPARE(f.count("select count(*) from tbl_absendosen where f_jadwal_id = " + m_jadwal), 1);
    // The second lecturer that day is refused, naming who recorded it.
    const QString second = checkIn(m_dosen2, "08:32");
    // Only the start is compared, as the lecturer's name follows it.
    QVERIFY2(second.startsWith("ABSENSI PERTEMUAN TANGGAL 15/12/2026 SUDAH DIMASUKKAN OLEH "), qPrintable(second));
    // Somebody who does not teach the class is refused.
    const QString stranger = f.id("select f_pegawai_id from tbl_pegawai where f_pegawai_id not in (select f_pegawai_id "
                                  "from tbl_jadwaldosen where f_jadwal_id = " + m_jadwal + ") limit 1");
    // The day has been recorded by now, yet the answer is about teaching: that check comes before
    // the one for a recorded day.
    QCOMPARE(checkIn(stranger, "08:30"), QStringLiteral("ANDA BUKAN PENGAJAR JADWAL INI"));
    // Twenty recorded meetings leave no slot for the next week.
    for (int n = 2; n <= 20; ++n)
        QCOMPARE(f.scalar(QStringLiteral("select fn_prosesabsendosen(%1::bigint, %2, '01/12/2026', '08:00', '09:40', 0, "
                                         "'u', 'k', %3)")
                              .arg(m_jadwal, m_dosen1)
                              .arg(n)),
                 QString());
    // The loop filled meetings 2 to 20 by number, all on one date, on top of the check-in in
    // meeting 1. A week later is again a Tuesday at 08:30 with nothing recorded that day, so the
    // missing slot is the only ground left for a refusal.
    QCOMPARE(checkIn(m_dosen1, "08:30", QStringLiteral("Bab 2"), kTuesday.addDays(7)),
             QStringLiteral("SELURUH PERTEMUAN (20) JADWAL INI SUDAH TERISI"));
}

// Two meetings of the class that day, the second straight after the first: at 09:45 both
// windows hold the time, and the check-in records the earlier meeting's times.
void TestAttendance::backToBackMeetingsRecordTheEarlierOne()
{
    // With the margins the first meeting reaches from 07:45 to 09:55 and the second from 09:25 to
    // 11:35, so 09:45 fits both.
    f.db->exec(QStringLiteral("insert into tbl_jadwalpertemuan (f_jadwal_id, f_hari, f_jammulai, f_jamselesai) "
                              "values (%1, 2, '09:40', '11:20')")
                   .arg(m_jadwal));
    QCOMPARE(checkIn(m_dosen1, "09:45"), QString());
    QCOMPARE(f.scalar("select f_jammulai || ' ' || f_jamselesai from tbl_absendosen where f_jadwal_id = " + m_jadwal),
             QStringLiteral("08:00:00 09:40:00"));
}

void TestAttendance::checkInThroughTheWindow()
{
    // The default clock of 08:30 and the second lecturer: a search finds the class for any of its
    // lecturers, not just the main one.
    auto *w = openCheckIn(m_dosen2);
    QVERIFY(w->ClassFound());
    QVERIFY(w->edtMatakuliah->text().startsWith("TIF2101 - "));
    QCOMPARE(w->edtKelas->text(), QStringLiteral("X"));
    // Blank material: refused on the spot, nothing sent.
    w->memoMateri->setPlainText(" \n\t");
    plat::runGuarded([&] { w->btnAbsenClick(); });
    // The window's own text ends in a space and the server's does not, which shows that this
    // refusal was made before anything was sent.
    QCOMPARE(f.recorded("message"), QStringList{"MATERI KULIAH WAJIB DIMASUKKAN "});
    QCOMPARE(f.count("select count(*) from tbl_absendosen where f_jadwal_id = " + m_jadwal), 0);
    // Inner line breaks go as typed.
    w->memoMateri->setPlainText("Bab 3\nLatihan");
    plat::runGuarded([&] { w->btnAbsenClick(); });
    // The blank refusal is still in the list of recorded messages, hence last().
    QCOMPARE(f.recorded("message").last(), QStringLiteral("TERIMA KASIH, DATA ABSENSI ANDA BERHASIL DIMASUKKAN"));
    QCOMPARE(f.scalar("select f_materi from tbl_absendosen where f_jadwal_id = " + m_jadwal),
             QStringLiteral("Bab 3\nLatihan"));
    QVERIFY(!w->isVisible());
    QVERIFY(!w->Timer1->isActive());

    // The other lecturer, the same day: the server's refusal, the button disabled.
    auto *v = openCheckIn(m_dosen1);
    // The search looks at the timetable, not at recorded meetings, so the class is still found;
    // only the server's answer to the button brings the refusal.
    QVERIFY(v->ClassFound());
    v->memoMateri->setPlainText("Bab 3");
    plat::runGuarded([&] { v->btnAbsenClick(); });
    QVERIFY(f.recorded("message").last().startsWith("ABSENSI PERTEMUAN TANGGAL 15/12/2026 SUDAH DIMASUKKAN OLEH "));
    QVERIFY(!v->btnAbsen->isEnabled());
    QVERIFY(!v->Timer1->isActive());
    // After a class was found, "Refresh" no longer searches even when it ended.
    auto *u = openCheckIn(m_dosen1);
    // At 11:00 the class is past its 09:55 limit and a new search would find nothing, so a class
    // still held proves that no search took place.
    setNow(QTime(11, 0));
    plat::runGuarded([&] { u->Button1Click(); });
    QVERIFY(u->ClassFound());
    QCOMPARE(u->FoundSchedule(), m_jadwal);
}

void TestAttendance::clockStopsHoweverTheWindowCloses_data()
{
    // The number picks the way of closing in the switch of the test. 3 and 4 press the same button
    // and differ only in what was recorded before.
    QTest::addColumn<int>("how");
    QTest::newRow("Keluar") << 0;
    QTest::newRow("window closed") << 1;
    QTest::newRow("Escape") << 2;
    QTest::newRow("check-in accepted") << 3;
    QTest::newRow("check-in refused") << 4;
}

void TestAttendance::clockStopsHoweverTheWindowCloses()
{
    QFETCH(int, how);
    // The main lecturer records the day first, so that the second lecturer's check-in is refused.
    if (how == 4)
        QCOMPARE(checkIn(m_dosen1, "08:30"), QString());
    auto *w = openCheckIn(m_dosen2);
    w->show();
    QVERIFY(w->Timer1->isActive());
    QCOMPARE(w->Timer1->interval(), 1000);
    // The timetable stops the clock while it is shown and starts it again after.
    f.db->exec("insert into tbl_jadwalpertemuan (f_jadwal_id, f_hari, f_jammulai, f_jamselesai) values (" + m_jadwal +
               ", 4, '13:00', '14:40')");
    QStringList timetable;
    f.dialogs->modalHandlers[QStringLiteral("frmAbsensiDosenOnline1")] = [&](QWidget *form) {
        // QVERIFY leaves its function with a plain return, which does not fit a handler that
        // returns a number; the inner lambda gives it a function without a result.
        [&] { QVERIFY(!w->Timer1->isActive()); }();
        // Row 0 is the header. The timetable can hold other classes too, so only rows with the
        // test class's key are collected, each by its day and times.
        const auto *grid = static_cast<TfrmAbsensiDosenOnline1 *>(form)->Grid;
        for (int r = 1; r < grid->rowCount(); ++r)
            if (grid->cell(1, r) == m_jadwal)
                timetable << grid->cell(3, r);
        return 0;
    };
    plat::runGuarded([&] { w->btnJadwalClick(); });
    // A failure inside a guarded call ends as a recorded error rather than as a failed test, so
    // the list is checked; joined, it prints the error text.
    QCOMPARE(f.recorded("error").join(" / "), QString());
    // A class with two meeting days on two rows (the list orders by course and class only, so
    // the two rows may come either way).
    timetable.sort();
    QCOMPARE(timetable, (QStringList{"Kamis / 13:00-14:40", "Selasa / 08:00-09:40"}));
    QVERIFY(w->Timer1->isActive());
    // Filled for every way of closing, though only the two check-ins need it: blank material would
    // be stopped in the window and leave it open.
    w->memoMateri->setPlainText("Bab 1");
    switch (how) {
    case 0: plat::runGuarded([&] { w->btnCloseClick(); }); break;
    case 1: w->close(); break;
    case 2: QTest::keyClick(w, Qt::Key_Escape); break;
    default: plat::runGuarded([&] { w->btnAbsenClick(); }); break;
    }
    QVERIFY(!w->isVisible());
    QVERIFY(!w->Timer1->isActive());
}

void TestAttendance::savingMeetingSevenTouchesSlotSevenOnly()
{
    QCOMPARE(checkIn(m_dosen1, "08:30"), QString());  // meeting 1 is recorded already
    // Taken after the check-in, so the text includes meeting 1 and would show if saving meeting 7
    // disturbed it.
    const QString before = slotsBut(7);
    auto *w = openMeetings(f.progdiId("TI"), m_jadwal);
    // A header and one row for each of the 20 meetings, so the row number is the meeting number.
    QCOMPARE(w->Grid->rowCount(), 21);
    QCOMPARE(w->Grid->cell(1, 1), QStringLiteral("15/12/2026"));
    // Cells are addressed column first, then row: this is the time column of meeting 7. A slot
    // without times reads as midnight to midnight.
    QCOMPARE(w->Grid->cell(2, 7), QStringLiteral("00:00 - 00:00"));
    QVERIFY(w->memoKelas->toPlainText().startsWith("Pengajar : \n"));
    w->Grid->setCurrentCell(1, 7);
    // The checks sit in the dialog's handler and would be skipped in silence if no dialog came up;
    // this flag makes that a failure.
    bool opened = false;
    f.onDialog<TfrmAbsenDosen1>(QStringLiteral("frmAbsenDosen1"), [&](TfrmAbsenDosen1 *d) {
        opened = true;
        QCOMPARE(d->edtPertemuanKe->text(), QStringLiteral("7"));
        QCOMPARE(d->edtJamMulai->time(), QTime(0, 0));      // an empty slot
        QCOMPARE(d->cmbDosen->columnText(0), m_dosen1);    // the main lecturer first
        // The button copies the class's timetable hours into the two time boxes, which stood at
        // 00:00.
        plat::runGuarded([&] { d->LMDSpeedButton1Click(); });
        QCOMPARE(d->edtJamMulai->time(), QTime(8, 0));
        QCOMPARE(d->edtJamAkhir->time(), QTime(9, 40));
        d->edtTanggal->setDate(QDate(2026, 12, 1));
        // Not the preselected lecturer, so the saved row shows whether the choice was used.
        d->cmbDosen->selectByKey(0, m_dosen2);
        plat::runGuarded([&] { d->btnSimpanClick(); });
    });
    plat::runGuarded([&] { w->GridKeyDown(Qt::Key_Return); });
    QVERIFY(opened);
    QCOMPARE(slotsBut(7), before);
    QCOMPARE(f.scalar("select f_tanggalpertemuan_7 || ' ' || f_jammulai_pertemuan_7 || ' ' || f_jamakhir_pertemuan_7 "
                      "from tbl_jadwal where f_jadwal_id = " + m_jadwal),
             QStringLiteral("2026-12-01 08:00:00 09:40:00"));
    // Status 0 is what the grid shows as "HADIR" a few lines on.
    QCOMPARE(f.scalar("select f_pegawai_id || ' ' || f_absen from tbl_absendosen where f_pertemuanke = 7 and "
                      "f_jadwal_id = " + m_jadwal),
             m_dosen2 + " 0");
    // Columns 1 to 4 are date, times, lecturer and status. They are read from the window that
    // stayed open, so the grid has to be refreshed after the dialog.
    QCOMPARE(w->Grid->rowTexts(7).mid(1, 4),
             (QStringList{"01/12/2026", "08:00 - 09:40", f.scalar("select fn_namapegawai(" + m_dosen2 + ")"), "HADIR"}));
    // No lecturer chosen: nothing written.
    f.onDialog<TfrmAbsenDosen1>(QStringLiteral("frmAbsenDosen1"), [&](TfrmAbsenDosen1 *d) {
        d->cmbDosen->setCurrentIndex(-1);
        plat::runGuarded([&] { d->btnSimpanClick(); });
    });
    w->Grid->setCurrentCell(1, 8);
    // A double click opens the same dialog as Enter did above.
    plat::runGuarded([&] { w->GridDblClickCell(); });
    QCOMPARE(f.recorded("message"), QStringList{"DOSEN BELUM DIPILIH"});
    QCOMPARE(f.count("select count(*) from tbl_absendosen where f_pertemuanke = 8 and f_jadwal_id = " + m_jadwal), 0);
}

void TestAttendance::deletingAHostMeetingClearsItsMembersPresence()
{
    const QString host = f.id("select f_jadwalgabungan_id from tbl_jadwal where f_jadwalgabungan_id is not null "
                              "order by 1 limit 1");
    // A member is a schedule that carries the host's key in f_jadwalgabungan_id; the lowest key
    // makes the choice repeatable.
    const QString member = f.id("select min(f_jadwal_id) from tbl_jadwal where f_jadwalgabungan_id = " + host);
    // Three rows for the member against one for the host: the different numbers show whose rows a
    // count has taken.
    f.addParticipants(member, 3);
    f.addParticipants(host, 1);  // a row of the host's own stays as it is
    f.db->exec("insert into tbl_jadwaldosen (f_jadwal_id, f_pegawai_id, f_urutandosen) values (" + host + ", " +
               m_dosen1 + ", 9) on conflict do nothing");
    QCOMPARE(f.scalar("select fn_prosesabsendosen(" + host + "::bigint, " + m_dosen1 +
                      ", '01/12/2026', '10:00', '11:40', 0, 'u', 'k', 4)"),
             QString());
    // Meeting 4 gets status 2 and meeting 5 status 0 in both schedules. Meeting 5 is there as a
    // control, since deleting meeting 4 must leave it alone.
    f.db->exec("update tbl_krs set f_presensipertemuan_4 = 2, f_presensipertemuan_5 = 0 where f_jadwal_id in (" + host +
               ", " + member + ")");
    QCOMPARE(f.scalar("select fn_jumlahpresensi(" + host + ", 4, 2)"), QStringLiteral("3"));  // members' rows

    auto *w = openMeetings(QStringLiteral("0"), host);
    // The column is written as 5 plus the status 2, in the row of meeting 4. The host's own row
    // with the same status is not counted.
    QCOMPARE(w->Grid->cell(5 + 2, 4), QStringLiteral("3"));  // "SAKIT"
    w->Grid->setCurrentCell(1, 4);
    // The queued answer serves one confirmation. The second deletion finds the queue empty and
    // goes through.
    f.dialogs->confirmAnswers.enqueue(false);
    f.onDialog<TfrmAbsenDosen1>(QStringLiteral("frmAbsenDosen1"), [](TfrmAbsenDosen1 *d) {
        plat::runGuarded([&] { d->BitBtn1->click(); });
    });
    plat::runGuarded([&] { w->GridDblClickCell(); });
    QCOMPARE(f.count("select count(*) from tbl_absendosen where f_jadwal_id = " + host), 1);  // cancelled

    f.onDialog<TfrmAbsenDosen1>(QStringLiteral("frmAbsenDosen1"), [](TfrmAbsenDosen1 *d) {
        plat::runGuarded([&] { d->BitBtn1Click(); });
    });
    plat::runGuarded([&] { w->GridDblClickCell(); });
    QCOMPARE(f.recorded("confirm").last(), QStringLiteral("Dengan Menghapus Jadwal Pertemuan ini, anda ikut menghapus "
                                                          "kehadiran dosen dan mahasiswa\nAnda Yakin ingin melanjutkan ? "));
    QCOMPARE(f.count("select count(*) from tbl_absendosen where f_jadwal_id = " + host), 0);
    // The slot's date must become null, not just the lecturer's row disappear, or the meeting
    // would still look taken.
    QCOMPARE(f.scalar("select f_tanggalpertemuan_4 is null from tbl_jadwal where f_jadwal_id = " + host), QStringLiteral("t"));
    QCOMPARE(f.count("select count(*) from tbl_krs where f_presensipertemuan_4 is not null and f_jadwal_id = " + member), 0);
    QCOMPARE(f.count("select count(*) from tbl_krs where f_presensipertemuan_4 = 2 and f_jadwal_id = " + host), 1);
    // 0 is a real status and not an empty one, so the untouched rows are counted by = 0.
    QCOMPARE(f.count("select count(*) from tbl_krs where f_presensipertemuan_5 = 0 and f_jadwal_id = " + member), 3);
    QCOMPARE(w->Grid->cell(7, 4), QStringLiteral("0"));
}

void TestAttendance::aDeletionFailingMidwayChangesNothing()
{
    // The trigger below fires per row, so without participants the update would touch nothing,
    // raise nothing and the deletion would succeed.
    f.addParticipants(m_jadwal, 2);
    QCOMPARE(checkIn(m_dosen1, "08:30"), QString());
    // Has to run before the trigger exists, which would refuse this update as well.
    f.db->exec("update tbl_krs set f_presensipertemuan_1 = 0 where f_jadwal_id = " + m_jadwal);
    // The students' presence cannot be cleared: the slot and the lecturer's record must stay.
    f.db->exec("create function test_tolak() returns trigger language plpgsql as $$ begin raise exception 'ditolak'; "
               "end $$; create trigger test_tolak before update on tbl_krs for each row execute function test_tolak()");
    auto *w = openMeetings(f.progdiId("TI"), m_jadwal);
    w->Grid->setCurrentCell(1, 1);
    f.onDialog<TfrmAbsenDosen1>(QStringLiteral("frmAbsenDosen1"), [](TfrmAbsenDosen1 *d) {
        plat::runGuarded([&] { d->BitBtn1Click(); });
    });
    plat::runGuarded([&] { w->GridDblClickCell(); });
    // The database's exception reaches the operator as one error. The three checks after it cover
    // the three places a deletion writes to: lecturer's row, slot and students' presence.
    QCOMPARE(f.recorded("error").size(), 1);
    QCOMPARE(f.count("select count(*) from tbl_absendosen where f_jadwal_id = " + m_jadwal), 1);
    QCOMPARE(f.scalar("select f_tanggalpertemuan_1 from tbl_jadwal where f_jadwal_id = " + m_jadwal),
             QStringLiteral("2026-12-15"));
    QCOMPARE(f.count("select count(*) from tbl_krs where f_presensipertemuan_1 = 0 and f_jadwal_id = " + m_jadwal), 2);
}

void TestAttendance::pictures()
{
    // The demo class of the demo lecturer with its recorded meetings.
    const QString demo = f.id("select a.f_jadwal_id from tbl_absendosen a join tbl_jadwal j using (f_jadwal_id) "
                              "where a.f_pertemuanke = 3 order by 1 limit 1");
    auto *w = openMeetings(f.scalar("select f_progdi_id from tbl_jadwal where f_jadwal_id = " + demo), demo);
    // Makes sure that the recorded meetings are loaded, so the picture does not show an empty
    // grid.
    QCOMPARE(w->Grid->cell(4, 2), QStringLiteral("HADIR"));
    w->resize(1200, 760);
    QVERIFY(f.saveShot(w, QStringLiteral("attendance-meetings.png")));

    // Shifts the frozen clock before the window opens, which keeps the time in the picture the
    // same in every run.
    setNow(QTime(8, 20));
    auto *c = openCheckIn(m_dosen2);
    c->memoMateri->setPlainText("Bab 4: Rekursi\nLatihan soal 1-5");
    QVERIFY(f.saveShot(c, QStringLiteral("attendance-checkin.png")));
    // Closing by its button also stops the window's one-second timer before the test ends.
    c->btnCloseClick();
}

QTEST_MAIN(TestAttendance)
#include "test_attendance.moc"
