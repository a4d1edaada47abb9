// The KRS peak of a large university through the connection pooler: 150 workstations at once,
// each registering one student after another with the statements the KRS entry window sends, in
// its order, each behind the settings statement the program sends with every statement (one
// round trip, one transaction): "&Browse" loads the student with the server's admission answer
// and his KRS rows; a student the admission check refuses gets nothing more. For each course
// the entry row opens a new picker: the window asks the version of the period's classes and
// reads the class list only when it has none of that version for the programme (it keeps what
// it read while open; --list-each reads it at every opening, as the window did before), then
// registers (an accepted class called a second time, as the picker does, and the KRS rows
// reloaded). One student in five first tries a full class of his first course (refused, the
// picker stays open and he takes his own), and every student last tries one course more than
// his credit limit allows (refused, the picker is closed). A registration that waits past the
// lock timeout (10 s) for a row another workstation holds counts as refused, as the workstation
// reads it, and is counted apart.
//
// Runs on the generated university of bench_windows (ruv_univ_N, N = 800 by default) with
// krs-peak.sh, which starts PgBouncer in front of the test cluster and passes its socket
// (RUV_PEAK_HOST, RUV_PEAK_PORT); the workstations log in through it as the application role.
// Before each run the chosen students (cohort 2025, the first half of each programme's: 3,200 at
// N = 800) lose their current period's registrations and UKV lines, so their classes are empty
// again; their cohorts' KRS opening windows are opened for the day. The peak opens when all
// workstations are logged in (each one's connect, the wait for a server included, is timed
// apart). Prints per run the students (admitted, refused at admission), the registrations the
// window sends, accepted and refused, per minute, the 50th, 95th and 99th percentile of one
// registration's time (from the workstation's request to its answer), of the person's wait after
// an accepted double-click (the registration, its second call and the rows reloaded, as the
// picker and the window send them, until the rows are in), of any statement's and of a connect
// through the pooler, the class lists read, workstations cut off (with what they were told),
// whether the goal was met (at least 10,000 accepted registrations a minute, the person's p95
// under 1 s) and the machine's load average before and after the run; then checks that no class holds more students than its seats, no student has a
// class or a course twice and none is over his credit limit. Exits 1 when a check fails or a
// workstation was cut off. Usage: bench_krspeak [N] [runs (1)] [--list-each].

#include "bench/benchconnection.h"
#include "krs/krsstudent.h"
#include "krs/unitKRSJadwal.h"
#include "platform/connection.h"
#include "platform/sqlparams.h"
#include "scratchdb/testdb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <libpq-fe.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {
constexpr int kWorkstations = 150;

// The chosen students lose the current period's registrations (with triggers off: the rows and
// their UKV lines, out of the bank's bills too, go as if never made) and may register today.
const char *const kReset = R"SQL(
SET session_replication_role = replica;
DELETE FROM tbl_krs k USING tbl_mahasiswa m
WHERE m.f_mahasiswa_id = k.f_mahasiswa_id AND m.f_angkatan = 2025 AND m.f_kurikulum = 2019
  AND right(m.f_npm, 4)::int <= %1 AND k.f_thakad = '2026/2027' AND k.f_semester = 1;
DELETE FROM detil_tagihan d USING tbl_keuangan k, tbl_mahasiswa m
WHERE d.f_keuangan_id = k.f_keuangan_id AND m.f_mahasiswa_id = k.f_mahasiswa_id AND m.f_angkatan = 2025
  AND m.f_kurikulum = 2019 AND right(m.f_npm, 4)::int <= %1 AND k.f_thakad = '2026/2027' AND k.f_semester = 1
  AND k.f_jeniskeuangan_id = 2;
DELETE FROM tbl_keuangan k USING tbl_mahasiswa m
WHERE m.f_mahasiswa_id = k.f_mahasiswa_id AND m.f_angkatan = 2025 AND m.f_kurikulum = 2019
  AND right(m.f_npm, 4)::int <= %1 AND k.f_thakad = '2026/2027' AND k.f_semester = 1 AND k.f_jeniskeuangan_id = 2;
SET session_replication_role = DEFAULT;
SELECT fn_prosespembukaankrs(p::text, 'A', '2025', to_char(current_date - 1, 'DD/MM/YYYY'),
                             to_char(current_date + 1, 'DD/MM/YYYY'), '00:00', '23:59', 1)
