// The exam timetable, its slot dialog and the seat allocation against the demo schedules: the
// end-time rule, rooms kept or replaced (with their students' seats), clash warnings, the copy
// commands, delete, seating by ranges (also for a joint host, backwards and shrunk ranges),
// the exam-card print window, the exam-card dispensation and the participant recap.

#include "core/fillers.h"
#include "core/formats.h"
#include "core/helpers.h"
#include "exams/examseating.h"
#include "exams/registerforms.h"
#include "exams/unitBatasCetakKPU.h"
#include "exams/unitDispensasiKPU.h"
#include "exams/unitJadwalDuduk.h"
#include "exams/unitJadwalUjian.h"
#include "exams/unitJadwalUjian1.h"
#include "exams/unitReportRekapPesertaUjian.h"
#include "platform/columncombo.h"
#include "platform/guard.h"
#include "core/session.h"
#include "core/unitDM.h"
#include "platform/query.h"
#include "platform/report.h"
#include "scratchdb/oracles.h"
#include "tests/schedule/schedulefixture.h"
#include "tests/support/gridinput.h"
#include "tests/support/keyboard.h"

#include <QFile>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <tuple>
#include <utility>

namespace {
// Kept in ISO form because it goes both into SQL date literals and into QDate::fromString with
// Qt::ISODate. The timetable grid shows the same day as 11/01/2027.
const QString kExamDate = QStringLiteral("2027-01-11");
}

// Results are read back with SQL rather than from the windows alone, so a test notices when a form
// shows one thing and stores another. Most handlers are called directly, which needs no shown
// window; the tests about typing and clicking show the window first and send real events.
class TestExamTimetable : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Must run before any window is opened: openTimetable and openSeats look their forms up by
    // class name and call what they get without a check.
    void initTestCase() { RegisterExamsForms(); }
    // Qt Test calls this before each data row too, not just before each test function, so a row
    // starts with its own setUp.
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    void endTimeFollowsStartAndCredits_data();
    void endTimeFollowsStartAndCredits();
    void slotDialogKeepsOrReplacesRooms();
    void clashesWarnOncePerRoomAndTheSlotIsSaved();
    void lectureRoomIsThatOfTheWeeksFirstMeeting();
    void copyCommands();
    void deleteLeavesTheRowWithoutExam();
    void seatsFromSlotToStudents();
    void seatRanges_data();
    void seatRanges();
    void seatRangeValidity_data();
    void seatRangeValidity();
    void seatsEqualThePlainRanges_data();
    void seatsEqualThePlainRanges();
    void jointHostSeatsItsMembersStudents();
    void printWindow();
    void examCardDispensationLeavesTheKrsOneAlone();
    void recapMatchesReference();
    void slotTimesAreTypedAfterAClick();
    void slotTypedByKeysAlone_data();
    void slotTypedByKeysAlone();
    void enterAfterTheSlotDateAddsNoRoom();

private:
    // Opens the timetable on the period of the demo class TIF2101 A, which freshClass copies, so
    // fresh classes fall into the same period. The grid is filled by the browse at the end: a
    // class made afterwards is missing until btnBrowseClick runs again, so tests make their
    // classes first.
    TfrmJadwalUjian *openTimetable(const QString &progdi, bool uas = false)
    {
        // The cast is unchecked, so the registered name and the type written here have to agree.
        auto *w = static_cast<TfrmJadwalUjian *>(FindFormClass(QStringLiteral("TfrmJadwalUjian"))());
        f.forms << w;
        w->cmbJurusan->selectByKey(0, f.progdiId(progdi));
        f.choosePeriodOf(f.schedule("TI", "TIF2101", 2020, "A"), w->cmbThakad, w->cmbSemester, w->cmbPerkuliahan);
        (uas ? w->rbUAS : w->rbUTS)->setChecked(true);
        // Comes last because the browse reads the programme, period and exam kind chosen above.
        plat::runGuarded([&] { w->btnBrowseClick(); });
        return w;
    }
    // The slot dialog of one class of the timetable.
    TfrmJadwalUjian1 *openSlot(TfrmJadwalUjian *w, const QString &jadwalId)
    {
        // rowOfKey gives -1 for a class the grid does not list. That is not checked here, so the
        // class has to exist before the browse that filled the grid.
        const int row = rowOfKey(w->Grid, jadwalId);
        // The dialog gets the window and no class id, so the current row is what tells it the
        // class. It has to be set before FormCreate runs.
        w->Grid->setCurrentCell(ExamListCol::JadwalUjian, row);
        auto *d = new TfrmJadwalUjian1(w);
        f.forms << d;
        // Called by hand because the dialog is made with plain new. Afterwards its fields hold the
        // stored slot, or the defaults where there is none.
        d->FormCreate();
        return d;
    }
    // Picks a room by its code in the list of rooms on offer and adds it through the button's
    // handler, so the dialog's own treatment of a room added twice applies.
    void addRoom(TfrmJadwalUjian1 *d, const QString &code)
    {
        // Entries read like "R.101 ( 20 ) ". Matching the code together with " (" keeps a short
        // code from hitting a longer one that begins the same way.
        for (int i = 0; i < d->ListRuang->count(); ++i)
            if (d->ListRuang->item(i)->text().startsWith(code + QStringLiteral(" ("))) {
                d->ListRuang->setCurrentRow(i);
                d->btnTambahRuangClick();
                return;
            }
        // QFAIL marks the test as failed but returns from this helper alone; the calling test runs
        // on.
        QFAIL("no such room");
    }
    // The index counts within the slot's own rooms, not the list on offer. With R.101 and R.102 in
    // the slot, 0 removes R.101, and a second 0 after reopening removes R.102.
    void removeRoom(TfrmJadwalUjian1 *d, int index)
    {
        d->ListRuangUjian->setCurrentRow(index);
        d->btnHapusRuangClick();
    }
    // Takes the date in ISO form and the times as HH:mm.
    void setTimes(TfrmJadwalUjian1 *d, const QString &date, const QString &start, const QString &end)
    {
        d->edtTanggalUjian->setDate(QDate::fromString(date, Qt::ISODate));
        // The start goes in before the end: a changed start makes the dialog work out a new end
        // from the credits, which would overwrite an end set earlier.
        d->edtJamMulai->setTime(QTime::fromString(start, QStringLiteral("HH:mm")));
        d->edtJamSelesai->setTime(QTime::fromString(end, QStringLiteral("HH:mm")));
    }
    // A fresh TI class with n participants, so seat tests count only their own students.
    QString freshClass(int n, const QString &letter = QStringLiteral("C"))
    {
        // Copies just the tbl_jadwal row of TIF2101 A, so the new class shares its course,
        // programme, class list and period but brings no exam slot or weekly meetings. The demo
        // already has classes A and B of this course, hence letters from C on.
        const QString id = f.scalar(QStringLiteral(
            "insert into tbl_jadwal (f_matakuliah_id, f_progdi_id, f_daftarkelas_id, f_thakad, f_semester, "
            "f_perkuliahan, f_kelas) select f_matakuliah_id, f_progdi_id, f_daftarkelas_id, f_thakad, f_semester, "
            "f_perkuliahan, '%1' from tbl_jadwal where f_jadwal_id = %2 returning f_jadwal_id")
                                       .arg(letter, f.schedule("TI", "TIF2101", 2020, "A")));
        // n may be 0, which gives a class without participants, used as the host of a joint set.
        f.addParticipants(id, n);
        return id;
    }
    // A UTS slot with rooms, written as the dialog writes it.
    QStringList addSlot(const QString &jadwalId, const QStringList &rooms, int jenis = 1)
    {
        // Writes straight to the tables, so neither the dialog's clash warnings nor its room check
        // take part. The slot lasts from 08:00 to 10:00, and jenis is 1 for UTS or 2 for UAS.
        const QString slot = f.scalar(QStringLiteral(
            "insert into tbl_jadwalujian (f_jadwal_id, f_jenisujian_id, f_tglujian, f_jammulai, f_jamselesai) "
            "values (%1, %2, '%3', '08:00', '10:00') returning f_jadwalujian_id").arg(jadwalId).arg(jenis).arg(kExamDate));
        // These are ids of the slot's room rows, not of the rooms, in the order the codes were
        // given. seatRow looks rows up by the same ids, and their seat ranges start out null.
        QStringList ids;
        for (const QString &room : rooms)
            ids << f.scalar(QStringLiteral("insert into tbl_jadwalujianruang (f_jadwalujian_id, f_ruang_id) select %1, "
                                           "f_ruang_id from tbl_ruang where f_koderuang = '%2' returning "
                                           "f_jadwalujianruang_id").arg(slot, room));
        return ids;
    }
    // The seat window, shown, on the programme, exam kind and the demo classes' period, after
    // "&Browse" is clicked.
    TfrmJadwalDuduk *openSeats(const QString &progdi, int jenis = 1)
    {
        // Programme "00" takes its period from its own demo class, the others from TIF2101 A.
        const QString periodOf = progdi == QLatin1String("00") ? f.schedule("00", "UMU101", 2020, "A")
                                                               : f.schedule("TI", "TIF2101", 2020, "A");
        auto *w = static_cast<TfrmJadwalDuduk *>(FindFormClass(QStringLiteral("TfrmJadwalDuduk"))());
        f.forms << w;
        w->resize(1400, 700);
        w->show();
        // On failure the window comes back without a browse. seatRow then finds nothing and
        // returns -1, and the QVERIFY at the top of typeRange reports it.
        if (!QTest::qWaitForWindowExposed(w))
            return w;
        w->cmbJurusan->selectByKey(0, f.progdiId(progdi));
        f.choosePeriodOf(periodOf, w->cmbThakad, w->cmbSemester, w->cmbPerkuliahan);
        // The exam kinds count from 1 and the combo from 0, so UTS (1) is entry 0 and UAS (2) is
        // entry 1.
        w->cmbJenisUjian->setCurrentIndex(jenis - 1);
        QTest::mouseClick(w->btnBrowse, Qt::LeftButton);
        return w;
    }
    // The grid has a row per room of a slot, so a class with two rooms has two rows and the class
    // id would not tell them apart. The search starts at 1 to pass over the heading, and -1 means
    // the room is not listed.
    int seatRow(TfrmJadwalDuduk *w, const QString &roomRowId) const
    {
        for (int r = 1; r < w->Grid->rowCount(); ++r)
            if (w->Grid->cell(SeatCol::JadwalUjianRuangId, r) == roomRowId)
                return r;
        return -1;
    }
    // Types a range into a room's row as the operator does, cell by cell: click, digits, Enter.
    void typeRange(TfrmJadwalDuduk *w, int row, const QString &awal, const QString &akhir, const QString &mulai)
    {
        // Stops a room that was not found (-1) and the heading (0) before anything is typed.
        QVERIFY(row > 0);
        const QString values[] = {awal, akhir, mulai};
        // Relies on the three columns standing side by side in the order first participant, last
        // participant, first seat. Typing 31, 60, 1 means that the 31st to 60th participants by
        // NIM get seats 1 to 30.
        for (int i = 0; i < 3; ++i) {
            QVERIFY2(gridinput::typeIntoCell(w->Grid, SeatCol::AbsenAwal + i, row, values[i]),
                     qPrintable(QStringLiteral("no editor in column %1").arg(SeatCol::AbsenAwal + i)));
            // The cell keeps what was typed even when the range is refused, as 10 to 5 is, so this
            // holds for bad ranges as well. Whether anybody was seated has to be asked of the
            // database.
            QCOMPARE(w->Grid->cell(SeatCol::AbsenAwal + i, row), values[i]);
        }
    }
    // "nim-position:seat@room" of a class's students by NIM; "-" for no seat.
    QStringList seats(const QString &where, const QString &pair = QStringLiteral("uts")) const
    {
        const QString s = f.scalar(QStringLiteral(
            "select string_agg(coalesce(k.f_noduduk%1::text, '-') || '@' || coalesce(r.f_koderuang, '-'), ',' order "
            "by m.f_npm, m.f_nama) from tbl_krs k join tbl_mahasiswa m using (f_mahasiswa_id) left join tbl_ruang r "
            "on r.f_ruang_id = k.f_ruang%1 where %2").arg(pair, where));
        return s.split(QLatin1Char(','));
    }
    // The entries expected from seats() for participants from..to of one room. The seat is
    // firstSeat + i - from: run(31, 60, "R.201") gives seats 1 to 30, and run(1, 3, "R.101", 5)
    // gives 5, 6 and 7.
    static QStringList run(int from, int to, const QString &room, int firstSeat = 1)
    {
        QStringList out;
        for (int i = from; i <= to; ++i)
            out << QString::number(firstSeat + i - from) + QLatin1Char('@') + room;
        return out;
    }
    // n participants with neither seat nor room. Added to run() it fills the places before or
    // after a range, so that the whole class is compared.
    static QStringList none(int n) { return QStringList(n, QStringLiteral("-@-")); }

    ScheduleFixture f;
};

