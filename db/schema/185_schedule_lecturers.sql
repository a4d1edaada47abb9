-- A lecturer's attendance of one meeting slot (1..20) of a schedule: who taught, how he was
-- recorded (0 hadir, 1 sakit, 2 izin, 3 mankir), when, and the material of the day. The
-- attendance screens own it; it is made here because the lecturer list counts it, and the
-- attendance screens extend it.
CREATE TABLE IF NOT EXISTS tbl_absendosen (
    f_absendosen_id bigserial PRIMARY KEY,
    f_jadwal_id     bigint NOT NULL,
    f_pertemuanke   smallint NOT NULL CHECK (f_pertemuanke BETWEEN 1 AND 20),
    f_pegawai_id    integer NOT NULL,
    f_absen         smallint NOT NULL DEFAULT 0 CHECK (f_absen BETWEEN 0 AND 3),
    f_tanggal       date,
    f_jammulai      time,
    f_jamselesai    time,
    f_materi        text NOT NULL DEFAULT '',
    f_username      varchar(50),
    f_komputer      varchar(50),
    f_tanggalupdate timestamp DEFAULT now(),
    UNIQUE (f_jadwal_id, f_pertemuanke),
    -- A lecturer who has taught stays on the schedule, whatever statement tries to remove him.
    FOREIGN KEY (f_jadwal_id, f_pegawai_id) REFERENCES tbl_jadwaldosen (f_jadwal_id, f_pegawai_id)
);