FROM generate_series(1, 8) p;
ANALYZE tbl_krs, tbl_keuangan;
)SQL";

// Per student: his id, NIM, programme, the classes of his 8 courses (his own group), a full
// class of his first course, and a class of a later semester's course that takes him over his
// limit.
const char *const kWork = R"SQL(
SELECT m.f_mahasiswa_id, m.f_npm, m.f_progdi_id,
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
    std::string id, nim, progdi, full, over;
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

// A statement of the window: its text as the program sends it ($n) and its names in order.
struct WindowStatement {
    std::string sql;
    QStringList names;
    explicit WindowStatement(const QString &named)
    {
        const plat::ParsedSql parsed = plat::parseNamedParams(named);
        sql = parsed.text.toStdString();
        names = parsed.names;
    }
};

// A registration that waited past the lock timeout for a row another workstation holds: the
// workstation reads a refusal and the person tries again, the run goes on.
struct LockTimeout : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One workstation's connection: every statement behind the program's settings statement, in one
// pipeline and one transaction, as the program's connection sends it.
class Workstation {
public:
    Workstation(PGconn *c, const plat::TransactionSettings &settings) : m_c(c), m_settings(settings)
    {
        for (const QByteArray &v : m_settings.values)
            m_settingValues.push_back(v.constData());
    }

    // The statement's rows; its values by name from `values`.
    PGresult *run(const WindowStatement &st, const std::map<QString, std::string> &values)
    {
        std::vector<const char *> params;
        for (const QString &name : st.names)
            params.push_back(values.at(name).c_str());
        ++m_sent;
        if (!PQenterPipelineMode(m_c)
            || !PQsendQueryParams(m_c, m_settings.sql.constData(), int(m_settingValues.size()), nullptr,
                                  m_settingValues.data(), nullptr, nullptr, 0)
            || !PQsendQueryParams(m_c, st.sql.c_str(), int(params.size()), nullptr, params.data(), nullptr, nullptr, 0)
            || !PQpipelineSync(m_c))
            throw std::runtime_error(PQerrorMessage(m_c));
        PGresult *error = nullptr, *kept = nullptr;
        int ended = 0;
        for (;;) {
            PGresult *r = PQgetResult(m_c);
            if (!r) {
                if (++ended > 2 || PQstatus(m_c) != CONNECTION_OK)
                    break;
                continue;
            }
            const ExecStatusType state = PQresultStatus(r);
            if (state == PGRES_PIPELINE_SYNC) {
                PQclear(r);
                break;
            }
            if (state == PGRES_FATAL_ERROR && !error)
                error = r;
            else if (state == PGRES_TUPLES_OK && ended == 1) {
                PQclear(kept);
                kept = r;
            } else
                PQclear(r);
        }
        if (PQpipelineStatus(m_c) != PQ_PIPELINE_OFF && !PQexitPipelineMode(m_c)) {
            PQclear(error);
            PQclear(kept);
            throw std::runtime_error(std::string("the connection broke: ") + PQerrorMessage(m_c));
        }
        if (error) {
            const char *state = PQresultErrorField(error, PG_DIAG_SQLSTATE);
            const std::string msg = PQresultErrorMessage(error);
            const bool lockTimeout = state && std::string(state) == "55P03";
            PQclear(error);
            PQclear(kept);
            if (lockTimeout)
                throw LockTimeout(msg);
            throw std::runtime_error(msg);
        }
        if (!kept)
            throw std::runtime_error(std::string("no answer: ") + PQerrorMessage(m_c));
        return kept;
    }

    long sent() const { return m_sent; }

private:
    PGconn *m_c;
    const plat::TransactionSettings &m_settings;
    std::vector<const char *> m_settingValues;
    long m_sent = 0;
};

