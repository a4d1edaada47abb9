-- Lecturer evaluation with real spread: a hundred first-year students each of Teknik
-- Informatika and Manajemen in the evening class list (cohort 2026, sequences 800-899), in two
-- sections (C and D) of three first-semester courses per programme, registered through the KRS
-- function, and their answers in the answering period. Each class's lecturer gets a level of his own, each student
-- a leaning of his own, so the class means, the recaps' bands and the prints differ.

-- The students, modelled on the cohort's first student of each programme.
CREATE TEMP TABLE demo_edom_mhs AS
SELECT m.*
FROM tbl_mahasiswa m
WHERE false;

WITH
given (n, nama) AS (SELECT ordinality, x FROM unnest(ARRAY[
    'ADI', 'BAGUS', 'CANDRA', 'DEDI', 'ERLANGGA', 'FIKRI', 'GALIH', 'HARDI', 'IQBAL', 'JAJANG',
    'ANGGI', 'BELLA', 'CITRA', 'DESI', 'ENDAH', 'FEBRI', 'GITA', 'HANA', 'IKA', 'JIHAN'])
    WITH ORDINALITY AS t (x, ordinality)),
families (n, nama) AS (SELECT ordinality, x FROM unnest(ARRAY[
    'SAPUTRO', 'WIRAWAN', 'PANGESTU', 'HALIM', 'MARPAUNG', 'SITUMORANG', 'UTOMO', 'RAHARJO', 'SUBAGYO',
    'KURNIAWATI', 'LESMANA', 'MULYADI', 'NAINGGOLAN', 'PRAYOGO', 'SAMOSIR'])
    WITH ORDINALITY AS t (x, ordinality)),
contoh AS (SELECT DISTINCT ON (m.f_progdi_id) m.*
           FROM tbl_mahasiswa m JOIN tbl_progdi p ON p.f_progdi_id = m.f_progdi_id
           WHERE p.f_kodeprogdi IN ('TI', 'MN') AND m.f_angkatan = 2026 AND m.f_daftarkelas_id = 1
             AND m.f_statusaktif = 1
           ORDER BY m.f_progdi_id, m.f_npm)
INSERT INTO demo_edom_mhs
SELECT (jsonb_populate_record(NULL::tbl_mahasiswa, to_jsonb(c) || jsonb_build_object(
            'f_mahasiswa_id', nextval('tbl_mahasiswa_f_mahasiswa_id_seq'),
            'f_npm', '2026' || lpad(c.f_progdi_id::text, 2, '0') || (800 + i)::text,
            'f_nama', g.nama || ' ' || f.nama,
            'f_jeniskelamin', CASE WHEN g.n > 10 THEN 2 ELSE 1 END,
            'f_tanggallahir', make_date(2007 + i % 2, 1 + i % 12, 1 + (i * 7) % 28),
            'f_email', lower(g.nama) || '.' || lower(f.nama) || (800 + i) || '@mail.example.id',
            'f_noktp', '33' || lpad(((i + 1) * 7907 + c.f_progdi_id * 131)::text, 14, '0'),
            'f_hp', '08' || (1300000000 + i * 104723 + c.f_progdi_id)::text,
            'f_namaayah', (ARRAY['SUGENG', 'WARSITO', 'TEGUH', 'BAMBANG', 'SLAMET'])[i % 5 + 1] || ' ' || f.nama,
            'f_namaibu', (ARRAY['SRI', 'SUMARNI', 'ENDANG', 'TUTIK', 'WATI'])[i % 5 + 1],
            'f_jalurmasuk', CASE WHEN i % 5 = 0 THEN '2' ELSE '1' END,
            'f_daftarkelas_id', 2, 'f_waktukuliah', 2))).*
FROM contoh c
CROSS JOIN generate_series(0, 99) AS i
JOIN given g ON g.n = (i * 7 + c.f_progdi_id) % 20 + 1
JOIN families f ON f.n = (i * 4 + i / 15 + c.f_progdi_id) % 15 + 1;

INSERT INTO tbl_mahasiswa SELECT * FROM demo_edom_mhs;

-- Sections C and D of three first-semester courses per programme, each with its lecturer and
-- its weekly meeting (the C section in the late afternoon, the D section in the evening).
INSERT INTO tbl_jadwal (f_matakuliah_id, f_progdi_id, f_daftarkelas_id, f_thakad, f_semester, f_perkuliahan,
                        f_kelas, f_kapasitas, f_username, f_komputer)
SELECT m.f_matakuliah_id, m.f_progdi_id, 2, a.f_thakad, a.f_semester, a.f_perkuliahan, k.kelas, 60, 'demo', 'DEMO'
FROM tbl_matakuliah m
JOIN tbl_progdi p ON p.f_progdi_id = m.f_progdi_id
CROSS JOIN (VALUES ('C'), ('D')) AS k (kelas)
CROSS JOIN tbl_periodeaktif a
WHERE a.f_jenisperkuliahan = 'A' AND m.f_kurikulum = 2024
  AND (p.f_kodeprogdi, m.f_kodemk) IN (('TI', 'TIF4101'), ('TI', 'TIF4102'), ('TI', 'TIF4103'),
                                       ('MN', 'MNJ4102'), ('MN', 'MNJ4103'), ('MN', 'MNJ4104'));