// A UTS lasts 50 minutes per credit and a UAS 60. Three credits from 08:00 are 150 minutes in a
// UTS, ending 10:30; in a UAS from 07:30 they are 180 minutes, also ending 10:30.
void TestExamTimetable::endTimeFollowsStartAndCredits_data()
{
    QTest::addColumn<bool>("uas");
    QTest::addColumn<QString>("sks");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::newRow("UTS 3 credits") << false << "3" << "08:00" << "10:30";
    QTest::newRow("UTS 2 credits") << false << "2" << "07:30" << "09:10";
    QTest::newRow("UAS 3 credits") << true << "3" << "07:30" << "10:30";
    QTest::newRow("UAS 2 credits") << true << "2" << "13:00" << "15:00";
}

void TestExamTimetable::endTimeFollowsStartAndCredits()
{
    QFETCH(bool, uas);
    QFETCH(QString, sks);
    QFETCH(QString, start);
    QFETCH(QString, end);
    auto *w = openTimetable("TI", uas);
    const QString id = f.schedule("TI", "TIF2304", 2020, "A");
    // The dialog takes the credits from this grid cell, so one demo class serves both credit
    // values without a change to the course. The cell has to be set before openSlot.
    w->Grid->setCell(ExamListCol::Sks, rowOfKey(w->Grid, id), sks);
    auto *d = openSlot(w, id);
    // Setting the start is enough to move the end; nothing is saved here.
    d->edtJamMulai->setTime(QTime::fromString(start, QStringLiteral("HH:mm")));
    QCOMPARE(d->edtJamSelesai->time().toString(QStringLiteral("HH:mm")), end);
}

// Takes one class through four saves: new rooms, a new time with the same rooms, one room fewer,
// and no room. The dialog is opened anew for each, so it starts from what the previous save
// stored. The point is that seat ranges outlive a save unless the set of rooms changed.
void TestExamTimetable::slotDialogKeepsOrReplacesRooms()
{
    const QString id = freshClass(4);
    auto *w = openTimetable("TI");
    auto *d = openSlot(w, id);
    // A class without a slot opens with no rooms and with the server's date, not the
    // workstation's.
    QVERIFY(d->ListRuangUjian1.isEmpty());
    QCOMPARE(d->edtTanggalUjian->date(), ServerNow().date());
    setTimes(d, kExamDate, "08:00", "10:00");
    addRoom(d, "R.101");
    addRoom(d, "R.102");
    addRoom(d, "R.101");  // only selected again
    QCOMPARE(d->ListRuangUjian->count(), 2);
    QCOMPARE(d->ListRuangUjian->currentRow(), 0);
    QCOMPARE(d->ListRuangUjian->item(0)->text(), QStringLiteral("R.101 ( 20 ) "));
    plat::runGuarded([&] { d->btnSimpanClick(); });
    QCOMPARE(f.dialogs->errors(), QStringList());
    // The save brings the timetable's row up to date by itself; there is no browse between it and
    // these checks.
    const int row = rowOfKey(w->Grid, id);
    QCOMPARE(w->Grid->cell(ExamListCol::Ruang, row), QStringLiteral("R.101\nR.102"));
    QVERIFY(w->Grid->cell(ExamListCol::JadwalUjian, row).endsWith(QStringLiteral("11/01/2027 08:00-10:00")));

    // Seat everybody in R.101, then save again without touching the rooms: rooms and ranges stay.
    const QString r101 = f.scalar("select f_jadwalujianruang_id from v_jadwalujian where f_jadwal_id = " + id +
                                  " and f_koderuang = 'R.101'");
    // Opened after the save, so that the new slot's rooms are among its rows.
    auto *s = openSeats("TI");
    typeRange(s, seatRow(s, r101), "1", "4", "1");
    QCOMPARE(seats("f_jadwal_id = " + id), run(1, 4, "R.101"));
    d = openSlot(w, id);
    QCOMPARE(d->ListRuangUjian1.size(), 2);
    // A new start moves the end as well, but leaves the rooms alone.
    d->edtJamMulai->setTime(QTime(9, 0));
    plat::runGuarded([&] { d->btnSimpanClick(); });
    // Asking by the old row id also shows that the room row was kept and not written again under a
    // new id.
    QCOMPARE(f.scalar("select f_nodudukawal || '-' || f_nodudukakhir from tbl_jadwalujianruang where "
                      "f_jadwalujianruang_id = " + r101), QStringLiteral("1-4"));
    QCOMPARE(seats("f_jadwal_id = " + id), run(1, 4, "R.101"));
    QCOMPARE(f.scalar("select f_jammulai from tbl_jadwalujian where f_jadwal_id = " + id), QStringLiteral("09:00:00"));

    // Removing a room replaces the rows and clears the seats of whoever sat in them.
    d = openSlot(w, id);
    // Row 0 is R.101, where all four participants sit.
    removeRoom(d, 0);
    plat::runGuarded([&] { d->btnSimpanClick(); });
    QCOMPARE(f.scalar("select string_agg(f_koderuang, ',') from v_jadwalujian where f_jadwal_id = " + id),
             QStringLiteral("R.102"));
    // The participants are not moved to R.102: they stay without a seat until a range is typed for
    // the new row.
    QCOMPARE(seats("f_jadwal_id = " + id), none(4));

    // No room: the save asks for one.
    d = openSlot(w, id);
    removeRoom(d, 0);
    f.dialogs->clear();
    plat::runGuarded([&] { d->btnSimpanClick(); });
    QCOMPARE(f.dialogs->messages(), QStringList{"MINIMAL SATU RUANG UJIAN HARUS DIMASUKKAN"});
    // The save stopped before it wrote anything, so the R.102 row from the previous save is still
    // there.
    QCOMPARE(f.count("select count(*) from v_jadwalujian where f_jadwal_id = " + id), 1);
}

