/*
 * Builds an export file name from programme code, year, semester number and time, replacing
 * characters outside a small allowed set.
 */
#include "finance/krsbillingfile.h"

#include <QRegularExpression>

QString KrsBillingFileName(const QString &programmeCode, const QString &thakad, int semesterNumber, const QDateTime &at)
{
    QString code = programmeCode.trimmed();
    // "TI/S1" becomes "TI_S1"; dots and backslashes are replaced too.
    code.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]")), QStringLiteral("_"));
    if (code.isEmpty())
        code = QStringLiteral("_");
    QString year = thakad;
    year.replace(u'/', u'_');
    year.replace(QRegularExpression(QStringLiteral("[^0-9_]")), QStringLiteral("_"));
    return code + QStringLiteral("_KRS_") + year + u'_' + QString::number(semesterNumber) + u'_' +
           at.toString(QStringLiteral("ddMMyyHHmmss")) + QStringLiteral(".txt");
}
