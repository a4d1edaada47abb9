/*
 * Prints applicant lists for one intake, programme and class list: the form buyers with their
 * payment, and the attendance list of the admission test. Each window adds its choices in the
 * constructor, fills them in FillChoices and, on printing, joins a fixed select with the
 * conditions and parameters built by TAdmissionReportWindow. A condition and its parameter come
 * from separate calls, so both must be asked for with the same arguments. PrepareReport runs
 * first, then the report variables are set, then ShowReport.
 */
#include "admissions/admissionapplicantlists.h"

#include "admissions/currentintake.h"
#include "core/fillers.h"
#include "platform/columncombo.h"
#include "platform/guard.h"
#include "platform/report.h"

#include <QComboBox>
#include <QPushButton>

// Starts null; the constructor hands it, with the window itself, to m_instance.
TfrmReportPembeliFormulir *frmReportPembeliFormulir = nullptr;
TfrmReportDaftarHadirPMB *frmReportDaftarHadirPMB = nullptr;

namespace admissionapplicantlists {
// The column lunas is the form price when the payment status is 1 and 0 otherwise: a price of
// 200000 counts as 200000 when settled and as 0 when not. The text ends inside its where clause,
// so more conditions can follow with a leading "and".
const QString kBuyers = QStringLiteral(
    " select a.f_nomorformulir,a.f_nomorujian,  a.f_nama, fn_jk(a.f_jeniskelamin) as f_jk,   "
    "fn_namaprogdi_jenjang_singkat(a.f_progdi_id) as f_singkatanprogdi, to_char(a.f_tglbeliformulir, 'DD/MM/YYYY') "
    "as f_tglbeliformulir, f_hargabeli,  f_statuslunasformulir, f_tanggallunasformulir , f_semestermasuk , f_hp,  "
    "case when  f_statuslunasformulir = 1 then   f_hargabeli else 0 end as lunas  from tbl_camaru a where   "
    "a.f_angkatan = :angkatan and a.f_progdi_id = :progdi_id  and a.f_daftarkelas_id = :daftarkelas_id  and "
    "a.f_semestermasuk = :semestermasuk ");
// The wave is a fixed condition here, so PrintReport asks for the shared filters without their
// wave part.
const QString kAttendance = QStringLiteral(
    " select a.f_nomorujian, a.f_nomorformulir, a.f_hp, a.f_nama, fn_namapt(a.f_asalpts_id) as fn_namapt, "
    "'Semua' as f_tgltest from tbl_camaru a where a.f_angkatan = :angkatan and a.f_progdi_id = :progdi_id  and "
    "a.f_gelombang = :gelombang  and a.f_daftarkelas_id = :daftarkelas_id ");
} // namespace admissionapplicantlists

// ---- form buyers

