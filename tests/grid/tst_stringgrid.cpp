/*
 * Drives StringGrid through loading, sorting, ticking, editing, searching, keyboard movement and
 * export, and checks the result both through the grid's own calls and through what its model and
 * the underlying QTableView report. Data usually comes from students(), goes through
 * loadStudents() into a grid, and is read back with gridColumn(); showStudents() adds a visible
 * window for tests that send clicks and keys. No grid is shared between tests, so they do not
 * depend on their order. Mind the argument order: the grid's calls take (column, row), while
 * model()->index() takes (row, column).
 */
#include "platform/stringgrid.h"
#include "platform/dberror.h"
#include "tablesource.h"

#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using plat::StringGrid;

namespace {

// Tests address columns by these positions: 0 is the row number, 1 the id that loadStudents()
// hides, 6 the tick box. Moving a title means changing the numbers throughout the tests.
const QStringList kTitles = {"No", "ID", "NIM", "NAMA", "IPK", "TGL LAHIR", "PILIH"};

// The values are picked so that the kinds of sorting give different orders. By value the IPK runs
// 3.10, 9.5, 10, 100, but as text it would run 10, 100, 3.10, 9.5. The dates, too, start with
// 30/12/1999 by day but with 01/01/2001 as text. The ids follow neither the row order nor the
// names, so an id identifies a row after it has moved.
TableSource students()
{
    return TableSource({"f_mahasiswa_id", "f_npm", "f_nama", "f_ipk", "f_tgllahir"},
                       {{"31", "2019003", "citra dewi", "3.10", "02/01/2001"},
                        {"7", "2019001", "Adi Saputra", "10", "15/08/2000"},
                        {"19", "2019002", "Budi Santoso", "9.5", "30/12/1999"},
                        {"4", "2019004", "dedi kurniawan", "100", "01/01/2001"}});
}

// The usual list: titles, hidden id in gridColumn 1, numbered rows.
void loadStudents(StringGrid &grid, const TableSource &src)
{
    // The field list leaves out columns 0 and 6: the first is numbered by the grid itself, the
    // second holds ticks. The id column is hidden last here; the tests on arrow keys also try
    // hiding it before the load.
    grid.initList(kTitles);
    grid.setCheckBoxColumn(6);
    grid.loadRows(src, {{1, "f_mahasiswa_id"}, {2, "f_npm"}, {3, "f_nama"}, {4, "f_ipk"}, {5, "f_tgllahir"}});
    grid.hideColumn(1);
}

// The same, on screen, for clicks and keys.
void showStudents(StringGrid &grid)
{
    loadStudents(grid, students());
    grid.resize(700, 300);
    grid.show();
    // A failure here leaves this helper alone. The calling test is marked failed but carries on
    // with a grid that may not be on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
}

QStringList gridColumn(const StringGrid &grid, int col)
{
    // Starts at fixedRows(), so title rows are left out and entry 0 is the first data row. On an
    // empty list it returns the one blank row's text, not an empty list.
    QStringList out;
    for (int r = grid.fixedRows(); r < grid.rowCount(); ++r)
        out << grid.cell(col, r);
    return out;
}

} // namespace

// What a window's grid hooks saw: calls while its members lived, and calls after they went.
struct GridHookTrace {
    // Held through shared pointers by the test, the window and the hooks, so the flag and the
    // counters can still be read after the window is gone.
    bool membersAlive = true;
    int callsBefore = 0;
    int callsAfter = 0;
};

// A window whose grid hooks read its own members, as the forms' hooks do.
class HookOwnerWindow : public QWidget {
    Q_OBJECT
public:
    // The grid is a child widget, so it is deleted by the QWidget base destructor, after the
    // members of this class have ended. A hook that still ran at that point would read dead
    // members; the trace lets the test notice such a call without touching them.
    explicit HookOwnerWindow(std::shared_ptr<GridHookTrace> trace) : m_gone{trace}
    {
        grid = new StringGrid(this);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(grid);
        loadStudents(*grid, students());
        grid->setColumnEditable(3);
        // Counts the call on the side of the window's life it falls on and tells the hook whether
        // the members may be read. It captures the shared trace and not the window, so that it
        // works in both phases.
        auto seen = [trace] {
            (trace->membersAlive ? trace->callsBefore : trace->callsAfter)++;
            return trace->membersAlive;
        };
        // seen() has to stand first in the condition: when it returns false, the short-circuit
        // keeps m_redRow from being read. The other hooks follow the same pattern.
        grid->setStyleHook([this, seen](int, int row, plat::CellStyle &s) {
            if (seen() && row == m_redRow)
                s.background = Qt::red;
        });
        grid->setAlignmentHook([this, seen](int col, int, Qt::Alignment &h) {
            if (seen() && col == 3)
                h = m_nameAlignment;
        });
        grid->setCanEditHook([this, seen](int, int row) { return seen() && row != m_redRow; });
        grid->setValidateHook([this, seen](int, int, QString &value) {
            if (seen())
                value = value.toUpper() + m_mark;
            return true;
        });
    }
    StringGrid *grid;

private:
    // Tells the trace when the members start going (declared last: destroyed first).
    struct Gone {
        // Its own share in the trace, so the flag it clears exists however late the destructor
        // runs. A member added below m_gone would be destroyed before the flag changes, and a call
        // in between would be counted as a proper one.
        std::shared_ptr<GridHookTrace> trace;
        ~Gone() { trace->membersAlive = false; }
    };
    int m_redRow = 2;
    Qt::Alignment m_nameAlignment = Qt::AlignLeft;
    QString m_mark = QStringLiteral("*");
    Gone m_gone;
};

// Each slot whose name ends in _data fills the table for the slot of the same name without it,
// which then runs once per row.
class TestStringGrid : public QObject {
    Q_OBJECT
private slots:
    void titlesAreRowZeroAndShownInTheHeader();
    void emptyListShowsTitlesAloneWithOneHiddenRow();
    void firstAddedRowTakesTheEmptyListsRow();
    void loadNumbersRowsAndKeepsHiddenKeyReadable();
    void loadWithUnknownFieldThrowsAndLeavesGridAlone();
    void loadFailingMidwayLeavesTheRowsItDidNotReachBlank();
    void writtenCellsTravelWithTheirRowsAndGoWithTheNextLoad();
    void nextLoadShowsEveryRowAtTheDefaultHeight();
    void sortOrdersByKindAndRenumbers_data();
    void sortOrdersByKindAndRenumbers();
    void titleClickSortsOnlyWhenAsked();
    void removingRowsRenumbersAndTheLastLeavesTheEmptyList();
    void tickStorageIsYOrEmpty();
    void clickOnEditableTickToggles();
    void selectAllTicksEveryShownRow();
    void bandingAndHookColours();
    void alignmentDefaultsAndHook();
    void hooksGoWhenTheirWindowIsDestroyedWhileShown();
    void fixedColumnsStayInView();
    void editorsLimitInputAndValidateHookDecides();
    void findMovesToMatchingCells();
    void findDialogSearchesTheGrid();
    void keyAndDoubleClickSignals();
    void arrowsLeaveTheFirstCellBesideAHiddenColumn_data();
    void arrowsLeaveTheFirstCellBesideAHiddenColumn();
    void autoSizeFitsTextAndLines();
    void separatedTextMatchesReference();
    void separatedTextField_data();
    void separatedTextField();
    void xlsxIsWritten();
    void exportToMissingFolderThrows();
    void tabLeavesAListAndWalksATypingGrid_data();
    void tabLeavesAListAndWalksATypingGrid();
    void twentyThousandRowsLoadSortAndRemove();
    void rowByRowFillKeepsEveryRow();
};

