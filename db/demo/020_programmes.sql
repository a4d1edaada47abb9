-- Faculties, programmes, class lists, periods, curricula and staff of the demo institution,
-- and which programmes and class lists the office staff work on. The tables are new here, so
-- their ids run 1, 2, 3 ... in the order of the rows below (programme 0 comes with the schema).

INSERT INTO tbl_kelompokstudi (f_kodekelompok, f_urutankelompok, f_username) VALUES
    ('SAINTEK', 1, 'demo'),
    ('SOSHUM', 2, 'demo');

INSERT INTO tbl_jenjangstudi (f_kodejenjang, f_namajenjang, f_lamastudi, f_urutan, f_kodekopertis, f_username) VALUES
    ('D3', 'Diploma III', '6', 1, 'E', 'demo'),
    ('S1', 'Sarjana', '8', 2, 'C', 'demo'),
    ('S2', 'Magister', '4', 3, 'B', 'demo');

INSERT INTO tbl_akreditasi (f_namaakreditasi, f_kodekopertis, f_username) VALUES
    ('A', 'A', 'demo'),
    ('B', 'B', 'demo'),
    ('C', 'C', 'demo'),
    ('Unggul', '', 'demo'),
    ('Baik Sekali', '', 'demo'),
    ('Baik', '', 'demo');

INSERT INTO tbl_fakultas (f_kodefakultas, f_namafakultas, f_namafakultas_eng, f_namasingkat,
                          f_urutanfakultas, f_kelompok_id, f_passwordfakultas, f_username) VALUES
    ('FT', 'Fakultas Teknik', 'Faculty of Engineering', 'FT', 1, 1, encr(:'demo_password'), 'demo'),
    ('FEB', 'Fakultas Ekonomi dan Bisnis', 'Faculty of Economics and Business', 'FEB', 2, 2, encr(:'demo_password'), 'demo'),
    ('FH', 'Fakultas Hukum', 'Faculty of Law', 'FH', 3, 2, encr(:'demo_password'), 'demo'),
    ('FKIP', 'Fakultas Keguruan dan Ilmu Pendidikan', 'Faculty of Teacher Training and Education', 'FKIP', 4, 2,
     encr(:'demo_password'), 'demo');

INSERT INTO tbl_progdi (f_kodeprogdi, f_namaprogdi, f_namaprogdi_eng, f_singkatanprogdi, f_fakultas_id,
                        f_jenjang_id, f_akreditasi_id, f_skprogdi, f_urutanprogdi, f_ipdo, f_hargaformulir,
                        f_skslulus, f_gelarlulusan, f_kodekopertis, f_username) VALUES
    ('TI', 'Teknik Informatika', 'Informatics Engineering', 'TI', 1, 2, 5, '112/KPT/I/2004', 1, 1.75, 350000, 144, 'S.Kom.', '55201', 'demo'),
    ('TS', 'Teknik Sipil', 'Civil Engineering', 'TS', 1, 2, 2, '113/KPT/I/2004', 2, 1.75, 350000, 144, 'S.T.', '22201', 'demo'),
    ('MI', 'Manajemen Informatika', 'Informatics Management', 'MI', 1, 1, 2, '087/D/O/2006', 3, 1.50, 300000, 110, 'A.Md.Kom.', '57401', 'demo'),
    ('MN', 'Manajemen', 'Management', 'MN', 2, 2, 4, '045/D/O/2001', 4, 1.75, 350000, 144, 'S.M.', '61201', 'demo'),
    ('AK', 'Akuntansi', 'Accounting', 'AK', 2, 2, 5, '046/D/O/2001', 5, 1.75, 350000, 144, 'S.Ak.', '62201', 'demo'),
    ('MM', 'Magister Manajemen', 'Master of Management', 'MM', 2, 3, 5, '201/D/O/2012', 6, 2.75, 500000, 42, 'M.M.', '61101', 'demo'),
    ('IH', 'Ilmu Hukum', 'Law', 'IH', 3, 2, 2, '030/D/O/1999', 7, 1.75, 350000, 144, 'S.H.', '74201', 'demo'),
    ('PBI', 'Pendidikan Bahasa Inggris', 'English Education', 'PBI', 4, 2, 5, '150/D/O/2008', 8, 1.75, 325000, 146, 'S.Pd.', '88203', 'demo'),
    ('PMT', 'Pendidikan Matematika', 'Mathematics Education', 'PMT', 4, 2, 6, '151/D/O/2008', 9, 1.75, 325000, 146, 'S.Pd.', '84202', 'demo');

