#pragma once
// The string grid of every list in the program. Cells are addressed (col, row) with row 0 the
// title row (shown as the header) and column 0 the fixed number column, like the grids the
// forms were designed around. A load keeps the rows' texts as one UTF-8 buffer and each cell
// where its text lies, so lists of tens of thousands of rows load and scroll without one object
// per cell; a cell's string is made when it is read or drawn.
// The grid's parts beside this widget: the cells (stringgridmodel.h), the tick boxes and editors
// (stringgriddelegate.*), the title rows (stringgridheader.*), sorting, find and export
// (stringgridsort.cpp, stringgridfind.cpp, stringgridexport.cpp).

#include "platform/gridexport.h"
#include "platform/hookowners.h"
#include "platform/stringgridstyle.h"

#include <QColor>
#include <QRect>
#include <QStringList>
#include <QTableView>

#include <functional>
#include <vector>

class QDialog;

namespace plat {

class RowSource;
class StringGridModel;
class StringGridDelegate;

// One grid column filled from a RowSource: a field by name, or a text made from the row.
struct GridField {
    using Format = std::function<QString(const RowSource &src, int row)>;
    GridField(int col, const QString &field) : col(col), field(field) {}
    GridField(int col, const char *field) : col(col), field(QString::fromUtf8(field)) {}
    GridField(int col, Format format) : col(col), format(std::move(format)) {}
    int col;
    QString field;
    Format format;
};

enum class CellEditor {
    Text,        // free text
    Digits,      // digits only: positive whole numbers
    UpperCase,   // every typed or pasted letter becomes a capital
    DropDown     // a fixed list of choices (setColumnEditor's items)
};

// rowHeight, setRowHeight, hideColumn, isColumnHidden and sortByColumn hide QTableView's
// functions of the same names: here they keep the grid's own sizes and settings.
class StringGrid : public QTableView {
    Q_OBJECT
public:
    // The style and alignment hooks run while the grid paints and must not throw; the style
    // hook receives the grid's defaults (banding, fixed colour) and may change them. Every hook
    // is dropped once a widget the grid lies in has started being destroyed (hookowners.h).
    using StyleHook = std::function<void(int col, int row, CellStyle &style)>;
    using AlignmentHook = std::function<void(int col, int row, Qt::Alignment &horizontal)>;
    using CanEditHook = std::function<bool(int col, int row)>;
    // Runs when an edited cell is left with a changed text. Returning false keeps the cell as it
    // is (the hook may have written it itself); true stores `value`, which the hook may change.
    using ValidateHook = std::function<bool(int col, int row, QString &value)>;

    explicit StringGrid(QWidget *parent = nullptr);
    ~StringGrid() override;

    // ---- shape
    int rowCount() const;
    int colCount() const;
    void setRowCount(int rows);   // new rows are blank, of the default height
    void setColCount(int cols);
    int fixedRows() const { return m_fixedRows; }
    // 0 (no title row), 1, or 2: a second title row under the first (row 1; data from row 2).
    void setFixedRows(int rows);
    int fixedCols() const { return m_fixedCols; }
    void setFixedCols(int cols);  // fixed columns stay in view while the others scroll

    // ---- cells
    QString cell(int col, int row) const;            // empty outside the grid
    void setCell(int col, int row, const QString &text);  // ignored outside the grid
    QStringList rowTexts(int row) const;
    void setRowTexts(int row, const QStringList &texts, int firstCol = 0);
    void setTitles(const QStringList &titles);       // row 0 from column 0

    // Batch filling: between these, changes send no signals; the view catches up once at the
    // end. Calls nest.
    void beginUpdate();
    void endUpdate();

    // ---- lists
    // The empty list: the titles and one blank data row of height 0. Titles and columns stay.
    void clearRows();
    // Unhides every column, takes the titles' count as column count and empties the list.
    void initList(const QStringList &titles);
    // Appends a data row and returns its index; the empty list's hidden blank row is used first.
    int addRow();
    void removeRows(int row, int count = 1);  // data rows only; removing the last leaves the empty list
    void removeColumn(int col);
    // True when the grid holds the empty list (no data row to show).
    bool isEmptyList() const;
    // Fills the data rows from a result set in one go: one data row per source row (none: the
    // empty list), the mapped columns set, every other data cell blank.
    void loadRows(const RowSource &src, const std::vector<GridField> &fields);
    // The same with field i in column firstCol + i.
    void loadRows(const RowSource &src, int firstCol = 0);
    // Column 0 numbers the data rows 1, 2, 3 ...; automatic after loads, sorts and removals
    // while autoNumber is on (the default) and the grid has a fixed column.
    void numberRows();
    bool autoNumber() const { return m_autoNumber; }
    void setAutoNumber(bool on) { m_autoNumber = on; }

