-- Transfer students' equivalent grades (transcript rows of origin 3, recorded in the student's
-- entry period) and the English and head-of-programme names the graduate prints need.

-- The student's specialisation by its English name; '' without one.
CREATE OR REPLACE FUNCTION fn_peminatanmhs_eng(p_mahasiswa_id bigint) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT p.f_namaminat_eng::text FROM tbl_mahasiswa m
                     JOIN tbl_peminatan p ON p.f_peminatan_id = m.f_peminatan_id
                     WHERE m.f_mahasiswa_id = p_mahasiswa_id), '')
$$;

-- The name of the programme's head; '' when it has none (the same official who signs its KRS
-- cards).
CREATE OR REPLACE FUNCTION fn_ketuaprogramstudi(p_progdi_id bigint) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT fn_pejabatkrs(p_progdi_id)
$$;

-- The equivalent letter recorded for the course; '' when none.
CREATE OR REPLACE FUNCTION fn_nilaipindahan(p_mahasiswa_id bigint, p_matakuliah_id bigint) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT f_nilaihuruf::text FROM tbl_transkrip
                     WHERE f_mahasiswa_id = p_mahasiswa_id AND f_matakuliah_id = p_matakuliah_id
                       AND f_jenisnilai = 3), '')
$$;

-- Credits of the passed equivalent grades.
CREATE OR REPLACE FUNCTION fn_skspindahan(p_mahasiswa_id bigint) RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT coalesce(sum(c.f_sks), 0)::integer
    FROM tbl_transkrip t
    JOIN tbl_matakuliah c ON c.f_matakuliah_id = t.f_matakuliah_id
    JOIN tbl_mahasiswa m ON m.f_mahasiswa_id = t.f_mahasiswa_id
    WHERE t.f_mahasiswa_id = p_mahasiswa_id AND t.f_jenisnilai = 3
      AND fn_lulusmatakuliah(t.f_nilaihuruf, c.f_nilailulus, m.f_progdi_id)
$$;

-- Records (or with an empty letter removes) the equivalent grade of one course of a transfer
-- student, in the period given (his entry period). Only courses of his programme and
-- curriculum, only active letters, only entry semester 1 or 2; a course that holds a grade of
-- another origin keeps it. '' when done (also when nothing had to change), else why not.
CREATE OR REPLACE FUNCTION fn_prosesnilaipindahan(p_mahasiswa_id bigint, p_matakuliah_id bigint, p_nilaihuruf text,
                                                  p_username text, p_komputer text, p_thakad text,
                                                  p_semester integer, p_perkuliahan integer) RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    huruf text := fn_hurufmututranskrip(p_nilaihuruf);
    s record;
    cur tbl_transkrip;
    pengguna text := fn_penggunaaktif(p_username);
    komputer text := fn_komputeraktif(p_komputer);
