// How much the list grid costs over fetching the same rows with libpq alone.
//
// A scratch database (copied from the test template) gets 100,000 generated student rows. For
// N = 1,000, 20,000 and 100,000 rows of the same statement it times, on open connections:
//   bare   PQexecParams and reading every value (PQgetvalue + PQgetlength), nothing kept;
//   text   the same, turning every value into a QString (the least any Qt list must do);
//   grid   what a form does: plat::Query (set SQL, bind, open), StringGrid::loadRows into a
//          shown grid, close the query, and let the window catch up (processEvents).
// Each figure is the median of several runs after one warm-up; bare and grid alternate.
// Needs the test cluster: source scripts/testenv.sh first.

#include "core/session.h"
#include "core/unitDM.h"
#include "platform/stringgrid.h"
#include "scratchdb/testdb.h"

#include <QApplication>
#include <QElapsedTimer>
#include <libpq-fe.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <vector>

namespace {

// A student browse: the rows of a selection, sorted by NIM on the server.
const char *const kRowsSql =
    "select f_mahasiswa_id, f_npm, f_nama, f_progdi, f_angkatan, f_ipk, f_status, f_kota "
    "from bench_mahasiswa where f_mahasiswa_id <= %1 order by f_npm";

const char *const kMakeRows = R"(
CREATE TABLE bench_mahasiswa AS
SELECT i AS f_mahasiswa_id,
       (2019 + i % 6)::text || lpad((1 + i % 9)::text, 2, '0') || lpad(i::text, 6, '0') AS f_npm,
       upper((ARRAY['Adi','Budi','Citra','Dedi','Eka','Fajar','Gita','Hendra','Indah','Joko','Kartika',
                    'Lukman','Maya','Nanda','Oktavia','Putra','Rina','Saiful','Taufik','Wulan'])[1 + i % 20]
             || ' ' ||
             (ARRAY['Saputra','Santoso','Lestari','Kurniawan','Pratiwi','Nugroho','Puspitasari','Wijaya',
                    'Permatasari','Susilo','Sari','Hakim','Anggraini','Prasetyo','Rahmawati','Mahendra',
                    'Marlina','Anwar','Hidayat','Septiani','Siregar','Nasution','Simanjuntak','Tanjung',
                    'Harahap'])[1 + (i / 20) % 25]) AS f_nama,
       fn_namaprogdi_jenjang(1 + i % 9) AS f_progdi,
       2019 + i % 6 AS f_angkatan,
       round(2 + (i * 37 % 200) / 100.0, 2) AS f_ipk,
       (ARRAY['1-Aktif','1-Aktif','1-Aktif','2-Cuti','3-Lulus','1-Aktif','5-DO'])[1 + i % 7] AS f_status,
       (ARRAY['Kota Harapan','Bandung','Cimahi','Garut','Tasikmalaya','Sumedang','Bogor'])[1 + i % 7]
           AS f_kota
FROM generate_series(1, 100000) i;
ALTER TABLE bench_mahasiswa ADD PRIMARY KEY (f_mahasiswa_id);
ANALYZE bench_mahasiswa;
)";

PGconn *connectBare(const testsupport::TestDatabase &db)
{
    const QByteArray h = testsupport::TestDatabase::host().toUtf8(),
                     p = QByteArray::number(testsupport::TestDatabase::port()),
                     u = testsupport::TestDatabase::user().toUtf8(), d = db.name().toUtf8();
    const char *keys[] = {"host", "port", "user", "dbname", nullptr};
    const char *vals[] = {h.constData(), p.constData(), u.constData(), d.constData(), nullptr};
    PGconn *c = PQconnectdbParams(keys, vals, 0);
    if (PQstatus(c) != CONNECTION_OK)
        throw std::runtime_error(PQerrorMessage(c));
    return c;
}

PGresult *fetchBare(PGconn *c, int rows)
{
    const QByteArray sql = QString::fromLatin1(kRowsSql).arg(QStringLiteral("$1")).toUtf8();
    const QByteArray n = QByteArray::number(rows);
    const char *values[] = {n.constData()};
    PGresult *r = PQexecParams(c, sql.constData(), 1, nullptr, values, nullptr, nullptr, 0);
    if (PQresultStatus(r) != PGRES_TUPLES_OK)
        throw std::runtime_error(PQresultErrorMessage(r));
    return r;
}

