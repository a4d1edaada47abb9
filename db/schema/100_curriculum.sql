-- The curriculum: course types, groups and compulsory/elective kinds, the full course record,
-- its specialisations and relations, and each programme's curriculum input window.

CREATE TABLE tbl_jenismatakuliah (
    f_jenismatakuliah_id serial PRIMARY KEY,
    f_kodejenismk        varchar(10) NOT NULL,
    f_namajenismk        varchar(100) NOT NULL,
    f_urutanjenismk      integer NOT NULL DEFAULT 0,
    f_komputer           varchar(50),
    f_username           varchar(50),
    f_tanggalupdate      timestamp DEFAULT now()
);

-- A course group is known by its code, which the course record stores.
CREATE TABLE tbl_kelompokmatakuliah (
    f_kelompokmatakuliah     varchar(10) PRIMARY KEY,
    f_namakelompokmatakuliah varchar(100) NOT NULL
);

CREATE TABLE tbl_matakuliahpilihan (
    f_matakuliahpilihan_id serial PRIMARY KEY,
    f_nama                 varchar(50) NOT NULL
);

-- The rest of the course record. Type, group and kind stay empty on courses entered before
-- they were known; the course editor always sets them.
ALTER TABLE tbl_matakuliah
    ADD COLUMN IF NOT EXISTS f_namamk_english       varchar(150) NOT NULL DEFAULT '',
    ADD COLUMN IF NOT EXISTS f_jenismatakuliah_id   integer,
    ADD COLUMN IF NOT EXISTS f_syaratskslulus       smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS f_nilailulus           varchar(2) NOT NULL DEFAULT '',
    ADD COLUMN IF NOT EXISTS f_semester             smallint,
    ADD COLUMN IF NOT EXISTS f_trimester            smallint,
    ADD COLUMN IF NOT EXISTS f_kelompokmatakuliah   varchar(10),
    ADD COLUMN IF NOT EXISTS f_statusaktif          smallint NOT NULL DEFAULT 1,
    ADD COLUMN IF NOT EXISTS f_syaratipk            numeric(4,2) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS f_maksnilaid           smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS f_userinput            varchar(50),
    ADD COLUMN IF NOT EXISTS f_tarifmatakuliah      d_rupiah NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS f_dosenpengampu        integer NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS f_matakuliahpilihan_id integer,
    ADD COLUMN IF NOT EXISTS f_abaikanpresensi      smallint NOT NULL DEFAULT 0,
    -- learning methods: 'Y' used, '' not
    ADD COLUMN IF NOT EXISTS f_kbk_ceramah          varchar(1) NOT NULL DEFAULT '',
    ADD COLUMN IF NOT EXISTS f_kbk_praktikum        varchar(1) NOT NULL DEFAULT '',
    ADD COLUMN IF NOT EXISTS f_kbk_grupdiskusi      varchar(1) NOT NULL DEFAULT '',
    ADD COLUMN IF NOT EXISTS f_kbk_roleplay         varchar(1) NOT NULL DEFAULT '',
    ADD COLUMN IF NOT EXISTS f_kbk_casestudy        varchar(1) NOT NULL DEFAULT '',
    ADD COLUMN IF NOT EXISTS f_kbk_discovery        varchar(1) NOT NULL DEFAULT '',
    ADD COLUMN IF NOT EXISTS f_kbk_selfdirected     varchar(1) NOT NULL DEFAULT '',
    ADD COLUMN IF NOT EXISTS f_kbk_cooperative      varchar(1) NOT NULL DEFAULT '',
    ADD COLUMN IF NOT EXISTS f_kbk_colaborative     varchar(1) NOT NULL DEFAULT '',
    ADD COLUMN IF NOT EXISTS f_kbk_contextual       varchar(1) NOT NULL DEFAULT '',
    ADD COLUMN IF NOT EXISTS f_kbk_projectbased     varchar(1) NOT NULL DEFAULT '',
    ADD COLUMN IF NOT EXISTS f_kbk_problembased     varchar(1) NOT NULL DEFAULT '',
    -- assessment methods: frequency and weight in percent
    ADD COLUMN IF NOT EXISTS f_kbk_ujitulis_value   numeric(4,1) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS f_kbk_ujitulis_bobot   numeric(4,1) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS f_kbk_makalah_value    numeric(4,1) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS f_kbk_makalah_bobot    numeric(4,1) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS f_kbk_model_value      numeric(4,1) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS f_kbk_model_bobot      numeric(4,1) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS f_kbk_presentasi_value numeric(4,1) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS f_kbk_presentasi_bobot numeric(4,1) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS f_kbk_simulasi_value   numeric(4,1) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS f_kbk_simulasi_bobot   numeric(4,1) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS f_kbk_lainnya_value    numeric(4,1) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS f_kbk_lainnya_bobot    numeric(4,1) NOT NULL DEFAULT 0;

