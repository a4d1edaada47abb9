-- Transfer students' grade equivalence: the work table behind the equivalence window's list,
-- rebuilt per student by fn_preparetranskrippindahanmahasiswa. Keyed by student, so two
-- operators on two students never mix rows.

-- The active flag of the letters offered for an equivalent grade (the default scale's table
-- has it already where the academic record made it).
ALTER TABLE tbl_nilaimutu ADD COLUMN IF NOT EXISTS f_aktif smallint NOT NULL DEFAULT 1 CHECK (f_aktif IN (0, 1));

CREATE TABLE IF NOT EXISTS tbl_trankrip_pindahan_temporary (
    f_trankrip_pindahan_temporary_id bigserial PRIMARY KEY,
    f_mahasiswa_id                   integer NOT NULL REFERENCES tbl_mahasiswa ON DELETE CASCADE,
    f_matakuliah_id                  integer NOT NULL REFERENCES tbl_matakuliah ON DELETE CASCADE,
    UNIQUE (f_mahasiswa_id, f_matakuliah_id)
);
CREATE INDEX IF NOT EXISTS tbl_trankrip_pindahan_temporary_mk_idx ON tbl_trankrip_pindahan_temporary (f_matakuliah_id);
