/*
 * Builds the shared selectors of the exam report windows and keeps the period in step with the
 * class list. The constructor creates and places the combos but leaves them empty;
 * FillPeriodChoices must run before they offer anything.
 */
#include "exams/examreportwindow.h"

#include "core/fillers.h"
#include "core/headerpanel.h"
#include "exams/examlists.h"
#include "platform/columncombo.h"
#include "platform/guard.h"

#include <QComboBox>

TExamReportWindow::TExamReportWindow(QWidget *parent) : TReportWindow(parent)
{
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
    // Qt emits activated only when the user picks an item, so changes made by code do not run this
    // handler.
    plat::connectGuarded(cmbDaftarKelas, &QComboBox::activated, this, &TExamReportWindow::cmbDaftarKelasClick);
}

void TExamReportWindow::FillPeriodChoices()
{
    FillProgdiComboAll(cmbJurusan);
    cmbJurusan->setDisplayColumn(2);
    FillClassComboAll2(cmbDaftarKelas);
    cmbDaftarKelas->setDisplayColumn(1);
    cmbSemester->setDisplayColumn(1);
    FillAcademicYearCombo(cmbThakad);
    FillLectureKinds(cmbPerkuliahan);
    // Called by hand because filling emits no activated signal, and last because it works on the
    // class list, year and lecture-kind combos filled above.
    cmbDaftarKelasClick();
}

void TExamReportWindow::cmbDaftarKelasClick()
{
    SelectClassListPeriod(cmbDaftarKelas, cmbSemester, cmbPerkuliahan, cmbThakad);
}