TfrmReportPembeliFormulir::TfrmReportPembeliFormulir(QWidget *parent)
    : TAdmissionReportWindow(parent), m_instance(frmReportPembeliFormulir, this)
{
    setObjectName(QStringLiteral("frmReportPembeliFormulir"));
    setWindowTitle(QStringLiteral("Laporan Pembeli Formulir Pendaftaran"));
    AddProgrammeChoice();
    AddClassListChoice();
    AddYearChoice();
    AddSemesterEntryChoice();
    AddPaymentStatusChoice();
    // True puts "Seluruhnya" ahead of waves 1 to 4; choosing it drops the wave condition.
    AddWaveChoice(true);
    AddPathFilter(true);
    Button1 = new QPushButton(QStringLiteral("Cetak Absen Ujian"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    AddChoice({}, Button1);
    plat::connectGuarded(Button1, &QPushButton::clicked, this, &TfrmReportPembeliFormulir::Button1Click);
}

void TfrmReportPembeliFormulir::FillChoices()
{
    // The base call fills the year list, so it has to run before the search below.
    TAdmissionReportWindow::FillChoices();
    // The current intake, or nothing when the year list lacks it.
    QString year;
    QueryScalar(QStringLiteral("select f_angkatan from tbl_angkatanpmb"), year);
    // findText gives -1 for a year that is not listed, and index -1 leaves the combo without a
    // selection.
    cmbAngkatan->setCurrentIndex(cmbAngkatan->findText(year.trimmed()));
}

// Both reports take the same rows and the same snapshot name; attendance changes only the layout
// and the order, by test number instead of form number.
void TfrmReportPembeliFormulir::PrintReport(bool attendance)
{
    // Without an intake there is no year to list or print.
    if (IntakeMissing(cmbAngkatan))
        return;
    // Column 0 of a column combo is the id. The semester is the list position plus one, so the
    // first entry binds 1 and the second 2.
    SqlParamList params{{QStringLiteral("angkatan"), cmbAngkatan->currentText()},
                        {QStringLiteral("progdi_id"), cmbFakultas->columnText(0)},
                        {QStringLiteral("daftarkelas_id"), cmbDaftarKelas->columnText(0)},
                        {QStringLiteral("semestermasuk"), cmbSemesterMasuk->currentIndex() + 1}};
    AddApplicantFilterParams(params, true);
    PrepareReport(attendance ? QStringLiteral("rptDaftarUjianPMB.frf") : QStringLiteral("rptDaftarPembeliFormulir.frf"),
                  QStringLiteral("rptDaftarPembeliFormulir.cds"),
                  admissionapplicantlists::kBuyers + ApplicantFilterSql(true)
                      + (attendance ? QStringLiteral(" order by a.f_nomorujian") : QStringLiteral(" order by a.f_nomorformulir")),
                  params);
    SetListVariables();
    SetVariable(QStringLiteral("semester"), cmbSemesterMasuk->currentText());
    SetVariable(QStringLiteral("gelombang"), cmbGelombang->currentText());
    SetVariable(QStringLiteral("jalurmasuk"), PathText());
    ShowReport();
}

// ---- test attendance

TfrmReportDaftarHadirPMB::TfrmReportDaftarHadirPMB(QWidget *parent)
    : TAdmissionReportWindow(parent), m_instance(frmReportDaftarHadirPMB, this)
{
    setObjectName(QStringLiteral("frmReportDaftarHadirPMB"));
    setWindowTitle(QStringLiteral("Laporan Daftar Hadir  Ujian PMB"));
    AddProgrammeChoice();
    AddClassListChoice();
    AddYearChoice();
    // The title reaches only the heading variable judul; both titles list the same rows.
    cmbJudul = AddListChoice(QStringLiteral("cmbJudul"), QStringLiteral("Judul"));
    AddTestDateChoice();
    AddWaveChoice(false);
    AddPaymentStatusChoice();
    AddSemesterEntryChoice();
    AddPathFilter(false);
}

void TfrmReportDaftarHadirPMB::FillChoices()
{
    TAdmissionReportWindow::FillChoices();
    cmbJudul->addItems({QStringLiteral("Daftar Hadir Peserta Ujian Masuk"),
                        QStringLiteral("Tanda Terima Pengambilan Hasil Ujian Masuk")});
    cmbJudul->setCurrentIndex(0);
}

void TfrmReportDaftarHadirPMB::PrintReport()
{
    SqlParamList params = IntakeParams();
    params.push_back({QStringLiteral("progdi_id"), cmbFakultas->columnText(0)});
    params.push_back({QStringLiteral("gelombang"), cmbGelombang->currentText()});
    params.push_back({QStringLiteral("semestermasuk"), cmbSemesterMasuk->currentIndex() + 1});
    AddApplicantFilterParams(params, false);
    QString sql = admissionapplicantlists::kAttendance;
    // The same tick decides in IntakeParams whether tgltest is bound, so the condition and its
    // parameter appear together.
    if (TestDateTicked())
        sql += QStringLiteral(" and to_char(a.f_tgltest,'DD/MM/YYYY') = :tgltest ");
    sql += QStringLiteral(" and a.f_semestermasuk = :semestermasuk ") + ApplicantFilterSql(false)
           + QStringLiteral(" order by a.f_nomorformulir");
    PrepareReport(QStringLiteral("rptDaftarHadirPMB.frf"), QStringLiteral("rptDaftarHadirPMB.cds"), sql, params);
    SetListVariables();
    SetVariable(QStringLiteral("judul"), cmbJudul->currentText().toUpper());
    SetVariable(QStringLiteral("gelombang"), cmbGelombang->currentText());
    // Blank when no test date is ticked.
    SetVariable(QStringLiteral("tgltest"), TestDateText(QStringLiteral("DD MMM YYYY"), QString()));
    SetVariable(QStringLiteral("jalurmasuk"), PathText());
    ShowReport();
}
