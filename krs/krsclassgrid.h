#pragma once
// What the windows that act on many students for one class share (UKV charges, package KRS):
// the class combo of a period, the class's meetings, lecturers, capacity and participants, and
// the tick grid: one tick column, "select all", numbering again after a header sort, and one
// call per ticked row from the top down.

#include "core/helpers.h"  // SqlParams

#include <QString>
#include <QStringList>

#include <functional>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
namespace plat {
class ColumnComboBox;
class StringGrid;
}

// The curriculum years of the programme's courses, the oldest chosen.
void FillKrsCurriculumCombo(QComboBox *box, const QString &progdiId);
// The classes (id, class letter, course name, credits, curriculum) of `sql`, the first chosen.
void FillKrsClassCombo(plat::ColumnComboBox *box, const QString &sql, SqlParams params);

struct KrsClassInfo {
    QString kapasitas;
    QString tarif;      // the course's tariff, the default UKV charge
    QString peserta;
    QString pertemuan;  // the meetings, a line break, the lecturers
};
// The class of this schedule id; false (and nothing read) for an empty id or no such class.
bool ReadKrsClassInfo(const QString &jadwalId, KrsClassInfo &info);

// The grid's look and behaviour: fixed number column and title row, the tick column the only
// editable one (no column for a read-only list, tickCol -1), the given data columns left-aligned, numbering again after a header sort.
void SetUpKrsTickGrid(plat::StringGrid *grid, int tickCol, const QList<int> &leftAligned);
// The empty list with these titles: title row 30 high, columns sized to their titles plus 10,
// the key columns hidden; tickCol -1 for a list without ticks.
void ResetKrsTickGrid(plat::StringGrid *grid, const QStringList &titles, int tickCol, const QList<int> &hidden);
// Runs `call` for every ticked data row from the top down (row index); an error ends the run.
void ForEachTickedRow(const plat::StringGrid *grid, int tickCol, const std::function<void(int row)> &call);
