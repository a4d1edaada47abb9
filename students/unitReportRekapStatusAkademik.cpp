/*
 * Prints, for one programme and class list, how many students of each intake year had a chosen
 * academic status in a chosen period. The period consists of academic year, semester and kind of
 * lectures, whose fields come from the base window. FillChoices() loads the lists, and ShowRecap()
 * hands the selection to the query and repeats it in the heading.
 */
#include "students/unitReportRekapStatusAkademik.h"

#include "core/fillers.h"
#include "platform/columncombo.h"
#include "platform/report.h"

#include <QComboBox>

TfrmReportRekapStatusAkademik *frmReportRekapStatusAkademik = nullptr;

namespace {
// Column 0 supplies the query parameter and column 2 the displayed name, so the order of the
// columns must stay.
const QString kStatusRecapProgrammes = QStringLiteral(
    "select f_progdi_id, f_kodeprogdi, f_namaprogdi from tbl_progdi where f_progdi_id <> 0 order by f_urutanprogdi");
// Ordered by cohort so that the print is the same every time.
const QString kRecap = QStringLiteral(
    "select distinct m.f_angkatan, count(*) as mhsaktif from tbl_mahasiswa m where m.f_progdi_id = :progdi_id  and "
    "fn_statusmahasiswa_kode(f_mahasiswa_id,7 , :thakad, cint2(:semester), cint2(:perkuliahan) ) = :statusaktif  and "
    "f_daftarkelas_id = :daftarkelas_id   group by m.f_angkatan order by m.f_angkatan ");
} // namespace

TfrmReportRekapStatusAkademik::TfrmReportRekapStatusAkademik(QWidget *parent)
    : TStudentReportWindow(parent), m_instance(frmReportRekapStatusAkademik, this)
{
    setObjectName(QStringLiteral("frmReportRekapStatusAkademik"));
    setWindowTitle(QStringLiteral("Rekapitulasi Registrasi Akademik Per Semester"));
    cmbJurusan = AddColumnChoice(QStringLiteral("cmbJurusan"), QStringLiteral("Jurusan"), 220);
    AddClassListChoice(QStringLiteral("Program Perkuliahan"));
    cmbStatusAkademik = AddListChoice(QStringLiteral("cmbStatusAkademik"), QStringLiteral("Status Akademik"));
    AddPeriodChoices(QStringLiteral("Periode"));
}

void TfrmReportRekapStatusAkademik::FillChoices()
{
    FillColumnCombo3(cmbJurusan, kStatusRecapProgrammes);
    cmbJurusan->setDisplayColumn(2);
    FillClassListChoice();
    FillAcademicStatus(cmbStatusAkademik);
    cmbStatusAkademik->setCurrentIndex(0);
    FillAcademicYearCombo(cmbThakad);
    FillLectureKinds(cmbPerkuliahan);
    // Runs the class-list handler once, as if the user had picked an entry, after the lists above
    // are filled.
    cmbDaftarKelasClick();
}

// The query works out each student's status for the given period through fn_statusmahasiswa_kode
// instead of reading it from the student record, so the counts follow the period chosen. Grouping
// gives one row for each intake year that has at least one match; years without any do not appear.
void TfrmReportRekapStatusAkademik::ShowRecap()
{
    PrepareReport(QStringLiteral("rptRekapMhsAktif.frf"), QStringLiteral("rptRekapMhsAktif.cds"), kRecap,
                  {{QStringLiteral("progdi_id"), cmbJurusan->columnText(0)},
                   {QStringLiteral("thakad"), cmbThakad->currentText()},
                   {QStringLiteral("semester"), cmbSemester->chosenKey()},
                   {QStringLiteral("perkuliahan"), cmbPerkuliahan->currentIndex() + 1},
                   {QStringLiteral("statusaktif"), cmbStatusAkademik->currentIndex()},
                   {QStringLiteral("daftarkelas_id"), cmbDaftarKelas->chosenKey()}});
    SetRegistrationVariables(QStringLiteral("status"), cmbStatusAkademik);
    // Year, semester name and kind of lectures are joined by spaces into one heading text, which
    // shares only its name with the query parameter thakad, the year alone.
    frReport1->setVariable(QStringLiteral("thakad"), cmbThakad->currentText() + QLatin1Char(' ')
                                                         + cmbSemester->columnText(1) + QLatin1Char(' ')
                                                         + cmbPerkuliahan->currentText());
    frReport1->setVariable(QStringLiteral("jurusan"), CodeAndName(cmbJurusan));
    ShowReport();
}
