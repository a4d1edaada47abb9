-- Re-registration bills of the 2026 intake: accepted applicants with an open bill (one of them
-- also offered at the bank gateway), with a paid bill, and with none; two applicants who paid
-- and were re-registered as students, their bills now the students' first bills.

-- The admission office's cash desk, the third account that takes applicant payments.
INSERT INTO tbl_rekeningbank (f_rekeningbank_id, f_namabank, f_nomorrekening)
VALUES (6, 'LOKET PMB KAMPUS PUSAT', '-') ON CONFLICT DO NOTHING;

SELECT fn_inputtagihancamaru(f_camaru_id, '5500000')
FROM tbl_camaru WHERE f_angkatan = 2026 AND f_nomorformulir IN ('202600078', '202600072', '202600063', '202600057');
SELECT fn_inputtagihancamaru(f_camaru_id, '4750000')
FROM tbl_camaru WHERE f_angkatan = 2026 AND f_nomorformulir IN ('202600008', '202600002');

-- Paid at the bank or the cash desk.
UPDATE tbl_keuangan k
SET f_statuslunas = 1, f_tanggallunas = DATE '2026-07-20' + (c.f_camaru_id % 5)::integer,
    f_nomorkuitansi = 'PMB-' || c.f_nomorujian, f_rekeningbank_id = CASE WHEN c.f_camaru_id % 2 = 0 THEN 1 ELSE 6 END,
    f_userlunas = 'demo', f_komputer = 'PMB-01', f_tagihanaktif = 0,
    f_tahunanggaran = fn_tahunanggaran_text(DATE '2026-07-20' + (c.f_camaru_id % 5)::integer)
FROM tbl_camaru c
WHERE c.f_camaru_id = k.f_camaru_id AND c.f_angkatan = 2026
  AND c.f_nomorformulir IN ('202600063', '202600057', '202600008', '202600002');

-- A second, hand-entered bill (the practical-work fee) beside the open one.
INSERT INTO tbl_keuangan (f_jeniskeuangan_id, f_camaru_id, f_nilaisaldo, f_tagihanaktif, f_userinput, f_komputer)
SELECT j.f_jeniskeuangan_id, c.f_camaru_id, 350000, 1, 'demo', 'PMB-01'
FROM tbl_camaru c, tbl_jeniskeuangan j
WHERE c.f_angkatan = 2026 AND c.f_nomorformulir = '202600078' AND j.f_kodejeniskeuangan = '06';

-- The open bill as the bank gateway offers it under the test number.
INSERT INTO tbl_h2h_tagihan (nomor_pembayaran, nama, kode_fakultas, nama_fakultas, kode_prodi, nama_prodi, kode_periode,
                     nama_periode, is_tagihan_aktif, waktu_berlaku, waktu_berakhir, strata, angkatan,
                     total_nilai_tagihan, nomor_induk, pembayaran_atau_voucher)
SELECT c.f_nomorujian, c.f_nama, fn_kodefakultas_bynim(c.f_nomorujian), '', p.f_kodeprogdi,
       fn_namaprogdi_jenjang(c.f_progdi_id), '20261', 'DAFTAR ULANG 2026/2027 GANJIL', 1,
       TIMESTAMP '2026-07-01 08:00', TIMESTAMP '2026-08-31 23:59:59', '', c.f_angkatan::text, 5500000,
       c.f_nomorujian, 'PEMBAYARAN'
FROM tbl_camaru c JOIN tbl_progdi p USING (f_progdi_id)
WHERE c.f_angkatan = 2026 AND c.f_nomorformulir = '202600078';

SELECT fn_daftarulangcamaru(f_camaru_id, 'demo', 'PMB-01')
FROM tbl_camaru WHERE f_angkatan = 2026 AND f_nomorformulir IN ('202600008', '202600002')
ORDER BY f_nomorformulir;
