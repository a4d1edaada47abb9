-- Class schedules: display texts of meetings and lecturers, participant counts, creating,
-- changing and deleting a schedule, and the views that call these.

-- The specialisation codes of a course, in code order joined by ",", or '0' when it belongs to
-- none (common to all). The course screens own it; it is made here only while they have not.
DO $do$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_proc WHERE proname = 'fn_kodeminatmk') THEN
        EXECUTE $f$
CREATE FUNCTION fn_kodeminatmk(p_matakuliah_id integer) RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE
    r text;
BEGIN
    IF to_regclass('tbl_matakuliahpeminatan') IS NULL THEN
        RETURN '0';
    END IF;
    EXECUTE 'SELECT string_agg(p.f_kodeminat, '','' ORDER BY p.f_kodeminat)
               FROM tbl_matakuliahpeminatan mp JOIN tbl_peminatan p ON p.f_peminatan_id = mp.f_peminatan_id
              WHERE mp.f_matakuliah_id = $1'
        INTO r USING p_matakuliah_id;
    RETURN coalesce(r, '0');
END $$;
$f$;
    END IF;
END $do$;

-- The schedule whose meetings and lecturers a schedule shows: a joint member shows its host's.
CREATE OR REPLACE FUNCTION fn_jadwalinduk(p_jadwal_id bigint) RETURNS bigint
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT coalesce(f_jadwalgabungan_id, f_jadwal_id) FROM tbl_jadwal WHERE f_jadwal_id = p_jadwal_id),
                    p_jadwal_id)
$$;

-- Meetings with their day names and room codes.
CREATE VIEW v_jadwalpertemuan AS
SELECT m.f_jadwalpertemuan_id, m.f_jadwal_id, m.f_hari, chari(m.f_hari::integer) AS hari, m.f_jammulai,
       m.f_jamselesai, m.f_ruang_id, r.f_koderuang
FROM tbl_jadwalpertemuan m
LEFT JOIN tbl_ruang r ON r.f_ruang_id = m.f_ruang_id;

-- One line per weekly meeting, by day and start: "Senin 08:00-09:40 R.101" (no room: no code).
CREATE OR REPLACE FUNCTION fn_jadwalpertemuan(p_jadwal_id bigint) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce(string_agg(concat_ws(' ', hari, to_char(f_jammulai, 'HH24:MI') || '-' || to_char(f_jamselesai, 'HH24:MI'),
                                         f_koderuang),
                               E'\n' ORDER BY f_hari, f_jammulai), '')
    FROM v_jadwalpertemuan WHERE f_jadwal_id = fn_jadwalinduk(p_jadwal_id)
$$;

CREATE OR REPLACE FUNCTION fn_jadwalpertemuan_jam(p_jadwal_id bigint) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce(string_agg(to_char(f_jammulai, 'HH24:MI') || '-' || to_char(f_jamselesai, 'HH24:MI'),
                               E'\n' ORDER BY f_hari, f_jammulai), '')
    FROM tbl_jadwalpertemuan WHERE f_jadwal_id = fn_jadwalinduk(p_jadwal_id)
$$;

CREATE OR REPLACE FUNCTION fn_jadwalpertemuan_hari(p_jadwal_id bigint) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce(string_agg(chari(f_hari::integer), E'\n' ORDER BY f_hari, f_jammulai), '')
    FROM tbl_jadwalpertemuan WHERE f_jadwal_id = fn_jadwalinduk(p_jadwal_id)
$$;

CREATE OR REPLACE FUNCTION fn_jadwalpertemuan_ruang(p_jadwal_id bigint) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce(string_agg(coalesce(f_koderuang, ''), E'\n' ORDER BY f_hari, f_jammulai), '')
    FROM v_jadwalpertemuan WHERE f_jadwal_id = fn_jadwalinduk(p_jadwal_id)
$$;

CREATE OR REPLACE FUNCTION fn_jadwalpertemuan_jam_satu(p_jadwal_id bigint) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT to_char(f_jammulai, 'HH24:MI') || '-' || to_char(f_jamselesai, 'HH24:MI')
                     FROM tbl_jadwalpertemuan WHERE f_jadwal_id = fn_jadwalinduk(p_jadwal_id)
                     ORDER BY f_hari, f_jammulai LIMIT 1), '')
$$;

