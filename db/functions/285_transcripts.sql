-- The transcript record's rules on the server: the student's and a course's curricula and
-- specialisation code, which rows count (validation), hand edits, deletion marks, the sync
-- from KRS and the conversion of rows between curricula.

-- The student's specialisation code; '' without one, which every course's code text contains
-- (strpos(x, '') = 1), so such a student passes the specialisation filter with every course.
CREATE OR REPLACE FUNCTION fn_kodeminatmhs(p_mahasiswa_id bigint) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT p.f_kodeminat FROM tbl_mahasiswa m
                     JOIN tbl_peminatan p ON p.f_peminatan_id = m.f_peminatan_id
                     WHERE m.f_mahasiswa_id = p_mahasiswa_id), '')
$$;

-- The student's active curriculum year; 0 for an unknown student.
CREATE OR REPLACE FUNCTION fn_kurikulummhs(p_mahasiswa_id bigint) RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT f_kurikulum::integer FROM tbl_mahasiswa WHERE f_mahasiswa_id = p_mahasiswa_id), 0)
$$;

-- A course's curriculum year; 0 for an unknown course.
CREATE OR REPLACE FUNCTION fn_kurikulummk(p_matakuliah_id bigint) RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT f_kurikulum::integer FROM tbl_matakuliah WHERE f_matakuliah_id = p_matakuliah_id), 0)
$$;

-- The student's old curriculum: the newest curriculum of his transcript rows below his own;
-- 0 when there is none.
CREATE OR REPLACE FUNCTION fn_kurikulummhs_lama(p_mahasiswa_id bigint) RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT coalesce(max(c.f_kurikulum)::integer, 0)
    FROM tbl_transkrip t
    JOIN tbl_matakuliah c ON c.f_matakuliah_id = t.f_matakuliah_id
    WHERE t.f_mahasiswa_id = p_mahasiswa_id AND c.f_kurikulum < fn_kurikulummhs(p_mahasiswa_id)
$$;

-- '1' when the curriculum applies to the student, else '0'.
CREATE OR REPLACE FUNCTION fn_kurikulummhs_status(p_mahasiswa_id bigint, p_kurikulum integer) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN EXISTS (SELECT 1 FROM tbl_mahasiswakurikulum
                             WHERE f_mahasiswa_id = p_mahasiswa_id AND f_kurikulum = p_kurikulum)
                THEN '1' ELSE '0' END
$$;

-- The text of a grade's origin.
CREATE OR REPLACE FUNCTION fn_asalnilai(p_jenisnilai bigint) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE p_jenisnilai WHEN 1 THEN 'NILAI KRS' WHEN 2 THEN 'KONVERSI KURIKULUM'
                             WHEN 3 THEN 'NILAI PINDAHAN' WHEN 4 THEN 'INPUT MANUAL' ELSE '' END
$$;

