-- The academic status of students per period, the flags kept per student and period, the
-- graduation columns of the student record and the programme's study limit.

-- A period's academic year: 'YYYY/YYYY', the second year following the first.
CREATE OR REPLACE FUNCTION fn_thakadsah(p text) RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$
    SELECT coalesce(p ~ '^[0-9]{4}/[0-9]{4}$' AND substr(p, 6, 4)::integer = substr(p, 1, 4)::integer + 1, false)
$$;

-- The name of an academic status code, '' outside the list. Pure: lists, views and reports of
-- every subsystem call it, so it is made with the schema, before any of their functions.
CREATE OR REPLACE FUNCTION fn_statusaktifmhs(p integer) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT coalesce((ARRAY['0-Non Aktif', '1-Aktif', '2-Cuti', '3-Lulus', '4-Undur Diri', '5-DO',
                           '6-Non Registrasi', '7-Meninggal Dunia'])[p + 1], '')
$$;

-- One row per student and period; f_registrasi is the academic status of the period (0..7).
CREATE TABLE tbl_mahasiswahistori (
    f_mahasiswahistori_id serial PRIMARY KEY,
    f_mahasiswa_id        integer NOT NULL REFERENCES tbl_mahasiswa ON DELETE CASCADE,
    f_thakad              varchar(9) NOT NULL CHECK (fn_thakadsah(f_thakad)),
    f_semester            smallint NOT NULL CHECK (f_semester > 0),
    f_perkuliahan         smallint NOT NULL DEFAULT 1 CHECK (f_perkuliahan BETWEEN 1 AND 3),
    f_registrasi          smallint NOT NULL DEFAULT 1 CHECK (f_registrasi BETWEEN 0 AND 7),
    f_komputer            varchar(50),
    f_username            varchar(50),
    f_tanggalupdate       timestamp DEFAULT now(),
    UNIQUE (f_mahasiswa_id, f_thakad, f_semester, f_perkuliahan)
);

-- The other flags of a student's period: 1 KRS printed, 2 KRS validated, 3 KRS validated by
-- the student, 4 KHS printed, 5 exam card printed, 6 KRS dispensation, 8 exam-card print
-- dispensation (7 is the history above).
CREATE TABLE tbl_statusmahasiswaperiode (
    f_statusmahasiswaperiode_id serial PRIMARY KEY,
    f_mahasiswa_id              integer NOT NULL REFERENCES tbl_mahasiswa ON DELETE CASCADE,
    f_thakad                    varchar(9) NOT NULL CHECK (fn_thakadsah(f_thakad)),
    f_semester                  smallint NOT NULL CHECK (f_semester > 0),
    f_perkuliahan               smallint NOT NULL DEFAULT 1 CHECK (f_perkuliahan BETWEEN 1 AND 3),
    f_kode                      smallint NOT NULL CHECK (f_kode BETWEEN 1 AND 8 AND f_kode <> 7),
    f_nilai                     smallint NOT NULL DEFAULT 0 CHECK (f_nilai IN (0, 1)),
    f_komputer                  varchar(50),
    f_username                  varchar(50),
    f_tanggalupdate             timestamp DEFAULT now(),
    UNIQUE (f_mahasiswa_id, f_thakad, f_semester, f_perkuliahan, f_kode)
);

-- The history with the student's number, name, programme and class list, for lists and reports.
CREATE VIEW v_mahasiswahistori AS
SELECT h.*, m.f_npm, m.f_nama, m.f_progdi_id, m.f_daftarkelas_id
FROM tbl_mahasiswahistori h
JOIN tbl_mahasiswa m ON m.f_mahasiswa_id = h.f_mahasiswa_id;

-- Graduation, entered one student at a time.
ALTER TABLE tbl_mahasiswa
    ADD COLUMN IF NOT EXISTS f_thakad_lulus varchar(9) NOT NULL DEFAULT ''
        CHECK (f_thakad_lulus = '' OR fn_thakadsah(f_thakad_lulus)),
    ADD COLUMN IF NOT EXISTS f_semester_lulus smallint NOT NULL DEFAULT 0 CHECK (f_semester_lulus >= 0),
    ADD COLUMN IF NOT EXISTS f_tglyudisium date,
    ADD COLUMN IF NOT EXISTS f_tglskdekan date,
    ADD COLUMN IF NOT EXISTS f_noskdekan varchar(30) NOT NULL DEFAULT '',
    ADD COLUMN IF NOT EXISTS f_noseritranskrip_lulusan varchar(50) NOT NULL DEFAULT '',
    ADD COLUMN IF NOT EXISTS f_judultugasakhir text NOT NULL DEFAULT '',
    ADD COLUMN IF NOT EXISTS f_judulpkl text NOT NULL DEFAULT '';

-- The longest a programme's students may study, in regular periods (0: 14).
ALTER TABLE tbl_progdi ADD COLUMN IF NOT EXISTS f_masastudimaks smallint NOT NULL DEFAULT 0
    CHECK (f_masastudimaks >= 0);

-- The student's current status is the status of his latest period; without any period he is
-- active. Kept here so that every writer of the history, deletes included, keeps it true.
CREATE OR REPLACE FUNCTION fn_samakanstatusaktif(p_mahasiswa_id integer) RETURNS void
LANGUAGE sql AS $$
    UPDATE tbl_mahasiswa m
    SET f_statusaktif = s.status
    FROM (SELECT coalesce((SELECT h.f_registrasi FROM tbl_mahasiswahistori h
                           WHERE h.f_mahasiswa_id = p_mahasiswa_id
                           ORDER BY h.f_thakad DESC, h.f_semester DESC, h.f_perkuliahan DESC
                           LIMIT 1), 1) AS status) s
    WHERE m.f_mahasiswa_id = p_mahasiswa_id AND m.f_statusaktif IS DISTINCT FROM s.status
$$;

CREATE OR REPLACE FUNCTION trg_mahasiswahistori_statusaktif() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    IF TG_OP IN ('UPDATE', 'DELETE') THEN
        PERFORM fn_samakanstatusaktif(OLD.f_mahasiswa_id);
    END IF;
    IF TG_OP IN ('INSERT', 'UPDATE') AND (TG_OP = 'INSERT' OR NEW.f_mahasiswa_id <> OLD.f_mahasiswa_id) THEN
        PERFORM fn_samakanstatusaktif(NEW.f_mahasiswa_id);
    END IF;
    RETURN NULL;
END $$;

CREATE TRIGGER tbl_mahasiswahistori_statusaktif
AFTER INSERT OR UPDATE OR DELETE ON tbl_mahasiswahistori
FOR EACH ROW EXECUTE FUNCTION trg_mahasiswahistori_statusaktif();
