-- Rooms of every faculty (a few out of use), the active period's classes of Teknik Informatika,
-- Manajemen and the joint programme 0 with meetings and lecturers, and change windows open from
-- a week before this data was made to some months after.

-- Courses without a semester get the one their code carries (the digit after the year digit).
UPDATE tbl_matakuliah SET f_semester = left(right(f_kodemk, 3), 1)::smallint
WHERE f_semester IS NULL AND right(f_kodemk, 3) ~ '^[1-8][0-9]{2}$';

INSERT INTO tbl_ruang (f_koderuang, f_fakultas_id, f_kapasitas, f_kapasitasuts, f_kapasitasuas, f_aktif, f_username, f_komputer)
SELECT v.kode, f.f_fakultas_id, v.kap, v.uts, v.uas, v.aktif, 'demo', 'DEMO'
FROM (VALUES
    ('FT', 'R.101', 40, 20, 20, 1),
    ('FT', 'R.102', 40, 20, 20, 1),
    ('FT', 'R.103', 60, 30, 30, 1),
    ('FT', 'R.201', 50, 25, 25, 1),
    ('FT', 'LAB-KOM1', 30, 30, 30, 1),
    ('FT', 'LAB-KOM2', 30, 30, 30, 1),
    ('FT', 'R.001', 25, 12, 12, 0),
    ('FEB', 'E.101', 50, 25, 25, 1),
    ('FEB', 'E.102', 50, 25, 25, 1),
    ('FEB', 'E.201', 80, 40, 40, 1),
    ('FEB', 'AULA-E', 200, 100, 100, 1),
    ('FEB', 'E.003', 30, 15, 15, 0),
    ('FH', 'H.101', 45, 22, 22, 1),
    ('FH', 'H.102', 45, 22, 22, 1),
    ('FH', 'MOOT', 60, 30, 30, 0),
    ('FKIP', 'K.101', 40, 20, 20, 1),
    ('FKIP', 'K.102', 40, 20, 20, 1),
    ('FKIP', 'LAB-BHS', 30, 30, 30, 1)
) AS v (fakultas, kode, kap, uts, uas, aktif)
JOIN tbl_fakultas f ON f.f_kodefakultas = v.fakultas;

-- Change windows of the active period (class list system "A").
INSERT INTO tbl_batasinputjadwal (f_thakad, f_semester, f_perkuliahan, f_progdi_id, f_batasawal, f_batasakhir,
                                  f_username, f_komputer)
SELECT a.f_thakad, a.f_semester, a.f_perkuliahan, p.f_progdi_id, current_date - 7, current_date + 150, 'demo', 'DEMO'
FROM tbl_periodeaktif a
CROSS JOIN tbl_progdi p
WHERE a.f_jenisperkuliahan = 'A' AND p.f_kodeprogdi IN ('00', 'TI', 'MN', 'TS', 'AK');

-- Classes of the first class list ("Reguler Pagi") in the active period.
INSERT INTO tbl_jadwal (f_matakuliah_id, f_progdi_id, f_daftarkelas_id, f_thakad, f_semester, f_perkuliahan,
                        f_kelas, f_kapasitas, f_username, f_komputer)
SELECT m.f_matakuliah_id, m.f_progdi_id, 1, a.f_thakad, a.f_semester, a.f_perkuliahan, v.kelas, v.kap, 'demo', 'DEMO'
FROM (VALUES
    ('TI', 'TIF2101', 2020, 'A', 40),
    ('TI', 'TIF2101', 2020, 'B', 40),
    ('TI', 'TIF2304', 2020, 'A', 35),
    ('TI', 'TIF4101', 2024, 'A', 40),
    ('TI', 'TIF4101', 2024, 'B', 0),
    ('MN', 'MNJ2101', 2020, 'A', 50),
    ('MN', 'MNJ4101', 2024, 'A', 50),
    ('MN', 'MNJ4101', 2024, 'B', 45),
    ('00', 'UMU101', 2020, 'A', 120),
    ('00', 'UMU103', 2020, 'A', 120),
    ('00', 'UMU101', 2024, 'A', 150)
) AS v (progdi, kode, kurikulum, kelas, kap)
JOIN tbl_progdi p ON p.f_kodeprogdi = v.progdi
JOIN tbl_matakuliah m ON m.f_progdi_id = p.f_progdi_id AND m.f_kodemk = v.kode AND m.f_kurikulum = v.kurikulum
CROSS JOIN tbl_periodeaktif a
WHERE a.f_jenisperkuliahan = 'A';