// Bare fetch: every value read; the sum keeps the reads from being optimised away.
long long bareRun(PGconn *c, int rows)
{
    PGresult *r = fetchBare(c, rows);
    long long sum = 0;
    const int nr = PQntuples(r), nf = PQnfields(r);
    for (int i = 0; i < nr; ++i)
        for (int f = 0; f < nf; ++f)
            sum += PQgetlength(r, i, f) + static_cast<unsigned char>(*PQgetvalue(r, i, f));
    PQclear(r);
    return sum;
}

long long textRun(PGconn *c, int rows)
{
    PGresult *r = fetchBare(c, rows);
    long long sum = 0;
    const int nr = PQntuples(r), nf = PQnfields(r);
    for (int i = 0; i < nr; ++i)
        for (int f = 0; f < nf; ++f)
            sum += QString::fromUtf8(PQgetvalue(r, i, f), PQgetlength(r, i, f)).size();
    PQclear(r);
    return sum;
}

// The grid fill in its three steps: the statement (open), the cells (load, close), the view.
struct GridTimes {
    double open = 0, load = 0, view = 0;
    double total() const { return open + load + view; }
};

GridTimes gridRun(plat::StringGrid &grid, int rows)
{
    GridTimes t;
    QElapsedTimer clock;
    clock.start();
    plat::Query *q = DM->ZQueryRx;
    q->close();
    q->setSql(QString::fromLatin1(kRowsSql).arg(QStringLiteral(":n")));
    q->param(QStringLiteral("n")).setValue(rows);
    q->open();
    t.open = double(clock.nsecsElapsed()) / 1e6;
    grid.loadRows(*q, 1);
    q->close();
    t.load = double(clock.nsecsElapsed()) / 1e6 - t.open;
    QCoreApplication::processEvents();
    t.view = double(clock.nsecsElapsed()) / 1e6 - t.open - t.load;
    return t;
}

double medianMs(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double timeMs(const std::function<void()> &f)
{
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e6;
}

// The run whose total is the median, so that its steps add up to the figure shown.
GridTimes medianRun(std::vector<GridTimes> v)
{
    std::sort(v.begin(), v.end(), [](const GridTimes &a, const GridTimes &b) { return a.total() < b.total(); });
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    try {
        testsupport::TestDatabase db;
        db.exec(QString::fromLatin1(kMakeRows));
        TDM dm;
        DM = &dm;
        db.configure(&dm);
        PGconn *bare = connectBare(db);

        plat::StringGrid grid;
        grid.initList({"No", "ID", "NIM", "Nama", "Program Studi", "Angkatan", "IPK", "Status", "Kota"});
        grid.setColumnAlignment(3, Qt::AlignLeft);
        grid.setColumnAlignment(4, Qt::AlignLeft);
        grid.hideColumn(1);
        grid.resize(900, 600);
        grid.show();
        QCoreApplication::processEvents();

        std::printf("%7s | %9s %9s | %9s = %7s + %7s + %7s | %9s %11s\n", "rows", "bare ms", "text ms",
                    "grid ms", "open", "load", "view", "grid/bare", "grid us/row");
        long long sink = 0;
        for (const int n : {1000, 20000, 100000}) {
            const int runs = n >= 100000 ? 7 : 11;
            sink += bareRun(bare, n) + textRun(bare, n);  // warm-up
            gridRun(grid, n);
            std::vector<double> b, t;
            std::vector<GridTimes> g;
            for (int i = 0; i < runs; ++i) {
                b.push_back(timeMs([&] { sink += bareRun(bare, n); }));
                g.push_back(gridRun(grid, n));
                t.push_back(timeMs([&] { sink += textRun(bare, n); }));
            }
            if (grid.rowCount() != n + 1)
                throw std::runtime_error("grid holds the wrong number of rows");
            const double bm = medianMs(b), tm = medianMs(t);
            const GridTimes gm = medianRun(g);
            std::printf("%7d | %9.2f %9.2f | %9.2f = %7.2f + %7.2f + %7.2f | %9.2f %11.3f\n", n, bm, tm, gm.total(),
                        gm.open, gm.load, gm.view, gm.total() / bm, gm.total() * 1000.0 / n);
        }
        std::fprintf(stderr, "(checksum %lld)\n", sink);
        PQfinish(bare);
        DM = nullptr;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_grid: %s\n", e.what());
        return 1;
    }
    return 0;
}
