-- Course registration: the KRS rows of students in class schedules, the log of deleted rows,
-- the opening windows per cohort, the credit limits per GPA band, the grade-point scale the
-- registration rules read, and the semester system carried on the student record.

-- ---- the student's semester system: always his class list's

ALTER TABLE tbl_mahasiswa ADD COLUMN IF NOT EXISTS f_jenisperkuliahan varchar(2) REFERENCES tbl_jenisperkuliahan;

CREATE OR REPLACE FUNCTION trg_mahasiswa_jenisperkuliahan() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    NEW.f_jenisperkuliahan := (SELECT k.f_jenisperkuliahan FROM tbl_daftarkelas k
                               WHERE k.f_daftarkelas_id = NEW.f_daftarkelas_id);
    RETURN NEW;
END $$;
CREATE TRIGGER tbl_mahasiswa_jenisperkuliahan
BEFORE INSERT OR UPDATE OF f_daftarkelas_id, f_jenisperkuliahan ON tbl_mahasiswa
FOR EACH ROW EXECUTE FUNCTION trg_mahasiswa_jenisperkuliahan();

CREATE OR REPLACE FUNCTION trg_daftarkelas_jenisperkuliahan() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    UPDATE tbl_mahasiswa SET f_jenisperkuliahan = NEW.f_jenisperkuliahan
    WHERE f_daftarkelas_id = NEW.f_daftarkelas_id;
    RETURN NULL;
END $$;
CREATE TRIGGER tbl_daftarkelas_jenisperkuliahan
AFTER UPDATE OF f_jenisperkuliahan ON tbl_daftarkelas
FOR EACH ROW WHEN (OLD.f_jenisperkuliahan IS DISTINCT FROM NEW.f_jenisperkuliahan)
EXECUTE FUNCTION trg_daftarkelas_jenisperkuliahan();

UPDATE tbl_mahasiswa m SET f_jenisperkuliahan = k.f_jenisperkuliahan
FROM tbl_daftarkelas k WHERE k.f_daftarkelas_id = m.f_daftarkelas_id;

CREATE INDEX IF NOT EXISTS tbl_mahasiswa_angkatan_idx
    ON tbl_mahasiswa (f_progdi_id, f_daftarkelas_id, f_jenisperkuliahan, f_angkatan);

-- ---- grade points of the letters (the default scale; programmes may keep their own)

CREATE TABLE IF NOT EXISTS tbl_nilaimutu (
    f_kode          varchar(2) PRIMARY KEY CHECK (f_kode IN ('A', 'A-', 'B+', 'B', 'B-', 'C+', 'C', 'D', 'E')),
    f_nilaimutu     numeric(3,2) NOT NULL CHECK (f_nilaimutu BETWEEN 0 AND 4),
    f_batasbawah    numeric(5,2) NOT NULL CHECK (f_batasbawah BETWEEN 0 AND 100),
    f_batasatas     numeric(5,2) NOT NULL CHECK (f_batasatas BETWEEN 0 AND 100),
    f_aktif         smallint NOT NULL DEFAULT 1 CHECK (f_aktif IN (0, 1))
);
INSERT INTO tbl_nilaimutu (f_kode, f_nilaimutu, f_batasbawah, f_batasatas) VALUES
    ('A', 4.00, 85, 100), ('A-', 3.75, 80, 84.99), ('B+', 3.50, 75, 79.99), ('B', 3.00, 70, 74.99),
    ('B-', 2.75, 65, 69.99), ('C+', 2.50, 60, 64.99), ('C', 2.00, 55, 59.99), ('D', 1.00, 40, 54.99),
    ('E', 0.00, 0, 39.99)
ON CONFLICT (f_kode) DO NOTHING;

-- Courses of one curriculum year recorded as equivalent to a course of an earlier one.
CREATE TABLE IF NOT EXISTS tbl_matakuliahsetarakurikulum (
    f_matakuliahsetarakurikulum_id serial PRIMARY KEY,
    f_matakuliah_id                integer NOT NULL REFERENCES tbl_matakuliah ON DELETE CASCADE,
    f_matakuliah_id_setara         integer NOT NULL REFERENCES tbl_matakuliah ON DELETE CASCADE,
    UNIQUE (f_matakuliah_id, f_matakuliah_id_setara),
    CHECK (f_matakuliah_id <> f_matakuliah_id_setara)
);

-- ---- KRS rows

-- A KRS row names its schedule's course and period; this key lets the row say so.
ALTER TABLE tbl_jadwal ADD CONSTRAINT tbl_jadwal_krs_key
    UNIQUE (f_jadwal_id, f_matakuliah_id, f_thakad, f_semester, f_perkuliahan);

