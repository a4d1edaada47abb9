-- The office's corrections of KRS: copying one student's KRS of a period to a classmate,
-- moving students to a parallel class of the same course, and bringing back deleted rows.

-- The audit names of a call: the given user and workstation, else the connection's.
CREATE OR REPLACE FUNCTION fn_krs_pengguna(p_username text) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT fn_penggunaaktif(p_username)
$$;

CREATE OR REPLACE FUNCTION fn_krs_komputer(p_komputer text) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT fn_komputeraktif(p_komputer)
$$;

-- ---- grades

-- Whether a KRS row holds a grade: a letter or any mark (what makes fn_deletekrs refuse it).
CREATE OR REPLACE FUNCTION fn_krs_bernilai(k tbl_krs) RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$
    SELECT k.f_nilaihuruf <> '' OR num_nonnulls(k.f_nilaiabsen, k.f_nilaitugas, k.f_nilaiuts, k.f_nilaiuas,
                                                k.f_ujitulis, k.f_ujimakalah, k.f_ujimodel, k.f_ujipresentasi,
                                                k.f_ujisimulasi, k.f_ujilain, k.f_totalnilai) > 0
$$;

-- The number of the student's graded KRS rows of the period.
CREATE OR REPLACE FUNCTION fn_jumlahisinilai_krs_mhs(p_mahasiswa_id bigint, p_thakad text, p_semester integer,
                                                     p_perkuliahan integer) RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT count(*)::integer FROM tbl_krs k
    WHERE k.f_mahasiswa_id = p_mahasiswa_id AND k.f_thakad = p_thakad AND k.f_semester = p_semester
      AND k.f_perkuliahan = p_perkuliahan AND fn_krs_bernilai(k)
$$;

-- ---- copy

-- Makes the target's KRS of the period the source's classes. Rows the target already has in
-- those classes stay as they are, his other rows are deleted (and so logged), the missing ones
-- are registered through the bypass checks. A target with a graded row, or a source without
-- KRS in the period, is refused and nothing changes. The answer lists the classes skipped
-- with their refusals; '' when none was.
CREATE OR REPLACE FUNCTION fn_copykrsmhs(p_sumber text, p_tujuan text, p_thakad text, p_semester integer,
                                         p_perkuliahan integer, p_username text, p_komputer text) RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    sumber integer;
    tujuan integer;
    r record;
    pesan text;
    lewat text[] := '{}';
    pengguna text := fn_krs_pengguna(p_username);
BEGIN
    SELECT f_mahasiswa_id INTO sumber FROM tbl_mahasiswa WHERE f_npm = btrim(coalesce(p_sumber, ''));
    IF NOT FOUND THEN
        RETURN 'MAHASISWA ' || coalesce(p_sumber, '') || ' TIDAK DITEMUKAN';
    END IF;
    SELECT f_mahasiswa_id INTO tujuan FROM tbl_mahasiswa WHERE f_npm = btrim(coalesce(p_tujuan, ''));
    IF NOT FOUND THEN
        RETURN 'MAHASISWA ' || coalesce(p_tujuan, '') || ' TIDAK DITEMUKAN';
    END IF;
    -- Both students, in id order, so that neither KRS changes under the copy.
    PERFORM fn_kuncimahasiswa(ARRAY[sumber, tujuan]::bigint[]);  -- their payer keys before them (one money order)
    PERFORM 1 FROM tbl_mahasiswa WHERE f_mahasiswa_id IN (sumber, tujuan) ORDER BY f_mahasiswa_id FOR UPDATE;
    IF NOT EXISTS (SELECT 1 FROM tbl_krs WHERE f_mahasiswa_id = sumber AND f_thakad = p_thakad
                                           AND f_semester = p_semester AND f_perkuliahan = p_perkuliahan) THEN
        RETURN 'MAHASISWA ' || btrim(p_sumber) || ' TIDAK MEMILIKI KRS PADA PERIODE '
               || fn_krs_namaperiode(p_thakad, p_semester, p_perkuliahan);
    END IF;
    IF fn_jumlahisinilai_krs_mhs(tujuan, p_thakad, p_semester, p_perkuliahan) > 0 THEN
        RETURN 'KRS MAHASISWA ' || btrim(p_tujuan) || ' SUDAH BERNILAI';
    END IF;
    -- The target's rows outside the source's classes go first, so that the checks of the
    -- registrations below see what the target keeps.
    PERFORM fn_aturtransaksi('ruvolinta.krs_user', pengguna);
    DELETE FROM tbl_krs t
    WHERE t.f_mahasiswa_id = tujuan AND t.f_thakad = p_thakad AND t.f_semester = p_semester
      AND t.f_perkuliahan = p_perkuliahan
      AND NOT EXISTS (SELECT 1 FROM tbl_krs s WHERE s.f_mahasiswa_id = sumber AND s.f_jadwal_id = t.f_jadwal_id);
    PERFORM fn_aturtransaksi('ruvolinta.krs_user', '');
    FOR r IN SELECT s.f_jadwal_id, c.f_kodemk, j.f_kelas
             FROM tbl_krs s
             JOIN tbl_matakuliah c ON c.f_matakuliah_id = s.f_matakuliah_id
             JOIN tbl_jadwal j ON j.f_jadwal_id = s.f_jadwal_id
             WHERE s.f_mahasiswa_id = sumber AND s.f_thakad = p_thakad AND s.f_semester = p_semester
               AND s.f_perkuliahan = p_perkuliahan
             ORDER BY c.f_kodemk, j.f_kelas, s.f_jadwal_id LOOP
        pesan := fn_inputkrsmhs_bypass(tujuan, r.f_jadwal_id, p_thakad, p_semester, p_perkuliahan, p_komputer,
                                       p_username);
        IF pesan <> '' THEN
            lewat := lewat || (r.f_kodemk || ' KELAS ' || coalesce(r.f_kelas::text, '') || ': ' || pesan);
        END IF;
    END LOOP;
    RETURN array_to_string(lewat, E'\n');
