// The KRS peak of a large university through the connection pooler: 150 workstations at once,
// each registering one student after another as the KRS entry window does: the picker's class
// list opened (its statement as the window runs it), then a registration per course of the
// student's semester (an accepted one called a second time, as the picker does), one in five
// students first trying a full class of his course, and every student last trying one course
// more than his credit limit allows. A registration that waits past the lock timeout (10 s) for
// a row another workstation holds counts as refused, as the workstation reads it, and is
// counted apart.
//
// Runs on the generated university of bench_windows (ruv_univ_N, N = 800 by default) with
// krs-peak.sh, which starts PgBouncer in session mode in front of the test cluster and passes
// its socket (RUV_PEAK_HOST, RUV_PEAK_PORT); the workstations log in through it as the
// application role. Before each run the chosen students (cohort 2025, the first half of each
// programme's: 3,200 at N = 800) lose their current period's registrations and UKV lines, so
// their classes are empty again; their cohorts' KRS opening windows are opened for the day.
// The peak opens when all workstations are logged in and hold their server session (each one's
// connect, the wait for that session included, is timed apart). Prints
// per run the registrations, accepted and refused, registrations per minute, the 50th,
// 95th and 99th percentile of one registration's time (from the workstation's request to its
// answer) and of a workstation's connect through the pooler, then checks that no class holds
// more students than its seats, no student has a class or a course twice and none is over his
// credit limit. Exits 1 when a check fails. Usage: bench_krspeak [N] [runs (1)].

#include "bench/benchconnection.h"
#include "krs/unitKRSJadwal.h"
#include "scratchdb/testdb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <libpq-fe.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {
constexpr int kWorkstations = 150;

// The chosen students lose the current period's registrations (with triggers off: the rows and
// their UKV lines go as if never made) and may register today.
const char *const kReset = R"SQL(
SET session_replication_role = replica;
DELETE FROM tbl_krs k USING tbl_mahasiswa m
WHERE m.f_mahasiswa_id = k.f_mahasiswa_id AND m.f_angkatan = 2025 AND m.f_kurikulum = 2019
  AND right(m.f_npm, 4)::int <= %1 AND k.f_thakad = '2026/2027' AND k.f_semester = 1;
DELETE FROM tbl_keuangan k USING tbl_mahasiswa m
WHERE m.f_mahasiswa_id = k.f_mahasiswa_id AND m.f_angkatan = 2025 AND m.f_kurikulum = 2019
  AND right(m.f_npm, 4)::int <= %1 AND k.f_thakad = '2026/2027' AND k.f_semester = 1 AND k.f_jeniskeuangan_id = 2;
SET session_replication_role = DEFAULT;
SELECT fn_prosespembukaankrs(p::text, 'A', '2025', to_char(current_date - 1, 'DD/MM/YYYY'),
                             to_char(current_date + 1, 'DD/MM/YYYY'), '00:00', '23:59', 1)
FROM generate_series(1, 8) p;
ANALYZE tbl_krs, tbl_keuangan;
)SQL";

// Per student: his id, programme, the classes of his 8 courses (his own group), a full class of
// his first course, and a class of a later semester's course that takes him over his limit.
const char *const kWork = R"SQL(
SELECT m.f_mahasiswa_id, m.f_progdi_id,
       (SELECT string_agg(j.f_jadwal_id::text, ',' ORDER BY c.f_kodemk) FROM tbl_jadwal j
        JOIN tbl_matakuliah c USING (f_matakuliah_id)
        WHERE j.f_progdi_id = m.f_progdi_id AND j.f_thakad = '2026/2027' AND j.f_semester = 1 AND c.f_semester = 3
          AND c.f_kurikulum = 2019 AND j.f_kelas = 'K' || lpad(((right(m.f_npm, 4)::int - 1) / 40 + 1)::text, 2, '0')),
       (SELECT j.f_jadwal_id FROM tbl_jadwal j JOIN tbl_matakuliah c USING (f_matakuliah_id)
        WHERE j.f_progdi_id = m.f_progdi_id AND j.f_thakad = '2026/2027' AND j.f_semester = 1 AND c.f_semester = 3
          AND c.f_kurikulum = 2019 AND right(c.f_kodemk, 1) = '1'
          AND j.f_kelas = 'K' || lpad(((right(m.f_npm, 4)::int - 1) / 40 + 1 + %1 / 40)::text, 2, '0')),
       (SELECT j.f_jadwal_id FROM tbl_jadwal j JOIN tbl_matakuliah c USING (f_matakuliah_id)
        WHERE j.f_progdi_id = m.f_progdi_id AND j.f_thakad = '2026/2027' AND j.f_semester = 1 AND c.f_semester = 5
          AND c.f_kurikulum = 2019 AND right(c.f_kodemk, 1) = '2' AND j.f_kelas = 'K01')
FROM tbl_mahasiswa m
WHERE m.f_angkatan = 2025 AND m.f_kurikulum = 2019 AND right(m.f_npm, 4)::int <= %1
ORDER BY right(m.f_npm, 4), m.f_progdi_id
)SQL";

struct Student {
    std::string id, progdi, full, over;
    std::vector<std::string> classes;
};

