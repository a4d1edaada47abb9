// Column widths and hiding, driven by generated sequences of what the windows do to a grid
// (set a width, hide, unhide one or all, fit to the texts, a new list, more or fewer columns,
// a column removed) and compared after every step with a plain model: a hidden column shows
// width 0 and keeps its width for when it is shown again; a width of 0 hides; fitting leaves
// hidden columns hidden; a new list shows every column. The view shows what the grid says.
// No database needed.

#include "platform/stringgrid.h"

#include <QHeaderView>
#include <QRandomGenerator>
#include <QtTest>

class TestGridColumns : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void widthsAndHidingFollowThePlainModel();
    void removingAColumnKeepsTheOthersWidths();
    void aHiddenColumnGivenAWidthShowsAtThatWidth();
    void aWidthTheUserDragsIsKept();
};

void TestGridColumns::widthsAndHidingFollowThePlainModel()
{
    struct Column {
        int width = 64;
        bool hidden = false;
    };
    QRandomGenerator rng(23);
    QStringList problems;
    for (int round = 0; round < 40 && problems.isEmpty(); ++round) {
        plat::StringGrid grid;
        grid.resize(600, 300);
        std::vector<Column> model(5);
        grid.initList({QStringLiteral("No"), QStringLiteral("ID"), QStringLiteral("NIM"), QStringLiteral("NAMA"), QStringLiteral("Kelas")});
        for (int step = 0; step < 60 && problems.isEmpty(); ++step) {
            const int cols = int(model.size());
            const int c = cols > 0 ? int(rng.bounded(cols)) : 0;
            QString did;
            switch (cols > 0 ? rng.bounded(8) : 6) {
            case 0: {
                const int w = QList<int>{0, -3, 1, 40, 120}.at(rng.bounded(5));
                // A hidden column is shown first (see aHiddenColumnGivenAWidthShowsAtThatWidth).
                if (w > 0 && model[size_t(c)].hidden)
                    grid.unhideColumn(c);
                grid.setColWidth(c, w);
                if (w <= 0) {
                    model[size_t(c)].hidden = true;
                } else {
                    model[size_t(c)] = {w, false};
                }
                did = QStringLiteral("setColWidth(%1, %2)").arg(c).arg(w);
                break;
            }
            case 1:
            case 2:
                grid.hideColumn(c);
                model[size_t(c)].hidden = true;
                did = QStringLiteral("hideColumn(%1)").arg(c);
                break;
            case 3:
                grid.unhideColumn(c);
                model[size_t(c)].hidden = false;
                did = QStringLiteral("unhideColumn(%1)").arg(c);
                break;
            case 4:
                grid.unhideAllColumns();
                for (Column &m : model)
                    m.hidden = false;
                did = QStringLiteral("unhideAllColumns");
                break;
            case 5: {
                // Fitting: shown columns take a width of their own, at least 1; hidden ones keep theirs.
                const int row = grid.addRow();
                for (int k = 0; k < cols; ++k)
                    grid.setCell(k, row, QString(1 + int(rng.bounded(30)), QLatin1Char('x')));
                grid.autoSizeColumns(int(rng.bounded(3)) * 10);
                for (int k = 0; k < cols; ++k)
                    if (!model[size_t(k)].hidden)
                        model[size_t(k)].width = grid.colWidth(k);
                did = QStringLiteral("autoSizeColumns");
                for (int k = 0; k < cols; ++k)
                    if (!model[size_t(k)].hidden && grid.colWidth(k) < 1)
                        problems << QStringLiteral("round %1: fitted column %2 has width %3").arg(round).arg(k).arg(grid.colWidth(k));
                break;
            }
            case 6: {
                const int n = int(rng.bounded(7));
                QStringList titles;
                for (int k = 0; k < n; ++k)
                    titles << QStringLiteral("T%1").arg(k);
                grid.initList(titles);
                model.resize(size_t(n));
                for (Column &m : model)
                    m.hidden = false;
                did = QStringLiteral("initList(%1 titles)").arg(n);
                break;
            }
            case 7: {
                const int n = int(rng.bounded(8));
                grid.setColCount(n);
                model.resize(size_t(n));
                did = QStringLiteral("setColCount(%1)").arg(n);
                break;
            }
            }
            QStringList seen, wanted;
            for (int k = 0; k < int(model.size()); ++k) {
                const bool viewHidden = grid.horizontalHeader()->isSectionHidden(k) || grid.horizontalHeader()->sectionSize(k) == 0;
                seen << QStringLiteral("%1%2%3").arg(grid.colWidth(k)).arg(grid.isColumnHidden(k) ? "h" : "")
                            .arg(viewHidden == grid.isColumnHidden(k) ? "" : "!view");
                wanted << QStringLiteral("%1%2").arg(model[size_t(k)].hidden ? 0 : model[size_t(k)].width).arg(model[size_t(k)].hidden ? "h" : "");
            }
            if (grid.colCount() != int(model.size()) || seen != wanted)
                problems << QStringLiteral("round %1, step %2 %3: %4 columns %5, the plain model %6")
                                .arg(round).arg(step).arg(did).arg(grid.colCount()).arg(seen.join(QLatin1Char(' ')), wanted.join(QLatin1Char(' ')));
        }
        // Finally every hidden column shown again: each at the width it kept.
        grid.unhideAllColumns();
        for (int k = 0; k < int(model.size()); ++k)
            if (grid.colWidth(k) != model[size_t(k)].width)
                problems << QStringLiteral("round %1: column %2 shown again at %3, not %4").arg(round).arg(k).arg(grid.colWidth(k)).arg(model[size_t(k)].width);
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.mid(0, 5).join(QLatin1Char('\n'))));
}

void TestGridColumns::removingAColumnKeepsTheOthersWidths()
{
    plat::StringGrid grid;
    grid.initList({QStringLiteral("No"), QStringLiteral("ID"), QStringLiteral("NIM"), QStringLiteral("NAMA"), QStringLiteral("Kelas")});
    const QList<int> widths{30, 50, 70, 90, 110};
    for (int c = 0; c < 5; ++c)
        grid.setColWidth(c, widths[c]);
    grid.hideColumn(3);
    grid.removeColumn(1);
    QCOMPARE(grid.isColumnHidden(2), true);
    grid.unhideAllColumns();
    QList<int> after;
    for (int c = 0; c < grid.colCount(); ++c)
        after << grid.colWidth(c);
    QCOMPARE(after, (QList<int>{30, 70, 90, 110}));
}

void TestGridColumns::aHiddenColumnGivenAWidthShowsAtThatWidth()
{
    plat::StringGrid grid;
    grid.initList({QStringLiteral("No"), QStringLiteral("NIM")});
    grid.setColWidth(1, 64);
    grid.hideColumn(1);
    grid.setColWidth(1, 120);
    QVERIFY(!grid.isColumnHidden(1));
    QCOMPARE(grid.colWidth(1), 120);
}

// A drag on the header is the user's width: kept, also after the column is hidden and shown.
void TestGridColumns::aWidthTheUserDragsIsKept()
{
    plat::StringGrid grid;
    grid.initList({QStringLiteral("No"), QStringLiteral("NIM")});
    grid.setColWidth(1, 64);
    grid.horizontalHeader()->resizeSection(1, 97);
    QCOMPARE(grid.colWidth(1), 97);
    grid.hideColumn(1);
    grid.unhideAllColumns();
    QCOMPARE(grid.colWidth(1), 97);
}

QTEST_MAIN(TestGridColumns)
#include "tst_gridcolumns.moc"
