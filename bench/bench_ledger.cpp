// What the ledger's server functions cost over plain set-based SQL.
//
// A scratch database (copied from the test template) gets 3,000 generated students with about
// eight ledger lines each (four periods of tuition, most with a credit-based fee). Then, best of
// five runs each, on one open connection:
//   posting  one statement posting a bill per student through fn_postingtagihan
//            (select sum(fn_postingtagihan(...)) over the students) against one set-based
//            INSERT ... SELECT ... ON CONFLICT DO NOTHING of the same bills; each run posts a
//            new period, so both insert 3,000 lines;
//   reading  one statement reading each student's overall balance through fn_saldoakhir
//            against one GROUP BY over the ledger; the two results must be equal.
// Goals: posting at most 2x, reading at most 3x. Needs the test cluster (scripts/testenv.sh).

#include "bench/benchconnection.h"

#include <QCoreApplication>

#include <cstdio>

namespace {
constexpr int kStudents = 3000;
constexpr int kRuns = 5;

const char *const kMakeStudents = R"(
INSERT INTO tbl_mahasiswa (f_npm, f_nama, f_progdi_id, f_daftarkelas_id, f_angkatan)
SELECT 'B' || lpad(i::text, 7, '0'), 'MAHASISWA BENCH ' || i, 1 + i % 9, 1, 2022 + i % 3
FROM generate_series(1, 3000) i;
INSERT INTO tbl_keuangan (f_jeniskeuangan_id, f_mahasiswa_id, f_thakad, f_semester, f_perkuliahan, f_tahap,
                          f_nilaisaldo, f_statuslunas)
SELECT t.jenis, m.f_mahasiswa_id, y || '/' || (y + 1), s, 1, CASE t.jenis WHEN 1 THEN 1 ELSE 0 END,
       CASE t.jenis WHEN 1 THEN 3000000 ELSE 600000 END,
       CASE WHEN y = 2025 AND s = 2 AND m.f_mahasiswa_id % 3 = 0 THEN 0 ELSE 1 END
FROM tbl_mahasiswa m
CROSS JOIN generate_series(2024, 2025) y CROSS JOIN generate_series(1, 2) s CROSS JOIN (VALUES (1), (2)) t(jenis)
WHERE m.f_npm LIKE 'B%' AND (t.jenis = 1 OR (m.f_mahasiswa_id + s + y) % 4 <> 0);
ANALYZE tbl_mahasiswa;
ANALYZE tbl_keuangan;
)";

QByteArray period(int year) { return QByteArray::number(year) + '/' + QByteArray::number(year + 1); }
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    try {
        testsupport::TestDatabase db;
        db.exec(QString::fromLatin1(kMakeStudents));
        BenchConnection b(db);
        const QByteArray lines = b.rows("select count(*) from tbl_keuangan k join tbl_mahasiswa m using (f_mahasiswa_id) "
                                        "where f_npm like 'B%'");
        std::printf("ledger: %d students, %s lines\n", kStudents, lines.trimmed().chopped(1).constData());

        // Posting: each run posts a new period (functions: 2030.., set-based: 2040..).
        const double fnPost = BenchConnection::best(kRuns, [&](int run) {
            b.rows("select sum(fn_postingtagihan(f_mahasiswa_id, 4, '" + period(2030 + run) +
                   "', 1, 1, 0, 750000, 'bench', 'BENCH')) from tbl_mahasiswa where f_npm like 'B%'");
        });
        const double setPost = BenchConnection::best(kRuns, [&](int run) {
            b.rows("insert into tbl_keuangan (f_jeniskeuangan_id, f_mahasiswa_id, f_tahunanggaran, f_thakad, f_semester, "
                   "f_perkuliahan, f_tahap, f_nilaisaldo, f_statuslunas, f_tagihanaktif, f_userinput, f_komputer) "
                   "select 4, f_mahasiswa_id, fn_tahunanggaran_text(current_date), '" + period(2040 + run) +
                   "', 1, 1, 0, 750000, 0, 0, 'bench', 'BENCH' from tbl_mahasiswa where f_npm like 'B%' "
                   "on conflict do nothing");
        });
        const QByteArray posted = b.rows(
            "select (select count(*) from tbl_keuangan where f_thakad between '2030/2031' and '2034/2035') || ' / ' || "
            "(select count(*) from tbl_keuangan where f_thakad between '2040/2041' and '2044/2045')");
        std::printf("posting:  functions %.1f ms, set-based %.1f ms, ratio %.2fx (goal <= 2x); lines posted %s\n", fnPost,
                    setPost, fnPost / setPost, posted.trimmed().chopped(1).constData());

        const QByteArray fnSql = "select f_mahasiswa_id, fn_saldoakhir(f_mahasiswa_id) from tbl_mahasiswa "
                                 "where f_npm like 'B%' order by 1";
        const QByteArray groupSql = "select m.f_mahasiswa_id, -coalesce(sum(k.f_nilaisaldo) filter (where k.f_statuslunas = 0), 0) "
                                    "from tbl_mahasiswa m left join tbl_keuangan k using (f_mahasiswa_id) "
                                    "where m.f_npm like 'B%' group by m.f_mahasiswa_id order by 1";
        const bool equal = b.rows(fnSql) == b.rows(groupSql);
        const double fnRead = BenchConnection::best(kRuns, [&](int) { b.rows(fnSql); });
        const double groupRead = BenchConnection::best(kRuns, [&](int) { b.rows(groupSql); });
        std::printf("reading:  functions %.1f ms, group by %.1f ms, ratio %.2fx (goal <= 3x); results %s\n", fnRead,
                    groupRead, fnRead / groupRead, equal ? "equal" : "DIFFER");
        return equal ? 0 : 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_ledger: %s\n", e.what());
        return 2;
    }
}
