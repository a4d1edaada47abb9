// The record paths at the size of a real university.
//
// One scratch database (copied from the test template) gets 224 courses in two curriculum years
// of programme 1 (the same 112 codes in each, some equivalent or identical pairs between them),
// then:
//   edit     four students with 28, 56, 112 and 224 transcript rows; one hand grade edit
//            (fn_edittranskrip, its summary trigger and the validity rule) on each, the median
//            of several edits; the 224/56 ratio (goal <= 4.5x) and the 56-row time (goal
//            <= 25 ms);
//   viewer   the academic record viewer's student list (passed credits per student) for a
//            cohort of 500 and one of 2,000 students with about 60 transcript rows each (goal
//            <= 400 ms at 2,000, per student about the same at both sizes);
//   cohort   the "Browse KRS Per Angkatan" list of a 10,000-student cohort, each with an
//            earlier graded period (goal <= 1 s): the window's statement, then the
//            per-student form it replaced.
// Each result is checked equal to plain SQL that computes it from the rows: the validity flags
// and passed credits of the edited students, the viewer's credits and the cohort's credit
// limits. Prints medians of five runs; the sections to run (edit, viewer, cohort) may be named
// as arguments. Exits 1 when a check fails. Needs the test cluster
// (scripts/testenv.sh).

#include "bench/benchconnection.h"
#include "scratchdb/creditlimits.h"
#include "scratchdb/listforms.h"

#include <QCoreApplication>

#include <cstdio>

namespace {
constexpr int kRuns = 5;
constexpr int kEdits = 15;

const char *const kCourses = R"(
INSERT INTO tbl_kurikulum (f_kurikulum) VALUES (2030), (2031) ON CONFLICT DO NOTHING;
INSERT INTO tbl_matakuliah (f_progdi_id, f_kurikulum, f_kodemk, f_namamk, f_sks, f_tarifmatakuliah)
SELECT 1, k, 'SC' || lpad(i::text, 3, '0'), 'MATAKULIAH SKALA ' || i, 2 + i % 3, 50000
FROM generate_series(1, 112) i CROSS JOIN (VALUES (2030), (2031)) c (k);
)";

// Course pairs of programme 1: each course of year `from` whose number is a multiple of `every`
// with the course `step` numbers on in 2031.
QString coursePairs(const char *table, const char *column, int from, int step, int every)
{
    return QStringLiteral(R"(
INSERT INTO %1 (f_matakuliah_id, %2)
SELECT a.f_matakuliah_id, b.f_matakuliah_id
FROM tbl_matakuliah a
JOIN tbl_matakuliah b ON b.f_kurikulum = 2031 AND b.f_progdi_id = 1
                     AND b.f_kodemk = 'SC' || lpad((substr(a.f_kodemk, 3)::int % 112 + %4)::text, 3, '0')
WHERE a.f_kurikulum = %3 AND a.f_progdi_id = 1 AND a.f_kodemk LIKE 'SC%' AND substr(a.f_kodemk, 3)::int % %5 = 0;
)")
        .arg(QLatin1String(table), QLatin1String(column))
        .arg(from)
        .arg(step)
        .arg(every);
}

