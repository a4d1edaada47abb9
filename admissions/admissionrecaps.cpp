/*
 * Prints counts of applicants or students per programme or per faculty for one intake and class
 * list. Each window describes its table, grouping and counts in an AdmissionRecap, lets
 * AdmissionRecapSql turn that into a query and binds it with IntakeParams. The windows differ
 * mainly in that description, in the report layout and in the variables they set between
 * PrepareReport and ShowReport.
 */
#include "admissions/admissionrecaps.h"

#include "platform/report.h"

#include <QComboBox>

// This pointer and those below start null; each constructor hands its own one, with the window, to
// m_instance.
TfrmReportRekapPembeliFormulir *frmReportRekapPembeliFormulir = nullptr;
TfrmReportRekapCamaruFakultas *frmReportRekapCamaruFakultas = nullptr;
TfrmReportRekapCamaruJurusan *frmReportRekapCamaruJurusan = nullptr;
TfrmReportRekapCamaruPerJurusan *frmReportRekapCamaruPerJurusan = nullptr;
TfrmReportRekapCamaruPerFakultas *frmReportRekapCamaruPerFakultas = nullptr;
TfrmReportRekapMhsBaruPerJurusan *frmReportRekapMhsBaruPerJurusan = nullptr;
TfrmReportRekapMhsBaruPerFakultas *frmReportRekapMhsBaruPerFakultas = nullptr;

namespace admissionrecaps {
// Every recap window: its name and caption, the class list and intake choices.
void SetUp(TAdmissionReportWindow *form, const char *name, const char *caption)
{
    // Only the name and caption are set here; each constructor adds its own choices afterwards.
    // QLatin1String reads one byte per character, so both texts should stay within plain ASCII.
    form->setObjectName(QLatin1String(name));
    form->setWindowTitle(QLatin1String(caption));
}
} // namespace admissionrecaps

// ---- form buyers

TfrmReportRekapPembeliFormulir::TfrmReportRekapPembeliFormulir(QWidget *parent)
    : TAdmissionReportWindow(parent), m_instance(frmReportRekapPembeliFormulir, this)
{
    admissionrecaps::SetUp(this, "frmReportRekapPembeliFormulir", "Laporan Rekapitulasi Pembeli Formulir Pendaftaran");
    AddClassListChoice();
    AddYearChoice();
    cmbFilter = AddListChoice(QStringLiteral("cmbFilter"), QStringLiteral("Berdasarkan"));
}

void TfrmReportRekapPembeliFormulir::FillChoices()
{
    TAdmissionReportWindow::FillChoices();
    // PrintReport tests the position, not the text: 0 must remain the programme entry.
    cmbFilter->addItems({QStringLiteral("Jurusan"), QStringLiteral("Fakultas")});
    cmbFilter->setCurrentIndex(0);
}

void TfrmReportRekapPembeliFormulir::PrintReport()
{
    // For "Fakultas" the description keeps its default values; only "Jurusan" changes the level
    // and the name column.
    AdmissionRecap recap;
    if (cmbFilter->currentIndex() == 0) {
        recap.level = AdmissionRecap::PerProgramme;
        // Replaces the default name column, so a programme Fisika at level S1 is listed as "Fisika
        // - S1". The programme query has no group by, which lets the expression use any column of
        // v_progdi.
        recap.name = QStringLiteral("( f_namaprogdi || ' - ' || f_kodejenjang )");
    }
    PrepareReport(QStringLiteral("rptDaftarRekapPembeliFormulir.frf"), QStringLiteral("rptDaftarRekapPembeliFormulir.cds"),
                  AdmissionRecapSql(recap), IntakeParams());
    // The first flag prints the intake year alone, such as 2024, and the second adds the address
    // and university heading.
    SetRecapVariables(true, true);
    // Prints JURUSAN or FAKULTAS, the grouping that was chosen.
    SetVariable(QStringLiteral("judul"), cmbFilter->currentText().toUpper());
    ShowReport();
}

// ---- test participants

TfrmReportRekapCamaruFakultas::TfrmReportRekapCamaruFakultas(QWidget *parent)
    : TAdmissionReportWindow(parent), m_instance(frmReportRekapCamaruFakultas, this)
{
    admissionrecaps::SetUp(this, "frmReportRekapCamaruFakultas", "Rekapitulasi Camaru Per Fakultas");
    AddClassListChoice();
    AddYearChoice();
    AddTestDateChoice();
}

// The tick is read twice: here to add the date condition to every count, and in IntakeParams to
// bind tgltest. Both must agree, or the query and its parameters no longer match.
void TfrmReportRekapCamaruFakultas::PrintReport()
{
    PrepareReport(QStringLiteral("rptRekapPMBFakultas.frf"), QStringLiteral("rptRekapPMBFakultas.cds"),
                  AdmissionRecapSql({.level = AdmissionRecap::PerFaculty, .testDate = TestDateTicked()}),
                  IntakeParams());
    // False prints the academic year as a pair, such as 2024/2025.
    SetRecapVariables(false, true);
    // Prints "Semua" when no date is ticked, matching a query without a date condition.
    SetVariable(QStringLiteral("tgltest"), TestDateText(QStringLiteral("DD MMMM YYYY"), QStringLiteral("Semua")));
    ShowReport();
}

