-- Competence-based curriculum: the graduate competences and study materials of a programme,
-- the competence elements A to E ticked per competence, and the materials that belong to each
-- competence.

-- The kinds of row, kept in k_tbkod under a category of our own ('KB'; the national lists have
-- none for this). The study materials are rows of their own kind.
INSERT INTO k_tbkod (kdapltbkod, kdkodtbkod, nmkodtbkod) VALUES
    ('KB', '01', 'Kompetensi Utama'),
    ('KB', '02', 'Kompetensi Pendukung'),
    ('KB', '03', 'Kompetensi Lainnya'),
    ('KB', '04', 'Bahan Kajian')
ON CONFLICT (kdapltbkod, kdkodtbkod) DO NOTHING;

-- The kind code of the study materials; every other kind is a competence.
CREATE OR REPLACE FUNCTION fn_kodebahankajian() RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT '04'::text $$;

CREATE VIEW v_jeniskbk AS
SELECT kdkodtbkod, nmkodtbkod FROM k_tbkod WHERE kdapltbkod = 'KB';

-- One competence or study material. The order number is the one proposed when the row was
-- added and never changes: printed curriculum documents cite it. Element ticks: 'Y' or ''.
CREATE TABLE tbl_kbk (
    f_kbk_id           serial PRIMARY KEY,
    f_progdi_id        integer NOT NULL REFERENCES tbl_progdi,
    f_kategorikbk      varchar(2) GENERATED ALWAYS AS ('KB') STORED,
    f_kodekbk          varchar(10) NOT NULL,
    f_nomorurut        varchar(5) NOT NULL CHECK (f_nomorurut ~ '^[0-9]{2,5}$'),
    f_keterangan       text NOT NULL CHECK (btrim(f_keterangan) <> ''),
    f_matriks_elemen_1 varchar(1) NOT NULL DEFAULT '',
    f_matriks_elemen_2 varchar(1) NOT NULL DEFAULT '',
    f_matriks_elemen_3 varchar(1) NOT NULL DEFAULT '',
    f_matriks_elemen_4 varchar(1) NOT NULL DEFAULT '',
    f_matriks_elemen_5 varchar(1) NOT NULL DEFAULT '',
    CONSTRAINT tbl_kbk_nomor_key UNIQUE (f_progdi_id, f_kodekbk, f_nomorurut),
    CONSTRAINT tbl_kbk_jenis_fk FOREIGN KEY (f_kategorikbk, f_kodekbk) REFERENCES k_tbkod (kdapltbkod, kdkodtbkod)
);

-- Which study materials belong to a competence; a link goes with either row.
CREATE TABLE tbl_kbkbahankajian (
    f_kbk_id     integer NOT NULL REFERENCES tbl_kbk ON DELETE CASCADE,
    f_kbk_kajian integer NOT NULL REFERENCES tbl_kbk ON DELETE CASCADE,
    PRIMARY KEY (f_kbk_id, f_kbk_kajian),
    CHECK (f_kbk_id <> f_kbk_kajian)
);
CREATE INDEX tbl_kbkbahankajian_kajian_idx ON tbl_kbkbahankajian (f_kbk_kajian);

-- Every row with its kind's name.
CREATE VIEW v_kbklulusan AS
SELECT k.*, j.nmkodtbkod AS f_kelompok
FROM tbl_kbk k
JOIN v_jeniskbk j ON j.kdkodtbkod = k.f_kodekbk;

-- The competences (every kind but the study materials), for both matrices.
CREATE VIEW v_kbkmatrikselemen AS
SELECT * FROM v_kbklulusan WHERE f_kodekbk <> fn_kodebahankajian();

CREATE VIEW v_kbkmatrikskajian AS
SELECT * FROM v_kbklulusan WHERE f_kodekbk <> fn_kodebahankajian();

-- The study materials of a programme; f_kbk_id is the material's id.
CREATE VIEW v_kbkmatrikskajian_e AS
SELECT * FROM v_kbklulusan WHERE f_kodekbk = fn_kodebahankajian();
