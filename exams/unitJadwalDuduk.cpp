/*
 * Assigns exam seats to the participants of each room. LoadGrid lists the exam rooms of the chosen
 * period, programme and class list, and the operator types an attendance range and a first seat
 * into a row. Once all three cells are filled, GridCellValidate stores the range and SeatRoom
 * numbers the participants; btnSimpanClick repeats the seating for all complete rows. The grid is
 * the working state: the methods read the keys and the range back from its cells, some of them
 * hidden. DM->ZQueryRs serves both loading and seating, so each use must be closed before the next
 * one.
 */
#include "exams/unitJadwalDuduk.h"

#include "core/keyfilters.h"
#include "core/busybutton.h"
#include "core/fillers.h"
#include "exams/examlists.h"
#include "exams/examseating.h"
#include "core/helpers.h"
#include "core/session.h"
#include "core/shell.h"
#include "core/unitDM.h"
#include "platform/columncombo.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/query.h"
#include "platform/rowsource.h"
#include "platform/waitcursor.h"

#include <QApplication>

TfrmJadwalDuduk *frmJadwalDuduk = nullptr;

namespace {

// One row comes back for each exam room. Classes that belong to a joint timetable are left out by
// the null test on f_jadwalgabungan_id. The seat total counts both ends, so attendance numbers 21
// to 40 give 20.
const QString kSeatRooms = QStringLiteral(
    " select a.*, fn_hari(fn_dayof(f_tglujian)) as hariujian,   b.f_jadwalgabungan_id, f_progdi_id, "
    "fn_dosenjadwal(a.f_jadwal_id, cint2(:dosenke)),  fn_jadwalujian_tanggal(a.f_jadwal_id, cint2(:jenisujian))  as "
    "hari, f_namamk, f_kodemk, f_kapasitas, peserta,  f_sks, fn_kapasitaskelas(f_ruang_id,cint2(:kelas)),  "
    "((a.f_nodudukakhir - a.f_nodudukawal) +1) as f_totalduduk  from v_jadwalujian a join v_jadwal b  on "
    "a.f_jadwal_id = b.f_jadwal_id  and (a.f_thakad, a.f_semester, a.f_perkuliahan) = (:thakad, :semester, "
    ":perkuliahan)  and f_progdi_id = :progdi_id  and f_jenisujian_id = cint2(:jenisujian)  and f_jadwalgabungan_id "
    "is null   and b.f_daftarkelas_id = :daftarkelas_id   order by f_namamk, f_kelas, f_kurikulum ");
const QString kSeatConfirm = QStringLiteral(
    "PROSES INI UNTUK MENGATUR ULANG TEMPAT DUDUK PESERTA UJIAN.  \r\n\r\n PROSES INI MEMAKAN WAKTU CUKUP LAMA SESUAI "
    "JML JADWAL & PESERTA\r\n JANGAN MENEKAN APAPUN SELAMA PROSES SEDANG BERLANGSUNG , JIKA ANDA INGIN MELANJUTKAN "
    "KLIK OK ");

// The position of a title is its column number, so this list must keep the order of the SeatCol
// values, from No = 0 to RuangId = 19.
const QStringList kSeatTitles{
    QStringLiteral("No"), QStringLiteral("ID JADWAL"), QStringLiteral("ID JADWALUJIANRUANG"), QStringLiteral("Kode MK"),
    QStringLiteral("Kelas"), QStringLiteral("Matakuliah"), QStringLiteral("SKS"), QStringLiteral("MHS"),
    QStringLiteral("NoAbsen Awal "), QStringLiteral("NoAbsen Akhir"), QStringLiteral("NoDuduk Awal"),
    QStringLiteral("Alokasi NoDuduk"), QStringLiteral("Ruang"), QStringLiteral("Kapasitas"), QStringLiteral("Peserta"),
    QStringLiteral("Hari"), QStringLiteral("Jam"), QStringLiteral("Dosen"), QStringLiteral("ID JADWAL GABUNGAN"),
    QStringLiteral("ID RUANG")};
// Hidden columns still hold data: SeatRoom reads the class, exam room and room keys from them, so
// they may be hidden but not dropped.
const QList<int> kSeatHidden{SeatCol::JadwalId, SeatCol::JadwalUjianRuangId, SeatCol::Peserta, SeatCol::GabunganId,
                             SeatCol::RuangId};

} // namespace

