#include "exams/examlists.h"

#include "core/fillers.h"
#include "platform/columncombo.h"
#include "platform/stringgrid.h"

void BandExamListRow(int col, int row, plat::CellStyle &style)
{
    if (row > 0 && col != 0)
        style.background = row % 2 ? QColor(0xE9, 0xE9, 0xE9) : QColor(Qt::white);
}

void ResetExamGrid(plat::StringGrid *grid, const QStringList &titles, int fixedCols, const QList<int> &hidden)
{
    plat::GridUpdate update(grid);
    grid->setFixedRows(1);
    grid->initList(titles);
    grid->setFixedCols(fixedCols);
    grid->autoSizeColumns(10);
    for (int col : hidden)
        grid->setColWidth(col, 0);
}

void FinishExamGrid(plat::StringGrid *grid, const QList<int> &hidden)
{
    plat::GridUpdate update(grid);
    grid->autoSizeRows(5);
    grid->autoSizeColumns(10);
    for (int col : hidden)
        grid->setColWidth(col, 0);
    grid->numberRows();
}
