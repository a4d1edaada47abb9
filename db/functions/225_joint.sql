-- Joint schedules (members of a programme-0 host), the participants of a schedule, room clashes
-- of weekly meetings, free rooms, and the special tariffs per schedule and cohort.

-- ---- names

CREATE OR REPLACE FUNCTION fn_kodeprogdi(p_progdi_id bigint) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT f_kodeprogdi FROM tbl_progdi WHERE f_progdi_id = p_progdi_id), '')
$$;

-- The faculty of a programme; NULL for the joint programme 0 (it belongs to none), so a
-- room list filtered by it stays empty.
CREATE OR REPLACE FUNCTION fn_idfakultasbyidprogdi(p_progdi_id bigint) RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT f_fakultas_id FROM tbl_progdi WHERE f_progdi_id = p_progdi_id
$$;

-- ---- participants

-- One row per KRS row with the student and the marks; f_jadwalgabungan_id is the host of the
-- row's schedule (NULL when the schedule is no joint member).
CREATE OR REPLACE VIEW v_pesertajadwal AS
SELECT k.f_krs_id, k.f_jadwal_id, j.f_jadwalgabungan_id, k.f_mahasiswa_id, s.f_npm, s.f_nama, s.f_angkatan,
       s.f_progdi_id, k.f_matakuliah_id, k.f_thakad, k.f_semester, k.f_perkuliahan,
       k.f_nilaiabsen, k.f_nilaitugas, k.f_nilaiuts, k.f_nilaiuas, k.f_totalnilai, k.f_nilaihuruf,
       k.f_username, k.f_komputer, k.f_tanggalupdate
FROM tbl_krs k
JOIN tbl_jadwal j ON j.f_jadwal_id = k.f_jadwal_id
JOIN tbl_mahasiswa s ON s.f_mahasiswa_id = k.f_mahasiswa_id;

-- ---- joint members

-- Hangs the schedule of an identical course on a joint host: made in the course's programme
-- with the host's class list, period and letter, or an existing schedule of that key linked
-- when it is nobody's member and has no meetings or lecturers of its own. '' when the member
-- stands (a repeated call finds it and answers '' again), else why not.
CREATE OR REPLACE FUNCTION fn_inputjadwalgabungan(p_jadwal_id bigint, p_matakuliah_id bigint, p_username text,
                                                  p_komputer text) RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    host record;
    hostmk record;
    mk record;
    cur record;
    label text;
    made bigint;
