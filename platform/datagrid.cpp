/*
 * Shows an in-memory dataset as a table and keeps one current record in step between the view, the
 * marker in the vertical header and the dataset's cursor. Cell text is fetched from the dataset
 * when the view asks, not copied, so the dataset must live as long as it is shown, and changed
 * rows need refresh(). A move by key, mouse, button or search changes the view's current index; a
 * change of row then reaches syncCursor, which sets marker and cursor and emits recordChanged, on
 * which the navigator sets its buttons. Model and dataset count rows from 0, the grid's record
 * numbers start at 1.
 */
#include "platform/datagrid.h"

#include "platform/dataset.h"
#include "platform/finddialog.h"
#include "platform/hookowners.h"
#include "platform/misuse.h"

#include <QAbstractTableModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QToolButton>

namespace plat {

// The dataset as a table; the vertical header is the indicator column.
class DataGrid::Model : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex &parent = {}) const override
    {
        // A valid parent is a cell, and a table's cells have no children.
        return parent.isValid() || !dataset ? 0 : dataset->recordCount();
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() || !dataset ? 0 : dataset->fieldCount();
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || !dataset)
            return {};
        switch (role) {
        case Qt::DisplayRole:
            return dataset->text(index.row(), index.column());
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(alignments.value(index.column(), Qt::AlignLeft) | Qt::AlignVCenter);
        case Qt::BackgroundRole:
            if (rowColor && hookLive()) {
                // The hook counts the heading as 0, so model row 0 is its row 1. An invalid colour
                // leaves the view's own background.
                const QColor c = rowColor(index.row() + 1);
                if (c.isValid())
                    return c;
            }
            return {};
        default:
            return {};
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Vertical) {
            if (role == Qt::DisplayRole)
                return section == current ? QStringLiteral("\u25B6") : QString();
            return {};
        }
        // With headings {"A", ""} over three fields, columns 1 and 2 show their field names: one
        // is empty, the other missing.
        if (role == Qt::DisplayRole)
            return section < headings.size() && !headings.at(section).isEmpty() ? headings.at(section)
                                                                                 : dataset->fieldName(section);
        if (role == Qt::BackgroundRole && rowColor && hookLive()) {
            const QColor c = rowColor(0);
            if (c.isValid())
                return c;
        }
        return {};
    }
    // Makes the view ask for the row and column counts again. It also drops the view's current
    // index and selection, so the caller has to set the position afterwards.
    void reset() { beginResetModel(); endResetModel(); }
    void setCurrent(int row)
    {
        // Only the two header cells whose marker changes are redrawn. The range checks matter
        // because the dataset may have fewer rows now than when the old row was stored.
        const int old = current;
        current = row;
        if (old >= 0 && old < rowCount())
            emit headerDataChanged(Qt::Vertical, old, old);
        if (row >= 0 && row < rowCount())
            emit headerDataChanged(Qt::Vertical, row, row);
    }

    // As the string grid's: dropped once the window it belongs to is being destroyed.
    bool hookLive() const
    {
        if (owners.intact())
            return true;
        // Reached from const methods while painting, hence the cast. It empties the hook, so
        // hookLive() has to be asked right before rowColor is called.
        const_cast<Model *>(this)->rowColor = {};
        return false;
    }

    ClientDataset *dataset = nullptr;
    QStringList headings;
    // By column; one without an entry is aligned left.
    QHash<int, Qt::Alignment> alignments;
    RowColorHook rowColor;
    mutable HookOwners owners{this};
    // Row from 0 that bears the marker, -1 for none; recNo() is derived from it.
    int current = -1;
};

DataGrid::DataGrid(QWidget *parent) : QTableView(parent), m_model(new Model(this))
{
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);  // a read-only list: Tab goes on to the next control
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(22);
    verticalHeader()->setMinimumWidth(14);
    // Has to come after setModel, which gives the view a new selection model. The signal reports
    // row changes only, so moving between columns of one record does not touch the cursor.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &cur, const QModelIndex &) { syncCursor(cur.isValid() ? cur.row() : -1); });
}

DataGrid::~DataGrid() = default;

void DataGrid::setDataset(ClientDataset *dataset, const QStringList &headings)
{
    m_dataset = dataset;
    m_model->dataset = dataset;
    m_model->headings = headings;
    // Makes recNo() 0, so refresh() goes to the first record and not to the previous dataset's
    // position.
    m_model->current = -1;
    refresh();
}

