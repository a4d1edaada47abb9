// What posting a cohort's UKT bills costs the way the posting screen does it.
//
// A scratch database (copied from the test template) gets 3,000 generated students with a few
// ledger lines each. Then, best of five runs each (every run posts a new period, so each one
// inserts 3,000 lines):
//   (a) one fn_postingtagihanukt statement per student, each committed by itself, as the
//       screen's row loop sends them;
//   (b) the same calls inside one transaction;
//   (c) one set-based INSERT ... SELECT ... ON CONFLICT DO NOTHING of the same active lines;
// and the posting list: the screen's statement (six functions per student) against one
// grouped query giving the same rows. Prints b/c, a/c and the list ratio; goals b/c <= 10 and
// list <= 3. Needs the test cluster (scripts/testenv.sh).

#include "bench/benchconnection.h"

#include <QCoreApplication>

#include <cstdio>

namespace {
constexpr int kStudents = 3000;
constexpr int kRuns = 5;

const char *const kMakeStudents = R"(
INSERT INTO tbl_mahasiswa (f_npm, f_nama, f_progdi_id, f_daftarkelas_id, f_angkatan, f_statusaktif,
                           f_pilihancarabayar, f_relasiruvo)
SELECT 'P' || lpad(i::text, 7, '0'), 'MAHASISWA POSTING ' || i, 1, 1, 2016, (ARRAY[1, 2, 6])[1 + i % 3],
       (ARRAY[1, 3, 6, 10])[1 + i % 4], i % 4
FROM generate_series(1, 3000) i;
INSERT INTO tbl_keuangan (f_jeniskeuangan_id, f_mahasiswa_id, f_thakad, f_semester, f_perkuliahan, f_tahap,
                          f_nilaisaldo, f_statuslunas)
SELECT t.jenis, m.f_mahasiswa_id, '2029/2030', 1, 1, t.tahap, t.nilai, (m.f_mahasiswa_id % 2)::smallint
FROM tbl_mahasiswa m
CROSS JOIN (VALUES (1, 1, 2500000), (1, 2, 2500000), (2, 0, 600000)) t(jenis, tahap, nilai)
WHERE m.f_npm LIKE 'P%' AND (t.tahap <> 2 OR m.f_mahasiswa_id % 5 <> 0);
ANALYZE tbl_mahasiswa;
ANALYZE tbl_keuangan;
)";

// The screen's list, and one grouped query that must give the same rows.
const char *const kListFunctions = R"(
select f_mahasiswa_id, f_nama, f_npm, fn_statusaktifmhs(f_statusaktif), f_angkatan,
  fn_tagihansemester_2017_all(f_mahasiswa_id, 0, '2029/2030', cint2('1'), cint2('1')) as total,
  fn_pembayaransemester_2017(f_mahasiswa_id, 0, '2029/2030', cint2('1'), cint2('1')) as total_bayar,
  fn_tagihansemester_cicilan(f_mahasiswa_id, 1, '2029/2030', cint2('1'), cint2('1')) as cicilan,
  fn_carabayarcamaru(f_pilihancarabayar), fn_relasianakkaryawan(f_relasiruvo)
from tbl_mahasiswa where f_progdi_id = 1 and f_angkatan = 2016 and f_statusaktif in (1,2,6) and f_daftarkelas_id = 1
order by f_angkatan, f_npm
)";
const char *const kListGrouped = R"(
select m.f_mahasiswa_id, m.f_nama, m.f_npm, fn_statusaktifmhs(m.f_statusaktif), m.f_angkatan,
  coalesce(k.total, 0)::numeric(15,0), coalesce(k.bayar, 0)::numeric(15,0), coalesce(k.cicilan, 0)::numeric(15,0),
  coalesce(c.f_nama::text, ''), coalesce(r.f_nama::text, '')
