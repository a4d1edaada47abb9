/*
 * Gives the exam list windows one look and one set of cell texts. A window empties its grid with
 * ResetExamGrid, loads its rows, then calls FinishExamGrid with the same hidden columns;
 * BandExamListRow colours cells as they are painted. The ExamRoomCell functions build single cells
 * from a row source, finding fields by name.
 */
#include "exams/examlists.h"

#include "core/fillers.h"
#include "platform/columncombo.h"
#include "platform/rowsource.h"
#include "platform/stringgrid.h"

void BandExamListRow(int col, int row, plat::CellStyle &style)
{
    // Row 1 is grey, row 2 white and so on; the title row and column 0 keep the style they arrive
    // with.
    if (row > 0 && col != 0)
        style.background = row % 2 ? QColor(0xE9, 0xE9, 0xE9) : QColor(Qt::white);
}

void ResetExamGrid(plat::StringGrid *grid, const QStringList &titles, int fixedCols, const QList<int> &hidden)
{
    plat::GridUpdate update(grid);
    grid->setFixedRows(1);
    grid->initList(titles);
    grid->setFixedCols(fixedCols);
    grid->autoSizeColumns(10);
    // Width 0 is set after the automatic sizing, which could otherwise widen these columns again.
    for (int col : hidden)
        grid->setColWidth(col, 0);
}

void FinishExamGrid(plat::StringGrid *grid, const QList<int> &hidden, int columnPadding)
{
    plat::GridUpdate update(grid);
    grid->autoSizeRows(5);
    grid->autoSizeColumns(columnPadding);
    for (int col : hidden)
        grid->setColWidth(col, 0);
    grid->numberRows();
}

void FillExamWindowChoices(plat::ColumnComboBox *jurusan, plat::ColumnComboBox *daftarKelas,
                           plat::ColumnComboBox *semester, QComboBox *thakad, QComboBox *perkuliahan)
{
    FillProgrammePeriodChoices(jurusan, daftarKelas, semester, thakad, perkuliahan);
}

namespace ExamRoomCell {

QString Text(const plat::RowSource &src, int row, const char *field)
{
    return src.text(row, src.fieldIndex(QString::fromLatin1(field)));
}

QString KodeMk(const plat::RowSource &src, int row) { return QLatin1Char(' ') + Text(src, row, "f_kodemk"); }

// "08:00:00" and "09:30:00" give "08:00 - 09:30"; two empty times still give the separator.
QString Jam(const plat::RowSource &src, int row)
{
    // "HH:mm" of "HH:mm:ss"
    return Text(src, row, "f_jammulai").left(5) + QStringLiteral(" - ") + Text(src, row, "f_jamselesai").left(5);
}

QString Hari(const plat::RowSource &src, int row)
{
    return Text(src, row, "hariujian") + QLatin1Char(' ') + Text(src, row, "hari");
}

QString Dosen(const plat::RowSource &src, int row) { return Text(src, row, "fn_dosenjadwal").trimmed(); }

} // namespace ExamRoomCell
