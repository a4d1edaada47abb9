-- Demo for the partner bank revenue report: two partner accounts, two fee types of their own
-- with revenue codes, the two signing posts, and October 2026's payments of those fees by the
-- twelve newest students with a ledger through the two accounts (billed in a short semester no
-- other demo line uses).

INSERT INTO tbl_rekeningbank (f_rekeningbank_id, f_namabank, f_nomorrekening, f_default, f_kodebank, f_kelompok)
VALUES (3, 'BANK MANDIRI - KERJASAMA', '1370012345678', 0, '008', 1),
       (4, 'BANK SYARIAH INDONESIA - KERJASAMA', '7123456789', 0, '451', 2);

INSERT INTO tbl_jeniskeuangan (f_kodejeniskeuangan, f_jeniskeuangan, f_namapendek, f_username, f_kodeakun)
VALUES ('71', 'Biaya Sertifikasi Kompetensi', 'SERTIFIKASI', 'demo', '7110.1'),
       ('72', 'Biaya Praktikum Lapangan', 'PRAKLAP', 'demo', '7108');

UPDATE tbl_pegawai SET f_jabatan_id = 21 WHERE f_pegawai_id = (SELECT min(f_pegawai_id) FROM tbl_pegawai);
UPDATE tbl_pegawai SET f_jabatan_id = 25
WHERE f_pegawai_id = (SELECT min(f_pegawai_id) FROM tbl_pegawai WHERE f_jabatan_id = 0);

WITH students AS (
    SELECT f_mahasiswa_id, row_number() OVER (ORDER BY f_mahasiswa_id DESC) AS n
    FROM tbl_mahasiswa m
    WHERE EXISTS (SELECT 1 FROM tbl_keuangan k WHERE k.f_mahasiswa_id = m.f_mahasiswa_id)
    ORDER BY f_mahasiswa_id DESC LIMIT 12
)
INSERT INTO tbl_keuangan (f_jeniskeuangan_id, f_mahasiswa_id, f_tanggaltransaksi, f_tanggalinput, f_tahunanggaran,
                          f_thakad, f_semester, f_perkuliahan, f_nilaisaldo, f_statuslunas, f_nomorkuitansi,
                          f_rekeningbank_id, f_tahap, f_userinput, f_komputer, f_userlunas, f_tanggallunas,
                          f_tglbatasbayar)
SELECT j.f_jeniskeuangan_id, s.f_mahasiswa_id, date '2026-10-01' + (s.n * 2)::integer, date '2026-10-01' + (s.n * 2)::integer,
       '2026', '2025/2026', 2, 2, CASE j.f_kodejeniskeuangan WHEN '71' THEN 1500000 ELSE 350000 END, 1,
       'KW-BANK-' || s.f_mahasiswa_id, CASE WHEN s.n % 2 = 0 THEN 3 ELSE 4 END, 0, 'demo', 'DEMO', 'demo',
       date '2026-10-01' + (s.n * 2)::integer, date '2026-10-01' + (s.n * 2)::integer
FROM students s
JOIN tbl_jeniskeuangan j ON j.f_kodejeniskeuangan IN ('71', '72')
WHERE j.f_kodejeniskeuangan = '72' OR s.n <= 8;
