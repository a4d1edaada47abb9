-- Grades of two kinds the other demo classes lack.
--
-- An old-scheme class: "Pendidikan Agama" of the 2005 curriculum, a joint class of the active
-- period taught to Ilmu Hukum and Pendidikan Bahasa Inggris, taken by students of the 2005
-- cohort who came back after a long leave and finish on the curriculum they entered with. Its
-- weights and the attendance, assignment, UTS and UAS marks go through the grade functions, so
-- the transcripts follow. The old-scheme grade list opens on it (the joint programme, the first
-- class list, the active period).
--
-- A class graded automatically: the lecturer of TIF4102 class D entered attendance, assignments
-- and UTS, the final exam was not held, and the automatic final-exam grading gave every student
-- his UTS mark as UAS.

INSERT INTO tbl_kurikulum (f_kurikulum) VALUES (2005) ON CONFLICT DO NOTHING;

INSERT INTO tbl_matakuliah (f_kodemk, f_namamk, f_kurikulum, f_progdi_id, f_sks, f_semester, f_username)
SELECT v.kode, 'Pendidikan Agama', 2005, p.f_progdi_id, 2, 1, 'demo'
FROM (VALUES ('00', 'UMU051'), ('IH', 'HKM0512'), ('PBI', 'PBI0512')) AS v (progdi, kode)
JOIN tbl_progdi p ON p.f_kodeprogdi = v.progdi;

INSERT INTO tbl_matakuliahidentik (f_matakuliah_id, f_matakuliah_id_identik)
SELECT h.f_matakuliah_id, m.f_matakuliah_id
FROM tbl_matakuliah h
JOIN tbl_matakuliah m ON m.f_kodemk IN ('HKM0512', 'PBI0512') AND m.f_kurikulum = 2005
WHERE h.f_kodemk = 'UMU051' AND h.f_kurikulum = 2005;

INSERT INTO tbl_jadwal (f_matakuliah_id, f_progdi_id, f_daftarkelas_id, f_thakad, f_semester, f_perkuliahan,
                        f_kelas, f_kapasitas, f_username, f_komputer)
SELECT m.f_matakuliah_id, 0, 1, a.f_thakad, a.f_semester, a.f_perkuliahan, 'A', 40, 'demo', 'DEMO'
FROM tbl_matakuliah m CROSS JOIN tbl_periodeaktif a
WHERE a.f_jenisperkuliahan = 'A' AND m.f_kodemk = 'UMU051' AND m.f_kurikulum = 2005;

CREATE TEMP TABLE demo_lama AS
SELECT j.f_jadwal_id, a.f_thakad, a.f_semester, a.f_perkuliahan
FROM tbl_jadwal j
JOIN tbl_matakuliah m ON m.f_matakuliah_id = j.f_matakuliah_id AND m.f_kodemk = 'UMU051' AND m.f_kurikulum = 2005
JOIN tbl_periodeaktif a ON a.f_jenisperkuliahan = 'A' AND (a.f_thakad, a.f_semester, a.f_perkuliahan)
                                                          = (j.f_thakad, j.f_semester, j.f_perkuliahan);

INSERT INTO tbl_jadwalpertemuan (f_jadwal_id, f_hari, f_jammulai, f_jamselesai, f_ruang_id, f_username, f_komputer)
SELECT l.f_jadwal_id, 6, '13:00', '14:40', r.f_ruang_id, 'demo', 'DEMO'
FROM demo_lama l JOIN tbl_ruang r ON r.f_koderuang = 'E.201';

INSERT INTO tbl_jadwaldosen (f_jadwal_id, f_pegawai_id, f_urutandosen, f_username, f_komputer)
SELECT l.f_jadwal_id, s.f_pegawai_id, 1, 'demo', 'DEMO'
FROM demo_lama l JOIN tbl_pegawai s ON s.f_nip = '198601112011011004';

-- Members are made the way the joint dialog makes them.
SELECT fn_inputjadwalgabungan(l.f_jadwal_id, m.f_matakuliah_id, 'demo', 'DEMO')
FROM demo_lama l
JOIN tbl_matakuliah m ON m.f_kodemk IN ('HKM0512', 'PBI0512') AND m.f_kurikulum = 2005
ORDER BY m.f_kodemk;

-- Meetings 14, attendance 10, assignments 20, UTS 30, UAS 40.
SELECT fn_prosesbobotnilai(f_jadwal_id, 14, 10, 20, 30, 40, 'demo', 'DEMO') FROM demo_lama;

INSERT INTO tbl_mahasiswa (f_npm, f_nama, f_progdi_id, f_semestermasuk, f_angkatan, f_jalurmasuk, f_kurikulum,
                           f_waktukuliah, f_biayastudi, f_jeniskelamin, f_tanggallahir, f_kabupaten_id,
                           f_warganegara, f_agama, f_email, f_alamat, f_kotamhs, f_hp, f_namaayah, f_namaibu,
                           f_kotaorangtua, f_thnlulussmu, f_statusterdaftarpts, f_daftarkelas_id, f_lokasikampus_id,
                           f_komputer, f_username, f_bebanstudi, f_batasstuditahun, f_batasstudisemester,
                           f_statusaktif)