-- A letter as stored: trimmed and upper-cased; NULL when it is none of the nine letters or ''.
CREATE OR REPLACE FUNCTION fn_hurufmututranskrip(p_huruf text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN upper(btrim(coalesce(p_huruf, ''))) IN ('', 'A', 'A-', 'B+', 'B', 'B-', 'C+', 'C', 'D', 'E')
                THEN upper(btrim(coalesce(p_huruf, ''))) END
$$;

-- ---- validation

-- Whether each row of the students counts (1) or not (0). A row counts when (a) its course
-- is common ('0' in its code text) or of his specialisation, (b) its curriculum applies to him
-- (any, while none is recorded), (c) the course is not marked as deleted, and (d) no other row
-- of his meeting (a) to (c), of a course recorded as equivalent or identical to it or of the
-- same code in the programme (where a conversion without a recorded pair goes), holds a better
-- letter; on equal letters the newer curriculum, then the later row, wins. Only direct
-- relations compete: the several targets of a split all count.
-- One statement for any number of students: points and specialisation codes come from joins,
-- not a function call per row, and each row meets only its own student's rivals (same code by
-- a window, recorded pairs by index), so the work grows with the rows, not with their square.
CREATE OR REPLACE FUNCTION fn_transkripstatusvalid_banyak(p_mahasiswa_id integer[])
RETURNS TABLE (f_transkrip_id bigint, f_statusvalid smallint)
LANGUAGE sql STABLE AS $$
    WITH
    mhs AS MATERIALIZED (
        SELECT m.f_mahasiswa_id, m.f_progdi_id, coalesce(p.f_kodeminat, '') AS minat,
               EXISTS (SELECT 1 FROM tbl_mahasiswakurikulum k WHERE k.f_mahasiswa_id = m.f_mahasiswa_id) AS adakur
        FROM tbl_mahasiswa m
        LEFT JOIN tbl_peminatan p ON p.f_peminatan_id = m.f_peminatan_id
        WHERE m.f_mahasiswa_id = ANY (p_mahasiswa_id)),
    -- The specialisation codes of each course that has any, as fn_kodeminatmk joins them.
    minatmk AS MATERIALIZED (
        SELECT mp.f_matakuliah_id, string_agg(p.f_kodeminat, ',' ORDER BY p.f_kodeminat) AS kode
        FROM tbl_matakuliahpeminatan mp
        JOIN tbl_peminatan p ON p.f_peminatan_id = mp.f_peminatan_id
        GROUP BY mp.f_matakuliah_id),
    baris AS MATERIALIZED (
        SELECT t.f_transkrip_id, t.f_mahasiswa_id, t.f_matakuliah_id, c.f_kurikulum, c.f_kodemk, c.f_progdi_id,
               coalesce(CASE WHEN coalesce(t.f_nilaihuruf, '') <> ''
                             THEN coalesce(bp.f_nilaimutu, nm.f_nilaimutu) END, -1) AS mutu,
               (strpos(coalesce(mk.kode, '0'), m.minat) <> 0 OR strpos(coalesce(mk.kode, '0'), '0') <> 0)
               AND (NOT m.adakur OR EXISTS (SELECT 1 FROM tbl_mahasiswakurikulum k
                                            WHERE k.f_mahasiswa_id = m.f_mahasiswa_id AND k.f_kurikulum = c.f_kurikulum))
               AND NOT EXISTS (SELECT 1 FROM tbl_transkriphapus h
                               WHERE h.f_mahasiswa_id = t.f_mahasiswa_id AND h.f_matakuliah_id = t.f_matakuliah_id)
                   AS sah
        FROM tbl_transkrip t
        JOIN mhs m ON m.f_mahasiswa_id = t.f_mahasiswa_id
        JOIN tbl_matakuliah c ON c.f_matakuliah_id = t.f_matakuliah_id
        LEFT JOIN minatmk mk ON mk.f_matakuliah_id = t.f_matakuliah_id
        LEFT JOIN tbl_bobotnilai_progdi bp ON bp.f_progdi_id = m.f_progdi_id
                                          AND bp.f_nilaihuruf = upper(btrim(t.f_nilaihuruf))
        LEFT JOIN tbl_nilaimutu nm ON nm.f_kode = upper(btrim(t.f_nilaihuruf))),
    -- The rows that count so far.
    sah AS MATERIALIZED (
        SELECT b.f_mahasiswa_id, b.f_matakuliah_id, b.mutu, b.f_kurikulum, b.f_transkrip_id FROM baris b WHERE b.sah),
    -- The best counting row of each code in a programme, per student.
    terbaikkode AS (
        SELECT DISTINCT ON (b.f_mahasiswa_id, b.f_kodemk, b.f_progdi_id)
               b.f_mahasiswa_id, b.f_kodemk, b.f_progdi_id, b.mutu, b.f_kurikulum, b.f_transkrip_id
        FROM baris b WHERE b.sah
        ORDER BY b.f_mahasiswa_id, b.f_kodemk, b.f_progdi_id, b.mutu DESC, b.f_kurikulum DESC, b.f_transkrip_id DESC),
    kursus AS (SELECT DISTINCT b.f_matakuliah_id FROM baris b),
    -- Courses recorded as equivalent or identical, both ways round, among those of the rows.
    pasangan AS (
        SELECT s.f_matakuliah_id AS mk, s.f_matakuliah_id_setara AS lawan
        FROM tbl_matakuliahsetarakurikulum s WHERE s.f_matakuliah_id IN (SELECT * FROM kursus)
        UNION
        SELECT s.f_matakuliah_id_setara, s.f_matakuliah_id
        FROM tbl_matakuliahsetarakurikulum s WHERE s.f_matakuliah_id_setara IN (SELECT * FROM kursus)
        UNION
        SELECT i.f_matakuliah_id, i.f_matakuliah_id_identik
        FROM tbl_matakuliahidentik i WHERE i.f_matakuliah_id IN (SELECT * FROM kursus)
        UNION
        SELECT i.f_matakuliah_id_identik, i.f_matakuliah_id
        FROM tbl_matakuliahidentik i WHERE i.f_matakuliah_id_identik IN (SELECT * FROM kursus)),
    -- Rows that a better counting row of the same student's paired course beats.
    kalah AS (
        SELECT DISTINCT b.f_transkrip_id
        FROM baris b
        JOIN pasangan p ON p.mk = b.f_matakuliah_id
        JOIN sah o ON o.f_mahasiswa_id = b.f_mahasiswa_id AND o.f_matakuliah_id = p.lawan
        WHERE (o.mutu, o.f_kurikulum, o.f_transkrip_id) > (b.mutu, b.f_kurikulum, b.f_transkrip_id))
    -- One best row per student, code and programme: joined by equality, so that no row scans
    -- the others.
    SELECT b.f_transkrip_id,
           (CASE WHEN b.sah
                      AND (k.f_transkrip_id IS NULL
                           OR (k.mutu, k.f_kurikulum, k.f_transkrip_id) <= (b.mutu, b.f_kurikulum, b.f_transkrip_id))
                      AND NOT EXISTS (SELECT 1 FROM kalah x WHERE x.f_transkrip_id = b.f_transkrip_id)
                 THEN 1 ELSE 0 END)::smallint
    FROM baris b
    LEFT JOIN terbaikkode k ON k.f_mahasiswa_id = b.f_mahasiswa_id AND k.f_kodemk = b.f_kodemk
                           AND k.f_progdi_id = b.f_progdi_id