END $$;

-- ---- class move

-- What keeps the student from the target class: the same or an identical course in another
-- row of the period (the row itself aside), else an overlapping meeting; '' when nothing.
CREATE OR REPLACE FUNCTION fn_cekkelasbentrok(p_krs_id bigint, p_jadwal_id bigint) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT b.pesan FROM tbl_krs k, fn_krs_bentrok(k.f_mahasiswa_id, p_jadwal_id, k.f_krs_id) b
                     WHERE k.f_krs_id = p_krs_id), '')
$$;

-- Any statement that puts a KRS row into another class meets the seats and clash rules of
-- registering: the student, then the class, are locked, and a refusal raises its text. Nor
-- may a row's attendance pass the new class's planned meetings: that class's marks could then
-- no longer be computed, saved or weighted again.
CREATE OR REPLACE FUNCTION trg_krs_pindahkelas() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
    j record;
    namamk text;
    pesan text;
    tatapmuka integer;
    mhs record;
BEGIN
    IF NEW.f_jadwal_id IS NOT DISTINCT FROM OLD.f_jadwal_id THEN
        RETURN NEW;
    END IF;
    PERFORM fn_kuncimahasiswa(ARRAY[NEW.f_mahasiswa_id]::bigint[]);  -- his payer keys before him (one money order)
    PERFORM 1 FROM tbl_mahasiswa WHERE f_mahasiswa_id = NEW.f_mahasiswa_id FOR UPDATE;
    SELECT * INTO j FROM tbl_jadwal WHERE f_jadwal_id = NEW.f_jadwal_id FOR UPDATE;
    IF NOT FOUND THEN
        RETURN NEW;  -- the foreign key refuses it
    END IF;
    IF j.f_kapasitas > 0 AND fn_pesertajadwalreal(j.f_jadwal_id) >= j.f_kapasitas THEN
        SELECT f_namamk INTO namamk FROM tbl_matakuliah WHERE f_matakuliah_id = j.f_matakuliah_id;
        RAISE EXCEPTION '%', 'KELAS ' || j.f_kelas || ' ' || namamk || ' PENUH' USING ERRCODE = 'check_violation',
            HINT = 'ruvolinta:penolakan';
    END IF;
    pesan := (SELECT b.pesan FROM fn_krs_bentrok(NEW.f_mahasiswa_id, NEW.f_jadwal_id, OLD.f_krs_id) b);
    IF pesan IS NOT NULL THEN
        RAISE EXCEPTION '%', pesan USING ERRCODE = 'check_violation', HINT = 'ruvolinta:penolakan';
    END IF;
    tatapmuka := greatest(coalesce((fn_bobotkrs(NEW.f_jadwal_id)).f_jumlahkehadiran, default_tatapmuka()), 1);
    IF NEW.f_nilaiabsen > tatapmuka THEN
        SELECT f_npm, f_nama INTO mhs FROM tbl_mahasiswa WHERE f_mahasiswa_id = NEW.f_mahasiswa_id;
        SELECT f_namamk INTO namamk FROM tbl_matakuliah WHERE f_matakuliah_id = j.f_matakuliah_id;
        RAISE EXCEPTION '%', 'ABSEN ' || mhs.f_npm || ' ' || mhs.f_nama || ' (' || trim_scale(NEW.f_nilaiabsen)
            || ') MELEBIHI JUMLAH TATAP MUKA KELAS ' || j.f_kelas || ' ' || namamk || ' (' || tatapmuka
            || '), MAHASISWA TIDAK DIPINDAHKAN' USING ERRCODE = 'check_violation', HINT = 'ruvolinta:penolakan';
    END IF;
    RETURN NEW;
