-- The academic record on the server: grade points on the programme's scale, passing, the
-- period's IPS, the cumulative IPK and passed credits from the transcript, the summary kept on
-- the student record (always equal to what the functions answer) and the transcript view.

-- Points of a letter on the programme's scale, else the default one; NULL for '' or an unknown
-- letter. PL/pgSQL, whose plans last the session: an SQL function called inside another one's
-- statement is planned again at every call of the outer one, and lists and the transcript
-- rules call this once per row.
CREATE OR REPLACE FUNCTION fn_nilaimutu_baru(p_huruf text, p_progdi_id bigint) RETURNS numeric
LANGUAGE plpgsql STABLE AS $$
DECLARE
    mutu numeric;
BEGIN
    SELECT b.f_nilaimutu INTO mutu FROM tbl_bobotnilai_progdi b
    WHERE b.f_progdi_id = p_progdi_id AND b.f_nilaihuruf = upper(btrim(p_huruf));
    RETURN coalesce(mutu, fn_nilaimutu(p_huruf));
END $$;

-- The name of a lecture kind (1 "Reguler", 2 "Pendek", 3 "Susulan").
CREATE OR REPLACE FUNCTION fn_jenisperkuliahan(p_kode bigint) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT fn_perkuliahan(p_kode)
$$;

-- Whether a letter passes a course: at least the points of the course's passing letter (D when
-- it has none) on the programme's scale; E and no grade never pass.
CREATE OR REPLACE FUNCTION fn_lulusmatakuliah(p_huruf text, p_nilailulus text, p_progdi_id bigint) RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT upper(btrim(coalesce(p_huruf, ''))) NOT IN ('', 'E')
       AND coalesce(fn_nilaimutu_baru(p_huruf, p_progdi_id) >=
                    fn_nilaimutu_baru(coalesce(nullif(btrim(p_nilailulus), ''), 'D'), p_progdi_id), false)
$$;

-- The period's IPS (points x credits over credits of its graded KRS rows, E counting 0; 0.00
-- when nothing is graded). It also keeps the period's history row up to date: IPS, credits of
-- all rows and of passed rows; a student with KRS in the period but no history row gets one
-- (registered).
CREATE OR REPLACE FUNCTION fn_ipsemester(p_mahasiswa_id bigint, p_thakad text, p_semester integer,
                                         p_perkuliahan integer) RETURNS numeric
LANGUAGE plpgsql AS $$
DECLARE
    ips numeric;
    sks_semua integer;
    sks_lulus integer;
    baris integer;
BEGIN
    -- The student first: a grade saved meanwhile is then summed here, or waits for this write.
    PERFORM 1 FROM tbl_mahasiswa WHERE f_mahasiswa_id = p_mahasiswa_id FOR UPDATE;
    ips := fn_ipsperiode(p_mahasiswa_id, p_thakad, p_semester, p_perkuliahan);
    SELECT count(*), coalesce(sum(c.f_sks), 0),
           coalesce(sum(c.f_sks) FILTER (WHERE fn_lulusmatakuliah(k.f_nilaihuruf, c.f_nilailulus, s.f_progdi_id)), 0)
    INTO baris, sks_semua, sks_lulus
    FROM tbl_krs k
    JOIN tbl_matakuliah c ON c.f_matakuliah_id = k.f_matakuliah_id
    JOIN tbl_mahasiswa s ON s.f_mahasiswa_id = k.f_mahasiswa_id
    WHERE k.f_mahasiswa_id = p_mahasiswa_id AND k.f_thakad = p_thakad AND k.f_semester = p_semester
      AND k.f_perkuliahan = p_perkuliahan;

    IF baris > 0 THEN
        INSERT INTO tbl_mahasiswahistori AS h (f_mahasiswa_id, f_thakad, f_semester, f_perkuliahan, f_registrasi,
                                               f_ips, f_skssemester, f_skssemester_lulus, f_username, f_komputer)
        VALUES (p_mahasiswa_id, p_thakad, p_semester, p_perkuliahan, 1, ips, sks_semua, sks_lulus, fn_penggunaaktif(NULL),
                fn_komputeraktif(NULL))
        ON CONFLICT (f_mahasiswa_id, f_thakad, f_semester, f_perkuliahan) DO UPDATE
        SET f_ips = EXCLUDED.f_ips, f_skssemester = EXCLUDED.f_skssemester,
            f_skssemester_lulus = EXCLUDED.f_skssemester_lulus
        WHERE (h.f_ips, h.f_skssemester, h.f_skssemester_lulus) IS DISTINCT FROM
              (EXCLUDED.f_ips, EXCLUDED.f_skssemester, EXCLUDED.f_skssemester_lulus);
    ELSE
        UPDATE tbl_mahasiswahistori h
        SET f_ips = ips, f_skssemester = 0, f_skssemester_lulus = 0
        WHERE h.f_mahasiswa_id = p_mahasiswa_id AND h.f_thakad = p_thakad AND h.f_semester = p_semester
          AND h.f_perkuliahan = p_perkuliahan
          AND (h.f_ips, h.f_skssemester, h.f_skssemester_lulus) IS DISTINCT FROM (ips, 0, 0);
    END IF;
    RETURN ips;