-- One row per student and class schedule; course and period are always the schedule's.
CREATE TABLE IF NOT EXISTS tbl_krs (
    f_krs_id        bigserial PRIMARY KEY,
    f_mahasiswa_id  integer NOT NULL REFERENCES tbl_mahasiswa,
    f_matakuliah_id integer NOT NULL REFERENCES tbl_matakuliah,
    f_jadwal_id     bigint NOT NULL REFERENCES tbl_jadwal,
    f_thakad        varchar(9) NOT NULL CHECK (fn_thakadsah(f_thakad)),
    f_semester      smallint NOT NULL CHECK (f_semester > 0),
    f_perkuliahan   smallint NOT NULL CHECK (f_perkuliahan BETWEEN 1 AND 3),
    f_tarifukv      d_rupiah NOT NULL DEFAULT 0,
    -- exam seats: number and room of the mid-term and the final
    f_nodudukuts    integer,
    f_ruanguts      integer REFERENCES tbl_ruang,
    f_nodudukuas    integer,
    f_ruanguas      integer REFERENCES tbl_ruang,
    -- old-scheme marks, the six competence-based scores, the final mark and its letter
    f_nilaiabsen    numeric(5,2),
    f_nilaitugas    numeric(5,2),
    f_nilaiuts      numeric(5,2),
    f_nilaiuas      numeric(5,2),
    f_ujitulis      numeric(5,2),
    f_ujimakalah    numeric(5,2),
    f_ujimodel      numeric(5,2),
    f_ujipresentasi numeric(5,2),
    f_ujisimulasi   numeric(5,2),
    f_ujilain       numeric(5,2),
    f_totalnilai    numeric(5,2),
    f_nilaihuruf    varchar(2) NOT NULL DEFAULT ''
        CHECK (f_nilaihuruf IN ('', 'A', 'A-', 'B+', 'B', 'B-', 'C+', 'C', 'D', 'E')),
    f_value         smallint NOT NULL DEFAULT 0,
    f_username      varchar(50),
    f_komputer      varchar(50),
    f_tanggalupdate timestamp DEFAULT now(),
    UNIQUE (f_mahasiswa_id, f_jadwal_id),
    UNIQUE (f_mahasiswa_id, f_matakuliah_id, f_thakad, f_semester, f_perkuliahan),
    FOREIGN KEY (f_jadwal_id, f_matakuliah_id, f_thakad, f_semester, f_perkuliahan)
        REFERENCES tbl_jadwal (f_jadwal_id, f_matakuliah_id, f_thakad, f_semester, f_perkuliahan)
        ON UPDATE CASCADE
);
-- Presence at meetings 1..20: 0 present, 1 excused, 2 sick, 3 absent.
DO $$
BEGIN
    FOR n IN 1..20 LOOP
        EXECUTE format('ALTER TABLE tbl_krs ADD COLUMN IF NOT EXISTS f_presensipertemuan_%s smallint '
                       'CHECK (f_presensipertemuan_%s BETWEEN 0 AND 3)', n, n);
    END LOOP;
END $$;
CREATE INDEX IF NOT EXISTS tbl_krs_jadwal_idx ON tbl_krs (f_jadwal_id);
CREATE INDEX IF NOT EXISTS tbl_krs_periode_idx ON tbl_krs (f_mahasiswa_id, f_thakad, f_semester, f_perkuliahan);
CREATE INDEX IF NOT EXISTS tbl_krs_matakuliah_idx ON tbl_krs (f_matakuliah_id);

-- Every deleted KRS row, whole, with who deleted it and when; f_restore marks rows brought back.
CREATE TABLE IF NOT EXISTS tbl_krs_log (
    f_serialog_id  bigserial PRIMARY KEY,
    LIKE tbl_krs,
    f_tanggalhapus timestamp NOT NULL DEFAULT now(),
    f_userhapus    varchar(50),
    f_restore      smallint NOT NULL DEFAULT 0 CHECK (f_restore IN (0, 1))
);
CREATE INDEX IF NOT EXISTS tbl_krs_log_mahasiswa_idx ON tbl_krs_log (f_mahasiswa_id, f_thakad, f_semester, f_perkuliahan);

-- ---- opening windows and credit limits

-- When a cohort of a programme, semester system and class list may register: the days from
-- first to last, and each day the hours from opening to closing.
CREATE TABLE IF NOT EXISTS tbl_pembukaankrs (
    f_progdi_id        integer NOT NULL REFERENCES tbl_progdi,
    f_jenisperkuliahan varchar(2) NOT NULL REFERENCES tbl_jenisperkuliahan,
    f_angkatan         smallint NOT NULL CHECK (f_angkatan BETWEEN 1900 AND 2999),
    f_daftarkelas_id   integer NOT NULL REFERENCES tbl_daftarkelas,
    f_tglmulai         date NOT NULL,
    f_tglselesai       date NOT NULL,
    f_jammulai         time NOT NULL,
    f_jamselesai       time NOT NULL,
    f_username         varchar(50),
    f_tanggalupdate    timestamp DEFAULT now(),
    PRIMARY KEY (f_progdi_id, f_jenisperkuliahan, f_angkatan, f_daftarkelas_id),
    CONSTRAINT tbl_pembukaankrs_tanggal_check CHECK (f_tglmulai <= f_tglselesai),
    CONSTRAINT tbl_pembukaankrs_jam_check CHECK (f_jammulai <= f_jamselesai)
);

-- GPA bands of a programme: from f_ipkmin (included) to f_ipkmax, at most f_maksimumsks credits.
CREATE TABLE IF NOT EXISTS tbl_maksimumsks (
    f_maksimumsks_id serial PRIMARY KEY,
    f_progdi_id      integer NOT NULL REFERENCES tbl_progdi,
    f_ipkmin         numeric(3,2) NOT NULL CHECK (f_ipkmin BETWEEN 0 AND 4),
    f_ipkmax         numeric(3,2) NOT NULL CHECK (f_ipkmax BETWEEN 0 AND 4),
    f_maksimumsks    smallint NOT NULL CHECK (f_maksimumsks >= 0)
);
CREATE INDEX IF NOT EXISTS tbl_maksimumsks_progdi_idx ON tbl_maksimumsks (f_progdi_id, f_ipkmin);

-- The letter scales' points and the credit bands written out as SQL expressions, kept up to date
-- by the server (fn_skalakrs_tulis); nothing else lives here.
CREATE SCHEMA IF NOT EXISTS ruv_skala;
