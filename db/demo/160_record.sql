-- Grades of the demo students of Teknik Informatika, Manajemen, Teknik Sipil and Akuntansi,
-- cohorts 2022 to 2025: each took the compulsory courses of his curriculum semester by
-- semester, and the electives of his specialisation, in classes "E" of the past periods; a few
-- also took an elective of another specialisation. Every E was retaken in that year's short
-- semester. The 2025 cohort of TI and MN has registered for the active period (not graded
-- yet); the 2026 cohort has no grades. The transcript holds each course's best letter, and the
-- IPK on the student record follows from it. One student in thirteen does poorly.
--
-- Struktur Data (TIF2102, 2020) and Kecerdasan Artifisial (TIF4102, 2024) had no class in these
-- years: the course screens keep courses that nothing refers to.

CREATE TEMP TABLE demo_ambil AS
WITH aktif AS (
    SELECT substr(f_thakad, 1, 4)::integer * 10 + f_semester AS urut, f_thakad, f_semester
    FROM tbl_periodeaktif WHERE f_jenisperkuliahan = 'A'
),
mhs AS (
    SELECT m.f_mahasiswa_id, m.f_npm, m.f_progdi_id, m.f_daftarkelas_id, m.f_angkatan, m.f_kurikulum,
           coalesce(pm.f_kodeminat, '') AS minat,
           -- ability: the mean mark of the student
           CASE WHEN m.f_mahasiswa_id % 13 = 0 THEN 42 ELSE 62 + abs(hashtext(m.f_npm)) % 22 END AS kemampuan
    FROM tbl_mahasiswa m
    JOIN tbl_progdi p ON p.f_progdi_id = m.f_progdi_id
    LEFT JOIN tbl_peminatan pm ON pm.f_peminatan_id = m.f_peminatan_id
    WHERE p.f_kodeprogdi IN ('TI', 'MN', 'TS', 'AK') AND m.f_angkatan BETWEEN 2022 AND 2025
      AND m.f_semestermasuk = 1
)
SELECT s.f_mahasiswa_id, s.f_npm, s.f_progdi_id, s.f_daftarkelas_id, c.f_matakuliah_id, c.f_kodemk,
       (s.f_angkatan + (c.f_semester - 1) / 2)::text || '/' || (s.f_angkatan + (c.f_semester - 1) / 2 + 1)::text
           AS thakad,
       (c.f_semester - 1) % 2 + 1 AS semester,
       (s.f_angkatan + (c.f_semester - 1) / 2) * 10 + (c.f_semester - 1) % 2 + 1 AS urut,
       a.urut AS urut_aktif,
       least(100, greatest(0, s.kemampuan + abs(hashtext(s.f_npm || c.f_kodemk)) % 31 - 15))::numeric(5,2) AS nilai,
       -- an elective of another specialisation does not count for the student
       (c.f_matakuliahpilihan_id = 2 AND strpos(fn_kodeminatmk(c.f_matakuliah_id), s.minat) = 0) AS luar
FROM mhs s
CROSS JOIN aktif a
JOIN tbl_matakuliah c ON c.f_progdi_id = s.f_progdi_id AND c.f_kurikulum = s.f_kurikulum AND c.f_semester > 0
WHERE NOT (c.f_kodemk, c.f_kurikulum) IN (('TIF2102', 2020), ('TIF4102', 2024))
  AND (s.f_angkatan + (c.f_semester - 1) / 2) * 10 + (c.f_semester - 1) % 2 + 1 <= a.urut
  AND (c.f_matakuliahpilihan_id = 1
       OR (s.minat <> '' AND strpos(fn_kodeminatmk(c.f_matakuliah_id), s.minat) > 0)
       -- every third student with a specialisation also took one elective of another
       OR (s.minat <> '' AND abs(hashtext(s.f_npm || 'luar')) % 3 = 0 AND c.f_matakuliah_id =
           (SELECT min(o.f_matakuliah_id) FROM tbl_matakuliah o
            WHERE o.f_progdi_id = c.f_progdi_id AND o.f_kurikulum = c.f_kurikulum AND o.f_semester = c.f_semester
              AND o.f_matakuliahpilihan_id = 2 AND strpos(fn_kodeminatmk(o.f_matakuliah_id), s.minat) = 0)));

-- No courses in a period of leave.
DELETE FROM demo_ambil d
USING tbl_mahasiswahistori h
WHERE h.f_mahasiswa_id = d.f_mahasiswa_id AND h.f_thakad = d.thakad AND h.f_semester = d.semester
  AND h.f_perkuliahan = 1 AND h.f_registrasi = 2;

-- The active period: only the 2025 cohort of TI and MN has registered so far.
DELETE FROM demo_ambil d
WHERE d.urut = d.urut_aktif
  AND NOT EXISTS (SELECT 1 FROM tbl_mahasiswa m JOIN tbl_progdi p USING (f_progdi_id)
                  WHERE m.f_mahasiswa_id = d.f_mahasiswa_id AND m.f_angkatan = 2025 AND p.f_kodeprogdi IN ('TI', 'MN'));

