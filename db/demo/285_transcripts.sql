-- A Teknik Informatika student of cohort 2021 (specialisation Jaringan Komputer) who began in
-- curriculum 2020 and was moved to 2024: his 2020 grades from KRS, converted into 2024 (both
-- curricula apply to him, so each pair counts once, the better letter), a 2024 course entered
-- by hand, a 2024 course marked as deleted, and a Multimedia elective of 2020 outside his
-- specialisation (not counted; the editor shows it red).

INSERT INTO tbl_mahasiswa (f_npm, f_nama, f_progdi_id, f_semestermasuk, f_angkatan, f_jalurmasuk, f_kurikulum,
                           f_daftarkelas_id, f_peminatan_id, f_statusaktif, f_dosenpembimbing_id_1,
                           f_username, f_komputer)
SELECT '202101901', 'BAGUS SETIAWAN', p.f_progdi_id, 1, 2021, '2', 2020, 1,
       (SELECT f_peminatan_id FROM tbl_peminatan WHERE f_progdi_id = p.f_progdi_id AND f_kurikulum = 2020 AND f_kodeminat = 'JKD'),
       1, 13, 'demo', 'DEMO'
FROM tbl_progdi p WHERE p.f_kodeprogdi = 'TI';

INSERT INTO tbl_transkrip (f_mahasiswa_id, f_matakuliah_id, f_nilaihuruf, f_thakad, f_semester, f_perkuliahan,
                           f_jenisnilai, f_username, f_komputer)
SELECT s.f_mahasiswa_id, c.f_matakuliah_id, v.huruf, v.thakad, v.semester, 1, 1, 'demo', 'DEMO'
FROM (VALUES ('TIF2101', 'B', '2021/2022', 1), ('TIF2103', 'A-', '2021/2022', 1), ('TIF2104', 'C', '2021/2022', 1),
             ('TIF2105', 'B+', '2021/2022', 1), ('TIF2206', 'A', '2021/2022', 2), ('TIF2207', 'D', '2021/2022', 2),
             ('TIF2525', 'A', '2023/2024', 1)) AS v (kode, huruf, thakad, semester)
JOIN tbl_mahasiswa s ON s.f_npm = '202101901'
JOIN tbl_matakuliah c ON c.f_progdi_id = s.f_progdi_id AND c.f_kurikulum = 2020 AND c.f_kodemk = v.kode;

-- Moved to 2024 (2020 stays one of his curricula), then his compulsory 2020 grades converted.
UPDATE tbl_mahasiswa SET f_kurikulum = 2024 WHERE f_npm = '202101901';
SELECT count(fn_konversitranskripkurikulum(t.f_transkrip_id, 2024))
FROM tbl_transkrip t
JOIN tbl_mahasiswa s ON s.f_mahasiswa_id = t.f_mahasiswa_id
JOIN tbl_matakuliah c ON c.f_matakuliah_id = t.f_matakuliah_id
WHERE s.f_npm = '202101901' AND c.f_kodemk IN ('TIF2101', 'TIF2103', 'TIF2104', 'TIF2206', 'TIF2207');

-- Sistem Digital entered by hand with its letter; Bahasa Indonesia added and marked as deleted.
SELECT fn_inputnilaitranskrip(c.f_matakuliah_id, s.f_mahasiswa_id, '', 'demo', 'DEMO', '2022/2023', 2, 1)
FROM tbl_mahasiswa s JOIN tbl_matakuliah c ON c.f_progdi_id = s.f_progdi_id AND c.f_kurikulum = 2024
WHERE s.f_npm = '202101901' AND c.f_kodemk IN ('TIF4209', 'TIF4210');
SELECT fn_edittranskrip(t.f_transkrip_id, v.huruf, 'demo', 'DEMO')
FROM (VALUES ('TIF4209', 'B-'), ('TIF4210', 'A')) AS v (kode, huruf)
JOIN tbl_mahasiswa s ON s.f_npm = '202101901'
JOIN tbl_matakuliah c ON c.f_progdi_id = s.f_progdi_id AND c.f_kurikulum = 2024 AND c.f_kodemk = v.kode
JOIN tbl_transkrip t ON t.f_mahasiswa_id = s.f_mahasiswa_id AND t.f_matakuliah_id = c.f_matakuliah_id;
SELECT fn_proseshapustranskripmahasiswa(s.f_mahasiswa_id, c.f_matakuliah_id, 1)
FROM tbl_mahasiswa s JOIN tbl_matakuliah c ON c.f_progdi_id = s.f_progdi_id AND c.f_kurikulum = 2024
WHERE s.f_npm = '202101901' AND c.f_kodemk = 'TIF4210';
