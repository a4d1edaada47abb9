// What an edit takes when it is bound to a database column, typed key by key, compared with a
// plain definition over a table of column kinds and generated keys: text columns up to their
// size, whole-number columns up to their digits, numeric(p, s) columns p - s digits and s
// decimals, spin boxes within what the column holds, memos cut at the column's size.
// No database needed.

#include "core/columnlimits.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QtTest>

#include <limits>

namespace typing_test {

ColumnLimit column(const char *type, int chars = 0, int precision = 0, int scale = 0)
{
    ColumnLimit c;
    c.type = QLatin1String(type);
    c.chars = chars;
    c.precision = precision;
    c.scale = scale;
    return c;
}

struct Kind {
    const char *name;
    ColumnLimit limit;
};

const Kind kKinds[] = {
    {"varchar(4)", column("character varying", 4)},
    {"varchar(1)", column("character varying", 1)},
    {"text", column("text")},
    {"char(3)", column("character", 3)},
    {"date", column("date")},
    {"smallint", column("smallint", 0, 16)},
    {"integer", column("integer", 0, 32)},
    {"bigint", column("bigint", 0, 64)},
    {"numeric(5,2)", column("numeric", 0, 5, 2)},
    {"numeric(4,0)", column("numeric", 0, 4, 0)},
    {"numeric(3,3)", column("numeric", 0, 3, 3)},
    {"numeric(12,2)", column("numeric", 0, 12, 2)},
    {"numeric", column("numeric")},
};

int wholeDigits(const ColumnLimit &c)
{
    if (c.type == QLatin1String("smallint")) return 5;
    if (c.type == QLatin1String("integer")) return 10;
    if (c.type == QLatin1String("bigint")) return 19;
    return c.precision > 0 ? c.precision - c.scale : -1;  // -1: as many as typed
}

bool isNumber(const ColumnLimit &c)
{
    return c.type == QLatin1String("numeric") || c.type.endsWith(QLatin1String("int")) || c.type == QLatin1String("integer");
}

// The text after typing `keys` one at a time into an empty edit of the column's kind: a key is
// kept when the text with it is still a number of the column (or, for text, within its size).
QString plainTyped(const ColumnLimit &c, const QString &keys)
{
    QString text;
    for (const QChar k : keys) {
        if (!isNumber(c)) {
            if (text.size() < (c.chars > 0 ? c.chars : 32767))
                text += k;
            continue;
        }
        const bool whole = c.type != QLatin1String("numeric");
        const int before = wholeDigits(c);
        const int after = whole ? 0 : c.precision > 0 ? c.scale : -1;
        const qsizetype point = text.indexOf(QLatin1Char('.'));
        const qsizetype digitsBefore = (point < 0 ? text.size() : point) - (text.startsWith(QLatin1Char('-')) ? 1 : 0);
        const qsizetype digitsAfter = point < 0 ? 0 : text.size() - point - 1;
        bool keep = false;
        if (k == QLatin1Char('-'))
            keep = text.isEmpty();
        else if (k == QLatin1Char('.'))
            keep = point < 0 && after != 0;
        else if (k.isDigit() && k.unicode() < 128)
            keep = point < 0 ? (before < 0 || digitsBefore < before) : (after < 0 || digitsAfter < after);
        if (keep)
            text += k;
    }
    return text;
}


class TestTypingRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void editsTakeWhatTheirColumnHolds();
    void spinBoxesStayWithinTheColumn();
    void memosAreCutAtTheColumnSize();
};

void TestTypingRules::editsTakeWhatTheirColumnHolds()
{
    static const QString kKeys = QStringLiteral("0123456789-.,aZ 9");
    QRandomGenerator rng(104);
    QStringList differ;
    for (const Kind &kind : kKinds) {
        for (int n = 0; n < 150 && differ.size() < 10; ++n) {
            QString keys;
            const int length = int(rng.bounded(24));
            for (int i = 0; i < length; ++i)
                keys += n % 3 == 0 && i < 20 ? QChar(u'0' + i % 10)  // long runs of digits: the digit limits
                                             : kKeys.at(rng.bounded(int(kKeys.size())));
            QLineEdit edit;
            LimitToColumn(&edit, kind.limit);
            QTest::keyClicks(&edit, keys);
            const QString expected = plainTyped(kind.limit, keys);
            if (edit.text() != expected)
                differ << QStringLiteral("%1 typed \"%2\": \"%3\" / \"%4\"").arg(QLatin1String(kind.name), keys, edit.text(), expected);
        }
    }
    QVERIFY2(differ.isEmpty(), qPrintable(differ.join(QLatin1Char('\n'))));
}

void TestTypingRules::spinBoxesStayWithinTheColumn()
{
    constexpr int kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
    for (const Kind &kind : kKinds) {
        for (const auto &[lo, hi] : {std::pair{kMin, kMax}, std::pair{0, 99}, std::pair{-50, 50000}}) {
            QSpinBox spin;
            spin.setRange(lo, hi);
            LimitToColumn(&spin, kind.limit);
            // Whole numbers of the column, where an int holds them all: within +-(10^digits - 1),
            // a smallint within its own range.
            int top = kMax, bottom = kMin;
            const ColumnLimit &c = kind.limit;
            if (c.type == QLatin1String("smallint")) {
                top = 32767;
                bottom = -32768;
            } else if (c.type == QLatin1String("numeric") && c.precision > 0 && c.precision - c.scale <= 9) {
                top = 1;
                for (int i = 0; i < c.precision - c.scale; ++i)
                    top *= 10;
                top -= 1;
                bottom = -top;
            }
            QVERIFY2(spin.minimum() == qMax(lo, bottom) && spin.maximum() == qMin(hi, top),
                     qPrintable(QStringLiteral("%1 from %2..%3: %4..%5").arg(QLatin1String(kind.name)).arg(lo).arg(hi)
                                    .arg(spin.minimum()).arg(spin.maximum())));
        }
    }
    // Nine whole digits are the most an int holds as 10^digits - 1; ten leave the box alone.
    for (int digits : {9, 10}) {
        QSpinBox spin;
        spin.setRange(kMin, kMax);
        LimitToColumn(&spin, column("numeric", 0, digits + 2, 2));
        QCOMPARE(spin.maximum(), digits == 9 ? 999999999 : kMax);
    }
}

void TestTypingRules::memosAreCutAtTheColumnSize()
{
    for (const Kind &kind : kKinds) {
        for (int length : {0, 1, 3, 4, 5, 40}) {
            QPlainTextEdit memo;
            LimitToColumn(&memo, kind.limit);
            const QString text = QString(length, QLatin1Char('x'));
            memo.insertPlainText(text);
            const int limit = kind.limit.chars;
            QCOMPARE(memo.toPlainText(), limit > 0 ? text.left(limit) : text);
            // Typed on at the end, a full memo keeps what it had.
            QTest::keyClicks(&memo, QStringLiteral("yz"));
            const QString more = text + QStringLiteral("yz");
            QCOMPARE(memo.toPlainText(), limit > 0 ? more.left(limit) : more);
        }
    }
}

QTEST_MAIN(TestTypingRules)

} // namespace typing_test
#include "test_typingrules.moc"
