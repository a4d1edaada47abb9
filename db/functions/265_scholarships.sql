-- Scholarship funds and their awards: what is left of a fund, the award function, and the
-- triggers that keep a fund at least as large as its awards and explain refused deletes.

-- The part of a scholarship's fund not yet awarded; 0 for an unknown scholarship.
CREATE OR REPLACE FUNCTION fn_sisabeasiswa(p_beasiswa_id bigint) RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT greatest(coalesce((SELECT b.f_jumlahbeasiswa FROM tbl_beasiswa b WHERE b.f_beasiswa_id = p_beasiswa_id), 0)
                    - coalesce((SELECT sum(a.f_saldoawal) FROM tbl_beasiswamhs a WHERE a.f_beasiswa_id = p_beasiswa_id), 0),
                    0)::numeric(15,0)
$$;

-- A total below what is already awarded is refused.
CREATE OR REPLACE FUNCTION fn_beasiswa_jumlah_trigger() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
    diberikan numeric;
BEGIN
    IF TG_OP = 'UPDATE' AND NEW.f_jumlahbeasiswa < OLD.f_jumlahbeasiswa THEN
        SELECT coalesce(sum(f_saldoawal), 0) INTO diberikan FROM tbl_beasiswamhs WHERE f_beasiswa_id = NEW.f_beasiswa_id;
        IF NEW.f_jumlahbeasiswa < diberikan THEN
            RAISE EXCEPTION 'JUMLAH BEASISWA % TIDAK BOLEH KURANG DARI YANG SUDAH DIBERIKAN RP %', NEW.f_namabeasiswa,
                to_char(diberikan, 'FM999,999,999,999,990') USING ERRCODE = '23514', HINT = 'ruvolinta:penolakan';
        END IF;
    END IF;
    RETURN NEW;
END $$;
DROP TRIGGER IF EXISTS beasiswa_jumlah ON tbl_beasiswa;
CREATE TRIGGER beasiswa_jumlah BEFORE UPDATE OF f_jumlahbeasiswa ON tbl_beasiswa
    FOR EACH ROW EXECUTE FUNCTION fn_beasiswa_jumlah_trigger();

-- A scholarship with awards stays (its key refuses too; this says why).
CREATE OR REPLACE FUNCTION fn_beasiswa_hapus_trigger() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
    n integer;
BEGIN
    SELECT count(*) INTO n FROM tbl_beasiswamhs WHERE f_beasiswa_id = OLD.f_beasiswa_id;
    IF n > 0 THEN
        RAISE EXCEPTION 'BEASISWA % SUDAH DIBERIKAN KEPADA % MAHASISWA, TIDAK DAPAT DIHAPUS', OLD.f_kodebeasiswa, n
            USING ERRCODE = '23503', HINT = 'ruvolinta:penolakan';
    END IF;
    RETURN OLD;
END $$;
DROP TRIGGER IF EXISTS beasiswa_hapus ON tbl_beasiswa;
CREATE TRIGGER beasiswa_hapus BEFORE DELETE ON tbl_beasiswa
    FOR EACH ROW EXECUTE FUNCTION fn_beasiswa_hapus_trigger();

-- An award that a bill refers to stays.
CREATE OR REPLACE FUNCTION fn_beasiswamhs_hapus_trigger() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    IF EXISTS (SELECT 1 FROM tbl_keuangan WHERE f_beasiswamhs_id = OLD.f_beasiswamhs_id) THEN
        RAISE EXCEPTION 'BEASISWA MAHASISWA % SUDAH DIPAKAI MEMBAYAR TAGIHAN RP %, TIDAK DAPAT DIHAPUS',
            (SELECT f_npm FROM tbl_mahasiswa WHERE f_mahasiswa_id = OLD.f_mahasiswa_id),
            to_char(fn_beasiswaterpakai(OLD.f_beasiswamhs_id), 'FM999,999,999,999,990') USING ERRCODE = '23503',
            HINT = 'ruvolinta:penolakan';
    END IF;
    RETURN OLD;
END $$;
DROP TRIGGER IF EXISTS beasiswamhs_hapus ON tbl_beasiswamhs;
CREATE TRIGGER beasiswamhs_hapus BEFORE DELETE ON tbl_beasiswamhs
    FOR EACH ROW EXECUTE FUNCTION fn_beasiswamhs_hapus_trigger();

