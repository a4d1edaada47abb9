-- Problems students report to their department, and the department's answer. Reports arrive
-- from the students' side; this client answers and deletes them.
CREATE TABLE tbl_mahasiswakonsultasidikjar (
    f_mahasiswakonsultasidikjar_id serial PRIMARY KEY,
    f_mahasiswa_id integer NOT NULL REFERENCES tbl_mahasiswa (f_mahasiswa_id) ON DELETE CASCADE,
    f_tanggal      timestamp NOT NULL DEFAULT now(),
    f_message      text NOT NULL,
    f_jawaban      text NOT NULL DEFAULT '',
    f_tanggalbaca  date,
    f_status       smallint NOT NULL DEFAULT 0 CHECK (f_status IN (0, 1)),
    -- The staff id of whoever answered; 0 for the supervisor accounts (no staff row).
    f_replyby      integer NOT NULL DEFAULT 0 CHECK (f_replyby >= 0)
);
CREATE INDEX tbl_mahasiswakonsultasidikjar_mhs_idx ON tbl_mahasiswakonsultasidikjar (f_mahasiswa_id);

-- The reports with their student and the answering staff member's name ('' for a supervisor
-- or no answer yet).
CREATE VIEW v_mahasiswakonsultasidikjar AS
SELECT k.f_mahasiswakonsultasidikjar_id, k.f_tanggal, m.f_npm, m.f_nama, k.f_message, k.f_jawaban,
       k.f_tanggalbaca, k.f_status, coalesce(p.f_nama, '')::varchar(100) AS fn_namapegawai,
       m.f_daftarkelas_id, m.f_progdi_id, k.f_mahasiswa_id, k.f_replyby
FROM tbl_mahasiswakonsultasidikjar k
JOIN tbl_mahasiswa m ON m.f_mahasiswa_id = k.f_mahasiswa_id
LEFT JOIN tbl_pegawai p ON p.f_pegawai_id = k.f_replyby AND k.f_replyby <> 0;