END $$;

-- The student's valid, graded transcript rows with their points on his programme's scale.
CREATE OR REPLACE FUNCTION fn_transkripvalidmhs(p_mahasiswa_id bigint)
RETURNS TABLE (f_nilaihuruf text, f_sks integer, f_nilaimutu numeric, f_lulus boolean)
LANGUAGE sql STABLE AS $$
    SELECT t.f_nilaihuruf, c.f_sks, fn_nilaimutu_baru(t.f_nilaihuruf, s.f_progdi_id),
           fn_lulusmatakuliah(t.f_nilaihuruf, c.f_nilailulus, s.f_progdi_id)
    FROM tbl_transkrip t
    JOIN tbl_matakuliah c ON c.f_matakuliah_id = t.f_matakuliah_id
    JOIN tbl_mahasiswa s ON s.f_mahasiswa_id = t.f_mahasiswa_id
    WHERE t.f_mahasiswa_id = p_mahasiswa_id AND t.f_statusvalid = 1 AND coalesce(t.f_nilaihuruf, '') <> ''
$$;

-- The IPK over the valid graded transcript rows as 'd.dd'; '' when there is no grade.
CREATE OR REPLACE FUNCTION fn_ipkmhs(p_mahasiswa_id bigint) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce(to_char(round(sum(f_nilaimutu * f_sks) / nullif(sum(f_sks), 0), 2), 'FM0.00'), '')
    FROM fn_transkripvalidmhs(p_mahasiswa_id)
$$;

-- Credits of the passed valid transcript rows: the total the summary keeps on the student
-- record (fn_updatetranskripmhs sums them after every change they depend on), so that lists
-- may ask it of every student.
CREATE OR REPLACE FUNCTION fn_skstempuhmhs(p_mahasiswa_id bigint) RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT f_skstempuh FROM tbl_mahasiswa WHERE f_mahasiswa_id = p_mahasiswa_id), 0)
$$;

