-- UTS slots of the active period's classes of the first class list (the joint programme's
-- among them), each in its lecture room, a UAS slot for a few; the class with the most
-- registrations seated in its room; exam-card print windows of the active period.

WITH kelas AS (
    SELECT j.f_jadwal_id, row_number() OVER (ORDER BY m.f_kodemk, j.f_kelas) AS n,
           nullif(fn_jadwalkuliah_ruang_id(j.f_jadwal_id), '')::integer AS ruang
    FROM tbl_jadwal j
    JOIN tbl_matakuliah m ON m.f_matakuliah_id = j.f_matakuliah_id
    JOIN tbl_periodeaktif a ON a.f_jenisperkuliahan = 'A' AND (a.f_thakad, a.f_semester, a.f_perkuliahan)
                                                             = (j.f_thakad, j.f_semester, j.f_perkuliahan)
    WHERE j.f_daftarkelas_id = 1 AND j.f_jadwalgabungan_id IS NULL AND j.f_kelas <> 'E'
), slot AS (
    INSERT INTO tbl_jadwalujian (f_jadwal_id, f_jenisujian_id, f_tglujian, f_jammulai, f_jamselesai,
                                 f_username, f_komputer)
    SELECT k.f_jadwal_id, u.jenis, current_date + 40 + 14 * (u.jenis - 1) + ((k.n - 1) / 2)::integer,
           CASE WHEN k.n % 2 = 1 THEN time '08:00' ELSE time '10:45' END,
           CASE WHEN k.n % 2 = 1 THEN time '10:30' ELSE time '13:15' END, 'demo', 'DEMO'
    FROM kelas k
    CROSS JOIN (VALUES (1), (2)) AS u (jenis)
    WHERE (u.jenis = 1 OR k.n <= 4) AND k.ruang IS NOT NULL
    RETURNING f_jadwalujian_id, f_jadwal_id
)
INSERT INTO tbl_jadwalujianruang (f_jadwalujian_id, f_ruang_id)
SELECT s.f_jadwalujian_id, k.ruang
FROM slot s JOIN kelas k USING (f_jadwal_id)
WHERE k.ruang IS NOT NULL;

-- The class with the most registrations sits its UTS in its room, everybody from seat 1: the
-- range first (a changed range clears the room's seats), then the seats.
CREATE TEMP TABLE demo_kursi AS
SELECT u.f_jadwal_id, r.f_jadwalujianruang_id, r.f_ruang_id, fn_pesertajadwalreal(u.f_jadwal_id) AS peserta
FROM tbl_jadwalujian u
JOIN tbl_jadwalujianruang r ON r.f_jadwalujian_id = u.f_jadwalujian_id
WHERE u.f_jenisujian_id = 1 AND u.f_username = 'demo'
ORDER BY fn_pesertajadwalreal(u.f_jadwal_id) DESC, u.f_jadwal_id
LIMIT 1;

UPDATE tbl_jadwalujianruang r
SET f_nodudukawal = 1, f_nodudukakhir = greatest(k.peserta, 1), f_nomulaiduduk = 1, f_totalpeserta = k.peserta
FROM demo_kursi k WHERE r.f_jadwalujianruang_id = k.f_jadwalujianruang_id;

UPDATE tbl_krs k SET f_nodudukuts = u.n, f_ruanguts = u.f_ruang_id
FROM (SELECT k.f_krs_id, d.f_ruang_id, row_number() OVER (ORDER BY s.f_npm, s.f_nama) AS n
      FROM tbl_krs k
      JOIN tbl_mahasiswa s ON s.f_mahasiswa_id = k.f_mahasiswa_id
      JOIN demo_kursi d ON d.f_jadwal_id = k.f_jadwal_id) u
WHERE u.f_krs_id = k.f_krs_id;

DROP TABLE demo_kursi;

INSERT INTO tbl_periodecetakkpu (f_thakad, f_semester, f_perkuliahan, f_jenisujian, f_progdi_id,
                                 f_tanggalmulaicetak, f_tanggaltutupcetak, f_username, f_komputer)
SELECT a.f_thakad, a.f_semester, a.f_perkuliahan, u.jenis, p.f_progdi_id,
       current_date + 33 + 14 * (u.jenis - 1), current_date + 39 + 14 * (u.jenis - 1), 'demo', 'DEMO'
FROM tbl_periodeaktif a
CROSS JOIN (VALUES (1), (2)) AS u (jenis)
JOIN tbl_progdi p ON p.f_kodeprogdi IN ('TI', 'MN')
WHERE a.f_jenisperkuliahan = 'A';
