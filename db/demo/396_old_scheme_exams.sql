-- The old-scheme joint class of the institution-wide programme sits its UTS and UAS like the
-- other classes (UTS four weeks on, UAS six weeks later, in the afternoon), set through the
-- exam-schedule function: the exam timetable print, which opens on the programme's oldest
-- curriculum, has a row.
SELECT fn_prosesjadwalujian(j.f_jadwal_id, u.jenis, '10:00', '11:40',
                            to_char(current_date + 29 - extract(isodow FROM current_date)::integer + 1
                                    + 42 * (u.jenis - 1), 'DD/MM/YYYY'),
                            'demo', 'DEMO')
FROM tbl_jadwal j
JOIN tbl_matakuliah m ON m.f_matakuliah_id = j.f_matakuliah_id AND m.f_kodemk = 'UMU051' AND m.f_kurikulum = 2005
JOIN tbl_periodeaktif a ON a.f_jenisperkuliahan = 'A'
     AND (j.f_thakad, j.f_semester, j.f_perkuliahan) = (a.f_thakad, a.f_semester, a.f_perkuliahan)
CROSS JOIN (VALUES (1), (2)) AS u (jenis)
WHERE j.f_jadwalgabungan_id IS NULL
  AND NOT EXISTS (SELECT 1 FROM tbl_jadwalujian x WHERE x.f_jadwal_id = j.f_jadwal_id AND x.f_jenisujian_id = u.jenis);
