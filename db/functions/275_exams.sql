-- Exam slots, rooms and seats: the display functions every exam screen calls with a schedule
-- and exam kind, the slot's writer and clash check, the clearing of stale seats, and the
-- exam-card print window.

-- ---- small helpers other screens call too (created where no earlier file has them)

-- Weekday number of a date, 1 = Senin (Monday) .. 7 = Minggu (Sunday); NULL for no date.
CREATE OR REPLACE FUNCTION fn_dayof(p_tanggal date) RETURNS integer
LANGUAGE sql IMMUTABLE AS $$ SELECT extract(isodow FROM p_tanggal)::integer $$;

-- Day name of a weekday number, 1 = Senin; '' for another number.
CREATE OR REPLACE FUNCTION fn_hari(p_hari integer) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT chari(p_hari) $$;

-- A room's capacity of one kind: 1 lectures, 2 UTS, 3 UAS; 0 for no room or another kind.
CREATE OR REPLACE FUNCTION fn_kapasitaskelas(p_ruang_id integer, p_jenis integer) RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT CASE p_jenis WHEN 1 THEN f_kapasitas WHEN 2 THEN f_kapasitasuts
                                         WHEN 3 THEN f_kapasitasuas ELSE 0 END::integer
                     FROM tbl_ruang WHERE f_ruang_id = p_ruang_id), 0)
$$;

-- The lecture room of a schedule: that of its first weekly meeting by day and start (a joint
-- member's are its host's); '' when no meeting has a room.
CREATE OR REPLACE FUNCTION fn_jadwalkuliah_ruang_id(p_jadwal_id bigint) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT f_ruang_id::text FROM tbl_jadwalpertemuan
                     WHERE f_jadwal_id = fn_jadwalinduk(p_jadwal_id) AND f_ruang_id IS NOT NULL
                     ORDER BY f_hari, f_jammulai, f_jadwalpertemuan_id LIMIT 1), '')
$$;

CREATE OR REPLACE FUNCTION fn_jadwalkuliah_ruang(p_jadwal_id bigint) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT r.f_koderuang::text FROM tbl_jadwalpertemuan m JOIN tbl_ruang r USING (f_ruang_id)
                     WHERE m.f_jadwal_id = fn_jadwalinduk(p_jadwal_id)
                     ORDER BY m.f_hari, m.f_jammulai, m.f_jadwalpertemuan_id LIMIT 1), '')
$$;

-- ---- the views

-- One row per exam slot and exam room. Readers join it with v_jadwal by bare column names,
-- so it carries no column of v_jadwal besides those below.
CREATE OR REPLACE VIEW v_jadwalujian AS
SELECT u.f_jadwalujian_id, u.f_jadwal_id, u.f_jenisujian_id, u.f_tglujian, u.f_jammulai, u.f_jamselesai,
       j.f_matakuliah_id, j.f_kelas, j.f_thakad, j.f_semester, j.f_perkuliahan,
       r.f_jadwalujianruang_id, r.f_ruang_id, r.f_nodudukawal, r.f_nodudukakhir, r.f_nomulaiduduk,
       r.f_totalpeserta, g.f_koderuang,
       CASE u.f_jenisujian_id WHEN 1 THEN g.f_kapasitasuts ELSE g.f_kapasitasuas END AS kapujian
FROM tbl_jadwalujian u
JOIN tbl_jadwal j ON j.f_jadwal_id = u.f_jadwal_id
LEFT JOIN tbl_jadwalujianruang r ON r.f_jadwalujian_id = u.f_jadwalujian_id
LEFT JOIN tbl_ruang g ON g.f_ruang_id = r.f_ruang_id;

-- The rooms of a slot in the order they were put in.
CREATE OR REPLACE VIEW v_ruangujian AS
SELECT u.f_jadwalujian_id, u.f_ruang_id, g.f_koderuang, g.f_kapasitas
FROM tbl_jadwalujianruang u
JOIN tbl_ruang g ON g.f_ruang_id = u.f_ruang_id
ORDER BY u.f_jadwalujianruang_id;

-- ---- a schedule's slot as the screens show it