// A clash is a warning and not a refusal: it names the other class and the slot is stored all the
// same.
void TestExamTimetable::clashesWarnOncePerRoomAndTheSlotIsSaved()
{
    const QString other = freshClass(1, "C");
    // Occupies two of the three rooms that the second class asks for below, on the same day from
    // 08:00 to 10:00.
    addSlot(other, {"R.101", "R.102"});
    const QString id = freshClass(1, "D");
    auto *w = openTimetable("TI");
    auto *d = openSlot(w, id);
    setTimes(d, kExamDate, "09:30", "11:00");  // overlaps 08:00-10:00
    addRoom(d, "R.101");
    addRoom(d, "R.102");
    addRoom(d, "R.103");
    f.dialogs->clear();
    plat::runGuarded([&] { d->btnSimpanClick(); });
    const QStringList warnings = f.dialogs->messages();
    // One for R.101 and one for R.102; R.103 is free at that time and adds none.
    QCOMPARE(warnings.size(), 2);
    for (const QString &m : warnings)
        QVERIFY2(m.startsWith("PERHATIAN : \r\n JADWAL UJIAN BENTROK DENGAN   \r\nTIF2101 ") && m.contains("KELAS C"),
                 qPrintable(m));
    // All three rooms are stored, the two with a clash included.
    QCOMPARE(f.count("select count(*) from v_jadwalujian where f_jadwal_id = " + id), 3);

    // Touching ends do not clash, nor a time wholly before the other slot.
    for (const auto &[mulai, selesai] : {std::pair{"10:00:00", "11:00:00"}, std::pair{"07:00:00", "08:00:00"},
                                         std::pair{"06:00:00", "07:00:00"}})
        QCOMPARE(f.scalar(QStringLiteral("select fn_cekjadwalujianbentrok(%1, 1, '%2', '%3', '11/01/2027', "
                                         "(select f_ruang_id from tbl_ruang where f_koderuang = 'R.101'))")
                              .arg(id, QLatin1String(mulai), QLatin1String(selesai))),
                 QStringLiteral("1"));
}

// The slot dialog proposes the lecture room: that of the week's first meeting, by day, then
// start time.
void TestExamTimetable::lectureRoomIsThatOfTheWeeksFirstMeeting()
{
    // The meetings are chosen so that no simpler rule passes. Day 2 is inserted first, day 3 has
    // the earliest time of the week, and day 1 has two meetings with the later one inserted first.
    // Day before time leaves day 1 at 10:00, which is R.101.
    const QString id = freshClass(1);
    for (const auto &[hari, mulai, ruang] : {std::tuple{2, "07:00", "R.102"}, std::tuple{1, "13:00", "R.103"},
                                             std::tuple{1, "10:00", "R.101"}, std::tuple{3, "06:00", "R.201"}})
        f.db->exec(QStringLiteral("insert into tbl_jadwalpertemuan (f_jadwal_id, f_hari, f_jammulai, f_jamselesai, "
                                  "f_ruang_id) select %1, %2, '%3', '%3'::time + interval '1 hour', f_ruang_id from "
                                  "tbl_ruang where f_koderuang = '%4'")
                       .arg(id)
                       .arg(hari)
                       .arg(QLatin1String(mulai), QLatin1String(ruang)));
    // One function answers with the room's code and the other with its id; both have to settle on
    // the same meeting.
    QCOMPARE(f.scalar("select fn_jadwalkuliah_ruang(" + id + ")"), QStringLiteral("R.101"));
    QCOMPARE(f.scalar("select fn_jadwalkuliah_ruang_id(" + id + ")"),
             f.scalar("select f_ruang_id from tbl_ruang where f_koderuang = 'R.101'"));
}

// Covers the dialog's two copy commands, from class A's exam and from the class's own lecture,
// each with a source that has something to copy and one that lacks it. They fill the dialog's
// fields; storing is left to the save.
void TestExamTimetable::copyCommands()
{
    auto *w = openTimetable("TI");
    // Class B copies class A's exam time into its own lecture room.
    const QString a = f.schedule("TI", "TIF2101", 2020, "A");
    const QString b = f.schedule("TI", "TIF2101", 2020, "B");
    auto *d = openSlot(w, b);
    d->SamaDenganJadwalUjianKelasAClick();
    // A copied room counts as a change, so a save would replace the slot's room rows.
    QVERIFY(d->RoomsChanged());
    QCOMPARE(d->edtJamMulai->time().toString("HH:mm"),
             f.scalar("select to_char(f_jammulai, 'HH24:MI') from tbl_jadwalujian where f_jenisujian_id = 1 and f_jadwal_id = " + a));
    // The time comes from class A, but the room is class B's own lecture room, so the two classes
    // are not put into one room.
    QCOMPARE(d->ListRuangUjian1, QStringList{f.scalar("select fn_jadwalkuliah_ruang_id(" + b + ")")});

    // Class A without a slot: the copy changes nothing.
    f.db->exec("delete from tbl_jadwalujian where f_jadwal_id = " + a);
    // Opened again to drop the values copied above; before and start then hold what the dialog
    // itself loaded.
    d = openSlot(w, b);
    const QStringList before = d->ListRuangUjian1;
    const QTime start = d->edtJamMulai->time();
    d->SamaDenganJadwalUjianKelasAClick();
    // The flag matters as much as the values: were it set, a save would replace the rooms and lose
    // their seat ranges though nothing was copied.
    QVERIFY(!d->RoomsChanged());
    QCOMPARE(d->ListRuangUjian1, before);
    QCOMPARE(d->edtJamMulai->time(), start);

    // The lecture copy takes the first meeting by day and start (Senin before Rabu).
    d = openSlot(w, a);
    d->SamaDenganJadwalKuliahClick();
    QCOMPARE(d->edtJamMulai->time().toString("HH:mm"), QStringLiteral("07:30"));
    QCOMPARE(d->ListRuangUjian->count(), 1);
    // A room copied from the lecture is listed by its code alone, without the capacity that
    // addRoom's entries carry.
    QCOMPARE(d->ListRuangUjian->item(0)->text(), QStringLiteral("R.101"));

    // A meeting without a room leaves the exam rooms empty, so the save asks for one.
    f.db->exec("update tbl_jadwalpertemuan set f_ruang_id = null where f_jadwal_id = " + a);
    d = openSlot(w, a);
    d->SamaDenganJadwalKuliahClick();
    // The id list the save works from has to be empty too, not hold an entry for the missing room.
    QVERIFY(d->ListRuangUjian1.isEmpty());
    f.dialogs->clear();
    plat::runGuarded([&] { d->btnSimpanClick(); });
    QCOMPARE(f.dialogs->messages(), QStringList{"MINIMAL SATU RUANG UJIAN HARUS DIMASUKKAN"});
}

