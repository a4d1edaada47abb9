-- Transcript prints: five Teknik Informatika students of cohort 2022 (curriculum 2024,
-- specialisation Jaringan Komputer) for the cumulative result sheet and the provisional
-- transcript. The first is in good standing with a retaken course; the others each fail one
-- print gate or have no predicate:
--   202201971 paid up, grades from KRS (Kalkulus I retaken: C, then A-)
--   202201972 paid less than half of the active period's UKT
--   202201973 the active period paid, an earlier period still open (negative balance)
--   202201974 his login account switched off (banned)
--   202201975 grades too low for any predicate band

INSERT INTO tbl_mahasiswa (f_npm, f_nama, f_progdi_id, f_semestermasuk, f_angkatan, f_jalurmasuk, f_kurikulum,
                           f_daftarkelas_id, f_peminatan_id, f_statusaktif, f_nirm, f_tanggallahir,
                           f_kabupaten_id, f_bebanstudi, f_username, f_komputer)
SELECT v.nim, v.nama, p.f_progdi_id, 1, 2022, '2', 2024, 1,
       (SELECT f_peminatan_id FROM tbl_peminatan WHERE f_progdi_id = p.f_progdi_id AND f_kurikulum = 2020 AND f_kodeminat = 'JKD'),
       1, v.nirm, v.lahir::date, (SELECT min(f_kabupaten_id) FROM tbl_kabupaten), 144, 'demo', 'DEMO'
FROM (VALUES ('202201971', 'RINA KUSUMAWATI', '22.1.01.971', '2004-03-17'),
             ('202201972', 'ANDI PRATAMA', '22.1.01.972', '2004-07-02'),
             ('202201973', 'DEWI LESTARI', '22.1.01.973', '2003-11-25'),
             ('202201974', 'FAJAR NUGROHO', '22.1.01.974', '2004-01-09'),
             ('202201975', 'SITI RAHAYU', '22.1.01.975', '2004-05-30')) AS v (nim, nama, nirm, lahir)
CROSS JOIN tbl_progdi p WHERE p.f_kodeprogdi = 'TI';

-- The first student's grades come from his KRS, one class per course and period.
CREATE TEMP TABLE demo_hsk (kode text, thakad text, semester smallint, huruf text);
INSERT INTO demo_hsk VALUES
    ('TIF4101', '2022/2023', 1, 'A'), ('TIF4102', '2022/2023', 1, 'B+'), ('TIF4103', '2022/2023', 1, 'C'),
    ('TIF4104', '2022/2023', 1, 'A-'), ('TIF4105', '2022/2023', 1, 'B'), ('TIF4206', '2022/2023', 2, 'B-'),
    ('TIF4207', '2022/2023', 2, 'A'), ('TIF4209', '2022/2023', 2, 'C+'), ('TIF4103', '2023/2024', 1, 'A-'),
    ('TIF4311', '2023/2024', 1, 'B+'), ('TIF4312', '2023/2024', 1, 'D'), ('TIF4416', '2023/2024', 2, 'A');

INSERT INTO tbl_jadwal (f_matakuliah_id, f_progdi_id, f_daftarkelas_id, f_thakad, f_semester, f_perkuliahan,
                        f_kelas, f_kapasitas, f_username, f_komputer)
SELECT c.f_matakuliah_id, c.f_progdi_id, 1, d.thakad, d.semester, 1, 'D', 0, 'demo', 'DEMO'
FROM demo_hsk d JOIN tbl_matakuliah c ON c.f_progdi_id = 1 AND c.f_kurikulum = 2024 AND c.f_kodemk = d.kode
ON CONFLICT DO NOTHING;

ALTER TABLE tbl_krs DISABLE TRIGGER tbl_krs_ukv;
INSERT INTO tbl_krs (f_mahasiswa_id, f_matakuliah_id, f_jadwal_id, f_thakad, f_semester, f_perkuliahan,
                     f_nilaihuruf, f_username, f_komputer)
