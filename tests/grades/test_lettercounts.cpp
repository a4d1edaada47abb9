// Counting a list's grade letters for the grade prints, over generated lists against the plain
// rule: a letter counts under A, B, C, D or E by its first character after the blanks are
// trimmed (A- and A+ under A); an empty, lower-case or other letter counts nowhere; a list
// without the letter field counts nothing. No database needed.

#include "grades/gradeshared.h"
#include "tests/grid/tablesource.h"

#include <QRandomGenerator>
#include <QtTest>

namespace lettercounts_test {

class TestLetterCounts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void countsEqualThePlainFirstLetters();
};

void TestLetterCounts::countsEqualThePlainFirstLetters()
{
    static const char *const kLetters[] = {"A", "A-", "A+", "B+", "B", "B-", "C+", "C", "D", "E", "", " ", " B ", "T",
                                           "K", "a", "e", "AB", "-A", "0"};
    QRandomGenerator rng(58);
    for (int n = 0; n < 300; ++n) {
        QList<QStringList> rows;
        std::array<int, 5> expected{};
        const int count = n % 10 == 0 ? 0 : int(rng.bounded(40));
        for (int i = 0; i < count; ++i) {
            const QString letter = QLatin1String(kLetters[rng.bounded(int(std::size(kLetters)))]);
            rows << QStringList{QString::number(i), rng.bounded(8) == 0 ? QString() : letter};
            const QString t = rows.last().at(1).trimmed();
            const qsizetype at = t.isEmpty() ? -1 : QStringLiteral("ABCDE").indexOf(t.at(0));
            if (at >= 0)
                ++expected[size_t(at)];
        }
        const TableSource list({QStringLiteral("no"), QStringLiteral("f_nilaihuruf")}, rows);
        QCOMPARE(CountLetters(list, QStringLiteral("f_nilaihuruf")).count, expected);
        QCOMPARE(CountLetters(list, QStringLiteral("f_huruf")).count, (std::array<int, 5>{}));
    }
}

QTEST_MAIN(TestLetterCounts)

} // namespace lettercounts_test
#include "test_lettercounts.moc"
