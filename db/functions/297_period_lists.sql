-- The per-student figures of the lists of a programme's students in one period (KRS billing,
-- KRS cards, KHS, exam cards, the unpaid report), in plain SQL. A list joins them LATERAL and
-- the planner inlines them into its own statement: each student costs a few index lookups
-- instead of a function call per column, and a list of every cohort stays fast. They answer
-- what the per-student functions answer (fn_isikrssemester, fn_skssemester, the ledger sums,
-- the period's flags, fn_maxsks); inlining needs them plain: SQL, STABLE, no SET, no STRICT.

-- One row: the student's KRS of the period (f_isikrs 0/1; f_krskuliah, f_krstatapmuka,
-- f_krsnontatapmuka 0/1 as fn_isikrssemesterkuliah's filters 0, 1, 2), its credits, the ledger
-- of the period (all types, UKT and UKV: bill, paid; f_saldo as fn_saldosemester) and the
-- period's flags by code (f_status7: the academic status, 6 without a row). Each column is a
-- lookup of its own: a list that reads a few of them runs only those, and a student its filter
-- drops runs none of the others.
CREATE OR REPLACE FUNCTION fn_periodemhs(p_mahasiswa_id bigint, p_thakad text, p_semester integer,
                                         p_perkuliahan integer)
RETURNS TABLE (f_isikrs integer, f_krskuliah integer, f_krstatapmuka integer, f_krsnontatapmuka integer,
               f_sks integer, f_tagihan numeric, f_pembayaran numeric, f_saldo numeric,
               f_tagihanukt numeric, f_pembayaranukt numeric, f_tagihanukv numeric, f_pembayaranukv numeric,
               f_status1 integer, f_status2 integer, f_status4 integer, f_status5 integer, f_status6 integer,
               f_status7 integer)
LANGUAGE sql STABLE AS $$
    SELECT (EXISTS (SELECT 1 FROM tbl_krs r
                    WHERE r.f_mahasiswa_id = p_mahasiswa_id AND r.f_thakad = p_thakad
                      AND r.f_semester = p_semester AND r.f_perkuliahan = p_perkuliahan))::integer,
           -- Every KRS row has its course (a key).
           (EXISTS (SELECT 1 FROM tbl_krs r
                    WHERE r.f_mahasiswa_id = p_mahasiswa_id AND r.f_thakad = p_thakad
                      AND r.f_semester = p_semester AND r.f_perkuliahan = p_perkuliahan))::integer,
           (EXISTS (SELECT 1 FROM tbl_krs r JOIN tbl_matakuliah m ON m.f_matakuliah_id = r.f_matakuliah_id
                    WHERE r.f_mahasiswa_id = p_mahasiswa_id AND r.f_thakad = p_thakad
                      AND r.f_semester = p_semester AND r.f_perkuliahan = p_perkuliahan AND m.f_tatapmuka = 1))::integer,
           (EXISTS (SELECT 1 FROM tbl_krs r JOIN tbl_matakuliah m ON m.f_matakuliah_id = r.f_matakuliah_id
                    WHERE r.f_mahasiswa_id = p_mahasiswa_id AND r.f_thakad = p_thakad
                      AND r.f_semester = p_semester AND r.f_perkuliahan = p_perkuliahan AND m.f_tatapmuka = 0))::integer,
           -- The course by its key per row: a join here is planned as a scan of every course
           -- per student.
           (SELECT coalesce(sum((SELECT m.f_sks FROM tbl_matakuliah m
                                 WHERE m.f_matakuliah_id = r.f_matakuliah_id)), 0)::integer
            FROM tbl_krs r
            WHERE r.f_mahasiswa_id = p_mahasiswa_id AND r.f_thakad = p_thakad AND r.f_semester = p_semester
              AND r.f_perkuliahan = p_perkuliahan),
           (SELECT coalesce(sum(f_nilaisaldo), 0)::numeric FROM tbl_keuangan
            WHERE f_mahasiswa_id = p_mahasiswa_id AND f_thakad = p_thakad AND f_semester = p_semester
              AND f_perkuliahan = p_perkuliahan),
           (SELECT coalesce(sum(f_nilaisaldo), 0)::numeric FROM tbl_keuangan
            WHERE f_mahasiswa_id = p_mahasiswa_id AND f_thakad = p_thakad AND f_semester = p_semester
              AND f_perkuliahan = p_perkuliahan AND f_statuslunas = 1),
           (SELECT (-coalesce(sum(f_nilaisaldo), 0))::numeric FROM tbl_keuangan
            WHERE f_mahasiswa_id = p_mahasiswa_id AND f_thakad = p_thakad AND f_semester = p_semester
              AND f_perkuliahan = p_perkuliahan AND f_statuslunas = 0),
           (SELECT coalesce(sum(f_nilaisaldo), 0)::numeric FROM tbl_keuangan
            WHERE f_mahasiswa_id = p_mahasiswa_id AND f_thakad = p_thakad AND f_semester = p_semester
              AND f_perkuliahan = p_perkuliahan AND f_jeniskeuangan_id = 1),
           (SELECT coalesce(sum(f_nilaisaldo), 0)::numeric FROM tbl_keuangan
            WHERE f_mahasiswa_id = p_mahasiswa_id AND f_thakad = p_thakad AND f_semester = p_semester
              AND f_perkuliahan = p_perkuliahan AND f_jeniskeuangan_id = 1 AND f_statuslunas = 1),
           (SELECT coalesce(sum(f_nilaisaldo), 0)::numeric FROM tbl_keuangan
            WHERE f_mahasiswa_id = p_mahasiswa_id AND f_thakad = p_thakad AND f_semester = p_semester
              AND f_perkuliahan = p_perkuliahan AND f_jeniskeuangan_id = 2),
           (SELECT coalesce(sum(f_nilaisaldo), 0)::numeric FROM tbl_keuangan
            WHERE f_mahasiswa_id = p_mahasiswa_id AND f_thakad = p_thakad AND f_semester = p_semester
              AND f_perkuliahan = p_perkuliahan AND f_jeniskeuangan_id = 2 AND f_statuslunas = 1),
           coalesce((SELECT f_nilai FROM tbl_statusmahasiswaperiode WHERE (f_mahasiswa_id, f_thakad, f_semester,
                     f_perkuliahan, f_kode) = (p_mahasiswa_id, p_thakad, p_semester, p_perkuliahan, 1)), 0)::integer,
           coalesce((SELECT f_nilai FROM tbl_statusmahasiswaperiode WHERE (f_mahasiswa_id, f_thakad, f_semester,
                     f_perkuliahan, f_kode) = (p_mahasiswa_id, p_thakad, p_semester, p_perkuliahan, 2)), 0)::integer,
           coalesce((SELECT f_nilai FROM tbl_statusmahasiswaperiode WHERE (f_mahasiswa_id, f_thakad, f_semester,
                     f_perkuliahan, f_kode) = (p_mahasiswa_id, p_thakad, p_semester, p_perkuliahan, 4)), 0)::integer,
           coalesce((SELECT f_nilai FROM tbl_statusmahasiswaperiode WHERE (f_mahasiswa_id, f_thakad, f_semester,
                     f_perkuliahan, f_kode) = (p_mahasiswa_id, p_thakad, p_semester, p_perkuliahan, 5)), 0)::integer,
           coalesce((SELECT f_nilai FROM tbl_statusmahasiswaperiode WHERE (f_mahasiswa_id, f_thakad, f_semester,
                     f_perkuliahan, f_kode) = (p_mahasiswa_id, p_thakad, p_semester, p_perkuliahan, 6)), 0)::integer,
           coalesce((SELECT f_registrasi FROM tbl_mahasiswahistori WHERE (f_mahasiswa_id, f_thakad, f_semester,
                     f_perkuliahan) = (p_mahasiswa_id, p_thakad, p_semester, p_perkuliahan)), 6)::integer
$$;

-- One row: fn_maxsks's limit (the band, in the programme given or the student's own, of the
-- IPS of the latest graded regular period before his active one; without one the programme's
-- largest band), no row for an unknown student.
CREATE OR REPLACE FUNCTION fn_maxsks_baris(p_mahasiswa_id bigint, p_progdi_id bigint)
RETURNS TABLE (f_maxsks integer)
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN l.f_thakad IS NULL THEN ruv_skala.fn_maksimumsks(g.progdi)
                ELSE ruv_skala.fn_bebansks(g.progdi, i.ips) END
    FROM tbl_mahasiswa s
    CROSS JOIN LATERAL (SELECT coalesce(p_progdi_id, s.f_progdi_id) AS progdi) g
    LEFT JOIN LATERAL (SELECT a.f_thakad, a.f_semester FROM fn_periodeaktifmhs(s.f_mahasiswa_id) a LIMIT 1) a ON true
    LEFT JOIN LATERAL (
        SELECT k.f_thakad, k.f_semester FROM tbl_krs k
        WHERE k.f_mahasiswa_id = s.f_mahasiswa_id AND k.f_perkuliahan = 1 AND k.f_nilaihuruf <> ''
          AND (k.f_thakad, k.f_semester) < (coalesce(a.f_thakad, '9999/9999')::varchar,
                                            coalesce(a.f_semester, 9)::smallint)
        ORDER BY k.f_thakad DESC, k.f_semester DESC LIMIT 1) l ON true
    -- A letter without points counts its credits only.
    LEFT JOIN LATERAL (
        SELECT coalesce(round(sum(coalesce(ruv_skala.fn_nilaimutu(k.f_nilaihuruf, s.f_progdi_id) * c.f_sks, 0))
                              / nullif(sum(c.f_sks), 0), 2), 0.00)::numeric(4,2) AS ips
        FROM tbl_krs k JOIN tbl_matakuliah c ON c.f_matakuliah_id = k.f_matakuliah_id
        WHERE k.f_mahasiswa_id = s.f_mahasiswa_id AND k.f_perkuliahan = 1 AND k.f_nilaihuruf <> ''
          AND k.f_thakad = l.f_thakad AND k.f_semester = l.f_semester) i ON true
    WHERE s.f_mahasiswa_id = p_mahasiswa_id
$$;
