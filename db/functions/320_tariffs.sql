-- Tariff proposals, the initial tariff rows, and posting a cohort's default bills.

-- ---- the initial rows

-- Adds the UKT instalments 0..10 a programme, class list and cohort lack, at 0. Answers how
-- many were added.
CREATE OR REPLACE FUNCTION fn_prosesnilaiawaltarifukt(p_progdi_id integer, p_daftarkelas_id integer,
                                                      p_angkatan integer)
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
    added integer;
BEGIN
    INSERT INTO tbl_tarifkeuangan (f_progdi_id, f_angkatan, f_daftarkelas_id, f_cicilanke)
    SELECT p_progdi_id, p_angkatan, p_daftarkelas_id, n FROM generate_series(0, 10) n
    ON CONFLICT DO NOTHING;
    GET DIAGNOSTICS added = ROW_COUNT;
    RETURN added;
END $$;

-- Adds, at 0, the old-tariff rows a programme and class list lack: one per tariff cohort of its
-- students and one for this year. Answers how many were added.
CREATE OR REPLACE FUNCTION fn_prosesnilaiawaltarif(p_progdi_id integer, p_daftarkelas_id integer)
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
    added integer;
BEGIN
    INSERT INTO tbl_tarifkeuanganlama (f_progdi_id, f_angkatan, f_daftarkelas_id)
    SELECT p_progdi_id, a, p_daftarkelas_id
    FROM (SELECT coalesce(nullif(m.f_angkatantarif, 0), m.f_angkatan)::integer AS a
          FROM tbl_mahasiswa m
          WHERE m.f_progdi_id = p_progdi_id AND m.f_daftarkelas_id = p_daftarkelas_id
          UNION
          SELECT extract(year FROM current_date)::integer) c
    WHERE a BETWEEN 1900 AND 2999
    ORDER BY a
    ON CONFLICT DO NOTHING;
    GET DIAGNOSTICS added = ROW_COUNT;
    RETURN added;
END $$;

-- ---- proposals

-- The default amount of a bill type: the old-tariff column the type draws on; 0 without a
-- row or a column.
CREATE OR REPLACE FUNCTION fn_tarifpembayaran(p_jenis integer, p_progdi_id integer, p_angkatan integer,
                                              p_daftarkelas_id integer)
RETURNS numeric LANGUAGE sql STABLE AS $$
    SELECT coalesce((
        SELECT CASE j.f_kolomtarif
                   WHEN 'f_ukt' THEN t.f_ukt
                   WHEN 'f_registrasi' THEN t.f_registrasi
                   WHEN 'f_uksm' THEN t.f_uksm
                   WHEN 'f_cuti' THEN t.f_cuti
                   WHEN 'f_sks' THEN t.f_sks
                   WHEN 'f_spp' THEN t.f_spp
                   WHEN 'f_un' THEN t.f_un
                   WHEN 'f_tarifsemesterpendek' THEN t.f_tarifsemesterpendek
               END
        FROM tbl_jeniskeuangan j
        JOIN tbl_tarifkeuanganlama t ON t.f_progdi_id = p_progdi_id AND t.f_angkatan = p_angkatan
                                    AND t.f_daftarkelas_id = p_daftarkelas_id
        WHERE j.f_jeniskeuangan_id = p_jenis), 0)::numeric(15,0)
$$;

-- The UKT amount of one instalment under the smallest plan that has it (instalment 0 = all at
-- once, plan 1); 0 without a row or above 10 instalments. Other types ignore the instalment.
CREATE OR REPLACE FUNCTION fn_tarifpembayaran(p_jenis integer, p_progdi_id integer, p_angkatan integer,
                                              p_daftarkelas_id integer, p_cicilan integer)
RETURNS numeric LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN p_jenis <> 1 THEN fn_tarifpembayaran(p_jenis, p_progdi_id, p_angkatan, p_daftarkelas_id)
           ELSE coalesce((
               SELECT CASE WHEN p_cicilan <= 1 THEN t.f_tarif_1
                           WHEN p_cicilan <= 3 THEN t.f_tarif_3
                           WHEN p_cicilan <= 6 THEN t.f_tarif_6
                           WHEN p_cicilan <= 10 THEN t.f_tarif_10
                      END
               FROM tbl_tarifkeuangan t
               WHERE t.f_progdi_id = p_progdi_id AND t.f_angkatan = p_angkatan
                 AND t.f_daftarkelas_id = p_daftarkelas_id AND t.f_cicilanke = p_cicilan), 0)::numeric(15,0)
           END
$$;

