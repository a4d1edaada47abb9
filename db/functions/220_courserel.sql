-- Server functions of the course relations: prerequisites, identical courses of the joint
-- programme, course removal and the equivalences between curriculum years.

-- Code and name of a course as one text; '' for no course.
CREATE OR REPLACE FUNCTION fn_kodenamamk(p_matakuliah_id bigint) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT f_kodemk || ' - ' || f_namamk FROM tbl_matakuliah WHERE f_matakuliah_id = p_matakuliah_id), '')
$$;

-- Stores a prerequisite with its minimum letter, or changes the letter of a stored one. The
-- answer says what is stored now, so a repeated call answers as the first; refusals are texts.
CREATE OR REPLACE FUNCTION fn_prosesmatakuliahsyarat(p_matakuliah_id bigint, p_matakuliah_id_syarat bigint,
                                                     p_nilaisyarat text) RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    v_huruf text := upper(btrim(coalesce(p_nilaisyarat, '')));
    v_mk tbl_matakuliah%ROWTYPE;
    v_syarat tbl_matakuliah%ROWTYPE;
BEGIN
    IF v_huruf NOT IN ('A', 'A-', 'B+', 'B', 'B-', 'C+', 'C', 'D', 'E') THEN
        RETURN format('NILAI SYARAT "%s" TIDAK DIKENAL', v_huruf);
    END IF;
    -- One operator at a time per course, so the cycle test sees every stored prerequisite.
    SELECT * INTO v_mk FROM tbl_matakuliah WHERE f_matakuliah_id = p_matakuliah_id FOR UPDATE;
    IF NOT FOUND THEN
        RETURN 'MATAKULIAH TIDAK DITEMUKAN';
    END IF;
    SELECT * INTO v_syarat FROM tbl_matakuliah WHERE f_matakuliah_id = p_matakuliah_id_syarat;
    IF NOT FOUND THEN
        RETURN 'MATAKULIAH SYARAT TIDAK DITEMUKAN';
    END IF;
    IF v_mk.f_matakuliah_id = v_syarat.f_matakuliah_id THEN
        RETURN 'MATAKULIAH TIDAK DAPAT MENJADI SYARAT BAGI DIRINYA SENDIRI';
    END IF;
    IF v_syarat.f_progdi_id <> v_mk.f_progdi_id OR v_syarat.f_kurikulum <> v_mk.f_kurikulum THEN
        RETURN format('MATAKULIAH SYARAT %s HARUS DARI PROGRAM STUDI DAN KURIKULUM %s YANG SAMA',
                      v_syarat.f_kodemk, v_mk.f_kurikulum);
    END IF;
    -- The prerequisite must not need the course already, directly or through others.
    IF EXISTS (WITH RECURSIVE perlu (id) AS (
                   SELECT f_matakuliah_id_syarat FROM tbl_matakuliahsyarat WHERE f_matakuliah_id = v_syarat.f_matakuliah_id
                   UNION
                   SELECT s.f_matakuliah_id_syarat FROM tbl_matakuliahsyarat s JOIN perlu ON s.f_matakuliah_id = perlu.id)
               SELECT 1 FROM perlu WHERE id = v_mk.f_matakuliah_id) THEN
        RETURN format('MATAKULIAH %s SUDAH MEMERLUKAN %s, SYARAT TIDAK BOLEH BERPUTAR', v_syarat.f_kodemk, v_mk.f_kodemk);
    END IF;
    INSERT INTO tbl_matakuliahsyarat (f_matakuliah_id, f_matakuliah_id_syarat, f_nilaisyarat)
    VALUES (v_mk.f_matakuliah_id, v_syarat.f_matakuliah_id, v_huruf)
    ON CONFLICT (f_matakuliah_id, f_matakuliah_id_syarat) DO UPDATE SET f_nilaisyarat = EXCLUDED.f_nilaisyarat;
    RETURN format('MATAKULIAH SYARAT %s %s TERSIMPAN DENGAN NILAI MINIMAL %s', v_syarat.f_kodemk, v_syarat.f_namamk, v_huruf);
END $$;

-- Records (1) or removes (0) a programme's course as identical to a joint course of
-- programme 0; repeating either changes nothing. '' when done, else why not.
CREATE OR REPLACE FUNCTION fn_cekmatakuliahidentik(p_matakuliah_id bigint, p_matakuliah_id_identik bigint,
                                                   p_catat integer) RETURNS text
