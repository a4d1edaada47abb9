-- Grading-honorarium rates: per exam kind (1 mid-term, 2 final), programme and class list, the
-- rate per graded script by how many days after the exam the grades came in (day bands that
-- never overlap), and three supporting rates.

-- The superuser's, in public (made there by guard.sql, which refuses one of another role or
-- elsewhere): the band's exclusion constraint takes its operator classes, so whoever could drop
-- the extension would take the constraint with it.
CREATE EXTENSION IF NOT EXISTS btree_gist SCHEMA public;

CREATE TABLE IF NOT EXISTS tbl_tarifvakasi (
    f_tarifvakasi_id serial PRIMARY KEY,
    f_jenisujian     smallint NOT NULL CHECK (f_jenisujian IN (1, 2)),
    f_progdi_id      integer NOT NULL REFERENCES tbl_progdi,
    f_daftarkelas_id integer NOT NULL REFERENCES tbl_daftarkelas,
    f_batasawal      integer NOT NULL CHECK (f_batasawal >= 0),
    f_batasakhir     integer NOT NULL,
    f_tarifvakasi    d_rupiah NOT NULL DEFAULT 0,
    CONSTRAINT tbl_tarifvakasi_batas_check CHECK (f_batasawal <= f_batasakhir),
    CONSTRAINT tbl_tarifvakasi_band_excl EXCLUDE USING gist (
        f_jenisujian WITH =, f_progdi_id WITH =, f_daftarkelas_id WITH =,
        int4range(f_batasawal, f_batasakhir, '[]') WITH &&)
);

CREATE TABLE IF NOT EXISTS tbl_tarifvakasipenunjang (
    f_tarifvakasipenunjang_id serial PRIMARY KEY,
    f_jenisujian      smallint NOT NULL CHECK (f_jenisujian IN (1, 2)),
    f_progdi_id       integer NOT NULL REFERENCES tbl_progdi,
    f_daftarkelas_id  integer NOT NULL REFERENCES tbl_daftarkelas,
    f_tarifnaskah     d_rupiah NOT NULL DEFAULT 0,
    f_tarifpengawas   d_rupiah NOT NULL DEFAULT 0,
    f_tarifkehadiran  d_rupiah NOT NULL DEFAULT 0,
    UNIQUE (f_jenisujian, f_progdi_id, f_daftarkelas_id)
);
