-- The KRS bill lines of a period as the billing export reads them: prepared per student by
-- fn_export_krs_keuangan_mhs (the only writer), one row per open credit-based (UKV) line.
CREATE TABLE tbl_keuangankrs (
    f_keuangankrs_id      serial PRIMARY KEY,
    f_mahasiswa_id        integer NOT NULL REFERENCES tbl_mahasiswa ON DELETE CASCADE,
    f_keuangan_id         integer NOT NULL REFERENCES tbl_keuangan ON DELETE CASCADE,
    f_thakad              varchar(9) NOT NULL,
    f_semester            smallint NOT NULL,
    f_perkuliahan         smallint NOT NULL,
    f_tahap               smallint NOT NULL DEFAULT 0,
    f_kodejenispembayaran varchar(10) NOT NULL,
    f_jenispembayaran     varchar(100) NOT NULL,
    f_sks                 integer NOT NULL DEFAULT 0,
    f_saldo               d_rupiah NOT NULL,
    f_tanggalupdate       timestamp NOT NULL DEFAULT now(),
    UNIQUE (f_keuangan_id)
);
CREATE INDEX tbl_keuangankrs_periode_idx ON tbl_keuangankrs (f_thakad, f_semester, f_perkuliahan, f_mahasiswa_id);
