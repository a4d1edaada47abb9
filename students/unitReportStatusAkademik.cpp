/*
 * Fills the choices of a registration report and turns them into a count per programme or a list
 * of students. The index of cmbPilihan steers the form: cmbPilihanClick uses it to offer
 * faculties, programmes or nothing in the second box, and ShowList reads it again to pick the
 * statement, the layout and the extra parameter. Values reach the SQL as named parameters, so a
 * name used in a statement needs a pair of the same name in ShowList. ShowList prepares the report
 * first, then sets its heading variables and shows it.
 */
#include "students/unitReportStatusAkademik.h"

#include "core/fillers.h"
#include "platform/columncombo.h"
#include "platform/guard.h"
#include "platform/report.h"

#include <QComboBox>

TfrmReportStatusAkademik *frmReportStatusAkademik = nullptr;

namespace {
// The column order matters here and in kStatusProgrammes: ShowList binds column 0 as the key, and
// the box displays column 2, the name. The row with id 0 is left out of both lists.
const QString kStatusFaculties = QStringLiteral(
    "select f_fakultas_id, f_kodefakultas , f_namafakultas  from tbl_fakultas where f_fakultas_id <> 0 order by "
    "f_urutanfakultas");
const QString kStatusProgrammes = QStringLiteral(
    "select f_progdi_id, f_kodeprogdi , f_namaprogdi from tbl_progdi where f_progdi_id <> 0 order by f_urutanprogdi");
// Every programme with its count, 0 included.
const QString kCountsHead = QStringLiteral(
    "   select v.f_namaprogdi , v.f_kodejenjang,   (      select count(m.*) from v_mahasiswahistori m where "
    "m.f_registrasi = :statusaktif and m.f_progdi_id = v.f_progdi_id        and (m.f_thakad, m.f_semester, "
    "m.f_perkuliahan ) = (:thakad, :semester, :perkuliahan) and m.f_daftarkelas_id = :daftarkelas_id      ) as "
    "jumlahmhs              from v_progdi v               where v.f_progdi_id <> 0 ");
// Can be appended because kCountsHead ends inside its where clause. kCountsOrder has to stay the
// last piece.
const QString kOfFaculty = QStringLiteral("    and v.f_fakultas_id = :fakultas_id  ");
const QString kCountsOrder = QStringLiteral("    order by v.f_urutanprogdi ");
// A student with several matching history rows is listed once. The period is compared as
// numbers, the same values the credit function is given.
const QString kStatusStudents = QStringLiteral(
    " select distinct f_npm, f_nama, substr(fn_ipkmhs(f_mahasiswa_id),1,4) as ipk, fn_skssemester(f_mahasiswa_id, "
    ":thakad, cint2(:semester), cint2(:perkuliahan)) as sksambil,   fn_bebanstudimhs(f_mahasiswa_id),"
    "fn_skstempuhmhs(f_mahasiswa_id)   from v_mahasiswahistori m where f_registrasi = :statusaktif  and (m.f_thakad, "
    "m.f_semester, m.f_perkuliahan ) = (:thakad, cint2(:semester), cint2(:perkuliahan)) and m.f_daftarkelas_id = "
    ":daftarkelas_id    and f_progdi_id = :progdi_id   order by f_npm  ");
} // namespace

TfrmReportStatusAkademik::TfrmReportStatusAkademik(QWidget *parent)
    : TStudentReportWindow(parent), m_instance(frmReportStatusAkademik, this)
{
    setObjectName(QStringLiteral("frmReportStatusAkademik"));
    setWindowTitle(QStringLiteral("Daftar Registrasi Akademik Per Semester"));
    cmbPilihan = AddListChoice(QStringLiteral("cmbPilihan"), QStringLiteral("Pilihan"));
    cmbFakultas = AddColumnChoice(QStringLiteral("cmbFakultas"), QStringLiteral("Fakultas / Jurusan"), 220);
    AddClassListChoice(QStringLiteral("Program Perkuliahan"));
    cmbStatusAkademik = AddListChoice(QStringLiteral("cmbStatusAkademik"), QStringLiteral("Status Akademik"));
    AddPeriodChoices(QStringLiteral("Tahun Akademik"));
    // activated fires when the user picks an entry, not on setCurrentIndex, so FillChoices has to
    // call cmbPilihanClick itself.
    plat::connectGuarded(cmbPilihan, &QComboBox::activated, this, [this] { cmbPilihanClick(); });
}

