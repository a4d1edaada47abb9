-- Payment split, reductions and the display functions of the receipt and KRS screens.

-- ---- display

-- The word in front of a debit/credit row's type on receipts and lists.
CREATE OR REPLACE FUNCTION fn_jenisbayar(p_debetkredit text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE upper(btrim(coalesce(p_debetkredit, ''))) WHEN 'D' THEN 'Tagihan ' WHEN 'K' THEN 'Pembayaran ' ELSE '' END
$$;

-- The course behind an imported credit-fee row: "<code> <name> (<sks> SKS)"; '' without one.
CREATE OR REPLACE FUNCTION fn_keterangankrskeuangan(p_krs_id bigint) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT c.f_kodemk || ' ' || c.f_namamk || ' (' || c.f_sks || ' SKS)'
                     FROM tbl_krs k JOIN tbl_matakuliah c ON c.f_matakuliah_id = k.f_matakuliah_id
                     WHERE k.f_krs_id = p_krs_id), '')
$$;

-- Small readers other screens make too; whoever comes first defines them.
DO $do$
BEGIN
    IF to_regprocedure('fn_jenjangprogdi(bigint)') IS NULL THEN
        -- The level code of a programme ("S1"); '' for none.
        CREATE FUNCTION fn_jenjangprogdi(p_progdi_id bigint) RETURNS text
        LANGUAGE sql STABLE AS $f$
            SELECT coalesce((SELECT j.f_kodejenjang FROM tbl_progdi p
                             JOIN tbl_jenjangstudi j ON j.f_jenjang_id = p.f_jenjang_id
                             WHERE p.f_progdi_id = p_progdi_id), '')
        $f$;
    END IF;
    IF to_regprocedure('fn_kelas(bigint)') IS NULL THEN
        -- The class letter of a schedule; '' for none.
        CREATE FUNCTION fn_kelas(p_jadwal_id bigint) RETURNS text
        LANGUAGE sql STABLE AS $f$
            SELECT coalesce((SELECT f_kelas FROM tbl_jadwal WHERE f_jadwal_id = p_jadwal_id), '')
        $f$;
    END IF;
    IF to_regprocedure('cfloat(numeric)') IS NULL THEN
        CREATE FUNCTION cfloat(p numeric) RETURNS double precision
        LANGUAGE sql IMMUTABLE AS $f$ SELECT coalesce(p, 0)::double precision $f$;
    END IF;
END $do$;

-- ---- payment split

-- Turns the staged parts of one paid line into ledger lines, whole or not at all. The line is
-- rewritten as the first part (before the others, so that a line paid from an award frees
-- its remainder for them); each further part pays the open line of its key when that line has
-- exactly the part's amount, or becomes a new paid line with the payment's receipt, date,
-- account, budget year and award. Raises when the line is not paid, nothing is staged, the
-- parts do not add up to the payment, two parts share a key, or a part meets any other line.
-- Every part of a line the bank paid keeps the link to that payment, so the payment's lines still
-- add up to what it paid. It runs as our own booking code, the only writer that may change a
-- paid line's amount and period: no setting of the caller's grants that. Answers ''.
CREATE OR REPLACE FUNCTION fn_prosespembayaransplit(p_keuangan_id bigint) RETURNS text
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    mhs integer;
    line tbl_keuangan%ROWTYPE;
    part record;
    other tbl_keuangan%ROWTYPE;
    staged numeric;
    first boolean := true;
