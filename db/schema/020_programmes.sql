-- Faculties, study programmes, levels and accreditation grades; semester systems and their
-- periods; class lists, class letters and curriculum years; the programmes and class lists
-- each staff member may work on.

CREATE TABLE tbl_kelompokstudi (
    f_kelompok_id    serial PRIMARY KEY,
    f_kodekelompok   varchar(50) NOT NULL,
    f_urutankelompok integer NOT NULL DEFAULT 0,
    f_komputer       varchar(50),
    f_username       varchar(50),
    f_tanggalupdate  timestamp DEFAULT now()
);

-- Dean and vice deans are staff ids, 0 when none was picked (so no foreign key).
-- f_passwordfakultas holds encr() of the faculty password.
CREATE TABLE tbl_fakultas (
    f_fakultas_id      serial PRIMARY KEY,
    f_kodefakultas     varchar(10) NOT NULL,
    f_namafakultas     varchar(100) NOT NULL,
    f_namafakultas_eng varchar(100) NOT NULL DEFAULT '',
    f_namasingkat      varchar(20) NOT NULL DEFAULT '',
    f_urutanfakultas   integer NOT NULL DEFAULT 0,
    f_kelompok_id      integer NOT NULL REFERENCES tbl_kelompokstudi,
    f_dekan            integer NOT NULL DEFAULT 0,
    f_pembantudekan1   integer NOT NULL DEFAULT 0,
    f_pembantudekan2   integer NOT NULL DEFAULT 0,
    f_pembantudekan3   integer NOT NULL DEFAULT 0,
    f_passwordfakultas text NOT NULL DEFAULT '',
    f_komputer         varchar(50),
    f_username         varchar(50),
    f_tanggalupdate    timestamp DEFAULT now()
);

-- Levels of study; f_kodekopertis is the national level code (category '04').
CREATE TABLE tbl_jenjangstudi (
    f_jenjang_id    serial PRIMARY KEY,
    f_kodejenjang   varchar(10) NOT NULL,
    f_namajenjang   varchar(50) NOT NULL,
    f_lamastudi     varchar(2) NOT NULL DEFAULT '',
    f_urutan        integer NOT NULL DEFAULT 0,
    f_komputer      varchar(50),
    f_username      varchar(50),
    f_tanggalupdate timestamp DEFAULT now(),
    f_kodekopertis  varchar(10) NOT NULL DEFAULT ''
);

-- Accreditation grades; f_kodekopertis is the national code (category '07').
CREATE TABLE tbl_akreditasi (
    f_akreditasi_id  serial PRIMARY KEY,
    f_namaakreditasi varchar(50) NOT NULL,
    f_komputer       varchar(50),
    f_username       varchar(50),
    f_tanggalupdate  timestamp DEFAULT now(),
    f_kodekopertis   varchar(10) NOT NULL DEFAULT ''
);

-- Study programmes. Programme 0 is the joint programme of the faculties (the faculty-wide
-- joint courses and schedules); it has no faculty, level or grade of its own.
-- Head and secretary are staff ids, 0 when none was picked.
CREATE TABLE tbl_progdi (
    f_progdi_id        serial PRIMARY KEY,
    f_kodeprogdi       varchar(10) NOT NULL,
    f_namaprogdi       varchar(100) NOT NULL,
    f_namaprogdi_eng   varchar(100) NOT NULL DEFAULT '',
    f_singkatanprogdi  varchar(20) NOT NULL DEFAULT '',
    f_sekretarisprogdi integer NOT NULL DEFAULT 0,
    f_kepalaprogdi     integer NOT NULL DEFAULT 0,
    f_fakultas_id      integer REFERENCES tbl_fakultas,
    f_jenjang_id       integer REFERENCES tbl_jenjangstudi,
    f_akreditasi_id    integer REFERENCES tbl_akreditasi,
    f_skprogdi         varchar(100) NOT NULL DEFAULT '',
    f_urutanprogdi     integer NOT NULL DEFAULT 0,
    f_ipdo             numeric(4, 2) NOT NULL DEFAULT 0,
    f_hargaformulir    d_rupiah NOT NULL DEFAULT 0,
    f_skslulus         integer NOT NULL DEFAULT 0,
    f_gelarlulusan     varchar(50) NOT NULL DEFAULT '',
    f_komputer         varchar(50),
    f_username         varchar(50),
    f_tanggalupdate    timestamp DEFAULT now(),
    f_kodekopertis     varchar(10) NOT NULL DEFAULT ''
);
CREATE INDEX tbl_progdi_fakultas_idx ON tbl_progdi (f_fakultas_id);