TfrmJadwalDuduk::TfrmJadwalDuduk(QWidget *parent) : QWidget(parent), m_instance(frmJadwalDuduk, this)
{
    // Closing the window destroys it, so a pointer kept from before must not be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setupUi(this);
    Grid->setBanding(false);
    Grid->setSortOnTitleClick(true);
    Grid->setCellVerticalAlignment(Qt::AlignTop);
    Grid->setStyleHook(&BandExamListRow);
    Grid->setAlignmentHook([](int col, int row, Qt::Alignment &h) {
        h = row > 0 && (col == SeatCol::NamaMk || col == SeatCol::Dosen) ? Qt::AlignLeft : Qt::AlignHCenter;
    });
    // The grid passes column before row, while GridCanEditCell takes row before column. Both are
    // plain integers, so the compiler would not notice a swap.
    Grid->setCanEditHook([this](int col, int row) { return GridCanEditCell(row, col); });
    Grid->setValidateHook([this](int col, int row, QString &value) { return GridCellValidate(col, row, value); });
    Grid->setTabMovesBetweenCells(true);  // a room's range is typed first seat, Tab, last seat
    using Self = TfrmJadwalDuduk;
    plat::connectGuarded(cmbJurusan, &QComboBox::activated, this, &Self::cmbJurusanClick);
    plat::connectGuarded(cmbDaftarKelas, &QComboBox::activated, this, &Self::cmbDaftarKelasClick);
    plat::connectGuarded(cmbJenisUjian, &QComboBox::activated, this, &Self::InitGrid);
    plat::connectGuarded(cmbKelas, &QComboBox::activated, this, &Self::InitGrid);
    plat::connectGuarded(btnBrowse, &QPushButton::clicked, this, &Self::btnBrowseClick);
    plat::connectGuarded(btnSimpan, &QPushButton::clicked, this, &Self::btnSimpanClick);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &Self::btnKeluarClick);
    plat::connectGuarded(SpeedButton1, &QToolButton::clicked, this, &Self::SpeedButton1Click);
    TabRoadReturnsToList(this, Grid);
}

// Fills the combos and leaves the grid without data; rows are loaded only by the browse button.
// The class list is handled before the exam and capacity kinds are filled, which works because
// InitGrid reads none of the combos.
void TfrmJadwalDuduk::FormCreate()
{
    Image1->setPixmap(Shell().headerPicture());
    FillExamWindowChoices(cmbJurusan, cmbDaftarKelas, cmbSemester, cmbThakad, cmbPerkuliahan);
    cmbDaftarKelasClick();
    FillExamKinds(cmbJenisUjian);
    cmbJenisUjian->setCurrentIndex(0);
    FillCapacityKinds(cmbKelas);
    cmbKelas->setCurrentIndex(0);
    InitGrid();
}

void TfrmJadwalDuduk::cmbDaftarKelasClick()
{
    FillClassListSemesters(cmbDaftarKelas, cmbSemester);
    InitGrid();
}

// Resets the grid to its titles. The programme, class list, exam kind and capacity combos all lead
// here, because SeatRoom reads the programme and exam kind from the combos at the moment of
// seating, and rows loaded under another choice would be seated with the wrong ones.
void TfrmJadwalDuduk::InitGrid()
{
    ResetExamGrid(Grid, kSeatTitles, 1, kSeatHidden);
    // Once the grid has its columns: the three range columns take digits.
    for (int col : {SeatCol::AbsenAwal, SeatCol::AbsenAkhir, SeatCol::DudukAwal}) {
        Grid->setColumnEditable(col);
        Grid->setColumnEditor(col, plat::CellEditor::Digits);
    }
}