BEGIN
    SELECT f_mahasiswa_id INTO mhs FROM tbl_keuangan WHERE f_keuangan_id = p_keuangan_id;
    IF mhs IS NOT NULL THEN
        PERFORM fn_kuncimahasiswa(ARRAY[mhs]::bigint[]);  -- his payer keys before him (one money order)
        PERFORM 1 FROM tbl_mahasiswa WHERE f_mahasiswa_id = mhs FOR UPDATE;
    END IF;
    SELECT * INTO line FROM tbl_keuangan WHERE f_keuangan_id = p_keuangan_id FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'TRANSAKSI (REF ID %) TIDAK DITEMUKAN', p_keuangan_id USING ERRCODE = 'P0002',
            HINT = 'ruvolinta:penolakan';
    END IF;
    IF line.f_mahasiswa_id IS NULL OR line.f_statuslunas <> 1 THEN
        RAISE EXCEPTION 'HANYA PEMBAYARAN MAHASISWA YANG SUDAH LUNAS YANG DAPAT DI SPLIT (REF ID %)', p_keuangan_id
            USING ERRCODE = '22023', HINT = 'ruvolinta:penolakan';
    END IF;
    SELECT sum(f_nilaisaldo) INTO staged FROM temp_tbl_keuangan_split WHERE f_keuangan_id = p_keuangan_id;
    IF staged IS NULL THEN
        RAISE EXCEPTION 'BELUM ADA RINCIAN SPLIT UNTUK TRANSAKSI (REF ID %)', p_keuangan_id USING ERRCODE = '22023',
            HINT = 'ruvolinta:penolakan';
    END IF;
    IF staged <> line.f_nilaisaldo THEN
        RAISE EXCEPTION 'JUMLAH SPLIT RP % TIDAK SAMA DENGAN PEMBAYARAN RP %',
            to_char(staged, 'FM999,999,999,999,990'), to_char(line.f_nilaisaldo, 'FM999,999,999,999,990')
            USING ERRCODE = '22023', HINT = 'ruvolinta:penolakan';
    END IF;
    IF EXISTS (SELECT 1 FROM temp_tbl_keuangan_split WHERE f_keuangan_id = p_keuangan_id
               GROUP BY f_thakad, f_semester, f_perkuliahan, f_tahap HAVING count(*) > 1) THEN
        RAISE EXCEPTION 'DUA RINCIAN SPLIT PADA PERIODE DAN CICILAN YANG SAMA' USING ERRCODE = '22023',
            HINT = 'ruvolinta:penolakan';
    END IF;

    -- The lines the shares fall on, and their gateway bills, in key order before any changes.
    PERFORM fn_kuncitagihanh2h(array_append(ARRAY(
        SELECT k.f_keuangan_id FROM tbl_keuangan k JOIN temp_tbl_keuangan_split t
            ON t.f_keuangan_id = p_keuangan_id AND k.f_thakad = t.f_thakad AND k.f_semester = t.f_semester
           AND k.f_perkuliahan = t.f_perkuliahan AND k.f_tahap = t.f_tahap
        WHERE k.f_mahasiswa_id = line.f_mahasiswa_id AND k.f_jeniskeuangan_id = line.f_jeniskeuangan_id),
        p_keuangan_id::bigint));

    FOR part IN SELECT * FROM temp_tbl_keuangan_split WHERE f_keuangan_id = p_keuangan_id ORDER BY f_split_id LOOP
        SELECT * INTO other FROM tbl_keuangan k
        WHERE k.f_mahasiswa_id = line.f_mahasiswa_id AND k.f_jeniskeuangan_id = line.f_jeniskeuangan_id
          AND k.f_thakad = part.f_thakad AND k.f_semester = part.f_semester
          AND k.f_perkuliahan = part.f_perkuliahan AND k.f_tahap = part.f_tahap
          AND k.f_keuangan_id <> p_keuangan_id
        FOR UPDATE;
        IF first THEN
            IF FOUND THEN
                RAISE EXCEPTION 'RINCIAN PERTAMA: TRANSAKSI PERIODE % % % CICILAN KE % SUDAH ADA',
                    part.f_thakad, fn_semester(part.f_semester), fn_perkuliahan(part.f_perkuliahan), part.f_tahap
                    USING ERRCODE = '23505', HINT = 'ruvolinta:penolakan';
            END IF;
            UPDATE tbl_keuangan
            SET f_thakad = part.f_thakad, f_semester = part.f_semester, f_perkuliahan = part.f_perkuliahan,
                f_tahap = part.f_tahap, f_nilaisaldo = part.f_nilaisaldo
            WHERE f_keuangan_id = p_keuangan_id;
            first := false;
        ELSIF FOUND THEN
            IF other.f_statuslunas <> 0 OR other.f_nilaisaldo <> part.f_nilaisaldo THEN
                RAISE EXCEPTION 'TRANSAKSI PERIODE % % % CICILAN KE % SUDAH ADA (RP %, %)',
                    part.f_thakad, fn_semester(part.f_semester), fn_perkuliahan(part.f_perkuliahan), part.f_tahap,
                    to_char(other.f_nilaisaldo, 'FM999,999,999,999,990'),
                    CASE other.f_statuslunas WHEN 1 THEN 'LUNAS' ELSE 'BELUM LUNAS' END
                    USING ERRCODE = '23505', HINT = 'ruvolinta:penolakan';
            END IF;
            UPDATE tbl_keuangan
            SET f_statuslunas = 1, f_nomorkuitansi = line.f_nomorkuitansi, f_tanggallunas = line.f_tanggallunas,
                f_rekeningbank_id = line.f_rekeningbank_id, f_tahunanggaran = line.f_tahunanggaran,
                f_beasiswamhs_id = line.f_beasiswamhs_id, f_userlunas = line.f_userlunas,
                f_komputer = line.f_komputer, f_pembayaran_id = line.f_pembayaran_id
            WHERE f_keuangan_id = other.f_keuangan_id;
        ELSE
            INSERT INTO tbl_keuangan (f_jeniskeuangan_id, f_mahasiswa_id, f_kodereferensi, f_tanggaltransaksi,
                                      f_tanggalinput, f_tahunanggaran, f_thakad, f_semester, f_perkuliahan,
                                      f_nilaisaldo, f_statuslunas, f_nomorkuitansi, f_rekeningbank_id, f_keterangan,
                                      f_tahap, f_beasiswamhs_id, f_userinput, f_komputer, f_userlunas,
                                      f_tanggallunas, f_tagihanaktif, f_tglbatasbayar, f_pembayaran_id)
            VALUES (line.f_jeniskeuangan_id, line.f_mahasiswa_id, line.f_kodereferensi, line.f_tanggaltransaksi,
                    line.f_tanggalinput, line.f_tahunanggaran, part.f_thakad, part.f_semester, part.f_perkuliahan,
                    part.f_nilaisaldo, 1, line.f_nomorkuitansi, line.f_rekeningbank_id, line.f_keterangan,
                    part.f_tahap, line.f_beasiswamhs_id, line.f_userinput, line.f_komputer, line.f_userlunas,
                    line.f_tanggallunas, line.f_tagihanaktif, line.f_tglbatasbayar, line.f_pembayaran_id);
        END IF;
    END LOOP;

    DELETE FROM temp_tbl_keuangan_split WHERE f_keuangan_id = p_keuangan_id;
    RETURN '';
