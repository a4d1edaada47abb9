-- Course types, groups and kinds; the full curricula 2020 and 2024 of Teknik Informatika and
-- Manajemen with lecturers, tariffs and specialisations; joint courses and a few relations;
-- the curriculum input windows: Teknik Informatika and the joint programme open today,
-- Manajemen closed since yesterday, the others none.

INSERT INTO tbl_jenismatakuliah (f_kodejenismk, f_namajenismk, f_urutanjenismk, f_username) VALUES
    ('MPK', 'Pengembangan Kepribadian', 1, 'demo'),
    ('MKK', 'Keilmuan dan Keterampilan', 2, 'demo'),
    ('MKB', 'Keahlian Berkarya', 3, 'demo'),
    ('MPB', 'Perilaku Berkarya', 4, 'demo'),
    ('MBB', 'Berkehidupan Bersama', 5, 'demo');

INSERT INTO tbl_kelompokmatakuliah (f_kelompokmatakuliah, f_namakelompokmatakuliah) VALUES
    ('U', 'Mata Kuliah Umum'),
    ('I', 'Mata Kuliah Inti'),
    ('P', 'Mata Kuliah Pendukung');

INSERT INTO tbl_matakuliahpilihan (f_nama) VALUES ('Wajib'), ('Pilihan');

-- The courses of one programme's curricula: semester, name, English name, credits, type,
-- group, elective (1) or not, tariff, specialisation code of an elective.
CREATE TEMP TABLE demo_mk (progdi text, prefix text, sem int, nama text, eng text, sks int, jenis text,
                           kelompok text, pilihan int, tarif numeric, minat text);
