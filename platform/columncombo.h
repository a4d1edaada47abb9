#pragma once
// The multi-column drop-down list of every coded choice: each item holds one text per column,
// the list drops down as a small table, and a column of width 0 (usually the first, holding the
// record id or code) is carried but not shown. Closed, the box shows the chosen item's first two
// shown columns (code and name) as the list shows them, unless a column is named to show.

#include <QColor>
#include <QComboBox>
#include <QStringList>

#include <vector>

class QStandardItemModel;
class QTableView;

namespace plat {

class ColumnComboBox : public QComboBox {
    Q_OBJECT
public:
    struct Column {
        int width = 64;                       // 0 hides the column
        Qt::Alignment alignment = Qt::AlignLeft;
        QColor background;                    // invalid: the list's own
        QColor foreground;
        bool bold = false;
    };

    explicit ColumnComboBox(QWidget *parent = nullptr);

    // ---- columns
    void clearColumns();  // the items go with them
    int addColumn(const Column &column);
    int addColumn(int width, Qt::Alignment alignment = Qt::AlignLeft, const QColor &background = {},
                  const QColor &foreground = {}, bool bold = false);
    int columnCount() const { return int(m_columns.size()); }
    Column column(int col) const;
    void setColumnWidth(int col, int width);
    int dropDownWidth() const { return m_dropDownWidth; }
    void setDropDownWidth(int width);  // 0: as wide as the box
    // The column the box shows of the chosen item; -1 (the default) the first two shown in the list.
    int displayColumn() const { return m_displayColumn; }
    void setDisplayColumn(int col);
    // What the closed box shows of an item (the chosen one by default).
    QString shownText() const { return shownText(currentIndex()); }
    QString shownText(int row) const;

    // ---- items
    using QComboBox::addItem;
    void addItem(const QStringList &texts);
    void clear();  // the items; the columns stay
    int itemIndex() const { return currentIndex(); }  // -1: nothing chosen
    void setItemIndex(int index) { setCurrentIndex(index); }
    // Chooses the first item whose column text equals `text` exactly; nothing chosen (-1)
    // when none does. Returns the index.
    int selectByKey(int col, const QString &text);
    QString columnText(int col) const;  // of the chosen item; empty when nothing is chosen
    QString columnText(int col, int row) const;
    // What the list offers, as the person calls it ("Program Studi"), for ChoiceMissing.
    void setChoiceName(const QString &name) { m_choiceName = name; }
    // The chosen item's key for a statement; plat::ChoiceMissing when the list is empty, so that
    // there was nothing to choose.
    QString chosenKey(int col = 0) const;

    void showPopup() override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void applyColumns();
    // The second shown column when the closed box shows two; -1 when it shows one.
    int secondShownColumn() const;
    QVariant columnData(int col, int role) const;
    friend class ColumnComboModel;

    QStandardItemModel *m_model;
    QTableView *m_view;
    std::vector<Column> m_columns;
    int m_dropDownWidth = 0;
    int m_displayColumn = -1;
    QString m_choiceName;
};

} // namespace plat