SELECT s.f_mahasiswa_id, c.f_matakuliah_id, j.f_jadwal_id, d.thakad, d.semester, 1, d.huruf, 'demo', 'DEMO'
FROM demo_hsk d
JOIN tbl_mahasiswa s ON s.f_npm = '202201971'
JOIN tbl_matakuliah c ON c.f_progdi_id = s.f_progdi_id AND c.f_kurikulum = 2024 AND c.f_kodemk = d.kode
JOIN tbl_jadwal j ON j.f_matakuliah_id = c.f_matakuliah_id AND j.f_progdi_id = s.f_progdi_id AND j.f_daftarkelas_id = 1
                 AND j.f_thakad = d.thakad AND j.f_semester = d.semester AND j.f_perkuliahan = 1 AND j.f_kelas = 'D'
ORDER BY d.thakad, d.semester, d.kode;
ALTER TABLE tbl_krs ENABLE TRIGGER tbl_krs_ukv;
DROP TABLE demo_hsk;
SELECT fn_verifikasikrslama(f_mahasiswa_id) FROM tbl_mahasiswa WHERE f_npm = '202201971';

-- The others' transcripts are entered directly.
INSERT INTO tbl_transkrip (f_mahasiswa_id, f_matakuliah_id, f_nilaihuruf, f_thakad, f_semester, f_perkuliahan,
                           f_jenisnilai, f_username, f_komputer)
SELECT s.f_mahasiswa_id, c.f_matakuliah_id, v.huruf, '2022/2023', v.semester, 1, 1, 'demo', 'DEMO'
FROM (VALUES ('202201972', 'TIF4101', 'B', 1), ('202201972', 'TIF4102', 'A-', 1),
             ('202201973', 'TIF4101', 'A', 1), ('202201973', 'TIF4103', 'B+', 1),
             ('202201974', 'TIF4101', 'B+', 1), ('202201974', 'TIF4104', 'B', 1),
             ('202201975', 'TIF4101', 'D', 1), ('202201975', 'TIF4102', 'E', 1),
             ('202201975', 'TIF4103', 'D', 1)) AS v (nim, kode, huruf, semester)
JOIN tbl_mahasiswa s ON s.f_npm = v.nim
JOIN tbl_matakuliah c ON c.f_progdi_id = s.f_progdi_id AND c.f_kurikulum = 2024 AND c.f_kodemk = v.kode;
SELECT fn_updatetranskripmhs(f_mahasiswa_id) FROM tbl_mahasiswa WHERE f_npm BETWEEN '202201971' AND '202201975';

-- The active period's UKT: billed 3,000,000; all paid but by 202201972 (1,000,000 of it).
-- 202201973 still owes 500,000 of the even semester before.
INSERT INTO tbl_keuangan (f_jeniskeuangan_id, f_mahasiswa_id, f_thakad, f_semester, f_perkuliahan, f_tahap,
                          f_nilaisaldo, f_statuslunas, f_keterangan, f_userinput, f_komputer)
SELECT 1, s.f_mahasiswa_id, v.thakad, v.semester, 1, v.tahap, v.nilai, v.lunas, 'UKT', 'demo', 'DEMO'
FROM (VALUES ('202201971', '2026/2027', 1, 1, 3000000, 1),
             ('202201972', '2026/2027', 1, 1, 1000000, 1), ('202201972', '2026/2027', 1, 2, 2000000, 0),
             ('202201973', '2026/2027', 1, 1, 3000000, 1), ('202201973', '2025/2026', 2, 1, 500000, 0),
             ('202201974', '2026/2027', 1, 1, 3000000, 1),
             ('202201975', '2026/2027', 1, 1, 3000000, 1)) AS v (nim, thakad, semester, tahap, nilai, lunas)
JOIN tbl_mahasiswa s ON s.f_npm = v.nim;

-- Login accounts: 202201974's is held in moderation.
INSERT INTO tbl_password (f_username, f_nama, f_password, f_userid, f_statusaktif)
SELECT f_npm, f_nama, encr(:'demo_password'), f_mahasiswa_id, CASE WHEN f_npm = '202201974' THEN '0' ELSE '1' END
FROM tbl_mahasiswa WHERE f_npm BETWEEN '202201971' AND '202201975'
ON CONFLICT (f_username) DO NOTHING;
INSERT INTO tbl_otoritasuser (f_password_id, f_otoritas_id)
SELECT p.f_password_id, 3
FROM tbl_password p JOIN tbl_mahasiswa m ON m.f_npm = p.f_username AND m.f_mahasiswa_id = p.f_userid
WHERE m.f_npm BETWEEN '202201971' AND '202201975'
ON CONFLICT DO NOTHING;
