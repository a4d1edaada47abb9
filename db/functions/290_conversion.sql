-- Converting a student's grades into a curriculum in one transaction, the conversion sheet's
-- lines, and credits and GPA within one curriculum.

-- The student's graded rows of one curriculum that belong to his specialisation (or are
-- common), whether or not they count now: the recap compares the old curriculum with the new
-- one, and counting only valid rows would leave one side empty.
CREATE OR REPLACE FUNCTION fn_transkripkurikulummhs(p_mahasiswa_id bigint, p_kurikulum integer)
RETURNS TABLE (f_sks integer, f_nilaimutu numeric, f_lulus boolean)
LANGUAGE sql STABLE AS $$
    SELECT c.f_sks::integer, fn_nilaimutu_baru(t.f_nilaihuruf, s.f_progdi_id),
           fn_lulusmatakuliah(t.f_nilaihuruf, c.f_nilailulus, s.f_progdi_id)
    FROM tbl_transkrip t
    JOIN tbl_matakuliah c ON c.f_matakuliah_id = t.f_matakuliah_id
    JOIN tbl_mahasiswa s ON s.f_mahasiswa_id = t.f_mahasiswa_id
    WHERE t.f_mahasiswa_id = p_mahasiswa_id AND c.f_kurikulum = p_kurikulum
      AND coalesce(t.f_nilaihuruf, '') <> ''
      AND (strpos(fn_kodeminatmk(t.f_matakuliah_id), fn_kodeminatmhs(p_mahasiswa_id)) <> 0
           OR strpos(fn_kodeminatmk(t.f_matakuliah_id), '0') <> 0)
$$;

-- Credits passed in one curriculum.
CREATE OR REPLACE FUNCTION fn_skstempuhmhs_kurikulum(p_mahasiswa_id bigint, p_kurikulum integer) RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT coalesce(sum(f_sks) FILTER (WHERE f_lulus), 0)::integer
    FROM fn_transkripkurikulummhs(p_mahasiswa_id, p_kurikulum)
$$;

-- The GPA in one curriculum as 'd.dd'; '' when he has no grade there.
CREATE OR REPLACE FUNCTION fn_ipkmhs_kurikulum(p_mahasiswa_id bigint, p_kurikulum integer) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce(to_char(round(sum(f_nilaimutu * f_sks) / nullif(sum(f_sks), 0), 2), 'FM0.00'), '')
    FROM fn_transkripkurikulummhs(p_mahasiswa_id, p_kurikulum)
$$;

-- Credits passed in his old curriculum (fn_kurikulummhs_lama).
CREATE OR REPLACE FUNCTION fn_skstempuhmhs_kurikulum_lama(p_mahasiswa_id bigint) RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT fn_skstempuhmhs_kurikulum(p_mahasiswa_id, fn_kurikulummhs_lama(p_mahasiswa_id))
$$;

-- Converts the student's grades into curriculum year p_kurikulum, the student locked first:
-- his sheet lines and the rows of that year that a conversion made go, then each source row
-- is converted, answered with the row conversion's text. Rows of that year from KRS, a transfer
-- or hand entry stay; a converted letter replaces one only when it is better. Running it again
-- gives the same rows and answers; a failure leaves everything as it was.
-- p_sumber: 0 none (only the clearing), 1 his counting rows of his specialisation outside that
-- year, 2 every row outside that year, 3 his graded rows of older curricula (the re-sync).
-- A refusal is one row without a transcript id.
CREATE OR REPLACE FUNCTION fn_konversikurikulummhs(p_mahasiswa_id bigint, p_kurikulum integer, p_sumber integer,
                                                   p_username text, p_komputer text)
RETURNS TABLE (f_transkrip_id bigint, f_pesan text)
LANGUAGE plpgsql AS $$
DECLARE
    r record;
    minat text;
    pengguna text := fn_penggunaaktif(p_username);
    komputer text := fn_komputeraktif(p_komputer);
