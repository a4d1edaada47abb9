// The semester walk at a university's size: the steps of bench/semester, which the suite's test
// walks with a small cohort, with 2,000 applicants (or the count given as the first argument),
// in classes of 40. Prints each step's time, the time of the invariants'
// checks after it and whether they held. Exits 1 when an invariant broke. Needs the test cluster (scripts/testenv.sh).

#include "bench/semester/walk.h"
#include "scratchdb/testdb.h"

#include <QCoreApplication>

#include <cstdio>
#include <exception>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int applicants = argc > 1 ? QByteArray(argv[1]).toInt() : 2000;
    int rc = 0;
    try {
        testsupport::TestDatabase db;
        semester::Walk w(db, applicants);
        std::printf("semester walk: %d applicants\n", applicants);
        double total = 0, checks = 0;
        std::printf("%-28s %10s  %10s\n", "step", "time", "checks");
        for (const semester::NamedStep &s : semester::walkSteps()) {
            const bool held = semester::step(w, s.name, s.fn);
            total += w.times.last().second;
            checks += w.checkTimes.last();
            std::printf("%-28s %7.1f ms  %7.1f ms %s\n", s.name, w.times.last().second, w.checkTimes.last(),
                        held ? "hold" : "BROKEN");
            std::fflush(stdout);
            if (!held)
                break;
        }
        std::printf("%-28s %7.1f ms  %7.1f ms\n", "total", total, checks);
        std::printf("students %lld, classes %lld, refused calls %lld\n", qint64(w.s.mahasiswaIds.size()),
                    qint64(w.s.jadwalIds.size()), qint64(w.s.refused.size()));
        for (const QString &b : w.broken)
            std::printf("broken: %s\n", qPrintable(b));
        std::printf("invariants: %s\n", w.broken.isEmpty() ? "all held after every step" : "BROKEN");
        rc = w.broken.isEmpty() ? 0 : 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_semester: %s\n", e.what());
        rc = 2;
    }
    testsupport::StopCopyPool();
    return rc;
}
