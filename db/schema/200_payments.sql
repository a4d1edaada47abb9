-- Payment split staging, the reductions given per student and period, and the tables the
-- split and reduction screens read before their owners land.

-- The parts of one paid line as the split dialog builds them, in grid order (f_split_id);
-- fn_prosespembayaransplit turns them into ledger lines and removes them.
CREATE TABLE temp_tbl_keuangan_split (
    f_split_id     bigserial PRIMARY KEY,
    f_keuangan_id  integer NOT NULL REFERENCES tbl_keuangan ON DELETE CASCADE,
    f_tahap        smallint NOT NULL CHECK (f_tahap BETWEEN 0 AND 16),
    -- whole rupiah, refused rather than rounded when a fraction comes in
    f_nilaisaldo   numeric NOT NULL CHECK (f_nilaisaldo > 0 AND f_nilaisaldo = trunc(f_nilaisaldo)
                                           AND f_nilaisaldo < 1e15),
    f_thakad       varchar(9) NOT NULL CHECK (fn_thakadsah(f_thakad)),
    f_semester     smallint NOT NULL CHECK (f_semester BETWEEN 1 AND 3),
    f_perkuliahan  smallint NOT NULL CHECK (f_perkuliahan BETWEEN 1 AND 3)
);
CREATE INDEX temp_tbl_keuangan_split_keuangan_idx ON temp_tbl_keuangan_split (f_keuangan_id, f_split_id);

-- A reduction of one student's tuition in one regular period: the type given and what it took
-- off the open tuition lines.
CREATE TABLE tbl_reduksimhs (
    f_reduksimhs_id  serial PRIMARY KEY,
    f_mahasiswa_id   integer NOT NULL REFERENCES tbl_mahasiswa,
    f_thakad         varchar(9) NOT NULL CHECK (fn_thakadsah(f_thakad)),
    f_semester       smallint NOT NULL CHECK (f_semester BETWEEN 1 AND 3),
    f_perkuliahan    smallint NOT NULL DEFAULT 1 CHECK (f_perkuliahan = 1),
    f_reduksi_id     integer NOT NULL REFERENCES tbl_reduksi CHECK (f_reduksi_id > 0),
    f_jumlah         d_rupiah NOT NULL DEFAULT 0,
    f_username       varchar(50) NOT NULL DEFAULT '',
    f_komputer       varchar(50) NOT NULL DEFAULT '',
    f_tanggalupdate  timestamp NOT NULL DEFAULT now(),
    UNIQUE (f_mahasiswa_id, f_thakad, f_semester, f_perkuliahan)
);

-- What a reduction took from each line, so that removing it gives back exactly that. A bill
-- deleted while open takes its share with it: there is nothing left to give back to.
CREATE TABLE tbl_reduksimhs_keuangan (
    f_reduksimhs_id integer NOT NULL REFERENCES tbl_reduksimhs ON DELETE CASCADE,
    f_keuangan_id   integer NOT NULL REFERENCES tbl_keuangan ON DELETE CASCADE,
    f_jumlah        d_rupiah NOT NULL CHECK (f_jumlah > 0),
    PRIMARY KEY (f_reduksimhs_id, f_keuangan_id)
);
CREATE INDEX tbl_reduksimhs_keuangan_keuangan_idx ON tbl_reduksimhs_keuangan (f_keuangan_id);

-- The UKT tariff per programme, cohort, class list and instalment (0 = the whole fee at once),
-- under the four payment plans. Owned by the tariff screens; made here when they have not landed.
CREATE TABLE IF NOT EXISTS tbl_tarifkeuangan (
    f_tarifkeuangan_id serial PRIMARY KEY,
    f_progdi_id        integer NOT NULL REFERENCES tbl_progdi,
    f_angkatan         integer NOT NULL CHECK (f_angkatan BETWEEN 1900 AND 2999),
    f_daftarkelas_id   integer NOT NULL REFERENCES tbl_daftarkelas,
    f_cicilanke        smallint NOT NULL CHECK (f_cicilanke BETWEEN 0 AND 16),
    f_tarif_1          d_rupiah NOT NULL DEFAULT 0,
    f_tarif_3          d_rupiah NOT NULL DEFAULT 0,
    f_tarif_6          d_rupiah NOT NULL DEFAULT 0,
    f_tarif_10         d_rupiah NOT NULL DEFAULT 0,
    UNIQUE (f_progdi_id, f_angkatan, f_daftarkelas_id, f_cicilanke)
);

-- The grade counts of the transcript summary the reductions screen shows (kept by the
-- transcript's summary refresh; made here when it has not landed).
ALTER TABLE tbl_mahasiswa
    ADD COLUMN IF NOT EXISTS "f_countA" integer NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS "f_countB" integer NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS "f_countC" integer NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS "f_countD" integer NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS "f_countE" integer NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS "f_countMK" integer NOT NULL DEFAULT 0;