// Resets the grid before checking the choices, so a missing programme or class list leaves no
// earlier rows behind.
void TfrmJadwalDuduk::LoadGrid()
{
    InitGrid();
    if (cmbJurusan->itemIndex() < 0 || cmbDaftarKelas->itemIndex() < 0)
        return;
    plat::WaitCursor busy;
    {
        using namespace SeatCol;
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        OpenQuery(q, kSeatRooms, {{QStringLiteral("thakad"), cmbThakad->currentText()},
                                  {QStringLiteral("semester"), cmbSemester->chosenKey()},
                                  {QStringLiteral("perkuliahan"), cmbPerkuliahan->currentIndex() + 1},
                                  {QStringLiteral("progdi_id"), cmbJurusan->chosenKey()},
                                  {QStringLiteral("daftarkelas_id"), cmbDaftarKelas->chosenKey()},
                                  {QStringLiteral("jenisujian"), cmbJenisUjian->currentIndex() + 1},
                                  {QStringLiteral("kelas"), cmbKelas->currentIndex() + 1},
                                  {QStringLiteral("dosenke"), 1}});
        plat::GridUpdate update(Grid);
        // The field names mislead: f_nodudukawal and f_nodudukakhir hold the range of attendance
        // numbers, while the first seat is f_nomulaiduduk. Likewise the Mhs column shows the field
        // peserta, and the column called Peserta shows f_totalpeserta, the figure that SeatRoom
        // later overwrites with the number it seated.
        Grid->loadRows(*q, {{JadwalId, "f_jadwal_id"},
                            {JadwalUjianRuangId, "f_jadwalujianruang_id"},
                            {KodeMk, &ExamRoomCell::KodeMk},
                            {Kelas, "f_kelas"},
                            {NamaMk, "f_namamk"},
                            {Sks, "f_sks"},
                            {Mhs, "peserta"},
                            {AbsenAwal, "f_nodudukawal"},
                            {AbsenAkhir, "f_nodudukakhir"},
                            {DudukAwal, "f_nomulaiduduk"},
                            {Alokasi, "f_totalduduk"},
                            {Ruang, "f_koderuang"},
                            {Kapasitas, "fn_kapasitaskelas"},
                            {Peserta, "f_totalpeserta"},
                            {Hari, &ExamRoomCell::Hari},
                            {Jam, &ExamRoomCell::Jam},
                            {Dosen, &ExamRoomCell::Dosen},
                            {GabunganId, "f_jadwalgabungan_id"},
                            {RuangId, "f_ruang_id"}});
    }
    FinishExamGrid(Grid, kSeatHidden);
}

void TfrmJadwalDuduk::btnBrowseClick()
{
    RunWithButtonDisabled(btnBrowse, [this] { LoadGrid(); }, Grid);
}

// Tests only that the three cells are filled. Whether the numbers make a usable range is left to
// SeatRangeValid.
bool TfrmJadwalDuduk::rangeComplete(int row) const
{
    using namespace SeatCol;
    for (int col : {AbsenAwal, AbsenAkhir, DudukAwal})
        if (Grid->cell(col, row).trimmed().isEmpty())
            return false;
    return true;
}

// Hands over the cell texts trimmed but not converted to numbers, with the hidden exam-room key
// that tells which row the range belongs to.
SeatRange TfrmJadwalDuduk::SeatRangeAt(int row) const
{
    using namespace SeatCol;
    return {.roomRowId = Grid->cell(JadwalUjianRuangId, row).trimmed(),
            .awal = Grid->cell(AbsenAwal, row).trimmed(),
            .akhir = Grid->cell(AbsenAkhir, row).trimmed(),
            .firstSeat = Grid->cell(DudukAwal, row).trimmed()};
}

