-- Exam attendance lists and exam cards: who signs printed documents (no screen writes these
-- two tables; the office keeps them by hand), and whether a course is taught face to face.

CREATE TABLE IF NOT EXISTS tbl_penandatangan_jabatan (
    f_penandatanganjabatan_id integer PRIMARY KEY,
    f_jabatan                 varchar(100) NOT NULL DEFAULT ''
);

-- One row per document code ('KPU' ...), naming the post whose title prints under it.
CREATE TABLE IF NOT EXISTS tbl_penandatangan_dokumen (
    f_dokumen                 varchar(20) PRIMARY KEY,
    f_penandatanganjabatan_id integer NOT NULL REFERENCES tbl_penandatangan_jabatan
);

-- 1: a course with lectures; 0: a thesis, seminar, practicum or internship. No screen writes it.
ALTER TABLE tbl_matakuliah ADD COLUMN IF NOT EXISTS f_tatapmuka smallint NOT NULL DEFAULT 1
    CHECK (f_tatapmuka IN (0, 1));
