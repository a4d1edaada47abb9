/*
 * Lists the class schedules of a programme, class list, year, semester and lecture kind, and
 * prints the grade list of each one chosen. LoadScheduleList fills the grid; a double click
 * previews one row, and btnCetakClick prints the ticked rows as a batch. Both set PrintRow, then
 * call PrepareReportData, which loads the students and counts them, and then PrintGradeList, which
 * hands the headings and counts to the report. That order matters, since the steps share PrintRow,
 * RsReport and frReport1. The old-format window reuses all this and supplies its own queries,
 * report files and weights.
 */
#include "grades/unitCetakNilaiUjianKBK.h"

#include "core/fillers.h"
#include "core/formats.h"
#include "core/helpers.h"
#include "core/reportwindow.h"  // PrepareSnapshotReport
#include "core/session.h"
#include "core/shell.h"
#include "core/unitDM.h"
#include "platform/dataset.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/query.h"
#include "platform/report.h"
#include "platform/reportbatch.h"
#include "platform/waitcursor.h"

TfrmCetakNilaiUjianKBK *frmCetakNilaiUjianKBK = nullptr;
TfrmCetakNilaiUjian *frmCetakNilaiUjian = nullptr;

const QString TfrmCetakNilaiUjianKBK::kAskPrint =
    QStringLiteral("Anda Yakin Ingin Mencetak Semua Record Yang Dipilih  ?");

namespace cetaknilaikbk {
// Only curricula from 2007 on. LoadScheduleList reads the results under the names fn_jadwalujian,
// fn_ruangujian and fn_dosenjadwal, so this query and kSchedulesOld both have to return columns so
// named.
const QString kSchedules = QStringLiteral(
    "SELECT a.*,   fn_jadwalujian(a.f_jadwal_id,cint2(:jenisujian)),  fn_ruangujian(a.f_jadwal_id,cint2(:jenisujian)), "
    " fn_dosenjadwal(a.f_jadwal_id),   fn_hariujian_hari(f_jadwal_id, cint2(2))  as hari  FROM v_jadwal a  WHERE  "
    "a.f_kurikulum  >= 2007 and  a.f_progdi_id   = cint4(:progdi_id) and  f_daftarkelas_id   = cint4(:daftarkelas_id)  "
    "and  a.f_thakad      = :thakad and  a.f_semester    = cint2(:semester) and  a.f_perkuliahan = cint2(:perkuliahan)  "
    "order by f_namamk, f_kelas  ");
// Every curriculum; the exam kind chosen, the main lecturer only.
const QString kSchedulesOld = QStringLiteral(
    "SELECT a.*,   fn_jadwalujian(a.f_jadwal_id,cint2(:jenisujian)),  fn_ruangujian(a.f_jadwal_id,cint2(:jenisujian)), "
    " fn_dosenjadwal(a.f_jadwal_id,cint2(1)) as fn_dosenjadwal,   fn_hariujian_hari(f_jadwal_id, cint2(:jenisujian))  "
    "as hari  FROM v_jadwal a  WHERE  a.f_progdi_id   = cint4(:progdi_id) and  f_daftarkelas_id   = "
    "cint4(:daftarkelas_id)  and  a.f_thakad      = :thakad and  a.f_semester    = cint2(:semester) and  "
    "a.f_perkuliahan = cint2(:perkuliahan)  order by f_namamk, f_kelas  ");
// Ends with an open "where"; StudentSql completes it with kOwnClass or kJointMembers.
const QString kOldUts = QStringLiteral(
    " select f_npm, upper(f_nama) as f_nama,f_nilaiuts,fn_statuslunasmhs(f_mahasiswa_id,f_thakad, f_semester, "
    "f_perkuliahan)    from v_krsmhs where ");
const QString kOldUas = QStringLiteral(
    " select f_npm, upper(f_nama) as f_nama,fn_statuslunasmhs(f_mahasiswa_id,f_thakad, f_semester, f_perkuliahan),  "
    "f_nilaiabsen, f_nilaiuts, f_nilaitugas, f_nilaiuas, f_totalnilai, f_nilaihuruf  from v_krsmhs where ");
const QString kOwnClass = QStringLiteral(" f_jadwal_id = cint8(:jadwal_id) ");
// Here the id is that of the host schedule: the students come from the schedules that name it in
// f_jadwalgabungan_id.
const QString kJointMembers = QStringLiteral(
    " f_jadwal_id in (select f_jadwal_id from tbl_jadwal where f_jadwalgabungan_id = cint8(:jadwal_id)) ");
// Ends in a complete condition, so PrepareReportData can append a payment filter and the order.
const QString kStudents = QStringLiteral(
    " select f_npm, upper(f_nama) as f_nama,fn_statuslunasmhs(f_mahasiswa_id,f_thakad, f_semester, f_perkuliahan),  "
    "f_ujitulis, f_ujimakalah, f_ujimodel, f_ujipresentasi, f_ujisimulasi,  f_ujilain,  f_totalnilai, f_nilaihuruf  "
    "from v_krsmhs where  f_jadwal_id = cint8(:jadwal_id) ");
// A joint host's members; the payment of each KRS row's own period.
const QString kStudentsJoint = QStringLiteral(
    " select f_npm, upper(f_nama) as f_nama, fn_statuslunasmhs(f_mahasiswa_id,f_thakad, f_semester, f_perkuliahan),  "
    "f_ujitulis, f_ujimakalah, f_ujimodel, f_ujipresentasi, f_ujisimulasi,  f_ujilain,  f_totalnilai, f_nilaihuruf  "
    "from v_krsmhs where f_jadwal_id in (select f_jadwal_id from tbl_jadwal where f_jadwalgabungan_id = "
    "cint8(:jadwal_id)) ");
// This filter and kUnpaid begin with "and", so they can only follow a query that already has a
// condition. They test the same function that the student queries select, with the same arguments.
const QString kPaid = QStringLiteral(" and fn_statuslunasmhs(f_mahasiswa_id,f_thakad, f_semester, f_perkuliahan) = '' ");
const QString kUnpaid =
    QStringLiteral(" and fn_statuslunasmhs(f_mahasiswa_id,f_thakad, f_semester, f_perkuliahan) = '*' ");
} // namespace cetaknilaikbk

