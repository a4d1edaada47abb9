#include "exams/unitJadwalDuduk.h"

#include "core/busybutton.h"
#include "core/fillers.h"
#include "exams/examlists.h"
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

namespace examseats {
// The slice is bound: a range typed into the grid never becomes SQL.
const QString kSeatParticipants = QStringLiteral(
    "select f_krs_id from v_krsmhs where f_jadwal_id = :jadwal_id order by f_npm, f_nama  limit :jumlah offset :lewati");
const QString kSeatJointParticipants = QStringLiteral(
    "select f_krs_id from v_krsmhs where f_jadwal_id in (select f_jadwal_id from tbl_jadwal where f_jadwalgabungan_id = "
    ":jadwal_id) order by f_npm, f_nama  limit :jumlah offset :lewati");
const QString kSeatUts = QStringLiteral(
    "update tbl_krs set f_nodudukuts = :noduduk, f_ruanguts = :ruang where f_krs_id = :krs_id");
const QString kSeatUas = QStringLiteral(
    "update tbl_krs set f_nodudukuas = :noduduk, f_ruanguas = :ruang where f_krs_id = :krs_id");
const QString kSeatRoomDone = QStringLiteral(
    " update tbl_jadwalujianruang set f_nodudukawal =:awal , f_nodudukakhir = :akhir, f_nomulaiduduk = :nomulaiduduk, "
    "f_totalpeserta = :peserta  where f_jadwalujianruang_id =:id ");
const QString kSeatRange = QStringLiteral(
    " update tbl_jadwalujianruang set f_nodudukawal =:awal , f_nodudukakhir = :akhir, f_nomulaiduduk = :nomulaiduduk  "
    "where f_jadwalujianruang_id =:id ");
} // namespace examseats

namespace {
using examseats::kSeatParticipants;
using examseats::kSeatJointParticipants;
using examseats::kSeatUts;
using examseats::kSeatUas;
using examseats::kSeatRoomDone;
using examseats::kSeatRange;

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

const QStringList kSeatTitles{
    QStringLiteral("No"), QStringLiteral("ID JADWAL"), QStringLiteral("ID JADWALUJIANRUANG"), QStringLiteral("Kode MK"),
    QStringLiteral("Kelas"), QStringLiteral("Matakuliah"), QStringLiteral("SKS"), QStringLiteral("MHS"),
    QStringLiteral("NoAbsen Awal "), QStringLiteral("NoAbsen Akhir"), QStringLiteral("NoDuduk Awal"),
    QStringLiteral("Alokasi NoDuduk"), QStringLiteral("Ruang"), QStringLiteral("Kapasitas"), QStringLiteral("Peserta"),
    QStringLiteral("Hari"), QStringLiteral("Jam"), QStringLiteral("Dosen"), QStringLiteral("ID JADWAL GABUNGAN"),
    QStringLiteral("ID RUANG")};
const QList<int> kSeatHidden{SeatCol::JadwalId, SeatCol::JadwalUjianRuangId, SeatCol::Peserta, SeatCol::GabunganId,
                             SeatCol::RuangId};

// A range seats participants awal..akhir; one that starts below 1 or runs backwards seats
// nobody.
bool seatRangeValid(int awal, int akhir) { return awal >= 1 && akhir >= awal; }

} // namespace

TfrmJadwalDuduk::TfrmJadwalDuduk(QWidget *parent) : QWidget(parent), m_instance(frmJadwalDuduk, this)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setupUi(this);
    Grid->setBanding(false);
    Grid->setSortOnTitleClick(true);
    Grid->setCellVerticalAlignment(Qt::AlignTop);
    Grid->setStyleHook(&BandExamListRow);
    Grid->setAlignmentHook([](int col, int row, Qt::Alignment &h) {
        h = row > 0 && (col == SeatCol::NamaMk || col == SeatCol::Dosen) ? Qt::AlignLeft : Qt::AlignHCenter;
    });
    Grid->setCanEditHook([this](int col, int row) { return GridCanEditCell(row, col); });
    Grid->setValidateHook([this](int col, int row, QString &value) { return GridCellValidate(col, row, value); });
    using Self = TfrmJadwalDuduk;
    plat::connectGuarded(cmbJurusan, &QComboBox::activated, this, &Self::cmbJurusanClick);
    plat::connectGuarded(cmbDaftarKelas, &QComboBox::activated, this, &Self::cmbDaftarKelasClick);
    plat::connectGuarded(cmbJenisUjian, &QComboBox::activated, this, &Self::InitGrid);
    plat::connectGuarded(cmbKelas, &QComboBox::activated, this, &Self::InitGrid);
    plat::connectGuarded(btnBrowse, &QPushButton::clicked, this, &Self::btnBrowseClick);
    plat::connectGuarded(btnSimpan, &QPushButton::clicked, this, &Self::btnSimpanClick);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &Self::btnKeluarClick);
    plat::connectGuarded(SpeedButton1, &QToolButton::clicked, this, &Self::SpeedButton1Click);
}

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

