-- Gateway payments on three bank dates (1 to 3 December 2026) against the demo bill: one of
-- the expected amount, one short of it, one under a 2-character payment number and one not
-- paid (status 0). They name the bill by billref only, so the gateway trigger books nothing.
WITH bill AS (
    SELECT id_record_tagihan, nomor_pembayaran, fn_cekjumlahh2hmitra(nomor_pembayaran, '', id_record_tagihan::text, '') AS expected
    FROM tagihan ORDER BY id_record_tagihan LIMIT 1
), paid AS (
    INSERT INTO pembayaran (waktu_transaksi, nomor_pembayaran, kode_unik_transaksi_bank, waktu_transaksi_bank, kode_bank,
                            kanal_bayar_bank, kode_terminal_bank, total_nilai_pembayaran, status_pembayaran, billref,
                            metode_pembayaran, catatan, key_val_1)
    SELECT v.waktu, coalesce(v.nomor, b.nomor_pembayaran), v.jurnal, v.bank, '009', v.kanal, v.terminal,
           CASE WHEN v.nomor IS NOT NULL THEN 250000 ELSE b.expected - v.kurang END, v.status,
           CASE WHEN v.nomor IS NULL THEN b.id_record_tagihan::text ELSE '' END, 'H2H', v.catatan, 'DEMO'
    FROM bill b,
         (VALUES (timestamp '2026-12-01 09:12:40', NULL, 'JRN0001', '20261201091240', 'TELLER', 'T01', 0, 1, 'SESUAI TAGIHAN'),
                 (timestamp '2026-12-02 13:05:11', NULL, 'JRN0002', '20261202130511', 'ATM', 'A17', 50000, 1, 'KURANG BAYAR'),
                 (timestamp '2026-12-03 08:30:00', 'PM', 'JRN0003', '20261203083000', 'INTERNET', 'IB2', 0, 1, 'PEMBAYARAN LAIN'),
                 (timestamp '2026-12-03 10:45:19', NULL, 'JRN0004', '20261203104519', 'ATM', 'A17', 0, 0, 'BELUM LUNAS'))
             AS v (waktu, nomor, jurnal, bank, kanal, terminal, kurang, status, catatan)
    RETURNING id_record_pembayaran, total_nilai_pembayaran, catatan
)
INSERT INTO detil_pembayaran (id_record_pembayaran, deskripsi, nominal)
SELECT id_record_pembayaran, catatan, total_nilai_pembayaran FROM paid;
