/*
 * Prints the full records of the students of one programme, class list and intake year. The
 * constructor adds the three choices to the base window and FillChoices() loads them.
 * ShowRegister() then works in a fixed order: it prepares the report with the query and its
 * parameters, sets the heading variables and shows the result.
 */
#include "students/unitReportBukuInduk.h"

#include "core/fillers.h"
#include "platform/columncombo.h"
#include "platform/report.h"

#include <QComboBox>

TfrmReportBukuInduk *frmReportBukuInduk = nullptr;

namespace {
// The column order matters: ShowRegister() takes the id from column 0 and the accreditation from
// column 3, and the list displays the name from column 2. The entry with id 0 is left out.
const QString kRegisterProgrammes = QStringLiteral(
    "select f_progdi_id, f_kodeprogdi, f_namaprogdi,  fn_namaakreditasi(f_akreditasi_id)  from tbl_progdi where "
    "f_progdi_id <> 0 order by f_urutanprogdi");
const QString kRegisterClassLists = QStringLiteral(
    "select f_daftarkelas_id, f_namakelas from tbl_daftarkelas order by f_daftarkelas_id");
// The programme goes in through the parameter named fakultas_id.
const QString kRegister = QStringLiteral(
    "select *,  fn_namakota(f_kabupaten_id) as kotalahir,  fn_warganegara(f_warganegara) as wn,   "
    "fn_namasmu(f_smu_id) as namasmu,       fn_namajurusansmu(f_jurusansmu_id) as namajurusansmu  from tbl_mahasiswa "
    " where f_progdi_id = :fakultas_id  and f_angkatan = :angkatan and  f_daftarkelas_id = :daftarkelas_id order by "
    "f_npm");
} // namespace

TfrmReportBukuInduk::TfrmReportBukuInduk(QWidget *parent)
    : TStudentReportWindow(parent), m_instance(frmReportBukuInduk, this)
{
    setObjectName(QStringLiteral("frmReportBukuInduk"));
    setWindowTitle(QStringLiteral("Lembar Buku Induk"));
    cmbJurusan = AddColumnChoice(QStringLiteral("cmbJurusan"), QStringLiteral("Jurusan"), 260);
    cmbDaftarKelas = AddColumnChoice(QStringLiteral("cmbDaftarKelas"), QStringLiteral("Program Perkuliahan"), 160);
    cmbAngkatan = AddListChoice(QStringLiteral("cmbAngkatan"), QStringLiteral("Angkatan"));
}

void TfrmReportBukuInduk::FillChoices()
{
    // The accreditation is the fourth column, hence the four-column fill here and the two-column
    // one for the class lists.
    FillColumnCombo4(cmbJurusan, kRegisterProgrammes);
    cmbJurusan->setDisplayColumn(2);
    FillColumnCombo2(cmbDaftarKelas, kRegisterClassLists);
    cmbDaftarKelas->setDisplayColumn(1);
    FillYearCombo(cmbAngkatan);
}

void TfrmReportBukuInduk::ShowRegister()
{
    // The parameter names must match the placeholders in kRegister. Programme and class list are
    // passed as the ids in column 0, the intake as the text shown.
    PrepareReport(QStringLiteral("rptBukuInduk.frf"), QStringLiteral("rptBukuInduk.cds"), kRegister,
                  {{QStringLiteral("daftarkelas_id"), cmbDaftarKelas->columnText(0)},
                   {QStringLiteral("fakultas_id"), cmbJurusan->columnText(0)},
                   {QStringLiteral("angkatan"), cmbAngkatan->currentText()}});
    frReport1->setVariable(QStringLiteral("angkatan"), cmbAngkatan->currentText());
    frReport1->setVariable(QStringLiteral("jurusan"), CodeAndName(cmbJurusan));
    frReport1->setVariable(QStringLiteral("akreditasi"), cmbJurusan->columnText(3));
    frReport1->setVariable(QStringLiteral("program"), cmbDaftarKelas->columnText(1).toUpper());
    ShowReport();
}