-- The student's own UKT amount of an instalment: his tariff cohort's row, in the column of his
-- payment plan (instalment 0 = all at once). 0 without a row.
CREATE OR REPLACE FUNCTION fn_tarifuktmahasiswa(p_mahasiswa_id bigint, p_tahap integer)
RETURNS numeric LANGUAGE sql STABLE AS $$
    SELECT coalesce((
        SELECT CASE WHEN p_tahap = 0 OR m.f_pilihancarabayar = 1 THEN t.f_tarif_1
                    WHEN m.f_pilihancarabayar = 3 THEN t.f_tarif_3
                    WHEN m.f_pilihancarabayar = 6 THEN t.f_tarif_6
                    ELSE t.f_tarif_10
               END
        FROM tbl_mahasiswa m
        JOIN tbl_tarifkeuangan t ON t.f_progdi_id = m.f_progdi_id
                                AND t.f_angkatan = coalesce(nullif(m.f_angkatantarif, 0), m.f_angkatan)
                                AND t.f_daftarkelas_id = m.f_daftarkelas_id AND t.f_cicilanke = p_tahap
        WHERE m.f_mahasiswa_id = p_mahasiswa_id), 0)::numeric(15,0)
$$;

-- ---- names the posting lists show

CREATE OR REPLACE FUNCTION fn_carabayarcamaru(p_kode integer) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT f_nama::text FROM k_pilihancarabayarcamaru WHERE f_kode = p_kode), '')
$$;

CREATE OR REPLACE FUNCTION fn_relasianakkaryawan(p_kode integer) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT f_nama::text FROM k_statushubunganruvo WHERE f_kode = p_kode), '')
$$;

-- The reduction's name; '' for none.
CREATE OR REPLACE FUNCTION fn_reduksi(p_reduksi_id integer) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT f_kodereduksi::text FROM tbl_reduksi
                     WHERE f_reduksi_id = p_reduksi_id AND p_reduksi_id <> 0), '')
$$;

-- ---- posting

-- Posts one student's UKT instalment of a regular period as an active bill (offered to the
-- bank). A null amount takes the student's own tariff. Answers 1 when posted, 0 when the
-- amount is not above 0 or the line exists already.
CREATE OR REPLACE FUNCTION fn_postingtagihanukt(p_mahasiswa_id bigint, p_thakad text, p_semester integer,
                                                p_tahap integer, p_jumlah numeric, p_username text,
                                                p_komputer text)
RETURNS integer LANGUAGE plpgsql AS $$
BEGIN
    -- Written active at once: a second write of every line would double the posting's cost.
    RETURN fn_postingtagihan(p_mahasiswa_id, 1, p_thakad, p_semester, 1, p_tahap,
                             coalesce(p_jumlah, fn_tarifuktmahasiswa(p_mahasiswa_id, p_tahap)),
                             p_username, p_komputer, 1::smallint);
END $$;

-- Posts one student's default bill of a type in a regular period: instalment 0, active.
-- Answers '' when posted, else why not (an amount not above 0, or a line of the type in the
-- period already, whatever its instalment).
CREATE OR REPLACE FUNCTION fn_prosestagihanmahasiswalama(p_mahasiswa_id integer, p_jenis integer, p_thakad text,
                                                         p_semester integer, p_jumlah numeric)
RETURNS text LANGUAGE plpgsql AS $$
BEGIN
    IF p_jumlah IS NULL OR p_jumlah <= 0 THEN
        RETURN 'NILAI TAGIHAN HARUS LEBIH DARI 0';
    END IF;
    -- His payer keys before him (one money order); postings of one student wait for each other,
    -- so the check below sees the other's line.
    PERFORM fn_kuncimahasiswa(ARRAY[p_mahasiswa_id]::bigint[]);
    PERFORM 1 FROM tbl_mahasiswa WHERE f_mahasiswa_id = p_mahasiswa_id FOR NO KEY UPDATE;
    IF NOT FOUND THEN
        RETURN 'MAHASISWA TIDAK DITEMUKAN';
    END IF;
    IF EXISTS (SELECT 1 FROM tbl_keuangan
               WHERE f_mahasiswa_id = p_mahasiswa_id AND f_jeniskeuangan_id = p_jenis AND f_thakad = p_thakad
                 AND f_semester = p_semester AND f_perkuliahan = 1) THEN
        RETURN 'TAGIHAN SUDAH ADA PADA PERIODE INI';
    END IF;
    PERFORM fn_postingtagihan(p_mahasiswa_id, p_jenis, p_thakad, p_semester, 1, 0, p_jumlah, NULL, NULL, 1::smallint);
    RETURN '';
END $$;
