-- The active period per programme and the names of period codes.

-- Records the active period of one programme, semester system and class list: updates its row
-- or inserts it, with the application user and workstation as the audit values (the database
-- role and the client address only when the call carries none). Returns '' (accepted).
CREATE OR REPLACE FUNCTION fn_prosesperiodeaktif(p_progdi_id integer, p_jenis text, p_thakad text,
                                                 p_semester integer, p_perkuliahan integer,
                                                 p_daftarkelas_id integer, p_username text,
                                                 p_komputer text) RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    uname text := fn_penggunaaktif(p_username);
    komputer text := fn_komputeraktif(p_komputer);
    salah text;
BEGIN
    -- The screen does not read the answer, so a field it left empty is refused loudly.
    salah := CASE
        WHEN NOT EXISTS (SELECT 1 FROM tbl_progdi WHERE f_progdi_id = p_progdi_id) THEN 'PROGRAM STUDI'
        WHEN NOT EXISTS (SELECT 1 FROM tbl_jenisperkuliahan WHERE f_kode = p_jenis) THEN 'JENIS PERKULIAHAN'
        WHEN NOT EXISTS (SELECT 1 FROM tbl_daftarkelas WHERE f_daftarkelas_id = p_daftarkelas_id) THEN 'PROGRAM KELAS'
        WHEN coalesce(p_thakad !~ '^[0-9]{4}/[0-9]{4}$', true) THEN 'TAHUN AKADEMIK'
        WHEN coalesce(p_semester, 0) <= 0 THEN 'SEMESTER'
        WHEN coalesce(p_perkuliahan, 0) NOT BETWEEN 1 AND 3 THEN 'PERKULIAHAN'
    END;
    IF salah IS NOT NULL THEN
        RAISE EXCEPTION '% BELUM DIPILIH ATAU TIDAK SAH, PERIODE AKTIF TIDAK DISIMPAN', salah USING ERRCODE = 'P0001',
            HINT = 'ruvolinta:penolakan';
    END IF;
    INSERT INTO tbl_periodeaktifjurusan (f_progdi_id, f_jenisperkuliahan, f_daftarkelas_id, f_thakad, f_semester,
                                         f_perkuliahan, f_komputer, f_username, f_tanggalupdate)
    VALUES (p_progdi_id, p_jenis, p_daftarkelas_id, p_thakad, p_semester, p_perkuliahan, komputer, uname, now())
    ON CONFLICT (f_progdi_id, f_jenisperkuliahan, f_daftarkelas_id) DO UPDATE
        SET f_thakad = excluded.f_thakad, f_semester = excluded.f_semester,
            f_perkuliahan = excluded.f_perkuliahan, f_komputer = excluded.f_komputer,
            f_username = excluded.f_username, f_tanggalupdate = now();
    RETURN '';
END
$$;

-- The name of a period of a semester system ("Ganjil", "Trimester II" ...); '' when unknown.
CREATE OR REPLACE FUNCTION fn_semester(p_kode bigint, p_jenis text) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT f_nama FROM tbl_detailjenisperkuliahan WHERE f_kodejenis = p_jenis AND f_kode = p_kode), '')
$$;

-- The same without the system: the plain semester system "A" first, else the first system
-- that has the code.
CREATE OR REPLACE FUNCTION fn_semester(p_kode bigint) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT f_nama FROM tbl_detailjenisperkuliahan WHERE f_kode = p_kode
                     ORDER BY f_kodejenis <> 'A', f_kodejenis LIMIT 1), '')
$$;

-- The name of a lecture kind: 1 "Reguler", 2 "Pendek", 3 "Susulan"; '' otherwise.
CREATE OR REPLACE FUNCTION fn_perkuliahan(p_kode bigint) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE p_kode WHEN 1 THEN 'Reguler' WHEN 2 THEN 'Pendek' WHEN 3 THEN 'Susulan' ELSE '' END
$$;

-- A semester system's codes run 1, 2, ... n without a gap: the windows list a system's periods by
-- code and take a period's list position + 1 as its code. Checked at the end of each statement,
-- so the statement's own refusal carries the sentence; a renumbering in several statements
-- defers it ("SET CONSTRAINTS tbl_detailjenisperkuliahan_urut DEFERRED") to the commit. The
-- system's row is locked first, so two writers of one system are checked one after the other,
-- the second seeing what the first committed.
CREATE OR REPLACE FUNCTION fn_detailjenisperkuliahan_urut() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
    jenis text;
    jumlah integer;
    terkecil integer;
    terbesar integer;
BEGIN
    FOR jenis IN
        SELECT DISTINCT k FROM unnest(ARRAY[
            CASE WHEN TG_OP <> 'INSERT' THEN OLD.f_kodejenis END,
            CASE WHEN TG_OP <> 'DELETE' THEN NEW.f_kodejenis END]::text[]) k WHERE k IS NOT NULL
    LOOP
        PERFORM 1 FROM tbl_jenisperkuliahan WHERE f_kode = jenis FOR NO KEY UPDATE;
        SELECT count(*), min(f_kode), max(f_kode) INTO jumlah, terkecil, terbesar
        FROM tbl_detailjenisperkuliahan WHERE f_kodejenis = jenis;
        IF jumlah > 0 AND (terkecil <> 1 OR terbesar <> jumlah) THEN
            RAISE EXCEPTION 'Kode semester jenis perkuliahan "%" harus berurutan 1 sampai %, tanpa loncatan; '
                'sekarang: %. Perubahan tidak disimpan.',
                jenis, jumlah,
                (SELECT string_agg(f_kode::text, ', ' ORDER BY f_kode) FROM tbl_detailjenisperkuliahan
                 WHERE f_kodejenis = jenis)
                USING ERRCODE = '23514', HINT = 'ruvolinta:penolakan';
        END IF;
    END LOOP;
    RETURN NULL;
END
$$;

CREATE CONSTRAINT TRIGGER tbl_detailjenisperkuliahan_urut
    AFTER INSERT OR UPDATE OR DELETE ON tbl_detailjenisperkuliahan
    DEFERRABLE INITIALLY IMMEDIATE
    FOR EACH ROW EXECUTE FUNCTION fn_detailjenisperkuliahan_urut();
