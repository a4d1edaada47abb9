/*
 * Shows a stored date window from the query's current row, or falls back to today after a warning;
 * the query is neither moved nor closed.
 */
#include "core/datewindow.h"

#include "core/formats.h"
#include "core/helpers.h"
#include "platform/query.h"

#include <QDateEdit>
#include <QLabel>

bool ShowDateWindow(const plat::Query &q, QDateEdit *open, QDateEdit *close, QLabel *lastUpdate,
                    const QString &missingMessage)
{
    // Cleared before the row check, so the path without a row cannot leave an earlier user's stamp
    // beside today's dates.
    lastUpdate->clear();
    if (q.isEmpty()) {
        ShowMessageBox(missingMessage, 0);
        const QDate today = ServerNow().date();
        open->setDate(today);
        close->setDate(today);
        return false;
    }
    // Fields are read by name, so their order in the statement is free.
    open->setDate(q.field(QStringLiteral("f_batasawal")).asDate());
    close->setDate(q.field(QStringLiteral("f_batasakhir")).asDate());
    lastUpdate->setText(q.field(QStringLiteral("f_username")).asString() + QLatin1Char('\n') +
                        fmt::FormatDateTime(QStringLiteral("DD/MM/YYYY HH:mm"),
                                            q.field(QStringLiteral("f_tanggalupdate")).asDateTime()) +
                        QLatin1Char('\n') + q.field(QStringLiteral("f_komputer")).asString());
    return true;
}
