-- Transcript prints: what their gates read besides the ledger.

-- Any value as text, NULL as the empty text (beside the whole-number casts of 000_aux.sql).
CREATE OR REPLACE FUNCTION cstr(p text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT coalesce(p, '') $$;
CREATE OR REPLACE FUNCTION cstr(p anynonarray) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT coalesce(p::text, '') $$;

-- The status of the student's login account (user name = his NIM): '0' while the account is
-- held in moderation (banned); '' when he has no account, which does not ban him.
CREATE OR REPLACE FUNCTION fn_statusakunmahasiswa(p_npm text) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT p.f_statusaktif::text FROM tbl_password p
                     WHERE p.f_username = btrim(coalesce(p_npm, ''))), '')
$$;

-- The graduation predicate of a GPA text ('3.62'): the band of the student's level with the
-- largest lower bound at or below it, provided the GPA is within its upper bound; without a
-- student, the lowest-ordered level that has bands. '' for an empty GPA or no band.
CREATE OR REPLACE FUNCTION fn_predikat_kolom(p_ipk text, p_mahasiswa_id bigint, p_english boolean) RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE
    ipk numeric;
    jenjang integer;
    r record;
BEGIN
    IF btrim(coalesce(p_ipk, '')) !~ '^[0-9]+(\.[0-9]*)?$' THEN
        RETURN '';
    END IF;
    ipk := btrim(p_ipk)::numeric;
    IF p_mahasiswa_id IS NOT NULL THEN
        SELECT p.f_jenjang_id INTO jenjang FROM tbl_mahasiswa m JOIN tbl_progdi p ON p.f_progdi_id = m.f_progdi_id
        WHERE m.f_mahasiswa_id = p_mahasiswa_id;
    ELSE
        SELECT j.f_jenjang_id INTO jenjang FROM tbl_jenjangstudi j
        WHERE EXISTS (SELECT 1 FROM tbl_predikatlulusan b WHERE b.f_jenjang_id = j.f_jenjang_id)
        ORDER BY j.f_urutan, j.f_jenjang_id LIMIT 1;
    END IF;
    SELECT b.f_predikat, b.f_predikat_eng, b.f_batasipkatas INTO r FROM tbl_predikatlulusan b
    WHERE b.f_jenjang_id = jenjang AND b.f_batasipkbawah <= ipk
    ORDER BY b.f_batasipkbawah DESC, b.f_predikat_id LIMIT 1;
    IF NOT FOUND OR ipk > r.f_batasipkatas THEN
        RETURN '';
    END IF;
    RETURN CASE WHEN p_english THEN r.f_predikat_eng ELSE r.f_predikat END;
END $$;

CREATE OR REPLACE FUNCTION fn_predikat(p_ipk text, p_mahasiswa_id bigint DEFAULT NULL) RETURNS text
LANGUAGE sql STABLE AS $$ SELECT fn_predikat_kolom(p_ipk, p_mahasiswa_id, false) $$;
CREATE OR REPLACE FUNCTION fn_predikat_eng(p_ipk text, p_mahasiswa_id bigint DEFAULT NULL) RETURNS text
LANGUAGE sql STABLE AS $$ SELECT fn_predikat_kolom(p_ipk, p_mahasiswa_id, true) $$;
