-- Tariffs of the older (non-UKT) fee rules: one row per programme, cohort and class list with
-- the eight amounts; and which of those amounts a bill type draws on by default.

CREATE TABLE tbl_tarifkeuanganlama (
    f_tarifkeuanganlama_id serial PRIMARY KEY,
    f_progdi_id            integer NOT NULL REFERENCES tbl_progdi,
    f_angkatan             integer NOT NULL CHECK (f_angkatan BETWEEN 1900 AND 2999),
    f_daftarkelas_id       integer NOT NULL REFERENCES tbl_daftarkelas,
    f_ukt                  d_rupiah NOT NULL DEFAULT 0,
    f_registrasi           d_rupiah NOT NULL DEFAULT 0,
    f_uksm                 d_rupiah NOT NULL DEFAULT 0,
    f_cuti                 d_rupiah NOT NULL DEFAULT 0,
    f_sks                  d_rupiah NOT NULL DEFAULT 0,
    f_spp                  d_rupiah NOT NULL DEFAULT 0,
    f_un                   d_rupiah NOT NULL DEFAULT 0,
    f_tarifsemesterpendek  d_rupiah NOT NULL DEFAULT 0,
    UNIQUE (f_progdi_id, f_daftarkelas_id, f_angkatan)
);

ALTER TABLE tbl_jeniskeuangan
    ADD COLUMN f_kolomtarif varchar(30) NOT NULL DEFAULT ''
        CHECK (f_kolomtarif IN ('', 'f_ukt', 'f_registrasi', 'f_uksm', 'f_cuti', 'f_sks', 'f_spp', 'f_un',
                                'f_tarifsemesterpendek'));
UPDATE tbl_jeniskeuangan SET f_kolomtarif = 'f_ukt' WHERE f_jeniskeuangan_id = 1;
UPDATE tbl_jeniskeuangan SET f_kolomtarif = 'f_sks' WHERE f_jeniskeuangan_id = 2;
UPDATE tbl_jeniskeuangan SET f_kolomtarif = 'f_cuti' WHERE f_jeniskeuangan_id = 4;
