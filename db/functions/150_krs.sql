-- Course registration on the server: grade points, credits and credit limits, the UKV line a
-- student's KRS makes, the admission checks, registering and deleting, the deleted-row log,
-- opening windows and the views the KRS screens read.

-- ---- grade points

-- Points of a letter on the default scale; NULL for '' or an unknown letter.
CREATE OR REPLACE FUNCTION fn_nilaimutu(p_huruf text) RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT f_nilaimutu FROM tbl_nilaimutu WHERE f_kode = upper(btrim(p_huruf))
$$;

-- Points of a letter on the programme's scale, else the default one.
DO $do$
BEGIN
    IF to_regprocedure('fn_nilaimutu_baru(text,bigint)') IS NULL THEN
        EXECUTE $f$
CREATE FUNCTION fn_nilaimutu_baru(p_huruf text, p_progdi_id bigint) RETURNS numeric
LANGUAGE plpgsql STABLE AS $$
DECLARE
    mutu numeric;
BEGIN
    IF to_regclass('tbl_bobotnilai_progdi') IS NOT NULL THEN
        EXECUTE 'SELECT f_nilaimutu FROM tbl_bobotnilai_progdi WHERE f_progdi_id = $1 AND f_nilaihuruf = $2 LIMIT 1'
            INTO mutu USING p_progdi_id, upper(btrim(p_huruf));
    END IF;
    RETURN coalesce(mutu, fn_nilaimutu(p_huruf));
END $$;
$f$;
    END IF;
END $do$;

-- The body of a generated function of ruv_skala; NULL before it is first written.
CREATE OR REPLACE FUNCTION fn_skalakrs_isi(p_nama text) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT p.prosrc FROM pg_catalog.pg_proc p
    WHERE p.pronamespace = 'ruv_skala'::regnamespace AND p.proname = p_nama
$$;

-- The letter scales and credit bands as generated SQL functions of schema ruv_skala:
--   ruv_skala.fn_nilaimutu(letter, programme)  the points of fn_nilaimutu_baru;
--   ruv_skala.fn_bebansks(programme, ips)       the band of fn_bebansks_progdi;
--   ruv_skala.fn_maksimumsks(programme)         the largest band, 24 without bands.
-- A cohort's credit limits read these small tables thousands of times, and every read from a
-- table costs a lock, a permission check and an executor; the generated bodies are one CASE
-- expression of constants, which the planner puts in place of the call. A statement trigger on
-- each of the three tables writes them again in the writer's transaction, so others see new
-- weights and bands when it commits. Values reach the text only through %L. Runs as the owner
-- of the schema, who alone may replace them.
CREATE OR REPLACE FUNCTION fn_skalakrs_tulis() RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    huruf constant text := 'pg_catalog.upper(pg_catalog.btrim(p_huruf))';
    bawaan text;
    progdi text;
    beban text;
    maks text;
BEGIN
    -- Two writers replacing the same function at once: the second would fail.
    PERFORM pg_advisory_xact_lock(hashtext('ruv_skala'), 0);
    SELECT format('CASE %s %s ELSE NULL::numeric END', huruf,
                  string_agg(format('WHEN %L THEN %L::numeric', f_kode, f_nilaimutu), ' ' ORDER BY f_kode))
    INTO bawaan FROM public.tbl_nilaimutu HAVING count(*) > 0;
    bawaan := coalesce(bawaan, 'NULL::numeric');
    SELECT format('CASE p_progdi_id %s ELSE %s END',
                  string_agg(format('WHEN %L THEN CASE %s %s ELSE %s END', b.f_progdi_id, huruf, b.w, bawaan), ' '
                             ORDER BY b.f_progdi_id), bawaan)
    INTO progdi
    FROM (SELECT f_progdi_id,
                 string_agg(format('WHEN %L THEN %L::numeric', f_nilaihuruf, f_nilaimutu), ' ' ORDER BY f_nilaihuruf) AS w
          FROM public.tbl_bobotnilai_progdi GROUP BY f_progdi_id) b
    HAVING count(*) > 0;
    -- A band: the largest lower bound not above the IPS (on a tie the larger band); below every
    -- bound the lowest band.
    SELECT format('CASE p_progdi_id %s ELSE 24 END',
                  string_agg(format('WHEN %L THEN CASE %s ELSE %L::integer END', b.f_progdi_id, b.w, b.lo), ' '
                             ORDER BY b.f_progdi_id)),
           format('CASE p_progdi_id %s ELSE 24 END',
                  string_agg(format('WHEN %L THEN %L::integer', b.f_progdi_id, b.hi), ' ' ORDER BY b.f_progdi_id))
    INTO beban, maks
    FROM (SELECT f_progdi_id,
                 string_agg(format('WHEN coalesce(p_ips, 0) >= %L::numeric THEN %L::integer', f_ipkmin, f_maksimumsks), ' '
                            ORDER BY f_ipkmin DESC, f_maksimumsks DESC) AS w,
                 (array_agg(f_maksimumsks ORDER BY f_ipkmin, f_maksimumsks))[1] AS lo,
                 max(f_maksimumsks) AS hi
          FROM public.tbl_maksimumsks GROUP BY f_progdi_id) b
    HAVING count(*) > 0;
    progdi := 'SELECT ' || coalesce(progdi, bawaan);
    beban := 'SELECT ' || coalesce(beban, '24');
    maks := 'SELECT ' || coalesce(maks, '24');
    -- A write that changes no value leaves the catalog alone.
    IF progdi IS DISTINCT FROM fn_skalakrs_isi('fn_nilaimutu') THEN
        EXECUTE format('CREATE OR REPLACE FUNCTION ruv_skala.fn_nilaimutu(p_huruf text, p_progdi_id bigint) '
                       'RETURNS numeric LANGUAGE sql IMMUTABLE PARALLEL SAFE AS %L', progdi);
    END IF;
    IF beban IS DISTINCT FROM fn_skalakrs_isi('fn_bebansks') THEN
        EXECUTE format('CREATE OR REPLACE FUNCTION ruv_skala.fn_bebansks(p_progdi_id bigint, p_ips numeric) '
                       'RETURNS integer LANGUAGE sql IMMUTABLE PARALLEL SAFE AS %L', beban);
    END IF;
    IF maks IS DISTINCT FROM fn_skalakrs_isi('fn_maksimumsks') THEN
        EXECUTE format('CREATE OR REPLACE FUNCTION ruv_skala.fn_maksimumsks(p_progdi_id bigint) '
                       'RETURNS integer LANGUAGE sql IMMUTABLE PARALLEL SAFE AS %L', maks);
    END IF;
END $$;

CREATE OR REPLACE FUNCTION fn_skalakrs_trigger() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM fn_skalakrs_tulis();
    RETURN NULL;
END $$;

DO $do$
DECLARE
    t text;
