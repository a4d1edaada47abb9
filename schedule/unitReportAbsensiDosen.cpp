/*
 * Prints the lecturers' attendance per class schedule for a programme, class list and period. The
 * choices are made and held by the shared m_period helper; the window's own combo pointers are
 * second names for the same widgets. ShowLecturerRecap takes the helper's parameters, adds the
 * month and hands them to one statement that does all the counting on the server.
 */
#include "schedule/unitReportAbsensiDosen.h"

#include "core/academicperiod.h"
#include "core/session.h"
#include "platform/columncombo.h"
#include "platform/guard.h"
#include "platform/report.h"

#include <QComboBox>

TfrmReportAbsensiDosen *frmReportAbsensiDosen = nullptr;

namespace reportabsensidosen {
// The third argument of fn_jumlahhadirdosen selects what is counted: 0 present, 1 sick, 2 excused,
// 3 absent. Schedules that belong to a joint host are left out by the null test on
// f_jadwalgabungan_id, so a joint class is listed through its host and not once more for each
// member.
const QString kRecap = QStringLiteral(
    " select a.f_nama, b.f_kodemk, b.f_namamk, b.f_kelas,  fn_jumlahhadirdosen(a.f_dosen_id, b.f_jadwal_id, 0, "
    "cint2(:bulan) ) as hadir,  fn_jumlahhadirdosen(a.f_dosen_id, b.f_jadwal_id, 1, cint2(:bulan) ) as sakit,  "
    "fn_jumlahhadirdosen(a.f_dosen_id, b.f_jadwal_id, 2, cint2(:bulan) ) as izin,  fn_jumlahhadirdosen(a.f_dosen_id, "
    "b.f_jadwal_id, 3, cint2(:bulan) ) as mankir  from v_jadwaldosen a join v_jadwal b  on a.f_jadwal_id = b.f_jadwal_id "
    " and b.f_progdi_id = :progdi_id   and b.f_daftarkelas_id = :daftarkelas_id   and b.f_jadwalgabungan_id is null  and "
    "f_thakad = :thakad  and f_semester = :semester  and f_perkuliahan = :perkuliahan  order by a.f_nama");
}

TfrmReportAbsensiDosen::TfrmReportAbsensiDosen(QWidget *parent)
    : TReportWindow(parent), m_instance(frmReportAbsensiDosen, this)
{
    setObjectName(QStringLiteral("frmReportAbsensiDosen"));
    setWindowTitle(QStringLiteral("Rekapitulasi Absensi Dosen"));
    // The helper creates the combos, and the lambda places each one on this window's panel. The
    // pointers below can be copied only after this call.
    m_period.Make(this, [this](const QString &c, QWidget *w) { AddChoice(c, w); }, true, QStringLiteral("Jurusan"));
    cmbJurusan = m_period.cmbJurusan;
    cmbDaftarKelas = m_period.cmbDaftarKelas;
    cmbThakad = m_period.cmbThakad;
    cmbSemester = m_period.cmbSemester;
    cmbPerkuliahan = m_period.cmbPerkuliahan;
    plat::connectGuarded(cmbDaftarKelas, &QComboBox::activated, this, &TfrmReportAbsensiDosen::cmbDaftarKelasClick);
}

// The handler is called by hand because activated is sent only for a choice made by the user, not
// for filling a list.
void TfrmReportAbsensiDosen::FillChoices()
{
    m_period.FillForUser();
    cmbDaftarKelasClick();
}

void TfrmReportAbsensiDosen::ShowLecturerRecap()
{
    // The helper's list has to supply every named value of the statement except bulan, which is
    // added here.
    SqlParamList params = m_period.Params();
    params.emplace_back(QStringLiteral("bulan"), 0);  // the whole period
    PrepareReport(QStringLiteral("rptKehadiranDosen.frf"), QStringLiteral("rptKehadiranDosen.cds"),
                  reportabsensidosen::kRecap, params);
    frReport1->setVariable(QStringLiteral("address"), gReportAddress);
    frReport1->setVariable(QStringLiteral("universitas"), gUniversityName.toUpper());
    frReport1->setVariable(QStringLiteral("tanggal"), PrintedAtText());
    frReport1->setVariable(QStringLiteral("thakad"), cmbThakad->currentText() + QLatin1Char('-') + cmbSemester->columnText(1)
                                                         + QLatin1Char('-') + cmbPerkuliahan->currentText());
    frReport1->setVariable(QStringLiteral("jurusan"), cmbJurusan->columnText(2));
    frReport1->setVariable(QStringLiteral("program"), cmbDaftarKelas->columnText(1));
    frReport1->setVariable(QStringLiteral("bulan"), QStringLiteral("SEMUA"));
    ShowReport();
}