// Deleting an exam takes away the slot, its room rows and the seats of that exam kind, while the
// class itself stays in the timetable.
void TestExamTimetable::deleteLeavesTheRowWithoutExam()
{
    const QString id = freshClass(2);
    const QStringList rooms = addSlot(id, {"R.201"});
    f.db->exec("update tbl_jadwalujianruang set f_nodudukawal = 1, f_nodudukakhir = 2, f_nomulaiduduk = 1 where "
               "f_jadwalujianruang_id = " + rooms[0]);
    // The UAS seat 7 is a marker: deleting the UTS slot must clear the UTS pair and leave this
    // number as it is.
    f.db->exec("update tbl_krs set f_nodudukuts = 1, f_ruanguts = (select f_ruang_id from tbl_ruang where f_koderuang = "
               "'R.201'), f_nodudukuas = 7 where f_jadwal_id = " + id);
    auto *w = openTimetable("TI");
    // Members are never listed.
    const QString member = f.addJointMember(f.schedule("00", "UMU101", 2020, "A"), id, "D");
    // The grid was filled before the member existed, so without a new browse its absence would
    // prove nothing.
    plat::runGuarded([&] { w->btnBrowseClick(); });
    QCOMPARE(rowOfKey(w->Grid, member), -1);
    const int row = rowOfKey(w->Grid, id);
    QVERIFY(!w->Grid->cell(ExamListCol::JadwalUjian, row).isEmpty());
    w->Grid->setCurrentCell(ExamListCol::JadwalUjian, row);
    // The key acts on the current row, set just above.
    plat::runGuarded([&] { w->GridKeyDown(Qt::Key_Delete); });
    // The same row index as before: the class is neither removed nor moved, and its two exam cells
    // are emptied.
    QCOMPARE(rowOfKey(w->Grid, id), row);
    QCOMPARE(w->Grid->cell(ExamListCol::JadwalUjian, row), QString());
    QCOMPARE(w->Grid->cell(ExamListCol::Ruang, row), QString());
    QCOMPARE(f.count("select count(*) from tbl_jadwalujianruang where f_jadwalujianruang_id = " + rooms[0]), 0);
    QCOMPARE(seats("f_jadwal_id = " + id), none(2));
    QCOMPARE(f.scalar("select string_agg(f_nodudukuas::text, ',') from tbl_krs where f_jadwal_id = " + id),
             QStringLiteral("7,7"));
    // A row without a slot sends nothing.
    f.dialogs->clear();
    // The current row is still the one just emptied, so this is Delete on a class without a slot.
    plat::runGuarded([&] { w->GridKeyDown(Qt::Key_Delete); });
    QCOMPARE(f.dialogs->errors(), QStringList());
}

// Follows one slot through both windows, from the dialog that stores it to the seats of its
// students, with no row written by hand on the way.
void TestExamTimetable::seatsFromSlotToStudents()
{
    // Timetable, slot dialog, seats: 60 students over two rooms, both from seat 1.
    const QString id = freshClass(60);
    auto *w = openTimetable("TI");
    auto *d = openSlot(w, id);
    setTimes(d, kExamDate, "13:00", "15:00");
    addRoom(d, "R.103");
    addRoom(d, "R.201");
    plat::runGuarded([&] { d->btnSimpanClick(); });
    auto *s = openSeats("TI");
    const QString r103 = f.scalar("select f_jadwalujianruang_id from v_jadwalujian where f_jadwal_id = " + id + " and f_koderuang = 'R.103'");
    const QString r201 = f.scalar("select f_jadwalujianruang_id from v_jadwalujian where f_jadwal_id = " + id + " and f_koderuang = 'R.201'");
    // The participant numbers run on from room to room while the seats start again at 1 in each:
    // participant 31 gets seat 1 of R.201.
    typeRange(s, seatRow(s, r103), "1", "30", "1");
    typeRange(s, seatRow(s, r201), "31", "60", "1");
    QCOMPARE(seats("f_jadwal_id = " + id), run(1, 30, "R.103") + run(31, 60, "R.201"));
    // Seating a UTS leaves the UAS pair empty.
    QCOMPARE(seats("f_jadwal_id = " + id, "uas"), none(60));
    QCOMPARE(s->Grid->cell(SeatCol::Peserta, seatRow(s, r201)), QStringLiteral("30"));
    // "&Simpan" seats every complete row again and says so.
    f.db->exec("update tbl_krs set f_nodudukuts = null where f_jadwal_id = " + id);
    f.dialogs->clear();
    plat::runGuarded([&] { s->btnSimpanClick(); });
    QCOMPARE(f.dialogs->messages(), QStringList{"PROSES ALOKASI TEMPAT DUDUK UJIAN TELAH SELESAI DILAKUKAN"});
    QCOMPARE(seats("f_jadwal_id = " + id), run(1, 30, "R.103") + run(31, 60, "R.201"));
    // A fresh load shows the stored ranges.
    s = openSeats("TI");
    // Read from a new window, so the values come from the database and not from what was typed.
    // The two 30s are the places the range 31 to 60 allots and the participants seated in it.
    const QStringList cells = s->Grid->rowTexts(seatRow(s, r201));
    QCOMPARE(cells.mid(SeatCol::AbsenAwal, 7),
             (QStringList{"31", "60", "1", "30", "R.201", "50", "30"}));
    QVERIFY(ScheduleFixture::saveShot(s, QStringLiteral("exams-seats.png")));
    QVERIFY(ScheduleFixture::saveShot(w, QStringLiteral("exams-timetable.png")));
}

void TestExamTimetable::seatRanges_data()
{
    // alokasi is the size of the range, akhir - awal + 1, whatever the class holds; total is the
    // number really seated. For 31 to 40 of 35 participants that is 10 and 5. A refused range
    // still shows its size, 5 - 10 + 1 = -4 or 5 - 0 + 1 = 6, but has no total.
    QTest::addColumn<int>("jenis");
    QTest::addColumn<QString>("awal");
    QTest::addColumn<QString>("akhir");
    QTest::addColumn<QString>("mulai");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("alokasi");
    QTest::addColumn<QString>("total");
    QTest::newRow("31..40 of 35") << 1 << "31" << "40" << "1" << none(30) + run(31, 35, "R.101") << "10" << "5";
    QTest::newRow("UAS from seat 5") << 2 << "1" << "3" << "5" << run(1, 3, "R.101", 5) + none(32) << "3" << "3";
    QTest::newRow("backwards") << 1 << "10" << "5" << "1" << none(35) << "-4" << "";
    QTest::newRow("below 1") << 1 << "0" << "5" << "1" << none(35) << "6" << "";
}

void TestExamTimetable::seatRanges()
{
    QFETCH(int, jenis);
    QFETCH(QString, awal);
    QFETCH(QString, akhir);
    QFETCH(QString, mulai);
    QFETCH(QStringList, expected);
    QFETCH(QString, alokasi);
    QFETCH(QString, total);
    // The 35 participants are what the expected lists in the data rows add up to.
    const QString id = freshClass(35);
    const QStringList rooms = addSlot(id, {"R.101"}, jenis);
    // The other kind's pair is never touched.
    const QString other = jenis == 1 ? QStringLiteral("uas") : QStringLiteral("uts");
    // Gives the whole class seat 9 in the other exam kind, as a marker to look for after the
    // seating.
    f.db->exec(QStringLiteral("update tbl_krs set f_noduduk%1 = 9 where f_jadwal_id = %2").arg(other, id));
    auto *s = openSeats("TI", jenis);
    const int row = seatRow(s, rooms[0]);
    typeRange(s, row, awal, akhir, mulai);
    QCOMPARE(seats("f_jadwal_id = " + id, jenis == 1 ? "uts" : "uas"), expected);
    // distinct folds the class into a single "9" only if nobody's seat changed. The coalesce makes
    // a cleared seat show up as 0, since string_agg would skip a null.
    QCOMPARE(f.scalar(QStringLiteral("select string_agg(distinct coalesce(f_noduduk%1, 0)::text, ',') from tbl_krs where f_jadwal_id = %2").arg(other, id)),
             QStringLiteral("9"));
    QCOMPARE(s->Grid->cell(SeatCol::Alokasi, row), alokasi);
    // A null total becomes an empty text here, which is how a range that seated nobody is told
    // from a count.
    QCOMPARE(f.scalar("select coalesce(f_totalpeserta::text, '') from tbl_jadwalujianruang where f_jadwalujianruang_id = " + rooms[0]), total);
}

