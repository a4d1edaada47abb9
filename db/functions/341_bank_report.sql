-- The partner bank revenue report: a user's staging rows (one amount per payment and revenue
-- code), the views that spread them over the 42 code columns, and the print rows with the
-- list of code columns that hold money.

DO $do$
DECLARE
    amounts text;
BEGIN
    SELECT string_agg(format('coalesce(sum(f_jumlah) FILTER (WHERE f_kodeakun = %L), 0)::numeric(15,0) AS %I',
                             f_kodeakun, f_kodeakun), ', ' ORDER BY f_urutan)
    INTO amounts FROM tbl_akunpendapatan;
    -- One row per payment, in the report's order.
    EXECUTE 'CREATE OR REPLACE VIEW v_laporanpenerimaanbank_excell AS '
            'SELECT to_char(f_tgllunas, ''DD/MM/YYYY'') AS tanggal, f_fakultas AS fakultas, f_jurusan AS jurusan, '
            'f_nama AS nama, f_nim AS nim, ' || amounts || ', sum(f_jumlah)::numeric(15,0) AS total, userid, '
            'f_baris AS id FROM tbl_laporanpenerimaanbank '
            'GROUP BY userid, f_baris, f_tgllunas, f_fakultas, f_jurusan, f_nama, f_nim';
    -- The same with the user's 'TOTAL' row last.
    EXECUTE 'CREATE OR REPLACE VIEW v_laporanpenerimaanbank AS '
            'SELECT * FROM v_laporanpenerimaanbank_excell UNION ALL '
            'SELECT '''', '''', ''TOTAL'', '''', '''', ' || amounts || ', sum(f_jumlah)::numeric(15,0), userid, '
            'max(f_baris) + 1 FROM tbl_laporanpenerimaanbank GROUP BY userid';
END $do$;

-- Replaces the user's staging rows: one row per payment (student, payment date, receipt) of
-- the account's paid lines dated from p_tglmulai to p_tglselesai (DD/MM/YYYY, both in), split
-- by revenue code (a type without one under 7199). Budget year "0" and cohort "0" mean all.
-- Answers the number of payments.
CREATE OR REPLACE FUNCTION fn_laporan_penerimaan_per_bank_2016(p_bank_id text, p_tglmulai text, p_tglselesai text,
                                                               p_userid text, p_thnanggaran text, p_angkatan text)
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
    v_bank integer;
    v_from date := fn_tanggalteks(p_tglmulai);
    v_to date := fn_tanggalteks(p_tglselesai);
    v_angkatan integer;
    v_count integer;
BEGIN
    IF coalesce(btrim(p_userid), '') = '' THEN
        RAISE EXCEPTION 'Laporan penerimaan bank tanpa pengguna';
    END IF;
    IF coalesce(btrim(p_bank_id), '') !~ '^[0-9]{1,9}$' THEN
        RAISE EXCEPTION 'REKENING BANK "%" TIDAK SAH', left(coalesce(p_bank_id, ''), 20) USING ERRCODE = 'P0001',
            HINT = 'ruvolinta:penolakan';
    END IF;
    v_bank := btrim(p_bank_id)::integer;
    IF coalesce(nullif(btrim(p_angkatan), ''), '0') !~ '^[0-9]{1,4}$' THEN
        RAISE EXCEPTION 'ANGKATAN LAPORAN "%" TIDAK SAH', left(coalesce(p_angkatan, ''), 20) USING ERRCODE = 'P0001',
            HINT = 'ruvolinta:penolakan';
    END IF;
    v_angkatan := coalesce(nullif(btrim(p_angkatan), ''), '0')::integer;
    IF v_from IS NULL THEN
        RAISE EXCEPTION 'TANGGAL AWAL LAPORAN "%" TIDAK SAH', left(coalesce(p_tglmulai, ''), 20) USING ERRCODE = 'P0001',
            HINT = 'ruvolinta:penolakan';
    END IF;
    IF v_to IS NULL THEN
        RAISE EXCEPTION 'TANGGAL AKHIR LAPORAN "%" TIDAK SAH', left(coalesce(p_tglselesai, ''), 20) USING ERRCODE = 'P0001',
            HINT = 'ruvolinta:penolakan';
    END IF;
    -- One run per user at a time; other users' rows are never touched.
    PERFORM pg_advisory_xact_lock(hashtext('laporanpenerimaanbank'), hashtext(p_userid));
    DELETE FROM tbl_laporanpenerimaanbank WHERE userid = p_userid;
    WITH paid AS (
        SELECT k.f_mahasiswa_id, k.f_tanggallunas, k.f_nomorkuitansi, coalesce(j.f_kodeakun, '7199') AS kode,
               sum(k.f_nilaisaldo) AS jumlah
        FROM tbl_keuangan k
        JOIN tbl_jeniskeuangan j ON j.f_jeniskeuangan_id = k.f_jeniskeuangan_id
        JOIN tbl_mahasiswa m ON m.f_mahasiswa_id = k.f_mahasiswa_id
        WHERE k.f_statuslunas = 1 AND k.f_rekeningbank_id = v_bank
          AND k.f_tanggallunas BETWEEN v_from AND v_to
          AND (coalesce(p_thnanggaran, '0') = '0' OR k.f_tahunanggaran = p_thnanggaran)
          AND (v_angkatan = 0 OR m.f_angkatan = v_angkatan)
        GROUP BY k.f_mahasiswa_id, k.f_tanggallunas, k.f_nomorkuitansi, coalesce(j.f_kodeakun, '7199')
    )
    INSERT INTO tbl_laporanpenerimaanbank (userid, f_baris, f_tgllunas, f_fakultas, f_jurusan, f_nama, f_nim,
                                           f_kodeakun, f_jumlah)
    SELECT p_userid,
           dense_rank() OVER (ORDER BY p.f_tanggallunas, m.f_npm, p.f_nomorkuitansi, p.f_mahasiswa_id)::integer,
           p.f_tanggallunas, coalesce(f.f_namafakultas, ''), fn_namaprogdi_jenjang(m.f_progdi_id), m.f_nama, m.f_npm,
           p.kode, p.jumlah
    FROM paid p
    JOIN tbl_mahasiswa m ON m.f_mahasiswa_id = p.f_mahasiswa_id
    LEFT JOIN tbl_progdi g ON g.f_progdi_id = m.f_progdi_id
    LEFT JOIN tbl_fakultas f ON f.f_fakultas_id = g.f_fakultas_id;
    SELECT count(DISTINCT f_baris) INTO v_count FROM tbl_laporanpenerimaanbank WHERE userid = p_userid;
    RETURN v_count;
