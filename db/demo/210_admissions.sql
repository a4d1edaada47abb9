-- The 2026 intake: three waves, three sale places, four test subjects and 80 applicants of
-- three programmes in every state (entered, scheduled for the test, accepted by exemption,
-- accepted after the test, re-registered as one of the 2026 students). Most have the demo
-- password of the applicants' front end (kept through encr) and some a photo.

UPDATE tbl_angkatanpmb SET f_angkatan = 2026, f_semester = 1, f_jumlahgelombang = 3;

INSERT INTO tbl_lokasidaftarpmb (f_kodelokasidaftarpmb, f_namalokasidaftarpmb, f_username) VALUES
    ('01', 'KAMPUS PUSAT - BAGIAN PMB', 'demo'),
    ('02', 'KAMPUS II - SEKRETARIAT', 'demo'),
    ('03', 'PAMERAN PENDIDIKAN BANDUNG', 'demo');

-- The plain path of a new applicant, who needs no transfer data.
INSERT INTO tbl_jalurmasuk (f_kodejalur, f_namajalur, f_username) VALUES ('0', 'UMUM (PENDAFTARAN BIASA)', 'demo')
ON CONFLICT DO NOTHING;

UPDATE tbl_progdi SET f_kurikulumaktif = 2024 WHERE f_kodeprogdi IN ('TI', 'TS', 'MN');

INSERT INTO tbl_materiujiancamaru (f_namamateriujian, f_aktif, f_username) VALUES
    ('BAHASA INDONESIA', 1, 'demo'),
    ('BAHASA INGGRIS', 1, 'demo'),
    ('MATEMATIKA DASAR', 1, 'demo'),
    ('POTENSI AKADEMIK', 1, 'demo'),
    ('PSIKOTES (LAMA)', 0, 'demo');

WITH
given (n, nama) AS (SELECT ordinality, x FROM unnest(ARRAY[
    'ARIF', 'BELLA', 'CAHYO', 'DESI', 'ERLANGGA', 'FEBRI', 'GALIH', 'HANA', 'IQBAL', 'JIHAN',
    'KEVIN', 'LINDA', 'MIRZA', 'NABILA', 'OMAR', 'PRISKA', 'RAFI', 'SELVI', 'TEGUH', 'UMI'])
    WITH ORDINALITY AS t (x, ordinality)),
families (n, nama) AS (SELECT ordinality, x FROM unnest(ARRAY[
    'ADIPUTRA', 'BASKORO', 'CANDRA', 'DARMAWAN', 'EFENDI', 'FAHREZI', 'GUSTIAN', 'HUTAPEA',
    'ISKANDAR', 'JAYADI', 'KOSASIH', 'LESMANA', 'MULYADI', 'NAINGGOLAN', 'OKTAVIAN', 'PURBA',
    'RUSLAN', 'SUDRAJAT', 'TAMBUNAN', 'UTOMO', 'YUDHA'])
    WITH ORDINALITY AS t (x, ordinality)),
prog AS (SELECT f_progdi_id, f_hargaformulir, row_number() OVER (ORDER BY f_urutanprogdi) - 1 AS rn
         FROM tbl_progdi WHERE f_kodeprogdi IN ('TI', 'MI', 'MN')),
kota AS (SELECT f_kabupaten_id, row_number() OVER (ORDER BY f_kabupaten_id) AS rn, count(*) OVER () AS cnt
         FROM tbl_kabupaten),
smu AS (SELECT f_smu_id, f_jenissmu_id, row_number() OVER (ORDER BY f_smu_id) AS rn, count(*) OVER () AS cnt
        FROM tbl_smu),
ruang AS (SELECT f_ruang_id, row_number() OVER (ORDER BY f_ruang_id) AS rn FROM tbl_ruang WHERE f_aktif = 1),
lokasi AS (SELECT f_lokasidaftarpmb_id, row_number() OVER (ORDER BY f_lokasidaftarpmb_id) - 1 AS rn
           FROM tbl_lokasidaftarpmb),