void TestExamTimetable::seatRangeValidity_data()
{
    // A range is valid when it starts at 1 or later and does not end before it starts, so 1 to 1
    // passes. The class size plays no part: 3 to 40 is valid however many take the exam.
    QTest::addColumn<int>("awal");
    QTest::addColumn<int>("akhir");
    QTest::addColumn<bool>("valid");
    QTest::newRow("one participant") << 1 << 1 << true;
    QTest::newRow("a run") << 3 << 40 << true;
    QTest::newRow("from 0") << 0 << 5 << false;
    QTest::newRow("from below 0") << -2 << 5 << false;
    QTest::newRow("backwards") << 10 << 9 << false;
}

// What the seat window refuses to seat, the seating unit refuses too.
void TestExamTimetable::seatRangeValidity()
{
    QFETCH(int, awal);
    QFETCH(int, akhir);
    QFETCH(bool, valid);
    QCOMPARE(SeatRangeValid(awal, akhir), valid);
}

void TestExamTimetable::seatsEqualThePlainRanges_data()
{
    // The seeds are fixed, so a row that fails draws the same classes, rooms and ranges when it is
    // run again.
    QTest::addColumn<int>("seed");
    QTest::addColumn<int>("jenis");
    QTest::newRow("seed 3, UTS") << 3 << 1;
    QTest::newRow("seed 58, UAS") << 58 << 2;
    QTest::newRow("seed 401, UTS") << 401 << 1;
    QTest::newRow("seed 777, UAS") << 777 << 2;
}

// Every seat of the demo and of classes seated through the window, against the seats the stored
// ranges give (scratchdb/oracles.h): after ranges are typed (one typed wrong first), after a
// participant drops and "Simpan" seats again, after a range shrinks and after a room goes.
void TestExamTimetable::seatsEqualThePlainRanges()
{
    // Each step changes seats by a different path and then compares the whole database with the
    // plain calculation, so a step that disturbs some other class is noticed as well.
    QFETCH(int, seed);
    QFETCH(int, jenis);
    QRandomGenerator rnd(seed);
    // One row per registration and exam kind, with "room@seat" as its value. In SQL a null on
    // either side makes the joined text null, so a missing seat or room gives ''. Members of joint
    // sets and their hosts are left out.
    const QString server = QStringLiteral(
        "select k.f_krs_id || ' ' || u.f_jenisujian_id, case u.f_jenisujian_id when 1 then coalesce(k.f_ruanguts || '@' || "
        "k.f_nodudukuts, '') else coalesce(k.f_ruanguas || '@' || k.f_nodudukuas, '') end from tbl_krs k join tbl_jadwal j "
        "on j.f_jadwal_id = k.f_jadwal_id join tbl_jadwalujian u on u.f_jadwal_id = k.f_jadwal_id where "
        "j.f_jadwalgabungan_id is null and not exists (select 1 from tbl_jadwal g where g.f_jadwalgabungan_id = j.f_jadwal_id)");
    // Each comparison comes back as a text of differences, empty when both sides agree. A failing
    // QVERIFY2 leaves just this lambda, which is why the test asks currentTestFailed() before it
    // goes on.
    const auto check = [&](const char *after) {
        const QString seatsDiff = f.scalar(testsupport::oracleDifferencesSql(server, testsupport::plainExamSeatsSql()));
        QVERIFY2(seatsDiff.isEmpty(), qPrintable(QStringLiteral("%1, seats: %2").arg(QLatin1String(after), seatsDiff)));
        // The filter is the same rule as SeatRangeValid: rooms with no range, or with one that is
        // backwards or starts below 1, have no count to compare.
        const QString countsDiff = f.scalar(testsupport::oracleDifferencesSql(
            QStringLiteral("select f_jadwalujianruang_id::text, f_totalpeserta::text from tbl_jadwalujianruang where "
                           "f_nodudukawal >= 1 and f_nodudukakhir >= f_nodudukawal"),
            testsupport::plainExamRoomCountsSql()));
        QVERIFY2(countsDiff.isEmpty(), qPrintable(QStringLiteral("%1, participants: %2").arg(QLatin1String(after), countsDiff)));
    };
    // Checks the starting point first, so that a difference found later belongs to the step before
    // it.
    check("the demo");
    // Two classes of 1..30 participants whose NIMs sort otherwise than they were made, each in
    // two or three rooms with ranges from 1 on, one past the last participant or short of it.
    const QStringList roomCodes = {"R.101", "R.102", "R.103", "R.201", "E.101"};
    // rooms holds the drawn room codes at first and then the ids of the slot's room rows, once
    // addSlot has stored them. ends runs parallel to it.
    struct Seated {
        QString jadwal;
        QStringList rooms;
        QList<int> ends;  // the last number each room seats
    };
    QList<Seated> classes;
    for (const char *letter : {"C", "D"}) {
        const int n = 1 + int(rnd.bounded(30));
        Seated c{freshClass(n, QLatin1String(letter)), {}, {}};
        // Makes the order by NIM differ from the order of creation. With seed 3, registration 6
        // gives 517, cut by lpad to 2 characters, so S516; registration 7 gives 436 at 3
        // characters, so S4367, which sorts before it.
        f.db->exec(QStringLiteral("update tbl_mahasiswa m set f_npm = 'S' || lpad((%1 + k.f_krs_id * 7919 % 1000)::text, "
                                  "(k.f_krs_id % 3 + 2)::int, '0') || k.f_krs_id from tbl_krs k where k.f_mahasiswa_id = "
                                  "m.f_mahasiswa_id and k.f_jadwal_id = %2").arg(seed).arg(c.jadwal));
        const int rooms = 2 + int(rnd.bounded(2));
        QStringList codes = roomCodes;
        // takeAt removes the drawn code, so a class does not get the same room twice. The other
        // class may still draw it.
        for (int r = 0; r < rooms; ++r)
            c.rooms << codes.takeAt(int(rnd.bounded(codes.size())));
        c.rooms = addSlot(c.jadwal, c.rooms, jenis);
        int end = 0;
        for (int r = 0; r < rooms; ++r) {
            // Each room takes from 1 to n / rooms + 1 further participants: with 10 participants
            // in 3 rooms, 1 to 4 apiece.
            end += 1 + int(rnd.bounded(std::max(1, n / rooms + 1)));
            c.ends << end;
        }
        c.ends.last() = n + int(rnd.bounded(3)) - 1;  // one short, all, or one past
        // Keeps the last range from running backwards. One participant in two rooms gives ends of
        // 1 and 2, and a last end drawn as 0 or 1 is raised back to 2; that room then seats
        // nobody.
        c.ends.last() = std::max(c.ends.last(), rooms > 1 ? c.ends.at(rooms - 2) + 1 : 1);
        classes << c;
    }
    // Opened after both slots were stored, so that their rooms have rows to type into.
    auto *s = openSeats("TI", jenis);
    const auto typeAll = [&](const Seated &c) {
        int from = 1;
        for (int r = 0; r < c.rooms.size(); ++r) {
            const int row = seatRow(s, c.rooms.at(r));
            // For the first room this is 2 to 1. Were it to seat anybody or leave something
            // behind, the comparison after the valid ranges would show it.
            if (r == 0)  // typed backwards first: stores nothing
                typeRange(s, row, QString::number(from + 1), QString::number(from), QStringLiteral("1"));
            // The first seat is drawn from 1 to 5, so seat numbers and participant numbers usually
            // differ and cannot be mistaken for each other.
            typeRange(s, row, QString::number(from), QString::number(c.ends.at(r)), QString::number(1 + int(rnd.bounded(5))));
            // The next room starts right after this one's last participant, so the ranges neither
            // overlap nor leave a gap.
            from = c.ends.at(r) + 1;
        }
    };
    for (const Seated &c : classes)
        typeAll(c);
    check("ranges typed");
    if (QTest::currentTestFailed())
        return;
    // The first participant of each class drops; "Simpan" seats the rest again.
    for (const Seated &c : classes)
        f.db->exec(QStringLiteral("select fn_deletekrs(f_krs_id, 'u') from (select k.f_krs_id from tbl_krs k join "
                                  "tbl_mahasiswa m using (f_mahasiswa_id) where k.f_jadwal_id = %1 order by m.f_npm limit 1) x")
                       .arg(c.jadwal));
    // With the first participant gone the others move up one place: number 2 by NIM is now number
    // 1. The ranges are unchanged, so seats and rooms have to be worked out again.
    plat::runGuarded([&] { s->btnSimpanClick(); });
    check("a participant dropped and seated again");
    if (QTest::currentTestFailed())
        return;
    // The first room of each class seats one fewer: its last number is left without a seat.
    for (const Seated &c : classes) {
        // The first seat is read back from the grid and typed unchanged, so the end of the range
        // is the one thing that differs.
        const int row = seatRow(s, c.rooms.first());
        // A room that seats one participant is passed over, because one fewer would make the range
        // 1 to 0, which is refused.
        if (c.ends.first() > 1)
            typeRange(s, row, QStringLiteral("1"), QString::number(c.ends.first() - 1), s->Grid->cell(SeatCol::DudukAwal, row));
    }
    check("a range shrunk");
    if (QTest::currentTestFailed())
        return;
    // The slot dialog's rooms put in again without the last: every seat of the slot goes.
    for (const Seated &c : classes) {
        const QString slot = f.scalar("select f_jadwalujian_id from tbl_jadwalujianruang where f_jadwalujianruang_id = " + c.rooms.first());
        // The room ids of the slot without its last room, in the order the rows were made. Every
        // class here has two or three rooms, so at least one is left.
        const QStringList kept = f.scalar(QStringLiteral("select string_agg(f_ruang_id::text, ',' order by f_jadwalujianruang_id) "
                                                         "from tbl_jadwalujianruang where f_jadwalujian_id = %1 and "
                                                         "f_jadwalujianruang_id <> %2").arg(slot, c.rooms.last())).split(QLatin1Char(','));
        plat::Query q(DM->ZDBConn);
        // The new rows have no ranges, so the seats of the rooms that stay have to go as well as
        // those of the room removed.
        ReplaceSlotRooms(q, slot, kept);
    }
    check("a room removed");
}

