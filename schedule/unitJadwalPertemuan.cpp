/*
 * Gives rooms to the weekly meetings of one schedule and looks up how rooms are occupied at a day
 * and time. FormCreate must come first, as it takes the schedule and programme keys that the
 * statements bind. A tick in Grid sets m_meetingId and copies the meeting into the entry fields;
 * saving asks the server about clashes and then writes the room to that meeting. Each reload of
 * the list forgets the ticked meeting, so the user ticks again before the next save. The search
 * has its own fields, which follow the entry fields but can be changed separately.
 */
#include "schedule/unitJadwalPertemuan.h"

#include "core/fillers.h"
#include "core/helpers.h"
#include "core/keyfilters.h"
#include "core/refbrowse.h"  // DateColumn
#include "core/unitDM.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/waitcursor.h"
#include "schedule/schedulelist.h"

TfrmJadwalPertemuan *frmJadwalPertemuan = nullptr;

namespace jadwalpertemuan {
// The day function's result column takes the function's name, chari, so the sort is by the day's
// text and then by start time.
const QString kMeetings = QStringLiteral(
    "select *, chari(f_hari) from v_jadwalpertemuan where f_jadwal_id = :jadwal_id  order by chari  asc, f_jammulai ");
// Both room statements return the id first, then code and capacity; btnSimpanClick takes the id
// from that first column, so the order has to stay.
const QString kAllRooms = QStringLiteral(
    "select  f_ruang_id, f_koderuang, f_kapasitas  from tbl_ruang where f_aktif = 1 order by f_koderuang, f_fakultas_id ");
// The programme is bound, not pasted into the statement.
const QString kFacultyRooms = QStringLiteral(
    "select f_ruang_id, f_koderuang, f_kapasitas   from tbl_ruang  where  f_aktif = 1 and f_fakultas_id = "
    "fn_idfakultasbyidprogdi(:progdi_id)order by f_koderuang, f_fakultas_id ");
// Answers 1 when the room can be taken; btnSimpanClick shows any other answer to the user as the
// clash.
const QString kClash = QStringLiteral(
    "select fn_cekjadwalbentrok(cint8(:jadwal_id), :jammulai, :jamselesai, cint2(:hari), :ruang)");
const QString kSetRoom = QStringLiteral("update tbl_jadwalpertemuan set f_ruang_id = :ruang_id where f_jadwalpertemuan_id = :id");
// Null frees the room, while the meeting keeps its day and times.
const QString kClearRoom = QStringLiteral("update tbl_jadwalpertemuan set f_ruang_id = null where f_jadwalpertemuan_id = :id");
const QString kDelete = QStringLiteral("delete from tbl_jadwalpertemuan where f_jadwalpertemuan_id= :id");
// Lists every active room, taken or not, with the server's verdict for the given day and times as
// the last column.
const QString kFreeRooms = QStringLiteral(
    " select f_koderuang, f_kapasitas , fn_cekjadwalruangkosong( f_ruang_id, cint2(:hari), :jammulai, :jamselesai)  "
    "from tbl_ruang  where f_aktif = 1 order by  f_koderuang  asc");
const QLatin1String kNothingTyped(":");  // an empty "HH:MM" mask
} // namespace jadwalpertemuan

