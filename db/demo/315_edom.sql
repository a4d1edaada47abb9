-- Lecturer evaluation: the questionnaires of Teknik Informatika (A 12, B 8, C 2 criteria) and
-- Manajemen (A 6, B 4, C 2), the answering period on the active one, and the answers of the
-- students of up to a dozen classes of the active period that have lecturers (joint members
-- first, when they have students); the first of them skipped the last two criteria of group A.
-- Scores are then computed.

UPDATE tbl_periodeaktifedom e SET f_thakad = a.f_thakad, f_semester = a.f_semester, f_perkuliahan = a.f_perkuliahan
FROM tbl_periodeaktif a WHERE a.f_jenisperkuliahan = 'A';

INSERT INTO tbl_edom (f_progdi_id, f_kelompokedom_id, f_nomorsoal, f_kriteria)
SELECT p.f_progdi_id, g.kelompok, n,
       CASE g.kelompok
           WHEN 1 THEN (array['Kesiapan memberikan kuliah', 'Keteraturan dan ketertiban penyelenggaraan perkuliahan',
                              'Kemampuan menghidupkan suasana kelas', 'Kejelasan penyampaian materi',
                              'Pemanfaatan media dan teknologi pembelajaran', 'Keragaman cara pengukuran hasil belajar',
                              'Pemberian umpan balik terhadap tugas', 'Kesesuaian materi ujian dengan tujuan mata kuliah',
                              'Kesesuaian nilai dengan capaian mahasiswa', 'Kemampuan memotivasi mahasiswa',
                              'Ketepatan waktu memulai dan mengakhiri kuliah', 'Penyampaian rencana pembelajaran'])[n]
           WHEN 2 THEN (array['Penguasaan bidang keahlian', 'Keluasan wawasan keilmuan',
                              'Kemampuan menjelaskan keterkaitan dengan bidang lain', 'Kemampuan memberi contoh nyata',
                              'Penguasaan isu mutakhir', 'Pelibatan mahasiswa dalam penelitian',
                              'Kemampuan menggunakan beragam teknologi', 'Keterkaitan materi dengan praktik'])[n]
           ELSE (array['Kewibawaan sebagai pribadi dosen', 'Kemampuan berkomunikasi dengan mahasiswa'])[n]
       END
FROM tbl_progdi p
JOIN (VALUES ('TI', 1, 12), ('TI', 2, 8), ('TI', 3, 2), ('MN', 1, 6), ('MN', 2, 4), ('MN', 3, 2))
     AS g (kode, kelompok, jumlah) ON g.kode = p.f_kodeprogdi
CROSS JOIN LATERAL generate_series(1, g.jumlah) AS n;

CREATE TEMP TABLE demo_edom_kelas AS
SELECT j.f_jadwal_id, j.f_progdi_id
FROM tbl_jadwal j
JOIN tbl_periodeaktif a ON a.f_jenisperkuliahan = 'A' AND (a.f_thakad, a.f_semester, a.f_perkuliahan)
                                                         = (j.f_thakad, j.f_semester, j.f_perkuliahan)
WHERE EXISTS (SELECT 1 FROM tbl_jadwaldosen d WHERE d.f_jadwal_id = fn_jadwalinduk(j.f_jadwal_id))
  AND EXISTS (SELECT 1 FROM tbl_krs k WHERE k.f_jadwal_id = j.f_jadwal_id)
ORDER BY j.f_jadwalgabungan_id IS NULL, j.f_jadwal_id
LIMIT 12;

INSERT INTO tbl_edom_mahasiswa (f_jadwal_id, f_dosen_id, f_mahasiswa_id, f_isi, f_komentar)
SELECT k.f_jadwal_id, d.f_pegawai_id, k.f_mahasiswa_id, 1,
       CASE WHEN k.f_mahasiswa_id % 5 = 0 THEN 'Materi mudah dipahami' ELSE '' END
FROM demo_edom_kelas c
JOIN tbl_krs k ON k.f_jadwal_id = c.f_jadwal_id
JOIN tbl_jadwaldosen d ON d.f_jadwal_id = fn_jadwalinduk(c.f_jadwal_id)
ON CONFLICT DO NOTHING;

INSERT INTO tbl_edom_jawaban (f_edommahasiswa_id, f_edom_id, f_nilai)
SELECT m.f_edommahasiswa_id, e.f_edom_id, 1 + (m.f_mahasiswa_id * 7 + e.f_edom_id * 3 + m.f_dosen_id) % 4
FROM tbl_edom_mahasiswa m
JOIN tbl_jadwal j ON j.f_jadwal_id = m.f_jadwal_id
JOIN tbl_edom e ON e.f_progdi_id = j.f_progdi_id;

-- The first answering student skipped the last two criteria of group A.
DELETE FROM tbl_edom_jawaban a
USING tbl_edom e
WHERE e.f_edom_id = a.f_edom_id AND e.f_kelompokedom_id = 1
  AND e.f_nomorsoal > (SELECT max(f_nomorsoal) - 2 FROM tbl_edom x
                       WHERE x.f_progdi_id = e.f_progdi_id AND x.f_kelompokedom_id = 1)
  AND a.f_edommahasiswa_id = (SELECT min(f_edommahasiswa_id) FROM tbl_edom_mahasiswa);

SELECT fn_edom_hitungskor(d.f_jadwal_id, d.f_pegawai_id)
FROM (SELECT DISTINCT fn_jadwalinduk(f_jadwal_id) AS f_jadwal_id FROM demo_edom_kelas) c
JOIN tbl_jadwaldosen d ON d.f_jadwal_id = c.f_jadwal_id;

DROP TABLE demo_edom_kelas;