BEGIN
    FOREACH t IN ARRAY ARRAY['tbl_nilaimutu', 'tbl_bobotnilai_progdi', 'tbl_maksimumsks'] LOOP
        EXECUTE format('CREATE OR REPLACE TRIGGER %I AFTER INSERT OR UPDATE OR DELETE OR TRUNCATE ON %I '
                       'FOR EACH STATEMENT EXECUTE FUNCTION fn_skalakrs_trigger()', t || '_skala_trg', t);
    END LOOP;
END $do$;
SELECT fn_skalakrs_tulis();

-- The proposed tariff of a bill type for a programme, cohort and class list (and instalment).
-- The tariffs give it its body; until then nothing is proposed.
DO $do$
BEGIN
    IF to_regprocedure('fn_tarifpembayaran(integer,integer,integer,integer)') IS NULL THEN
        CREATE FUNCTION fn_tarifpembayaran(p_jenis integer, p_progdi_id integer, p_angkatan integer,
                                           p_daftarkelas_id integer) RETURNS numeric
        LANGUAGE sql STABLE AS $f$ SELECT 0::numeric(15,0) $f$;
    END IF;
    IF to_regprocedure('fn_tarifpembayaran(integer,integer,integer,integer,integer)') IS NULL THEN
        CREATE FUNCTION fn_tarifpembayaran(p_jenis integer, p_progdi_id integer, p_angkatan integer,
                                           p_daftarkelas_id integer, p_cicilan integer) RETURNS numeric
        LANGUAGE sql STABLE AS $f$ SELECT 0::numeric(15,0) $f$;
    END IF;
END $do$;

-- ---- counts and credits

-- A schedule's own registrations.
CREATE OR REPLACE FUNCTION fn_pesertajadwalreal(p_jadwal_id bigint) RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT count(*)::integer FROM tbl_krs WHERE f_jadwal_id = p_jadwal_id
$$;

-- Credits of all the period's KRS rows.
CREATE OR REPLACE FUNCTION fn_skssemester(p_mahasiswa_id bigint, p_thakad text, p_semester integer,
                                          p_perkuliahan integer) RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT coalesce(sum(m.f_sks), 0)::integer
    FROM tbl_krs k JOIN tbl_matakuliah m ON m.f_matakuliah_id = k.f_matakuliah_id
    WHERE k.f_mahasiswa_id = p_mahasiswa_id AND k.f_thakad = p_thakad AND k.f_semester = p_semester
      AND k.f_perkuliahan = p_perkuliahan
$$;

-- The courses of the period's KRS rows as the advisee list prints them: their codes in code
-- order, ", " between; '' without KRS.
CREATE OR REPLACE FUNCTION fn_matakuliahsemester(p_mahasiswa_id bigint, p_thakad text, p_semester integer,
                                                 p_perkuliahan integer) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce(string_agg(DISTINCT m.f_kodemk, ', ' ORDER BY m.f_kodemk), '')
    FROM tbl_krs k JOIN tbl_matakuliah m ON m.f_matakuliah_id = k.f_matakuliah_id
    WHERE k.f_mahasiswa_id = p_mahasiswa_id AND k.f_thakad = p_thakad AND k.f_semester = p_semester
      AND k.f_perkuliahan = p_perkuliahan
$$;

-- 1 when the student has a KRS row in the period, else 0 (lists compare it with 1).
CREATE OR REPLACE FUNCTION fn_isikrssemester(p_mahasiswa_id bigint, p_thakad text, p_semester integer,
                                             p_perkuliahan integer) RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN EXISTS (SELECT 1 FROM tbl_krs
                             WHERE f_mahasiswa_id = p_mahasiswa_id AND f_thakad = p_thakad
                               AND f_semester = p_semester AND f_perkuliahan = p_perkuliahan)
                THEN 1 ELSE 0 END
$$;

-- The period's IPS: points x credits over credits of its graded rows (E counts 0), on the
-- student's programme scale, rounded half up; 0.00 when nothing is graded. Writes nothing, so
-- list queries may call it.
CREATE OR REPLACE FUNCTION fn_ipsperiode(p_mahasiswa_id bigint, p_thakad text, p_semester integer,
                                         p_perkuliahan integer) RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT coalesce(round(sum(fn_nilaimutu_baru(k.f_nilaihuruf, s.f_progdi_id) * c.f_sks)
                          / nullif(sum(c.f_sks), 0), 2), 0.00)::numeric(4,2)
    FROM tbl_krs k
    JOIN tbl_matakuliah c ON c.f_matakuliah_id = k.f_matakuliah_id
    JOIN tbl_mahasiswa s ON s.f_mahasiswa_id = k.f_mahasiswa_id
    WHERE k.f_mahasiswa_id = p_mahasiswa_id AND k.f_thakad = p_thakad AND k.f_semester = p_semester
      AND k.f_perkuliahan = p_perkuliahan AND k.f_nilaihuruf <> ''
$$;

-- The band of a GPA in the programme: the row with the largest lower bound not above it, the
-- lowest row below every bound; 24 when the programme has no bands.
CREATE OR REPLACE FUNCTION fn_bebansks_progdi(p_progdi_id bigint, p_ips numeric) RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT ruv_skala.fn_bebansks(p_progdi_id, p_ips)
$$;

-- The limit for registering in a period: the band of the IPS of the latest earlier regular
-- period with graded KRS; without one, the programme's largest band; without bands, 24.
-- PL/pgSQL keeps its plans for the session: lists ask this of every student. The IPS is
-- fn_ipsperiode's, summed here letter by letter: an expression of PL/pgSQL is prepared once per
-- transaction, while the generated scale inside a statement is prepared again at every run.
CREATE OR REPLACE FUNCTION fn_maxsksperiode(p_mahasiswa_id bigint, p_progdi_id bigint, p_thakad text,
                                            p_semester integer) RETURNS integer
LANGUAGE plpgsql STABLE AS $$
DECLARE
    sendiri bigint;  -- the student's own programme: its scale counts
    huruf text[];
    sks integer[];
    pembilang numeric := 0;
    penyebut bigint := 0;
    ips numeric(4,2);
BEGIN
    SELECT min(s.f_progdi_id), array_agg(k.f_nilaihuruf::text), array_agg(c.f_sks::integer)
    INTO sendiri, huruf, sks
    FROM tbl_krs k
    JOIN tbl_matakuliah c ON c.f_matakuliah_id = k.f_matakuliah_id
    JOIN tbl_mahasiswa s ON s.f_mahasiswa_id = k.f_mahasiswa_id
    WHERE k.f_mahasiswa_id = p_mahasiswa_id AND k.f_perkuliahan = 1 AND k.f_nilaihuruf <> ''
      AND (k.f_thakad, k.f_semester) = (
          SELECT l.f_thakad, l.f_semester FROM tbl_krs l
          WHERE l.f_mahasiswa_id = p_mahasiswa_id AND l.f_perkuliahan = 1 AND l.f_nilaihuruf <> ''
            AND (l.f_thakad, l.f_semester) < (p_thakad::varchar, p_semester::smallint)
          ORDER BY l.f_thakad DESC, l.f_semester DESC LIMIT 1);
    IF huruf IS NULL THEN
        RETURN ruv_skala.fn_maksimumsks(p_progdi_id);
    END IF;
    -- A letter without points counts its credits only, as in the sum of fn_ipsperiode.
    FOR i IN 1 .. array_length(huruf, 1) LOOP
        pembilang := pembilang + coalesce(ruv_skala.fn_nilaimutu(huruf[i], sendiri) * sks[i], 0);
        penyebut := penyebut + sks[i];
    END LOOP;
    -- Through a variable: the band's expression names the IPS in every branch.
    ips := coalesce(round(pembilang / nullif(penyebut, 0), 2), 0.00);
    RETURN ruv_skala.fn_bebansks(p_progdi_id, ips);
