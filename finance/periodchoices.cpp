#include "finance/periodchoices.h"

#include "core/fillers.h"
#include "platform/columncombo.h"

#include <QComboBox>

void PeriodChoices::fill(const QString &semesterSystem) const
{
    year->clear();
    kind->clear();
    FillAcademicYearCombo(year);
    FillSemesterCombo(semester, semesterSystem);
    FillLectureKinds(kind);
}

void PeriodChoices::select(const QString &thakad, int semesterNumber, int kindNumber) const
{
    SelectComboByText(year, thakad);
    SelectPosition(semester, semesterNumber - 1);
    SelectPosition(kind, kindNumber - 1);
}

void PeriodChoices::setEnabled(bool on) const
{
    year->setEnabled(on);
    semester->setEnabled(on);
    kind->setEnabled(on);
}

QString PeriodChoices::thakad() const { return year->currentText(); }
QString PeriodChoices::semesterCode() const { return semester->columnText(0); }
int PeriodChoices::kindCode() const { return kind->currentIndex() + 1; }