void TestStringGrid::titlesAreRowZeroAndShownInTheHeader()
{
    // Titles are stored as ordinary cells of row 0 and reach the screen through the header.
    // Writing to that cell must therefore change the header text, and giving up the fixed row must
    // hide the header and bring row 0 back as data.
    StringGrid grid;
    grid.initList(kTitles);
    QCOMPARE(grid.colCount(), 7);
    QCOMPARE(grid.cell(3, 0), QString("NAMA"));
    grid.setCell(3, 0, "NAMA MAHASISWA");
    QCOMPARE(grid.model()->headerData(3, Qt::Horizontal).toString(), QString("NAMA MAHASISWA"));
    QVERIFY(grid.QTableView::isRowHidden(0));  // the title row is shown by the header only
    QCOMPARE(grid.horizontalHeader()->height(), 30);

    grid.setFixedRows(0);  // a grid without titles: row 0 is data
    QVERIFY(grid.horizontalHeader()->isHidden());
    QVERIFY(!grid.QTableView::isRowHidden(0));
}

void TestStringGrid::emptyListShowsTitlesAloneWithOneHiddenRow()
{
    // An empty list is not a grid without data rows: it keeps one blank row of height 0 below the
    // titles, so rowCount() is 2. Code that needs to know whether there is data has to ask
    // isEmptyList() and not count rows.
    StringGrid grid;
    grid.initList(kTitles);
    QCOMPARE(grid.rowCount(), 2);
    QCOMPARE(grid.rowHeight(0), 30);
    QCOMPARE(grid.rowHeight(1), 0);
    QVERIFY(grid.QTableView::isRowHidden(1));
    QVERIFY(grid.isEmptyList());

    // Loading a source without rows must end in the same shape as initList(), with the blank row
    // as the current one rather than the titles.
    grid.loadRows(TableSource({"f_id"}, {}), {{1, "f_id"}});
    QCOMPARE(grid.rowCount(), 2);
    QVERIFY(grid.isEmptyList());
    QCOMPARE(grid.cell(0, 1), QString());  // no number on the blank row
    QCOMPARE(grid.currentRow(), 1);
}

void TestStringGrid::firstAddedRowTakesTheEmptyListsRow()
{
    StringGrid grid;
    grid.initList(kTitles);
    // The first addRow() uses up the blank row and returns 1, giving it the normal height of 25.
    // The second appends and returns 2, so two added rows make three in total, titles included.
    QCOMPARE(grid.addRow(), 1);
    QCOMPARE(grid.rowHeight(1), 25);
    QVERIFY(!grid.QTableView::isRowHidden(1));
    QCOMPARE(grid.addRow(), 2);
    QCOMPARE(grid.rowCount(), 3);
    QVERIFY(!grid.isEmptyList());
}

void TestStringGrid::loadNumbersRowsAndKeepsHiddenKeyReadable()
{
    StringGrid grid;
    loadStudents(grid, students());
    QCOMPARE(grid.rowCount(), 5);
    QCOMPARE(gridColumn(grid, 0), QStringList({"1", "2", "3", "4"}));
    QCOMPARE(gridColumn(grid, 1), QStringList({"31", "7", "19", "4"}));
    // A hidden column reports width 0, yet its cells stay readable, as the line above has shown.
    // Forms can therefore keep the key of a row in a column nobody sees.
    QCOMPARE(grid.colWidth(1), 0);
    QVERIFY(grid.isColumnHidden(1));
    // The qualified call asks the underlying table view, so that the grid's own record and what is
    // really displayed are both checked.
    QVERIFY(grid.QTableView::isColumnHidden(1));
    QCOMPARE(grid.rowHeight(2), 25);

    // Hiding must not lose the width that was set: after unhiding, the column comes back at 120
    // and not at a default.
    grid.setColWidth(2, 120);
    grid.hideColumn(2);
    grid.unhideColumn(2);
    QCOMPARE(grid.colWidth(2), 120);
}

void TestStringGrid::loadWithUnknownFieldThrowsAndLeavesGridAlone()
{
    StringGrid grid;
    loadStudents(grid, students());
    // The unknown name has to be noticed before the grid is changed, so the four loaded rows and
    // their texts are still there after the exception.
    QVERIFY_THROWS_EXCEPTION(plat::Error, grid.loadRows(students(), {{2, "f_nosuch"}}));
    QCOMPARE(grid.rowCount(), 5);
    QCOMPARE(grid.cell(3, 1), QString("citra dewi"));
}

void TestStringGrid::loadFailingMidwayLeavesTheRowsItDidNotReachBlank()
{
    StringGrid grid;
    grid.initList({"No", "ID", "NAMA"});
    grid.loadRows(TableSource({"id", "nama"}, {{"1", "Ayu"}, {"2", "Budi"}, {"3", "Citra"}}), 1);
    grid.setCell(2, 3, "Citra Dewi");  // a written text on a row the next load does not reach
    const TableSource next({"id", "nama"}, {{"7", "Dedi"}, {"8", "Eka"}, {"9", "Fajar"}});
    // A field can be a function instead of a name. It receives the row of the source counted from
    // 0, so throwing at 1 stops the load at "Eka", which would be grid row 2.
    const auto failOnSecond = [](const plat::RowSource &src, int row) {
        if (row == 1)
            throw plat::Error(QStringLiteral("format failed"));
        return src.text(row, 1);
    };
    QVERIFY_THROWS_EXCEPTION(plat::Error, grid.loadRows(next, {{1, "id"}, {2, failOnSecond}}));
    QCOMPARE(grid.rowCount(), 4);
    // The rows before the failure hold what was read; the numbers come with a whole load only.
    QCOMPARE(grid.rowTexts(1), QStringList({"", "7", "Dedi"}));
    // The row that failed is blank as a whole, even in the id column, and the row after it shows
    // neither its old text nor the "Citra Dewi" written by hand. A load that breaks off must not
    // leave a mixture of old and new rows.
    QCOMPARE(grid.rowTexts(2), QStringList({"", "", ""}));
    QCOMPARE(grid.rowTexts(3), QStringList({"", "", ""}));
}