END $$;

-- The limit for the student's active period (his own programme when none is given).
-- Lists ask it of every student, and each answer reads small tables (the active periods, the
-- class list): scanned whole, every read also asked the file system for the table's size;
-- their indexes cost less. The setting holds for the functions it calls too, and only while it
-- runs.
CREATE OR REPLACE FUNCTION fn_maxsks(p_mahasiswa_id bigint, p_progdi_id bigint) RETURNS integer
LANGUAGE plpgsql STABLE SET enable_seqscan = off AS $$
DECLARE
    progdi bigint := p_progdi_id;
    aktif_thakad text;
    aktif_semester integer;
BEGIN
    IF progdi IS NULL THEN
        SELECT m.f_progdi_id INTO progdi FROM tbl_mahasiswa m WHERE m.f_mahasiswa_id = p_mahasiswa_id;
    END IF;
    SELECT p.f_thakad, p.f_semester INTO aktif_thakad, aktif_semester FROM fn_periodeaktifmhs(p_mahasiswa_id) p LIMIT 1;
    IF NOT FOUND THEN
        aktif_thakad := '9999/9999';
        aktif_semester := 9;
    END IF;
    RETURN fn_maxsksperiode(p_mahasiswa_id, progdi, aktif_thakad, aktif_semester);
END $$;

CREATE OR REPLACE FUNCTION fn_maxsksaktif(p_mahasiswa_id bigint, p_progdi_id bigint) RETURNS integer
LANGUAGE sql STABLE AS $$ SELECT fn_maxsks(p_mahasiswa_id, p_progdi_id) $$;

-- The band of the given IPS in the student's programme.
CREATE OR REPLACE FUNCTION fn_bebansks_nextsemester(p_mahasiswa_id bigint, p_ips numeric) RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT fn_bebansks_progdi((SELECT f_progdi_id FROM tbl_mahasiswa WHERE f_mahasiswa_id = p_mahasiswa_id), p_ips)
$$;

-- ---- the UKV line

-- A new row's UKV charge: the schedule's special tariff for the student's tariff cohort (a
-- joint member takes its host's), else the course's own tariff, else credits x the
-- programme's per-credit tariff for that cohort. PL/pgSQL keeps the plan for the session: every
-- registration asks it, and a SQL function's join is planned again at each call.
CREATE OR REPLACE FUNCTION fn_tarifukvkrs(p_mahasiswa_id bigint, p_jadwal_id bigint) RETURNS numeric
LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN (
        SELECT CASE WHEN t.f_tarif IS NOT NULL THEN t.f_tarif
                    WHEN c.f_tarifmatakuliah > 0 THEN c.f_tarifmatakuliah
                    ELSE c.f_sks * coalesce(fn_tarifpembayaran(2, s.f_progdi_id,
                                                               coalesce(nullif(s.f_angkatantarif, 0), s.f_angkatan)::integer,
                                                               s.f_daftarkelas_id), 0) END::numeric(15,0)
        FROM tbl_jadwal j
        JOIN tbl_matakuliah c ON c.f_matakuliah_id = j.f_matakuliah_id
        CROSS JOIN tbl_mahasiswa s
        LEFT JOIN tbl_tarifjadwal t ON t.f_jadwal_id = coalesce(j.f_jadwalgabungan_id, j.f_jadwal_id)
                                   AND t.f_angkatan = coalesce(nullif(s.f_angkatantarif, 0), s.f_angkatan)
        WHERE j.f_jadwal_id = p_jadwal_id AND s.f_mahasiswa_id = p_mahasiswa_id);
END $$;

-- Brings the period's one open UKV line to the charges of the KRS rows less what UKV lines
-- already paid (never below 0); it is changed in place, made on the next free instalment
-- number when missing and never deleted. Answers ''.
CREATE OR REPLACE FUNCTION fn_verifikasiinputkrsmhs(p_mahasiswa_id bigint, p_thakad text, p_semester integer,
                                                    p_perkuliahan integer) RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    tarif numeric;
    sks integer;
    lunas numeric;
    target numeric;
    baris integer;
BEGIN
    PERFORM fn_kuncimahasiswa(ARRAY[p_mahasiswa_id]::bigint[]);  -- his payer keys before him (one money order)
    PERFORM 1 FROM tbl_mahasiswa WHERE f_mahasiswa_id = p_mahasiswa_id FOR UPDATE;
    IF NOT FOUND THEN
        RETURN '';
    END IF;
    SELECT coalesce(sum(k.f_tarifukv), 0), coalesce(sum(c.f_sks), 0) INTO tarif, sks
    FROM tbl_krs k JOIN tbl_matakuliah c ON c.f_matakuliah_id = k.f_matakuliah_id
    WHERE k.f_mahasiswa_id = p_mahasiswa_id AND k.f_thakad = p_thakad AND k.f_semester = p_semester
      AND k.f_perkuliahan = p_perkuliahan;
    SELECT coalesce(sum(f_nilaisaldo), 0) INTO lunas FROM tbl_keuangan
    WHERE f_mahasiswa_id = p_mahasiswa_id AND f_jeniskeuangan_id = 2 AND f_thakad = p_thakad
      AND f_semester = p_semester AND f_perkuliahan = p_perkuliahan AND f_statuslunas = 1;
    target := greatest(tarif - lunas, 0);
    UPDATE tbl_keuangan SET f_nilaisaldo = target, f_totalsks = least(sks, 32767)
    WHERE f_keuangan_id = (SELECT f_keuangan_id FROM tbl_keuangan
                           WHERE f_mahasiswa_id = p_mahasiswa_id AND f_jeniskeuangan_id = 2 AND f_thakad = p_thakad
                             AND f_semester = p_semester AND f_perkuliahan = p_perkuliahan AND f_statuslunas = 0
                           ORDER BY f_tahap DESC LIMIT 1)
      AND (f_nilaisaldo, f_totalsks) IS DISTINCT FROM (target, least(sks, 32767)::smallint);
    GET DIAGNOSTICS baris = ROW_COUNT;
    IF baris = 0 AND target > 0 AND NOT EXISTS (
            SELECT 1 FROM tbl_keuangan
            WHERE f_mahasiswa_id = p_mahasiswa_id AND f_jeniskeuangan_id = 2 AND f_thakad = p_thakad
              AND f_semester = p_semester AND f_perkuliahan = p_perkuliahan AND f_statuslunas = 0) THEN
        INSERT INTO tbl_keuangan (f_jeniskeuangan_id, f_mahasiswa_id, f_tahunanggaran, f_thakad, f_semester,
                                  f_perkuliahan, f_tahap, f_nilaisaldo, f_statuslunas, f_totalsks, f_keterangan,
                                  f_userinput, f_komputer)
        SELECT 2, p_mahasiswa_id, fn_tahunanggaran_text(current_date), p_thakad, p_semester, p_perkuliahan,
               coalesce((SELECT max(f_tahap) + 1 FROM tbl_keuangan
                         WHERE f_mahasiswa_id = p_mahasiswa_id AND f_jeniskeuangan_id = 2 AND f_thakad = p_thakad
                           AND f_semester = p_semester AND f_perkuliahan = p_perkuliahan), 1),
               target, 0, least(sks, 32767), 'UKV', 'KRS', fn_komputeraktif(NULL);
    END IF;
    RETURN '';
