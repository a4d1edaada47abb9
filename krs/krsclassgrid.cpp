/*
 * Provides the class lookups and the tick grid that several windows share. A window calls
 * SetUpKrsTickGrid for the lasting behaviour and ResetKrsTickGrid whenever the list starts afresh,
 * and after the user has ticked rows ForEachTickedRow runs the action on them. These functions
 * keep no state of their own; the lookups go through the database, the rest works on the grid
 * passed in.
 */
#include "krs/krsclassgrid.h"

#include "core/classchoice.h"
#include "core/fillers.h"
#include "core/forminstance.h"
#include "core/unitDM.h"
#include "platform/columncombo.h"
#include "platform/query.h"
#include "platform/stringgrid.h"
#include "platform/waitcursor.h"

namespace {
// ReadKrsClassInfo reads these columns by position, so their order is part of its contract.
const QString kKrsClassInfo = QStringLiteral(
    " SELECT f_kapasitas, f_tarif, fn_pesertajadwal(f_jadwal_id), fn_jadwalpertemuan(f_jadwal_id),  "
    "fn_dosenjadwal(f_jadwal_id)  FROM v_jadwal where  f_jadwal_id = cint8(:idjadwal) ");
const QString kKrsCurricula = QStringLiteral(
    "select distinct f_kurikulum from tbl_matakuliah where f_progdi_id = cint8(:progdi_id) order by f_kurikulum desc");
}

void FillKrsCurriculumCombo(QComboBox *box, const QString &progdiId)
{
    FillComboFromSql(box, kKrsCurricula, {{QStringLiteral("progdi_id"), progdiId}});
}

void FillKrsClassCombo(plat::ColumnComboBox *box, const QString &sql, SqlParams params)
{
    plat::WaitCursor wait;
    FillClassChoiceCombo5(box, sql, params);
    box->setDisplayColumn(2);
}

// The output is filled only on success; on false, info keeps its earlier content and the caller
// has to clear any display itself.
bool ReadKrsClassInfo(const QString &jadwalId, KrsClassInfo &info)
{
    if (jadwalId.isEmpty())
        return false;
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    OpenQuery(q, kKrsClassInfo, {{QStringLiteral("idjadwal"), jadwalId}});
    if (q->isEmpty())
        return false;
    info.kapasitas = q->field(0).asString();
    info.tarif = q->field(1).asString();
    info.peserta = q->field(2).asString();
    // Meetings and lecturers are trimmed separately, so there is exactly one added line break
    // between them, even when one of the two is empty.
    info.pertemuan = q->field(3).asString().trimmed() + QStringLiteral("\r\n") + q->field(4).asString().trimmed();
    return true;
}

void SetUpKrsTickGrid(plat::StringGrid *grid, int tickCol, const QList<int> &leftAligned)
{
    grid->setFixedRows(1);
    grid->setSortOnTitleClick(true);  // the number column follows every sort
    grid->setBanding(true);
    // Row 0 holds the titles and is never editable. With tickCol -1 no column matches, which makes
    // the whole list read-only.
    grid->setCanEditHook([tickCol](int col, int row) { return col == tickCol && row >= 1; });
    // The column list is captured by value because the hook is called long after this function has
    // returned. Titles stay centred even over left-aligned columns.
    grid->setAlignmentHook([leftAligned](int col, int row, Qt::Alignment &horizontal) {
        horizontal = (row > 0 && leftAligned.contains(col)) ? Qt::AlignLeft : Qt::AlignHCenter;
    });
}

void ResetKrsTickGrid(plat::StringGrid *grid, const QStringList &titles, int tickCol, const QList<int> &hidden)
{
    plat::GridUpdate update(grid);
    grid->initList(titles);
    grid->setFixedCols(1);
    grid->setCellVerticalAlignment(Qt::AlignTop);
    grid->setRowHeight(0, 30);
    grid->setDefaultRowHeight(25);
    if (tickCol >= 0) {
        grid->setColumnEditable(tickCol);  // the columns are made afresh above
        grid->setCheckBoxColumn(tickCol);
    }
    grid->autoSizeColumns(10);
    // Hiding is done by width 0 and must follow the automatic sizing, which would give the key
    // columns a width again.
    for (int col : hidden)
        grid->setColWidth(col, 0);
}

// The row number goes up after each call, so call must not remove rows: the next one would move up
// into the current place and be skipped.
void ForEachTickedRow(const plat::StringGrid *grid, int tickCol, const std::function<void(int row)> &call)
{
    if (grid->isEmptyList())
        return;
    for (int row = grid->fixedRows(); row < grid->rowCount(); ++row)
        if (grid->isChecked(tickCol, row))
            call(row);
}