$$;

-- The same for one student.
CREATE OR REPLACE FUNCTION fn_transkripstatusvalid(p_mahasiswa_id bigint)
RETURNS TABLE (f_transkrip_id bigint, f_statusvalid smallint)
LANGUAGE sql STABLE AS $$
    SELECT * FROM fn_transkripstatusvalid_banyak(ARRAY[p_mahasiswa_id::integer])
$$;

-- Brings the flags of the students up to date, writing only the rows whose flag changes, and
-- answers how many changed. The summary trigger skips these writes: the caller sums once
-- afterwards.
CREATE OR REPLACE FUNCTION fn_validasitranskrip_tandai_banyak(p_mahasiswa_id integer[]) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
    n integer;
BEGIN
    PERFORM fn_aturtransaksi('ruv.transkrip_validasi', '1');
    UPDATE tbl_transkrip t SET f_statusvalid = v.f_statusvalid
    FROM fn_transkripstatusvalid_banyak(p_mahasiswa_id) v
    WHERE t.f_transkrip_id = v.f_transkrip_id AND t.f_statusvalid <> v.f_statusvalid;
    GET DIAGNOSTICS n = ROW_COUNT;
    PERFORM fn_aturtransaksi('ruv.transkrip_validasi', '');
    RETURN n;
END $$;

CREATE OR REPLACE FUNCTION fn_validasitranskrip_tandai(p_mahasiswa_id bigint) RETURNS integer
LANGUAGE sql AS $$
    SELECT fn_validasitranskrip_tandai_banyak(ARRAY[p_mahasiswa_id::integer])
$$;

-- Validation as the screens call it before they list or print: the flags and the summary on
-- the student record. Answers ''.
CREATE OR REPLACE FUNCTION fn_validasitranskripmhs(p_mahasiswa_id bigint) RETURNS text
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM fn_updatetranskripmhs(p_mahasiswa_id);
    RETURN '';
END $$;

-- Locks the student (first, as every writer of his record does); false when there is none.
CREATE OR REPLACE FUNCTION fn_kuncimahasiswa(p_mahasiswa_id bigint) RETURNS boolean
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM 1 FROM tbl_mahasiswa WHERE f_mahasiswa_id = p_mahasiswa_id FOR UPDATE;
    RETURN FOUND;