void TestStringGrid::writtenCellsTravelWithTheirRowsAndGoWithTheNextLoad()
{
    StringGrid grid;
    grid.initList({"No", "ID", "NAMA", "CATATAN"});
    // The names hold letters from outside ASCII, and one from outside Latin-1, so a storage that
    // narrows the text would show up here.
    grid.loadRows(TableSource({"id", "nama"}, {{"1", "Dewi Ṡukma"}, {"2", ""}, {"3", "Ayu — Putri ñ"}}), 1);
    QCOMPARE(gridColumn(grid, 2), QStringList({"Dewi Ṡukma", "", "Ayu — Putri ñ"}));
    grid.setCell(3, 1, "satu");
    grid.setCell(3, 3, "tiga");
    grid.setCell(2, 2, "Budi");
    // Writing an empty text over a loaded one must count as a written value: the cell has to read
    // as empty and must not fall back to "Dewi Ṡukma".
    grid.setCell(2, 1, "");

    // Sorting by id downwards gives 3, 2, 1. The notes go along with their ids, "tiga" with 3 and
    // "satu" with 1, while the numbers in column 0 belong to the position and read 1, 2, 3 again.
    grid.sortByColumn(1, Qt::DescendingOrder);
    QCOMPARE(gridColumn(grid, 1), QStringList({"3", "2", "1"}));
    QCOMPARE(gridColumn(grid, 2), QStringList({"Ayu — Putri ñ", "Budi", ""}));
    QCOMPARE(gridColumn(grid, 3), QStringList({"tiga", "", "satu"}));
    QCOMPARE(gridColumn(grid, 0), QStringList({"1", "2", "3"}));

    // Removes id 3 together with its note, which moves id 2 up to row 1. The new note must land on
    // id 2 and leave "satu" with id 1. exportRows() counts the titles as entry 0, so entry 2 is
    // the row of id 1.
    grid.removeRows(1);
    grid.setCell(3, 1, "baru");  // takes the place the removed row's note left
    QCOMPARE(gridColumn(grid, 3), QStringList({"baru", "satu"}));
    QCOMPARE(grid.exportRows().at(2), QStringList({"2", "1", "", "satu"}));

    // The new source does not fill column 3, so row 1 must show it empty: "baru" stood in that
    // very place and must not shine through.
    grid.loadRows(TableSource({"id", "nama"}, {{"9", "Eka"}}), 1);
    QCOMPARE(grid.rowTexts(0), QStringList({"No", "ID", "NAMA", "CATATAN"}));
    QCOMPARE(grid.rowTexts(1), QStringList({"1", "9", "Eka", ""}));
}

void TestStringGrid::nextLoadShowsEveryRowAtTheDefaultHeight()
{
    StringGrid grid;
    showStudents(grid);
    // The fixed columns are drawn by a second table view inside the grid. Both views keep their
    // own row heights and hidden rows, so each change has to reach both, otherwise the halves of a
    // row would no longer line up.
    auto *frozen = grid.findChild<QTableView *>();
    auto checkRows = [&] {
        for (QTableView *view : {static_cast<QTableView *>(&grid), frozen}) {
            QVERIFY(view->isRowHidden(0));
            for (int r = 1; r < grid.rowCount(); ++r) {
                QVERIFY(!view->isRowHidden(r));
                QCOMPARE(view->rowHeight(r), 25);
            }
        }
    };
    grid.setRowHeight(2, 60);
    grid.loadRows(students(), {{1, "f_mahasiswa_id"}});
    checkRows();
    // Goes by way of an empty load, which shrinks the grid to its one hidden row. Neither the
    // height 0 of row 3, the 40 of row 4 nor the hidden state of the blank row may be left on the
    // rows that come next.
    grid.setRowHeight(3, 0);
    grid.setRowHeight(4, 40);
    grid.loadRows(TableSource({"f_id"}, {}), {{1, "f_id"}});
    grid.loadRows(students(), {{1, "f_mahasiswa_id"}});
    checkRows();
}

void TestStringGrid::sortOrdersByKindAndRenumbers_data()
{
    // Rows are identified by their ids in the expected order. By day, for instance, 30/12/1999,
    // 15/08/2000, 01/01/2001 and 02/01/2001 belong to 19, 7, 4 and 31.
    QTest::addColumn<int>("col");
    QTest::addColumn<bool>("descending");
    QTest::addColumn<QStringList>("ids");
    QTest::newRow("numbers by value") << 4 << false << QStringList{"31", "19", "7", "4"};
    QTest::newRow("numbers descending") << 4 << true << QStringList{"4", "7", "19", "31"};
    QTest::newRow("dates by day") << 5 << false << QStringList{"19", "7", "4", "31"};
    QTest::newRow("text without case") << 3 << false << QStringList{"7", "19", "31", "4"};
    QTest::newRow("ids as numbers") << 1 << false << QStringList{"4", "7", "19", "31"};
}

void TestStringGrid::sortOrdersByKindAndRenumbers()
{
    QFETCH(int, col);
    QFETCH(bool, descending);
    QFETCH(QStringList, ids);
    StringGrid grid;
    loadStudents(grid, students());
    grid.setChecked(6, 1, true);  // a tick and a height travel with their row
    grid.setRowHeight(1, 40);
    grid.sortByColumn(col, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    QCOMPARE(gridColumn(grid, 1), ids);
    QCOMPARE(gridColumn(grid, 0), QStringList({"1", "2", "3", "4"}));
    // Id 31 is the row that was ticked and made 40 high before the sort. Its place in the expected
    // ids plus one for the title row is where both must be found: sorted by day it is the last
    // entry, so row 4.
    const int citra = int(ids.indexOf("31")) + 1;
    QVERIFY(grid.isChecked(6, citra));
    QCOMPARE(grid.rowHeight(citra), 40);
}

void TestStringGrid::titleClickSortsOnlyWhenAsked()
{
    StringGrid grid;
    showStudents(grid);
    QSignalSpy titles(&grid, &StringGrid::titleClicked);
    // Clicks the middle of the section in the coordinates of the header's viewport, which take
    // scrolling into account.
    auto clickTitle = [&](int col) {
        QHeaderView *h = grid.horizontalHeader();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(col) + h->sectionSize(col) / 2, h->height() / 2));
    };
    // Without sorting switched on, a click on a title must still send its signal, but may neither
    // reorder the rows nor select the column, as a table view does by default.
    clickTitle(3);
    QCOMPARE(titles.count(), 1);
    QVERIFY(!grid.selectionModel()->isColumnSelected(3, {}));
    QCOMPARE(gridColumn(grid, 1), QStringList({"31", "7", "19", "4"}));

    grid.setSortOnTitleClick(true);
    clickTitle(3);
    QCOMPARE(gridColumn(grid, 1), QStringList({"7", "19", "31", "4"}));
    clickTitle(3);  // the second click turns the order round
    QCOMPARE(gridColumn(grid, 1), QStringList({"4", "31", "19", "7"}));
    QCOMPARE(gridColumn(grid, 0), QStringList({"1", "2", "3", "4"}));
    QCOMPARE(titles.count(), 3);
}

