-- Lecturers are the "Dosen" group. Advisors are lecturers of the student's programme, taken in
-- turn; every eighth student of a programme has none yet.
UPDATE tbl_kelompokpegawai SET f_kode = 'A' WHERE f_namakelompokpegawai = 'Dosen';

WITH dosen AS (
    SELECT p.f_pegawai_id, p.f_progdi_id,
           row_number() OVER (PARTITION BY p.f_progdi_id ORDER BY p.f_nip) - 1 AS rn,
           count(*) OVER (PARTITION BY p.f_progdi_id) AS cnt
    FROM tbl_pegawai p JOIN tbl_kelompokpegawai k USING (f_kelompokpegawai_id)
    WHERE k.f_kode = 'A'),
mhs AS (
    SELECT f_mahasiswa_id, f_progdi_id, row_number() OVER (PARTITION BY f_progdi_id ORDER BY f_npm) AS rn
    FROM tbl_mahasiswa)
UPDATE tbl_mahasiswa m
SET f_dosenpembimbing_id_1 = CASE WHEN mhs.rn % 8 = 0 THEN 0 ELSE coalesce(d.f_pegawai_id, 0) END
FROM mhs LEFT JOIN dosen d ON d.f_progdi_id = mhs.f_progdi_id AND d.rn = mhs.rn % d.cnt
WHERE m.f_mahasiswa_id = mhs.f_mahasiswa_id;
