/*
 * Prints the class timetable of a programme, class list, period and curriculum. The period choices
 * come from the shared m_period helper, and this window adds the curriculum, sort order and report
 * type. ShowTimetable joins the statement from fixed pieces according to the last two choices,
 * binds the keys and picks the matching layout. The curriculum list depends on the programme, so
 * it is refilled each time another programme is chosen.
 */
#include "schedule/unitReportJadwal.h"

#include "core/academicperiod.h"
#include "core/fillers.h"
#include "core/formats.h"
#include "core/headerpanel.h"
#include "platform/columncombo.h"
#include "platform/guard.h"
#include "platform/report.h"
#include "platform/reportpreview.h"

#include <QComboBox>

TfrmReportJadwal *frmReportJadwal = nullptr;

namespace reportjadwal {
// Ends with a comma, so it must be followed by more columns: either kSecondCount and then kTail,
// or kTail directly.
const QString kHead = QStringLiteral(
    "SELECT * ,   fn_pesertajadwal(f_jadwal_id),  fn_jadwalpertemuan(f_jadwal_id),  fn_jadwalpertemuan_jam(f_jadwal_id),  "
    "fn_jadwalpertemuan_jam_satu(f_jadwal_id),  fn_jadwalpertemuan_hari(f_jadwal_id),  "
    "fn_jadwalpertemuan_hari_satu(f_jadwal_id),  fn_jadwalpertemuan_ruang(f_jadwal_id),  ");
// "Tanpa Syarat" selects the participant count a second time; the snapshot keeps both columns.
const QString kSecondCount = QStringLiteral("fn_pesertajadwal(f_jadwal_id),  ");
// Completes the column list and holds all conditions. It ends after the last condition, so an
// entry of kOrders can be appended as it stands.
const QString kTail = QStringLiteral(
    "chari(fn_jadwalpertemuan_hari(f_jadwal_id)),  fn_dosenjadwalnama(f_jadwal_id) as f_dosenjadwal,  "
    "fn_jadwalgabungan(f_jadwal_id),  fn_kodeminatmk(f_matakuliah_id),  fn_matakuliahsyarat(f_matakuliah_id)  FROM "
    "v_jadwal where  f_progdi_id   = :progdi_id  and  f_thakad      = :thakad and  f_daftarkelas_id   = :daftarkelas_id  "
    "and  f_semester    = :semester and  f_perkuliahan = :perkuliahan and  f_kurikulum   = :kurikulum  ");
// The position equals the entry of cmbSort filled in FillChoices: 0 is course and class, 1 is day
// and hour, 2 is semester, course and class. Change both lists together.
const QStringList kOrders{
    QStringLiteral(" order by f_namamk, f_kelas "),
    QStringLiteral(" order by chari(fn_jadwalpertemuan_hari_satu(f_jadwal_id)) asc, "
                   "fn_jadwalpertemuan_jam_satu(f_jadwal_id) asc, f_kodemk, f_kelas "),
    QStringLiteral(" order by f_mksemester, f_namamk, f_kelas ")};
} // namespace reportjadwal

TfrmReportJadwal::TfrmReportJadwal(QWidget *parent) : TReportWindow(parent), m_instance(frmReportJadwal, this)
{
    setObjectName(QStringLiteral("frmReportJadwal"));
    setWindowTitle(QStringLiteral("Cetak Jadwal Perkuliahan"));
    // Must run before the pointers are copied, since the helper creates these combos. The three
    // lists made below belong to this window alone.
    m_period.Make(this, [this](const QString &c, QWidget *w) { AddChoice(c, w); }, true, QStringLiteral("Jurusan"));
    cmbJurusan = m_period.cmbJurusan;
    cmbDaftarKelas = m_period.cmbDaftarKelas;
    cmbThakad = m_period.cmbThakad;
    cmbSemester = m_period.cmbSemester;
    cmbPerkuliahan = m_period.cmbPerkuliahan;
    cmbKurikulum = MakePanelList(QStringLiteral("cmbKurikulum"), this);
    AddChoice(QStringLiteral("Kurikulum"), cmbKurikulum);
    cmbSort = MakePanelList(QStringLiteral("cmbSort"), this);
    AddChoice(QStringLiteral("Sorting"), cmbSort);
    cmbPilihan = MakePanelList(QStringLiteral("cmbPilihan"), this);
    AddChoice(QStringLiteral("Jenis Report"), cmbPilihan);
    plat::connectGuarded(cmbJurusan, &QComboBox::activated, this, &TfrmReportJadwal::cmbJurusanClick);
    plat::connectGuarded(cmbDaftarKelas, &QComboBox::activated, this, &TfrmReportJadwal::cmbDaftarKelasClick);
}

