-- Server rules of the per-period student status: writing and reading the flags of a period,
-- the status names, drop-out thresholds and study length, and the leave-without-notice posting.

-- ---- reads other subsystems share; made here only when their owner has not made them yet

DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_proc WHERE proname = 'fn_daftarkelasmhs') THEN
        -- The semester system of the student's class list; NULL without a class list.
        CREATE FUNCTION fn_daftarkelasmhs(p_mahasiswa_id bigint) RETURNS text
        LANGUAGE sql STABLE AS $f$
            SELECT k.f_jenisperkuliahan::text
            FROM tbl_mahasiswa m JOIN tbl_daftarkelas k ON k.f_daftarkelas_id = m.f_daftarkelas_id
            WHERE m.f_mahasiswa_id = p_mahasiswa_id
        $f$;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_proc WHERE proname = 'fn_periodeaktifmhs') THEN
        -- The student's active period: his programme's row for his class list, else the
        -- institution's row for the class list's semester system; no row when neither is set.
        CREATE FUNCTION fn_periodeaktifmhs(p_mahasiswa_id bigint)
        RETURNS TABLE (f_thakad text, f_semester integer, f_perkuliahan integer)
        LANGUAGE sql STABLE AS $f$
            SELECT p.thakad, p.semester, p.perkuliahan
            FROM tbl_mahasiswa m
            JOIN tbl_daftarkelas k ON k.f_daftarkelas_id = m.f_daftarkelas_id
            CROSS JOIN LATERAL (
                SELECT j.f_thakad::text AS thakad, j.f_semester::integer AS semester,
                       j.f_perkuliahan::integer AS perkuliahan, 1 AS rank
                FROM tbl_periodeaktifjurusan j
                WHERE j.f_progdi_id = m.f_progdi_id AND j.f_jenisperkuliahan = k.f_jenisperkuliahan
                  AND j.f_daftarkelas_id = m.f_daftarkelas_id
                UNION ALL
                SELECT a.f_thakad::text, a.f_semester::integer, a.f_perkuliahan::integer, 2
                FROM tbl_periodeaktif a
                WHERE a.f_jenisperkuliahan = k.f_jenisperkuliahan
                ORDER BY rank
                LIMIT 1) p
            WHERE m.f_mahasiswa_id = p_mahasiswa_id
        $f$;
    END IF;
    -- Stand-ins until course registration and transcripts exist: no KRS, no credits, the
    -- summary stored on the student record.
    IF NOT EXISTS (SELECT 1 FROM pg_proc WHERE proname = 'fn_isikrssemester') THEN
        CREATE FUNCTION fn_isikrssemester(p_mahasiswa_id bigint, p_thakad text, p_semester integer,
                                          p_perkuliahan integer) RETURNS integer
        LANGUAGE sql STABLE AS $f$ SELECT 0 $f$;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_proc WHERE proname = 'fn_skssemester') THEN
        CREATE FUNCTION fn_skssemester(p_mahasiswa_id bigint, p_thakad text, p_semester integer,
                                       p_perkuliahan integer) RETURNS integer
        LANGUAGE sql STABLE AS $f$ SELECT 0 $f$;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_proc WHERE proname = 'fn_matakuliahsemester') THEN
        CREATE FUNCTION fn_matakuliahsemester(p_mahasiswa_id bigint, p_thakad text, p_semester integer,
                                              p_perkuliahan integer) RETURNS text
        LANGUAGE sql STABLE AS $f$ SELECT ''::text $f$;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_proc WHERE proname = 'fn_skstempuhmhs') THEN
        CREATE FUNCTION fn_skstempuhmhs(p_mahasiswa_id bigint) RETURNS integer
        LANGUAGE sql STABLE AS $f$
            SELECT coalesce((SELECT f_skstempuh FROM tbl_mahasiswa WHERE f_mahasiswa_id = p_mahasiswa_id), 0)
        $f$;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_proc WHERE proname = 'fn_ipkmhs') THEN
        CREATE FUNCTION fn_ipkmhs(p_mahasiswa_id bigint) RETURNS text
        LANGUAGE sql STABLE AS $f$
            SELECT coalesce((SELECT f_ipk FROM tbl_mahasiswa WHERE f_mahasiswa_id = p_mahasiswa_id), '')::text
        $f$;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_proc WHERE proname = 'fn_bebanstudimhs') THEN
        CREATE FUNCTION fn_bebanstudimhs(p_mahasiswa_id bigint) RETURNS integer
        LANGUAGE sql STABLE AS $f$
            SELECT coalesce((SELECT f_bebanstudi::integer FROM tbl_mahasiswa WHERE f_mahasiswa_id = p_mahasiswa_id), 0)
        $f$;
    END IF;
END $$;

-- ---- writing a period's flag