-- The letters: the default scale's row with the largest lower bound not above the mark.
ALTER TABLE demo_ambil ADD COLUMN perkuliahan smallint NOT NULL DEFAULT 1, ADD COLUMN huruf varchar(2);
UPDATE demo_ambil d
SET huruf = CASE WHEN d.urut = d.urut_aktif THEN ''
                 ELSE (SELECT n.f_kode FROM tbl_nilaimutu n WHERE n.f_batasbawah <= d.nilai
                       ORDER BY n.f_batasbawah DESC, n.f_nilaimutu DESC LIMIT 1) END;

-- Every E of a past year retaken in that year's short semester, passed.
INSERT INTO demo_ambil (f_mahasiswa_id, f_npm, f_progdi_id, f_daftarkelas_id, f_matakuliah_id, f_kodemk, thakad,
                        semester, urut, urut_aktif, nilai, luar, perkuliahan, huruf)
SELECT f_mahasiswa_id, f_npm, f_progdi_id, f_daftarkelas_id, f_matakuliah_id, f_kodemk, thakad, 2,
       urut, urut_aktif, least(100, nilai + 25), luar, 2, NULL
FROM demo_ambil
WHERE huruf = 'E' AND substr(thakad, 1, 4)::integer * 10 + 2 < urut_aktif;
UPDATE demo_ambil d
SET huruf = (SELECT n.f_kode FROM tbl_nilaimutu n WHERE n.f_batasbawah <= d.nilai
             ORDER BY n.f_batasbawah DESC, n.f_nilaimutu DESC LIMIT 1)
WHERE d.huruf IS NULL;

-- One class per course, programme, class list and period.
INSERT INTO tbl_jadwal (f_matakuliah_id, f_progdi_id, f_daftarkelas_id, f_thakad, f_semester, f_perkuliahan,
                        f_kelas, f_kapasitas, f_username, f_komputer)
SELECT DISTINCT f_matakuliah_id, f_progdi_id, f_daftarkelas_id, thakad, semester, perkuliahan, 'E', 0, 'demo', 'DEMO'
FROM demo_ambil
ORDER BY thakad, semester, perkuliahan, f_progdi_id, f_matakuliah_id;

-- The registrations were billed when they were made; the ledger stays as the finance demo has
-- it.
ALTER TABLE tbl_krs DISABLE TRIGGER tbl_krs_ukv;
INSERT INTO tbl_krs (f_mahasiswa_id, f_matakuliah_id, f_jadwal_id, f_thakad, f_semester, f_perkuliahan,
                     f_nilaiabsen, f_nilaitugas, f_nilaiuts, f_nilaiuas, f_totalnilai, f_nilaihuruf,
                     f_username, f_komputer)
SELECT d.f_mahasiswa_id, d.f_matakuliah_id, j.f_jadwal_id, d.thakad, d.semester, d.perkuliahan,
       CASE WHEN d.huruf <> '' THEN least(100, d.nilai + 12) END,
       CASE WHEN d.huruf <> '' THEN least(100, d.nilai + 6) END,
       CASE WHEN d.huruf <> '' THEN greatest(0, d.nilai - 4) END,
       CASE WHEN d.huruf <> '' THEN greatest(0, d.nilai - 2) END,
       CASE WHEN d.huruf <> '' THEN d.nilai END,
       d.huruf, 'demo', 'DEMO'
FROM demo_ambil d
JOIN tbl_jadwal j ON j.f_matakuliah_id = d.f_matakuliah_id AND j.f_progdi_id = d.f_progdi_id
                 AND j.f_daftarkelas_id = d.f_daftarkelas_id AND j.f_thakad = d.thakad
                 AND j.f_semester = d.semester AND j.f_perkuliahan = d.perkuliahan AND j.f_kelas = 'E'
ORDER BY d.f_mahasiswa_id, d.urut, d.perkuliahan, d.f_kodemk;
ALTER TABLE tbl_krs ENABLE TRIGGER tbl_krs_ukv;

-- The transcript: each graded course's best letter (on a tie the latest attempt) with that
-- attempt's period.
INSERT INTO tbl_transkrip (f_mahasiswa_id, f_matakuliah_id, f_nilaihuruf, f_thakad, f_semester, f_perkuliahan,
                           f_statusvalid, f_jenisnilai, f_username, f_komputer)
SELECT DISTINCT ON (d.f_mahasiswa_id, d.f_matakuliah_id)
       d.f_mahasiswa_id, d.f_matakuliah_id, d.huruf, d.thakad, d.semester, d.perkuliahan,
       CASE WHEN d.luar THEN 0 ELSE 1 END, 1, 'demo', 'DEMO'
FROM demo_ambil d
JOIN tbl_nilaimutu n ON n.f_kode = d.huruf
ORDER BY d.f_mahasiswa_id, d.f_matakuliah_id, n.f_nilaimutu DESC, d.thakad DESC, d.semester DESC, d.perkuliahan DESC;

-- The periods' results on the status history the students already have.
SELECT count(fn_ipsemester(h.f_mahasiswa_id, h.f_thakad, h.f_semester, h.f_perkuliahan))
FROM tbl_mahasiswahistori h
WHERE EXISTS (SELECT 1 FROM tbl_krs k WHERE k.f_mahasiswa_id = h.f_mahasiswa_id AND k.f_thakad = h.f_thakad
                AND k.f_semester = h.f_semester AND k.f_perkuliahan = h.f_perkuliahan);

DROP TABLE demo_ambil;