-- Brings the transcript summary on the student record up to date (IPK, NULL without grades;
-- passed credits; valid graded rows by the letter's first character and in all) and answers
-- the IPK as fn_ipkmhs does. The record is written only when something changed.
CREATE OR REPLACE FUNCTION fn_updatetranskripmhs(p_mahasiswa_id bigint) RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    ipk text;
    r record;
BEGIN
    -- The student row before anything is read: a concurrent grade save of the same student waits
    -- here until the other commits, and then sums its rows too (read committed: each statement
    -- below sees what was committed before it started).
    PERFORM 1 FROM tbl_mahasiswa WHERE f_mahasiswa_id = p_mahasiswa_id FOR UPDATE;
    -- Which rows count first, so that an edit that makes another row the best one shows at once.
    PERFORM fn_validasitranskrip_tandai(p_mahasiswa_id);
    ipk := fn_ipkmhs(p_mahasiswa_id);
    SELECT coalesce(sum(f_sks) FILTER (WHERE f_lulus), 0)::integer AS sks,
           count(*) FILTER (WHERE left(f_nilaihuruf, 1) = 'A')::integer AS a,
           count(*) FILTER (WHERE left(f_nilaihuruf, 1) = 'B')::integer AS b,
           count(*) FILTER (WHERE left(f_nilaihuruf, 1) = 'C')::integer AS c,
           count(*) FILTER (WHERE left(f_nilaihuruf, 1) = 'D')::integer AS d,
           count(*) FILTER (WHERE left(f_nilaihuruf, 1) = 'E')::integer AS e,
           count(*)::integer AS mk
    INTO r
    FROM fn_transkripvalidmhs(p_mahasiswa_id);

    UPDATE tbl_mahasiswa m
    SET f_ipk = nullif(ipk, ''), f_skstempuh = r.sks, "f_countA" = r.a, "f_countB" = r.b, "f_countC" = r.c,
        "f_countD" = r.d, "f_countE" = r.e, "f_countMK" = r.mk
    WHERE m.f_mahasiswa_id = p_mahasiswa_id
      AND (m.f_ipk, m.f_skstempuh, m."f_countA", m."f_countB", m."f_countC", m."f_countD", m."f_countE", m."f_countMK")
          IS DISTINCT FROM (nullif(ipk, '')::varchar, r.sks, r.a, r.b, r.c, r.d, r.e, r.mk);
    RETURN ipk;
END $$;

-- ---- keeping the summary equal to the transcript

-- The summaries of several students, in id order, so that two statements lock students alike.
CREATE OR REPLACE FUNCTION fn_updatetranskripmhs_banyak(p_mahasiswa_id integer[]) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    id integer;
BEGIN
    FOR id IN SELECT DISTINCT x FROM unnest(p_mahasiswa_id) AS u (x) WHERE x IS NOT NULL ORDER BY 1 LOOP
        PERFORM fn_updatetranskripmhs(id);
    END LOOP;
END $$;

-- After every statement on the transcript: each student it touched.
CREATE OR REPLACE FUNCTION trg_transkrip_ringkasan() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    -- The validity flags written by the summary itself need no second summary.
    IF current_setting('ruv.transkrip_validasi', true) = '1' THEN
        RETURN NULL;
    END IF;
    IF TG_OP = 'INSERT' THEN
        PERFORM fn_updatetranskripmhs_banyak(ARRAY(SELECT f_mahasiswa_id FROM baru));
    ELSIF TG_OP = 'UPDATE' THEN
        PERFORM fn_updatetranskripmhs_banyak(ARRAY(SELECT f_mahasiswa_id FROM baru UNION SELECT f_mahasiswa_id FROM lama));
    ELSE
        PERFORM fn_updatetranskripmhs_banyak(ARRAY(SELECT f_mahasiswa_id FROM lama));
    END IF;
    RETURN NULL;
END $$;

-- What else the IPK and the passed credits read: a programme's scale (the students of the
-- programmes whose scale changed), a course's credits or passing letter, the student's programme.
CREATE OR REPLACE FUNCTION trg_bobotnilai_progdi_ringkasan() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
    progdi integer[];
BEGIN
    IF TG_OP = 'INSERT' THEN
        progdi := ARRAY(SELECT f_progdi_id FROM baru);
    ELSIF TG_OP = 'UPDATE' THEN
        progdi := ARRAY(SELECT f_progdi_id FROM baru UNION SELECT f_progdi_id FROM lama);
    ELSE
        progdi := ARRAY(SELECT f_progdi_id FROM lama);
    END IF;
    PERFORM fn_updatetranskripmhs_banyak(ARRAY(
        SELECT t.f_mahasiswa_id FROM tbl_transkrip t
        JOIN tbl_mahasiswa s ON s.f_mahasiswa_id = t.f_mahasiswa_id
        WHERE s.f_progdi_id = ANY (progdi)));
    RETURN NULL;
END $$;

-- The transcript and the programme scales: one statement-level trigger per event (a trigger
-- with transition tables serves one event), named <table>_ringkasan_<event>.
DO $$
DECLARE
    t record;
BEGIN
    FOR t IN SELECT * FROM (VALUES ('tbl_transkrip', 'trg_transkrip_ringkasan'),
                                   ('tbl_bobotnilai_progdi', 'trg_bobotnilai_progdi_ringkasan')) AS v (tabel, fungsi)
    LOOP
        EXECUTE format('DROP TRIGGER IF EXISTS %1$s_ringkasan_insert ON %1$s; '
                       'DROP TRIGGER IF EXISTS %1$s_ringkasan_update ON %1$s; '
                       'DROP TRIGGER IF EXISTS %1$s_ringkasan_delete ON %1$s; '
                       'CREATE TRIGGER %1$s_ringkasan_insert AFTER INSERT ON %1$s '
                       'REFERENCING NEW TABLE AS baru FOR EACH STATEMENT EXECUTE FUNCTION %2$s(); '
                       'CREATE TRIGGER %1$s_ringkasan_update AFTER UPDATE ON %1$s '
                       'REFERENCING OLD TABLE AS lama NEW TABLE AS baru FOR EACH STATEMENT EXECUTE FUNCTION %2$s(); '
                       'CREATE TRIGGER %1$s_ringkasan_delete AFTER DELETE ON %1$s '
                       'REFERENCING OLD TABLE AS lama FOR EACH STATEMENT EXECUTE FUNCTION %2$s()',
                       t.tabel, t.fungsi);
    END LOOP;
