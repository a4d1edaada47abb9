// Sorting a grid by one column, compared with a plain definition over generated columns of
// every kind: a column whose filled cells are all numbers (grouped with "," or not) sorts by
// value, all dates (dd/MM/yyyy, with or without a time) by moment, anything else as text
// without regard to case; empty cells come before every value; equal keys keep their order;
// ticks and row heights travel with their row; title rows stay. No database needed.

#include "platform/stringgrid.h"

#include <QDate>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace gridsort_test {

using plat::StringGrid;

// The order matters: the test picks the kind with Kind(round % 4), so the values must stay 0 to 3
// without a gap.
enum Kind { Numbers, Dates, Texts, Mixed };

// Starts from a whole number between -1000000 and 999999 and writes it in one of four shapes: as
// it is, cut down to -49 to 49 so that equal values turn up, with two decimals, or grouped with
// commas.
QString numberText(QRandomGenerator &rng)
{
    const qint64 whole = qint64(rng.bounded(2000000)) - 1000000;
    switch (rng.bounded(4)) {
    case 0: return QString::number(whole);
    case 1: return QString::number(whole % 50);  // ties
    case 2: return QStringLiteral("%1.%2").arg(whole % 1000).arg(rng.bounded(100), 2, 10, QLatin1Char('0'));
    default: {
        // Adding 1000 gives at least four digits, so this shape holds at least one comma: -5
        // becomes "1005", then "-1,005". Commas go in from the right, which keeps the positions
        // still to come valid: "1234567" gets one at 4, then at 1, and the loop ends before a
        // leading comma could appear.
        QString digits = QString::number(qAbs(whole) + 1000);
        for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
            digits.insert(i, QLatin1Char(','));
        return (whole < 0 ? QStringLiteral("-") : QString()) + digits;
    }
    }
}

// Takes a day up to 1000 days either side of 1 January 2020 and writes it alone, with hours and
// minutes, or with seconds too. The second case draws from just three days in February 2020, so
// that equal dates turn up.
QString dateText(QRandomGenerator &rng)
{
    const QDate d = QDate(2020, 1, 1).addDays(rng.bounded(2000) - 1000);
    const QString day = d.toString(QStringLiteral("dd/MM/yyyy"));
    switch (rng.bounded(4)) {
    case 0: return day;
    case 1: return QDate(2020, 2, 1 + int(rng.bounded(3))).toString(QStringLiteral("dd/MM/yyyy"));  // ties
    case 2: return day + QStringLiteral(" %1:%2").arg(rng.bounded(24), 2, 10, QLatin1Char('0')).arg(rng.bounded(60), 2, 10, QLatin1Char('0'));
    default: return day + QStringLiteral(" %1:%2:%3").arg(rng.bounded(24), 2, 10, QLatin1Char('0'))
                             .arg(rng.bounded(60), 2, 10, QLatin1Char('0')).arg(rng.bounded(60), 2, 10, QLatin1Char('0'));
    }
}

QString textText(QRandomGenerator &rng)
{
    // Several words differ in case alone, which makes them equal keys, and "eko " differs from
    // "Eko" by its trailing blank, which the text comparison does see.
    static const char *const kWords[] = {"andi", "Andi", "BUDI", "budi santoso", "Citra", "cITRA", "dewi", "Eko", "eko ", "zaenal", "1a", "a1"};
    return QLatin1String(kWords[rng.bounded(int(std::size(kWords)))]);
}

// About one cell in six is blank, half of those holding two spaces, so that blanks-only cells are
// tried beside empty ones. Mixed falls to the default branch and picks a shape per cell.
QString cellText(Kind kind, QRandomGenerator &rng)
{
    if (rng.bounded(6) == 0)
        return rng.bounded(2) ? QString() : QStringLiteral("  ");  // empty, or blanks only
    switch (kind) {
    case Numbers: return numberText(rng);
    case Dates: return dateText(rng);
    case Texts: return textText(rng);
    default: {
        const int pick = int(rng.bounded(3));
        return pick == 0 ? numberText(rng) : pick == 1 ? dateText(rng) : textText(rng);
    }
    }
}

