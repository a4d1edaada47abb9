// How long the list grid takes to fill without a database: rows handed over at once (a large
// faculty's list, then sorted and a row removed), and rows added one by one inside an update
// block and outside one. Each figure is the median of several runs after one warm-up.
//
//   bench_gridfill [rows]     (20,000 by default)

#include "platform/dataset.h"
#include "platform/rowsource.h"
#include "platform/stringgrid.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace {

// Milliseconds of one loadAtOnce run. One clock runs through both steps without a restart, so the
// second figure is the total less the first. main collects a pair per run and takes the median of
// each series.
struct LoadTimes {
    double load = 0, sortAndRemove = 0;
};

LoadTimes loadAtOnce(const plat::RowSource &src)
{
    plat::StringGrid grid;
    grid.initList({"No", "ID", "NIM", "NAMA", "IPK", "TGL LAHIR", "STATUS", "PROGRAM STUDI"});
    grid.resize(800, 600);
    grid.show();
    // Drains the events from showing the window before the clock starts, so opening it is not
    // charged to the load.
    QCoreApplication::processEvents();
    LoadTimes t;
    QElapsedTimer clock;
    clock.start();
    grid.loadRows(src, 1);
    grid.hideColumn(1);
    QCoreApplication::processEvents();
    t.load = double(clock.nsecsElapsed()) / 1e6;
    grid.sortByColumn(3, Qt::AscendingOrder);
    grid.removeRows(5);
    QCoreApplication::processEvents();
    t.sortAndRemove = double(clock.nsecsElapsed()) / 1e6 - t.load;
    // The grid's count includes the header row and the source's does not. With 20,000 records the
    // grid holds 20,001 rows, and the removal brings it to 20,000, so the two counts match.
    if (grid.rowCount() != src.rowCount())
        throw std::runtime_error("the grid holds the wrong number of rows");
    return t;
}

struct FillTimes {
    double batched = 0, unbatched = 0;
};

FillTimes fillRowByRow(int rows)
{
    plat::StringGrid grid;
    grid.initList({"No", "ID", "NAMA"});
    grid.resize(600, 400);
    grid.show();
    QCoreApplication::processEvents();
    FillTimes t;
    QElapsedTimer clock;
    clock.start();
    {
        // Lives only to the inner closing brace, so the update block has ended before the events
        // are processed and the time is read.
        plat::GridUpdate update(&grid);
        for (int i = 0; i < rows; ++i) {
            const int r = grid.addRow();
            grid.setCell(1, r, QString::number(i));
            grid.setCell(2, r, QStringLiteral("NAMA %1").arg(i));
        }
        grid.numberRows();
    }
    QCoreApplication::processEvents();
    t.batched = double(clock.nsecsElapsed()) / 1e6;
    // A quarter as many rows, added below those already there: 20,000 gives 5,000 more and 25,001
    // with the header. The two times therefore cover different amounts of work.
    const int more = rows / 4;
    for (int i = 0; i < more; ++i)
        grid.setCell(2, grid.addRow(), QStringLiteral("LAGI"));
    QCoreApplication::processEvents();
    t.unbatched = double(clock.nsecsElapsed()) / 1e6 - t.batched;
    if (grid.rowCount() != rows + more + 1)
        throw std::runtime_error("the grid lost rows");
    return t;
}

// Takes a copy because sorting reorders it. The list must not be empty; seven values give index 3,
// the fourth smallest, and an even count gives the upper of the middle two.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    // Has to come before QApplication, which picks its platform plugin on construction. A value
    // already set in the environment wins.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int n = argc > 1 ? std::atoi(argv[1]) : 20000;
    // Text that is not a number becomes 0 in atoi and is turned away here too.
    if (n < 8) {
        std::fprintf(stderr, "usage: bench_gridfill [rows, at least 8]\n");
        return 2;
    }
    try {
        // Rows held in memory, as a client dataset hands them to the grid.
        plat::ClientDataset src;
        src.setFields({{"id"}, {"nim"}, {"nama"}, {"ipk"}, {"tgl"}, {"status"}, {"prodi"}});
        // Names count down while ids count up, so the ascending sort by name has rows to move.
        for (int i = 0; i < n; ++i)
            src.appendRow({QString::number(100000 + i), QStringLiteral("2019%1").arg(i, 5, 10, QLatin1Char('0')),
                           QStringLiteral("MAHASISWA NOMOR %1").arg(n - i), QString::number((i * 37) % 400 / 100.0),
                           QStringLiteral("15/08/2000"), QStringLiteral("Aktif"), QStringLiteral("Teknik Informatika")});
        const int runs = 7;
        loadAtOnce(src);  // warm-up
        fillRowByRow(n);
        std::vector<double> load, sorted, batched, unbatched;
        for (int i = 0; i < runs; ++i) {
            const LoadTimes l = loadAtOnce(src);
            load.push_back(l.load);
            sorted.push_back(l.sortAndRemove);
            const FillTimes f = fillRowByRow(n);
            batched.push_back(f.batched);
            unbatched.push_back(f.unbatched);
        }
        std::printf("%d rows, median of %d runs (ms)\n", n, runs);
        // The last figure adds two medians, which may come from different runs.
        std::printf("  at once:     load %9.2f   sort and removal %9.2f   together %9.2f\n", median(load), median(sorted),
                    median(load) + median(sorted));
        std::printf("  row by row:  in an update block %9.2f   %d more outside one %9.2f\n", median(batched), n / 4,
                    median(unbatched));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_gridfill: %s\n", e.what());
        return 1;
    }
    return 0;
}
