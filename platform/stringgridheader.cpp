/*
 * Draws a grid's title rows when there are two of them or some titles are merged, and keeps the
 * list of merges. The span functions change or read m_titleSpans, and painting looks up each title
 * cell there to learn which area it belongs to. Qt paints a header one column at a time, so a
 * merged title is drawn once per column it covers, each time clipped to that column.
 */
#include "platform/stringgridheader.h"

#include "platform/misuse.h"
#include "platform/stringgrid.h"
#include "platform/stringgridmodel.h"

#include <QPainter>
#include <QStyleOptionHeader>

#include <algorithm>

namespace plat {

void StringGridHeader::paintSection(QPainter *painter, const QRect &rect, int col) const
{
    const StringGrid *g = m_grid;
    if (g->m_fixedRows < 2 && g->m_titleSpans.isEmpty()) {
        QHeaderView::paintSection(painter, rect, col);
        return;
    }
    // Where the first title row ends. With a single title row it takes the full height of the
    // section.
    const int firstHeight = g->m_fixedRows == 2 ? g->m_titleHeight : rect.height();
    for (int row = 0; row < g->m_fixedRows; ++row) {
        const QRect cell = g->titleSpanAt(col, row);
        if (cell.y() != row)
            continue;   // drawn with the row it starts in
        // Adds up the columns of the merge; hidden ones count as 0, so the title narrows with
        // them.
        int width = 0;
        for (int c = cell.x(); c <= cell.right(); ++c)
            width += sectionSize(c);
        const int top = row == 0 ? 0 : firstHeight;
        // With a first title of 30 in a header 60 high, a plain title in row 0 runs from 0 to 30,
        // one in row 1 from 30 to 60, and one merged over both rows from 0 to 60.
        const int bottom = row + cell.height() >= g->m_fixedRows ? rect.height() : firstHeight;
        // The area starts at the merge's first column, which may lie left of the section being
        // painted or be scrolled out of view.
        const QRect area(sectionViewportPosition(cell.x()), rect.top() + top, width, bottom - top);
        QStyleOptionHeader opt;
        initStyleOption(&opt);
        opt.rect = area;
        opt.section = col;
        opt.position = QStyleOptionHeader::Middle;
        opt.text = g->cell(cell.x(), cell.y());
        opt.textAlignment = (g->cellAlignment(cell.x(), cell.y()) & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
        const CellStyle look = g->cellStyle(cell.x(), cell.y());
        if (look.background.isValid()) {
            opt.palette.setBrush(QPalette::Button, look.background);
            opt.palette.setBrush(QPalette::Window, look.background);
        }
        if (look.foreground.isValid())
            opt.palette.setBrush(QPalette::ButtonText, look.foreground);
        painter->save();
        // The text is laid out over the whole merge but only this section's piece is painted.
        // Without the clip it would draw over neighbouring sections.
        painter->setClipRect(rect.intersected(area));
        QFont f = font();
        f.setBold(look.bold);
        painter->setFont(f);
        style()->drawControl(QStyle::CE_Header, &opt, painter, this);
        painter->restore();
    }
}

// ---- merged titles ---------------------------------------------------------------------------

void StringGrid::setTitleSpan(int col, int row, int cols, int rows)
{
    if (!checkThere(this, "setTitleSpan", "column", col, m_model->cols)
        || !checkThere(this, "setTitleSpan", "title row", row, m_fixedRows))
        return;
    // Counts below 1 are raised to 1, so a span covers at least its own cell.
    m_titleSpans.append({col, row, std::max(cols, 1), std::max(rows, 1)});
    horizontalHeader()->viewport()->update();
    // The frozen view has a header of its own, which must be repainted too.
    m_frozen->horizontalHeader()->viewport()->update();
}

void StringGrid::clearTitleSpans()
{
    m_titleSpans.clear();
    horizontalHeader()->viewport()->update();
    m_frozen->horizontalHeader()->viewport()->update();
}

// The loop does not stop at the first match, so where spans overlap the one added last wins. A
// span of 3 columns from column 2 covers 2, 3 and 4.
QRect StringGrid::titleSpanAt(int col, int row) const
{
    QRect cell(col, row, 1, 1);
    for (const TitleSpan &span : m_titleSpans)
        if (col >= span.col && col < span.col + span.cols && row >= span.row && row < span.row + span.rows)
            cell = QRect(span.col, span.row, span.cols, span.rows);
    return cell;
}

// True only for the cell a merge starts in; cells it covers, and titles merged over rows alone,
// give false.
bool StringGrid::spansColumns(int col, int row) const
{
    for (const TitleSpan &span : m_titleSpans)
        if (span.col == col && span.row == row && span.cols > 1)
            return true;
    return false;
}

} // namespace plat
