-- Staff ranks and groups, the institution profile and its legal body, and the active period
-- per programme and class list.

-- Functional ranks of lecturers (f_pegawai.f_pangkatjabatan holds f_kodejabatan).
CREATE TABLE tbl_pangkatjabatan (
    f_kodejabatan   varchar(10) PRIMARY KEY,
    f_namajabatan   varchar(100) NOT NULL,
    f_komputer      varchar(50),
    f_username      varchar(50),
    f_tanggalupdate timestamp DEFAULT now()
);

-- Staff groups (lecturers, administration, technicians ...).
CREATE TABLE tbl_kelompokpegawai (
    f_kelompokpegawai_id  serial PRIMARY KEY,
    f_namakelompokpegawai varchar(100) NOT NULL,
    f_komputer            varchar(50),
    f_username            varchar(50),
    f_tanggalupdate       timestamp DEFAULT now()
);

-- The institution profile: one row.
ALTER TABLE tbl_universitas
    ADD COLUMN IF NOT EXISTS f_kodeuniversitas varchar(6) NOT NULL DEFAULT '',
    ADD COLUMN IF NOT EXISTS f_alamat_1        varchar(30) NOT NULL DEFAULT '',
    ADD COLUMN IF NOT EXISTS f_alamat_2        varchar(30) NOT NULL DEFAULT '',
    ADD COLUMN IF NOT EXISTS f_kodepos         varchar(5) NOT NULL DEFAULT '',
    ADD COLUMN IF NOT EXISTS f_telepon         varchar(20) NOT NULL DEFAULT '',
    ADD COLUMN IF NOT EXISTS f_fax             varchar(20) NOT NULL DEFAULT '',
    ADD COLUMN IF NOT EXISTS f_email           varchar(40) NOT NULL DEFAULT '',
    ADD COLUMN IF NOT EXISTS f_homepage        varchar(40) NOT NULL DEFAULT '',
    ADD COLUMN IF NOT EXISTS f_kota            varchar(20) NOT NULL DEFAULT '',
    ADD COLUMN IF NOT EXISTS f_tanggalberdiri  date,
    ADD COLUMN IF NOT EXISTS f_tanggalsk       date,
    ADD COLUMN IF NOT EXISTS f_namask          varchar(30) NOT NULL DEFAULT '';

-- The legal body (foundation) that runs the institution: one row.
CREATE TABLE tbl_badanhukum (
    f_badanhukum_id        serial PRIMARY KEY,
    f_kodebadanhukum       varchar(7) NOT NULL DEFAULT '',
    f_namabadanhukum       varchar(150) NOT NULL DEFAULT '',
    f_alamat_1             varchar(150) NOT NULL DEFAULT '',
    f_alamat_2             varchar(150) NOT NULL DEFAULT '',
    f_kodepos              varchar(5) NOT NULL DEFAULT '',
    f_telepon              varchar(20) NOT NULL DEFAULT '',
    f_fax                  varchar(20) NOT NULL DEFAULT '',
    f_email                varchar(40) NOT NULL DEFAULT '',
    f_homepage             varchar(40) NOT NULL DEFAULT '',
    f_kota                 varchar(20) NOT NULL DEFAULT '',
    f_tanggalberdiri       date,
    f_tanggalsk            date,
    f_namask               varchar(30) NOT NULL DEFAULT '',
    f_tanggalsahpengadilan date,
    f_nomorsahpengadilan   varchar(30) NOT NULL DEFAULT ''
);

-- The active period of one programme, semester system and class list.
CREATE TABLE tbl_periodeaktifjurusan (
    f_periodeaktifjurusan_id serial PRIMARY KEY,
    f_progdi_id              integer NOT NULL REFERENCES tbl_progdi,
    f_jenisperkuliahan       varchar(2) NOT NULL REFERENCES tbl_jenisperkuliahan,
    f_daftarkelas_id         integer NOT NULL REFERENCES tbl_daftarkelas,
    f_thakad                 varchar(9) NOT NULL CHECK (f_thakad ~ '^[0-9]{4}/[0-9]{4}$'),
    f_semester               smallint NOT NULL CHECK (f_semester > 0),
    f_perkuliahan            smallint NOT NULL DEFAULT 1 CHECK (f_perkuliahan BETWEEN 1 AND 3),
    f_komputer               varchar(50),
    f_username               varchar(50),
    f_tanggalupdate          timestamp DEFAULT now(),
    UNIQUE (f_progdi_id, f_jenisperkuliahan, f_daftarkelas_id)
);

-- Staff as their lists and the staff dialog read them: the record with the names of its
-- programme, cities, status and group.
CREATE VIEW v_dosen AS
SELECT p.*,
       pr.f_namaprogdi,
       coalesce(kl.f_namakabupaten, '') AS kotalahir,
       coalesce(ka.f_namakabupaten, '') AS kotaalamat,
       CASE p.f_statusaktif WHEN 1 THEN 'Aktif' WHEN 2 THEN 'Tidak Aktif' ELSE '' END AS statusaktif,
       coalesce(kp.f_namakelompokpegawai, '') AS f_kelompokpegawai,
       coalesce(pj.f_namajabatan, '') AS f_namajabatan
FROM tbl_pegawai p
LEFT JOIN tbl_progdi pr ON pr.f_progdi_id = p.f_progdi_id
LEFT JOIN tbl_kabupaten kl ON kl.f_kabupaten_id = p.f_kotalahir
LEFT JOIN tbl_kabupaten ka ON ka.f_kabupaten_id = p.f_kotaalamat
LEFT JOIN tbl_kelompokpegawai kp ON kp.f_kelompokpegawai_id = p.f_kelompokpegawai_id
LEFT JOIN tbl_pangkatjabatan pj ON pj.f_kodejabatan = p.f_pangkatjabatan;
