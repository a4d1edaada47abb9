#pragma once
// A class's grading records besides the marks themselves: its KBK weights, the lecturer's
// hand-over of its marks, and the office's receipt of them. Each write goes through the query
// the caller hands in; no widgets.

#include <QString>

#include <array>

namespace plat {
class Query;
}

// The six KBK weights of class `jadwalId`, in score order (written test, paper, model,
// presentation, simulation, other).
void StoreKbkWeights(plat::Query &q, const QString &jadwalId, const std::array<int, 6> &weights);

// The lecturer hands over the marks of class `jadwalId` for exam kind `jenisUjian` (1 UTS,
// 2 UAS): from now on they are his no more to change.
void HandOverMarks(plat::Query &q, const QString &jadwalId, int jenisUjian);

// The office's receipt of the handed-over marks of exam slot `slotId`: the date received
// (DD/MM/YYYY; empty clears it) and what came with them, each 1 or 0.
struct MarksReceipt {
    QString date;
    int naskah = 0;    // the scripts
    int pengawas = 0;  // the supervision record
    int hadir = 0;     // the attendance list
};
void StoreMarksReceipt(plat::Query &q, const QString &slotId, const MarksReceipt &receipt);
