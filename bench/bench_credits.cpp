// The kept transcript summary at the size of a large programme.
//
// One scratch database (copied from the test template) gets a programme's curriculum of 60
// courses (some identical pairs among them) and 6,400 students in 8 cohorts of 800, then:
//   load     the programme's transcript rows, 60 per student (384,000), in one statement with
//            the summary its trigger keeps;
//   credits  one course that every student has in his transcript and his KRS: its credits
//            changed, then its passing letter, as the course editor's update does (goal < 2 s);
//   cohort   one cohort's summaries brought up to date in one call of the set-based summary.
// After each step the kept numbers of every student are checked equal to the per-student
// functions (fn_ipkmhs, fn_transkripvalidmhs), which read the rows one student at a time.
// Prints medians of three runs; the sections to run (load, credits, cohort) may be named as
// arguments, load always runs. Exits 1 when a check fails. Needs the test cluster
// (scripts/testenv.sh).

#include "bench/benchconnection.h"

#include <QCoreApplication>

#include <cstdio>

namespace {
constexpr int kRuns = 3;

const char *const kFixture = R"(
INSERT INTO tbl_kurikulum (f_kurikulum) VALUES (2040) ON CONFLICT DO NOTHING;
INSERT INTO tbl_matakuliah (f_progdi_id, f_kurikulum, f_kodemk, f_namamk, f_sks)
SELECT 1, 2040, 'KR' || lpad(i::text, 3, '0'), 'MATAKULIAH KREDIT ' || i, 2 + i % 3 FROM generate_series(1, 60) i;
INSERT INTO tbl_matakuliahidentik (f_matakuliah_id, f_matakuliah_id_identik)
SELECT a.f_matakuliah_id, b.f_matakuliah_id FROM tbl_matakuliah a
JOIN tbl_matakuliah b ON b.f_kurikulum = 2040 AND b.f_kodemk = 'KR' || lpad((substr(a.f_kodemk, 3)::int + 1)::text, 3, '0')
WHERE a.f_kurikulum = 2040 AND a.f_kodemk LIKE 'KR%' AND substr(a.f_kodemk, 3)::int % 10 = 5;
INSERT INTO tbl_mahasiswa (f_npm, f_nama, f_progdi_id, f_daftarkelas_id, f_angkatan, f_kurikulum)
SELECT 'KR' || lpad(i::text, 6, '0'), 'MAHASISWA KREDIT ' || i, 1, 1, 2040 + i % 8, 2040 FROM generate_series(1, 6400) i;
INSERT INTO tbl_jadwal (f_matakuliah_id, f_progdi_id, f_daftarkelas_id, f_thakad, f_semester, f_perkuliahan, f_kelas,
                        f_kapasitas)
SELECT f_matakuliah_id, 1, 1, '2039/2040', 1, 1, 'A', 10000 FROM tbl_matakuliah WHERE f_kodemk = 'KR001';
INSERT INTO tbl_krs (f_mahasiswa_id, f_matakuliah_id, f_jadwal_id, f_thakad, f_semester, f_perkuliahan, f_nilaihuruf)
SELECT m.f_mahasiswa_id, j.f_matakuliah_id, j.f_jadwal_id, j.f_thakad, 1, 1, 'B'
FROM tbl_mahasiswa m, tbl_jadwal j JOIN tbl_matakuliah c USING (f_matakuliah_id)
WHERE m.f_npm LIKE 'KR%' AND c.f_kodemk = 'KR001' AND j.f_kapasitas = 10000;
ANALYZE;
)";

// The programme's rows in one statement: every student every course, letters spread over the
// scale (a few ungraded).
const char *const kLoad = R"(
INSERT INTO tbl_transkrip (f_mahasiswa_id, f_matakuliah_id, f_nilaihuruf, f_thakad, f_semester, f_perkuliahan)
SELECT m.f_mahasiswa_id, c.f_matakuliah_id,
       (ARRAY['A', 'A-', 'B+', 'B', 'B-', 'C+', 'C', 'D', 'E', ''])[1 + (m.f_mahasiswa_id * 7 + c.f_matakuliah_id * 3) % 10],
       '2039/2040', 1, 1
