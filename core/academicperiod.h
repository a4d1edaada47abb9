#pragma once
// The academic period a statement names: the academic year "YYYY/YYYY", the semester code of
// the class list's semester system and the lecture kind (1 Reguler, 2 Pendek, 3 Susulan). Read
// from the period selectors, the semester by its code, never by its place in the list: a
// system's codes need not start at 1.

#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

class QComboBox;
namespace plat {
class ColumnComboBox;
}

// Parameters gathered step by step (a window's shared choices, then its own).
using SqlParamList = std::vector<std::pair<QString, QVariant>>;

struct AcademicPeriod {
    QString thakad;
    QString semester;     // the semester code
    int perkuliahan = 0;  // the lecture kind; 0 when none is chosen

    // The year's text, the semester list's key column and the lecture kind's code.
    static AcademicPeriod FromSelectors(const QComboBox *thakad, const plat::ColumnComboBox *semester,
                                        const QComboBox *perkuliahan);
    // Puts the selectors on this period; a list without its value shows no choice.
    void Select(QComboBox *thakad, plat::ColumnComboBox *semester, QComboBox *perkuliahan) const;

    bool isEmpty() const { return thakad.isEmpty(); }
    // thakad, semester, perkuliahan.
    SqlParamList Params() const;
    bool operator==(const AcademicPeriod &) const = default;
};

// A period with the names its selectors show, for titles, questions and prints.
struct ShownPeriod {
    AcademicPeriod period;
    QString semesterName;     // "Ganjil"
    QString perkuliahanName;  // "Reguler"

    static ShownPeriod FromSelectors(const QComboBox *thakad, const plat::ColumnComboBox *semester,
                                     const QComboBox *perkuliahan);
};