void TestStringGrid::removingRowsRenumbersAndTheLastLeavesTheEmptyList()
{
    StringGrid grid;
    loadStudents(grid, students());
    // Removes "Adi Saputra", id 7. The rows below move up and column 0 is numbered afresh, so no
    // gap is left at 2.
    grid.removeRows(2);
    QCOMPARE(gridColumn(grid, 1), QStringList({"31", "19", "4"}));
    QCOMPARE(gridColumn(grid, 0), QStringList({"1", "2", "3"}));
    grid.removeRows(0);  // the title row is not a data row
    QCOMPARE(grid.cell(3, 0), QString("NAMA"));
    QCOMPARE(grid.rowCount(), 3);
    grid.removeRows(1, 3);
    QCOMPARE(grid.rowCount(), 2);
    QVERIFY(grid.isEmptyList());
    QCOMPARE(grid.rowHeight(1), 0);
    // With its last data row gone, the grid must be back at the blank row of height 0, and that
    // row must not keep the id of what was removed.
    QCOMPARE(grid.cell(1, 1), QString());
}

void TestStringGrid::tickStorageIsYOrEmpty()
{
    // The tick is the cell's text: "Y" for ticked and an empty text for not ticked. setChecked()
    // and setCell() therefore change the same state, and stored data can be loaded into a tick
    // column without conversion.
    StringGrid grid;
    loadStudents(grid, students());
    QVERIFY(grid.hasCheckBox(6, 2));
    QVERIFY(!grid.hasCheckBox(6, 0));
    QVERIFY(!grid.isChecked(6, 2));
    grid.setChecked(6, 2, true);
    QCOMPARE(grid.cell(6, 2), QString("Y"));
    QVERIFY(grid.isChecked(6, 2));
    grid.setChecked(6, 2, false);
    QCOMPARE(grid.cell(6, 2), QString(""));
    grid.setCell(6, 3, "Y");  // a stored "Y" loads as ticked
    QVERIFY(grid.isChecked(6, 3));
    // The cell shows the box, not the text.
    QVERIFY(!grid.model()->index(3, 6).data(Qt::DisplayRole).isValid());

    // A box can also be put on a single cell outside the tick column. Its state replaces the
    // cell's text, so the birth date that stood here is overwritten by "Y".
    grid.addCheckBox(5, 1, true);
    QVERIFY(grid.hasCheckBox(5, 1));
    QCOMPARE(grid.cell(5, 1), QString("Y"));
    grid.removeCheckBox(5, 1);
    QVERIFY(!grid.hasCheckBox(5, 1));
}

void TestStringGrid::clickOnEditableTickToggles()
{
    StringGrid grid;
    showStudents(grid);
    QSignalSpy clicked(&grid, &StringGrid::checkBoxClicked);
    // The middle of the tick cell in row 2, taken once and clicked three times: before the column
    // is editable, after that, and with a hook that refuses this row.
    const QPoint centre = grid.visualRect(grid.model()->index(2, 6)).center();

    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, centre);
    QVERIFY(!grid.isChecked(6, 2));  // not editable yet
    QCOMPARE(clicked.count(), 0);

    grid.setColumnEditable(6);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, centre);
    QVERIFY(grid.isChecked(6, 2));
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0), QVariantList({6, 2, true}));

    // The hook has the last word over an editable column. The cell was ticked by the click before,
    // so still being ticked proves that this click did not toggle it.
    grid.setCanEditHook([](int, int row) { return row != 2; });
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, centre);
    QVERIFY(grid.isChecked(6, 2));
}

void TestStringGrid::selectAllTicksEveryShownRow()
{
    StringGrid grid;
    loadStudents(grid, students());
    grid.setAllChecked(6, true);
    QCOMPARE(gridColumn(grid, 6), QStringList({"Y", "Y", "Y", "Y"}));
    grid.setAllChecked(6, false);
    QCOMPARE(gridColumn(grid, 6), QStringList({"", "", "", ""}));

    // The blank row of the empty list must not be given a tick: a "Y" there would make a list
    // without data look as if a row had been chosen.
    grid.clearRows();  // on the empty list there is nothing to tick
    grid.setAllChecked(6, true);
    QCOMPARE(grid.cell(6, 1), QString());
    QVERIFY(grid.isEmptyList());
}

void TestStringGrid::bandingAndHookColours()
{
    StringGrid grid;
    loadStudents(grid, students());
    // Asks the model for the colour, as the view does when it paints, so banding, the number
    // column and the hook are seen in their combined effect.
    auto background = [&](int col, int row) {
        return grid.model()->index(row, col).data(Qt::BackgroundRole).value<QBrush>().color();
    };
    // The band falls on the odd rows, the first data row included. Column 0 is left out of it and
    // takes the button colour of the palette.
    QCOMPARE(background(3, 1), QColor(233, 233, 233));
    QCOMPARE(background(3, 2), QColor(Qt::white));
    QCOMPARE(background(2, 3), QColor(233, 233, 233));
    QCOMPARE(background(0, 1), grid.palette().color(QPalette::Button));

    grid.setBanding(true, QColor(255, 251, 240));
    QCOMPARE(background(3, 1), QColor(255, 251, 240));
    grid.setBanding(false);
    QCOMPARE(background(3, 1), QColor(Qt::white));

    grid.setBanding(true);
    // The IPK "10" stands in row 2 alone, so that row must take the hook's colours and bold type,
    // while row 1 keeps its band. The hook sets what differs and leaves the other rows untouched.
    grid.setStyleHook([&grid](int, int row, plat::CellStyle &s) {
        if (row > 0 && grid.cell(4, row) == "10") {
            s.background = Qt::red;
            s.foreground = Qt::yellow;
            s.bold = true;
        }
    });
    QCOMPARE(background(3, 2), QColor(Qt::red));
    QCOMPARE(grid.model()->index(2, 3).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::yellow));
    QVERIFY(grid.model()->index(2, 3).data(Qt::FontRole).value<QFont>().bold());
    QCOMPARE(background(3, 1), QColor(233, 233, 233));
}

