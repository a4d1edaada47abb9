-- The student record's own pieces: the specialisation a student follows (0 = none) and the
-- campuses a student studies at.

ALTER TABLE tbl_mahasiswa ADD COLUMN IF NOT EXISTS f_peminatan_id integer NOT NULL DEFAULT 0;
CREATE INDEX IF NOT EXISTS tbl_mahasiswa_angkatan_idx ON tbl_mahasiswa (f_progdi_id, f_daftarkelas_id, f_angkatan, f_npm);

CREATE TABLE IF NOT EXISTS tbl_lokasikampus (
    f_lokasikampus_id   serial PRIMARY KEY,
    f_namalokasikampus  varchar(100) NOT NULL,
    f_komputer          varchar(50),
    f_username          varchar(50),
    f_tanggalupdate     timestamp DEFAULT now()
);