END $$;

DROP TRIGGER IF EXISTS tbl_krs_pindahkelas ON tbl_krs;
CREATE TRIGGER tbl_krs_pindahkelas BEFORE UPDATE OF f_jadwal_id ON tbl_krs
FOR EACH ROW EXECUTE FUNCTION trg_krs_pindahkelas();

-- Moves the given KRS rows of the course into the target class, all or none: '' when moved,
-- else the NIM of the first student refused and why. Rows of another course, or already in
-- the target, are left alone.
CREATE OR REPLACE FUNCTION fn_pindahkelasmhs(p_krs_ids bigint[], p_jadwal_id bigint, p_matakuliah_id bigint,
                                             p_username text, p_komputer text) RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    r record;
    nim text;
    pesan text;
    hilang bigint;
BEGIN
    IF coalesce(cardinality(p_krs_ids), 0) = 0 THEN
        RETURN 'TIDAK ADA KRS YANG DIPILIH UNTUK DIPINDAHKAN';
    END IF;
    SELECT a.id INTO hilang FROM unnest(p_krs_ids) AS a (id)
    WHERE NOT EXISTS (SELECT 1 FROM tbl_krs k WHERE k.f_krs_id = a.id)
    LIMIT 1;
    IF FOUND THEN
        RETURN 'KRS ' || coalesce(hilang::text, 'KOSONG') || ' TIDAK DITEMUKAN, TIDAK ADA YANG DIPINDAHKAN';
    END IF;
    -- Every chosen student's payer keys in one call, before any of their rows: the one money order
    -- holds for a class of any size (the trigger then finds them held).
    PERFORM fn_kuncimahasiswa(ARRAY(SELECT DISTINCT k.f_mahasiswa_id::bigint FROM tbl_krs k
                                    WHERE k.f_krs_id = ANY (p_krs_ids) ORDER BY 1));
    PERFORM 1 FROM tbl_mahasiswa
    WHERE f_mahasiswa_id IN (SELECT f_mahasiswa_id FROM tbl_krs WHERE f_krs_id = ANY (p_krs_ids))
    ORDER BY f_mahasiswa_id FOR UPDATE;
    PERFORM 1 FROM tbl_jadwal WHERE f_jadwal_id = p_jadwal_id FOR UPDATE;
    IF NOT EXISTS (SELECT 1 FROM tbl_jadwal WHERE f_jadwal_id = p_jadwal_id AND f_matakuliah_id = p_matakuliah_id) THEN
        RETURN 'KELAS TUJUAN BUKAN KELAS MATAKULIAH INI';
    END IF;
    BEGIN
        FOR r IN SELECT k.f_krs_id, s.f_npm, (k.f_thakad, k.f_semester, k.f_perkuliahan)
                                             = (j.f_thakad, j.f_semester, j.f_perkuliahan) AS sama
                 FROM unnest(p_krs_ids) WITH ORDINALITY AS a (id, urutan)
                 JOIN tbl_krs k ON k.f_krs_id = a.id
                 JOIN tbl_mahasiswa s ON s.f_mahasiswa_id = k.f_mahasiswa_id
                 JOIN tbl_jadwal j ON j.f_jadwal_id = p_jadwal_id
                 WHERE k.f_matakuliah_id = p_matakuliah_id AND k.f_jadwal_id <> p_jadwal_id
                 ORDER BY a.urutan LOOP
            nim := r.f_npm;
            IF NOT r.sama THEN
                RAISE EXCEPTION 'JADWAL TIDAK SESUAI PROGRAM STUDI/PERIODE' USING ERRCODE = 'check_violation',
                    HINT = 'ruvolinta:penolakan';
            END IF;
            UPDATE tbl_krs
            SET f_jadwal_id = p_jadwal_id,
                f_username = fn_krs_pengguna(p_username),
                f_komputer = fn_krs_komputer(p_komputer),
                f_tanggalupdate = now()
            WHERE f_krs_id = r.f_krs_id;
        END LOOP;
    EXCEPTION WHEN check_violation OR foreign_key_violation OR unique_violation THEN
        GET STACKED DIAGNOSTICS pesan = MESSAGE_TEXT;
        RETURN nim || ': ' || pesan;
    END;
    RETURN '';
