-- Attendance of the meetings and the report tables of the teaching recaps.

-- The schedule's planned meetings are kept with its grade weights; made here only when the
-- grades schema has not made them (same key and column).
CREATE TABLE IF NOT EXISTS tbl_bobotnilai (
    f_jadwal_id       bigint PRIMARY KEY REFERENCES tbl_jadwal ON DELETE CASCADE,
    f_jumlahkehadiran smallint NOT NULL DEFAULT 14 CHECK (f_jumlahkehadiran >= 0)
);

-- Student presence per meeting (0 hadir, 1 izin, 2 sakit, 3 mangkir), made with the KRS table;
-- kept here for a KRS table built without them.
DO $$
BEGIN
    FOR n IN 1..20 LOOP
        EXECUTE format('ALTER TABLE tbl_krs ADD COLUMN IF NOT EXISTS f_presensipertemuan_%s smallint '
                       'CHECK (f_presensipertemuan_%s BETWEEN 0 AND 3)', n, n);
    END LOOP;
END $$;

-- A faculty's teaching load as last built; the builder replaces a faculty's rows as a whole.
CREATE TABLE rpt_skepdosen (
    f_skepdosen_id    bigserial PRIMARY KEY,
    f_fakultas_id     integer NOT NULL,
    f_thakad          varchar(9) NOT NULL,
    f_semester        smallint NOT NULL,
    f_perkuliahan     smallint NOT NULL,
    f_dosen_id        integer NOT NULL,
    f_nip             varchar(30) NOT NULL DEFAULT '',
    f_namadosen       varchar(100) NOT NULL DEFAULT '',
    f_urutandosen     smallint NOT NULL DEFAULT 1,
    f_jadwal_id       bigint NOT NULL,
    f_progdi_id       integer NOT NULL,
    f_namaprogdi      varchar(150) NOT NULL DEFAULT '',
    f_kodemk          varchar(20) NOT NULL DEFAULT '',
    f_namamk          varchar(150) NOT NULL DEFAULT '',
    f_sks             smallint NOT NULL DEFAULT 0,
    f_kurikulum       smallint NOT NULL DEFAULT 0,
    f_kelas           varchar(20) NOT NULL DEFAULT '',
    f_jadwalpertemuan text NOT NULL DEFAULT '',
    f_peserta         integer NOT NULL DEFAULT 0,
    f_totalsks        integer NOT NULL DEFAULT 0,
    f_tanggalupdate   timestamp NOT NULL DEFAULT now()
);
CREATE INDEX rpt_skepdosen_fakultas_idx ON rpt_skepdosen (f_fakultas_id);

-- Students of the last five cohorts who still have to pass each course, per user who asked.
CREATE TABLE rpt_jadwalbelumdiambil (
    f_userid        varchar(20) NOT NULL,
    f_matakuliah_id bigint NOT NULL,
    f_kodemk        varchar(20) NOT NULL DEFAULT '',
    f_namamk        varchar(150) NOT NULL DEFAULT '',
    f_semester      smallint NOT NULL DEFAULT 0,
    f_sks           smallint NOT NULL DEFAULT 0,
    f_angkatan_1    integer NOT NULL DEFAULT 0,
    f_angkatan_2    integer NOT NULL DEFAULT 0,
    f_angkatan_3    integer NOT NULL DEFAULT 0,
    f_angkatan_4    integer NOT NULL DEFAULT 0,
    f_angkatan_5    integer NOT NULL DEFAULT 0,
    f_tanggalupdate timestamp NOT NULL DEFAULT now(),
    PRIMARY KEY (f_userid, f_matakuliah_id)
);
