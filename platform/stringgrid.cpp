/*
 * Drives a table of texts addressed by column and row, whose first m_fixedRows rows are titles
 * shown in the header and whose first m_fixedCols columns stay in view through a second table,
 * m_frozen, over the same model and selection. Texts and tick flags live in m_model, sizes in
 * m_cols and m_rowHeights, and structureChanged lays those sizes on both views after a model
 * reset. Changes of shape, save a plain append, run between beginUpdate and endUpdate, which nest;
 * meanwhile the current cell is only remembered. An emptied list keeps one hidden blank row.
 */
#include "platform/stringgrid.h"

#include "platform/dberror.h"
#include "platform/guard.h"
#include "platform/misuse.h"
#include "platform/rowsource.h"
#include "platform/stringgriddelegate.h"
#include "platform/stringgridheader.h"
#include "platform/stringgridmodel.h"

#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

namespace plat {

namespace {

// A tick is nothing but this text in the cell, so setCell, setRowTexts and a load can tick a box
// too, and isChecked needs no state of its own.
const QString kTicked = QStringLiteral("Y");

// A form's hook must not let an exception into Qt's event code.
template <class F, class R>
R callHook(F &&f, R fallback)
{
    // A hook that throws counts as having answered fallback. The callers here pass false, so an
    // exception refuses the edit, the tick or the new value instead of letting it through.
    try {
        return f();
    } catch (const std::exception &e) {
        reportException(e);
    } catch (...) {
        reportUnknownException();
    }
    return fallback;
}

// col, or the nearest column a person can see: the arrow keys cannot leave a hidden cell.
int shownCol(const StringGrid &grid, int col)
{
    // Looks to the right first, then to the left: with column 1 hidden it gives 2 if that is
    // shown, and with the last column hidden the nearest shown one before it. When every column is
    // hidden, col comes back as it was.
    const int n = grid.colCount();
    for (int c = col; c < n; ++c)
        if (!grid.isColumnHidden(c))
            return c;
    for (int c = std::min(col, n) - 1; c >= 0; --c)
        if (!grid.isColumnHidden(c))
            return c;
    return col;
}

} // namespace

StringGrid::StringGrid(QWidget *parent)
    : QTableView(parent), m_model(new StringGridModel(this)), m_frozen(new QTableView(this))
{
    setHorizontalHeader(new StringGridHeader(this, this));
    setModel(m_model);
    setItemDelegate(new StringGridDelegate(this, this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    verticalHeader()->hide();
    // Tab is the keyboard's way out of a list; only grids made for typing walk their cells.
    setTabKeyNavigation(false);

    // A title click sorts (when asked), it never selects the column.
    disconnect(horizontalHeader(), SIGNAL(sectionPressed(int)), this, SLOT(selectColumn(int)));
    disconnect(horizontalHeader(), SIGNAL(sectionEntered(int)), this, SLOT(_q_selectColumn(int)));

    // Fixed columns: a second view over the same model laid over the left edge.
    m_frozen->setHorizontalHeader(new StringGridHeader(this, m_frozen));
    m_frozen->setModel(m_model);
    // Sharing the selection model gives both views one current cell and one selection. It has to
    // come after both setModel calls, because setModel gives a view a new selection model of its
    // own.
    m_frozen->setSelectionModel(selectionModel());
    m_frozen->setItemDelegate(new StringGridDelegate(this, m_frozen));
    m_frozen->setFocusPolicy(Qt::NoFocus);
    m_frozen->verticalHeader()->hide();
    m_frozen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_frozen->setFrameShape(QFrame::NoFrame);
    m_frozen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_frozen->setWordWrap(false);
    m_frozen->setTextElideMode(Qt::ElideNone);
    m_frozen->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    disconnect(m_frozen->horizontalHeader(), SIGNAL(sectionPressed(int)), m_frozen, SLOT(selectColumn(int)));
    disconnect(m_frozen->horizontalHeader(), SIGNAL(sectionEntered(int)), m_frozen, SLOT(_q_selectColumn(int)));
    // The fixed part must lie above the viewport, or the cells scrolling underneath would cover
    // it.
    viewport()->stackUnder(m_frozen);

    for (QTableView *v : {static_cast<QTableView *>(this), m_frozen}) {
        v->verticalHeader()->setMinimumSectionSize(0);
        v->verticalHeader()->setDefaultSectionSize(m_defaultRowHeight);
        v->horizontalHeader()->setMinimumSectionSize(0);
        v->horizontalHeader()->setHighlightSections(false);
        v->horizontalHeader()->setSectionsClickable(true);
        connect(v->horizontalHeader(), &QHeaderView::sectionClicked, this, &StringGrid::onTitleClicked);
        connect(v->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
                [this](int col) { emit cellDoubleClicked(col, 0); });
        connect(v, &QAbstractItemView::doubleClicked, this,
                [this](const QModelIndex &i) { emit cellDoubleClicked(i.column(), i.row()); });
    }
    // The two scroll bars drive each other without going round for ever, since setValue with the
    // value a bar already has emits nothing.
    connect(m_frozen->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, m_frozen->verticalScrollBar(),
            &QAbstractSlider::setValue);
    // Widths the user drags are kept, and the fixed part follows them.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int col, int, int size) {
        // Sizes the view re-lays or restores while the grid applies its own are not the user's.
        if (m_applyingColumns > 0)
            return;
        // A hidden section reports a resize to 0. That must not reach width, which is what
        // unhideColumn brings back later.
        if (m_frozen && col < int(m_cols.size()) && size > 0 && !m_cols[size_t(col)].hidden) {
            m_cols[size_t(col)].width = size;
            if (col < m_fixedCols)
                m_frozen->setColumnWidth(col, size);
            updateFrozen();
        }
    });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &cur, const QModelIndex &) {
                // m_silent is set while setCurrentSilently moves the cell, so a move the grid
                // makes for its own upkeep does not run a form's code.
                if (!m_silent && cur.isValid())
                    emit currentCellChanged(cur.column(), cur.row());
            });

    m_cols.resize(5);
    m_model->resize(2, 5);
    // In m_rowHeights -1 stands for the default height, 0 for a hidden row and a positive number
    // for pixels. The entries of title rows are not used for drawing; their heights are in
    // m_titleHeight and m_title2Height.
    m_rowHeights.assign(2, -1);
    m_rowHeights[1] = 0;
    // The resize above told the views nothing, so an empty reset makes them read the new shape
    // before structureChanged lays the sizes on them.
    m_model->beginReset();
    m_model->endReset();
    structureChanged();
}