CREATE TEMP TABLE demo_edom_kelas AS
SELECT j.f_jadwal_id, j.f_progdi_id, j.f_kelas, v.*
FROM (VALUES
    ('TIF4101', 'C', 5, '15:30', '18:50', 'R.101', '198005212006042001', 3.5),
    ('TIF4102', 'C', 6, '15:30', '18:00', 'R.101', '198811042015041002', 2.4),
    ('TIF4103', 'C', 4, '15:30', '18:00', 'R.101', '197001011998011100', 1.7),
    ('TIF4101', 'D', 1, '18:00', '21:20', 'R.201', '199002282018032001', 2.9),
    ('TIF4102', 'D', 6, '18:30', '21:00', 'R.201', '198509102012121003', 3.1),
    ('TIF4103', 'D', 4, '18:30', '21:00', 'R.201', '197706122002022101', 2.1),
    ('MNJ4102', 'C', 2, '15:30', '18:00', 'E.101', '197911232005012002', 3.3),
    ('MNJ4103', 'C', 4, '15:30', '18:00', 'E.101', '198702142014042003', 2.6),
    ('MNJ4104', 'C', 6, '15:30', '18:00', 'E.101', '198411232010031102', 1.9),
    ('MNJ4102', 'D', 2, '18:30', '21:00', 'E.102', '199104062018042103', 2.8),
    ('MNJ4103', 'D', 4, '18:30', '21:00', 'E.102', '198306062009121001', 3.6),
    ('MNJ4104', 'D', 6, '18:30', '21:00', 'E.102', '197203151998031002', 2.3)
) AS v (kode, kelas, hari, mulai, selesai, ruang, nip, tingkat)
JOIN tbl_matakuliah m ON m.f_kodemk = v.kode AND m.f_kurikulum = 2024
JOIN tbl_periodeaktif a ON a.f_jenisperkuliahan = 'A'
JOIN tbl_jadwal j ON j.f_matakuliah_id = m.f_matakuliah_id AND j.f_kelas = v.kelas AND j.f_daftarkelas_id = 2
                 AND (j.f_thakad, j.f_semester, j.f_perkuliahan) = (a.f_thakad, a.f_semester, a.f_perkuliahan);

INSERT INTO tbl_jadwalpertemuan (f_jadwal_id, f_hari, f_jammulai, f_jamselesai, f_ruang_id, f_username, f_komputer)
SELECT c.f_jadwal_id, c.hari, c.mulai::time, c.selesai::time, r.f_ruang_id, 'demo', 'DEMO'
FROM demo_edom_kelas c JOIN tbl_ruang r ON r.f_koderuang = c.ruang;

INSERT INTO tbl_jadwaldosen (f_jadwal_id, f_pegawai_id, f_urutandosen, f_username, f_komputer)
SELECT c.f_jadwal_id, s.f_pegawai_id, 1, 'demo', 'DEMO'
FROM demo_edom_kelas c JOIN tbl_pegawai s ON s.f_nip = c.nip;

-- Sequences 800-849 in the C sections, 850-899 in the D sections.
SELECT fn_inputkrsmhs_bypass(s.f_mahasiswa_id, c.f_jadwal_id, a.f_thakad, a.f_semester, a.f_perkuliahan, 'DEMO', 'demo')
FROM demo_edom_mhs s
JOIN demo_edom_kelas c ON c.f_progdi_id = s.f_progdi_id
                      AND c.f_kelas = CASE WHEN right(s.f_npm, 3)::integer < 850 THEN 'C' ELSE 'D' END
CROSS JOIN tbl_periodeaktif a
WHERE a.f_jenisperkuliahan = 'A'
ORDER BY s.f_npm, c.kode;

-- About one in twenty has not answered; a few leave a remark.
INSERT INTO tbl_edom_mahasiswa (f_jadwal_id, f_dosen_id, f_mahasiswa_id, f_isi, f_komentar)
SELECT k.f_jadwal_id, d.f_pegawai_id, k.f_mahasiswa_id, 1,
       CASE (k.f_mahasiswa_id + k.f_jadwal_id) % 11
           WHEN 0 THEN 'Penjelasan runtut dan mudah diikuti'
           WHEN 3 THEN 'Mohon contoh soal diperbanyak'
           WHEN 7 THEN 'Perkuliahan sering dimulai terlambat'
           ELSE '' END
FROM demo_edom_kelas c
JOIN tbl_krs k ON k.f_jadwal_id = c.f_jadwal_id
JOIN demo_edom_mhs s ON s.f_mahasiswa_id = k.f_mahasiswa_id
JOIN tbl_jadwaldosen d ON d.f_jadwal_id = c.f_jadwal_id
WHERE abs(hashtext(k.f_mahasiswa_id || '/' || k.f_jadwal_id)) % 20 <> 0;

-- Score = the lecturer's level + the student's leaning (-0.6..0.6) + noise (-0.7..0.7), 1..4.
INSERT INTO tbl_edom_jawaban (f_edommahasiswa_id, f_edom_id, f_nilai)
SELECT m.f_edommahasiswa_id, e.f_edom_id,
       greatest(1, least(4, round(c.tingkat + ((m.f_mahasiswa_id * 37) % 13 - 6) / 10.0
                                  + ((m.f_mahasiswa_id * 7 + e.f_edom_id * 11) % 15 - 7) / 10.0)))
FROM tbl_edom_mahasiswa m
JOIN demo_edom_kelas c ON c.f_jadwal_id = m.f_jadwal_id
JOIN tbl_edom e ON e.f_progdi_id = c.f_progdi_id;

SELECT fn_edom_hitungskor(d.f_jadwal_id, d.f_pegawai_id)
FROM demo_edom_kelas c JOIN tbl_jadwaldosen d ON d.f_jadwal_id = c.f_jadwal_id;

DROP TABLE demo_edom_kelas;
DROP TABLE demo_edom_mhs;
