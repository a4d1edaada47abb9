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
BEGIN
    PERFORM fn_updatetranskripmhs_banyak(ARRAY[p_mahasiswa_id::integer]);
    RETURN coalesce((SELECT f_ipk FROM tbl_mahasiswa WHERE f_mahasiswa_id = p_mahasiswa_id), '');
END $$;

-- ---- keeping the summary equal to the transcript

-- Holds courses in share mode, in id order. A writer that adds transcript rows takes their
-- courses so before it takes the student: a change of such a course's credits or passing letter
-- (its UPDATE holds the course row, then it takes the course's students) either finishes first,
-- and the writer then sums the new value, or waits for the writer and then finds its row among
-- the course's. Taken after the student, the two would wait for each other whenever the student
-- also has a KRS row of the course.
CREATE OR REPLACE FUNCTION fn_kuncimatakuliah(p_matakuliah_id integer[]) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM 1 FROM tbl_matakuliah WHERE f_matakuliah_id = ANY (p_matakuliah_id) ORDER BY f_matakuliah_id FOR SHARE;
END $$;

-- Every road that adds a row (a plain INSERT too) holds its course before the row is written and
-- before the foreign key touches the student; the writers above do so before the student's lock.
CREATE OR REPLACE FUNCTION trg_transkrip_kuncimatakuliah() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    IF TG_OP = 'INSERT' OR OLD.f_matakuliah_id IS DISTINCT FROM NEW.f_matakuliah_id THEN
        PERFORM 1 FROM tbl_matakuliah WHERE f_matakuliah_id = NEW.f_matakuliah_id FOR SHARE;
    END IF;
    RETURN NEW;
END $$;

DROP TRIGGER IF EXISTS tbl_transkrip_kuncimatakuliah ON tbl_transkrip;
CREATE TRIGGER tbl_transkrip_kuncimatakuliah BEFORE INSERT OR UPDATE OF f_matakuliah_id ON tbl_transkrip
FOR EACH ROW EXECUTE FUNCTION trg_transkrip_kuncimatakuliah();


-- The summaries of any number of students in three statements, whatever their number: a
-- course's credits changed, a cohort's summaries, a programme's rows loaded at once. The
-- students are locked first, in id order, so that two writers lock them alike and a concurrent
-- grade save of one of them waits here until it commits, and is then summed too (read
-- committed: each statement below sees what was committed before it started). The points and
-- the passing letter come from joins with the scales, as fn_nilaimutu_baru and
-- fn_lulusmatakuliah give them. Many students are planned for the call (a plan kept for one
-- student would serve thousands badly), one student keeps his plans (planning would cost him
-- more than the statements); none is compiled, which would cost more than the whole statement.
CREATE OR REPLACE FUNCTION fn_updatetranskripmhs_banyak(p_mahasiswa_id integer[]) RETURNS void
LANGUAGE plpgsql SET plan_cache_mode = auto SET jit = off AS $$
DECLARE
    mhs integer[] := ARRAY(SELECT DISTINCT x FROM unnest(p_mahasiswa_id) AS u (x) WHERE x IS NOT NULL ORDER BY 1);
BEGIN
    PERFORM set_config('plan_cache_mode', CASE WHEN cardinality(mhs) > 20 THEN 'force_custom_plan' ELSE 'force_generic_plan' END, true);
    PERFORM 1 FROM tbl_mahasiswa WHERE f_mahasiswa_id = ANY (mhs) ORDER BY f_mahasiswa_id FOR UPDATE;
    -- Which rows count first, so that an edit that makes another row the best one shows at once.
    PERFORM fn_validasitranskrip_tandai_banyak(mhs);
    PERFORM fn_updatetranskripmhs_jumlah(mhs);
END $$;

-- The sums alone, over the flags as they stand (the students locked first, in id order): what
-- a change of a course's credits or passing letter needs, since neither decides which rows count.
CREATE OR REPLACE FUNCTION fn_updatetranskripmhs_jumlah(p_mahasiswa_id integer[]) RETURNS void
LANGUAGE plpgsql SET plan_cache_mode = auto SET jit = off AS $$
DECLARE
    mhs integer[] := ARRAY(SELECT DISTINCT x FROM unnest(p_mahasiswa_id) AS u (x) WHERE x IS NOT NULL ORDER BY 1);
BEGIN
    PERFORM set_config('plan_cache_mode', CASE WHEN cardinality(mhs) > 20 THEN 'force_custom_plan' ELSE 'force_generic_plan' END, true);
    PERFORM 1 FROM tbl_mahasiswa WHERE f_mahasiswa_id = ANY (mhs) ORDER BY f_mahasiswa_id FOR UPDATE;
    UPDATE tbl_mahasiswa m
    SET f_ipk = r.ipk, f_skstempuh = r.sks, "f_countA" = r.a, "f_countB" = r.b, "f_countC" = r.c,
        "f_countD" = r.d, "f_countE" = r.e, "f_countMK" = r.mk
    FROM (SELECT s.f_mahasiswa_id,
                 to_char(round(sum(v.mutu * v.f_sks) / nullif(sum(v.f_sks), 0), 2), 'FM0.00')::varchar AS ipk,
                 coalesce(sum(v.f_sks) FILTER (WHERE v.lulus), 0)::integer AS sks,
                 count(v.f_nilaihuruf) FILTER (WHERE left(v.f_nilaihuruf, 1) = 'A')::integer AS a,
                 count(v.f_nilaihuruf) FILTER (WHERE left(v.f_nilaihuruf, 1) = 'B')::integer AS b,
                 count(v.f_nilaihuruf) FILTER (WHERE left(v.f_nilaihuruf, 1) = 'C')::integer AS c,
                 count(v.f_nilaihuruf) FILTER (WHERE left(v.f_nilaihuruf, 1) = 'D')::integer AS d,
                 count(v.f_nilaihuruf) FILTER (WHERE left(v.f_nilaihuruf, 1) = 'E')::integer AS e,
                 count(v.f_nilaihuruf)::integer AS mk
          FROM tbl_mahasiswa s
          LEFT JOIN (
              SELECT t.f_mahasiswa_id, t.f_nilaihuruf, c.f_sks, coalesce(bp.f_nilaimutu, nm.f_nilaimutu) AS mutu,
                     t.f_nilaihuruf <> 'E'
                     AND coalesce(coalesce(bp.f_nilaimutu, nm.f_nilaimutu) >= coalesce(lp.f_nilaimutu, ln.f_nilaimutu), false)
                         AS lulus
              FROM tbl_transkrip t
              JOIN tbl_mahasiswa m ON m.f_mahasiswa_id = t.f_mahasiswa_id
              JOIN tbl_matakuliah c ON c.f_matakuliah_id = t.f_matakuliah_id
              LEFT JOIN tbl_bobotnilai_progdi bp ON bp.f_progdi_id = m.f_progdi_id AND bp.f_nilaihuruf = t.f_nilaihuruf
              LEFT JOIN tbl_nilaimutu nm ON nm.f_kode = t.f_nilaihuruf
              LEFT JOIN tbl_bobotnilai_progdi lp
                     ON lp.f_progdi_id = m.f_progdi_id
                    AND lp.f_nilaihuruf = upper(coalesce(nullif(btrim(c.f_nilailulus), ''), 'D'))
              LEFT JOIN tbl_nilaimutu ln ON ln.f_kode = upper(coalesce(nullif(btrim(c.f_nilailulus), ''), 'D'))
              WHERE t.f_mahasiswa_id = ANY (mhs) AND t.f_statusvalid = 1 AND coalesce(t.f_nilaihuruf, '') <> ''
          ) v ON v.f_mahasiswa_id = s.f_mahasiswa_id
          WHERE s.f_mahasiswa_id = ANY (mhs)
          GROUP BY s.f_mahasiswa_id) r
    WHERE m.f_mahasiswa_id = r.f_mahasiswa_id
      AND (m.f_ipk, m.f_skstempuh, m."f_countA", m."f_countB", m."f_countC", m."f_countD", m."f_countE", m."f_countMK")
          IS DISTINCT FROM (r.ipk, r.sks, r.a, r.b, r.c, r.d, r.e, r.mk);
END $$;

-- After every statement on the transcript: each student it touched.
CREATE OR REPLACE FUNCTION trg_transkrip_ringkasan() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    -- The validity flags written by the summary itself need no second summary.
    IF fn_settingtransaksi('ruv.transkrip_validasi') = '1' THEN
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
-- A scale change takes every student of the programme, as a grade save takes its student: one
-- whose first transcript row is being written meanwhile is then waited for and summed after it
-- commits, or waits and sums the new scale itself.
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
    PERFORM fn_updatetranskripmhs_banyak(ARRAY(SELECT f_mahasiswa_id FROM tbl_mahasiswa WHERE f_progdi_id = ANY (progdi)));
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

-- A course's credits or passing letter changed. Its UPDATE holds the course row, and every
-- writer that adds a transcript row of the course holds it in share mode first: such a writer
-- has committed before this statement ran (the UPDATE waited for it) or waits until this one
-- commits and then sums the new value. So the students read here are all the course's; each
-- is locked, by id, and summed again in one statement.
CREATE OR REPLACE FUNCTION trg_matakuliah_ringkasan() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
    mk integer[] := ARRAY(SELECT n.f_matakuliah_id FROM lama o JOIN baru n ON n.f_matakuliah_id = o.f_matakuliah_id
                          WHERE (o.f_sks, o.f_nilailulus) IS DISTINCT FROM (n.f_sks, n.f_nilailulus));
BEGIN
    IF cardinality(mk) = 0 THEN
        RETURN NULL;
    END IF;
    PERFORM fn_updatetranskripmhs_jumlah(ARRAY(SELECT f_mahasiswa_id FROM tbl_krs WHERE f_matakuliah_id = ANY (mk)
                                               UNION SELECT f_mahasiswa_id FROM tbl_transkrip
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