TfrmJadwalPertemuan::TfrmJadwalPertemuan(EditorOpening opening, QWidget *parent)
    : QDialog(parent), m_opening(std::move(opening)), m_instance(frmJadwalPertemuan, this)
{
    setupUi(this);
    setObjectName(QStringLiteral("frmJadwalPertemuan"));
    Grid->setBanding(false);
    Grid->setCellVerticalAlignment(Qt::AlignBottom);
    // Column 3 carries the clash text, which reads better from the left; titles and the other
    // columns are centred.
    GridRuang->setAlignmentHook([](int col, int row, Qt::Alignment &h) {
        h = row > 0 && col == 3 ? Qt::AlignLeft : Qt::AlignHCenter;
    });
    for (QWidget *field : {static_cast<QWidget *>(edtJamMulai), static_cast<QWidget *>(edtJamSelesai),
                           static_cast<QWidget *>(cmbHari), static_cast<QWidget *>(cmbHariCari),
                           static_cast<QWidget *>(cmbRuang), static_cast<QWidget *>(edtJamMulaiCari),
                           static_cast<QWidget *>(edtJamSelesaiCari)})
        EnterMovesOn(field);
    using Self = TfrmJadwalPertemuan;
    plat::connectGuarded(cekFakultas, &QCheckBox::clicked, this, &Self::cekFakultasClick);
    plat::connectGuarded(Grid, &plat::StringGrid::checkBoxClicked, this,
                         [this](int col, int row, bool) { if (col == ColPilih) GridCheckBoxClick(row); });
    plat::connectGuarded(Grid, &plat::StringGrid::keyPressed, this,
                         [this](int key, Qt::KeyboardModifiers) { GridKeyDown(key); });
    plat::connectGuarded(btnSimpan, &QPushButton::clicked, this, &Self::btnSimpanClick);
    plat::connectGuarded(btnHapus, &QPushButton::clicked, this, &Self::btnHapusClick);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &Self::btnKeluarClick);
    plat::connectGuarded(btnCari, &QPushButton::clicked, this, [this] {
        plat::WaitCursor busy;
        btnCariClick();
    });
    // One-way links: typing or setting an entry time also changes the search time, while a changed
    // search time leaves the entry alone.
    connect(edtJamMulai, &QLineEdit::textChanged, edtJamMulaiCari, &QLineEdit::setText);
    connect(edtJamSelesai, &QLineEdit::textChanged, edtJamSelesaiCari, &QLineEdit::setText);
    // activated fires for a choice made by the user, not for setCurrentIndex, so code that sets
    // cmbHari has to set cmbHariCari itself if both should agree.
    connect(cmbHari, &QComboBox::activated, cmbHariCari, &QComboBox::setCurrentIndex);
}

void TfrmJadwalPertemuan::FormCreate()
{
    m_jadwalId = m_opening.key;
    m_progdiId = m_opening.filterKey;
    if (m_jadwalId.isEmpty())
        m_jadwalId = QStringLiteral("0");
    if (m_progdiId.isEmpty())
        m_progdiId = QStringLiteral("0");  // no programme: no faculty, an empty room list
    PageControl1->setCurrentIndex(0);
    InitMeetingGrid();
    InitRoomGrid();
    cekFakultas->setChecked(false);
    // setChecked does not emit clicked, so the handler is called by hand to fill the room list.
    cekFakultasClick();
    FillWeekdays(cmbHari);
    FillWeekdays(cmbHariCari);
    LoadMeetingGrid();
}

void TfrmJadwalPertemuan::cekFakultasClick()
{
    if (cekFakultas->isChecked()) {
        FillColumnCombo3(cmbRuang, jadwalpertemuan::kAllRooms);
    } else {
        FillColumnCombo3(cmbRuang, jadwalpertemuan::kFacultyRooms, {{QStringLiteral("progdi_id"), m_progdiId}});
        if (isVisible())
            cmbRuang->showPopup();
    }
    cmbRuang->setColumnWidth(1, 75);
    cmbRuang->setColumnWidth(2, 50);
    // The refill may put another room at the old position, so no room stays chosen.
    cmbRuang->setItemIndex(-1);
}

void TfrmJadwalPertemuan::InitMeetingGrid()
{
    plat::GridUpdate update(Grid);
    Grid->setFixedRows(1);
    Grid->initList({QStringLiteral("Pertemuan Ke"), QStringLiteral("ID PERTEMUAN"), QStringLiteral("Ruang"),
                    QStringLiteral("Jam Mulai "), QStringLiteral("Jam Selesai"), QStringLiteral("Hari"),
                    QStringLiteral("Pilih"), QStringLiteral("ID RUANG"), QStringLiteral("ID HARI")});
    Grid->setFixedCols(0);
    Grid->setRowHeight(0, 25);
    Grid->setCheckBoxColumn(ColPilih);
    Grid->setColumnEditable(ColPilih);
    // Hidden columns hold the keys that GridCheckBoxClick and GridKeyDown read back from the row.
    for (int col : {int(ColId), int(ColRuangId), int(ColHariId)})
        Grid->setColWidth(col, 0);
}

