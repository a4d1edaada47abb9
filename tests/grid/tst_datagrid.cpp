/*
 * Drives a grid, its navigator buttons and the dataset below, and checks that they agree on the
 * current record. A move starts from a button, a selected cell or moveTo(), reaches the dataset's
 * cursor, and is reported by recordChanged as position and count. The grid counts records from 1,
 * with 0 for none, while the dataset's recNo() and the model's rows count from 0. Spies are
 * connected before setDataset(), because that call already reports a position.
 */
#include "platform/datagrid.h"
#include "platform/dataset.h"

#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using plat::ClientDataset;
using plat::DataGrid;
using plat::DataNavigator;
using plat::FieldType;

namespace {

// Row i gets the room R.(100 + i) and the number i * 10, except row 2, whose number is NULL: three
// rows give 10, NULL and 30. Calling it on a filled dataset replaces the old rows.
void fillRooms(ClientDataset &rs, int n)
{
    rs.setFields({{"ruang", FieldType::String}, {"alokasi", FieldType::Integer}});
    for (int i = 1; i <= n; ++i)
        rs.appendRow({QStringLiteral("R.%1").arg(100 + i), i == 2 ? QVariant() : QVariant(i * 10)});
}

} // namespace

// The data-aware grid and its navigator over an in-memory dataset.
class TestDataGrid : public QObject {
    Q_OBJECT
private slots:
    void showsTheDatasetUnderItsHeadings();
    void navigatorMovesTheCursorAndReportsThePosition();
    void emptyDatasetAndRefresh();
    void findSelectsTheRecord();
};