// The plain keys: numbers by value, dates by moment, else no number key (text).
bool numberKey(const QString &text, double &key)
{
    static const QRegularExpression plain(QStringLiteral("^-?\\d+(\\.\\d+)?$"));
    static const QRegularExpression grouped(QStringLiteral("^-?\\d{1,3}(,\\d{3})+(\\.\\d+)?$"));
    const QString t = text.trimmed();
    if (!plain.match(t).hasMatch() && !grouped.match(t).hasMatch())
        return false;
    key = QString(t).remove(QLatin1Char(',')).toDouble();
    return true;
}

bool dateKey(const QString &text, double &key)
{
    const QString t = text.trimmed();
    static const QRegularExpression form(QStringLiteral("^(\\d\\d)/(\\d\\d)/(\\d{4})(?: (\\d\\d):(\\d\\d)(?::(\\d\\d))?)?$"));
    const auto m = form.match(t);
    if (!m.hasMatch())
        return false;
    const QDate d(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    // Seconds counted from the Julian day, small enough for a double to hold exactly. A time part
    // that is absent converts to 0, so "02/01/2020" equals "02/01/2020 00:00", and "02/01/2020
    // 01:30" lies 5400 above it. A text such as "31/02/2020" fits the form but is turned down by
    // isValid().
    key = double(d.toJulianDay()) * 86400 + m.captured(4).toInt() * 3600 + m.captured(5).toInt() * 60 + m.captured(6).toInt();
    return d.isValid();
}

// The order of the rows (indices into `column`) as the plain rule sorts them.
std::vector<int> plainOrder(const QStringList &column, bool descending)
{
    const int n = int(column.size());
    // Blank cells keep minus infinity, which puts them before the numbers and dates when ascending
    // and after them when descending.
    std::vector<double> keys(static_cast<size_t>(n), -INFINITY);
    // One filled cell that does not fit rules a kind out for the whole column. A column of blanks
    // leaves both flags true and counts as numbers with equal keys, so its rows stay where they
    // are.
    bool numbers = true, dates = true;
    for (int i = 0; i < n; ++i) {
        if (column[i].trimmed().isEmpty())
            continue;
        double k = 0;
        numbers = numbers && numberKey(column[i], k);
        dates = dates && dateKey(column[i], k);
    }
    // A second pass, because the keys can be filled only once the kind of the whole column is
    // known. The closing false merely completes the expression for text columns, which need no
    // key.
    for (int i = 0; i < n; ++i)
        if (!column[i].trimmed().isEmpty())
            numbers ? numberKey(column[i], keys[size_t(i)]) : dates ? dateKey(column[i], keys[size_t(i)]) : false;
    const bool text = !numbers && !dates;
    // -1, 0, 1 for row a against row b by the column alone.
    auto compare = [&](int a, int b) {
        if (text)
            return QString::compare(column[a], column[b], Qt::CaseInsensitive);
        return keys[size_t(a)] < keys[size_t(b)] ? -1 : keys[size_t(a)] > keys[size_t(b)] ? 1 : 0;
    };
    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    // Every pair decided by its key, then by where the rows stood.
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        // Descending turns round the column's verdict but not the tie-break on the row index, so
        // values 5, 3, 5 give the order 0, 2, 1. As two different rows never compare equal,
        // std::sort needs no stability.
        int c = compare(a, b);
        if (descending)
            c = -c;
        return c != 0 ? c < 0 : a < b;
    });
    return order;
}


class TestGridSort : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sortEqualsThePlainOrder();
    void emptyAndSingleRowListsStayAsTheyAre();
};