END $$;

-- ---- the student's curricula

-- p_hapus 0 records the curriculum as one that applies to the student, 1 removes it (the
-- dialog sends 0 for a ticked row); repeating either changes nothing. '' when done.
CREATE OR REPLACE FUNCTION fn_prosesmahasiswakurikulum(p_mahasiswa_id bigint, p_kurikulum integer,
                                                       p_hapus integer) RETURNS text
LANGUAGE plpgsql AS $$
BEGIN
    IF p_hapus IS NULL OR p_hapus NOT IN (0, 1) THEN
        RETURN 'TANDA HARUS 0 (CATAT) ATAU 1 (HAPUS)';
    END IF;
    IF NOT fn_kuncimahasiswa(p_mahasiswa_id) THEN
        RETURN 'MAHASISWA TIDAK DITEMUKAN';
    END IF;
    IF coalesce(p_kurikulum, 0) <= 0 THEN
        RETURN 'KURIKULUM TIDAK SAH';
    END IF;
    IF p_hapus = 0 THEN
        INSERT INTO tbl_mahasiswakurikulum (f_mahasiswa_id, f_kurikulum) VALUES (p_mahasiswa_id, p_kurikulum)
        ON CONFLICT DO NOTHING;
    ELSE
        DELETE FROM tbl_mahasiswakurikulum WHERE f_mahasiswa_id = p_mahasiswa_id AND f_kurikulum = p_kurikulum;
    END IF;
    PERFORM fn_updatetranskripmhs(p_mahasiswa_id);
    RETURN '';
END $$;

-- ---- hand edits

-- The editor's letter: stored trimmed and upper-cased ('' for none) as a hand-entered grade,
-- with the audit of the arguments. '' when stored, else why not.
CREATE OR REPLACE FUNCTION fn_edittranskrip(p_transkrip_id bigint, p_nilaihuruf text, p_username text,
                                            p_komputer text) RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    huruf text := fn_hurufmututranskrip(p_nilaihuruf);
    mhs integer;
BEGIN
    IF huruf IS NULL THEN
        RETURN 'NILAI HARUS SALAH SATU DARI A, A-, B+, B, B-, C+, C, D, E ATAU KOSONG';
    END IF;
    SELECT f_mahasiswa_id INTO mhs FROM tbl_transkrip WHERE f_transkrip_id = p_transkrip_id;
    IF NOT FOUND OR NOT fn_kuncimahasiswa(mhs) THEN
        RETURN 'TRANSKRIP TIDAK DITEMUKAN';
    END IF;
    UPDATE tbl_transkrip
    SET f_nilaihuruf = huruf, f_jenisnilai = 4,
        f_username = fn_penggunaaktif(p_username),
        f_komputer = fn_komputeraktif(p_komputer),
        f_tanggalupdate = now()
    WHERE f_transkrip_id = p_transkrip_id;
    IF NOT FOUND THEN
        RETURN 'TRANSKRIP TIDAK DITEMUKAN';
    END IF;
    RETURN '';
END $$;

-- Adds a course to the student's transcript by hand (the letter, usually '', is entered in the
-- editor afterwards); a course already on it stays as it is. '' when done, else why not.
CREATE OR REPLACE FUNCTION fn_inputnilaitranskrip(p_matakuliah_id bigint, p_mahasiswa_id bigint, p_nilaihuruf text,
                                                  p_username text, p_komputer text, p_thakad text,
                                                  p_semester integer, p_perkuliahan integer) RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    huruf text := fn_hurufmututranskrip(p_nilaihuruf);
