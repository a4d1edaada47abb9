#pragma once
// The current intake: the one row of tbl_angkatanpmb, which every applicant screen works in.

#include <QString>

class QComboBox;

// The year list of an applicant screen: the years of FillYearCombo with the current intake
// selected (the first year, when the intake is not in the list).
void FillIntakeYears(QComboBox *box);
// Selects the current intake again in a filled year list.
void SelectCurrentIntake(QComboBox *box);

// The refusal of every listing screen whose year list is empty.
extern const QString kIntakeUndefined;
// True, after showing kIntakeUndefined, when the list's year text is empty.
bool IntakeMissing(const QComboBox *box);
