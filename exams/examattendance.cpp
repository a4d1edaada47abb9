/*
 * Finds the exam rooms of a class list and prints an attendance list for each chosen room.
 * Browsing stores the period and fills the grid; printing then takes one grid row, fetches that
 * room's part of the class, filters it by payment status, saves it to a snapshot file and loads
 * the file into the report. BuildStudentSnapshot and PrepareList share m_printRow, m_studentCount
 * and the global file name, so the row must be set first and the two must run in that order. A
 * double-click previews one room, while the menu sends the ticked rooms as a batch.
 */
#include "exams/examattendance.h"

#include "core/busybutton.h"
#include "core/fillers.h"
#include "core/formats.h"
#include "core/helpers.h"
#include "core/session.h"
#include "core/shell.h"
#include "core/unitDM.h"
#include "exams/examlists.h"
#include "platform/columncombo.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/query.h"
#include "platform/report.h"
#include "platform/reportbatch.h"
#include "platform/rowsource.h"
#include "platform/waitcursor.h"

#include <QCursor>
#include <QMenu>

namespace {

// One row per exam room. Both ends of the attendance range count, so a room from 21 to 40 has 40 -
// 21 + 1 = 20 places in totalpeserta. Schedules that belong to a joint schedule are left out by
// the last condition; their students come in through the joint host's own row.
const QString kAttendanceRooms = QStringLiteral(
    " select a.* , ((f_nodudukakhir-f_nodudukawal)+1) as totalpeserta , fn_hari(fn_dayof(f_tglujian)) as hariujian,  "
    " b.f_jadwalgabungan_id, f_progdi_id, fn_dosenjadwal(a.f_jadwal_id, cint2(:dosenke)),  "
    "fn_jadwalujian_tanggal(a.f_jadwal_id, cint2(:jenisujian))  as hari, f_namamk, f_kodemk,   f_kapasitas, peserta, "
    "f_kurikulum, f_sks, f_mksemester  from v_jadwalujian a join v_jadwal b  on a.f_jadwal_id = b.f_jadwal_id  and "
    "(a.f_thakad, a.f_semester, a.f_perkuliahan) = (b.f_thakad, b.f_semester, b.f_perkuliahan)  and (a.f_thakad, "
    "a.f_semester, a.f_perkuliahan) = (:thakad, :semester, :perkuliahan)  and f_progdi_id = :progdi_id  and "
    "b.f_daftarkelas_id   = :daftarkelas_id   and f_jenisujian_id = cint2(:jenisujian)  and f_jadwalgabungan_id is "
    "null   order by f_namamk, f_kelas ");

// The room's slice of the class by NIM and name: bound, and clamped so that a range running
// backwards gives an empty list instead of a negative LIMIT.
const QString kAttendanceSlice = QStringLiteral(
    "  LIMIT greatest(cint4(:batasatas) - cint4(:batasbawah) + 1, 0) OFFSET greatest(cint4(:batasbawah) - 1, 0) ");
// A piece shared by the four student statements, so each of them needs thakad, semester and
// perkuliahan bound. FilterExamListRows finds the result by its alias. These constants are joined
// when the program starts, in the order of definition, so the pieces must stay above the
// statements that use them.
const QString kAttendanceDispensation = QStringLiteral(
    " fn_statusmahasiswa_kode(f_mahasiswa_id, 6,:thakad, cint2(:semester), cint2(:perkuliahan)) as Dispensasi ");
// For the UTS list. The students are sorted before the slice is cut, and rooms share a class by
// position in that order. All rooms of a class must therefore use the same sort, or a student
// could appear in two rooms or in none.
const QString kAttendanceUts = QStringLiteral(
    " select f_npm, upper(f_nama) as f_nama, fn_statuslunasmhs(f_mahasiswa_id,f_thakad, f_semester, f_perkuliahan), "
    "f_nodudukuts as noduduk , '' as mark ,  ") + kAttendanceDispensation + QStringLiteral(
    " from v_krsmhs where  f_jadwal_id = :jadwal_id  ORDER BY  f_npm ASC, f_nama ASC ") + kAttendanceSlice;
// For the UAS list, which carries the attendance, assignment and UTS marks as well and takes the
// UAS seat number.
const QString kAttendanceUas = QStringLiteral(
    " select f_npm, upper(f_nama) as f_nama, fn_statuslunasmhs(f_mahasiswa_id,f_thakad, f_semester, f_perkuliahan), "
    "f_nodudukuas as noduduk ,  f_nilaiabsen, f_nilaitugas, f_nilaiuts , '' as mark ,  ") + kAttendanceDispensation
    + QStringLiteral(" from v_krsmhs where  f_jadwal_id = :jadwal_id  ORDER BY  f_npm ASC, f_nama ASC ") + kAttendanceSlice;
// A joint host's room: the students registered in its member schedules, each with the payment
// status of his member schedule's period.
const QString kAttendanceJointUts = QStringLiteral(
    " select f_npm, upper(f_nama) as f_nama, fn_statuslunasmhs(f_mahasiswa_id,tbl_jadwal.f_thakad, tbl_jadwal.f_semester, "
    "tbl_jadwal.f_perkuliahan),f_nodudukuts as noduduk , '' as mark ,  ") + kAttendanceDispensation + QStringLiteral(
    " from v_krsmhs join tbl_jadwal on v_krsmhs.f_jadwal_id =  tbl_jadwal.f_jadwal_id  and tbl_jadwal.f_jadwalgabungan_id "
    "= :jadwal_id  order by  f_npm, f_nama ") + kAttendanceSlice;
// The UAS form of the joint list, with the same extra marks as the ordinary UAS statement. Its
// :jadwal_id is the joint host's id, matched against the member schedules.
const QString kAttendanceJointUas = QStringLiteral(
    " select f_npm, upper(f_nama) as f_nama,  fn_statuslunasmhs(f_mahasiswa_id,tbl_jadwal.f_thakad, tbl_jadwal.f_semester, "
    "tbl_jadwal.f_perkuliahan),f_nodudukuas as noduduk, f_nilaiabsen, f_nilaitugas, f_nilaiuts , '' as mark ,   ")
    + kAttendanceDispensation + QStringLiteral(
    " from v_krsmhs join tbl_jadwal on v_krsmhs.f_jadwal_id =  tbl_jadwal.f_jadwal_id  and tbl_jadwal.f_jadwalgabungan_id "
    "= :jadwal_id  order by  f_npm, f_nama ") + kAttendanceSlice;
const QString kAttendanceWeights = QStringLiteral("select * from tbl_bobotnilai where f_jadwal_id = :jadwal_id");

// The titles are positional and must keep the order of the DpmkCol columns that the rest of the
// code uses to read cells.
const QStringList kAttendanceTitles{
    QStringLiteral("No"), QStringLiteral("ID JADWAL"), QStringLiteral("ID JADWALUJIANRUANG"), QStringLiteral("Kode MK"),
    QStringLiteral("Kelas"), QStringLiteral("Matakuliah"), QStringLiteral("SKS"), QStringLiteral("Print"),
    QStringLiteral("Mhs"), QStringLiteral("NoAbsen Awal "), QStringLiteral("NoAbsen Akhir"), QStringLiteral("Ruang"),
    QStringLiteral("Kap Ujian"), QStringLiteral("Peserta"), QStringLiteral("NoDuduk Awal"), QStringLiteral("Jam"),
    QStringLiteral("Hari"), QStringLiteral("Dosen"), QStringLiteral("ID JADWAL GABUNGAN")};
// Hidden from the user but still filled: the printing code takes the schedule id from its hidden
// column.
const QList<int> kAttendanceHidden{DpmkCol::JadwalId, DpmkCol::JadwalUjianRuangId, DpmkCol::GabunganId};

} // namespace

