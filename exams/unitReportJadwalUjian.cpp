/*
 * Prints the exam timetable of one programme in a chosen sort order. The statement is put together
 * from a select, a shared condition and an order clause, and the position in the sort list picks
 * the pieces. The base window supplies the period choices and the report steps; this class adds
 * curriculum, sorting and exam kind. The curriculum list depends on the chosen programme and is
 * refilled whenever that changes. Browsing prepares the report with the statement and its values,
 * then sets the heading variables, then shows it.
 */
#include "exams/unitReportJadwalUjian.h"

#include "core/fillers.h"
#include "core/formats.h"
#include "core/headerpanel.h"
#include "core/helpers.h"
#include "exams/examlists.h"
#include "platform/columncombo.h"
#include "platform/guard.h"
#include "platform/report.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>

TfrmReportJadwalUjian *frmReportJadwalUjian = nullptr;

namespace {
// Offers only curricula for which the programme has courses, with the highest f_kurikulum first.
const QString kTimetableCurricula = QStringLiteral(
    "select distinct f_kurikulum from tbl_matakuliah where f_progdi_id = cint8(:progdi_id) order by f_kurikulum desc");
// Ends in the middle of the join: kTimetableWhere must follow directly, as it opens with the "on"
// condition. The same goes for the select below.
const QString kTimetableSelect = QStringLiteral(
    "SELECT a.*,   fn_hari(fn_dayof(f_tglujian)) as hariujian,   b.f_jadwalgabungan_id, f_progdi_id, "
    "fn_dosenjadwal(b.f_jadwal_id, cint2(:dosenke)),   fn_jadwalujian_tanggal(a.f_jadwal_id, cint2(:jenisujian))  as hari, "
    "f_namamk, f_kodemk,  peserta,  f_sks  FROM v_jadwalujian a  join v_jadwal b ");
// Used only with the fourth order, whose "group by" must name every column selected here that the
// other grouped expressions do not already determine. A column added here has to be added there
// too, or the server rejects the statement.
const QString kTimetableByRoomSelect = QStringLiteral(
    "  SELECT  f_kodemk, f_namamk,   f_sks , a.f_kelas, peserta, fn_jadwalujian_tanggal(a.f_jadwal_id, "
    "cint2(:jenisujian))  as hari, f_jammulai, f_jamselesai, fn_hari(fn_dayof(a.f_tglujian)) as hariujian, f_koderuang, "
    "kapujian, f_totalpeserta, fn_dosenjadwal(b.f_jadwal_id, cint2(:dosenke))  FROM v_jadwalujian a  join v_jadwal b ");
const QString kTimetableWhere = QStringLiteral(
    "  on a.f_jadwal_id = b.f_jadwal_id AND  (a.f_thakad, a.f_semester, a.f_perkuliahan) = (:thakad, :semester, "
    ":perkuliahan) and  a.f_jenisujian_id = cint2(:jenisujian) and  b.f_progdi_id   = :progdi_id and  "
    "b.f_daftarkelas_id   = :daftarkelas_id  and  b.f_jadwalgabungan_id is null and  b.f_kurikulum = cint4(:kurikulum) ");
// Indexed by the position in cmbSort, so these entries and the texts in FillChoices must keep the
// same order. The last one also groups, which folds identical rows into one line.
const QString kTimetableOrders[] = {
    QStringLiteral(" order by f_namamk, f_kelas  "),
    QStringLiteral(" order by fn_dosenjadwal(a.f_jadwal_id,cint2(:dosenke)) "),
    QStringLiteral(" order by fn_dayof(a.f_tglujian), a.f_tglujian, f_jammulai "),
    QStringLiteral(" group by fn_dayof(a.f_tglujian), fn_jadwalujian_tanggal(a.f_jadwal_id, cint2(:jenisujian)), f_kodemk, "
                   "f_namamk, f_sks, a.f_kelas, peserta, f_totalpeserta, f_jammulai, f_jamselesai, f_koderuang, kapujian, "
                   "b.f_jadwal_id  order by fn_dayof(a.f_tglujian), hari ")};
}

