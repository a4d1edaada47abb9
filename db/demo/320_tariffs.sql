-- Tariffs of both kinds for the demo cohorts. The per-credit amount stays 0 so the credit-based
-- fee the KRS proposes is unchanged.
SELECT fn_prosesnilaiawaltarifukt(c.f_progdi_id, c.f_daftarkelas_id, c.a)
FROM (SELECT DISTINCT f_progdi_id, f_daftarkelas_id, coalesce(nullif(f_angkatantarif, 0), f_angkatan)::integer AS a
      FROM tbl_mahasiswa WHERE f_progdi_id IS NOT NULL AND f_daftarkelas_id IS NOT NULL) c
ORDER BY c.f_progdi_id, c.f_daftarkelas_id, c.a;
-- 6,000,000 a semester at once; the plans spread it (rounded up to the thousand) over their
-- instalments.
UPDATE tbl_tarifkeuangan
SET f_tarif_1 = CASE WHEN f_cicilanke <= 1 THEN 6000000 ELSE 0 END,
    f_tarif_3 = CASE WHEN f_cicilanke BETWEEN 1 AND 3 THEN 2000000 ELSE 0 END,
    f_tarif_6 = CASE WHEN f_cicilanke BETWEEN 1 AND 6 THEN 1000000 ELSE 0 END,
    f_tarif_10 = CASE WHEN f_cicilanke BETWEEN 1 AND 10 THEN 600000 ELSE 0 END
WHERE f_tarif_1 = 0 AND f_tarif_3 = 0 AND f_tarif_6 = 0 AND f_tarif_10 = 0;

SELECT fn_prosesnilaiawaltarif(c.f_progdi_id, c.f_daftarkelas_id)
FROM (SELECT DISTINCT f_progdi_id, f_daftarkelas_id FROM tbl_mahasiswa
      WHERE f_progdi_id IS NOT NULL AND f_daftarkelas_id IS NOT NULL) c
ORDER BY c.f_progdi_id, c.f_daftarkelas_id;
UPDATE tbl_tarifkeuanganlama
SET f_ukt = 4500000, f_registrasi = 250000, f_uksm = 150000, f_cuti = 750000, f_spp = 1500000,
    f_un = 500000, f_tarifsemesterpendek = 200000;

-- Grading-honorarium rates of the final exams of the first programme and class list: the
-- earlier the grades, the higher the rate.
INSERT INTO tbl_tarifvakasi (f_jenisujian, f_progdi_id, f_daftarkelas_id, f_batasawal, f_batasakhir, f_tarifvakasi)
SELECT 2, p.f_progdi_id, k.f_daftarkelas_id, b.awal, b.akhir, b.tarif
FROM (SELECT min(f_progdi_id) AS f_progdi_id FROM tbl_progdi) p,
     (SELECT min(f_daftarkelas_id) AS f_daftarkelas_id FROM tbl_daftarkelas) k,
     (VALUES (0, 7, 5000), (8, 14, 4000), (15, 30, 2500)) b(awal, akhir, tarif);
INSERT INTO tbl_tarifvakasipenunjang (f_jenisujian, f_progdi_id, f_daftarkelas_id, f_tarifnaskah, f_tarifpengawas,
                                      f_tarifkehadiran)
SELECT 2, min(p.f_progdi_id), min(k.f_daftarkelas_id), 1500, 50000, 25000
FROM tbl_progdi p, tbl_daftarkelas k;

-- Gateway payment windows: a programme whose students have no gateway bills yet (the demo
-- bills keep their dates), and the applicants' two.
INSERT INTO tbl_h2h_batasbayarprogdi (f_progdi_id, f_batasawal, f_batasakhir)
SELECT max(p.f_progdi_id), '2026-08-01 08:00', '2026-08-31 23:59' FROM tbl_progdi p
WHERE p.f_progdi_id <> 0
  AND NOT EXISTS (SELECT 1 FROM tbl_mahasiswa m JOIN tagihan t ON t.nomor_pembayaran = m.f_npm
                  WHERE m.f_progdi_id = p.f_progdi_id)
HAVING max(p.f_progdi_id) IS NOT NULL;
UPDATE tbl_keuanganmhs_batasbayar_camaru
SET f_awalbayar_formulir = '2026-03-01 08:00', f_akhirbayar_formulir = '2026-06-30 16:00',
    f_awalbayar_her = '2026-07-01 08:00', f_akhirbayar_her = '2026-07-31 16:00';