// Decides from two texts whether a student goes on the list. The paid and unpaid lists are not
// strict opposites: a student with status "*" and dispensation "1" passes both filters.
bool ExamListKeeps(ExamPaymentFilter filter, const QString &statusLunas, const QString &dispensasi)
{
    switch (filter) {
    case ExamPaymentFilter::Paid:
        // Only the status "*" keeps a student off the paid list, and a dispensation of "1" lifts
        // even that. An empty status passes.
        return statusLunas != QLatin1String("*") || dispensasi == QLatin1String("1");
    case ExamPaymentFilter::Unpaid:
        // Any mark in the status is enough here, and the dispensation plays no part.
        return !statusLunas.isEmpty();
    case ExamPaymentFilter::All:
        break;
    }
    return true;
}

// Copies the rows that pass the filter, in their order, into a dataset of the same structure. The
// fields are set before any row is looked at, so an empty result still has the columns that the
// report expects. The two datasets must be different objects, because the target is closed first.
void FilterExamListRows(ExamPaymentFilter filter, const plat::ClientDataset &rows, plat::ClientDataset &kept)
{
    kept.close();
    kept.setFields(rows.fields());
    // An index below 0 means that the column is absent, and its text then counts as empty. Without
    // a status column the paid filter keeps every row and the unpaid filter none.
    const int lunas = rows.fieldIndex(QStringLiteral("fn_statuslunasmhs"));
    const int dispensasi = rows.fieldIndex(QStringLiteral("Dispensasi"));
    for (int r = 0; r < rows.rowCount(); ++r) {
        if (!ExamListKeeps(filter, lunas < 0 ? QString() : rows.text(r, lunas),
                           dispensasi < 0 ? QString() : rows.text(r, dispensasi)))
            continue;
        QList<QVariant> values;
        // Nulls are passed on as empty variants, so that they stay distinct from empty texts or
        // zeros.
        for (int c = 0; c < rows.fieldCount(); ++c)
            values << (rows.isNull(r, c) ? QVariant() : rows.cell(r, c));
        kept.appendRow(values);
    }
}

