// Sorting a grid's rows by one column: numbers, dates or text, whichever the whole column holds.

#include "platform/stringgrid.h"

#include "platform/misuse.h"
#include "platform/stringgridmodel.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace plat {

namespace {

// The kinds in the order they are tried; sortByColumn steps from one to the next each time a cell
// fails to parse.
enum class SortKind { Number, Date, Text };

// Accepts plain numbers and numbers with well-formed comma groups: "-1,234.5" gives -1234.5, while
// "12,34" does not match the pattern, keeps its comma and is refused. On failure *value may
// already be overwritten, so the caller must reset its keys.
bool sortNumber(const QString &text, double *value)
{
    static const QRegularExpression grouped(QStringLiteral("^-?\\d{1,3}(,\\d{3})+(\\.\\d+)?$"));
    QString t = text.trimmed();
    if (grouped.match(t).hasMatch())
        t.remove(u',');
    bool ok = false;
    *value = t.toDouble(&ok);
    return ok && std::isfinite(*value);
}

// Turns a date, with or without a time, into seconds, so that both forms compare on one scale:
// "01:30" after the date adds 5400 to the day's multiple of 86400. Whatever follows the tenth
// character must be a complete time, or the cell is not a date.
bool sortDate(const QString &text, double *value)
{
    const QString t = text.trimmed();
    if (t.size() < 10)
        return false;
    const QDate d = QDate::fromString(t.left(10), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        return false;
    double secs = 0;
    if (t.size() > 10) {
        const QString rest = t.mid(10).trimmed();
        QTime tm = QTime::fromString(rest, QStringLiteral("HH:mm:ss"));
        if (!tm.isValid())
            tm = QTime::fromString(rest, QStringLiteral("HH:mm"));
        if (!tm.isValid())
            return false;
        secs = tm.msecsSinceStartOfDay() / 1000.0;
    }
    *value = double(d.toJulianDay()) * 86400.0 + secs;
    return true;
}

} // namespace

void StringGrid::sortByColumn(int col, Qt::SortOrder order)
{
    if (!checkThere(this, "sortByColumn", "column", col, m_model->cols))
        return;
    m_sortColumn = col;
    m_sortOrder = order;
    const int first = m_fixedRows;
    const int n = m_model->rows - first;
    for (QTableView *v : {static_cast<QTableView *>(this), m_frozen}) {
        v->horizontalHeader()->setSortIndicatorShown(true);
        v->horizontalHeader()->setSortIndicator(col, order);
    }
    // The column, the direction and the indicators are set by now, so a grid with nothing to
    // reorder still remembers the sort.
    if (n < 2 || isEmptyList())
        return;

    // One kind for the whole column: numbers, dates, else text.
    std::vector<QString> texts(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        texts[size_t(i)] = m_model->text(col, first + i);
    // Blank cells are never parsed and keep minus infinity, which puts them first in ascending
    // order and last in descending order of numbers or dates.
    std::vector<double> keys(static_cast<size_t>(n), -std::numeric_limits<double>::infinity());
    SortKind kind = SortKind::Number;
    for (auto parse : {sortNumber, sortDate}) {
        bool all = true;
        for (int i = 0; i < n && all; ++i) {
            const QString &t = texts[size_t(i)];
            if (!t.trimmed().isEmpty())
                all = parse(t, &keys[size_t(i)]);
        }
        if (all)
            break;
        // The failed pass has already written keys for the rows before the bad cell. With "5" and
        // "03/02/2024", the number pass stores 5 and fails, the date pass fails on "5", and the
        // kind ends as Text. An entirely blank column stays Number with equal keys, so its rows do
        // not move.
        std::fill(keys.begin(), keys.end(), -std::numeric_limits<double>::infinity());
        kind = kind == SortKind::Number ? SortKind::Date : SortKind::Text;
    }

    std::vector<int> perm(static_cast<size_t>(n));
    std::iota(perm.begin(), perm.end(), 0);
    auto text = [&](int i) -> const QString & { return texts[size_t(i)]; };
    auto less = [&](int a, int b) {
        if (kind == SortKind::Text)
            return QString::compare(text(a), text(b), Qt::CaseInsensitive) < 0;
        return keys[size_t(a)] < keys[size_t(b)];
    };
    // Descending swaps the arguments instead of reversing the result, so rows with equal keys keep
    // their present order in both directions.
    if (order == Qt::AscendingOrder)
        std::stable_sort(perm.begin(), perm.end(), less);
    else
        std::stable_sort(perm.begin(), perm.end(), [&](int a, int b) { return less(b, a); });

    GridUpdate update(this);
    const int cols = m_model->cols;
    // The rows are gathered in fresh arrays because a source row may be needed after its place has
    // been taken. The fixed rows must be copied too, or the swap would blank them.
    std::vector<StringGridModel::Cell> cells(m_model->cells.size());
    std::vector<uint8_t> checks(m_model->checks.size());
    std::vector<int> heights(m_rowHeights.size());
    for (int r = 0; r < first; ++r) {
        heights[size_t(r)] = m_rowHeights[size_t(r)];
        for (int c = 0; c < cols; ++c) {
            cells[m_model->at(c, r)] = m_model->cells[m_model->at(c, r)];
            checks[m_model->at(c, r)] = m_model->checks[m_model->at(c, r)];
        }
    }
    for (int i = 0; i < n; ++i) {
        // perm holds the old position for each new one: with one fixed row and perm {2, 0, 1}, old
        // row 3 lands in row 1.
        const int from = first + perm[size_t(i)];
        const int to = first + i;
        heights[size_t(to)] = m_rowHeights[size_t(from)];
        for (int c = 0; c < cols; ++c) {
            cells[m_model->at(c, to)] = m_model->cells[m_model->at(c, from)];
            checks[m_model->at(c, to)] = m_model->checks[m_model->at(c, from)];
        }
    }
    m_model->cells.swap(cells);
    m_model->checks.swap(checks);
    m_rowHeights.swap(heights);
    renumberIfAuto();
}

// A second click on the same column turns ascending into descending, a third turns it back, and
// another column starts ascending. The signal goes out whether or not clicking sorts, and after
// the sort, so its receivers see the new row order.
void StringGrid::onTitleClicked(int col)
{
    if (m_sortOnTitleClick) {
        const Qt::SortOrder order = (col == m_sortColumn && m_sortOrder == Qt::AscendingOrder)
                                        ? Qt::DescendingOrder
                                        : Qt::AscendingOrder;
        sortByColumn(col, order);
    }
    emit titleClicked(col);
}

} // namespace plat
