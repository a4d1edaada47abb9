#pragma once
// The cells behind a StringGrid, for the grid's own files only (its views, sorting, search and
// export read them directly). A load copies the source's UTF-8 bytes into one buffer and each cell
// keeps where its text lies; a QString is made only when a cell is read or drawn. Texts written
// afterwards (titles, edits, ticks) go to a side list, and row numbers are kept as numbers. So a
// load allocates a few blocks rather than one string per cell, and the next load frees them as
// few blocks again.

#include "platform/stringgrid.h"

#include <QAbstractTableModel>
#include <QByteArray>
#include <QHeaderView>

#include <optional>
#include <vector>

namespace plat {

class StringGridModel : public QAbstractTableModel {
public:
    explicit StringGridModel(StringGrid *grid) : QAbstractTableModel(grid), m_grid(grid) {}

    // Where a cell's text is: `len` bytes at `pos` in `bytes` (kind 0), texts[pos] (kText) or
    // the number pos (kNumber). {0, 0} is the blank cell.
    struct Cell {
        quint32 pos = 0;
        quint32 len = 0;  // the top two bits give the kind
    };
    static constexpr quint32 kText = 1u << 30;
    static constexpr quint32 kNumber = 2u << 30;
    static constexpr quint32 kKind = 3u << 30;

    int rows = 0;
    int cols = 0;
    std::vector<Cell> cells;       // row-major
    std::vector<uint8_t> checks;   // a tick box on the cell
    QByteArray bytes;              // the last load's texts
    std::vector<QString> texts;
    std::vector<quint32> freeTexts;  // slots of texts no cell uses

    size_t at(int col, int row) const { return size_t(row) * size_t(cols) + size_t(col); }
    bool contains(int col, int row) const { return col >= 0 && row >= 0 && col < cols && row < rows; }

    QString text(size_t i) const
    {
        const Cell c = cells[i];
        switch (c.len & kKind) {
        case kText: return texts[c.pos];
        case kNumber: return QString::number(c.pos);
        default: return c.len == 0 ? QString() : QString::fromUtf8(bytes.constData() + c.pos, qsizetype(c.len));
        }
    }
    QString text(int col, int row) const { return text(at(col, row)); }

    bool isEmpty(size_t i) const
    {
        const Cell c = cells[i];
        switch (c.len & kKind) {
        case kText: return texts[c.pos].isEmpty();
        case kNumber: return false;
        default: return c.len == 0;
        }
    }

    void release(size_t i)
    {
        Cell &c = cells[i];
        if ((c.len & kKind) == kText) {
            texts[c.pos] = QString();
            freeTexts.push_back(c.pos);
        }
        c = Cell();
    }
    void release(size_t first, size_t last)
    {
        for (size_t i = first; i < last; ++i)
            if ((cells[i].len & kKind) == kText)
                release(i);
    }

    void setText(size_t i, const QString &text)
    {
        Cell &c = cells[i];
        if ((c.len & kKind) == kText) {
            if (text.isEmpty())
                release(i);
            else
                texts[c.pos] = text;
            return;
        }
        c = Cell();
        if (text.isEmpty())
            return;
        if (freeTexts.empty()) {
            c.pos = quint32(texts.size());
            texts.push_back(text);
        } else {
            c.pos = freeTexts.back();
            freeTexts.pop_back();
            texts[c.pos] = text;
        }
        c.len = kText;
    }
    void setText(int col, int row, const QString &text) { setText(at(col, row), text); }

    void setNumber(size_t i, quint32 number)
    {
        release(i);
        cells[i] = Cell{number, kNumber};
    }

    // Keeps the first `keep` rows alone, as written texts, and lets go of the load buffer.
    void keepRows(int keep)
    {
        keepTitles(keep);
        bytes = QByteArray();
        const size_t n = size_t(rows) * size_t(cols);
        cells.resize(n);
        checks.resize(n);
    }

