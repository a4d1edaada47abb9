#!/usr/bin/env bash
# One payer per bill while the office holds the student's bill: rounds of the office holding it
# (a writer of several lines, or the resync waiting for a student another session holds) while
# the bank pays the whole bill under lock_timeout 1s and keeps its transaction open; once the
# office let go, the cashier's paid update of both instalments (as the ledger dialog sends it) is
# sent, then the bank commits, then the scheduled judgement runs. Prints per round whether the
# cashier's updates were accepted, the payment's last record, and whether the student paid twice
# (the bank's money received and a line paid at the cashier). Works in a copy of the template it
# is given (the test template by default), dropped afterwards.
# Usage (as the cluster's superuser, after source scripts/testenv.sh):
#   bench/one-payer.sh [template (ruv_template)] [rounds (5)]
set -euo pipefail
: "${PGPORT:?source scripts/testenv.sh first}"
template=${1:-ruv_template}
rounds=${2:-5}
db=ruv_one_payer_$$
work=$(mktemp -d)
cleanup() {
  for fd in 3 4 5 6; do eval "exec $fd>&-" 2>/dev/null || true; done
  wait 2>/dev/null || true
  psql -X -q -d postgres -c "DROP DATABASE IF EXISTS $db" >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT
source "$(dirname "$0")/money-copy.sh"

sql -c "insert into tbl_matakuliah (f_progdi_id, f_kurikulum, f_kodemk, f_namamk, f_sks, f_tarifmatakuliah)
        values ($progdi, $kurikulum, 'OPY1', 'MATAKULIAH SATU PEMBAYAR', 3, 450000)"
class=$(sql -c "insert into tbl_jadwal (f_matakuliah_id, f_progdi_id, f_daftarkelas_id, f_thakad, f_semester,
        f_perkuliahan, f_kelas, f_kapasitas) select f_matakuliah_id, $progdi, $daftarkelas, $period, 'A', 0
        from tbl_matakuliah where f_progdi_id = $progdi and f_kodemk = 'OPY1' returning f_jadwal_id")
if [ "$(sql -c "select to_regprocedure('fn_kuncikeuangan(bigint[])') is not null")" = t ]; then
  keys="fn_kuncikeuangan(ARRAY[f_keuangan_id::bigint]) and "
else
  keys=""
fi
cashier() {  # line, receipt: the ledger dialog's paid update of a line it loaded unpaid
  local cond=""
  cond=$keys
  printf "UPDATE tbl_keuangan SET f_statuslunas = 1, f_nomorkuitansi = '%s', f_rekeningbank_id = 2, f_userlunas = 'KASIR',
    f_tanggallunas = date '2026-12-01', f_komputer = 'WS-KAS', f_tahunanggaran = fn_tahunanggaran_text('01/12/2026')
    WHERE %sf_keuangan_id = '%s' and f_statuslunas = 0;\n" "$2" "$cond" "$1"
}

# Sessions fed through pipes: H the office road holding the keys, O the other office session, B
# the bank, C the cashier. Each statement is followed by a marker, so a step waits for its end.
declare -A fd=([H]=3 [O]=4 [B]=5 [C]=6) sent=([H]=0 [O]=0 [B]=0 [C]=0)
for s in H O B C; do
  mkfifo "$work/$s.in"
  psql -X -At -d "$db" <"$work/$s.in" >>"$work/$s.out" 2>&1 &
  eval "exec ${fd[$s]}>\"$work/$s.in\""
done
echo "set role ruvolinta;" >&3; echo "set role ruvolinta;" >&4; echo "set role ruvolinta_h2h;" >&5
echo "set role ruvolinta;" >&6
send() { echo "$2" >&"${fd[$1]}"; echo '\echo @@DONE' >&"${fd[$1]}"; sent[$1]=$((sent[$1] + 1)); }
done_() { until [ "$(grep -c '^@@DONE' "$work/$1.out" || true)" -ge "${sent[$1]}" ]; do sleep 0.02; done; }
run() { send "$1" "$2"; done_ "$1"; }

printf '%-34s %-6s %-9s %-9s %-60s %s\n' holder round "cashier1" "cashier2" "payment's last record" "paid twice"
for kind in writer resync; do
  twice=0
  for round in $(seq "$rounds"); do
    nim=$([ "$kind" = resync ] && echo 7998 || echo 7997)$(printf '%04d' "$round")
    money_student "$nim" 'UJI SATU PEMBAYAR' "$class"
    read -r l1 l2 <<<"$(sql -F ' ' -c "select min(f_keuangan_id), max(f_keuangan_id) from tbl_keuangan
                                      where f_mahasiswa_id = $student and f_jeniskeuangan_id = 1")"
    run H "begin;"
    if [ "$kind" = resync ]; then
      run O "begin;"
      run O "select 1 from tbl_mahasiswa where f_mahasiswa_id = $student for update;"
      send H "select fn_resync_h2h_mahasiswa($student);"
      sleep 0.5  # the resync takes the keys, then waits for the student
    else
      run H "select fn_kuncitagihanh2h(ARRAY(select f_keuangan_id::bigint from tbl_keuangan where f_mahasiswa_id = $student));"
    fi
    run B "set lock_timeout = '1s';"
    run B "begin;"
    run B "insert into pembayaran (id_record_tagihan, nomor_pembayaran, kode_unik_transaksi_bank, waktu_transaksi,
           waktu_transaksi_bank, total_nilai_pembayaran, status_pembayaran) values ($bill, '$nim', 'OPY-$nim',
           '2026-12-02 09:00', '20261201101500', 2450000, 1) returning id_record_pembayaran;"
    if [ "$kind" = resync ]; then
      run O "commit;"
      done_ H
    fi
    run H "commit;"
    send C "$(cashier "$l1" KAS-1)"
    sleep 1  # the cashier's update waits for the bank's commit, or is already done
    run B "commit;"
    done_ C
    run C "$(cashier "$l2" KAS-2)"
    sql -c "call ruv_jadwal.pr_pembayaranh2h_sapu()" >/dev/null
    payment=$(sql -c "select id_record_pembayaran from pembayaran where kode_unik_transaksi_bank = 'OPY-$nim'")
    accepted=$(grep -c '^UPDATE 1' "$work/C.out" || true)
    c1=$([ "$accepted" -ge 1 ] && echo accepted || echo refused)
    c2=$([ "$accepted" -ge 2 ] && echo accepted || echo refused)
    why=$( { grep -m1 'ERROR' "$work/C.out" || true; } | sed 's/.*ERROR: *//' | cut -c1-50)
    : >"$work/C.out"; sent[C]=0
    cashierpaid=$(sql -c "select count(*) from tbl_keuangan where f_mahasiswa_id = $student and f_userlunas = 'KASIR'")
    record=$(sql -c "select f_peristiwa || '|' || f_dibukukan || '|' || left(f_keterangan, 40) from tbl_h2h_pembayarancek
                     where id_record_pembayaran = $payment order by f_pembayarancek_id desc limit 1")
    yes=no
    if [ "$cashierpaid" -gt 0 ]; then yes=yes; twice=$((twice + 1)); fi
    printf '%-34s %-6s %-9s %-9s %-60s %s\n' "$kind" "$round" "$c1" "$c2" "$record" "$yes"
    [ -z "$why" ] || echo "    the cashier was told: $why"
  done
  echo "$kind: the student paid twice in $twice of $rounds rounds"
done
