#pragma once
// What the tracer-study screens share: their grids' shape, the road of a list through its
// snapshot file, the stamp of export file names and the modal dialogs' placing.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "platform/guard.h"
#include "platform/stringgrid.h"

class QLabel;
class QWidget;
namespace plat {
class Query;
class RowSource;
}

// A list screen's layout: the header panel, the hint above the list, the list taking the rest.
void StackTracerList(QWidget *form, QWidget *panel, QLabel *hint, QWidget *list);

// The key in column `col` of the grid's current data row; empty when there is none.
QString CurrentKey(const plat::StringGrid *grid, int col);

// The grid's Enter, Delete and double-click reach the form's GridKeyDown and GridDblClick.
template <class Form>
void ConnectGridKeys(plat::StringGrid *grid, Form *form)
{
    plat::connectGuarded(grid, &plat::StringGrid::keyPressed, form,
                         [form](int key, Qt::KeyboardModifiers) { form->GridKeyDown(key); });
    plat::connectGuarded(grid, &plat::StringGrid::cellDoubleClicked, form, [form](int, int) { form->GridDblClick(); });
}

// Named values of a statement, bound, never pasted into its text.
using TracerParams = std::vector<std::pair<QString, QVariant>>;

// The empty list with these headings: heading row 30 high, column 0 fixed, white data cells,
// columns as wide as their headings plus 10, the given columns hidden.
void ResetTracerGrid(plat::StringGrid *grid, const QStringList &titles, std::initializer_list<int> hidden);
// After a load: columns fitted to their content plus 30, rows plus 5, the given columns
// hidden again.
void FitTracerGrid(plat::StringGrid *grid, std::initializer_list<int> hidden);
// A list that is not empty ends with one empty row (the questionnaire's lists keep it).
void KeepEmptyRowAfterLast(plat::StringGrid *grid);

// Runs the statement on DM->ZQueryRs through DM->ZRs, hands the rows to `fill` and saves them
// as the snapshot gCdsDir + cdsFile, leaving out the fields named in `withheld` (a secret the
// list shows but no printout needs stays off the disk). Query and dataset end closed.
void LoadThroughSnapshot(const QString &sql, const TracerParams &params, const QString &cdsFile,
                         const std::function<void(const plat::RowSource &)> &fill,
                         const QStringList &withheld = {});

// A boolean field as the lists show it: "True" or "False".
QString BooleanText(const plat::RowSource &src, int row, const QString &field);

// The local clock as "ddMMyyyyss" (day, month, year, seconds): the stamp of export file names.
QString TracerFileStamp();

// Closes the query, sets the statement and its values and opens it.
void OpenTracerQuery(plat::Query *q, const QString &sql, const TracerParams &params);

// Shows a dialog modally, centred on the main window (on the screen before start-up).
int ShowTracerModal(QWidget *dialog);