END $$;

-- The print rows of the user's last report (payments in order, then 'TOTAL') and the code
-- columns holding money, in code order, named f_data_1, f_data_2 ... Answers how many columns.
CREATE OR REPLACE FUNCTION fn_laporan_penerimaan_per_bank_2016_final(p_userid text)
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
    cols text;
    sums text;
    v_count integer;
BEGIN
    PERFORM pg_advisory_xact_lock(hashtext('laporanpenerimaanbank'), hashtext(p_userid));
    DELETE FROM rpt_laporanpenerimaanbank WHERE f_userid = p_userid;
    DELETE FROM rpt_laporanpenerimaanbank_final_field WHERE f_userid = p_userid;
    SELECT string_agg(format('%I', 'f_' || f_kodeakun), ', ' ORDER BY f_urutan),
           string_agg(format('coalesce(sum(f_jumlah) FILTER (WHERE f_kodeakun = %L), 0)', f_kodeakun), ', '
                      ORDER BY f_urutan)
    INTO cols, sums FROM tbl_akunpendapatan;
    EXECUTE format('INSERT INTO rpt_laporanpenerimaanbank (f_userid, f_namafakultas, f_tgllunas, f_namaprogdi, '
                   'f_nama, f_nim, f_jumlahtotal, %s) '
                   'SELECT $1, f_fakultas, f_tgllunas, f_jurusan, f_nama, f_nim, sum(f_jumlah), %s '
                   'FROM tbl_laporanpenerimaanbank WHERE userid = $1 '
                   'GROUP BY f_baris, f_fakultas, f_tgllunas, f_jurusan, f_nama, f_nim ORDER BY f_baris', cols, sums)
    USING p_userid;
    EXECUTE format('INSERT INTO rpt_laporanpenerimaanbank (f_userid, f_namaprogdi, f_jumlahtotal, %s) '
                   'SELECT $1, ''TOTAL'', sum(f_jumlah), %s FROM tbl_laporanpenerimaanbank WHERE userid = $1 '
                   'HAVING count(*) > 0', cols, sums)
    USING p_userid;
    INSERT INTO rpt_laporanpenerimaanbank_final_field (f_userid, f_kodeakun, f_field, f_fieldname)
    SELECT p_userid, a.f_kodeakun, 'f_' || a.f_kodeakun, 'f_data_' || row_number() OVER (ORDER BY a.f_urutan)
    FROM tbl_akunpendapatan a
    JOIN (SELECT f_kodeakun, sum(f_jumlah) AS jumlah FROM tbl_laporanpenerimaanbank WHERE userid = p_userid
          GROUP BY f_kodeakun) t ON t.f_kodeakun = a.f_kodeakun
    WHERE t.jumlah <> 0
    ORDER BY a.f_urutan;
    GET DIAGNOSTICS v_count = ROW_COUNT;
    RETURN v_count;
END $$;
