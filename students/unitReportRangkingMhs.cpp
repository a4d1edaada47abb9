/*
 * Prints the students of one programme, class list, intake year and academic status, ranked by
 * grade average. FillChoices() loads the four choices, and ShowRanking() passes them to the query
 * as parameters and to the report as heading texts. The ranking itself is done by the query's sort
 * order, not in this class.
 */
#include "students/unitReportRangkingMhs.h"

#include "core/fillers.h"
#include "platform/columncombo.h"
#include "platform/report.h"

#include <QComboBox>

TfrmReportRangkingMhs *frmReportRangkingMhs = nullptr;

namespace {
const QString kRankingProgrammes = QStringLiteral(
    "select f_progdi_id, f_kodeprogdi, f_namaprogdi from tbl_progdi where f_progdi_id <> 0 order by f_urutanprogdi");
// Highest average first by its value; students without grades last; equal averages by NIM.
const QString kRanking = QStringLiteral(
    "select f_npm , f_nama, substr(f_ipk,1,4) as f_ipk from tbl_mahasiswa where  f_progdi_id = :progdi_id and "
    "f_statusaktif = :statusaktif  and f_daftarkelas_id = :daftarkelas_id and f_angkatan = :angkatan order by "
    "case when substr(f_ipk,1,4) ~ '^[0-9]+(\\.[0-9]*)?$' then substr(f_ipk,1,4)::numeric end desc nulls last, f_npm");
} // namespace

TfrmReportRangkingMhs::TfrmReportRangkingMhs(QWidget *parent)
    : TStudentReportWindow(parent), m_instance(frmReportRangkingMhs, this)
{
    setObjectName(QStringLiteral("frmReportRangkingMhs"));
    setWindowTitle(QStringLiteral("Laporan Rangking Mahasiswa"));
    cmbJurusan = AddColumnChoice(QStringLiteral("cmbJurusan"), QStringLiteral("Jurusan"), 220);
    cmbDaftarKelas = AddColumnChoice(QStringLiteral("cmbDaftarKelas"), QStringLiteral("Program Perkuliahan"), 160);
    cmbStatusAkademik = AddListChoice(QStringLiteral("cmbStatusAkademik"), QStringLiteral("Status Akademik"));
    cmbAngkatan = AddListChoice(QStringLiteral("cmbAngkatan"), QStringLiteral("Angkatan"));
}

void TfrmReportRangkingMhs::FillChoices()
{
    FillColumnCombo3(cmbJurusan, kRankingProgrammes);
    cmbJurusan->setDisplayColumn(2);
    FillClassListChoice();
    FillAcademicStatus(cmbStatusAkademik);
    // The query gets the index of this list, and a list without a selection would give -1, which
    // is no entry at all.
    cmbStatusAkademik->setCurrentIndex(0);
    FillYearCombo(cmbAngkatan);
}

void TfrmReportRangkingMhs::ShowRanking()
{
    // The average is text and is cut to four characters for both print and sort: 3.756 and 3.751
    // both become 3.75, and the NPM then decides their order. Text that does not look like a
    // number gives no sort value and lands at the end, instead of making the cast to numeric fail.
    PrepareReport(QStringLiteral("rptDaftarRangkingMhs.frf"), QStringLiteral("rptDaftarRankingMhs.cds"), kRanking,
                  {{QStringLiteral("progdi_id"), cmbJurusan->columnText(0)},
                   {QStringLiteral("statusaktif"), cmbStatusAkademik->currentIndex()},
                   {QStringLiteral("daftarkelas_id"), cmbDaftarKelas->chosenKey()},
                   {QStringLiteral("angkatan"), cmbAngkatan->currentText()}});
    frReport1->setVariable(QStringLiteral("program"), cmbDaftarKelas->columnText(1).toUpper());
    frReport1->setVariable(QStringLiteral("tanggal"), ServerTimeText());
    frReport1->setVariable(QStringLiteral("status"), StatusWord(cmbStatusAkademik));
    frReport1->setVariable(QStringLiteral("angkatan"), cmbAngkatan->currentText());
    frReport1->setVariable(QStringLiteral("jurusan"), CodeAndName(cmbJurusan));
    ShowReport();
}
