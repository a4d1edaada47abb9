-- A class of the demo lecturer (NIP 197710082003121001) in the active period with recorded
-- meetings and the students' presence.

-- The TI class with the most students gets him as a lecturer, three recorded meetings
-- and the students' presence of meetings 1-3.
CREATE TEMP TABLE demo_absen_jadwal AS
SELECT k.f_jadwal_id, g.f_pegawai_id
FROM tbl_krs k
JOIN tbl_jadwal j ON j.f_jadwal_id = k.f_jadwal_id AND j.f_jadwalgabungan_id IS NULL
JOIN tbl_periodeaktif a ON (a.f_thakad, a.f_semester, a.f_perkuliahan) = (j.f_thakad, j.f_semester, j.f_perkuliahan)
JOIN tbl_progdi p ON p.f_progdi_id = j.f_progdi_id AND p.f_kodeprogdi = 'TI'
JOIN tbl_pegawai g ON g.f_nip = '197710082003121001'
GROUP BY k.f_jadwal_id, g.f_pegawai_id
ORDER BY count(*) DESC, k.f_jadwal_id
LIMIT 1;

INSERT INTO tbl_jadwaldosen (f_jadwal_id, f_pegawai_id, f_urutandosen, f_username, f_komputer)
SELECT f_jadwal_id, f_pegawai_id,
       coalesce((SELECT max(f_urutandosen) FROM tbl_jadwaldosen d WHERE d.f_jadwal_id = x.f_jadwal_id), 0) + 1,
       'demo', 'DEMO'
FROM demo_absen_jadwal x
ON CONFLICT DO NOTHING;

SELECT fn_prosesabsendosen(x.f_jadwal_id, x.f_pegawai_id, to_char(current_date - v.d, 'DD/MM/YYYY'), '07:30', '09:10', 0,
                           'demo', 'DEMO', v.n)
FROM demo_absen_jadwal x, (VALUES (1, 9), (2, 2), (3, 1)) AS v(n, d);

UPDATE tbl_krs k
   SET f_presensipertemuan_1 = CASE WHEN k.f_krs_id % 7 = 0 THEN 3 ELSE 0 END,
       f_presensipertemuan_2 = CASE WHEN k.f_krs_id % 3 = 0 THEN 2 WHEN k.f_krs_id % 4 = 0 THEN 1 ELSE 0 END,
       f_presensipertemuan_3 = 0
FROM demo_absen_jadwal x
WHERE k.f_jadwal_id = x.f_jadwal_id;

DROP TABLE demo_absen_jadwal;