void TestStringGrid::hooksGoWhenTheirWindowIsDestroyedWhileShown()
{
    // Shown, with the focus in the grid and an editor open: the window's destruction hides it,
    // moves the focus and closes the editor after the window's members are gone.
    auto trace = std::make_shared<GridHookTrace>();
    auto *window = new HookOwnerWindow(trace);
    window->resize(700, 300);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Both checks make sure that the hooks are connected and use the window's members. Without
    // them, a count of 0 at the end could simply mean that no hook was ever called.
    QCOMPARE(window->grid->cellStyle(3, 2).background, QColor(Qt::red));
    QCOMPARE(window->grid->cellAlignment(3, 1) & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    window->grid->setFocus();
    window->grid->setCurrentCell(3, 1);
    window->grid->edit(window->grid->currentIndex());
    auto *editor = window->grid->findChild<QLineEdit *>();
    QVERIFY(editor);
    // The unsaved text gives the closing editor a reason to call the validate hook, which is the
    // call most likely to come too late.
    editor->setText(QStringLiteral("typed"));  // left unsaved
    QVERIFY(trace->callsBefore > 0);
    delete window;
    QCOMPARE(trace->callsAfter, 0);
}

void TestStringGrid::alignmentDefaultsAndHook()
{
    StringGrid grid;
    loadStudents(grid, students());
    auto align = [&](int col, int row) {
        return Qt::Alignment(grid.model()->index(row, col).data(Qt::TextAlignmentRole).toInt());
    };
    // Centred both ways is the default. Setting a column's alignment changes the horizontal part
    // for its data rows, while the vertical part is set for the grid and the titles stay centred.
    QCOMPARE(align(3, 1), Qt::AlignHCenter | Qt::AlignVCenter);
    grid.setColumnAlignment(3, Qt::AlignLeft);
    QCOMPARE(align(3, 1), Qt::AlignLeft | Qt::AlignVCenter);
    QCOMPARE(grid.cellAlignment(3, 0), Qt::AlignHCenter | Qt::AlignVCenter);  // titles centred
    QCOMPARE(Qt::Alignment(grid.model()->headerData(3, Qt::Horizontal, Qt::TextAlignmentRole).toInt()),
             Qt::AlignHCenter | Qt::AlignVCenter);
    grid.setCellVerticalAlignment(Qt::AlignTop);
    QCOMPARE(align(3, 1), Qt::AlignLeft | Qt::AlignTop);
    // The hook assigns a horizontal value alone and thereby drops the vertical one. The grid has
    // to put its own back, so the result is right and top.
    grid.setAlignmentHook([](int col, int row, Qt::Alignment &a) {
        if (row > 0 && col == 4)
            a = Qt::AlignRight;
    });
    QCOMPARE(align(4, 2), Qt::AlignRight | Qt::AlignTop);
}

void TestStringGrid::fixedColumnsStayInView()
{
    StringGrid grid;
    loadStudents(grid, students());
    for (int c = 2; c < 7; ++c)
        grid.setColWidth(c, 200);
    grid.setColWidth(0, 30);
    // The fixed part is 30 for the number, 0 for the hidden id and 200 for the NIM, which is the
    // 230 expected below. The columns add up to 1030, far more than the 400 of the window, so
    // there is something to scroll.
    grid.setFixedCols(3);  // the number and the NIM stay while the rest scrolls
    grid.resize(400, 250);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    auto *frozen = grid.findChild<QTableView *>();
    QVERIFY(frozen && frozen->isVisible());
    QCOMPARE(frozen->width(), 230);
    grid.setCurrentCell(6, 4);
    QVERIFY(grid.horizontalScrollBar()->value() > 0);
    QVERIFY(frozen->isVisible());
    // Column 3 is the first one that scrolls. After the jump to column 6 it lies hidden behind the
    // fixed part, so the grid must scroll back until its left edge is at 230 or beyond.
    grid.setCurrentCell(3, 4);  // a cell under the fixed part is scrolled clear of it
    QVERIFY(grid.visualRect(grid.model()->index(4, 3)).left() >= 230);
    // Fixed cells are not selected and not edited.
    grid.setColumnEditable(2);
    QVERIFY(!grid.canEdit(2, 1));
    QVERIFY(!(grid.model()->flags(grid.model()->index(1, 2)) & Qt::ItemIsSelectable));
}

void TestStringGrid::editorsLimitInputAndValidateHookDecides()
{
    StringGrid grid;
    showStudents(grid);
    grid.setColumnEditable(4);
    grid.setColumnEditor(4, plat::CellEditor::Digits);
    grid.setColumnEditable(3);
    grid.setColumnEditor(3, plat::CellEditor::UpperCase);
    QList<QPair<int, QString>> seen;
    // Records what was offered for validation. Above 500 it writes "0" itself and returns false,
    // which must keep the typed text from overwriting that "0" and must send no cellEdited signal.
    grid.setValidateHook([&](int col, int row, QString &value) {
        seen << qMakePair(row, value);
        if (col == 4 && value.toInt() > 500) {
            grid.setCell(col, row, "0");
            return false;
        }
        return !value.trimmed().isEmpty();
    });
    QSignalSpy edited(&grid, &StringGrid::cellEdited);

    auto type = [&](int col, int row, const QString &keys) {
        grid.setCurrentCell(col, row);
        grid.edit(grid.model()->index(row, col));
        // Editors are children of the viewport, so a line edit found there is the one that edit()
        // has just opened.
        auto *editor = grid.viewport()->findChild<QLineEdit *>();
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, keys);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();  // the view commits on its next turn
        // A closed editor is deleted later, not at once. Without this the next call could find the
        // old one and type into it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    // The digits editor drops the "x" as it is typed, so "4x2" arrives as 42, both at the hook and
    // in the cell.
    type(4, 1, "4x2");
    QCOMPARE(grid.cell(4, 1), QString("42"));
    QCOMPARE(edited.count(), 1);
    type(3, 2, "eko");
    QCOMPARE(grid.cell(3, 2), QString("EKO"));
    type(4, 3, "777");
    QCOMPARE(grid.cell(4, 3), QString("0"));  // refused; the hook wrote the cell itself
    QCOMPARE(edited.count(), 2);
    type(4, 4, "100");  // unchanged text: no validation at all
    // Three entries stand for "42", "EKO" and "777". The fourth edit put back the "100" that row 4
    // already held, so the hook was not asked.
    QCOMPARE(seen.size(), 3);
}

void TestStringGrid::findMovesToMatchingCells()
{
    StringGrid grid;
    loadStudents(grid, students());
    grid.setCurrentCell(2, 1);
    // The search starts from the current cell and moves it to the match. A second search for the
    // same text goes on from there and finds nothing, as it does not start again at the top.
    QVERIFY(grid.findText("santoso"));
    QCOMPARE(grid.currentRow(), 3);
    QCOMPARE(grid.currentCol(), 3);
    QVERIFY(!grid.findText("santoso"));  // no further match
    // The second argument false searches backwards, from row 3 up to "citra dewi" in row 1. Case
    // is ignored unless asked for, which is why the same word fails with Qt::CaseSensitive.
    QVERIFY(grid.findText("DEWI", false));
    QCOMPARE(grid.currentRow(), 1);
    QVERIFY(!grid.findText("DEWI", true, Qt::CaseSensitive));
    grid.setCurrentCell(2, 1);
    QVERIFY(!grid.findText("31"));  // hidden id gridColumn is not searched
}

void TestStringGrid::findDialogSearchesTheGrid()
{
    StringGrid grid;
    loadStudents(grid, students());
    QDialog *dlg = grid.showFindDialog();
    QVERIFY(dlg->isVisible());
    dlg->findChild<QLineEdit *>("edtCari")->setText("kurniawan");
    dlg->findChild<QPushButton *>("btnBerikutnya")->click();
    QCOMPARE(grid.currentRow(), 4);
    // Searching again from the match in row 4 finds nothing further, and the dialog says so in its
    // own label.
    dlg->findChild<QPushButton *>("btnBerikutnya")->click();
    QCOMPARE(dlg->findChild<QLabel *>("lblStatus")->text(), QString("Teks tidak ditemukan"));
    // Asking again must return the same dialog and not open a second one beside it.
    QCOMPARE(grid.showFindDialog(), dlg);
    dlg->findChild<QPushButton *>("btnTutup")->click();
    QVERIFY(!dlg->isVisible());
}

void TestStringGrid::keyAndDoubleClickSignals()
{
    StringGrid grid;
    // Set before the list is filled, which checks in passing that initList() and the load keep the
    // row selection.
    grid.setRowSelect(true);
    showStudents(grid);
    QSignalSpy keys(&grid, &StringGrid::keyPressed);
    QSignalSpy doubles(&grid, &StringGrid::cellDoubleClicked);
    QSignalSpy current(&grid, &StringGrid::currentCellChanged);

    // Delete and Return do nothing in this list by themselves. They have to come out as signals,
    // in the order pressed, so that a form can attach its own actions.
    QTest::keyClick(&grid, Qt::Key_Delete);
    QTest::keyClick(&grid, Qt::Key_Return);
    QCOMPARE(keys.count(), 2);
    QCOMPARE(keys.at(0).at(0).toInt(), int(Qt::Key_Delete));
    QCOMPARE(keys.at(1).at(0).toInt(), int(Qt::Key_Return));

    const QPoint p = grid.visualRect(grid.model()->index(3, 3)).center();
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, p);
    QCOMPARE(doubles.count(), 1);
    QCOMPARE(doubles.at(0), QVariantList({3, 3}));
    QCOMPARE(grid.currentRow(), 3);
    QVERIFY(current.count() >= 1);
    QCOMPARE(current.last(), QVariantList({3, 3}));
    QVERIFY(grid.selectionModel()->isRowSelected(3, {}));
}