END $$;

-- ---- restore

-- Brings a deleted KRS row back whole (its id when free, grades, seats, presence, tariff)
-- when registering it again would pass the bypass checks; the entry then leaves the deleted
-- list. '' when restored (or restored before), else the refusal, and the entry stays listed.
CREATE OR REPLACE FUNCTION fn_krs_restore(p_serialog_id bigint) RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    l tbl_krs_log;
    mhs integer;
    pesan text;
    c record;
    kolom text;
    nilai text;
BEGIN
    SELECT f_mahasiswa_id INTO mhs FROM tbl_krs_log WHERE f_serialog_id = p_serialog_id;
    IF NOT FOUND THEN
        RETURN 'LOG KRS TIDAK DITEMUKAN';
    END IF;
    PERFORM fn_kuncimahasiswa(ARRAY[mhs]::bigint[]);  -- his payer keys before him (one money order)
    PERFORM 1 FROM tbl_mahasiswa WHERE f_mahasiswa_id = mhs FOR UPDATE;
    SELECT * INTO l FROM tbl_krs_log WHERE f_serialog_id = p_serialog_id FOR UPDATE;
    IF l.f_restore = 1 THEN
        RETURN '';
    END IF;
    -- Registering the class again already there would answer '' without a row: refuse it.
    IF EXISTS (SELECT 1 FROM tbl_krs WHERE f_mahasiswa_id = l.f_mahasiswa_id AND f_jadwal_id = l.f_jadwal_id) THEN
        SELECT f_kodemk, f_namamk INTO c FROM tbl_matakuliah WHERE f_matakuliah_id = l.f_matakuliah_id;
        RETURN 'MATAKULIAH ' || c.f_kodemk || ' ' || c.f_namamk || ' SUDAH DIAMBIL PADA PERIODE INI';
    END IF;
    PERFORM 1 FROM tbl_jadwal WHERE f_jadwal_id = l.f_jadwal_id FOR UPDATE;
    -- The registration's own checks, its row undone: the logged row takes its place.
    BEGIN
        pesan := fn_inputkrsmhs_bypass(l.f_mahasiswa_id, l.f_jadwal_id, l.f_thakad, l.f_semester, l.f_perkuliahan,
                                       l.f_komputer, l.f_username);
        IF pesan = '' THEN
            RAISE EXCEPTION USING ERRCODE = 'KRS01';
        END IF;
    EXCEPTION WHEN SQLSTATE 'KRS01' THEN
        NULL;
    END;
    IF pesan <> '' THEN
        RETURN pesan;
    END IF;
    IF EXISTS (SELECT 1 FROM tbl_krs WHERE f_krs_id = l.f_krs_id) THEN
        l.f_krs_id := nextval(pg_get_serial_sequence('tbl_krs', 'f_krs_id'));
    END IF;
    -- Every column the log kept; one added to the KRS since then takes its default.
    SELECT string_agg(quote_ident(a.attname), ', ' ORDER BY a.attnum),
           string_agg(CASE WHEN a.attname = 'f_krs_id' THEN '$2' ELSE quote_ident(a.attname) END, ', '
                      ORDER BY a.attnum)
    INTO kolom, nilai
    FROM pg_attribute a
    WHERE a.attrelid = 'tbl_krs'::regclass AND a.attnum > 0 AND NOT a.attisdropped
      AND EXISTS (SELECT 1 FROM pg_attribute b WHERE b.attrelid = 'tbl_krs_log'::regclass AND b.attname = a.attname
                                                 AND b.attnum > 0 AND NOT b.attisdropped);
    EXECUTE format('INSERT INTO tbl_krs (%s) SELECT %s FROM tbl_krs_log WHERE f_serialog_id = $1', kolom, nilai)
        USING p_serialog_id, l.f_krs_id;
    IF fn_statusmahasiswa_kode(l.f_mahasiswa_id, 7, l.f_thakad, l.f_semester, l.f_perkuliahan) <> 1 THEN
        pesan := fn_prosesstatusmahasiswa(l.f_mahasiswa_id, 7, l.f_thakad, l.f_semester, l.f_perkuliahan, 1,
                                          l.f_username, l.f_komputer);
    END IF;
    UPDATE tbl_krs_log SET f_restore = 1 WHERE f_serialog_id = p_serialog_id;
    RETURN '';
END $$;
