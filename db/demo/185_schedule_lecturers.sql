-- More lecturers (second lecturers, and the classes that had none but one), a second weekly
-- meeting without a room for two classes, one recorded meeting, and change windows for every
-- programme and active period that had none.

INSERT INTO tbl_jadwaldosen (f_jadwal_id, f_pegawai_id, f_urutandosen, f_username, f_komputer)
SELECT j.f_jadwal_id, s.f_pegawai_id, v.urutan, 'demo', 'DEMO'
FROM (VALUES
    ('TI', 'TIF2304', 2020, 'A', '199002282018032001', 2),
    ('MN', 'MNJ2101', 2020, 'A', '198702142014042003', 2),
    ('MN', 'MNJ4101', 2024, 'A', '196807171994031001', 1),
    ('MN', 'MNJ4101', 2024, 'A', '198702142014042003', 2),
    ('MN', 'MNJ4101', 2024, 'B', '198702142014042003', 1),
    ('00', 'UMU103', 2020, 'A', '197911232005012002', 1),
    ('00', 'UMU101', 2024, 'A', '196807171994031001', 1)
) AS v (progdi, kode, kurikulum, kelas, nip, urutan)
JOIN tbl_progdi p ON p.f_kodeprogdi = v.progdi
JOIN tbl_matakuliah m ON m.f_progdi_id = p.f_progdi_id AND m.f_kodemk = v.kode AND m.f_kurikulum = v.kurikulum
JOIN tbl_jadwal j ON j.f_matakuliah_id = m.f_matakuliah_id AND j.f_kelas = v.kelas AND j.f_daftarkelas_id = 1
JOIN tbl_pegawai s ON s.f_nip = v.nip
ON CONFLICT DO NOTHING;

-- Meetings whose room is still to be set.
INSERT INTO tbl_jadwalpertemuan (f_jadwal_id, f_hari, f_jammulai, f_jamselesai, f_username, f_komputer)
SELECT j.f_jadwal_id, v.hari, v.mulai::time, v.selesai::time, 'demo', 'DEMO'
FROM (VALUES
    ('TI', 'TIF2304', 2020, 'A', 4, '15:40', '17:20'),
    ('MN', 'MNJ4101', 2024, 'A', 4, '13:00', '14:40')
) AS v (progdi, kode, kurikulum, kelas, hari, mulai, selesai)
JOIN tbl_progdi p ON p.f_kodeprogdi = v.progdi
JOIN tbl_matakuliah m ON m.f_progdi_id = p.f_progdi_id AND m.f_kodemk = v.kode AND m.f_kurikulum = v.kurikulum
JOIN tbl_jadwal j ON j.f_matakuliah_id = m.f_matakuliah_id AND j.f_kelas = v.kelas AND j.f_daftarkelas_id = 1;

-- The first meeting of TIF2101 A was held by its main lecturer three days ago.
WITH j AS (
    SELECT j.f_jadwal_id, d.f_pegawai_id
    FROM tbl_jadwal j
    JOIN tbl_matakuliah m ON m.f_matakuliah_id = j.f_matakuliah_id
    JOIN tbl_progdi p ON p.f_progdi_id = j.f_progdi_id
    JOIN tbl_jadwaldosen d ON d.f_jadwal_id = j.f_jadwal_id AND d.f_urutandosen = 1
    WHERE p.f_kodeprogdi = 'TI' AND m.f_kodemk = 'TIF2101' AND m.f_kurikulum = 2020 AND j.f_kelas = 'A'
      AND j.f_daftarkelas_id = 1
), slot AS (
    UPDATE tbl_jadwal t
       SET f_tanggalpertemuan_1 = current_date - 3, f_jammulai_pertemuan_1 = '07:30', f_jamakhir_pertemuan_1 = '09:10'
      FROM j WHERE t.f_jadwal_id = j.f_jadwal_id
)
INSERT INTO tbl_absendosen (f_jadwal_id, f_pertemuanke, f_pegawai_id, f_absen, f_tanggal, f_jammulai, f_jamselesai,
                            f_materi, f_username, f_komputer)
SELECT f_jadwal_id, 1, f_pegawai_id, 0, current_date - 3, '07:30', '09:10', 'Pengantar algoritma dan flowchart',
       'demo', 'DEMO'
FROM j
ON CONFLICT DO NOTHING;

-- Change windows for the other programmes: every programme in the global active periods, and
-- a programme's own active period where it differs.
INSERT INTO tbl_batasinputjadwal (f_thakad, f_semester, f_perkuliahan, f_progdi_id, f_batasawal, f_batasakhir,
                                  f_username, f_komputer)
SELECT DISTINCT a.f_thakad, a.f_semester, a.f_perkuliahan, a.f_progdi_id, current_date - 7, current_date + 150,
       'demo', 'DEMO'
FROM (SELECT g.f_thakad, g.f_semester, g.f_perkuliahan, p.f_progdi_id FROM tbl_periodeaktif g CROSS JOIN tbl_progdi p
      UNION
      SELECT f_thakad, f_semester, f_perkuliahan, f_progdi_id FROM tbl_periodeaktifjurusan) a
ON CONFLICT DO NOTHING;