TExamAttendanceWindow::TExamAttendanceWindow(ExamPaymentFilter filter, const QString &caption, QWidget *parent)
    : QWidget(parent), m_filter(filter)
{
    // Qt deletes the window once it is closed, so it has to be created with new, and a pointer to
    // it must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setupUi(this);
    setWindowTitle(caption);
    frReport1 = new plat::Report(this);
    RsReport = new plat::ClientDataset(this);
    PopupMenu1 = new QMenu(this);
    CetakDPMKUjian1 = PopupMenu1->addAction(QStringLiteral("Cetak DPMK Ujian"));
    CetakDPMKUjian1->setObjectName(QStringLiteral("CetakDPMKUjian1"));
    CetakDPMKUjianKosong1 = PopupMenu1->addAction(QStringLiteral("Cetak DPMK Ujian Kosong"));
    CetakDPMKUjianKosong1->setObjectName(QStringLiteral("CetakDPMKUjianKosong1"));

    Grid->setBanding(false);
    Grid->setSortOnTitleClick(true);
    Grid->setCellVerticalAlignment(Qt::AlignTop);
    // The row's band colour is set first and the red second, so that a row whose room is "0"
    // stands out whatever its band.
    Grid->setStyleHook([this](int col, int row, plat::CellStyle &style) {
        BandExamListRow(col, row, style);
        if (row > 0 && Grid->cell(DpmkCol::Ruang, row) == QLatin1String("0"))
            style.background = Qt::red;
    });
    Grid->setAlignmentHook([](int col, int row, Qt::Alignment &h) {
        h = row > 0 && (col == DpmkCol::NamaMk || col == DpmkCol::Dosen) ? Qt::AlignLeft : Qt::AlignHCenter;
    });
    // Ticking is the only edit the grid allows, and the title row is excluded.
    Grid->setCanEditHook([](int col, int row) { return row > 0 && col == DpmkCol::Print; });

    using Self = TExamAttendanceWindow;
    // A new programme, class list, exam kind or numbering empties the grid. Rows loaded for one
    // exam kind can then not be printed with the statement and template of another.
    plat::connectGuarded(cmbJurusan, &QComboBox::activated, this, &Self::InitGrid);
    plat::connectGuarded(cmbDaftarKelas, &QComboBox::activated, this, &Self::cmbDaftarKelasClick);
    plat::connectGuarded(cmbLaporan, &QComboBox::activated, this, &Self::InitGrid);
    plat::connectGuarded(cmbNoUrut, &QComboBox::activated, this, &Self::InitGrid);
    plat::connectGuarded(btnBrowse, &QPushButton::clicked, this, &Self::btnBrowseClick);
    plat::connectGuarded(btnCetak, &QPushButton::clicked, this, &Self::btnCetakClick);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &Self::btnKeluarClick);
    plat::connectGuarded(cekAll, &QCheckBox::clicked, this, &Self::cekAllClick);
    plat::connectGuarded(SpeedButton1, &QToolButton::clicked, this, &Self::SpeedButton1Click);
    plat::connectGuarded(CetakDPMKUjian1, &QAction::triggered, this, &Self::CetakDPMKUjian1Click);
    plat::connectGuarded(CetakDPMKUjianKosong1, &QAction::triggered, this, &Self::CetakDPMKUjianKosong1Click);
    plat::connectGuarded(Grid, &plat::StringGrid::cellDoubleClicked, this, [this](int, int) { GridDblClick(); });
    // Sorting moves whole rows, so the numbers in the first column have to be given out again.
    plat::connectGuarded(Grid, &plat::StringGrid::titleClicked, this, [this](int) { Grid->numberRows(); });
}