-- Sets flag p_kode of the student's period to p_nilai (code 7: the academic status 0..7, the
-- others 0 or 1), creating or changing its row; the user and computer go into the audit
-- columns. Answers '' when written, else why not.
CREATE OR REPLACE FUNCTION fn_prosesstatusmahasiswa(p_mahasiswa_id bigint, p_kode integer, p_thakad text,
                                                    p_semester integer, p_perkuliahan integer, p_nilai integer,
                                                    p_username text, p_komputer text)
RETURNS text LANGUAGE plpgsql AS $$
DECLARE
    sistem text;
    pengguna text := fn_penggunaaktif(p_username);
    komputer text := fn_komputeraktif(p_komputer);
BEGIN
    PERFORM 1 FROM tbl_mahasiswa WHERE f_mahasiswa_id = p_mahasiswa_id FOR UPDATE;
    IF NOT FOUND THEN
        RETURN 'MAHASISWA TIDAK DITEMUKAN';
    END IF;
    IF p_kode IS NULL OR p_kode NOT BETWEEN 1 AND 8 THEN
        RETURN 'KODE STATUS ' || coalesce(p_kode::text, '') || ' TIDAK DIKENAL';
    END IF;
    IF p_nilai IS NULL OR (p_kode = 7 AND p_nilai NOT BETWEEN 0 AND 7) OR (p_kode <> 7 AND p_nilai NOT IN (0, 1)) THEN
        RETURN 'NILAI STATUS ' || coalesce(p_nilai::text, '') || ' TIDAK SAH UNTUK KODE ' || p_kode;
    END IF;
    sistem := fn_daftarkelasmhs(p_mahasiswa_id);
    IF NOT fn_thakadsah(p_thakad) OR p_perkuliahan IS NULL OR p_perkuliahan NOT BETWEEN 1 AND 3
       OR NOT EXISTS (SELECT 1 FROM tbl_detailjenisperkuliahan d
                      WHERE d.f_kode = p_semester AND d.f_kodejenis = coalesce(sistem, d.f_kodejenis)) THEN
        RETURN 'PERIODE ' || coalesce(p_thakad, '') || ' SEMESTER ' || coalesce(p_semester::text, '')
               || ' PERKULIAHAN ' || coalesce(p_perkuliahan::text, '') || ' TIDAK SAH';
    END IF;
    IF p_kode = 7 THEN
        INSERT INTO tbl_mahasiswahistori AS h (f_mahasiswa_id, f_thakad, f_semester, f_perkuliahan, f_registrasi,
                                               f_komputer, f_username, f_tanggalupdate)
        VALUES (p_mahasiswa_id, p_thakad, p_semester, p_perkuliahan, p_nilai, komputer, pengguna, now())
        ON CONFLICT (f_mahasiswa_id, f_thakad, f_semester, f_perkuliahan) DO UPDATE
        SET f_registrasi = EXCLUDED.f_registrasi, f_komputer = EXCLUDED.f_komputer,
            f_username = EXCLUDED.f_username, f_tanggalupdate = EXCLUDED.f_tanggalupdate
        WHERE h.f_registrasi IS DISTINCT FROM EXCLUDED.f_registrasi;
    ELSE
        INSERT INTO tbl_statusmahasiswaperiode AS s (f_mahasiswa_id, f_thakad, f_semester, f_perkuliahan, f_kode,
                                                     f_nilai, f_komputer, f_username, f_tanggalupdate)
        VALUES (p_mahasiswa_id, p_thakad, p_semester, p_perkuliahan, p_kode, p_nilai, komputer, pengguna, now())
        ON CONFLICT (f_mahasiswa_id, f_thakad, f_semester, f_perkuliahan, f_kode) DO UPDATE
        SET f_nilai = EXCLUDED.f_nilai, f_komputer = EXCLUDED.f_komputer,
            f_username = EXCLUDED.f_username, f_tanggalupdate = EXCLUDED.f_tanggalupdate
        WHERE s.f_nilai IS DISTINCT FROM EXCLUDED.f_nilai;
    END IF;
    RETURN '';
END $$;

-- The screens' form: the audit columns name the database user and the client's address.
CREATE OR REPLACE FUNCTION fn_prosesstatusmahasiswa(p_mahasiswa_id bigint, p_kode integer, p_thakad text,
                                                    p_semester integer, p_perkuliahan integer, p_nilai integer)
RETURNS text LANGUAGE sql AS $$
    SELECT fn_prosesstatusmahasiswa(p_mahasiswa_id, p_kode, p_thakad, p_semester, p_perkuliahan, p_nilai,
                                    NULL::text, NULL::text)
$$;

