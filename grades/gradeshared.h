#pragma once
// What the grade screens share besides the score grid: the grade-entry window check, the KBK
// weights of a class as whole numbers, and the score headers that carry them.

#include "platform/stringgrid.h"

#include <QString>
#include <QStringList>

#include <array>

// The window check of a period key: the window's text for the label, and whether grades may
// be entered now (the server's refusal is empty).
struct GradeEntryWindow {
    QString text;
    QString refusal;
    bool open() const { return refusal.isEmpty(); }
};
GradeEntryWindow CheckGradeEntryWindow(const QString &thakad, const QString &semester, int perkuliahan,
                                       int jenisUjian, const QString &daftarKelas, const QString &progdi);

// The six KBK weights of a class in score order (UTS, UAS, model, presentation, assignment,
// attendance); all 0 without a weights row. `ensure` makes the row first.
struct KbkWeights {
    std::array<int, 6> value{};
    bool found = false;
    int total() const;
};
KbkWeights ReadKbkWeights(const QString &jadwalId, bool ensure);

// The plain headers of the six score columns, and the same with each weight on a second line.
QStringList KbkScoreTitles();
QStringList KbkScoreTitles(const KbkWeights &weights);
// The six KBK scores by their paper names ("UJI TULIS" ... "NILAI LAIN").
QStringList KbkPaperTitles();

namespace plat {
class RowSource;
}
class ScoreGridRules;

// The one byte the lecturer grade screens share: 1 while the class ticked last in any lecturer
// workspace may still be edited, 0 when a workspace opens or the ticked class was handed over.
extern quint8 gGradeEditable;

// How many letters of a list begin with A, B, C, D and E (A- and A+ count as A; an empty or
// other letter counts nowhere).
struct LetterCounts {
    std::array<int, 5> count{};
    int operator[](int i) const { return count[size_t(i)]; }
};
LetterCounts CountLetters(const plat::RowSource &rows, const QString &letterField);

// The closing prompt of a score window with changes pending; true when the user chose OK.
bool AskToSaveGradeChanges();

// The six KBK scores of every row a score grid has marked, each sent through
// fn_prosesinputnilai_kbk (an empty score goes as 0); the marks stay, the grid's change flag
// is cleared.
void SaveMarkedKbkRows(ScoreGridRules *rules, int krsCol, const QList<int> &scoreCols);

// A stored mark shown as the whole number it is ("70.00" shows "70"); NULL stays empty.
plat::GridField::Format WholeScoreColumn(const QString &field);

// The old-scheme meetings and four weights of a class as whole numbers (with `ensure` the
// weights row made first); all 0 without a row.
struct OldWeights {
    int meetings = 0;
    int absen = 0;
    int tugas = 0;
    int uts = 0;
    int uas = 0;
    bool found = false;
    int total() const { return absen + tugas + uts + uas; }
};
OldWeights ReadOldWeights(const QString &jadwalId, bool ensure);

// The columns 1 to 14 of a KBK score grid (KRS id, NIM, name, the six scores as whole numbers,
// final mark, letter, writer, workstation, time of change) from a v_krsmhs row.
std::vector<plat::GridField> KbkScoreGridFields();