// The first current cell lands after the fixed gridColumn, where a hidden id gridColumn often is; the
// arrows must move from there, whenever the gridColumn was hidden.
void TestStringGrid::arrowsLeaveTheFirstCellBesideAHiddenColumn_data()
{
    QTest::addColumn<int>("when");
    QTest::newRow("hidden after the load") << 0;
    QTest::newRow("hidden in the load's update") << 1;
    QTest::newRow("hidden, then loaded") << 2;
}

void TestStringGrid::arrowsLeaveTheFirstCellBesideAHiddenColumn()
{
    QFETCH(int, when);
    StringGrid grid;
    grid.setRowSelect(true);
    const TableSource src = students();
    const std::vector<plat::GridField> fields = {{1, "f_mahasiswa_id"}, {2, "f_npm"}, {3, "f_nama"}};
    if (when == 0) {
        loadStudents(grid, src);
    } else if (when == 1) {
        // Inside the update block the grid first has no hidden column, then one, then rows, all
        // before the block ends. This is the path on which the current cell could be left on a
        // column that is no longer shown.
        plat::GridUpdate update(&grid);
        grid.initList(kTitles);
        grid.hideColumn(1);
        grid.loadRows(src, fields);
    } else {
        grid.initList(kTitles);
        grid.hideColumn(1);
        grid.loadRows(src, fields);
    }
    grid.resize(700, 300);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.setFocus();
    QVERIFY(!grid.isColumnHidden(grid.currentCol()));
    // Starting from row 1, three presses must lead to row 4. A current cell stuck on the hidden
    // column would stay where it was.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(&grid, Qt::Key_Down);
    QCOMPARE(grid.currentRow(), 4);
    QVERIFY(grid.selectionModel()->isRowSelected(4, {}));
    QVERIFY(!grid.selectionModel()->isRowSelected(1, {}));
    // A form that puts the cursor on the hidden key gridColumn gets a shown one of the row.
    grid.setCurrentCell(1, 2);
    QCOMPARE(grid.currentRow(), 2);
    QCOMPARE(grid.currentCol(), 2);
}

void TestStringGrid::autoSizeFitsTextAndLines()
{
    StringGrid grid;
    loadStudents(grid, students());
    grid.autoSizeColumns(10);
    const QFontMetrics fm(grid.font());
    // The width must hold the longest name plus the margin of 10 that was passed in. It is
    // compared with >=, since a title or further padding may make the column wider.
    QVERIFY(grid.colWidth(3) >= fm.horizontalAdvance("dedi kurniawan") + 10);
    QCOMPARE(grid.colWidth(1), 0);  // hidden stays hidden

    grid.setCell(3, 2, "baris satu\nbaris dua\nbaris tiga");
    grid.autoSizeRows(5);
    // The height is the number of lines times the line spacing plus the margin: the two line
    // breaks make three lines, while the other rows have one. The next but one check asks the view
    // itself, to see that the height is really applied.
    QCOMPARE(grid.rowHeight(2), 3 * fm.lineSpacing() + 5);
    QCOMPARE(grid.rowHeight(1), fm.lineSpacing() + 5);
    QCOMPARE(grid.QTableView::rowHeight(2), 3 * fm.lineSpacing() + 5);

    grid.clearRows();
    grid.autoSizeRows(5);
    QCOMPARE(grid.rowHeight(1), 0);  // the empty list's row stays hidden
}

void TestStringGrid::separatedTextMatchesReference()
{
    StringGrid grid;
    grid.initList({"No", "ID", "NIM", "NAMA", "KETERANGAN"});
    // The rows bring in what needs care in separated text: a field with the delimiter in it, one
    // with quotation marks and one with a line break.
    grid.loadRows(TableSource({"id", "nim", "nama", "ket"},
                              {{"11", "2019001", "Adi Saputra", "Lulus"},
                               {"12", "2019002", "Budi; Santoso", "Kata \"baik\""},
                               {"13", "2019003", "Citra Dewi", "baris satu\r\nbaris dua"}}),
                  1);
    grid.hideColumn(1);
    QTemporaryDir dir;
    const QString path = dir.filePath("daftar.txt");
    plat::TextExportOptions options;
    options.skipHidden = true;
    grid.exportText(path, options);

    QFile ref(QStringLiteral(RUV_TEST_SOURCE_DIR "/data/export_reference.txt"));
    // Opened without text mode, as is the output, so that line ends are compared as the bytes they
    // are and no platform conversion can hide a difference.
    QVERIFY(ref.open(QIODevice::ReadOnly));
    const QByteArray reference = ref.readAll();
    {
        // For a spreadsheet (the default): the byte-order mark, then the reference.
        QFile out(path);
        QVERIFY(out.open(QIODevice::ReadOnly));
        QCOMPARE(out.readAll(), QByteArray("\xEF\xBB\xBF") + reference);
    }
    {
        // For a peer that reads a fixed format: the reference byte for byte.
        options.kind = plat::TextFileKind::Fixed;
        grid.exportText(path, options);
        QFile out(path);
        QVERIFY(out.open(QIODevice::ReadOnly));
        QCOMPARE(out.readAll(), reference);
    }

    // Without skipping, the hidden id is written too.
    grid.exportText(path);
    // The same path is written for the third time, now with default options. The first line must
    // be the new header with ID in it, so the earlier content has been replaced.
    QFile again(path);
    QVERIFY(again.open(QIODevice::ReadOnly));
    QCOMPARE(again.readLine(), QByteArray("\xEF\xBB\xBFNo;ID;NIM;NAMA;KETERANGAN\r\n"));
}

