// One cohort walked through a semester on its own copy of the demo: after every step the
// invariants that tie admissions, finance, KRS, exams, grades and transcripts together hold.

#include "bench/semester/walk.h"
#include "scratchdb/testdb.h"

#include <QtTest>

namespace test_semester_walk_ns {
using namespace semester;

class TestSemesterWalk : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aCohortWalksTheSemesterWithEveryInvariantHolding();
};

void TestSemesterWalk::aCohortWalksTheSemesterWithEveryInvariantHolding()
{
    testsupport::TestDatabase db;
    Walk w(db, 20);
    w.sectionSeats = 12;  // two sections a course, the second one seat short in the sixth
    // A broken step stops the walk: the later ones build on what it should have made.
    for (const NamedStep &s : walkSteps())
        if (!step(w, s.name, s.fn))
            break;
    QVERIFY2(w.broken.isEmpty(), qPrintable(w.broken.join('\n')));
    QCOMPARE(w.times.size(), walkSteps().size());
    for (const QString &r : w.s.refused)
        qInfo("refused as meant: %s", qPrintable(r));
}

QTEST_MAIN(TestSemesterWalk)

} // namespace test_semester_walk_ns

#include "test_semester_walk.moc"