-- The slot whose exam a schedule's students sit: a joint member's is its host's.
CREATE OR REPLACE FUNCTION fn_jadwalujian_slot(p_jadwal_id bigint, p_jenis integer) RETURNS tbl_jadwalujian
LANGUAGE sql STABLE AS $$
    SELECT * FROM tbl_jadwalujian WHERE f_jadwal_id = fn_jadwalinduk(p_jadwal_id) AND f_jenisujian_id = p_jenis
$$;

-- "Senin, 19/10/2026 08:00-10:30"; '' without a slot.
CREATE OR REPLACE FUNCTION fn_jadwalujian(p_jadwal_id bigint, p_jenis integer) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT fn_hari(fn_dayof(s.f_tglujian)) || ', ' || to_char(s.f_tglujian, 'DD/MM/YYYY') || ' '
                            || to_char(s.f_jammulai, 'HH24:MI') || '-' || to_char(s.f_jamselesai, 'HH24:MI')
                     FROM fn_jadwalujian_slot(p_jadwal_id, p_jenis) s WHERE s.f_jadwalujian_id IS NOT NULL), '')
$$;

CREATE OR REPLACE FUNCTION fn_jadwalujian_id(p_jadwal_id bigint, p_jenis integer) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT s.f_jadwalujian_id::text FROM fn_jadwalujian_slot(p_jadwal_id, p_jenis) s), '')
$$;

-- "DD/MM/YYYY".
CREATE OR REPLACE FUNCTION fn_jadwalujian_tanggal(p_jadwal_id bigint, p_jenis integer) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT to_char(s.f_tglujian, 'DD/MM/YYYY') FROM fn_jadwalujian_slot(p_jadwal_id, p_jenis) s), '')
$$;

-- "YYYY-MM-DD": sorts as the dates do (day names would not).
CREATE OR REPLACE FUNCTION fn_jadwalujian_hari(p_jadwal_id bigint, p_jenis integer) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT to_char(s.f_tglujian, 'YYYY-MM-DD') FROM fn_jadwalujian_slot(p_jadwal_id, p_jenis) s), '')
$$;

-- "08:00 - 10:30".
CREATE OR REPLACE FUNCTION fn_jadwalujian_jam(p_jadwal_id bigint, p_jenis integer) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT to_char(s.f_jammulai, 'HH24:MI') || ' - ' || to_char(s.f_jamselesai, 'HH24:MI')
                     FROM fn_jadwalujian_slot(p_jadwal_id, p_jenis) s), '')
$$;

CREATE OR REPLACE FUNCTION fn_jamujian(p_jadwal_id bigint, p_jenis integer) RETURNS text
LANGUAGE sql STABLE AS $$ SELECT fn_jadwalujian_jam(p_jadwal_id, p_jenis) $$;

-- The day name of the exam.
CREATE OR REPLACE FUNCTION fn_hariujian(p_jadwal_id bigint, p_jenis integer) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT fn_hari(fn_dayof(s.f_tglujian)) FROM fn_jadwalujian_slot(p_jadwal_id, p_jenis) s), '')
$$;

-- "Senin, 19/10/2026".
CREATE OR REPLACE FUNCTION fn_hariujian_hari(p_jadwal_id bigint, p_jenis integer) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT fn_hari(fn_dayof(s.f_tglujian)) || ', ' || to_char(s.f_tglujian, 'DD/MM/YYYY')
                     FROM fn_jadwalujian_slot(p_jadwal_id, p_jenis) s), '')
$$;

-- The room codes of the slot, one per line.
CREATE OR REPLACE FUNCTION fn_ruangujian(p_jadwal_id bigint, p_jenis integer) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce(string_agg(g.f_koderuang, E'\n' ORDER BY r.f_jadwalujianruang_id), '')
    FROM fn_jadwalujian_slot(p_jadwal_id, p_jenis) s
    JOIN tbl_jadwalujianruang r ON r.f_jadwalujian_id = s.f_jadwalujian_id
    JOIN tbl_ruang g ON g.f_ruang_id = r.f_ruang_id
$$;

-- The room codes of the slot on one line, for printed lists.
CREATE OR REPLACE FUNCTION fn_jadwalujian_ruang(p_jadwal_id bigint, p_jenis integer) RETURNS text
LANGUAGE sql STABLE AS $$ SELECT replace(fn_ruangujian(p_jadwal_id, p_jenis), E'\n', ', ') $$;

