-- The academic record: the transcript (one row per student and course, holding the best grade),
-- the programmes' own grade scales, the period results kept on the status history and the
-- transcript summary counts kept on the student record.

-- ---- programme grade scales (a programme without rows uses the default scale tbl_nilaimutu)

CREATE TABLE IF NOT EXISTS tbl_bobotnilai_progdi (
    f_bobotnilai_id serial PRIMARY KEY,
    f_progdi_id     integer NOT NULL REFERENCES tbl_progdi,
    f_nilaihuruf    varchar(2) NOT NULL
        CHECK (f_nilaihuruf IN ('A', 'A-', 'B+', 'B', 'B-', 'C+', 'C', 'D', 'E')),
    f_nilaimutu     numeric(3,2) NOT NULL CHECK (f_nilaimutu BETWEEN 0 AND 4),
    f_batasbawah    numeric(5,2) NOT NULL CHECK (f_batasbawah BETWEEN 0 AND 100),
    f_batasatas     numeric(5,2) NOT NULL CHECK (f_batasatas BETWEEN 0 AND 100),
    f_username      varchar(50),
    f_komputer      varchar(50),
    f_tanggalupdate timestamp DEFAULT now(),
    UNIQUE (f_progdi_id, f_nilaihuruf)
);

-- ---- the transcript

-- f_nilaihuruf NULL or '' = not graded; f_statusvalid 1 = the row counts for the student;
-- f_jenisnilai: 1 from KRS, 2 converted between curricula, 3 from a transfer. The period is the
-- one in which the grade was earned (none for a transfer grade).
CREATE TABLE IF NOT EXISTS tbl_transkrip (
    f_transkrip_id  bigserial PRIMARY KEY,
    f_mahasiswa_id  integer NOT NULL REFERENCES tbl_mahasiswa,
    f_matakuliah_id integer NOT NULL REFERENCES tbl_matakuliah,
    f_nilaihuruf    varchar(2)
        CHECK (f_nilaihuruf IN ('', 'A', 'A-', 'B+', 'B', 'B-', 'C+', 'C', 'D', 'E')),
    f_thakad        varchar(9) CHECK (f_thakad IS NULL OR fn_thakadsah(f_thakad)),
    f_semester      smallint CHECK (f_semester > 0),
    f_perkuliahan   smallint CHECK (f_perkuliahan BETWEEN 1 AND 3),
    f_statusvalid   smallint NOT NULL DEFAULT 1 CHECK (f_statusvalid IN (0, 1)),
    f_jenisnilai    smallint NOT NULL DEFAULT 1 CHECK (f_jenisnilai BETWEEN 1 AND 3),
    f_username      varchar(50),
    f_komputer      varchar(50),
    f_tanggalupdate timestamp DEFAULT now(),
    CONSTRAINT tbl_transkrip_mahasiswa_matakuliah_key UNIQUE (f_mahasiswa_id, f_matakuliah_id)
);
CREATE INDEX IF NOT EXISTS tbl_transkrip_matakuliah_idx ON tbl_transkrip (f_matakuliah_id);

-- ---- results kept per period and per student

-- The period's IPS and credits (all rows, passed rows), written by fn_ipsemester.
ALTER TABLE tbl_mahasiswahistori
    ADD COLUMN IF NOT EXISTS f_ips               numeric(4,2),
    ADD COLUMN IF NOT EXISTS f_skssemester       integer NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS f_skssemester_lulus integer NOT NULL DEFAULT 0;

-- Valid graded transcript rows by the first character of the letter, and all of them.
ALTER TABLE tbl_mahasiswa
    ADD COLUMN IF NOT EXISTS "f_countA"  integer NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS "f_countB"  integer NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS "f_countC"  integer NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS "f_countD"  integer NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS "f_countE"  integer NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS "f_countMK" integer NOT NULL DEFAULT 0;