TfrmCetakNilaiUjianKBK::TfrmCetakNilaiUjianKBK(QWidget *parent)
    : TfrmCetakNilaiUjianKBK({.kbk = true, .cdsFile = QStringLiteral("rptDaftarNilaiKBK.cds")}, parent)
{
}

// The shared constructor of both windows. Only the KBK window registers in frmCetakNilaiUjianKBK;
// the old-format one uses m_ownSlot here and registers in its own global through m_oldInstance, so
// the two do not take each other's place.
TfrmCetakNilaiUjianKBK::TfrmCetakNilaiUjianKBK(Kind kind, QWidget *parent)
    : QWidget(parent), m_kind(std::move(kind)),
      m_instance(m_kind.kbk ? frmCetakNilaiUjianKBK : m_ownSlot, this)
{
    setupUi(this);
    setObjectName(QStringLiteral("frmCetakNilaiUjianKBK"));
    // The exam kind is a choice of the old-format window only, so its label and combo are hidden
    // for KBK.
    Label5->setVisible(!m_kind.kbk);
    cmbLaporan->setVisible(!m_kind.kbk);
    setUp();
}

void TfrmCetakNilaiUjianKBK::setUp()
{
    using Self = TfrmCetakNilaiUjianKBK;
    frReport1 = new plat::Report(this);
    RsReport = new plat::ClientDataset(this);
    Grid->setFixedRows(1);
    Grid->setFixedCols(1);
    Grid->setSortOnTitleClick(true);
    Grid->setCellVerticalAlignment(Qt::AlignTop);
    // Paints a KBK row red when its subject id is "0". Row 0 and column 0 are the fixed heading
    // cells and keep their colour.
    Grid->setStyleHook([this](int col, int row, plat::CellStyle &style) {
        if (m_kind.kbk && row > 0 && col > 0 && Grid->cell(ColMatakuliahId, row) == QLatin1String("0"))
            style.background = QColor(Qt::red);
    });
    plat::connectGuarded(cmbJurusan, &QComboBox::activated, this, &Self::cmbJurusanClick);
    plat::connectGuarded(cmbFilter, &QComboBox::activated, this, &Self::cmbJurusanClick);
    plat::connectGuarded(cmbLaporan, &QComboBox::activated, this, &Self::cmbJurusanClick);
    plat::connectGuarded(cmbDaftarKelas, &QComboBox::activated, this, &Self::cmbDaftarKelasClick);
    plat::connectGuarded(btnBrowse, &QPushButton::clicked, this, &Self::btnBrowseClick);
    plat::connectGuarded(cekAll, &QCheckBox::clicked, this, &Self::cekAllClick);
    plat::connectGuarded(btnCetak, &QPushButton::clicked, this, &Self::btnCetakClick);
    plat::connectGuarded(btnCari, &QToolButton::clicked, this, [this] { Grid->showFindDialog(); });
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &Self::btnKeluarClick);
    plat::connectGuarded(Grid, &plat::StringGrid::cellDoubleClicked, this, [this](int, int row) { GridDblClick(row); });
}

