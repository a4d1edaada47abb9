#pragma once
// What the exam list windows share: the period combos following the class list, the banded
// rows, and the grid's empty and finished states with its hidden key columns.

#include "core/periodchoices.h"  // SelectClassListPeriod

#include <QList>
#include <QStringList>

class QComboBox;
namespace plat {
class ColumnComboBox;
class RowSource;
class StringGrid;
struct CellStyle;
}

// Data rows white and light grey in turn, column 0 left as the grid paints it.
void BandExamListRow(int col, int row, plat::CellStyle &style);
// One blank row of height 0 under the titles.
void ResetExamGrid(plat::StringGrid *grid, const QStringList &titles, int fixedCols, const QList<int> &hidden);
// After loading: rows and columns sized to their content, key columns hidden, rows numbered.
void FinishExamGrid(plat::StringGrid *grid, const QList<int> &hidden, int columnPadding = 10);

// The choices the per-programme exam windows open with: the user's programmes (shown by name),
// class lists (by name), years and lecture kinds; the semester combo shows names. The caller
// then runs its class-list event, which fills the semesters.
void FillExamWindowChoices(plat::ColumnComboBox *jurusan, plat::ColumnComboBox *daftarKelas,
                           plat::ColumnComboBox *semester, QComboBox *thakad, QComboBox *perkuliahan);

// Cells of an exam-room row of v_jadwalujian joined with v_jadwal, as the lists show them.
namespace ExamRoomCell {
QString Text(const plat::RowSource &src, int row, const char *field);
QString KodeMk(const plat::RowSource &src, int row);  // one blank, then the code
QString Jam(const plat::RowSource &src, int row);     // "HH:mm - HH:mm"
QString Hari(const plat::RowSource &src, int row);    // weekday name, one blank, exam date text
QString Dosen(const plat::RowSource &src, int row);   // the main lecturer, trimmed
}