StringGrid::~StringGrid()
{
    // Neither view may ask the model about a grid that is half gone.
    delete m_frozen;
    // updateFrozen and the handler of dragged widths test m_frozen for null, so a layout pass set
    // off by the lines below does not touch the deleted view.
    m_frozen = nullptr;
    setModel(nullptr);
    delete m_model;
}

// ---- shape ----------------------------------------------------------------------------------

int StringGrid::rowCount() const { return m_model->rows; }
int StringGrid::colCount() const { return m_model->cols; }

void StringGrid::setRowCount(int rows)
{
    // The title rows cannot be cut away: a smaller number leaves exactly m_fixedRows rows.
    rows = std::max(rows, m_fixedRows);
    const int old = m_model->rows;
    if (rows == old)
        return;
    if (rows > old && !inUpdate()) {
        // Growing is common while filling row by row: no full reset for it.
        // New rows get the header's default size, which is the data row height.
        m_model->beginAppend(old, rows - 1);
        // The rows must be announced before the model grows, as Qt's insert protocol asks: going
        // from 10 rows to 12 announces rows 10 to 11. Inside an update a reset is already open, so
        // that case takes the path below instead.
        m_model->resize(rows, m_model->cols);
        m_rowHeights.resize(size_t(rows), -1);
        m_model->endAppend();
        return;
    }
    GridUpdate update(this);
    m_model->resize(rows, m_model->cols);
    m_rowHeights.resize(size_t(rows), -1);
}

void StringGrid::setColCount(int cols)
{
    cols = std::max(cols, 0);
    if (cols == m_model->cols)
        return;
    GridUpdate update(this);
    m_model->resize(m_model->rows, cols);
    m_cols.resize(size_t(cols));
    // Spans were given for the old columns and could point past the new last one.
    m_titleSpans.clear();
}

void StringGrid::setFixedRows(int rows)
{
    // Two is the limit because there are just two title heights, which rowHeight and
    // applyTitleHeight pick between.
    rows = std::clamp(rows, 0, 2);
    if (rows == m_fixedRows)
        return;
    GridUpdate update(this);
    m_fixedRows = rows;
    if (m_model->rows < rows) {
        m_model->resize(rows, m_model->cols);
        m_rowHeights.resize(size_t(rows), -1);
    }
    applyTitleHeight();
}

void StringGrid::setFixedCols(int cols)
{
    cols = std::max(cols, 0);
    if (cols == m_fixedCols)
        return;
    GridUpdate update(this);
    m_fixedCols = cols;
}

// ---- cells ----------------------------------------------------------------------------------

QString StringGrid::cell(int col, int row) const
{
    return m_model->contains(col, row) ? m_model->text(col, row) : QString();
}

// A cell outside the grid is passed over without a word, just as cell() reads it as empty text.
void StringGrid::setCell(int col, int row, const QString &text)
{
    if (!m_model->contains(col, row))
        return;
    m_model->setText(col, row, text);
    if (inUpdate())
        return;
    // Title rows are shown by the header, not the body, so their change is announced by column; a
    // data cell is announced by its position. Inside an update neither is needed, as the reset
    // makes the views read everything again.
    if (row < m_fixedRows)
        m_model->titlesChanged(col, col);
    else
        m_model->cellsChanged(col, row, col, row);
}

QStringList StringGrid::rowTexts(int row) const
{
    QStringList out;
    for (int c = 0; c < m_model->cols; ++c)
        out << cell(c, row);
    return out;
}

void StringGrid::setRowTexts(int row, const QStringList &texts, int firstCol)
{
    if (row < 0 || row >= m_model->rows)
        return;
    // Texts that run past the last column are dropped: with 5 columns, firstCol 3 and 4 texts,
    // last is min(5, 7) - 1 = 4, so only columns 3 and 4 are written.
    const int last = std::min(m_model->cols, firstCol + int(texts.size())) - 1;
    for (int c = std::max(firstCol, 0); c <= last; ++c)
        m_model->setText(c, row, texts.at(c - firstCol));
    if (inUpdate() || last < firstCol)
        return;
    if (row < m_fixedRows)
        m_model->titlesChanged(firstCol, last);
    else
        m_model->cellsChanged(firstCol, row, last, row);
}

void StringGrid::setTitles(const QStringList &titles)
{
    setRowTexts(0, titles, 0);
}

// Only the outermost call opens the reset. The current cell is saved first because a reset clears
// the view's current index; structureChanged puts it back from m_pendingCol and m_pendingRow.
void StringGrid::beginUpdate()
{
    if (m_updateDepth++ > 0)
        return;
    const QModelIndex cur = currentIndex();
    m_pendingCol = cur.isValid() ? cur.column() : -1;
    m_pendingRow = cur.isValid() ? cur.row() : -1;
    m_model->beginReset();
}

void StringGrid::endUpdate()
{
    // An endUpdate without its beginUpdate is ignored before the count can fall below 0, and an
    // inner one only counts down.
    if (m_updateDepth == 0 || --m_updateDepth > 0)
        return;
    // The reset must end before the sizes go on: the headers take over the new number of rows and
    // columns only then.
    m_model->endReset();
    structureChanged();
}

// ---- lists ----------------------------------------------------------------------------------

void StringGrid::clearRows()
{
    GridUpdate update(this);
    m_model->keepRows(m_fixedRows);
    // The one data row left is blank and gets height 0 below. isEmptyList knows an empty list by
    // it, addRow uses it up first, and the grid keeps a row for its current cell.
    m_model->resize(m_fixedRows + 1, m_model->cols);
    m_rowHeights.assign(size_t(m_fixedRows + 1), -1);
    m_rowHeights[size_t(m_fixedRows)] = 0;
    m_sortColumn = -1;
    // Overrides the row beginUpdate saved, so the current cell goes to the top of the new list
    // instead of the old position.
    m_pendingRow = m_fixedRows;
}

