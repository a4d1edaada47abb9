/*
 * Edits the exam slot of one class: date, start and end time, and the rooms. FormCreate takes the
 * selection from the list window and loads the stored slot, the user changes it by hand or copies
 * it through the menu, and btnSimpanClick checks for clashes, saves the slot and then its rooms.
 * Each visible room list has a parallel list of room ids, and the two must change together because
 * a row number is used in both. Setting the start time always recalculates the end time, so code
 * that sets both must set the start first.
 */
#include "exams/unitJadwalUjian1.h"

#include "core/helpers.h"
#include "core/keyfilters.h"
#include "core/session.h"
#include "core/unitDM.h"
#include "exams/examseating.h"
#include "platform/datetyping.h"
#include "platform/guard.h"
#include "platform/query.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>

TfrmJadwalUjian1 *frmJadwalUjian1 = nullptr;

namespace {
// Asks about a single room, so btnSimpanClick runs it once for each room. The answer "1" means no
// clash, and any other text is shown to the user.
const QString kClashCheck = QStringLiteral(
    "select fn_cekjadwalujianbentrok(cint8(:jadwal_id), cint2(:jenisujian), :jammulai, :jamselesai, :tanggal, :ruang)");
// Answers with an empty text on success and with a message on refusal. It does not give back the
// slot's key, which is why kSlotKey is asked afterwards.
const QString kSaveSlot = QStringLiteral(
    "select fn_prosesjadwalujian(cint8(:jadwal_id), cint2(:jenisujian),  :jammulai, :jamselesai, :tanggalujian , "
    ":username, :komputer)");
const QString kSlotKey = QStringLiteral("select fn_prosesjadwalujian_id(cint8(:jadwal_id), cint2(:jenisujian))");

// Rooms are offered with half their capacity, so one stored with 40 places is listed with 20.
const QString kSlotRooms = QStringLiteral(
    "select f_ruang_id, f_koderuang, (f_kapasitas / 2) as f_kapasitas from tbl_ruang where f_aktif = 1 order by f_koderuang");
const QString kSlotOfClass = QStringLiteral(
    "select * from tbl_jadwalujian where f_jadwal_id = :jadwal_id and f_jenisujian_id =:jenisujian");
// The star already brings the full f_kapasitas, so the half goes under the separate name
// kapasitas. LoadSlot must read that one to match the figures in the list of available rooms.
const QString kRoomsOfSlot = QStringLiteral(
    "select *, (f_kapasitas / 2)  as kapasitas from v_ruangujian where f_jadwalujian_id = :jadwalujian_id");
const QString kFirstMeeting = QStringLiteral(
    "select * from v_jadwalpertemuan where f_jadwal_id = :jadwal_id order by f_hari, f_jammulai limit 1");
// Date and times come from the exam slot of parallel class A of the same course, period and exam
// kind. The room does not: both room functions receive the chosen class's own key, so they give
// that class's lecture room.
const QString kParallelA = QStringLiteral(
    "select *, fn_jadwalkuliah_ruang_id(cint8(:jadwal_id)) as ruang_id, fn_jadwalkuliah_ruang(cint8(:jadwal_id)) as "
    "ruang from v_jadwalujian a where a.f_jadwal_id in  (         select distinct b.f_jadwal_id from  tbl_jadwal b "
    "where (b.f_thakad, b.f_semester, b.f_perkuliahan) = (a.f_thakad, a.f_semester, a.f_perkuliahan)         and "
    "a.f_matakuliah_id = :matakuliah_id and f_kelas = 'A'  )  and  (a.f_thakad, a.f_semester, a.f_perkuliahan) = "
    "(:thakad, :semester, :perkuliahan)  and a.f_jenisujian_id = cint2(:jenisujian) ");

// Code R1 with capacity 20 becomes "R1 ( 20 ) ". The text is for display only; rooms are compared
// and saved by id.
QString slotRoomText(const QString &code, const QString &capacity)
{
    return code + QStringLiteral(" ( ") + capacity + QStringLiteral(" ) ");
}

} // namespace