// The host of a joint set carries the slot, while the students are registered in its member
// classes. One range on the host therefore counts through the students of all its members as a
// single list by NIM.
void TestExamTimetable::jointHostSeatsItsMembersStudents()
{
    const QString host = f.schedule("00", "UMU101", 2020, "A");
    // Two members from different programmes with three participants each, which makes the six that
    // are seated below.
    const QString ti = freshClass(3, "D");
    const QString mn = f.scalar("insert into tbl_jadwal (f_matakuliah_id, f_progdi_id, f_daftarkelas_id, f_thakad, "
                                "f_semester, f_perkuliahan, f_kelas) select m.f_matakuliah_id, m.f_progdi_id, 1, "
                                "j.f_thakad, j.f_semester, j.f_perkuliahan, 'D' from tbl_jadwal j, tbl_matakuliah m "
                                "where j.f_jadwal_id = " + ti + " and m.f_kodemk = 'MNJ2101' limit 1 returning f_jadwal_id");
    f.addParticipants(mn, 3);
    f.db->exec("update tbl_jadwal set f_jadwalgabungan_id = " + host + " where f_jadwal_id in (" + ti + "," + mn + ")");
    // NIMs interleave the two members.
    f.db->exec("update tbl_mahasiswa m set f_npm = 'X' || (k.f_jadwal_id % 2) || m.f_mahasiswa_id from tbl_krs k "
               "where k.f_mahasiswa_id = m.f_mahasiswa_id and k.f_jadwal_id in (" + ti + "," + mn + ")");
    // Removes the host's demo slots, so the one added next is the only exam it has.
    f.db->exec("delete from tbl_jadwalujian where f_jadwal_id = " + host);
    const QStringList rooms = addSlot(host, {"AULA-E"});
    auto *s = openSeats("00");
    typeRange(s, seatRow(s, rooms[0]), "1", "6", "1");
    // Read over both members at once: the seats run from 1 to 6 in NIM order across the two
    // classes, not from 1 in each.
    QCOMPARE(seats(QStringLiteral("f_jadwal_id in (%1,%2)").arg(ti, mn)), run(1, 6, "AULA-E"));
    // A member of another joint set seated in the same room keeps its seat when this set's range
    // is typed again.
    const QString otherHost = freshClass(0, QStringLiteral("E"));
    const QString otherMember = freshClass(1, QStringLiteral("F"));
    f.db->exec("update tbl_jadwal set f_jadwalgabungan_id = " + otherHost + " where f_jadwal_id = " + otherMember);
    f.db->exec("update tbl_krs set f_ruanguts = (select f_ruang_id from tbl_ruang where f_koderuang = 'AULA-E' limit 1), "
               "f_nodudukuts = 40 where f_jadwal_id = " + otherMember);
    // Typing the range again clears and fills the seats of this set in AULA-E. The clearing has to
    // go by joint set and not by room alone, or the student in seat 40 would lose the place.
    typeRange(s, seatRow(s, rooms[0]), "1", "7", "1");
    QCOMPARE(seats("f_jadwal_id = " + otherMember), QStringList{"40@AULA-E"});
    // A member's exam is its host's.
    QCOMPARE(f.scalar("select fn_jadwalujian_ruang(" + ti + ", 1)"), QStringLiteral("AULA-E"));
    // Asked of the other member, so both are shown to take their exam from the host.
    QCOMPARE(f.scalar("select fn_jadwalujian_hari(" + mn + ", 1)"), kExamDate);
    QVERIFY(!f.scalar("select fn_prosesjadwalujian(" + ti + ", 1, '08:00:00', '09:00:00', '11/01/2027', 'u', 'pc')").isEmpty());
}

// The table is emptied first, so the window has to open without a stored period: it says so and
// proposes seven days, today and the six after it.
void TestExamTimetable::printWindow()
{
    f.db->exec("delete from tbl_periodecetakkpu");
    auto *w = f.open<TfrmBatasCetakKPU>();
    QCOMPARE(f.dialogs->messages(), QStringList{"BATAS CETAK KPU UNTUK PERIODE TERPILIH TIDAK ADA"});
    // The server's date, which is where the window takes its default from; the workstation's clock
    // may differ.
    const QDate today = ServerNow().date();
    QCOMPARE(w->edtBatasAwal->date(), today);
    QCOMPARE(w->edtBatasAkhir->date(), today.addDays(6));
    w->cmbJurusan->selectByKey(0, f.progdiId("TI"));
    SelectComboByText(w->cmbThakad, QStringLiteral("2026/2027"));
    w->cmbSemester->setCurrentIndex(0);
    w->cmbPerkuliahan->setCurrentIndex(0);
    // The handler is run explicitly after the combos are set, so the window works on the newly
    // chosen period.
    plat::runGuarded([&] { w->cmbClick(); });
    w->edtBatasAkhir->setDate(today);  // equal dates pass
    plat::runGuarded([&] { w->btnUpdateClick(); });
    QCOMPARE(f.count("select count(*) from tbl_periodecetakkpu where f_tanggalmulaicetak = f_tanggaltutupcetak"), 1);
    w->edtBatasAwal->setDate(today.addDays(2));
    w->edtBatasAkhir->setDate(today.addDays(4));
    plat::runGuarded([&] { w->btnUpdateClick(); });
    // The single value shows that the second update replaced the stored row and did not add
    // another: day 2 to day 4 is 2, and two rows would give two values.
    QCOMPARE(f.scalar("select string_agg(f_tanggaltutupcetak - f_tanggalmulaicetak || '', ',') from tbl_periodecetakkpu"),
             QStringLiteral("2"));
    QCOMPARE(w->Grid->cell(4, 1), today.addDays(2).toString(Qt::ISODate));
    // Inverted: nothing saved, nothing said.
    f.dialogs->clear();
    // Day 9 lies after the end still set to day 4, so the period is inverted.
    w->edtBatasAwal->setDate(today.addDays(9));
    plat::runGuarded([&] { w->btnUpdateClick(); });
    QCOMPARE(f.dialogs->messages(), QStringList());
    QCOMPARE(f.scalar("select f_tanggalmulaicetak - current_date from tbl_periodecetakkpu"), QStringLiteral("2"));
    // Loading again puts the stored start back in place of the refused one.
    plat::runGuarded([&] { w->LoadWindow(); });
    QCOMPARE(w->edtBatasAwal->date(), today.addDays(2));
    // A period of semester 0 is refused, nothing stored.
    QCOMPARE(f.scalar(QStringLiteral("select fn_prosesbatascetakkpu('2026/2027', 0, 1, '01/01/2027', '02/01/2027', 1, %1)")
                          .arg(f.progdiId("TI"))),
             QStringLiteral("PERIODE TIDAK VALID"));
    // So is a kind of lecture period other than 1 to 3.
    for (int perkuliahan : {0, 4})
        QCOMPARE(f.scalar(QStringLiteral("select fn_prosesbatascetakkpu('2026/2027', 1, %2, '01/01/2027', '02/01/2027', "
                                         "1, %1)")
                              .arg(f.progdiId("TI"))
                              .arg(perkuliahan)),
                 QStringLiteral("PERIODE TIDAK VALID"));
    QCOMPARE(f.count("select count(*) from tbl_periodecetakkpu where f_semester = 0"), 0);
}

