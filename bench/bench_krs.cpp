// Course registration under load: many workstations registering at once through the real
// server functions.
//
// A scratch database (copied from the test template) gets 225 students of one cohort whose
// opening window is open all day, and 20 classes of the active period without meetings; every
// other class has only 12 seats, so some registrations meet a full class. The work is 500
// registrations: each student into two classes, and 50 of those again (a repeat). As the picker
// does, an accepted registration is called a second time. The work runs once from 50
// connections at once and once, on a second copy, from one connection; the program prints the
// accepted and refused counts, registrations per minute at 50 and at 1 connection and their
// ratio, then checks that no class holds more students than its seats and that no student has a
// class or a course twice. Exits 1 when a check fails. Goal: at least 500 registrations a
// minute on two cores. Needs the test cluster (scripts/testenv.sh).

#include "scratchdb/testdb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <libpq-fe.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {
constexpr int kStudents = 225;
constexpr int kClasses = 20;
constexpr int kRepeats = 50;
constexpr int kConnections = 50;

const char *const kFixture = R"SQL(
INSERT INTO tbl_kurikulum (f_kurikulum) VALUES (2031) ON CONFLICT DO NOTHING;
INSERT INTO tbl_matakuliah (f_progdi_id, f_kurikulum, f_kodemk, f_namamk, f_sks, f_tarifmatakuliah)
SELECT 1, 2031, 'BEN' || lpad(i::text, 3, '0'), 'MATAKULIAH BENCH ' || i, 2, 50000 FROM generate_series(1, 20) i;
INSERT INTO tbl_jadwal (f_matakuliah_id, f_progdi_id, f_daftarkelas_id, f_thakad, f_semester, f_perkuliahan,
                        f_kelas, f_kapasitas)
SELECT m.f_matakuliah_id, 1, 1, '2026/2027', 1, 1, 'A', CASE WHEN right(m.f_kodemk, 1)::int % 2 = 1 THEN 12 ELSE 40 END
FROM tbl_matakuliah m WHERE m.f_kodemk LIKE 'BEN%';
INSERT INTO tbl_mahasiswa (f_npm, f_nama, f_progdi_id, f_daftarkelas_id, f_angkatan)
SELECT 'BK' || lpad(i::text, 6, '0'), 'MAHASISWA BENCH ' || i, 1, 1, 2031 FROM generate_series(1, 225) i;
SELECT fn_prosespembukaankrs('1', 'A', '2031', to_char(current_date - 1, 'DD/MM/YYYY'),
                             to_char(current_date + 1, 'DD/MM/YYYY'), '00:00', '23:59', 1);
ANALYZE;
)SQL";

struct Work {
    QByteArray student, schedule;
};

PGconn *connectTo(const QString &db)
{
    const QByteArray h = testsupport::TestDatabase::host().toUtf8(),
                     p = QByteArray::number(testsupport::TestDatabase::port()),
                     u = testsupport::TestDatabase::user().toUtf8(), d = db.toUtf8();
    const char *keys[] = {"host", "port", "user", "dbname", nullptr};
    const char *vals[] = {h.constData(), p.constData(), u.constData(), d.constData(), nullptr};
    PGconn *c = PQconnectdbParams(keys, vals, 0);
    if (PQstatus(c) != CONNECTION_OK) {
        const std::string msg = PQerrorMessage(c);
        PQfinish(c);
        throw std::runtime_error(msg);
    }
    return c;
}

// First field of the first row; a refused statement throws.
std::string value(PGconn *c, const std::string &sql)
{
    PGresult *r = PQexec(c, sql.c_str());
    if (PQresultStatus(r) != PGRES_TUPLES_OK && PQresultStatus(r) != PGRES_COMMAND_OK) {
        const std::string msg = PQresultErrorMessage(r);
        PQclear(r);
        throw std::runtime_error(msg);
    }
    std::string out = PQntuples(r) > 0 ? PQgetvalue(r, 0, 0) : "";
    PQclear(r);
    return out;
}

std::vector<std::string> column(PGconn *c, const std::string &sql)
{
    PGresult *r = PQexec(c, sql.c_str());
    if (PQresultStatus(r) != PGRES_TUPLES_OK) {
        const std::string msg = PQresultErrorMessage(r);
        PQclear(r);
        throw std::runtime_error(msg);
    }
    std::vector<std::string> out;
    for (int i = 0; i < PQntuples(r); ++i)
        out.emplace_back(PQgetvalue(r, i, 0));
    PQclear(r);
    return out;
}

struct Result {
    int accepted = 0, refused = 0;
    double ms = 0;
    long overfilled = 0, doubled = 0, lines = 0, rows = 0;
};

