#!/usr/bin/env bash
# The server time of one KRS registration in a warm session: on the university of bench_windows,
# after bench/krs-peak.sh has reset cohort 2025's current KRS (or a run of it), one student's
# registrations in his current period, as the window sends them, in a transaction rolled back
# (that first deletes what he has in the period and opens his cohort's KRS window where the demo
# has none), after another student's of his cohort (twice) have warmed the session. Two
# students, each with his first period's bill under a former number: one of cohort 2025 (his 3rd
# period: 12 ledger lines, 3 bills) and one of cohort 2019 (his 15th: 60 lines, 15 bills); the
# money keys a registration takes cover every bill that holds his lines. The tables are vacuumed
# first: the peak leaves them full of dead rows. (Turning the triggers off inside the session
# would throw away every plan it keeps.) Prints each round's mean from pg_stat_statements, the
# dearest statements inside them in the first round, and the median of the rounds. The cluster
# must load pg_stat_statements (shared_preload_libraries); the script creates the extension.
# Usage (as the cluster's superuser): bench/krs-register-cost.sh [students per cohort (800)] [rounds (3)]
set -euo pipefail
: "${PGPORT:?source scripts/testenv.sh first}"
db=ruv_univ_${1:-800}
rounds=${2:-3}
sql() { psql -d "$db" -X -At -q "$@"; }
sql -c "SET client_min_messages = warning; CREATE EXTENSION IF NOT EXISTS pg_stat_statements"
sql -c "VACUUM ANALYZE tbl_krs, tbl_keuangan, tbl_krs_log"
# A student of the bench's set and the classes of his own group in his cohort's current semester.
classes="SELECT m.f_mahasiswa_id, (SELECT string_agg(j.f_jadwal_id::text, ' ' ORDER BY c.f_kodemk)
  FROM tbl_jadwal j JOIN tbl_matakuliah c USING (f_matakuliah_id)
  WHERE j.f_progdi_id = m.f_progdi_id AND j.f_thakad = '2026/2027' AND j.f_semester = 1
    AND c.f_semester = 2 * (2026 - m.f_angkatan) + 1
    AND c.f_kurikulum = 2019 AND j.f_kelas = 'K' || lpad(((right(m.f_npm, 4)::int - 1) / 40 + 1)::text, 2, '0'))
  FROM tbl_mahasiswa m WHERE m.f_npm = '%s'"
# What a student's money keys cover: his lines, the bills that hold them, those under another number.
ledger="SELECT count(DISTINCT k.f_keuangan_id) || ' ledger lines, ' || count(DISTINCT t.id_record_tagihan) || ' bills ('
  || count(DISTINCT t.id_record_tagihan) FILTER (WHERE t.nomor_pembayaran <> m.f_npm) || ' under another number)'
  FROM tbl_mahasiswa m JOIN tbl_keuangan k ON k.f_mahasiswa_id = m.f_mahasiswa_id
  LEFT JOIN detil_tagihan d ON d.f_keuangan_id = k.f_keuangan_id
  LEFT JOIN tbl_h2h_tagihan t ON t.id_record_tagihan = d.id_record_tagihan WHERE m.f_npm = '%s'"
measured=(2025010001 2019020001)
warming=(2025020001 2019030001)
labels=()
for i in "${!measured[@]}"; do
  labels[i]="${measured[i]} (period $((2 * (2026 - ${measured[i]:0:4}) + 1)): $(sql -c "$(printf "$ledger" "${measured[i]}")"))"
done
registrations() {  # student, classes
  echo "BEGIN;"
  # The demo opens the KRS of cohorts 2022-2026 only: his cohort's window as cohort 2025's.
  echo "INSERT INTO tbl_pembukaankrs (f_progdi_id, f_jenisperkuliahan, f_angkatan, f_daftarkelas_id, f_tglmulai,
          f_tglselesai, f_jammulai, f_jamselesai, f_username)
        SELECT w.f_progdi_id, w.f_jenisperkuliahan, s.f_angkatan, w.f_daftarkelas_id, w.f_tglmulai, w.f_tglselesai,
               w.f_jammulai, w.f_jamselesai, 'bench'
        FROM tbl_mahasiswa s JOIN tbl_pembukaankrs w ON w.f_progdi_id = s.f_progdi_id
          AND w.f_daftarkelas_id = s.f_daftarkelas_id AND w.f_angkatan = 2025
        WHERE s.f_mahasiswa_id = $1 ON CONFLICT DO NOTHING;"
  echo "DELETE FROM tbl_krs WHERE f_mahasiswa_id = $1 AND f_thakad = '2026/2027' AND f_semester = 1;"
  for j in $2; do echo "select fn_inputkrsmhs($1, $j, '2026/2027', 1, 1, 'bench', 'bench');"; done
  echo "ROLLBACK;"
}
declare -A ms
for round in $(seq "$rounds"); do
  for i in "${!measured[@]}"; do
    read -r wid warm <<<"$(sql -F ' ' -c "$(printf "$classes" "${warming[i]}")")"
    read -r mid meas <<<"$(sql -F ' ' -c "$(printf "$classes" "${measured[i]}")")"
    out=$({
      echo "SET pg_stat_statements.track = 'all';"
      registrations "$wid" "$warm"; registrations "$wid" "$warm"
      echo "select pg_stat_statements_reset();"
      registrations "$mid" "$meas"
      echo "select 'mean ' || round((sum(total_exec_time) / sum(calls))::numeric, 3) || ' ' || sum(calls)
            from pg_stat_statements where toplevel and query like 'select fn_inputkrsmhs%';"
      if [ "$round" = 1 ]; then
        echo "select '  ' || to_char(total_exec_time / $(wc -w <<<"$meas"), 'FM99990.000') || ' ms  '
                     || left(regexp_replace(query, '\s+', ' ', 'g'), 100)
              from pg_stat_statements where not toplevel order by total_exec_time desc limit 8;"
      fi
    } | sql | grep -v '^$')
    read -r _ mean calls <<<"$(grep '^mean ' <<<"$out")"
    ms[$i]+="$mean "
    echo "round $round, ${labels[i]}: one registration $mean ms ($calls calls)"
    grep -v '^mean ' <<<"$out" || true
  done
done
for i in "${!measured[@]}"; do
  median=$(tr ' ' '\n' <<<"${ms[$i]}" | grep . | sort -g | awk '{ v[NR] = $1 } END {
    print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }')
  echo "median of $rounds rounds, ${labels[i]}: one registration $median ms"
done