CREATE OR REPLACE FUNCTION fn_jadwalpertemuan_hari_satu(p_jadwal_id bigint) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT chari(f_hari::integer) FROM tbl_jadwalpertemuan
                     WHERE f_jadwal_id = fn_jadwalinduk(p_jadwal_id)
                     ORDER BY f_hari, f_jammulai LIMIT 1), '')
$$;

-- Lecturers by order, one name a line; '' when none.
CREATE OR REPLACE FUNCTION fn_dosenjadwal(p_jadwal_id bigint) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce(string_agg(p.f_nama, E'\n' ORDER BY d.f_urutandosen, d.f_jadwaldosen_id), '')
    FROM tbl_jadwaldosen d JOIN tbl_pegawai p ON p.f_pegawai_id = d.f_pegawai_id
    WHERE d.f_jadwal_id = fn_jadwalinduk(p_jadwal_id)
$$;

-- The n-th lecturer in order (1 = the first); '' when there is none.
CREATE OR REPLACE FUNCTION fn_dosenjadwal(p_jadwal_id bigint, p_ke integer) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT p.f_nama FROM tbl_jadwaldosen d JOIN tbl_pegawai p ON p.f_pegawai_id = d.f_pegawai_id
                     WHERE d.f_jadwal_id = fn_jadwalinduk(p_jadwal_id)
                     ORDER BY d.f_urutandosen, d.f_jadwaldosen_id OFFSET greatest(p_ke, 1) - 1 LIMIT 1), '')
$$;

-- As fn_dosenjadwal, but '0' when the schedule has no lecturer yet (the lists paint it red).
CREATE OR REPLACE FUNCTION fn_dosenjadwalnama(p_jadwal_id bigint) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN t = '' THEN '0' ELSE t END FROM (SELECT fn_dosenjadwal(p_jadwal_id) AS t) s
$$;

-- The main lecturer (order 1); '' when none.
CREATE OR REPLACE FUNCTION fn_dosenjadwalnama_satu(p_jadwal_id bigint) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT p.f_nama FROM tbl_jadwaldosen d JOIN tbl_pegawai p ON p.f_pegawai_id = d.f_pegawai_id
                     WHERE d.f_jadwal_id = fn_jadwalinduk(p_jadwal_id) AND d.f_urutandosen = 1
                     ORDER BY d.f_jadwaldosen_id LIMIT 1), '')
$$;

-- A host lists its members' programmes and courses; a member names its host.
CREATE OR REPLACE FUNCTION fn_jadwalgabungan(p_jadwal_id bigint) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce(
        (SELECT 'MPK ' || m.f_kodemk || ' KELAS ' || h.f_kelas
           FROM tbl_jadwal j JOIN tbl_jadwal h ON h.f_jadwal_id = j.f_jadwalgabungan_id
           JOIN tbl_matakuliah m ON m.f_matakuliah_id = h.f_matakuliah_id
          WHERE j.f_jadwal_id = p_jadwal_id),
        (SELECT string_agg(p.f_kodeprogdi || ' - ' || m.f_kodemk, E'\n' ORDER BY p.f_urutanprogdi, m.f_kodemk)
           FROM tbl_jadwal j JOIN tbl_progdi p ON p.f_progdi_id = j.f_progdi_id
           JOIN tbl_matakuliah m ON m.f_matakuliah_id = j.f_matakuliah_id
          WHERE j.f_jadwalgabungan_id = p_jadwal_id),
        '')
$$;

-- The schedule's own registrations. The one place that counts KRS rows: until the KRS table
-- exists there are none.
CREATE OR REPLACE FUNCTION fn_pesertajadwalreal(p_jadwal_id bigint) RETURNS integer
LANGUAGE plpgsql STABLE AS $$
DECLARE
    n integer;
BEGIN
    IF to_regclass('tbl_krs') IS NULL THEN
        RETURN 0;
    END IF;
    EXECUTE 'SELECT count(*) FROM tbl_krs WHERE f_jadwal_id = $1' INTO n USING p_jadwal_id;
    RETURN n;
END $$;

-- Own registrations plus those of the joint members hanging on it.
CREATE OR REPLACE FUNCTION fn_pesertajadwal(p_jadwal_id bigint) RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT fn_pesertajadwalreal(p_jadwal_id)
         + coalesce((SELECT sum(fn_pesertajadwalreal(f_jadwal_id))::integer FROM tbl_jadwal
                     WHERE f_jadwalgabungan_id = p_jadwal_id), 0)
$$;