END $$;

-- A course's credits or passing letter changed: every student with a KRS or transcript row of
-- the course is locked first, by id (a grade save of the course holds its student the same
-- way), and only then recomputed, so the sums read every committed grade, a student's first
-- grade of the course included.
CREATE OR REPLACE FUNCTION trg_matakuliah_ringkasan() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
    mk bigint[] := ARRAY(SELECT n.f_matakuliah_id FROM lama o JOIN baru n ON n.f_matakuliah_id = o.f_matakuliah_id
                         WHERE (o.f_sks, o.f_nilailulus) IS DISTINCT FROM (n.f_sks, n.f_nilailulus));
    mhs integer[];
BEGIN
    IF cardinality(mk) = 0 THEN
        RETURN NULL;
    END IF;
    mhs := ARRAY(SELECT f_mahasiswa_id FROM tbl_krs WHERE f_matakuliah_id = ANY (mk)
                 UNION SELECT f_mahasiswa_id FROM tbl_transkrip WHERE f_matakuliah_id = ANY (mk));
    PERFORM 1 FROM tbl_mahasiswa WHERE f_mahasiswa_id = ANY (mhs) ORDER BY f_mahasiswa_id FOR UPDATE;
    -- A transcript row of the course committed meanwhile (one entered by hand) counts as well.
    PERFORM fn_updatetranskripmhs_banyak(mhs || ARRAY(SELECT f_mahasiswa_id FROM tbl_transkrip
                                                      WHERE f_matakuliah_id = ANY (mk)));
    RETURN NULL;
END $$;

DROP TRIGGER IF EXISTS tbl_matakuliah_ringkasan ON tbl_matakuliah;
CREATE TRIGGER tbl_matakuliah_ringkasan AFTER UPDATE ON tbl_matakuliah
REFERENCING OLD TABLE AS lama NEW TABLE AS baru FOR EACH STATEMENT EXECUTE FUNCTION trg_matakuliah_ringkasan();

CREATE OR REPLACE FUNCTION trg_mahasiswa_progdi_ringkasan() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM fn_updatetranskripmhs(NEW.f_mahasiswa_id);
    RETURN NULL;
END $$;

DROP TRIGGER IF EXISTS tbl_mahasiswa_progdi_ringkasan ON tbl_mahasiswa;
CREATE TRIGGER tbl_mahasiswa_progdi_ringkasan AFTER UPDATE OF f_progdi_id ON tbl_mahasiswa
FOR EACH ROW WHEN (OLD.f_progdi_id IS DISTINCT FROM NEW.f_progdi_id)
EXECUTE FUNCTION trg_mahasiswa_progdi_ringkasan();

-- ---- the transcript as the screens read it

-- Each row with its course; f_semester is the course's semester in its curriculum, semester the
-- period's in which the grade was earned; urutan the print order (the course's semester);
-- f_nilaimutu the letter's points on the student's programme scale, NULL while not graded.
CREATE OR REPLACE VIEW v_transkripmatakuliah AS
SELECT t.f_transkrip_id, t.f_mahasiswa_id, t.f_matakuliah_id, c.f_kodemk, c.f_namamk, c.f_namamk_english, c.f_sks,
       t.f_nilaihuruf, c.f_kurikulum, t.f_statusvalid, t.f_jenisnilai, c.f_kelompokmatakuliah,
       t.f_thakad, t.f_semester AS semester, t.f_perkuliahan, c.f_semester,
       t.f_username, t.f_komputer, t.f_tanggalupdate,
       CASE WHEN coalesce(t.f_nilaihuruf, '') <> '' THEN fn_nilaimutu_baru(t.f_nilaihuruf, s.f_progdi_id) END
           AS f_nilaimutu,
       c.f_semester AS urutan
FROM tbl_transkrip t
JOIN tbl_matakuliah c ON c.f_matakuliah_id = t.f_matakuliah_id
JOIN tbl_mahasiswa s ON s.f_mahasiswa_id = t.f_mahasiswa_id;