void StringGrid::initList(const QStringList &titles)
{
    GridUpdate update(this);
    m_model->keepRows(0);  // every cell goes, titles included
    m_titleSpans.clear();
    m_model->resize(m_fixedRows, int(titles.size()));
    // Columns that remain keep their width, alignment and editor from the list before; only their
    // hiding is undone below.
    m_cols.resize(size_t(titles.size()));
    for (ColumnSetup &c : m_cols)
        c.hidden = false;
    if (m_fixedRows > 0)
        for (int c = 0; c < titles.size(); ++c)
            m_model->setText(c, 0, titles.at(c));
    // Runs inside the update already open, so the views are rebuilt once. It keeps the titles just
    // written, since it drops only the rows after m_fixedRows.
    clearRows();
}

bool StringGrid::isEmptyList() const
{
    const int data = m_model->rows - m_fixedRows;
    // A single data row counts as no data only while its height is 0. With one title row, two rows
    // and heights -1 and 0 are an empty list; change the 0 to -1 and it is a list of one.
    return data <= 0 || (data == 1 && m_rowHeights[size_t(m_fixedRows)] == 0);
}

// Returns the index of the row to fill. With one title row, the first call on an empty list shows
// the hidden blank row and returns 1; the second grows the grid to three rows and returns 2.
int StringGrid::addRow()
{
    if (isEmptyList() && m_model->rows > m_fixedRows) {
        setRowHeight(m_fixedRows, -1);
        return m_fixedRows;
    }
    setRowCount(m_model->rows + 1);
    return m_model->rows - 1;
}

void StringGrid::removeRows(int row, int count)
{
    if (!checkThere(this, "removeRows", "row", row, m_model->rows))
        return;
    // A start among the titles moves to the first data row while count stays as given: with one
    // title row, removeRows(0, 3) on a longer list takes rows 1 to 3.
    row = std::max(row, m_fixedRows);
    count = std::min(count, m_model->rows - row);
    if (count <= 0)
        return;
    GridUpdate update(this);
    const int cols = m_model->cols;
    // Cells and ticks lie row after row in one vector each, so whole rows are one stretch: with 5
    // columns, rows 2 and 3 are the elements 10 to 19. release takes such positions and therefore
    // has to run before the erase shifts them.
    const auto first = ptrdiff_t(row) * cols;
    const auto last = ptrdiff_t(row + count) * cols;
    m_model->release(size_t(first), size_t(last));
    m_model->cells.erase(m_model->cells.begin() + first, m_model->cells.begin() + last);
    m_model->checks.erase(m_model->checks.begin() + first, m_model->checks.begin() + last);
    m_rowHeights.erase(m_rowHeights.begin() + row, m_rowHeights.begin() + row + count);
    m_model->rows -= count;
    // With the last data row gone the hidden blank one is put back, so the list is empty in the
    // same form clearRows leaves.
    if (m_model->rows == m_fixedRows) {
        m_model->resize(m_fixedRows + 1, cols);
        m_rowHeights.push_back(0);
    }
    renumberIfAuto();
}

void StringGrid::removeColumn(int col)
{
    if (!checkThere(this, "removeColumn", "column", col, m_model->cols))
        return;
    GridUpdate update(this);
    // A column is scattered over all rows of the row-by-row vectors, so both are rebuilt without
    // it. m_model->cols may change only after the loop, because at() must still find positions in
    // the old layout.
    const int cols = m_model->cols;
    std::vector<StringGridModel::Cell> cells;
    std::vector<uint8_t> checks;
    cells.reserve(size_t(m_model->rows) * size_t(cols - 1));
    checks.reserve(cells.capacity());
    for (int r = 0; r < m_model->rows; ++r)
        for (int c = 0; c < cols; ++c)
            if (c != col) {
                cells.push_back(m_model->cells[m_model->at(c, r)]);
                checks.push_back(m_model->checks[m_model->at(c, r)]);
            } else {
                m_model->release(m_model->at(c, r));
            }
    m_model->cells.swap(cells);
    m_model->checks.swap(checks);
    m_model->cols = cols - 1;
    m_cols.erase(m_cols.begin() + col);
    if (m_sortColumn == col)
        m_sortColumn = -1;
}

void StringGrid::loadRows(const RowSource &src, const std::vector<GridField> &fields)
{
    // Every field and column is checked before loadColumns touches the model, so a wrong name or
    // number throws with the old list still in place.
    std::vector<ColumnLoad> columns;
    for (const GridField &f : fields) {
        if (f.col < 0 || f.col >= m_model->cols)
            throw Error(QStringLiteral("Grid column %1 out of range").arg(f.col));
        const int index = f.format ? -1 : src.fieldIndex(f.field);
        if (!f.format && index < 0)
            throw Error(QStringLiteral("Field '%1' not found").arg(f.field));
        // The format is kept as a pointer into fields, which outlives the load because loadColumns
        // returns before this method does.
        columns.push_back({f.col, index, f.format ? &f.format : nullptr});
    }
    loadColumns(src, columns);
}

void StringGrid::loadRows(const RowSource &src, int firstCol)
{
    std::vector<ColumnLoad> columns;
    // Source fields with no grid column left are dropped: 6 fields into 5 columns from firstCol 1
    // gives n = 4, so fields 0 to 3 fill columns 1 to 4.
    const int n = std::min(src.fieldCount(), m_model->cols - firstCol);
    for (int f = 0; f < n; ++f) {
        if (firstCol + f < 0)
            throw Error(QStringLiteral("Grid column %1 out of range").arg(firstCol + f));
        columns.push_back({firstCol + f, f, nullptr});
    }
    loadColumns(src, columns);
}

