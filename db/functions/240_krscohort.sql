-- The office's KRS work on many students: the UKV charge of a KRS row,
-- what clashes with a class a whole cohort is about to be put into, and the small names the
-- package list shows.

-- ---- UKV charge of one KRS row

-- Sets the charge of the student's KRS row of the period; the UKV line follows through the
-- row's trigger. p_saldo is whole rupiah as digits; empty takes the row's default charge.
-- '' when set, else why not.
CREATE OR REPLACE FUNCTION fn_krs_setukv(p_mahasiswa_id bigint, p_krs_id bigint, p_thakad text, p_semester integer,
                                         p_perkuliahan integer, p_saldo text, p_komputer text, p_username text)
RETURNS text LANGUAGE plpgsql AS $$
DECLARE
    k record;
    tarif numeric(15,0);
    teks text := btrim(coalesce(p_saldo, ''));
BEGIN
    IF teks <> '' AND teks !~ '^[0-9]{1,15}$' THEN
        RETURN 'TARIF UKV TIDAK SAH: ' || left(teks, 20);
    END IF;
    PERFORM fn_kuncimahasiswa(ARRAY[p_mahasiswa_id]::bigint[]);  -- his payer keys before him (one money order)
    PERFORM 1 FROM tbl_mahasiswa WHERE f_mahasiswa_id = p_mahasiswa_id FOR UPDATE;
    SELECT * INTO k FROM tbl_krs
    WHERE f_krs_id = p_krs_id AND f_mahasiswa_id = p_mahasiswa_id AND f_thakad = p_thakad
      AND f_semester = p_semester AND f_perkuliahan = p_perkuliahan
    FOR UPDATE;
    IF NOT FOUND THEN
        RETURN 'KRS TIDAK DITEMUKAN';
    END IF;
    tarif := CASE WHEN teks = '' THEN coalesce(fn_tarifukvkrs(p_mahasiswa_id, k.f_jadwal_id), 0)
                  ELSE teks::numeric(15,0) END;
    UPDATE tbl_krs
    SET f_tarifukv = tarif,
        f_username = fn_penggunaaktif(p_username),
        f_komputer = fn_komputeraktif(p_komputer),
        f_tanggalupdate = now()
    WHERE f_krs_id = k.f_krs_id;
    RETURN '';
END $$;

CREATE OR REPLACE FUNCTION fn_prosesinputkrsukv(p_mahasiswa_id bigint, p_krs_id bigint, p_thakad text,
                                                p_semester integer, p_perkuliahan integer, p_saldo text,
                                                p_komputer text, p_username text) RETURNS text
LANGUAGE sql AS $$
    SELECT fn_krs_setukv(p_mahasiswa_id, p_krs_id, p_thakad, p_semester, p_perkuliahan, p_saldo, p_komputer, p_username)
$$;

CREATE OR REPLACE FUNCTION fn_proseshapuskrsukv(p_mahasiswa_id bigint, p_krs_id bigint, p_thakad text,
                                                p_semester integer, p_perkuliahan integer) RETURNS text
LANGUAGE sql AS $$
    SELECT fn_krs_setukv(p_mahasiswa_id, p_krs_id, p_thakad, p_semester, p_perkuliahan, '0', NULL, NULL)
$$;

-- ---- clashes with a class

