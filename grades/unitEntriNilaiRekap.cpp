/*
 * Builds a report window that counts, per lecturer and class, the participants and the marks
 * entered for one exam. The constructor creates the choice lists, FillChoices loads them, and
 * btnBrowseClick binds the chosen values to the statement and passes the header texts as report
 * variables. The class list steers the period: each choice there refills the semesters and moves
 * semester, lecture kind and year to the active ones.
 */
#include "grades/unitEntriNilaiRekap.h"

#include "core/fillers.h"
#include "core/headerpanel.h"
#include "core/helpers.h"
#include "core/session.h"
#include "platform/columncombo.h"
#include "platform/guard.h"
#include "platform/report.h"

#include <QComboBox>

TfrmEntriNilaiRekap *frmEntriNilaiRekap = nullptr;

// The text is built once, on the first call, and the reference stays valid afterwards. Its bound
// names must match the keys btnBrowseClick passes.
const QString &EntriNilaiRecapSql()
{
    // One row per lecturer of each host class; a mark counts when it is above 0.
    static const QString sql = QStringLiteral(
        " select a.f_nip, a.f_nama, (b.f_kodemk || '-' || b.f_namamk) as f_namamk, b.f_kelas, "
        "fn_pesertajadwal(b.f_jadwal_id),  fn_jumlahisinilai(b.f_jadwal_id,cint2(:jenisujian))  from v_jadwaldosen a join "
        "v_jadwal b  on a.f_jadwal_id = b.f_jadwal_id  and b.f_progdi_id = cint4(:progdi_id)   and b.f_daftarkelas_id = "
        "cint4(:daftarkelas_id)   and b.f_jadwalgabungan_id is null  and f_thakad = :thakad  and f_semester = "
        "cint2(:semester)  and f_perkuliahan = cint2(:perkuliahan)  order by a.f_nama, b.f_kodemk, b.f_kelas");
    return sql;
}

TfrmEntriNilaiRekap::TfrmEntriNilaiRekap(QWidget *parent) : TReportWindow(parent), m_instance(frmEntriNilaiRekap, this)
{
    setObjectName(QStringLiteral("frmEntriNilaiRekap"));
    setWindowTitle(QStringLiteral("Rekapitulasi Entri Nilai"));
    cmbJurusan = MakePanelColumnList(QStringLiteral("cmbJurusan"), 200, this);
    AddChoice(QStringLiteral("Jurusan"), cmbJurusan);
    cmbDaftarKelas = MakePanelColumnList(QStringLiteral("cmbDaftarKelas"), 160, this);
    AddChoice(QStringLiteral("Program Perkuliahan"), cmbDaftarKelas);
    cmbThakad = MakePanelList(QStringLiteral("cmbThakad"), this);
    AddChoice(QStringLiteral("Periode"), cmbThakad);
    cmbSemester = MakePanelColumnList(QStringLiteral("cmbSemester"), 90, this);
    AddChoice(QString(), cmbSemester);
    cmbPerkuliahan = MakePanelList(QStringLiteral("cmbPerkuliahan"), this);
    AddChoice(QString(), cmbPerkuliahan);
    cmbJenisUjian = MakePanelList(QStringLiteral("cmbJenisUjian"), this);
    AddChoice(QStringLiteral("Ujian"), cmbJenisUjian);
    // Qt emits activated only when the user picks an entry, so FillChoices has to call the handler
    // itself for the first row.
    plat::connectGuarded(cmbDaftarKelas, &QComboBox::activated, this, &TfrmEntriNilaiRekap::cmbDaftarKelasClick);
}

void TfrmEntriNilaiRekap::FillChoices()
{
    FillProgdiComboAll(cmbJurusan);
    cmbJurusan->setDisplayColumn(2);
    FillClassComboAll2(cmbDaftarKelas);
    cmbDaftarKelas->setDisplayColumn(1);
    FillAcademicYearCombo(cmbThakad);
    FillLectureKinds(cmbPerkuliahan);
    // Comes after the class, year and lecture kind lists are filled, because the handler reads the
    // class row and selects entries in the other two.
    cmbDaftarKelasClick();
    FillExamKinds(cmbJenisUjian);
    cmbJenisUjian->setCurrentIndex(0);
}

void TfrmEntriNilaiRekap::cmbDaftarKelasClick()
{
    // Column 2 of the class row is not the one displayed; it decides which semesters are offered
    // and which period counts as active. A period the user picked earlier is replaced here.
    const QString system = cmbDaftarKelas->columnText(2);
    FillSemesterCombo(cmbSemester, system);
    cmbSemester->setDisplayColumn(1);
    SelectActiveSemester(cmbSemester, system);
    SelectActiveLectureKind(cmbPerkuliahan, system);
    SelectActiveYear(cmbThakad, system);
}

void TfrmEntriNilaiRekap::btnBrowseClick()
{
    // The two kinds are sent by list position: the first entry, index 0, goes out as 1, and a list
    // with nothing chosen, index -1, as 0. Reordering either list would therefore change what the
    // query counts.
    PrepareReport(QStringLiteral("rptDaftarIsiNilai.frf"), QStringLiteral("rptDaftarIsiNilai.cds"),
                  EntriNilaiRecapSql(),
                  {{QStringLiteral("progdi_id"), cmbJurusan->chosenKey()},
                   {QStringLiteral("daftarkelas_id"), cmbDaftarKelas->chosenKey()},
                   {QStringLiteral("thakad"), cmbThakad->currentText()},
                   {QStringLiteral("semester"), cmbSemester->chosenKey()},
                   {QStringLiteral("perkuliahan"), cmbPerkuliahan->currentIndex() + 1},
                   {QStringLiteral("jenisujian"), cmbJenisUjian->currentIndex() + 1}});
    frReport1->setVariable(QStringLiteral("address"), gReportAddress);
    frReport1->setVariable(QStringLiteral("universitas"), gUniversityName.toUpper());
    frReport1->setVariable(QStringLiteral("tanggal"), PrintedAtText());
    // The header texts are set before ShowReport so that the report has them when it is shown.
    frReport1->setVariable(QStringLiteral("thakad"), cmbThakad->currentText() + QStringLiteral("-") +
                                                         cmbSemester->columnText(1) + QStringLiteral("-") +
                                                         cmbPerkuliahan->currentText());
    frReport1->setVariable(QStringLiteral("jurusan"), cmbJurusan->columnText(1) + QStringLiteral("-") +
                                                          cmbJurusan->columnText(2));
    frReport1->setVariable(QStringLiteral("program"), cmbDaftarKelas->columnText(1));
    ShowReport();
}