-- Weekly meetings, found by programme, course, year and letter.
INSERT INTO tbl_jadwalpertemuan (f_jadwal_id, f_hari, f_jammulai, f_jamselesai, f_ruang_id, f_username, f_komputer)
SELECT j.f_jadwal_id, v.hari, v.mulai::time, v.selesai::time, r.f_ruang_id, 'demo', 'DEMO'
FROM (VALUES
    ('TI', 'TIF2101', 2020, 'A', 1, '07:30', '09:10', 'FT', 'R.101'),
    ('TI', 'TIF2101', 2020, 'A', 3, '07:30', '09:10', 'FT', 'LAB-KOM1'),
    ('TI', 'TIF2101', 2020, 'B', 2, '09:20', '11:00', 'FT', 'R.102'),
    ('TI', 'TIF2304', 2020, 'A', 4, '13:00', '15:30', 'FT', 'LAB-KOM2'),
    ('TI', 'TIF4101', 2024, 'A', 2, '07:30', '10:50', 'FT', 'R.103'),
    ('MN', 'MNJ2101', 2020, 'A', 1, '10:00', '12:30', 'FEB', 'E.101'),
    ('MN', 'MNJ4101', 2024, 'A', 3, '08:00', '10:30', 'FEB', 'E.102'),
    ('MN', 'MNJ4101', 2024, 'B', 5, '13:00', '15:30', 'FEB', 'E.201'),
    ('00', 'UMU101', 2020, 'A', 5, '08:00', '09:40', 'FEB', 'AULA-E'),
    ('00', 'UMU103', 2020, 'A', 6, '08:00', '09:40', 'FEB', 'AULA-E'),
    ('00', 'UMU101', 2024, 'A', 5, '10:00', '11:40', 'FEB', 'AULA-E')
) AS v (progdi, kode, kurikulum, kelas, hari, mulai, selesai, fakultas, ruang)
JOIN tbl_progdi p ON p.f_kodeprogdi = v.progdi
JOIN tbl_matakuliah m ON m.f_progdi_id = p.f_progdi_id AND m.f_kodemk = v.kode AND m.f_kurikulum = v.kurikulum
JOIN tbl_jadwal j ON j.f_matakuliah_id = m.f_matakuliah_id AND j.f_kelas = v.kelas AND j.f_daftarkelas_id = 1
JOIN tbl_fakultas f ON f.f_kodefakultas = v.fakultas
JOIN tbl_ruang r ON r.f_fakultas_id = f.f_fakultas_id AND r.f_koderuang = v.ruang;

-- Lecturers; the second class of TIF4101 has none yet.
INSERT INTO tbl_jadwaldosen (f_jadwal_id, f_pegawai_id, f_urutandosen, f_username, f_komputer)
SELECT j.f_jadwal_id, s.f_pegawai_id, v.urutan, 'demo', 'DEMO'
FROM (VALUES
    ('TI', 'TIF2101', 2020, 'A', '198005212006042001', 1),
    ('TI', 'TIF2101', 2020, 'A', '198811042015041002', 2),
    ('TI', 'TIF2101', 2020, 'B', '198811042015041002', 1),
    ('TI', 'TIF2304', 2020, 'A', '198509102012121003', 1),
    ('TI', 'TIF4101', 2024, 'A', '198005212006042001', 1),
    ('MN', 'MNJ2101', 2020, 'A', '197203151998031002', 1),
    ('00', 'UMU101', 2020, 'A', '197203151998031002', 1)
) AS v (progdi, kode, kurikulum, kelas, nip, urutan)
JOIN tbl_progdi p ON p.f_kodeprogdi = v.progdi
JOIN tbl_matakuliah m ON m.f_progdi_id = p.f_progdi_id AND m.f_kodemk = v.kode AND m.f_kurikulum = v.kurikulum
JOIN tbl_jadwal j ON j.f_matakuliah_id = m.f_matakuliah_id AND j.f_kelas = v.kelas AND j.f_daftarkelas_id = 1
JOIN tbl_pegawai s ON s.f_nip = v.nip;