    // ---- sizes
    int rowHeight(int row) const;
    // 0 hides the row, below 0 gives it the default height; a title row: that title's height.
    void setRowHeight(int row, int height);
    int defaultRowHeight() const { return m_defaultRowHeight; }
    void setDefaultRowHeight(int height);    // every data row without a height of its own
    int colWidth(int col) const;             // 0 for a hidden column
    void setColWidth(int col, int width);    // 0 hides the column
    void hideColumn(int col);
    void unhideColumn(int col);              // back to the width it had
    void unhideAllColumns();
    bool isColumnHidden(int col) const;
    // Widths fitted to the widest text of the column (titles included) plus the padding;
    // hidden columns stay hidden.
    void autoSizeColumns(int padding = 0);
    void autoSizeColumn(int col, int padding = 0);
    // Data row heights fitted to their lines of text plus the padding.
    void autoSizeRows(int padding = 0);
    void autoSizeRow(int row, int padding = 0);

    // ---- looks
    void setColumnAlignment(int col, Qt::Alignment horizontal);  // default: centred
    void setCellVerticalAlignment(Qt::Alignment vertical);       // default: centred
    void setAlignmentHook(AlignmentHook hook);
    Qt::Alignment cellAlignment(int col, int row) const;
    // Light grey odd and white even data rows outside column 0 (on by default).
    void setBanding(bool on, const QColor &odd = QColor(233, 233, 233));
    void setStyleHook(StyleHook hook);
    CellStyle cellStyle(int col, int row) const;
    void setRowSelect(bool on);  // whole rows selected
    // Title cells merged: the title at (col, row) over `cols` columns and `rows` title rows; the
    // cells it covers show nothing of their own. Cleared by initList and by setColCount.
    void setTitleSpan(int col, int row, int cols, int rows = 1);
    void clearTitleSpans();
    // The merged title covering a title cell as columns (x, width) and rows (y, height); the
    // cell alone when none covers it.
    QRect titleSpanAt(int col, int row) const;

    // ---- check boxes ("Y" ticked, empty text not)
    void addCheckBox(int col, int row, bool checked = false);
    void removeCheckBox(int col, int row);
    void setCheckBoxColumn(int col, bool on = true);  // every data row of the column
    bool hasCheckBox(int col, int row) const;
    bool isChecked(int col, int row) const;
    void setChecked(int col, int row, bool checked);
    void setAllChecked(int col, bool checked);  // every data row of the column

    // ---- editing (nothing is editable until a column is made so)
    void setColumnEditable(int col, bool editable = true);
    void setColumnEditor(int col, CellEditor editor, const QStringList &items = {});
    CellEditor columnEditor(int col) const;
    QStringList columnEditorItems(int col) const;
    void setCanEditHook(CanEditHook hook);
    void setValidateHook(ValidateHook hook);
    bool canEdit(int col, int row) const;

    // ---- keys
    // Tab leaves the grid for the next control (the arrows move inside it), also from an open
    // editor. With tabMovesBetweenCells on, Tab and Shift+Tab move through the shown cells
    // outside the fixed rows and columns, opening the editor of an editable one, and leave the
    // grid past its last (or before its first) cell.
    void setTabMovesBetweenCells(bool on) { m_tabCells = on; }
    bool tabMovesBetweenCells() const { return m_tabCells; }

    // ---- current cell
    int currentRow() const;   // -1 when there is none
    int currentCol() const;
    void setCurrentCell(int col, int row);  // selects and scrolls into view
    // Also keeps cells clear of the fixed columns laid over the left edge.
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;

    // ---- sorting
    void setSortOnTitleClick(bool on) { m_sortOnTitleClick = on; }
    bool sortOnTitleClick() const { return m_sortOnTitleClick; }
    // Sorts the data rows; numbers and dd/MM/yyyy dates by value, other text without regard to case.
    void sortByColumn(int col, Qt::SortOrder order);
    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }

    // ---- search
    // Next (or previous) cell after the current one whose text contains `text`; makes it
    // current. False when there is none.
    bool findText(const QString &text, bool forward = true,
                  Qt::CaseSensitivity cs = Qt::CaseInsensitive);
    // The find dialog over this grid (modeless; the same dialog on every call).
    QDialog *showFindDialog();

