// The warning of the KRS opening windows, over a table of dates and times around their bounds:
// a closing day before the opening day is refused first; then a closing time of day before the
// opening one, whatever the days, to the minute (seconds a picker carries do not count); equal
// days and equal minutes pass. No database needed.

#include "krs/openingwindow.h"

#include <QtTest>

class TestKrsOpeningRule : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void warningEqualsThePlainOrder();
};

void TestKrsOpeningRule::warningEqualsThePlainOrder()
{
    const QDate day(2026, 12, 31);
    const QList<QDate> days{day.addDays(-366), day.addDays(-1), day, day.addDays(1), day.addDays(40)};
    QList<QTime> times;
    for (const QTime t : {QTime(0, 0), QTime(7, 29), QTime(7, 30), QTime(7, 31), QTime(12, 0), QTime(23, 59)})
        for (int second : {0, 1, 59})
            times << t.addSecs(second);
    QStringList differ;
    for (const QDate &buka : days)
        for (const QDate &tutup : days)
            for (const QTime &jamBuka : times)
                for (const QTime &jamTutup : times) {
                    const int minuteBuka = jamBuka.hour() * 60 + jamBuka.minute();
                    const int minuteTutup = jamTutup.hour() * 60 + jamTutup.minute();
                    const QString expected = tutup.toJulianDay() < buka.toJulianDay() ? QStringLiteral("Tanggal Pembukaan KRS Salah")
                                             : minuteTutup < minuteBuka ? QStringLiteral("Jam Pembukaan KRS Salah")
                                                                        : QString();
                    const QString got = OpeningWindowWarning(buka, tutup, jamBuka, jamTutup);
                    if (got != expected && differ.size() < 10)
                        differ << QStringLiteral("%1 %2 .. %3 %4: \"%5\"")
                                      .arg(buka.toString(Qt::ISODate), jamBuka.toString(Qt::ISODate), tutup.toString(Qt::ISODate),
                                           jamTutup.toString(Qt::ISODate), got);
                }
    QVERIFY2(differ.isEmpty(), qPrintable(differ.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestKrsOpeningRule)
#include "test_krsopening_rule.moc"