// The window works with status code 8, while code 6 is the KRS dispensation. Both are looked at
// after setting and after resetting, so a mix-up in either direction shows.
void TestExamTimetable::examCardDispensationLeavesTheKrsOneAlone()
{
    const QString id = freshClass(1);
    const QString nim = f.scalar("select m.f_npm from tbl_krs k join tbl_mahasiswa m using (f_mahasiswa_id) where k.f_jadwal_id = " + id);
    auto *w = f.open<TfrmDispensasiKPU>();
    QCOMPARE(w->windowTitle(), QStringLiteral("Setup Dispensasi Pencetakan KPU Bagi Yang Belum Lunas"));
    w->edtSearch->setText(nim);
    plat::runGuarded([&] { w->LoadStudent(); });
    QVERIFY(w->btnProses->isVisible() || !w->btnProses->isHidden());
    plat::runGuarded([&] { w->btnProsesClick(); });
    // The code is left open as %1, so the same query serves for both; the period has to be the one
    // the window works on.
    const QString flags = QStringLiteral(
        "select fn_statusmahasiswa_kode(f_mahasiswa_id, %1, '2026/2027', 1, 1) from tbl_mahasiswa where f_npm = '") + nim + "'";
    QCOMPARE(f.scalar(flags.arg(8)), QStringLiteral("1"));
    QCOMPARE(f.scalar(flags.arg(6)), QStringLiteral("0"));
    // Code 6 is set by hand before the reset, since otherwise its staying would not be visible.
    f.db->exec("select fn_prosesstatusmahasiswa(f_mahasiswa_id, 6, '2026/2027', 1, 1, 1) from tbl_mahasiswa where f_npm = '" + nim + "'");
    plat::runGuarded([&] { w->btnResetClick(); });
    QCOMPARE(f.scalar(flags.arg(8)), QStringLiteral("0"));
    QCOMPARE(f.scalar(flags.arg(6)), QStringLiteral("1"));
}

void TestExamTimetable::recapMatchesReference()
{
    // A class list of its own, so other demo classes never enter the reference: a class with a
    // two-room slot, one without a slot, one with a UAS slot only.
    const QString list = f.scalar("insert into tbl_daftarkelas (f_namakelas, f_jenisperkuliahan) values "
                                  "('Kelas Ujian', 'A') returning f_daftarkelas_id");
    // Copies a class into the list above under a new letter and returns the id. Only the schedule
    // row is copied, so participants and slots are added separately below.
    auto copyTo = [&](const QString &of, const QString &letter) {
        return f.scalar(QStringLiteral("insert into tbl_jadwal (f_matakuliah_id, f_progdi_id, f_daftarkelas_id, f_thakad, "
                                       "f_semester, f_perkuliahan, f_kelas) select f_matakuliah_id, f_progdi_id, %1, "
                                       "f_thakad, f_semester, f_perkuliahan, '%2' from tbl_jadwal where f_jadwal_id = %3 "
                                       "returning f_jadwal_id").arg(list, letter, of));
    };
    const QString a = copyTo(f.schedule("TI", "TIF2101", 2020, "A"), "A");
    const QString b = copyTo(f.schedule("TI", "TIF2101", 2020, "A"), "B");
    const QString c = copyTo(f.schedule("TI", "TIF2304", 2020, "A"), "A");
    f.addParticipants(a, 3);
    f.addParticipants(b, 2);
    addSlot(a, {"R.101", "R.102"});
    addSlot(c, {"R.103"}, 2);
    // gCdsDir and gReportDir are globals used as prefixes, so both end in a slash, and they are
    // set before the window opens. The temporary directory lasts until the end of the test.
    QTemporaryDir cds;
    gCdsDir = cds.path() + '/';
    gReportDir = QStringLiteral(RUV_TEST_SOURCE_DIR "/../../report/");
    auto *w = f.open<TfrmReportRekapPesertaUjian>();
    w->cmbJurusan->selectByKey(0, f.progdiId("TI"));
    w->cmbDaftarKelas->selectByKey(0, list);
    plat::runGuarded([&] { w->cmbDaftarKelasClick(); });
    plat::runGuarded([&] { w->btnBrowseClick(); });
    QCOMPARE(f.dialogs->errors(), QStringList());
    // The process id keeps test programs running at the same time from writing to the same file.
    const QString path = QDir::temp().filePath(QStringLiteral("exams-recap-%1.txt").arg(QCoreApplication::applicationPid()));
    w->frReport1->exportText(path);
    QFile out(path);
    QVERIFY(out.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(out.readAll());
    // Removed before the comparisons, so that a failing one does not leave the file behind.
    out.remove();
    // "Tgl Cetak DD MMM YYYY HH:mm": the day and time of the run.
    static const QRegularExpression stamp(QStringLiteral("Tgl Cetak \\d\\d \\S+ \\d{4} \\d\\d:\\d\\d"));
    // Asks for the print time before replacing it. If its form changed, the failure would say so
    // here rather than show up as a difference that varies from run to run.
    QVERIFY2(text.contains(stamp), qPrintable(text));
    text.replace(stamp, QStringLiteral("Tgl Cetak <DATE>"));
    // With the variable set, the reference is written first and then read back, so the comparison
    // below passes by itself in such a run.
    if (qEnvironmentVariableIsSet("RUV_WRITE_REFERENCE")) {
        QFile ref(QStringLiteral(RUV_TEST_SOURCE_DIR "/data/rptRekapitulasiPesertaUjian.txt"));
        QVERIFY(ref.open(QIODevice::WriteOnly));
        ref.write(text.toUtf8());
    }
    QFile ref(QStringLiteral(RUV_TEST_SOURCE_DIR "/data/rptRekapitulasiPesertaUjian.txt"));
    QVERIFY(ref.open(QIODevice::ReadOnly));
    QCOMPARE(text, QString::fromUtf8(ref.readAll()));
}


// A person clicks into the time fields and types the times: "1045" and "13:05"; the end follows
// the typed start, the typed end replaces it, and a saved slot opens again at its own times.
void TestExamTimetable::slotTimesAreTypedAfterAClick()
{
    const QString id = freshClass(2);
    auto *w = openTimetable("TI");
    auto *d = openSlot(w, id);
    // No slot yet: both times start at the workstation's.
    const QTime now = QTime::currentTime();
    // The second condition is for a run around midnight: a start of 23:59:00 and a clock at
    // 00:00:10 are 86330 seconds apart by secsTo though just 70 seconds have passed. 86280 is a
    // day less 120 seconds.
    QVERIFY(qAbs(d->edtJamMulai->time().secsTo(now)) < 120 || qAbs(d->edtJamMulai->time().secsTo(now)) > 86280);
    QCOMPARE(d->edtJamSelesai->time().toString("HH:mm"), d->edtJamMulai->time().toString("HH:mm"));
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d));
    // A negative clickX counts from the right edge, so -6 is six pixels from the end. The click
    // goes to the inner line edit, which is what a mouse would hit, and the Tab finishes the entry
    // by leaving the field.
    auto typeInto = [](QDateTimeEdit *edit, const QString &text, int clickX) {
        auto *line = edit->findChild<QLineEdit *>();
        QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(clickX < 0 ? line->width() + clickX : clickX, line->height() / 2));
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
    };
    typeInto(d->edtJamMulai, QStringLiteral("1045"), -6);   // clicked in the minutes
    QCOMPARE(d->edtJamMulai->time(), QTime(10, 45));
    // Taken from the same grid cell the dialog uses, so the test does not depend on the credits of
    // the demo course.
    const int sks = w->Grid->cell(ExamListCol::Sks, rowOfKey(w->Grid, id)).toInt();
    QVERIFY(sks > 0);
    // 50 minutes per credit for a UTS, in seconds: 3 credits would be 9000, so 10:45 would end at
    // 13:15.
    QCOMPARE(d->edtJamSelesai->time(), QTime(10, 45).addSecs(50 * 60 * sks));
    // Typed after the start, as the start would overwrite it.
    typeInto(d->edtJamSelesai, QStringLiteral("13:05"), 4);  // clicked in the hours
    QCOMPARE(d->edtJamSelesai->time(), QTime(13, 5));
    typeInto(d->edtTanggalUjian, QStringLiteral("11012027"), 4);
    for (int i = 0; i < d->ListRuang->count(); ++i)
        if (d->ListRuang->item(i)->text().startsWith(QStringLiteral("R.101 ("))) {
            // The rectangle from visualItemRect is in viewport coordinates, so the click is sent
            // to the viewport and not to the list itself.
            QTest::mouseClick(d->ListRuang->viewport(), Qt::LeftButton, {},
                              d->ListRuang->visualItemRect(d->ListRuang->item(i)).center());
            break;
        }
    QTest::mouseClick(d->btnTambahRuang, Qt::LeftButton);
    QCOMPARE(d->ListRuangUjian1.size(), 1);
    QTest::mouseClick(d->btnSimpan, Qt::LeftButton);
    QCOMPARE(f.dialogs->errors(), QStringList());
    QCOMPARE(f.scalar("select to_char(f_tglujian, 'YYYY-MM-DD') || ' ' || f_jammulai || '-' || f_jamselesai from tbl_jadwalujian where "
                      "f_jenisujian_id = 1 and f_jadwal_id = " + id),
             QStringLiteral("2027-01-11 10:45:00-13:05:00"));

    // Opened again: the loaded slot's times, not the workstation's.
    auto *again = openSlot(w, id);
    // Loading sets the start as well, so this also shows that the stored end of 13:05 is not
    // replaced by one worked out from the credits.
    QCOMPARE(again->edtJamMulai->time(), QTime(10, 45));
    QCOMPARE(again->edtJamSelesai->time(), QTime(13, 5));
}

