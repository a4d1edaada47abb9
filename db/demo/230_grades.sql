-- Grades: the default letter scale written out for Manajemen Informatika, a scale of its own
-- for Pendidikan Bahasa Inggris (the other programmes use the default scale), grade-entry
-- windows of the active period (the final exam open for every programme, the mid-term closed;
-- Pendidikan Bahasa Inggris with a closed final-exam window of its own), one dispensation, and
-- the weights of the active period's classes (Teknik Informatika's competence-based classes
-- weighted, Manajemen's not yet).

SELECT fn_prosesnilaibobotdefault(f_progdi_id) FROM tbl_progdi WHERE f_kodeprogdi = 'MI';

INSERT INTO tbl_bobotnilai_progdi (f_progdi_id, f_nilaihuruf, f_nilaimutu, f_batasbawah, f_batasatas, f_username,
                                   f_komputer)
SELECT p.f_progdi_id, v.huruf, v.mutu, v.bawah, v.atas, 'demo', 'DEMO'
FROM tbl_progdi p
CROSS JOIN (VALUES ('A', 4.00, 80, 100), ('A-', 3.70, 76, 79.99), ('B+', 3.30, 72, 75.99), ('B', 3.00, 68, 71.99),
                   ('B-', 2.70, 64, 67.99), ('C+', 2.30, 60, 63.99), ('C', 2.00, 56, 59.99), ('D', 1.00, 45, 55.99),
                   ('E', 0.00, 0, 44.99)) AS v (huruf, mutu, bawah, atas)
WHERE p.f_kodeprogdi = 'PBI';

-- Windows of the active period of the semester system A, for every class list of it.
INSERT INTO tbl_batasinputnilai (f_thakad, f_semester, f_perkuliahan, f_daftarkelas_id, f_jenisujian, f_progdi_id,
                                 f_batasawal, f_batasakhir, f_username, f_komputer)
SELECT a.f_thakad, a.f_semester, a.f_perkuliahan, k.f_daftarkelas_id, w.jenis, w.progdi,
       current_date + w.buka, current_date + w.tutup, 'demo', 'DEMO'
FROM tbl_periodeaktif a
JOIN tbl_daftarkelas k ON k.f_jenisperkuliahan = a.f_jenisperkuliahan
CROSS JOIN (VALUES (2, 0, -7, 30), (1, 0, -60, -30),
                   (2, (SELECT f_progdi_id FROM tbl_progdi WHERE f_kodeprogdi = 'PBI'), -40, -10))
           AS w (jenis, progdi, buka, tutup)
WHERE a.f_jenisperkuliahan = 'A';

-- A late mid-term entry allowed for one class of Teknik Informatika.
INSERT INTO tbl_batasinputnilai_jadwal (f_jadwal_id, f_thakad, f_semester, f_perkuliahan, f_jenisujian,
                                        f_batasawal, f_batasakhir, f_username, f_komputer)
SELECT j.f_jadwal_id, j.f_thakad, j.f_semester, j.f_perkuliahan, 1, current_date - 2, current_date + 5, 'demo', 'DEMO'
FROM tbl_jadwal j
JOIN tbl_periodeaktif a ON (a.f_thakad, a.f_semester, a.f_perkuliahan) = (j.f_thakad, j.f_semester, j.f_perkuliahan)
                       AND a.f_jenisperkuliahan = 'A'
WHERE j.f_progdi_id = (SELECT f_progdi_id FROM tbl_progdi WHERE f_kodeprogdi = 'TI') AND j.f_jadwalgabungan_id IS NULL
ORDER BY j.f_jadwal_id
LIMIT 1;

-- Weights rows of the active period's classes, then the competence-based weights of TI's.
SELECT count(fn_cekbobotnilai(j.f_jadwal_id))
FROM tbl_jadwal j
JOIN tbl_periodeaktif a ON (a.f_thakad, a.f_semester, a.f_perkuliahan) = (j.f_thakad, j.f_semester, j.f_perkuliahan);

UPDATE tbl_bobotnilai b
SET f_kbk_ujitulis_bobot = 25, f_kbk_makalah_bobot = 30, f_kbk_model_bobot = 10, f_kbk_presentasi_bobot = 10,
    f_kbk_simulasi_bobot = 15, f_kbk_lainnya_bobot = 10, f_username = 'demo', f_komputer = 'DEMO'
FROM tbl_jadwal j
JOIN tbl_matakuliah c ON c.f_matakuliah_id = j.f_matakuliah_id
WHERE j.f_jadwal_id = b.f_jadwal_id AND c.f_kurikulum >= 2007
  AND j.f_progdi_id = (SELECT f_progdi_id FROM tbl_progdi WHERE f_kodeprogdi = 'TI');
