-- Academic advisors and the ticked-student bulk edits.

-- A staff group's code: 'A' marks the lecturers, whom the advisor check accepts.
ALTER TABLE tbl_kelompokpegawai ADD COLUMN IF NOT EXISTS f_kode varchar(1) NOT NULL DEFAULT '';

-- The advisee lists and counts go by advisor.
CREATE INDEX IF NOT EXISTS tbl_mahasiswa_pa_idx ON tbl_mahasiswa (f_dosenpembimbing_id_1);

-- What the bulk edit windows list: the stored values of every student, so a list reloaded
-- after a run shows what the run wrote. A view: nothing keeps a copy that could fall behind.
CREATE OR REPLACE VIEW tbl_mahasiswa_shadow AS
SELECT f_mahasiswa_id, f_npm, f_nama, f_progdi_id, f_angkatan, f_daftarkelas_id, f_kurikulum, f_peminatan_id,
       f_statusaktif, f_bebanstudi, f_foto
FROM tbl_mahasiswa;