// Students (NIM prefix, count, cohort) with both curricula recorded; `rows` transcript rows each:
// the first rows/2 codes of both years, letters spread over the scale, a few marked deleted.
QString students(const QString &prefix, int count, int cohort, int rows)
{
    return QStringLiteral(R"(
INSERT INTO tbl_mahasiswa (f_npm, f_nama, f_progdi_id, f_daftarkelas_id, f_angkatan, f_kurikulum)
SELECT '%1' || lpad(i::text, 5, '0'), 'MAHASISWA SKALA ' || i, 1, 1, %3, 2031 FROM generate_series(1, %2) i;
INSERT INTO tbl_mahasiswakurikulum (f_mahasiswa_id, f_kurikulum)
SELECT f_mahasiswa_id, 2030 FROM tbl_mahasiswa WHERE f_npm LIKE '%1%' ON CONFLICT DO NOTHING;
INSERT INTO tbl_transkriphapus (f_mahasiswa_id, f_matakuliah_id)
SELECT m.f_mahasiswa_id, c.f_matakuliah_id FROM tbl_mahasiswa m
JOIN tbl_matakuliah c ON c.f_kodemk = 'SC' || lpad((m.f_mahasiswa_id % 20 + 1)::text, 3, '0') AND c.f_kurikulum = 2031
WHERE m.f_npm LIKE '%1%';
INSERT INTO tbl_transkrip (f_mahasiswa_id, f_matakuliah_id, f_nilaihuruf, f_thakad, f_semester, f_perkuliahan)
SELECT m.f_mahasiswa_id, c.f_matakuliah_id,
       (ARRAY['A', 'A-', 'B+', 'B', 'B-', 'C+', 'C', 'D', 'E', ''])[1 + (m.f_mahasiswa_id * 7 + c.f_matakuliah_id * 3) % 10],
       '2025/2026', 1, 1
FROM tbl_mahasiswa m
JOIN tbl_matakuliah c ON c.f_progdi_id = 1 AND c.f_kodemk LIKE 'SC%' AND substr(c.f_kodemk, 3)::int <= %4 / 2
WHERE m.f_npm LIKE '%1%';
)")
        .arg(prefix)
        .arg(count)
        .arg(cohort)
        .arg(rows);
}

// The validity rule written out pair by pair, and the passed credits of the flagged rows.
const char *const kPlainFlags = R"(
WITH baris AS (
    SELECT t.f_transkrip_id, t.f_mahasiswa_id, t.f_matakuliah_id, t.f_statusvalid, c.f_kurikulum, c.f_kodemk,
           c.f_progdi_id, coalesce(CASE WHEN coalesce(t.f_nilaihuruf, '') <> ''
                                        THEN fn_nilaimutu_baru(t.f_nilaihuruf, s.f_progdi_id) END, -1) AS mutu,
           (strpos(fn_kodeminatmk(t.f_matakuliah_id), fn_kodeminatmhs(s.f_mahasiswa_id)) <> 0
            OR strpos(fn_kodeminatmk(t.f_matakuliah_id), '0') <> 0)
           AND (NOT EXISTS (SELECT 1 FROM tbl_mahasiswakurikulum k WHERE k.f_mahasiswa_id = s.f_mahasiswa_id)
                OR EXISTS (SELECT 1 FROM tbl_mahasiswakurikulum k
                           WHERE k.f_mahasiswa_id = s.f_mahasiswa_id AND k.f_kurikulum = c.f_kurikulum))
           AND NOT EXISTS (SELECT 1 FROM tbl_transkriphapus h
                           WHERE h.f_mahasiswa_id = t.f_mahasiswa_id AND h.f_matakuliah_id = t.f_matakuliah_id) AS sah
    FROM tbl_transkrip t
    JOIN tbl_matakuliah c ON c.f_matakuliah_id = t.f_matakuliah_id
    JOIN tbl_mahasiswa s ON s.f_mahasiswa_id = t.f_mahasiswa_id
    WHERE s.f_npm LIKE 'SE%')
SELECT b.f_transkrip_id, b.f_statusvalid,
       CASE WHEN b.sah AND NOT EXISTS (
                SELECT 1 FROM baris o
                WHERE o.f_mahasiswa_id = b.f_mahasiswa_id AND o.f_transkrip_id <> b.f_transkrip_id AND o.sah
                  AND (o.mutu, o.f_kurikulum, o.f_transkrip_id) > (b.mutu, b.f_kurikulum, b.f_transkrip_id)
                  AND ((o.f_kodemk = b.f_kodemk AND o.f_progdi_id = b.f_progdi_id)
                       OR EXISTS (SELECT 1 FROM tbl_matakuliahsetarakurikulum s
                                  WHERE (s.f_matakuliah_id, s.f_matakuliah_id_setara) IN
                                        ((o.f_matakuliah_id, b.f_matakuliah_id), (b.f_matakuliah_id, o.f_matakuliah_id)))
                       OR EXISTS (SELECT 1 FROM tbl_matakuliahidentik i
                                  WHERE (i.f_matakuliah_id, i.f_matakuliah_id_identik) IN
                                        ((o.f_matakuliah_id, b.f_matakuliah_id), (b.f_matakuliah_id, o.f_matakuliah_id)))))
            THEN 1 ELSE 0 END
