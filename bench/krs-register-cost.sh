#!/usr/bin/env bash
# The server time of one KRS registration in a warm session: on the university of bench_windows,
# after bench/krs-peak.sh has reset cohort 2025's current KRS (or a run of it), one student's
# eight registrations, as the window sends them, in a transaction rolled back (that first deletes
# what he has in the period), after another student's eight (twice) have warmed the session.
# The tables are vacuumed first: the peak leaves them full of dead rows. (Turning the triggers
# off inside the session would throw away every plan it keeps.) Prints the mean of the eight from
# pg_stat_statements, and the dearest statements inside them. The cluster must load
# pg_stat_statements (shared_preload_libraries); the script creates the extension.
# Usage (as the cluster's superuser): bench/krs-register-cost.sh [students per cohort (800)] [rounds (3)]
set -euo pipefail
: "${PGPORT:?source scripts/testenv.sh first}"
db=ruv_univ_${1:-800}
rounds=${2:-3}
sql() { psql -d "$db" -X -At -q "$@"; }
sql -c "SET client_min_messages = warning; CREATE EXTENSION IF NOT EXISTS pg_stat_statements"
sql -c "VACUUM ANALYZE tbl_krs, tbl_keuangan, tbl_krs_log"
# Two students of the bench's set, the classes of their own group.
classes="SELECT m.f_mahasiswa_id, (SELECT string_agg(j.f_jadwal_id::text, ' ' ORDER BY c.f_kodemk)
  FROM tbl_jadwal j JOIN tbl_matakuliah c USING (f_matakuliah_id)
  WHERE j.f_progdi_id = m.f_progdi_id AND j.f_thakad = '2026/2027' AND j.f_semester = 1 AND c.f_semester = 3
    AND c.f_kurikulum = 2019 AND j.f_kelas = 'K' || lpad(((right(m.f_npm, 4)::int - 1) / 40 + 1)::text, 2, '0'))
  FROM tbl_mahasiswa m WHERE m.f_npm = '%s'"
read -r wid warm <<<"$(sql -F ' ' -c "$(printf "$classes" 2025020001)")"
read -r mid meas <<<"$(sql -F ' ' -c "$(printf "$classes" 2025010001)")"
registrations() {  # student, classes
  echo "BEGIN;"
  echo "DELETE FROM tbl_krs WHERE f_mahasiswa_id = $1 AND f_thakad = '2026/2027' AND f_semester = 1;"
  for j in $2; do echo "select fn_inputkrsmhs($1, $j, '2026/2027', 1, 1, 'bench', 'bench');"; done
  echo "ROLLBACK;"
}
for round in $(seq "$rounds"); do
  {
    echo "SET pg_stat_statements.track = 'all';"
    registrations "$wid" "$warm"; registrations "$wid" "$warm"
    echo "select pg_stat_statements_reset();"
    registrations "$mid" "$meas"
    echo "select 'round $round: one registration ' || round((sum(total_exec_time) / sum(calls))::numeric, 3) || ' ms ('
                 || sum(calls) || ' calls)' from pg_stat_statements where toplevel and query like 'select fn_inputkrsmhs%';"
    if [ "$round" = 1 ]; then
      echo "select '  ' || to_char(total_exec_time / 8, 'FM99990.000') || ' ms  ' || left(regexp_replace(query, '\s+', ' ', 'g'), 100)
            from pg_stat_statements where not toplevel order by total_exec_time desc limit 8;"
    fi
  } | sql | grep -v '^$'
done
