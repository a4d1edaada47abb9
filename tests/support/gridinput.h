#pragma once
// What a person does to a string grid, as real input events: click or double-click a cell (scrolled
// into view first, as one scrolls to it), type into a cell and press Enter, tick a box by click or
// by Space, empty a cell. Cells are (col, row) as the grid addresses them.

#include "platform/stringgrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QtTest/qtest.h>

namespace gridinput {

inline QModelIndex cellIndex(plat::StringGrid *grid, int col, int row)
{
    return grid->model()->index(row, col);
}

// The view a person sees the cell in: fixed columns lie in the view laid over the left edge.
inline QTableView *viewOf(plat::StringGrid *grid, int col)
{
    if (col < grid->fixedCols())
        if (auto *frozen = grid->findChild<QTableView *>(QString(), Qt::FindDirectChildrenOnly))
            return frozen;
    return grid;
}

// The cell's centre in its view's viewport, after scrolling it into view; null when not shown.
inline QPoint cellCentre(plat::StringGrid *grid, int col, int row)
{
    const QModelIndex index = cellIndex(grid, col, row);
    grid->scrollTo(index);
    QTableView *view = viewOf(grid, col);
    const QRect rect = view->visualRect(index);
    return rect.isValid() && view->viewport()->rect().contains(rect.center()) ? rect.center() : QPoint();
}

inline bool clickCell(plat::StringGrid *grid, int col, int row)
{
    const QPoint p = cellCentre(grid, col, row);
    if (p.isNull())
        return false;
    QTest::mouseClick(viewOf(grid, col)->viewport(), Qt::LeftButton, {}, p);
    return true;
}

inline bool doubleClickCell(plat::StringGrid *grid, int col, int row)
{
    const QPoint p = cellCentre(grid, col, row);
    if (p.isNull())
        return false;
    QWidget *viewport = viewOf(grid, col)->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, p);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, p);
    return true;
}

// The open cell editor, if any.
inline QLineEdit *cellEditor(plat::StringGrid *grid, int col, int row)
{
    return qobject_cast<QLineEdit *>(grid->indexWidget(cellIndex(grid, col, row)));
}

// Clicks the cell and types `text` as a person does: the first key opens the editor with it,
// the rest go to the editor, Enter leaves it. False when no editor opened.
inline bool typeIntoCell(plat::StringGrid *grid, int col, int row, const QString &text)
{
    if (text.isEmpty() || !clickCell(grid, col, row))
        return false;
    QTest::keyClicks(grid, text.left(1));
    QLineEdit *editor = cellEditor(grid, col, row);
    if (!editor)
        return false;
    QTest::keyClicks(editor, text.mid(1));
    QTest::keyClick(editor, Qt::Key_Return);
    // The view commits and closes the editor from its event queue.
    return QTest::qWaitFor([&] { return !cellEditor(grid, col, row); }, 2000);
}

// Clicks the cell, opens its editor with F2 (its text selected), deletes the text and presses
// Enter. False when no editor opened or it stayed open.
inline bool emptyCell(plat::StringGrid *grid, int col, int row)
{
    if (!clickCell(grid, col, row))
        return false;
    QTest::keyClick(grid, Qt::Key_F2);
    QLineEdit *editor = cellEditor(grid, col, row);
    if (!editor)
        return false;
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClick(editor, Qt::Key_Return);
    return QTest::qWaitFor([&] { return !cellEditor(grid, col, row); }, 2000);
}

// A tick box toggled by one click on its cell, or (byKey) by Space: the row is reached by a
// click on the cell beside it and an arrow key, since a click on the box itself ticks it.
inline bool tickCell(plat::StringGrid *grid, int col, int row, bool byKey = false)
{
    if (!byKey)
        return clickCell(grid, col, row);
    const bool fromLeft = col > 0 && !grid->isColumnHidden(col - 1);
    if (!clickCell(grid, fromLeft ? col - 1 : col + 1, row))
        return false;
    QTest::keyClick(grid, fromLeft ? Qt::Key_Right : Qt::Key_Left);
    if (grid->currentCol() != col || grid->currentRow() != row)
        return false;
    QTest::keyClick(grid, Qt::Key_Space);
    return true;
}

} // namespace gridinput
