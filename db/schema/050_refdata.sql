-- Institution reference data kept through the browse/edit screens: signatories, graduation
-- predicates, school types and majors, the school view, and the national code lists.
-- Keys are assigned by the database except the signatory code, which the operator chooses.
-- Every table carries the audit columns (workstation, login name, server time of the last write).

-- National code lists (read only for the client). k_tbkod by category: '04' levels of study,
-- '07' accreditation grades.
CREATE TABLE k_tbkod (
    kdapltbkod varchar(2)   NOT NULL,
    kdkodtbkod varchar(10)  NOT NULL,
    nmkodtbkod varchar(100) NOT NULL,
    PRIMARY KEY (kdapltbkod, kdkodtbkod)
);

-- National study-programme codes; kdjentbpst is the level code of category '04'.
CREATE TABLE k_tbpst (
    kdpsttbpst varchar(10)  PRIMARY KEY,
    kdjentbpst varchar(2)   NOT NULL DEFAULT '',
    nmpsttbpst varchar(100) NOT NULL
);

-- Officials by post; the code is the operator's own (0 to 100) and may be changed.
CREATE TABLE tbl_penandatangan (
    f_penandatangan_id integer PRIMARY KEY CHECK (f_penandatangan_id BETWEEN 0 AND 100),
    f_otoritas         varchar(100) NOT NULL,
    f_dosen_id         integer NOT NULL REFERENCES tbl_pegawai (f_pegawai_id),
    f_komputer         varchar(50),
    f_username         varchar(50),
    f_tanggalupdate    timestamp DEFAULT now()
);

-- GPA bands of one level of study, each with its predicate in Indonesian and English. The
-- screens do not compare the bounds; overlapping or inverted bands are stored as entered.
CREATE TABLE tbl_predikatlulusan (
    f_predikat_id   serial PRIMARY KEY,
    f_predikat      varchar(50) NOT NULL,
    f_predikat_eng  varchar(50) NOT NULL DEFAULT '',
    f_batasipkbawah numeric(5, 2) NOT NULL,
    f_batasipkatas  numeric(5, 2) NOT NULL,
    f_komputer      varchar(50),
    f_username      varchar(50),
    f_tanggalupdate timestamp DEFAULT now(),
    f_jenjang_id    integer NOT NULL REFERENCES tbl_jenjangstudi (f_jenjang_id)
);
CREATE INDEX tbl_predikatlulusan_jenjang_idx ON tbl_predikatlulusan (f_jenjang_id, f_batasipkbawah);

-- Secondary school types (SMA, SMK, MA ...).
CREATE TABLE tbl_jenissmu (
    f_jenissmu_id   serial PRIMARY KEY,
    f_kodejenissmu  varchar(10) NOT NULL,
    f_namajenis     varchar(50) NOT NULL,
    f_komputer      varchar(50),
    f_username      varchar(50),
    f_tanggalupdate timestamp DEFAULT now()
);

-- The national school types every installation starts with, under the keys the school list
-- refers to.
INSERT INTO tbl_jenissmu (f_jenissmu_id, f_kodejenissmu, f_namajenis) VALUES
    (1, 'SMA', 'SEKOLAH MENENGAH ATAS'),
    (2, 'SMK', 'SEKOLAH MENENGAH KEJURUAN'),
    (3, 'MA', 'MADRASAH ALIYAH');
ALTER SEQUENCE tbl_jenissmu_f_jenissmu_id_seq RESTART WITH 4;

-- Majors of one school type; a major stays with its type.
CREATE TABLE tbl_jurusansmu (
    f_jurusansmu_id serial PRIMARY KEY,
    f_kodejurusan   varchar(10) NOT NULL,
    f_namajurusan   varchar(50) NOT NULL,
    f_jenissmu_id   integer NOT NULL REFERENCES tbl_jenissmu (f_jenissmu_id),
    f_komputer      varchar(50),
    f_username      varchar(50),
    f_tanggalupdate timestamp DEFAULT now()
);
CREATE INDEX tbl_jurusansmu_jenis_idx ON tbl_jurusansmu (f_jenissmu_id, f_kodejurusan);

-- A school's type is one of the school types; a type still used cannot be deleted.
ALTER TABLE tbl_smu
    ADD CONSTRAINT tbl_smu_jenissmu_fk FOREIGN KEY (f_jenissmu_id) REFERENCES tbl_jenissmu (f_jenissmu_id);
CREATE INDEX tbl_smu_jenissmu_idx ON tbl_smu (f_jenissmu_id);

-- Each school with its regency's name and its province (a school belongs to a province
-- through its regency).
CREATE VIEW v_smu AS
SELECT s.*, k.f_kodekabupaten, k.f_namakabupaten, k.f_propinsi_id
FROM tbl_smu s
JOIN tbl_kabupaten k ON k.f_kabupaten_id = s.f_kabupaten_id;