void DataGrid::refresh()
{
    // The position is read before the reset wipes it. At record 7 with 5 rows left the cursor
    // lands on 5; without a position it lands on 1.
    const int keep = std::max(recNo(), 1);
    m_model->current = -1;
    m_model->reset();
    if (recordCount() > 0)
        moveTo(std::min(keep, recordCount()));
    else
        syncCursor(-1);
}

void DataGrid::setColumnAlignment(int col, Qt::Alignment horizontal)
{
    // Alignments may be set before the dataset comes; with one shown, its fields are the columns.
    if (col < 0 || (m_dataset && col >= m_dataset->fieldCount())) {
        warnNotThere(this, "setColumnAlignment", "column", col, m_dataset ? m_dataset->fieldCount() : 0);
        return;
    }
    // The model announces no change for an alignment, so the repaint is asked for here.
    m_model->alignments[col] = horizontal;
    viewport()->update();
}

void DataGrid::setRowColorHook(RowColorHook hook)
{
    m_model->rowColor = std::move(hook);
    viewport()->update();
}

void DataGrid::autoSizeColumns(int padding)
{
    // Starts from the content width at each call, so repeated calls do not add up the padding.
    resizeColumnsToContents();
    for (int c = 0; c < m_model->columnCount(); ++c)
        setColumnWidth(c, columnWidth(c) + padding);
}

void DataGrid::beginUpdate()
{
    // Calls may be nested: only the outermost pair switches painting off and on.
    if (m_updating++ == 0)
        setUpdatesEnabled(false);
}

void DataGrid::endUpdate()
{
    // A call without its beginUpdate() is ignored, so the count cannot go below zero.
    if (m_updating > 0 && --m_updating == 0)
        setUpdatesEnabled(true);
}

int DataGrid::recordCount() const { return m_dataset ? m_dataset->recordCount() : 0; }

int DataGrid::recNo() const { return m_model->current >= 0 ? m_model->current + 1 : 0; }

void DataGrid::first() { moveTo(1); }
void DataGrid::prior() { moveTo(recNo() - 1); }
void DataGrid::next() { moveTo(recNo() + 1); }
void DataGrid::last() { moveTo(recordCount()); }

// Numbers outside the records are clamped, which is why prior() on the first record and next() on
// the last stay where they are. The current column is kept, or column 0 taken when there is none.
void DataGrid::moveTo(int rec)
{
    if (recordCount() == 0)
        return;
    rec = std::clamp(rec, 1, recordCount());
    const QModelIndex index = m_model->index(rec - 1, std::max(currentIndex().column(), 0));
    setCurrentIndex(index);  // selects the row and reaches syncCursor
    scrollTo(index);
    // The view sends no row change when the index was already on this row, so the marker and the
    // dataset's cursor are then set here.
    if (m_model->current != rec - 1)
        syncCursor(rec - 1);
}

// The one place where marker and dataset cursor change together. Row -1 means no record: the
// marker goes, the dataset's cursor is left alone and recordChanged carries 0. The signal comes
// last, so its receivers see the new position.
void DataGrid::syncCursor(int row)
{
    if (row >= recordCount())
        row = -1;
    m_model->setCurrent(row);
    if (m_dataset && row >= 0)
        m_dataset->setRecNo(row);
    emit recordChanged(recNo(), recordCount());
}

QString DataGrid::cellText(int rec, int col) const
{
    if (!m_dataset || rec < 1 || rec > recordCount() || col < 0 || col >= m_dataset->fieldCount())
        return {};
    return m_dataset->text(rec - 1, col);
}

QString DataGrid::headingText(int col) const
{
    return m_model->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString();
}

QColor DataGrid::rowColor(int gridRow) const
{
    return m_model->rowColor && m_model->hookLive() ? m_model->rowColor(gridRow) : QColor();
}