-- A trimester system beside the semester system "A".
INSERT INTO tbl_jenisperkuliahan (f_kode, f_nama) VALUES ('B', 'Trimester');
INSERT INTO tbl_detailjenisperkuliahan (f_kodejenis, f_kode, f_nama)
VALUES ('B', 1, 'Trimester I'), ('B', 2, 'Trimester II'), ('B', 3, 'Trimester III');

INSERT INTO tbl_periodeaktif (f_jenisperkuliahan, f_thakad, f_semester, f_perkuliahan, f_username)
VALUES ('B', '2026/2027', 2, 1, 'demo');

INSERT INTO tbl_daftarkelas (f_namakelas, f_jenisperkuliahan) VALUES
    ('Reguler Pagi', 'A'),
    ('Reguler Sore', 'A'),
    ('Karyawan', 'A'),
    ('Karyawan Trimester', 'B');

INSERT INTO tbl_kelas (f_kode, f_aktif) VALUES
    ('A', true), ('B', true), ('C', true), ('D', true), ('E', true), ('F', false), ('X', false);

INSERT INTO tbl_kurikulum (f_kurikulum) VALUES (2016), (2020), (2024);

-- Lecturers and office staff. Codes: f_pangkat the bare position of the academic rank,
-- f_golongan the civil-service grade code, f_statusdosen the staff status code,
-- f_pendidikanterakhir the education level code, f_pegawainegeri the staff kind.
INSERT INTO tbl_pegawai (f_nip, f_nama, f_progdi_id, f_pangkat, f_pangkatjabatan, f_golongan, f_pegawainegeri,
                         f_statusdosen, f_statusaktif, f_tanggallahir, f_agama, f_jeniskelamin, f_statusnikah,
                         f_jumlahanak, f_alamat, f_kodepos, f_hp, f_email, f_tglmulaimengajar,
                         f_pendidikanterakhir, f_namapendidikanterakhir, f_nidn, f_userinput, f_username) VALUES
    ('197203151998031002', 'Dr. Ir. Bambang Sutrisno, M.T.', 2, 3, '3', 11, 1, 3, 1, '1972-03-15', 1, '1', 2, 3,
     'Jl. Cempaka No. 12, Kota Harapan', '40115', '081322450172', 'bambang.sutrisno@unr.ac.id', '1998-03-01', 9,
     'Universitas Gadjah Mada', '0415037201', 'demo', 'demo'),
    ('198005212006042001', 'Dr. Sri Wahyuni, S.Kom., M.Kom.', 1, 2, '2', 8, 1, 3, 1, '1980-05-21', 1, '2', 2, 2,
     'Jl. Melati Indah No. 4, Kota Harapan', '40117', '081221567834', 'sri.wahyuni@unr.ac.id', '2006-04-01', 9,
     'Institut Teknologi Bandung', '0421058001', 'demo', 'demo'),
    ('198509102012121003', 'Agus Setiawan, S.T., M.Eng.', 2, 1, '1', 6, 1, 3, 1, '1985-09-10', 1, '1', 2, 1,
     'Perum Griya Asri Blok C-7, Kota Harapan', '40221', '085720113456', 'agus.setiawan@unr.ac.id', '2012-12-01', 8,
     'Universitas Indonesia', '0410098503', 'demo', 'demo'),
    ('198811042015041002', 'Rizky Pratama, S.Kom., M.Cs.', 1, 1, '1', 6, 1, 5, 1, '1988-11-04', 1, '1', 1, 0,
     'Jl. Kenanga No. 31, Kota Harapan', '40123', '087821904411', 'rizky.pratama@unr.ac.id', '2015-04-01', 8,
     'Universitas Gadjah Mada', '0404118802', 'demo', 'demo'),
    ('199002282018032001', 'Dewi Anggraini, S.Kom., M.Kom.', 3, 1, '1', 5, 1, 3, 1, '1990-02-28', 1, '2', 2, 1,
     'Jl. Flamboyan No. 9, Kota Harapan', '40125', '081394450987', 'dewi.anggraini@unr.ac.id', '2018-03-01', 8,
     'Universitas Diponegoro', '0428029001', 'demo', 'demo'),
    ('196807171994031001', 'Prof. Dr. H. Suharto, S.E., M.Si.', 4, 4, '4', 13, 2, 4, 1, '1968-07-17', 1, '1', 2, 4,
     'Jl. Diponegoro No. 88, Kota Harapan', '40112', '08122001774', 'suharto@unr.ac.id', '1994-03-01', 9,
     'Universitas Airlangga', '0017076801', 'demo', 'demo'),
    ('197911232005012002', 'Dr. Ratna Kusumawati, S.E., M.M.', 6, 3, '3', 10, 1, 3, 1, '1979-11-23', 1, '2', 2, 2,
     'Jl. Anggrek Raya No. 21, Kota Harapan', '40131', '081311238890', 'ratna.kusumawati@unr.ac.id', '2005-01-01', 9,
     'Universitas Padjadjaran', '0423117902', 'demo', 'demo'),
    ('198306062009121001', 'Hendra Gunawan, S.E., M.Ak., Ak.', 5, 2, '2', 7, 1, 3, 1, '1983-06-06', 3, '1', 2, 2,
     'Komplek Taman Sari No. 5, Kota Harapan', '40135', '082115678123', 'hendra.gunawan@unr.ac.id', '2009-12-01', 8,
     'Universitas Brawijaya', '0406068301', 'demo', 'demo'),
    ('198702142014042003', 'Fitri Handayani, S.E., M.M.', 4, 1, '1', 5, 1, 3, 1, '1987-02-14', 1, '2', 2, 1,
     'Jl. Mawar No. 17, Kota Harapan', '40137', '085659087612', 'fitri.handayani@unr.ac.id', '2014-04-01', 8,
     'Universitas Padjadjaran', '0414028703', 'demo', 'demo'),
    ('197506301999031003', 'Dr. Andi Firmansyah, S.H., M.H.', 7, 3, '3', 10, 1, 3, 1, '1975-06-30', 1, '1', 2, 3,
     'Jl. Sudirman No. 140, Kota Harapan', '40141', '081220904455', 'andi.firmansyah@unr.ac.id', '1999-03-01', 9,
     'Universitas Hasanuddin', '0430067501', 'demo', 'demo'),
    ('198412192010122002', 'Nurul Hidayah, S.H., M.Kn.', 7, 2, '2', 7, 1, 3, 1, '1984-12-19', 1, '2', 2, 2,
     'Jl. Teratai No. 6, Kota Harapan', '40143', '087722310954', 'nurul.hidayah@unr.ac.id', '2010-12-01', 8,
     'Universitas Islam Indonesia', '0419128402', 'demo', 'demo'),
    ('197710082003121001', 'Dr. Yohanes Purba, M.Pd.', 8, 3, '3', 10, 1, 3, 1, '1977-10-08', 3, '1', 2, 2,
     'Jl. Gereja No. 3, Kota Harapan', '40151', '081263345120', 'yohanes.purba@unr.ac.id', '2003-12-01', 9,
     'Universitas Negeri Malang', '0408107701', 'demo', 'demo'),
    ('198908252016032002', 'Maria Theresia Simanjuntak, S.Pd., M.Pd.', 8, 1, '1', 5, 1, 6, 1, '1989-08-25', 2, '2', 1, 0,
     'Jl. Kamboja No. 22, Kota Harapan', '40153', '082167781230', 'maria.simanjuntak@unr.ac.id', '2016-03-01', 8,
     'Universitas Pendidikan Indonesia', '0425088902', 'demo', 'demo'),
    ('198601112011011004', 'Ahmad Fauzi, S.Pd., M.Si.', 9, 2, '2', 7, 1, 3, 1, '1986-01-11', 1, '1', 2, 2,
     'Jl. Pesantren No. 45, Kota Harapan', '40155', '085221096743', 'ahmad.fauzi@unr.ac.id', '2011-01-01', 8,
     'Institut Teknologi Bandung', '0411018604', 'demo', 'demo'),
    ('199104032019031005', 'Eko Prasetyo, S.Kom.', 0, 0, '0', 6, 1, 1, 1, '1991-04-03', 1, '1', 2, 1,
     'Jl. Kebon Jati No. 19, Kota Harapan', '40161', '081910023344', 'eko.prasetyo@unr.ac.id', NULL, 7,
     'Universitas Nusantara Raya', '', 'demo', 'demo'),
    ('199307192020122004', 'Siti Rahmawati, A.Md.', 0, 0, '0', 4, 1, 1, 1, '1993-07-19', 1, '2', 2, 1,
     'Jl. Sukajadi No. 73, Kota Harapan', '40162', '087834561209', 'siti.rahmawati@unr.ac.id', NULL, 5,
     'Politeknik Negeri Bandung', '', 'demo', 'demo'),
    ('199512052021011002', 'Yudi Hermawan, S.E.', 0, 0, '0', 5, 1, 2, 1, '1995-12-05', 1, '1', 1, 0,
     'Jl. Cibaduyut No. 11, Kota Harapan', '40163', '089612347765', 'yudi.hermawan@unr.ac.id', NULL, 7,
     'Universitas Pasundan', '', 'demo', 'demo'),
    ('199609092022032001', 'Lestari Wulandari, S.Pd.', 0, 0, '0', 5, 1, 2, 1, '1996-09-09', 1, '2', 1, 0,
     'Jl. Setiabudi No. 58, Kota Harapan', '40164', '081387654021', 'lestari.wulandari@unr.ac.id', NULL, 7,
     'Universitas Pendidikan Indonesia', '', 'demo', 'demo');

