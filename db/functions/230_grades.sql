-- The grade model on the server: letter scales, rounding, the weights of a class, the writers of
-- the KBK and the old-scheme marks (each one transaction that derives the final mark and its
-- letter and refreshes the course's transcript row), the filled-mark count and the grade-entry
-- windows with their check.

-- ---- letter scale

-- Letters are kept trimmed and in capitals, so " a- " is stored as the letter "A-".
CREATE OR REPLACE FUNCTION trg_bobotnilai_progdi_huruf() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    NEW.f_nilaihuruf := upper(btrim(NEW.f_nilaihuruf));
    RETURN NEW;
END $$;
DROP TRIGGER IF EXISTS tbl_bobotnilai_progdi_huruf ON tbl_bobotnilai_progdi;
CREATE TRIGGER tbl_bobotnilai_progdi_huruf BEFORE INSERT OR UPDATE OF f_nilaihuruf ON tbl_bobotnilai_progdi
FOR EACH ROW EXECUTE FUNCTION trg_bobotnilai_progdi_huruf();

-- Adds the default scale's letters the programme lacks; rows it has stay as they are.
CREATE OR REPLACE FUNCTION fn_prosesnilaibobotdefault(p_progdi_id bigint) RETURNS text
LANGUAGE plpgsql AS $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM tbl_progdi WHERE f_progdi_id = p_progdi_id) THEN
        RETURN 'PROGRAM STUDI TIDAK DITEMUKAN';
    END IF;
    INSERT INTO tbl_bobotnilai_progdi (f_progdi_id, f_nilaihuruf, f_nilaimutu, f_batasbawah, f_batasatas,
                                       f_username, f_komputer)
    SELECT p_progdi_id, n.f_kode, n.f_nilaimutu, n.f_batasbawah, n.f_batasatas, fn_penggunaaktif(NULL),
           fn_komputeraktif(NULL)
    FROM tbl_nilaimutu n
    WHERE NOT EXISTS (SELECT 1 FROM tbl_bobotnilai_progdi b
                      WHERE b.f_progdi_id = p_progdi_id AND b.f_nilaihuruf = n.f_kode)
    ORDER BY n.f_nilaimutu DESC
    ON CONFLICT (f_progdi_id, f_nilaihuruf) DO NOTHING;
    RETURN '';
END $$;

-- A final mark as text: rounded half away from zero to 2 decimals ('83.00'); '' for no mark.
CREATE OR REPLACE FUNCTION fn_round(p_nilai text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN btrim(coalesce(p_nilai, '')) = '' THEN ''
                ELSE to_char(round(btrim(p_nilai)::numeric, 2), 'FM999999990.00') END
$$;

-- The letter of a final mark on the programme's scale (the default scale when the programme
-- has none): the row with the largest lower bound not above the mark, on a tie the one with
-- more points; below every row E; no mark ''.
CREATE OR REPLACE FUNCTION fn_hurufnilai(p_nilai numeric, p_progdi_id bigint) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT CASE
        WHEN p_nilai IS NULL THEN ''
        WHEN EXISTS (SELECT 1 FROM tbl_bobotnilai_progdi WHERE f_progdi_id = p_progdi_id) THEN
            coalesce((SELECT f_nilaihuruf FROM tbl_bobotnilai_progdi
                      WHERE f_progdi_id = p_progdi_id AND f_batasbawah <= round(p_nilai, 2)
                      ORDER BY f_batasbawah DESC, f_nilaimutu DESC LIMIT 1), 'E')
        ELSE
            coalesce((SELECT f_kode FROM tbl_nilaimutu WHERE f_batasbawah <= round(p_nilai, 2)
                      ORDER BY f_batasbawah DESC, f_nilaimutu DESC LIMIT 1), 'E')
    END
$$;

-- ---- weights of a class

-- The planned meetings a new weights row starts with (a setting; 14 without one).
CREATE OR REPLACE FUNCTION default_tatapmuka() RETURNS integer
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT coalesce((SELECT CASE WHEN btrim(f_nilai) ~ '^[0-9]{1,4}$' THEN btrim(f_nilai)::integer END
                     FROM public.sys_setting WHERE f_nama = 'default_tatapmuka'), 14)
$$;

-- The schedule whose weights a class uses: a joint member uses its host's.
CREATE OR REPLACE FUNCTION fn_jadwalbobot(p_jadwal_id bigint) RETURNS bigint
LANGUAGE sql STABLE AS $$
    SELECT coalesce(f_jadwalgabungan_id, f_jadwal_id) FROM tbl_jadwal WHERE f_jadwal_id = p_jadwal_id
$$;