    // ---- export (every row, the title row first). Throw plat::Error when the file cannot be written.
    // skipHidden leaves out hidden columns and hidden rows (the empty list's blank row).
    QList<QStringList> exportRows(bool skipHidden = false) const;
    void exportText(const QString &path, const TextExportOptions &options = {}) const;
    void exportXlsx(const QString &path, bool skipHidden = false, const QString &sheetName = {}) const;

Q_SIGNALS:
    void cellDoubleClicked(int col, int row);
    void keyPressed(int key, Qt::KeyboardModifiers modifiers);  // before the grid's own handling
    void currentCellChanged(int col, int row);
    void checkBoxClicked(int col, int row, bool checked);
    void titleClicked(int col);   // after the sort, when title clicks sort
    void cellEdited(int col, int row);
    void editorOpened(int col, int row);  // a cell's editor has just been created

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    void resizeEvent(QResizeEvent *event) override;
    void updateGeometries() override;

private:
    friend class StringGridModel;
    friend class StringGridDelegate;

    struct ColumnSetup {
        int width = 64;
        bool hidden = false;
        Qt::Alignment alignment;  // 0: centred
        bool editable = false;
        bool checkBoxes = false;
        CellEditor editor = CellEditor::Text;
        QStringList items;
    };

    // One column of a load: the source's field `field`, or the text `format` makes.
    struct ColumnLoad {
        int col;
        int field;
        const GridField::Format *format;
    };
    void loadColumns(const RowSource &src, const std::vector<ColumnLoad> &columns);
    bool isDataCell(int col, int row) const;
    bool inUpdate() const { return m_updateDepth > 0; }
    void structureChanged();           // after the model was reset
    void columnsChanged();             // widths or hidden columns changed
    void rowsChanged();                // row heights changed
    void applyColumns(QTableView *view);
    void applyRows(QTableView *view);
    void applyTitleHeight();
    bool spansColumns(int col, int row) const;   // a title merged over more than its column
    void updateFrozen();
    int frozenWidth() const;
    void onTitleClicked(int col);
    void onCheckBoxToggled(int col, int row);
    bool commitEdit(int col, int row, const QString &text);
    bool canTick(int col, int row) const;
    int textWidth(const QString &text, bool title) const;
    int linesHeight(const QString &text) const;
    int contentWidth(int col) const;
    int contentHeight(int row) const;
    void renumberIfAuto();
    void setCurrentSilently(int col, int row);
    // The cell Tab (next) or Shift+Tab reaches from the current one; (-1, -1) past the ends.
    QPoint tabNeighbour(bool next) const;
    bool hooksLive() const;  // false, and the hooks dropped, once their owner is being destroyed

    StringGridModel *m_model;
    QTableView *m_frozen;
    std::vector<ColumnSetup> m_cols;
    std::vector<int> m_rowHeights;  // per row; -1 the default
    int m_fixedRows = 1;
    int m_fixedCols = 1;
    int m_titleHeight = 30;
    int m_title2Height = 30;   // the second title row's
    struct TitleSpan {
        int col, row, cols, rows;
    };
    QList<TitleSpan> m_titleSpans;
    friend class StringGridHeader;
    int m_defaultRowHeight = 25;
    int m_updateDepth = 0;
    int m_applyingColumns = 0;  // the grid is laying out its own column widths
    int m_pendingCol = -1;
    int m_pendingRow = -1;
    bool m_silent = false;
    bool m_autoNumber = true;
    bool m_banding = true;
    QColor m_bandColor = QColor(233, 233, 233);
    Qt::Alignment m_vAlign = Qt::AlignVCenter;
    StyleHook m_styleHook;
    AlignmentHook m_alignmentHook;
    CanEditHook m_canEditHook;
    ValidateHook m_validateHook;
    bool m_tabCells = false;
    mutable HookOwners m_hookOwners{this};
    bool m_sortOnTitleClick = false;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    QDialog *m_findDialog = nullptr;
};

// Batch filling for one scope: beginUpdate() now, endUpdate() when it ends.
class GridUpdate {
public:
    explicit GridUpdate(StringGrid *grid) : m_grid(grid) { m_grid->beginUpdate(); }
    ~GridUpdate() { m_grid->endUpdate(); }
    GridUpdate(const GridUpdate &) = delete;
    GridUpdate &operator=(const GridUpdate &) = delete;

private:
    StringGrid *m_grid;
};

} // namespace plat