LANGUAGE plpgsql AS $$
BEGIN
    IF p_catat = 0 THEN
        DELETE FROM tbl_matakuliahidentik
        WHERE f_matakuliah_id = p_matakuliah_id AND f_matakuliah_id_identik = p_matakuliah_id_identik;
        RETURN '';
    ELSIF p_catat IS DISTINCT FROM 1 THEN
        RETURN 'TANDA HARUS 1 (CATAT) ATAU 0 (HAPUS)';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM tbl_matakuliah WHERE f_matakuliah_id = p_matakuliah_id AND f_progdi_id = 0) THEN
        RETURN 'MATAKULIAH GABUNGAN HARUS MATAKULIAH PROGRAM STUDI 0';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM tbl_matakuliah WHERE f_matakuliah_id = p_matakuliah_id_identik AND f_progdi_id <> 0) THEN
        RETURN 'MATAKULIAH IDENTIK HARUS MATAKULIAH SEBUAH PROGRAM STUDI';
    END IF;
    INSERT INTO tbl_matakuliahidentik (f_matakuliah_id, f_matakuliah_id_identik)
    VALUES (p_matakuliah_id, p_matakuliah_id_identik)
    ON CONFLICT (f_matakuliah_id, f_matakuliah_id_identik) DO NOTHING;
    RETURN '';
END $$;

-- Removes a course no schedule, KRS row or transcript row uses, with its relations; a course
-- in use stays, and the answer says how it is used. '' when removed (or already gone).
CREATE OR REPLACE FUNCTION fn_matakuliah_hapus(p_matakuliah_id bigint) RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    v_alasan text;
BEGIN
    -- Locked first: a schedule or KRS row made meanwhile waits for the removal, then fails.
    PERFORM 1 FROM tbl_matakuliah WHERE f_matakuliah_id = p_matakuliah_id FOR UPDATE;
    IF NOT FOUND THEN
        RETURN '';
    END IF;
    v_alasan := fn_matakuliah_dipakai(p_matakuliah_id);
    IF v_alasan <> '' THEN
        RETURN v_alasan;
    END IF;
    DELETE FROM tbl_matakuliah WHERE f_matakuliah_id = p_matakuliah_id;
    RETURN '';
END $$;

-- Code and name of a course's specialisations, "RPL - Rekayasa Perangkat Lunak, ..."; '' for
-- a course common to all.
CREATE OR REPLACE FUNCTION fn_matakuliahpeminatan(p_matakuliah_id bigint) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce(string_agg(p.f_kodeminat || ' - ' || p.f_namaminat, ', ' ORDER BY p.f_kodeminat), '')
    FROM tbl_matakuliahpeminatan mp
    JOIN tbl_peminatan p ON p.f_peminatan_id = mp.f_peminatan_id
    WHERE mp.f_matakuliah_id = p_matakuliah_id
$$;

-- ---- course equivalence

-- The courses recorded as equivalent to a course: code and name, one per line, by target
-- year and code; '' for none.
CREATE OR REPLACE FUNCTION fn_matakuliahsetara(p_matakuliah_id bigint) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce(string_agg(m.f_kodemk || ' - ' || m.f_namamk, E'\n' ORDER BY m.f_kurikulum, m.f_kodemk), '')
    FROM tbl_matakuliahsetarakurikulum s
    JOIN tbl_matakuliah m ON m.f_matakuliah_id = s.f_matakuliah_id_setara
    WHERE s.f_matakuliah_id = p_matakuliah_id
$$;

-- 1 when the pair is recorded, else 0.
CREATE OR REPLACE FUNCTION fn_matakuliahsetara(p_matakuliah_id bigint, p_matakuliah_id_setara bigint) RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN EXISTS (SELECT 1 FROM tbl_matakuliahsetarakurikulum
                             WHERE f_matakuliah_id = p_matakuliah_id AND f_matakuliah_id_setara = p_matakuliah_id_setara)
                THEN 1 ELSE 0 END
$$;

-- p_hapus 0 records the pair, 1 removes it (the tick dialog sends 0 for a ticked row);
-- repeating either changes nothing. '' when done, else why not.
CREATE OR REPLACE FUNCTION fn_prosesmatakuliahsetara(p_matakuliah_sumber bigint, p_matakuliah_tujuan bigint,
                                                     p_hapus integer) RETURNS text
