#include "students/studentreportwindow.h"

#include "core/fillers.h"
#include "core/formats.h"
#include "core/helpers.h"
#include "platform/columncombo.h"
#include "platform/guard.h"

#include <QComboBox>

plat::ColumnComboBox *TStudentReportWindow::AddColumnChoice(const QString &name, const QString &caption,
                                                            int minimumWidth)
{
    auto *box = new plat::ColumnComboBox(this);
    box->setObjectName(name);
    box->setMinimumWidth(minimumWidth);
    AddChoice(caption, box);
    return box;
}

QComboBox *TStudentReportWindow::AddListChoice(const QString &name, const QString &caption)
{
    auto *box = new QComboBox(this);
    box->setObjectName(name);
    AddChoice(caption, box);
    return box;
}

plat::ColumnComboBox *TStudentReportWindow::AddClassListChoice(const QString &caption)
{
    cmbDaftarKelas = AddColumnChoice(QStringLiteral("cmbDaftarKelas"), caption, 160);
    plat::connectGuarded(cmbDaftarKelas, &QComboBox::activated, this, [this] { cmbDaftarKelasClick(); });
    return cmbDaftarKelas;
}

void TStudentReportWindow::FillClassListChoice()
{
    FillClassComboAll(cmbDaftarKelas);
    cmbDaftarKelas->setDisplayColumn(1);
}

void TStudentReportWindow::AddPeriodChoices(const QString &caption)
{
    cmbThakad = AddListChoice(QStringLiteral("cmbThakad"), caption);
    cmbSemester = AddColumnChoice(QStringLiteral("cmbSemester"), QString(), 90);
    cmbPerkuliahan = AddListChoice(QStringLiteral("cmbPerkuliahan"), QString());
}

void TStudentReportWindow::cmbDaftarKelasClick()
{
    if (!cmbDaftarKelas || !cmbSemester)
        return;
    const QString system = cmbDaftarKelas->columnText(2);
    FillSemesterCombo(cmbSemester, system);
    cmbSemester->setDisplayColumn(1);
    SelectActiveSemester(cmbSemester, system);
    SelectActiveLectureKind(cmbPerkuliahan, system);
    SelectActiveYear(cmbThakad, system);
}

QString TStudentReportWindow::StatusWord(const QComboBox *status)
{
    return TextFrom(status->currentText(), 3).toUpper();
}

QString TStudentReportWindow::CodeAndName(const plat::ColumnComboBox *box)
{
    return box->columnText(1) + QStringLiteral(" - ") + box->columnText(2);
}

QString TStudentReportWindow::ServerTimeText()
{
    return fmt::FormatDateTime(QStringLiteral("DD MMM YYYY HH:mm"), ServerNow());
}