std::vector<std::string> split(const std::string &s)
{
    std::vector<std::string> out;
    size_t from = 0;
    for (size_t at; (at = s.find(',', from)) != std::string::npos; from = at + 1)
        out.push_back(s.substr(from, at - from));
    if (from < s.size())
        out.push_back(s.substr(from));
    return out;
}

PGresult *exec(PGconn *c, const std::string &sql, const std::vector<std::string> &params = {})
{
    std::vector<const char *> values;
    for (const auto &p : params)
        values.push_back(p.c_str());
    PGresult *r = PQexecParams(c, sql.c_str(), int(values.size()), nullptr, values.data(), nullptr, nullptr, 0);
    if (PQresultStatus(r) != PGRES_TUPLES_OK && PQresultStatus(r) != PGRES_COMMAND_OK) {
        const std::string msg = PQresultErrorMessage(r);
        PQclear(r);
        throw std::runtime_error(msg);
    }
    return r;
}

// A registration that waited past the session's lock timeout for a row another workstation
// holds: the workstation reads a refusal and the person tries again, the run goes on.
struct LockTimeout : std::runtime_error {
    using std::runtime_error::runtime_error;
};

PGresult *register_(PGconn *c, const std::string &sql, const std::vector<std::string> &params)
{
    std::vector<const char *> values;
    for (const auto &p : params)
        values.push_back(p.c_str());
    PGresult *r = PQexecParams(c, sql.c_str(), int(values.size()), nullptr, values.data(), nullptr, nullptr, 0);
    if (PQresultStatus(r) == PGRES_TUPLES_OK)
        return r;
    const char *state = PQresultErrorField(r, PG_DIAG_SQLSTATE);
    const std::string msg = PQresultErrorMessage(r);
    const bool lockTimeout = state && std::string(state) == "55P03";
    PQclear(r);
    if (lockTimeout)
        throw LockTimeout(msg);
    throw std::runtime_error(msg);
}

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