-- ---- writing a slot

-- 'HH:mm[:ss]' as the dialog sends it (its dates go through fn_tanggalteks); NULL when not such a text.
CREATE OR REPLACE FUNCTION fn_ujian_jam(p text) RETURNS time
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF btrim(coalesce(p, '')) !~ '^[0-9]{1,2}:[0-9]{2}(:[0-9]{2})?$' THEN
        RETURN NULL;
    END IF;
    RETURN btrim(p)::time;
EXCEPTION WHEN others THEN
    RETURN NULL;
END $$;

-- Creates the schedule's slot of that kind or replaces its date and times; '' when done.
CREATE OR REPLACE FUNCTION fn_prosesjadwalujian(p_jadwal_id bigint, p_jenis integer, p_jammulai text,
                                                p_jamselesai text, p_tanggal text, p_username text,
                                                p_komputer text) RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    induk bigint;
    tanggal date := fn_tanggalteks(p_tanggal);
    mulai time := fn_ujian_jam(p_jammulai);
    selesai time := fn_ujian_jam(p_jamselesai);
BEGIN
    SELECT f_jadwalgabungan_id INTO induk FROM tbl_jadwal WHERE f_jadwal_id = p_jadwal_id FOR UPDATE;
    IF NOT FOUND THEN
        RETURN 'JADWAL KULIAH TIDAK DITEMUKAN';
    END IF;
    IF induk IS NOT NULL THEN
        RETURN 'JADWAL GABUNGAN MENGIKUTI JADWAL UJIAN JADWAL INDUKNYA';
    END IF;
    IF p_jenis IS NULL OR p_jenis NOT BETWEEN 1 AND 2 THEN
        RETURN 'JENIS UJIAN TIDAK VALID';
    END IF;
    IF tanggal IS NULL THEN
        RETURN 'TANGGAL UJIAN TIDAK VALID';
    END IF;
    IF mulai IS NULL OR selesai IS NULL THEN
        RETURN 'JAM UJIAN TIDAK VALID';
    END IF;
    INSERT INTO tbl_jadwalujian AS u (f_jadwal_id, f_jenisujian_id, f_tglujian, f_jammulai, f_jamselesai,
                                      f_username, f_komputer, f_tanggalupdate)
    VALUES (p_jadwal_id, p_jenis, tanggal, mulai, selesai,
            fn_penggunaaktif(p_username), fn_komputeraktif(p_komputer),
            now())
    ON CONFLICT (f_jadwal_id, f_jenisujian_id) DO UPDATE
        SET f_tglujian = EXCLUDED.f_tglujian, f_jammulai = EXCLUDED.f_jammulai,
            f_jamselesai = EXCLUDED.f_jamselesai, f_username = EXCLUDED.f_username,
            f_komputer = EXCLUDED.f_komputer, f_tanggalupdate = now();
    RETURN '';
END $$;

CREATE OR REPLACE FUNCTION fn_prosesjadwalujian_id(p_jadwal_id bigint, p_jenis integer) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT f_jadwalujian_id::text FROM tbl_jadwalujian
                     WHERE f_jadwal_id = p_jadwal_id AND f_jenisujian_id = p_jenis), '')
$$;

-- '1' when the room is free at that date and time; else the class sitting there: a room row
-- of another slot on that date and room whose times overlap.
CREATE OR REPLACE FUNCTION fn_cekjadwalujianbentrok(p_jadwal_id bigint, p_jenis integer, p_jammulai text,
                                                    p_jamselesai text, p_tanggal text, p_ruang integer) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce((
        SELECT m.f_kodemk || ' ' || m.f_namamk || ' KELAS ' || j.f_kelas || ' JAM '
               || to_char(u.f_jammulai, 'HH24:MI') || ' - ' || to_char(u.f_jamselesai, 'HH24:MI')
        FROM tbl_jadwalujian u
        JOIN tbl_jadwalujianruang r ON r.f_jadwalujian_id = u.f_jadwalujian_id
        JOIN tbl_jadwal j ON j.f_jadwal_id = u.f_jadwal_id
        JOIN tbl_matakuliah m ON m.f_matakuliah_id = j.f_matakuliah_id
        WHERE r.f_ruang_id = p_ruang AND u.f_tglujian = fn_tanggalteks(p_tanggal)
          AND NOT (u.f_jadwal_id = p_jadwal_id AND u.f_jenisujian_id = p_jenis)
          AND fn_ujian_jam(p_jammulai) < u.f_jamselesai AND u.f_jammulai < fn_ujian_jam(p_jamselesai)
        ORDER BY u.f_jammulai, m.f_kodemk, j.f_kelas
        LIMIT 1), '1')