TExamAttendanceWindow::~TExamAttendanceWindow() = default;

// The order matters: the choices are filled first, because cmbDaftarKelasClick derives the
// semesters from the chosen class list.
void TExamAttendanceWindow::FormCreate()
{
    Image1->setPixmap(Shell().headerPicture());
    FillExamWindowChoices(cmbJurusan, cmbDaftarKelas, cmbSemester, cmbThakad, cmbPerkuliahan);
    cmbDaftarKelasClick();
    FillExamKinds(cmbLaporan);
    cmbLaporan->setCurrentIndex(0);
    cmbNoUrut->clear();
    // PrepareList tests for index 1, so the order of these two is fixed. With index 1, a room that
    // starts at attendance number 21 passes 20 to the template, and with index 0 it passes 0.
    cmbNoUrut->addItems({QStringLiteral("Menurut Nomor"), QStringLiteral("Menurut Absen ")});
    cmbNoUrut->setCurrentIndex(0);
    InitGrid();
}

void TExamAttendanceWindow::cmbDaftarKelasClick()
{
    FillClassListSemesters(cmbDaftarKelas, cmbSemester);
    InitGrid();
}

// Returns the window to its state before browsing: titles only and printing disabled.
// LoadExamRooms turns printing on again once there are rows.
void TExamAttendanceWindow::InitGrid()
{
    btnCetak->setEnabled(false);
    ResetExamGrid(Grid, kAttendanceTitles, 1, kAttendanceHidden);
    Grid->setColumnEditable(DpmkCol::Print);  // its columns are made afresh above
}

void TExamAttendanceWindow::btnBrowseClick()
{
    // The button is off while the rooms load, so a second click cannot start another load.
    RunWithButtonDisabled(btnBrowse, [this] { LoadExamRooms(); });
}

