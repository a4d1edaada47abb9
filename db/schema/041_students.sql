-- The student record. The student-record screens write the columns from f_npm to
-- f_batasstudisemester in one statement; an empty value arrives as the text '0', so text
-- columns default to '' and coded columns to 0 (= nothing chosen). Lookup ids (city, school,
-- university, department, lecturer) are 0 until a lookup fills them. Other subsystems add
-- their own columns.

-- Admission paths; students carry the code.
CREATE TABLE tbl_jalurmasuk (
    f_kodejalur     varchar(10) PRIMARY KEY,
    f_namajalur     varchar(100) NOT NULL,
    f_komputer      varchar(50),
    f_username      varchar(50),
    f_tanggalupdate timestamp DEFAULT now()
);

CREATE TABLE tbl_mahasiswa (
    f_mahasiswa_id          serial PRIMARY KEY,
    f_npm                   varchar(20) NOT NULL UNIQUE,
    f_nama                  varchar(100) NOT NULL,
    f_progdi_id             integer NOT NULL DEFAULT 0 REFERENCES tbl_progdi,
    f_semestermasuk         smallint NOT NULL DEFAULT 0,
    f_angkatan              smallint NOT NULL DEFAULT 0,
    f_jalurmasuk            varchar(10) NOT NULL DEFAULT '0',
    f_kurikulum             smallint NOT NULL DEFAULT 0,
    f_waktukuliah           smallint NOT NULL DEFAULT 0,
    f_biayastudi            smallint NOT NULL DEFAULT 0,
    f_statuskerja           smallint NOT NULL DEFAULT 0,
    f_statusnikah           smallint NOT NULL DEFAULT 0,
    f_tempattinggal         smallint NOT NULL DEFAULT 0,
    f_kegiatanolahraga      smallint NOT NULL DEFAULT 0,
    f_kegiatankesenian      smallint NOT NULL DEFAULT 0,
    f_jeniskelamin          smallint NOT NULL DEFAULT 0,
    f_tanggallahir          date,
    f_kabupaten_id          integer NOT NULL DEFAULT 0,   -- city of birth
    f_warganegara           smallint NOT NULL DEFAULT 0,
    f_agama                 smallint NOT NULL DEFAULT 0,
    f_email                 varchar(100) NOT NULL DEFAULT '',
    f_noktp                 varchar(50) NOT NULL DEFAULT '',
    f_alamat                varchar(100) NOT NULL DEFAULT '',
    f_norumah               varchar(10) NOT NULL DEFAULT '',
    f_kodert                varchar(10) NOT NULL DEFAULT '',
    f_koderw                varchar(10) NOT NULL DEFAULT '',
    f_kodepos               varchar(10) NOT NULL DEFAULT '',
    f_kotamhs               integer NOT NULL DEFAULT 0,   -- city of residence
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
    f_nimasalpts            varchar(30) NOT NULL DEFAULT '',
    f_daftarkelas_id        integer NOT NULL DEFAULT 0,
    f_lokasikampus_id       integer NOT NULL DEFAULT 0,
    f_tanggalupdate         timestamp DEFAULT now(),
    f_komputer              varchar(50),
    f_username              varchar(50),
    f_jabatankantor         varchar(100) NOT NULL DEFAULT '',
    f_pekerjaanlain         varchar(100) NOT NULL DEFAULT '',
    f_namakantor            varchar(100) NOT NULL DEFAULT '',
    f_alamatkantor          text NOT NULL DEFAULT '',
    f_teleponkantor         varchar(30) NOT NULL DEFAULT '',
    f_faxkantor             varchar(30) NOT NULL DEFAULT '',
    f_dosenpembimbing_id_1  integer NOT NULL DEFAULT 0,   -- academic advisor
    f_dosenpembimbing_id_2  integer NOT NULL DEFAULT 0,   -- final-project supervisor
    f_nirm                  varchar(50) NOT NULL DEFAULT '',
    f_bebanstudi            smallint NOT NULL DEFAULT 0,
    f_batasstuditahun       smallint NOT NULL DEFAULT 0,
    f_batasstudisemester    smallint NOT NULL DEFAULT 0,
    -- Beside the record: academic status (0..7, 1 = active) and photo.
    f_statusaktif           smallint NOT NULL DEFAULT 1,
    f_foto                  bytea
);
CREATE INDEX tbl_mahasiswa_progdi_idx ON tbl_mahasiswa (f_progdi_id, f_daftarkelas_id);
CREATE INDEX tbl_mahasiswa_nama_idx ON tbl_mahasiswa (upper(f_nama));