-- Makes the missing weights rows of the schedule's joint group (the host and every member) at
-- once: a copy of a row the group already has (the host's first), else KBK 0, old scheme
-- 0/0/0/100 and the default meetings; members then carry the host's set. '' or the refusal.
CREATE OR REPLACE FUNCTION fn_cekbobotnilai(p_jadwal_id bigint) RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    induk bigint := fn_jadwalbobot(p_jadwal_id);
    contoh tbl_bobotnilai;
BEGIN
    IF induk IS NULL THEN
        RETURN 'JADWAL TIDAK DITEMUKAN';
    END IF;
    PERFORM 1 FROM tbl_jadwal WHERE f_jadwal_id = induk FOR UPDATE;
    SELECT b.* INTO contoh FROM tbl_bobotnilai b
    JOIN tbl_jadwal j ON j.f_jadwal_id = b.f_jadwal_id
    WHERE j.f_jadwal_id = induk OR j.f_jadwalgabungan_id = induk
    ORDER BY (j.f_jadwal_id = induk) DESC, j.f_jadwal_id
    LIMIT 1;
    INSERT INTO tbl_bobotnilai (f_jadwal_id, f_jumlahkehadiran, f_bobotabsen, f_bobottugas, f_bobotuts, f_bobotuas,
                                f_kbk_ujitulis_bobot, f_kbk_makalah_bobot, f_kbk_model_bobot, f_kbk_presentasi_bobot,
                                f_kbk_simulasi_bobot, f_kbk_lainnya_bobot, f_username, f_komputer)
    SELECT j.f_jadwal_id, coalesce(contoh.f_jumlahkehadiran, default_tatapmuka()),
           coalesce(contoh.f_bobotabsen, 0), coalesce(contoh.f_bobottugas, 0), coalesce(contoh.f_bobotuts, 0),
           coalesce(contoh.f_bobotuas, 100),
           coalesce(contoh.f_kbk_ujitulis_bobot, 0), coalesce(contoh.f_kbk_makalah_bobot, 0),
           coalesce(contoh.f_kbk_model_bobot, 0), coalesce(contoh.f_kbk_presentasi_bobot, 0),
           coalesce(contoh.f_kbk_simulasi_bobot, 0), coalesce(contoh.f_kbk_lainnya_bobot, 0),
           fn_penggunaaktif(NULL), fn_komputeraktif(NULL)
    FROM tbl_jadwal j
    WHERE j.f_jadwal_id = induk OR j.f_jadwalgabungan_id = induk
    ORDER BY j.f_jadwal_id
    ON CONFLICT (f_jadwal_id) DO NOTHING;
    -- A schedule joined later brings weights of its own: the host's set is carried to it.
    IF EXISTS (SELECT 1 FROM tbl_jadwal WHERE f_jadwalgabungan_id = induk) THEN
        UPDATE tbl_bobotnilai SET f_jadwal_id = f_jadwal_id WHERE f_jadwal_id = induk;
    END IF;
    RETURN '';
END $$;

-- A write to one row of a joint group is carried to the others, so the weights the host's
-- screens show are the ones its members' marks are computed with.
CREATE OR REPLACE FUNCTION trg_bobotnilai_gabungan() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
    induk bigint := fn_jadwalbobot(NEW.f_jadwal_id);
BEGIN
    UPDATE tbl_bobotnilai b
    SET f_jumlahkehadiran = NEW.f_jumlahkehadiran, f_bobotabsen = NEW.f_bobotabsen,
        f_bobottugas = NEW.f_bobottugas, f_bobotuts = NEW.f_bobotuts, f_bobotuas = NEW.f_bobotuas,
        f_kbk_ujitulis_bobot = NEW.f_kbk_ujitulis_bobot, f_kbk_makalah_bobot = NEW.f_kbk_makalah_bobot,
        f_kbk_model_bobot = NEW.f_kbk_model_bobot, f_kbk_presentasi_bobot = NEW.f_kbk_presentasi_bobot,
        f_kbk_simulasi_bobot = NEW.f_kbk_simulasi_bobot, f_kbk_lainnya_bobot = NEW.f_kbk_lainnya_bobot,
        f_username = NEW.f_username, f_komputer = NEW.f_komputer, f_tanggalupdate = NEW.f_tanggalupdate
    FROM tbl_jadwal j
    WHERE j.f_jadwal_id = b.f_jadwal_id AND b.f_jadwal_id <> NEW.f_jadwal_id
      AND (j.f_jadwal_id = induk OR j.f_jadwalgabungan_id = induk)
      AND (b.f_jumlahkehadiran, b.f_bobotabsen, b.f_bobottugas, b.f_bobotuts, b.f_bobotuas,
           b.f_kbk_ujitulis_bobot, b.f_kbk_makalah_bobot, b.f_kbk_model_bobot, b.f_kbk_presentasi_bobot,
           b.f_kbk_simulasi_bobot, b.f_kbk_lainnya_bobot) IS DISTINCT FROM
          (NEW.f_jumlahkehadiran, NEW.f_bobotabsen, NEW.f_bobottugas, NEW.f_bobotuts, NEW.f_bobotuas,
           NEW.f_kbk_ujitulis_bobot, NEW.f_kbk_makalah_bobot, NEW.f_kbk_model_bobot, NEW.f_kbk_presentasi_bobot,
           NEW.f_kbk_simulasi_bobot, NEW.f_kbk_lainnya_bobot);
    RETURN NULL;
END $$;
DROP TRIGGER IF EXISTS tbl_bobotnilai_gabungan ON tbl_bobotnilai;
CREATE TRIGGER tbl_bobotnilai_gabungan AFTER UPDATE ON tbl_bobotnilai
FOR EACH ROW EXECUTE FUNCTION trg_bobotnilai_gabungan();

-- The planned meetings divide the attendance already stored: fewer meetings than a student
-- attended, or none while attendance weighs, would give marks above 100 at the next recompute.
-- The whole joint group shares one set of weights, so its every row is checked. Raises, since
-- the weights dialog does not read an answer. The database's administrator may still load such
-- rows (older data): a recompute then refuses any mark outside 0..100 (fn_simpannilaikrs).
CREATE OR REPLACE FUNCTION trg_bobotnilai_tatapmuka() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
    hadir numeric;
BEGIN
    IF fn_penggunasuper() THEN
        RETURN NEW;
    END IF;
    -- An insert that finds the schedule's row already there (fn_cekbobotnilai's ON CONFLICT DO
    -- NOTHING) writes nothing: the row there is what counts.
    IF TG_OP = 'INSERT' AND EXISTS (SELECT 1 FROM tbl_bobotnilai WHERE f_jadwal_id = NEW.f_jadwal_id) THEN
        RETURN NEW;
    END IF;
    IF NEW.f_jumlahkehadiran < 1 AND NEW.f_bobotabsen >= 1 THEN
        RAISE EXCEPTION 'JUMLAH TATAP MUKA TIDAK BOLEH 0 BILA BOBOT ABSEN DIISI' USING ERRCODE = 'P0001',
            HINT = 'ruvolinta:penolakan';
    END IF;
    SELECT max(k.f_nilaiabsen) INTO hadir FROM fn_krsjadwal(fn_jadwalbobot(NEW.f_jadwal_id)) k;
    IF hadir > greatest(NEW.f_jumlahkehadiran, 1) THEN
        RAISE EXCEPTION 'JUMLAH TATAP MUKA TIDAK BOLEH LEBIH KECIL DARI NILAI ABSEN YANG SUDAH DIISI (%)',
            trim_scale(hadir) USING ERRCODE = 'P0001', HINT = 'ruvolinta:penolakan';
    END IF;
    RETURN NEW;