BEGIN
    IF p_sumber IS NULL OR p_sumber NOT BETWEEN 0 AND 3 THEN
        f_pesan := 'SUMBER KONVERSI HARUS 0, 1, 2 ATAU 3';
        RETURN NEXT;
        RETURN;
    END IF;
    -- Every course of that year before the student: any may become a target.
    PERFORM fn_kuncimatakuliah(ARRAY(SELECT f_matakuliah_id FROM tbl_matakuliah WHERE f_kurikulum = p_kurikulum));
    IF NOT fn_kuncimahasiswa(p_mahasiswa_id) THEN
        f_pesan := 'MAHASISWA TIDAK DITEMUKAN';
        RETURN NEXT;
        RETURN;
    END IF;
    IF coalesce(p_kurikulum, 0) <= 0 THEN
        f_pesan := 'KURIKULUM TIDAK SAH';
        RETURN NEXT;
        RETURN;
    END IF;
    DELETE FROM tbl_reportpenyetaraankurikulum x WHERE x.f_mahasiswa_id = p_mahasiswa_id;
    DELETE FROM tbl_transkrip t USING tbl_matakuliah c
    WHERE c.f_matakuliah_id = t.f_matakuliah_id AND t.f_mahasiswa_id = p_mahasiswa_id
      AND c.f_kurikulum = p_kurikulum AND t.f_jenisnilai = 2;
    -- Which rows count once the old conversion is gone.
    PERFORM fn_validasitranskrip_tandai(p_mahasiswa_id);
    minat := fn_kodeminatmhs(p_mahasiswa_id);
    FOR r IN
        SELECT t.f_transkrip_id AS id
        FROM tbl_transkrip t
        JOIN tbl_matakuliah c ON c.f_matakuliah_id = t.f_matakuliah_id
        WHERE t.f_mahasiswa_id = p_mahasiswa_id AND c.f_kurikulum <> p_kurikulum
          AND CASE p_sumber
                  WHEN 1 THEN t.f_statusvalid = 1
                              AND (strpos(fn_kodeminatmk(t.f_matakuliah_id), minat) <> 0
                                   OR strpos(fn_kodeminatmk(t.f_matakuliah_id), '0') <> 0)
                  WHEN 2 THEN true
                  WHEN 3 THEN c.f_kurikulum < p_kurikulum AND coalesce(t.f_nilaihuruf, '') <> ''
                  ELSE false
              END
        -- Oldest curriculum first, as the re-sync does.
        ORDER BY c.f_kurikulum, c.f_kodemk, t.f_transkrip_id
    LOOP
        f_transkrip_id := r.id;
        f_pesan := fn_konversitranskripkurikulum(r.id, p_kurikulum, pengguna, komputer);
        RETURN NEXT;
    END LOOP;
    PERFORM fn_updatetranskripmhs(p_mahasiswa_id);
END $$;

-- Rebuilds the student's sheet lines for curriculum year p_kurikulum: one per course of his
-- programme in that year that belongs to his specialisation (or is common), with his letter
-- there and the course the conversion maps onto it (his best graded one of another curriculum;
-- empty when none). Answers the number of lines.
CREATE OR REPLACE FUNCTION fn_report_konversi_kurikulum(p_mahasiswa_id bigint, p_kurikulum integer) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
    n integer;
    progdi integer;
    minat text;
BEGIN
    IF NOT fn_kuncimahasiswa(p_mahasiswa_id) THEN
        RETURN 0;
    END IF;
    SELECT f_progdi_id INTO progdi FROM tbl_mahasiswa WHERE f_mahasiswa_id = p_mahasiswa_id;
    minat := fn_kodeminatmhs(p_mahasiswa_id);
    DELETE FROM tbl_reportpenyetaraankurikulum
    WHERE f_mahasiswa_id = p_mahasiswa_id AND f_kurikulum_baru = p_kurikulum;
    WITH sumber AS (
        SELECT DISTINCT ON (p.f_matakuliah_id)
               p.f_matakuliah_id AS target, c.f_kodemk, c.f_namamk, t.f_nilaihuruf
        FROM tbl_transkrip t
        JOIN tbl_matakuliah c ON c.f_matakuliah_id = t.f_matakuliah_id
        CROSS JOIN LATERAL fn_padanankurikulum(t.f_matakuliah_id, p_kurikulum) p
        WHERE t.f_mahasiswa_id = p_mahasiswa_id AND c.f_kurikulum <> p_kurikulum
          AND coalesce(t.f_nilaihuruf, '') <> ''
        ORDER BY p.f_matakuliah_id, fn_nilaimutu_baru(t.f_nilaihuruf, progdi) DESC NULLS LAST,
                 c.f_kurikulum DESC, t.f_transkrip_id DESC)
    INSERT INTO tbl_reportpenyetaraankurikulum (f_mahasiswa_id, f_kurikulum_baru, f_kodemk_baru, f_namamk_baru,
                                                f_sks_baru, f_nilaihuruf_baru, f_semester_baru, f_kodemk_lama,
                                                f_namamk_lama, f_nilaihuruf_lama)
    SELECT p_mahasiswa_id, p_kurikulum, b.f_kodemk, b.f_namamk, b.f_sks, coalesce(tb.f_nilaihuruf, ''),
           b.f_semester, coalesce(s.f_kodemk, ''), coalesce(s.f_namamk, ''), coalesce(s.f_nilaihuruf, '')
    FROM tbl_matakuliah b
    LEFT JOIN tbl_transkrip tb ON tb.f_mahasiswa_id = p_mahasiswa_id AND tb.f_matakuliah_id = b.f_matakuliah_id
    LEFT JOIN sumber s ON s.target = b.f_matakuliah_id
    WHERE b.f_progdi_id = progdi AND b.f_kurikulum = p_kurikulum
      AND (strpos(fn_kodeminatmk(b.f_matakuliah_id), minat) <> 0 OR strpos(fn_kodeminatmk(b.f_matakuliah_id), '0') <> 0)
    ORDER BY b.f_semester NULLS LAST, b.f_kodemk, b.f_matakuliah_id;
    GET DIAGNOSTICS n = ROW_COUNT;
    RETURN n;
END $$;
