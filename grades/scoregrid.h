#pragma once
// The rules of a score grid that every grade-entry window shares: score cells take only digits,
// a score above 100 is refused and becomes "0", a changed row is marked "edited" (the mark goes
// while its editor is open again and comes back only when that edit changes the value), and the
// marked rows are the ones a save sends.

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

namespace plat {
class StringGrid;
}

class ScoreGridRules : public QObject {
    Q_OBJECT
public:
    // What a window's own check makes of a confirmed value.
    enum class Verdict {
        Accept,        // taken, the row marked
        ZeroAndMark,   // the value becomes "0", the row is marked all the same
        ZeroUnmarked   // the value becomes "0", the row stays as it was
    };
    struct Setup {
        QList<int> scoreCols;     // the editable score columns, whole numbers 0..100
        int markCol = -1;         // the hidden column holding "edited"
        QList<int> clearedCols;   // emptied on a changed row (what the server will derive anew)
        // Whether cells may be edited now (a class chosen, entry open ...).
        std::function<bool()> mayEdit;
        // Runs before a changed value is taken: the window's own refusals with their messages;
        // false leaves the cell as it was and the row unmarked.
        std::function<bool()> mayChange;
        // Opening an editor leaves the row's mark alone (the lecturers' score windows).
        bool keepMarkOnEdit = false;
        // In place of the above-100 rule over every score column: the window's own checks of
        // the value being confirmed, with their messages.
        std::function<Verdict(int col, int row, const QString &value)> check;
    };

    static const QString kEdited;
    static const QString kTooHigh;

    ScoreGridRules(plat::StringGrid *grid, Setup setup, QObject *parent = nullptr);

    // Makes the score columns editable with the digits-only editor: each time the window has
    // made the grid's columns.
    void ApplyColumns();

    bool changed() const { return m_changed; }
    void setChanged(bool changed) { m_changed = changed; }
    bool isMarked(int row) const;
    // The marked rows from the first to the last.
    QList<int> markedRows() const;
    // A score cell as a whole number; an empty cell is 0.
    int score(int col, int row) const;
    // "0" into the row's empty score cells (a save sends every score).
    void zeroEmptyScores(int row);

    // The grid's edit road: an editor opened on a cell, and a changed text confirmed (false:
    // the cell keeps what it holds).
    void EditorOpened(int col, int row);
    bool CellValidate(int col, int row, QString &value);

    plat::StringGrid *m_grid;
    Setup m_setup;
    bool m_changed = false;
};
