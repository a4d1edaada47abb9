-- Exam slots: one per class schedule and exam kind (1 UTS, 2 UAS), its exam rooms with the
-- seat ranges given out by the seat allocation, and the windows in which exam cards may be
-- printed. A joint member schedule has no slot of its own: its students sit its host's exam.

CREATE TABLE tbl_jadwalujian (
    f_jadwalujian_id      bigserial PRIMARY KEY,
    f_jadwal_id           bigint NOT NULL REFERENCES tbl_jadwal ON DELETE CASCADE,
    f_jenisujian_id       smallint NOT NULL CHECK (f_jenisujian_id BETWEEN 1 AND 2),
    f_tglujian            date NOT NULL,
    -- Start after end is accepted: the office may still be typing a later correction.
    f_jammulai            time NOT NULL,
    f_jamselesai          time NOT NULL,
    -- Whole days: the grading honorarium subtracts these from the exam date.
    f_tglinputnilai       date,
    f_tglserahnilai       date,
    f_naskah              smallint NOT NULL DEFAULT 0 CHECK (f_naskah IN (0, 1)),
    f_pengawas            smallint NOT NULL DEFAULT 0 CHECK (f_pengawas IN (0, 1)),
    f_hadir               smallint NOT NULL DEFAULT 0 CHECK (f_hadir IN (0, 1)),
    f_tglcetaktandaterima timestamp,
    f_username            varchar(50),
    f_komputer            varchar(50),
    f_tanggalupdate       timestamp DEFAULT now(),
    UNIQUE (f_jadwal_id, f_jenisujian_id)
);
CREATE INDEX tbl_jadwalujian_tanggal_idx ON tbl_jadwalujian (f_tglujian);

-- The rooms of a slot. The seat columns stay empty until the seat allocation fills them:
-- participants awal..akhir (1-based, by NIM and name) sit here from seat f_nomulaiduduk on.
CREATE TABLE tbl_jadwalujianruang (
    f_jadwalujianruang_id bigserial PRIMARY KEY,
    f_jadwalujian_id      bigint NOT NULL REFERENCES tbl_jadwalujian ON DELETE CASCADE,
    f_ruang_id            integer NOT NULL REFERENCES tbl_ruang,
    f_nodudukawal         integer,
    f_nodudukakhir        integer,
    f_nomulaiduduk        integer,
    f_totalpeserta        integer CHECK (f_totalpeserta >= 0),
    UNIQUE (f_jadwalujian_id, f_ruang_id)
);
CREATE INDEX tbl_jadwalujianruang_ruang_idx ON tbl_jadwalujianruang (f_ruang_id);

-- The window in which exam cards of a period, exam kind and programme may be printed.
CREATE TABLE tbl_periodecetakkpu (
    f_periodecetakkpu_id bigserial PRIMARY KEY,
    f_thakad             varchar(9) NOT NULL CHECK (f_thakad ~ '^[0-9]{4}/[0-9]{4}$'),
    f_semester           smallint NOT NULL CHECK (f_semester > 0),
    f_perkuliahan        smallint NOT NULL CHECK (f_perkuliahan BETWEEN 1 AND 3),
    f_jenisujian         smallint NOT NULL CHECK (f_jenisujian BETWEEN 1 AND 2),
    f_progdi_id          integer NOT NULL REFERENCES tbl_progdi,
    f_tanggalmulaicetak  date NOT NULL,
    f_tanggaltutupcetak  date NOT NULL,
    f_username           varchar(50),
    f_komputer           varchar(50),
    f_tanggalupdate      timestamp DEFAULT now(),
    UNIQUE (f_thakad, f_semester, f_perkuliahan, f_jenisujian, f_progdi_id),
    CHECK (f_tanggalmulaicetak <= f_tanggaltutupcetak)
);
