-- Competence-based curriculum of the demo programmes: competences and study materials of
-- Teknik Informatika and Manajemen with their elements and links, and the learning and
-- assessment methods of the Teknik Informatika 2024 courses.

INSERT INTO tbl_kbk (f_progdi_id, f_kodekbk, f_nomorurut, f_keterangan,
                     f_matriks_elemen_1, f_matriks_elemen_2, f_matriks_elemen_3, f_matriks_elemen_4, f_matriks_elemen_5)
SELECT p.f_progdi_id, d.kode, d.nomor, d.keterangan, d.a, d.b, d.c, d.d, d.e
FROM (VALUES
    ('TI', '01', '01', 'Mampu merancang dan membangun perangkat lunak yang andal sesuai kebutuhan pengguna', '', 'Y', 'Y', '', ''),
    ('TI', '01', '02', 'Mampu merancang, mengelola dan mengamankan basis data dan jaringan komputer', '', 'Y', 'Y', '', ''),
    ('TI', '01', '03', 'Mampu menerapkan kecerdasan artifisial dan analitika data untuk memecahkan masalah nyata', '', 'Y', 'Y', 'Y', ''),
    ('TI', '02', '01', 'Mampu bekerja sama dalam tim pengembang dan berkomunikasi secara lisan dan tertulis', 'Y', '', '', 'Y', 'Y'),
    ('TI', '02', '02', E'Mampu mengelola proyek teknologi informasi:\nperencanaan, penjadwalan dan pengendalian mutu', '', 'Y', '', 'Y', ''),
    ('TI', '03', '01', 'Berwirausaha di bidang teknologi informasi dengan menjunjung etika profesi', 'Y', '', 'Y', 'Y', 'Y'),
    ('TI', '04', '01', 'Algoritma dan pemrograman', '', '', '', '', ''),
    ('TI', '04', '02', 'Rekayasa perangkat lunak', '', '', '', '', ''),
    ('TI', '04', '03', 'Basis data dan sistem informasi', '', '', '', '', ''),
    ('TI', '04', '04', 'Jaringan komputer dan keamanan informasi', '', '', '', '', ''),
    ('TI', '04', '05', 'Kecerdasan artifisial dan sains data', '', '', '', '', ''),
    ('TI', '04', '06', 'Etika profesi dan kewirausahaan', '', '', '', '', ''),
    ('MN', '01', '01', 'Mampu menyusun dan menjalankan strategi organisasi bisnis', '', 'Y', 'Y', '', ''),
    ('MN', '01', '02', 'Mampu mengelola keuangan, pemasaran, operasi dan sumber daya manusia', '', 'Y', 'Y', '', ''),
    ('MN', '02', '01', 'Mampu memimpin tim dan mengambil keputusan berdasarkan data', 'Y', 'Y', '', 'Y', ''),
    ('MN', '03', '01', 'Peka terhadap tanggung jawab sosial dan lingkungan usaha', 'Y', '', '', 'Y', 'Y'),
    ('MN', '04', '01', 'Manajemen strategik', '', '', '', '', ''),
    ('MN', '04', '02', 'Manajemen keuangan dan akuntansi', '', '', '', '', ''),
    ('MN', '04', '03', 'Manajemen pemasaran', '', '', '', '', ''),
    ('MN', '04', '04', 'Etika bisnis dan tanggung jawab sosial', '', '', '', '', '')
) AS d (progdi, kode, nomor, keterangan, a, b, c, d, e)
JOIN tbl_progdi p ON p.f_kodeprogdi = d.progdi
ON CONFLICT (f_progdi_id, f_kodekbk, f_nomorurut) DO NOTHING;

INSERT INTO tbl_kbkbahankajian (f_kbk_id, f_kbk_kajian)
SELECT k.f_kbk_id, m.f_kbk_id
FROM (VALUES
    ('TI', '01', '01', '01'), ('TI', '01', '01', '02'),
    ('TI', '01', '02', '03'), ('TI', '01', '02', '04'),
    ('TI', '01', '03', '05'), ('TI', '01', '03', '01'),
    ('TI', '02', '02', '02'),
    ('TI', '03', '01', '06'),
    ('MN', '01', '01', '01'),
    ('MN', '01', '02', '02'), ('MN', '01', '02', '03'),
    ('MN', '03', '01', '04')
) AS d (progdi, kode, nomor, kajian)
JOIN tbl_progdi p ON p.f_kodeprogdi = d.progdi
JOIN tbl_kbk k ON k.f_progdi_id = p.f_progdi_id AND k.f_kodekbk = d.kode AND k.f_nomorurut = d.nomor
JOIN tbl_kbk m ON m.f_progdi_id = p.f_progdi_id AND m.f_kodekbk = '04' AND m.f_nomorurut = d.kajian
ON CONFLICT DO NOTHING;

-- Learning methods by the course's group, assessment by its credits: lectures with a
-- written test everywhere, practicals and projects for the larger courses.
UPDATE tbl_matakuliah m
SET f_kbk_ceramah = 'Y',
    f_kbk_praktikum = CASE WHEN m.f_sks >= 3 THEN 'Y' ELSE '' END,
    f_kbk_grupdiskusi = CASE WHEN m.f_semester % 2 = 0 THEN 'Y' ELSE '' END,
    f_kbk_casestudy = CASE WHEN m.f_semester >= 5 THEN 'Y' ELSE '' END,
    f_kbk_projectbased = CASE WHEN m.f_sks >= 3 AND m.f_semester >= 3 THEN 'Y' ELSE '' END,
    f_kbk_problembased = CASE WHEN m.f_semester >= 6 THEN 'Y' ELSE '' END,
    f_kbk_ujitulis_value = 2, f_kbk_ujitulis_bobot = CASE WHEN m.f_sks >= 3 THEN 40 ELSE 60 END,
    f_kbk_makalah_value = CASE WHEN m.f_sks >= 3 THEN 2 ELSE 3 END,
    f_kbk_makalah_bobot = CASE WHEN m.f_sks >= 3 THEN 20 ELSE 40 END,
    f_kbk_model_value = CASE WHEN m.f_sks >= 3 THEN 1 ELSE 0 END,
    f_kbk_model_bobot = CASE WHEN m.f_sks >= 3 THEN 33.3 ELSE 0 END,
    f_kbk_presentasi_value = CASE WHEN m.f_sks >= 3 THEN 1 ELSE 0 END,
    f_kbk_presentasi_bobot = CASE WHEN m.f_sks >= 3 THEN 6.7 ELSE 0 END
FROM tbl_progdi p
WHERE p.f_progdi_id = m.f_progdi_id AND p.f_kodeprogdi = 'TI' AND m.f_kurikulum = 2024;
