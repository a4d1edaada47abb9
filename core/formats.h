#pragma once
// The program's regional formats, fixed for the whole run whatever the workstation is set to:
// day/month/year dates, "." decimals, "," thousands, "Rp " and Indonesian day and month names.

#include <QDateTime>
#include <QString>

namespace fmt {

extern const QString ShortDateFormat;   // "dd/mm/yyyy"
extern const QString LongDateFormat;    // "dd mmmm, yyyy"
extern const QString ShortTimeFormat;   // "HH:mm"
extern const QString LongTimeFormat;    // "HH:mm:ss"
extern const QString CurrencyString;    // "Rp "

QString LongDayName(int dayOfWeek);     // 1 = Monday ... 7 = Sunday (Qt's numbering)
QString ShortDayName(int dayOfWeek);
QString LongMonthName(int month);       // 1..12
QString ShortMonthName(int month);

// Formats with the pattern letters of the original program (case-insensitive):
// d dd ddd dddd, m mm mmm mmmm (minutes right after h), yy yyyy, h hh, n nn, s ss, "quoted".
QString FormatDateTime(const QString &pattern, const QDateTime &dt);
QString FormatDate(const QDate &d);              // short date
QString FormatLongDate(const QDate &d);          // long date
QString FormatCurrency(double amount, int decimals = 0);

// Sets the process-wide number and date conventions (decimal ".", no locale digits).
void ApplyRegionalFormats();

} // namespace fmt