void TfrmJadwalDuduk::InitGrid()
{
    ResetExamGrid(Grid, kSeatTitles, 1, kSeatHidden);
    // Once the grid has its columns: the three range columns take digits.
    for (int col : {SeatCol::AbsenAwal, SeatCol::AbsenAkhir, SeatCol::DudukAwal}) {
        Grid->setColumnEditable(col);
        Grid->setColumnEditor(col, plat::CellEditor::Digits);
    }
}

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
                                  {QStringLiteral("semester"), cmbSemester->columnText(0)},
                                  {QStringLiteral("perkuliahan"), cmbPerkuliahan->currentIndex() + 1},
                                  {QStringLiteral("progdi_id"), cmbJurusan->columnText(0)},
                                  {QStringLiteral("daftarkelas_id"), cmbDaftarKelas->columnText(0)},
                                  {QStringLiteral("jenisujian"), cmbJenisUjian->currentIndex() + 1},
                                  {QStringLiteral("kelas"), cmbKelas->currentIndex() + 1},
                                  {QStringLiteral("dosenke"), 1}});
        plat::GridUpdate update(Grid);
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
    RunWithButtonDisabled(btnBrowse, [this] { LoadGrid(); });
}

bool TfrmJadwalDuduk::rangeComplete(int row) const
{
    using namespace SeatCol;
    for (int col : {AbsenAwal, AbsenAkhir, DudukAwal})
        if (Grid->cell(col, row).trimmed().isEmpty())
            return false;
    return true;
}

bool TfrmJadwalDuduk::SeatRoom(int row)
{
    using namespace SeatCol;
    const int awal = Grid->cell(AbsenAwal, row).trimmed().toInt();
    const int akhir = Grid->cell(AbsenAkhir, row).trimmed().toInt();
    const int mulai = Grid->cell(DudukAwal, row).trimmed().toInt();
    Grid->setCell(Alokasi, row, QString::number(akhir - awal + 1));
    if (!seatRangeValid(awal, akhir))
        return false;
    const bool joint = cmbJurusan->columnText(0) == gJointProgdiId;
    const QString ruang = Grid->cell(RuangId, row).trimmed();
    plat::Query *list = DM->ZQueryRs;
    ClosingQuery closeList{list};
    OpenQuery(list, joint ? kSeatJointParticipants : kSeatParticipants,
              {{QStringLiteral("jadwal_id"), Grid->cell(JadwalId, row).trimmed()},
               {QStringLiteral("jumlah"), akhir - awal + 1},
               {QStringLiteral("lewati"), awal - 1}});
    const int seated = list->rowCount();
    Grid->setCell(Peserta, row, QString::number(seated));
    plat::Query *upd = DM->ZQueryRx;
    ClosingQuery closeUpdate{upd};
    const QString &seatSql = cmbJenisUjian->currentIndex() == 0 ? kSeatUts : kSeatUas;
    int seat = mulai;
    for (int r = 0; r < seated; ++r) {
        upd->close();
        upd->setSql(seatSql);
        upd->bind(QStringLiteral("krs_id"), list->fieldAt(r, QStringLiteral("f_krs_id")).asString());
        upd->bind(QStringLiteral("noduduk"), seat++);
        upd->bind(QStringLiteral("ruang"), ruang);
        upd->execute();
    }
    upd->close();
    list->close();
    ExecuteStatement(kSeatRoomDone, {{QStringLiteral("awal"), Grid->cell(AbsenAwal, row).trimmed()},
                                     {QStringLiteral("akhir"), Grid->cell(AbsenAkhir, row).trimmed()},
                                     {QStringLiteral("nomulaiduduk"), Grid->cell(DudukAwal, row).trimmed()},
                                     {QStringLiteral("peserta"), seated},
                                     {QStringLiteral("id"), Grid->cell(JadwalUjianRuangId, row).trimmed()}});
    return true;
}

bool TfrmJadwalDuduk::GridCanEditCell(int row, int col) const
{
    using namespace SeatCol;
    return (col == AbsenAwal || col == AbsenAkhir || col == DudukAwal) && row >= 1 && row < Grid->rowCount()
           && !Grid->cell(JadwalUjianRuangId, row).trimmed().isEmpty();
}

bool TfrmJadwalDuduk::GridCellValidate(int col, int row, QString &value)
{
    using namespace SeatCol;
    Grid->setCell(col, row, value);
    if (col < AbsenAwal || col > DudukAwal || !rangeComplete(row))
        return true;
    plat::WaitCursor busy;
    // Storing a new range clears the room's old seats; a range that seats nobody stores nothing.
    if (seatRangeValid(Grid->cell(AbsenAwal, row).trimmed().toInt(), Grid->cell(AbsenAkhir, row).trimmed().toInt()))
        ExecuteStatement(kSeatRange, {{QStringLiteral("awal"), Grid->cell(AbsenAwal, row).trimmed()},
                                      {QStringLiteral("akhir"), Grid->cell(AbsenAkhir, row).trimmed()},
                                      {QStringLiteral("nomulaiduduk"), Grid->cell(DudukAwal, row).trimmed()},
                                      {QStringLiteral("id"), Grid->cell(JadwalUjianRuangId, row).trimmed()}});
    SeatRoom(row);
    return true;
}

void TfrmJadwalDuduk::btnSimpanClick()
{
    if (!plat::dialogs().confirm(QStringLiteral("Confirm"), kSeatConfirm))
        return;
    {
        plat::WaitCursor busy;
        for (int row = 1; row < Grid->rowCount(); ++row) {
            Grid->setCurrentCell(SeatCol::KodeMk, row);
            QApplication::processEvents();
            if (!Grid->cell(SeatCol::JadwalUjianRuangId, row).trimmed().isEmpty() && rangeComplete(row))
                SeatRoom(row);
        }
    }
    ShowMessageBox(QStringLiteral("Proses Alokasi Tempat Duduk Ujian Telah Selesai Dilakukan"), 1);
    if (Grid->rowCount() > 1)
        Grid->setCurrentCell(SeatCol::KodeMk, 1);
}
