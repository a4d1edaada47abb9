-- A Teknik Informatika student wins part of the bank's even-semester prestige fund (through the
-- award function, as the recipient screen does) and his tuition bill of that semester is paid
-- from it, as the ledger dialog pays a line with an award: the scholarship-paid tuition list
-- opens on a row.
SELECT fn_inputpenerimabeasiswa(m.f_mahasiswa_id, b.f_beasiswa_id, '2500000', 'DEMO', 'demo')
FROM tbl_beasiswa b, tbl_mahasiswa m
WHERE b.f_kodebeasiswa = 'BNI-PRES' AND m.f_npm = '202501004';

INSERT INTO tbl_keuangan (f_jeniskeuangan_id, f_mahasiswa_id, f_tanggaltransaksi, f_thakad, f_semester, f_perkuliahan,
                          f_nilaisaldo, f_keterangan, f_userinput, f_komputer, f_userlunas, f_tahap, f_tahunanggaran,
                          f_tagihanaktif, f_tglbatasbayar)
SELECT 1, m.f_mahasiswa_id, date '2027-02-01', b.f_thakad, b.f_semester, 1, 2500000, 'UKT SEMESTER GENAP', 'demo',
       'DEMO', 'demo', 0, b.f_thakad, 1, date '2027-02-28'
FROM tbl_beasiswa b, tbl_mahasiswa m
WHERE b.f_kodebeasiswa = 'BNI-PRES' AND m.f_npm = '202501004';

UPDATE tbl_keuangan k
SET f_statuslunas = 1, f_nomorkuitansi = 'BSW-' || k.f_keuangan_id, f_rekeningbank_id = r.f_rekeningbank_id,
    f_keterangan = 'BEASISWA PRESTASI BNI', f_userlunas = 'demo', f_beasiswamhs_id = a.f_beasiswamhs_id,
    f_tanggallunas = date '2027-02-03', f_komputer = 'DEMO', f_tahunanggaran = fn_tahunanggaran_text('03/02/2027')
FROM tbl_beasiswamhs a
JOIN tbl_beasiswa b ON b.f_beasiswa_id = a.f_beasiswa_id AND b.f_kodebeasiswa = 'BNI-PRES'
JOIN tbl_mahasiswa m ON m.f_mahasiswa_id = a.f_mahasiswa_id AND m.f_npm = '202501004',
     (SELECT f_rekeningbank_id FROM tbl_rekeningbank WHERE f_rekeningbank_id <> 0 ORDER BY f_default DESC LIMIT 1) r
WHERE k.f_mahasiswa_id = a.f_mahasiswa_id AND k.f_thakad = b.f_thakad AND k.f_semester = b.f_semester
  AND k.f_jeniskeuangan_id = 1 AND k.f_statuslunas = 0;
