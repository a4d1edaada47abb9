-- Scholarships of the second donor in two periods: a bank fund of the even semester with the
-- IPK filter and its awards, and one of the odd semester without it; the first donor's fund
-- (with an award partly used by a paid bill) comes with the student ledger.
INSERT INTO tbl_beasiswa (f_kodebeasiswa, f_namabeasiswa, f_donorbeasiswa_id, f_tglterimabeasiswa, f_thakad,
                          f_semester, f_jumlahbeasiswa, f_ipkminimal, f_syarataktif, f_komputer, f_username)
SELECT v.kode, v.nama, d.f_donorbeasiswa_id, v.tanggal, v.thakad, v.semester, v.jumlah, v.ipk, v.filter, 'DEMO', 'demo'
FROM tbl_donorbeasiswa d,
     (VALUES ('BNI-PRES', 'BEASISWA PRESTASI BNI', date '2027-02-01', '2026/2027', 2, 15000000, 3.25, 1),
             ('BNI-AFIR', 'BEASISWA AFIRMASI BNI', date '2025-08-15', '2025/2026', 1, 8000000, 0.00, 0))
         AS v (kode, nama, tanggal, thakad, semester, jumlah, ipk, filter)
WHERE d.f_namadonor = 'PT BANK NEGARA INDONESIA';

-- Awards through the award function, as the recipient screen makes them.
SELECT fn_inputpenerimabeasiswa(m.f_mahasiswa_id, b.f_beasiswa_id, b.jumlah, 'DEMO', 'demo')
FROM (SELECT f_beasiswa_id, CASE f_kodebeasiswa WHEN 'BNI-PRES' THEN '4000000' ELSE '2000000' END AS jumlah
      FROM tbl_beasiswa WHERE f_kodebeasiswa IN ('BNI-PRES', 'BNI-AFIR')) b,
     (SELECT f_mahasiswa_id FROM tbl_mahasiswa
      WHERE f_statusaktif = 1 AND f_ipk ~ '^[0-9.]+$' AND f_ipk::numeric >= 3.50
      ORDER BY f_npm LIMIT 3) m;