void TExamAttendanceWindow::LoadExamRooms()
{
    InitGrid();
    // With no programme or class list chosen, the grid just cleared stays empty.
    if (cmbJurusan->itemIndex() < 0 || cmbDaftarKelas->itemIndex() < 0)
        return;
    // The period is kept as it was at loading. BuildStudentSnapshot uses these members and not the
    // combo boxes, so the student query matches the rows on show even if a box has changed since.
    m_thakad = cmbThakad->currentText();
    m_semester = cmbSemester->chosenKey();
    m_perkuliahan = cmbPerkuliahan->currentIndex() + 1;
    plat::WaitCursor busy;
    {
        using namespace DpmkCol;
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        q->close();
        // The exam kind goes out as the combo index plus one, so UTS at index 0 is sent as 1 and
        // UAS at index 1 as 2.
        OpenQuery(q, kAttendanceRooms, {{QStringLiteral("thakad"), m_thakad},
                                        {QStringLiteral("semester"), m_semester},
                                        {QStringLiteral("perkuliahan"), m_perkuliahan},
                                        {QStringLiteral("progdi_id"), cmbJurusan->chosenKey()},
                                        {QStringLiteral("daftarkelas_id"), cmbDaftarKelas->chosenKey()},
                                        {QStringLiteral("jenisujian"), cmbLaporan->currentIndex() + 1},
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
                            {Ruang, "f_koderuang"},
                            {KapUjian, "kapujian"},
                            {Peserta, "totalpeserta"},
                            {DudukAwal, "f_nomulaiduduk"},
                            {Jam, &ExamRoomCell::Jam},
                            {Hari, &ExamRoomCell::Hari},
                            {Dosen, &ExamRoomCell::Dosen},
                            {GabunganId, "f_jadwalgabungan_id"}});
        // Tick boxes and the print button appear only when at least one room was found.
        if (!Grid->isEmptyList()) {
            Grid->setCheckBoxColumn(Print);
            btnCetak->setEnabled(true);
        }
    }
    FinishExamGrid(Grid, kAttendanceHidden, 20);
}

// Writes the student list of the room in m_printRow to the snapshot file and sets m_studentCount.
// The file name is the same for every room, so PrepareList must load it before the next room is
// built.
void TExamAttendanceWindow::BuildStudentSnapshot()
{
    using namespace DpmkCol;
    gCdsFile = QStringLiteral("rptDPMKUjianMHS.cds");
    const bool uas = cmbLaporan->currentIndex() == 1;
    // The joint programme's rows are hosts, whose students are registered in the member schedules.
    // They need the statements that go through tbl_jadwal, and each kind has a UTS and a UAS form.
    const bool joint = cmbJurusan->columnText(0) == gJointProgdiId;
    const QString &sql = joint ? (uas ? kAttendanceJointUas : kAttendanceJointUts) : (uas ? kAttendanceUas : kAttendanceUts);
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    q->close();
    // The result set is closed before the statement changes and opened again after the binds, so
    // that it shows this room's students and not those of the room before.
    DM->ZRs->close();
    q->setSql(sql);
    q->bind(QStringLiteral("jadwal_id"), Grid->cell(JadwalId, m_printRow));
    // The upper and lower attendance numbers become the slice. For 21 to 40 the limit is 40 - 21 +
    // 1 = 20 and the offset 21 - 1 = 20, which gives the 21st to the 40th student.
    q->bind(QStringLiteral("batasatas"), Grid->cell(AbsenAkhir, m_printRow));
    q->bind(QStringLiteral("batasbawah"), Grid->cell(AbsenAwal, m_printRow));
    q->bind(QStringLiteral("thakad"), m_thakad);
    q->bind(QStringLiteral("semester"), m_semester);
    q->bind(QStringLiteral("perkuliahan"), m_perkuliahan);
    DM->ZRs->open();
    // Filtering follows the slice, so a student left out leaves a shorter list and does not pull
    // in someone from the next room.
    plat::ClientDataset kept;
    FilterExamListRows(m_filter, *DM->ZRs, kept);
    // The mixed list counts the whole slice; the others the students they keep.
    m_studentCount = m_filter == ExamPaymentFilter::All ? DM->ZRs->recordCount() : kept.recordCount();
    kept.saveToFile(gCdsDir + gCdsFile);
    DM->ZRs->close();
}