// The list window becomes the parent when no other is given. It must outlive the dialog, which
// reads the selection from it and refreshes its row after saving.
TfrmJadwalUjian1::TfrmJadwalUjian1(TExamTimetableList *list, QWidget *parent)
    : QDialog(parent ? parent : list), m_list(list), m_instance(frmJadwalUjian1, this)
{
    setupUi(this);
    setWindowFlag(Qt::Window);
    // setMenu does not take ownership of the menu, so the button is made its parent to have it
    // deleted along with the button.
    auto *menu = new QMenu(btnMenu);
    using Self = TfrmJadwalUjian1;
    plat::connectGuarded(menu->addAction(QStringLiteral("Sama Dengan Jadwal Kuliah")), &QAction::triggered, this,
                         &Self::SamaDenganJadwalKuliahClick);
    plat::connectGuarded(menu->addAction(QStringLiteral("Sama Dengan Jadwal Ujian Kelas Pararel A")),
                         &QAction::triggered, this, &Self::SamaDenganJadwalUjianKelasAClick);
    btnMenu->setMenu(menu);
    // Times and the date are typed whole ("1045", "10:45"), wherever a click put the cursor.
    for (QDateTimeEdit *edit : {static_cast<QDateTimeEdit *>(edtTanggalUjian), static_cast<QDateTimeEdit *>(edtJamMulai),
                                static_cast<QDateTimeEdit *>(edtJamSelesai)})
        plat::TakeTypedDates(edit);
    // Enter after the date goes on to the times; the dialog's first button would add a room.
    EnterMovesOn(edtTanggalUjian);
    // Unlike a signal for user choices only, timeChanged also fires when code sets a different
    // time, so each setTime on the start field may overwrite the end field.
    plat::connectGuarded(edtJamMulai, &QTimeEdit::timeChanged, this, &Self::edtJamMulaiChange);
    plat::connectGuarded(btnTambahRuang, &QPushButton::clicked, this, &Self::btnTambahRuangClick);
    plat::connectGuarded(btnHapusRuang, &QPushButton::clicked, this, &Self::btnHapusRuangClick);
    plat::connectGuarded(btnSimpan, &QPushButton::clicked, this, &Self::btnSimpanClick);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &Self::btnKeluarClick);
}

