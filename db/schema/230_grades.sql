-- Grades: the programmes' letter scales (checked), the marks of the KRS row, the weights of each
-- class schedule, and the grade-entry windows (general per period key, and per schedule).

-- ---- letter scale of a programme: a letter's range runs from its lower to its upper bound

DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'tbl_bobotnilai_progdi_batas_check') THEN
        ALTER TABLE tbl_bobotnilai_progdi
            ADD CONSTRAINT tbl_bobotnilai_progdi_batas_check CHECK (f_batasbawah <= f_batasatas);
    END IF;
END $$;

-- ---- marks of the KRS row: every mark 0..100, the final mark (NA) too: attendance never
-- passes the planned meetings it is counted against (the weights' and the class move's checks)

ALTER TABLE tbl_krs ALTER COLUMN f_totalnilai TYPE numeric(6,2);
ALTER TABLE tbl_krs_log ALTER COLUMN f_totalnilai TYPE numeric(6,2);
ALTER TABLE tbl_krs
    ADD CONSTRAINT tbl_krs_nilai_check CHECK (
        f_nilaiabsen BETWEEN 0 AND 100 AND f_nilaitugas BETWEEN 0 AND 100 AND f_nilaiuts BETWEEN 0 AND 100
        AND f_nilaiuas BETWEEN 0 AND 100 AND f_ujitulis BETWEEN 0 AND 100 AND f_ujimakalah BETWEEN 0 AND 100
        AND f_ujimodel BETWEEN 0 AND 100 AND f_ujipresentasi BETWEEN 0 AND 100
        AND f_ujisimulasi BETWEEN 0 AND 100 AND f_ujilain BETWEEN 0 AND 100),
    ADD CONSTRAINT tbl_krs_totalnilai_check CHECK (f_totalnilai BETWEEN 0 AND 100);

-- ---- weights of a class schedule, whole percents; a joint host and its members carry one set

CREATE TABLE IF NOT EXISTS tbl_bobotnilai (
    f_jadwal_id            bigint PRIMARY KEY REFERENCES tbl_jadwal ON DELETE CASCADE,
    -- old scheme: planned meetings (divisor of the attendance count) and the four weights
    f_jumlahkehadiran      smallint NOT NULL DEFAULT 14 CHECK (f_jumlahkehadiran >= 0),
    f_bobotabsen           smallint NOT NULL DEFAULT 0 CHECK (f_bobotabsen BETWEEN 0 AND 100),
    f_bobottugas           smallint NOT NULL DEFAULT 0 CHECK (f_bobottugas BETWEEN 0 AND 100),
    f_bobotuts             smallint NOT NULL DEFAULT 0 CHECK (f_bobotuts BETWEEN 0 AND 100),
    f_bobotuas             smallint NOT NULL DEFAULT 100 CHECK (f_bobotuas BETWEEN 0 AND 100),
    -- competence-based scheme: the six scores' weights
    f_kbk_ujitulis_bobot   smallint NOT NULL DEFAULT 0 CHECK (f_kbk_ujitulis_bobot BETWEEN 0 AND 100),
    f_kbk_makalah_bobot    smallint NOT NULL DEFAULT 0 CHECK (f_kbk_makalah_bobot BETWEEN 0 AND 100),
    f_kbk_model_bobot      smallint NOT NULL DEFAULT 0 CHECK (f_kbk_model_bobot BETWEEN 0 AND 100),
    f_kbk_presentasi_bobot smallint NOT NULL DEFAULT 0 CHECK (f_kbk_presentasi_bobot BETWEEN 0 AND 100),
    f_kbk_simulasi_bobot   smallint NOT NULL DEFAULT 0 CHECK (f_kbk_simulasi_bobot BETWEEN 0 AND 100),
    f_kbk_lainnya_bobot    smallint NOT NULL DEFAULT 0 CHECK (f_kbk_lainnya_bobot BETWEEN 0 AND 100),
    f_username             varchar(50),
    f_komputer             varchar(50),
    f_tanggalupdate        timestamp DEFAULT now()
);

-- The planned meetings a new weights row starts with.
INSERT INTO sys_setting (f_nama, f_nilai) VALUES ('default_tatapmuka', '14') ON CONFLICT (f_nama) DO NOTHING;

-- ---- grade-entry windows

-- The general window of a period, class list, exam kind (1 UTS, 2 UAS) and programme.
CREATE TABLE IF NOT EXISTS tbl_batasinputnilai (
    f_thakad         varchar(9) NOT NULL CHECK (fn_thakadsah(f_thakad)),
    f_semester       smallint NOT NULL CHECK (f_semester > 0),
    f_perkuliahan    smallint NOT NULL CHECK (f_perkuliahan BETWEEN 1 AND 3),
    f_daftarkelas_id integer NOT NULL REFERENCES tbl_daftarkelas,
    f_jenisujian     smallint NOT NULL CHECK (f_jenisujian IN (1, 2)),
    f_progdi_id      integer NOT NULL REFERENCES tbl_progdi,
    f_batasawal      date NOT NULL,
    f_batasakhir     date NOT NULL,
    f_username       varchar(50),
    f_komputer       varchar(50),
    f_tanggalupdate  timestamp DEFAULT now(),
    PRIMARY KEY (f_thakad, f_semester, f_perkuliahan, f_daftarkelas_id, f_jenisujian, f_progdi_id),
    CONSTRAINT tbl_batasinputnilai_tanggal_check CHECK (f_batasawal <= f_batasakhir)
);

-- A schedule's own window (a dispensation) per exam kind, always in the schedule's period.
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'tbl_jadwal_periode_key') THEN
        ALTER TABLE tbl_jadwal ADD CONSTRAINT tbl_jadwal_periode_key
            UNIQUE (f_jadwal_id, f_thakad, f_semester, f_perkuliahan);
    END IF;
END $$;

CREATE TABLE IF NOT EXISTS tbl_batasinputnilai_jadwal (
    f_batasinputnilaijadwal_id serial PRIMARY KEY,
    f_jadwal_id      bigint NOT NULL,
    f_thakad         varchar(9) NOT NULL,
    f_semester       smallint NOT NULL,
    f_perkuliahan    smallint NOT NULL,
    f_jenisujian     smallint NOT NULL CHECK (f_jenisujian IN (1, 2)),
    f_batasawal      date NOT NULL,
    f_batasakhir     date NOT NULL,
    f_username       varchar(50),
    f_komputer       varchar(50),
    f_tanggalupdate  timestamp DEFAULT now(),
    UNIQUE (f_jadwal_id, f_jenisujian),
    FOREIGN KEY (f_jadwal_id, f_thakad, f_semester, f_perkuliahan)
        REFERENCES tbl_jadwal (f_jadwal_id, f_thakad, f_semester, f_perkuliahan) ON UPDATE CASCADE ON DELETE CASCADE,
    CONSTRAINT tbl_batasinputnilai_jadwal_tanggal_check CHECK (f_batasawal <= f_batasakhir)
);
CREATE INDEX IF NOT EXISTS tbl_batasinputnilai_jadwal_periode_idx
    ON tbl_batasinputnilai_jadwal (f_thakad, f_semester, f_perkuliahan, f_jenisujian);
