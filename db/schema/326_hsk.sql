-- The cumulative result sheet's print rows: one row per course of the student's curriculum,
-- rebuilt by fn_preparehskmahasiswa before each print. Keyed by student, so two prints of two
-- students never mix.
CREATE TABLE IF NOT EXISTS tbl_hsk_temporary (
    f_hsk_temporary_id    bigserial PRIMARY KEY,
    f_mahasiswa_id        integer NOT NULL REFERENCES tbl_mahasiswa ON DELETE CASCADE,
    f_matakuliah_id       integer NOT NULL REFERENCES tbl_matakuliah ON DELETE CASCADE,
    f_kodemk              varchar(20) NOT NULL,
    f_namamk              varchar(150) NOT NULL,
    f_sks                 smallint NOT NULL DEFAULT 0,
    f_nilaihuruf          varchar(2) NOT NULL DEFAULT '',
    f_nilaimutu           numeric(4,2),
    f_semester            smallint NOT NULL DEFAULT 0,
    f_keterangan_semester integer NOT NULL DEFAULT 0,
    f_keterangan_tahun    varchar(10) NOT NULL DEFAULT '',
    UNIQUE (f_mahasiswa_id, f_matakuliah_id)
);
