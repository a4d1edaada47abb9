-- Admissions: form numbers, acceptance text, test scores and the payer lookups of the bank
-- gateway's payments.

-- The next free form number of an intake: the year and a 5-digit sequence ("202500001").
-- The counter row is locked, so two workstations never get the same number; a number is
-- consumed when proposed (gaps are allowed) and numbers already in use are skipped.
CREATE OR REPLACE FUNCTION fn_nomorformulir(p_tahun integer) RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    v_kunci text;
    v_nomor integer;
    v_hasil text;
BEGIN
    IF p_tahun IS NULL OR p_tahun NOT BETWEEN 1000 AND 9999 THEN
        RAISE EXCEPTION 'Tahun angkatan tidak sah: %', p_tahun USING HINT = 'ruvolinta:penolakan';
    END IF;
    v_kunci := p_tahun::text;
    INSERT INTO tbl_nomorurut (f_jenis, f_kunci, f_nomor) VALUES ('FORMULIR', v_kunci, 0)
    ON CONFLICT DO NOTHING;
    SELECT f_nomor INTO v_nomor FROM tbl_nomorurut
    WHERE f_jenis = 'FORMULIR' AND f_kunci = v_kunci
    FOR UPDATE;
    LOOP
        v_nomor := v_nomor + 1;
        IF v_nomor > 99999 THEN
            RAISE EXCEPTION 'Nomor formulir angkatan % sudah habis', p_tahun USING HINT = 'ruvolinta:penolakan';
        END IF;
        v_hasil := v_kunci || lpad(v_nomor::text, 5, '0');
        -- The form number becomes the test number, which is unique over all intakes.
        EXIT WHEN NOT EXISTS (SELECT 1 FROM tbl_camaru
                              WHERE (f_angkatan = p_tahun AND f_nomorformulir = v_hasil)
                                 OR f_nomorujian = v_hasil);
    END LOOP;
    UPDATE tbl_nomorurut SET f_nomor = v_nomor WHERE f_jenis = 'FORMULIR' AND f_kunci = v_kunci;
    RETURN v_hasil;
END $$;

CREATE OR REPLACE FUNCTION fn_statusterima(p_status integer) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN p_status = 1 THEN 'DITERIMA' ELSE 'BELUM DITERIMA' END
$$;

-- An applicant's score in one subject as text ("72.5"); '' when not scored.
CREATE OR REPLACE FUNCTION fn_nilaiujiancamaru(p_camaru_id bigint, p_materi_id integer) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT trim_scale(f_nilai)::text FROM tbl_nilaiujiancamaru
                     WHERE f_camaru_id = p_camaru_id AND f_materiujiancamaru_id = p_materi_id), '')
$$;

-- Payer lookups of the bank gateway's payments: a payment number is a student's NIM or an
-- applicant's test number. A student's number wins; an unknown number gives ''.
CREATE OR REPLACE FUNCTION fn_namamahasiswa(p_nomor text) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT f_nama FROM tbl_mahasiswa WHERE f_npm = p_nomor),
                    (SELECT f_nama FROM tbl_camaru WHERE f_nomorujian = p_nomor), '')
$$;

CREATE OR REPLACE FUNCTION fn_namaprogdi_bynim(p_nomor text) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT fn_namaprogdi_jenjang(f_progdi_id) FROM tbl_mahasiswa WHERE f_npm = p_nomor),
                    (SELECT fn_namaprogdi_jenjang(f_progdi_id) FROM tbl_camaru WHERE f_nomorujian = p_nomor), '')
$$;

CREATE OR REPLACE FUNCTION fn_kodefakultas_bynim(p_nomor text) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT f.f_kodefakultas FROM tbl_mahasiswa m
                     JOIN tbl_progdi p ON p.f_progdi_id = m.f_progdi_id
                     JOIN tbl_fakultas f ON f.f_fakultas_id = p.f_fakultas_id
                     WHERE m.f_npm = p_nomor),
                    (SELECT f.f_kodefakultas FROM tbl_camaru c
                     JOIN tbl_progdi p ON p.f_progdi_id = c.f_progdi_id
                     JOIN tbl_fakultas f ON f.f_fakultas_id = p.f_fakultas_id
                     WHERE c.f_nomorujian = p_nomor), '')
$$;

-- What an applicant's payment is for: "PMB <intake> <test number> <name>"; '' for a key that
-- names no applicant.
CREATE OR REPLACE FUNCTION fn_camaru_keterangan(p_nomorujian text) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT 'PMB ' || f_angkatan || ' ' || f_nomorujian || ' ' || f_nama
                     FROM tbl_camaru WHERE f_nomorujian = btrim(p_nomorujian)), '')
$$;

-- The description of a payment by its applicant key; the same text as fn_camaru_keterangan.
CREATE OR REPLACE FUNCTION fn_pin_keterangan(p_key text) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT fn_camaru_keterangan(p_key)
$$;