rows AS (SELECT i, i % 5 AS keadaan FROM generate_series(1, 80) AS i)
INSERT INTO tbl_camaru (
    f_nomorformulir, f_nama, f_progdi_id, f_semestermasuk, f_angkatan, f_jalurmasuk, f_kurikulum,
    f_waktukuliah, f_lokasidaftar_id, f_biayastudi, f_statuskerja, f_statusnikah, f_gelombang,
    f_tempattinggal, f_kegiatanolahraga, f_kegiatankesenian, f_jeniskelamin, f_tanggallahir,
    f_kabupaten_id, f_warganegara, f_agama, f_tglbeliformulir, f_hargabeli, f_email, f_noktp,
    f_alamat, f_norumah, f_kodert, f_koderw, f_kodepos, f_kotacamaru, f_telepon, f_hp,
    f_namaayah, f_pekerjaanayah, f_keadaanayah, f_pendidikanayah, f_namaibu, f_pekerjaanibu,
    f_keadaanibu, f_pendidikanibu, f_kotaorangtua, f_alamatortu, f_norumahortu, f_kodertortu,
    f_koderwortu, f_kodeposortu, f_teleponortu, f_emailortu, f_smu_id, f_jurusansmu_id,
    f_thnlulussmu, f_nemsmu, f_pelajarannemsmu, f_jumlahsttb, f_pelajaransttbsmu, f_noijasahsmu,
    f_tglijasahsmu, f_statusterdaftarpts, f_userinput, f_komputer, f_username, f_statusterima,
    f_daftarkelas_id, f_lokasikampus_id, f_relasiruvo, f_pilihancarabayar, f_reduksi_id,
    f_jalurbebas, f_ruangujian, f_tgltest, f_statuslunasformulir, f_tanggallunasformulir, f_password)
SELECT
    '2026' || lpad(r.i::text, 5, '0'),
    g.nama || ' ' || f.nama,
    p.f_progdi_id, 1, 2026,
    CASE WHEN r.keadaan = 2 THEN '2' ELSE '0' END,
    2024,
    1 + r.i % 2,
    l.f_lokasidaftarpmb_id,
    1, 6, 1,
    1 + r.i % 3,
    3, 1 + r.i % 3, 2 + r.i % 2,
    1 + r.i % 2,
    date '2008-01-15' + (r.i * 37) % 700,
    k.f_kabupaten_id, 1, 1 + r.i % 4,
    date '2026-02-02' + r.i,
    p.f_hargaformulir,
    lower(g.nama) || '.' || lower(f.nama) || '@contoh.id',
    '3273' || lpad((r.i * 7919)::text, 12, '0'),
    'JL. MERDEKA NO. ' || r.i, r.i::text, lpad((1 + r.i % 9)::text, 3, '0'), lpad((1 + r.i % 6)::text, 3, '0'),
    '40' || lpad((100 + r.i)::text, 3, '0'),
    k.f_kabupaten_id, '022' || lpad((7000000 + r.i * 13)::text, 7, '0'),
    '08' || lpad((1200000000 + r.i * 7919)::text, 10, '0'),
    'BAPAK ' || f.nama, 1 + r.i % 8, 1, 4 + r.i % 4,
    'IBU ' || f.nama, 1 + (r.i + 3) % 8, 1, 4 + (r.i + 1) % 4,
    k.f_kabupaten_id, 'JL. MERDEKA NO. ' || r.i, r.i::text, '001', '002', '40111',
    '022' || lpad((7100000 + r.i)::text, 7, '0'), '',
    s.f_smu_id,
    coalesce((SELECT j.f_jurusansmu_id FROM tbl_jurusansmu j WHERE j.f_jenissmu_id = s.f_jenissmu_id
              ORDER BY j.f_jurusansmu_id LIMIT 1), 0),
    2026, (30 + r.i % 20)::text, 6, (70 + r.i % 25)::text, 10, 'DN-02 Ma ' || lpad((r.i * 31)::text, 7, '0'),
    date '2026-05-20', 2, 'demo', 'DEMO', 'demo',
    CASE WHEN r.keadaan IN (2, 3) THEN 1 ELSE 0 END,
    1 + r.i % 3, 1 + r.i % 2, 0, 1, 0,
    CASE r.keadaan WHEN 0 THEN 0 WHEN 2 THEN 1 ELSE 2 END,
    CASE WHEN r.keadaan IN (1, 3) THEN (SELECT f_ruang_id FROM ruang WHERE ruang.rn = 1 + r.i % 3) END,
    CASE WHEN r.keadaan IN (1, 3) THEN date '2026-06-13' + 7 * (r.i % 2) END,
    CASE WHEN r.i % 6 = 0 THEN 0 ELSE 1 END,
    CASE WHEN r.i % 6 = 0 THEN NULL ELSE date '2026-02-02' + r.i END,
    CASE WHEN r.i % 7 = 0 THEN NULL ELSE encr(:'demo_password') END