// Copies all texts of a load into one byte block, m_model->bytes, and gives each cell only its
// offset and length there. That spares a separate string per cell; an empty text takes no bytes
// and leaves the cell blank.
void StringGrid::loadColumns(const RowSource &src, const std::vector<ColumnLoad> &columns)
{
    using Cell = StringGridModel::Cell;
    GridUpdate update(this);
    const int n = src.rowCount();
    const int cols = m_model->cols;
    const int rows = m_fixedRows + std::max(n, 1);
    // The titles stay; the last load's texts go in one piece, and each data row is written
    // whole below, blanks included.
    m_model->startLoad(m_fixedRows, rows);
    // Cut to the titles first, then grown, so that each data row starts at -1. A single resize
    // would hand the last list's own heights and hidden rows on to the new one.
    m_rowHeights.resize(size_t(m_fixedRows));
    m_rowHeights.resize(size_t(rows), -1);
    if (n == 0)
        m_rowHeights[size_t(m_fixedRows)] = 0;
    m_sortColumn = -1;

    QByteArray &bytes = m_model->bytes;
    QByteArray scratch;
    // buffer is fetched only when bytes grows, so the first text relies on startLoad having left
    // bytes at size 0.
    char *buffer = nullptr;
    qsizetype used = 0;
    Cell *cells = m_model->cells.data();
    // Declared outside the loop so that the guard below knows how far the load came. A throw in
    // record 7 blanks record 7 as well, however much of it was written, and keeps records 0 to 6.
    int i = 0;
    const auto blankFrom = [&](int first) {
        std::fill(cells + size_t(m_fixedRows + first) * size_t(cols), cells + size_t(rows) * size_t(cols), Cell());
    };
    // A load that fails midway leaves the rows it did not reach blank.
    auto failed = qScopeGuard([&] { blankFrom(i); });
    for (; i < n; ++i) {
        Cell *row = cells + size_t(m_fixedRows + i) * size_t(cols);
        std::fill_n(row, size_t(cols), Cell());
        for (const ColumnLoad &c : columns) {
            QByteArrayView text;
            if (c.format) {
                scratch = (*c.format)(src, i).toUtf8();
                text = scratch;
            } else {
                text = src.utf8(i, c.field, scratch);
            }
            const qsizetype len = text.size();
            if (len == 0)
                continue;
            // A cell stores offset and length as 32-bit numbers, and a length must stay below
            // kText; a larger load is refused before anything is cut short.
            if (len >= qsizetype(StringGridModel::kText) || used + len > qsizetype(UINT32_MAX))
                throw Error(QStringLiteral("Too much text for the grid"));
            if (used + len > bytes.size()) {
                // Room for the rows still to come, judged by the rows so far.
                const qsizetype guess = i > 0 ? qsizetype(double(used) / i * n * 1.1) : 0;
                // If the first 100 of 1000 records took 5000 bytes, guess is 5000 / 100 * 1000 *
                // 1.1 = 55000. Doubling keeps regrowth rare when later records are longer than the
                // guess allowed for.
                bytes.resize(std::max({used + len, 2 * bytes.size(), guess, qsizetype(4096)}));
                // Growing may move the block, so the pointer is taken again. Cells filled earlier
                // stay right because they hold offsets, not addresses.
                buffer = bytes.data();
            }
            std::memcpy(buffer + used, text.data(), size_t(len));
            row[c.col] = Cell{quint32(used), quint32(len)};
            used += len;
        }
    }
    failed.dismiss();
    blankFrom(n);  // the blank row of an empty list
    // Room kept from a longer list goes once it is much more than this one needs.
    if (bytes.capacity() - used > used / 4) {
        // With 1000 bytes used, a capacity up to 1250 is left alone and anything above it is given
        // back.
        bytes.resize(used);
        bytes.squeeze();
    }
    renumberIfAuto();
}

void StringGrid::numberRows()
{
    if (m_fixedCols == 0 || m_model->cols == 0)
        return;
    // Numbers go into column 0 and need at least one fixed column. The first data row is 1
    // whatever the number of title rows; the hidden row of an empty list gets no number, so it
    // does not look like a record.
    const bool empty = isEmptyList();
    for (int r = m_fixedRows; r < m_model->rows; ++r) {
        if (empty)
            m_model->release(m_model->at(0, r));
        else
            m_model->setNumber(m_model->at(0, r), quint32(r - m_fixedRows + 1));
    }
    if (!inUpdate() && m_model->rows > m_fixedRows)
        m_model->cellsChanged(0, m_fixedRows, 0, m_model->rows - 1);
}

void StringGrid::renumberIfAuto()
{
    if (m_autoNumber)
        numberRows();
}

// ---- sizes ----------------------------------------------------------------------------------

int StringGrid::rowHeight(int row) const
{
    if (row < 0 || row >= m_model->rows)
        return 0;
    if (row < m_fixedRows)
        return row == 0 ? m_titleHeight : m_title2Height;
    const int h = m_rowHeights[size_t(row)];
    return h < 0 ? m_defaultRowHeight : h;
}

void StringGrid::setRowHeight(int row, int height)
{
    if (!checkThere(this, "setRowHeight", "row", row, m_model->rows))
        return;
    if (row < m_fixedRows) {
        (row == 0 ? m_titleHeight : m_title2Height) = std::max(height, 0);
        applyTitleHeight();
        return;
    }
    // Any negative height goes back to the default and 0 hides the row. During an update it is
    // only noted here, and structureChanged applies it at the end.
    m_rowHeights[size_t(row)] = height < 0 ? -1 : height;
    if (inUpdate())
        return;
    for (QTableView *v : {static_cast<QTableView *>(this), m_frozen}) {
        v->setRowHidden(row, height == 0);
        if (height != 0)
            v->verticalHeader()->resizeSection(row, height < 0 ? m_defaultRowHeight : height);
    }
}

void StringGrid::setDefaultRowHeight(int height)
{
    // At least 1, as a height of 0 would mean a hidden row.
    m_defaultRowHeight = std::max(height, 1);
    rowsChanged();
}

int StringGrid::colWidth(int col) const
{
    if (col < 0 || col >= int(m_cols.size()) || m_cols[size_t(col)].hidden)
        return 0;
    return m_cols[size_t(col)].width;
}