SELECT '2005' || lpad(p.f_progdi_id::text, 2, '0') || (800 + v.urut)::text, v.nama, p.f_progdi_id, 1, 2005, '1',
       2005, 1, 1, v.jk, make_date(1986 + v.urut % 2, 2 + v.urut, 5 + v.urut * 3), k.f_kabupaten_id, 1, 1,
       lower(replace(v.nama, ' ', '.')) || '@mail.example.id', 'JL. SUDIRMAN NO. ' || (40 + v.urut), k.f_kabupaten_id,
       '0812' || (77001200 + v.urut * 53)::text, v.ayah, v.ibu, k.f_kabupaten_id, 2004, 2, 1, 1, 'DEMO', 'demo',
       144, 2012, 2, 1
FROM (VALUES ('IH', 0, 'ANTON SUGIHARTO', 1, 'SUGIHARTO', 'MARYAM'),
             ('IH', 1, 'BENNY KRISTIANTO', 1, 'YOHANES KRISTIANTO', 'MARTHA'),
             ('IH', 2, 'DIAH PERMATASARI', 2, 'SUPARMAN', 'SITI AMINAH'),
             ('IH', 3, 'FERRY IRAWAN', 1, 'DARMAWAN', 'KOMALASARI'),
             ('PBI', 0, 'HERLINA SIMATUPANG', 2, 'MANGATUR SIMATUPANG', 'ROSLINA'),
             ('PBI', 1, 'JUNAEDI RAHMAN', 1, 'ABDUL RAHMAN', 'FATIMAH'),
             ('PBI', 2, 'LUSIANA DEWI', 2, 'SUTRISNO', 'WARTINI'),
             ('PBI', 3, 'ROBERTUS WIDODO', 1, 'PAULUS WIDODO', 'MARIA GORETTI'))
     AS v (progdi, urut, nama, jk, ayah, ibu)
JOIN tbl_progdi p ON p.f_kodeprogdi = v.progdi
CROSS JOIN (SELECT min(f_kabupaten_id) AS f_kabupaten_id FROM tbl_kabupaten) k
ORDER BY p.f_progdi_id, v.urut;

SELECT fn_inputkrsmhs_bypass(s.f_mahasiswa_id, g.f_jadwal_id, l.f_thakad, l.f_semester, l.f_perkuliahan, 'DEMO', 'demo')
FROM demo_lama l
JOIN tbl_jadwal g ON g.f_jadwalgabungan_id = l.f_jadwal_id
JOIN tbl_mahasiswa s ON s.f_progdi_id = g.f_progdi_id AND s.f_angkatan = 2005 AND right(s.f_npm, 3) >= '800'
ORDER BY s.f_npm;

SELECT fn_prosesinputnilai(k.f_krs_id, 10 + k.f_mahasiswa_id % 5, 55 + (k.f_mahasiswa_id * 7) % 40,
                           45 + (k.f_mahasiswa_id * 11) % 50, 40 + (k.f_mahasiswa_id * 13) % 55, NULL, 'demo', 'DEMO')
FROM demo_lama l
JOIN tbl_jadwal g ON g.f_jadwalgabungan_id = l.f_jadwal_id
JOIN tbl_krs k ON k.f_jadwal_id = g.f_jadwal_id
ORDER BY k.f_krs_id;

DROP TABLE demo_lama;

-- The automatically graded class.
CREATE TEMP TABLE demo_otomatis AS
SELECT j.f_jadwal_id
FROM tbl_jadwal j
JOIN tbl_matakuliah m ON m.f_matakuliah_id = j.f_matakuliah_id AND m.f_kodemk = 'TIF4102' AND m.f_kurikulum = 2024
JOIN tbl_periodeaktif a ON a.f_jenisperkuliahan = 'A' AND (a.f_thakad, a.f_semester, a.f_perkuliahan)
                                                          = (j.f_thakad, j.f_semester, j.f_perkuliahan)
WHERE j.f_kelas = 'D' AND j.f_daftarkelas_id = 2;

SELECT fn_prosesbobotnilai(f_jadwal_id, 14, 10, 20, 30, 40, 'demo', 'DEMO') FROM demo_otomatis;

SELECT fn_prosesinputnilai(k.f_krs_id, 9 + k.f_mahasiswa_id % 6, 60 + (k.f_mahasiswa_id * 7) % 36,
                           40 + (k.f_mahasiswa_id * 17) % 56, NULL, NULL, 'demo', 'DEMO')
FROM demo_otomatis o JOIN tbl_krs k ON k.f_jadwal_id = o.f_jadwal_id
ORDER BY k.f_krs_id;

SELECT fn_prosesnilaiuasotomatis(f_jadwal_id) FROM demo_otomatis;

DROP TABLE demo_otomatis;