ALTER TABLE tbl_matakuliah
    ADD CONSTRAINT tbl_matakuliah_kode_key UNIQUE (f_progdi_id, f_kurikulum, f_kodemk),
    ADD CONSTRAINT tbl_matakuliah_jenis_fk FOREIGN KEY (f_jenismatakuliah_id) REFERENCES tbl_jenismatakuliah,
    ADD CONSTRAINT tbl_matakuliah_kelompok_fk FOREIGN KEY (f_kelompokmatakuliah)
        REFERENCES tbl_kelompokmatakuliah ON UPDATE CASCADE,
    ADD CONSTRAINT tbl_matakuliah_pilihan_fk FOREIGN KEY (f_matakuliahpilihan_id) REFERENCES tbl_matakuliahpilihan,
    ADD CONSTRAINT tbl_matakuliah_sks_check CHECK (f_sks >= 0 AND f_syaratskslulus >= 0),
    ADD CONSTRAINT tbl_matakuliah_semester_check CHECK (f_semester >= 0 AND f_trimester >= 0),
    ADD CONSTRAINT tbl_matakuliah_nilailulus_check
        CHECK (f_nilailulus IN ('', 'A', 'A-', 'B+', 'B', 'B-', 'C+', 'C', 'D', 'E')),
    ADD CONSTRAINT tbl_matakuliah_flags_check CHECK (f_statusaktif IN (0, 1) AND f_abaikanpresensi IN (0, 1)),
    ADD CONSTRAINT tbl_matakuliah_syarat_check CHECK (f_syaratipk BETWEEN 0 AND 4 AND f_maksnilaid >= 0),
    ADD CONSTRAINT tbl_matakuliah_tarif_check CHECK (f_tarifmatakuliah >= 0),
    ADD CONSTRAINT tbl_matakuliah_dosen_check CHECK (f_dosenpengampu >= 0),
    ADD CONSTRAINT tbl_matakuliah_kbk_check CHECK (
        f_kbk_ujitulis_value BETWEEN 0 AND 100 AND f_kbk_ujitulis_bobot BETWEEN 0 AND 100 AND
        f_kbk_makalah_value BETWEEN 0 AND 100 AND f_kbk_makalah_bobot BETWEEN 0 AND 100 AND
        f_kbk_model_value BETWEEN 0 AND 100 AND f_kbk_model_bobot BETWEEN 0 AND 100 AND
        f_kbk_presentasi_value BETWEEN 0 AND 100 AND f_kbk_presentasi_bobot BETWEEN 0 AND 100 AND
        f_kbk_simulasi_value BETWEEN 0 AND 100 AND f_kbk_simulasi_bobot BETWEEN 0 AND 100 AND
        f_kbk_lainnya_value BETWEEN 0 AND 100 AND f_kbk_lainnya_bobot BETWEEN 0 AND 100);
CREATE INDEX tbl_matakuliah_jenis_idx ON tbl_matakuliah (f_jenismatakuliah_id);

-- The specialisations a course belongs to; a course without any is common to all.
CREATE TABLE tbl_matakuliahpeminatan (
    f_matakuliah_id integer NOT NULL REFERENCES tbl_matakuliah ON DELETE CASCADE,
    f_peminatan_id  integer NOT NULL REFERENCES tbl_peminatan ON DELETE CASCADE,
    PRIMARY KEY (f_matakuliah_id, f_peminatan_id)
);
CREATE INDEX tbl_matakuliahpeminatan_peminatan_idx ON tbl_matakuliahpeminatan (f_peminatan_id);

-- Prerequisites: a relation goes with either course.
CREATE TABLE tbl_matakuliahsyarat (
    f_matakuliahsyarat_id  serial PRIMARY KEY,
    f_matakuliah_id        integer NOT NULL REFERENCES tbl_matakuliah ON DELETE CASCADE,
    f_matakuliah_id_syarat integer NOT NULL REFERENCES tbl_matakuliah ON DELETE CASCADE,
    f_nilaisyarat          varchar(5) NOT NULL DEFAULT '',
    UNIQUE (f_matakuliah_id, f_matakuliah_id_syarat),
    CHECK (f_matakuliah_id <> f_matakuliah_id_syarat)
);
CREATE INDEX tbl_matakuliahsyarat_syarat_idx ON tbl_matakuliahsyarat (f_matakuliah_id_syarat);

-- Courses of the programmes identical to a joint course (programme 0).
CREATE TABLE tbl_matakuliahidentik (
    f_matakuliahidentik_id  serial PRIMARY KEY,
    f_matakuliah_id         integer NOT NULL REFERENCES tbl_matakuliah ON DELETE CASCADE,
    f_matakuliah_id_identik integer NOT NULL REFERENCES tbl_matakuliah ON DELETE CASCADE,
    UNIQUE (f_matakuliah_id, f_matakuliah_id_identik),
    CHECK (f_matakuliah_id <> f_matakuliah_id_identik)
);
CREATE INDEX tbl_matakuliahidentik_identik_idx ON tbl_matakuliahidentik (f_matakuliah_id_identik);

-- The days on which courses may be added to a programme; none: no adding.
CREATE TABLE tbl_batasinputkurikulum (
    f_progdi_id     integer PRIMARY KEY REFERENCES tbl_progdi ON DELETE CASCADE,
    f_batasawal     date NOT NULL,
    f_batasakhir    date NOT NULL,
    f_username      varchar(50),
    f_komputer      varchar(50),
    f_tanggalupdate timestamp DEFAULT now(),
    CHECK (f_batasawal <= f_batasakhir)
);

-- Each course with its type's code and name.
CREATE VIEW v_matakuliah AS
SELECT m.*, coalesce(j.f_kodejenismk, '') AS f_kodejenismk, coalesce(j.f_namajenismk, '') AS f_namajenismk
FROM tbl_matakuliah m
LEFT JOIN tbl_jenismatakuliah j ON j.f_jenismatakuliah_id = m.f_jenismatakuliah_id;