void StringGrid::setColWidth(int col, int width)
{
    if (!checkThere(this, "setColWidth", "column", col, int(m_cols.size())))
        return;
    ColumnSetup &c = m_cols[size_t(col)];
    // A width of 0 or less hides the column but leaves c.width alone, so unhideColumn can pass
    // that kept width back in.
    if (width <= 0) {
        c.hidden = true;
    } else {
        c.hidden = false;
        c.width = width;
    }
    columnsChanged();
}

void StringGrid::hideColumn(int col)
{
    if (checkThere(this, "hideColumn", "column", col, int(m_cols.size())))
        setColWidth(col, 0);
}

void StringGrid::unhideColumn(int col)
{
    if (checkThere(this, "unhideColumn", "column", col, int(m_cols.size())))
        setColWidth(col, m_cols[size_t(col)].width);
}

void StringGrid::unhideAllColumns()
{
    for (ColumnSetup &c : m_cols)
        c.hidden = false;
    columnsChanged();
}

bool StringGrid::isColumnHidden(int col) const
{
    return col >= 0 && col < int(m_cols.size()) && m_cols[size_t(col)].hidden;
}

int StringGrid::textWidth(const QString &text, bool title) const
{
    const QFontMetrics fm(title ? horizontalHeader()->font() : font());
    int w = 0;
    // Text of several lines is as wide as its widest line, not as all of them together.
    for (const QString &line : text.split(u'\n'))
        w = std::max(w, fm.horizontalAdvance(line));
    // The item view's own text margins (or the header's).
    const int margin = title ? 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this)
                             : 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
    return w + margin;
}

int StringGrid::linesHeight(const QString &text) const
{
    const QFontMetrics fm(font());
    // Two line breaks make three lines, and an empty text still counts as one, so an empty row
    // does not shrink to nothing.
    return int(text.count(u'\n') + 1) * fm.lineSpacing();
}

int StringGrid::contentWidth(int col) const
{
    const int box = style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this) + 6;
    int w = 0;
    // Titles are measured along with the data. Hidden rows do not count, a cell with a check box
    // counts as the box and not as its "Y", and a text spread over several columns is left out
    // because it would blow up the first of them.
    for (int r = 0; r < m_model->rows; ++r) {
        if (r >= m_fixedRows && m_rowHeights[size_t(r)] == 0)
            continue;
        if (hasCheckBox(col, r))
            w = std::max(w, box);
        else if (const size_t i = m_model->at(col, r); !m_model->isEmpty(i) && !spansColumns(col, r))
            w = std::max(w, textWidth(m_model->text(i), r < m_fixedRows));
    }
    return w;
}

int StringGrid::contentHeight(int row) const
{
    int h = 0;
    for (int c = 0; c < m_model->cols; ++c)
        if (!m_cols[size_t(c)].hidden)
            h = std::max(h, linesHeight(m_model->text(c, row)));
    return h;
}

void StringGrid::autoSizeColumn(int col, int padding)
{
    // The lower limit of 1 matters when a column is empty: setColWidth takes 0 as an order to hide
    // it.
    if (checkThere(this, "autoSizeColumn", "column", col, m_model->cols) && !m_cols[size_t(col)].hidden)
        setColWidth(col, std::max(contentWidth(col) + padding, 1));
}

void StringGrid::autoSizeColumns(int padding)
{
    // Writes the widths straight into m_cols, so the views are laid out once at the end and not
    // once per column.
    for (int c = 0; c < m_model->cols; ++c)
        if (!m_cols[size_t(c)].hidden)
            m_cols[size_t(c)].width = std::max(contentWidth(c) + padding, 1);
    columnsChanged();
}

void StringGrid::autoSizeRow(int row, int padding)
{
    if (!checkThere(this, "autoSizeRow", "row", row, m_model->rows))
        return;
    if (row >= m_fixedRows && m_rowHeights[size_t(row)] == 0)
        return;  // the empty list's row stays hidden
    setRowHeight(row, contentHeight(row) + padding);
}

void StringGrid::autoSizeRows(int padding)
{
    // Rows of height 0 are skipped, or the blank row of an empty list would come into view.
    for (int r = m_fixedRows; r < m_model->rows; ++r)
        if (m_rowHeights[size_t(r)] != 0)
            m_rowHeights[size_t(r)] = contentHeight(r) + padding;
    rowsChanged();
}

// ---- looks ----------------------------------------------------------------------------------

void StringGrid::setColumnAlignment(int col, Qt::Alignment horizontal)
{
    if (!checkThere(this, "setColumnAlignment", "column", col, int(m_cols.size())))
        return;
    // Only the horizontal part is kept; the vertical one is set for all columns by
    // setCellVerticalAlignment.
    m_cols[size_t(col)].alignment = horizontal & Qt::AlignHorizontal_Mask;
    viewport()->update();
    m_frozen->viewport()->update();
}

void StringGrid::setCellVerticalAlignment(Qt::Alignment vertical)
{
    m_vAlign = vertical & Qt::AlignVertical_Mask;
    viewport()->update();
    m_frozen->viewport()->update();
}

void StringGrid::setAlignmentHook(AlignmentHook hook)
{
    m_alignmentHook = std::move(hook);
    viewport()->update();
}

Qt::Alignment StringGrid::cellAlignment(int col, int row) const
{
    // Titles start centred whatever their column says, data cells take the column's alignment, and
    // the hook may then change either. The lines after it fill a direction the hook left empty, so
    // a hook can set just one of the two.
    Qt::Alignment a = Qt::AlignHCenter;
    if (row >= m_fixedRows && col >= 0 && col < int(m_cols.size()) && m_cols[size_t(col)].alignment)
        a = m_cols[size_t(col)].alignment;
    if (m_alignmentHook && hooksLive())
        m_alignmentHook(col, row, a);
    Qt::Alignment h = a & Qt::AlignHorizontal_Mask;
    Qt::Alignment v = a & Qt::AlignVertical_Mask;
    if (!h)
        h = Qt::AlignHCenter;
    if (!v)
        v = row < m_fixedRows ? Qt::AlignVCenter : m_vAlign;
    return h | v;
}