FROM baris b ORDER BY 1
)";

// Passed credits from the flagged rows, per student of a NIM prefix.
QByteArray plainCredits(const QByteArray &where)
{
    return "select s.f_mahasiswa_id, coalesce((select sum(c.f_sks) from tbl_transkrip t "
           "join tbl_matakuliah c on c.f_matakuliah_id = t.f_matakuliah_id where t.f_mahasiswa_id = s.f_mahasiswa_id "
           "and t.f_statusvalid = 1 and coalesce(t.f_nilaihuruf, '') <> '' "
           "and fn_lulusmatakuliah(t.f_nilaihuruf, c.f_nilailulus, s.f_progdi_id)), 0) "
           "from tbl_mahasiswa s where " + where + " order by f_angkatan, f_npm, f_progdi_id";
}

// The viewer's list (its select list and one cohort's condition and order).
QByteArray viewerList(int cohort)
{
    return "SELECT f_mahasiswa_id,f_npm, f_nama,f_angkatan, f_progdi_id, f_semestermasuk, f_ipk, "
           "fn_namaprogdi(f_progdi_id) as jurusan, fn_peminatan(f_peminatan_id), f_foto,  "
           "fn_statusaktifmhs(f_statusaktif) as status ,  fn_skstempuhmhs(f_mahasiswa_id) as skstempuh "
           "  FROM tbl_mahasiswa WHERE   f_progdi_id = 1 and f_angkatan = " + QByteArray::number(cohort) +
           " and f_daftarkelas_id = 1  ORDER BY f_angkatan, f_npm, f_progdi_id";
}

// A 10,000-student cohort, each with one graded regular period before the active one and one
// KRS row in the active period.
const char *const kCohort = R"(
INSERT INTO tbl_jadwal (f_matakuliah_id, f_progdi_id, f_daftarkelas_id, f_thakad, f_semester, f_perkuliahan,
                        f_kelas, f_kapasitas)
SELECT c.f_matakuliah_id, 1, 1, p.thakad, p.semester, 1, 'A', 20000
FROM tbl_matakuliah c CROSS JOIN (VALUES ('2025/2026', 2), ('2026/2027', 1)) p (thakad, semester)
WHERE c.f_kurikulum = 2031 AND c.f_kodemk IN ('SC001', 'SC002', 'SC003');
INSERT INTO tbl_mahasiswa (f_npm, f_nama, f_progdi_id, f_daftarkelas_id, f_angkatan, f_kurikulum)
SELECT 'SK' || lpad(i::text, 6, '0'), 'MAHASISWA ANGKATAN ' || i, 1, 1, 2034, 2031 FROM generate_series(1, 10000) i;
INSERT INTO tbl_krs (f_mahasiswa_id, f_matakuliah_id, f_jadwal_id, f_thakad, f_semester, f_perkuliahan, f_nilaihuruf)
SELECT m.f_mahasiswa_id, j.f_matakuliah_id, j.f_jadwal_id, j.f_thakad, j.f_semester, 1,
       CASE WHEN j.f_thakad = '2025/2026'
            THEN (ARRAY['A', 'B', 'C', 'D', 'E'])[1 + (m.f_mahasiswa_id + j.f_matakuliah_id) % 5] ELSE '' END
FROM tbl_mahasiswa m
JOIN tbl_jadwal j ON j.f_kapasitas = 20000
JOIN tbl_matakuliah c ON c.f_matakuliah_id = j.f_matakuliah_id
WHERE m.f_npm LIKE 'SK%' AND (j.f_thakad = '2025/2026' OR c.f_kodemk = 'SC001');
)";