// Fills the combos from which the schedule query takes its keys. The handlers are called by hand
// because activated comes only from a choice by the user. The class list has to be filled before
// cmbDaftarKelasClick, which takes the semester list from it.
void TfrmCetakNilaiUjianKBK::FormCreate()
{
    Image1->setPixmap(Shell().headerPicture());
    FillProgdiComboForUser(cmbJurusan);
    cmbJurusan->setDisplayColumn(2);
    FillClassComboForUser(cmbDaftarKelas);
    cmbDaftarKelas->setDisplayColumn(1);
    cmbDaftarKelasClick();
    FillAcademicYearCombo(cmbThakad);
    FillLectureKinds(cmbPerkuliahan);
    cmbJurusanClick();
}

void TfrmCetakNilaiUjianKBK::cmbDaftarKelasClick()
{
    // The third column of the chosen class list decides which semesters are offered, so they are
    // filled again whenever the class list changes.
    FillSemesterCombo(cmbSemester, cmbDaftarKelas->columnText(2));
    cmbSemester->setDisplayColumn(1);
    // The rows shown belong to the former class list, so the grid is set up afresh and printing
    // switched off until the next browse.
    InitGrid();
}

void TfrmCetakNilaiUjianKBK::InitGrid()
{
    // Printing stays off until LoadScheduleList has found at least one schedule.
    btnCetak->setEnabled(false);
    plat::GridUpdate update(Grid);
    // The headings stand in the order of the Col constants used for the cells; the two have to be
    // changed together.
    Grid->initList({QStringLiteral("No"), QStringLiteral("ID JADWAL"), QStringLiteral("Kode MK"), QStringLiteral("Kelas"),
                    QStringLiteral("Matakuliah"), QStringLiteral("SKS"), QStringLiteral("Peserta"), QStringLiteral("Print"),
                    QStringLiteral("Jadwal Ujian"), QStringLiteral("Ruang  "), QStringLiteral("Dosen"),
                    QStringLiteral("ID MK")});
    Grid->setColumnEditable(ColPrint);
    for (int col : {ColMatakuliah, ColJadwalUjian, ColDosen})
        Grid->setColumnAlignment(col, Qt::AlignLeft);
    Grid->setRowHeight(0, 30);
    Grid->setDefaultRowHeight(25);
    Grid->autoSizeColumns(10);
    // Both id columns are hidden but still read: the schedule id selects the students and weights,
    // the subject id the red rows and the KBK rows that may be printed.
    Grid->hideColumn(ColJadwalId);
    Grid->hideColumn(ColMatakuliahId);
}

void TfrmCetakNilaiUjianKBK::btnBrowseClick()
{
    btnBrowse->setEnabled(false);
    struct Enable {
        QPushButton *b;
        ~Enable() { b->setEnabled(true); }
    } enable{btnBrowse};
    LoadScheduleList();
}