END $$;

-- Every writer of KRS rows keeps the ledger right.
-- Locks (the money order): his payer keys, the student, his UKV line, then (its trigger) his
-- gateway bill.
CREATE OR REPLACE FUNCTION trg_krs_ukv() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    IF TG_OP IN ('UPDATE', 'DELETE') THEN
        PERFORM fn_verifikasiinputkrsmhs(OLD.f_mahasiswa_id, OLD.f_thakad, OLD.f_semester, OLD.f_perkuliahan);
    END IF;
    IF TG_OP = 'INSERT' OR (TG_OP = 'UPDATE' AND (NEW.f_mahasiswa_id, NEW.f_thakad, NEW.f_semester, NEW.f_perkuliahan)
                                                 IS DISTINCT FROM
                                                 (OLD.f_mahasiswa_id, OLD.f_thakad, OLD.f_semester, OLD.f_perkuliahan)) THEN
        PERFORM fn_verifikasiinputkrsmhs(NEW.f_mahasiswa_id, NEW.f_thakad, NEW.f_semester, NEW.f_perkuliahan);
    END IF;
    RETURN NULL;
END $$;

DROP TRIGGER IF EXISTS tbl_krs_ukv ON tbl_krs;
CREATE TRIGGER tbl_krs_ukv
AFTER INSERT OR DELETE OR UPDATE OF f_tarifukv, f_mahasiswa_id, f_thakad, f_semester, f_perkuliahan ON tbl_krs
FOR EACH ROW EXECUTE FUNCTION trg_krs_ukv();

-- ---- the deleted-row log

-- The deleting user comes from fn_deletekrs through a transaction-local setting, else the
-- database user.
CREATE OR REPLACE FUNCTION trg_krs_log() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    INSERT INTO tbl_krs_log
    SELECT * FROM jsonb_populate_record(NULL::tbl_krs_log,
        to_jsonb(OLD) || jsonb_build_object(
            'f_serialog_id', nextval(pg_get_serial_sequence('tbl_krs_log', 'f_serialog_id')),
            'f_tanggalhapus', now(),
            'f_userhapus', left(coalesce(fn_settingtransaksi('ruvolinta.krs_user'), fn_penggunaaktif(NULL)), 50),
            'f_restore', 0));
    RETURN NULL;
END $$;

DROP TRIGGER IF EXISTS tbl_krs_log ON tbl_krs;
CREATE TRIGGER tbl_krs_log AFTER DELETE ON tbl_krs FOR EACH ROW EXECUTE FUNCTION trg_krs_log();

-- ---- the views

CREATE OR REPLACE VIEW v_krsmatakuliah AS
SELECT k.*, c.f_kodemk, c.f_namamk, c.f_sks, c.f_tarifmatakuliah
FROM tbl_krs k
JOIN tbl_matakuliah c ON c.f_matakuliah_id = k.f_matakuliah_id;

-- With the class letter and the letter's points on the student's programme scale (NULL while
-- not graded); f_semester is the period's.
CREATE OR REPLACE VIEW v_krsmatakuliahkelas AS
SELECT k.*, c.f_kodemk, c.f_namamk, c.f_sks, c.f_tarifmatakuliah, j.f_kelas,
       CASE WHEN k.f_nilaihuruf <> '' THEN fn_nilaimutu_baru(k.f_nilaihuruf, s.f_progdi_id) END AS f_nilaimutu
FROM tbl_krs k
JOIN tbl_matakuliah c ON c.f_matakuliah_id = k.f_matakuliah_id
JOIN tbl_jadwal j ON j.f_jadwal_id = k.f_jadwal_id
JOIN tbl_mahasiswa s ON s.f_mahasiswa_id = k.f_mahasiswa_id;

-- The KRS rows of a schedule with the students.
CREATE OR REPLACE VIEW v_krsmhs AS
SELECT k.*, s.f_npm, s.f_npm AS f_nim, s.f_nama, s.f_angkatan, s.f_progdi_id, s.f_daftarkelas_id,
       c.f_kodemk, c.f_namamk, c.f_sks
FROM tbl_krs k
JOIN tbl_mahasiswa s ON s.f_mahasiswa_id = k.f_mahasiswa_id
JOIN tbl_matakuliah c ON c.f_matakuliah_id = k.f_matakuliah_id;

-- Deleted rows not brought back.
CREATE OR REPLACE VIEW v_krsmhs_log AS
SELECT l.*, c.f_kodemk, c.f_namamk, c.f_sks, c.f_tarifmatakuliah
FROM tbl_krs_log l
JOIN tbl_matakuliah c ON c.f_matakuliah_id = l.f_matakuliah_id
WHERE l.f_restore = 0;

-- ---- the admission checks

-- A period as the messages name it.
CREATE OR REPLACE FUNCTION fn_krs_namaperiode(p_thakad text, p_semester integer, p_perkuliahan integer) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT p_thakad || ' ' || fn_semester(p_semester) || ' ' || fn_perkuliahan(p_perkuliahan)
$$;

-- A3 at the instant p_saat: '' when the student's cohort may register then (every day of the
-- window, within its daily hours up to the end of the closing minute), else the refusal.
CREATE OR REPLACE FUNCTION fn_krs_cekpembukaan(p_mahasiswa_id bigint, p_saat timestamp) RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE
    m record;
    w record;