BEGIN
    SELECT * INTO host FROM tbl_jadwal WHERE f_jadwal_id = p_jadwal_id FOR UPDATE;
    IF NOT FOUND THEN
        RETURN 'JADWAL TIDAK DITEMUKAN';
    END IF;
    IF host.f_progdi_id <> 0 OR host.f_jadwalgabungan_id IS NOT NULL THEN
        RETURN 'JADWAL BUKAN JADWAL GABUNGAN FAKULTAS / MPK';
    END IF;
    SELECT f_kodemk, f_namamk INTO hostmk FROM tbl_matakuliah WHERE f_matakuliah_id = host.f_matakuliah_id;
    SELECT f_matakuliah_id, f_kodemk, f_namamk, f_progdi_id, f_statusaktif INTO mk
    FROM tbl_matakuliah WHERE f_matakuliah_id = p_matakuliah_id;
    IF NOT FOUND THEN
        RETURN 'MATAKULIAH TIDAK DITEMUKAN';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM tbl_matakuliahidentik
                   WHERE f_matakuliah_id = host.f_matakuliah_id AND f_matakuliah_id_identik = p_matakuliah_id) THEN
        RETURN 'MATAKULIAH ' || mk.f_kodemk || ' TIDAK IDENTIK DENGAN ' || hostmk.f_kodemk;
    END IF;
    IF mk.f_progdi_id = 0 THEN
        RETURN 'MATAKULIAH ' || mk.f_kodemk || ' ADALAH MATAKULIAH GABUNGAN';
    END IF;
    label := mk.f_kodemk || ' KELAS ' || host.f_kelas || ' ' || fn_kodeprogdi(mk.f_progdi_id);

    SELECT * INTO cur FROM tbl_jadwal
    WHERE f_progdi_id = mk.f_progdi_id AND f_daftarkelas_id = host.f_daftarkelas_id AND f_thakad = host.f_thakad
      AND f_semester = host.f_semester AND f_perkuliahan = host.f_perkuliahan
      AND f_matakuliah_id = p_matakuliah_id AND f_kelas = host.f_kelas
    FOR UPDATE;
    IF FOUND THEN
        IF cur.f_jadwalgabungan_id = p_jadwal_id THEN
            RETURN '';  -- already this host's member
        END IF;
        IF cur.f_jadwalgabungan_id IS NOT NULL THEN
            RETURN 'JADWAL ' || label || ' SUDAH MENJADI ANGGOTA JADWAL GABUNGAN LAIN';
        END IF;
        IF EXISTS (SELECT 1 FROM tbl_jadwal WHERE f_jadwalgabungan_id = cur.f_jadwal_id) THEN
            RETURN 'JADWAL ' || label || ' MEMILIKI ANGGOTA GABUNGAN SENDIRI';
        END IF;
        IF EXISTS (SELECT 1 FROM tbl_jadwalpertemuan WHERE f_jadwal_id = cur.f_jadwal_id) THEN
            RETURN 'JADWAL ' || label || ' SUDAH MEMILIKI PERTEMUAN SENDIRI';
        END IF;
        IF EXISTS (SELECT 1 FROM tbl_jadwaldosen WHERE f_jadwal_id = cur.f_jadwal_id) THEN
            RETURN 'JADWAL ' || label || ' SUDAH MEMILIKI DOSEN SENDIRI';
        END IF;
        UPDATE tbl_jadwal
           SET f_jadwalgabungan_id = p_jadwal_id,
               f_username = fn_penggunaaktif(p_username),
               f_komputer = fn_komputeraktif(p_komputer), f_tanggalupdate = now()
         WHERE f_jadwal_id = cur.f_jadwal_id;
        RETURN '';
    END IF;

    IF mk.f_statusaktif IS DISTINCT FROM 1 THEN
        RETURN 'MATAKULIAH ' || mk.f_kodemk || ' TIDAK AKTIF';
    END IF;
    INSERT INTO tbl_jadwal (f_matakuliah_id, f_progdi_id, f_daftarkelas_id, f_thakad, f_semester, f_perkuliahan,
                            f_kelas, f_jadwalgabungan_id, f_username, f_komputer, f_tanggalupdate)
    VALUES (p_matakuliah_id, mk.f_progdi_id, host.f_daftarkelas_id, host.f_thakad, host.f_semester,
            host.f_perkuliahan, host.f_kelas, p_jadwal_id, fn_penggunaaktif(p_username),
            fn_komputeraktif(p_komputer), now())
    ON CONFLICT DO NOTHING
    RETURNING f_jadwal_id INTO made;
    IF made IS NULL THEN
        RETURN 'JADWAL ' || label || ' SEDANG DIBUAT DI TEMPAT LAIN, ULANGI';  -- a parallel insert won
    END IF;
    RETURN '';
END $$;

-- ---- meeting times and rooms

-- A time of day typed as "HH:MM" (blanks around allowed); NULL when it is not one.
CREATE OR REPLACE FUNCTION fn_jamteks(p text) RETURNS time
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN btrim(coalesce(p, '')) ~ '^([01]?[0-9]|2[0-3]):[0-5][0-9]$' THEN btrim(p)::time END
$$;

-- Why a meeting's day and times cannot be read; '' when they can.
CREATE OR REPLACE FUNCTION fn_cekjampertemuan(p_jammulai text, p_jamselesai text, p_hari integer) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE
        WHEN fn_jamteks(p_jammulai) IS NULL THEN 'JAM MULAI "' || coalesce(p_jammulai, '') || '" TIDAK VALID'
        WHEN fn_jamteks(p_jamselesai) IS NULL THEN 'JAM SELESAI "' || coalesce(p_jamselesai, '') || '" TIDAK VALID'
        WHEN fn_jamteks(p_jammulai) >= fn_jamteks(p_jamselesai) THEN 'JAM MULAI HARUS SEBELUM JAM SELESAI'
        WHEN p_hari IS NULL OR p_hari NOT BETWEEN 1 AND 7 THEN 'HARI TIDAK VALID'
        ELSE '' END
