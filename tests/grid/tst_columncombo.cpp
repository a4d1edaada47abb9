/*
 * Checks a combo box whose items are rows of several texts: choosing by key, reading a text by
 * column, hiding columns, colours, popup width and clearing. Most tests start from fillProgrammes,
 * which sets up the columns, then the items, and leaves the first item chosen. They then change
 * the box and read the result back through its own getters, its view or its model.
 */
#include "platform/columncombo.h"

#include <QAbstractItemView>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

using plat::ColumnComboBox;

namespace {

const QColor kLightGreen(220, 251, 209);

// Programmes as the fillers lay them out: hidden id, code white on blue, name blue on light green.
void fillProgrammes(ColumnComboBox &box)
{
    box.clearColumns();
    // Width 0 hides the column in the list, yet its text can still be searched and read as column
    // 0.
    box.addColumn(0);
    box.addColumn(50, Qt::AlignHCenter, Qt::blue, Qt::white);
    box.addColumn(150, Qt::AlignLeft, kLightGreen, Qt::blue);
    box.setDropDownWidth(300);
    box.addItem(QStringList{"11", "TI", "S1 Teknik Informatika"});
    box.addItem(QStringList{"12", "SI", "S1 Sistem Informasi"});
    box.addItem(QStringList{"7", "MI", "D3 Manajemen Informatika"});
    // Start on a real item, so that a failed search has to move the index from 0 to -1 and cannot
    // pass by finding it there already.
    box.setItemIndex(0);
}

} // namespace

class TestColumnCombo : public QObject {
    Q_OBJECT
private slots:
    void selectByKeyChoosesExactMatchOnly_data();
    void selectByKeyChoosesExactMatchOnly();
    void columnTextOfChosenAndAnyItem();
    void hiddenKeyColumnIsCarriedNotShown();
    void columnsGiveColoursAndAlignment();
    void dropDownIsWiderThanTheBox();
    void clearKeepsColumnsClearColumnsDropsAll();
    void itemWithMoreTextsThanColumns();
};

void TestColumnCombo::selectByKeyChoosesExactMatchOnly_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("index");
    QTest::newRow("id") << 0 << "12" << 1;
    QTest::newRow("code") << 1 << "MI" << 2;
    QTest::newRow("case matters") << 1 << "mi" << -1;
    // "1" begins both "11" and "12", so a prefix search would answer 0 here.
    QTest::newRow("no prefix match") << 0 << "1" << -1;
    QTest::newRow("absent") << 0 << "99" << -1;
}

void TestColumnCombo::selectByKeyChoosesExactMatchOnly()
{
    QFETCH(int, col);
    QFETCH(QString, key);
    QFETCH(int, index);
    ColumnComboBox box;
    fillProgrammes(box);
    // The returned index and the current one must agree. A miss returns -1 and also drops the
    // earlier choice.
    QCOMPARE(box.selectByKey(col, key), index);
    QCOMPARE(box.itemIndex(), index);
}

void TestColumnCombo::columnTextOfChosenAndAnyItem()
{
    ColumnComboBox box;
    fillProgrammes(box);
    box.selectByKey(0, "7");
    QCOMPARE(box.columnText(0), QString("7"));
    QCOMPARE(box.columnText(2), QString("D3 Manajemen Informatika"));
    // The second argument picks the item: item 1 gives SI although item 2 is the chosen one. A
    // column past the last gives an empty text.
    QCOMPARE(box.columnText(1, 1), QString("SI"));
    QCOMPARE(box.columnText(5, 1), QString());
    box.setItemIndex(-1);
    QCOMPARE(box.columnText(0), QString());
    QCOMPARE(box.currentText(), QString());
}

