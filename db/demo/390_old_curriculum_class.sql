-- A class of Teknik Informatika's oldest curriculum (2016) in the active period, for students
-- still on it: the schedule and package windows open on the oldest curriculum of the programme.
INSERT INTO tbl_jadwal (f_matakuliah_id, f_progdi_id, f_daftarkelas_id, f_thakad, f_semester, f_perkuliahan,
                        f_kelas, f_kapasitas, f_username, f_komputer)
SELECT m.f_matakuliah_id, m.f_progdi_id, 1, a.f_thakad, a.f_semester, a.f_perkuliahan, 'A', 30, 'demo', 'DEMO'
FROM tbl_matakuliah m
JOIN tbl_progdi p ON p.f_progdi_id = m.f_progdi_id
CROSS JOIN tbl_periodeaktif a
WHERE a.f_jenisperkuliahan = 'A' AND p.f_kodeprogdi = 'TI' AND m.f_kodemk = 'TIF1101' AND m.f_kurikulum = 2016;

INSERT INTO tbl_jadwalpertemuan (f_jadwal_id, f_hari, f_jammulai, f_jamselesai, f_ruang_id, f_username, f_komputer)
SELECT j.f_jadwal_id, 5, '13:00', '16:20', r.f_ruang_id, 'demo', 'DEMO'
FROM tbl_jadwal j
JOIN tbl_matakuliah m ON m.f_matakuliah_id = j.f_matakuliah_id AND m.f_kodemk = 'TIF1101' AND m.f_kurikulum = 2016
JOIN tbl_fakultas f ON f.f_kodefakultas = 'FT'
JOIN tbl_ruang r ON r.f_fakultas_id = f.f_fakultas_id AND r.f_koderuang = 'LAB-KOM1';

INSERT INTO tbl_jadwaldosen (f_jadwal_id, f_pegawai_id, f_urutandosen, f_username, f_komputer)
SELECT j.f_jadwal_id, s.f_pegawai_id, 1, 'demo', 'DEMO'
FROM tbl_jadwal j
JOIN tbl_matakuliah m ON m.f_matakuliah_id = j.f_matakuliah_id AND m.f_kodemk = 'TIF1101' AND m.f_kurikulum = 2016
JOIN tbl_pegawai s ON s.f_nip = '198509102012121003';
