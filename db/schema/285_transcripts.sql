-- Transcript editing: grades entered by hand, the curricula that apply to each student, and the
-- per-student deletion marks.

-- f_jenisnilai 4: a letter entered by hand in the transcript editor.
ALTER TABLE tbl_transkrip DROP CONSTRAINT IF EXISTS tbl_transkrip_f_jenisnilai_check;
ALTER TABLE tbl_transkrip ADD CONSTRAINT tbl_transkrip_f_jenisnilai_check CHECK (f_jenisnilai BETWEEN 1 AND 4);

-- The curriculum years whose transcript rows count for the student. Rows are added whenever the
-- student's own curriculum is set or changed and never removed by that, so a student moved to
-- a newer curriculum keeps the grades of the older one until the office unticks it.
CREATE TABLE IF NOT EXISTS tbl_mahasiswakurikulum (
    f_mahasiswa_id integer  NOT NULL REFERENCES tbl_mahasiswa ON DELETE CASCADE,
    f_kurikulum    smallint NOT NULL CHECK (f_kurikulum > 0),
    PRIMARY KEY (f_mahasiswa_id, f_kurikulum)
);

-- A course the office marked as deleted from a student's transcript: the row never counts and
-- no sync or conversion makes or changes it.
CREATE TABLE IF NOT EXISTS tbl_transkriphapus (
    f_mahasiswa_id  integer NOT NULL REFERENCES tbl_mahasiswa ON DELETE CASCADE,
    f_matakuliah_id integer NOT NULL REFERENCES tbl_matakuliah ON DELETE CASCADE,
    f_username      varchar(50),
    f_komputer      varchar(50),
    f_tanggalupdate timestamp DEFAULT now(),
    PRIMARY KEY (f_mahasiswa_id, f_matakuliah_id)
);
CREATE INDEX IF NOT EXISTS tbl_transkriphapus_matakuliah_idx ON tbl_transkriphapus (f_matakuliah_id);

-- Existing students: their own curriculum and every curriculum they already have grades in, so
-- that what counted for them before still counts.
INSERT INTO tbl_mahasiswakurikulum (f_mahasiswa_id, f_kurikulum)
SELECT f_mahasiswa_id, f_kurikulum FROM tbl_mahasiswa WHERE f_kurikulum > 0
UNION
SELECT t.f_mahasiswa_id, c.f_kurikulum FROM tbl_transkrip t JOIN tbl_matakuliah c USING (f_matakuliah_id)
ON CONFLICT DO NOTHING;

-- The student's own curriculum joins his curricula; when that adds one, or his specialisation
-- changes, which of his rows count may change.
CREATE OR REPLACE FUNCTION trg_mahasiswa_kurikulum() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
    baru integer := 0;
BEGIN
    IF NEW.f_kurikulum > 0 THEN
        INSERT INTO tbl_mahasiswakurikulum (f_mahasiswa_id, f_kurikulum)
        VALUES (NEW.f_mahasiswa_id, NEW.f_kurikulum)
        ON CONFLICT DO NOTHING;
        GET DIAGNOSTICS baru = ROW_COUNT;
    END IF;
    IF TG_OP = 'UPDATE' AND (baru > 0 OR OLD.f_peminatan_id IS DISTINCT FROM NEW.f_peminatan_id)
       AND EXISTS (SELECT 1 FROM tbl_transkrip WHERE f_mahasiswa_id = NEW.f_mahasiswa_id) THEN
        PERFORM fn_updatetranskripmhs(NEW.f_mahasiswa_id);
    END IF;
    RETURN NULL;
END $$;

DROP TRIGGER IF EXISTS tbl_mahasiswa_kurikulum ON tbl_mahasiswa;
CREATE TRIGGER tbl_mahasiswa_kurikulum AFTER INSERT OR UPDATE OF f_kurikulum, f_peminatan_id ON tbl_mahasiswa
FOR EACH ROW EXECUTE FUNCTION trg_mahasiswa_kurikulum();