BEGIN
    SELECT s.f_progdi_id, s.f_angkatan, s.f_daftarkelas_id, k.f_jenisperkuliahan::text AS jenis INTO m
    FROM tbl_mahasiswa s LEFT JOIN tbl_daftarkelas k ON k.f_daftarkelas_id = s.f_daftarkelas_id
    WHERE s.f_mahasiswa_id = p_mahasiswa_id;
    IF NOT FOUND THEN
        RETURN 'MAHASISWA TIDAK DITEMUKAN';
    END IF;
    SELECT * INTO w FROM tbl_pembukaankrs
    WHERE f_progdi_id = m.f_progdi_id AND f_jenisperkuliahan = m.jenis
      AND f_angkatan = m.f_angkatan AND f_daftarkelas_id = m.f_daftarkelas_id;
    IF NOT FOUND THEN
        RETURN 'MASA PENGISIAN KRS ANGKATAN ' || m.f_angkatan || ' BELUM DITENTUKAN';
    END IF;
    IF fn_jendelaharian(p_saat, w.f_tglmulai, w.f_tglselesai, w.f_jammulai, w.f_jamselesai) IS NOT TRUE THEN
        RETURN 'MASA PENGISIAN KRS ANGKATAN ' || m.f_angkatan || ': ' || to_char(w.f_tglmulai, 'DD/MM/YYYY')
               || ' S/D ' || to_char(w.f_tglselesai, 'DD/MM/YYYY') || ' PUKUL ' || to_char(w.f_jammulai, 'HH24:MI')
               || '-' || to_char(w.f_jamselesai, 'HH24:MI');
    END IF;
    RETURN '';
END $$;

-- Checks A1-A5 of the student for a period (A3-A5 only when p_penuh); '' or the refusal.
CREATE OR REPLACE FUNCTION fn_krs_cekmahasiswa(p_mahasiswa_id bigint, p_thakad text, p_semester integer,
                                               p_perkuliahan integer, p_penuh boolean) RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE
    m record;
    pesan text;
    sisa numeric;
BEGIN
    SELECT * INTO m FROM tbl_mahasiswa WHERE f_mahasiswa_id = p_mahasiswa_id;
    IF NOT FOUND THEN
        RETURN 'MAHASISWA TIDAK DITEMUKAN';
    END IF;
    IF m.f_statusaktif IN (3, 4, 5, 7) THEN                                            -- A1
        RETURN 'MAHASISWA BERSTATUS ' || upper(substr(fn_statusaktifmhs(m.f_statusaktif::integer), 3))
               || ', TIDAK DAPAT MENGISI KRS';
    END IF;
    IF fn_statusmahasiswa_kode(p_mahasiswa_id, 7, p_thakad, p_semester, p_perkuliahan) = 2 THEN  -- A2
        RETURN 'MAHASISWA CUTI PADA PERIODE ' || fn_krs_namaperiode(p_thakad, p_semester, p_perkuliahan);
    END IF;
    IF NOT p_penuh THEN
        RETURN '';
    END IF;
    pesan := fn_krs_cekpembukaan(p_mahasiswa_id, localtimestamp);                      -- A3
    IF pesan <> '' THEN
        RETURN pesan;
    END IF;
    IF EXISTS (SELECT 1 FROM tbl_statusmahasiswaperiode s                              -- A4
               WHERE s.f_mahasiswa_id = p_mahasiswa_id AND s.f_thakad = p_thakad AND s.f_semester = p_semester
                 AND s.f_perkuliahan = p_perkuliahan AND s.f_kode IN (1, 2, 3) AND s.f_nilai = 1) THEN
        RETURN 'KRS SUDAH DICETAK/DISAHKAN, MINTA PEMBUKAAN STATUS CETAK';
    END IF;
    -- A5: fn_sisatagihanregistrasi's sum, here so that its plan is kept (a SQL function called
    -- from PL/pgSQL is planned again at every call, and every registration asks this)
    SELECT coalesce(sum(f_nilaisaldo), 0) INTO sisa FROM tbl_keuangan
    WHERE f_mahasiswa_id = p_mahasiswa_id AND f_thakad = p_thakad AND f_semester = p_semester
      AND f_perkuliahan = p_perkuliahan AND f_statuslunas = 0 AND f_jeniskeuangan_id <> 2;
    IF sisa > 0 AND fn_statusmahasiswa_kode(p_mahasiswa_id, 6, p_thakad, p_semester, p_perkuliahan) <> 1 THEN
        RETURN 'MAHASISWA BELUM MELUNASI TAGIHAN PERIODE INI (SISA RP ' || to_char(sisa, 'FM999,999,999,999,990') || ')';
    END IF;
    RETURN '';
END $$;

-- Whether the student may register now, in his active period: '' or the reason why not.
CREATE OR REPLACE FUNCTION fn_caninsertkrs(p_mahasiswa_id bigint) RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE
    p record;
BEGIN
    IF NOT EXISTS (SELECT 1 FROM tbl_mahasiswa WHERE f_mahasiswa_id = p_mahasiswa_id) THEN
        RETURN 'MAHASISWA TIDAK DITEMUKAN';
    END IF;
    SELECT * INTO p FROM fn_periodeaktifmhs(p_mahasiswa_id);
    IF NOT FOUND THEN
        RETURN 'PERIODE AKTIF MAHASISWA BELUM DITENTUKAN';
    END IF;
    RETURN fn_krs_cekmahasiswa(p_mahasiswa_id, p.f_thakad, p.f_semester, p.f_perkuliahan, true);
END $$;

-- The student's best letter per course, from the transcript (when it exists) and from graded
-- KRS rows of other periods.
CREATE OR REPLACE FUNCTION fn_krs_nilaiterbaik(p_mahasiswa_id bigint, p_thakad text, p_semester integer,
                                               p_perkuliahan integer)
RETURNS TABLE (f_matakuliah_id integer, f_nilaihuruf text, f_nilaimutu numeric)
LANGUAGE plpgsql STABLE AS $$
DECLARE
    sumber text := $q$SELECT k.f_matakuliah_id, k.f_nilaihuruf::text FROM tbl_krs k
                     WHERE k.f_mahasiswa_id = $1 AND k.f_nilaihuruf <> ''
                       AND (k.f_thakad, k.f_semester, k.f_perkuliahan)
                           IS DISTINCT FROM ($2::varchar, $3::smallint, $4::smallint)$q$;
BEGIN
    IF to_regclass('tbl_transkrip') IS NOT NULL THEN
        sumber := sumber || $q$ UNION ALL SELECT t.f_matakuliah_id, t.f_nilaihuruf::text FROM tbl_transkrip t
                               WHERE t.f_mahasiswa_id = $1 AND coalesce(t.f_nilaihuruf, '') <> ''$q$;
    END IF;
    RETURN QUERY EXECUTE
        'SELECT DISTINCT ON (n.mk) n.mk, n.huruf, fn_nilaimutu_baru(n.huruf, s.f_progdi_id)
           FROM (' || sumber || ') n (mk, huruf)
           JOIN tbl_mahasiswa s ON s.f_mahasiswa_id = $1
          ORDER BY n.mk, fn_nilaimutu_baru(n.huruf, s.f_progdi_id) DESC NULLS LAST'
        USING p_mahasiswa_id, p_thakad, p_semester, p_perkuliahan;
END $$;

