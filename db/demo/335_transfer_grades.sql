-- A transfer student of Teknik Informatika (entered in the even semester of 2025/2026 from
-- another university) with a few equivalent grades, and the English course names the English
-- transcripts of TI and MN still lacked.

INSERT INTO tbl_mahasiswa (f_npm, f_nama, f_progdi_id, f_semestermasuk, f_angkatan, f_jalurmasuk, f_kurikulum,
                           f_jeniskelamin, f_tanggallahir, f_kabupaten_id, f_asalpts_id, f_nimasalpts,
                           f_daftarkelas_id, f_peminatan_id, f_statusaktif, f_username, f_komputer)
SELECT '202501951', 'YUDHA PRATAMA SIREGAR', p.f_progdi_id, 2, 2025, '1', 2024, 1, DATE '2004-05-17',
       (SELECT min(f_kabupaten_id) FROM tbl_kabupaten),
       (SELECT f_pt_id FROM tbl_perguruantinggi WHERE f_kodept = '001001'), '21/476543/TK/52011',
       (SELECT min(f_daftarkelas_id) FROM tbl_daftarkelas),
       (SELECT f_peminatan_id FROM tbl_peminatan WHERE f_progdi_id = p.f_progdi_id AND f_kurikulum = 2024
                                                   AND f_kodeminat = 'RPL'),
       1, 'demo', 'DEMO'
FROM tbl_progdi p WHERE p.f_kodeprogdi = 'TI'
ON CONFLICT (f_npm) DO NOTHING;

SELECT fn_prosesnilaipindahan(m.f_mahasiswa_id, c.f_matakuliah_id, g.huruf, 'demo', 'DEMO', '2025/2026', 2, 1)
FROM (VALUES ('Dasar Pemrograman', 'A'), ('Kalkulus I', 'B+'), ('Pengantar Teknologi Informasi', 'B'),
             ('Pendidikan Pancasila', 'A-'), ('Matematika Diskrit', 'C')) AS g (nama, huruf)
JOIN tbl_mahasiswa m ON m.f_npm = '202501951'
JOIN tbl_matakuliah c ON c.f_progdi_id = m.f_progdi_id AND c.f_kurikulum = m.f_kurikulum AND c.f_namamk = g.nama;

UPDATE tbl_matakuliah c
SET f_namamk_english = v.eng
FROM (VALUES ('TI', 'Dasar Pemrograman', 'Basic Programming'),
             ('TI', 'Kecerdasan Artifisial', 'Artificial Intelligence'),
             ('TI', 'Keamanan Informasi', 'Information Security'),
             ('MN', 'Pengantar Bisnis', 'Introduction to Business')) AS v (progdi, nama, eng)
JOIN tbl_progdi p ON p.f_kodeprogdi = v.progdi
WHERE c.f_progdi_id = p.f_progdi_id AND c.f_namamk = v.nama AND c.f_namamk_english = '';
