-- Regions, schools and universities of origin: what the city, school, university and
-- department lookups search. Provinces and regencies are kept by the reference-data screens;
-- a regency belongs to one province for good, a school to one regency.

CREATE TABLE tbl_propinsi (
    f_propinsi_id    serial PRIMARY KEY,
    f_kodepropinsi   varchar(10) NOT NULL,
    f_namapropinsi   varchar(100) NOT NULL,
    f_urutanpropinsi integer NOT NULL DEFAULT 0,
    f_komputer       varchar(50),
    f_username       varchar(50),
    f_tanggalupdate  timestamp DEFAULT now()
);

-- Regencies (kabupaten) and cities (kota) of a province; the city lookup lists these.
CREATE TABLE tbl_kabupaten (
    f_kabupaten_id   serial PRIMARY KEY,
    f_propinsi_id    integer NOT NULL REFERENCES tbl_propinsi (f_propinsi_id),
    f_kodekabupaten  varchar(10) NOT NULL,
    f_namakabupaten  varchar(100) NOT NULL,
    f_komputer       varchar(50),
    f_username       varchar(50),
    f_tanggalupdate  timestamp DEFAULT now()
);
CREATE INDEX tbl_kabupaten_propinsi_idx ON tbl_kabupaten (f_propinsi_id, f_kodekabupaten);

-- Secondary schools (SMA, SMK, MA). f_jenissmu_id is the school type of the reference data
-- (0 = none chosen).
CREATE TABLE tbl_smu (
    f_smu_id         serial PRIMARY KEY,
    f_kodesmu        varchar(20) NOT NULL,
    f_namasmu        varchar(50) NOT NULL,
    f_kabupaten_id   integer NOT NULL REFERENCES tbl_kabupaten (f_kabupaten_id),
    f_alamat         varchar(50) NOT NULL DEFAULT '',
    f_kodepos        varchar(50) NOT NULL DEFAULT '',
    f_notelepon      varchar(50) NOT NULL DEFAULT '',
    f_nofax          varchar(50) NOT NULL DEFAULT '',
    f_jenissmu_id    integer NOT NULL DEFAULT 0,
    f_komputer       varchar(50),
    f_username       varchar(50),
    f_tanggalupdate  timestamp DEFAULT now()
);
CREATE INDEX tbl_smu_kabupaten_idx ON tbl_smu (f_kabupaten_id);

-- Universities a transfer student came from (national institution codes).
CREATE TABLE tbl_perguruantinggi (
    f_pt_id          serial PRIMARY KEY,
    f_kodept         varchar(10) NOT NULL,
    f_namapt         varchar(150) NOT NULL,
    f_propinsi_id    integer NOT NULL DEFAULT 0,
    f_komputer       varchar(50),
    f_username       varchar(50),
    f_tanggalupdate  timestamp DEFAULT now()
);

-- Study programmes of origin, by the national programme code; not tied to one university.
CREATE TABLE tbl_perguruantinggi_jurusan (
    f_perguruantinggijurusan_id serial PRIMARY KEY,
    f_kodejurusan    varchar(10) NOT NULL,
    f_namajurusan    varchar(150) NOT NULL,
    f_komputer       varchar(50),
    f_username       varchar(50),
    f_tanggalupdate  timestamp DEFAULT now()
);