void TestDataGrid::showsTheDatasetUnderItsHeadings()
{
    ClientDataset rs;
    fillRooms(rs, 3);
    DataGrid grid;
    grid.setDataset(&rs, {"RUANG"});
    QCOMPARE(grid.recordCount(), 3);
    QCOMPARE(grid.headingText(0), QStringLiteral("RUANG"));
    QCOMPARE(grid.headingText(1), QStringLiteral("alokasi"));  // no heading given: the field's name
    // cellText() counts rows from 1, as recNo() does, but columns from 0. A row past the last,
    // such as 4 of 3, gives an empty text.
    QCOMPARE(grid.cellText(1, 0), QStringLiteral("R.101"));
    QCOMPARE(grid.cellText(2, 1), QString());                  // NULL shows empty
    QCOMPARE(grid.cellText(4, 0), QString());
    QCOMPARE(grid.recNo(), 1);
    // The indicator column marks the current record only.
    QCOMPARE(grid.model()->headerData(0, Qt::Vertical).toString(), QStringLiteral("\u25B6"));
    QCOMPARE(grid.model()->headerData(1, Qt::Vertical).toString(), QString());
    grid.setColumnAlignment(1, Qt::AlignHCenter);
    QCOMPARE(Qt::Alignment(grid.model()->index(0, 1).data(Qt::TextAlignmentRole).toInt()) & Qt::AlignHorizontal_Mask,
             Qt::AlignHCenter);
    // The hook receives the row counted from 1. Model row 0 arrives as 1, which is odd and gets
    // the tint; model row 1 arrives as 2 and gets white.
    grid.setRowColorHook([](int row) { return row % 2 ? QColor(245, 255, 216) : QColor(Qt::white); });
    QCOMPARE(grid.model()->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(245, 255, 216));
    QCOMPARE(grid.model()->index(1, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
}

void TestDataGrid::navigatorMovesTheCursorAndReportsThePosition()
{
    ClientDataset rs;
    fillRooms(rs, 4);
    DataGrid grid;
    DataNavigator nav;
    nav.setGrid(&grid);
    QSignalSpy moved(&grid, &DataGrid::recordChanged);
    grid.setDataset(&rs);
    QCOMPARE(moved.last(), (QList<QVariant>{1, 4}));
    // On the first record nothing lies before it, so both backward buttons are off; on the last
    // record the same holds for the forward ones.
    QVERIFY(!nav.btnFirst->isEnabled());
    QVERIFY(!nav.btnPrior->isEnabled());
    nav.btnNext->click();
    QCOMPARE(moved.last(), (QList<QVariant>{2, 4}));
    QCOMPARE(rs.recNo(), 1);  // the dataset's cursor goes along
    QCOMPARE(grid.currentIndex().row(), 1);
    nav.btnLast->click();
    QCOMPARE(moved.last(), (QList<QVariant>{4, 4}));
    QVERIFY(!nav.btnNext->isEnabled());
    QVERIFY(!nav.btnLast->isEnabled());
    nav.btnPrior->click();
    QCOMPARE(grid.recNo(), 3);
    nav.btnFirst->click();
    QCOMPARE(grid.recNo(), 1);
    // Selecting a row in the grid moves the cursor too.
    grid.setCurrentIndex(grid.model()->index(2, 1));
    // Model row 2 is record 3 of 4 for the grid and record 2 for the dataset.
    QCOMPARE(moved.last(), (QList<QVariant>{3, 4}));
    QCOMPARE(rs.recNo(), 2);
    // Past the ends stays at the ends.
    grid.moveTo(99);
    QCOMPARE(grid.recNo(), 4);
    grid.moveTo(-3);
    QCOMPARE(grid.recNo(), 1);
}

void TestDataGrid::emptyDatasetAndRefresh()
{
    ClientDataset rs;
    rs.setFields({{"ruang", FieldType::String}});
    DataGrid grid;
    DataNavigator nav;
    nav.setGrid(&grid);
    QSignalSpy moved(&grid, &DataGrid::recordChanged);
    grid.setDataset(&rs);
    QCOMPARE(moved.last(), (QList<QVariant>{0, 0}));
    QCOMPARE(grid.recNo(), 0);
    for (QToolButton *b : {nav.btnFirst, nav.btnPrior, nav.btnNext, nav.btnLast})
        QVERIFY(!b->isEnabled());
    // Refresh must stay usable on an empty grid, since it is how rows that arrive later are
    // brought in.
    QVERIFY(nav.btnRefresh->isEnabled());
    grid.next();  // nothing to move to
    QCOMPARE(grid.recNo(), 0);
    // Rows that arrive later show after a refresh, the cursor on the first.
    rs.appendRow({QStringLiteral("R.201")});
    rs.appendRow({QStringLiteral("R.202")});
    nav.btnRefresh->click();
    QCOMPARE(moved.last(), (QList<QVariant>{1, 2}));
    grid.last();
    // A refresh keeps the position where the dataset still has it.
    fillRooms(rs, 1);
    // The grid stood on record 2, but the dataset now holds one row, so the position falls back to
    // 1.
    grid.refresh();
    QCOMPARE(moved.last(), (QList<QVariant>{1, 1}));
}

void TestDataGrid::findSelectsTheRecord()
{
    ClientDataset rs;
    fillRooms(rs, 5);
    DataGrid grid;
    grid.setDataset(&rs);
    // Case is ignored unless asked for, so "r.104" finds R.104.
    QVERIFY(grid.findText("r.104"));
    QCOMPARE(grid.recNo(), 4);
    QVERIFY(!grid.findText("R.101"));          // forward from the current cell
    // With false the search runs backward, from record 4 to record 1.
    QVERIFY(grid.findText("R.101", false));
    QCOMPARE(grid.recNo(), 1);
    // The cursor is on record 1 again and R.104 lies ahead, so only the difference in case can
    // make this fail.
    QVERIFY(!grid.findText("r.104", true, Qt::CaseSensitive));
    // An empty text finds nothing, rather than matching the first cell it meets.
    QVERIFY(!grid.findText(QString()));
}

QTEST_MAIN(TestDataGrid)
#include "tst_datagrid.moc"