void TfrmCetakNilaiUjianKBK::LoadScheduleList()
{
    // Done before the query, so if that fails the print button is already off.
    InitGrid();
    {
        plat::WaitCursor wait;
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        // The exam kind is bound once though the queries use it several times. The lecture kind is
        // the place in the combo counted from 1, so the first entry sends 1.
        OpenQuery(q, ScheduleSql(),
                  {{QStringLiteral("jenisujian"), ExamKind()},
                   {QStringLiteral("progdi_id"), cmbJurusan->chosenKey()},
                   {QStringLiteral("daftarkelas_id"), cmbDaftarKelas->chosenKey()},
                   {QStringLiteral("thakad"), cmbThakad->currentText()},
                   {QStringLiteral("semester"), cmbSemester->chosenKey()},
                   {QStringLiteral("perkuliahan"), cmbPerkuliahan->currentIndex() + 1}});
        plat::GridUpdate update(Grid);
        Grid->loadRows(*q, {{ColJadwalId, "f_jadwal_id"},
                            {ColKodeMk, [](const plat::RowSource &src, int row) {
                                 // The code gets a leading space in its cell: "AB1" is kept as "
                                 // AB1". btnCetakClick trims it off again for the document name.
                                 return QStringLiteral(" ") + src.text(row, src.fieldIndex(QStringLiteral("f_kodemk")));
                             }},
                            {ColKelas, "f_kelas"},
                            {ColMatakuliah, "f_namamk"},
                            {ColSks, "f_sks"},
                            {ColPeserta, "peserta"},
                            {ColJadwalUjian, "fn_jadwalujian"},
                            {ColRuang, "fn_ruangujian"},
                            {ColDosen, "fn_dosenjadwal"},
                            {ColMatakuliahId, "f_matakuliah_id"}});
    }
    plat::GridUpdate update(Grid);
    // Tick boxes and the print button come only with real rows, so an empty list can be neither
    // ticked nor printed.
    if (!Grid->isEmptyList()) {
        Grid->setCheckBoxColumn(ColPrint);
        btnCetak->setEnabled(true);
    }
    Grid->autoSizeColumns(10);
    Grid->hideColumn(ColJadwalId);
    Grid->hideColumn(ColMatakuliahId);
    Grid->numberRows();
    Grid->autoSizeRows(1);
    // The last class becomes the current row: with 12 classes rowCount() is 13, counting the
    // heading, and row 12 is chosen.
    if (!Grid->isEmptyList())
        Grid->setCurrentCell(ColKodeMk, Grid->rowCount() - 1);
}

void TfrmCetakNilaiUjianKBK::cekAllClick()
{
    const bool on = cekAll->isChecked();
    // Starts below the heading and passes over rows without a tick box, such as the blank row of
    // an empty list.
    for (int row = 1; row < Grid->rowCount(); ++row)
        if (Grid->hasCheckBox(ColPrint, row))
            Grid->setChecked(ColPrint, row, on);
}

// Previews the list of one class, ticked or not. Unlike in btnCetakClick, a missing lecturer does
// not stop it.
void TfrmCetakNilaiUjianKBK::GridDblClick(int row)
{
    if (row < 1 || Grid->cell(ColJadwalId, row).isEmpty())
        return;
    plat::WaitCursor wait;
    // Has to come first: PrepareReportData and PrintGradeList both find their class through
    // PrintRow.
    PrintRow = row;
    PrepareReportData();
    PrintGradeList(true);
}