-- Deans, vice deans, heads and secretaries, found by NIP.
CREATE TEMP TABLE demo_nip (nip text PRIMARY KEY, id integer);
INSERT INTO demo_nip SELECT f_nip, f_pegawai_id FROM tbl_pegawai;

UPDATE tbl_fakultas f SET f_dekan = coalesce(d.id, 0), f_pembantudekan1 = coalesce(p1.id, 0),
                          f_pembantudekan2 = coalesce(p2.id, 0)
FROM (VALUES (1, '197203151998031002', '198005212006042001', '198509102012121003'),
             (2, '196807171994031001', '197911232005012002', '198306062009121001'),
             (3, '197506301999031003', '198412192010122002', NULL),
             (4, '197710082003121001', '198601112011011004', NULL)) v(fak, dekan, pd1, pd2)
LEFT JOIN demo_nip d ON d.nip = v.dekan
LEFT JOIN demo_nip p1 ON p1.nip = v.pd1
LEFT JOIN demo_nip p2 ON p2.nip = v.pd2
WHERE f.f_fakultas_id = v.fak;

UPDATE tbl_progdi p SET f_kepalaprogdi = coalesce(k.id, 0), f_sekretarisprogdi = coalesce(s.id, 0)
FROM (VALUES (1, '198005212006042001', '198811042015041002'),
             (2, '198509102012121003', NULL),
             (3, '199002282018032001', NULL),
             (4, '198702142014042003', NULL),
             (5, '198306062009121001', NULL),
             (6, '197911232005012002', NULL),
             (7, '198412192010122002', NULL),
             (8, '198908252016032002', NULL),
             (9, '198601112011011004', NULL)) v(prog, kepala, sekretaris)
