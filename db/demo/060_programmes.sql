-- Courses that give the programmes their curriculum years, and the specialisations of those
-- years. Magister Manajemen and Pendidikan Matematika have no courses yet, so no curriculum
-- year and no specialisation. Programmes are found by code.

INSERT INTO tbl_matakuliah (f_kodemk, f_namamk, f_kurikulum, f_progdi_id, f_sks, f_username)
SELECT v.kode, v.nama, v.kurikulum, p.f_progdi_id, v.sks, 'demo'
FROM (VALUES
    ('00', 'UMU101', 'Pendidikan Pancasila', 2020, 2),
    ('00', 'UMU102', 'Pendidikan Kewarganegaraan', 2020, 2),
    ('00', 'UMU103', 'Bahasa Indonesia', 2020, 2),
    ('00', 'UMU101', 'Pendidikan Pancasila', 2024, 2),
    ('00', 'UMU104', 'Pendidikan Agama', 2024, 2),
    ('TI', 'TIF1101', 'Algoritma dan Pemrograman', 2016, 4),
    ('TI', 'TIF1102', 'Matematika Diskrit', 2016, 3),
    ('TI', 'TIF2101', 'Algoritma dan Pemrograman', 2020, 4),
    ('TI', 'TIF2102', 'Struktur Data', 2020, 3),
    ('TI', 'TIF2203', 'Basis Data', 2020, 3),
    ('TI', 'TIF2304', 'Jaringan Komputer', 2020, 3),
    ('TI', 'TIF4101', 'Dasar Pemrograman', 2024, 4),
    ('TI', 'TIF4102', 'Kecerdasan Artifisial', 2024, 3),
    ('TI', 'TIF4203', 'Keamanan Informasi', 2024, 3),
    ('TS', 'TSP2101', 'Mekanika Teknik', 2020, 3),
    ('TS', 'TSP2102', 'Ilmu Ukur Tanah', 2020, 2),
    ('TS', 'TSP4101', 'Statika', 2024, 3),
    ('TS', 'TSP4202', 'Rekayasa Transportasi', 2024, 3),
    ('MI', 'MIF2101', 'Pemrograman Web', 2020, 3),
    ('MI', 'MIF2102', 'Sistem Basis Data', 2020, 3),
    ('MN', 'MNJ2101', 'Pengantar Manajemen', 2020, 3),
    ('MN', 'MNJ2202', 'Manajemen Pemasaran', 2020, 3),
    ('MN', 'MNJ4101', 'Pengantar Bisnis', 2024, 3),
    ('MN', 'MNJ4203', 'Manajemen Keuangan', 2024, 3),
    ('AK', 'AKT4101', 'Pengantar Akuntansi', 2024, 3),
    ('AK', 'AKT4202', 'Akuntansi Biaya', 2024, 3),
    ('IH', 'HKM2101', 'Pengantar Ilmu Hukum', 2020, 3),
    ('IH', 'HKM2202', 'Hukum Pidana', 2020, 3),
    ('PBI', 'PBI4101', 'Listening Comprehension', 2024, 2),
    ('PBI', 'PBI4102', 'Introduction to Linguistics', 2024, 2)
) AS v (progdi, kode, nama, kurikulum, sks)
JOIN tbl_progdi p ON p.f_kodeprogdi = v.progdi;

INSERT INTO tbl_peminatan (f_kodeminat, f_progdi_id, f_namaminat, f_namaminat_eng, f_kurikulum, f_username)
SELECT v.kode, p.f_progdi_id, v.nama, v.eng, v.kurikulum, 'demo'
FROM (VALUES
    ('TI', 'RPL', 'Rekayasa Perangkat Lunak', 'Software Engineering', 2020),
    ('TI', 'JKD', 'Jaringan Komputer', 'Computer Networks', 2020),
    ('TI', 'MMD', 'Multimedia', 'Multimedia', 2020),
    ('TI', 'RPL', 'Rekayasa Perangkat Lunak', 'Software Engineering', 2024),
    ('TI', 'KCA', 'Kecerdasan Artifisial', 'Artificial Intelligence', 2024),
    ('TI', 'KSB', 'Keamanan Siber', 'Cyber Security', 2024),
    ('TS', 'STR', 'Struktur', 'Structural Engineering', 2024),
    ('TS', 'TRP', 'Transportasi', 'Transportation Engineering', 2024),
    ('TS', 'GTK', 'Geoteknik', 'Geotechnical Engineering', 2024),
    ('MN', 'MSDM', 'Manajemen Sumber Daya Manusia', 'Human Resource Management', 2020),
    ('MN', 'MPM', 'Manajemen Pemasaran', 'Marketing Management', 2020),
    ('MN', 'MKU', 'Manajemen Keuangan', 'Financial Management', 2020),
    ('MN', 'MPM', 'Manajemen Pemasaran', 'Marketing Management', 2024),
    ('MN', 'MKU', 'Manajemen Keuangan', 'Financial Management', 2024),
    ('AK', 'AKP', 'Akuntansi Perpajakan', 'Tax Accounting', 2024),
    ('AK', 'AKS', 'Akuntansi Sektor Publik', 'Public Sector Accounting', 2024),
    ('IH', 'HPD', 'Hukum Pidana', 'Criminal Law', 2020),
    ('IH', 'HPR', 'Hukum Perdata', 'Civil Law', 2020),
    ('IH', 'HTN', 'Hukum Tata Negara', 'Constitutional Law', 2020)
) AS v (progdi, kode, nama, eng, kurikulum)
JOIN tbl_progdi p ON p.f_kodeprogdi = v.progdi;

-- The third vice deans, so every office of a faculty shows someone.
UPDATE tbl_fakultas f SET f_pembantudekan3 = s.f_pegawai_id
FROM (VALUES ('FT', '198811042015041002'), ('FEB', '198702142014042003')) AS v (fakultas, nip)
JOIN tbl_pegawai s ON s.f_nip = v.nip
WHERE f.f_kodefakultas = v.fakultas;