TfrmReportJadwalUjian::TfrmReportJadwalUjian(QWidget *parent)
    : TExamReportWindow(parent), m_instance(frmReportJadwalUjian, this)
{
    setObjectName(QStringLiteral("frmReportJadwalUjian"));
    setWindowTitle(QStringLiteral("Cetak Jadwal Ujian"));
    cmbKurikulum = MakePanelList(QStringLiteral("cmbKurikulum"), this);
    AddChoice(QStringLiteral("Kurikulum"), cmbKurikulum);
    cmbSort = MakePanelList(QStringLiteral("cmbSort"), this);
    AddChoice(QStringLiteral("Sorting"), cmbSort);
    auto *jenis = new QGroupBox(QStringLiteral("JENIS UJIAN"), this);
    jenis->setObjectName(QStringLiteral("rgJenisUjian"));
    auto *jenisRow = new QHBoxLayout(jenis);
    rbUTS = new QRadioButton(QStringLiteral("UTS"), jenis);
    rbUTS->setObjectName(QStringLiteral("rbUTS"));
    rbUAS = new QRadioButton(QStringLiteral("UAS"), jenis);
    rbUAS->setObjectName(QStringLiteral("rbUAS"));
    jenisRow->addWidget(rbUTS);
    jenisRow->addWidget(rbUAS);
    // One of the two is checked from the start, and radio buttons under one parent exclude each
    // other, so btnBrowseClick needs to test only rbUAS.
    rbUTS->setChecked(true);
    // The caption is empty because the group box carries its own title.
    AddChoice(QString(), jenis);
    plat::connectGuarded(cmbJurusan, &QComboBox::activated, this, &TfrmReportJadwalUjian::cmbJurusanClick);
}

// The period choices come first, since cmbJurusanClick reads the programme chosen there. It is
// called directly because filling a list from code does not fire activated.
void TfrmReportJadwalUjian::FillChoices()
{
    FillPeriodChoices();
    cmbJurusanClick();
    cmbSort->clear();
    cmbSort->addItems({QStringLiteral("Matakuliah - Kelas"), QStringLiteral("Nama Dosen"),
                       QStringLiteral("Hari Tanggal Jam"), QStringLiteral("Hari")});
    cmbSort->setCurrentIndex(0);
}

void TfrmReportJadwalUjian::cmbJurusanClick()
{
    FillComboFromSql(cmbKurikulum, kTimetableCurricula, {{QStringLiteral("progdi_id"), cmbJurusan->chosenKey()}});
}

void TfrmReportJadwalUjian::btnBrowseClick()
{
    // With nothing selected the index is -1, which becomes 0 and sorts by course name and class.
    // The limits also keep the index inside the four entries of kTimetableOrders.
    const int sort = std::clamp(cmbSort->currentIndex(), 0, 3);
    // Position 3 ("Hari") alone takes the by-room select; positions 0 to 2 share the general one.
    const QString sql = (sort == 3 ? kTimetableByRoomSelect : kTimetableSelect) + kTimetableWhere + kTimetableOrders[sort];
    const int jenis = rbUAS->isChecked() ? 2 : 1;
    // One set of values serves all four statements, because both selects and the shared condition
    // use the same parameter names.
    PrepareReport(QStringLiteral("rptDaftarJadwalUjian.frf"), QStringLiteral("rptDaftarJadwalUjian.cds"), sql,
                  {{QStringLiteral("progdi_id"), cmbJurusan->chosenKey()},
                   {QStringLiteral("daftarkelas_id"), cmbDaftarKelas->chosenKey()},
                   {QStringLiteral("semester"), cmbSemester->chosenKey()},
                   {QStringLiteral("thakad"), cmbThakad->currentText()},
                   {QStringLiteral("perkuliahan"), cmbPerkuliahan->currentIndex() + 1},
                   {QStringLiteral("jenisujian"), jenis},
                   {QStringLiteral("kurikulum"), cmbKurikulum->currentText()},
                   {QStringLiteral("dosenke"), 1}});
    frReport1->setVariable(QStringLiteral("tanggal"), PrintedAtText());
    frReport1->setVariable(QStringLiteral("jurusan"), cmbJurusan->columnText(2));
    frReport1->setVariable(QStringLiteral("kurikulum"), cmbKurikulum->currentText());
    // Despite its name, this variable holds the text of whichever exam kind was chosen.
    frReport1->setVariable(QStringLiteral("uts"), jenis == 2 ? QStringLiteral("UAS") : QStringLiteral("UTS"));
    // Year, semester and lecture kind separated by blanks, for example "2023/2024 Ganjil Reguler".
    frReport1->setVariable(QStringLiteral("thakad"), cmbThakad->currentText() + QLatin1Char(' ') + cmbSemester->columnText(1)
                                                         + QLatin1Char(' ') + cmbPerkuliahan->currentText());
    ShowReport();
}