END $$;
DROP TRIGGER IF EXISTS tbl_bobotnilai_tatapmuka ON tbl_bobotnilai;
CREATE TRIGGER tbl_bobotnilai_tatapmuka BEFORE UPDATE OF f_jumlahkehadiran, f_bobotabsen ON tbl_bobotnilai
FOR EACH ROW WHEN (NEW.f_jumlahkehadiran IS DISTINCT FROM OLD.f_jumlahkehadiran
                   OR NEW.f_bobotabsen IS DISTINCT FROM OLD.f_bobotabsen)
EXECUTE FUNCTION trg_bobotnilai_tatapmuka();
-- A new row is checked the same way: an insert is as good a road to 0 meetings as an update.
DROP TRIGGER IF EXISTS tbl_bobotnilai_tatapmuka_baru ON tbl_bobotnilai;
CREATE TRIGGER tbl_bobotnilai_tatapmuka_baru BEFORE INSERT ON tbl_bobotnilai
FOR EACH ROW EXECUTE FUNCTION trg_bobotnilai_tatapmuka();

-- The weights a KRS row's marks are computed with: its schedule's group row, else its own.
CREATE OR REPLACE FUNCTION fn_bobotkrs(p_jadwal_id bigint) RETURNS tbl_bobotnilai
LANGUAGE sql STABLE AS $$
    SELECT b.* FROM tbl_bobotnilai b
    WHERE b.f_jadwal_id IN (fn_jadwalbobot(p_jadwal_id), p_jadwal_id)
    ORDER BY (b.f_jadwal_id = fn_jadwalbobot(p_jadwal_id)) DESC
    LIMIT 1
$$;

-- Stores the old-scheme meetings and weights of a schedule (its joint group follows); a total
-- other than 100 is refused. '' or the refusal.
CREATE OR REPLACE FUNCTION fn_prosesbobotnilai(p_jadwal_id bigint, p_kehadiran numeric, p_absen numeric,
                                               p_tugas numeric, p_uts numeric, p_uas numeric,
                                               p_username text, p_komputer text) RETURNS text
LANGUAGE plpgsql AS $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM tbl_jadwal WHERE f_jadwal_id = p_jadwal_id) THEN
        RETURN 'JADWAL TIDAK DITEMUKAN';
    END IF;
    IF p_kehadiran IS NULL OR p_absen IS NULL OR p_tugas IS NULL OR p_uts IS NULL OR p_uas IS NULL
       OR p_kehadiran <> trunc(p_kehadiran) OR p_absen <> trunc(p_absen) OR p_tugas <> trunc(p_tugas)
       OR p_uts <> trunc(p_uts) OR p_uas <> trunc(p_uas) THEN
        RETURN 'BOBOT NILAI HARUS BILANGAN BULAT';
    END IF;
    IF least(p_absen, p_tugas, p_uts, p_uas) < 0 OR greatest(p_absen, p_tugas, p_uts, p_uas) > 100
       OR p_kehadiran < 0 OR p_kehadiran > 100 THEN
        RETURN 'BOBOT NILAI HARUS ANTARA 0 DAN 100';
    END IF;
    IF p_absen + p_tugas + p_uts + p_uas <> 100 THEN
        RETURN 'TOTAL BOBOT NILAI HARUS SAMA DENGAN 100';
    END IF;
    PERFORM fn_cekbobotnilai(p_jadwal_id);
    UPDATE tbl_bobotnilai
    SET f_jumlahkehadiran = p_kehadiran, f_bobotabsen = p_absen, f_bobottugas = p_tugas, f_bobotuts = p_uts,
        f_bobotuas = p_uas, f_username = fn_penggunaaktif(p_username),
        f_komputer = fn_komputeraktif(p_komputer),
        f_tanggalupdate = now()
    WHERE f_jadwal_id = p_jadwal_id;
    RETURN '';
END $$;

-- ---- marks of a KRS row

-- Whether a row is marked in the competence-based scheme: it holds a KBK score; else, holding
-- an old-scheme mark, it is not; else its course's curriculum decides (2007 on).
CREATE OR REPLACE FUNCTION fn_krskbk(k tbl_krs) RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT CASE
        WHEN coalesce(k.f_ujitulis, k.f_ujimakalah, k.f_ujimodel, k.f_ujipresentasi, k.f_ujisimulasi,
                      k.f_ujilain) IS NOT NULL THEN true
        WHEN coalesce(k.f_nilaiabsen, k.f_nilaitugas, k.f_nilaiuts, k.f_nilaiuas) IS NOT NULL THEN false
        ELSE coalesce((SELECT c.f_kurikulum >= 2007 FROM tbl_matakuliah c WHERE c.f_matakuliah_id = k.f_matakuliah_id),
                      true)
    END
$$;