$$;

-- ---- stale seats

-- Clears the seat pair of one exam kind of the students of a schedule (and of its joint
-- members) who were seated in a room.
CREATE OR REPLACE FUNCTION fn_kosongkankursiujian(p_jadwal_id bigint, p_jenis integer, p_ruang_id integer) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    IF p_jenis = 1 THEN
        UPDATE tbl_krs SET f_nodudukuts = NULL, f_ruanguts = NULL
        WHERE f_ruanguts = p_ruang_id
          AND (f_jadwal_id = p_jadwal_id
               OR f_jadwal_id IN (SELECT f_jadwal_id FROM tbl_jadwal WHERE f_jadwalgabungan_id = p_jadwal_id));
    ELSE
        UPDATE tbl_krs SET f_nodudukuas = NULL, f_ruanguas = NULL
        WHERE f_ruanguas = p_ruang_id
          AND (f_jadwal_id = p_jadwal_id
               OR f_jadwal_id IN (SELECT f_jadwal_id FROM tbl_jadwal WHERE f_jadwalgabungan_id = p_jadwal_id));
    END IF;
END $$;

-- A room row that goes, or whose range or first seat changes, takes its students' seats with
-- it; the seating that follows writes the new ones.
CREATE OR REPLACE FUNCTION trg_jadwalujianruang_kursi() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
    slot tbl_jadwalujian;
BEGIN
    IF TG_OP = 'UPDATE'
       AND (OLD.f_nodudukawal, OLD.f_nodudukakhir, OLD.f_nomulaiduduk, OLD.f_ruang_id, OLD.f_jadwalujian_id)
           IS NOT DISTINCT FROM (NEW.f_nodudukawal, NEW.f_nodudukakhir, NEW.f_nomulaiduduk, NEW.f_ruang_id,
                                 NEW.f_jadwalujian_id) THEN
        RETURN NEW;
    END IF;
    SELECT * INTO slot FROM tbl_jadwalujian WHERE f_jadwalujian_id = OLD.f_jadwalujian_id;
    IF FOUND THEN
        PERFORM fn_kosongkankursiujian(slot.f_jadwal_id, slot.f_jenisujian_id, OLD.f_ruang_id);
    END IF;
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$;

DROP TRIGGER IF EXISTS tbl_jadwalujianruang_kursi ON tbl_jadwalujianruang;
CREATE TRIGGER tbl_jadwalujianruang_kursi
AFTER DELETE OR UPDATE OF f_nodudukawal, f_nodudukakhir, f_nomulaiduduk, f_ruang_id, f_jadwalujian_id
ON tbl_jadwalujianruang FOR EACH ROW EXECUTE FUNCTION trg_jadwalujianruang_kursi();

-- A slot that goes removes its rooms first, while the slot still tells whose seats they were.
CREATE OR REPLACE FUNCTION trg_jadwalujian_hapus() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    DELETE FROM tbl_jadwalujianruang WHERE f_jadwalujian_id = OLD.f_jadwalujian_id;
    RETURN OLD;
END $$;

DROP TRIGGER IF EXISTS tbl_jadwalujian_hapus ON tbl_jadwalujian;
CREATE TRIGGER tbl_jadwalujian_hapus BEFORE DELETE ON tbl_jadwalujian
FOR EACH ROW EXECUTE FUNCTION trg_jadwalujian_hapus();

-- A seat written holds its room row of the slot in share mode: a room that goes or whose range
-- moves meanwhile waits for the seat to commit and then clears it, or has committed first, and
-- the seat is written after it, as one after the other would leave it.
CREATE OR REPLACE FUNCTION fn_kuncikursiujian(p_jadwal_id bigint, p_jenis integer, p_ruang_id integer) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM 1 FROM tbl_jadwalujianruang r JOIN tbl_jadwalujian u ON u.f_jadwalujian_id = r.f_jadwalujian_id
    WHERE u.f_jadwal_id = fn_jadwalinduk(p_jadwal_id) AND u.f_jenisujian_id = p_jenis AND r.f_ruang_id = p_ruang_id
    ORDER BY r.f_jadwalujianruang_id FOR SHARE OF r;