QString TExamAttendanceWindow::periodTitle() const
{
    return (cmbSemester->columnText(1) + QStringLiteral(" - ") + cmbPerkuliahan->currentText()
            + QStringLiteral(" - TAHUN ") + cmbThakad->currentText()).toUpper();
}

void TExamAttendanceWindow::setReportPeriodVariables()
{
    frReport1->setVariable(QStringLiteral("address"), gReportAddress);
    frReport1->setVariable(QStringLiteral("tanggal"), fmt::FormatDateTime(QStringLiteral("DD MMM YYYY "), ServerNow()));
    frReport1->setVariable(QStringLiteral("fakultas"), cmbJurusan->columnText(2));
}

// Fills the report for the room in m_printRow from the snapshot that BuildStudentSnapshot has just
// saved. It neither prints nor shows anything; the caller goes on to a preview or to the batch.
void TExamAttendanceWindow::PrepareList()
{
    using namespace DpmkCol;
    const bool uas = cmbLaporan->currentIndex() == 1;
    gReportFile = uas ? QStringLiteral("rptDaftarHadirUAS.frf") : QStringLiteral("rptDaftarHadirUTS.frf");
    RsReport->close();
    RsReport->loadFromFile(gCdsDir + gCdsFile);
    // One report object serves every list, so the values of the room before are removed first.
    frReport1->clearVariables();
    frReport1->loadFromFile(gReportDir + gReportFile);
    frReport1->setDataset(RsReport);
    setReportPeriodVariables();
    frReport1->setVariable(QStringLiteral("thakad"), periodTitle());
    frReport1->setVariable(QStringLiteral("program"), cmbDaftarKelas->columnText(1).toUpper());
    frReport1->setVariable(QStringLiteral("kelas"), Grid->cell(Kelas, m_printRow));
    frReport1->setVariable(QStringLiteral("matakuliah"), Grid->cell(NamaMk, m_printRow));
    // Students on this list against the number in the class: 18 listed from a class of 45 gives
    // "18 / 45 MHS".
    frReport1->setVariable(QStringLiteral("peserta"), QString::number(m_studentCount) + QStringLiteral(" / ")
                                                          + Grid->cell(Mhs, m_printRow) + QStringLiteral(" MHS"));
    frReport1->setVariable(QStringLiteral("dosen"), Grid->cell(Dosen, m_printRow));
    frReport1->setVariable(QStringLiteral("hari"), Grid->cell(Hari, m_printRow));
    frReport1->setVariable(QStringLiteral("jam"), Grid->cell(Jam, m_printRow));
    frReport1->setVariable(QStringLiteral("kurikulum"), QString());
    frReport1->setVariable(QStringLiteral("ruang"), Grid->cell(Ruang, m_printRow));
    // Where the template's line numbers start: after the room's first attendance number - 1.
    frReport1->setVariable(QStringLiteral("nourut"),
                           cmbNoUrut->currentIndex() == 1 ? Grid->cell(AbsenAwal, m_printRow).trimmed().toInt() - 1 : 0);
    // The UAS template also shows the weights behind the final mark. When the schedule has no
    // weights stored, these four variables stay unset.
    if (uas) {
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        q->close();
        OpenQuery(q, kAttendanceWeights, {{QStringLiteral("jadwal_id"), Grid->cell(JadwalId, m_printRow)}});
        if (!q->eof()) {
            frReport1->setVariable(QStringLiteral("kuliah"), q->field(QStringLiteral("f_bobotabsen")).asString());
            frReport1->setVariable(QStringLiteral("tugas"), q->field(QStringLiteral("f_bobottugas")).asString());
            frReport1->setVariable(QStringLiteral("uts"), q->field(QStringLiteral("f_bobotuts")).asString());
            frReport1->setVariable(QStringLiteral("uas"), q->field(QStringLiteral("f_bobotuas")).asString());
        }
    }
}

