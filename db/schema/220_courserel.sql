-- Relations between courses: equivalent courses and specialisations of a later curriculum
-- year, the view of the joint courses' identical courses, and the guard that keeps a course in
-- use from being removed.

-- A course of a later curriculum year of the same programme standing for a course of an
-- earlier one (the KRS rules may have made the table already, with these columns).
CREATE TABLE IF NOT EXISTS tbl_matakuliahsetarakurikulum (
    f_matakuliahsetarakurikulum_id serial PRIMARY KEY,
    f_matakuliah_id                integer NOT NULL REFERENCES tbl_matakuliah ON DELETE CASCADE,
    f_matakuliah_id_setara         integer NOT NULL REFERENCES tbl_matakuliah ON DELETE CASCADE,
    UNIQUE (f_matakuliah_id, f_matakuliah_id_setara),
    CHECK (f_matakuliah_id <> f_matakuliah_id_setara)
);
CREATE INDEX IF NOT EXISTS tbl_matakuliahsetarakurikulum_setara_idx
    ON tbl_matakuliahsetarakurikulum (f_matakuliah_id_setara);

-- The one specialisation of a later curriculum year of the same programme that stands for a
-- specialisation of an earlier one.
CREATE TABLE tbl_peminatansetarakurikulum (
    f_peminatansetarakurikulum_id serial PRIMARY KEY,
    f_peminatan_id                integer NOT NULL REFERENCES tbl_peminatan ON DELETE CASCADE,
    f_peminatan_id_setara         integer NOT NULL REFERENCES tbl_peminatan ON DELETE CASCADE,
    UNIQUE (f_peminatan_id, f_peminatan_id_setara),
    CHECK (f_peminatan_id <> f_peminatan_id_setara)
);
CREATE INDEX tbl_peminatansetarakurikulum_setara_idx ON tbl_peminatansetarakurikulum (f_peminatan_id_setara);

-- Both ends of a pair belong to one programme and the target's year is the later one; a
-- specialisation has at most one target per target year.
CREATE FUNCTION trg_matakuliahsetara_cek() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM tbl_matakuliah s JOIN tbl_matakuliah t ON t.f_progdi_id = s.f_progdi_id
                   WHERE s.f_matakuliah_id = NEW.f_matakuliah_id AND t.f_matakuliah_id = NEW.f_matakuliah_id_setara
                     AND t.f_kurikulum > s.f_kurikulum) THEN
        RAISE EXCEPTION 'MATAKULIAH SETARA HARUS DARI PROGRAM STUDI YANG SAMA DAN KURIKULUM YANG LEBIH BARU'
            USING ERRCODE = 'check_violation', HINT = 'ruvolinta:penolakan';
    END IF;
    RETURN NEW;
END $$;
CREATE TRIGGER tbl_matakuliahsetarakurikulum_cek BEFORE INSERT OR UPDATE ON tbl_matakuliahsetarakurikulum
    FOR EACH ROW EXECUTE FUNCTION trg_matakuliahsetara_cek();

CREATE FUNCTION trg_peminatansetara_cek() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
    v_tahun smallint;
BEGIN
    SELECT t.f_kurikulum INTO v_tahun
    FROM tbl_peminatan s JOIN tbl_peminatan t ON t.f_progdi_id = s.f_progdi_id
    WHERE s.f_peminatan_id = NEW.f_peminatan_id AND t.f_peminatan_id = NEW.f_peminatan_id_setara
      AND t.f_kurikulum > s.f_kurikulum;
    IF v_tahun IS NULL THEN
        RAISE EXCEPTION 'KONSENTRASI SETARA HARUS DARI PROGRAM STUDI YANG SAMA DAN KURIKULUM YANG LEBIH BARU'
            USING ERRCODE = 'check_violation', HINT = 'ruvolinta:penolakan';
    END IF;
    IF EXISTS (SELECT 1 FROM tbl_peminatansetarakurikulum x
               JOIN tbl_peminatan t ON t.f_peminatan_id = x.f_peminatan_id_setara
               WHERE x.f_peminatan_id = NEW.f_peminatan_id AND t.f_kurikulum = v_tahun
                 AND x.f_peminatan_id_setara <> NEW.f_peminatan_id_setara
                 AND x.f_peminatansetarakurikulum_id <> NEW.f_peminatansetarakurikulum_id) THEN
        RAISE EXCEPTION 'KONSENTRASI SUDAH MEMPUNYAI PADANAN DI KURIKULUM %', v_tahun
            USING ERRCODE = 'unique_violation', HINT = 'ruvolinta:penolakan';
    END IF;
    RETURN NEW;
END $$;
CREATE TRIGGER tbl_peminatansetarakurikulum_cek BEFORE INSERT OR UPDATE ON tbl_peminatansetarakurikulum
    FOR EACH ROW EXECUTE FUNCTION trg_peminatansetara_cek();

-- The courses of the programmes recorded as identical to a joint course, with what the joint
-- course's dialog shows of them.
CREATE VIEW v_matakuliahidentik AS
SELECT i.f_matakuliahidentik_id, i.f_matakuliah_id, i.f_matakuliah_id_identik,
       m.f_kodemk, m.f_namamk, m.f_progdi_id, m.f_kurikulum
FROM tbl_matakuliahidentik i
JOIN tbl_matakuliah m ON m.f_matakuliah_id = i.f_matakuliah_id_identik;

-- Why a course may not be removed: '' when no schedule, KRS row or transcript row uses it.
CREATE FUNCTION fn_matakuliah_dipakai(p_matakuliah_id bigint) RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_kode text;
    v_nama text;
    v_j bigint;
    v_k bigint;
    v_t bigint;
BEGIN
    SELECT f_kodemk, f_namamk INTO v_kode, v_nama FROM tbl_matakuliah WHERE f_matakuliah_id = p_matakuliah_id;
    IF NOT FOUND THEN
        RETURN '';
    END IF;
    SELECT count(*) INTO v_j FROM tbl_jadwal WHERE f_matakuliah_id = p_matakuliah_id;
    SELECT count(*) INTO v_k FROM tbl_krs WHERE f_matakuliah_id = p_matakuliah_id;
    SELECT count(*) INTO v_t FROM tbl_transkrip WHERE f_matakuliah_id = p_matakuliah_id;
    IF v_j + v_k + v_t = 0 THEN
        RETURN '';
    END IF;
    RETURN format('MATAKULIAH %s %s MASIH DIPAKAI: %s JADWAL, %s KRS, %s TRANSKRIP', v_kode, v_nama, v_j, v_k, v_t);
END $$;

-- A course in use is refused with its counts before the bare foreign-key message would be.
CREATE FUNCTION trg_matakuliah_hapus_cek() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
    v_alasan text := fn_matakuliah_dipakai(OLD.f_matakuliah_id);
BEGIN
    IF v_alasan <> '' THEN
        RAISE EXCEPTION '%', v_alasan USING ERRCODE = 'foreign_key_violation', HINT = 'ruvolinta:penolakan';
    END IF;
    RETURN OLD;
END $$;
CREATE TRIGGER tbl_matakuliah_hapus_cek BEFORE DELETE ON tbl_matakuliah
    FOR EACH ROW EXECUTE FUNCTION trg_matakuliah_hapus_cek();