// Collects one document for each ticked row that has a lecturer, and for KBK also a subject id,
// then hands them to printBatch. An id of "0" is not blank, so a red row is still printed.
void TfrmCetakNilaiUjianKBK::btnCetakClick()
{
    if (!plat::dialogs().confirm(QStringLiteral("Confirm"), kAskPrint))
        return;
    QList<plat::BatchDocument> lists;
    for (int row = 1; row < Grid->rowCount(); ++row) {
        // A ticked class without a lecturer text is left out without a word.
        if (!Grid->isChecked(ColPrint, row) || Grid->cell(ColDosen, row).trimmed().isEmpty() ||
            (m_kind.kbk && Grid->cell(ColMatakuliahId, row).trimmed().isEmpty()))
            continue;
        // Named by subject code and section, as in "Nilai AB1 C". Both texts are put in by one
        // arg() call, so a percent sign in the first is not taken for a placeholder.
        lists.append({QStringLiteral("Nilai %1 %2").arg(Grid->cell(ColKodeMk, row).trimmed(), Grid->cell(ColKelas, row).trimmed()),
                      [this, row] {
                          // The row is captured by value, since the loop is over when printBatch
                          // runs this. The documents share PrintRow, RsReport and frReport1, so
                          // each one has to be loaded and prepared before the next begins.
                          Grid->setCurrentCell(ColKodeMk, row);
                          PrintRow = row;
                          PrepareReportData();
                          PrintGradeList(false);
                          return frReport1->prepare();
                      }});
    }
    plat::printBatch(lists);
}

// Builds the student query of the class in PrintRow, loads it into RsReport and takes the counts
// from there.
void TfrmCetakNilaiUjianKBK::PrepareReportData()
{
    using namespace cetaknilaikbk;
    // Under the joint programme the grid row is a host schedule, so the students of its member
    // classes are read instead of its own.
    QString sql = StudentSql(cmbJurusan->columnText(0) == gJointProgdiId);
    // The second entry of the filter combo keeps the paid students and the third the unpaid; with
    // any other choice nobody is filtered out.
    if (cmbFilter->currentIndex() == 1)
        sql += kPaid;
    else if (cmbFilter->currentIndex() == 2)
        sql += kUnpaid;
    // Appended last, because SQL wants the order after all conditions, including the payment
    // filter.
    sql += QStringLiteral(" order by f_npm, f_nama");
    PrepareSnapshotReport(frReport1, RsReport, ReportFile(), m_kind.cdsFile, sql,
                          {{QStringLiteral("jadwal_id"), Grid->cell(ColJadwalId, PrintRow)}});
    // Counted after the filter: with 40 students of whom 30 have paid, the paid list reports 30
    // participants.
    ParticipantCount = RsReport->recordCount();
    // Without letter counting the counts are reset, so those of a class prepared earlier do not
    // stay behind.
    Letters = CountsLetters() ? CountLetters(*RsReport, QStringLiteral("f_nilaihuruf")) : LetterCounts();
}

// Hands the headings, counts and weights of the class in PrintRow to the report. Needs
// PrepareReportData first, for ParticipantCount and Letters.
void TfrmCetakNilaiUjianKBK::PrintGradeList(bool preview)
{
    frReport1->setVariable(QStringLiteral("address"), gReportAddress);
    // Joined first and capitalised as a whole, so a semester shown as "Ganjil" is printed as
    // "GANJIL".
    frReport1->setVariable(QStringLiteral("thakad"), (cmbSemester->columnText(1) + QStringLiteral(" - ") +
                                                      cmbPerkuliahan->currentText() + QStringLiteral(" - TAHUN ") +
                                                      cmbThakad->currentText())
                                                         .toUpper());
    frReport1->setVariable(QStringLiteral("tanggal"), fmt::FormatDateTime(QStringLiteral("DD MMM YYYY "), ServerNow()));
    frReport1->setVariable(QStringLiteral("fakultas"), cmbJurusan->columnText(2));
    frReport1->setVariable(QStringLiteral("kelas"), Grid->cell(ColKelas, PrintRow));
    frReport1->setVariable(QStringLiteral("matakuliah"),
                           Grid->cell(ColMatakuliah, PrintRow) + QStringLiteral(" / ") + Grid->cell(ColKodeMk, PrintRow));
    frReport1->setVariable(QStringLiteral("peserta"), ParticipantCount);
    frReport1->setVariable(QStringLiteral("dosen"), Grid->cell(ColDosen, PrintRow));
    frReport1->setVariable(QStringLiteral("hari"), Grid->cell(ColJadwalUjian, PrintRow));
    frReport1->setVariable(QStringLiteral("ruang"), Grid->cell(ColRuang, PrintRow));
    SetWeightVariables();
    if (CountsLetters()) {
        // The report variables a to e take Letters[0] to Letters[4], so this order has to match
        // that of the counts.
        const char *const letters[5] = {"a", "b", "c", "d", "e"};
        for (int i = 0; i < 5; ++i)
            frReport1->setVariable(QString::fromLatin1(letters[i]), QString::number(Letters[i]));
    }
    // The batch passes false and calls prepare() itself; only the double click opens a preview
    // window.
    if (preview)
        frReport1->showPreviewWindow();
}