    // Before a load of `newRows` rows in all: the first `keep` rows stay, as written texts; every
    // other cell is left for the load to write, row by row, and has no tick. The load buffer
    // keeps its room, a list loaded again being about as long as before.
    void startLoad(int keep, int newRows)
    {
        keepTitles(keep);
        bytes.resize(0);
        const size_t n = size_t(newRows) * size_t(cols);
        cells.resize(n);
        checks.resize(size_t(rows) * size_t(cols));
        checks.resize(n, 0);
        rows = newRows;
    }

private:
    void keepTitles(int keep)
    {
        keep = std::min(keep, rows);
        const size_t n = size_t(keep) * size_t(cols);
        std::vector<QString> kept;
        for (size_t i = 0; i < n; ++i) {
            if (isEmpty(i)) {
                cells[i] = Cell();
                continue;
            }
            kept.push_back(text(i));
            cells[i] = Cell{quint32(kept.size() - 1), kText};
        }
        texts.swap(kept);
        freeTexts.clear();
        rows = keep;
    }

public:

    void resize(int newRows, int newCols)
    {
        if (newCols != cols) {
            std::vector<Cell> c(size_t(newRows) * size_t(newCols));
            std::vector<uint8_t> k(c.size(), 0);
            for (int r = 0; r < rows; ++r)
                for (int col = 0; col < cols; ++col) {
                    if (r >= newRows || col >= newCols) {
                        release(at(col, r));
                        continue;
                    }
                    c[size_t(r) * size_t(newCols) + size_t(col)] = cells[at(col, r)];
                    k[size_t(r) * size_t(newCols) + size_t(col)] = checks[at(col, r)];
                }
            cells.swap(c);
            checks.swap(k);
        } else {
            if (newRows < rows)
                release(size_t(newRows) * size_t(cols), cells.size());
            cells.resize(size_t(newRows) * size_t(newCols));
            checks.resize(cells.size(), 0);
        }
        rows = newRows;
        cols = newCols;
    }

    void beginReset() { beginResetModel(); }
    void endReset() { endResetModel(); }
    void beginAppend(int first, int last) { beginInsertRows({}, first, last); }
    void endAppend() { endInsertRows(); }
    void cellsChanged(int col1, int row1, int col2, int row2)
    {
        if (rows > 0 && cols > 0)
            emit dataChanged(index(row1, col1), index(row2, col2));
    }
    void titlesChanged(int first, int last) { emit headerDataChanged(Qt::Horizontal, first, last); }

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : rows; }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : cols; }

    QVariant data(const QModelIndex &index, int role) const override
    {
        QModelRoleData d(role);
        multiData(index, QModelRoleDataSpan(d));
        return d.data();
    }

    void multiData(const QModelIndex &index, QModelRoleDataSpan span) const override
    {
        const int c = index.column();
        const int r = index.row();
        if (!contains(c, r)) {
            for (QModelRoleData &d : span)
                d.clearData();
            return;
        }
        std::optional<CellStyle> style;
        auto styled = [&]() -> const CellStyle & {
            if (!style)
                style = m_grid->cellStyle(c, r);
            return *style;
        };
        for (QModelRoleData &d : span) {
            switch (d.role()) {
            case Qt::DisplayRole:
                if (m_grid->hasCheckBox(c, r))
                    d.clearData();
                else
                    d.setData(text(c, r));
                break;
            case Qt::EditRole:
                d.setData(text(c, r));
                break;
            case Qt::TextAlignmentRole:
                d.setData(int(m_grid->cellAlignment(c, r)));
                break;
            case Qt::BackgroundRole:
            case Qt::ForegroundRole:
            case Qt::FontRole:
                d.setData(cellStyleData(styled(), d.role(), m_grid->font()));
                break;
            default:
                d.clearData();
            }
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || m_grid->m_fixedRows == 0 || !contains(section, 0))
            return {};
        switch (role) {
        case Qt::DisplayRole:
            return text(section, 0);
        case Qt::TextAlignmentRole:
            return int(m_grid->cellAlignment(section, 0));
        case Qt::BackgroundRole:
        case Qt::ForegroundRole:
        case Qt::FontRole:
            return cellStyleData(m_grid->cellStyle(section, 0), role, m_grid->horizontalHeader()->font());
        default:
            return {};
        }
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        const int c = index.column();
        const int r = index.row();
        if (!contains(c, r))
            return Qt::NoItemFlags;
        Qt::ItemFlags f = Qt::ItemIsEnabled;
        if (!m_grid->isDataCell(c, r))
            return f;  // fixed cells are never selected
        f |= Qt::ItemIsSelectable;
        if (!m_grid->hasCheckBox(c, r) && m_grid->canEdit(c, r))
            f |= Qt::ItemIsEditable;
        return f;
    }

private:
    StringGrid *m_grid;
};

} // namespace plat
