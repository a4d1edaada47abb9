// Finding a text in a grid's cells, and the find window that drives it.

#include "platform/stringgrid.h"

#include "platform/finddialog.h"
#include "platform/stringgridmodel.h"

namespace plat {

// Scans the cells as one run of positions, row * cols + col, and stops at the end without wrapping
// round. A hit becomes the current cell, so the next call carries on from there.
bool StringGrid::findText(const QString &text, bool forward, Qt::CaseSensitivity cs)
{
    const int rows = m_model->rows;
    const int cols = m_model->cols;
    if (text.isEmpty() || cols == 0 || rows <= m_fixedRows)
        return false;
    const int firstCol = (m_fixedCols > 0 && m_autoNumber) ? 1 : 0;  // not the row numbers
    // Cells in reading order; start beside the current cell.
    const qint64 total = qint64(rows) * cols;
    // With 5 columns and the current cell at column 2, row 3, pos is 17 and a forward search
    // starts at 18. With no current data cell, -1 makes it start at 0, and total makes a backward
    // search start at the last cell.
    qint64 pos = -1;
    const int r0 = currentRow();
    const int c0 = currentCol();
    if (r0 >= m_fixedRows && c0 >= 0)
        pos = qint64(r0) * cols + c0;
    else if (!forward)
        pos = total;
    const qint64 step = forward ? 1 : -1;
    for (qint64 p = pos + step; p >= 0 && p < total; p += step) {
        const int r = int(p / cols);
        const int c = int(p % cols);
        if (r < m_fixedRows || c < firstCol || m_cols[size_t(c)].hidden || m_rowHeights[size_t(r)] == 0
            || hasCheckBox(c, r))
            continue;
        // The blank test comes first because it needs no QString, which matters in long lists.
        if (!m_model->isEmpty(size_t(p)) && m_model->text(size_t(p)).contains(text, cs)) {
            setCurrentCell(c, r);
            return true;
        }
    }
    return false;
}

QDialog *StringGrid::showFindDialog()
{
    // Made on first use and kept, so later calls reopen the same window.
    if (!m_findDialog)
        m_findDialog = MakeFindDialog(this, [this](const QString &text, bool forward, Qt::CaseSensitivity cs) {
            return findText(text, forward, cs);
        });
    OpenFindDialog(m_findDialog);
    return m_findDialog;
}

} // namespace plat
