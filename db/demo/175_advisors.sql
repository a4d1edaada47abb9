-- Lecturers are the "Dosen" group. Advisors are lecturers of the student's programme: a student
-- whose advisor is not a lecturer gets one of them in turn, and half of the newest intake has
-- none yet.
UPDATE tbl_kelompokpegawai SET f_kode = 'A' WHERE f_namakelompokpegawai = 'Dosen';

WITH dosen AS (
    SELECT p.f_pegawai_id, p.f_progdi_id,
           row_number() OVER (PARTITION BY p.f_progdi_id ORDER BY p.f_nip) - 1 AS rn,
           count(*) OVER (PARTITION BY p.f_progdi_id) AS cnt
    FROM tbl_pegawai p JOIN tbl_kelompokpegawai k USING (f_kelompokpegawai_id)
    WHERE k.f_kode = 'A'),
mhs AS (
    SELECT m.f_mahasiswa_id, m.f_progdi_id, row_number() OVER (PARTITION BY m.f_progdi_id ORDER BY m.f_npm) AS rn
    FROM tbl_mahasiswa m
    WHERE NOT EXISTS (SELECT 1 FROM tbl_pegawai p JOIN tbl_kelompokpegawai k USING (f_kelompokpegawai_id)
                      WHERE p.f_pegawai_id = m.f_dosenpembimbing_id_1 AND k.f_kode = 'A'))
UPDATE tbl_mahasiswa m SET f_dosenpembimbing_id_1 = coalesce(d.f_pegawai_id, 0)
FROM mhs LEFT JOIN dosen d ON d.f_progdi_id = mhs.f_progdi_id AND d.rn = mhs.rn % d.cnt
WHERE m.f_mahasiswa_id = mhs.f_mahasiswa_id;

UPDATE tbl_mahasiswa m SET f_dosenpembimbing_id_1 = 0
FROM (SELECT f_mahasiswa_id, row_number() OVER (ORDER BY f_npm) AS rn FROM tbl_mahasiswa WHERE f_angkatan = 2026) n
WHERE n.f_mahasiswa_id = m.f_mahasiswa_id AND n.rn % 2 = 0;