-- The first clash of the student's KRS in the class's period with that class: the same or an
-- identical course (its row's schedule), else the first same-day overlapping meeting by day
-- and time. The student's row of the class itself and the row p_kecuali_krs_id are no clash.
-- No row when nothing clashes.
CREATE OR REPLACE FUNCTION fn_krs_bentrok(p_mahasiswa_id bigint, p_jadwal_id bigint, p_kecuali_krs_id bigint)
RETURNS TABLE (pesan text, jadwal_id bigint)
LANGUAGE plpgsql STABLE AS $$
DECLARE
    j record;
    r record;
BEGIN
    SELECT * INTO j FROM tbl_jadwal WHERE f_jadwal_id = p_jadwal_id;
    IF NOT FOUND THEN
        RETURN;
    END IF;
    SELECT x.f_kodemk, x.f_namamk, k.f_jadwal_id INTO r
    FROM tbl_krs k JOIN tbl_matakuliah x ON x.f_matakuliah_id = k.f_matakuliah_id
    WHERE k.f_mahasiswa_id = p_mahasiswa_id AND k.f_thakad = j.f_thakad AND k.f_semester = j.f_semester
      AND k.f_perkuliahan = j.f_perkuliahan AND k.f_jadwal_id <> p_jadwal_id
      AND k.f_krs_id IS DISTINCT FROM p_kecuali_krs_id
      AND k.f_matakuliah_id IN (SELECT fn_krs_matakuliahsama(j.f_matakuliah_id))
    ORDER BY x.f_kodemk, k.f_krs_id
    LIMIT 1;
    IF FOUND THEN
        pesan := 'MATAKULIAH ' || r.f_kodemk || ' ' || r.f_namamk || ' SUDAH DIAMBIL PADA PERIODE INI';
        jadwal_id := r.f_jadwal_id;
        RETURN NEXT;
        RETURN;
    END IF;
    SELECT x.f_kodemk, o.f_kelas, k.f_jadwal_id, lama.f_hari, lama.f_jammulai, lama.f_jamselesai INTO r
    FROM tbl_krs k
    JOIN tbl_jadwal o ON o.f_jadwal_id = k.f_jadwal_id
    JOIN tbl_matakuliah x ON x.f_matakuliah_id = k.f_matakuliah_id
    JOIN tbl_jadwalpertemuan lama ON lama.f_jadwal_id = fn_jadwalinduk(k.f_jadwal_id)
    JOIN tbl_jadwalpertemuan baru ON baru.f_jadwal_id = fn_jadwalinduk(p_jadwal_id)
    WHERE k.f_mahasiswa_id = p_mahasiswa_id AND k.f_thakad = j.f_thakad AND k.f_semester = j.f_semester
      AND k.f_perkuliahan = j.f_perkuliahan AND k.f_jadwal_id <> p_jadwal_id
      AND k.f_krs_id IS DISTINCT FROM p_kecuali_krs_id
      AND baru.f_hari = lama.f_hari AND baru.f_jammulai < lama.f_jamselesai AND lama.f_jammulai < baru.f_jamselesai
    ORDER BY lama.f_hari, lama.f_jammulai, x.f_kodemk, k.f_krs_id
    LIMIT 1;
    IF FOUND THEN
        pesan := 'JADWAL BENTROK DENGAN ' || r.f_kodemk || ' KELAS ' || r.f_kelas || ' (' || upper(chari(r.f_hari::integer))
                 || ' ' || to_char(r.f_jammulai, 'HH24:MI') || '-' || to_char(r.f_jamselesai, 'HH24:MI') || ')';
        jadwal_id := r.f_jadwal_id;
        RETURN NEXT;
    END IF;
END $$;

-- What clashes with the class for the student: '' or the refusal registering would give.
CREATE OR REPLACE FUNCTION fn_cekpaketbentrokmhs(p_mahasiswa_id bigint, p_jadwal_id bigint) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT pesan FROM fn_krs_bentrok(p_mahasiswa_id, p_jadwal_id, NULL)), '')
$$;

-- The schedule of that clash, 0 when none.
CREATE OR REPLACE FUNCTION fn_cekpaketbentrokmhs_id(p_mahasiswa_id bigint, p_jadwal_id bigint) RETURNS bigint
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT jadwal_id FROM fn_krs_bentrok(p_mahasiswa_id, p_jadwal_id, NULL)), 0)
$$;

-- ---- names the package list shows

-- The student's specialisation by name; '' without one.
CREATE OR REPLACE FUNCTION fn_peminatanmhs(p_mahasiswa_id bigint) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT fn_peminatan(f_peminatan_id) FROM tbl_mahasiswa WHERE f_mahasiswa_id = p_mahasiswa_id), '')
$$;

-- A religion code (1 Islam .. 6 Lainnya) by name; '' for any other code.
CREATE OR REPLACE FUNCTION fn_agama(p_agama integer) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT coalesce((ARRAY['Islam', 'Katolik', 'Protestan', 'Budha', 'Hindu', 'Lainnya'])[p_agama], '')
$$;
