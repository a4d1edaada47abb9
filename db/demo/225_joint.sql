-- Joint classes of the active period: Pendidikan Pancasila 2020 class A taught to Teknik
-- Informatika and Manajemen, Pendidikan Pancasila 2024 class A to Manajemen and Akuntansi (whose
-- identical course is added here), one meeting still without a room, and special tariffs of the
-- 2020 class for two cohorts.

INSERT INTO tbl_matakuliah (f_kodemk, f_namamk, f_kurikulum, f_progdi_id, f_sks, f_semester, f_username)
SELECT 'AKT4105', 'Pendidikan Pancasila', 2024, f_progdi_id, 2, 1, 'demo' FROM tbl_progdi WHERE f_kodeprogdi = 'AK';

INSERT INTO tbl_matakuliahidentik (f_matakuliah_id, f_matakuliah_id_identik)
SELECT j.f_matakuliah_id, m.f_matakuliah_id
FROM tbl_matakuliah j
JOIN tbl_progdi jp ON jp.f_progdi_id = j.f_progdi_id AND jp.f_kodeprogdi = '00'
JOIN tbl_matakuliah m ON m.f_kodemk = 'AKT4105' AND m.f_kurikulum = 2024
WHERE j.f_kodemk = 'UMU101' AND j.f_kurikulum = 2024
ON CONFLICT DO NOTHING;

-- Members are made the way the joint dialog makes them.
SELECT fn_inputjadwalgabungan(j.f_jadwal_id, m.f_matakuliah_id, 'demo', 'DEMO')
FROM (VALUES (2020, 'TI', 'TIF2105'), (2020, 'MN', 'MNJ2105'), (2024, 'MN', 'MNJ4105'), (2024, 'AK', 'AKT4105'))
     AS v (kurikulum, progdi, kode)
JOIN tbl_matakuliah hm ON hm.f_kodemk = 'UMU101' AND hm.f_kurikulum = v.kurikulum AND hm.f_progdi_id = 0
JOIN tbl_jadwal j ON j.f_matakuliah_id = hm.f_matakuliah_id AND j.f_kelas = 'A' AND j.f_daftarkelas_id = 1
JOIN tbl_periodeaktif a ON a.f_jenisperkuliahan = 'A' AND (a.f_thakad, a.f_semester, a.f_perkuliahan)
                                                          = (j.f_thakad, j.f_semester, j.f_perkuliahan)
JOIN tbl_progdi p ON p.f_kodeprogdi = v.progdi
JOIN tbl_matakuliah m ON m.f_progdi_id = p.f_progdi_id AND m.f_kodemk = v.kode AND m.f_kurikulum = v.kurikulum;

-- A second weekly meeting of the 2024 joint class, its room not yet given.
INSERT INTO tbl_jadwalpertemuan (f_jadwal_id, f_hari, f_jammulai, f_jamselesai, f_username, f_komputer)
SELECT j.f_jadwal_id, 4, '13:00', '14:40', 'demo', 'DEMO'
FROM tbl_jadwal j
JOIN tbl_matakuliah m ON m.f_matakuliah_id = j.f_matakuliah_id AND m.f_kodemk = 'UMU101' AND m.f_kurikulum = 2024
JOIN tbl_periodeaktif a ON a.f_jenisperkuliahan = 'A' AND (a.f_thakad, a.f_semester, a.f_perkuliahan)
                                                          = (j.f_thakad, j.f_semester, j.f_perkuliahan)
WHERE j.f_progdi_id = 0 AND j.f_kelas = 'A';

INSERT INTO tbl_tarifjadwal (f_jadwal_id, f_angkatan, f_tarif, f_username, f_komputer)
SELECT j.f_jadwal_id, v.angkatan, v.tarif, 'demo', 'DEMO'
FROM (VALUES (2023, 150000), (2024, 175000)) AS v (angkatan, tarif)
CROSS JOIN tbl_jadwal j
JOIN tbl_matakuliah m ON m.f_matakuliah_id = j.f_matakuliah_id AND m.f_kodemk = 'UMU101' AND m.f_kurikulum = 2020
JOIN tbl_periodeaktif a ON a.f_jenisperkuliahan = 'A' AND (a.f_thakad, a.f_semester, a.f_perkuliahan)
                                                          = (j.f_thakad, j.f_semester, j.f_perkuliahan)
WHERE j.f_progdi_id = 0 AND j.f_kelas = 'A';