void TfrmJadwalPertemuan::InitRoomGrid()
{
    plat::GridUpdate update(GridRuang);
    GridRuang->setFixedRows(1);
    GridRuang->initList({QStringLiteral("No"), QStringLiteral("Kode Ruang"), QStringLiteral("Daya Tampung"),
                         QStringLiteral("Bentrok")});
    GridRuang->setFixedCols(0);
}

void TfrmJadwalPertemuan::LoadMeetingGrid()
{
    // A reload replaces rows and ticks, so the remembered meeting would no longer match what the
    // grid shows.
    m_meetingId.clear();
    m_meetingRow = 0;
    InitMeetingGrid();
    {
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        OpenQuery(q, jadwalpertemuan::kMeetings, {{QStringLiteral("jadwal_id"), m_jadwalId}});
        plat::GridUpdate update(Grid);
        Grid->loadRows(*q, {{ColId, "f_jadwalpertemuan_id"},
                            {ColRuang, "f_koderuang"},
                            {ColMulai, DateColumn(QStringLiteral("f_jammulai"), QStringLiteral("HH:mm"))},
                            {ColSelesai, DateColumn(QStringLiteral("f_jamselesai"), QStringLiteral("HH:mm"))},
                            {ColHari, "hari"},
                            {ColRuangId, "f_ruang_id"},
                            {ColHariId, "f_hari"}});
        Grid->setCheckBoxColumn(ColPilih);
    }
    plat::GridUpdate update(Grid);
    NumberDataRows(Grid);
    Grid->autoSizeColumns(10);
    for (int col : {int(ColId), int(ColRuangId), int(ColHariId)})
        Grid->setColWidth(col, 0);
}

void TfrmJadwalPertemuan::GridCheckBoxClick(int row)
{
    if (row < 1 || Grid->isEmptyList())
        return;
    // Ticks act like radio buttons: the others go off and this one goes on, so clicking a ticked
    // row leaves it ticked.
    Grid->setAllChecked(ColPilih, false);
    Grid->setChecked(ColPilih, row, true);
    m_meetingId = Grid->cell(ColId, row).trimmed();
    m_meetingRow = row;
    edtJamMulai->setText(Grid->cell(ColMulai, row));
    edtJamSelesai->setText(Grid->cell(ColSelesai, row));
    SelectColumnComboByKey(cmbRuang, Grid->cell(ColRuangId, row).trimmed());
    // Stored days start at 1 and combo positions at 0: day 3 selects position 2. An empty day
    // gives 0 and so -1, which leaves no day selected.
    cmbHari->setCurrentIndex(StrToIntOrZero(Grid->cell(ColHariId, row)) - 1);
    cmbHariCari->setCurrentIndex(cmbHari->currentIndex());
    btnSimpan->setEnabled(true);
    btnHapus->setEnabled(true);
}

// Brings the entry back to the first day, 00:00 and no room. The times reach the search fields
// too, through the textChanged links. As 00:00 is not an empty mask, it passes the time checks in
// btnSimpanClick, and the missing room is what fails there.
void TfrmJadwalPertemuan::resetEntry()
{
    cmbHari->setCurrentIndex(0);
    edtJamMulai->setText(QStringLiteral("00:00"));
    edtJamSelesai->setText(QStringLiteral("00:00"));
    cmbRuang->setItemIndex(-1);
}

