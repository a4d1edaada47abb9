#pragma once
// What the grade screens share besides the score grid: the grade-entry window check, the KBK
// weights of a class as whole numbers, and the score headers that carry them.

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