-- Drop-out of one student for a regular period: status 5 only, and only while the student is
-- neither graduated, withdrawn, dropped out nor deceased. Answers '' when written.
CREATE OR REPLACE FUNCTION fn_statusaktifmhs(p_mahasiswa_id bigint, p_thakad text, p_semester integer,
                                             p_status integer, p_username text, p_komputer text)
RETURNS text LANGUAGE plpgsql VOLATILE AS $$
DECLARE
    sekarang smallint;
BEGIN
    IF p_status IS DISTINCT FROM 5 THEN
        RETURN 'HANYA STATUS 5-DO YANG DAPAT DIPROSES';
    END IF;
    SELECT f_statusaktif INTO sekarang FROM tbl_mahasiswa WHERE f_mahasiswa_id = p_mahasiswa_id FOR UPDATE;
    IF NOT FOUND THEN
        RETURN 'MAHASISWA TIDAK DITEMUKAN';
    END IF;
    IF sekarang >= 3 THEN
        RETURN 'MAHASISWA BERSTATUS ' || upper(fn_statusaktifmhs(sekarang::integer)) || ', TIDAK DAPAT DI-DO';
    END IF;
    RETURN fn_prosesstatusmahasiswa(p_mahasiswa_id, 7, p_thakad, p_semester, 1, 5, p_username, p_komputer);
END $$;

-- ---- reading a period's flag

-- A flag of the student's period as a number: 0/1, for code 7 the academic status (6, not
-- registered, when the period has no row). PL/pgSQL: lists call these once per student and
-- column, and its plans stay with the session.
CREATE OR REPLACE FUNCTION fn_statusmahasiswa_kode(p_mahasiswa_id bigint, p_kode integer, p_thakad text,
                                                   p_semester integer, p_perkuliahan integer)
RETURNS integer LANGUAGE plpgsql STABLE AS $$
DECLARE
    n integer;
BEGIN
    IF p_kode = 7 THEN
        SELECT h.f_registrasi INTO n FROM tbl_mahasiswahistori h
        WHERE h.f_mahasiswa_id = p_mahasiswa_id AND h.f_thakad = p_thakad
          AND h.f_semester = p_semester AND h.f_perkuliahan = p_perkuliahan;
        RETURN coalesce(n, 6);
    END IF;
    SELECT s.f_nilai INTO n FROM tbl_statusmahasiswaperiode s
    WHERE s.f_mahasiswa_id = p_mahasiswa_id AND s.f_thakad = p_thakad
      AND s.f_semester = p_semester AND s.f_perkuliahan = p_perkuliahan AND s.f_kode = p_kode;
    RETURN coalesce(n, 0);
END $$;

-- The words the screens show for a flag's number; lists of many students use it inline.
CREATE OR REPLACE FUNCTION fn_statusmahasiswa_teks(p_kode integer, p_nilai integer) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE
        WHEN p_kode = 7 THEN fn_statusaktifmhs(p_nilai)
        WHEN p_kode IN (6, 8) THEN CASE WHEN p_nilai = 1 THEN 'AKTIF' ELSE 'TIDAK AKTIF' END
        WHEN p_kode IN (1, 4, 5) THEN CASE WHEN p_nilai = 1 THEN 'Sudah DiCetak' ELSE 'Belum DiCetak' END
        WHEN p_kode IN (2, 3) THEN CASE WHEN p_nilai = 1 THEN 'Sudah DiSahkan' ELSE 'Belum DiSahkan' END
        ELSE ''
    END
$$;

-- The same as the screens show it.
CREATE OR REPLACE FUNCTION fn_statusmahasiswa(p_mahasiswa_id bigint, p_kode integer, p_thakad text,
                                              p_semester integer, p_perkuliahan integer)
RETURNS text LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN fn_statusmahasiswa_teks(p_kode, fn_statusmahasiswa_kode(p_mahasiswa_id, p_kode, p_thakad, p_semester,
                                                                     p_perkuliahan));
END $$;

-- ---- drop-out thresholds and study length

-- The programme's drop-out GPA as 'd.dd' (2.00 when not set), comparable with f_ipk as text.
CREATE OR REPLACE FUNCTION fn_ipdo(p_progdi_id bigint) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT to_char(coalesce((SELECT nullif(f_ipdo, 0) FROM tbl_progdi WHERE f_progdi_id = p_progdi_id), 2.00),
                   'FM0.00')
$$;

-- The programme's study limit in regular periods (14 when not set).
CREATE OR REPLACE FUNCTION fn_masastudi(p_progdi_id bigint) RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT nullif(f_masastudimaks, 0)::integer FROM tbl_progdi WHERE f_progdi_id = p_progdi_id), 14)
$$;

