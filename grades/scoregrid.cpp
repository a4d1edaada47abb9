/*
 * Puts the shared editing rules on a score grid by hooking into its edit cycle. The grid first
 * asks the edit hook whether a cell may be opened, then reports the opened editor, and passes
 * changed text to CellValidate, which takes it, zeroes it or refuses it. The outcome is kept in
 * the grid itself, as the text "edited" in the mark column, and in m_changed for the window as a
 * whole. A save then reads markedRows and score.
 */
#include "grades/scoregrid.h"

#include "core/helpers.h"
#include "platform/guard.h"
#include "platform/stringgrid.h"

const QString ScoreGridRules::kEdited = QStringLiteral("edited");
const QString ScoreGridRules::kTooHigh = QStringLiteral("Nilai Tidak Boleh Lebih Besar dari 100");

ScoreGridRules::ScoreGridRules(plat::StringGrid *grid, Setup setup, QObject *parent)
    : QObject(parent), m_grid(grid), m_setup(std::move(setup))
{
    m_grid->setTabMovesBetweenCells(true);  // scores are typed row by row: mark, Tab, mark
    // Without a mayEdit function the score columns are always open; other columns are refused
    // either way.
    m_grid->setCanEditHook([this](int col, int) {
        return m_setup.scoreCols.contains(col) && (!m_setup.mayEdit || m_setup.mayEdit());
    });
    m_grid->setValidateHook([this](int col, int row, QString &value) { return CellValidate(col, row, value); });
    plat::connectGuarded(m_grid, &plat::StringGrid::editorOpened, this, &ScoreGridRules::EditorOpened);
}

void ScoreGridRules::ApplyColumns()
{
    for (int col : m_setup.scoreCols) {
        m_grid->setColumnEditable(col);
        m_grid->setColumnEditor(col, plat::CellEditor::Digits);
    }
}

bool ScoreGridRules::isMarked(int row) const { return m_grid->cell(m_setup.markCol, row) == kEdited; }

// Starts below the header rows, so a title is never taken for a mark.
QList<int> ScoreGridRules::markedRows() const
{
    QList<int> rows;
    for (int row = m_grid->fixedRows(); row < m_grid->rowCount(); ++row)
        if (isMarked(row))
            rows << row;
    return rows;
}

// Text that is no whole number also counts as 0: " 85 " gives 85, "8a" gives 0.
int ScoreGridRules::score(int col, int row) const
{
    bool ok = false;
    const int value = m_grid->cell(col, row).trimmed().toInt(&ok);
    return ok ? value : 0;
}

void ScoreGridRules::zeroEmptyScores(int row)
{
    for (int col : m_setup.scoreCols)
        if (m_grid->cell(col, row).trimmed().isEmpty())
            m_grid->setCell(col, row, QStringLiteral("0"));
}

void ScoreGridRules::EditorOpened(int /*col*/, int row)
{
    if (m_setup.keepMarkOnEdit)
        return;
    // The mark returns only if this edit changes the value.
    m_grid->setCell(m_setup.markCol, row, QString());
    m_grid->viewport()->update();
}

// The refusals that leave the row unmarked come first, because the mark and m_changed are set
// further down.
bool ScoreGridRules::CellValidate(int col, int row, QString &value)
{
    if (m_setup.mayChange && !m_setup.mayChange())
        return false;
    bool refused = false;
    if (m_setup.check) {
        const Verdict verdict = m_setup.check(col, row, value);
        if (verdict == Verdict::ZeroUnmarked) {
            m_grid->setCell(col, row, QStringLiteral("0"));
            m_grid->setFocus();
            return false;
        }
        if (verdict == Verdict::ZeroAndMark) {
            value = QStringLiteral("0");
            refused = true;
        }
    }
    // A window with its own check gets an empty list here, which skips this rule. The cell being
    // confirmed is judged by value, since the grid still holds its old text. With 105 typed, value
    // becomes "0" and the row is still marked; with 80 typed beside an old 120, the 120 becomes
    // "0" and the 80 is accepted.
    for (int c : m_setup.check ? QList<int>() : m_setup.scoreCols) {
        bool ok = false;
        const int v = (c == col ? value : m_grid->cell(c, row)).trimmed().toInt(&ok);
        if (ok && v > 100) {
            ShowMessageBox(kTooHigh, 0);
            if (c == col) {
                value = QStringLiteral("0");
                refused = true;
            } else {
                m_grid->setCell(c, row, QStringLiteral("0"));
            }
        }
    }
    for (int c : m_setup.clearedCols)
        m_grid->setCell(c, row, QString());
    m_grid->setCell(m_setup.markCol, row, kEdited);
    m_changed = true;
    if (refused) {
        // The cell holds "0", and so does what a save sends.
        m_grid->setCell(col, row, value);
        m_grid->setFocus();
        return false;
    }
    m_grid->viewport()->update();
    return true;
}