-- Courses counted as the given one: itself, its identical and its equivalent courses.
CREATE OR REPLACE FUNCTION fn_krs_matakuliahsama(p_matakuliah_id integer) RETURNS SETOF integer
LANGUAGE sql STABLE AS $$
    SELECT p_matakuliah_id
    UNION SELECT f_matakuliah_id_identik FROM tbl_matakuliahidentik WHERE f_matakuliah_id = p_matakuliah_id
    UNION SELECT f_matakuliah_id FROM tbl_matakuliahidentik WHERE f_matakuliah_id_identik = p_matakuliah_id
    UNION SELECT f_matakuliah_id_setara FROM tbl_matakuliahsetarakurikulum WHERE f_matakuliah_id = p_matakuliah_id
    UNION SELECT f_matakuliah_id FROM tbl_matakuliahsetarakurikulum WHERE f_matakuliah_id_setara = p_matakuliah_id
$$;

-- Registers the student in the schedule for the period: '' when registered (or already so),
-- else the refusal. The bypass skips the active-period check, the window, print and payment
-- checks and the prerequisites, never integrity (programme, repeats, credits, seats, clashes).
CREATE OR REPLACE FUNCTION fn_krs_input(p_mahasiswa_id bigint, p_jadwal_id bigint, p_thakad text,
                                        p_semester integer, p_perkuliahan integer, p_komputer text,
                                        p_username text, p_bypass boolean) RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    m record;
    j record;
    c record;
    p record;
    r record;
    pesan text;
    nilai record;
    ambil integer;
    maks integer;
    ipk numeric;
    jumlahde integer;
BEGIN
    PERFORM fn_kuncimahasiswa(ARRAY[p_mahasiswa_id]::bigint[]);  -- his payer keys before him (one money order)
    SELECT * INTO m FROM tbl_mahasiswa WHERE f_mahasiswa_id = p_mahasiswa_id FOR UPDATE;
    IF NOT FOUND THEN
        RETURN 'MAHASISWA TIDAK DITEMUKAN';
    END IF;
    -- Every refusal below names the period; without one it would come back NULL.
    IF p_thakad IS NULL OR p_semester IS NULL OR p_perkuliahan IS NULL THEN
        RETURN 'PERIODE KRS BELUM DITENTUKAN';
    END IF;
    -- 1. a repeat changes nothing
    IF EXISTS (SELECT 1 FROM tbl_krs WHERE f_mahasiswa_id = p_mahasiswa_id AND f_jadwal_id = p_jadwal_id
                                       AND f_thakad = p_thakad AND f_semester = p_semester
                                       AND f_perkuliahan = p_perkuliahan) THEN
        RETURN '';
    END IF;
    -- 2. the active period
    IF NOT p_bypass THEN
        SELECT * INTO p FROM fn_periodeaktifmhs(p_mahasiswa_id);
        IF NOT FOUND THEN
            RETURN 'PERIODE AKTIF MAHASISWA BELUM DITENTUKAN';
        END IF;
        IF (p.f_thakad, p.f_semester, p.f_perkuliahan) IS DISTINCT FROM (p_thakad, p_semester, p_perkuliahan) THEN
            RETURN 'PERIODE ' || fn_krs_namaperiode(p_thakad, p_semester, p_perkuliahan) || ' BUKAN PERIODE AKTIF';
        END IF;
    END IF;
    -- 3. the student
    pesan := fn_krs_cekmahasiswa(p_mahasiswa_id, p_thakad, p_semester, p_perkuliahan, NOT p_bypass);
    IF pesan <> '' THEN
        RETURN pesan;
    END IF;
    -- C1 the schedule's period, class list and programme (its own or a joint member's)
    SELECT * INTO j FROM tbl_jadwal WHERE f_jadwal_id = p_jadwal_id;
    IF NOT FOUND OR (j.f_thakad, j.f_semester, j.f_perkuliahan) IS DISTINCT FROM (p_thakad, p_semester, p_perkuliahan)
       OR j.f_daftarkelas_id <> m.f_daftarkelas_id
       OR (j.f_progdi_id <> m.f_progdi_id
           AND NOT EXISTS (SELECT 1 FROM tbl_jadwal g WHERE g.f_jadwalgabungan_id = j.f_jadwal_id
                                                       AND g.f_progdi_id = m.f_progdi_id)) THEN
        RETURN 'JADWAL TIDAK SESUAI PROGRAM STUDI/PERIODE';
    END IF;
    SELECT * INTO c FROM tbl_matakuliah WHERE f_matakuliah_id = j.f_matakuliah_id;
    -- C2 the same or an identical course already taken in the period
    SELECT x.f_kodemk, x.f_namamk INTO r
    FROM tbl_krs k JOIN tbl_matakuliah x ON x.f_matakuliah_id = k.f_matakuliah_id
    WHERE k.f_mahasiswa_id = p_mahasiswa_id AND k.f_thakad = p_thakad AND k.f_semester = p_semester
      AND k.f_perkuliahan = p_perkuliahan
      AND k.f_matakuliah_id IN (SELECT s.id FROM fn_krs_matakuliahsama(j.f_matakuliah_id) AS s (id))
    LIMIT 1;
    IF FOUND THEN
        RETURN 'MATAKULIAH ' || r.f_kodemk || ' ' || r.f_namamk || ' SUDAH DIAMBIL PADA PERIODE INI';
    END IF;
    -- C3 requirements
    IF NOT p_bypass THEN
        FOR r IN SELECT s.f_matakuliah_id_syarat, coalesce(nullif(s.f_nilaisyarat, ''), 'D') AS huruf, x.f_kodemk
                 FROM tbl_matakuliahsyarat s JOIN tbl_matakuliah x ON x.f_matakuliah_id = s.f_matakuliah_id_syarat
                 WHERE s.f_matakuliah_id = j.f_matakuliah_id ORDER BY x.f_kodemk LOOP
            IF NOT EXISTS (SELECT 1 FROM fn_krs_nilaiterbaik(p_mahasiswa_id, p_thakad, p_semester, p_perkuliahan) n
                           WHERE n.f_matakuliah_id IN (SELECT fn_krs_matakuliahsama(r.f_matakuliah_id_syarat))
                             AND n.f_nilaihuruf <> 'E'
                             AND n.f_nilaimutu >= fn_nilaimutu_baru(r.huruf, m.f_progdi_id)) THEN
                RETURN 'PRASYARAT BELUM TERPENUHI: ' || r.f_kodemk || ' MINIMAL ' || r.huruf;
            END IF;
        END LOOP;
        IF c.f_syaratskslulus > 0 AND fn_skstempuhmhs(p_mahasiswa_id) < c.f_syaratskslulus THEN
            RETURN 'PRASYARAT BELUM TERPENUHI: SKS LULUS MINIMAL ' || c.f_syaratskslulus;
        END IF;
        IF c.f_syaratipk > 0 THEN
            ipk := coalesce(nullif(btrim(fn_ipkmhs(p_mahasiswa_id)), ''), '0')::numeric;
            IF ipk < c.f_syaratipk THEN
                RETURN 'PRASYARAT BELUM TERPENUHI: IPK MINIMAL ' || to_char(c.f_syaratipk, 'FM0.00');
            END IF;
        END IF;
        IF c.f_maksnilaid > 0 THEN
            SELECT count(*) INTO jumlahde FROM fn_krs_nilaiterbaik(p_mahasiswa_id, p_thakad, p_semester, p_perkuliahan) n
            WHERE left(n.f_nilaihuruf, 1) IN ('D', 'E');
            IF jumlahde > c.f_maksnilaid THEN
                RETURN 'PRASYARAT BELUM TERPENUHI: NILAI D/E MAKSIMAL ' || c.f_maksnilaid;
            END IF;
        END IF;
    END IF;
    -- C4 the credit limit. The counts below are those of fn_skssemester and fn_pesertajadwalreal,
    -- written out so that their plans are kept for the session: called from here, a SQL
    -- function is planned again at every registration.
    SELECT coalesce(sum(x.f_sks), 0)::integer INTO ambil
    FROM tbl_krs k JOIN tbl_matakuliah x ON x.f_matakuliah_id = k.f_matakuliah_id
    WHERE k.f_mahasiswa_id = p_mahasiswa_id AND k.f_thakad = p_thakad AND k.f_semester = p_semester
      AND k.f_perkuliahan = p_perkuliahan;
    maks := fn_maxsksperiode(p_mahasiswa_id, m.f_progdi_id, p_thakad, p_semester);
    IF ambil + c.f_sks > maks THEN
        RETURN 'SKS MELEBIHI BATAS: ' || ambil || ' + ' || c.f_sks || ' > ' || maks;
    END IF;
    -- C5 seats, counted per schedule row under its lock
    PERFORM 1 FROM tbl_jadwal WHERE f_jadwal_id = p_jadwal_id FOR UPDATE;
    IF j.f_kapasitas > 0 AND (SELECT count(*) FROM tbl_krs WHERE f_jadwal_id = p_jadwal_id) >= j.f_kapasitas THEN
        RETURN 'KELAS ' || j.f_kelas || ' ' || c.f_namamk || ' PENUH';
    END IF;
    -- C6 clashes with the student's other classes of the period, day by day; a joint member
    -- meets at its host's times (fn_jadwalinduk, read from the rows at hand)
    SELECT x.f_kodemk, o.f_kelas, lama.f_hari, lama.f_jammulai, lama.f_jamselesai INTO r
    FROM tbl_krs k
    JOIN tbl_jadwal o ON o.f_jadwal_id = k.f_jadwal_id
    JOIN tbl_matakuliah x ON x.f_matakuliah_id = k.f_matakuliah_id
    JOIN tbl_jadwalpertemuan lama ON lama.f_jadwal_id = coalesce(o.f_jadwalgabungan_id, o.f_jadwal_id)
    JOIN tbl_jadwalpertemuan baru ON baru.f_jadwal_id = coalesce(j.f_jadwalgabungan_id, j.f_jadwal_id)
    WHERE k.f_mahasiswa_id = p_mahasiswa_id AND k.f_thakad = p_thakad AND k.f_semester = p_semester
      AND k.f_perkuliahan = p_perkuliahan
      AND baru.f_hari = lama.f_hari AND baru.f_jammulai < lama.f_jamselesai AND lama.f_jammulai < baru.f_jamselesai
    ORDER BY lama.f_hari, lama.f_jammulai, x.f_kodemk
    LIMIT 1;
    IF FOUND THEN
        RETURN 'JADWAL BENTROK DENGAN ' || r.f_kodemk || ' KELAS ' || r.f_kelas || ' (' || upper(chari(r.f_hari::integer))
               || ' ' || to_char(r.f_jammulai, 'HH24:MI') || '-' || to_char(r.f_jamselesai, 'HH24:MI') || ')';
    END IF;
    -- accept
    INSERT INTO tbl_krs (f_mahasiswa_id, f_matakuliah_id, f_jadwal_id, f_thakad, f_semester, f_perkuliahan,
                         f_tarifukv, f_username, f_komputer, f_tanggalupdate)
    VALUES (p_mahasiswa_id, j.f_matakuliah_id, p_jadwal_id, p_thakad, p_semester, p_perkuliahan,
            coalesce(fn_tarifukvkrs(p_mahasiswa_id, p_jadwal_id), 0),
            fn_penggunaaktif(p_username),
            fn_komputeraktif(p_komputer), now());
    IF fn_statusmahasiswa_kode(p_mahasiswa_id, 7, p_thakad, p_semester, p_perkuliahan) <> 1 THEN
        pesan := fn_prosesstatusmahasiswa(p_mahasiswa_id, 7, p_thakad, p_semester, p_perkuliahan, 1,
                                          p_username, p_komputer);
    END IF;
    RETURN '';