LEFT JOIN demo_nip k ON k.nip = v.kepala
LEFT JOIN demo_nip s ON s.nip = v.sekretaris
WHERE p.f_progdi_id = v.prog;

-- The academic office works on everything; faculty offices on their own programmes; the head
-- of Informatics on Informatics; the newest FKIP clerk has no assignment yet.
INSERT INTO tbl_pegawailokasikerja (f_pegawai_id, f_progdi_id)
SELECT n.id, p.f_progdi_id FROM demo_nip n JOIN tbl_progdi p ON p.f_progdi_id <> 0
WHERE n.nip = '199104032019031005'
UNION ALL
SELECT n.id, p FROM demo_nip n, unnest(ARRAY[1, 2, 3]) p WHERE n.nip = '199307192020122004'
UNION ALL
SELECT n.id, p FROM demo_nip n, unnest(ARRAY[4, 5, 6]) p WHERE n.nip = '199512052021011002'
UNION ALL
SELECT n.id, 1 FROM demo_nip n WHERE n.nip = '198005212006042001';

INSERT INTO tbl_pegawailokasikelas (f_pegawai_id, f_daftarkelas_id)
SELECT n.id, k.f_daftarkelas_id FROM demo_nip n CROSS JOIN tbl_daftarkelas k WHERE n.nip = '199104032019031005'
UNION ALL
SELECT n.id, k FROM demo_nip n, unnest(ARRAY[1, 2, 3]) k WHERE n.nip = '199307192020122004'
UNION ALL
SELECT n.id, k FROM demo_nip n, unnest(ARRAY[1, 2, 3, 4]) k WHERE n.nip = '199512052021011002'
UNION ALL
SELECT n.id, k FROM demo_nip n, unnest(ARRAY[1, 2]) k WHERE n.nip = '198005212006042001';

DROP TABLE demo_nip;