BEGIN
    IF huruf IS NULL OR (huruf <> '' AND NOT EXISTS (SELECT 1 FROM tbl_nilaimutu
                                                     WHERE f_kode = huruf AND f_aktif = 1)) THEN
        RETURN 'NILAI ' || coalesce(btrim(p_nilaihuruf), '') || ' TIDAK TERDAFTAR ATAU TIDAK AKTIF';
    END IF;
    -- The course before the student: the grade may be his first row of it.
    PERFORM fn_kuncimatakuliah(ARRAY[p_matakuliah_id::integer]);
    SELECT f_mahasiswa_id, f_progdi_id, f_kurikulum INTO s
    FROM tbl_mahasiswa WHERE f_mahasiswa_id = p_mahasiswa_id FOR UPDATE;
    IF NOT FOUND THEN
        RETURN 'MAHASISWA TIDAK DITEMUKAN';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM tbl_matakuliah WHERE f_matakuliah_id = p_matakuliah_id
                   AND f_progdi_id = s.f_progdi_id AND f_kurikulum = s.f_kurikulum) THEN
        RETURN 'MATAKULIAH TIDAK TERMASUK PROGRAM STUDI DAN KURIKULUM MAHASISWA';
    END IF;
    SELECT * INTO cur FROM tbl_transkrip
    WHERE f_mahasiswa_id = p_mahasiswa_id AND f_matakuliah_id = p_matakuliah_id FOR UPDATE;
    IF cur.f_transkrip_id IS NOT NULL AND cur.f_jenisnilai <> 3 AND coalesce(cur.f_nilaihuruf, '') <> '' THEN
        RETURN 'MATAKULIAH SUDAH MEMILIKI ' || fn_asalnilai(cur.f_jenisnilai) || ' ' || cur.f_nilaihuruf
               || ', NILAI PINDAHAN TIDAK DAPAT DISIMPAN';
    END IF;

    IF huruf = '' THEN
        DELETE FROM tbl_transkrip WHERE f_transkrip_id = cur.f_transkrip_id AND f_jenisnilai = 3;
        RETURN '';
    END IF;
    IF p_semester IS NULL OR p_semester NOT IN (1, 2) THEN
        RETURN 'SEMESTER MASUK MAHASISWA PINDAHAN HARUS 1 ATAU 2';
    END IF;
    IF NOT coalesce(fn_thakadsah(p_thakad), false) THEN
        RETURN 'TAHUN AKADEMIK ' || coalesce(p_thakad, '') || ' TIDAK SAH';
    END IF;
    IF p_perkuliahan IS NULL OR p_perkuliahan NOT BETWEEN 1 AND 3 THEN
        RETURN 'JENIS PERKULIAHAN HARUS 1, 2 ATAU 3';
    END IF;

    IF cur.f_transkrip_id IS NULL THEN
        INSERT INTO tbl_transkrip (f_mahasiswa_id, f_matakuliah_id, f_nilaihuruf, f_thakad, f_semester, f_perkuliahan,
                                   f_jenisnilai, f_username, f_komputer)
        VALUES (p_mahasiswa_id, p_matakuliah_id, huruf, p_thakad, p_semester, p_perkuliahan, 3, pengguna, komputer);
    ELSE
        -- The same grade again writes nothing: the audit keeps the first entry.
        UPDATE tbl_transkrip
        SET f_nilaihuruf = huruf, f_thakad = p_thakad, f_semester = p_semester, f_perkuliahan = p_perkuliahan,
            f_jenisnilai = 3, f_username = pengguna, f_komputer = komputer, f_tanggalupdate = now()
        WHERE f_transkrip_id = cur.f_transkrip_id
          AND (f_nilaihuruf, f_thakad, f_semester, f_perkuliahan, f_jenisnilai) IS DISTINCT FROM
              (huruf, p_thakad, p_semester::smallint, p_perkuliahan::smallint, 3::smallint);
    END IF;
    RETURN '';
END $$;

-- Replaces the student's rows of the work table with every course of his programme and
-- curriculum; answers their count (0 for an unknown student). Two calls for one student queue
-- on his row and give the same rows.
CREATE OR REPLACE FUNCTION fn_preparetranskrippindahanmahasiswa(p_mahasiswa_id bigint) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
    s record;
    n integer;
BEGIN
    SELECT f_mahasiswa_id, f_progdi_id, f_kurikulum INTO s
    FROM tbl_mahasiswa WHERE f_mahasiswa_id = p_mahasiswa_id FOR UPDATE;
    IF NOT FOUND THEN
        RETURN 0;
    END IF;
    DELETE FROM tbl_trankrip_pindahan_temporary WHERE f_mahasiswa_id = s.f_mahasiswa_id;
    INSERT INTO tbl_trankrip_pindahan_temporary (f_mahasiswa_id, f_matakuliah_id)
    SELECT s.f_mahasiswa_id, c.f_matakuliah_id
    FROM tbl_matakuliah c
    WHERE c.f_progdi_id = s.f_progdi_id AND c.f_kurikulum = s.f_kurikulum;
    GET DIAGNOSTICS n = ROW_COUNT;
    RETURN n;
END $$;
