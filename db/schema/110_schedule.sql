-- Lecture rooms per faculty, the class schedules of each period with their weekly meetings and
-- lecturers, and the days on which a programme's schedules may be changed.

-- The course columns the schedule screens read. The course screens own the course record;
-- whichever lands first adds these, with the same names and types.
ALTER TABLE tbl_matakuliah
    ADD COLUMN IF NOT EXISTS f_semester smallint CHECK (f_semester BETWEEN 1 AND 14),
    ADD COLUMN IF NOT EXISTS f_trimester smallint CHECK (f_trimester BETWEEN 1 AND 14),
    ADD COLUMN IF NOT EXISTS f_statusaktif smallint NOT NULL DEFAULT 1 CHECK (f_statusaktif IN (0, 1)),
    ADD COLUMN IF NOT EXISTS f_tarifmatakuliah d_rupiah NOT NULL DEFAULT 0;

-- A room belongs to one faculty; its code is unique there. Capacities fit the screen's four digits.
CREATE TABLE tbl_ruang (
    f_ruang_id      serial PRIMARY KEY,
    f_koderuang     varchar(20) NOT NULL CHECK (f_koderuang = btrim(f_koderuang) AND f_koderuang <> ''),
    f_fakultas_id   integer NOT NULL REFERENCES tbl_fakultas,
    f_kapasitas     smallint NOT NULL DEFAULT 0 CHECK (f_kapasitas BETWEEN 0 AND 9999),
    f_kapasitasuts  smallint NOT NULL DEFAULT 0 CHECK (f_kapasitasuts BETWEEN 0 AND 9999),
    f_kapasitasuas  smallint NOT NULL DEFAULT 0 CHECK (f_kapasitasuas BETWEEN 0 AND 9999),
    f_aktif         smallint NOT NULL DEFAULT 1 CHECK (f_aktif IN (0, 1)),
    f_username      varchar(50),
    f_komputer      varchar(50),
    f_tanggalupdate timestamp DEFAULT now(),
    UNIQUE (f_fakultas_id, f_koderuang)
);

CREATE VIEW v_ruang AS
SELECT r.f_ruang_id, r.f_koderuang, r.f_fakultas_id, r.f_kapasitas, r.f_kapasitasuts, r.f_kapasitasuas,
       r.f_aktif, r.f_username, r.f_komputer, r.f_tanggalupdate, f.f_namasingkat, f.f_namafakultas
FROM tbl_ruang r
JOIN tbl_fakultas f ON f.f_fakultas_id = r.f_fakultas_id;

-- One class: a course taught to one class letter of one class list in one period. A joint
-- member hangs on its host through f_jadwalgabungan_id. The twenty meeting slots follow below.
CREATE TABLE tbl_jadwal (
    f_jadwal_id           bigserial PRIMARY KEY,
    f_matakuliah_id       integer NOT NULL REFERENCES tbl_matakuliah,
    f_progdi_id           integer NOT NULL REFERENCES tbl_progdi,
    f_daftarkelas_id      integer NOT NULL REFERENCES tbl_daftarkelas,
    f_thakad              varchar(9) NOT NULL CHECK (f_thakad ~ '^[0-9]{4}/[0-9]{4}$'),
    f_semester            smallint NOT NULL CHECK (f_semester > 0),
    f_perkuliahan         smallint NOT NULL CHECK (f_perkuliahan BETWEEN 1 AND 3),
    f_kelas               varchar(5) NOT NULL REFERENCES tbl_kelas,
    f_kapasitas           integer NOT NULL DEFAULT 0 CHECK (f_kapasitas >= 0),  -- 0: no limit
    f_jadwalgabungan_id   bigint REFERENCES tbl_jadwal,
    f_status_uas_otomatis smallint NOT NULL DEFAULT 0 CHECK (f_status_uas_otomatis IN (0, 1)),
    f_username            varchar(50),
    f_komputer            varchar(50),
    f_tanggalupdate       timestamp DEFAULT now(),
    CHECK (f_jadwalgabungan_id IS DISTINCT FROM f_jadwal_id),
    UNIQUE (f_progdi_id, f_daftarkelas_id, f_thakad, f_semester, f_perkuliahan, f_matakuliah_id, f_kelas)
);
DO $$
BEGIN
    FOR n IN 1..20 LOOP
        EXECUTE format('ALTER TABLE tbl_jadwal ADD COLUMN f_tanggalpertemuan_%s date, '
                       'ADD COLUMN f_jammulai_pertemuan_%s time, ADD COLUMN f_jamakhir_pertemuan_%s time',
                       n, n, n);
    END LOOP;