-- Leave periods (status 2) of the student up to the given period.
CREATE OR REPLACE FUNCTION fn_jumlahcutimhs(p_thakad text, p_semester integer, p_mahasiswa_id bigint)
RETURNS integer LANGUAGE sql STABLE AS $$
    SELECT count(*)::integer FROM tbl_mahasiswahistori h
    WHERE h.f_mahasiswa_id = p_mahasiswa_id AND h.f_registrasi = 2 AND h.f_perkuliahan = 1
      AND (h.f_thakad < p_thakad OR (h.f_thakad = p_thakad AND h.f_semester <= p_semester))
$$;

-- The student's study length at the given period: the regular periods of his semester system
-- from his entry period up to it, leave periods not counted. Entry is his intake year and
-- entry semester; without an intake year, his first history row.
CREATE OR REPLACE FUNCTION fn_masastudimhs(p_thakad text, p_semester integer, p_mahasiswa_id bigint)
RETURNS integer LANGUAGE plpgsql STABLE AS $$
DECLARE
    m record;
    per_tahun integer;
    tahun_masuk integer;
    semester_masuk integer;
    jumlah integer;
BEGIN
    IF NOT fn_thakadsah(p_thakad) OR p_semester IS NULL THEN
        RETURN 0;
    END IF;
    SELECT f_angkatan, f_semestermasuk INTO m FROM tbl_mahasiswa WHERE f_mahasiswa_id = p_mahasiswa_id;
    IF NOT FOUND THEN
        RETURN 0;
    END IF;
    SELECT count(*) INTO per_tahun FROM tbl_detailjenisperkuliahan
    WHERE f_kodejenis = coalesce(fn_daftarkelasmhs(p_mahasiswa_id), 'A');
    per_tahun := greatest(per_tahun, 1);
    IF m.f_angkatan > 0 THEN
        tahun_masuk := m.f_angkatan;
        semester_masuk := greatest(m.f_semestermasuk, 1);
    ELSE
        SELECT substr(h.f_thakad, 1, 4)::integer, h.f_semester INTO tahun_masuk, semester_masuk
        FROM tbl_mahasiswahistori h WHERE h.f_mahasiswa_id = p_mahasiswa_id
        ORDER BY h.f_thakad, h.f_semester LIMIT 1;
        IF tahun_masuk IS NULL THEN
            RETURN 0;
        END IF;
    END IF;
    jumlah := (substr(p_thakad, 1, 4)::integer - tahun_masuk) * per_tahun + (p_semester - semester_masuk) + 1;
    IF jumlah <= 0 THEN
        RETURN 0;
    END IF;
    RETURN greatest(jumlah - (SELECT count(*)::integer FROM tbl_mahasiswahistori h
                              WHERE h.f_mahasiswa_id = p_mahasiswa_id AND h.f_registrasi = 2
                                AND h.f_perkuliahan = 1
                                AND (h.f_thakad > (tahun_masuk || '/' || tahun_masuk + 1)
                                     OR (h.f_thakad = (tahun_masuk || '/' || tahun_masuk + 1)
                                         AND h.f_semester >= semester_masuk))
                                AND (h.f_thakad < p_thakad
                                     OR (h.f_thakad = p_thakad AND h.f_semester <= p_semester))), 0);
END $$;

-- ---- leave without notice

-- Every active student without KRS in his active period, whose status there is not yet set or
-- active, gets the status 0 (there is no code of its own for leave without notice) for that
-- period. Leave and every other status stay. A second run finds nobody. Answers the count.
CREATE OR REPLACE FUNCTION fn_prosescutitidaklapor() RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
    r record;
    jumlah integer := 0;
BEGIN
    FOR r IN
        SELECT m.f_mahasiswa_id, p.f_thakad, p.f_semester, p.f_perkuliahan
        FROM tbl_mahasiswa m
        CROSS JOIN LATERAL fn_periodeaktifmhs(m.f_mahasiswa_id) p
        WHERE m.f_statusaktif = 1
        ORDER BY m.f_mahasiswa_id
        FOR UPDATE OF m
    LOOP
        CONTINUE WHEN fn_isikrssemester(r.f_mahasiswa_id, r.f_thakad, r.f_semester, r.f_perkuliahan) > 0;
        CONTINUE WHEN EXISTS (SELECT 1 FROM tbl_mahasiswahistori h
                              WHERE h.f_mahasiswa_id = r.f_mahasiswa_id AND h.f_thakad = r.f_thakad
                                AND h.f_semester = r.f_semester AND h.f_perkuliahan = r.f_perkuliahan
                                AND h.f_registrasi <> 1);
        IF fn_prosesstatusmahasiswa(r.f_mahasiswa_id, 7, r.f_thakad, r.f_semester, r.f_perkuliahan, 0) = '' THEN
            jumlah := jumlah + 1;
        END IF;
    END LOOP;
    RETURN jumlah;
END $$;
