-- Admissions: the current intake, the places where forms are sold, the applicants (one row
-- per sold form), their test subjects and scores, and the locked number counters.
--
-- The applicant screens write every column in one statement; an empty value arrives as the
-- text '0', so text columns default to '' and coded columns and lookup ids to 0 (= none).

-- The current intake: exactly one row, under a constant key. Every applicant screen reads it.
CREATE TABLE tbl_angkatanpmb (
    f_angkatanpmb_id  smallint PRIMARY KEY DEFAULT 1 CHECK (f_angkatanpmb_id = 1),
    f_angkatan        smallint NOT NULL CHECK (f_angkatan BETWEEN 1000 AND 9999),
    f_semester        smallint NOT NULL DEFAULT 1 CHECK (f_semester IN (1, 2)),
    f_jumlahgelombang smallint NOT NULL DEFAULT 0 CHECK (f_jumlahgelombang BETWEEN 0 AND 99)
);
INSERT INTO tbl_angkatanpmb (f_angkatanpmb_id, f_angkatan, f_semester, f_jumlahgelombang)
VALUES (1, extract(year FROM current_date)::smallint, 1, 0);

CREATE FUNCTION tg_angkatanpmb_tetap() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    RAISE EXCEPTION 'Periode PMB tidak boleh dihapus' USING HINT = 'ruvolinta:penolakan';
END $$;
CREATE TRIGGER tbl_angkatanpmb_tetap BEFORE DELETE ON tbl_angkatanpmb
    FOR EACH ROW EXECUTE FUNCTION tg_angkatanpmb_tetap();
CREATE TRIGGER tbl_angkatanpmb_tetap_truncate BEFORE TRUNCATE ON tbl_angkatanpmb
    FOR EACH STATEMENT EXECUTE FUNCTION tg_angkatanpmb_tetap();

-- Where application forms are sold.
CREATE TABLE tbl_lokasidaftarpmb (
    f_lokasidaftarpmb_id   serial PRIMARY KEY,
    f_kodelokasidaftarpmb  varchar(10) NOT NULL UNIQUE,
    f_namalokasidaftarpmb  varchar(100) NOT NULL,
    f_komputer             varchar(50),
    f_username             varchar(50),
    f_tanggalupdate        timestamp DEFAULT now()
);

-- The curriculum year new students of a programme follow; NULL: the entry dialog proposes
-- the current year.
ALTER TABLE tbl_progdi ADD COLUMN IF NOT EXISTS f_kurikulumaktif smallint
    CHECK (f_kurikulumaktif BETWEEN 1900 AND 2999);

-- Number counters, read FOR UPDATE so two workstations never draw the same number:
-- f_jenis 'FORMULIR' keyed by intake year (form numbers); re-registration keys its own.
CREATE TABLE tbl_nomorurut (
    f_jenis varchar(20) NOT NULL,
    f_kunci varchar(20) NOT NULL,
    f_nomor integer NOT NULL DEFAULT 0 CHECK (f_nomor >= 0),
    PRIMARY KEY (f_jenis, f_kunci)
);