void TfrmJadwalPertemuan::btnSimpanClick()
{
    if (edtJamMulai->text().trimmed() == jadwalpertemuan::kNothingTyped) {
        ShowMessageBox(QStringLiteral("Jam Mulai Pertemuan Harus Diisi"), 0);
        edtJamMulai->setFocus();
        return;
    }
    if (edtJamSelesai->text().trimmed() == jadwalpertemuan::kNothingTyped) {
        ShowMessageBox(QStringLiteral("Jam Selesai Pertemuan Harus Diisi"), 0);
        edtJamSelesai->setFocus();
        return;
    }
    const QString room = cmbRuang->columnText(0).trimmed();
    if (room.isEmpty()) {
        ShowMessageBox(QStringLiteral("Ruang Jadwal Harus Diisi \rBila Ruangan Tidak Ada Dalam Database - Segera "
                                      "Hubungi LOKAVERI "),
                       0);
        cmbRuang->setFocus();
        return;
    }
    const QString answer = CallServerFunction(jadwalpertemuan::kClash, {{QStringLiteral("jadwal_id"), m_jadwalId},
                                                       {QStringLiteral("jammulai"), edtJamMulai->text()},
                                                       {QStringLiteral("jamselesai"), edtJamSelesai->text()},
                                                       {QStringLiteral("hari"), cmbHari->currentIndex() + 1},
                                                       {QStringLiteral("ruang"), room}})
                               .trimmed();
    // Anything but 1 counts as a clash, an empty answer included, so the room is written on a
    // clear yes.
    if (answer != QLatin1String("1")) {
        ShowMessageBox(QStringLiteral(" JADWAL BENTROK :  \r") + answer.toUpper(), 0);
        return;
    }
    // Writes the room alone; the day and times served the clash test.
    ExecuteStatement(jadwalpertemuan::kSetRoom, {{QStringLiteral("ruang_id"), room}, {QStringLiteral("id"), m_meetingId}});
    LoadMeetingGrid();
    resetEntry();
    // The reload dropped the ticked meeting, so saving waits for the next tick.
    btnSimpan->setEnabled(false);
}

void TfrmJadwalPertemuan::btnHapusClick()
{
    // btnHapus stays enabled after a save, when no meeting is ticked any more; then there is
    // nothing to clear and the list is just read again.
    if (!m_meetingId.isEmpty())
        ExecuteStatement(jadwalpertemuan::kClearRoom, {{QStringLiteral("id"), m_meetingId}});
    LoadMeetingGrid();
    resetEntry();
    btnSimpan->setEnabled(false);
    btnHapus->setEnabled(false);
}

void TfrmJadwalPertemuan::GridKeyDown(int key)
{
    if (key != Qt::Key_Delete)
        return;
    const int row = Grid->currentRow();
    if (row < Grid->fixedRows())
        return;
    const QString id = Grid->cell(ColId, row).trimmed();
    if (id.isEmpty()
        || !plat::dialogs().confirm(QStringLiteral("Confirm"), QStringLiteral("Anda Yakin Pertemuan ini Akan DiHapus ?")))
        return;
    ExecuteStatement(jadwalpertemuan::kDelete, {{QStringLiteral("id"), id}});
    // Deleting another row leaves the ticked meeting and its entry in place, since the grid is not
    // reloaded here.
    if (id == m_meetingId) {  // the ticked meeting went with its row
        m_meetingId.clear();
        m_meetingRow = 0;
        btnSimpan->setEnabled(false);
        btnHapus->setEnabled(false);
    }
    Grid->removeRows(row);
    Grid->setFocus();
    NumberDataRows(Grid);
}

void TfrmJadwalPertemuan::SearchFreeRooms()
{
    InitRoomGrid();
    {
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        OpenQuery(q, jadwalpertemuan::kFreeRooms, {{QStringLiteral("hari"), cmbHariCari->currentIndex() + 1},
                                  {QStringLiteral("jammulai"), edtJamMulaiCari->text()},
                                  {QStringLiteral("jamselesai"), edtJamSelesaiCari->text()}});
        plat::GridUpdate update(GridRuang);
        // Query columns go in from grid column 1 on: code, capacity and verdict land under Kode
        // Ruang, Daya Tampung and Bentrok, and column 0 is left for the number.
        GridRuang->loadRows(*q, 1);
    }
    plat::GridUpdate update(GridRuang);
    NumberDataRows(GridRuang);
    GridRuang->autoSizeColumns(10);
}

void TfrmJadwalPertemuan::FormCloseQuery()
{
    // Runs whether or not anything was saved, so the opener need not know what was changed in the
    // dialog.
    m_opening.Saved();
}

void TfrmJadwalPertemuan::done(int result)
{
    // The reject from btnKeluar ends up here as well, and the opener is told before the dialog
    // closes.
    plat::runGuarded([this] { FormCloseQuery(); });
    QDialog::done(result);
}
