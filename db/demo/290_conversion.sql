-- Teknik Informatika cohort 2020: three students still in curriculum 2020 with grades there
-- (the cohort conversion moves them to 2024 through the recorded course pairs; 202001952 has
-- a course without a grade yet, 202001951 a Multimedia elective outside his specialisation),
-- and two who were moved to 2024 and whose 2020 grades were re-synced into it.

INSERT INTO tbl_mahasiswa (f_npm, f_nama, f_progdi_id, f_semestermasuk, f_angkatan, f_jalurmasuk, f_kurikulum,
                           f_daftarkelas_id, f_peminatan_id, f_statusaktif, f_dosenpembimbing_id_1,
                           f_username, f_komputer)
SELECT v.npm, v.nama, p.f_progdi_id, 1, 2020, '2', 2020, 1,
       (SELECT f_peminatan_id FROM tbl_peminatan WHERE f_progdi_id = p.f_progdi_id AND f_kurikulum = 2020 AND f_kodeminat = v.minat),
       1, 13, 'demo', 'DEMO'
FROM (VALUES ('202001951', 'ANDI PRATAMA', 'JKD'), ('202001952', 'SITI RAHMAWATI', 'RPL'),
             ('202001953', 'DEWI LESTARI', 'JKD'), ('202001961', 'RIZKY HIDAYAT', 'JKD'),
             ('202001962', 'NUR AINI', 'RPL')) AS v (npm, nama, minat)
CROSS JOIN tbl_progdi p WHERE p.f_kodeprogdi = 'TI';

INSERT INTO tbl_transkrip (f_mahasiswa_id, f_matakuliah_id, f_nilaihuruf, f_thakad, f_semester, f_perkuliahan,
                           f_jenisnilai, f_username, f_komputer)
SELECT s.f_mahasiswa_id, c.f_matakuliah_id, v.huruf, v.thakad, v.semester, 1, 1, 'demo', 'DEMO'
FROM (VALUES ('202001951', 'TIF2312', 'A', '2020/2021', 1), ('202001951', 'TIF2208', 'B+', '2020/2021', 1),
             ('202001951', 'TIF2103', 'B', '2020/2021', 1), ('202001951', 'TIF2206', 'A-', '2020/2021', 2),
             ('202001951', 'TIF2207', 'C', '2020/2021', 2), ('202001951', 'TIF2524', 'B', '2022/2023', 1),
             ('202001951', 'TIF2525', 'A', '2022/2023', 1),
             ('202001952', 'TIF2312', 'B', '2020/2021', 1), ('202001952', 'TIF2103', 'A', '2020/2021', 1),
             ('202001952', 'TIF2104', 'B+', '2020/2021', 1), ('202001952', 'TIF2206', 'B', '2020/2021', 2),
             ('202001952', 'TIF2209', '', '2020/2021', 2), ('202001952', 'TIF2839', 'A-', '2022/2023', 1),
             ('202001953', 'TIF2312', 'C+', '2020/2021', 1), ('202001953', 'TIF2103', 'B-', '2020/2021', 1),
             ('202001953', 'TIF2105', 'A', '2020/2021', 1),
             ('202001961', 'TIF2313', 'B+', '2020/2021', 1), ('202001961', 'TIF2103', 'A', '2020/2021', 1),
             ('202001961', 'TIF2206', 'B', '2020/2021', 2), ('202001961', 'TIF2304', 'A-', '2021/2022', 2),
             ('202001962', 'TIF2208', 'A', '2020/2021', 1), ('202001962', 'TIF2104', 'B', '2020/2021', 1),
             ('202001962', 'TIF2207', 'B+', '2020/2021', 2)) AS v (npm, kode, huruf, thakad, semester)
JOIN tbl_mahasiswa s ON s.f_npm = v.npm
JOIN tbl_matakuliah c ON c.f_progdi_id = s.f_progdi_id AND c.f_kurikulum = 2020 AND c.f_kodemk = v.kode;

-- The two moved to 2024 (2020 stays one of their curricula), then re-synced.
UPDATE tbl_mahasiswa SET f_kurikulum = 2024 WHERE f_npm IN ('202001961', '202001962');
SELECT count(*) FROM tbl_mahasiswa s, fn_konversikurikulummhs(s.f_mahasiswa_id, 2024, 3, 'demo', 'DEMO')
WHERE s.f_npm IN ('202001961', '202001962');

SELECT fn_updatetranskripmhs(f_mahasiswa_id) FROM tbl_mahasiswa WHERE f_npm LIKE '2020019__';