-- Awards part of a scholarship to a student: the one award of that student, made or replaced,
-- in one transaction with the fund locked, so two workstations never award more than the fund
-- together. Answers 'BEASISWA <nama> RP <n> DIBERIKAN KEPADA <NIM>' or why not (nothing
-- written). The same call again changes nothing and answers the same.
CREATE OR REPLACE FUNCTION fn_inputpenerimabeasiswa(p_mahasiswa_id bigint, p_beasiswa_id bigint, p_jumlah text,
                                                    p_komputer text, p_username text)
RETURNS text LANGUAGE plpgsql AS $$
DECLARE
    b tbl_beasiswa%ROWTYPE;
    m record;
    teks text := btrim(coalesce(p_jumlah, ''));
    jumlah numeric;
    ipk numeric;
    lama tbl_beasiswamhs%ROWTYPE;
    batas numeric;
    terpakai numeric := 0;
BEGIN
    SELECT * INTO b FROM tbl_beasiswa WHERE f_beasiswa_id = p_beasiswa_id FOR UPDATE;
    IF NOT FOUND THEN
        RETURN 'BEASISWA TIDAK DITEMUKAN';
    END IF;
    SELECT f_mahasiswa_id, f_npm, f_statusaktif, f_ipk INTO m FROM tbl_mahasiswa WHERE f_mahasiswa_id = p_mahasiswa_id;
    IF NOT FOUND THEN
        RETURN 'MAHASISWA TIDAK DITEMUKAN';
    END IF;
    IF teks !~ '^[0-9]{1,15}$' OR teks::numeric <= 0 THEN
        RETURN 'JUMLAH BEASISWA "' || left(teks, 20) || '" HARUS BILANGAN BULAT LEBIH DARI 0';
    END IF;
    jumlah := teks::numeric(15,0);
    IF m.f_statusaktif <> 1 THEN
        RETURN 'MAHASISWA ' || m.f_npm || ' TIDAK AKTIF (' || upper(fn_statusaktifmhs(m.f_statusaktif::integer)) || ')';
    END IF;
    IF b.f_syarataktif = 1 THEN
        ipk := CASE WHEN btrim(coalesce(m.f_ipk, '')) ~ '^[0-9]+(\.[0-9]*)?$' THEN btrim(m.f_ipk)::numeric ELSE 0 END;
        IF ipk < b.f_ipkminimal THEN
            RETURN 'IPK MAHASISWA ' || m.f_npm || ' ' || to_char(ipk, 'FM0.00') || ' KURANG DARI IPK MINIMAL '
                   || to_char(b.f_ipkminimal, 'FM0.00');
        END IF;
    END IF;
    SELECT * INTO lama FROM tbl_beasiswamhs
    WHERE f_beasiswa_id = b.f_beasiswa_id AND f_mahasiswa_id = m.f_mahasiswa_id FOR UPDATE;
    batas := fn_sisabeasiswa(b.f_beasiswa_id) + coalesce(lama.f_saldoawal, 0);
    IF jumlah > batas THEN
        RETURN 'BEASISWA ' || b.f_namabeasiswa || ' TIDAK CUKUP, SISA RP ' || to_char(batas, 'FM999,999,999,999,990');
    END IF;
    IF lama.f_beasiswamhs_id IS NOT NULL THEN
        terpakai := fn_beasiswaterpakai(lama.f_beasiswamhs_id);
        IF jumlah < terpakai THEN
            RETURN 'BEASISWA MAHASISWA ' || m.f_npm || ' SUDAH DIPAKAI RP ' || to_char(terpakai, 'FM999,999,999,999,990')
                   || ', TIDAK BOLEH KURANG DARI ITU';
        END IF;
        UPDATE tbl_beasiswamhs
        SET f_saldoawal = jumlah, f_komputer = left(p_komputer, 50), f_username = left(p_username, 50),
            f_tanggalupdate = now()
        WHERE f_beasiswamhs_id = lama.f_beasiswamhs_id AND f_saldoawal <> jumlah;
    ELSE
        INSERT INTO tbl_beasiswamhs (f_beasiswa_id, f_mahasiswa_id, f_saldoawal, f_komputer, f_username)
        VALUES (b.f_beasiswa_id, m.f_mahasiswa_id, jumlah, left(p_komputer, 50), left(p_username, 50));
    END IF;
    RETURN 'BEASISWA ' || b.f_namabeasiswa || ' RP ' || to_char(jumlah, 'FM999,999,999,999,990') || ' DIBERIKAN KEPADA '
           || m.f_npm;
END $$;