// The signal activated is not sent when a list is filled by code, so both handlers are called by
// hand: the programme's once its list is ready, to load the curricula, and the class list's after
// the year and lecture kind lists are filled, to select the period.
void TfrmReportJadwal::FillChoices()
{
    FillProgdiComboAll(cmbJurusan);
    cmbJurusan->setDisplayColumn(2);
    cmbJurusanClick();
    FillClassComboAll2(cmbDaftarKelas);
    cmbDaftarKelas->setDisplayColumn(1);
    cmbSemester->setDisplayColumn(1);
    FillAcademicYearCombo(cmbThakad);
    FillLectureKinds(cmbPerkuliahan);
    cmbDaftarKelasClick();
    cmbPilihan->clear();
    // ShowTimetable tests for position 1, "Tanpa Syarat", so the order of these two entries
    // matters.
    cmbPilihan->addItems({QStringLiteral("Dengan Syarat"), QStringLiteral("Tanpa Syarat")});
    cmbPilihan->setCurrentIndex(0);
    cmbSort->clear();
    cmbSort->addItems({QStringLiteral("Matakuliah - Kelas"), QStringLiteral("Hari - Jam - Matakuliah"),
                       QStringLiteral("Semester - Matakuliah - Kelas")});
    cmbSort->setCurrentIndex(0);
}

// Loads the curricula that occur among the chosen programme's courses, the highest value first.
// distinct is needed because many courses share one curriculum.
void TfrmReportJadwal::cmbJurusanClick()
{
    // The programme key is bound, not pasted into the statement.
    FillComboFromSql(cmbKurikulum,
                     QStringLiteral("select distinct f_kurikulum from tbl_matakuliah where f_progdi_id = cint4(:progdi_id) "
                                    "order by f_kurikulum desc"),
                     {{QStringLiteral("progdi_id"), cmbJurusan->chosenKey()}});
}

// Reads all choices at the time of the call. Report type and sort order change the statement text,
// while the other choices are passed as bound values.
void TfrmReportJadwal::ShowTimetable()
{
    frPreview1->setToolbarVisible(false);
    const bool withoutPrereq = cmbPilihan->currentIndex() == 1;
    const AcademicPeriod period = m_period.period();
    // An empty sort list gives index -1, which qMax turns into 0, the order by course and class.
    // Index 1 gives the order by day and hour.
    const QString sql = reportjadwal::kHead + (withoutPrereq ? reportjadwal::kSecondCount : QString())
                        + reportjadwal::kTail + reportjadwal::kOrders.value(qMax(0, cmbSort->currentIndex()));
    // The two report types have their own layouts but share one snapshot name. The programme,
    // class list and semester are bound by key, the curriculum by its displayed text.
    PrepareReport(withoutPrereq ? QStringLiteral("rptDaftarJadwal1.frf") : QStringLiteral("rptDaftarJadwal.frf"),
                  QStringLiteral("rptDaftarJadwal.cds"), sql,
                  {{QStringLiteral("progdi_id"), m_period.cmbJurusan->chosenKey()},
                   {QStringLiteral("thakad"), period.thakad},
                   {QStringLiteral("daftarkelas_id"), m_period.cmbDaftarKelas->chosenKey()},
                   {QStringLiteral("semester"), m_period.cmbSemester->chosenKey()},
                   {QStringLiteral("perkuliahan"), period.perkuliahan},
                   {QStringLiteral("kurikulum"), cmbKurikulum->currentText()}});
    frReport1->setVariable(QStringLiteral("tanggal"), PrintedAtText());
    frReport1->setVariable(QStringLiteral("jurusan"), cmbJurusan->columnText(2));
    frReport1->setVariable(QStringLiteral("kurikulum"), cmbKurikulum->currentText());
    // Printed wording comes from the display columns, unlike the keys bound above.
    frReport1->setVariable(QStringLiteral("thakad"), cmbThakad->currentText() + QLatin1Char(' ') + cmbSemester->columnText(1)
                                                         + QLatin1Char(' ') + cmbPerkuliahan->currentText());
    frReport1->setVariable(QStringLiteral("program"), cmbDaftarKelas->columnText(1));
    ShowReport();
}