$$;

-- Whether a room is free for a meeting of a schedule: '1' when no meeting of another schedule
-- of the same period uses the room on that day at an overlapping time (a class may start when
-- the previous one ends), else the clash in one line. Meetings of the schedule itself never
-- clash with it.
CREATE OR REPLACE FUNCTION fn_cekjadwalbentrok(p_jadwal_id bigint, p_jammulai text, p_jamselesai text,
                                               p_hari integer, p_ruang text) RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE
    alasan text := fn_cekjampertemuan(p_jammulai, p_jamselesai, p_hari);
    mulai time := fn_jamteks(p_jammulai);
    selesai time := fn_jamteks(p_jamselesai);
    j record;
    ruang record;
    bentrok text;
BEGIN
    IF alasan <> '' THEN
        RETURN alasan;
    END IF;
    IF btrim(coalesce(p_ruang, '')) !~ '^[0-9]{1,9}$' THEN
        RETURN 'RUANG BELUM DIPILIH';
    END IF;
    SELECT f_ruang_id, f_koderuang, f_aktif INTO ruang FROM tbl_ruang WHERE f_ruang_id = btrim(p_ruang)::integer;
    IF NOT FOUND THEN
        RETURN 'RUANG TIDAK DITEMUKAN';
    END IF;
    IF ruang.f_aktif <> 1 THEN
        RETURN 'RUANG ' || ruang.f_koderuang || ' TIDAK AKTIF';
    END IF;
    SELECT f_thakad, f_semester, f_perkuliahan INTO j FROM tbl_jadwal WHERE f_jadwal_id = p_jadwal_id;
    IF NOT FOUND THEN
        RETURN 'JADWAL TIDAK DITEMUKAN';
    END IF;
    SELECT 'RUANG ' || ruang.f_koderuang || ' DIPAKAI ' || mk.f_kodemk || ' ' || mk.f_namamk || ' KELAS ' || o.f_kelas
           || ' ' || fn_kodeprogdi(o.f_progdi_id) || ' (' || upper(chari(m.f_hari::integer)) || ' '
           || to_char(m.f_jammulai, 'HH24:MI') || '-' || to_char(m.f_jamselesai, 'HH24:MI') || ')'
      INTO bentrok
      FROM tbl_jadwalpertemuan m
      JOIN tbl_jadwal o ON o.f_jadwal_id = m.f_jadwal_id
      JOIN tbl_matakuliah mk ON mk.f_matakuliah_id = o.f_matakuliah_id
     WHERE m.f_ruang_id = ruang.f_ruang_id AND m.f_hari = p_hari AND m.f_jadwal_id <> p_jadwal_id
       AND o.f_thakad = j.f_thakad AND o.f_semester = j.f_semester AND o.f_perkuliahan = j.f_perkuliahan
       AND m.f_jammulai < selesai AND mulai < m.f_jamselesai
     ORDER BY m.f_jammulai, mk.f_kodemk, o.f_kelas
     LIMIT 1;
    RETURN coalesce(bentrok, '1');
END $$;

-- The classes of the active periods that use a room on a day at a time overlapping the given
-- one, joined by "; "; '' when the room is free, a short reason when the times are unreadable.
CREATE OR REPLACE FUNCTION fn_cekjadwalruangkosong(p_ruang_id integer, p_hari integer, p_jammulai text,
                                                   p_jamselesai text) RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE
    alasan text := fn_cekjampertemuan(p_jammulai, p_jamselesai, p_hari);
BEGIN
    IF alasan <> '' THEN
        RETURN alasan;
    END IF;
    RETURN coalesce((
        SELECT string_agg(mk.f_kodemk || ' KELAS ' || o.f_kelas || ' ' || fn_kodeprogdi(o.f_progdi_id) || ' '
                          || to_char(m.f_jammulai, 'HH24:MI') || '-' || to_char(m.f_jamselesai, 'HH24:MI'),
                          '; ' ORDER BY m.f_jammulai, mk.f_kodemk, o.f_kelas)
          FROM tbl_jadwalpertemuan m
          JOIN tbl_jadwal o ON o.f_jadwal_id = m.f_jadwal_id
          JOIN tbl_matakuliah mk ON mk.f_matakuliah_id = o.f_matakuliah_id
         WHERE m.f_ruang_id = p_ruang_id AND m.f_hari = p_hari
           AND m.f_jammulai < fn_jamteks(p_jamselesai) AND fn_jamteks(p_jammulai) < m.f_jamselesai
           AND EXISTS (SELECT 1 FROM tbl_periodeaktif a
                        WHERE a.f_thakad = o.f_thakad AND a.f_semester = o.f_semester
                          AND a.f_perkuliahan = o.f_perkuliahan)), '');
