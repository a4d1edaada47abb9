-- Course registration: every cohort of the demo students may register from a week before this
-- data was made to two months after, all day; every programme has four GPA bands.

INSERT INTO tbl_pembukaankrs (f_progdi_id, f_jenisperkuliahan, f_angkatan, f_daftarkelas_id, f_tglmulai,
                              f_tglselesai, f_jammulai, f_jamselesai, f_username)
SELECT DISTINCT m.f_progdi_id, m.f_jenisperkuliahan, m.f_angkatan, m.f_daftarkelas_id, current_date - 7,
       current_date + 60, time '00:00', time '23:59', 'demo'
FROM tbl_mahasiswa m
WHERE m.f_jenisperkuliahan IS NOT NULL AND m.f_angkatan >= 1985 AND m.f_statusaktif IN (1, 2, 5, 6)
ON CONFLICT DO NOTHING;

INSERT INTO tbl_maksimumsks (f_progdi_id, f_ipkmin, f_ipkmax, f_maksimumsks)
SELECT p.f_progdi_id, b.ipkmin, b.ipkmax, b.sks
FROM tbl_progdi p
CROSS JOIN (VALUES (0.00, 2.00, 18), (2.00, 2.50, 20), (2.50, 3.00, 22), (3.00, 4.00, 24)) AS b (ipkmin, ipkmax, sks)
ORDER BY p.f_progdi_id, b.ipkmin;