// The slot typed by keys alone, the way a keyboard sends them (the colon comes with Shift):
// date, Tab, start, Tab, end; every separator the fields take.
void TestExamTimetable::slotTypedByKeysAlone_data()
{
    // In keys, \t is Tab and \b is Backspace. The text ends without a Tab, so the last field still
    // has the focus when typing stops.
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("stored");
    QTest::newRow("colons") << "16/12/2026\t08:00\t09:40" << "2026-12-16 08:00:00-09:40:00";
    QTest::newRow("dashes, dots") << "16-12-2026\t08.00\t09.40" << "2026-12-16 08:00:00-09:40:00";
    QTest::newRow("dots, bare digits") << "16.12.2026\t0800\t0940" << "2026-12-16 08:00:00-09:40:00";
    QTest::newRow("short parts") << "3/1/2027\t8:05\t13:30" << "2027-01-03 08:05:00-13:30:00";
    QTest::newRow("the day's last minute") << "31/12/2026\t23:00\t23:59" << "2026-12-31 23:00:00-23:59:00";
    QTest::newRow("from midnight") << "16/12/2026\t00:00\t09:40" << "2026-12-16 00:00:00-09:40:00";
    // After 08:00 the field is full and the 5 is not taken. Backspace then removes the last 0, and
    // the 9 makes it 08:09; had the 5 gone in, Backspace would have removed that instead.
    QTest::newRow("a digit past the minutes is refused") << "16/12/2026\t08:005\b9\t09:40" << "2026-12-16 08:09:00-09:40:00";
}

void TestExamTimetable::slotTypedByKeysAlone()
{
    QFETCH(QString, keys);
    QFETCH(QString, stored);
    const QString id = freshClass(2);
    auto *w = openTimetable("TI");
    auto *d = openSlot(w, id);
    d->show();
    d->activateWindow();
    // Keys reach a field only in the active window, so being shown is not enough here.
    QVERIFY(QTest::qWaitForWindowActive(d));
    // The one focus set by the test; from here on the Tabs in the keys have to lead from field to
    // field.
    d->edtTanggalUjian->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(d->edtTanggalUjian->hasFocus());
    keyboard::type(keys);
    // Two Tabs have to end exactly here. A field that took a Tab for itself or was passed over
    // would leave the focus elsewhere.
    QVERIFY(d->edtJamSelesai->hasFocus());
    addRoom(d, QStringLiteral("R.101"));
    // Saved while the end field still has the focus, so a time just typed has to count without
    // leaving the field.
    d->btnSimpanClick();
    QCOMPARE(f.dialogs->errors(), QStringList());
    QCOMPARE(f.scalar("select to_char(f_tglujian, 'YYYY-MM-DD') || ' ' || f_jammulai || '-' || f_jamselesai from "
                      "tbl_jadwalujian where f_jenisujian_id = 1 and f_jadwal_id = " + id),
             stored);
}

// Enter after the typed date goes on to the start time; the room chosen in the list of every
// room stays out of the slot, and the save keeps the seat ranges already typed.
void TestExamTimetable::enterAfterTheSlotDateAddsNoRoom()
{
    // Enter in a dialog can press its default button. If that added the chosen room, the slot's
    // rooms would count as changed and the save would lose the seat ranges.
    const QString id = freshClass(4);
    const QStringList rows = addSlot(id, {QStringLiteral("R.101"), QStringLiteral("R.102")});
    // A range on R.101 alone, to be found again after the save; R.102 stays without one.
    f.db->exec(QStringLiteral("update tbl_jadwalujianruang set f_nodudukawal = 1, f_nodudukakhir = 2, f_nomulaiduduk = 1, "
                          "f_totalpeserta = 2 where f_jadwalujianruang_id = ") + rows[0]);
    auto *w = openTimetable("TI");
    auto *d = openSlot(w, id);
    d->show();
    d->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(d));
    // Chooses a room that the slot does not have, so an unwanted add would be seen in the slot's
    // list.
    for (int i = 0; i < d->ListRuang->count(); ++i)
        if (d->ListRuang->item(i)->text().startsWith(QStringLiteral("R.103 (")))
            d->ListRuang->setCurrentRow(i);
    QVERIFY(d->ListRuang->currentItem() && d->ListRuang->currentItem()->isSelected());
    d->edtTanggalUjian->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(d->edtTanggalUjian->hasFocus());
    keyboard::type(QStringLiteral("12/01/2027\n"));
    QCOMPARE(d->ListRuangUjian1, (QStringList{f.scalar("select f_ruang_id from tbl_ruang where f_koderuang = 'R.101'"),
                                              f.scalar("select f_ruang_id from tbl_ruang where f_koderuang = 'R.102'")}));
    // This flag decides whether the save keeps the room rows or replaces them.
    QVERIFY(!d->RoomsChanged());
    // Enter must not close the dialog either, only move on to the start time.
    QVERIFY(d->isVisible());
    QVERIFY(d->edtJamMulai->hasFocus());
    keyboard::type(QStringLiteral("0900\n"));
    d->btnSimpanClick();
    QCOMPARE(f.dialogs->errors(), QStringList());
    // R.102 has neither number, so its two "-" and the one between them read "---". R.101 keeps
    // 1-2, the range stored before the dialog was opened.
    QCOMPARE(f.scalar("select string_agg(f_koderuang || ':' || coalesce(f_nodudukawal::text, '-') || '-' || "
                      "coalesce(f_nodudukakhir::text, '-'), ',' order by f_koderuang) from v_jadwalujian where "
                      "f_jadwal_id = " + id),
             QStringLiteral("R.101:1-2,R.102:---"));
    QCOMPARE(f.scalar("select to_char(f_tglujian, 'YYYY-MM-DD') || ' ' || f_jammulai from tbl_jadwalujian where "
                      "f_jadwal_id = " + id),
             QStringLiteral("2027-01-12 09:00:00"));
}

// The moc include that follows is needed because the Q_OBJECT class is declared in a .cpp and not
// in a header.
QTEST_MAIN(TestExamTimetable)
#include "test_exam_timetable.moc"