void TestColumnCombo::hiddenKeyColumnIsCarriedNotShown()
{
    ColumnComboBox box;
    fillProgrammes(box);
    auto *view = qobject_cast<QTableView *>(box.view());
    QVERIFY(view);
    QVERIFY(view->isColumnHidden(0));
    QCOMPARE(view->columnWidth(1), 50);
    // The box shows the first column the list shows: the code, not the id.
    QCOMPARE(box.currentText(), QString("TI"));
    box.setDisplayColumn(2);
    QCOMPARE(box.currentText(), QString("S1 Teknik Informatika"));
    // Changing the displayed column changes only what the box shows; the id is still read from
    // column 0.
    QCOMPARE(box.columnText(0), QString("11"));
    // Width 0 hides a column later on as well, even the one the box displays.
    box.setColumnWidth(2, 0);
    QVERIFY(view->isColumnHidden(2));
}

void TestColumnCombo::columnsGiveColoursAndAlignment()
{
    ColumnComboBox box;
    fillProgrammes(box);
    // This drops the items too, so the item added below is row 0 of the model.
    box.clearColumns();
    box.addColumn(15, Qt::AlignHCenter, Qt::blue, Qt::white, true);
    box.addColumn(150, Qt::AlignLeft, kLightGreen, Qt::blue);
    box.addItem(QStringList{"1", "Ganjil"});
    const QModelIndex key = box.model()->index(0, 0);
    const QModelIndex text = box.model()->index(0, 1);
    QCOMPARE(key.data(Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::blue));
    QCOMPARE(key.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::white));
    QVERIFY(key.data(Qt::FontRole).value<QFont>().bold());
    // The role may carry vertical flags as well; the mask leaves only the horizontal part to
    // compare.
    QCOMPARE(Qt::Alignment(key.data(Qt::TextAlignmentRole).toInt()) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QCOMPARE(text.data(Qt::BackgroundRole).value<QBrush>().color(), kLightGreen);
    QCOMPARE(text.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::blue));
    // A column not asked to be bold supplies no font, which leaves the choice to the view.
    QVERIFY(!text.data(Qt::FontRole).isValid());
}

void TestColumnCombo::dropDownIsWiderThanTheBox()
{
    ColumnComboBox box;
    fillProgrammes(box);
    // At 120 the box is far narrower than the 300 asked for, so the popup cannot pass by merely
    // matching the box.
    box.resize(120, box.sizeHint().height());
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.showPopup();
    // The popup may become visible only after events are handled, hence the retrying check.
    QTRY_VERIFY(box.view()->isVisible());
    QVERIFY(box.view()->window()->width() >= 300);
    box.hidePopup();
}

void TestColumnCombo::clearKeepsColumnsClearColumnsDropsAll()
{
    ColumnComboBox box;
    fillProgrammes(box);
    QSignalSpy changed(&box, &QComboBox::currentIndexChanged);
    box.clear();
    QCOMPARE(box.count(), 0);
    QCOMPARE(box.itemIndex(), -1);
    // clear() takes the items but leaves the three columns, so the next item can be added without
    // setting them up again.
    QCOMPARE(box.columnCount(), 3);
    box.addItem(QStringList{"20", "AK", "D3 Akuntansi"});
    QCOMPARE(box.columnText(2, 0), QString("D3 Akuntansi"));
    box.clearColumns();
    QCOMPARE(box.count(), 0);
    QCOMPARE(box.columnCount(), 0);
}

void TestColumnCombo::itemWithMoreTextsThanColumns()
{
    ColumnComboBox box;
    box.addColumn(0);
    box.addColumn(300, Qt::AlignLeft, Qt::blue, Qt::white);
    box.addItem(QStringList{"3", "Kelas Reguler", "A"});  // the semester system rides along
    box.setItemIndex(0);
    // Only two columns were added, but the third text is kept and can be read at index 2.
    QCOMPARE(box.columnText(2), QString("A"));
    QCOMPARE(box.currentText(), QString("Kelas Reguler"));
}

// The Q_OBJECT class is defined in a .cpp, so its moc output is included after it.
QTEST_MAIN(TestColumnCombo)
#include "tst_columncombo.moc"
