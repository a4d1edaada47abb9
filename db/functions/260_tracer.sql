-- Tracer study: the questionnaire's texts, the alumni synchronisation, the answer reset and
-- the reordering of questions.

-- A date as "DD/MM/YYYY", the empty text for none.
CREATE OR REPLACE FUNCTION cnulldate_format(p date) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT coalesce(to_char(p, 'DD/MM/YYYY'), '') $$;

-- The choices of a question as one text: "1. text", one choice per line, in their order.
CREATE OR REPLACE FUNCTION fn_tracerstudy_answer(p_tracerstudy_id bigint) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce(string_agg(f_nomorurut || '. ' || f_jawaban, E'\n' ORDER BY f_nomorurut), '')
    FROM tbl_tracerstudy_answer
    WHERE f_tracerstudy_id = p_tracerstudy_id
$$;

-- The year an alumnus graduated: that of the graduation date, else the later year of the
-- graduation period ("2025/2026" gives 2026); NULL when neither is known.
CREATE OR REPLACE FUNCTION fn_tahunlulus(p_tglyudisium date, p_thakad_lulus text) RETURNS integer
LANGUAGE sql IMMUTABLE AS $$
    SELECT coalesce(extract(year FROM p_tglyudisium)::integer,
                    CASE WHEN p_thakad_lulus ~ '^[0-9]{4}/[0-9]{4}$' THEN split_part(p_thakad_lulus, '/', 2)::integer END)
$$;

-- Brings every graduate of the given year or later who has no account yet into the
-- participant list, with his record's data and a random password. Existing accounts are left
-- as they are. Answers the number of accounts made; a year that is no number makes none.
CREATE OR REPLACE FUNCTION fn_tracerstudy_validasi(p_tahun text) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
    tahun integer;
    n integer;
BEGIN
    IF btrim(coalesce(p_tahun, '')) !~ '^[0-9]{1,4}$' THEN
        RETURN 0;
    END IF;
    tahun := btrim(p_tahun)::integer;
    INSERT INTO tbl_tracerstudy_responden (f_mahasiswa_id, f_npm, f_nama, f_password, f_accountaktif,
                                           f_progdi_id, f_angkatan, f_tgllulus, f_tanggallahir, f_alamat,
                                           f_hp, f_email, f_ipk, f_statuslengkap)
    SELECT m.f_mahasiswa_id, m.f_npm, m.f_nama, encr(left(fn_randompassword(), 10)), 1,
           m.f_progdi_id, m.f_angkatan, m.f_tglyudisium, m.f_tanggallahir, m.f_alamat,
           coalesce(nullif(m.f_hp, ''), m.f_telepon), m.f_email,
           CASE WHEN m.f_ipk ~ '^[0-4]\.[0-9]{2}$' AND m.f_ipk::numeric <= 4 THEN m.f_ipk::numeric END,
           false
    FROM tbl_mahasiswa m
    WHERE m.f_statusaktif = 3
      AND fn_tahunlulus(m.f_tglyudisium, m.f_thakad_lulus) >= tahun
      AND NOT EXISTS (SELECT 1 FROM tbl_tracerstudy_responden r WHERE r.f_mahasiswa_id = m.f_mahasiswa_id)
    ORDER BY m.f_npm
    ON CONFLICT DO NOTHING;
    GET DIAGNOSTICS n = ROW_COUNT;
    RETURN n;
END $$;

-- Wipes what an alumnus filled in: his answers go and his questionnaire is open again.
CREATE OR REPLACE FUNCTION fn_tracerstudy_hapusjawaban(p_mahasiswa_id bigint) RETURNS text
LANGUAGE plpgsql AS $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM tbl_tracerstudy_responden WHERE f_mahasiswa_id = p_mahasiswa_id) THEN
        RETURN 'ALUMNI TIDAK TERDAFTAR SEBAGAI RESPONDEN TRACER STUDY';
    END IF;
    DELETE FROM tbl_tracerstudy_responden_answer WHERE f_mahasiswa_id = p_mahasiswa_id;
    UPDATE tbl_tracerstudy_responden SET f_statuslengkap = false, f_tanggalentri = NULL
    WHERE f_mahasiswa_id = p_mahasiswa_id;
    RETURN '';
END $$;

-- Moves a question one place up (p_arah -1) or down (1): it swaps numbers with its neighbour
-- in the questionnaire's order. Answers '' when moved, else why not.
CREATE OR REPLACE FUNCTION fn_tracerstudy_geser(p_tracerstudy_id bigint, p_arah integer) RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    nomor integer;
    tetangga bigint;
    nomor_tetangga integer;
BEGIN
    IF p_arah NOT IN (-1, 1) THEN
        RETURN 'ARAH TIDAK DIKENAL';
    END IF;
    -- Every question is locked: two workstations reordering at once take turns.
    PERFORM 1 FROM tbl_tracerstudy ORDER BY f_tracerstudy_id FOR UPDATE;
    SELECT f_nomor INTO nomor FROM tbl_tracerstudy WHERE f_tracerstudy_id = p_tracerstudy_id;
    IF NOT FOUND THEN
        RETURN 'PERTANYAAN TIDAK DITEMUKAN';
    END IF;
    IF p_arah < 0 THEN
        SELECT f_tracerstudy_id, f_nomor INTO tetangga, nomor_tetangga FROM tbl_tracerstudy
        WHERE f_nomor < nomor ORDER BY f_nomor DESC LIMIT 1;
    ELSE
        SELECT f_tracerstudy_id, f_nomor INTO tetangga, nomor_tetangga FROM tbl_tracerstudy
        WHERE f_nomor > nomor ORDER BY f_nomor LIMIT 1;
    END IF;
    IF tetangga IS NULL THEN
        RETURN CASE WHEN p_arah < 0 THEN 'PERTANYAAN SUDAH DI URUTAN PERTAMA' ELSE 'PERTANYAAN SUDAH DI URUTAN TERAKHIR' END;
    END IF;
    UPDATE tbl_tracerstudy
    SET f_nomor = CASE f_tracerstudy_id WHEN p_tracerstudy_id THEN nomor_tetangga ELSE nomor END
    WHERE f_tracerstudy_id IN (p_tracerstudy_id, tetangga);
    RETURN '';
END $$;
