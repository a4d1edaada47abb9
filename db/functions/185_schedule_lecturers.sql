-- Lecturers and weekly meetings of a class schedule, and the days on which a programme's
-- schedules may be changed.

-- "HH:MM" (or "H:MM") on the 24-hour clock as a time; NULL for anything else, a partly typed
-- mask included.
CREATE OR REPLACE FUNCTION fn_jamdariteks(p text) RETURNS time
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN btrim(coalesce(p, '')) ~ '^([01]?[0-9]|2[0-3]):[0-5][0-9]$' THEN btrim(p)::time END
$$;

-- "DD/MM/YYYY" (leading zeros optional) as a date; NULL for anything else or a day that does
-- not exist.
CREATE OR REPLACE FUNCTION fn_tanggaldariteks(p text) RETURNS date
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    t text := btrim(coalesce(p, ''));
BEGIN
    IF t !~ '^[0-9]{1,2}/[0-9]{1,2}/[0-9]{4}$' THEN
        RETURN NULL;
    END IF;
    RETURN make_date(split_part(t, '/', 3)::integer, split_part(t, '/', 2)::integer, split_part(t, '/', 1)::integer);
EXCEPTION WHEN datetime_field_overflow OR invalid_datetime_format THEN
    RETURN NULL;
END $$;

-- Adds a lecturer to a schedule with the next order number (the highest + 1; the first is the
-- main lecturer). The answer states what stands afterwards, "<NIP> - <NAMA> PENGAJAR KE-<n>
-- <kodemk> KELAS <k>", so a repeated call (the staff lookup makes two) changes nothing and says
-- the same; otherwise it gives the reason. The schedule row is locked, so two assignments
-- running at once never take the same number.
CREATE OR REPLACE FUNCTION fn_prosesjadwaldosen(p_jadwal_id bigint, p_dosen_id integer) RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    j record;
    s record;
    ke integer;
BEGIN
    SELECT jd.f_kelas, jd.f_jadwalgabungan_id, m.f_kodemk INTO j
    FROM tbl_jadwal jd JOIN tbl_matakuliah m ON m.f_matakuliah_id = jd.f_matakuliah_id
    WHERE jd.f_jadwal_id = p_jadwal_id
    FOR UPDATE OF jd;
    IF NOT FOUND THEN
        RETURN 'JADWAL TIDAK DITEMUKAN';
    END IF;
    IF coalesce(p_dosen_id, 0) = 0 THEN
        RETURN 'DOSEN BELUM DIPILIH';
    END IF;
    SELECT f_nip, f_nama INTO s FROM tbl_pegawai WHERE f_pegawai_id = p_dosen_id;
    IF NOT FOUND THEN
        RETURN 'DOSEN TIDAK DITEMUKAN';
    END IF;
    IF j.f_jadwalgabungan_id IS NOT NULL THEN
        RETURN 'JADWAL GABUNGAN / MPK: PENGAJAR DIISI PADA JADWAL INDUKNYA';
    END IF;

    SELECT f_urutandosen INTO ke FROM tbl_jadwaldosen WHERE f_jadwal_id = p_jadwal_id AND f_pegawai_id = p_dosen_id;
    IF NOT FOUND THEN
        SELECT coalesce(max(f_urutandosen), 0) + 1 INTO ke FROM tbl_jadwaldosen WHERE f_jadwal_id = p_jadwal_id;
        INSERT INTO tbl_jadwaldosen (f_jadwal_id, f_pegawai_id, f_urutandosen, f_username, f_komputer, f_tanggalupdate)
        VALUES (p_jadwal_id, p_dosen_id, ke, fn_penggunaaktif(NULL), fn_komputeraktif(NULL), now());
    END IF;
    RETURN s.f_nip || ' - ' || upper(s.f_nama) || ' PENGAJAR KE-' || ke || ' ' || j.f_kodemk || ' KELAS ' || j.f_kelas;
END $$;

-- The meetings a lecturer of the schedule has attendance recorded for.
CREATE OR REPLACE FUNCTION fn_jumlahtatapmuka_dosen(p_jadwal_id bigint, p_pegawai_id integer) RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT count(*)::integer FROM tbl_absendosen WHERE f_jadwal_id = p_jadwal_id AND f_pegawai_id = p_pegawai_id
$$;

-- Adds one weekly meeting; times as "HH:MM", day 1 = Senin .. 7 = Minggu. '' when stored, else
-- why not. The same day and times may be added twice. A joint member meets with its host.
CREATE OR REPLACE FUNCTION fn_prosesjadwalpertemuan_hari(p_jadwal_id bigint, p_jammulai text, p_jamselesai text,
                                                         p_hari integer) RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    gabungan bigint;
    mulai time := fn_jamdariteks(p_jammulai);
    selesai time := fn_jamdariteks(p_jamselesai);