-- Counts are computed live, so nothing is stored; the answer is the number of schedules.
CREATE OR REPLACE FUNCTION fn_updatepesertamatakuliah(p_thakad text, p_semester integer, p_perkuliahan integer,
                                                      p_progdi_id integer) RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT count(*)::integer FROM tbl_jadwal
    WHERE f_thakad = p_thakad AND f_semester = p_semester AND f_perkuliahan = p_perkuliahan
      AND f_progdi_id = p_progdi_id
$$;

-- Creates a schedule (id 0) or changes one; '1' when afterwards the schedule stands as asked
-- (created, changed or already there), else why not. A repeated call changes nothing.
CREATE OR REPLACE FUNCTION fn_prosesjadwal(p_jadwal_id bigint, p_progdi_id bigint, p_matakuliah_id integer,
                                           p_thakad text, p_semester integer, p_perkuliahan integer,
                                           p_kelas text, p_daftarkelas_id integer, p_username text,
                                           p_komputer text) RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    kelas text := upper(btrim(coalesce(p_kelas, '')));
    mk record;
    cur record;
    sistem text;
    other bigint;
BEGIN
    SELECT f_progdi_id, f_statusaktif, f_kodemk INTO mk FROM tbl_matakuliah WHERE f_matakuliah_id = p_matakuliah_id;
    IF NOT FOUND OR mk.f_progdi_id IS DISTINCT FROM p_progdi_id::integer THEN
        RETURN 'MATAKULIAH TIDAK TERDAFTAR PADA PROGRAM STUDI INI';
    END IF;
    IF mk.f_statusaktif IS DISTINCT FROM 1 THEN
        RETURN 'MATAKULIAH ' || mk.f_kodemk || ' TIDAK AKTIF';
    END IF;
    IF kelas = '' THEN
        RETURN 'KELAS TIDAK BOLEH KOSONG';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM tbl_kelas WHERE f_kode = kelas AND f_aktif) THEN
        RETURN 'KELAS ' || kelas || ' TIDAK AKTIF';
    END IF;
    SELECT f_jenisperkuliahan INTO sistem FROM tbl_daftarkelas WHERE f_daftarkelas_id = p_daftarkelas_id;
    IF NOT FOUND THEN
        RETURN 'DAFTAR KELAS TIDAK DITEMUKAN';
    END IF;
    IF coalesce(p_thakad, '') !~ '^[0-9]{4}/[0-9]{4}$'
       OR split_part(p_thakad, '/', 2)::integer <> split_part(p_thakad, '/', 1)::integer + 1
       OR p_perkuliahan IS NULL OR p_perkuliahan NOT BETWEEN 1 AND 3
       OR NOT EXISTS (SELECT 1 FROM tbl_detailjenisperkuliahan
                      WHERE f_kodejenis = sistem AND f_kode::integer = p_semester) THEN
        RETURN 'PERIODE TIDAK VALID';
    END IF;

    -- The schedule the key names, if any.
    SELECT f_jadwal_id INTO other FROM tbl_jadwal
    WHERE f_progdi_id = p_progdi_id AND f_daftarkelas_id = p_daftarkelas_id AND f_thakad = p_thakad
      AND f_semester = p_semester AND f_perkuliahan = p_perkuliahan
      AND f_matakuliah_id = p_matakuliah_id AND f_kelas = kelas;

    IF coalesce(p_jadwal_id, 0) = 0 THEN
        IF other IS NOT NULL THEN
            RETURN '1';
        END IF;
        INSERT INTO tbl_jadwal (f_matakuliah_id, f_progdi_id, f_daftarkelas_id, f_thakad, f_semester, f_perkuliahan,
                                f_kelas, f_username, f_komputer, f_tanggalupdate)
        VALUES (p_matakuliah_id, p_progdi_id, p_daftarkelas_id, p_thakad, p_semester, p_perkuliahan, kelas,
                fn_penggunaaktif(p_username), fn_komputeraktif(p_komputer), now())
        ON CONFLICT DO NOTHING;
        RETURN '1';
    END IF;

    SELECT * INTO cur FROM tbl_jadwal WHERE f_jadwal_id = p_jadwal_id FOR UPDATE;
    IF NOT FOUND THEN
        RETURN 'JADWAL TIDAK DITEMUKAN';
    END IF;
    IF other = p_jadwal_id THEN
        RETURN '1';  -- already as asked
    END IF;
    IF other IS NOT NULL THEN
        RETURN 'JADWAL ' || mk.f_kodemk || ' KELAS ' || kelas || ' SUDAH ADA';
    END IF;
    IF cur.f_jadwalgabungan_id IS NOT NULL THEN
        RETURN 'JADWAL GABUNGAN / MPK TIDAK BOLEH DIEDIT';
    END IF;
    IF (cur.f_matakuliah_id <> p_matakuliah_id OR cur.f_kelas <> kelas)
       AND EXISTS (SELECT 1 FROM tbl_jadwal WHERE f_jadwalgabungan_id = p_jadwal_id) THEN
        RETURN 'JADWAL MEMILIKI ANGGOTA GABUNGAN, MATAKULIAH DAN KELAS TIDAK BOLEH DIUBAH';
    END IF;
    UPDATE tbl_jadwal
       SET f_matakuliah_id = p_matakuliah_id, f_progdi_id = p_progdi_id, f_daftarkelas_id = p_daftarkelas_id,
           f_thakad = p_thakad, f_semester = p_semester, f_perkuliahan = p_perkuliahan, f_kelas = kelas,
           f_username = fn_penggunaaktif(p_username),
           f_komputer = fn_komputeraktif(p_komputer), f_tanggalupdate = now()
     WHERE f_jadwal_id = p_jadwal_id;
    RETURN '1';