// The screen's statement for the cohort in the active period, all students.
const char *const kCohortList = R"(
 SELECT f_mahasiswa_id, f_npm,f_nama, f_nirm, fn_peminatan(f_peminatan_id),    fn_namadosen(f_dosenpembimbing_id_1),
 fn_saldosemester(f_mahasiswa_id, '2026/2027', cint2('1'), cint2('1')),
 fn_skssemester(f_mahasiswa_id, '2026/2027', cint2('1'), cint2('1')) ,  fn_maxsks(f_mahasiswa_id, f_progdi_id),
 fn_statusmahasiswa(f_mahasiswa_id, 7,'2026/2027', cint2('1'), cint2('1')) as StatusAkademik,
 fn_statusmahasiswa(f_mahasiswa_id, 2,'2026/2027', cint2('1'), cint2('1')) as SahKRS,
 fn_statusmahasiswa(f_mahasiswa_id, 1,'2026/2027', cint2('1'), cint2('1')) as CetakKRS
 from tbl_mahasiswa where  f_progdi_id   = cint8('1')  and f_angkatan = cint2('2034')
 and fn_isikrssemester(f_mahasiswa_id, '2026/2027', cint2('1'), cint2('1')) = 1  and f_daftarkelas_id   = cint8('1')
 order by f_npm
)";

QByteArray idOf(BenchConnection &b, const QByteArray &npm)
{
    return b.rows("select f_transkrip_id from tbl_transkrip t join tbl_mahasiswa m using (f_mahasiswa_id) "
                  "join tbl_matakuliah c using (f_matakuliah_id) where m.f_npm = '" + npm +
                  "' and c.f_kodemk = 'SC003' and c.f_kurikulum = 2030")
        .trimmed()
        .chopped(1);
}

bool report(const char *what, bool equal)
{
    std::printf("    %s: %s\n", what, equal ? "equal to plain SQL" : "DIFFER from plain SQL");
    return equal;
}

// One grade edit against the size of the student's transcript.
bool editSection(const testsupport::TestDatabase &db, BenchConnection &b)
{
    bool ok = true;
    for (int rows : {28, 56, 112, 224})
        db.exec(students(QStringLiteral("SE%1-").arg(rows, 3, 10, QLatin1Char('0')), 1, 2030, rows));
    b.rows("analyze");
    std::printf("edit: one hand grade edit, median of %d\n", kEdits);
    QMap<int, double> editMs;
    for (int rows : {28, 56, 112, 224}) {
        const QByteArray npm = "SE" + QByteArray::number(rows).rightJustified(3, '0') + "-00001";
        const QByteArray id = idOf(b, npm);
        editMs[rows] = BenchConnection::median(kEdits, [&](int run) {
            b.rows("select fn_edittranskrip(" + id + ", '" + (run % 2 ? "A" : "E") + "', 'bench', 'BENCH')");
        });
        std::printf("    %3d rows %.2f ms\n", rows, editMs[rows]);
    }
    std::printf("    224/56 %.2fx (goal <= 4.5x), 56 rows %.2f ms (goal <= 25 ms)\n", editMs[224] / editMs[56],
                editMs[56]);
    {
        bool same = true;
        for (const QByteArray &line : b.rows(kPlainFlags).split('\n')) {
            const QList<QByteArray> f = line.split('|');
            if (f.size() >= 3 && f[1] != f[2])
                same = false;
        }
        ok &= report("validity flags", same);
        ok &= report("passed credits",
                     b.rows(plainCredits("f_npm like 'SE%'")) ==
                         b.rows("select f_mahasiswa_id, f_skstempuh from tbl_mahasiswa where f_npm like 'SE%' "
                                "order by f_angkatan, f_npm, f_progdi_id"));
    }
    return ok;
}

// The record viewer's list at two sizes.
bool viewerSection(const testsupport::TestDatabase &db, BenchConnection &b)
{
    bool ok = true;
    db.exec(students(QStringLiteral("SV"), 500, 2032, 60));
    db.exec(students(QStringLiteral("SW"), 2000, 2033, 60));
    b.rows("analyze");
    const double small = BenchConnection::median(kRuns, [&](int) { b.rows(viewerList(2032)); });
    const double large = BenchConnection::median(kRuns, [&](int) { b.rows(viewerList(2033)); });
    std::printf("viewer: 500 students %.1f ms, 2,000 students %.1f ms (goal <= 400 ms), per student %.3f and "
                "%.3f ms\n", small, large, small / 500, large / 2000);
    {
        QByteArray listed;
        for (const QByteArray &line : b.rows(viewerList(2033)).split('\n')) {
            const QList<QByteArray> f = line.split('|');
            if (f.size() > 11)
                listed += f[0] + '|' + f[11] + "|\n";
        }
        ok &= report("passed credits", listed == b.rows(plainCredits("f_angkatan = 2033 and f_progdi_id = 1 "
                                                                       "and f_daftarkelas_id = 1")));
    }
    return ok;
}

