#!/usr/bin/env bash
# The scheduled judgement's rate on the university of bench_windows: PAYMENTS bank payments of
# whole open bills of the current period (of cohort COHORT's students who have not paid it) are
# left waiting, as when the bank's own statement could not judge them (the bank's rows stored,
# their events on the waiting list), then one run of the judgement (pr_pembayaranh2h_sapu, which
# stops after 50 s) is timed. Prints how many it booked, in how many seconds, how many a second,
# and how many still wait. The payments stay booked: a second run takes another cohort's.
# Usage (as the cluster's superuser): bench/h2h-sweep-rate.sh [students per cohort (800)] [payments (1000)] [cohort (2024)]
set -euo pipefail
: "${PGPORT:?source scripts/testenv.sh first}"
db=ruv_univ_${1:-800}
payments=${2:-1000}
cohort=${3:-2024}
mark="SAPU-$cohort-$(date +%s)"
sql() { psql -d "$db" -X -At -q "$@"; }
sql <<SQL
SET session_replication_role = replica;
WITH bayar AS (
  INSERT INTO pembayaran (id_record_tagihan, nomor_pembayaran, kode_unik_transaksi_bank, waktu_transaksi_bank,
                          total_nilai_pembayaran, status_pembayaran)
  SELECT t.id_record_tagihan, t.nomor_pembayaran, '$mark', to_char(now(), 'YYYYMMDDHH24MISS'), t.total_nilai_tagihan, 1
  FROM tbl_h2h_tagihan t JOIN tbl_mahasiswa m ON m.f_npm = t.nomor_pembayaran
  WHERE m.f_angkatan = $cohort AND t.is_tagihan_aktif = 1 AND t.kode_periode = fn_kodeperiodeh2h('2026/2027', 1, 1)
    AND NOT EXISTS (SELECT 1 FROM pembayaran p WHERE p.id_record_tagihan = t.id_record_tagihan)
  ORDER BY t.id_record_tagihan LIMIT $payments
  RETURNING id_record_pembayaran, total_nilai_pembayaran)
INSERT INTO tbl_h2h_masuk (id_record_pembayaran, f_peristiwa, f_lama, f_baru)
SELECT id_record_pembayaran, 'BAYAR', 0, total_nilai_pembayaran FROM bayar;
SET session_replication_role = DEFAULT;
ANALYZE pembayaran, tbl_h2h_masuk;
SQL
waiting="SELECT count(*) FROM tbl_h2h_masuk e JOIN pembayaran p USING (id_record_pembayaran)
         WHERE p.kode_unik_transaksi_bank = '$mark'"
echo "waiting: $(sql -c "$waiting") payments; load average $(cut -d' ' -f1 /proc/loadavg)"
start=$(date +%s.%N)
sql -c "CALL ruv_jadwal.pr_pembayaranh2h_sapu()"
end=$(date +%s.%N)
booked=$(sql -c "SELECT count(*) FROM tbl_h2h_pembayarancek c JOIN pembayaran p USING (id_record_pembayaran)
                 WHERE p.kode_unik_transaksi_bank = '$mark' AND c.f_dibukukan = 1")
awk -v b="$booked" -v s="$start" -v e="$end" -v w="$(sql -c "$waiting")" -v l="$(cut -d' ' -f1 /proc/loadavg)" \
  'BEGIN { printf "one run of the judgement: %d booked in %.1f s, %.1f a second; %d still wait; load average %s\n", b, e - s, b / (e - s), w, l }'
