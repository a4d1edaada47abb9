-- Students' payment windows per programme.

-- Stores the programme's window (texts 'DD/MM/YYYY HH:mm') and sets it on the gateway bills of
-- the programme's students that are not paid yet, the end to the last second of its minute as
-- every bill's end is. Answers how many bills changed.
CREATE OR REPLACE FUNCTION fn_h2h_prosesbatasbayar(p_progdi_id integer, p_batasawal text, p_batasakhir text)
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
    awal timestamp := to_timestamp(p_batasawal, 'DD/MM/YYYY HH24:MI')::timestamp;
    akhir timestamp := to_timestamp(p_batasakhir, 'DD/MM/YYYY HH24:MI')::timestamp;
    changed integer;
BEGIN
    -- The screen reads only a count, so a nonsense window is refused with a sentence of its own.
    IF NOT fn_tanggalwajar(awal::date) OR NOT fn_tanggalwajar(akhir::date) THEN
        RAISE EXCEPTION 'BATAS PEMBAYARAN TIDAK SAH: TANGGAL HARUS ANTARA 01/01/1900 DAN 31/12/2099'
            USING ERRCODE = 'P0001';
    END IF;
    INSERT INTO tbl_h2h_batasbayarprogdi (f_progdi_id, f_batasawal, f_batasakhir)
    VALUES (p_progdi_id, awal, akhir)
    ON CONFLICT (f_progdi_id) DO UPDATE
    SET f_batasawal = EXCLUDED.f_batasawal, f_batasakhir = EXCLUDED.f_batasakhir, f_tanggalupdate = now();
    UPDATE tagihan t SET waktu_berlaku = awal, waktu_berakhir = fn_akhirmenit(akhir)  -- its minute's last second
    WHERE t.nomor_pembayaran IN (SELECT m.f_npm FROM tbl_mahasiswa m WHERE m.f_progdi_id = p_progdi_id)
      AND NOT EXISTS (SELECT 1 FROM pembayaran b WHERE b.id_record_tagihan = t.id_record_tagihan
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