BEGIN
    IF huruf IS NULL THEN
        RETURN 'NILAI HARUS SALAH SATU DARI A, A-, B+, B, B-, C+, C, D, E ATAU KOSONG';
    END IF;
    -- The course before the student: the row may be his first of it.
    PERFORM fn_kuncimatakuliah(ARRAY[p_matakuliah_id::integer]);
    IF NOT fn_kuncimahasiswa(p_mahasiswa_id) THEN
        RETURN 'MAHASISWA TIDAK DITEMUKAN';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM tbl_matakuliah WHERE f_matakuliah_id = p_matakuliah_id) THEN
        RETURN 'MATAKULIAH TIDAK DITEMUKAN';
    END IF;
    IF NOT coalesce(fn_thakadsah(p_thakad), false) OR coalesce(p_semester, 0) <= 0
       OR coalesce(p_perkuliahan, 0) NOT BETWEEN 1 AND 3 THEN
        RETURN 'PERIODE NILAI TIDAK SAH, MATAKULIAH TIDAK DITAMBAHKAN';
    END IF;
    INSERT INTO tbl_transkrip (f_mahasiswa_id, f_matakuliah_id, f_nilaihuruf, f_thakad, f_semester, f_perkuliahan,
                               f_jenisnilai, f_username, f_komputer)
    VALUES (p_mahasiswa_id, p_matakuliah_id, huruf, p_thakad, p_semester, p_perkuliahan, 4,
            fn_penggunaaktif(p_username),
            fn_komputeraktif(p_komputer))
    ON CONFLICT (f_mahasiswa_id, f_matakuliah_id) DO NOTHING;
    IF NOT FOUND AND NOT EXISTS (SELECT 1 FROM tbl_transkrip WHERE f_mahasiswa_id = p_mahasiswa_id
                                   AND f_matakuliah_id = p_matakuliah_id AND coalesce(f_nilaihuruf, '') = huruf) THEN
        RETURN 'MATAKULIAH SUDAH ADA DI TRANSKRIP DENGAN NILAI LAIN, NILAI TIDAK DIUBAH';
    END IF;
    RETURN '';
END $$;

-- ---- deletion marks

CREATE OR REPLACE FUNCTION fn_statushapustranskripmahasiswa(p_mahasiswa_id bigint, p_matakuliah_id bigint)
RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN EXISTS (SELECT 1 FROM tbl_transkriphapus
                             WHERE f_mahasiswa_id = p_mahasiswa_id AND f_matakuliah_id = p_matakuliah_id)
                THEN '1' ELSE '0' END
$$;

-- p_status 1 marks the course as deleted from the student's transcript, 0 clears the mark;
-- repeating either changes nothing. '' when done.
CREATE OR REPLACE FUNCTION fn_proseshapustranskripmahasiswa(p_mahasiswa_id bigint, p_matakuliah_id bigint,
                                                            p_status integer) RETURNS text
LANGUAGE plpgsql AS $$
BEGIN
    IF p_status IS NULL OR p_status NOT IN (0, 1) THEN
        RETURN 'STATUS HARUS 1 (TANDAI) ATAU 0 (HAPUS TANDA)';
    END IF;
    IF NOT fn_kuncimahasiswa(p_mahasiswa_id) THEN
        RETURN 'MAHASISWA TIDAK DITEMUKAN';
    END IF;
    -- The editor does not read the answer: an unknown course is refused loudly.
    IF NOT EXISTS (SELECT 1 FROM tbl_matakuliah WHERE f_matakuliah_id = p_matakuliah_id) THEN
        RAISE EXCEPTION 'MATAKULIAH TIDAK DITEMUKAN, TANDA HAPUS TRANSKRIP TIDAK DISIMPAN' USING ERRCODE = 'P0001',
            HINT = 'ruvolinta:penolakan';
    END IF;
    IF p_status = 1 THEN
        INSERT INTO tbl_transkriphapus (f_mahasiswa_id, f_matakuliah_id, f_username, f_komputer)
        VALUES (p_mahasiswa_id, p_matakuliah_id, fn_penggunaaktif(NULL),
                fn_komputeraktif(NULL))
        ON CONFLICT DO NOTHING;
    ELSE
        DELETE FROM tbl_transkriphapus WHERE f_mahasiswa_id = p_mahasiswa_id AND f_matakuliah_id = p_matakuliah_id;
    END IF;
    PERFORM fn_updatetranskripmhs(p_mahasiswa_id);
    RETURN '';
END $$;

-- ---- sync from KRS

-- Brings every graded KRS course of the student into his transcript through the grade writes'
-- own refresh: a KRS grade follows the best KRS letter, any other grade changes only for a
-- better one, a marked course is left alone. Answers how many courses were looked at.
CREATE OR REPLACE FUNCTION fn_verifikasikrslama(p_mahasiswa_id bigint) RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    mk integer;
    n integer := 0;
    pengguna text := fn_penggunaaktif(NULL);
    komputer text := fn_komputeraktif(NULL);
