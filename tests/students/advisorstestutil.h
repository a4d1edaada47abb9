#pragma once
// What the advisor and bulk-edit tests read off a grid, and the reference-file check of a
// report export (RUV_WRITE_REFERENCE=1 writes the file instead).

#include "platform/stringgrid.h"

#include <QFile>
#include <QList>
#include <QStringList>
#include <QTest>

namespace advisorstest {

inline QStringList column(const plat::StringGrid *grid, int col)
{
    QStringList out;
    if (!grid->isEmptyList())
        for (int r = 1; r < grid->rowCount(); ++r)
            out << grid->cell(col, r);
    return out;
}

inline QList<bool> ticks(const plat::StringGrid *grid, int col)
{
    QList<bool> out;
    if (!grid->isEmptyList())
        for (int r = 1; r < grid->rowCount(); ++r)
            out << grid->isChecked(col, r);
    return out;
}

// True when the file `produced` holds what the reference file holds.
inline bool matchesReference(const QString &produced, const QString &reference)
{
    QFile got(produced), want(reference);
    if (!got.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = got.readAll();
    if (qEnvironmentVariableIsSet("RUV_WRITE_REFERENCE")) {
        return want.open(QIODevice::WriteOnly) && want.write(text) == text.size();
    }
    if (!want.open(QIODevice::ReadOnly))
        return false;
    const QString expected = QString::fromUtf8(want.readAll());
    if (QString::fromUtf8(text) == expected)
        return true;
    qWarning().noquote() << "produced:\n" << QString::fromUtf8(text) << "\nexpected:\n" << expected;
    return false;
}

} // namespace advisorstest