void StringGrid::setBanding(bool on, const QColor &odd)
{
    m_banding = on;
    m_bandColor = odd;
    viewport()->update();
    m_frozen->viewport()->update();
}

void StringGrid::setStyleHook(StyleHook hook)
{
    m_styleHook = std::move(hook);
    viewport()->update();
    m_frozen->viewport()->update();
}

CellStyle StringGrid::cellStyle(int col, int row) const
{
    CellStyle s;
    if (row >= m_fixedRows) {
        // The background is a starting value that the style hook may replace. Banding counts title
        // rows too: with one title row the first data row is row 1, which is odd and gets the band
        // colour.
        if (col == 0 && m_fixedCols > 0)
            s.background = palette().color(QPalette::Button);
        else if (m_banding && row % 2 == 1)
            s.background = m_bandColor;
        else
            s.background = Qt::white;
    }
    if (m_styleHook && hooksLive())
        m_styleHook(col, row, s);
    return s;
}

void StringGrid::setRowSelect(bool on)
{
    // Both views need the same behaviour since they share one selection; setCurrentCell also reads
    // it to decide whether to select the whole row.
    const auto b = on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems;
    setSelectionBehavior(b);
    m_frozen->setSelectionBehavior(b);
}

bool StringGrid::isDataCell(int col, int row) const
{
    // Tests the lower bounds only, so canEdit checks the upper column bound itself before it
    // indexes m_cols.
    return row >= m_fixedRows && col >= m_fixedCols;
}

// ---- check boxes ----------------------------------------------------------------------------

void StringGrid::addCheckBox(int col, int row, bool checked)
{
    if (!checkThere(this, "addCheckBox", "column", col, m_model->cols)
        || !checkThere(this, "addCheckBox", "row", row, m_model->rows) || row < m_fixedRows)
        return;
    m_model->checks[m_model->at(col, row)] = 1;
    setChecked(col, row, checked);
}

void StringGrid::removeCheckBox(int col, int row)
{
    if (!checkThere(this, "removeCheckBox", "column", col, m_model->cols)
        || !checkThere(this, "removeCheckBox", "row", row, m_model->rows))
        return;
    // Only the box goes; the text stays, including the "Y" of a ticked one. In a column set by
    // setCheckBoxColumn the box stays as well, since hasCheckBox accepts either mark.
    m_model->checks[m_model->at(col, row)] = 0;
    if (!inUpdate())
        m_model->cellsChanged(col, row, col, row);
}

void StringGrid::setCheckBoxColumn(int col, bool on)
{
    if (!checkThere(this, "setCheckBoxColumn", "column", col, int(m_cols.size())))
        return;
    m_cols[size_t(col)].checkBoxes = on;
    viewport()->update();
    m_frozen->viewport()->update();
}

bool StringGrid::hasCheckBox(int col, int row) const
{
    if (!m_model->contains(col, row) || row < m_fixedRows)
        return false;
    return m_cols[size_t(col)].checkBoxes || m_model->checks[m_model->at(col, row)] != 0;
}

bool StringGrid::isChecked(int col, int row) const
{
    return cell(col, row).trimmed() == kTicked;
}

void StringGrid::setChecked(int col, int row, bool checked)
{
    setCell(col, row, checked ? kTicked : QString());
}

void StringGrid::setAllChecked(int col, bool checked)
{
    if (!checkThere(this, "setAllChecked", "column", col, m_model->cols))
        return;
    // Hidden rows and cells without a box are skipped, so the blank row of an empty list is not
    // ticked. The change is announced once for the column, and checkBoxClicked is not emitted.
    for (int r = m_fixedRows; r < m_model->rows; ++r)
        if (m_rowHeights[size_t(r)] != 0 && hasCheckBox(col, r))
            m_model->setText(col, r, checked ? kTicked : QString());
    if (!inUpdate() && m_model->rows > m_fixedRows)
        m_model->cellsChanged(col, m_fixedRows, col, m_model->rows - 1);
}

void StringGrid::onCheckBoxToggled(int col, int row)
{
    // The new state is stored before the signal, so a slot that asks isChecked gets the same
    // answer as the argument. setChecked alone emits no click, which lets a slot set other boxes
    // without calling itself again.
    const bool now = !isChecked(col, row);
    setChecked(col, row, now);
    emit checkBoxClicked(col, row, now);
}

// ---- editing --------------------------------------------------------------------------------

void StringGrid::setColumnEditable(int col, bool editable)
{
    if (checkThere(this, "setColumnEditable", "column", col, int(m_cols.size())))
        m_cols[size_t(col)].editable = editable;
}

void StringGrid::setColumnEditor(int col, CellEditor editor, const QStringList &items)
{
    if (!checkThere(this, "setColumnEditor", "column", col, int(m_cols.size())))
        return;
    m_cols[size_t(col)].editor = editor;
    m_cols[size_t(col)].items = items;
}

CellEditor StringGrid::columnEditor(int col) const
{
    return col >= 0 && col < int(m_cols.size()) ? m_cols[size_t(col)].editor : CellEditor::Text;
}

QStringList StringGrid::columnEditorItems(int col) const
{
    return col >= 0 && col < int(m_cols.size()) ? m_cols[size_t(col)].items : QStringList();
}

void StringGrid::setCanEditHook(CanEditHook hook)
{
    m_canEditHook = std::move(hook);
}

void StringGrid::setValidateHook(ValidateHook hook)
{
    m_validateHook = std::move(hook);
}

bool StringGrid::hooksLive() const
{
    if (m_hookOwners.intact())
        return true;
    // Dropped, not only passed over: what they hold goes with the window.
    auto *self = const_cast<StringGrid *>(this);
    // The cast is needed because const readers such as cellStyle and canEdit come through here and
    // may be the first to notice that an owner is gone.
    self->m_styleHook = {};
    self->m_alignmentHook = {};
    self->m_canEditHook = {};
    self->m_validateHook = {};
    return false;
}