END $$;

CREATE OR REPLACE FUNCTION fn_inputkrsmhs(p_mahasiswa_id bigint, p_jadwal_id bigint, p_thakad text,
                                          p_semester integer, p_perkuliahan integer, p_komputer text,
                                          p_username text) RETURNS text
LANGUAGE sql AS $$
    SELECT fn_krs_input(p_mahasiswa_id, p_jadwal_id, p_thakad, p_semester, p_perkuliahan, p_komputer, p_username, false)
$$;

CREATE OR REPLACE FUNCTION fn_inputkrsmhs_bypass(p_mahasiswa_id bigint, p_jadwal_id bigint, p_thakad text,
                                                 p_semester integer, p_perkuliahan integer, p_komputer text,
                                                 p_username text) RETURNS text
LANGUAGE sql AS $$
    SELECT fn_krs_input(p_mahasiswa_id, p_jadwal_id, p_thakad, p_semester, p_perkuliahan, p_komputer, p_username, true)
$$;

-- ---- deleting

-- Deletes one KRS row unless it has a grade or the period's KRS is printed or validated; the
-- log keeps it with the given user (quotes around it are dropped). '' when deleted.
CREATE OR REPLACE FUNCTION fn_deletekrs(p_krs_id bigint, p_username text) RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    k record;
    mhs integer;
    pengguna text := btrim(coalesce(p_username, ''));
