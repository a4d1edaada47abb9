#!/usr/bin/env bash
# Two workstations on one student's money for 20 s a pair: the KRS (a course taken and dropped,
# which re-prices his UKV line and bill) against the resync, the ledger dialog's update of a line
# (switched off and on) against the resync, and the KRS against the bank's payments of his bill.
# Each side sends its calls back to back on its own connection, in autocommit. Prints, per pair,
# the calls each side completed, the errors each met, and the deadlocks the server counted
# (pg_stat_database.deadlocks). Works in a copy of the template it is given (the test template
# by default), dropped afterwards; the ledger dialog's update is sent as the program sends it
# (with the keys in its condition when the database has them).
# Usage (as the cluster's superuser, after source scripts/testenv.sh):
#   bench/money-deadlocks.sh [template (ruv_template)] [seconds a pair (20)] [pairs]
# where pairs is a list such as "krs:resync cashier:resync krs:bank" (the default); a second
# road "-" runs the first alone (its cost without the other workstation).
set -euo pipefail
: "${PGPORT:?source scripts/testenv.sh first}"
template=${1:-ruv_template}
seconds=${2:-20}
pairs=${3:-krs:resync cashier:resync krs:bank}
db=ruv_money_deadlocks_$$
work=$(mktemp -d)
trap 'psql -X -q -d postgres -c "DROP DATABASE IF EXISTS $db" >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
source "$(dirname "$0")/money-copy.sh"

# Two courses with a class each, one student with two UKT
# instalments and the first course in his KRS, his UKV line offered, his bill made.
classes=()
for c in 1 2; do
  sql -c "insert into tbl_matakuliah (f_progdi_id, f_kurikulum, f_kodemk, f_namamk, f_sks, f_tarifmatakuliah)
          values ($progdi, $kurikulum, 'DLK$c', 'MATAKULIAH DEADLOCK $c', 3, 450000)"
  classes+=("$(sql -c "insert into tbl_jadwal (f_matakuliah_id, f_progdi_id, f_daftarkelas_id, f_thakad, f_semester,
          f_perkuliahan, f_kelas, f_kapasitas) select f_matakuliah_id, $progdi, $daftarkelas, $period, 'A', 0
          from tbl_matakuliah where f_progdi_id = $progdi and f_kodemk = 'DLK$c' returning f_jadwal_id")")
done
nim=79980001
money_student "$nim" 'UJI DEADLOCK' "${classes[0]}"
line=$(sql -c "select f_keuangan_id from tbl_keuangan where f_mahasiswa_id = $student and f_jeniskeuangan_id = 1
               and f_tahap = 2")
if [ "$(sql -c "select to_regprocedure('fn_kuncikeuangan(bigint[])') is not null")" = t ]; then
  keys="fn_kuncikeuangan(ARRAY[f_keuangan_id::bigint]) and "
else
  keys=""
fi

# The calls of one road, as many as it can send in the time.
calls() {
  local road=$1 i
  case $road in
    krs) echo "set role ruvolinta;" ;;
    bank) echo "set role ruvolinta_h2h;" ;;
    *) echo "set role ruvolinta;" ;;
  esac
  for ((i = 0; i < 200000; i++)); do
    case $road in
      krs) if ((i % 2 == 0)); then
             echo "select 'call', fn_inputkrsmhs_bypass($student, ${classes[1]}, $period, 'PC', 'UJI');"
           else
             echo "select 'call', fn_deletekrs($student::bigint, ${classes[1]}::bigint);"
           fi ;;
      resync) echo "select 'call', fn_resync_h2h_mahasiswa($student);" ;;
      cashier) echo "UPDATE tbl_keuangan SET f_tagihanaktif = $((i % 2)) WHERE ${keys}f_keuangan_id = '$line' returning 'call';" ;;
      bank) echo "insert into pembayaran (id_record_tagihan, nomor_pembayaran, kode_unik_transaksi_bank, waktu_transaksi,
                  waktu_transaksi_bank, total_nilai_pembayaran, status_pembayaran) values ($bill, '$nim', 'DLK-$$-$i',
                  '2026-12-02 09:00', '20261201101500', 1000, 1) returning 'call';" ;;
    esac
  done
}
deadlocks() {
  psql -X -At -q -d postgres -c "select pg_stat_clear_snapshot(); select deadlocks from pg_stat_database where datname = '$db'" | tail -1
}

printf '%-24s %12s %12s %10s %10s %10s\n' pair "first calls" "second calls" "1st errors" "2nd errors" deadlocks
for pair in $pairs; do
  first=${pair%%:*} second=${pair#*:}
  calls "$first" >"$work/$first.sql"
  : >"$work/b.out"; : >"$work/b.err"
  before=$(deadlocks)
  timeout "$seconds" psql -X -At -q -d "$db" -f "$work/$first.sql" >"$work/a.out" 2>"$work/a.err" &
  if [ "$second" != - ]; then
    calls "$second" >"$work/$second.sql"
    timeout "$seconds" psql -X -At -q -d "$db" -f "$work/$second.sql" >"$work/b.out" 2>"$work/b.err" &
  fi
  wait || true
  sleep 1  # the sessions' statistics are sent as they end
  after=$(deadlocks)
  printf '%-24s %12s %12s %10s %10s %10s\n' "$first x $second" "$(grep -c '^call' "$work/a.out" || true)" \
    "$(grep -c '^call' "$work/b.out" || true)" "$(grep -c 'ERROR:' "$work/a.err" || true)" \
    "$(grep -c 'ERROR:' "$work/b.err" || true)" "$((after - before))"
  { grep -h 'ERROR:' "$work/a.err" "$work/b.err" || true; } | sed 's/^psql:[^:]*:[0-9]*: //' | cut -c1-100 | sort | uniq -c | sort -rn | head -3 | sed 's/^/    /'
done
