#pragma once
// The generated university (scratchdb/university.sql) as one batch of statements for a test or
// a bench: `perCohort` students in each of the 64 cohorts, classes of `classSize`.

#include <QFile>
#include <QString>

#include <stdexcept>

namespace testsupport {

inline QString universitySql(int perCohort, int classSize)
{
    QFile file(QStringLiteral(RUV_SCRATCHDB_DIR "/university.sql"));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " RUV_SCRATCHDB_DIR "/university.sql");
    QString sql;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')))
        if (!line.startsWith(QLatin1Char('\\')))  // psql's own commands
            sql += line + QLatin1Char('\n');
    return sql.replace(QStringLiteral(":per_cohort"), QString::number(perCohort))
        .replace(QStringLiteral(":class_size"), QString::number(classSize));
}

} // namespace testsupport