-- KBK final mark: the six scores weighted, rounded; NULL unless the weights total 100, or
-- while no score is entered.
CREATE OR REPLACE FUNCTION fn_nilaiakhir_kbk(k tbl_krs) RETURNS numeric
LANGUAGE plpgsql STABLE AS $$
DECLARE
    b tbl_bobotnilai := fn_bobotkrs(k.f_jadwal_id);
BEGIN
    IF coalesce(k.f_ujitulis, k.f_ujimakalah, k.f_ujimodel, k.f_ujipresentasi, k.f_ujisimulasi, k.f_ujilain) IS NULL
       OR b.f_jadwal_id IS NULL
       OR cint2(b.f_kbk_ujitulis_bobot) + cint2(b.f_kbk_makalah_bobot) + cint2(b.f_kbk_model_bobot)
          + cint2(b.f_kbk_presentasi_bobot) + cint2(b.f_kbk_simulasi_bobot) + cint2(b.f_kbk_lainnya_bobot) <> 100 THEN
        RETURN NULL;
    END IF;
    RETURN round((coalesce(k.f_ujitulis, 0) * cint2(b.f_kbk_ujitulis_bobot)
                  + coalesce(k.f_ujimakalah, 0) * cint2(b.f_kbk_makalah_bobot)
                  + coalesce(k.f_ujimodel, 0) * cint2(b.f_kbk_model_bobot)
                  + coalesce(k.f_ujipresentasi, 0) * cint2(b.f_kbk_presentasi_bobot)
                  + coalesce(k.f_ujisimulasi, 0) * cint2(b.f_kbk_simulasi_bobot)
                  + coalesce(k.f_ujilain, 0) * cint2(b.f_kbk_lainnya_bobot)) / 100, 2);
END $$;

-- Old-scheme final mark: attendance against the planned meetings (at least 1) times its weight,
-- plus each mark times its weight / 100, rounded. Without weights the final exam counts whole.
CREATE OR REPLACE FUNCTION fn_nilaiakhir_lama(k tbl_krs) RETURNS numeric
LANGUAGE plpgsql STABLE AS $$
DECLARE
    b tbl_bobotnilai := fn_bobotkrs(k.f_jadwal_id);
    wa integer := coalesce(b.f_bobotabsen, 0);
    wt integer := coalesce(b.f_bobottugas, 0);
    wu integer := coalesce(b.f_bobotuts, 0);
    ws integer := coalesce(b.f_bobotuas, 100);
BEGIN
    IF coalesce(k.f_nilaiabsen, k.f_nilaitugas, k.f_nilaiuts, k.f_nilaiuas) IS NULL THEN
        RETURN NULL;  -- nothing marked yet
    END IF;
    RETURN round(coalesce(k.f_nilaiabsen, 0) * CASE WHEN wa >= 1 THEN wa ELSE 0 END
                     / greatest(coalesce(b.f_jumlahkehadiran, default_tatapmuka()), 1)
                 + (coalesce(k.f_nilaitugas, 0) * CASE WHEN wt >= 1 THEN wt ELSE 0 END
                    + coalesce(k.f_nilaiuts, 0) * CASE WHEN wu >= 1 THEN wu ELSE 0 END
                    + coalesce(k.f_nilaiuas, 0) * CASE WHEN ws >= 1 THEN ws ELSE 0 END) / 100.0, 2);
END $$;

-- The course's transcript row after a grade write: the best letter of the student's KRS rows of
-- the course (on a tie the latest period) with that attempt's period, as a KRS grade. A
-- converted, transfer or hand-entered grade is replaced only by a better letter; a KRS grade that is gone
-- leaves the row ungraded.
CREATE OR REPLACE FUNCTION fn_refreshtranskripkrs(p_mahasiswa_id bigint, p_matakuliah_id bigint,
                                                  p_username text, p_komputer text) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    progdi integer;
    best record;
    cur tbl_transkrip;
BEGIN
    -- A course marked as deleted from the transcript is never made or changed.
    IF EXISTS (SELECT 1 FROM tbl_transkriphapus WHERE f_mahasiswa_id = p_mahasiswa_id AND f_matakuliah_id = p_matakuliah_id) THEN
        RETURN;
    END IF;
    SELECT f_progdi_id INTO progdi FROM tbl_mahasiswa WHERE f_mahasiswa_id = p_mahasiswa_id;
    SELECT k.f_nilaihuruf, k.f_thakad, k.f_semester, k.f_perkuliahan,
           fn_nilaimutu_baru(k.f_nilaihuruf, progdi) AS mutu INTO best
    FROM tbl_krs k
    WHERE k.f_mahasiswa_id = p_mahasiswa_id AND k.f_matakuliah_id = p_matakuliah_id AND k.f_nilaihuruf <> ''
    ORDER BY fn_nilaimutu_baru(k.f_nilaihuruf, progdi) DESC NULLS LAST, k.f_thakad DESC, k.f_semester DESC,
             k.f_perkuliahan DESC
    LIMIT 1;
    SELECT * INTO cur FROM tbl_transkrip
    WHERE f_mahasiswa_id = p_mahasiswa_id AND f_matakuliah_id = p_matakuliah_id FOR UPDATE;

    IF cur.f_transkrip_id IS NULL THEN
        IF best.f_nilaihuruf IS NOT NULL THEN
            INSERT INTO tbl_transkrip (f_mahasiswa_id, f_matakuliah_id, f_nilaihuruf, f_thakad, f_semester,
                                       f_perkuliahan, f_jenisnilai, f_username, f_komputer)
            VALUES (p_mahasiswa_id, p_matakuliah_id, best.f_nilaihuruf, best.f_thakad, best.f_semester,
                    best.f_perkuliahan, 1, p_username, p_komputer);
        END IF;
    ELSIF cur.f_jenisnilai = 1 THEN
        UPDATE tbl_transkrip
        SET f_nilaihuruf = coalesce(best.f_nilaihuruf, ''), f_thakad = coalesce(best.f_thakad, f_thakad),
            f_semester = coalesce(best.f_semester, f_semester), f_perkuliahan = coalesce(best.f_perkuliahan, f_perkuliahan),
            f_username = p_username, f_komputer = p_komputer, f_tanggalupdate = now()
        WHERE f_transkrip_id = cur.f_transkrip_id
          AND (f_nilaihuruf, f_thakad, f_semester, f_perkuliahan) IS DISTINCT FROM
              (coalesce(best.f_nilaihuruf, ''), coalesce(best.f_thakad, f_thakad),
               coalesce(best.f_semester, f_semester), coalesce(best.f_perkuliahan, f_perkuliahan));
    ELSIF best.mutu > coalesce(fn_nilaimutu_baru(cur.f_nilaihuruf, progdi), -1) THEN
        UPDATE tbl_transkrip
        SET f_nilaihuruf = best.f_nilaihuruf, f_thakad = best.f_thakad, f_semester = best.f_semester,
            f_perkuliahan = best.f_perkuliahan, f_jenisnilai = 1, f_username = p_username,
            f_komputer = p_komputer, f_tanggalupdate = now()
        WHERE f_transkrip_id = cur.f_transkrip_id;
    END IF;