// Reads the range from the grid, lists the participants within it, gives them seats from the first
// seat on, and finally stores the room's result. Nothing is written to the database when the range
// is refused.
bool TfrmJadwalDuduk::SeatRoom(int row)
{
    using namespace SeatCol;
    const int awal = Grid->cell(AbsenAwal, row).trimmed().toInt();
    const int akhir = Grid->cell(AbsenAkhir, row).trimmed().toInt();
    const int mulai = Grid->cell(DudukAwal, row).trimmed().toInt();
    // The allocation counts both ends, so 1 to 20 gives 20. It is written before the range is
    // checked and so follows what was typed, even if the range is then refused.
    Grid->setCell(Alokasi, row, QString::number(akhir - awal + 1));
    if (!SeatRangeValid(awal, akhir))
        return false;
    const bool joint = cmbJurusan->columnText(0) == gJointProgdiId;
    // The participant list stays open in ZQueryRs until the method ends, so the updates need the
    // second query, ZQueryRx. Running them on the first would replace the list while it is being
    // read.
    plat::Query *list = DM->ZQueryRs;
    ClosingQuery closeList{list};
    OpenSeatParticipants(*list, Grid->cell(JadwalId, row).trimmed(), joint, awal, akhir);
    const int seated = list->rowCount();
    // This is the number of participants found, which can be lower than the allocation: a range of
    // 1 to 40 that finds 35 rows shows 35 beside 40.
    Grid->setCell(Peserta, row, QString::number(seated));
    {
        plat::Query *upd = DM->ZQueryRx;
        ClosingQuery closeUpdate{upd};
        SeatListedParticipants(*list, *upd, cmbJenisUjian->currentIndex() == 0, mulai, Grid->cell(RuangId, row).trimmed());
    }
    StoreSeatedRoom(*list, SeatRangeAt(row), seated);
    return true;
}

// Only the three range columns can be typed in, and only in rows with an exam-room key. Without
// that key there would be no stored room to attach the range to.
bool TfrmJadwalDuduk::GridCanEditCell(int row, int col) const
{
    using namespace SeatCol;
    return (col == AbsenAwal || col == AbsenAkhir || col == DudukAwal) && row >= 1 && row < Grid->rowCount()
           && !Grid->cell(JadwalUjianRuangId, row).trimmed().isEmpty();
}

// Runs when a cell is left and accepts the value in all cases; its real work is storing and
// seating. With an empty row, typing 1 and then 20 does nothing yet, and the first seat 5
// completes the range and starts the seating. After that, a change to any of the three cells seats
// the room again.
bool TfrmJadwalDuduk::GridCellValidate(int col, int row, QString &value)
{
    using namespace SeatCol;
    // The value goes into the grid first because rangeComplete, SeatRangeAt and SeatRoom read the
    // cells and would otherwise work with the old number.
    Grid->setCell(col, row, value);
    if (col < AbsenAwal || col > DudukAwal || !rangeComplete(row))
        return true;
    plat::WaitCursor busy;
    // Storing a new range clears the room's old seats; a range that seats nobody stores nothing.
    if (SeatRangeValid(Grid->cell(AbsenAwal, row).trimmed().toInt(), Grid->cell(AbsenAkhir, row).trimmed().toInt())) {
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        StoreSeatRange(*q, SeatRangeAt(row));
    }
    SeatRoom(row);
    return true;
}

// Seats all complete rows again after a confirmation. Unlike GridCellValidate it does not call
// StoreSeatRange, so it works on ranges that were loaded or already stored when they were typed.
void TfrmJadwalDuduk::btnSimpanClick()
{
    if (!plat::dialogs().confirm(QStringLiteral("Confirm"), kSeatConfirm))
        return;
    {
        plat::WaitCursor busy;
        for (int row = 1; row < Grid->rowCount(); ++row) {
            Grid->setCurrentCell(SeatCol::KodeMk, row);
            // Lets the selection move visibly from row to row while the loop occupies the
            // interface thread. Waiting input is delivered here as well, so other handlers can run
            // between two rows.
            QApplication::processEvents();
            if (!Grid->cell(SeatCol::JadwalUjianRuangId, row).trimmed().isEmpty() && rangeComplete(row))
                SeatRoom(row);
        }
    }
    ShowMessageBox(QStringLiteral("Proses Alokasi Tempat Duduk Ujian Telah Selesai Dilakukan"), 1);
    if (Grid->rowCount() > 1)
        Grid->setCurrentCell(SeatCol::KodeMk, 1);
}
