/*
 * Prints a recap of a programme's classes with participants and exam date, time and rooms. The
 * base window supplies the programme, class list and period choices, and this class adds the exam
 * kind. Browsing prepares the report from the query, then sets the heading variables from the same
 * lists, then shows it.
 */
#include "exams/unitReportRekapPesertaUjian.h"

#include "core/fillers.h"
#include "core/formats.h"
#include "core/headerpanel.h"
#include "core/helpers.h"
#include "exams/examlists.h"
#include "platform/columncombo.h"
#include "platform/guard.h"
#include "platform/report.h"

#include <QComboBox>

TfrmReportRekapPesertaUjian *frmReportRekapPesertaUjian = nullptr;

namespace {
// Reads from the classes and asks a server function for each exam value, so no join to the exam
// slots can drop a class. Classes with f_jadwalgabungan_id set are left out.
const QString kExamRecap = QStringLiteral(
    " select f_namamk , f_kelas, fn_pesertajadwal(f_jadwal_id),  fn_jadwalujian_tanggal(f_jadwal_id, "
    "cint2(:jenisujian))  as hari ,  fn_jadwalujian_jam(f_jadwal_id, cint2(:jenisujian))  as jam ,  "
    "fn_jadwalujian_ruang(f_jadwal_id, cint2(:jenisujian))  as ruang   from v_jadwal where  f_progdi_id = :progdi_id "
    "  and f_daftarkelas_id   = :daftarkelas_id   and f_jadwalgabungan_id is null  and f_thakad = :thakad  and "
    "f_semester = :semester  and f_perkuliahan = :perkuliahan  order by f_namamk");
}

TfrmReportRekapPesertaUjian::TfrmReportRekapPesertaUjian(QWidget *parent)
    : TExamReportWindow(parent), m_instance(frmReportRekapPesertaUjian, this)
{
    setObjectName(QStringLiteral("frmReportRekapPesertaUjian"));
    setWindowTitle(QStringLiteral("Rekapitulasi Peserta Ujian"));
    cmbJenisUjian = MakePanelList(QStringLiteral("cmbJenisUjian"), this);
    AddChoice(QStringLiteral("Ujian"), cmbJenisUjian);
}

// The first exam kind is selected at once, so a browse without touching the list sends code 1 and
// not 0.
void TfrmReportRekapPesertaUjian::FillChoices()
{
    FillPeriodChoices();
    FillExamKinds(cmbJenisUjian);
    cmbJenisUjian->setCurrentIndex(0);
}

void TfrmReportRekapPesertaUjian::btnBrowseClick()
{
    // Lecture kind and exam kind are sent as list position plus one, so the second entry sends 2;
    // both lists must stay in code order.
    PrepareReport(QStringLiteral("rptRekapitulasiPesertaUjian.frf"), QStringLiteral("rptRekapitulasiPesertaUjian.cds"),
                  kExamRecap,
                  {{QStringLiteral("progdi_id"), cmbJurusan->chosenKey()},
                   {QStringLiteral("daftarkelas_id"), cmbDaftarKelas->chosenKey()},
                   {QStringLiteral("semester"), cmbSemester->chosenKey()},
                   {QStringLiteral("thakad"), cmbThakad->currentText()},
                   {QStringLiteral("perkuliahan"), cmbPerkuliahan->currentIndex() + 1},
                   {QStringLiteral("jenisujian"), cmbJenisUjian->currentIndex() + 1}});
    const QString jenis = cmbJenisUjian->currentText();
    frReport1->setVariable(QStringLiteral("tanggal"), fmt::FormatDateTime(QStringLiteral("DD MMM YYYY HH:mm"), ServerNow()));
    // Reads like "GANJIL - Reguler - TAHUN 2023/2024", with only the semester put in capitals.
    frReport1->setVariable(QStringLiteral("periode"), cmbSemester->columnText(1).toUpper() + QStringLiteral(" - ")
                                                          + cmbPerkuliahan->currentText() + QStringLiteral(" - TAHUN ")
                                                          + cmbThakad->currentText());
    frReport1->setVariable(QStringLiteral("jurusan"), cmbJurusan->columnText(2).toUpper());
    // Cuts the first two characters off the entry, so "2-UAS" would print as "UAS"; the rest keeps
    // its case.
    frReport1->setVariable(QStringLiteral("ujian"), jenis.mid(2));
    frReport1->setVariable(QStringLiteral("program"), cmbDaftarKelas->columnText(1).toUpper());
    ShowReport();
}