// Previews an empty form for filling in by hand. It needs no grid row and no snapshot, only the
// exam kind and the period in the combo boxes.
void TExamAttendanceWindow::PrintBlankList()
{
    gReportFile = cmbLaporan->currentIndex() == 1 ? QStringLiteral("rptDaftarHadirUASKosong.frf")
                                                  : QStringLiteral("rptDaftarHadirUTSKosong.frf");
    frReport1->clearVariables();
    frReport1->loadFromFile(gReportDir + gReportFile);
    frReport1->setDataset(nullptr);  // the blank template prints its own empty lines
    setReportPeriodVariables();
    frReport1->setVariable(QStringLiteral("thakad"), cmbThakad->currentText() + QLatin1Char(' ') + cmbSemester->columnText(1)
                                                         + QLatin1Char(' ') + cmbPerkuliahan->currentText());
    // Each of these is set to an empty text, because clearVariables has removed them and a blank
    // form has no room to take them from.
    for (const char *name : {"kelas", "matakuliah", "peserta", "dosen", "hari", "jam", "kurikulum", "ruang"})
        frReport1->setVariable(QString::fromLatin1(name), QString());
    frReport1->showPreviewWindow();
}

void TExamAttendanceWindow::btnCetakClick() { PopupMenu1->popup(QCursor::pos()); }

void TExamAttendanceWindow::CetakDPMKUjian1Click()
{
    using namespace DpmkCol;
    if (!plat::dialogs().confirm(QStringLiteral("Confirm"),
                                 QStringLiteral("Anda Yakin Ingin Mencetak Semua Record Yang Dipilih  ?")))
        return;
    // Only the descriptions are collected here. The lambda attached to each one does the queries
    // and loads the report when the batch asks for that document.
    QList<plat::BatchDocument> lists;
    for (int row = 1; row < Grid->rowCount(); ++row) {
        // A ticked row is passed over without a message when it has no last attendance number or
        // no room, since no list can be cut for it.
        if (!Grid->isChecked(Print, row) || Grid->cell(AbsenAkhir, row).trimmed().isEmpty()
            || Grid->cell(Ruang, row).trimmed().isEmpty())
            continue;
        // The title names the exam, course code, class and room, so that the documents of one
        // batch can be told apart.
        lists.append({QStringLiteral("Daftar Hadir %1 %2 %3 %4")
                          .arg(cmbLaporan->currentIndex() == 1 ? QStringLiteral("UAS") : QStringLiteral("UTS"),
                               Grid->cell(KodeMk, row).trimmed(), Grid->cell(Kelas, row).trimmed(),
                               Grid->cell(Ruang, row).trimmed()),
                      [this, row] {
                          // The row is captured by value, so each document keeps its own. Since
                          // m_printRow, the snapshot file and the report are shared, all of them
                          // are set again for every document. The current cell moves to the row
                          // being printed and keeps its column, or takes the course code when the
                          // column is 0.
                          Grid->setCurrentCell(Grid->currentCol() > 0 ? Grid->currentCol() : KodeMk, row);
                          m_printRow = row;
                          BuildStudentSnapshot();
                          PrepareList();
                          return frReport1->prepare();
                      }});
    }
    plat::printBatch(lists);
}

void TExamAttendanceWindow::GridDblClick()
{
    using namespace DpmkCol;
    const int row = Grid->currentRow();
    // Row 0 holds the titles, and a lower value means that no row is current.
    if (row < 1)
        return;
    // Both ends of the range are needed to cut the room's slice, so a row lacking either gets a
    // message instead of a list.
    if (Grid->cell(AbsenAwal, row).trimmed().isEmpty() || Grid->cell(AbsenAkhir, row).trimmed().isEmpty()) {
        ShowMessageBox(QStringLiteral("Alokasi Tempat Duduk Belum Dimasukkan"), 0);
        return;
    }
    if (Grid->cell(JadwalId, row).isEmpty())
        return;
    plat::WaitCursor busy;
    // Has to be set before the two calls below, because both read their cells from this row.
    m_printRow = row;
    BuildStudentSnapshot();
    PrepareList();
    frReport1->showPreviewWindow();
}