BEGIN
    -- The courses of his graded KRS rows before him: each may bring his first row of it.
    PERFORM fn_kuncimatakuliah(ARRAY(SELECT k.f_matakuliah_id FROM tbl_krs k
                                     WHERE k.f_mahasiswa_id = p_mahasiswa_id AND coalesce(k.f_nilaihuruf, '') <> ''));
    IF NOT fn_kuncimahasiswa(p_mahasiswa_id) THEN
        RETURN 'MAHASISWA TIDAK DITEMUKAN';
    END IF;
    FOR mk IN SELECT DISTINCT k.f_matakuliah_id FROM tbl_krs k
              WHERE k.f_mahasiswa_id = p_mahasiswa_id AND coalesce(k.f_nilaihuruf, '') <> ''
              ORDER BY 1 LOOP
        PERFORM fn_refreshtranskripkrs(p_mahasiswa_id, mk, pengguna, komputer);
        n := n + 1;
    END LOOP;
    RETURN n::text;
END $$;

-- ---- conversion between curricula

-- The courses of curriculum year p_kurikulum that stand for a course: those recorded as its
-- equivalents, else the course of the same code in the same programme.
CREATE OR REPLACE FUNCTION fn_padanankurikulum(p_matakuliah_id bigint, p_kurikulum integer)
RETURNS SETOF tbl_matakuliah
LANGUAGE sql STABLE AS $$
    WITH setara AS (
        SELECT t.* FROM tbl_matakuliahsetarakurikulum s
        JOIN tbl_matakuliah t ON t.f_matakuliah_id = s.f_matakuliah_id_setara
        WHERE s.f_matakuliah_id = p_matakuliah_id AND t.f_kurikulum = p_kurikulum)
    SELECT * FROM setara
    UNION ALL
    SELECT t.* FROM tbl_matakuliah s
    JOIN tbl_matakuliah t ON t.f_progdi_id = s.f_progdi_id AND t.f_kodemk = s.f_kodemk AND t.f_kurikulum = p_kurikulum
    WHERE s.f_matakuliah_id = p_matakuliah_id AND t.f_matakuliah_id <> s.f_matakuliah_id
      AND NOT EXISTS (SELECT 1 FROM setara)
$$;

