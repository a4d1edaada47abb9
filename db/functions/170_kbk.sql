-- Server functions of the competence-based curriculum screens.

-- The order number proposed for a new row of a programme and kind: the highest number there
-- plus one, two digits at least ("01" for the first). It only proposes: when two clerks add at
-- once, the unique key refuses the second insert, so no number is given twice.
CREATE OR REPLACE FUNCTION fn_nomorurutkbk(p_progdi_id bigint, p_kodekbk text) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN n < 10 THEN '0' || n ELSE n::text END
    FROM (SELECT coalesce(max(f_nomorurut::integer), 0) + 1 AS n
          FROM tbl_kbk WHERE f_progdi_id = p_progdi_id AND f_kodekbk = p_kodekbk) m
$$;

-- Removes a competence or material with its links on both sides. The other rows keep their
-- numbers.
CREATE OR REPLACE FUNCTION fn_hapuskbk(p_kbk_id bigint) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    DELETE FROM tbl_kbkbahankajian WHERE f_kbk_id = p_kbk_id OR f_kbk_kajian = p_kbk_id;
    DELETE FROM tbl_kbk WHERE f_kbk_id = p_kbk_id;
END
$$;

-- 1 when the material belongs to the competence, else 0.
CREATE OR REPLACE FUNCTION fn_kbkbahankajian(p_kbk_id bigint, p_kajian bigint) RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN EXISTS (SELECT 1 FROM tbl_kbkbahankajian WHERE f_kbk_id = p_kbk_id AND f_kbk_kajian = p_kajian)
                THEN 1 ELSE 0 END
$$;

-- The materials of a competence as "number. description", one per line in number order;
-- '' without links.
CREATE OR REPLACE FUNCTION fn_datakbkbahankajian(p_kbk_id bigint) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce(string_agg(k.f_nomorurut || '. ' || k.f_keterangan, E'\n' ORDER BY k.f_nomorurut::integer, k.f_kbk_id), '')
    FROM tbl_kbkbahankajian b
    JOIN tbl_kbk k ON k.f_kbk_id = b.f_kbk_kajian
    WHERE b.f_kbk_id = p_kbk_id
$$;

-- Links a material to a competence (status 1) or removes the link (status 0); repeating either
-- changes nothing. Only a material of the competence's own programme is accepted. '' when
-- done, else the refusal.
CREATE OR REPLACE FUNCTION fn_proseskbkbahankajian(p_kbk_id bigint, p_kajian bigint, p_status smallint)
RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    v_progdi integer;
BEGIN
    IF p_status IS NULL OR p_status NOT IN (0, 1) THEN
        RETURN 'STATUS HARUS 0 ATAU 1';
    END IF;
    SELECT f_progdi_id INTO v_progdi FROM tbl_kbk
    WHERE f_kbk_id = p_kbk_id AND f_kodekbk <> fn_kodebahankajian();
    IF NOT FOUND THEN
        RETURN 'KOMPETENSI TIDAK DITEMUKAN';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM tbl_kbk WHERE f_kbk_id = p_kajian AND f_kodekbk = fn_kodebahankajian()) THEN
        RETURN 'BAHAN KAJIAN TIDAK DITEMUKAN';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM tbl_kbk WHERE f_kbk_id = p_kajian AND f_progdi_id = v_progdi) THEN
        RETURN 'BAHAN KAJIAN BUKAN MILIK PROGRAM STUDI KOMPETENSI';
    END IF;
    IF p_status = 1 THEN
        INSERT INTO tbl_kbkbahankajian (f_kbk_id, f_kbk_kajian) VALUES (p_kbk_id, p_kajian)
        ON CONFLICT DO NOTHING;
    ELSE
        DELETE FROM tbl_kbkbahankajian WHERE f_kbk_id = p_kbk_id AND f_kbk_kajian = p_kajian;
    END IF;
    RETURN '';
END
$$;
