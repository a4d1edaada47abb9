-- Grade hand-over and honorarium: day-band and supporting rates of both exams for Teknik
-- Informatika and Manajemen (class lists 1 and 2); exam slots of Teknik Informatika's classes
-- of 2025/2026 even regular, some with grade-entry and hand-over dates and duty flags, some
-- without; two students of that period's 2025 cohort who still owe for it (the KHS refuses them).

INSERT INTO tbl_tarifvakasi (f_jenisujian, f_progdi_id, f_daftarkelas_id, f_batasawal, f_batasakhir, f_tarifvakasi)
SELECT u.jenis, p.f_progdi_id, k.f_daftarkelas_id, b.awal, b.akhir, b.tarif * (CASE WHEN k.f_daftarkelas_id = 2 THEN 1.2 ELSE 1 END)
FROM tbl_progdi p
CROSS JOIN tbl_daftarkelas k
CROSS JOIN (VALUES (1), (2)) AS u (jenis)
CROSS JOIN (VALUES (0, 7, 2500), (8, 14, 2000), (15, 30, 1500)) AS b (awal, akhir, tarif)
WHERE p.f_kodeprogdi IN ('TI', 'MN') AND k.f_daftarkelas_id IN (1, 2);

INSERT INTO tbl_tarifvakasipenunjang (f_jenisujian, f_progdi_id, f_daftarkelas_id, f_tarifnaskah, f_tarifpengawas,
                                      f_tarifkehadiran)
SELECT u.jenis, p.f_progdi_id, k.f_daftarkelas_id, 50000, 40000, 25000
FROM tbl_progdi p
CROSS JOIN tbl_daftarkelas k
CROSS JOIN (VALUES (1), (2)) AS u (jenis)
WHERE p.f_kodeprogdi IN ('TI', 'MN') AND k.f_daftarkelas_id IN (1, 2);

-- The mid-term in April, the final in June; grades came in 3, 10 or 20 days after the exam
-- or not yet, and were handed over a day later.
WITH kelas AS (
    SELECT j.f_jadwal_id, row_number() OVER (ORDER BY m.f_kodemk, j.f_kelas)::integer AS n
    FROM tbl_jadwal j
    JOIN tbl_matakuliah m ON m.f_matakuliah_id = j.f_matakuliah_id
    WHERE j.f_progdi_id = (SELECT f_progdi_id FROM tbl_progdi WHERE f_kodeprogdi = 'TI')
      AND j.f_daftarkelas_id = 1 AND (j.f_thakad, j.f_semester, j.f_perkuliahan) = ('2025/2026', 2, 1)
      AND j.f_jadwalgabungan_id IS NULL
), slot AS (
    SELECT k.f_jadwal_id, k.n, u.jenis,
           CASE u.jenis WHEN 1 THEN date '2026-04-13' ELSE date '2026-06-15' END + (k.n - 1) / 2 AS tgl,
           CASE (k.n + u.jenis) % 4 WHEN 0 THEN NULL WHEN 1 THEN 3 WHEN 2 THEN 10 ELSE 20 END AS hari
    FROM kelas k
    CROSS JOIN (VALUES (1), (2)) AS u (jenis)
    WHERE k.n <= 10
)
INSERT INTO tbl_jadwalujian (f_jadwal_id, f_jenisujian_id, f_tglujian, f_jammulai, f_jamselesai, f_tglinputnilai,
                             f_tglserahnilai, f_naskah, f_pengawas, f_hadir, f_username, f_komputer)
SELECT s.f_jadwal_id, s.jenis, s.tgl,
       CASE WHEN s.n % 2 = 1 THEN time '08:00' ELSE time '10:45' END,
       CASE WHEN s.n % 2 = 1 THEN time '10:30' ELSE time '13:15' END,
       s.tgl + s.hari, s.tgl + s.hari + 1,
       CASE WHEN s.hari IS NULL THEN 0 ELSE s.n % 2 END,
       CASE WHEN s.hari IS NULL THEN 0 ELSE (s.n % 3 = 1)::integer END,
       CASE WHEN s.hari IS NULL THEN 0 ELSE (s.n % 3 <> 0)::integer END,
       'demo', 'DEMO'
FROM slot s;

-- Two students of the 2025 cohort with an open bill of the period.
INSERT INTO tbl_keuangan (f_jeniskeuangan_id, f_mahasiswa_id, f_thakad, f_semester, f_perkuliahan, f_tahap,
                          f_nilaisaldo, f_keterangan, f_userinput, f_komputer)
SELECT 2, s.f_mahasiswa_id, '2025/2026', 2, 1, 7, 350000, 'Tunggakan demo', 'demo', 'DEMO'
FROM tbl_mahasiswa s
WHERE s.f_progdi_id = (SELECT f_progdi_id FROM tbl_progdi WHERE f_kodeprogdi = 'TI') AND s.f_daftarkelas_id = 1
  AND s.f_angkatan = 2025 AND fn_isikrssemester(s.f_mahasiswa_id, '2025/2026', 2, 1) = 1
ORDER BY s.f_npm
LIMIT 2;
