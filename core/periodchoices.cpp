/*
 * Builds, fills and reads the combos by which a window picks programme, class list, year, semester
 * and lecture kind. Make creates them, FillForUser loads those that do not depend on the chosen
 * class list, and SelectListPeriod then loads the semesters and sets the period from that list.
 * Params turns the choices into named parameters, which the OpenQuery overload here sets on a
 * query. The free functions do the same filling for combos passed in by the caller.
 */
#include "core/periodchoices.h"

#include "core/academicperiod.h"
#include "core/fillers.h"
#include "core/headerpanel.h"
#include "platform/columncombo.h"
#include "platform/query.h"

#include <QComboBox>

void OpenQuery(plat::Query *query, const QString &sql, const SqlParamList &params)
{
    query->close();
    query->setSql(sql);
    for (const auto &[name, value] : params)
        query->param(name).setValue(value);
    // Only open needs the guard, because the query is already closed while its parameters are set.
    // The bare throw passes the same exception on.
    try {
        query->open();
    } catch (...) {
        query->close();
        throw;
    }
}

void FillProgrammePeriodChoices(plat::ColumnComboBox *jurusan, plat::ColumnComboBox *daftarKelas,
                                plat::ColumnComboBox *semester, QComboBox *thakad, QComboBox *perkuliahan)
{
    FillProgdiComboForUser(jurusan);
    jurusan->setDisplayColumn(2);
    FillClassComboForUser(daftarKelas);
    daftarKelas->setDisplayColumn(1);
    // Sets only which column is shown; the rows follow when a class list gives its semester
    // system.
    semester->setDisplayColumn(1);
    FillAcademicYearCombo(thakad);
    FillLectureKinds(perkuliahan);
}

void FillClassListSemesters(const plat::ColumnComboBox *daftarKelas, plat::ColumnComboBox *semester)
{
    FillSemesterCombo(semester, daftarKelas->columnText(2));
}

void SelectClassListPeriod(const plat::ColumnComboBox *daftarKelas, plat::ColumnComboBox *semester,
                           QComboBox *perkuliahan, QComboBox *thakad)
{
    const QString system = daftarKelas->columnText(2);
    // The semesters are loaded first, so that the active one is among the rows when it is
    // selected.
    FillSemesterCombo(semester, system);
    SelectActiveSemester(semester, system);
    SelectActiveLectureKind(perkuliahan, system);
    SelectActiveYear(thakad, system);
}

// Without withJurusan cmbJurusan stays null, which FillForUser, jurusanId and Params test for. The
// other four are used without such a test, so Make has to run before them.
void SchedulePeriodChoices::Make(QWidget *parent, const std::function<void(const QString &, QWidget *)> &add,
                         bool withJurusan, const QString &jurusanCaption)
{
    if (withJurusan) {
        cmbJurusan = MakePanelColumnList(QStringLiteral("cmbJurusan"), 200, parent);
        add(jurusanCaption, cmbJurusan);
    }
    // Each caption stands before the box it names: the class list is the "Program Perkuliahan",
    // year, semester and lecture kind together the "Periode".
    cmbDaftarKelas = MakePanelColumnList(QStringLiteral("cmbDaftarKelas"), 150, parent);
    add(QStringLiteral("Program Perkuliahan"), cmbDaftarKelas);
    cmbThakad = MakePanelList(QStringLiteral("cmbThakad"), parent);
    add(QStringLiteral("Periode"), cmbThakad);
    cmbSemester = MakePanelColumnList(QStringLiteral("cmbSemester"), 90, parent);
    add(QString(), cmbSemester);
    cmbPerkuliahan = MakePanelList(QStringLiteral("cmbPerkuliahan"), parent);
    add(QString(), cmbPerkuliahan);
}

void SchedulePeriodChoices::FillForUser()
{
    if (cmbJurusan) {
        FillProgdiComboForUser(cmbJurusan);
        cmbJurusan->setDisplayColumn(2);
    }
    FillClassComboForUser(cmbDaftarKelas);
    cmbDaftarKelas->setDisplayColumn(1);
    cmbSemester->setDisplayColumn(1);
    FillAcademicYearCombo(cmbThakad);
    FillLectureKinds(cmbPerkuliahan);
}

QString SchedulePeriodChoices::jurusanId() const { return cmbJurusan ? cmbJurusan->columnText(0) : QString(); }
QString SchedulePeriodChoices::daftarKelasId() const { return cmbDaftarKelas->columnText(0); }
AcademicPeriod SchedulePeriodChoices::period() const
{
    return AcademicPeriod::FromSelectors(cmbThakad, cmbSemester, cmbPerkuliahan);
}

SqlParamList SchedulePeriodChoices::Params(bool withDaftarKelas) const
{
    SqlParamList p;
    if (cmbJurusan)
        p.emplace_back(QStringLiteral("progdi_id"), cmbJurusan->chosenKey());
    if (withDaftarKelas)
        p.emplace_back(QStringLiteral("daftarkelas_id"), cmbDaftarKelas->chosenKey());
    AcademicPeriod chosen = period();
    // The semester is given by chosenKey, like the programme and the class list, in place of what
    // FromSelectors read.
    chosen.semester = cmbSemester->chosenKey();
    const SqlParamList period = chosen.Params();
    // The period goes in front, so the order is period, progdi_id, daftarkelas_id.
    p.insert(p.begin(), period.begin(), period.end());
    return p;
}