FROM tbl_mahasiswa m JOIN tbl_matakuliah c ON c.f_kurikulum = 2040 AND c.f_kodemk LIKE 'KR%'
WHERE m.f_npm LIKE 'KR%'
)";

// Kept numbers against the per-student functions; answers the students that differ.
const char *const kDiffer = R"(
SELECT count(*) FROM tbl_mahasiswa m
WHERE m.f_npm LIKE 'KR%'
  AND (coalesce(m.f_ipk, ''), m.f_skstempuh, m."f_countMK", m."f_countA", m."f_countE") IS DISTINCT FROM
      (fn_ipkmhs(m.f_mahasiswa_id),
       (SELECT coalesce(sum(f_sks) FILTER (WHERE f_lulus), 0)::integer FROM fn_transkripvalidmhs(m.f_mahasiswa_id)),
       (SELECT count(*)::integer FROM fn_transkripvalidmhs(m.f_mahasiswa_id)),
       (SELECT count(*)::integer FROM fn_transkripvalidmhs(m.f_mahasiswa_id) WHERE left(f_nilaihuruf, 1) = 'A'),
       (SELECT count(*)::integer FROM fn_transkripvalidmhs(m.f_mahasiswa_id) WHERE left(f_nilaihuruf, 1) = 'E'))
)";

bool check(BenchConnection &b, const char *what)
{
    const QByteArray differ = b.rows(kDiffer).trimmed().chopped(1);
    const bool ok = differ == "0";
    std::printf("    %s: %s\n", what, ok ? "kept numbers equal to the per-student functions"
                                          : ("students DIFFER: " + differ).constData());
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    try {
        testsupport::TestDatabase db;
        db.exec(QString::fromLatin1(kFixture));
        BenchConnection b(db);
        bool ok = true;
        const QStringList only = app.arguments().mid(1);
        const auto wants = [&](const char *section) { return only.isEmpty() || only.contains(QLatin1String(section)); };

        const double load = BenchConnection::best(1, [&](int) { b.rows(kLoad); });
        b.rows("analyze");
        std::printf("load: 384,000 transcript rows of 6,400 students in one statement %.0f ms\n", load);
        ok &= check(b, "after the load");

        if (wants("credits")) {
            const double sks = BenchConnection::median(kRuns, [&](int run) {
                b.rows("update tbl_matakuliah set f_sks = " + QByteArray::number(5 + run % 2) +
                       " where f_kodemk = 'KR001' and f_kurikulum = 2040");
            });
            std::printf("credits: a course of 6,400 students, its credits changed %.0f ms (goal < 2,000 ms)\n", sks);
            ok &= check(b, "after the credit change");
            const double letter = BenchConnection::median(kRuns, [&](int run) {
                b.rows(QByteArray("update tbl_matakuliah set f_nilailulus = '") + (run % 2 ? "D" : "B") +
                       "' where f_kodemk = 'KR001' and f_kurikulum = 2040");
            });
            std::printf("         its passing letter changed %.0f ms (goal < 2,000 ms)\n", letter);
            ok &= check(b, "after the passing-letter change");
        }
        if (wants("cohort")) {
            // A stale summary for the cohort first, so that every student is written again.
            const QByteArray stale = "update tbl_mahasiswa set f_skstempuh = -1 where f_angkatan = 2041 and f_npm like 'KR%'";
            const double cohort = BenchConnection::median(kRuns, [&](int) {
                b.rows("select fn_updatetranskripmhs_banyak(array(select f_mahasiswa_id from tbl_mahasiswa "
                       "where f_angkatan = 2041 and f_npm like 'KR%'))");
            });
            b.rows(stale);
            const double written = BenchConnection::best(1, [&](int) {
                b.rows("select fn_updatetranskripmhs_banyak(array(select f_mahasiswa_id from tbl_mahasiswa "
                       "where f_angkatan = 2041 and f_npm like 'KR%'))");
            });
            std::printf("cohort: 800 students' summaries %.0f ms (all rewritten: %.0f ms)\n", cohort, written);
            ok &= check(b, "after the cohort");
        }
        return ok ? 0 : 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_credits: %s\n", e.what());
        return 2;
    }
}