END $$;

-- The lock order of every grade writer: the course in share mode (a grade may add the
-- student's first transcript row of it, see fn_kuncimatakuliah), the student (whose kept summary
-- the write changes), then the KRS row. NULL when there is no such row.
CREATE OR REPLACE FUNCTION fn_kuncikrs(p_krs_id bigint) RETURNS tbl_krs
LANGUAGE plpgsql AS $$
DECLARE
    awal tbl_krs;
    k tbl_krs;
BEGIN
    SELECT * INTO awal FROM tbl_krs WHERE f_krs_id = p_krs_id;
    IF NOT FOUND THEN
        RETURN NULL;
    END IF;
    PERFORM fn_kuncimatakuliah(ARRAY[awal.f_matakuliah_id]);
    PERFORM 1 FROM tbl_mahasiswa WHERE f_mahasiswa_id = awal.f_mahasiswa_id FOR UPDATE;
    SELECT * INTO k FROM tbl_krs WHERE f_krs_id = p_krs_id FOR UPDATE;
    RETURN k;
END $$;

-- The same for a whole class (a joint host: its members' rows, whose courses may differ): its
-- courses, then its students in id order, before the schedule or any KRS row is locked.
CREATE OR REPLACE FUNCTION fn_kuncipesertajadwal(p_jadwal_id bigint) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM fn_kuncimatakuliah(ARRAY(SELECT f_matakuliah_id FROM fn_krsjadwal(p_jadwal_id)));
    PERFORM 1 FROM tbl_mahasiswa
    WHERE f_mahasiswa_id IN (SELECT f_mahasiswa_id FROM fn_krsjadwal(p_jadwal_id))
    ORDER BY f_mahasiswa_id FOR UPDATE;
END $$;

-- Stores a row's marks as given, derives its final mark and letter (KBK or old scheme) and
-- refreshes the transcript; the one road of every grade writer.
CREATE OR REPLACE FUNCTION fn_simpannilaikrs(k tbl_krs, p_kbk boolean, p_username text, p_komputer text)
RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    na numeric;
    huruf text;
    pengguna text := fn_penggunaaktif(p_username);
    komputer text := fn_komputeraktif(p_komputer);
BEGIN
    IF p_kbk THEN
        na := fn_nilaiakhir_kbk(k);
    ELSE
        na := fn_nilaiakhir_lama(k);
    END IF;
    -- No weights or meetings may make a final mark that no student can earn.
    IF na < 0 OR na > 100 THEN
        RAISE EXCEPTION 'NILAI AKHIR % DI LUAR 0 SAMPAI 100, PERIKSA JUMLAH TATAP MUKA DAN BOBOT NILAI', fn_round(na::text)
            USING ERRCODE = 'P0001', HINT = 'ruvolinta:penolakan';
    END IF;
    huruf := fn_hurufnilai(na, (SELECT f_progdi_id FROM tbl_mahasiswa WHERE f_mahasiswa_id = k.f_mahasiswa_id));
    UPDATE tbl_krs
    SET f_nilaiabsen = k.f_nilaiabsen, f_nilaitugas = k.f_nilaitugas, f_nilaiuts = k.f_nilaiuts,
        f_nilaiuas = k.f_nilaiuas, f_ujitulis = k.f_ujitulis, f_ujimakalah = k.f_ujimakalah,
        f_ujimodel = k.f_ujimodel, f_ujipresentasi = k.f_ujipresentasi, f_ujisimulasi = k.f_ujisimulasi,
        f_ujilain = k.f_ujilain, f_totalnilai = na, f_nilaihuruf = huruf,
        f_username = pengguna, f_komputer = komputer, f_tanggalupdate = now()
    WHERE f_krs_id = k.f_krs_id;
    PERFORM fn_refreshtranskripkrs(k.f_mahasiswa_id, k.f_matakuliah_id, pengguna, komputer);
    RETURN '';
END $$;

-- A mark outside 0..100 (NULL passes: no mark); '' or the refusal.
CREATE OR REPLACE FUNCTION fn_ceknilai(VARIADIC p_nilai numeric[]) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN EXISTS (SELECT 1 FROM unnest(p_nilai) AS n (x) WHERE x < 0 OR x > 100)
                THEN 'NILAI HARUS ANTARA 0 DAN 100' ELSE '' END
$$;

-- Saves the six KBK scores of a KRS row; the final mark and letter follow from the class's
-- weights (empty while they do not total 100). '' or the refusal.
CREATE OR REPLACE FUNCTION fn_prosesinputnilai_kbk(p_krs_id bigint, p_ujitulis numeric, p_makalah numeric,
                                                   p_model numeric, p_presentasi numeric, p_simulasi numeric,
                                                   p_lain numeric, p_username text, p_komputer text) RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    k tbl_krs;
    salah text := fn_ceknilai(p_ujitulis, p_makalah, p_model, p_presentasi, p_simulasi, p_lain);
BEGIN
    IF salah <> '' THEN
        RETURN salah;
    END IF;
    k := fn_kuncikrs(p_krs_id);
    IF k.f_krs_id IS NULL THEN
        RETURN 'KRS TIDAK DITEMUKAN';
    END IF;
    k.f_ujitulis := p_ujitulis; k.f_ujimakalah := p_makalah; k.f_ujimodel := p_model;
    k.f_ujipresentasi := p_presentasi; k.f_ujisimulasi := p_simulasi; k.f_ujilain := p_lain;
    RETURN fn_simpannilaikrs(k, true, p_username, p_komputer);
END $$;

-- The recompute of one row: as the save, with the row's own writer kept as given. The grid
-- sends its empty cells as 0, so six zeros for a row without KBK scores mean "nothing entered":
-- an old-scheme row is recomputed by the old formula, an unmarked row is left ungraded rather
-- than given an E.
CREATE OR REPLACE FUNCTION fn_prosesinputnilai_kbk_hitungulang(p_krs_id bigint, p_ujitulis numeric,
                                                               p_makalah numeric, p_model numeric,
                                                               p_presentasi numeric, p_simulasi numeric,
                                                               p_lain numeric, p_username text,
                                                               p_komputer text) RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    k tbl_krs;
    salah text := fn_ceknilai(p_ujitulis, p_makalah, p_model, p_presentasi, p_simulasi, p_lain);
BEGIN
    IF salah <> '' THEN
        RETURN salah;
    END IF;
    k := fn_kuncikrs(p_krs_id);
    IF k.f_krs_id IS NULL THEN
        RETURN 'KRS TIDAK DITEMUKAN';
    END IF;
    IF coalesce(k.f_ujitulis, k.f_ujimakalah, k.f_ujimodel, k.f_ujipresentasi, k.f_ujisimulasi, k.f_ujilain) IS NULL
       AND coalesce(p_ujitulis, 0) = 0 AND coalesce(p_makalah, 0) = 0 AND coalesce(p_model, 0) = 0
       AND coalesce(p_presentasi, 0) = 0 AND coalesce(p_simulasi, 0) = 0 AND coalesce(p_lain, 0) = 0 THEN
        IF NOT fn_krskbk(k) THEN
            RETURN fn_simpannilaikrs(k, false, p_username, p_komputer);
        END IF;
        RETURN '';
    END IF;
    k.f_ujitulis := p_ujitulis; k.f_ujimakalah := p_makalah; k.f_ujimodel := p_model;
    k.f_ujipresentasi := p_presentasi; k.f_ujisimulasi := p_simulasi; k.f_ujilain := p_lain;
    RETURN fn_simpannilaikrs(k, true, p_username, p_komputer);
END $$;

-- Saves the four old-scheme marks of a KRS row. The final mark is the server's own, from the
-- marks and the class's current weights; the client's number (p_total) is not used.
CREATE OR REPLACE FUNCTION fn_prosesinputnilai(p_krs_id bigint, p_absen numeric, p_tugas numeric, p_uts numeric,
                                               p_uas numeric, p_total numeric, p_username text, p_komputer text)
RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    k tbl_krs;
    salah text := fn_ceknilai(p_absen, p_tugas, p_uts, p_uas);
BEGIN
    IF salah <> '' THEN
        RETURN salah;
    END IF;
    k := fn_kuncikrs(p_krs_id);
    IF k.f_krs_id IS NULL THEN
        RETURN 'KRS TIDAK DITEMUKAN';
    END IF;
    -- Attendance counts meetings: more than were planned would push the final mark past 100.
    -- The weights row is held while the mark is stored, so the meetings cannot drop below it
    -- meanwhile (the weights' own check waits for this save, then sees it).
    PERFORM 1 FROM tbl_bobotnilai WHERE f_jadwal_id IN (fn_jadwalbobot(k.f_jadwal_id), k.f_jadwal_id) FOR SHARE;
    IF p_absen > (SELECT greatest(coalesce(b.f_jumlahkehadiran, default_tatapmuka()), 1)
                  FROM fn_bobotkrs(k.f_jadwal_id) b) THEN
        RETURN 'NILAI ABSEN TIDAK BOLEH LEBIH BESAR DARI JUMLAH TATAP MUKA';
    END IF;
    k.f_nilaiabsen := p_absen; k.f_nilaitugas := p_tugas; k.f_nilaiuts := p_uts; k.f_nilaiuas := p_uas;
    RETURN fn_simpannilaikrs(k, false, p_username, p_komputer);
END $$;

-- Saves the mid-term mark of a KRS row; the final mark and letter are recomputed only when the
-- row has a final-exam mark, else they stay as they are.
CREATE OR REPLACE FUNCTION fn_prosesinputnilaiuts(p_krs_id bigint, p_uts integer, p_username text, p_komputer text)
RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    k tbl_krs;
    salah text := fn_ceknilai(p_uts);
BEGIN
    IF salah <> '' THEN
        RETURN salah;
    END IF;
    k := fn_kuncikrs(p_krs_id);
    IF k.f_krs_id IS NULL THEN
        RETURN 'KRS TIDAK DITEMUKAN';
    END IF;
    k.f_nilaiuts := p_uts;
    IF k.f_nilaiuas IS NOT NULL THEN
        RETURN fn_simpannilaikrs(k, false, p_username, p_komputer);
    END IF;
    UPDATE tbl_krs
    SET f_nilaiuts = p_uts, f_username = fn_penggunaaktif(p_username),
        f_komputer = fn_komputeraktif(p_komputer),
        f_tanggalupdate = now()
    WHERE f_krs_id = p_krs_id;
    RETURN '';
END $$;

-- The KRS rows of a class: a joint host's are its members' (and its own, if any). The classes
-- as one array, so the rows come by the index on the class, not by a scan of every KRS row.
CREATE OR REPLACE FUNCTION fn_krsjadwal(p_jadwal_id bigint) RETURNS SETOF tbl_krs
LANGUAGE sql STABLE AS $$
    SELECT k.* FROM tbl_krs k
    WHERE k.f_jadwal_id = ANY (ARRAY(SELECT p_jadwal_id
                                     UNION ALL
                                     SELECT f_jadwal_id FROM tbl_jadwal WHERE f_jadwalgabungan_id = p_jadwal_id))
$$;

-- Recomputes the final marks and letters of a class's old-scheme rows with its current weights,
-- in one transaction; the writer of each row stays. Answers the number of rows recomputed.
CREATE OR REPLACE FUNCTION fn_updatenilaiakhir(p_jadwal_id bigint) RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    k tbl_krs;
    n integer := 0;
BEGIN
    PERFORM fn_kuncipesertajadwal(p_jadwal_id);
    FOR k IN SELECT * FROM fn_krsjadwal(p_jadwal_id) ORDER BY f_mahasiswa_id FOR UPDATE LOOP
        IF NOT fn_krskbk(k) THEN
            PERFORM fn_simpannilaikrs(k, false, k.f_username, k.f_komputer);
            n := n + 1;
        END IF;
    END LOOP;
    RETURN n::text;
END $$;

-- Rows of a class (a host: its members') with a mark above 0: kind 1 the mid-term mark (the
-- written test in the KBK scheme), kind 2 the final mark.
CREATE OR REPLACE FUNCTION fn_jumlahisinilai(p_jadwal_id bigint, p_jenisujian integer) RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT count(*)::integer FROM fn_krsjadwal(p_jadwal_id) k
    WHERE CASE p_jenisujian
              WHEN 1 THEN CASE WHEN fn_krskbk(k) THEN k.f_ujitulis ELSE k.f_nilaiuts END
              WHEN 2 THEN k.f_totalnilai
          END > 0
$$;

-- ---- grade-entry windows

-- A date sent as text "DD/MM/YYYY" (NULL when it is not one).
CREATE OR REPLACE FUNCTION fn_tanggalteks(p text) RETURNS date
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF btrim(coalesce(p, '')) !~ '^[0-9]{1,2}/[0-9]{1,2}/[0-9]{4}$' THEN
        RETURN NULL;
    END IF;
    RETURN to_date(btrim(p), 'DD/MM/YYYY');
EXCEPTION WHEN others THEN
    RETURN NULL;
END $$;

-- Stores the general window of a key; the last write wins and is recorded. '' or the refusal.
CREATE OR REPLACE FUNCTION fn_prosesbatasinputnilai(p_thakad text, p_semester integer, p_perkuliahan integer,
                                                    p_batasawal text, p_batasakhir text, p_jenisujian integer,
                                                    p_daftarkelas integer, p_progdi_id integer, p_username text,
                                                    p_komputer text) RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    awal date := fn_tanggalteks(p_batasawal);
    akhir date := fn_tanggalteks(p_batasakhir);
BEGIN
    IF NOT fn_tanggalwajar(awal) OR NOT fn_tanggalwajar(akhir) THEN
        RETURN 'TANGGAL BATAS BELUM BENAR';
    END IF;
    IF akhir < awal THEN
        RETURN 'TANGGAL TUTUP SEBELUM TANGGAL BUKA';
    END IF;
    IF p_jenisujian IS NULL OR p_jenisujian NOT IN (1, 2) THEN
        RETURN 'JENIS UJIAN TIDAK VALID';
    END IF;
    INSERT INTO tbl_batasinputnilai AS b (f_thakad, f_semester, f_perkuliahan, f_daftarkelas_id, f_jenisujian,
                                          f_progdi_id, f_batasawal, f_batasakhir, f_username, f_komputer,
                                          f_tanggalupdate)
    VALUES (p_thakad, p_semester, p_perkuliahan, p_daftarkelas, p_jenisujian, p_progdi_id, awal, akhir,
            fn_penggunaaktif(p_username),
            fn_komputeraktif(p_komputer), now())
    ON CONFLICT (f_thakad, f_semester, f_perkuliahan, f_daftarkelas_id, f_jenisujian, f_progdi_id) DO UPDATE
    SET f_batasawal = EXCLUDED.f_batasawal, f_batasakhir = EXCLUDED.f_batasakhir,
        f_username = EXCLUDED.f_username, f_komputer = EXCLUDED.f_komputer, f_tanggalupdate = now();
    RETURN '';
END $$;

-- Stores a schedule's own window of an exam kind in the schedule's period. '' or the refusal.
CREATE OR REPLACE FUNCTION fn_prosesbatasinputnilai_jadwal(p_thakad text, p_semester integer, p_perkuliahan integer,
                                                           p_batasawal text, p_batasakhir text, p_jenisujian integer,
                                                           p_jadwal_id bigint) RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    awal date := fn_tanggalteks(p_batasawal);
    akhir date := fn_tanggalteks(p_batasakhir);
    j record;
BEGIN
    IF NOT fn_tanggalwajar(awal) OR NOT fn_tanggalwajar(akhir) OR akhir < awal THEN
        RETURN 'TANGGAL BATAS BELUM BENAR';
    END IF;
    IF p_jenisujian IS NULL OR p_jenisujian NOT IN (1, 2) THEN
        RETURN 'JENIS UJIAN TIDAK VALID';
    END IF;
    SELECT f_thakad, f_semester, f_perkuliahan INTO j FROM tbl_jadwal WHERE f_jadwal_id = p_jadwal_id;
    IF NOT FOUND THEN
        RETURN 'JADWAL BELUM ADA';
    END IF;
    IF (j.f_thakad, j.f_semester, j.f_perkuliahan) IS DISTINCT FROM (p_thakad, p_semester::smallint, p_perkuliahan::smallint) THEN
        RETURN 'JADWAL BUKAN PADA PERIODE ' || fn_krs_namaperiode(p_thakad, p_semester, p_perkuliahan);
    END IF;
    INSERT INTO tbl_batasinputnilai_jadwal AS b (f_jadwal_id, f_thakad, f_semester, f_perkuliahan, f_jenisujian,
                                                 f_batasawal, f_batasakhir, f_username, f_komputer, f_tanggalupdate)
    VALUES (p_jadwal_id, p_thakad, p_semester, p_perkuliahan, p_jenisujian, awal, akhir, fn_penggunaaktif(NULL),
            fn_komputeraktif(NULL), now())
    ON CONFLICT (f_jadwal_id, f_jenisujian) DO UPDATE
    SET f_batasawal = EXCLUDED.f_batasawal, f_batasakhir = EXCLUDED.f_batasakhir,
        f_username = EXCLUDED.f_username, f_komputer = EXCLUDED.f_komputer, f_tanggalupdate = now();
    RETURN '';
END $$;

CREATE OR REPLACE VIEW v_batasinputnilai_jadwal AS
SELECT b.f_batasinputnilaijadwal_id, b.f_jadwal_id, j.f_progdi_id, j.f_daftarkelas_id, b.f_thakad, b.f_semester,
       b.f_perkuliahan, b.f_jenisujian, c.f_kodemk, c.f_namamk, j.f_kelas, c.f_kurikulum, b.f_batasawal,
       b.f_batasakhir, b.f_username, b.f_komputer, b.f_tanggalupdate
FROM tbl_batasinputnilai_jadwal b
JOIN tbl_jadwal j ON j.f_jadwal_id = b.f_jadwal_id
JOIN tbl_matakuliah c ON c.f_matakuliah_id = j.f_matakuliah_id;

-- The general window that applies to a key: the programme's own, else programme 0's.
CREATE OR REPLACE FUNCTION fn_batasinputnilai_berlaku(p_thakad text, p_semester integer, p_perkuliahan integer,
                                                      p_jenisujian integer, p_daftarkelas integer, p_progdi_id integer)
RETURNS tbl_batasinputnilai
LANGUAGE sql STABLE AS $$
    SELECT * FROM tbl_batasinputnilai
    WHERE (f_thakad, f_semester, f_perkuliahan, f_jenisujian, f_daftarkelas_id) =
          (p_thakad, p_semester, p_perkuliahan, p_jenisujian, p_daftarkelas)
      AND f_progdi_id IN (p_progdi_id, 0)
    ORDER BY (f_progdi_id = p_progdi_id) DESC
    LIMIT 1
$$;

-- The window as the screens show it.
CREATE OR REPLACE FUNCTION fn_batasinputnilai(p_thakad text, p_semester integer, p_perkuliahan integer,
                                              p_jenisujian integer, p_daftarkelas integer, p_progdi_id integer)
RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN b.f_batasawal IS NULL THEN 'BATAS INPUT NILAI BELUM DITENTUKAN'
                ELSE to_char(b.f_batasawal, 'DD/MM/YYYY') || ' S/D ' || to_char(b.f_batasakhir, 'DD/MM/YYYY') END
    FROM fn_batasinputnilai_berlaku(p_thakad, p_semester, p_perkuliahan, p_jenisujian, p_daftarkelas, p_progdi_id) b
$$;

-- '' when the instant p_saat lies in the window that applies to the key (its last day whole);
-- else why not. Lecturers send programme 11, which has no window of its own: programme 0's applies.
CREATE OR REPLACE FUNCTION fn_cekbatasinputnilai(p_thakad text, p_semester integer, p_perkuliahan integer,
                                                 p_jenisujian integer, p_daftarkelas integer, p_progdi_id integer,
                                                 p_saat timestamp)
RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN b.f_batasawal IS NULL THEN 'BATAS INPUT NILAI BELUM DITENTUKAN'
                WHEN fn_jendelatanggal(p_saat, b.f_batasawal, b.f_batasakhir) < 0 THEN
                    'BATAS INPUT NILAI BELUM DIBUKA (' || to_char(b.f_batasawal, 'DD/MM/YYYY') || ')'
                WHEN fn_jendelatanggal(p_saat, b.f_batasawal, b.f_batasakhir) > 0 THEN
                    'BATAS INPUT NILAI TELAH BERAKHIR (' || to_char(b.f_batasakhir, 'DD/MM/YYYY') || ')'
                ELSE '' END
    FROM fn_batasinputnilai_berlaku(p_thakad, p_semester, p_perkuliahan, p_jenisujian, p_daftarkelas, p_progdi_id) b
$$;

-- The same now, by the server's clock: the check the grade-entry screens run.
CREATE OR REPLACE FUNCTION fn_cekbatasinputnilai(p_thakad text, p_semester integer, p_perkuliahan integer,
                                                 p_jenisujian integer, p_daftarkelas integer, p_progdi_id integer)
RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT fn_cekbatasinputnilai(p_thakad, p_semester, p_perkuliahan, p_jenisujian, p_daftarkelas, p_progdi_id,
                                 localtimestamp)
$$;
