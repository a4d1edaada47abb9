-- Writing the grading-honorarium rates.

-- Adds a day band (id 0) or changes the band with that key (an unknown key changes nothing).
-- Overlapping or inverted bands and negative rates are refused by the table. Answers the key.
CREATE OR REPLACE FUNCTION fn_prosestarifvakasi(p_id integer, p_jenisujian integer, p_progdi_id integer,
                                                p_daftarkelas_id integer, p_awal integer, p_akhir integer,
                                                p_tarif numeric)
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
    kunci integer;
BEGIN
    IF coalesce(p_id, 0) = 0 THEN
        INSERT INTO tbl_tarifvakasi (f_jenisujian, f_progdi_id, f_daftarkelas_id, f_batasawal, f_batasakhir,
                                     f_tarifvakasi)
        VALUES (p_jenisujian, p_progdi_id, p_daftarkelas_id, p_awal, p_akhir, coalesce(p_tarif, 0))
        RETURNING f_tarifvakasi_id INTO kunci;
    ELSE
        UPDATE tbl_tarifvakasi
        SET f_jenisujian = p_jenisujian, f_progdi_id = p_progdi_id, f_daftarkelas_id = p_daftarkelas_id,
            f_batasawal = p_awal, f_batasakhir = p_akhir, f_tarifvakasi = coalesce(p_tarif, 0)
        WHERE f_tarifvakasi_id = p_id
        RETURNING f_tarifvakasi_id INTO kunci;
    END IF;
    RETURN coalesce(kunci, 0);
END $$;

-- Stores the three supporting rates of an exam kind, programme and class list; an empty or
-- missing rate is 0.
CREATE OR REPLACE FUNCTION fn_prosestarifvakasipenunjang(p_jenisujian integer, p_progdi_id integer,
                                                         p_daftarkelas_id integer, p_naskah text,
                                                         p_pengawas text, p_hadir text)
RETURNS integer LANGUAGE plpgsql AS $$
BEGIN
    INSERT INTO tbl_tarifvakasipenunjang AS t (f_jenisujian, f_progdi_id, f_daftarkelas_id, f_tarifnaskah,
                                               f_tarifpengawas, f_tarifkehadiran)
    VALUES (p_jenisujian, p_progdi_id, p_daftarkelas_id, coalesce(nullif(btrim(p_naskah), ''), '0')::numeric,
            coalesce(nullif(btrim(p_pengawas), ''), '0')::numeric, coalesce(nullif(btrim(p_hadir), ''), '0')::numeric)
    ON CONFLICT (f_jenisujian, f_progdi_id, f_daftarkelas_id) DO UPDATE
    SET f_tarifnaskah = EXCLUDED.f_tarifnaskah, f_tarifpengawas = EXCLUDED.f_tarifpengawas,
        f_tarifkehadiran = EXCLUDED.f_tarifkehadiran;
    RETURN 1;
END $$;
