-- Students' payment windows per programme.

-- A time sent as text "DD/MM/YYYY HH:mm" (NULL when it is not one: a wrong shape, a day the
-- month lacks, an hour past 23:59).
CREATE OR REPLACE FUNCTION fn_waktuteks(p text) RETURNS timestamp
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    t text := btrim(coalesce(p, ''));
    w timestamp;
BEGIN
    IF t !~ '^[0-9]{2}/[0-9]{2}/[0-9]{4} [0-9]{2}:[0-9]{2}$' THEN
        RETURN NULL;
    END IF;
    w := to_timestamp(t, 'DD/MM/YYYY HH24:MI')::timestamp;
    -- to_timestamp carries an impossible day or hour into the next one: only a round trip is a date.
    IF to_char(w, 'DD/MM/YYYY HH24:MI') <> t THEN
        RETURN NULL;
    END IF;
    RETURN w;
EXCEPTION WHEN others THEN
    RETURN NULL;
END $$;

-- Stores the programme's window (texts 'DD/MM/YYYY HH:mm') and sets it on the gateway bills of
-- the programme's students that are not paid yet, the end to the last second of its minute as
-- every bill's end is. Answers how many bills changed. The gateway's
-- bills are written by our server alone, so this runs as their owner.
-- Locks: bills only (a writer may skip the student and line levels), in key order.
CREATE OR REPLACE FUNCTION fn_h2h_prosesbatasbayar(p_progdi_id integer, p_batasawal text, p_batasakhir text)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    awal timestamp := fn_waktuteks(p_batasawal);
    akhir timestamp := fn_waktuteks(p_batasakhir);
    changed integer;
BEGIN
    -- The screen reads only a count, so a nonsense window is refused with a sentence of its own.
    IF awal IS NULL OR akhir IS NULL THEN
        RAISE EXCEPTION 'BATAS PEMBAYARAN TIDAK SAH: TANGGAL HARUS BERBENTUK DD/MM/YYYY HH:MM'
            USING ERRCODE = 'P0001', HINT = 'ruvolinta:penolakan';
    END IF;
    IF NOT fn_tanggalwajar(awal::date) OR NOT fn_tanggalwajar(akhir::date) THEN
        RAISE EXCEPTION 'BATAS PEMBAYARAN TIDAK SAH: TANGGAL HARUS ANTARA 01/01/1900 DAN 31/12/2099'
            USING ERRCODE = 'P0001', HINT = 'ruvolinta:penolakan';
    END IF;
    IF akhir <= awal THEN
        RAISE EXCEPTION 'BATAS PEMBAYARAN TIDAK SAH: BATAS AKHIR HARUS SESUDAH BATAS AWAL' USING ERRCODE = 'P0001',
            HINT = 'ruvolinta:penolakan';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM tbl_progdi WHERE f_progdi_id = p_progdi_id) THEN
        RAISE EXCEPTION 'PROGRAM STUDI % TIDAK DITEMUKAN, BATAS PEMBAYARAN TIDAK DISIMPAN', coalesce(p_progdi_id::text, 'KOSONG')
            USING ERRCODE = 'P0001', HINT = 'ruvolinta:penolakan';
    END IF;
    INSERT INTO tbl_h2h_batasbayarprogdi (f_progdi_id, f_batasawal, f_batasakhir)
    VALUES (p_progdi_id, awal, akhir)
    ON CONFLICT (f_progdi_id) DO UPDATE
    SET f_batasawal = EXCLUDED.f_batasawal, f_batasakhir = EXCLUDED.f_batasakhir, f_tanggalupdate = now();
    PERFORM 1 FROM public.tbl_h2h_tagihan t
    WHERE t.nomor_pembayaran IN (SELECT m.f_npm FROM public.tbl_mahasiswa m WHERE m.f_progdi_id = p_progdi_id)
    ORDER BY t.id_record_tagihan FOR NO KEY UPDATE;
    UPDATE public.tbl_h2h_tagihan t SET waktu_berlaku = awal, waktu_berakhir = public.fn_akhirmenit(akhir)
    WHERE t.nomor_pembayaran IN (SELECT m.f_npm FROM public.tbl_mahasiswa m WHERE m.f_progdi_id = p_progdi_id)
      AND NOT EXISTS (SELECT 1 FROM public.pembayaran b WHERE b.id_record_tagihan = t.id_record_tagihan
                                                          AND b.status_pembayaran = 1);
    GET DIAGNOSTICS changed = ROW_COUNT;
    RETURN changed;
END $$;

CREATE OR REPLACE FUNCTION fn_h2h_batasawalbayarprogdi(p_progdi_id integer) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT to_char(f_batasawal, 'DD/MM/YYYY HH24:MI') FROM tbl_h2h_batasbayarprogdi
                     WHERE f_progdi_id = p_progdi_id), '')
$$;

CREATE OR REPLACE FUNCTION fn_h2h_batasakhirbayarprogdi(p_progdi_id integer) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT to_char(f_batasakhir, 'DD/MM/YYYY HH24:MI') FROM tbl_h2h_batasbayarprogdi
                     WHERE f_progdi_id = p_progdi_id), '')
$$;
