// The rules that decide how a number, an amount or a date is shown, each compared over a
// generated table with a plain definition written here: money in words, thousands with their
// rounding, "#.##" numbers, the date and time patterns with their Indonesian names, the
// currency form, and the 1-based text cuts. Each check names the first inputs that differ.
// No database needed.

#include "core/formats.h"
#include "core/helpers.h"
#include "core/refbrowse.h"

#include <QRandomGenerator>
#include <QtTest>

namespace shown_test {

// Indonesian words for whole numbers, group by group: "se-" for one hundred, ten and one
// thousand (but "satu juta"), "belas" for the teens, the scales of the program's cheques.
const char *const kUnits[] = {"", "satu ", "dua ", "tiga ", "empat ", "lima ", "enam ", "tujuh ", "delapan ", "sembilan "};
const char *const kDigitNames[] = {"nol ", "satu ", "dua ", "tiga ", "empat ", "lima ", "enam ", "tujuh ", "delapan ", "sembilan "};
const char *const kScales[] = {"", "ribu ", "juta ", "milyar ", "trilyun ", "bilyun ", "desiliyun "};

QString belowThousand(int v)
{
    QString s;
    const int h = v / 100, t = v / 10 % 10, u = v % 10;
    if (h == 1)
        s += QStringLiteral("seratus ");
    else if (h > 1)
        s += QLatin1String(kUnits[h]) + QStringLiteral("ratus ");
    if (t == 1) {
        if (u == 0)
            s += QStringLiteral("sepuluh ");
        else if (u == 1)
            s += QStringLiteral("sebelas ");
        else
            s += QLatin1String(kUnits[u]) + QStringLiteral("belas ");
    } else {
        if (t > 1)
            s += QLatin1String(kUnits[t]) + QStringLiteral("puluh ");
        s += QLatin1String(kUnits[u]);
    }
    return s;
}

QString plainWords(quint64 v)
{
    if (v == 0)
        return QStringLiteral("nol ");
    QList<int> groups;  // units first
    for (; v > 0; v /= 1000)
        groups << int(v % 1000);
    QString s;
    for (qsizetype i = groups.size() - 1; i >= 0; --i) {
        if (groups[i] == 0)
            continue;
        s += i == 1 && groups[i] == 1 ? QStringLiteral("seribu ") : belowThousand(groups[i]) + QLatin1String(kScales[i]);
    }
    return s;
}

QString dotted(const QString &digits)
{
    QString s = digits;
    for (qsizetype i = s.size() - 3; i > 0; i -= 3)
        s.insert(i, QLatin1Char('.'));
    return s;
}

// Numbers up to 19 digits whose groups are often zero, one or a teen: the edges of the words.
QList<quint64> generatedNumbers()
{
    QList<quint64> out;
    for (quint64 v = 0; v <= 120000; ++v)
        out << v;
    QRandomGenerator rng(104);
    static const int kEdgeGroups[] = {0, 0, 1, 10, 11, 19, 100, 101, 110, 111, 999};
    for (int n = 0; n < 20000; ++n) {
        const int groups = 1 + int(rng.bounded(7));
        quint64 v = 0;
        for (int g = 0; g < groups; ++g) {
            const int size = g == 0 && groups == 7 ? 10 : 1000;  // 19 digits at most
            const int group = rng.bounded(2) ? kEdgeGroups[rng.bounded(int(std::size(kEdgeGroups)))] % size
                                             : int(rng.bounded(size));
            v = v * 1000 + quint64(group);
        }
        out << v;
    }
    out << Q_UINT64_C(1000000000000000000) << Q_UINT64_C(9999999999999999999) << Q_UINT64_C(1000000000000001000);
    return out;
}

// Rounds a non-negative amount in millionths half up to `places` decimals (answers the rounded
// amount in units of 10^-places).
qint64 roundHalfUp(qint64 millionths, int places)
{
    qint64 unit = 1;
    for (int i = places; i < 6; ++i)
        unit *= 10;
    return (millionths + unit / 2) / unit;
}

QString grouped(qint64 v, QChar separator)
{
    if (v < 1000)
        return QString::number(v);
    return grouped(v / 1000, separator) + separator + QStringLiteral("%1").arg(v % 1000, 3, 10, QLatin1Char('0'));
}

const char *const kLongDays[] = {"Senin", "Selasa", "Rabu", "Kamis", "Jumat", "Sabtu", "Minggu"};  // Monday first
const char *const kShortDays[] = {"Sen", "Sel", "Rab", "Kam", "Jum", "Sab", "Min"};
const char *const kLongMonths[] = {"Januari", "Februari", "Maret", "April", "Mei", "Juni", "Juli",
                                   "Agustus", "September", "Oktober", "November", "Desember"};
const char *const kShortMonths[] = {"Jan", "Feb", "Mar", "Apr", "Mei", "Jun", "Jul", "Agust", "Sept", "Okt", "Nop", "Des"};

QString two(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

// One pattern token's text for a moment; `minutes` when an hour token came before it.
QString tokenText(const QString &token, const QDateTime &at, bool minutes)
{
    const QDate d = at.date();
    const QTime t = at.time();
    const QString k = token.toLower();
    if (k == QLatin1String("d")) return QString::number(d.day());
    if (k == QLatin1String("dd")) return two(d.day());
    if (k == QLatin1String("ddd")) return QLatin1String(kShortDays[d.dayOfWeek() - 1]);
    if (k == QLatin1String("dddd")) return QLatin1String(kLongDays[d.dayOfWeek() - 1]);
    if (k == QLatin1String("m")) return QString::number(minutes ? t.minute() : d.month());
    if (k == QLatin1String("mm")) return two(minutes ? t.minute() : d.month());
    if (k == QLatin1String("mmm")) return QLatin1String(kShortMonths[d.month() - 1]);
    if (k == QLatin1String("mmmm")) return QLatin1String(kLongMonths[d.month() - 1]);
    if (k == QLatin1String("yy")) return two(d.year() % 100);
    if (k == QLatin1String("yyyy")) return QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'));
    if (k == QLatin1String("h")) return QString::number(t.hour());
    if (k == QLatin1String("hh")) return two(t.hour());
    if (k == QLatin1String("n")) return QString::number(t.minute());
    if (k == QLatin1String("nn")) return two(t.minute());
    if (k == QLatin1String("s")) return QString::number(t.second());
    if (k == QLatin1String("ss")) return two(t.second());
    return QStringLiteral("?");
}


class TestShownRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void moneyWordsEqualThePlainReading();
    void thousandsRoundTheFourDecimalsHalfUp();
    void twoDecimalNumbersDropWhatIsNotNeeded();
    void datePatternsEqualTheirTokens();
    void dayAndMonthNamesAtTheirBounds();
    void currencyPutsTheSignBeforeTheAmount();
    void textCutsTakeTheirOneBasedPositions();
};

void TestShownRules::moneyWordsEqualThePlainReading()
{
    QStringList differ;
    QRandomGenerator rng(7);
    for (const quint64 v : generatedNumbers()) {
        const QString digits = QString::number(v);
        const QString words = plainWords(v);
        QString reversed = digits;
        std::reverse(reversed.begin(), reversed.end());
        if (IntegerToWords(reversed) != words)
            differ << QStringLiteral("IntegerToWords %1: %2 / %3").arg(digits, IntegerToWords(reversed), words);
        // As a receipt shows it: dotted groups, sometimes decimals after the comma.
        QString decimals, decimalWords;
        if (v % 3 == 0) {
            const int count = 1 + int(rng.bounded(3));
            for (int i = 0; i < count; ++i) {
                const int digit = int(rng.bounded(10));
                decimals += QString::number(digit);
                decimalWords += QLatin1String(kDigitNames[digit]);
            }
            decimalWords.prepend(QStringLiteral("koma "));
            decimals.prepend(QLatin1Char(','));
        }
        const QString amount = (v % 2 ? dotted(digits) : digits) + decimals;
        const QString expected = words + decimalWords + QStringLiteral("rupiah ");
        if (AmountToWords(amount) != expected)
            differ << QStringLiteral("AmountToWords %1: %2 / %3").arg(amount, AmountToWords(amount), expected);
        if (differ.size() >= 10)
            break;
    }
    // Every digit after the comma, 0 and 9 included, is read one by one.
    const QString allDigits = QStringLiteral("7,0123456789");
    const QString allWords = QStringLiteral("koma nol satu dua tiga empat lima enam tujuh delapan sembilan ");
    if (DecimalsToWords(allDigits) != allWords)
        differ << QStringLiteral("DecimalsToWords %1: %2").arg(allDigits, DecimalsToWords(allDigits));
    QVERIFY2(differ.isEmpty(), qPrintable(differ.join(QLatin1Char('\n'))));
}

void TestShownRules::thousandsRoundTheFourDecimalsHalfUp()
{
    // An amount is kept to four decimals (half up), then shown whole (half up again, away from
    // zero for a negative), with "," between the thousands; a minus only before a non-zero.
    QStringList differ;
    QRandomGenerator rng(311);
    static const int kEdgeFractions[] = {0, 4999, 5000, 9999, 1, 4444};
    for (int n = 0; n < 40000 && differ.size() < 10; ++n) {
        const qint64 whole = n < 3000 ? n : qint64(rng.bounded(Q_INT64_C(1000000000000)));
        const int frac4 = rng.bounded(2) ? kEdgeFractions[rng.bounded(int(std::size(kEdgeFractions)))] : int(rng.bounded(10000));
        const int fifth = int(rng.bounded(10));
        const int sixth = int(rng.bounded(10));
        const int shownDecimals = int(rng.bounded(7));  // 0..6 decimals written
        const QString allDecimals = QStringLiteral("%1%2%3").arg(frac4, 4, 10, QLatin1Char('0')).arg(fifth).arg(sixth);
        const QString written = allDecimals.left(shownDecimals);
        const qint64 millionths = whole * 1000000 + QString(written + QStringLiteral("000000")).left(6).toLongLong();
        const bool negative = rng.bounded(4) == 0;
        const qint64 shown = roundHalfUp(roundHalfUp(millionths, 4) * 100, 0);
        QString input = (negative ? QStringLiteral("-") : QString()) + QString::number(whole);
        if (shownDecimals > 0 || rng.bounded(2))
            input += QLatin1Char('.') + written;
        const QString expected = (negative && shown != 0 ? QStringLiteral("-") : QString()) + grouped(shown, QLatin1Char(','));
        QString got;
        try {
            got = FormatThousands(input);
        } catch (const std::exception &e) {
            got = QString::fromLocal8Bit(e.what());
        }
        if (got != expected)
            differ << QStringLiteral("%1: %2 / %3").arg(input, got, expected);
    }
    QVERIFY2(differ.isEmpty(), qPrintable(differ.join(QLatin1Char('\n'))));
}

void TestShownRules::twoDecimalNumbersDropWhatIsNotNeeded()
{
    // "#.##": rounded to hundredths, no trailing zero, no zero before the point, 0 shows nothing.
    QStringList differ;
    for (int k = -2500; k <= 2500; ++k) {
        const int a = qAbs(k);
        QString frac = two(a % 100);
        while (frac.endsWith(QLatin1Char('0')))
            frac.chop(1);
        QString expected = (a / 100 ? QString::number(a / 100) : QString()) + (frac.isEmpty() ? QString() : QLatin1Char('.') + frac);
        if (k < 0 && !expected.isEmpty())
            expected.prepend(QLatin1Char('-'));
        const QString input = QString::number(k / 100.0, 'f', 2 + qAbs(k) % 3);
        if (UpToTwoDecimalsText(input) != expected)
            differ << QStringLiteral("%1: %2 / %3").arg(input, UpToTwoDecimalsText(input), expected);
        // "#.00" keeps both decimals and drops only the zero before the point.
        const QString both = (k < 0 ? QStringLiteral("-") : QString()) + (a / 100 ? QString::number(a / 100) : QString())
                             + QLatin1Char('.') + two(a % 100);
        if (TwoDecimalsText(input) != both)
            differ << QStringLiteral("#.00 %1: %2 / %3").arg(input, TwoDecimalsText(input), both);
    }
    for (const QString &kept : {QString(), QStringLiteral("  "), QStringLiteral("abc")}) {
        QCOMPARE(UpToTwoDecimalsText(kept), kept.trimmed());
        QCOMPARE(TwoDecimalsText(kept), kept.trimmed().isEmpty() ? QString() : kept);
    }
    QVERIFY2(differ.size() == 0, qPrintable(differ.mid(0, 10).join(QLatin1Char('\n'))));
}

void TestShownRules::datePatternsEqualTheirTokens()
{
    // Patterns made of tokens in either case between separators and quoted words, over moments
    // of every month and weekday; "m"/"mm" right after an hour token are minutes.
    static const char *const kTokens[] = {"d", "dd", "ddd", "dddd", "m", "mm", "mmm", "mmmm", "yy", "yyyy",
                                          "h", "hh", "n", "nn", "s", "ss"};
    static const char *const kSeparators[] = {"/", " ", ":", "-", ", ", ".", "\"jam \"", "'ke'", " 'pukul' "};
    QStringList differ;
    QRandomGenerator rng(58);
    for (int n = 0; n < 6000 && differ.size() < 10; ++n) {
        const QDate month(1900 + int(rng.bounded(220)), 1 + n % 12, 1);
        const QDateTime at(month.addDays(rng.bounded(month.daysInMonth())),
                           QTime(int(rng.bounded(24)), int(rng.bounded(60)), int(rng.bounded(60))));
        QString pattern, expected;
        bool afterHour = false;
        const int count = 1 + int(rng.bounded(5));
        for (int i = 0; i < count; ++i) {
            if (i > 0 || rng.bounded(4) == 0) {
                const QString sep = QLatin1String(kSeparators[rng.bounded(int(std::size(kSeparators)))]);
                pattern += sep;
                QString literal = sep;
                literal.remove(QLatin1Char('"')).remove(QLatin1Char('\''));
                expected += literal;
            }
            // Hours and minutes come together more often, to meet the minutes rule.
            QString token = afterHour && rng.bounded(2) ? QStringLiteral("mm").left(1 + int(rng.bounded(2)))
                                                       : QLatin1String(kTokens[rng.bounded(int(std::size(kTokens)))]);
            for (QChar &c : token)
                if (rng.bounded(2))
                    c = c.toUpper();
            pattern += token;
            expected += tokenText(token, at, afterHour && token.size() <= 2);
            afterHour = token.at(0).toLower() == QLatin1Char('h');
        }
        if (rng.bounded(3) == 0) {
            pattern += QStringLiteral(" '");
            expected += QLatin1Char(' ');
        }
        const QString got = fmt::FormatDateTime(pattern, at);
        if (got != expected)
            differ << QStringLiteral("%1 at %2: %3 / %4").arg(pattern, at.toString(Qt::ISODate), got, expected);
    }
    QVERIFY2(differ.isEmpty(), qPrintable(differ.join(QLatin1Char('\n'))));
    // The short and long date forms over every day of a leap year.
    for (QDate d(2028, 1, 1); d.year() == 2028; d = d.addDays(1)) {
        const QString shortDate = two(d.day()) + QLatin1Char('/') + two(d.month()) + QStringLiteral("/2028");
        const QString longDate = two(d.day()) + QLatin1Char(' ') + QLatin1String(kLongMonths[d.month() - 1]) + QStringLiteral(", 2028");
        QCOMPARE(fmt::FormatDate(d), shortDate);
        QCOMPARE(fmt::FormatLongDate(d), longDate);
    }
}

void TestShownRules::dayAndMonthNamesAtTheirBounds()
{
    for (int m = -1; m <= 14; ++m) {
        const bool real = m >= 1 && m <= 12;
        QCOMPARE(fmt::LongMonthName(m), real ? QLatin1String(kLongMonths[m - 1]) : QString());
        QCOMPARE(fmt::ShortMonthName(m), real ? QLatin1String(kShortMonths[m - 1]) : QString());
    }
    for (int d = 1; d <= 7; ++d) {
        QCOMPARE(fmt::LongDayName(d), QLatin1String(kLongDays[d - 1]));
        QCOMPARE(fmt::ShortDayName(d), QLatin1String(kShortDays[d - 1]));
    }
}

void TestShownRules::currencyPutsTheSignBeforeTheAmount()
{
    // "Rp", a blank, then the amount with "," thousands and "." decimals; a minus only before
    // a negative amount, after the currency.
    QStringList differ;
    QRandomGenerator rng(946);
    for (int n = 0; n < 3000 && differ.size() < 10; ++n) {
        const qint64 cents = n < 400 ? n - 200 : qint64(rng.bounded(Q_INT64_C(200000000000))) - Q_INT64_C(100000000000);
        const double amount = double(cents) / 100.0;
        const qint64 a = qAbs(cents);
        const QString sign = cents < 0 ? QStringLiteral("-") : QString();
        const QString withCents = QStringLiteral("Rp  ") + sign + grouped(a / 100, QLatin1Char(',')) + QLatin1Char('.') + two(int(a % 100));
        if (fmt::FormatCurrency(amount, 2) != withCents)
            differ << QStringLiteral("%1: %2 / %3").arg(cents).arg(fmt::FormatCurrency(amount, 2), withCents);
        if (cents % 100 == 0) {
            const QString whole = QStringLiteral("Rp  ") + sign + grouped(a / 100, QLatin1Char(','));
            if (fmt::FormatCurrency(amount) != whole)
                differ << QStringLiteral("%1: %2 / %3").arg(cents).arg(fmt::FormatCurrency(amount), whole);
        }
    }
    QVERIFY2(differ.isEmpty(), qPrintable(differ.join(QLatin1Char('\n'))));
}

void TestShownRules::textCutsTakeTheirOneBasedPositions()
{
    // TrimmedMid(text, first, last): the characters at positions first..last that the text
    // has, trimmed; TextFrom and TextLeft the same from a position and up to a count.
    const QString text = QStringLiteral(" AB  CD EF ");
    const int len = int(text.size());
    for (int first = -2; first <= len + 2; ++first) {
        QString from;
        for (int p = first; p <= len; ++p)
            if (p >= 1)
                from += text.at(p - 1);
        QCOMPARE(TextFrom(text, first), from);
        QString left;
        for (int p = 1; p <= first && p <= len; ++p)
            left += text.at(p - 1);
        QCOMPARE(TextLeft(text, first), left);
        for (int last = -2; last <= len + 2; ++last) {
            QString cut;
            for (int p = first; p <= last; ++p)
                if (p >= 1 && p <= len)
                    cut += text.at(p - 1);
            // A start before the text counts from its first character, as a cut of a field.
            if (first < 1 && last >= first) {
                cut.clear();
                for (int p = 1; p <= last - first + 1 && p <= len; ++p)
                    cut += text.at(p - 1);
            }
            const QString got = TrimmedMid(text, first, last);
            QVERIFY2(got == cut.trimmed(), qPrintable(QStringLiteral("%1..%2: '%3' / '%4'").arg(first).arg(last).arg(got, cut.trimmed())));
        }
    }
}

QTEST_MAIN(TestShownRules)

} // namespace shown_test
#include "test_shownrules.moc"