INSERT INTO demo_mk VALUES
    ('TI', 'TIF', 1, 'Algoritma dan Pemrograman', 'Algorithms and Programming', 4, 'MKK', 'I', 0, 150000, NULL),
    ('TI', 'TIF', 1, 'Struktur Data', 'Data Structures', 3, 'MKK', 'I', 0, 0, NULL),
    ('TI', 'TIF', 1, 'Kalkulus I', 'Calculus I', 3, 'MKK', 'P', 0, 0, NULL),
    ('TI', 'TIF', 1, 'Pengantar Teknologi Informasi', 'Introduction to Information Technology', 2, 'MKK', 'I', 0, 0, NULL),
    ('TI', 'TIF', 1, 'Pendidikan Pancasila', 'Pancasila Education', 2, 'MPK', 'U', 0, 0, NULL),
    ('TI', 'TIF', 2, 'Matematika Diskrit', 'Discrete Mathematics', 3, 'MKK', 'P', 0, 0, NULL),
    ('TI', 'TIF', 2, 'Pemrograman Berorientasi Objek', 'Object-Oriented Programming', 3, 'MKK', 'I', 0, 150000, NULL),
    ('TI', 'TIF', 2, 'Kalkulus II', 'Calculus II', 3, 'MKK', 'P', 0, 0, NULL),
    ('TI', 'TIF', 2, 'Sistem Digital', 'Digital Systems', 3, 'MKK', 'I', 0, 0, NULL),
    ('TI', 'TIF', 2, 'Bahasa Indonesia', 'Indonesian Language', 2, 'MPK', 'U', 0, 0, NULL),
    ('TI', 'TIF', 3, 'Basis Data', 'Databases', 3, 'MKK', 'I', 0, 150000, NULL),
    ('TI', 'TIF', 3, 'Aljabar Linear', 'Linear Algebra', 3, 'MKK', 'P', 0, 0, NULL),
    ('TI', 'TIF', 3, 'Organisasi dan Arsitektur Komputer', 'Computer Organisation and Architecture', 3, 'MKK', 'I', 0, 0, NULL),
    ('TI', 'TIF', 3, 'Statistika dan Probabilitas', 'Statistics and Probability', 3, 'MKK', 'P', 0, 0, NULL),
    ('TI', 'TIF', 3, 'Pendidikan Kewarganegaraan', 'Civic Education', 2, 'MPK', 'U', 0, 0, NULL),
    ('TI', 'TIF', 4, 'Jaringan Komputer', 'Computer Networks', 3, 'MKK', 'I', 0, 150000, NULL),
    ('TI', 'TIF', 4, 'Sistem Operasi', 'Operating Systems', 3, 'MKK', 'I', 0, 0, NULL),
    ('TI', 'TIF', 4, 'Rekayasa Perangkat Lunak', 'Software Engineering', 3, 'MKB', 'I', 0, 0, NULL),
    ('TI', 'TIF', 4, 'Pemrograman Web', 'Web Programming', 3, 'MKB', 'I', 0, 150000, NULL),
    ('TI', 'TIF', 4, 'Interaksi Manusia dan Komputer', 'Human-Computer Interaction', 3, 'MKB', 'I', 0, 0, NULL),
    ('TI', 'TIF', 5, 'Kecerdasan Buatan', 'Artificial Intelligence', 3, 'MKB', 'I', 0, 0, NULL),
    ('TI', 'TIF', 5, 'Analisis dan Desain Algoritma', 'Algorithm Analysis and Design', 3, 'MKK', 'I', 0, 0, NULL),
    ('TI', 'TIF', 5, 'Pemrograman Mobile', 'Mobile Programming', 3, 'MKB', 'I', 1, 150000, 'RPL'),
    ('TI', 'TIF', 5, 'Administrasi Jaringan', 'Network Administration', 3, 'MKB', 'I', 1, 150000, 'JKD'),
    ('TI', 'TIF', 5, 'Grafika Komputer', 'Computer Graphics', 3, 'MKB', 'I', 1, 0, 'MMD'),
    ('TI', 'TIF', 6, 'Manajemen Proyek Perangkat Lunak', 'Software Project Management', 3, 'MPB', 'I', 1, 0, 'RPL'),
    ('TI', 'TIF', 6, 'Keamanan Jaringan', 'Network Security', 3, 'MKB', 'I', 1, 0, 'JKD'),
    ('TI', 'TIF', 6, 'Desain Multimedia', 'Multimedia Design', 3, 'MKB', 'I', 1, 150000, 'MMD'),
    ('TI', 'TIF', 6, 'Metodologi Penelitian', 'Research Methodology', 2, 'MKK', 'P', 0, 0, NULL),
    ('TI', 'TIF', 6, 'Etika Profesi', 'Professional Ethics', 2, 'MPB', 'P', 0, 0, NULL),
    ('TI', 'TIF', 7, 'Pengujian Perangkat Lunak', 'Software Testing', 3, 'MKB', 'I', 1, 0, 'RPL'),
    ('TI', 'TIF', 7, 'Komputasi Awan', 'Cloud Computing', 3, 'MKB', 'I', 1, 0, 'JKD'),
    ('TI', 'TIF', 7, 'Animasi Komputer', 'Computer Animation', 3, 'MKB', 'I', 1, 0, 'MMD'),
    ('TI', 'TIF', 7, 'Kerja Praktek', 'Internship', 2, 'MBB', 'P', 0, 250000, NULL),
    ('TI', 'TIF', 7, 'Kewirausahaan', 'Entrepreneurship', 2, 'MPB', 'P', 0, 0, NULL),
    ('TI', 'TIF', 8, 'Kuliah Kerja Nyata', 'Community Service', 3, 'MBB', 'U', 0, 300000, NULL),
    ('TI', 'TIF', 8, 'Seminar Tugas Akhir', 'Final Project Seminar', 2, 'MKB', 'I', 0, 0, NULL),
    ('TI', 'TIF', 8, 'Tugas Akhir', 'Final Project', 6, 'MKB', 'I', 0, 500000, NULL),
    ('TI', 'TIF', 8, 'Teknologi Blockchain', 'Blockchain Technology', 2, 'MKB', 'I', 1, 0, 'RPL'),
    ('TI', 'TIF', 8, 'Internet of Things', 'Internet of Things', 2, 'MKB', 'I', 1, 0, 'JKD'),
    ('MN', 'MNJ', 1, 'Pengantar Manajemen', 'Introduction to Management', 3, 'MKK', 'I', 0, 0, NULL),
    ('MN', 'MNJ', 1, 'Pengantar Ekonomi Mikro', 'Introduction to Microeconomics', 3, 'MKK', 'P', 0, 0, NULL),
    ('MN', 'MNJ', 1, 'Matematika Ekonomi', 'Mathematics for Economics', 3, 'MKK', 'P', 0, 0, NULL),
    ('MN', 'MNJ', 1, 'Pengantar Akuntansi I', 'Introductory Accounting I', 3, 'MKK', 'P', 0, 0, NULL),
    ('MN', 'MNJ', 1, 'Pendidikan Pancasila', 'Pancasila Education', 2, 'MPK', 'U', 0, 0, NULL),
    ('MN', 'MNJ', 2, 'Manajemen Pemasaran', 'Marketing Management', 3, 'MKK', 'I', 0, 0, NULL),
    ('MN', 'MNJ', 2, 'Pengantar Ekonomi Makro', 'Introduction to Macroeconomics', 3, 'MKK', 'P', 0, 0, NULL),
    ('MN', 'MNJ', 2, 'Statistika Ekonomi', 'Economic Statistics', 3, 'MKK', 'P', 0, 0, NULL),
    ('MN', 'MNJ', 2, 'Pengantar Akuntansi II', 'Introductory Accounting II', 3, 'MKK', 'P', 0, 0, NULL),
    ('MN', 'MNJ', 2, 'Bahasa Indonesia', 'Indonesian Language', 2, 'MPK', 'U', 0, 0, NULL),
    ('MN', 'MNJ', 3, 'Manajemen Keuangan', 'Financial Management', 3, 'MKK', 'I', 0, 0, NULL),
    ('MN', 'MNJ', 3, 'Manajemen Sumber Daya Manusia', 'Human Resource Management', 3, 'MKK', 'I', 0, 0, NULL),
    ('MN', 'MNJ', 3, 'Manajemen Operasional', 'Operations Management', 3, 'MKK', 'I', 0, 0, NULL),
    ('MN', 'MNJ', 3, 'Hukum Bisnis', 'Business Law', 2, 'MKK', 'P', 0, 0, NULL),
    ('MN', 'MNJ', 3, 'Pendidikan Kewarganegaraan', 'Civic Education', 2, 'MPK', 'U', 0, 0, NULL),
    ('MN', 'MNJ', 4, 'Perilaku Organisasi', 'Organisational Behaviour', 3, 'MKK', 'I', 0, 0, NULL),
    ('MN', 'MNJ', 4, 'Sistem Informasi Manajemen', 'Management Information Systems', 3, 'MKB', 'I', 0, 100000, NULL),
    ('MN', 'MNJ', 4, 'Riset Operasi', 'Operations Research', 3, 'MKK', 'I', 0, 0, NULL),
    ('MN', 'MNJ', 4, 'Ekonomi Manajerial', 'Managerial Economics', 3, 'MKK', 'I', 0, 0, NULL),
    ('MN', 'MNJ', 4, 'Etika Bisnis', 'Business Ethics', 2, 'MPB', 'P', 0, 0, NULL),
    ('MN', 'MNJ', 5, 'Manajemen Strategik', 'Strategic Management', 3, 'MKB', 'I', 0, 0, NULL),
    ('MN', 'MNJ', 5, 'Studi Kelayakan Bisnis', 'Business Feasibility Study', 3, 'MKB', 'I', 0, 0, NULL),
    ('MN', 'MNJ', 5, 'Perencanaan Tenaga Kerja', 'Workforce Planning', 3, 'MKB', 'I', 1, 0, 'MSDM'),
    ('MN', 'MNJ', 5, 'Perilaku Konsumen', 'Consumer Behaviour', 3, 'MKB', 'I', 1, 0, 'MPM'),
    ('MN', 'MNJ', 5, 'Manajemen Investasi', 'Investment Management', 3, 'MKB', 'I', 1, 0, 'MKU'),
    ('MN', 'MNJ', 6, 'Kompensasi dan Benefit', 'Compensation and Benefits', 3, 'MKB', 'I', 1, 0, 'MSDM'),
    ('MN', 'MNJ', 6, 'Komunikasi Pemasaran', 'Marketing Communication', 3, 'MKB', 'I', 1, 0, 'MPM'),
    ('MN', 'MNJ', 6, 'Manajemen Perbankan', 'Bank Management', 3, 'MKB', 'I', 1, 0, 'MKU'),
    ('MN', 'MNJ', 6, 'Metodologi Penelitian Bisnis', 'Business Research Methods', 3, 'MKK', 'P', 0, 0, NULL),
    ('MN', 'MNJ', 6, 'Kewirausahaan', 'Entrepreneurship', 2, 'MPB', 'P', 0, 0, NULL),
    ('MN', 'MNJ', 7, 'Hubungan Industrial', 'Industrial Relations', 3, 'MKB', 'I', 1, 0, 'MSDM'),
    ('MN', 'MNJ', 7, 'Pemasaran Digital', 'Digital Marketing', 3, 'MKB', 'I', 1, 100000, 'MPM'),
    ('MN', 'MNJ', 7, 'Pasar Modal', 'Capital Markets', 3, 'MKB', 'I', 1, 0, 'MKU'),
    ('MN', 'MNJ', 7, 'Praktek Kerja Lapangan', 'Field Internship', 2, 'MBB', 'P', 0, 250000, NULL),
    ('MN', 'MNJ', 7, 'Seminar Manajemen', 'Management Seminar', 2, 'MKB', 'I', 0, 0, NULL),
    ('MN', 'MNJ', 8, 'Kuliah Kerja Nyata', 'Community Service', 3, 'MBB', 'U', 0, 300000, NULL),
    ('MN', 'MNJ', 8, 'Skripsi', 'Undergraduate Thesis', 6, 'MKB', 'I', 0, 500000, NULL),
    ('MN', 'MNJ', 8, 'Manajemen Risiko', 'Risk Management', 3, 'MKB', 'I', 0, 0, NULL),
    ('MN', 'MNJ', 8, 'Manajemen Rantai Pasok', 'Supply Chain Management', 3, 'MKB', 'I', 0, 0, NULL),
    ('MN', 'MNJ', 8, 'Manajemen Perubahan', 'Change Management', 2, 'MKB', 'I', 0, 0, NULL);

