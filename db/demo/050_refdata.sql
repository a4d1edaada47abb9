-- Reference data of the demo institution: a sample of the national code lists, the officials
-- who sign, graduation predicates per level, school types and majors.

INSERT INTO k_tbkod (kdapltbkod, kdkodtbkod, nmkodtbkod) VALUES
    ('04', 'A', 'S3'),
    ('04', 'B', 'S2'),
    ('04', 'C', 'S1'),
    ('04', 'D', 'D4'),
    ('04', 'E', 'D3'),
    ('04', 'F', 'D2'),
    ('04', 'G', 'D1'),
    ('04', 'H', 'SP-1'),
    ('04', 'I', 'SP-2'),
    ('04', 'J', 'PROFESI'),
    ('07', 'A', 'TERAKREDITASI A'),
    ('07', 'B', 'TERAKREDITASI B'),
    ('07', 'C', 'TERAKREDITASI C'),
    ('07', 'U', 'UNGGUL'),
    ('07', 'S', 'BAIK SEKALI'),
    ('07', 'K', 'BAIK'),
    ('07', 'T', 'TIDAK TERAKREDITASI');

INSERT INTO k_tbpst (kdpsttbpst, kdjentbpst, nmpsttbpst) VALUES
    ('55201', 'C', 'TEKNIK INFORMATIKA'),
    ('57201', 'C', 'SISTEM INFORMASI'),
    ('56401', 'E', 'TEKNIK KOMPUTER'),
    ('57401', 'E', 'MANAJEMEN INFORMATIKA'),
    ('20201', 'C', 'TEKNIK ELEKTRO'),
    ('21201', 'C', 'TEKNIK MESIN'),
    ('22201', 'C', 'TEKNIK SIPIL'),
    ('26201', 'C', 'TEKNIK INDUSTRI'),
    ('61201', 'C', 'MANAJEMEN'),
    ('61101', 'B', 'MAGISTER MANAJEMEN'),
    ('62201', 'C', 'AKUNTANSI'),
    ('62401', 'E', 'AKUNTANSI'),
    ('60201', 'C', 'EKONOMI PEMBANGUNAN'),
    ('74201', 'C', 'ILMU HUKUM'),
    ('74101', 'B', 'MAGISTER ILMU HUKUM'),
    ('70201', 'C', 'ILMU KOMUNIKASI'),
    ('73201', 'C', 'PSIKOLOGI'),
    ('88203', 'C', 'PENDIDIKAN BAHASA INGGRIS'),
    ('84202', 'C', 'PENDIDIKAN MATEMATIKA'),
    ('86206', 'C', 'PENDIDIKAN GURU SEKOLAH DASAR');

INSERT INTO tbl_penandatangan (f_penandatangan_id, f_otoritas, f_dosen_id, f_username)
SELECT s.kode, s.jabatan, p.f_pegawai_id, 'demo'
FROM (VALUES
    (1, 'REKTOR', '196807171994031001'),
    (2, 'WAKIL REKTOR I BIDANG AKADEMIK', '197203151998031002'),
    (3, 'WAKIL REKTOR II BIDANG KEUANGAN', '197911232005012002'),
    (4, 'KEPALA BIRO ADMINISTRASI AKADEMIK', '198005212006042001'),
    (5, 'KEPALA BAGIAN KEUANGAN', '198306062009121001')
) AS s (kode, jabatan, nip)
JOIN tbl_pegawai p ON p.f_nip = s.nip;

-- The usual bands: "Memuaskan", "Sangat Memuaskan" and "Dengan Pujian"; the master's level
-- asks for more.
INSERT INTO tbl_predikatlulusan (f_predikat, f_predikat_eng, f_batasipkbawah, f_batasipkatas, f_jenjang_id,
                                 f_username)
SELECT b.predikat, b.eng, b.bawah, b.atas, j.f_jenjang_id, 'demo'
FROM (VALUES
    ('D3', 'MEMUASKAN', 'SATISFACTORY', 2.00, 2.75),
    ('D3', 'SANGAT MEMUASKAN', 'VERY SATISFACTORY', 2.76, 3.50),
    ('D3', 'DENGAN PUJIAN', 'CUM LAUDE', 3.51, 4.00),
    ('S1', 'MEMUASKAN', 'SATISFACTORY', 2.00, 2.75),
    ('S1', 'SANGAT MEMUASKAN', 'VERY SATISFACTORY', 2.76, 3.50),
    ('S1', 'DENGAN PUJIAN', 'CUM LAUDE', 3.51, 4.00),
    ('S2', 'MEMUASKAN', 'SATISFACTORY', 3.00, 3.40),
    ('S2', 'SANGAT MEMUASKAN', 'VERY SATISFACTORY', 3.41, 3.70),
    ('S2', 'DENGAN PUJIAN', 'CUM LAUDE', 3.71, 4.00)
) AS b (jenjang, predikat, eng, bawah, atas)
JOIN tbl_jenjangstudi j ON j.f_kodejenjang = b.jenjang
ORDER BY j.f_urutan, b.bawah;

INSERT INTO tbl_jenissmu (f_kodejenissmu, f_namajenis, f_username) VALUES
    ('MAK', 'MADRASAH ALIYAH KEJURUAN', 'demo'),
    ('SMALB', 'SEKOLAH MENENGAH ATAS LUAR BIASA', 'demo'),
    ('PKTC', 'PAKET C (KESETARAAN SMA)', 'demo');

INSERT INTO tbl_jurusansmu (f_kodejurusan, f_namajurusan, f_jenissmu_id, f_username)
SELECT m.kode, m.nama, t.f_jenissmu_id, 'demo'
FROM (VALUES
    ('SMA', 'IPA', 'ILMU PENGETAHUAN ALAM'),
    ('SMA', 'IPS', 'ILMU PENGETAHUAN SOSIAL'),
    ('SMA', 'BHS', 'BAHASA DAN BUDAYA'),
    ('SMK', 'TKJ', 'TEKNIK KOMPUTER DAN JARINGAN'),
    ('SMK', 'RPL', 'REKAYASA PERANGKAT LUNAK'),
    ('SMK', 'AKL', 'AKUNTANSI DAN KEUANGAN LEMBAGA'),
    ('SMK', 'OTKP', 'OTOMATISASI DAN TATA KELOLA PERKANTORAN'),
    ('SMK', 'TKR', 'TEKNIK KENDARAAN RINGAN'),
    ('SMK', 'TITL', 'TEKNIK INSTALASI TENAGA LISTRIK'),
    ('MA', 'IPA', 'ILMU PENGETAHUAN ALAM'),
    ('MA', 'IPS', 'ILMU PENGETAHUAN SOSIAL'),
    ('MA', 'AGM', 'KEAGAMAAN'),
    ('MAK', 'TKJ', 'TEKNIK KOMPUTER DAN JARINGAN'),
    ('PKTC', 'IPS', 'ILMU PENGETAHUAN SOSIAL')
) AS m (jenis, kode, nama)
JOIN tbl_jenissmu t ON t.f_kodejenissmu = m.jenis
ORDER BY t.f_jenissmu_id, m.kode;
