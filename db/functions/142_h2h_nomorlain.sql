-- The triggers that keep tbl_h2h_nomorlain (see db/schema/142_h2h_nomorlain.sql): each adds, in
-- the transaction of its change, the pairs that change makes true; none takes one back.

-- A detail row puts a line into a bill: the line's student and the bill's number, unless it is
-- his own. Its writers hold the line (the bill making locks a student's lines first, the ledger's
-- trigger runs on the line's own update), so a move of the line to another student is either
-- read here or, coming after, reads this row.
CREATE OR REPLACE FUNCTION fn_detiltagihan_nomorlain_trigger() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    INSERT INTO public.tbl_h2h_nomorlain (f_mahasiswa_id, nomor_pembayaran)
    SELECT k.f_mahasiswa_id, t.nomor_pembayaran
    FROM public.tbl_keuangan k
    JOIN public.tbl_mahasiswa s ON s.f_mahasiswa_id = k.f_mahasiswa_id
    JOIN public.tbl_h2h_tagihan t ON t.id_record_tagihan = NEW.id_record_tagihan
    WHERE k.f_keuangan_id = NEW.f_keuangan_id AND t.nomor_pembayaran <> s.f_npm
    ON CONFLICT DO NOTHING;
    RETURN NULL;
END $$;

DROP TRIGGER IF EXISTS detiltagihan_nomorlain ON detil_tagihan;
CREATE TRIGGER detiltagihan_nomorlain AFTER INSERT ON detil_tagihan
    FOR EACH ROW WHEN (NEW.f_keuangan_id IS NOT NULL)
    EXECUTE FUNCTION fn_detiltagihan_nomorlain_trigger();
DROP TRIGGER IF EXISTS detiltagihan_nomorlain_ubah ON detil_tagihan;
CREATE TRIGGER detiltagihan_nomorlain_ubah AFTER UPDATE OF f_keuangan_id, id_record_tagihan ON detil_tagihan
    FOR EACH ROW
    WHEN (NEW.f_keuangan_id IS NOT NULL
          AND (NEW.f_keuangan_id, NEW.id_record_tagihan) IS DISTINCT FROM (OLD.f_keuangan_id, OLD.id_record_tagihan))
    EXECUTE FUNCTION fn_detiltagihan_nomorlain_trigger();

-- A line moved to a student (an applicant's, at his re-registration): the other numbers of the
-- bills that hold it. The update holds the line, see above. Named to run after the ledger's
-- trigger, so an unsettled bill that trigger took the line out of is not counted.
CREATE OR REPLACE FUNCTION fn_keuangan_nomorlain_trigger() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    INSERT INTO public.tbl_h2h_nomorlain (f_mahasiswa_id, nomor_pembayaran)
    SELECT DISTINCT s.f_mahasiswa_id, t.nomor_pembayaran
    FROM public.detil_tagihan d
    JOIN public.tbl_h2h_tagihan t ON t.id_record_tagihan = d.id_record_tagihan
    JOIN public.tbl_mahasiswa s ON s.f_mahasiswa_id = NEW.f_mahasiswa_id
    WHERE d.f_keuangan_id = NEW.f_keuangan_id AND t.nomor_pembayaran <> s.f_npm
    ON CONFLICT DO NOTHING;
    RETURN NULL;
END $$;

DROP TRIGGER IF EXISTS keuangan_tagihanh2h_nomorlain ON tbl_keuangan;
CREATE TRIGGER keuangan_tagihanh2h_nomorlain AFTER UPDATE OF f_mahasiswa_id ON tbl_keuangan
    FOR EACH ROW WHEN (NEW.f_mahasiswa_id IS NOT NULL AND NEW.f_mahasiswa_id IS DISTINCT FROM OLD.f_mahasiswa_id)
    EXECUTE FUNCTION fn_keuangan_nomorlain_trigger();

-- A bill given another number (no road of ours does; a hand's correction): its students' pairs.
-- The update holds the bill, as every writer of its details does.
CREATE OR REPLACE FUNCTION fn_tagihanh2h_nomorlain_trigger() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    INSERT INTO public.tbl_h2h_nomorlain (f_mahasiswa_id, nomor_pembayaran)
    SELECT DISTINCT s.f_mahasiswa_id, NEW.nomor_pembayaran
    FROM public.detil_tagihan d
    JOIN public.tbl_keuangan k ON k.f_keuangan_id = d.f_keuangan_id
    JOIN public.tbl_mahasiswa s ON s.f_mahasiswa_id = k.f_mahasiswa_id
    WHERE d.id_record_tagihan = NEW.id_record_tagihan AND s.f_npm <> NEW.nomor_pembayaran
    ON CONFLICT DO NOTHING;
    RETURN NULL;
END $$;

DROP TRIGGER IF EXISTS tagihanh2h_nomorlain ON tbl_h2h_tagihan;
CREATE TRIGGER tagihanh2h_nomorlain AFTER UPDATE OF nomor_pembayaran ON tbl_h2h_tagihan
    FOR EACH ROW WHEN (NEW.nomor_pembayaran IS DISTINCT FROM OLD.nomor_pembayaran)
    EXECUTE FUNCTION fn_tagihanh2h_nomorlain_trigger();

-- A student's new number: the one he leaves becomes his pair, whether a bill of it holds his
-- lines or not, so a bill written by whoever read the old number before this commits is covered
-- without a look at his bills. A deleted student's pairs go with him.
CREATE OR REPLACE FUNCTION fn_mahasiswa_nomorlain_trigger() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    IF TG_OP = 'DELETE' THEN
        DELETE FROM public.tbl_h2h_nomorlain WHERE f_mahasiswa_id = OLD.f_mahasiswa_id;
    ELSE
        INSERT INTO public.tbl_h2h_nomorlain (f_mahasiswa_id, nomor_pembayaran)
        VALUES (OLD.f_mahasiswa_id, OLD.f_npm)
        ON CONFLICT DO NOTHING;
    END IF;
    RETURN NULL;
END $$;

DROP TRIGGER IF EXISTS mahasiswa_nomorlain ON tbl_mahasiswa;
CREATE TRIGGER mahasiswa_nomorlain AFTER UPDATE OF f_npm ON tbl_mahasiswa
    FOR EACH ROW WHEN (NEW.f_npm IS DISTINCT FROM OLD.f_npm)
    EXECUTE FUNCTION fn_mahasiswa_nomorlain_trigger();
DROP TRIGGER IF EXISTS mahasiswa_nomorlain_hapus ON tbl_mahasiswa;
CREATE TRIGGER mahasiswa_nomorlain_hapus AFTER DELETE ON tbl_mahasiswa
    FOR EACH ROW EXECUTE FUNCTION fn_mahasiswa_nomorlain_trigger();
