-- Specialisations of a study programme, each within one curriculum year, and the course
-- record whose curriculum years a programme offers.

-- The course record of one programme and curriculum year. Only the columns the programme
-- screens read are created here; the course screens add theirs with ADD COLUMN IF NOT EXISTS.
CREATE TABLE tbl_matakuliah (
    f_matakuliah_id serial PRIMARY KEY,
    f_kodemk        varchar(20) NOT NULL,
    f_namamk        varchar(150) NOT NULL,
    f_kurikulum     smallint NOT NULL REFERENCES tbl_kurikulum,
    f_progdi_id     integer NOT NULL REFERENCES tbl_progdi,
    f_sks           smallint NOT NULL DEFAULT 0,
    f_komputer      varchar(50),
    f_username      varchar(50),
    f_tanggalupdate timestamp DEFAULT now()
);
-- The curriculum years of a programme are read from here.
CREATE INDEX tbl_matakuliah_progdi_idx ON tbl_matakuliah (f_progdi_id, f_kurikulum);

-- A specialisation stays with the programme and curriculum year it was entered under.
CREATE TABLE tbl_peminatan (
    f_peminatan_id  serial PRIMARY KEY,
    f_kodeminat     varchar(20) NOT NULL,
    f_progdi_id     integer NOT NULL REFERENCES tbl_progdi,
    f_namaminat     varchar(100) NOT NULL,
    f_namaminat_eng varchar(100) NOT NULL DEFAULT '',
    f_kurikulum     smallint NOT NULL REFERENCES tbl_kurikulum,
    f_komputer      varchar(50),
    f_username      varchar(50),
    f_tanggalupdate timestamp DEFAULT now()
);
CREATE INDEX tbl_peminatan_progdi_idx ON tbl_peminatan (f_progdi_id, f_kurikulum, f_kodeminat);
