/*
 * Prints three admission reports for one faculty, class list and intake year: score components,
 * result letters with envelopes, and the accepted or rejected applicants. Each window adds its
 * choices in the constructor and on a button press turns them into SQL and bound parameters in
 * PrintReport. The order there matters: PrepareReport with the query, then SetVariable for the
 * texts around the rows, then ShowReport. The two result windows share kResults and differ in the
 * wording and conditions they put into it.
 */
#include "admissions/admissionresults.h"

#include "core/fillers.h"
#include "core/formats.h"
#include "core/session.h"
#include "platform/columncombo.h"
#include "platform/dataset.h"
#include "platform/guard.h"
#include "platform/report.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

TfrmReportKomponenNilaiPMB *frmReportKomponenNilaiPMB = nullptr;
TfrmReportPemberitahuanLulus *frmReportPemberitahuanLulus = nullptr;
TfrmReportDaftarLTLCamaru *frmReportDaftarLTLCamaru = nullptr;

namespace admissionresults {
// The joins are inner, so an applicant with no row in v_rekapnilaicamaru drops out. %1 touches
// "order by" with no blank between them, so a condition put there must end with one, as kTestDate
// does.
const QString kScores = QStringLiteral(
    "select a.f_nomorformulir, a.f_nama, b.f_singkatanprogdi, c.* from tbl_camaru a join tbl_progdi b on "
    "a.f_progdi_id = b.f_progdi_id and a.f_daftarkelas_id = :daftarkelas_id join v_rekapnilaicamaru c on "
    "c.f_camaru_id = a.f_camaru_id where a.f_angkatan = :angkatan and b.f_fakultas_id = :fakultas_id %1"
    "order by a.f_nomorformulir");
// %1 the pass wording, %2 further conditions.
const QString kResults = QStringLiteral(
    "select a.f_nomorformulir, a.f_nama, b.f_kodejenjang, b.f_namasingkat, b.f_namaprogdi, a.f_tgltest, %1 "
    "from tbl_camaru a join v_progdi b on a.f_progdi_id = b.f_progdi_id where a.f_angkatan = :angkatan and "
    "b.f_fakultas_id = :fakultas_id and a.f_daftarkelas_id = :daftarkelas_id %2order by a.f_nomorformulir");
// Compares the date as text, so :tgltest needs a two-digit day and month: 5 March 2024 has to
// arrive as 05/03/2024. Add this condition only when IntakeParams supplies :tgltest, which is why
// both users test TestDateTicked first.
const QString kTestDate = QStringLiteral("and to_char(a.f_tgltest,'DD/MM/YYYY') = :tgltest ");
} // namespace admissionresults

// ---- score components

TfrmReportKomponenNilaiPMB::TfrmReportKomponenNilaiPMB(QWidget *parent)
    : TAdmissionReportWindow(parent), m_instance(frmReportKomponenNilaiPMB, this)
{
    setObjectName(QStringLiteral("frmReportKomponenNilaiPMB"));
    setWindowTitle(QStringLiteral("Laporan Komponen Nilai PMB"));
    AddFacultyChoice();
    AddClassListChoice();
    AddYearChoice();
    AddTestDateChoice();
}

void TfrmReportKomponenNilaiPMB::PrintReport()
{
    SqlParamList params = IntakeParams();
    // IntakeParams covers the year, class list and test date; kScores also needs :fakultas_id,
    // taken from column 0 of the faculty list. Column 2 of the same list is what gets printed as
    // the faculty.
    params.push_back({QStringLiteral("fakultas_id"), cmbFakultas->columnText(0)});
    PrepareReport(QStringLiteral("rptDaftarNilai.frf"), QStringLiteral("rptDaftarNilai.cds"),
                  admissionresults::kScores.arg(TestDateTicked() ? admissionresults::kTestDate : QString()), params);
    SetVariable(QStringLiteral("program"), ProgramText());
    SetVariable(QStringLiteral("address"), gReportAddress);
    SetVariable(QStringLiteral("universitas"), gUniversityName.toUpper());
    SetVariable(QStringLiteral("angkatan"), AcademicYearText());
    SetVariable(QStringLiteral("fakultas"), cmbFakultas->columnText(2));
    SetVariable(QStringLiteral("tanggaltest"), TestDateText(QStringLiteral("DD MMMM YYYY"), QStringLiteral("Semua")));
    SetVariable(QStringLiteral("tanggal"), PrintedAtText());
    ShowReport();
}