// The cohort's KRS list.
bool cohortSection(const testsupport::TestDatabase &db, BenchConnection &b)
{
    bool ok = true;
    db.exec(QString::fromLatin1(kCohort));
    b.rows("analyze");
    // The window's statement today, one cohort, every student; and the per-student form it replaced.
    const QByteArray windowList =
        testsupport::bindLiterals(KrsCetakAllStudentsSql(2, true),
                                  {{QStringLiteral("thakad"), QStringLiteral("2026/2027")},
                                   {QStringLiteral("semester"), QStringLiteral("1")},
                                   {QStringLiteral("perkuliahan"), QStringLiteral("1")},
                                   {QStringLiteral("progdi_id"), QStringLiteral("1")},
                                   {QStringLiteral("daftarkelas_id"), QStringLiteral("1")},
                                   {QStringLiteral("angkatan"), QStringLiteral("2034")}})
            .toUtf8();
    QByteArray cohortRows, beforeRows;
    const double cohort = BenchConnection::median(kRuns, [&](int) { cohortRows = b.rows(windowList); });
    std::printf("cohort: %lld students listed in %.1f ms (goal <= 1,000 ms)\n",
                static_cast<long long>(cohortRows.count('\n')), cohort);
    const double before = BenchConnection::median(kRuns, [&](int) { beforeRows = b.rows(kCohortList); });
    std::printf("    the per-student form it replaced: %lld students in %.1f ms\n",
                static_cast<long long>(beforeRows.count('\n')), before);
    // Where the list's time goes: each function column alone over the cohort.
    for (const char *column : {"fn_maxsks(f_mahasiswa_id, f_progdi_id)",
                               "fn_saldosemester(f_mahasiswa_id, '2026/2027', cint2('1'), cint2('1'))",
                               "fn_statusmahasiswa(f_mahasiswa_id, 7, '2026/2027', cint2('1'), cint2('1'))",
                               "fn_isikrssemester(f_mahasiswa_id, '2026/2027', cint2('1'), cint2('1'))"}) {
        const QByteArray sql = QByteArray("select count(") + column + ") from tbl_mahasiswa where f_angkatan = 2034";
        std::printf("    %s alone %.1f ms\n", column, BenchConnection::median(kRuns, [&](int) { b.rows(sql); }));
    }
    const QString cohortOnly = QStringLiteral("m.f_npm like 'SK%'");
    ok &= report("credit limits",
                 b.rows(testsupport::creditLimitsSql(QStringLiteral("m.f_progdi_id"), cohortOnly).toUtf8()) ==
                     b.rows(testsupport::plainCreditLimitsSql(QStringLiteral("m.f_progdi_id"), cohortOnly).toUtf8()));
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    try {
        testsupport::TestDatabase db;
        db.exec(QString::fromLatin1(kCourses));
        // Every fourth course of 2030 has an equivalent of another code in 2031; every seventh
        // course of 2031 an identical one two codes on.
        db.exec(coursePairs("tbl_matakuliahsetarakurikulum", "f_matakuliah_id_setara", 2030, 1, 4));
        db.exec(coursePairs("tbl_matakuliahidentik", "f_matakuliah_id_identik", 2031, 2, 7));
        bool ok = true;
        BenchConnection b(db);
        // Sections may be named on the command line (edit, viewer, cohort); all by default.
        const QStringList only = app.arguments().mid(1);
        const auto wants = [&](const char *section) { return only.isEmpty() || only.contains(QLatin1String(section)); };

        if (wants("edit"))
            ok &= editSection(db, b);
        if (wants("viewer"))
            ok &= viewerSection(db, b);
        if (wants("cohort"))
            ok &= cohortSection(db, b);
        return ok ? 0 : 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_scale: %s\n", e.what());
        return 2;
    }
}
