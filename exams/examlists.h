#pragma once
// What the exam list windows share: the period combos following the class list, the banded
// rows, and the grid's empty and finished states with its hidden key columns.

#include <QList>
#include <QStringList>

class QComboBox;
namespace plat {
class ColumnComboBox;
class StringGrid;
struct CellStyle;
}

// The semesters of the class list's semester system, and the period combos on its active period.
void SelectClassListPeriod(const plat::ColumnComboBox *daftarKelas, plat::ColumnComboBox *semester,
                           QComboBox *perkuliahan, QComboBox *thakad);
// Data rows white and light grey in turn, column 0 left as the grid paints it.
void BandExamListRow(int col, int row, plat::CellStyle &style);
// One blank row of height 0 under the titles.
void ResetExamGrid(plat::StringGrid *grid, const QStringList &titles, int fixedCols, const QList<int> &hidden);
// After loading: rows and columns sized to their content, key columns hidden, rows numbered.
void FinishExamGrid(plat::StringGrid *grid, const QList<int> &hidden);