FROM rows r
JOIN given g ON g.n = 1 + r.i % 20
JOIN families f ON f.n = 1 + (r.i * 5) % 21
JOIN prog p ON p.rn = r.i % 3
JOIN lokasi l ON l.rn = r.i % 3
JOIN kota k ON k.rn = 1 + (r.i * 11) % k.cnt
JOIN smu s ON s.rn = 1 + (r.i * 13) % s.cnt
WHERE r.keadaan <> 4;

-- Re-registered applicants: the intake's students of the same three programmes, with the
-- NIM their re-registration gave them.
WITH siswa AS (
    SELECT m.*, row_number() OVER (ORDER BY m.f_npm) AS rn
    FROM tbl_mahasiswa m JOIN tbl_progdi p ON p.f_progdi_id = m.f_progdi_id
    WHERE m.f_angkatan = 2026 AND p.f_kodeprogdi IN ('TI', 'MI', 'MN')),
rows AS (SELECT i, row_number() OVER (ORDER BY i) AS rn FROM generate_series(1, 80) AS i WHERE i % 5 = 4)
INSERT INTO tbl_camaru (
    f_nomorformulir, f_nama, f_progdi_id, f_semestermasuk, f_angkatan, f_jalurmasuk, f_kurikulum,
    f_waktukuliah, f_gelombang, f_jeniskelamin, f_tanggallahir, f_kabupaten_id, f_agama,
    f_tglbeliformulir, f_hargabeli, f_email, f_alamat, f_kotacamaru, f_namaayah, f_namaibu,
    f_smu_id, f_statusterdaftarpts, f_userinput, f_komputer, f_username, f_statusterima,
    f_daftarkelas_id, f_lokasikampus_id, f_jalurbebas, f_npm, f_tgldaftarulang,
    f_statuslunasformulir, f_tanggallunasformulir, f_password, f_warganegara)
SELECT '2026' || lpad(r.i::text, 5, '0'), s.f_nama, s.f_progdi_id, 1, 2026, s.f_jalurmasuk, s.f_kurikulum,
       s.f_waktukuliah, 1 + r.i % 3, s.f_jeniskelamin, s.f_tanggallahir, s.f_kabupaten_id, s.f_agama,
       date '2026-02-02' + r.i, (SELECT f_hargaformulir FROM tbl_progdi WHERE f_progdi_id = s.f_progdi_id),
       s.f_email, s.f_alamat, s.f_kotamhs, s.f_namaayah, s.f_namaibu, s.f_smu_id, 2, 'demo', 'DEMO', 'demo', 1,
       s.f_daftarkelas_id, s.f_lokasikampus_id, 1, s.f_npm, date '2026-07-20',
       1, date '2026-02-02' + r.i, encr(:'demo_password'), 1
FROM rows r JOIN siswa s ON s.rn = r.rn;

SELECT setval(pg_get_serial_sequence('tbl_camaru', 'f_camaru_id'), (SELECT max(f_camaru_id) FROM tbl_camaru));
INSERT INTO tbl_nomorurut (f_jenis, f_kunci, f_nomor) VALUES ('FORMULIR', '2026', 80);

-- Scores of those who took the test; every fifth leaves the last subject unscored.
INSERT INTO tbl_nilaiujiancamaru (f_camaru_id, f_materiujiancamaru_id, f_nilai, f_username)
SELECT c.f_camaru_id, m.f_materiujiancamaru_id,
       40 + (c.f_camaru_id * 17 + m.f_materiujiancamaru_id * 29) % 61 + CASE WHEN c.f_camaru_id % 2 = 0 THEN 0.5 ELSE 0 END,
       'demo'
FROM tbl_camaru c CROSS JOIN v_materiujiancamaru m
WHERE c.f_jalurbebas = 2
  AND NOT (c.f_camaru_id % 5 = 0 AND m.f_materiujiancamaru_id = 4);

-- Photos for every third applicant, from the staff photos.
WITH foto AS (SELECT f_foto, row_number() OVER (ORDER BY f_pegawai_id) - 1 AS rn, count(*) OVER () AS cnt
              FROM tbl_pegawai WHERE f_foto IS NOT NULL)
UPDATE tbl_camaru c SET f_fotocamaru = foto.f_foto
FROM foto
WHERE c.f_camaru_id % 3 = 0 AND foto.rn = c.f_camaru_id % foto.cnt;
