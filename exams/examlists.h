#pragma once
// What the exam list windows share: the period combos following the class list, the banded
// rows, and the grid's empty and finished states with its hidden key columns.

#include "core/periodchoices.h"  // SelectClassListPeriod

#include <QList>
#include <QStringList>

class QComboBox;
namespace plat {
class ColumnComboBox;
class StringGrid;
struct CellStyle;
}

// Data rows white and light grey in turn, column 0 left as the grid paints it.
void BandExamListRow(int col, int row, plat::CellStyle &style);
// One blank row of height 0 under the titles.
void ResetExamGrid(plat::StringGrid *grid, const QStringList &titles, int fixedCols, const QList<int> &hidden);
// After loading: rows and columns sized to their content, key columns hidden, rows numbered.
void FinishExamGrid(plat::StringGrid *grid, const QList<int> &hidden);