bool StringGrid::canEdit(int col, int row) const
{
    // The hook is asked last and can only narrow: a fixed column, a title or a column not marked
    // editable is refused without calling it.
    if (!isDataCell(col, row) || col >= int(m_cols.size()) || !m_cols[size_t(col)].editable)
        return false;
    if (!m_canEditHook)
        return true;
    return hooksLive() && callHook([&] { return m_canEditHook(col, row); }, false);
}

bool StringGrid::canTick(int col, int row) const
{
    // A tick column kept in view among the fixed columns toggles too, once it is made editable.
    if (!hasCheckBox(col, row) || !m_cols[size_t(col)].editable)
        return false;
    if (!m_canEditHook)
        return true;
    return hooksLive() && callHook([&] { return m_canEditHook(col, row); }, false);
}

bool StringGrid::commitEdit(int col, int row, const QString &text)
{
    // Unchanged text counts as no edit: the hook is not asked, cellEdited is not emitted and the
    // caller gets false.
    if (!m_model->contains(col, row) || cell(col, row) == text)
        return false;
    // The hook works on a copy, so one that takes it by reference can tidy the text before it is
    // stored, and a refusal leaves the cell as it was.
    QString value = text;
    if (m_validateHook && (!hooksLive() || !callHook([&] { return m_validateHook(col, row, value); }, false)))
        return false;
    setCell(col, row, value);
    emit cellEdited(col, row);
    return true;
}

// ---- current cell ---------------------------------------------------------------------------

int StringGrid::currentRow() const
{
    // While a reset is open the view has no usable current index, so the remembered one answers.
    // It also shows what setCurrentCell asked for during the update.
    if (inUpdate())
        return m_pendingRow;
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() : -1;
}

int StringGrid::currentCol() const
{
    if (inUpdate())
        return m_pendingCol;
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.column() : -1;
}

void StringGrid::setCurrentCell(int col, int row)
{
    // Not checked against the grid here, since its shape may still change; structureChanged brings
    // the pair into range when the update ends.
    if (inUpdate()) {
        m_pendingCol = col;
        m_pendingRow = row;
        return;
    }
    if (!m_model->contains(col, row))
        return;
    // A hidden column is swapped for a shown one, so the cell that becomes current can have
    // another column than the one asked for.
    const QModelIndex i = m_model->index(row, shownCol(*this, col));
    QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::ClearAndSelect;
    if (selectionBehavior() == QAbstractItemView::SelectRows)
        flags |= QItemSelectionModel::Rows;
    selectionModel()->setCurrentIndex(i, flags);
    scrollTo(i);
}

void StringGrid::setCurrentSilently(int col, int row)
{
    // The former value is restored instead of false, so a silent move made within another does not
    // switch the signal on too early.
    const bool was = m_silent;
    m_silent = true;
    setCurrentCell(col, row);
    m_silent = was;
}

// ---- view upkeep ----------------------------------------------------------------------------

void StringGrid::keyPressEvent(QKeyEvent *event)
{
    // Emitted before the table acts on the key, so a slot still sees the cell the key was pressed
    // in.
    emit keyPressed(event->key(), event->modifiers());
    QTableView::keyPressEvent(event);
}

QPoint StringGrid::tabNeighbour(bool next) const
{
    const int cols = colCount();
    const int rows = rowCount();
    if (cols <= m_fixedCols || rows <= m_fixedRows)
        return {-1, -1};
    int at = currentRow() >= m_fixedRows && currentCol() >= m_fixedCols ? currentRow() * cols + currentCol()
                                                                         : (next ? m_fixedRows * cols - 1 : -1);
    if (at < 0)
        return {-1, -1};
    // Cells are counted row by row as row * cols + col. With 5 columns, one of them fixed, Tab in
    // column 4 of row 1 starts at 9; 10 is the fixed column 0 of row 2 and is passed over, and 11
    // gives column 1 of row 2. Past either end the answer is {-1, -1}.
    for (at += next ? 1 : -1; at >= m_fixedRows * cols && at < rows * cols; at += next ? 1 : -1) {
        const int col = at % cols;
        const int row = at / cols;
        if (col >= m_fixedCols && !isColumnHidden(col) && rowHeight(row) > 0)
            return {col, row};
    }
    return {-1, -1};
}

bool StringGrid::focusNextPrevChild(bool next)
{
    // true tells Qt the Tab is used up. When tabNeighbour finds no further cell the focus goes on
    // to the next widget, so the keyboard does not get stuck in the grid.
    if (m_tabCells && hasFocus()) {
        const QPoint to = tabNeighbour(next);
        if (to.x() >= 0) {
            setCurrentCell(to.x(), to.y());
            return true;
        }
    }
    // Past QAbstractItemView's own, which walks the cells when tab navigation is on.
    return QWidget::focusNextPrevChild(next);
}

void StringGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    if (hint != QAbstractItemDelegate::EditNextItem && hint != QAbstractItemDelegate::EditPreviousItem) {
        QTableView::closeEditor(editor, hint);
        return;
    }
    // Tab in an editor: the value is committed already.
    const bool next = hint == QAbstractItemDelegate::EditNextItem;
    // NoHint closes the editor without Qt's own step to another item, so the step through
    // tabNeighbour is the only one.
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    // The grid takes the focus back from the closing editor first, so the way on to the next cell
    // or widget starts from the grid.
    setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    if (m_tabCells) {
        const QPoint to = tabNeighbour(next);
        if (to.x() >= 0) {
            setCurrentCell(to.x(), to.y());
            // A cell that may not be edited still becomes current; it just opens no editor.
            if (canEdit(to.x(), to.y()))
                edit(currentIndex());
            return;
        }
    }
    QWidget::focusNextPrevChild(next);
}

void StringGrid::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    updateFrozen();
}

void StringGrid::updateGeometries()
{
    QTableView::updateGeometries();
    updateFrozen();
}

