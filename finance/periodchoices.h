#pragma once
// The period choices of the finance dialogs: academic year, semester of a semester system and
// lecture kind, filled on the active period, set to a period and read back as one.

#include "core/academicperiod.h"

#include <QString>

class QComboBox;
namespace plat {
class ColumnComboBox;
}

struct PeriodChoices {
    QComboBox *year;
    plat::ColumnComboBox *semester;
    QComboBox *kind;

    void fill(const QString &semesterSystem = QStringLiteral("A")) const;
    void select(const AcademicPeriod &period) const { period.Select(year, semester, kind); }
    void setEnabled(bool on) const;

    AcademicPeriod period() const { return AcademicPeriod::FromSelectors(year, semester, kind); }
};
