// The semester walk at a university's size: the suite's walk (tests/semester) with 2,000
// applicants (or the count given as the first argument), through the same steps and the same
// server functions. Prints each step's time and what the invariants found after it. Exits 1
// when an invariant broke. Needs the test cluster (scripts/testenv.sh).

#include "tests/semester/walk.h"
#include "tests/support/testdb.h"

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
        double total = 0;
        for (const semester::NamedStep &s : semester::walkSteps()) {
            const bool held = semester::step(w, s.name, s.fn);
            total += w.times.last().second;
            std::printf("%-28s %10.1f ms  %s\n", s.name, w.times.last().second, held ? "invariants hold" : "BROKEN");
            std::fflush(stdout);
            if (!held)
                break;
        }
        std::printf("%-28s %10.1f ms\n", "total", total);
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