void TestStringGrid::separatedTextField_data()
{
    // A field is put in quotation marks when it holds the delimiter in use, a quotation mark or a
    // line break. A quotation mark inside is doubled, so 5" disk becomes "5"" disk". The semicolon
    // needs no quoting when the comma is the delimiter.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("delimiter");
    QTest::addColumn<QString>("field");
    QTest::newRow("plain") << "Adi" << ";" << "Adi";
    QTest::newRow("empty") << "" << ";" << "";
    QTest::newRow("delimiter") << "a;b" << ";" << "\"a;b\"";
    QTest::newRow("other delimiter") << "a;b" << "," << "a;b";
    QTest::newRow("comma") << "a,b" << "," << "\"a,b\"";
    QTest::newRow("quote doubled") << "5\" disk" << ";" << "\"5\"\" disk\"";
    QTest::newRow("crlf becomes lf") << "a\r\nb" << ";" << "\"a\nb\"";
}

void TestStringGrid::separatedTextField()
{
    QFETCH(QString, text);
    QFETCH(QString, delimiter);
    QFETCH(QString, field);
    QCOMPARE(plat::separatedTextField(text, delimiter.at(0)), field);
}

void TestStringGrid::xlsxIsWritten()
{
    StringGrid grid;
    loadStudents(grid, students());
    QTemporaryDir dir;
    const QString path = dir.filePath("peserta.xlsx");
    QFile::remove(path);
    grid.exportXlsx(path, true, "Peserta: 2019/2020");
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.size() > 1000);
    // A workbook is a ZIP package, and those begin with the letters PK. Together with the minimum
    // size this shows that a real package was written, not its content.
    QCOMPARE(f.read(2), QByteArray("PK"));
    // Nothing but the workbook is left in the folder.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"peserta.xlsx"}));
}

void TestStringGrid::exportToMissingFolderThrows()
{
    StringGrid grid;
    loadStudents(grid, students());
    QTemporaryDir dir;
    // The folders do not exist and the export is not expected to create them. Both formats must
    // report this by an exception, since a silent return would let a user believe that the file is
    // there.
    const QString text = dir.filePath("no/such/folder/a.txt");
    const QString book = dir.filePath("no/such/folder/a.xlsx");
    QVERIFY_THROWS_EXCEPTION(plat::Error, grid.exportText(text));
    QVERIFY_THROWS_EXCEPTION(plat::Error, grid.exportXlsx(book));
}

// Tab is the keyboard's way out of a list: one press leaves it (the arrows move inside). A grid
// made for typing walks its shown cells with Tab and Shift+Tab and is left past its ends; Tab in
// an open editor stores the text and goes on the same way.
void TestStringGrid::tabLeavesAListAndWalksATypingGrid_data()
{
    // A row gives the starting cell, the keys sent one after the other, and then where the focus,
    // the current cell and the text in column 4 of row 1 must be. "7T" from (4, 1) therefore
    // checks that the typed 7 is stored and that Tab still moves on.
    QTest::addColumn<bool>("typing");
    QTest::addColumn<QPoint>("start");      // (col, row)
    QTest::addColumn<QString>("keys");      // T Tab, B Shift+Tab, R Right, 7 typed into the cell
    QTest::addColumn<QString>("focus");     // "grid", "before" or "after"
    QTest::addColumn<QPoint>("current");
    QTest::addColumn<QString>("ipk1");      // column 4 of row 1 afterwards
    QTest::addColumn<QString>("shape");     // "" the usual list, or how this grid differs

    QTest::newRow("list: Tab leaves at once") << false << QPoint(2, 1) << "T" << "after" << QPoint(2, 1) << "3.10" << "";
    QTest::newRow("list: Shift+Tab leaves backwards") << false << QPoint(2, 1) << "B" << "before" << QPoint(2, 1) << "3.10" << "";
    QTest::newRow("list: arrows move inside") << false << QPoint(2, 1) << "R" << "grid" << QPoint(3, 1) << "3.10" << "";
    QTest::newRow("list: Tab from an editor stores and leaves") << false << QPoint(4, 1) << "7T" << "after"
                                                                << QPoint(4, 1) << "7" << "";
    QTest::newRow("typing: Tab to the next shown cell") << true << QPoint(2, 1) << "T" << "grid" << QPoint(3, 1) << "3.10" << "";
    QTest::newRow("typing: Tab over the row's end") << true << QPoint(6, 1) << "T" << "grid" << QPoint(2, 2) << "3.10" << "";
    QTest::newRow("typing: Shift+Tab back over a hidden column") << true << QPoint(2, 2) << "B" << "grid"
                                                                 << QPoint(6, 1) << "3.10" << "";
    // The first Tab reaches (6, 4), the last cell of the grid; the second finds no cell beyond it
    // and hands the focus to the next field.
    QTest::newRow("typing: left after the last cell") << true << QPoint(5, 4) << "TT" << "after" << QPoint(6, 4) << "3.10" << "";
    QTest::newRow("typing: left before the first cell") << true << QPoint(2, 1) << "B" << "before" << QPoint(2, 1)
                                                        << "3.10" << "";
    QTest::newRow("typing: Tab from an editor stores and moves on") << true << QPoint(4, 1) << "7T" << "grid"
                                                                    << QPoint(5, 1) << "7" << "";
    QTest::newRow("typing: Tab from the first free column") << true << QPoint(1, 2) << "T" << "grid" << QPoint(2, 2)
                                                            << "3.10" << "key shown";
    QTest::newRow("typing: Tab over the row's end to the first free column") << true << QPoint(6, 1) << "T" << "grid"
                                                                             << QPoint(1, 2) << "3.10" << "key shown";
    // From the end of row 2 the walk must pass over row 3, which has height 0, and go on at row 4.
    QTest::newRow("typing: Tab over a row without height") << true << QPoint(6, 2) << "T" << "grid" << QPoint(2, 4)
                                                           << "3.10" << "row 3 without height";
    // With no fixed rows and columns, the titles' row 0 and the number column 0 belong to the walk
    // too. The id in column 1 is still hidden, so the step from (0, 0) leads to (2, 0).
    QTest::newRow("no fixed cells: Tab from the first cell") << true << QPoint(0, 0) << "T" << "grid" << QPoint(2, 0)
                                                             << "3.10" << "no fixed cells";
    QTest::newRow("no fixed cells: Shift+Tab back to column 0") << true << QPoint(2, 1) << "B" << "grid"
                                                                << QPoint(0, 1) << "3.10" << "no fixed cells";
    QTest::newRow("no fixed cells: Shift+Tab from an editor back to column 0")
        << true << QPoint(2, 1) << "7B" << "grid" << QPoint(0, 1) << "3.10" << "no fixed cells";
    QTest::newRow("no fixed cells: Shift+Tab back to the first cell") << true << QPoint(2, 0) << "B" << "grid"
                                                                      << QPoint(0, 0) << "3.10" << "no fixed cells";
}