END $$;

-- ---- reductions

-- Placeholders others made while reductions did not exist give way to the one below.
DO $do$
DECLARE
    f regprocedure;
BEGIN
    FOR f IN SELECT oid::regprocedure FROM pg_proc WHERE proname = 'fn_statusreduksi'
                 AND oid::regprocedure::text <> 'fn_statusreduksi(bigint,text,integer)' LOOP
        EXECUTE 'DROP FUNCTION ' || f;
    END LOOP;
END $do$;

-- The code of the reduction given in a regular period; '' when none.
CREATE OR REPLACE FUNCTION fn_statusreduksi(p_mahasiswa_id bigint, p_thakad text, p_semester integer) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT r.f_kodereduksi FROM tbl_reduksimhs m JOIN tbl_reduksi r USING (f_reduksi_id)
                     WHERE m.f_mahasiswa_id = p_mahasiswa_id AND m.f_thakad = p_thakad
                       AND m.f_semester = p_semester AND m.f_perkuliahan = 1), '')
$$;

-- Gives, changes or (type 0) removes the reduction of one student's regular period. An earlier
-- reduction of the period is given back first, line by line. The new one takes its share of
-- the period's tuition (rounded down) plus its fixed amount, at most what is still open, off
-- the open tuition lines from the last instalment down. Refuses while a line the reduction
-- took from is paid. Answers '' or the refusal.
CREATE OR REPLACE FUNCTION fn_prosesreduksimhs(p_mahasiswa_id bigint, p_thakad text, p_semester integer,
                                               p_perkuliahan integer, p_reduksi_id integer) RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    jenis tbl_reduksi%ROWTYPE;
    lama tbl_reduksimhs%ROWTYPE;
    baru integer;
    ukt numeric;
    sisa numeric;
    ambil numeric;
    total numeric := 0;
    baris record;
