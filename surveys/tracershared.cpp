/*
 * Holds the steps the tracer-study screens have in common: shaping a grid, running a statement
 * with bound values, keeping a copy of its rows on disk and placing dialogs. A list screen resets
 * its grid, loads rows and then fits the columns to them. LoadThroughSnapshot works on the query
 * and dataset shared through DM, so a caller must not have either in use for something else.
 */
#include "surveys/tracershared.h"

#include "core/session.h"
#include "core/shell.h"
#include "core/unitDM.h"
#include "platform/dataset.h"
#include "platform/dialogs.h"
#include "platform/query.h"
#include "platform/rowsource.h"
#include "platform/stringgrid.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QScreen>
#include <QWidget>

void ResetTracerGrid(plat::StringGrid *grid, const QStringList &titles, std::initializer_list<int> hidden)
{
    plat::GridUpdate batch(grid);
    grid->initList(titles);
    grid->setFixedCols(1);
    grid->setBanding(false);
    grid->setRowHeight(0, 30);
    grid->setDefaultRowHeight(20);
    grid->autoSizeColumns(10);
    for (int c : hidden)
        grid->hideColumn(c);
}

void FitTracerGrid(plat::StringGrid *grid, std::initializer_list<int> hidden)
{
    grid->autoSizeColumns(30);
    grid->autoSizeRows(5);
    for (int c : hidden)
        grid->hideColumn(c);
}

void KeepEmptyRowAfterLast(plat::StringGrid *grid)
{
    if (!grid->isEmptyList())
        grid->addRow();
}

void LoadThroughSnapshot(const QString &sql, const TracerParams &params, const QString &cdsFile,
                         const std::function<void(const plat::RowSource &)> &fill, const QStringList &withheld)
{
    plat::Query *q = DM->ZQueryRs;
    plat::ClientDataset *rs = DM->ZRs;
    // Closes both on every way out, also when open, fill or the saving throws. The dataset goes
    // first because it reads through the query.
    struct Closer {
        plat::Query *q;
        plat::ClientDataset *rs;
        ~Closer()
        {
            rs->close();
            q->close();
        }
    } closer{q, rs};
    rs->close();
    q->close();
    q->setSql(sql);
    for (const auto &[name, value] : params)
        q->param(name).setValue(value);
    rs->open();
    // The list is filled from the complete rows; withheld fields are dropped only from the file
    // below.
    fill(*rs);
    gCdsFile = cdsFile;
    if (withheld.isEmpty()) {
        rs->saveToFile(gCdsDir + gCdsFile);
        return;
    }
    // Column numbers that may be saved. With fields a, b, c and b withheld, kept is 0, 2 and the
    // copy has the two fields a and c.
    QList<int> kept;
    QList<plat::ClientDataset::FieldDef> fields;
    const auto all = rs->fields();
    for (int c = 0; c < all.size(); ++c)
        if (!withheld.contains(all.at(c).name, Qt::CaseInsensitive)) {
            kept << c;
            fields << all.at(c);
        }
    plat::ClientDataset copy;
    copy.setFields(fields);
    for (int r = 0; r < rs->rowCount(); ++r) {
        QList<QVariant> values;
        for (int c : kept)
            values << rs->cell(r, c);
        copy.appendRow(values);
    }
    copy.saveToFile(gCdsDir + gCdsFile);
}

void StackTracerList(QWidget *form, QWidget *panel, QLabel *hint, QWidget *list)
{
    auto *layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(panel);
    layout->addWidget(hint);
    layout->addWidget(list, 1);
}

QString CurrentKey(const plat::StringGrid *grid, int col)
{
    const int row = grid->currentRow();
    // Rows above fixedRows are headings, and a current row of -1 also ends here.
    if (row < grid->fixedRows() || grid->isEmptyList())
        return {};
    return grid->cell(col, row);
}

QString BooleanText(const plat::RowSource &src, int row, const QString &field)
{
    const int col = src.fieldIndex(field);
    return plat::Field(&src, row, col).asBoolean() ? QStringLiteral("True") : QStringLiteral("False");
}

void OpenTracerQuery(plat::Query *q, const QString &sql, const TracerParams &params)
{
    q->close();
    q->setSql(sql);
    for (const auto &[name, value] : params)
        q->param(name).setValue(value);
    try {
        q->open();
    } catch (...) {
        // A failed open leaves the query closed. After a successful one it stays open, and closing
        // it is up to the caller.
        q->close();
        throw;
    }
}

QString TracerFileStamp()
{
    // On 5 March, 9 seconds past the minute, the stamp begins with 0503 and ends with 09.
    return QDateTime::currentDateTime().toString(QStringLiteral("ddMMyyyyss"));
}

int ShowTracerModal(QWidget *dialog)
{
    // The size must be final before the centre is computed. With an area centred on (960, 540) and
    // a dialog of 400 by 300, the dialog's own centre is (199, 149) and it moves to (761, 391).
    dialog->adjustSize();
    QRect area;
    if (QWidget *main = Shell().mainWindow())
        area = main->frameGeometry();
    else if (QScreen *screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (area.isValid())
        dialog->move(area.center() - dialog->rect().center());
    return plat::dialogs().showModal(dialog);
}