// The machine's load average of the last minute: the server shares the machine.
std::string loadAverage()
{
    std::ifstream f("/proc/loadavg");
    std::string one;
    f >> one;
    return one.empty() ? std::string("?") : one;
}

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool listEach = args.removeAll(QStringLiteral("--list-each")) > 0;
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
    const WindowStatement studentSql(KrsStudentSql(true, true)), rowsSql(KrsRowsSql()),
        versionSql(KrsClassListVersionSql()), listSql(KrsPickerSchedulesSql()), registerSql(KrsRegisterSql(false)),
        firstSql(QStringLiteral("select now() as jam"));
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
                    if (f.size() < 6)
                        continue;
                    students.push_back({f[0].toStdString(), f[1].toStdString(), f[2].toStdString(), f[4].toStdString(),
                                        f[5].toStdString(), split(f[3].toStdString())});
                }
            }
            std::atomic<size_t> next{0};
            std::atomic<int> connected{0};
            std::atomic<long> admitted{0}, refusedAtAdmission{0}, accepted{0}, refused{0}, lockTimeouts{0},
                openings{0}, listReads{0}, sent{0};
            std::mutex lock;
            std::vector<double> registration, person, statement, connect;
            std::map<std::string, int> cutOff;  // what the cut-off workstations were told
            QElapsedTimer clock;
            std::vector<std::thread> threads;
            for (int w = 0; w < kWorkstations; ++w)
                threads.emplace_back([&, w] {
                    std::vector<double> mine, waits, all;
                    PGconn *c = nullptr;
                    bool counted = false;
                    long mySent = 0;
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
                        const std::string computer = "PEAK-" + std::to_string(w);
                        const plat::TransactionSettings settings = plat::transactionSettingsStatement(
                            PQserverVersion(c), 10, 120,
                            {{QStringLiteral("ruvolinta.pengguna"), QStringLiteral("peak")},
                             {QStringLiteral("ruvolinta.komputer"), QString::fromStdString(computer)}});
                        Workstation ws(c, settings);
                        // The program's first statement after connecting (the server's clock).
                        PQclear(ws.run(firstSql, {}));
                        const double connectMs = t.nsecsElapsed() / 1e6;
                        // The peak opens when every workstation is logged in.
                        ++connected;
                        counted = true;
                        while (connected < kWorkstations)
                            std::this_thread::yield();
                        std::map<std::string, std::string> keptVersion;  // the window's class lists, by programme
                        const auto timed = [&](const WindowStatement &st, const std::map<QString, std::string> &v) {
                            QElapsedTimer one;
                            one.start();
                            PGresult *r = ws.run(st, v);
                            all.push_back(one.nsecsElapsed() / 1e6);
                            return r;
                        };
                        for (size_t n = next++; n < students.size(); n = next++) {
                            const Student &s = students[n];
                            std::map<QString, std::string> v{
                                {QStringLiteral("thakad"), "2026/2027"}, {QStringLiteral("semester"), "1"},
                                {QStringLiteral("perkuliahan"), "1"},    {QStringLiteral("npm"), s.nim},
                                {QStringLiteral("daftarkelas_id"), "1"}, {QStringLiteral("daftarkelas_Id"), "1"},
                                {QStringLiteral("progdi_id"), s.progdi}, {QStringLiteral("mahasiswa_id"), s.id},
                                {QStringLiteral("kurikulum"), "2019"},   {QStringLiteral("komputer"), computer},
                                {QStringLiteral("username"), "peak"}};
                            // "&Browse": the student with the admission answer, then his rows.
                            PGresult *r = timed(studentSql, v);
                            const int col = PQfnumber(r, "fn_caninsertkrs");
                            const bool admits = PQntuples(r) == 1 && col >= 0 && PQgetvalue(r, 0, col)[0] == '\0';
                            PQclear(r);
                            PQclear(timed(rowsSql, v));
                            if (!admits) {
                                ++refusedAtAdmission;
                                continue;
                            }
                            ++admitted;
                            // One picker per course; the full class is tried in the first one.
                            std::vector<std::vector<std::string>> pickers;
                            for (size_t i = 0; i < s.classes.size(); ++i) {
                                pickers.push_back({s.classes[i]});
                                if (i == 0 && n % 5 == 0 && !s.full.empty())
                                    pickers.back().insert(pickers.back().begin(), s.full);
                            }
                            pickers.push_back({s.over});
                            for (const auto &tries : pickers) {
                                ++openings;
                                PGresult *version = timed(versionSql, v);
                                const std::string now = PQgetvalue(version, 0, 0);
                                PQclear(version);
                                if (listEach || keptVersion[s.progdi] != now) {
                                    PQclear(timed(listSql, v));
                                    ++listReads;
                                    keptVersion[s.progdi] = now;
                                }
                                for (const std::string &jadwal : tries) {
                                    v[QStringLiteral("jadwal_id")] = jadwal;
                                    QElapsedTimer one;
                                    one.start();
                                    bool yes = false;
                                    try {
                                        PGresult *answer = timed(registerSql, v);
                                        yes = PQgetvalue(answer, 0, 0)[0] == '\0';
                                        PQclear(answer);
                                    } catch (const LockTimeout &) {
                                        ++lockTimeouts;
                                    }
                                    mine.push_back(one.nsecsElapsed() / 1e6);
                                    if (!yes) {
                                        ++refused;
                                        continue;  // the picker stays open for the next try
                                    }
                                    ++accepted;
                                    try {
                                        PQclear(timed(registerSql, v));  // the picker's second call
                                    } catch (const LockTimeout &) {
                                        ++lockTimeouts;
                                    }
                                    PQclear(timed(rowsSql, v));  // the window's rows reloaded
                                    waits.push_back(one.nsecsElapsed() / 1e6);  // the person sees his new row
                                    break;
                                }
                            }
                        }
                        mySent = ws.sent();
                        std::lock_guard<std::mutex> g(lock);
                        connect.push_back(connectMs);
                    } catch (const std::exception &e) {
                        if (!counted)
                            ++connected;  // the others do not wait for it
                        std::lock_guard<std::mutex> g(lock);
                        ++cutOff[std::string(e.what()).substr(0, std::string(e.what()).find('\n'))];
                    }
                    sent += mySent;
                    std::lock_guard<std::mutex> g(lock);
                    registration.insert(registration.end(), mine.begin(), mine.end());
                    person.insert(person.end(), waits.begin(), waits.end());
                    statement.insert(statement.end(), all.begin(), all.end());
                    PQfinish(c);
                });
            while (connected < kWorkstations)
                std::this_thread::yield();
            const std::string loadBefore = loadAverage();
            clock.start();
            for (auto &t : threads)
                t.join();
            const double seconds = clock.nsecsElapsed() / 1e9;
            const std::string loadAfter = loadAverage();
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
            long cut = 0;
            for (const auto &[what, howMany] : cutOff)
                cut += howMany;
            std::printf("run %d: %zu students through the pooler from %d workstations in %.1f s (%s)\n", run,
                        students.size(), kWorkstations, seconds,
                        listEach ? "class list read at every opening" : "class list kept by the window");
            std::printf("  students: admitted %ld, refused at admission %ld; pickers opened %ld, class lists read %ld; "
                        "statements %ld (%.0f per minute)\n",
                        long(admitted), long(refusedAtAdmission), long(openings), long(listReads), long(sent),
                        sent / seconds * 60);
            std::printf("  registrations %ld: accepted %ld, refused %ld (lock timeouts %ld); %.0f per minute (accepted "
                        "%.0f per minute)\n",
                        total, long(accepted), long(refused), long(lockTimeouts), total / seconds * 60,
                        accepted / seconds * 60);
            std::printf("  one registration: p50 %.0f ms, p95 %.0f ms, p99 %.0f ms, max %.0f ms; any statement p95 %.0f ms; "
                        "connect p95 %.0f ms\n",
                        percentile(registration, 0.5), percentile(registration, 0.95), percentile(registration, 0.99),
                        percentile(registration, 1.0), percentile(statement, 0.95), percentile(connect, 0.95));
            std::printf("  the person's wait after an accepted double-click (registration, second call, rows reloaded): "
                        "p50 %.0f ms, p95 %.0f ms, p99 %.0f ms, max %.0f ms\n",
                        percentile(person, 0.5), percentile(person, 0.95), percentile(person, 0.99),
                        percentile(person, 1.0));
            const bool goal = accepted / seconds * 60 >= 10000 && percentile(person, 0.95) < 1000;
            std::printf("  goal (at least 10,000 accepted a minute, the person's p95 under 1 s): %s; load average "
                        "%s before, %s after\n",
                        goal ? "met" : "not met", loadBefore.c_str(), loadAfter.c_str());
            std::printf("  overfilled classes %ld, doubled rows %ld, students over their limit %ld; workstations cut off %ld\n",
                        overfilled, doubled, over, cut);
            for (const auto &[what, howMany] : cutOff)
                std::printf("    %d cut off: %s\n", howMany, what.c_str());
            std::fflush(stdout);
            ok = ok && overfilled == 0 && doubled == 0 && over == 0 && cut == 0;
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_krspeak: %s\n", e.what());
        return 2;
    }
    return ok ? 0 : 1;
}