BEGIN
    IF length(pengguna) >= 2 AND left(pengguna, 1) = '''' AND right(pengguna, 1) = '''' THEN
        pengguna := btrim(substr(pengguna, 2, length(pengguna) - 2));
    END IF;
    SELECT f_mahasiswa_id INTO mhs FROM tbl_krs WHERE f_krs_id = p_krs_id;
    IF NOT FOUND THEN
        RETURN 'KRS TIDAK DITEMUKAN';
    END IF;
    PERFORM fn_kuncimahasiswa(ARRAY[mhs]::bigint[]);  -- his payer keys before him (one money order)
    PERFORM 1 FROM tbl_mahasiswa WHERE f_mahasiswa_id = mhs FOR UPDATE;
    SELECT * INTO k FROM tbl_krs WHERE f_krs_id = p_krs_id FOR UPDATE;
    IF NOT FOUND THEN
        RETURN 'KRS TIDAK DITEMUKAN';
    END IF;
    IF k.f_nilaihuruf <> '' OR num_nonnulls(k.f_nilaiabsen, k.f_nilaitugas, k.f_nilaiuts, k.f_nilaiuas, k.f_ujitulis,
                                            k.f_ujimakalah, k.f_ujimodel, k.f_ujipresentasi, k.f_ujisimulasi,
                                            k.f_ujilain, k.f_totalnilai) > 0 THEN
        RETURN 'KRS SUDAH BERNILAI';
    END IF;
    IF EXISTS (SELECT 1 FROM tbl_statusmahasiswaperiode s
               WHERE s.f_mahasiswa_id = k.f_mahasiswa_id AND s.f_thakad = k.f_thakad AND s.f_semester = k.f_semester
                 AND s.f_perkuliahan = k.f_perkuliahan AND s.f_kode IN (1, 2, 3) AND s.f_nilai = 1) THEN
        RETURN 'KRS SUDAH DICETAK/DISAHKAN, MINTA PEMBUKAAN STATUS CETAK';
    END IF;
    PERFORM fn_aturtransaksi('ruvolinta.krs_user', left(pengguna, 50));
    DELETE FROM tbl_krs WHERE f_krs_id = p_krs_id;
    PERFORM fn_aturtransaksi('ruvolinta.krs_user', '');
    RETURN '';
END $$;

-- The student's row of the schedule; schedule 0 deletes nothing.
CREATE OR REPLACE FUNCTION fn_deletekrs(p_mahasiswa_id bigint, p_jadwal_id bigint) RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    id bigint;
BEGIN
    IF coalesce(p_jadwal_id, 0) = 0 THEN
        RETURN '';
    END IF;
    SELECT f_krs_id INTO id FROM tbl_krs WHERE f_mahasiswa_id = p_mahasiswa_id AND f_jadwal_id = p_jadwal_id;
    IF NOT FOUND THEN
        RETURN '';
    END IF;
    RETURN fn_deletekrs(id, NULL::text);
END $$;

-- ---- opening windows

-- Stores the opening window of a cohort, replacing the one it had. Dates come as
-- 'DD/MM/YYYY', hours as 'HH:mm'. '' when stored, else why not.
CREATE OR REPLACE FUNCTION fn_prosespembukaankrs(p_progdi_id text, p_jenisperkuliahan text, p_angkatan text,
                                                 p_tglbuka text, p_tgltutup text, p_jambuka text, p_jamtutup text,
                                                 p_daftarkelas_id integer) RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    progdi integer;
    angkatan integer;
    buka date;
    tutup date;
    jambuka time;
    jamtutup time;
BEGIN
    IF btrim(coalesce(p_progdi_id, '')) !~ '^[0-9]{1,9}$' OR NOT EXISTS (
            SELECT 1 FROM tbl_progdi WHERE f_progdi_id = btrim(p_progdi_id)::integer) THEN
        RETURN 'PROGRAM STUDI TIDAK DIKENAL';
    END IF;
    progdi := btrim(p_progdi_id)::integer;
    IF NOT EXISTS (SELECT 1 FROM tbl_jenisperkuliahan WHERE f_kode = btrim(coalesce(p_jenisperkuliahan, ''))) THEN
        RETURN 'JENIS PERKULIAHAN TIDAK DIKENAL';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM tbl_daftarkelas WHERE f_daftarkelas_id = p_daftarkelas_id) THEN
        RETURN 'PROGRAM PERKULIAHAN TIDAK DIKENAL';
    END IF;
    IF btrim(coalesce(p_angkatan, '')) !~ '^[0-9]{4}$' THEN
        RETURN 'ANGKATAN TIDAK SAH';
    END IF;
    angkatan := btrim(p_angkatan)::integer;
    IF angkatan NOT BETWEEN 1900 AND 2099 THEN
        RETURN 'ANGKATAN TIDAK SAH';
    END IF;
    BEGIN
        IF btrim(coalesce(p_tglbuka, '')) !~ '^[0-9]{2}/[0-9]{2}/[0-9]{4}$'
           OR btrim(coalesce(p_tgltutup, '')) !~ '^[0-9]{2}/[0-9]{2}/[0-9]{4}$'
           OR btrim(coalesce(p_jambuka, '')) !~ '^[0-9]{2}:[0-9]{2}$'
           OR btrim(coalesce(p_jamtutup, '')) !~ '^[0-9]{2}:[0-9]{2}$' THEN
            RAISE invalid_datetime_format;
        END IF;
        buka := to_date(btrim(p_tglbuka), 'DD/MM/YYYY');
        tutup := to_date(btrim(p_tgltutup), 'DD/MM/YYYY');
        IF to_char(buka, 'DD/MM/YYYY') <> btrim(p_tglbuka) OR to_char(tutup, 'DD/MM/YYYY') <> btrim(p_tgltutup) THEN
            RAISE invalid_datetime_format;
        END IF;
        jambuka := btrim(p_jambuka)::time;
        jamtutup := btrim(p_jamtutup)::time;
    EXCEPTION WHEN invalid_datetime_format OR datetime_field_overflow THEN
        RETURN 'TANGGAL ATAU JAM PEMBUKAAN KRS TIDAK SAH';
    END;
    IF NOT fn_tanggalwajar(buka) OR NOT fn_tanggalwajar(tutup) THEN
        RETURN 'TANGGAL ATAU JAM PEMBUKAAN KRS TIDAK SAH';
    END IF;
    IF buka > tutup THEN
        RETURN 'TANGGAL PEMBUKAAN KRS SALAH';
    END IF;
    IF jambuka > jamtutup THEN
        RETURN 'JAM PEMBUKAAN KRS SALAH';
    END IF;
    INSERT INTO tbl_pembukaankrs AS w (f_progdi_id, f_jenisperkuliahan, f_angkatan, f_daftarkelas_id, f_tglmulai,
                                       f_tglselesai, f_jammulai, f_jamselesai, f_username, f_tanggalupdate)
    VALUES (progdi, btrim(p_jenisperkuliahan), angkatan, p_daftarkelas_id, buka, tutup, jambuka, jamtutup,
            fn_penggunaaktif(NULL), now())
    ON CONFLICT (f_progdi_id, f_jenisperkuliahan, f_angkatan, f_daftarkelas_id) DO UPDATE
    SET f_tglmulai = EXCLUDED.f_tglmulai, f_tglselesai = EXCLUDED.f_tglselesai, f_jammulai = EXCLUDED.f_jammulai,
        f_jamselesai = EXCLUDED.f_jamselesai, f_username = EXCLUDED.f_username, f_tanggalupdate = EXCLUDED.f_tanggalupdate;
    RETURN '';
END $$;
