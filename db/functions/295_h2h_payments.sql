-- What the system expects of a gateway payment: the bill of that payment number named by its
-- billref, else the one whose window holds the payment's date; its amount is the sum of the
-- ledger lines the bill's detail lines point to. 0 without a bill. The fifth key is accepted
-- for the gateway's call and not used.
CREATE OR REPLACE FUNCTION fn_cekjumlahh2hmitra(p_nomor text, p_tanggal text, p_billref text, p_key5 text)
RETURNS numeric LANGUAGE plpgsql STABLE AS $$
DECLARE
    bill bigint;
    tanggal date;
BEGIN
    IF btrim(coalesce(p_billref, '')) ~ '^[0-9]{1,18}$' THEN
        SELECT id_record_tagihan INTO bill FROM tagihan
        WHERE nomor_pembayaran = p_nomor AND id_record_tagihan = btrim(p_billref)::bigint;
    END IF;
    IF bill IS NULL AND coalesce(p_tanggal, '') ~ '^[0-9]{2}/[0-9]{2}/[0-9]{4}$' THEN
        BEGIN
            tanggal := to_date(p_tanggal, 'DD/MM/YYYY');
        EXCEPTION WHEN others THEN
            tanggal := NULL;
        END;
        SELECT id_record_tagihan INTO bill FROM tagihan
        WHERE nomor_pembayaran = p_nomor AND tanggal IS NOT NULL
          AND tanggal BETWEEN coalesce(waktu_berlaku::date, tanggal) AND coalesce(waktu_berakhir::date, tanggal)
        ORDER BY id_record_tagihan DESC LIMIT 1;
    END IF;
    IF bill IS NULL THEN
        RETURN 0;
    END IF;
    RETURN (SELECT coalesce(sum(k.f_nilaisaldo), 0)::numeric
            FROM detil_tagihan d JOIN tbl_keuangan k ON k.f_keuangan_id = d.f_keuangan_id
            WHERE d.id_record_tagihan = bill);
END $$;

-- The same for one stored payment: what the payment trigger expected of it when it last noted
-- an event of it (0 for a repeat of a bill already paid, or a reversal), else the answer above.
CREATE OR REPLACE FUNCTION fn_cekjumlahh2hmitra(p_nomor text, p_tanggal text, p_billref text, p_key5 text,
                                                p_pembayaran_id bigint)
RETURNS numeric LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT c.f_nilaiharapan FROM tbl_h2h_pembayarancek c
                     WHERE c.id_record_pembayaran = p_pembayaran_id
                     ORDER BY c.f_pembayarancek_id DESC LIMIT 1),
                    fn_cekjumlahh2hmitra(p_nomor, p_tanggal, p_billref, p_key5))
$$;