-- Codes: prefix, year digit (2 for 2020, 4 for 2024), semester, running number of the
-- programme's list. A course the programme already has under that code or name is kept.
WITH numbered AS (
    SELECT d.*, row_number() OVER (PARTITION BY d.progdi ORDER BY d.sem, d.ctid) AS seq FROM demo_mk d
)
INSERT INTO tbl_matakuliah (f_kodemk, f_namamk, f_namamk_english, f_jenismatakuliah_id, f_kurikulum, f_progdi_id,
                            f_sks, f_syaratskslulus, f_nilailulus, f_semester, f_kelompokmatakuliah, f_statusaktif,
                            f_syaratipk, f_maksnilaid, f_userinput, f_komputer, f_username, f_tarifmatakuliah,
                            f_matakuliahpilihan_id, f_abaikanpresensi)
SELECT n.prefix || CASE y.k WHEN 2020 THEN '2' ELSE '4' END || n.sem || lpad(n.seq::text, 2, '0'), n.nama, n.eng,
       j.f_jenismatakuliah_id, y.k, p.f_progdi_id, n.sks,
       CASE WHEN n.sem = 8 AND n.sks >= 6 THEN 120 WHEN n.sem >= 7 AND n.jenis = 'MBB' THEN 90 ELSE 0 END,
       CASE WHEN n.sks >= 6 THEN 'C' ELSE 'D' END, n.sem, n.kelompok, 1,
       CASE WHEN n.sks >= 6 THEN 2.00 ELSE 0 END, CASE WHEN n.sks >= 6 THEN 2 ELSE 0 END,
       'demo', 'DEMO', 'demo', n.tarif, n.pilihan + 1, CASE WHEN n.sks >= 6 THEN 1 ELSE 0 END
