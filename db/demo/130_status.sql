-- Academic status history of the demo students: the last four regular periods of each
-- student's semester system up to its active period (fewer for the youngest cohorts), mostly
-- active with some leave; the latest period keeps the status the student record holds. Then a
-- shorter study limit for the diploma programme (so a few of its oldest students are past it),
-- a few drop-outs and two graduates.

WITH per AS (
    SELECT d.f_kodejenis AS sistem, y::text || '/' || (y + 1)::text AS thakad, d.f_kode AS semester,
           y * 10 + d.f_kode AS urut
    FROM tbl_periodeaktif a
    JOIN tbl_detailjenisperkuliahan d ON d.f_kodejenis = a.f_jenisperkuliahan
    CROSS JOIN generate_series(substr(a.f_thakad, 1, 4)::integer - 4, substr(a.f_thakad, 1, 4)::integer) AS y
    WHERE y * 10 + d.f_kode <= substr(a.f_thakad, 1, 4)::integer * 10 + a.f_semester
),
cand AS (
    SELECT m.f_mahasiswa_id, m.f_statusaktif, p.thakad, p.semester,
           row_number() OVER (PARTITION BY m.f_mahasiswa_id ORDER BY p.urut DESC) AS terakhir
    FROM tbl_mahasiswa m
    JOIN tbl_daftarkelas k ON k.f_daftarkelas_id = m.f_daftarkelas_id
    JOIN per p ON p.sistem = k.f_jenisperkuliahan
    WHERE p.urut >= m.f_angkatan * 10 + greatest(m.f_semestermasuk, 1)
)
INSERT INTO tbl_mahasiswahistori (f_mahasiswa_id, f_thakad, f_semester, f_perkuliahan, f_registrasi,
                                  f_komputer, f_username)
SELECT f_mahasiswa_id, thakad, semester, 1,
       CASE WHEN terakhir = 1 THEN f_statusaktif
            WHEN (f_mahasiswa_id + terakhir) % 13 = 0 THEN 2
            ELSE 1 END,
       'DEMO', 'demo'
FROM cand
WHERE terakhir <= 4
ORDER BY f_mahasiswa_id, thakad, semester;

-- The diploma programme allows eight regular periods.
UPDATE tbl_progdi SET f_masastudimaks = 8 WHERE f_kodeprogdi = 'MI';

-- Three weak students of civil engineering and accounting (one in thirteen does poorly, see the
-- grades) were dropped out in the last period.
UPDATE tbl_mahasiswahistori h
SET f_registrasi = 5
FROM (SELECT m.f_mahasiswa_id, max(x.f_thakad || '-' || x.f_semester) AS terakhir
      FROM tbl_mahasiswa m
      JOIN tbl_progdi p ON p.f_progdi_id = m.f_progdi_id
      JOIN tbl_mahasiswahistori x ON x.f_mahasiswa_id = m.f_mahasiswa_id
      WHERE p.f_kodeprogdi IN ('TS', 'AK') AND m.f_mahasiswa_id % 13 = 0 AND m.f_angkatan < 2026
        AND m.f_statusaktif = 1
      GROUP BY m.f_mahasiswa_id
      ORDER BY m.f_mahasiswa_id
      LIMIT 3) d
WHERE h.f_mahasiswa_id = d.f_mahasiswa_id AND h.f_thakad || '-' || h.f_semester = d.terakhir;

-- Two informatics students of 2022 graduated at the end of the last even semester.
WITH lulus AS (
    SELECT m.f_mahasiswa_id, row_number() OVER (ORDER BY m.f_npm) AS n
    FROM tbl_mahasiswa m
    JOIN tbl_progdi p ON p.f_progdi_id = m.f_progdi_id
    WHERE p.f_kodeprogdi = 'TI' AND m.f_angkatan = 2022 AND m.f_daftarkelas_id = 1 AND m.f_statusaktif = 1
    ORDER BY m.f_npm
    LIMIT 2
),
hapus AS (
    DELETE FROM tbl_mahasiswahistori h USING lulus l
    WHERE h.f_mahasiswa_id = l.f_mahasiswa_id AND h.f_thakad = '2026/2027'
)
UPDATE tbl_mahasiswahistori h
SET f_registrasi = 3
FROM lulus l
WHERE h.f_mahasiswa_id = l.f_mahasiswa_id AND h.f_thakad = '2025/2026' AND h.f_semester = 2;

UPDATE tbl_mahasiswa m
SET f_statusaktif = 3, f_thakad_lulus = '2025/2026', f_semester_lulus = 2,
    f_tglyudisium = DATE '2026-08-20', f_tglskdekan = DATE '2026-08-27',
    f_noskdekan = 'SK/FT/' || lpad((100 + n)::text, 3, '0') || '/VIII/2026',
    f_noseritranskrip_lulusan = 'TI-2026-' || lpad(n::text, 4, '0'),
    f_judultugasakhir = CASE n WHEN 1 THEN 'SISTEM INFORMASI PRESENSI BERBASIS PENGENALAN WAJAH'
                               ELSE 'PENJADWALAN KULIAH DENGAN ALGORITMA GENETIKA' END,
    f_judulpkl = CASE n WHEN 1 THEN 'APLIKASI INVENTARIS PADA DINAS KOMINFO'
                        ELSE 'JARINGAN KOMPUTER KANTOR KECAMATAN' END
FROM (SELECT m2.f_mahasiswa_id, row_number() OVER (ORDER BY m2.f_npm) AS n
      FROM tbl_mahasiswa m2
      WHERE m2.f_statusaktif = 3 AND m2.f_progdi_id = (SELECT f_progdi_id FROM tbl_progdi WHERE f_kodeprogdi = 'TI')) g
WHERE m.f_mahasiswa_id = g.f_mahasiswa_id;
