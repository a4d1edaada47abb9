-- Demo payments: more reduction types, two paid tuition lines that each covered two instalments
-- (the first is the one paid from an award) ready to be split, a reduction given in the latest
-- period of a student who still owes it, and three short-semester credit-fee payments of one
-- student.

INSERT INTO tbl_reduksi VALUES (3, 'REDUKSI SAUDARA KANDUNG 25%', 25, 100000), (4, 'REDUKSI PENUH KIP', 100, 0);

UPDATE tbl_keuangan SET f_keterangan = 'PEMBAYARAN CICILAN 1 DAN 2'
WHERE f_keuangan_id IN (
    (SELECT min(f_keuangan_id) FROM tbl_keuangan WHERE f_beasiswamhs_id IS NOT NULL AND f_statuslunas = 1),
    (SELECT max(f_keuangan_id) FROM tbl_keuangan
     WHERE f_jeniskeuangan_id = 1 AND f_statuslunas = 1 AND f_beasiswamhs_id IS NULL
       AND f_mahasiswa_id = (SELECT min(f_mahasiswa_id) FROM tbl_keuangan WHERE f_statuslunas = 1
                             AND f_beasiswamhs_id IS NULL AND f_mahasiswa_id % 3 = 1)));

-- A reduction on the open tuition of the latest period of the first student who owes one.
SELECT fn_prosesreduksimhs(k.f_mahasiswa_id, k.f_thakad, k.f_semester, 1, 3)
FROM (SELECT f_mahasiswa_id, f_thakad, f_semester FROM tbl_keuangan k
      WHERE f_jeniskeuangan_id = 1 AND f_statuslunas = 0 AND f_perkuliahan = 1
        AND NOT EXISTS (SELECT 1 FROM detil_tagihan d WHERE d.f_keuangan_id = k.f_keuangan_id)
      ORDER BY f_mahasiswa_id LIMIT 1) k;

-- Short-semester credit fees paid in three parts by the student of the second split line.
INSERT INTO tbl_keuangan (f_jeniskeuangan_id, f_mahasiswa_id, f_tanggaltransaksi, f_tanggalinput, f_tahunanggaran,
                          f_thakad, f_semester, f_perkuliahan, f_nilaisaldo, f_statuslunas, f_nomorkuitansi,
                          f_rekeningbank_id, f_keterangan, f_tahap, f_userinput, f_komputer, f_userlunas, f_tanggallunas)
SELECT 2, k.f_mahasiswa_id, date '2026-07-01' + t.n, date '2026-07-01' + t.n, '2025/2026', '2025/2026', 2, 2, 150000, 1,
       'KW-SP-' || k.f_mahasiswa_id || '-' || t.n, 1, 'UKV SEMESTER PENDEK', t.n, 'demo', 'DEMO', 'demo',
       date '2026-07-01' + t.n
FROM (SELECT f_mahasiswa_id FROM tbl_keuangan WHERE f_keterangan = 'PEMBAYARAN CICILAN 1 DAN 2'
      ORDER BY f_keuangan_id DESC LIMIT 1) k
CROSS JOIN generate_series(1, 3) AS t(n);