void TestGridSort::sortEqualsThePlainOrder()
{
    QRandomGenerator rng(418);
    QStringList differ;
    for (int round = 0; round < 400 && differ.size() < 5; ++round) {
        const int titleRows = 1 + round % 2;
        const int rows = 2 + int(rng.bounded(round % 10 == 0 ? 200 : 12));
        const Kind kind = Kind(round % 4);
        const bool descending = rng.bounded(2);
        StringGrid grid;
        // Column 0 holds the original index of the row. Automatic numbering is switched off so
        // that this index can show where a row came from, which also exposes equal keys that
        // changed places.
        grid.setAutoNumber(false);
        grid.setColCount(4);
        grid.setFixedRows(titleRows);
        grid.setRowCount(titleRows + rows);
        for (int r = 0; r < titleRows; ++r)
            grid.setRowTexts(r, {QStringLiteral("No%1").arg(r), QStringLiteral("Nilai%1").arg(r), QStringLiteral("Lain"), QStringLiteral("Pilih")});
        QStringList column;
        std::vector<bool> ticked;
        for (int i = 0; i < rows; ++i) {
            const QString text = cellText(kind, rng);
            column << text;
            grid.setRowTexts(titleRows + i, {QString::number(i), text, cellText(Texts, rng)});
            ticked.push_back(rng.bounded(3) == 0);
            grid.addCheckBox(3, titleRows + i, ticked.back());
            grid.setRowHeight(titleRows + i, 20 + i % 7);
        }
        const std::vector<int> order = plainOrder(column, descending);
        QList<QStringList> before;
        for (int r = 0; r < grid.rowCount(); ++r)
            before << grid.rowTexts(r);
        grid.sortByColumn(1, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
        for (int r = 0; r < titleRows; ++r)
            if (grid.rowTexts(r) != before[r])
                differ << QStringLiteral("round %1: title row %2 moved").arg(round).arg(r);
        for (int i = 0; i < rows; ++i) {
            // order[i] names the original row that belongs at place i, so the texts, the tick and
            // the height are compared with those of that row. Heights run from 20 to 26 by
            // original index.
            const int from = order[size_t(i)];
            const int r = titleRows + i;
            const bool same = grid.rowTexts(r) == before[titleRows + from] && grid.isChecked(3, r) == ticked[size_t(from)]
                              && grid.rowHeight(r) == 20 + from % 7;
            if (!same) {
                QStringList shown;
                for (int k = 0; k < rows; ++k)
                    shown << grid.cell(0, titleRows + k) + QLatin1Char('=') + grid.cell(1, titleRows + k);
                differ << QStringLiteral("round %1 (%2 %3): row %4 holds %5, the plain order wants %6; grid: %7")
                              .arg(round).arg(int(kind)).arg(descending ? "desc" : "asc").arg(i)
                              .arg(grid.cell(0, r)).arg(from).arg(shown.join(QStringLiteral(" | ")));
                // One report per round is enough, since a single misplaced row usually shifts the
                // ones after it.
                break;
            }
        }
    }
    QVERIFY2(differ.isEmpty(), qPrintable(differ.join(QLatin1Char('\n'))));
}

void TestGridSort::emptyAndSingleRowListsStayAsTheyAre()
{
    // Both lists have two rows: with no data the second is the blank row of the empty list.
    // Sorting must not change that, yet the chosen column and order are still remembered.
    for (int rows : {0, 1}) {
        StringGrid grid;
        grid.initList({QStringLiteral("No"), QStringLiteral("Nama")});
        if (rows == 1)
            grid.setRowTexts(grid.addRow(), {QStringLiteral("1"), QStringLiteral("Andi")});
        grid.sortByColumn(1, Qt::DescendingOrder);
        QCOMPARE(grid.isEmptyList(), rows == 0);
        QCOMPARE(grid.rowCount(), 2);
        QCOMPARE(grid.rowTexts(0), QStringList({QStringLiteral("No"), QStringLiteral("Nama")}));
        QCOMPARE(grid.sortColumn(), 1);
        QCOMPARE(grid.sortOrder(), Qt::DescendingOrder);
    }
}

QTEST_MAIN(TestGridSort)

} // namespace gridsort_test
#include "tst_gridsort.moc"