QString TfrmCetakNilaiUjianKBK::ScheduleSql() const { return cetaknilaikbk::kSchedules; }

QString TfrmCetakNilaiUjianKBK::StudentSql(bool joint) const
{
    return joint ? cetaknilaikbk::kStudentsJoint : cetaknilaikbk::kStudents;
}

void TfrmCetakNilaiUjianKBK::SetWeightVariables()
{
    const KbkWeights w = ReadKbkWeights(Grid->cell(ColJadwalId, PrintRow), false);
    if (!w.found)
        return;
    // names[i] is paired with w.value[i], so the names have to stay in the order in which
    // ReadKbkWeights returns the six weights.
    const char *const names[6] = {"ujitulis", "makalah", "model", "presentasi", "simulasi", "lain"};
    for (int i = 0; i < 6; ++i)
        frReport1->setVariable(QString::fromLatin1(names[i]), QString::number(w.value[size_t(i)]));
}

// ---- the old-format lists

TfrmCetakNilaiUjian::TfrmCetakNilaiUjian(QWidget *parent)
    : TfrmCetakNilaiUjianKBK({.kbk = false, .cdsFile = QStringLiteral("rptDPMKUjianMHS.cds")}, parent),
      m_oldInstance(frmCetakNilaiUjian, this)
{
    // Replaces the name the shared constructor has already set, so the two windows can be told
    // apart.
    setObjectName(QStringLiteral("frmCetakNilaiUjian"));
    setWindowTitle(QStringLiteral("Cetak Daftar Nilai Mahasiswa"));
}

void TfrmCetakNilaiUjian::FormCreate()
{
    // The exam kinds are in place before the shared setup runs its handlers, so those already find
    // the combo filled.
    FillExamKinds(cmbLaporan);
    TfrmCetakNilaiUjianKBK::FormCreate();
}

QString TfrmCetakNilaiUjian::ScheduleSql() const { return cetaknilaikbk::kSchedulesOld; }

QString TfrmCetakNilaiUjian::StudentSql(bool joint) const
{
    using namespace cetaknilaikbk;
    // Two independent choices give four queries: exam kind 1 for a joint class, for example, is
    // kOldUts followed by kJointMembers. A kind other than 1 uses the final-exam columns.
    return (ExamKind() == 1 ? kOldUts : kOldUas) + (joint ? kJointMembers : kOwnClass);
}

QString TfrmCetakNilaiUjian::ReportFile() const
{
    // Makes the same test as StudentSql, so the report layout and the columns loaded for it belong
    // to the same exam; a change in one needs the other.
    return ExamKind() == 1 ? QStringLiteral("rptDaftarNilaiUTS.frf") : QStringLiteral("rptDaftarNilaiUAS.frf");
}

void TfrmCetakNilaiUjian::SetWeightVariables()
{
    // The weights are handed over only for exam kind 2; the list of kind 1 carries the UTS mark
    // alone.
    if (ExamKind() != 2)
        return;
    const OldWeights w = ReadOldWeights(Grid->cell(ColJadwalId, PrintRow), false);
    if (!w.found)
        return;
    // The attendance weight goes to the report under the name "kuliah"; the other three keep their
    // own names.
    frReport1->setVariable(QStringLiteral("kuliah"), QString::number(w.absen));
    frReport1->setVariable(QStringLiteral("tugas"), QString::number(w.tugas));
    frReport1->setVariable(QStringLiteral("uts"), QString::number(w.uts));
    frReport1->setVariable(QStringLiteral("uas"), QString::number(w.uas));
}
