-- KRS entry: three more first-semester classes of Teknik Informatika (curriculum 2024) in the
-- active period, and three students of the 2026 cohort registered in them: the first has paid
-- his tuition and carries marks in one class, the second still owes a second instalment (so the
-- admission check refuses him more courses), the third has registered nothing yet.

INSERT INTO tbl_jadwal (f_matakuliah_id, f_progdi_id, f_daftarkelas_id, f_thakad, f_semester, f_perkuliahan,
                        f_kelas, f_kapasitas, f_username, f_komputer)
SELECT m.f_matakuliah_id, m.f_progdi_id, 1, a.f_thakad, a.f_semester, a.f_perkuliahan, 'A', 40, 'demo', 'DEMO'
FROM tbl_matakuliah m
JOIN tbl_progdi p ON p.f_progdi_id = m.f_progdi_id AND p.f_kodeprogdi = 'TI'
CROSS JOIN tbl_periodeaktif a
WHERE a.f_jenisperkuliahan = 'A' AND m.f_kurikulum = 2024 AND m.f_kodemk IN ('TIF4103', 'TIF4104', 'TIF4105')
ON CONFLICT DO NOTHING;

INSERT INTO tbl_jadwalpertemuan (f_jadwal_id, f_hari, f_jammulai, f_jamselesai, f_ruang_id, f_username, f_komputer)
SELECT j.f_jadwal_id, v.hari, v.mulai::time, v.selesai::time, r.f_ruang_id, 'demo', 'DEMO'
FROM (VALUES ('TIF4103', 4, '08:00', '10:30', 'R.102'), ('TIF4104', 1, '13:00', '14:40', 'R.201'),
             ('TIF4105', 1, '08:00', '09:40', 'R.103'))
     AS v (kode, hari, mulai, selesai, ruang)
JOIN tbl_matakuliah m ON m.f_kodemk = v.kode AND m.f_kurikulum = 2024
JOIN tbl_jadwal j ON j.f_matakuliah_id = m.f_matakuliah_id AND j.f_kelas = 'A' AND j.f_daftarkelas_id = 1
JOIN tbl_ruang r ON r.f_koderuang = v.ruang;

INSERT INTO tbl_jadwaldosen (f_jadwal_id, f_pegawai_id, f_urutandosen, f_username, f_komputer)
SELECT j.f_jadwal_id, s.f_pegawai_id, 1, 'demo', 'DEMO'
FROM (VALUES ('TIF4103', '198005212006042001'), ('TIF4104', '198811042015041002'),
             ('TIF4105', '198509102012121003')) AS v (kode, nip)
JOIN tbl_matakuliah m ON m.f_kodemk = v.kode AND m.f_kurikulum = 2024
JOIN tbl_jadwal j ON j.f_matakuliah_id = m.f_matakuliah_id AND j.f_kelas = 'A' AND j.f_daftarkelas_id = 1
JOIN tbl_pegawai s ON s.f_nip = v.nip;

-- The second student's open second instalment.
INSERT INTO tbl_keuangan (f_jeniskeuangan_id, f_mahasiswa_id, f_thakad, f_semester, f_perkuliahan, f_tahap,
                          f_nilaisaldo, f_statuslunas, f_keterangan)
SELECT 1, s.f_mahasiswa_id, a.f_thakad, a.f_semester, a.f_perkuliahan, 2, 1000000, 0, 'UKT CICILAN 2'
FROM tbl_mahasiswa s CROSS JOIN tbl_periodeaktif a
WHERE s.f_npm = '202601002' AND a.f_jenisperkuliahan = 'A'
ON CONFLICT DO NOTHING;

SELECT fn_inputkrsmhs_bypass(s.f_mahasiswa_id, j.f_jadwal_id, a.f_thakad, a.f_semester, a.f_perkuliahan, 'DEMO', 'demo')
FROM (VALUES ('202601001', 'TIF4101'), ('202601001', 'TIF4103'), ('202601001', 'TIF4104'),
             ('202601001', 'TIF4105'), ('202601002', 'TIF4101'), ('202601002', 'TIF4105')) AS v (nim, kode)
JOIN tbl_mahasiswa s ON s.f_npm = v.nim
JOIN tbl_matakuliah m ON m.f_kodemk = v.kode AND m.f_kurikulum = 2024
JOIN tbl_jadwal j ON j.f_matakuliah_id = m.f_matakuliah_id AND j.f_kelas = 'A' AND j.f_daftarkelas_id = 1
CROSS JOIN tbl_periodeaktif a
WHERE a.f_jenisperkuliahan = 'A'
ORDER BY v.nim, v.kode;

-- Marks in the first student's introductory class.
UPDATE tbl_krs k SET f_ujitulis = 78, f_ujimakalah = 84, f_ujimodel = 80, f_ujipresentasi = 85, f_ujisimulasi = 90,
                     f_ujilain = 95, f_nilaiabsen = 95, f_nilaitugas = 90, f_nilaiuts = 78, f_nilaiuas = 84,
                     f_nilaihuruf = 'A-'
FROM tbl_mahasiswa s, tbl_matakuliah m
WHERE k.f_mahasiswa_id = s.f_mahasiswa_id AND s.f_npm = '202601001' AND k.f_matakuliah_id = m.f_matakuliah_id
  AND m.f_kodemk = 'TIF4104';

-- The office's UKV charge of each row: 150,000 a credit.
UPDATE tbl_krs k SET f_tarifukv = m.f_sks * 150000
FROM tbl_mahasiswa s, tbl_matakuliah m
WHERE k.f_mahasiswa_id = s.f_mahasiswa_id AND s.f_npm IN ('202601001', '202601002')
  AND k.f_matakuliah_id = m.f_matakuliah_id;