void TestStringGrid::tabLeavesAListAndWalksATypingGrid()
{
    QFETCH(bool, typing);
    QFETCH(QPoint, start);
    QFETCH(QString, keys);
    QFETCH(QString, focus);
    QFETCH(QPoint, current);
    QFETCH(QString, ipk1);
    QFETCH(QString, shape);
    QDialog window;
    auto *layout = new QVBoxLayout(&window);
    // The three widgets are created in the order in which Tab should visit them, as Qt takes its
    // default tab order from that. The object names are what the table's focus column is compared
    // with.
    auto *before = new QLineEdit(&window);
    before->setObjectName(QStringLiteral("before"));
    auto *grid = new StringGrid(&window);
    grid->setObjectName(QStringLiteral("grid"));
    auto *after = new QLineEdit(&window);
    after->setObjectName(QStringLiteral("after"));
    layout->addWidget(before);
    layout->addWidget(grid);
    layout->addWidget(after);
    loadStudents(*grid, students());
    grid->setColumnEditable(4);
    grid->setColumnEditor(4, plat::CellEditor::Digits);
    grid->setTabMovesBetweenCells(typing);
    if (shape == QLatin1String("key shown")) {
        grid->unhideColumn(1);
    } else if (shape == QLatin1String("row 3 without height")) {
        grid->setRowHeight(3, 0);
    } else if (shape == QLatin1String("no fixed cells")) {
        grid->setFixedRows(0);
        grid->setFixedCols(0);
        grid->setColumnEditable(2);
    }
    window.resize(900, 400);
    window.show();
    window.activateWindow();
    // Keyboard focus needs an active window, so being visible on screen is not enough here.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    grid->setCurrentCell(start.x(), start.y());
    grid->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(grid->hasFocus());
    for (const QChar k : keys) {
        // Looked up anew for each key, because typing a digit opens an editor that takes the
        // focus. The Tab after it must go to that editor, as it would from a real keyboard.
        QWidget *to = QApplication::focusWidget();
        QVERIFY(to);
        if (k == QLatin1Char('T'))
            QTest::keyClick(to, Qt::Key_Tab);
        else if (k == QLatin1Char('B'))
            QTest::keyClick(to, Qt::Key_Backtab, Qt::ShiftModifier);
        else if (k == QLatin1Char('R'))
            QTest::keyClick(to, Qt::Key_Right);
        else
            QTest::keyClicks(to, QString(k));
    }
    QTRY_VERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    QCOMPARE(QPoint(grid->currentCol(), grid->currentRow()), current);
    QCOMPARE(grid->cell(4, 1), ipk1);
}

// Twenty thousand rows (a large faculty's list) load, sort and lose the removed rows whole; how
// long that takes is bench_gridfill's figure.
void TestStringGrid::twentyThousandRowsLoadSortAndRemove()
{
    QList<QStringList> rows;
    const int n = 20000;
    rows.reserve(n);
    // Names count down while ids count up: the last source row is "MAHASISWA NOMOR 1". Sorting by
    // name has to bring it to the top, so the sort must really move rows over the full length of
    // the list.
    for (int i = 0; i < n; ++i)
        rows << QStringList{QString::number(100000 + i), QString("2019%1").arg(i, 5, 10, QChar('0')),
                            QString("MAHASISWA NOMOR %1").arg(n - i), QString::number((i * 37) % 400 / 100.0),
                            "15/08/2000", "Aktif", "Teknik Informatika"};
    const TableSource src({"id", "nim", "nama", "ipk", "tgl", "status", "prodi"}, rows);

    StringGrid grid;
    grid.initList({"No", "ID", "NIM", "NAMA", "IPK", "TGL LAHIR", "STATUS", "PROGRAM STUDI"});
    grid.resize(800, 600);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.loadRows(src, 1);
    grid.hideColumn(1);
    QCoreApplication::processEvents();
    QCOMPARE(grid.rowCount(), n + 1);
    QCOMPARE(grid.cell(3, n), QString("MAHASISWA NOMOR 1"));
    grid.sortByColumn(3, Qt::AscendingOrder);
    grid.removeRows(5);
    QCoreApplication::processEvents();
    // The titles and 19999 students are left, so the last row is n - 1 and must carry that same
    // number. The removed row 5 lies below the first one, whose name is checked last.
    QCOMPARE(grid.rowCount(), n);
    QCOMPARE(grid.cell(0, n - 1), QString::number(n - 1));
    QCOMPARE(grid.cell(3, 1), QString("MAHASISWA NOMOR 1"));
}

// Rows added one by one inside an update block, and more outside one, are all kept and numbered;
// how long that takes is bench_gridfill's figure.
void TestStringGrid::rowByRowFillKeepsEveryRow()
{
    StringGrid grid;
    grid.initList({"No", "ID", "NAMA"});
    grid.resize(600, 400);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    {
        // Ends with its scope, before the events are processed and before the rows that are added
        // without it.
        plat::GridUpdate update(&grid);
        for (int i = 0; i < 20000; ++i) {
            const int r = grid.addRow();
            grid.setCell(1, r, QString::number(i));
            grid.setCell(2, r, QString("NAMA %1").arg(i));
        }
        // Called once after the filling, while the block is still open, so the 20000 rows need not
        // be numbered one at a time.
        grid.numberRows();
    }
    QCoreApplication::processEvents();
    for (int i = 0; i < 5000; ++i)
        grid.setCell(2, grid.addRow(), "LAGI");
    QCoreApplication::processEvents();
    // Titles, 20000 rows from the block and 5000 after it. The first addRow() took the blank row,
    // so value i stands in row i + 1: row 20000 has the number 20000 and the id 19999.
    QCOMPARE(grid.rowCount(), 25001);
    QCOMPARE(grid.cell(2, 1), QString("NAMA 0"));
    QCOMPARE(grid.cell(0, 20000), QString("20000"));
    QCOMPARE(grid.cell(1, 20000), QString("19999"));
    QCOMPARE(grid.cell(2, 25000), QString("LAGI"));
}

QTEST_MAIN(TestStringGrid)
#include "tst_stringgrid.moc"