void TfrmReportStatusAkademik::FillChoices()
{
    // The entries stand in the order of the Level enum, whose values 0, 1 and 2 are compared with
    // the index. Reordering one without the other would give the user a different report from the
    // one chosen.
    cmbPilihan->addItems({QStringLiteral("Tingkat Institut"), QStringLiteral("Tingkat Fakultas"),
                          QStringLiteral("Tingkat Jurusan")});
    cmbPilihan->setCurrentIndex(0);
    cmbPilihanClick();
    FillClassListChoice();
    FillAcademicStatus(cmbStatusAkademik);
    cmbStatusAkademik->setCurrentIndex(0);
    FillAcademicYearCombo(cmbThakad);
    FillLectureKinds(cmbPerkuliahan);
    cmbDaftarKelasClick();
}

void TfrmReportStatusAkademik::cmbPilihanClick()
{
    switch (cmbPilihan->currentIndex()) {
    case Faculty:
        cmbFakultas->setEnabled(true);
        FillColumnCombo3(cmbFakultas, kStatusFaculties);
        break;
    case Programme:
        cmbFakultas->setEnabled(true);
        FillColumnCombo3(cmbFakultas, kStatusProgrammes);
        break;
    default:
        // At institution level the box is disabled but its old rows stay in it. That does no harm,
        // since ShowList does not read the box at this level.
        cmbFakultas->setEnabled(false);
        return;
    }
    cmbFakultas->setDisplayColumn(2);
}

void TfrmReportStatusAkademik::ShowList()
{
    const int level = cmbPilihan->currentIndex();
    // The five values that both kinds of statement need. The status is sent as the bare list
    // index, so the order of that list must match the numbers in f_registrasi. The lecture kind is
    // the index plus one: the first entry sends 1, the second 2.
    const std::pair<QString, QVariant> common[] = {
        {QStringLiteral("daftarkelas_id"), cmbDaftarKelas->chosenKey()},
        {QStringLiteral("statusaktif"), cmbStatusAkademik->currentIndex()},
        {QStringLiteral("thakad"), cmbThakad->currentText()},
        {QStringLiteral("semester"), cmbSemester->chosenKey()},
        {QStringLiteral("perkuliahan"), cmbPerkuliahan->currentIndex() + 1}};
    // Gives the pairs short names so that a branch can list them in braces beside its own
    // parameter.
    const auto [c0, c1, c2, c3, c4] = common;
    if (level == Programme) {
        PrepareReport(QStringLiteral("rptMhsAktifJurusan.frf"), QStringLiteral("rptMhsCutiJurusan.cds"), kStatusStudents,
                      {c0, c1, c2, c3, c4, {QStringLiteral("progdi_id"), cmbFakultas->columnText(0)}});
    } else if (level == Faculty) {
        PrepareReport(QStringLiteral("rptMhsCutiFakultas.frf"), QStringLiteral("rptMhsCutiFakultas.cds"),
                      kCountsHead + kOfFaculty + kCountsOrder,
                      {c0, c1, c2, c3, c4, {QStringLiteral("fakultas_id"), cmbFakultas->columnText(0)}});
    } else {
        // Without kOfFaculty the statement has no :fakultas_id, so the five common values are
        // enough.
        PrepareReport(QStringLiteral("rptMhsCutiFakultas.frf"), QStringLiteral("rptMhsCutiFakultas.cds"),
                      kCountsHead + kCountsOrder, {c0, c1, c2, c3, c4});
    }
    SetRegistrationVariables(QStringLiteral("jenis"), cmbStatusAkademik);
    frReport1->setVariable(QStringLiteral("thakad"),
                           (cmbSemester->columnText(1) + QStringLiteral(" - ") + cmbPerkuliahan->currentText()
                            + QStringLiteral(" - TAHUN ") + cmbThakad->currentText())
                               .toUpper());
    // The same box holds a faculty or a programme, so the level decides which variable gets its
    // text. At institution level neither is set.
    if (level == Faculty)
        frReport1->setVariable(QStringLiteral("fakultas"), CodeAndName(cmbFakultas));
    else if (level == Programme)
        frReport1->setVariable(QStringLiteral("jurusan"), CodeAndName(cmbFakultas));
    ShowReport();
}
