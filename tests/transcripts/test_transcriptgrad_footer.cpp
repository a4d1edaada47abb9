// The graduate transcript's footer height: computed per layout from the printed rows with
// "Otomatis", the operator's height without.

#include "transcripts/graduatefooter.h"

#include <QtTest>

// Checks GraduateFooterHeight as a plain function, with no window or database. height_data feeds
// height with results worked out by hand, and heightEqualsThePlainSteps sweeps formats and row
// counts against the same formula written out again. A change to a base or to the step of 22
// therefore has to be made in both places.
class TestTranscriptGradFooter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void height_data();
    void height();
    void heightEqualsThePlainSteps();
};

void TestTranscriptGradFooter::height_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<int>("typed");
    QTest::addColumn<int>("height");
    // 30 rows make 1 + 30 / 3 = 11 steps, so 835 - 22 * 11 = 593; the typed 600 is passed too and
    // must have no effect.
    QTest::newRow("30 rows, Format I") << 0 << 30 << true << 600 << 593;
    QTest::newRow("30 rows, Format II") << 1 << 30 << true << 600 << 538;
    QTest::newRow("30 rows, Format III") << 2 << 30 << true << 600 << 508;
    QTest::newRow("2 rows, Format I") << 0 << 2 << true << 600 << 813;
    QTest::newRow("2 rows, Format II") << 1 << 2 << true << 600 << 758;
    QTest::newRow("2 rows, Format III") << 2 << 2 << true << 600 << 728;
    QTest::newRow("0 rows, Format I") << 0 << 0 << true << 600 << 813;
    QTest::newRow("0 rows, Format II") << 1 << 0 << true << 600 << 758;
    QTest::newRow("0 rows, Format III") << 2 << 0 << true << 600 << 728;
    // Whole-number division puts the border at 3: two rows give one step (813), three give 1 + 3 /
    // 3 = 2, so 835 - 44 = 791.
    QTest::newRow("3 rows start the next step") << 0 << 3 << true << 600 << 791;
    QTest::newRow("typed, Format I") << 0 << 30 << false << 600 << 600;
    QTest::newRow("typed, Format II") << 1 << 30 << false << 600 << 600;
    QTest::newRow("typed, Format III") << 2 << 0 << false << 600 << 600;
    // A typed 0 is returned as it is and must not fall back to the computed height.
    QTest::newRow("typed 0") << 2 << 12 << false << 0 << 0;
}

void TestTranscriptGradFooter::height()
{
    QFETCH(int, format);
    QFETCH(int, rows);
    QFETCH(bool, automatic);
    QFETCH(int, typed);
    QFETCH(int, height);
    QCOMPARE(GraduateFooterHeight(format, rows, automatic, typed), height);
}

void TestTranscriptGradFooter::heightEqualsThePlainSteps()
{
    // Otomatis: the layout's base (835, 780, 750; an unknown layout takes the first) less 22 for
    // every started three printed rows, one step at least; otherwise the typed height.
    for (int format = -2; format <= 4; ++format) {
        const int base = format == 1 ? 780 : format == 2 ? 750 : 835;
        for (int rows = -4; rows <= 60; ++rows) {
            const int steps = 1 + qMax(rows, 0) / 3;
            QVERIFY2(GraduateFooterHeight(format, rows, true, 600) == base - 22 * steps,
                     qPrintable(QStringLiteral("format %1, %2 rows: %3").arg(format).arg(rows).arg(GraduateFooterHeight(format, rows, true, 600))));
            // The typed height runs from -28 to 420 here, so a negative value must come back
            // unchanged too.
            QCOMPARE(GraduateFooterHeight(format, rows, false, rows * 7), rows * 7);
        }
    }
}

QTEST_MAIN(TestTranscriptGradFooter)
#include "test_transcriptgrad_footer.moc"