BEGIN
    SELECT f_jadwalgabungan_id INTO gabungan FROM tbl_jadwal WHERE f_jadwal_id = p_jadwal_id FOR SHARE;
    IF NOT FOUND THEN
        RETURN 'JADWAL TIDAK DITEMUKAN';
    END IF;
    IF gabungan IS NOT NULL THEN
        RETURN 'JADWAL GABUNGAN / MPK: PERTEMUAN MENGIKUTI JADWAL INDUKNYA';
    END IF;
    IF mulai IS NULL THEN
        RETURN 'JAM MULAI ' || coalesce(btrim(p_jammulai), '') || ' TIDAK VALID (JJ:MM, 00:00 - 23:59)';
    END IF;
    IF selesai IS NULL THEN
        RETURN 'JAM SELESAI ' || coalesce(btrim(p_jamselesai), '') || ' TIDAK VALID (JJ:MM, 00:00 - 23:59)';
    END IF;
    IF mulai >= selesai THEN
        RETURN 'JAM MULAI HARUS SEBELUM JAM SELESAI';
    END IF;
    IF p_hari IS NULL OR p_hari NOT BETWEEN 1 AND 7 THEN
        RETURN 'HARI TIDAK VALID (1 SENIN .. 7 MINGGU)';
    END IF;
    INSERT INTO tbl_jadwalpertemuan (f_jadwal_id, f_hari, f_jammulai, f_jamselesai, f_username, f_komputer,
                                     f_tanggalupdate)
    VALUES (p_jadwal_id, p_hari, mulai, selesai, fn_penggunaaktif(NULL), fn_komputeraktif(NULL), now());
    RETURN '';
END $$;

-- Stores the change window of one period and programme (dates "DD/MM/YYYY"), creating or
-- replacing its one row with who stored it; '' when stored, else why not.
CREATE OR REPLACE FUNCTION fn_prosesbatasinputjadwal(p_thakad text, p_semester integer, p_perkuliahan integer,
                                                     p_batasawal text, p_batasakhir text, p_progdi_id integer,
                                                     p_username text, p_komputer text) RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    awal date := fn_tanggaldariteks(p_batasawal);
    akhir date := fn_tanggaldariteks(p_batasakhir);
BEGIN
    IF coalesce(p_thakad, '') !~ '^[0-9]{4}/[0-9]{4}$'
       OR split_part(p_thakad, '/', 2)::integer <> split_part(p_thakad, '/', 1)::integer + 1
       OR p_perkuliahan IS NULL OR p_perkuliahan NOT BETWEEN 1 AND 3
       OR NOT EXISTS (SELECT 1 FROM tbl_detailjenisperkuliahan WHERE f_kode = p_semester) THEN
        RETURN 'PERIODE TIDAK VALID';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM tbl_progdi WHERE f_progdi_id = p_progdi_id) THEN
        RETURN 'PROGRAM STUDI TIDAK DITEMUKAN';
    END IF;
    IF awal IS NULL THEN
        RETURN 'TANGGAL BUKA ' || coalesce(btrim(p_batasawal), '') || ' TIDAK VALID (DD/MM/YYYY)';
    END IF;
    IF akhir IS NULL THEN
        RETURN 'TANGGAL TUTUP ' || coalesce(btrim(p_batasakhir), '') || ' TIDAK VALID (DD/MM/YYYY)';
    END IF;
    IF akhir < awal THEN
        RETURN 'TANGGAL TUTUP TIDAK BOLEH SEBELUM TANGGAL BUKA';
    END IF;
    INSERT INTO tbl_batasinputjadwal (f_thakad, f_semester, f_perkuliahan, f_progdi_id, f_batasawal, f_batasakhir,
                                      f_username, f_komputer, f_tanggalupdate)
    VALUES (p_thakad, p_semester, p_perkuliahan, p_progdi_id, awal, akhir, fn_penggunaaktif(p_username),
            fn_komputeraktif(p_komputer), now())
    ON CONFLICT (f_thakad, f_semester, f_perkuliahan, f_progdi_id) DO UPDATE
        SET f_batasawal = EXCLUDED.f_batasawal, f_batasakhir = EXCLUDED.f_batasakhir,
            f_username = EXCLUDED.f_username, f_komputer = EXCLUDED.f_komputer, f_tanggalupdate = now();
    RETURN '';
END $$;
