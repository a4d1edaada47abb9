/*
 * Fills and enables three period selectors as one unit, emptying the year and kind boxes before
 * their fillers run.
 */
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

void PeriodChoices::setEnabled(bool on) const
{
    year->setEnabled(on);
    semester->setEnabled(on);
    kind->setEnabled(on);
}
