-- Lecturer evaluation (EDOM): each programme's questionnaire in three criteria groups, the
-- students' answers (written by the students' own front end), the work table of the per-class
-- print and the one period in which students answer.

CREATE TABLE tbl_edom_kelompok (
    f_kelompokedom_id smallint PRIMARY KEY,
    f_keterangan      varchar(100) NOT NULL
);
INSERT INTO tbl_edom_kelompok (f_kelompokedom_id, f_keterangan) VALUES
    (1, 'KOMPETENSI PEDAGOGIK'),
    (2, 'KOMPETENSI PROFESIONAL'),
    (3, 'KOMPETENSI KEPRIBADIAN DAN SOSIAL');

CREATE TABLE tbl_edom (
    f_edom_id         serial PRIMARY KEY,
    f_progdi_id       integer NOT NULL REFERENCES tbl_progdi,
    f_kelompokedom_id smallint NOT NULL REFERENCES tbl_edom_kelompok,
    f_nomorsoal       smallint NOT NULL CHECK (f_nomorsoal > 0),
    f_kriteria        varchar(500) NOT NULL CHECK (btrim(f_kriteria) <> ''),
    f_statusaktif     char(1) NOT NULL DEFAULT 'Y' CHECK (f_statusaktif IN ('Y', 'T')),
    UNIQUE (f_progdi_id, f_kelompokedom_id, f_nomorsoal)
);

-- One student's evaluation of one lecturer in the class he registered in; f_isi 1 once the
-- questionnaire is sent.
CREATE TABLE tbl_edom_mahasiswa (
    f_edommahasiswa_id bigserial PRIMARY KEY,
    f_jadwal_id        bigint NOT NULL REFERENCES tbl_jadwal ON DELETE CASCADE,
    f_dosen_id         integer NOT NULL REFERENCES tbl_pegawai,
    f_mahasiswa_id     integer NOT NULL REFERENCES tbl_mahasiswa,
    f_isi              smallint NOT NULL DEFAULT 0 CHECK (f_isi IN (0, 1)),
    f_komentar         text NOT NULL DEFAULT '',
    f_tanggalisi       timestamp DEFAULT now(),
    UNIQUE (f_jadwal_id, f_dosen_id, f_mahasiswa_id)
);
CREATE INDEX tbl_edom_mahasiswa_dosen_idx ON tbl_edom_mahasiswa (f_dosen_id);

-- The answers go with their header; an answered criterion cannot be deleted.
CREATE TABLE tbl_edom_jawaban (
    f_edommahasiswa_id bigint NOT NULL REFERENCES tbl_edom_mahasiswa ON DELETE CASCADE,
    f_edom_id          integer NOT NULL REFERENCES tbl_edom ON DELETE RESTRICT,
    f_nilai            smallint NOT NULL CHECK (f_nilai BETWEEN 1 AND 4),
    PRIMARY KEY (f_edommahasiswa_id, f_edom_id)
);
CREATE INDEX tbl_edom_jawaban_edom_idx ON tbl_edom_jawaban (f_edom_id);

-- The per-class print's rows, kept apart per workstation and user so two prints never mix.
CREATE TABLE rpt_edomevaluasi (
    f_progdi_id    integer NOT NULL,
    f_komputer     varchar(50) NOT NULL DEFAULT '',
    f_username     varchar(50) NOT NULL DEFAULT '',
    f_mahasiswa_id integer,
    f_nim          varchar(30),
    f_nama         varchar(150),
    f_a1 text, f_a2 text, f_a3 text, f_a4 text, f_a5 text, f_a6 text, f_a7 text,
    f_a8 text, f_a9 text, f_a10 text, f_a11 text, f_a12 text, f_a13 text, f_a14 text,
    f_b1 text, f_b2 text, f_b3 text, f_b4 text, f_b5 text, f_b6 text, f_b7 text, f_b8 text, f_b9 text, f_b10 text,
    f_c1 text, f_c2 text, f_c3 text, f_c4 text, f_c5 text, f_c6 text,
    f_rata         text
);
CREATE INDEX rpt_edomevaluasi_key_idx ON rpt_edomevaluasi (f_progdi_id, f_komputer, f_username);

-- The one period in which students answer; one row, seeded.
CREATE TABLE tbl_periodeaktifedom (
    f_periodeaktifedom_id smallint PRIMARY KEY DEFAULT 1 CHECK (f_periodeaktifedom_id = 1),
    f_thakad              varchar(9) NOT NULL CHECK (f_thakad ~ '^[0-9]{4}/[0-9]{4}$'),
    f_semester            smallint NOT NULL CHECK (f_semester BETWEEN 1 AND 3),
    f_perkuliahan         smallint NOT NULL CHECK (f_perkuliahan BETWEEN 1 AND 3)
);
INSERT INTO tbl_periodeaktifedom (f_thakad, f_semester, f_perkuliahan)
SELECT y || '/' || (y + 1), 1, 1
FROM (SELECT extract(year FROM current_date)::integer - CASE WHEN extract(month FROM current_date) < 8 THEN 1 ELSE 0 END AS y) s;
