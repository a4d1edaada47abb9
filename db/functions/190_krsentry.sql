-- What the KRS entry windows and the KRS card show: the class letter, the print mark and its
-- text, the programme head who signs the card and the reduction status (read only).

-- The letter of a class schedule; '' for an unknown schedule.
CREATE OR REPLACE FUNCTION fn_kelas(p_jadwal_id bigint) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT f_kelas::text FROM tbl_jadwal WHERE f_jadwal_id = p_jadwal_id), '')
$$;

-- The text of the KRS print mark (code 1).
CREATE OR REPLACE FUNCTION fn_cetakkrs(p_status integer) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN p_status = 1 THEN 'Sudah DiCetak' ELSE 'Belum DiCetak' END
$$;

-- The name of the programme's head, who signs its KRS cards; '' when it has none.
CREATE OR REPLACE FUNCTION fn_pejabatkrs(p_progdi_id bigint) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT g.f_nama::text FROM tbl_progdi p JOIN tbl_pegawai g ON g.f_pegawai_id = p.f_kepalaprogdi
                     WHERE p.f_progdi_id = p_progdi_id), '')
$$;

-- The student's reduction of the period as the KRS summary names it; the reductions give it
-- its body, until then there is none to name.
DO $do$
BEGIN
    IF to_regprocedure('fn_statusreduksi(bigint,text,integer)') IS NULL THEN
        CREATE FUNCTION fn_statusreduksi(p_mahasiswa_id bigint, p_thakad text, p_semester integer) RETURNS text
        LANGUAGE sql STABLE AS $f$ SELECT ''::text $f$;
    END IF;
END $do$;

-- ---- the print mark on the student record

-- Code 1 of the student's active period (0 without an active period).
CREATE OR REPLACE FUNCTION fn_statuscetakkrsaktif(p_mahasiswa_id bigint) RETURNS smallint
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT fn_statusmahasiswa_kode(p_mahasiswa_id, 1, p.f_thakad, p.f_semester, p.f_perkuliahan)
                     FROM fn_periodeaktifmhs(p_mahasiswa_id) p), 0)::smallint
$$;

CREATE OR REPLACE FUNCTION trg_statusmahasiswaperiode_cetakkrs() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
    mhs bigint := CASE WHEN TG_OP = 'DELETE' THEN OLD.f_mahasiswa_id ELSE NEW.f_mahasiswa_id END;
BEGIN
    UPDATE tbl_mahasiswa SET f_statuscetakkrs = fn_statuscetakkrsaktif(mhs)
    WHERE f_mahasiswa_id = mhs AND f_statuscetakkrs IS DISTINCT FROM fn_statuscetakkrsaktif(mhs);
    RETURN NULL;
END $$;

DROP TRIGGER IF EXISTS tbl_statusmahasiswaperiode_cetakkrs ON tbl_statusmahasiswaperiode;
CREATE TRIGGER tbl_statusmahasiswaperiode_cetakkrs
AFTER INSERT OR UPDATE OR DELETE ON tbl_statusmahasiswaperiode
FOR EACH ROW EXECUTE FUNCTION trg_statusmahasiswaperiode_cetakkrs();

-- A new active period moves every student's mark to that period's code 1.
CREATE OR REPLACE FUNCTION trg_periodeaktif_cetakkrs() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    UPDATE tbl_mahasiswa SET f_statuscetakkrs = fn_statuscetakkrsaktif(f_mahasiswa_id)
    WHERE f_statuscetakkrs IS DISTINCT FROM fn_statuscetakkrsaktif(f_mahasiswa_id);
    RETURN NULL;
END $$;

DROP TRIGGER IF EXISTS tbl_periodeaktif_cetakkrs ON tbl_periodeaktif;
CREATE TRIGGER tbl_periodeaktif_cetakkrs AFTER INSERT OR UPDATE OR DELETE ON tbl_periodeaktif
FOR EACH STATEMENT EXECUTE FUNCTION trg_periodeaktif_cetakkrs();
DROP TRIGGER IF EXISTS tbl_periodeaktifjurusan_cetakkrs ON tbl_periodeaktifjurusan;
CREATE TRIGGER tbl_periodeaktifjurusan_cetakkrs AFTER INSERT OR UPDATE OR DELETE ON tbl_periodeaktifjurusan
FOR EACH STATEMENT EXECUTE FUNCTION trg_periodeaktif_cetakkrs();

UPDATE tbl_mahasiswa SET f_statuscetakkrs = fn_statuscetakkrsaktif(f_mahasiswa_id)
WHERE f_statuscetakkrs IS DISTINCT FROM fn_statuscetakkrsaktif(f_mahasiswa_id);

-- A negative (or fractional) UKV tariff is refused by the whole-rupiah domain of the column,
-- before any trigger; the error dialog words that refusal (no row is printed).
DROP TRIGGER IF EXISTS tbl_krs_tarifukv_negatif ON tbl_krs;
DROP FUNCTION IF EXISTS tg_krs_tarifukv_negatif();
