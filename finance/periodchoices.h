#pragma once
// The period choices of the finance dialogs: academic year, semester of a semester system and
// lecture kind, filled on the active period, set to a period and read back as the codes the
// server takes (the year text, the semester code, the lecture kind's position + 1).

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
    // The year by its text, the semester item at number - 1, the lecture kind at number - 1.
    void select(const QString &thakad, int semesterNumber, int kindNumber) const;
    void setEnabled(bool on) const;

    QString thakad() const;
    QString semesterCode() const;
    int kindCode() const;
};