FROM numbered n
CROSS JOIN (VALUES (2020), (2024)) AS y (k)
JOIN tbl_progdi p ON p.f_kodeprogdi = n.progdi
JOIN tbl_jenismatakuliah j ON j.f_kodejenismk = n.jenis
WHERE NOT EXISTS (SELECT 1 FROM tbl_matakuliah m
                  WHERE m.f_progdi_id = p.f_progdi_id AND m.f_kurikulum = y.k
                    AND (m.f_namamk = n.nama
                         OR m.f_kodemk = n.prefix || CASE y.k WHEN 2020 THEN '2' ELSE '4' END || n.sem || lpad(n.seq::text, 2, '0')));

-- The courses entered earlier get what the list knows of them, else a plain compulsory core
-- course of the semester their code names.
UPDATE tbl_matakuliah m
SET f_namamk_english = d.eng, f_jenismatakuliah_id = j.f_jenismatakuliah_id, f_semester = d.sem,
    f_kelompokmatakuliah = d.kelompok, f_matakuliahpilihan_id = d.pilihan + 1, f_tarifmatakuliah = d.tarif,
    f_nilailulus = 'D', f_userinput = 'demo'
FROM demo_mk d
JOIN tbl_progdi p ON p.f_kodeprogdi = d.progdi
JOIN tbl_jenismatakuliah j ON j.f_kodejenismk = d.jenis
WHERE m.f_jenismatakuliah_id IS NULL AND m.f_progdi_id = p.f_progdi_id AND m.f_namamk = d.nama;

UPDATE tbl_matakuliah m
SET f_jenismatakuliah_id = (SELECT f_jenismatakuliah_id FROM tbl_jenismatakuliah
                            WHERE f_kodejenismk = CASE WHEN m.f_progdi_id = 0 THEN 'MPK' ELSE 'MKK' END),
    f_kelompokmatakuliah = CASE WHEN m.f_progdi_id = 0 THEN 'U' ELSE 'I' END,
    f_semester = CASE WHEN substr(m.f_kodemk, 5, 1) BETWEEN '1' AND '8' THEN substr(m.f_kodemk, 5, 1)::smallint
                      WHEN substr(m.f_kodemk, 6, 1) BETWEEN '1' AND '8' THEN substr(m.f_kodemk, 6, 1)::smallint
                      ELSE 1 END,
    f_matakuliahpilihan_id = 1, f_nilailulus = 'D', f_userinput = 'demo'
