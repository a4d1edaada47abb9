#pragma once
// A snapshot as a worksheet: one column per field headed by its name, one row per row, then a
// row with the sum of each numeric column.

#include <QList>
#include <QStringList>

namespace plat {
class ClientDataset;
}

QList<QStringList> SnapshotSheetWithSums(const plat::ClientDataset &rows);
