-- Server functions of the curriculum screens.

-- The yes/no text of a flag.
CREATE OR REPLACE FUNCTION fn_default(p bigint) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN p = 1 THEN 'Ya' ELSE 'Tidak' END
$$;

-- The codes of a course's specialisations in code order, "RPL,JKD"; '0' for a course common
-- to every specialisation (the transcript rules read it so).
CREATE OR REPLACE FUNCTION fn_kodeminatmk(p_matakuliah_id bigint) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce(string_agg(p.f_kodeminat, ',' ORDER BY p.f_kodeminat), '0')
    FROM tbl_matakuliahpeminatan mp
    JOIN tbl_peminatan p ON p.f_peminatan_id = mp.f_peminatan_id
    WHERE mp.f_matakuliah_id = p_matakuliah_id
$$;

-- The prerequisites of a course: code and name, one per line; '' for none.
CREATE OR REPLACE FUNCTION fn_matakuliahsyarat(p_matakuliah_id bigint) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce(string_agg(m.f_kodemk || ' - ' || m.f_namamk, E'\n' ORDER BY m.f_kodemk, m.f_matakuliah_id), '')
    FROM tbl_matakuliahsyarat s
    JOIN tbl_matakuliah m ON m.f_matakuliah_id = s.f_matakuliah_id_syarat
    WHERE s.f_matakuliah_id = p_matakuliah_id
$$;

-- The courses identical to a course: for a joint course its programmes' courses, for a
-- programme's course the joint courses it stands for; code and name, one per line; '' for none.
CREATE OR REPLACE FUNCTION fn_matakuliahidentik(p_matakuliah_id bigint) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce(string_agg(m.f_kodemk || ' - ' || m.f_namamk, E'\n' ORDER BY m.f_kodemk, m.f_matakuliah_id), '')
    FROM (SELECT f_matakuliah_id_identik AS id FROM tbl_matakuliahidentik WHERE f_matakuliah_id = p_matakuliah_id
          UNION
          SELECT f_matakuliah_id FROM tbl_matakuliahidentik WHERE f_matakuliah_id_identik = p_matakuliah_id) r
    JOIN tbl_matakuliah m ON m.f_matakuliah_id = r.id
$$;

-- The code of a course type, which course codes carry.
CREATE OR REPLACE FUNCTION fn_jenismatakuliah_kopertis(p_jenismatakuliah_id bigint) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT f_kodejenismk FROM tbl_jenismatakuliah WHERE f_jenismatakuliah_id = p_jenismatakuliah_id), '')
$$;

-- A proposed course code: programme code, type code, compulsory/elective kind, specialisation
-- code ('0' for none) and the lowest two-digit number that gives a code the programme does not
-- have in that curriculum year. Nothing is reserved: two operators may be offered the same
-- code, and the unique key refuses the second. '' when all 99 are taken.
CREATE OR REPLACE FUNCTION fn_kodemk_nourut(p_progdi_id bigint, p_kurikulum integer, p_jenis text,
                                            p_pilihan bigint, p_peminatan text) RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_prefix text;
    v_code   text;
BEGIN
    v_prefix := coalesce((SELECT f_kodeprogdi FROM tbl_progdi WHERE f_progdi_id = p_progdi_id), '')
             || coalesce(p_jenis, '') || coalesce(p_pilihan::text, '')
             || coalesce(nullif(btrim(p_peminatan), ''), '0');
    SELECT v_prefix || lpad(n::text, 2, '0') INTO v_code
    FROM generate_series(1, 99) n
    WHERE NOT EXISTS (SELECT 1 FROM tbl_matakuliah
                      WHERE f_progdi_id = p_progdi_id AND f_kurikulum = p_kurikulum
                        AND f_kodemk = v_prefix || lpad(n::text, 2, '0'))
    ORDER BY n
    LIMIT 1;
    RETURN coalesce(v_code, '');
END
$$;

-- Links a course to a specialisation (1) or removes the link (0); repeating either changes
-- nothing. Only specialisations of the course's own programme are accepted.
CREATE OR REPLACE FUNCTION fn_prosesmatakuliahpeminatan(p_matakuliah_id bigint, p_peminatan_id bigint, p_value integer)
RETURNS text
LANGUAGE plpgsql AS $$
BEGIN
    IF p_value = 1 THEN
        IF NOT EXISTS (SELECT 1 FROM tbl_matakuliah m JOIN tbl_peminatan p ON p.f_progdi_id = m.f_progdi_id
                       WHERE m.f_matakuliah_id = p_matakuliah_id AND p.f_peminatan_id = p_peminatan_id) THEN
            RETURN 'PEMINATAN BUKAN MILIK PROGRAM STUDI MATAKULIAH';
        END IF;
        INSERT INTO tbl_matakuliahpeminatan (f_matakuliah_id, f_peminatan_id)
        VALUES (p_matakuliah_id, p_peminatan_id)
        ON CONFLICT DO NOTHING;
    ELSE
        DELETE FROM tbl_matakuliahpeminatan WHERE f_matakuliah_id = p_matakuliah_id AND f_peminatan_id = p_peminatan_id;
    END IF;
    RETURN '';
END
$$;

-- Creates or replaces a programme's curriculum input window; days as "DD/MM/YYYY".
CREATE OR REPLACE FUNCTION fn_prosesbatasinputkurikulum(p_batasawal text, p_batasakhir text, p_progdi_id bigint,
                                                        p_username text, p_komputer text) RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    v_awal  date := to_date(p_batasawal, 'DD/MM/YYYY');
    v_akhir date := to_date(p_batasakhir, 'DD/MM/YYYY');
BEGIN
    IF v_akhir < v_awal THEN
        RETURN 'TANGGAL TUTUP SEBELUM TANGGAL BUKA';
    END IF;
    INSERT INTO tbl_batasinputkurikulum (f_progdi_id, f_batasawal, f_batasakhir, f_username, f_komputer, f_tanggalupdate)
    VALUES (p_progdi_id, v_awal, v_akhir, fn_penggunaaktif(p_username), fn_komputeraktif(p_komputer), now())
    ON CONFLICT (f_progdi_id) DO UPDATE
        SET f_batasawal = EXCLUDED.f_batasawal, f_batasakhir = EXCLUDED.f_batasakhir,
            f_username = EXCLUDED.f_username, f_komputer = EXCLUDED.f_komputer, f_tanggalupdate = now();
    RETURN '';
END
$$;
