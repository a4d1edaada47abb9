-- Authority groups, their menu rights, a few staff accounts and announcements. The staff
-- accounts log in with their NIP; their password is the psql variable demo_password.

INSERT INTO tbl_otoritas (f_otoritas_id, f_otoritas, f_predefined) VALUES
    (1, 'Administrator', 1),
    (2, 'Dosen', 1),
    (3, 'Mahasiswa', 1),
    (4, 'Orang Tua Mahasiswa', 1),
    (5, 'Akademik (BAAK)', 1),
    (6, 'Keuangan', 1),
    (7, 'Penerimaan Mahasiswa Baru', 1);
SELECT setval(pg_get_serial_sequence('tbl_otoritas', 'f_otoritas_id'), 7);

-- Administrators: every menu code.
INSERT INTO tbl_otoritasmenu (f_otoritas_id, f_kodemenu)
SELECT DISTINCT 1, f_kodemenu FROM tbl_menu;

-- Lecturers: their own grade entry and their password.
INSERT INTO tbl_otoritasmenu (f_otoritas_id, f_kodemenu) VALUES (2, '8_2_3'), (2, '9_8');

-- Academic office: students (without admissions and scholarships), courses, schedules and
-- KRS, lectures, grades, the student reports and their own password.
INSERT INTO tbl_otoritasmenu (f_otoritas_id, f_kodemenu)
SELECT DISTINCT 5, f_kodemenu FROM tbl_menu
WHERE (f_mainmenu IN (1, 4, 5, 6, 7) AND f_kodemenu NOT LIKE '1\_1%' AND f_kodemenu <> '1_7')
   OR f_kodemenu LIKE '1\_10%' OR f_kodemenu LIKE '1\_11%' OR f_kodemenu LIKE '1\_12%'
   OR f_kodemenu LIKE '10\_2%' OR f_kodemenu LIKE '10\_3%' OR f_kodemenu IN ('10_4', '10_5', '9_8');

-- Finance: the finance menu, the scholarship browse, the form-buyer reports and their password.
INSERT INTO tbl_otoritasmenu (f_otoritas_id, f_kodemenu)
SELECT DISTINCT 6, f_kodemenu FROM tbl_menu
WHERE f_mainmenu = 3 OR f_kodemenu IN ('1_7', '10_1', '10_1_1', '10_1_2', '9_8');

-- Admissions: applicants, intake periods, the applicant payments and reports.
INSERT INTO tbl_otoritasmenu (f_otoritas_id, f_kodemenu)
SELECT DISTINCT 7, f_kodemenu FROM tbl_menu
WHERE f_kodemenu LIKE '1\_1\_%' OR f_kodemenu = '1_1' OR f_kodemenu LIKE '10\_1%'
   OR f_kodemenu IN ('3_4', '3_4_4', '9_2', '9_8');

-- Staff accounts, found by NIP (user id = staff id). Siti Rahmawati is the restricted user of
-- the academic office; Lestari Wulandari's account is switched off.
INSERT INTO tbl_password (f_username, f_nama, f_kunci, f_userid, f_statusaktif)
SELECT g.f_nip, g.f_nama, fn_hashpassword(:'demo_password'), g.f_pegawai_id, a.aktif
FROM (VALUES ('199104032019031005', '1'), ('199307192020122004', '1'), ('199512052021011002', '1'),
             ('197710082003121001', '1'), ('199609092022032001', '0')) AS a(nip, aktif)
JOIN tbl_pegawai g ON g.f_nip = a.nip;

INSERT INTO tbl_otoritasuser (f_password_id, f_otoritas_id)
SELECT p.f_password_id, m.grp
FROM (VALUES ('199104032019031005', 1), ('199104032019031005', 5), ('199307192020122004', 5),
             ('199512052021011002', 6), ('197710082003121001', 2), ('199609092022032001', 7)) AS m(nip, grp)
JOIN tbl_password p ON p.f_username = m.nip;

INSERT INTO tbl_pengumuman (f_tanggalinput, f_tanggalexpired, f_pengumuman, f_otoritas_id) VALUES
    (current_date - 3, current_date + 30,
     E'Pengisian KRS Semester Ganjil 2026/2027 dibuka sampai dengan akhir bulan ini.\nMahasiswa yang belum melunasi tagihan tidak dapat mencetak KRS.', 1),
    (current_date - 1, current_date + 14,
     'Server akan dirawat setiap hari Sabtu pukul 22.00 - 24.00. Simpan pekerjaan anda sebelum jam tersebut.', 1),
    (current_date - 20, current_date - 1,
     'Batas akhir input nilai UAS Semester Genap 2025/2026 telah lewat.', 1),
    (current_date - 2, current_date + 10,
     'Dosen wali diminta memeriksa KRS mahasiswa perwaliannya sebelum tanggal pengesahan.', 5),
    (current_date - 5, current_date + 20,
     'Rekonsiliasi pembayaran bank H2H dilakukan setiap hari kerja pukul 08.00.', 6),
    (current_date, current_date + 7,
     'Input nilai KBK dibuka. Hubungi BAAK bila kelas anda belum tampil.', 2);
