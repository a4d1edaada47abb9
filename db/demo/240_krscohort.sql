-- The office's KRS work on many students: the 2025 Manajemen cohort pays by instalments and
-- holds the KRS dispensation of the active period, its first student's KRS is printed and
-- validated, and its MNJ4203 class has one seat left.

SELECT fn_prosesstatusmahasiswa(s.f_mahasiswa_id, 6, a.f_thakad, a.f_semester, a.f_perkuliahan, 1, 'demo', 'DEMO')
FROM tbl_mahasiswa s CROSS JOIN tbl_periodeaktif a
WHERE s.f_npm LIKE '202504%' AND a.f_jenisperkuliahan = 'A'
ORDER BY s.f_mahasiswa_id;

SELECT fn_prosesstatusmahasiswa(s.f_mahasiswa_id, c.kode, a.f_thakad, a.f_semester, a.f_perkuliahan, 1, 'demo', 'DEMO')
FROM tbl_mahasiswa s CROSS JOIN tbl_periodeaktif a CROSS JOIN (VALUES (1), (2)) AS c (kode)
WHERE s.f_npm = '202504001' AND a.f_jenisperkuliahan = 'A'
ORDER BY c.kode;

UPDATE tbl_jadwal j SET f_kapasitas = fn_pesertajadwalreal(j.f_jadwal_id) + 1
FROM tbl_matakuliah m, tbl_periodeaktif a
WHERE m.f_matakuliah_id = j.f_matakuliah_id AND m.f_kodemk = 'MNJ4203' AND a.f_jenisperkuliahan = 'A'
  AND (j.f_thakad, j.f_semester, j.f_perkuliahan) = (a.f_thakad, a.f_semester, a.f_perkuliahan);
