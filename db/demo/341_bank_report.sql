-- Demo for the partner bank revenue report: two partner accounts, revenue codes for the
-- graduation and laboratory fees, the two signing posts, and October 2026's graduation and
-- laboratory payments of the twelve newest students through the two accounts.

INSERT INTO tbl_rekeningbank (f_rekeningbank_id, f_namabank, f_nomorrekening, f_default, f_kodebank, f_kelompok)
VALUES (3, 'BANK MANDIRI - KERJASAMA', '1370012345678', 0, '008', 1),
       (4, 'BANK SYARIAH INDONESIA - KERJASAMA', '7123456789', 0, '451', 2);

UPDATE tbl_jeniskeuangan SET f_kodeakun = '7110.1' WHERE f_kodejeniskeuangan = '05';
UPDATE tbl_jeniskeuangan SET f_kodeakun = '7108' WHERE f_kodejeniskeuangan = '06';

UPDATE tbl_pegawai SET f_jabatan_id = 21 WHERE f_pegawai_id = (SELECT min(f_pegawai_id) FROM tbl_pegawai);
UPDATE tbl_pegawai SET f_jabatan_id = 25
WHERE f_pegawai_id = (SELECT min(f_pegawai_id) FROM tbl_pegawai WHERE f_jabatan_id = 0);

WITH students AS (
    SELECT f_mahasiswa_id, row_number() OVER (ORDER BY f_mahasiswa_id DESC) AS n
    FROM tbl_mahasiswa ORDER BY f_mahasiswa_id DESC LIMIT 12
)
INSERT INTO tbl_keuangan (f_jeniskeuangan_id, f_mahasiswa_id, f_tanggaltransaksi, f_tanggalinput, f_tahunanggaran,
                          f_thakad, f_semester, f_perkuliahan, f_nilaisaldo, f_statuslunas, f_nomorkuitansi,
                          f_rekeningbank_id, f_tahap, f_userinput, f_komputer, f_userlunas, f_tanggallunas)
SELECT j.f_jeniskeuangan_id, s.f_mahasiswa_id, date '2026-10-01' + (s.n * 2)::integer, date '2026-10-01' + (s.n * 2)::integer,
       '2026', '2026/2027', 1, 1, CASE j.f_kodejeniskeuangan WHEN '05' THEN 1500000 ELSE 350000 END, 1,
       'KW-BANK-' || s.f_mahasiswa_id, CASE WHEN s.n % 2 = 0 THEN 3 ELSE 4 END, 0, 'demo', 'DEMO', 'demo',
       date '2026-10-01' + (s.n * 2)::integer
FROM students s
JOIN tbl_jeniskeuangan j ON j.f_kodejeniskeuangan IN ('05', '06')
WHERE j.f_kodejeniskeuangan = '06' OR s.n <= 8;