END $$;

-- ---- tariffs per schedule and cohort

-- Cohorts that have students who are active or on leave.
CREATE OR REPLACE VIEW v_angkatanaktifmhs AS
SELECT DISTINCT f_angkatan::integer AS f_angkatan
FROM tbl_mahasiswa
WHERE f_statusaktif IN (1, 2) AND f_angkatan > 0
ORDER BY 1;

-- A schedule's cohort tariffs in one line ("2023: 150,000; 2024: 175,000"); '' when none.
CREATE OR REPLACE FUNCTION fn_tarifjadwal(p_jadwal_id bigint) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce(string_agg(f_angkatan || ': ' || to_char(f_tarif, 'FM999,999,999,999,990'), '; '
                               ORDER BY f_angkatan), '')
    FROM tbl_tarifjadwal WHERE f_jadwal_id = p_jadwal_id
$$;

-- One cohort's tariff as plain digits; '' when it has none.
CREATE OR REPLACE FUNCTION fn_tarifjadwal(p_jadwal_id bigint, p_angkatan integer) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT f_tarif::text FROM tbl_tarifjadwal
                     WHERE f_jadwal_id = p_jadwal_id AND f_angkatan = p_angkatan), '')
$$;

-- Stores one cohort's tariff of a schedule; 0 removes it. '' when stored, else why not.
CREATE OR REPLACE FUNCTION fn_prosestarifjadwal(p_jadwal_id bigint, p_angkatan integer, p_tarif numeric)
RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    j record;
BEGIN
    SELECT f_jadwal_id, f_jadwalgabungan_id INTO j FROM tbl_jadwal WHERE f_jadwal_id = p_jadwal_id FOR UPDATE;
    IF NOT FOUND THEN
        RETURN 'JADWAL TIDAK DITEMUKAN';
    END IF;
    IF j.f_jadwalgabungan_id IS NOT NULL THEN
        RETURN 'JADWAL GABUNGAN / MPK MENGIKUTI TARIF JADWAL INDUKNYA';
    END IF;
    IF p_angkatan IS NULL OR p_angkatan NOT BETWEEN 1900 AND 2999 THEN
        RETURN 'ANGKATAN TIDAK VALID';
    END IF;
    IF p_tarif IS NULL THEN
        RETURN 'TARIF TIDAK BOLEH KOSONG';
    END IF;
    IF p_tarif < 0 THEN
        RETURN 'TARIF TIDAK BOLEH NEGATIF';
    END IF;
    IF p_tarif <> trunc(p_tarif) THEN
        RETURN 'TARIF HARUS DALAM RUPIAH PENUH';
    END IF;
    IF p_tarif >= 1e15 THEN
        RETURN 'TARIF TERLALU BESAR';
    END IF;
    IF p_tarif = 0 THEN
        DELETE FROM tbl_tarifjadwal WHERE f_jadwal_id = p_jadwal_id AND f_angkatan = p_angkatan;
        RETURN '';
    END IF;
    INSERT INTO tbl_tarifjadwal (f_jadwal_id, f_angkatan, f_tarif, f_username, f_komputer, f_tanggalupdate)
    VALUES (p_jadwal_id, p_angkatan, p_tarif, fn_penggunaaktif(NULL), fn_komputeraktif(NULL), now())
    ON CONFLICT (f_jadwal_id, f_angkatan) DO UPDATE
        SET f_tarif = EXCLUDED.f_tarif, f_username = EXCLUDED.f_username, f_komputer = EXCLUDED.f_komputer,
            f_tanggalupdate = now();
    RETURN '';
END $$;
