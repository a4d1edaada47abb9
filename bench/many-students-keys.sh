#!/usr/bin/env bash
# One transaction over many students: the generated university (scratchdb/university.sql) at
# the given size over a copy of the template, then the resync of that many students' bills in
# one transaction, as the office's role, at the server's max_locks_per_transaction. Prints the
# generator's time, then the transaction's time, the keys it held at its end, and how it ended.
# The copy is dropped afterwards.
# Usage (as the cluster's superuser, after source scripts/testenv.sh):
#   bench/many-students-keys.sh [template (ruv_template)] [students a cohort (50)] [students (3000)]
set -euo pipefail
: "${PGPORT:?source scripts/testenv.sh first}"
template=${1:-ruv_template}
per_cohort=${2:-50}
students=${3:-3000}
db=ruv_many_keys_$$
here=$(cd "$(dirname "$0")/.." && pwd)
trap 'psql -X -q -d postgres -c "DROP DATABASE IF EXISTS $db" >/dev/null 2>&1 || true' EXIT
psql -X -q -d postgres -c "CREATE DATABASE $db TEMPLATE $template" >/dev/null
echo "max_locks_per_transaction $(psql -X -At -d postgres -c 'show max_locks_per_transaction'),"\
     "max_connections $(psql -X -At -d postgres -c 'show max_connections')"
start=$(date +%s.%N)
if psql -X -q -d "$db" -v per_cohort="$per_cohort" -v class_size=40 -f "$here/scratchdb/university.sql" >/dev/null 2>"$db.err"; then
  echo "generator at $per_cohort a cohort: done in $(echo "$(date +%s.%N) - $start" | bc) s"
else
  echo "generator at $per_cohort a cohort: failed after $(echo "$(date +%s.%N) - $start" | bc) s: $(grep -m1 ERROR "$db.err")"
fi
rm -f "$db.err"
echo "bills of the $students students: $(psql -X -At -d "$db" -c "select count(*) from tbl_h2h_tagihan t join
  (select f_npm from tbl_mahasiswa order by f_mahasiswa_id limit $students) s on s.f_npm = t.nomor_pembayaran")"
start=$(date +%s.%N)
out=$(psql -X -At -d "$db" -v ON_ERROR_STOP=1 2>&1 <<SQL || true
set role ruvolinta;
begin;
select count(*) filter (where r = '') || ' resynced' from (select fn_resync_h2h_mahasiswa(f_mahasiswa_id) r
  from (select f_mahasiswa_id from tbl_mahasiswa order by f_mahasiswa_id limit $students) s) x;
select count(*) || ' advisory keys held' from pg_locks where pid = pg_backend_pid() and locktype = 'advisory';
commit;
SQL
)
echo "one transaction of $students students: $(echo "$(date +%s.%N) - $start" | bc) s: $(echo "$out" | grep -v '^SET\|^BEGIN\|^COMMIT' | tr '\n' ' ')"
