#pragma once
#include <QString>
#include <QStringList>

namespace plat {

// SQL text with ":name" parameters rewritten to "$1", "$2" ... for the server.
// The same name used twice maps to the same number. String literals, quoted identifiers,
// dollar-quoted bodies, comments and "::" casts are left alone.
struct ParsedSql {
    QString text;        // with $n in place of :name
    QStringList names;   // names[i] is parameter $(i+1), in order of first appearance
};

ParsedSql parseNamedParams(const QString &sql);

} // namespace plat