BEGIN
    PERFORM fn_kuncimahasiswa(ARRAY[p_mahasiswa_id]::bigint[]);  -- his payer keys before him (one money order)
    PERFORM 1 FROM tbl_mahasiswa WHERE f_mahasiswa_id = p_mahasiswa_id FOR UPDATE;
    IF NOT FOUND THEN
        RETURN 'MAHASISWA TIDAK DITEMUKAN';
    END IF;
    IF p_perkuliahan IS DISTINCT FROM 1 THEN
        RETURN 'REDUKSI HANYA UNTUK PERKULIAHAN REGULER';
    END IF;
    IF coalesce(p_reduksi_id, 0) <> 0 THEN
        SELECT * INTO jenis FROM tbl_reduksi WHERE f_reduksi_id = p_reduksi_id;
        IF NOT FOUND THEN
            RETURN 'JENIS REDUKSI TIDAK DITEMUKAN';
        END IF;
    END IF;

    -- lines of the period's tuition, locked before anything is read from them, then their bills
    PERFORM 1 FROM tbl_keuangan
    WHERE f_mahasiswa_id = p_mahasiswa_id AND f_jeniskeuangan_id = 1 AND f_thakad = p_thakad
      AND f_semester = p_semester AND f_perkuliahan = 1
    ORDER BY f_keuangan_id FOR UPDATE;
    PERFORM fn_kuncitagihanh2h(ARRAY(
        SELECT f_keuangan_id::bigint FROM tbl_keuangan
        WHERE f_mahasiswa_id = p_mahasiswa_id AND f_jeniskeuangan_id = 1 AND f_thakad = p_thakad
          AND f_semester = p_semester AND f_perkuliahan = 1));

    SELECT * INTO lama FROM tbl_reduksimhs
    WHERE f_mahasiswa_id = p_mahasiswa_id AND f_thakad = p_thakad AND f_semester = p_semester AND f_perkuliahan = 1
    FOR UPDATE;
    IF FOUND THEN
        IF EXISTS (SELECT 1 FROM tbl_reduksimhs_keuangan d JOIN tbl_keuangan k USING (f_keuangan_id)
                   WHERE d.f_reduksimhs_id = lama.f_reduksimhs_id AND k.f_statuslunas = 1) THEN
            RETURN 'REDUKSI TIDAK DAPAT DIUBAH: TAGIHAN YANG DIREDUKSI SUDAH DIBAYAR';
        END IF;
        UPDATE tbl_keuangan k SET f_nilaisaldo = k.f_nilaisaldo + d.f_jumlah
        FROM tbl_reduksimhs_keuangan d
        WHERE d.f_reduksimhs_id = lama.f_reduksimhs_id AND k.f_keuangan_id = d.f_keuangan_id;
        DELETE FROM tbl_reduksimhs WHERE f_reduksimhs_id = lama.f_reduksimhs_id;
    END IF;
    IF coalesce(p_reduksi_id, 0) = 0 THEN
        RETURN '';
    END IF;

    ukt := fn_tagihansemester(p_mahasiswa_id, 1, p_thakad, p_semester, 1);
    SELECT coalesce(sum(f_nilaisaldo), 0) INTO sisa FROM tbl_keuangan
    WHERE f_mahasiswa_id = p_mahasiswa_id AND f_jeniskeuangan_id = 1 AND f_thakad = p_thakad
      AND f_semester = p_semester AND f_perkuliahan = 1 AND f_statuslunas = 0;
    ambil := least(floor(ukt * jenis.f_nilaireduksi / 100) + jenis.f_nilaireduksitambahan, sisa);

    INSERT INTO tbl_reduksimhs (f_mahasiswa_id, f_thakad, f_semester, f_perkuliahan, f_reduksi_id, f_jumlah,
                                f_username, f_komputer)
    VALUES (p_mahasiswa_id, p_thakad, p_semester, 1, p_reduksi_id, ambil, fn_penggunaaktif(NULL),
            fn_komputeraktif(NULL))
    RETURNING f_reduksimhs_id INTO baru;

    FOR baris IN SELECT f_keuangan_id, f_nilaisaldo FROM tbl_keuangan
                 WHERE f_mahasiswa_id = p_mahasiswa_id AND f_jeniskeuangan_id = 1 AND f_thakad = p_thakad
                   AND f_semester = p_semester AND f_perkuliahan = 1 AND f_statuslunas = 0 AND f_nilaisaldo > 0
                 ORDER BY f_tahap DESC, f_keuangan_id DESC LOOP
        EXIT WHEN total >= ambil;
        sisa := least(baris.f_nilaisaldo, ambil - total);
        UPDATE tbl_keuangan SET f_nilaisaldo = f_nilaisaldo - sisa WHERE f_keuangan_id = baris.f_keuangan_id;
        INSERT INTO tbl_reduksimhs_keuangan (f_reduksimhs_id, f_keuangan_id, f_jumlah) VALUES (baru, baris.f_keuangan_id, sisa);
        total := total + sisa;
    END LOOP;
    RETURN '';
END $$;