// ---- acceptance letters

TfrmReportPemberitahuanLulus::TfrmReportPemberitahuanLulus(QWidget *parent)
    : TAdmissionReportWindow(parent), m_instance(frmReportPemberitahuanLulus, this)
{
    setObjectName(QStringLiteral("frmReportPemberitahuanLulus"));
    setWindowTitle(QStringLiteral("Laporan Pemberitahuan Kelulusan PMB"));
    AddFacultyChoice();
    AddClassListChoice();
    AddYearChoice();
    cmbPilihan = AddListChoice(QStringLiteral("cmbPilihan"), QStringLiteral("Pilihan"));
    edtTglDaftarUlang = new QDateEdit(QDate::currentDate(), this);
    edtTglDaftarUlang->setObjectName(QStringLiteral("edtTglDaftarUlang"));
    edtTglDaftarUlang->setCalendarPopup(true);
    edtTglDaftarUlang->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    AddChoice(QStringLiteral("Tgl Daftar Ulang"), edtTglDaftarUlang);
    edtPenanggungjawab = new QLineEdit(this);
    edtPenanggungjawab->setObjectName(QStringLiteral("edtPenanggungjawab"));
    edtPenanggungjawab->setReadOnly(true);
    edtPenanggungjawab->setMinimumWidth(180);
    AddChoice(QStringLiteral("Penanggungjawab Ujian"), edtPenanggungjawab);
    btnBrowse->setText(QStringLiteral("&Surat"));
    BitBtn1 = new QPushButton(QStringLiteral("&Amplop"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    AddChoice({}, BitBtn1);
    plat::connectGuarded(BitBtn1, &QPushButton::clicked, this, &TfrmReportPemberitahuanLulus::BitBtn1Click);
}

void TfrmReportPemberitahuanLulus::FillChoices()
{
    TAdmissionReportWindow::FillChoices();
    // PrintReport goes by the position of these items: 0 words everyone as passed, 1 takes the
    // rejected, anything else follows the stored result. A new item or another order has to be
    // matched there.
    cmbPilihan->addItems({QStringLiteral("Lulus Semua"), QStringLiteral("Yang Tidak Lulus "),
                          QStringLiteral("Sesuai Data Yang Ada")});
    cmbPilihan->setCurrentIndex(0);
    QString signer;
    // The field is read-only, so the signer printed on the letters is the one this query gives,
    // not one the operator types.
    QueryScalar(QStringLiteral("select fn_pejabat('camaru')"), signer);
    edtPenanggungjawab->setText(signer);
}

void TfrmReportPemberitahuanLulus::PrintReport(bool envelopes)
{
    // "Lulus Semua" is the operator's choice to send every listed applicant a pass letter.
    QString status = QStringLiteral("fn_statuslulus(a.f_statusterima) as f_statuslulus");
    QString only;
    if (cmbPilihan->currentIndex() == 0) {
        status = QStringLiteral("fn_statuslulus(1) as f_statuslulus");
    } else if (cmbPilihan->currentIndex() == 1) {
        status = QStringLiteral("fn_statuslulus(0) as f_statuslulus");
        // Here the rows are narrowed as well as the wording fixed; the other two choices add no
        // condition. A null f_statusterima does not equal 0 in SQL, so such an applicant is left
        // out.
        only = QStringLiteral("and a.f_statusterima = 0 ");
    }
    // Letters and envelopes run the same query with the same choices; only the .frf layout changes
    // with `envelopes`. There is no test-date box in this window, so the three parameters are
    // bound directly.
    PrepareReport(envelopes ? QStringLiteral("rptCetakSuratLulus1.frf") : QStringLiteral("rptCetakSuratLulus.frf"),
                  QStringLiteral("rptCetakSuratLulus.cds"), admissionresults::kResults.arg(status, only),
                  {{QStringLiteral("angkatan"), cmbAngkatan->currentText()},
                   {QStringLiteral("fakultas_id"), cmbFakultas->columnText(0)},
                   {QStringLiteral("daftarkelas_id"), cmbDaftarKelas->columnText(0)}});
    SetVariable(QStringLiteral("penandatangan"), edtPenanggungjawab->text());
    // QTime() is invalid, and QDateTime takes midnight for it when the date is valid; the pattern
    // prints the date alone.
    SetVariable(QStringLiteral("tgldaftarulang"),
                fmt::FormatDateTime(QStringLiteral("DD MMMM YYYY"), QDateTime(edtTglDaftarUlang->date(), QTime())));
    SetVariable(QStringLiteral("thakad"), AcademicYearText());
    ShowReport();
}

// ---- accepted or rejected

TfrmReportDaftarLTLCamaru::TfrmReportDaftarLTLCamaru(QWidget *parent)
    : TAdmissionReportWindow(parent), m_instance(frmReportDaftarLTLCamaru, this)
{
    setObjectName(QStringLiteral("frmReportDaftarLTLCamaru"));
    setWindowTitle(QStringLiteral("Laporan Daftar Camaru Diterima / Tidak Diterima"));
    AddFacultyChoice();
    AddClassListChoice();
    AddYearChoice();
    cmbPilihan = AddListChoice(QStringLiteral("cmbPilihan"), QStringLiteral("Pilihan"));
    AddTestDateChoice();
}

void TfrmReportDaftarLTLCamaru::FillChoices()
{
    TAdmissionReportWindow::FillChoices();
    cmbPilihan->addItems({QStringLiteral("Lulus"), QStringLiteral("Tidak Lulus")});
    cmbPilihan->setCurrentIndex(0);
}

void TfrmReportDaftarLTLCamaru::PrintReport()
{
    SqlParamList params = IntakeParams();
    params.push_back({QStringLiteral("fakultas_id"), cmbFakultas->columnText(0)});
    // Follows the item order set in FillChoices: "Lulus" at 0 binds 1, "Tidak Lulus" binds 0. An
    // applicant whose f_statusterima is null appears in neither list.
    params.push_back({QStringLiteral("statusterima"), cmbPilihan->currentIndex() == 0 ? 1 : 0});
    // Both placeholders are filled in one arg call. With the box ticked, %2 becomes the status
    // condition followed by the date condition, each ending in a blank so that "order by" stays
    // apart.
    PrepareReport(QStringLiteral("rptCetakLulusPMB.frf"), QStringLiteral("rptCetakLulusPMB.cds"),
                  admissionresults::kResults.arg(
                      QStringLiteral("cnulldate(a.f_tgldaftarulang) as f_tgldaftarulang, "
                                     "fn_statuslulus(a.f_statusterima) as f_statuslulus"),
                      QStringLiteral("and a.f_statusterima = :statusterima ")
                          + (TestDateTicked() ? admissionresults::kTestDate : QString())),
                  params);
    SetVariable(QStringLiteral("tgltest"), TestDateText(QStringLiteral("DD MMMM YYYY"), QStringLiteral("Semua")));
    // The count has to be read after PrepareReport, since the rows it counts belong to the query
    // prepared there.
    SetVariable(QStringLiteral("record"), RsReport->recordCount());
    SetVariable(QStringLiteral("program"), ProgramText());
    SetVariable(QStringLiteral("address"), gReportAddress);
    SetVariable(QStringLiteral("universitas"), gUniversityName.toUpper());
    SetVariable(QStringLiteral("status"), cmbPilihan->currentText().toUpper());
    SetVariable(QStringLiteral("thakad"), AcademicYearText());
    SetVariable(QStringLiteral("fakultas"), cmbFakultas->columnText(2));
    SetVariable(QStringLiteral("tanggal"), PrintedAtText());
    ShowReport();
}