WHERE m.f_jenismatakuliah_id IS NULL;

-- Lecturers in charge: the programme's lecturers in turn.
WITH dosen AS (
    SELECT f_pegawai_id, f_progdi_id, row_number() OVER (PARTITION BY f_progdi_id ORDER BY f_pegawai_id) - 1 AS i,
           count(*) OVER (PARTITION BY f_progdi_id) AS n
    FROM tbl_pegawai WHERE f_statusdosen > 0
), mk AS (
    SELECT f_matakuliah_id, f_progdi_id, row_number() OVER (PARTITION BY f_progdi_id ORDER BY f_matakuliah_id) AS r
    FROM tbl_matakuliah
)
UPDATE tbl_matakuliah m SET f_dosenpengampu = d.f_pegawai_id
FROM mk JOIN dosen d ON d.f_progdi_id = mk.f_progdi_id AND d.i = mk.r % d.n
WHERE m.f_matakuliah_id = mk.f_matakuliah_id;

-- Electives belong to their specialisation of the same curriculum year.
INSERT INTO tbl_matakuliahpeminatan (f_matakuliah_id, f_peminatan_id)
SELECT m.f_matakuliah_id, s.f_peminatan_id
FROM demo_mk d
JOIN tbl_progdi p ON p.f_kodeprogdi = d.progdi
JOIN tbl_matakuliah m ON m.f_progdi_id = p.f_progdi_id AND m.f_namamk = d.nama
JOIN tbl_peminatan s ON s.f_progdi_id = p.f_progdi_id AND s.f_kurikulum = m.f_kurikulum AND s.f_kodeminat = d.minat
WHERE d.minat IS NOT NULL;

-- The joint courses stand for the programmes' courses of the same name and year.
INSERT INTO tbl_matakuliahidentik (f_matakuliah_id, f_matakuliah_id_identik)
SELECT j.f_matakuliah_id, m.f_matakuliah_id
FROM tbl_matakuliah j
JOIN tbl_matakuliah m ON m.f_namamk = j.f_namamk AND m.f_kurikulum = j.f_kurikulum AND m.f_progdi_id <> 0
WHERE j.f_progdi_id = 0;

-- A few prerequisites.
INSERT INTO tbl_matakuliahsyarat (f_matakuliah_id, f_matakuliah_id_syarat, f_nilaisyarat)
SELECT c.f_matakuliah_id, s.f_matakuliah_id, v.nilai
FROM (VALUES ('TI', 'Pemrograman Berorientasi Objek', 'Algoritma dan Pemrograman', 'C'),
             ('TI', 'Basis Data', 'Struktur Data', 'D'),
             ('TI', 'Kecerdasan Buatan', 'Struktur Data', 'C'),
             ('TI', 'Kecerdasan Buatan', 'Statistika dan Probabilitas', 'D'),
             ('TI', 'Tugas Akhir', 'Seminar Tugas Akhir', 'B'),
             ('TI', 'Kalkulus II', 'Kalkulus I', 'D'),
             ('MN', 'Manajemen Strategik', 'Pengantar Manajemen', 'C'),
             ('MN', 'Pengantar Akuntansi II', 'Pengantar Akuntansi I', 'D'),
             ('MN', 'Skripsi', 'Metodologi Penelitian Bisnis', 'C')) AS v (progdi, nama, syarat, nilai)
JOIN tbl_progdi p ON p.f_kodeprogdi = v.progdi
JOIN tbl_matakuliah c ON c.f_progdi_id = p.f_progdi_id AND c.f_namamk = v.nama
JOIN tbl_matakuliah s ON s.f_progdi_id = p.f_progdi_id AND s.f_namamk = v.syarat AND s.f_kurikulum = c.f_kurikulum;

INSERT INTO tbl_batasinputkurikulum (f_progdi_id, f_batasawal, f_batasakhir, f_username, f_komputer)
SELECT p.f_progdi_id, w.awal, w.akhir, 'demo', 'DEMO'
FROM (VALUES ('00', current_date - 14, current_date + 30),
             ('TI', current_date - 14, current_date + 30),
             ('MN', current_date - 60, current_date - 1)) AS w (progdi, awal, akhir)
JOIN tbl_progdi p ON p.f_kodeprogdi = w.progdi;

DROP TABLE demo_mk;
