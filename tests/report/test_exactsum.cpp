// Sums of money texts kept to the last digit where binary floating point drifts, their rounding
// and thousands, and texts that are no number left out.

#include "platform/exactsum.h"

#include <QtTest/QtTest>

class TestExactSum : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sumIsExactAndShownAsFormatted_data();
    void sumIsExactAndShownAsFormatted();
    void textThatIsNoNumberIsRefusedAndAddsNothing_data();
    void textThatIsNoNumberIsRefusedAndAddsNothing();
};

void TestExactSum::sumIsExactAndShownAsFormatted_data()
{
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<bool>("thousands");
    QTest::addColumn<QString>("formatted");   // text(decimals, thousands)
    QTest::addColumn<QString>("plain");

    // As doubles, 0.1 + 0.2 gives 0.30000000000000004. The formatted text is padded with zeros to
    // the decimals asked for, while plain() drops trailing zeros: "0.30" against "0.3".
    QTest::newRow("0.1 + 0.2") << QStringList{"0.1", "0.2"} << 2 << false << "0.30" << "0.3";
    QTest::newRow("a hundred cents") << QStringList(100, "0.01") << 2 << true << "1.00" << "1";
    QTest::newRow("ten times 0.1 less 1") << (QStringList(10, "0.1") << "-1") << 1 << false << "0.0" << "0";
    QTest::newRow("rupiah at 15 digits plus one")
        << QStringList{"999999999999999", "1"} << 0 << true << "1,000,000,000,000,000" << "1000000000000000";
    QTest::newRow("rupiah at 15 digits with cents")
        << QStringList{"123456789012345.67", "0.01"} << 2 << true << "123,456,789,012,345.68" << "123456789012345.68";
    // Seven times 987654321098765.43 is 6913580247691358.01, eighteen digits, more than a double
    // can hold.
    QTest::newRow("many large bills")
        << QStringList(7, "987654321098765.43") << 2 << false << "6913580247691358.01" << "6913580247691358.01";
    QTest::newRow("large less large leaves a cent")
        << QStringList{"900000000000000.01", "-900000000000000"} << 2 << true << "0.01" << "0.01";
    QTest::newRow("negative balance") << QStringList{"-1500000", "500000.50"} << 2 << true << "-999,999.50" << "-999999.5";
    QTest::newRow("mixed scales") << QStringList{"1.5", "2.25", "3.125"} << 3 << false << "6.875" << "6.875";
    QTest::newRow("half rounds away from zero") << QStringList{"1.5", "2.25", "3.125"} << 2 << false << "6.88" << "6.875";
    // -3.125 and -3.75 make -6.875; the half goes away from zero to -6.88, where rounding half up
    // would give -6.87.
    QTest::newRow("negative half rounds away from zero") << QStringList{"-3.125", "-3.75"} << 2 << false << "-6.88" << "-6.875";
    QTest::newRow("below the shown cents is no minus") << QStringList{"-0.001"} << 2 << true << "0.00" << "-0.001";
    QTest::newRow("whole rupiah shown with decimals") << QStringList{"2500000"} << 2 << true << "2,500,000.00" << "2500000";
    QTest::newRow("nothing added") << QStringList{} << 2 << true << "0.00" << "0";
    QTest::newRow("signs and bare points") << QStringList{"+3", ".5", "5."} << 1 << false << "8.5" << "8.5";
    QTest::newRow("exponent form") << QStringList{"1e3", "0.5"} << 0 << true << "1,001" << "1000.5";
    // The thirteenth decimal, a 9, is dropped: rounding would end the text in 013 instead of 012.
    QTest::newRow("beyond twelve decimals cut off") << QStringList{"0.1234567890129"} << 12 << false << "0.123456789012"
                                                    << "0.123456789012";
}

void TestExactSum::sumIsExactAndShownAsFormatted()
{
    QFETCH(QStringList, values);
    QFETCH(int, decimals);
    QFETCH(bool, thousands);
    QFETCH(QString, formatted);
    QFETCH(QString, plain);

    plat::ExactSum sum;
    for (const QString &v : values)
        QVERIFY2(sum.add(v), qPrintable(v));
    QCOMPARE(sum.text(decimals, thousands), formatted);
    QCOMPARE(sum.plain(), plain);
    // QCOMPARE on doubles allows a small relative difference, so the exact digits are held by the
    // two text comparisons above.
    QCOMPARE(sum.toDouble(), plain.toDouble());
}

void TestExactSum::textThatIsNoNumberIsRefusedAndAddsNothing_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("word") << "abc";
    // The separators that text() can write are refused on the way in, so a total shown with
    // thousands cannot be added to another sum.
    QTest::newRow("thousands separators") << "1,500,000";
    QTest::newRow("trailing letters") << "12a";
    QTest::newRow("sign alone") << "-";
    QTest::newRow("point alone") << ".";
    QTest::newRow("two points") << "1.2.3";
    QTest::newRow("infinity") << "inf";
    QTest::newRow("not a number") << "nan";
}

void TestExactSum::textThatIsNoNumberIsRefusedAndAddsNothing()
{
    QFETCH(QString, text);
    plat::ExactSum sum;
    QVERIFY(sum.add(QStringLiteral("10.25")));
    QVERIFY(!sum.add(text));
    QCOMPARE(sum.plain(), QStringLiteral("10.25"));
    QCOMPARE(sum.text(2, true), QStringLiteral("10.25"));
}

QTEST_MAIN(TestExactSum)
#include "test_exactsum.moc"
