#pragma once
// The program's settings statement, its values written in, in front of a statement of its own: the
// text one statement of the program runs as. Sent in one simple-query message behind what a pool
// neighbour did on the same server session, the two share everything the server could tell them
// apart by but what the settings statement draws for its transaction.

#include "platform/connection.h"

#include <QString>

namespace testsupport {

inline QString withProgramsPin(const QString &sql, const QString &user, const QString &workstation)
{
    const plat::TransactionSettings t = plat::transactionSettingsStatement(
        150000, 7, 95, {{QStringLiteral("ruvolinta.pengguna"), user}, {QStringLiteral("ruvolinta.komputer"), workstation}});
    QString pin = QString::fromUtf8(t.sql);
    // From the last: $1 would take the front of $10.
    for (qsizetype i = t.values.size(); i >= 1; --i) {
        QString literal = QString::fromUtf8(t.values.at(i - 1));
        literal.replace(QLatin1Char('\''), QLatin1String("''"));
        pin.replace(QLatin1Char('$') + QString::number(i), QLatin1Char('\'') + literal + QLatin1Char('\''));
    }
    return pin + QLatin1String("; ") + sql;
}

// What a neighbour on the same server session can best leave for the next transaction there: the
// settings named, at session level, each carrying the mark its own transaction got (and the mark
// itself), so that a transaction sharing that one's process and start finds them as they stand.
inline QString neighbourPlanting(const QList<std::pair<QString, QString>> &settings)
{
    QString sql = QStringLiteral("begin; select fn_aturpelaku('orang lain', 'WS LAIN'); select 0");
    for (const auto &[name, value] : settings) {
        QString v = value;
        v.replace(QLatin1Char('\''), QLatin1String("''"));
        sql += QStringLiteral(", set_config('%1', current_setting('ruvolinta.transaksi') || '|%2', false)").arg(name, v);
    }
    return sql + QStringLiteral("; select set_config('ruvolinta.transaksi', current_setting('ruvolinta.transaksi'), false); commit; ");
}

} // namespace testsupport
