/*
 * Gives the student registry reports their common choice lists and the texts printed from them. A
 * report adds its lists with the Add methods, fills them, and then calls cmbDaftarKelasClick so
 * that the period follows the class list. The lists are shared through the public pointers, which
 * stay null for lists a window does not add.
 */
#include "students/studentreportwindow.h"

#include "core/fillers.h"
#include "core/formats.h"
#include "core/headerpanel.h"
#include "core/helpers.h"
#include "core/session.h"
#include "platform/columncombo.h"
#include "platform/guard.h"
#include "platform/report.h"

#include <QComboBox>

plat::ColumnComboBox *TStudentReportWindow::AddColumnChoice(const QString &name, const QString &caption,
                                                            int minimumWidth)
{
    auto *box = MakePanelColumnList(name, minimumWidth, this);
    AddChoice(caption, box);
    return box;
}

QComboBox *TStudentReportWindow::AddListChoice(const QString &name, const QString &caption)
{
    QComboBox *box = MakePanelList(name, this);
    AddChoice(caption, box);
    return box;
}

// The activated signal comes from a choice by the user, not from filling the list in code, so
// after filling it a window has to call cmbDaftarKelasClick itself.
plat::ColumnComboBox *TStudentReportWindow::AddClassListChoice(const QString &caption)
{
    cmbDaftarKelas = AddColumnChoice(QStringLiteral("cmbDaftarKelas"), caption, 160);
    plat::connectGuarded(cmbDaftarKelas, &QComboBox::activated, this, [this] { cmbDaftarKelasClick(); });
    return cmbDaftarKelas;
}

// Needs AddClassListChoice first, as cmbDaftarKelas is null until then.
void TStudentReportWindow::FillClassListChoice()
{
    FillClassComboAll(cmbDaftarKelas);
    cmbDaftarKelas->setDisplayColumn(1);
}

// The empty captions put semester and lecture kind under the caption of the year.
void TStudentReportWindow::AddPeriodChoices(const QString &caption)
{
    cmbThakad = AddListChoice(QStringLiteral("cmbThakad"), caption);
    cmbSemester = AddColumnChoice(QStringLiteral("cmbSemester"), QString(), 90);
    cmbPerkuliahan = AddListChoice(QStringLiteral("cmbPerkuliahan"), QString());
}

void TStudentReportWindow::cmbDaftarKelasClick()
{
    // A window without period lists stops here. AddPeriodChoices creates all three together, so
    // testing cmbSemester covers the other two.
    if (!cmbDaftarKelas || !cmbSemester)
        return;
    const QString system = cmbDaftarKelas->columnText(2);
    // The semester list depends on the system, so it is filled before its active item is selected.
    FillSemesterCombo(cmbSemester, system);
    cmbSemester->setDisplayColumn(1);
    SelectActiveSemester(cmbSemester, system);
    SelectActiveLectureKind(cmbPerkuliahan, system);
    SelectActiveYear(cmbThakad, system);
}

QString TStudentReportWindow::StatusWord(const QComboBox *status)
{
    // Positions count from 1: in "5-DO" the code is 1, the hyphen 2 and the word starts at 3. This
    // relies on codes of one character.
    return TextFrom(status->currentText(), 3).toUpper();
}

// Not for the class list, whose column 2 holds the semester system instead of a name.
QString TStudentReportWindow::CodeAndName(const plat::ColumnComboBox *box)
{
    return box->columnText(1) + QStringLiteral(" - ") + box->columnText(2);
}

QString TStudentReportWindow::ServerTimeText()
{
    return fmt::FormatDateTime(QStringLiteral("DD MMM YYYY HH:mm"), ServerNow());
}

void TStudentReportWindow::SetRegistrationVariables(const QString &statusVariable, const QComboBox *status)
{
    // Reads the class list without a null test, so the window must have added it.
    frReport1->setVariable(QStringLiteral("program"), cmbDaftarKelas->columnText(1).toUpper());
    frReport1->setVariable(QStringLiteral("address"), gReportAddress);
    frReport1->setVariable(QStringLiteral("universitas"), gUniversityName.toUpper());
    frReport1->setVariable(QStringLiteral("tglcetak"), ServerTimeText());
    frReport1->setVariable(statusVariable, StatusWord(status));
}
