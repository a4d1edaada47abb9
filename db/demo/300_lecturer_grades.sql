-- The demo lecturer's classes of the active period (the Dosen account of 030_session): KBK
-- classes of Teknik Informatika, one of them handed over and one without a final exam, and a
-- joint MPK class of programme 0 of his own; two of his students still owe the period's fees.

INSERT INTO tbl_jadwaldosen (f_jadwal_id, f_pegawai_id, f_urutandosen, f_username, f_komputer)
SELECT j.f_jadwal_id, s.f_pegawai_id, 1, 'demo', 'DEMO'
FROM (VALUES ('TIF4314'), ('TIF4313'), ('TIF4312')) AS v (kode)
JOIN tbl_matakuliah m ON m.f_kodemk = v.kode AND m.f_kurikulum = 2024
JOIN tbl_jadwal j ON j.f_matakuliah_id = m.f_matakuliah_id AND j.f_kelas = 'E' AND j.f_daftarkelas_id = 1
                 AND j.f_thakad = '2026/2027' AND j.f_semester = 1 AND j.f_perkuliahan = 1
JOIN tbl_pegawai s ON s.f_nip = '197710082003121001';

-- Final exams of the first two; the second was handed over yesterday. The third has none.
INSERT INTO tbl_jadwalujian (f_jadwal_id, f_jenisujian_id, f_tglujian, f_jammulai, f_jamselesai, f_tglinputnilai,
                             f_username, f_komputer)
SELECT j.f_jadwal_id, 2, date '2027-01-18', '08:00', '10:00',
       CASE WHEN m.f_kodemk = 'TIF4313' THEN current_date - 1 END, 'demo', 'DEMO'
FROM tbl_jadwal j JOIN tbl_matakuliah m ON m.f_matakuliah_id = j.f_matakuliah_id
WHERE m.f_kodemk IN ('TIF4314', 'TIF4313') AND m.f_kurikulum = 2024 AND j.f_kelas = 'E' AND j.f_daftarkelas_id = 1
  AND j.f_thakad = '2026/2027' AND j.f_semester = 1 AND j.f_perkuliahan = 1
  AND NOT EXISTS (SELECT 1 FROM tbl_jadwalujian u WHERE u.f_jadwal_id = j.f_jadwal_id AND u.f_jenisujian_id = 2);

-- A joint MPK class of his own (class X of the faculty-wide course).
WITH host AS (
    INSERT INTO tbl_jadwal (f_matakuliah_id, f_progdi_id, f_daftarkelas_id, f_thakad, f_semester, f_perkuliahan, f_kelas)
    SELECT m.f_matakuliah_id, 0, 1, '2026/2027', 1, 1, 'X'
    FROM tbl_matakuliah m WHERE m.f_kodemk = 'UMU101' AND m.f_kurikulum = 2024 AND m.f_progdi_id = 0
    RETURNING f_jadwal_id
)
INSERT INTO tbl_jadwaldosen (f_jadwal_id, f_pegawai_id, f_urutandosen, f_username, f_komputer)
SELECT host.f_jadwal_id, s.f_pegawai_id, 1, 'demo', 'DEMO'
FROM host JOIN tbl_pegawai s ON s.f_nip = '197710082003121001';

-- Two of the TIF4314 class owe an open instalment of the period.
INSERT INTO tbl_keuangan (f_jeniskeuangan_id, f_mahasiswa_id, f_thakad, f_semester, f_perkuliahan, f_tahap,
                          f_nilaisaldo)
SELECT 1, k.f_mahasiswa_id, k.f_thakad, k.f_semester, k.f_perkuliahan, 7, 750000
FROM (SELECT k.* FROM tbl_krs k JOIN tbl_matakuliah m ON m.f_matakuliah_id = k.f_matakuliah_id
      JOIN tbl_jadwal j ON j.f_jadwal_id = k.f_jadwal_id
      WHERE m.f_kodemk = 'TIF4314' AND m.f_kurikulum = 2024 AND j.f_kelas = 'E' AND j.f_daftarkelas_id = 1
        AND j.f_thakad = '2026/2027' AND j.f_semester = 1 AND j.f_perkuliahan = 1
      ORDER BY k.f_mahasiswa_id DESC LIMIT 2) k;
