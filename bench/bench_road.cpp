// What the data road costs a statement over libpq alone, on a scratch database as the program's
// role, the acting user set as after a login. For N statements of each kind it prints the median
// of five runs per statement:
//   bare      PQexecParams of one parameterised statement, on one open connection;
//   road      the same through plat::Connection::exec while the connection is kept open (a run);
//   kept      each statement connecting and letting go again, the connection kept idle between;
//   write     a writer that stamps the acting user (a KRS opening window), through the road.
// Usage: bench_road [N 2000]. Needs the test cluster: source scripts/testenv.sh first.

#include "core/session.h"
#include "core/unitDM.h"
#include "platform/connection.h"
#include "scratchdb/testdb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <libpq-fe.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <vector>

namespace {

double medianMicros(int n, const std::function<void()> &once)
{
    std::vector<double> runs;
    for (int r = 0; r < 5; ++r) {
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < n; ++i)
            once();
        runs.push_back(double(t.nsecsElapsed()) / 1000.0 / n);
    }
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int n = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 2000;
    try {
        testsupport::TestDatabase db;
        TDM dm;
        DM = &dm;
        db.configure(&dm);
        dm.ZDBConn->busyCursor = false;
        gUserName = QStringLiteral("siti r");
        gComputerName = QStringLiteral("WS BAAK 07");
        const QString sql = QStringLiteral("select f_namaprogdi from tbl_progdi where f_progdi_id = $1");

        const QByteArray conninfo = QStringLiteral("host=%1 port=%2 dbname=%3 user=%4 password=%5")
                                        .arg(dm.ZDBConn->host)
                                        .arg(dm.ZDBConn->port)
                                        .arg(dm.ZDBConn->database, dm.ZDBConn->user, dm.ZDBConn->password)
                                        .toUtf8();
        PGconn *bare = PQconnectdb(conninfo.constData());
        if (PQstatus(bare) != CONNECTION_OK)
            throw std::runtime_error(PQerrorMessage(bare));
        const QByteArray text = sql.toUtf8();
        const char *one[] = {"1"};
        const double bareUs = medianMicros(n, [&] {
            PQclear(PQexecParams(bare, text.constData(), 1, nullptr, one, nullptr, nullptr, 0));
        });
        PQfinish(bare);

        plat::Connection::setKeepIdleSeconds(30);
        dm.ZDBConn->connectToServer();
        const double roadUs = medianMicros(n, [&] { dm.ZDBConn->exec(sql, {QByteArrayLiteral("1")}); });
        const double keptUs = medianMicros(n, [&] {
            dm.ZDBConn->disconnectFromServer();
            dm.ZDBConn->exec(sql, {QByteArrayLiteral("1")});
        });
        dm.ZDBConn->disconnectFromServer();
        dm.ZDBConn->connectToServer();
        int year = 3000;
        const double writeUs = medianMicros(n / 10 + 1, [&] {
            ++year;
            dm.ZDBConn->exec(QStringLiteral("select fn_prosespembukaankrs('1', (select min(f_kode) from "
                                            "tbl_jenisperkuliahan), $1, '01/08/2031', '31/08/2031', '08:00', '16:00', "
                                            "(select min(f_daftarkelas_id) from tbl_daftarkelas))"),
                             {QByteArray::number(year)});
        });
        dm.ZDBConn->disconnectFromServer();
        std::printf("data road, %d statements a run, median of 5 runs, per statement:\n", n);
        std::printf("  bare libpq        %8.1f us\n", bareUs);
        std::printf("  road, open        %8.1f us  (%.2fx bare)\n", roadUs, roadUs / bareUs);
        std::printf("  road, kept idle   %8.1f us  (%.2fx bare)\n", keptUs, keptUs / bareUs);
        std::printf("  writer, open      %8.1f us\n", writeUs);
        DM = nullptr;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_road: %s\n", e.what());
        return 1;
    }
    return 0;
}