void TfrmJadwalUjian1::keyPressEvent(QKeyEvent *event)
{
    // The dialog has no default button: an Enter that no field takes would press the first one,
    // ">", and add whatever room the list has selected. A button with the focus takes its own.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Prepares the dialog for the selected class. The credits and the minutes per credit must be known
// before the start time is set, because edtJamMulaiChange calculates with them.
void TfrmJadwalUjian1::FormCreate()
{
    m_sel = m_list->Selection();
    LoadRoomList();
    // Unreadable credit text converts to 0, and the calculated end time then equals the start.
    m_sks = static_cast<quint8>(m_sel.sks.toUInt());
    // Exam kind 2 counts 60 minutes per credit and the others 50, so 3 credits last 180 or 150
    // minutes.
    m_minutesPerCredit = m_sel.jenisUjian == 2 ? 60 : 50;
    edtTanggalUjian->setDate(ServerNow().date());
    const QTime now = QTime::currentTime();
    edtJamMulai->setTime(now);
    // Replaces the end time just calculated from the start. A class without a slot thus opens with
    // both times equal, until the start is changed.
    edtJamSelesai->setTime(now);
    LoadSlot();
    // Rooms that were only loaded count as unchanged, so saving a new time alone does not rewrite
    // them.
    m_roomsChanged = false;
}

// Fills the visible list and the id list in the same loop, which keeps row n of one matching entry
// n of the other.
void TfrmJadwalUjian1::LoadRoomList()
{
    ListRuang->clear();
    ListRuang1.clear();
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    OpenQuery(q, kSlotRooms);
    for (int r = 0; r < q->rowCount(); ++r) {
        ListRuang->addItem(slotRoomText(q->fieldAt(r, QStringLiteral("f_koderuang")).asString(),
                                        q->fieldAt(r, QStringLiteral("f_kapasitas")).asString()));
        ListRuang1 << q->fieldAt(r, QStringLiteral("f_ruang_id")).asString();
    }
}

// Loads the stored slot and its rooms. Without a class or a stored slot it leaves the slot key and
// the room lists empty, and the date and times keep the values FormCreate set.
void TfrmJadwalUjian1::LoadSlot()
{
    m_slotId.clear();
    ListRuangUjian->clear();
    ListRuangUjian1.clear();
    if (m_sel.jadwalId.isEmpty())
        return;
    plat::Query *q = DM->ZQueryRs;
    {
        // This block closes the query before it is opened again for the rooms. The slot key has
        // been copied into m_slotId by then, since the second statement needs it.
        ClosingQuery closing{q};
        OpenQuery(q, kSlotOfClass, {{QStringLiteral("jadwal_id"), m_sel.jadwalId},
                                    {QStringLiteral("jenisujian"), m_sel.jenisUjian}});
        if (q->isEmpty())
            return;
        m_slotId = q->field(QStringLiteral("f_jadwalujian_id")).asString();
        // The start first: its end-time rule runs, then the stored end replaces it.
        edtJamMulai->setTime(q->field(QStringLiteral("f_jammulai")).asDateTime().time());
        edtJamSelesai->setTime(q->field(QStringLiteral("f_jamselesai")).asDateTime().time());
        edtTanggalUjian->setDate(q->field(QStringLiteral("f_tglujian")).asDate());
    }
    ClosingQuery closing{q};
    OpenQuery(q, kRoomsOfSlot, {{QStringLiteral("jadwalujian_id"), m_slotId}});
    for (int r = 0; r < q->rowCount(); ++r) {
        ListRuangUjian->addItem(slotRoomText(q->fieldAt(r, QStringLiteral("f_koderuang")).asString(),
                                             q->fieldAt(r, QStringLiteral("kapasitas")).asString()));
        ListRuangUjian1 << q->fieldAt(r, QStringLiteral("f_ruang_id")).asString();
    }
}

// The end is the start plus credits times minutes per credit: 08:00 with 3 credits at 50 minutes
// adds 9000 seconds and gives 10:30. QTime wraps at midnight, so a late start can give an end
// earlier in the day.
void TfrmJadwalUjian1::edtJamMulaiChange()
{
    edtJamSelesai->setTime(edtJamMulai->time().addSecs(60 * m_minutesPerCredit * m_sks));
}

// Copies the selected room into the slot's list. The selection is tested separately because a list
// can have a current row that is not selected.
void TfrmJadwalUjian1::btnTambahRuangClick()
{
    const int at = ListRuang->currentRow();
    if (ListRuang->count() == 0 || at < 0 || !ListRuang->currentItem()->isSelected())
        return;
    ListRuangUjian->clearSelection();
    // The same room twice is found by its id, whatever text it was put in with.
    const int found = ListRuangUjian1.indexOf(ListRuang1.value(at));
    if (found >= 0) {
        // A room already in the list is only highlighted, and m_roomsChanged stays as it was.
        ListRuangUjian->setCurrentRow(found);
        return;
    }
    ListRuangUjian->addItem(ListRuang->item(at)->text());
    ListRuangUjian1 << ListRuang1.value(at);
    m_roomsChanged = true;
}

void TfrmJadwalUjian1::btnHapusRuangClick()
{
    const int at = ListRuangUjian->currentRow();
    if (ListRuangUjian->count() == 0 || at < 0 || !ListRuangUjian->currentItem()->isSelected())
        return;
    m_roomsChanged = true;
    ListRuangUjian1.removeAt(at);
    // takeItem removes the entry from the list but leaves its deletion to the caller. The id was
    // removed at the same index just before, so the two lists stay in step.
    delete ListRuangUjian->takeItem(at);
}

// Replaces all the slot's rooms by one, for both menu commands. The change is marked even when the
// list ends up empty.
void TfrmJadwalUjian1::setOnlyExamRoom(const QString &ruangId, const QString &text)
{
    ListRuangUjian->clear();
    ListRuangUjian1.clear();
    // No lecture room: the list stays empty, so saving asks for a room instead of storing none.
    if (!ruangId.trimmed().isEmpty()) {
        ListRuangUjian->addItem(text);
        ListRuangUjian1 << ruangId.trimmed();
    }
    m_roomsChanged = true;
}

// Copies the times and the room of the class's first weekly meeting, by day and then by start
// time. The date is left alone, since a weekly meeting has none to offer. Without a meeting
// nothing changes.
void TfrmJadwalUjian1::SamaDenganJadwalKuliahClick()
{
    if (m_sel.jadwalId.isEmpty())
        return;
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    OpenQuery(q, kFirstMeeting, {{QStringLiteral("jadwal_id"), m_sel.jadwalId}});
    if (q->isEmpty())
        return;
    // Start before end: the start's change handler fills in a calculated end, which the next line
    // replaces with the real one.
    edtJamMulai->setTime(q->field(QStringLiteral("f_jammulai")).asDateTime().time());
    edtJamSelesai->setTime(q->field(QStringLiteral("f_jamselesai")).asDateTime().time());
    setOnlyExamRoom(q->field(QStringLiteral("f_ruang_id")).asString(), q->field(QStringLiteral("f_koderuang")).asString());
}

// Copies date and times from the slot of parallel class A. If that class has no slot for this exam
// kind and period, the fields and rooms stay as they are.
void TfrmJadwalUjian1::SamaDenganJadwalUjianKelasAClick()
{
    if (m_sel.jadwalId.isEmpty())
        return;
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    OpenQuery(q, kParallelA, {{QStringLiteral("jadwal_id"), m_sel.jadwalId},
                              {QStringLiteral("matakuliah_id"), m_sel.matakuliahId},
                              {QStringLiteral("thakad"), m_sel.period.thakad},
                              {QStringLiteral("semester"), m_sel.period.semester},
                              {QStringLiteral("perkuliahan"), m_sel.period.perkuliahan},
                              {QStringLiteral("jenisujian"), m_sel.jenisUjian}});
    if (q->isEmpty())
        return;
    edtJamMulai->setTime(q->field(QStringLiteral("f_jammulai")).asDateTime().time());
    edtJamSelesai->setTime(q->field(QStringLiteral("f_jamselesai")).asDateTime().time());
    edtTanggalUjian->setDate(q->field(QStringLiteral("f_tglujian")).asDate());
    setOnlyExamRoom(q->field(QStringLiteral("ruang_id")).asString(), q->field(QStringLiteral("ruang")).asString());
}

// Saves in a fixed order: clash check, slot, slot key, rooms, list row. The rooms need the key,
// and the key is asked for only after the slot has been accepted.
void TfrmJadwalUjian1::btnSimpanClick()
{
    if (ListRuangUjian1.isEmpty()) {
        ShowMessageBox(QStringLiteral("Minimal Satu Ruang Ujian Harus Dimasukkan"), 0);
        ListRuang->setFocus();
        return;
    }
    const QString mulai = edtJamMulai->time().toString(QStringLiteral("HH:mm:ss"));
    const QString selesai = edtJamSelesai->time().toString(QStringLiteral("HH:mm:ss"));
    const QString tanggal = edtTanggalUjian->date().toString(QStringLiteral("dd/MM/yyyy"));
    // Checks the rooms one by one and shows a message for each clash. A clash is only a warning:
    // the loop goes on, and the slot is saved afterwards.
    for (const QString &ruang : std::as_const(ListRuangUjian1)) {
        const QString answer = CallServerFunction(kClashCheck, {{QStringLiteral("jadwal_id"), m_sel.jadwalId},
                                                                {QStringLiteral("jenisujian"), m_sel.jenisUjian},
                                                                {QStringLiteral("jammulai"), mulai},
                                                                {QStringLiteral("jamselesai"), selesai},
                                                                {QStringLiteral("tanggal"), tanggal},
                                                                {QStringLiteral("ruang"), ruang.toLongLong()}});
        if (answer.trimmed() != QLatin1String("1"))
            ShowMessageBox(QStringLiteral("PERHATIAN : \r\n JADWAL UJIAN BENTROK DENGAN   \r\n") + answer.toUpper(), 0);
    }
    // A refusal (a joint member, a date the server cannot read) stops before the rooms, which
    // would otherwise hang on no slot.
    const QString refusal = CallServerFunction(kSaveSlot, {{QStringLiteral("jadwal_id"), m_sel.jadwalId},
                                                           {QStringLiteral("jenisujian"), m_sel.jenisUjian},
                                                           {QStringLiteral("jammulai"), mulai},
                                                           {QStringLiteral("jamselesai"), selesai},
                                                           {QStringLiteral("tanggalujian"), tanggal},
                                                           {QStringLiteral("username"), gUserName},
                                                           {QStringLiteral("komputer"), gComputerName}});
    if (!refusal.isEmpty()) {
        ShowMessageBox(refusal, 0);
        return;
    }
    // Asked again even for a slot that was already loaded, because a new slot gets its key only
    // through the save above.
    m_slotId = CallServerFunction(kSlotKey, {{QStringLiteral("jadwal_id"), m_sel.jadwalId},
                                             {QStringLiteral("jenisujian"), m_sel.jenisUjian}});
    if (m_roomsChanged) {
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        ReplaceSlotRooms(*q, m_slotId, ListRuangUjian1);
    }
    // Uses the row number taken when the dialog opened, so the list shows the new slot without a
    // full reload.
    m_list->RefreshRow(m_sel.row);
    QApplication::processEvents();
    close();
}