CREATE TABLE tbl_camaru (
    f_camaru_id             bigserial PRIMARY KEY,
    f_nomorformulir         varchar(20) NOT NULL CHECK (btrim(f_nomorformulir) <> ''),
    f_nama                  varchar(100) NOT NULL CHECK (btrim(f_nama) <> ''),
    f_progdi_id             integer NOT NULL REFERENCES tbl_progdi,
    f_semestermasuk         smallint NOT NULL DEFAULT 0 CHECK (f_semestermasuk BETWEEN 0 AND 2),
    f_angkatan              smallint NOT NULL CHECK (f_angkatan BETWEEN 1000 AND 9999),
    f_jalurmasuk            varchar(10) NOT NULL DEFAULT '0',
    f_kurikulum             smallint NOT NULL DEFAULT 0,
    f_waktukuliah           smallint NOT NULL DEFAULT 0,
    f_lokasidaftar_id       integer NOT NULL DEFAULT 0,
    f_biayastudi            smallint NOT NULL DEFAULT 0,
    f_statuskerja           smallint NOT NULL DEFAULT 0,
    f_statusnikah           smallint NOT NULL DEFAULT 0,
    f_gelombang             smallint NOT NULL DEFAULT 0 CHECK (f_gelombang >= 0),
    f_tempattinggal         smallint NOT NULL DEFAULT 0,
    f_kegiatanolahraga      smallint NOT NULL DEFAULT 0,
    f_kegiatankesenian      smallint NOT NULL DEFAULT 0,
    f_jeniskelamin          smallint NOT NULL DEFAULT 0,
    f_tanggallahir          date,
    f_kabupaten_id          integer NOT NULL DEFAULT 0,   -- city of birth
    f_warganegara           smallint NOT NULL DEFAULT 0,
    f_agama                 smallint NOT NULL DEFAULT 0,
    f_tglbeliformulir       date,
    f_hargabeli             d_rupiah NOT NULL DEFAULT 0,
    f_email                 varchar(100) NOT NULL DEFAULT '',
    f_noktp                 varchar(50) NOT NULL DEFAULT '',
    f_alamat                varchar(100) NOT NULL DEFAULT '',
    f_norumah               varchar(10) NOT NULL DEFAULT '',
    f_kodert                varchar(10) NOT NULL DEFAULT '',
    f_koderw                varchar(10) NOT NULL DEFAULT '',
    f_kodepos               varchar(10) NOT NULL DEFAULT '',
    f_kotacamaru            integer NOT NULL DEFAULT 0,   -- city of residence
    f_telepon               varchar(30) NOT NULL DEFAULT '',
    f_hp                    varchar(30) NOT NULL DEFAULT '',
    f_namaayah              varchar(100) NOT NULL DEFAULT '',
    f_pekerjaanayah         smallint NOT NULL DEFAULT 0,
    f_keadaanayah           smallint NOT NULL DEFAULT 0,
    f_pendidikanayah        smallint NOT NULL DEFAULT 0,
    f_namaibu               varchar(100) NOT NULL DEFAULT '',
    f_pekerjaanibu          smallint NOT NULL DEFAULT 0,
    f_keadaanibu            smallint NOT NULL DEFAULT 0,
    f_pendidikanibu         smallint NOT NULL DEFAULT 0,
    f_kotaorangtua          integer NOT NULL DEFAULT 0,   -- parents' city
    f_alamatortu            varchar(100) NOT NULL DEFAULT '',
    f_norumahortu           varchar(10) NOT NULL DEFAULT '',
    f_kodertortu            varchar(10) NOT NULL DEFAULT '',
    f_koderwortu            varchar(10) NOT NULL DEFAULT '',
    f_kodeposortu           varchar(10) NOT NULL DEFAULT '',
    f_teleponortu           varchar(30) NOT NULL DEFAULT '',
    f_emailortu             varchar(100) NOT NULL DEFAULT '',
    f_smu_id                integer NOT NULL DEFAULT 0,
    f_jurusansmu_id         integer NOT NULL DEFAULT 0,
    f_thnlulussmu           smallint NOT NULL DEFAULT 0,
    f_nemsmu                varchar(10) NOT NULL DEFAULT '',
    f_pelajarannemsmu       smallint NOT NULL DEFAULT 0,
    f_jumlahsttb            varchar(10) NOT NULL DEFAULT '',
    f_pelajaransttbsmu      smallint NOT NULL DEFAULT 0,
    f_noijasahsmu           varchar(50) NOT NULL DEFAULT '',
    f_tglijasahsmu          date,
    f_statusterdaftarpts    smallint NOT NULL DEFAULT 0,
    f_tahunmasukpts         smallint NOT NULL DEFAULT 0,
    f_nomorijasahpts        varchar(50) NOT NULL DEFAULT '',
    f_asalpts_id            integer NOT NULL DEFAULT 0,
    f_jurusanasalpts_id     integer NOT NULL DEFAULT 0,
    f_jurusanasalpts        varchar(100) NOT NULL DEFAULT '',
    f_nimasalpts            varchar(30) NOT NULL DEFAULT '',
    f_userinput             varchar(50) NOT NULL DEFAULT '',
    f_komputer              varchar(50),
    f_username              varchar(50),
    f_tanggalupdate         timestamp DEFAULT now(),
    f_statusterima          smallint NOT NULL DEFAULT 0 CHECK (f_statusterima IN (0, 1)),
    f_daftarkelas_id        integer NOT NULL DEFAULT 0,
    f_lokasikampus_id       integer NOT NULL DEFAULT 0,
    f_jabatankantor         varchar(100) NOT NULL DEFAULT '',
    f_pekerjaanlain         varchar(100) NOT NULL DEFAULT '',
    f_namakantor            varchar(100) NOT NULL DEFAULT '',
    f_alamatkantor          text NOT NULL DEFAULT '',
    f_teleponkantor         varchar(30) NOT NULL DEFAULT '',
    f_faxkantor             varchar(30) NOT NULL DEFAULT '',
    f_relasiruvo            smallint NOT NULL DEFAULT 0 REFERENCES k_statushubunganruvo,
    f_pilihancarabayar      smallint NOT NULL DEFAULT 1 REFERENCES k_pilihancarabayarcamaru,
    f_reduksi_id            integer NOT NULL DEFAULT 0 REFERENCES tbl_reduksi,
    -- Set by the test-card dialog: 1 exempt from the test, 2 takes it (room and date), 0 not yet.
    f_jalurbebas            smallint NOT NULL DEFAULT 0 CHECK (f_jalurbebas IN (0, 1, 2)),
    f_ruangujian            integer REFERENCES tbl_ruang,
    f_tgltest               date,
    -- The test number: the form number (insert trigger); also the bank payment number.
    f_nomorujian            varchar(20) NOT NULL UNIQUE,
    -- The NIM given at re-registration; NULL until then (reports count f_npm is not null).
    f_npm                   varchar(20) UNIQUE CHECK (btrim(f_npm) <> ''),
    f_tgldaftarulang        date,
    f_statuslunasformulir   smallint NOT NULL DEFAULT 0 CHECK (f_statuslunasformulir IN (0, 1)),
    f_tanggallunasformulir  date,
    -- Written by the applicants' own front end (enciphered there); this client never writes it.
    f_password              varchar(100),
    f_fotocamaru            bytea,
    CONSTRAINT tbl_camaru_formulir_key UNIQUE (f_angkatan, f_nomorformulir)
);
CREATE INDEX tbl_camaru_daftar_idx ON tbl_camaru (f_angkatan, f_daftarkelas_id, f_progdi_id);
CREATE INDEX tbl_camaru_nama_idx ON tbl_camaru (upper(f_nama));