void StringGrid::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    if (!index.isValid())
        return;
    const int h = horizontalScrollBar()->value();
    QTableView::scrollTo(index, hint);
    if (index.column() < m_fixedCols) {
        horizontalScrollBar()->setValue(h);  // fixed columns never need a sideways scroll
        return;
    }
    // Keep the cell clear of the fixed columns laid over the left edge.
    const int covered = frozenWidth() - visualRect(index).left();
    // With fixed columns 80 pixels wide and the cell's left edge at 30, covered is 50; scrolling
    // back by 50 puts the edge at 80, just clear of them. This counts on the bar moving by pixels,
    // as the constructor sets it.
    if (m_fixedCols > 0 && covered > 0)
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - covered);
}

int StringGrid::frozenWidth() const
{
    int w = 0;
    // m_fixedCols may be larger than the number of columns, hence the limit; hidden columns add 0.
    for (int c = 0; c < std::min(m_fixedCols, int(m_cols.size())); ++c)
        w += colWidth(c);
    return w;
}

void StringGrid::updateFrozen()
{
    if (!m_frozen)
        return;  // the grid is being destroyed
    const int w = frozenWidth();
    if (m_fixedCols == 0 || w == 0) {
        m_frozen->hide();
        return;
    }
    const int header = horizontalHeader()->isHidden() ? 0 : horizontalHeader()->height();
    // Starts inside the grid's frame and covers header and rows but not the horizontal scroll bar,
    // so the rows of both views stay level and the bar can still be reached.
    m_frozen->setGeometry(frameWidth(), frameWidth(), w, viewport()->height() + header);
    m_frozen->verticalScrollBar()->setValue(verticalScrollBar()->value());
    m_frozen->show();
}

void StringGrid::columnsChanged()
{
    if (inUpdate())
        return;
    // Setting widths makes the header report resizes, and the handler in the constructor takes
    // those for a drag unless this count is above 0.
    ++m_applyingColumns;
    const auto applied = qScopeGuard([this] { --m_applyingColumns; });
    applyColumns(this);
    applyColumns(m_frozen);
    updateFrozen();
    const QModelIndex cur = currentIndex();
    // Setting the same column again sends it through shownCol, which moves the current cell to a
    // column that is shown.
    if (cur.isValid() && isColumnHidden(cur.column()))
        setCurrentSilently(cur.column(), cur.row());
}

void StringGrid::rowsChanged()
{
    if (inUpdate())
        return;
    applyRows(this);
    // Without fixed columns the second view is hidden and is spared the work; setFixedCols runs
    // through an update, which ends here and catches up.
    if (m_fixedCols > 0)
        applyRows(m_frozen);
}

void StringGrid::applyTitleHeight()
{
    for (QTableView *v : {static_cast<QTableView *>(this), m_frozen}) {
        QHeaderView *h = v->horizontalHeader();
        h->setVisible(m_fixedRows > 0);
        // Both headers get the same fixed height, or the rows beneath them would not line up. A
        // second title row adds its own height to the first.
        h->setFixedHeight(m_titleHeight + (m_fixedRows == 2 ? m_title2Height : 0));
    }
    updateFrozen();
}

void StringGrid::applyColumns(QTableView *view)
{
    const bool frozen = view == m_frozen;
    for (int c = 0; c < int(m_cols.size()); ++c) {
        // The grid itself keeps its fixed columns too, at the same widths and under the second
        // view, so the columns after them start in the right place.
        const bool hide = m_cols[size_t(c)].hidden || (frozen && c >= m_fixedCols);
        if (view->isColumnHidden(c) != hide)
            view->setColumnHidden(c, hide);
        if (!hide && view->columnWidth(c) != m_cols[size_t(c)].width)
            view->setColumnWidth(c, m_cols[size_t(c)].width);
    }
}

void StringGrid::applyRows(QTableView *view)
{
    QHeaderView *vh = view->verticalHeader();
    // Title rows count as height 0 in the body, which hides them there because the header shows
    // them.
    auto height = [this](int r) { return r < m_fixedRows ? 0 : m_rowHeights[size_t(r)]; };
    auto apply = [&](int r, int h) {
        const bool hide = h == 0;
        if (view->isRowHidden(r) != hide)
            view->setRowHidden(r, hide);
        if (!hide) {
            const int want = h < 0 ? m_defaultRowHeight : h;
            if (vh->sectionSize(r) != want)
                vh->resizeSection(r, want);
        }
    };
    // After a reset the header keeps stale sizes and hidden rows by position. This gives every
    // shown row the default height, so of the rows of default height (most of a long list) only
    // those the header still hides need a look.
    vh->setDefaultSectionSize(m_defaultRowHeight);
    int hidden = 0;
    for (int r = 0; r < m_model->rows; ++r) {
        const int h = height(r);
        if (h == 0)
            ++hidden;
        if (h >= 0)
            apply(r, h);
    }
    // If the header hides 3 rows but only 2 have height 0, one row of default height is still
    // hidden from the list before. Only then is the second pass over all rows worth its time.
    if (vh->hiddenSectionCount() != hidden)
        for (int r = 0; r < m_model->rows; ++r)
            if (height(r) < 0)
                apply(r, -1);
}

void StringGrid::structureChanged()
{
    // Sizes go on before the current cell is set, because setCurrentCell looks for a shown column
    // and scrolls by the real positions.
    applyTitleHeight();
    columnsChanged();
    rowsChanged();
    if (m_sortColumn < 0) {  // a new list is in no particular order
        horizontalHeader()->setSortIndicatorShown(false);
        m_frozen->horizontalHeader()->setSortIndicatorShown(false);
    }
    // Like the grids the forms know, there is always a current cell.
    const int rows = m_model->rows;
    const int cols = m_model->cols;
    if (rows > m_fixedRows && cols > 0) {
        // Brings the remembered cell into the new shape: row 9 in a grid that now has 4 rows
        // becomes row 3, and a row among the titles becomes the first data row. With no remembered
        // column the first one after the fixed columns is taken.
        int r = m_pendingRow < m_fixedRows ? m_fixedRows : std::min(m_pendingRow, rows - 1);
        int c = m_pendingCol < 0 ? std::min(m_fixedCols, cols - 1) : std::min(m_pendingCol, cols - 1);
        setCurrentSilently(c, r);
    }
}

} // namespace plat
