-- Tracer study: the questionnaire alumni answer on the alumni front end (which shares this
-- database), its setting, the alumni's accounts and their answers.

-- Kinds of question; fixed by the alumni front end, which lays a question out by its kind.
CREATE TABLE tbl_tracerstudy_jenispertanyaan (
    f_id    integer PRIMARY KEY,
    f_nama  varchar(100) NOT NULL
);

-- One question. Its number orders the questionnaire; neighbours swap numbers in one
-- statement, so the uniqueness is checked at the end of it.
CREATE TABLE tbl_tracerstudy (
    f_tracerstudy_id   bigserial PRIMARY KEY,
    f_nomor            integer NOT NULL CHECK (f_nomor > 0),
    f_pertanyaan       text NOT NULL CHECK (btrim(f_pertanyaan) <> ''),
    f_jenispertanyaan  integer NOT NULL REFERENCES tbl_tracerstudy_jenispertanyaan,
    f_statusaktif      boolean NOT NULL DEFAULT true,
    CONSTRAINT tbl_tracerstudy_nomor_key UNIQUE (f_nomor) DEFERRABLE INITIALLY IMMEDIATE
);

-- One answer choice of a question; goes with its question.
CREATE TABLE tbl_tracerstudy_answer (
    f_tracerstudyanswer_id  bigserial PRIMARY KEY,
    f_tracerstudy_id        bigint NOT NULL REFERENCES tbl_tracerstudy ON DELETE CASCADE,
    f_jawaban               text NOT NULL CHECK (btrim(f_jawaban) <> ''),
    f_nomorurut             integer NOT NULL CHECK (f_nomorurut > 0),
    UNIQUE (f_tracerstudy_id, f_nomorurut),
    -- the target of the answers' key: a chosen choice belongs to the answered question
    UNIQUE (f_tracerstudyanswer_id, f_tracerstudy_id)
);

-- Settings by code; row 10: the lowest graduation year that may take part (f_value) and the
-- welcome text the alumni front end shows (f_keterangan).
CREATE TABLE tbl_tracerstudy_setting (
    f_kode        integer PRIMARY KEY,
    f_value       text NOT NULL DEFAULT '',
    f_keterangan  text NOT NULL DEFAULT ''
);

-- One alumnus' account and the profile he gives on the front end, keyed by the student.
-- The password is kept reversibly enciphered (encr): staff hand it over to the alumnus.
CREATE TABLE tbl_tracerstudy_responden (
    f_mahasiswa_id               integer PRIMARY KEY REFERENCES tbl_mahasiswa ON DELETE CASCADE,
    f_npm                        varchar(20) NOT NULL UNIQUE,
    f_nama                       varchar(100) NOT NULL,
    f_password                   text NOT NULL DEFAULT '',
    f_accountaktif               smallint NOT NULL DEFAULT 1 CHECK (f_accountaktif IN (0, 1)),
    f_progdi_id                  integer NOT NULL REFERENCES tbl_progdi,
    f_angkatan                   smallint NOT NULL DEFAULT 0,
    f_tgllulus                   date,
    f_tanggallahir               date,
    f_alamat                     varchar(200) NOT NULL DEFAULT '',
    f_hp                         varchar(30) NOT NULL DEFAULT '',
    f_email                      varchar(100) NOT NULL DEFAULT '',
    f_ipk                        numeric(3,2) CHECK (f_ipk BETWEEN 0 AND 4),
    f_statuslengkap              boolean NOT NULL DEFAULT false,
    f_tanggalentri               timestamp,
    f_namakantor                 varchar(200) NOT NULL DEFAULT '',
    f_alamatkantor               text NOT NULL DEFAULT '',
    f_emailkantor                varchar(100) NOT NULL DEFAULT '',
    f_teleponkantor              varchar(30) NOT NULL DEFAULT '',
    f_namapertama_perusahaan     varchar(200) NOT NULL DEFAULT '',
    f_alamatperusahaan_pertama   text NOT NULL DEFAULT '',
    f_posisipertama_perusahaan   varchar(100) NOT NULL DEFAULT '',
    f_bulanpertama_kerja         varchar(20) NOT NULL DEFAULT '',
    f_tahunpertama_kerja         varchar(4) NOT NULL DEFAULT '',
    -- a completed questionnaire has its completion time
    CHECK (NOT f_statuslengkap OR f_tanggalentri IS NOT NULL)
);
CREATE INDEX tbl_tracerstudy_responden_progdi_idx ON tbl_tracerstudy_responden (f_progdi_id, f_angkatan);

