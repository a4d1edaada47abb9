-- Demo finance: two bank accounts (the first the default), two donors with one scholarship and
-- two awards, and for every period of each student's status history a tuition line (and a
-- credit-based fee in every other period), paid except, for one student in three, the latest
-- period. One student's open lines are offered to the bank, so they show locked.

INSERT INTO tbl_rekeningbank (f_rekeningbank_id, f_namabank, f_nomorrekening, f_default)
VALUES (1, 'BANK NEGARA INDONESIA - PENERIMAAN', '0123456789', 1),
       (2, 'BANK PEMBANGUNAN DAERAH', '9876543210', 0);

INSERT INTO tbl_jeniskeuangan (f_kodejeniskeuangan, f_jeniskeuangan, f_namapendek, f_username)
VALUES ('05', 'Biaya Wisuda', 'WISUDA', 'demo'), ('06', 'Biaya Praktikum', 'PRAKTIKUM', 'demo');

INSERT INTO tbl_reduksi VALUES (1, 'REDUKSI ANAK DOSEN 50%', 50, 0), (2, 'REDUKSI PRESTASI', 25, 500000);

INSERT INTO tbl_donorbeasiswa (f_namadonor, f_alamatdonor, f_contactperson, f_telepon, f_email, f_komputer, f_username)
VALUES ('YAYASAN PENDIDIKAN NUSANTARA', 'Jl. Merdeka 10, Jakarta', 'Ibu Sari', '021-555123', 'beasiswa@ypn.or.id', 'DEMO', 'demo'),
       ('PT BANK NEGARA INDONESIA', 'Jl. Sudirman 1, Jakarta', 'Bapak Hadi', '021-555999', 'csr@bni.co.id', 'DEMO', 'demo');

-- Tuition by programme, the credit-based fee a fifth of it.
WITH lines AS (
    SELECT h.f_mahasiswa_id, h.f_thakad, h.f_semester, h.f_perkuliahan,
           3000000 + (m.f_progdi_id % 5) * 250000 AS ukt,
           row_number() OVER (PARTITION BY h.f_mahasiswa_id ORDER BY h.f_thakad DESC, h.f_semester DESC) AS terakhir
    FROM tbl_mahasiswahistori h JOIN tbl_mahasiswa m USING (f_mahasiswa_id)
    WHERE h.f_perkuliahan = 1 AND h.f_registrasi <> 2
),
rows AS (
    SELECT l.*, t.jenis, CASE t.jenis WHEN 1 THEN l.ukt ELSE l.ukt / 5 END AS jumlah,
           NOT (l.terakhir = 1 AND l.f_mahasiswa_id % 3 = 0) AS lunas,
           to_date(substr(l.f_thakad, 1, 4) || CASE l.f_semester WHEN 1 THEN '-08-20' ELSE '-02-01' END, 'YYYY-MM-DD')
               + CASE l.f_semester WHEN 1 THEN 0 ELSE 365 END AS tanggal
    FROM lines l
    CROSS JOIN (VALUES (1), (2)) AS t(jenis)
    WHERE t.jenis = 1 OR (l.f_mahasiswa_id + l.terakhir) % 2 = 0
)
INSERT INTO tbl_keuangan (f_jeniskeuangan_id, f_mahasiswa_id, f_tanggaltransaksi, f_tanggalinput, f_tahunanggaran,
                          f_thakad, f_semester, f_perkuliahan, f_nilaisaldo, f_statuslunas, f_nomorkuitansi,
                          f_rekeningbank_id, f_tahap, f_userinput, f_komputer, f_userlunas, f_tanggallunas,
                          f_tagihanaktif, f_tglbatasbayar)
SELECT jenis, f_mahasiswa_id, tanggal, tanggal, fn_tahunanggaran_text(tanggal), f_thakad, f_semester, f_perkuliahan,
       jumlah, CASE WHEN lunas THEN 1 ELSE 0 END,
       CASE WHEN lunas THEN 'KW-' || f_mahasiswa_id || '-' || substr(f_thakad, 1, 4) || f_semester || jenis ELSE '' END,
       CASE WHEN lunas THEN 1 + f_mahasiswa_id % 2 ELSE 0 END, CASE jenis WHEN 1 THEN 1 ELSE 0 END,
       'demo', 'DEMO', CASE WHEN lunas THEN 'demo' ELSE '' END,
       CASE WHEN lunas THEN tanggal + 14 END, 1, tanggal + 30
FROM rows
ORDER BY f_mahasiswa_id, f_thakad, f_semester, jenis;

-- One scholarship with two awards; the first has paid a tuition line of its student.
INSERT INTO tbl_beasiswa (f_kodebeasiswa, f_namabeasiswa, f_donorbeasiswa_id, f_tglterimabeasiswa, f_thakad,
                          f_semester, f_jumlahbeasiswa, f_ipkminimal, f_syarataktif, f_komputer, f_username)
SELECT 'BPN-01', 'BEASISWA PRESTASI NUSANTARA', f_donorbeasiswa_id, date '2026-08-01', a.f_thakad, a.f_semester,
       20000000, 3.00, 1, 'DEMO', 'demo'
FROM tbl_donorbeasiswa, tbl_periodeaktif a
WHERE f_namadonor = 'YAYASAN PENDIDIKAN NUSANTARA' AND a.f_jenisperkuliahan = 'A';

INSERT INTO tbl_beasiswamhs (f_beasiswa_id, f_mahasiswa_id, f_saldoawal, f_komputer, f_username)
SELECT b.f_beasiswa_id, m.f_mahasiswa_id, 5000000, 'DEMO', 'demo'
FROM tbl_beasiswa b,
     (SELECT DISTINCT k.f_mahasiswa_id FROM tbl_keuangan k WHERE k.f_statuslunas = 0
      ORDER BY k.f_mahasiswa_id LIMIT 2) m;

UPDATE tbl_keuangan k
SET f_beasiswamhs_id = a.f_beasiswamhs_id, f_keterangan = 'BEASISWA PRESTASI NUSANTARA'
FROM (SELECT f_beasiswamhs_id, f_mahasiswa_id FROM tbl_beasiswamhs ORDER BY f_beasiswamhs_id LIMIT 1) a
WHERE k.f_keuangan_id = (SELECT min(f_keuangan_id) FROM tbl_keuangan
                         WHERE f_mahasiswa_id = a.f_mahasiswa_id AND f_statuslunas = 1 AND f_jeniskeuangan_id = 1
                           AND f_nilaisaldo <= 5000000);

-- The second awardee's open lines are offered to the bank.
SELECT fn_resync_h2h_mahasiswa(f_mahasiswa_id)
FROM (SELECT f_mahasiswa_id FROM tbl_beasiswamhs ORDER BY f_beasiswamhs_id OFFSET 1 LIMIT 1) s;

-- ... and he has a credit-based fee of the same period that is not offered yet.
INSERT INTO tbl_keuangan (f_jeniskeuangan_id, f_mahasiswa_id, f_thakad, f_semester, f_perkuliahan, f_tahap, f_nilaisaldo,
                          f_keterangan, f_userinput, f_komputer, f_tglbatasbayar)
SELECT 2, k.f_mahasiswa_id, k.f_thakad, k.f_semester, k.f_perkuliahan, 1, 450000, 'TAMBAHAN SKS', 'demo', 'DEMO',
       k.f_tglbatasbayar
FROM tbl_keuangan k JOIN detil_tagihan d USING (f_keuangan_id)
ORDER BY k.f_keuangan_id LIMIT 1;