-- Converts one graded transcript row into curriculum year p_kurikulum: each course standing for
-- it gets the row's letter and period as a converted grade, unless the student holds a letter
-- at least as good there already or the course is marked as deleted. The answer names the
-- targets (the same on a repeat): 'DIKONVERSI KE <kode> <nama>[, ...]',
-- 'TIDAK ADA PADANAN DI KURIKULUM <k>' or 'BELUM ADA NILAI <kode>'. The audit comes from the
-- arguments (else the session's).
CREATE OR REPLACE FUNCTION fn_konversitranskripkurikulum(p_transkrip_id bigint, p_kurikulum integer, p_username text,
                                                         p_komputer text) RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    src record;
    tgt record;
    progdi integer;
    jawab text[] := '{}';
BEGIN
    SELECT t.*, c.f_kodemk INTO src
    FROM tbl_transkrip t JOIN tbl_matakuliah c ON c.f_matakuliah_id = t.f_matakuliah_id
    WHERE t.f_transkrip_id = p_transkrip_id;
    IF NOT FOUND THEN
        RETURN 'TRANSKRIP TIDAK DITEMUKAN';
    END IF;
    -- The targets before the student: each may become his first row of it.
    PERFORM fn_kuncimatakuliah(ARRAY(SELECT f_matakuliah_id FROM fn_padanankurikulum(src.f_matakuliah_id, p_kurikulum)));
    IF NOT fn_kuncimahasiswa(src.f_mahasiswa_id) THEN
        RETURN 'TRANSKRIP TIDAK DITEMUKAN';
    END IF;
    IF coalesce(src.f_nilaihuruf, '') = '' THEN
        RETURN 'BELUM ADA NILAI ' || src.f_kodemk;
    END IF;
    SELECT f_progdi_id INTO progdi FROM tbl_mahasiswa WHERE f_mahasiswa_id = src.f_mahasiswa_id;
    FOR tgt IN SELECT * FROM fn_padanankurikulum(src.f_matakuliah_id, p_kurikulum) ORDER BY f_kodemk, f_matakuliah_id LOOP
        jawab := jawab || (tgt.f_kodemk || ' ' || tgt.f_namamk)::text;
        CONTINUE WHEN EXISTS (SELECT 1 FROM tbl_transkriphapus
                              WHERE f_mahasiswa_id = src.f_mahasiswa_id AND f_matakuliah_id = tgt.f_matakuliah_id);
        INSERT INTO tbl_transkrip AS t (f_mahasiswa_id, f_matakuliah_id, f_nilaihuruf, f_thakad, f_semester,
                                        f_perkuliahan, f_jenisnilai, f_username, f_komputer)
        VALUES (src.f_mahasiswa_id, tgt.f_matakuliah_id, src.f_nilaihuruf, src.f_thakad, src.f_semester,
                src.f_perkuliahan, 2, fn_penggunaaktif(p_username),
                fn_komputeraktif(p_komputer))
        ON CONFLICT (f_mahasiswa_id, f_matakuliah_id) DO UPDATE
        SET f_nilaihuruf = EXCLUDED.f_nilaihuruf, f_thakad = EXCLUDED.f_thakad, f_semester = EXCLUDED.f_semester,
            f_perkuliahan = EXCLUDED.f_perkuliahan, f_jenisnilai = 2, f_username = EXCLUDED.f_username,
            f_komputer = EXCLUDED.f_komputer, f_tanggalupdate = now()
        WHERE fn_nilaimutu_baru(EXCLUDED.f_nilaihuruf, progdi)
              > coalesce(CASE WHEN coalesce(t.f_nilaihuruf, '') <> '' THEN fn_nilaimutu_baru(t.f_nilaihuruf, progdi) END, -1);
    END LOOP;
    IF cardinality(jawab) = 0 THEN
        RETURN 'TIDAK ADA PADANAN DI KURIKULUM ' || p_kurikulum;
    END IF;
    RETURN 'DIKONVERSI KE ' || array_to_string(jawab, ', ');
END $$;

-- The same with the session's audit, as the screens call it.
CREATE OR REPLACE FUNCTION fn_konversitranskripkurikulum(p_transkrip_id bigint, p_kurikulum integer) RETURNS text
LANGUAGE sql AS $$
    SELECT fn_konversitranskripkurikulum(p_transkrip_id, p_kurikulum, NULL, NULL)
$$;

-- Converts the student's graded rows of curricula older than his own into his own, oldest
-- curriculum first, so that a newer grade of a chain wins. Answers each row's answer, one per
-- line (the same on a repeat).
CREATE OR REPLACE FUNCTION fn_konversitranskripkurikulum_lama(p_mahasiswa_id bigint) RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    kurikulum integer;
    r record;
    jawab text[] := '{}';
BEGIN
    -- Every course of his curriculum before him: any may become a target.
    PERFORM fn_kuncimatakuliah(ARRAY(SELECT f_matakuliah_id FROM tbl_matakuliah
                                     WHERE f_kurikulum = fn_kurikulummhs(p_mahasiswa_id)));
    IF NOT fn_kuncimahasiswa(p_mahasiswa_id) THEN
        RETURN 'MAHASISWA TIDAK DITEMUKAN';
    END IF;
    kurikulum := fn_kurikulummhs(p_mahasiswa_id);
    FOR r IN SELECT t.f_transkrip_id FROM tbl_transkrip t
             JOIN tbl_matakuliah c ON c.f_matakuliah_id = t.f_matakuliah_id
             WHERE t.f_mahasiswa_id = p_mahasiswa_id AND c.f_kurikulum < kurikulum
               AND coalesce(t.f_nilaihuruf, '') <> ''
             ORDER BY c.f_kurikulum, c.f_kodemk, t.f_transkrip_id LOOP
        jawab := jawab || fn_konversitranskripkurikulum(r.f_transkrip_id, kurikulum);
    END LOOP;
    RETURN array_to_string(jawab, E'\n');
END $$;