LANGUAGE plpgsql AS $$
BEGIN
    IF p_hapus = 1 THEN
        DELETE FROM tbl_matakuliahsetarakurikulum
        WHERE f_matakuliah_id = p_matakuliah_sumber AND f_matakuliah_id_setara = p_matakuliah_tujuan;
        RETURN '';
    ELSIF p_hapus IS DISTINCT FROM 0 THEN
        RETURN 'TANDA HARUS 0 (CATAT) ATAU 1 (HAPUS)';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM tbl_matakuliah s JOIN tbl_matakuliah t ON t.f_progdi_id = s.f_progdi_id
                   WHERE s.f_matakuliah_id = p_matakuliah_sumber AND t.f_matakuliah_id = p_matakuliah_tujuan
                     AND t.f_kurikulum > s.f_kurikulum) THEN
        RETURN 'MATAKULIAH SETARA HARUS DARI PROGRAM STUDI YANG SAMA DAN KURIKULUM YANG LEBIH BARU';
    END IF;
    INSERT INTO tbl_matakuliahsetarakurikulum (f_matakuliah_id, f_matakuliah_id_setara)
    VALUES (p_matakuliah_sumber, p_matakuliah_tujuan)
    ON CONFLICT (f_matakuliah_id, f_matakuliah_id_setara) DO NOTHING;
    RETURN '';
END $$;

-- ---- specialisation equivalence

-- The specialisations recorded as equivalent: code and name, one per line, by target year.
CREATE OR REPLACE FUNCTION fn_peminatansetara(p_peminatan_id bigint) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce(string_agg(p.f_kodeminat || ' - ' || p.f_namaminat, E'\n' ORDER BY p.f_kurikulum, p.f_kodeminat), '')
    FROM tbl_peminatansetarakurikulum s
    JOIN tbl_peminatan p ON p.f_peminatan_id = s.f_peminatan_id_setara
    WHERE s.f_peminatan_id = p_peminatan_id
$$;

CREATE OR REPLACE FUNCTION fn_peminatansetara(p_peminatan_id bigint, p_peminatan_id_setara bigint) RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN EXISTS (SELECT 1 FROM tbl_peminatansetarakurikulum
                             WHERE f_peminatan_id = p_peminatan_id AND f_peminatan_id_setara = p_peminatan_id_setara)
                THEN 1 ELSE 0 END
$$;

-- p_hapus 0 records the pair, 1 removes it. A specialisation has one target per target year:
-- recording replaces the source's other target of that year, since the dialog sends its rows
-- in grid order and the new pair may come before the old one's removal.
CREATE OR REPLACE FUNCTION fn_prosespeminatansetara(p_konsentrasi_sumber bigint, p_konsentrasi_tujuan bigint,
                                                    p_hapus integer) RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    v_tahun smallint;
BEGIN
    IF p_hapus = 1 THEN
        DELETE FROM tbl_peminatansetarakurikulum
        WHERE f_peminatan_id = p_konsentrasi_sumber AND f_peminatan_id_setara = p_konsentrasi_tujuan;
        RETURN '';
    ELSIF p_hapus IS DISTINCT FROM 0 THEN
        RETURN 'TANDA HARUS 0 (CATAT) ATAU 1 (HAPUS)';
    END IF;
    -- One operator at a time per source, so two saves cannot leave two targets of a year.
    PERFORM 1 FROM tbl_peminatan WHERE f_peminatan_id = p_konsentrasi_sumber FOR UPDATE;
    SELECT t.f_kurikulum INTO v_tahun
    FROM tbl_peminatan s JOIN tbl_peminatan t ON t.f_progdi_id = s.f_progdi_id
    WHERE s.f_peminatan_id = p_konsentrasi_sumber AND t.f_peminatan_id = p_konsentrasi_tujuan
      AND t.f_kurikulum > s.f_kurikulum;
    IF v_tahun IS NULL THEN
        RETURN 'KONSENTRASI SETARA HARUS DARI PROGRAM STUDI YANG SAMA DAN KURIKULUM YANG LEBIH BARU';
    END IF;
    DELETE FROM tbl_peminatansetarakurikulum x
    USING tbl_peminatan t
    WHERE x.f_peminatan_id = p_konsentrasi_sumber AND t.f_peminatan_id = x.f_peminatan_id_setara
      AND t.f_kurikulum = v_tahun AND x.f_peminatan_id_setara <> p_konsentrasi_tujuan;
    INSERT INTO tbl_peminatansetarakurikulum (f_peminatan_id, f_peminatan_id_setara)
    VALUES (p_konsentrasi_sumber, p_konsentrasi_tujuan)
    ON CONFLICT (f_peminatan_id, f_peminatan_id_setara) DO NOTHING;
    RETURN '';
END $$;