END $$;

CREATE OR REPLACE FUNCTION trg_krs_kursiujian() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    IF NEW.f_ruanguts IS NOT NULL
       AND (TG_OP = 'INSERT' OR (NEW.f_ruanguts, NEW.f_nodudukuts) IS DISTINCT FROM (OLD.f_ruanguts, OLD.f_nodudukuts)) THEN
        PERFORM fn_kuncikursiujian(NEW.f_jadwal_id, 1, NEW.f_ruanguts);
    END IF;
    IF NEW.f_ruanguas IS NOT NULL
       AND (TG_OP = 'INSERT' OR (NEW.f_ruanguas, NEW.f_nodudukuas) IS DISTINCT FROM (OLD.f_ruanguas, OLD.f_nodudukuas)) THEN
        PERFORM fn_kuncikursiujian(NEW.f_jadwal_id, 2, NEW.f_ruanguas);
    END IF;
    RETURN NEW;
END $$;

DROP TRIGGER IF EXISTS tbl_krs_kursiujian ON tbl_krs;
CREATE TRIGGER tbl_krs_kursiujian BEFORE INSERT OR UPDATE OF f_ruanguts, f_nodudukuts, f_ruanguas, f_nodudukuas
ON tbl_krs FOR EACH ROW WHEN (NEW.f_ruanguts IS NOT NULL OR NEW.f_ruanguas IS NOT NULL)
EXECUTE FUNCTION trg_krs_kursiujian();

-- ---- the exam-card print window

-- Creates the window of a period, exam kind and programme or replaces its dates; '' when done.
CREATE OR REPLACE FUNCTION fn_prosesbatascetakkpu(p_thakad text, p_semester integer, p_perkuliahan integer,
                                                  p_batasawal text, p_batasakhir text, p_jenis integer,
                                                  p_progdi_id bigint) RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    awal date := fn_tanggalteks(p_batasawal);
    akhir date := fn_tanggalteks(p_batasakhir);
BEGIN
    IF awal IS NULL OR akhir IS NULL THEN
        RETURN 'TANGGAL TIDAK VALID';
    END IF;
    IF akhir < awal THEN
        RETURN 'TANGGAL TUTUP CETAK TIDAK BOLEH SEBELUM TANGGAL BUKA';
    END IF;
    IF coalesce(p_thakad, '') !~ '^[0-9]{4}/[0-9]{4}$' OR p_semester IS NULL OR p_semester < 1
       OR p_perkuliahan IS NULL OR p_perkuliahan NOT BETWEEN 1 AND 3 THEN
        RETURN 'PERIODE TIDAK VALID';
    END IF;
    IF p_jenis IS NULL OR p_jenis NOT BETWEEN 1 AND 2 THEN
        RETURN 'JENIS UJIAN TIDAK VALID';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM tbl_progdi WHERE f_progdi_id = p_progdi_id) THEN
        RETURN 'PROGRAM STUDI TIDAK DITEMUKAN';
    END IF;
    INSERT INTO tbl_periodecetakkpu (f_thakad, f_semester, f_perkuliahan, f_jenisujian, f_progdi_id,
                                     f_tanggalmulaicetak, f_tanggaltutupcetak, f_username, f_komputer)
    VALUES (p_thakad, p_semester, p_perkuliahan, p_jenis, p_progdi_id, awal, akhir, fn_penggunaaktif(NULL),
            fn_komputeraktif(NULL))
    ON CONFLICT (f_thakad, f_semester, f_perkuliahan, f_jenisujian, f_progdi_id) DO UPDATE
        SET f_tanggalmulaicetak = EXCLUDED.f_tanggalmulaicetak, f_tanggaltutupcetak = EXCLUDED.f_tanggaltutupcetak,
            f_username = EXCLUDED.f_username, f_komputer = EXCLUDED.f_komputer, f_tanggalupdate = now();
    RETURN '';
END $$;