TfrmReportRekapCamaruJurusan::TfrmReportRekapCamaruJurusan(QWidget *parent)
    : TAdmissionReportWindow(parent), m_instance(frmReportRekapCamaruJurusan, this)
{
    admissionrecaps::SetUp(this, "frmReportRekapCamaruJurusan", "Rekapitulasi Camaru Per Jurusan");
    AddClassListChoice();
    AddYearChoice();
    AddTestDateChoice();
}

// Same steps as the faculty recap above, but with one row per programme and its own layout and
// snapshot.
void TfrmReportRekapCamaruJurusan::PrintReport()
{
    PrepareReport(QStringLiteral("rptRekapPMBJurusan.frf"), QStringLiteral("rptRekapPMBJurusan.cds"),
                  AdmissionRecapSql({.level = AdmissionRecap::PerProgramme, .testDate = TestDateTicked()}),
                  IntakeParams());
    SetRecapVariables(false, true);
    SetVariable(QStringLiteral("tgltest"), TestDateText(QStringLiteral("DD MMMM YYYY"), QStringLiteral("Semua")));
    ShowReport();
}

// ---- applicants and new students

TfrmReportRekapCamaruPerJurusan::TfrmReportRekapCamaruPerJurusan(QWidget *parent)
    : TAdmissionReportWindow(parent), m_instance(frmReportRekapCamaruPerJurusan, this)
{
    admissionrecaps::SetUp(this, "frmReportRekapCamaruPerJurusan", "Rekapitulasi Camaru Per Jurusan");
    AddClassListChoice();
    AddYearChoice();
}

// The window has no test date choice, so TestDateTicked is false and IntakeParams binds just the
// year and class list. The level code adds the column f_kodejenjang, which works at programme
// level because that query is not grouped.
void TfrmReportRekapCamaruPerJurusan::PrintReport()
{
    PrepareReport(QStringLiteral("rptRekapMhsBaruJurusan.frf"), QStringLiteral("rptRekapMhsBaruJurusan.cds"),
                  AdmissionRecapSql({.level = AdmissionRecap::PerProgramme, .withLevelCode = true}), IntakeParams());
    // The second false leaves out address and universitas.
    SetRecapVariables(false, false);
    ShowReport();
}

TfrmReportRekapCamaruPerFakultas::TfrmReportRekapCamaruPerFakultas(QWidget *parent)
    : TAdmissionReportWindow(parent), m_instance(frmReportRekapCamaruPerFakultas, this)
{
    admissionrecaps::SetUp(this, "frmReportRekapCamaruPerFakultas", "Rekapitulasi Camaru Per Fakultas");
    AddClassListChoice();
    AddYearChoice();
}

// No level code here: the faculty query groups its rows, and f_kodejenjang is not among the
// grouped columns.
void TfrmReportRekapCamaruPerFakultas::PrintReport()
{
    PrepareReport(QStringLiteral("rptRekapMhsBaruFakultas.frf"), QStringLiteral("rptRekapMhsBaruFakultas.cds"),
                  AdmissionRecapSql({.level = AdmissionRecap::PerFaculty}), IntakeParams());
    SetRecapVariables(false, false);
    ShowReport();
}

TfrmReportRekapMhsBaruPerJurusan::TfrmReportRekapMhsBaruPerJurusan(QWidget *parent)
    : TAdmissionReportWindow(parent), m_instance(frmReportRekapMhsBaruPerJurusan, this)
{
    admissionrecaps::SetUp(this, "frmReportRekapMhsBaruPerJurusan", "Rekapitulasi Mahasiswa Baru Per Jurusan");
    AddClassListChoice();
    AddYearChoice();
}

// Setting students counts rows of tbl_mahasiswa instead of tbl_camaru. The columns keep the same
// names and order as in the applicant recap, so the shared snapshot has one shape for both
// layouts.
void TfrmReportRekapMhsBaruPerJurusan::PrintReport()
{
    // The same snapshot file as the applicant recap per programme.
    PrepareReport(QStringLiteral("rptRekapMhsBaruJurusan1.frf"), QStringLiteral("rptRekapMhsBaruJurusan.cds"),
                  AdmissionRecapSql({.level = AdmissionRecap::PerProgramme, .students = true, .withLevelCode = true}),
                  IntakeParams());
    SetRecapVariables(false, false);
    ShowReport();
}

TfrmReportRekapMhsBaruPerFakultas::TfrmReportRekapMhsBaruPerFakultas(QWidget *parent)
    : TAdmissionReportWindow(parent), m_instance(frmReportRekapMhsBaruPerFakultas, this)
{
    admissionrecaps::SetUp(this, "frmReportRekapMhsBaruPerFakultas", "Rekapitulasi Mahasiswa Baru Per Fakultas");
    AddClassListChoice();
    AddYearChoice();
}

// Funnel replaces the counts by sex with pendaftar, lulus and daftarulang. All three count
// applicants of the same intake and class list.
void TfrmReportRekapMhsBaruPerFakultas::PrintReport()
{
    PrepareReport(QStringLiteral("rptRekapMhsBaru.frf"), QStringLiteral("rptRekapMhsBaru.cds"),
                  AdmissionRecapSql({.level = AdmissionRecap::PerFaculty, .counts = AdmissionRecap::Funnel}),
                  IntakeParams());
    // Set one by one because this layout gets the year under the name angkatan, where
    // SetRecapVariables would use thakad.
    SetVariable(QStringLiteral("program"), ProgramText());
    SetVariable(QStringLiteral("angkatan"), AcademicYearText());
    SetVariable(QStringLiteral("tanggal"), PrintedAtText());
    ShowReport();
}