INSERT INTO tbl_progdi (f_progdi_id, f_kodeprogdi, f_namaprogdi, f_namaprogdi_eng, f_singkatanprogdi,
                        f_urutanprogdi)
VALUES (0, '00', 'GABUNGAN FAKULTAS', 'JOINT FACULTY COURSES', 'GAB', 0);

-- Staff belong to a programme (0 for none: the joint programme).
ALTER TABLE tbl_pegawai
    ADD CONSTRAINT tbl_pegawai_progdi_fk FOREIGN KEY (f_progdi_id) REFERENCES tbl_progdi;

-- A programme with its faculty, level and accreditation names: what lists and prints of
-- programmes and of students joined with their programme read.
CREATE VIEW v_progdi AS
SELECT p.*,
       f.f_kodefakultas, f.f_namafakultas, f.f_namafakultas_eng, f.f_namasingkat, f.f_urutanfakultas,
       f.f_kelompok_id, f.f_dekan, f.f_pembantudekan1, f.f_pembantudekan2, f.f_pembantudekan3,
       j.f_kodejenjang, j.f_namajenjang, j.f_lamastudi,
       a.f_namaakreditasi
FROM tbl_progdi p
LEFT JOIN tbl_fakultas f ON f.f_fakultas_id = p.f_fakultas_id
LEFT JOIN tbl_jenjangstudi j ON j.f_jenjang_id = p.f_jenjang_id
LEFT JOIN tbl_akreditasi a ON a.f_akreditasi_id = p.f_akreditasi_id;

-- Semester systems: the kinds of period a class list follows. "A" is the plain two-semester
-- year that the client asks for by name.
CREATE TABLE tbl_jenisperkuliahan (
    f_kode varchar(2) PRIMARY KEY,
    f_nama varchar(50) NOT NULL
);

-- The periods of each system; f_kode is the semester number within the year.
CREATE TABLE tbl_detailjenisperkuliahan (
    f_kodejenis varchar(2) NOT NULL REFERENCES tbl_jenisperkuliahan,
    f_kode      smallint NOT NULL CHECK (f_kode > 0),
    f_nama      varchar(50) NOT NULL,
    PRIMARY KEY (f_kodejenis, f_kode)
);

INSERT INTO tbl_jenisperkuliahan (f_kode, f_nama) VALUES ('A', 'Semester');
INSERT INTO tbl_detailjenisperkuliahan (f_kodejenis, f_kode, f_nama)
VALUES ('A', 1, 'Ganjil'), ('A', 2, 'Genap');

-- The active period is kept per semester system, keyed by the system's code.
ALTER TABLE tbl_periodeaktif
    ALTER COLUMN f_jenisperkuliahan DROP DEFAULT,
    ALTER COLUMN f_jenisperkuliahan TYPE varchar(2) USING f_jenisperkuliahan::text,
    ALTER COLUMN f_jenisperkuliahan SET DEFAULT 'A',
    ADD CONSTRAINT tbl_periodeaktif_jenis_fk FOREIGN KEY (f_jenisperkuliahan) REFERENCES tbl_jenisperkuliahan;

-- Class lists (regular morning, evening, working students ...), each following one semester system.
CREATE TABLE tbl_daftarkelas (
    f_daftarkelas_id   serial PRIMARY KEY,
    f_namakelas        varchar(50) NOT NULL,
    f_jenisperkuliahan varchar(2) NOT NULL DEFAULT 'A' REFERENCES tbl_jenisperkuliahan
);

-- Class letters of the schedules.
CREATE TABLE tbl_kelas (
    f_kode  varchar(5) PRIMARY KEY,
    f_aktif boolean NOT NULL DEFAULT true
);

-- Curriculum years.
CREATE TABLE tbl_kurikulum (
    f_kurikulum smallint PRIMARY KEY CHECK (f_kurikulum BETWEEN 1900 AND 2999)
);

-- The programmes and class lists a staff member may work on: every user but the supervisor
-- sees only these in the programme and class-list choices.
CREATE TABLE tbl_pegawailokasikerja (
    f_pegawai_id integer NOT NULL REFERENCES tbl_pegawai ON DELETE CASCADE,
    f_progdi_id  integer NOT NULL REFERENCES tbl_progdi ON DELETE CASCADE,
    PRIMARY KEY (f_pegawai_id, f_progdi_id)
);

CREATE TABLE tbl_pegawailokasikelas (
    f_pegawai_id     integer NOT NULL REFERENCES tbl_pegawai ON DELETE CASCADE,
    f_daftarkelas_id integer NOT NULL REFERENCES tbl_daftarkelas ON DELETE CASCADE,
    PRIMARY KEY (f_pegawai_id, f_daftarkelas_id)
);