-- The test number is the form number, given once at the insert.
CREATE FUNCTION tg_camaru_nomorujian() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    NEW.f_nomorujian := NEW.f_nomorformulir;
    RETURN NEW;
END $$;
CREATE TRIGGER tbl_camaru_nomorujian BEFORE INSERT ON tbl_camaru
    FOR EACH ROW EXECUTE FUNCTION tg_camaru_nomorujian();

-- A re-registered applicant is a student: the row stays, and so does its acceptance. A change
-- of the acceptance is refused aloud rather than silently undone, so whoever tries it learns
-- that nothing was written.
CREATE FUNCTION tg_camaru_beku() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF TG_OP = 'DELETE' THEN
        IF OLD.f_npm IS NOT NULL THEN
            RAISE EXCEPTION 'MAHASISWA SUDAH DITERIMA, DATA TIDAK BOLEH DIHAPUS'
                USING ERRCODE = 'integrity_constraint_violation', HINT = 'ruvolinta:penolakan';
        END IF;
        RETURN OLD;
    END IF;
    IF OLD.f_npm IS NOT NULL AND NEW.f_statusterima IS DISTINCT FROM OLD.f_statusterima THEN
        RAISE EXCEPTION 'CALON MAHASISWA SUDAH MENJADI MAHASISWA DENGAN NIM %, STATUS PENERIMAAN TIDAK BOLEH DIUBAH',
            OLD.f_npm
            USING ERRCODE = 'integrity_constraint_violation', HINT = 'ruvolinta:penolakan';
    END IF;
    RETURN NEW;
END $$;
CREATE TRIGGER tbl_camaru_beku BEFORE UPDATE OR DELETE ON tbl_camaru
    FOR EACH ROW EXECUTE FUNCTION tg_camaru_beku();

-- An applicant's bills belong to the applicant.
ALTER TABLE tbl_keuangan ADD CONSTRAINT tbl_keuangan_camaru_fkey
    FOREIGN KEY (f_camaru_id) REFERENCES tbl_camaru;
CREATE INDEX IF NOT EXISTS tbl_keuangan_camaru_idx ON tbl_keuangan (f_camaru_id) WHERE f_camaru_id IS NOT NULL;

-- Admission test subjects; only active ones are scored and listed.
CREATE TABLE tbl_materiujiancamaru (
    f_materiujiancamaru_id serial PRIMARY KEY,
    f_namamateriujian      varchar(100) NOT NULL CHECK (btrim(f_namamateriujian) <> ''),
    f_aktif                smallint NOT NULL DEFAULT 1 CHECK (f_aktif IN (0, 1)),
    f_komputer             varchar(50),
    f_username             varchar(50),
    f_tanggalupdate        timestamp DEFAULT now()
);

CREATE VIEW v_materiujiancamaru AS
    SELECT f_materiujiancamaru_id, f_namamateriujian
    FROM tbl_materiujiancamaru
    WHERE f_aktif = 1;

-- One score per applicant and subject; it goes with the applicant.
CREATE TABLE tbl_nilaiujiancamaru (
    f_nilaiujiancamaru_id  serial PRIMARY KEY,
    f_camaru_id            bigint NOT NULL REFERENCES tbl_camaru ON DELETE CASCADE,
    f_materiujiancamaru_id integer NOT NULL REFERENCES tbl_materiujiancamaru,
    f_nilai                numeric(5, 2) NOT NULL CHECK (f_nilai BETWEEN 0 AND 100),
    f_komputer             varchar(50),
    f_username             varchar(50),
    f_tanggalupdate        timestamp DEFAULT now(),
    UNIQUE (f_camaru_id, f_materiujiancamaru_id)
);