END $$;

-- Deletes a schedule with its meetings and lecturers; '' when it is gone, else why not (a
-- schedule with recorded lecturer attendance stays; an unknown one is said to be unknown).
CREATE OR REPLACE FUNCTION fn_hapusjadwal(p_jadwal_id bigint) RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    cur record;
BEGIN
    SELECT * INTO cur FROM tbl_jadwal WHERE f_jadwal_id = p_jadwal_id FOR UPDATE;
    IF NOT FOUND THEN
        RETURN 'JADWAL TIDAK DITEMUKAN';
    END IF;
    IF fn_pesertajadwal(p_jadwal_id) > 0 THEN
        RETURN 'JADWAL TELAH DIAMBIL, DATA TIDAK DAPAT DIHAPUS';
    END IF;
    IF EXISTS (SELECT 1 FROM tbl_jadwal WHERE f_jadwalgabungan_id = p_jadwal_id) THEN
        RETURN 'JADWAL MASIH MEMILIKI JADWAL GABUNGAN, DATA TIDAK DAPAT DIHAPUS';
    END IF;
    IF EXISTS (SELECT 1 FROM tbl_absendosen WHERE f_jadwal_id = p_jadwal_id) THEN
        RETURN 'JADWAL TELAH MEMILIKI PRESENSI PERKULIAHAN, DATA TIDAK DAPAT DIHAPUS';
    END IF;
    DELETE FROM tbl_jadwalpertemuan WHERE f_jadwal_id = p_jadwal_id;
    DELETE FROM tbl_jadwaldosen WHERE f_jadwal_id = p_jadwal_id;
    DELETE FROM tbl_jadwal WHERE f_jadwal_id = p_jadwal_id;
    RETURN '';
END $$;

CREATE VIEW v_jadwal AS
SELECT j.f_jadwal_id, j.f_matakuliah_id, j.f_progdi_id, j.f_daftarkelas_id, j.f_thakad, j.f_semester,
       j.f_perkuliahan, j.f_kelas, j.f_kapasitas, j.f_jadwalgabungan_id, j.f_status_uas_otomatis,
       j.f_username, j.f_komputer, j.f_tanggalupdate,
       m.f_kodemk, m.f_namamk, m.f_sks, m.f_kurikulum, m.f_semester AS f_mksemester,
       coalesce(m.f_tarifmatakuliah, 0) AS f_tarif, m.f_statusaktif,
       fn_pesertajadwal(j.f_jadwal_id) AS peserta
FROM tbl_jadwal j
JOIN tbl_matakuliah m ON m.f_matakuliah_id = j.f_matakuliah_id;

CREATE VIEW v_jadwaldosen AS
SELECT d.f_jadwaldosen_id, d.f_jadwal_id, d.f_pegawai_id AS f_dosen_id, p.f_nip, p.f_nama,
       coalesce(g.f_namaprogdi, '') AS f_namaprogdi, d.f_urutandosen
FROM tbl_jadwaldosen d
JOIN tbl_pegawai p ON p.f_pegawai_id = d.f_pegawai_id
LEFT JOIN tbl_progdi g ON g.f_progdi_id = p.f_progdi_id;