END $$;
CREATE INDEX tbl_jadwal_periode_idx ON tbl_jadwal (f_thakad, f_semester, f_perkuliahan, f_progdi_id);
CREATE INDEX tbl_jadwal_gabungan_idx ON tbl_jadwal (f_jadwalgabungan_id) WHERE f_jadwalgabungan_id IS NOT NULL;
CREATE INDEX tbl_jadwal_matakuliah_idx ON tbl_jadwal (f_matakuliah_id);

-- Weekly meetings: day 1 = Senin .. 7 = Minggu. The room is set later, by the room screens.
CREATE TABLE tbl_jadwalpertemuan (
    f_jadwalpertemuan_id bigserial PRIMARY KEY,
    f_jadwal_id          bigint NOT NULL REFERENCES tbl_jadwal ON DELETE CASCADE,
    f_hari               smallint NOT NULL CHECK (f_hari BETWEEN 1 AND 7),
    f_jammulai           time NOT NULL,
    f_jamselesai         time NOT NULL,
    f_ruang_id           integer REFERENCES tbl_ruang,
    f_username           varchar(50),
    f_komputer           varchar(50),
    f_tanggalupdate      timestamp DEFAULT now(),
    CHECK (f_jammulai < f_jamselesai)
);
CREATE INDEX tbl_jadwalpertemuan_jadwal_idx ON tbl_jadwalpertemuan (f_jadwal_id);
CREATE INDEX tbl_jadwalpertemuan_ruang_idx ON tbl_jadwalpertemuan (f_ruang_id);

-- Lecturers of a schedule in order; order 1 is the main lecturer.
CREATE TABLE tbl_jadwaldosen (
    f_jadwaldosen_id bigserial PRIMARY KEY,
    f_jadwal_id      bigint NOT NULL REFERENCES tbl_jadwal ON DELETE CASCADE,
    f_pegawai_id     integer NOT NULL REFERENCES tbl_pegawai,
    f_urutandosen    smallint NOT NULL DEFAULT 1 CHECK (f_urutandosen >= 1),
    f_mhs_isi        integer NOT NULL DEFAULT 0,
    f_skor           numeric(5, 2),
    f_username       varchar(50),
    f_komputer       varchar(50),
    f_tanggalupdate  timestamp DEFAULT now(),
    UNIQUE (f_jadwal_id, f_pegawai_id)
);
CREATE INDEX tbl_jadwaldosen_pegawai_idx ON tbl_jadwaldosen (f_pegawai_id);

-- The days on which a programme's schedules of one period may be changed, both days included.
CREATE TABLE tbl_batasinputjadwal (
    f_thakad        varchar(9) NOT NULL CHECK (f_thakad ~ '^[0-9]{4}/[0-9]{4}$'),
    f_semester      smallint NOT NULL CHECK (f_semester > 0),
    f_perkuliahan   smallint NOT NULL CHECK (f_perkuliahan BETWEEN 1 AND 3),
    f_progdi_id     integer NOT NULL REFERENCES tbl_progdi,
    f_batasawal     date NOT NULL,
    f_batasakhir    date NOT NULL,
    f_username      varchar(50),
    f_komputer      varchar(50),
    f_tanggalupdate timestamp DEFAULT now(),
    PRIMARY KEY (f_thakad, f_semester, f_perkuliahan, f_progdi_id),
    CHECK (f_batasawal <= f_batasakhir)
);

-- A room that meetings still use cannot be deleted; the operator is told which room.
CREATE FUNCTION tg_ruang_delete() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    IF EXISTS (SELECT 1 FROM tbl_jadwalpertemuan WHERE f_ruang_id = OLD.f_ruang_id) THEN
        RAISE EXCEPTION 'RUANG % MASIH DIPAKAI JADWAL PERKULIAHAN, DATA TIDAK DAPAT DIHAPUS', OLD.f_koderuang
            USING ERRCODE = '23503', HINT = 'ruvolinta:penolakan';
    END IF;
    RETURN OLD;
END $$;
CREATE TRIGGER tbl_ruang_delete BEFORE DELETE ON tbl_ruang FOR EACH ROW EXECUTE FUNCTION tg_ruang_delete();
