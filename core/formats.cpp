/*
 * Renders dates and money in fixed Indonesian conventions without asking the workstation's locale.
 * FormatDateTime walks a pattern run by run and takes names from the tables here; FormatDate and
 * FormatLongDate feed it the constants below. FormatCurrency builds its own locale, so its commas
 * do not depend on ApplyRegionalFormats, which changes only the default that other Qt code picks
 * up.
 */
#include "core/formats.h"

#include <QLocale>

namespace fmt {

// These patterns are written for FormatDateTime, not for Qt's toString, where mm means minutes: a
// date formatted there with this one would lose its month.
const QString ShortDateFormat = QStringLiteral("dd/mm/yyyy");
const QString LongDateFormat = QStringLiteral("dd mmmm, yyyy");
const QString ShortTimeFormat = QStringLiteral("HH:mm");
const QString LongTimeFormat = QStringLiteral("HH:mm:ss");
const QString CurrencyString = QStringLiteral("Rp ");

namespace {
// Sunday first, as the names are listed.
const char *const kLongDays[] = {"Minggu", "Senin", "Selasa", "Rabu", "Kamis", "Jumat", "Sabtu"};
const char *const kShortDays[] = {"Min", "Sen", "Sel", "Rab", "Kam", "Jum", "Sab"};
const char *const kLongMonths[] = {"Januari", "Februari", "Maret", "April", "Mei", "Juni", "Juli",
                                   "Agustus", "September", "Oktober", "November", "Desember"};
const char *const kShortMonths[] = {"Jan", "Feb", "Mar", "Apr", "Mei", "Jun", "Jul", "Agust", "Sept",
                                    "Okt", "Nop", "Des"};

QString pad(int v, int width) { return QStringLiteral("%1").arg(v, width, 10, QLatin1Char('0')); }
} // namespace

// Qt numbers Sunday 7, and 7 % 7 = 0 picks the first entry; Monday to Saturday keep their numbers
// 1 to 6.
QString LongDayName(int dayOfWeek) { return QLatin1String(kLongDays[dayOfWeek % 7]); }
QString ShortDayName(int dayOfWeek) { return QLatin1String(kShortDays[dayOfWeek % 7]); }
QString LongMonthName(int month) { return month >= 1 && month <= 12 ? QLatin1String(kLongMonths[month - 1]) : QString(); }
QString ShortMonthName(int month) { return month >= 1 && month <= 12 ? QLatin1String(kShortMonths[month - 1]) : QString(); }

QString FormatDateTime(const QString &pattern, const QDateTime &dt)
{
    const QDate d = dt.date();
    const QTime t = dt.time();
    QString out;
    const int n = int(pattern.size());
    bool afterHour = false;
    int i = 0;
    while (i < n) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const int end = int(pattern.indexOf(c, i + 1));
            // Quoted text is copied without its quotes; with no closing quote, the rest of the
            // pattern counts as quoted.
            out += pattern.mid(i + 1, (end < 0 ? n : end) - i - 1);
            i = end < 0 ? n : end + 1;
            continue;
        }
        // Letters are compared in lower case and equal neighbours form one run, whose length picks
        // the form: for 5 March, dd/mmm gives 05/Mar.
        const QChar lc = c.toLower();
        int run = 1;
        while (i + run < n && pattern.at(i + run).toLower() == lc)
            ++run;
        switch (lc.unicode()) {
        case 'd':
            if (run == 1) out += QString::number(d.day());
            else if (run == 2) out += pad(d.day(), 2);
            else if (run == 3) out += ShortDayName(d.dayOfWeek());
            else out += LongDayName(d.dayOfWeek());
            break;
        case 'm':
            if (afterHour && run <= 2) {
                out += run == 1 ? QString::number(t.minute()) : pad(t.minute(), 2);
            } else if (run == 1) out += QString::number(d.month());
            else if (run == 2) out += pad(d.month(), 2);
            else if (run == 3) out += ShortMonthName(d.month());
            else out += LongMonthName(d.month());
            break;
        case 'y':
            out += run <= 2 ? pad(d.year() % 100, 2) : pad(d.year(), 4);
            break;
        case 'h':
            out += run == 1 ? QString::number(t.hour()) : pad(t.hour(), 2);
            break;
        case 'n':
            out += run == 1 ? QString::number(t.minute()) : pad(t.minute(), 2);
            break;
        case 's':
            out += run == 1 ? QString::number(t.second()) : pad(t.second(), 2);
            break;
        case 'z':
            out += pad(t.msec(), 3);
            break;
        default:
            out += pattern.mid(i, run);
            break;
        }
        // Separators leave the flag alone, so the colon in HH:mm does not break the link from hour
        // to minutes, while another pattern letter ends it: in dd/mm/yyyy HH:mm the first mm is
        // the month and the second the minutes.
        if (lc.isLetter())
            afterHour = lc == QLatin1Char('h');
        i += run;
    }
    return out;
}

QString FormatDate(const QDate &d) { return FormatDateTime(ShortDateFormat, QDateTime(d, QTime(0, 0))); }
QString FormatLongDate(const QDate &d) { return FormatDateTime(LongDateFormat, QDateTime(d, QTime(0, 0))); }

QString FormatCurrency(double amount, int decimals)
{
    QLocale c = QLocale::c();
    // The C locale leaves out group separators by default; resetting the options brings the commas
    // back, so 1234567 gives 1,234,567.
    c.setNumberOptions(QLocale::DefaultNumberOptions);
    const QString digits = c.toString(qAbs(amount), 'f', decimals);
    // Currency string, a blank, then the amount; negatives put the minus before the amount.
    return CurrencyString + QLatin1Char(' ') + (amount < 0 ? QStringLiteral("-") : QString()) + digits;
}

void ApplyRegionalFormats()
{
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::OmitGroupSeparator);
    QLocale::setDefault(c);
}

} // namespace fmt