bool DataGrid::findText(const QString &text, bool forward, Qt::CaseSensitivity cs)
{
    const int rows = recordCount();
    const int cols = m_dataset ? m_dataset->fieldCount() : 0;
    if (text.isEmpty() || rows == 0 || cols == 0)
        return false;
    const qint64 total = qint64(rows) * cols;
    const QModelIndex cur = currentIndex();
    // Cells are numbered row by row. With 5 columns, row 2 column 3 is 13, so a forward search
    // begins at 14 and a backward one at 12. Without a current cell, -1 and total make the search
    // begin at the first or the last cell. It stops at either end and does not wrap round.
    qint64 pos = cur.isValid() ? qint64(cur.row()) * cols + cur.column() : (forward ? -1 : total);
    const qint64 step = forward ? 1 : -1;
    for (qint64 p = pos + step; p >= 0 && p < total; p += step) {
        const int r = int(p / cols);
        const int c = int(p % cols);
        // Hidden columns are skipped, as a match there could not be shown.
        if (!isColumnHidden(c) && m_dataset->text(r, c).contains(text, cs)) {
            setCurrentIndex(m_model->index(r, c));
            scrollTo(m_model->index(r, c));
            return true;
        }
    }
    return false;
}

QDialog *DataGrid::showFindDialog()
{
    // Built at the first call and reused by later ones.
    if (!m_findDialog)
        m_findDialog = MakeFindDialog(this, [this](const QString &text, bool forward, Qt::CaseSensitivity cs) {
            return findText(text, forward, cs);
        });
    OpenFindDialog(m_findDialog);
    return m_findDialog;
}

// ---- navigator ------------------------------------------------------------------------------

namespace {
QToolButton *makeNavigatorButton(QWidget *parent, const char *name, const QString &text, const QString &hint)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    b->setToolTip(hint);
    b->setAutoRaise(false);
    b->setMinimumWidth(28);
    return b;
}
} // namespace

DataNavigator::DataNavigator(QWidget *parent) : QWidget(parent)
{
    btnFirst = makeNavigatorButton(this, "btnFirst", QStringLiteral("|\u25C0"), QStringLiteral("First record"));
    btnPrior = makeNavigatorButton(this, "btnPrior", QStringLiteral("\u25C0"), QStringLiteral("Prior record"));
    btnNext = makeNavigatorButton(this, "btnNext", QStringLiteral("\u25B6"), QStringLiteral("Next record"));
    btnLast = makeNavigatorButton(this, "btnLast", QStringLiteral("\u25B6|"), QStringLiteral("Last record"));
    btnRefresh = makeNavigatorButton(this, "btnRefresh", QStringLiteral("\u21BB"), QStringLiteral("Refresh data"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    for (QToolButton *b : {btnFirst, btnPrior, btnNext, btnLast, btnRefresh})
        row->addWidget(b);
    row->addStretch(1);
    updateButtons();
}

// May be called again with another grid, or with nullptr to detach.
void DataNavigator::setGrid(DataGrid *grid)
{
    if (m_grid)
        disconnect(m_grid, nullptr, this, nullptr);
    // Without this a second setGrid would leave the old connections, and one click would move
    // twice. It removes all connections of the buttons, so a caller's own must be made after
    // setGrid.
    for (QToolButton *b : {btnFirst, btnPrior, btnNext, btnLast, btnRefresh})
        disconnect(b, nullptr, nullptr, nullptr);
    m_grid = grid;
    if (grid) {
        connect(btnFirst, &QToolButton::clicked, grid, &DataGrid::first);
        connect(btnPrior, &QToolButton::clicked, grid, &DataGrid::prior);
        connect(btnNext, &QToolButton::clicked, grid, &DataGrid::next);
        connect(btnLast, &QToolButton::clicked, grid, &DataGrid::last);
        connect(btnRefresh, &QToolButton::clicked, grid, &DataGrid::refresh);
        connect(grid, &DataGrid::recordChanged, this, &DataNavigator::updateButtons);
    }
    updateButtons();
}

void DataNavigator::updateButtons()
{
    const int rec = m_grid ? m_grid->recNo() : 0;
    const int count = m_grid ? m_grid->recordCount() : 0;
    // At record 1 of 5 only next and last are enabled among the moves; with no record, rec is 0
    // and all four are off. Refresh needs just a dataset, even an empty one, since rows may have
    // come since.
    btnFirst->setEnabled(rec > 1);
    btnPrior->setEnabled(rec > 1);
    btnNext->setEnabled(rec > 0 && rec < count);
    btnLast->setEnabled(rec > 0 && rec < count);
    btnRefresh->setEnabled(m_grid && m_grid->dataset());
}

} // namespace plat