// One copy of the template with the fixture; the work list is the same in every copy.
Result run(int connections)
{
    testsupport::TestDatabase db;
    db.exec(QString::fromLatin1(kFixture));
    std::vector<Work> work;
    {
        PGconn *c = connectTo(db.name());
        const auto students = column(c, "select f_mahasiswa_id from tbl_mahasiswa where f_npm like 'BK%' order by 1");
        const auto classes = column(c, "select f_jadwal_id from tbl_jadwal j join tbl_matakuliah m using (f_matakuliah_id) "
                                       "where m.f_kodemk like 'BEN%' order by m.f_kodemk");
        PQfinish(c);
        for (int s = 0; s < kStudents; ++s)
            for (int k : {s % kClasses, (s + 7) % kClasses})
                work.push_back({QByteArray::fromStdString(students[s]), QByteArray::fromStdString(classes[k])});
        for (int i = 0; i < kRepeats; ++i)  // the same registration again, later
            work.push_back(work[i * 9]);
    }
    std::atomic<int> next{0}, accepted{0}, refused{0};
    std::mutex errorLock;
    std::string error;
    QElapsedTimer timer;
    std::vector<std::thread> threads;
    std::vector<PGconn *> conns;
    for (int i = 0; i < connections; ++i)
        conns.push_back(connectTo(db.name()));
    timer.start();
    for (int i = 0; i < connections; ++i)
        threads.emplace_back([&, c = conns[i]] {
            try {
                for (int n = next++; n < int(work.size()); n = next++) {
                    const std::string call = "select fn_inputkrsmhs(" + work[n].student.toStdString() + ", " +
                                             work[n].schedule.toStdString() +
                                             ", '2026/2027', 1, 1, 'BENCH', 'bench')";
                    if (value(c, call).empty()) {
                        ++accepted;
                        value(c, call);  // the picker calls an accepted registration once more
                    } else {
                        ++refused;
                    }
                }
            } catch (const std::exception &e) {
                std::lock_guard<std::mutex> g(errorLock);
                error = e.what();
            }
        });
    for (auto &t : threads)
        t.join();
    Result r;
    r.ms = timer.nsecsElapsed() / 1e6;
    for (PGconn *c : conns)
        PQfinish(c);
    if (!error.empty())
        throw std::runtime_error(error);
    r.accepted = accepted;
    r.refused = refused;
    PGconn *c = connectTo(db.name());
    r.overfilled = std::stol(value(c, "select count(*) from tbl_jadwal where f_kapasitas > 0 "
                                      "and fn_pesertajadwalreal(f_jadwal_id) > f_kapasitas"));
    r.doubled = std::stol(value(c, "select (select count(*) from (select 1 from tbl_krs group by f_mahasiswa_id, f_jadwal_id "
                                   "having count(*) > 1) a) + (select count(*) from (select 1 from tbl_krs "
                                   "group by f_mahasiswa_id, f_matakuliah_id, f_thakad, f_semester, f_perkuliahan "
                                   "having count(*) > 1) b)"));
    r.rows = std::stol(value(c, "select count(*) from tbl_krs k join tbl_mahasiswa m using (f_mahasiswa_id) "
                                "where m.f_npm like 'BK%'"));
    // One open UKV line per registered student, equal to his charges.
    r.lines = std::stol(value(c, "select count(*) from (select m.f_mahasiswa_id from tbl_mahasiswa m "
                                 "join tbl_krs k using (f_mahasiswa_id) where m.f_npm like 'BK%' group by 1 "
                                 "having sum(k.f_tarifukv) <> (select coalesce(sum(f_nilaisaldo), 0) from tbl_keuangan l "
                                 "where l.f_mahasiswa_id = m.f_mahasiswa_id and l.f_jeniskeuangan_id = 2)) x"));
    PQfinish(c);
    return r;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    try {
        const Result many = run(kConnections);
        const Result one = run(1);
        const int total = kStudents * 2 + kRepeats;
        const double perMinMany = total / (many.ms / 60000.0), perMinOne = total / (one.ms / 60000.0);
        std::printf("registrations: %d (%d repeats), accepted %d, refused %d (at 1 connection: %d / %d)\n", total,
                    kRepeats, many.accepted, many.refused, one.accepted, one.refused);
        std::printf("at %d connections: %.0f registrations per minute (%.1f s)\n", kConnections, perMinMany,
                    many.ms / 1000);
        std::printf("at 1 connection: %.0f registrations per minute (%.1f s)\n", perMinOne, one.ms / 1000);
        std::printf("ratio 50/1: %.2f (goal: >= 500 per minute at 50 connections)\n", perMinMany / perMinOne);
        std::printf("seats overfilled: %ld\n", many.overfilled + one.overfilled);
        std::printf("doubled rows: %ld\n", many.doubled + one.doubled);
        std::printf("rows: %ld at %d connections, %ld at 1; students whose UKV line differs from their charges: %ld\n",
                    many.rows, kConnections, one.rows, many.lines + one.lines);
        // Full classes take exactly their seats whatever the order, so both runs end alike.
        const bool ok = many.overfilled + one.overfilled == 0 && many.doubled + one.doubled == 0 &&
                        many.rows == one.rows && many.lines + one.lines == 0;
        return ok ? 0 : 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_krs: %s\n", e.what());
        return 2;
    }
}