// The picker's statement with the window's named values as $n parameters.
std::string pickerSql()
{
    QString sql = KrsPickerSchedulesSql();
    const char *names[] = {":progdi_id", ":daftarkelas_Id", ":thakad", ":semester", ":perkuliahan", ":kurikulum"};
    for (int i = 0; i < 6; ++i)
        sql.replace(QLatin1String(names[i]), QStringLiteral("$%1").arg(i + 1));
    return sql.toStdString();
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const int perCohort = args.value(0, QStringLiteral("800")).toInt();
    const int runs = args.value(1, QStringLiteral("1")).toInt();
    const int half = perCohort / 2;
    const QByteArray dbName = QStringLiteral("ruv_univ_%1").arg(perCohort).toUtf8();
    const QByteArray host = qgetenv("RUV_PEAK_HOST"), port = qgetenv("RUV_PEAK_PORT");
    if (host.isEmpty() || port.isEmpty()) {
        std::fprintf(stderr, "bench_krspeak: run it through bench/krs-peak.sh (RUV_PEAK_HOST, RUV_PEAK_PORT)\n");
        return 2;
    }
    const QByteArray user = testsupport::TestDatabase::appUser().toUtf8(),
                     password = testsupport::TestDatabase::appPassword().toUtf8();
    const std::string picker = pickerSql();
    bool ok = true;
    try {
        for (int run = 1; run <= runs; ++run) {
            std::vector<Student> students;
            {
                BenchConnection admin{QString::fromUtf8(dbName)};
                admin.rows(QString::fromLatin1(kReset).arg(half).toUtf8());
                const QByteArray rows = admin.rows(QString::fromLatin1(kWork).arg(half).toUtf8());
                for (const QByteArray &line : rows.split('\n')) {
                    const QList<QByteArray> f = line.split('|');
                    if (f.size() < 5)
                        continue;
                    students.push_back({f[0].toStdString(), f[1].toStdString(), f[3].toStdString(), f[4].toStdString(),
                                        split(f[2].toStdString())});
                }
            }
            std::atomic<size_t> next{0};
            std::atomic<int> connected{0};
            std::atomic<long> accepted{0}, refused{0}, lockTimeouts{0};
            std::mutex lock;
            std::vector<double> registration, connect;
            std::string error;
            QElapsedTimer clock;
            std::vector<std::thread> threads;
            for (int w = 0; w < kWorkstations; ++w)
                threads.emplace_back([&, w] {
                    std::vector<double> mine;
                    PGconn *c = nullptr;
                    bool counted = false;
                    try {
                        QElapsedTimer t;
                        t.start();
                        const std::string app = "ruv-peak-" + std::to_string(w);
                        const char *keys[] = {"host", "port", "user", "password", "dbname", "application_name", nullptr};
                        const char *vals[] = {host.constData(), port.constData(), user.constData(), password.constData(),
                                              dbName.constData(), app.c_str(), nullptr};
                        c = PQconnectdbParams(keys, vals, 0);
                        if (PQstatus(c) != CONNECTION_OK)
                            throw std::runtime_error(PQerrorMessage(c));
                        // A first statement, as the program sends its session settings on connecting:
                        // the workstation then holds its pooled server session.
                        PQclear(exec(c, "select set_config('lock_timeout', '10s', false)"));
                        const double connectMs = t.nsecsElapsed() / 1e6;
                        // The peak opens when every workstation is logged in.
                        ++connected;
                        counted = true;
                        while (connected < kWorkstations)
                            std::this_thread::yield();
                        for (size_t n = next++; n < students.size(); n = next++) {
                            const Student &s = students[n];
                            PQclear(exec(c, picker, {s.progdi, "1", "2026/2027", "1", "1", "2019"}));
                            std::vector<std::string> tries;
                            if (n % 5 == 0 && !s.full.empty())
                                tries.push_back(s.full);
                            tries.insert(tries.end(), s.classes.begin(), s.classes.end());
                            tries.push_back(s.over);
                            for (const std::string &jadwal : tries) {
                                const std::string call = "select fn_inputkrsmhs($1, $2, '2026/2027', 1, 1, 'PEAK', 'peak')";
                                QElapsedTimer one;
                                one.start();
                                bool yes = false;
                                try {
                                    PGresult *r = register_(c, call, {s.id, jadwal});
                                    yes = PQgetvalue(r, 0, 0)[0] == '\0';
                                    PQclear(r);
                                } catch (const LockTimeout &) {
                                    ++lockTimeouts;
                                }
                                mine.push_back(one.nsecsElapsed() / 1e6);
                                if (yes) {
                                    ++accepted;
                                    try {
                                        PQclear(register_(c, call, {s.id, jadwal}));  // the picker's second call
                                    } catch (const LockTimeout &) {
                                        ++lockTimeouts;
                                    }
                                } else {
                                    ++refused;
                                }
                            }
                        }
                        std::lock_guard<std::mutex> g(lock);
                        connect.push_back(connectMs);
                        registration.insert(registration.end(), mine.begin(), mine.end());
                    } catch (const std::exception &e) {
                        if (!counted)
                            ++connected;  // the others do not wait for it
                        std::lock_guard<std::mutex> g(lock);
                        error = e.what();
                    }
                    PQfinish(c);
                });
            while (connected < kWorkstations)
                std::this_thread::yield();
            clock.start();
            for (auto &t : threads)
                t.join();
            const double seconds = clock.nsecsElapsed() / 1e9;
            if (!error.empty())
                throw std::runtime_error(error);
            BenchConnection admin{QString::fromUtf8(dbName)};
            const auto count = [&](const char *sql) { return admin.rows(sql).trimmed().chopped(1).toLong(); };
            const long overfilled = count("select count(*) from tbl_jadwal j where f_thakad = '2026/2027' and f_kapasitas > 0 "
                                          "and (select count(*) from tbl_krs k where k.f_jadwal_id = j.f_jadwal_id) > f_kapasitas");
            const long doubled = count(
                "select (select count(*) from (select 1 from tbl_krs group by f_mahasiswa_id, f_jadwal_id having count(*) > 1) a)"
                " + (select count(*) from (select 1 from tbl_krs group by f_mahasiswa_id, f_matakuliah_id, f_thakad, "
                "f_semester, f_perkuliahan having count(*) > 1) b)");
            const QByteArray overSql = QStringLiteral(
                "select count(*) from (select m.f_mahasiswa_id, m.f_progdi_id, sum(c.f_sks) as sks from tbl_mahasiswa m "
                "join tbl_krs k using (f_mahasiswa_id) join tbl_matakuliah c on c.f_matakuliah_id = k.f_matakuliah_id "
                "where m.f_angkatan = 2025 and m.f_kurikulum = 2019 and right(m.f_npm, 4)::int <= %1 "
                "and k.f_thakad = '2026/2027' and k.f_semester = 1 group by 1, 2) s "
                "where s.sks > fn_maxsksperiode(s.f_mahasiswa_id, s.f_progdi_id, '2026/2027', 1)").arg(half).toUtf8();
            const long over = admin.rows(overSql).trimmed().chopped(1).toLong();
            const long total = accepted + refused;
            std::printf("run %d: %zu students through the pooler from %d workstations in %.1f s\n", run, students.size(),
                        kWorkstations, seconds);
            std::printf("  registrations %ld: accepted %ld, refused %ld (lock timeouts %ld); %.0f per minute (accepted "
                        "%.0f per minute)\n",
                        total, long(accepted), long(refused), long(lockTimeouts), total / seconds * 60,
                        accepted / seconds * 60);
            std::printf("  one registration: p50 %.0f ms, p95 %.0f ms, p99 %.0f ms, max %.0f ms; connect p95 %.0f ms\n",
                        percentile(registration, 0.5), percentile(registration, 0.95), percentile(registration, 0.99),
                        percentile(registration, 1.0), percentile(connect, 0.95));
            std::printf("  overfilled classes %ld, doubled rows %ld, students over their limit %ld\n", overfilled, doubled,
                        over);
            std::fflush(stdout);
            ok = ok && overfilled == 0 && doubled == 0 && over == 0;
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_krspeak: %s\n", e.what());
        return 2;
    }
    return ok ? 0 : 1;
}