-- One answer of one alumnus: the chosen choice (none for a question answered by text alone)
-- and the free text given with it. Goes with its alumnus; keeps its question and choice.
CREATE TABLE tbl_tracerstudy_responden_answer (
    f_tracerstudyresponden_answer_id  bigserial PRIMARY KEY,
    f_mahasiswa_id          integer NOT NULL REFERENCES tbl_tracerstudy_responden ON DELETE CASCADE,
    f_tracerstudy_id        bigint NOT NULL REFERENCES tbl_tracerstudy,
    f_tracerstudyanswer_id  bigint,
    f_answer_text           text NOT NULL DEFAULT '',
    FOREIGN KEY (f_tracerstudyanswer_id, f_tracerstudy_id)
        REFERENCES tbl_tracerstudy_answer (f_tracerstudyanswer_id, f_tracerstudy_id)
);
CREATE INDEX tbl_tracerstudy_responden_answer_mhs_idx ON tbl_tracerstudy_responden_answer (f_mahasiswa_id);
CREATE INDEX tbl_tracerstudy_responden_answer_choice_idx
    ON tbl_tracerstudy_responden_answer (f_tracerstudyanswer_id);
CREATE INDEX tbl_tracerstudy_responden_answer_question_idx
    ON tbl_tracerstudy_responden_answer (f_tracerstudy_id);

-- A question or choice that alumni chose is kept: the refusal says so and how to retire it,
-- rather than the bare foreign-key error.
CREATE FUNCTION tg_tracerstudy_dijawab() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF TG_TABLE_NAME = 'tbl_tracerstudy' THEN
        IF EXISTS (SELECT 1 FROM tbl_tracerstudy_responden_answer WHERE f_tracerstudy_id = OLD.f_tracerstudy_id) THEN
            RAISE EXCEPTION 'PERTANYAAN NOMOR % SUDAH DIJAWAB ALUMNI DAN TIDAK DAPAT DIHAPUS, NONAKTIFKAN SAJA',
                OLD.f_nomor USING ERRCODE = 'foreign_key_violation', HINT = 'ruvolinta:penolakan';
        END IF;
    ELSIF EXISTS (SELECT 1 FROM tbl_tracerstudy_responden_answer
                  WHERE f_tracerstudyanswer_id = OLD.f_tracerstudyanswer_id) THEN
        RAISE EXCEPTION 'JAWABAN "%" SUDAH DIPILIH ALUMNI DAN TIDAK DAPAT DIHAPUS', OLD.f_jawaban
            USING ERRCODE = 'foreign_key_violation', HINT = 'ruvolinta:penolakan';
    END IF;
    RETURN OLD;
END $$;
CREATE TRIGGER tbl_tracerstudy_dijawab BEFORE DELETE ON tbl_tracerstudy
    FOR EACH ROW EXECUTE FUNCTION tg_tracerstudy_dijawab();
CREATE TRIGGER tbl_tracerstudy_answer_dijawab BEFORE DELETE ON tbl_tracerstudy_answer
    FOR EACH ROW EXECUTE FUNCTION tg_tracerstudy_dijawab();

INSERT INTO tbl_tracerstudy_jenispertanyaan (f_id, f_nama) VALUES
    (1, 'PILIHAN TUNGGAL'),
    (2, 'PILIHAN GANDA'),
    (3, 'PILIHAN DENGAN ISIAN'),
    (4, 'ISIAN');

INSERT INTO tbl_tracerstudy_setting (f_kode, f_value, f_keterangan) VALUES
    (10, '2020',
     'Selamat datang, alumni. Isian Anda membantu kami memperbaiki kurikulum dan layanan kampus.');