from tbl_mahasiswa m
left join (select f_mahasiswa_id, sum(f_nilaisaldo) as total, sum(f_nilaisaldo) filter (where f_statuslunas = 1) as bayar,
                  sum(f_nilaisaldo) filter (where f_jeniskeuangan_id = 1 and f_tahap = 1) as cicilan
           from tbl_keuangan where f_thakad = '2029/2030' and f_semester = 1 and f_perkuliahan = 1
           group by f_mahasiswa_id) k on k.f_mahasiswa_id = m.f_mahasiswa_id
left join k_pilihancarabayarcamaru c on c.f_kode = m.f_pilihancarabayar
left join k_statushubunganruvo r on r.f_kode = m.f_relasiruvo
where m.f_progdi_id = 1 and m.f_angkatan = 2016 and m.f_statusaktif in (1,2,6) and m.f_daftarkelas_id = 1
order by m.f_angkatan, m.f_npm
)";

QByteArray period(int year) { return QByteArray::number(year) + '/' + QByteArray::number(year + 1); }
QByteArray count(BenchConnection &b, int firstYear)
{
    return b.rows("select count(*) from tbl_keuangan where f_tagihanaktif = 1 and f_thakad between '" + period(firstYear) +
                  "' and '" + period(firstYear + kRuns - 1) + "'")
        .trimmed()
        .chopped(1);
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    try {
        testsupport::TestDatabase db;
        db.exec(QString::fromLatin1(kMakeStudents));
        BenchConnection b(db);
        QList<QByteArray> ids;
        for (const QByteArray &line : b.rows("select f_mahasiswa_id from tbl_mahasiswa where f_npm like 'P%' order by f_npm")
                                          .split('\n'))
            if (!line.isEmpty())
                ids << line.chopped(1);
        std::printf("posting: %lld students\n", static_cast<long long>(ids.size()));

        auto call = [](int year) {
            return "select fn_postingtagihanukt($1::bigint, '" + period(year) + "', 1, 1, 2500000, 'bench', 'BENCH')";
        };
        const double a = BenchConnection::best(kRuns, [&](int run) { b.perValue(call(2030 + run), ids); });
        const double tx = BenchConnection::best(kRuns, [&](int run) {
            b.rows("begin");
            b.perValue(call(2040 + run), ids);
            b.rows("commit");
        });
        const double c = BenchConnection::best(kRuns, [&](int run) {
            b.rows("insert into tbl_keuangan (f_jeniskeuangan_id, f_mahasiswa_id, f_tahunanggaran, f_thakad, f_semester, "
                   "f_perkuliahan, f_tahap, f_nilaisaldo, f_statuslunas, f_tagihanaktif, f_userinput, f_komputer) "
                   "select 1, f_mahasiswa_id, fn_tahunanggaran_text(current_date), '" + period(2050 + run) +
                   "', 1, 1, 1, 2500000, 0, 1, 'bench', 'BENCH' from tbl_mahasiswa where f_npm like 'P%' "
                   "on conflict do nothing");
        });
        std::printf("(a) one committed call per student %.1f ms, (b) calls in one transaction %.1f ms, "
                    "(c) set-based %.1f ms\n", a, tx, c);
        std::printf("    active lines posted: (a) %s, (b) %s, (c) %s\n", count(b, 2030).constData(),
                    count(b, 2040).constData(), count(b, 2050).constData());
        std::printf("    b/c %.2fx (goal <= 10x), a/c %.2fx\n", tx / c, a / c);

        const QByteArray listed = b.rows(kListFunctions);
        const bool equal = listed == b.rows(kListGrouped);
        const double fnList = BenchConnection::best(kRuns, [&](int) { b.rows(kListFunctions); });
        const double groupList = BenchConnection::best(kRuns, [&](int) { b.rows(kListGrouped); });
        std::printf("list: %lld rows, six functions per student %.1f ms, grouped %.1f ms, ratio %.2fx (goal <= 3x); "
                    "results %s\n",
                    static_cast<long long>(listed.count('\n')), fnList, groupList, fnList / groupList,
                    equal ? "equal" : "DIFFER");
        return equal ? 0 : 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_posting: %s\n", e.what());
        return 2;
    }
}
