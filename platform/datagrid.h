#pragma once
// A small data-aware grid and its navigator over an in-memory dataset: the grid shows the
// dataset's rows (one indicator column marks the current record, whole rows are selected) and
// keeps its current row and the dataset's cursor together; the navigator moves that cursor
// (first, prior, next, last) and refreshes the view. Both report the position through
// recordChanged(recNo, count), recNo from 1, 0 when the dataset is empty.
//
//   grid->setDataset(RsReport, {"HARI", "TANGGAL", ...});   // after RsReport was loaded
//   navigator->setGrid(grid);
//   connect(grid, &DataGrid::recordChanged, ...);           // "Rec n of m"

#include <QStringList>
#include <QTableView>
#include <QWidget>

#include <functional>

class QDialog;
class QToolButton;

namespace plat {

class ClientDataset;

class DataGrid : public QTableView {
    Q_OBJECT
public:
    // Row colours by the grid's row number (0 = the heading, 1.. the records).
    using RowColorHook = std::function<QColor(int gridRow)>;

    explicit DataGrid(QWidget *parent = nullptr);
    ~DataGrid() override;

    // Shows the dataset's fields in their order under `headings` (the field names where a
    // heading is missing); the cursor moves to the first record. nullptr shows nothing.
    void setDataset(ClientDataset *dataset, const QStringList &headings = {});
    ClientDataset *dataset() const { return m_dataset; }
    // Reads the dataset again (rows changed or reloaded), keeping the cursor where it can.
    void refresh();

    void setColumnAlignment(int col, Qt::Alignment horizontal);  // data columns; default left
    void setRowColorHook(RowColorHook hook);
    // Every column as wide as its widest text plus `padding` pixels.
    void autoSizeColumns(int padding = 0);
    // Row updates held back while a long job reads the dataset (printing walks its cursor).
    void beginUpdate();
    void endUpdate();

    int recordCount() const;
    int recNo() const;      // 1-based; 0 when there are no records
    void first();
    void prior();
    void next();
    void last();
    void moveTo(int recNo);

    QString cellText(int recNo, int col) const;  // 1-based record, data column
    QString headingText(int col) const;
    QColor rowColor(int gridRow) const;           // what the hook gives; invalid without one
    // Finds the text in the data from beside the current record; selects it.
    bool findText(const QString &text, bool forward = true, Qt::CaseSensitivity cs = Qt::CaseInsensitive);
    QDialog *showFindDialog();

Q_SIGNALS:
    void recordChanged(int recNo, int count);

private:
    void syncCursor(int row);
    class Model;
    Model *m_model;
    ClientDataset *m_dataset = nullptr;
    QDialog *m_findDialog = nullptr;
    int m_updating = 0;
};

class DataNavigator : public QWidget {
    Q_OBJECT
public:
    explicit DataNavigator(QWidget *parent = nullptr);
    void setGrid(DataGrid *grid);

    QToolButton *btnFirst;
    QToolButton *btnPrior;
    QToolButton *btnNext;
    QToolButton *btnLast;
    QToolButton *btnRefresh;

private:
    void updateButtons();
    DataGrid *m_grid = nullptr;
};

} // namespace plat
