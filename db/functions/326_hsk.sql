-- The cumulative result sheet (HSK): its print rows and the grade recap per letter.

-- Replaces the student's print rows with the courses of his curriculum, programme and
-- specialisation (graded or not), as the sheet's grid lists them; answers their count.
-- "Tahun" is the year and semester the grade was earned in, '' while ungraded.
CREATE OR REPLACE FUNCTION fn_preparehskmahasiswa(p_mahasiswa_id bigint) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
    s record;
    n integer;
BEGIN
    -- Two prints of one student at once: the second waits and rebuilds the same rows.
    SELECT m.f_mahasiswa_id, m.f_progdi_id, left(fn_kurikulummhs(m.f_mahasiswa_id)::text, 4) AS kurikulum,
           fn_kodeminatmhs(m.f_mahasiswa_id) AS kodeminat
    INTO s FROM tbl_mahasiswa m WHERE m.f_mahasiswa_id = p_mahasiswa_id FOR UPDATE;
    IF NOT FOUND THEN
        RETURN 0;
    END IF;
    DELETE FROM tbl_hsk_temporary WHERE f_mahasiswa_id = s.f_mahasiswa_id;
    INSERT INTO tbl_hsk_temporary (f_mahasiswa_id, f_matakuliah_id, f_kodemk, f_namamk, f_sks, f_nilaihuruf,
                                   f_nilaimutu, f_semester, f_keterangan_semester, f_keterangan_tahun)
    SELECT s.f_mahasiswa_id, c.f_matakuliah_id, c.f_kodemk, c.f_namamk, c.f_sks, coalesce(t.f_nilaihuruf, ''),
           t.f_nilaimutu, c.f_semester, c.f_semester,
           CASE WHEN coalesce(t.f_nilaihuruf, '') = '' THEN ''
                ELSE substring(coalesce(t.f_thakad, ''), 1, 4) || '-' || coalesce(t.semester::text, '') END
    FROM tbl_matakuliah c
    LEFT JOIN v_transkripmatakuliah t ON t.f_matakuliah_id = c.f_matakuliah_id AND t.f_mahasiswa_id = s.f_mahasiswa_id
    WHERE c.f_kurikulum::text = s.kurikulum AND c.f_progdi_id = s.f_progdi_id
      AND (strpos(fn_kodeminatmk(c.f_matakuliah_id::bigint), s.kodeminat) <> 0
           OR strpos(fn_kodeminatmk(c.f_matakuliah_id::bigint), '0') <> 0);
    GET DIAGNOSTICS n = ROW_COUNT;
    RETURN n;
END $$;

-- One row per student: the count and the credits of his valid graded transcript rows per
-- exact letter, zeros for letters he has not (and for a student without grades).
CREATE OR REPLACE VIEW v_mahasiswa_rekap_nilai AS
SELECT m.f_mahasiswa_id,
       count(*) FILTER (WHERE t.f_nilaihuruf = 'A')  AS f_count_nilai_a,
       count(*) FILTER (WHERE t.f_nilaihuruf = 'A-') AS f_count_nilai_a_min,
       count(*) FILTER (WHERE t.f_nilaihuruf = 'B+') AS f_count_nilai_b_plus,
       count(*) FILTER (WHERE t.f_nilaihuruf = 'B')  AS f_count_nilai_b,
       count(*) FILTER (WHERE t.f_nilaihuruf = 'B-') AS f_count_nilai_b_min,
       count(*) FILTER (WHERE t.f_nilaihuruf = 'C+') AS f_count_nilai_c_plus,
       count(*) FILTER (WHERE t.f_nilaihuruf = 'C')  AS f_count_nilai_c,
       count(*) FILTER (WHERE t.f_nilaihuruf = 'D')  AS f_count_nilai_d,
       count(*) FILTER (WHERE t.f_nilaihuruf = 'E')  AS f_count_nilai_e,
       coalesce(sum(c.f_sks) FILTER (WHERE t.f_nilaihuruf = 'A'), 0)  AS f_sum_nilai_a,
       coalesce(sum(c.f_sks) FILTER (WHERE t.f_nilaihuruf = 'A-'), 0) AS f_sum_nilai_a_min,
       coalesce(sum(c.f_sks) FILTER (WHERE t.f_nilaihuruf = 'B+'), 0) AS f_sum_nilai_b_plus,
       coalesce(sum(c.f_sks) FILTER (WHERE t.f_nilaihuruf = 'B'), 0)  AS f_sum_nilai_b,
       coalesce(sum(c.f_sks) FILTER (WHERE t.f_nilaihuruf = 'B-'), 0) AS f_sum_nilai_b_min,
       coalesce(sum(c.f_sks) FILTER (WHERE t.f_nilaihuruf = 'C+'), 0) AS f_sum_nilai_c_plus,
       coalesce(sum(c.f_sks) FILTER (WHERE t.f_nilaihuruf = 'C'), 0)  AS f_sum_nilai_c,
       coalesce(sum(c.f_sks) FILTER (WHERE t.f_nilaihuruf = 'D'), 0)  AS f_sum_nilai_d,
       coalesce(sum(c.f_sks) FILTER (WHERE t.f_nilaihuruf = 'E'), 0)  AS f_sum_nilai_e
FROM tbl_mahasiswa m
LEFT JOIN tbl_transkrip t ON t.f_mahasiswa_id = m.f_mahasiswa_id AND t.f_statusvalid = 1
LEFT JOIN tbl_matakuliah c ON c.f_matakuliah_id = t.f_matakuliah_id
GROUP BY m.f_mahasiswa_id;
