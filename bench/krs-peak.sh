#!/usr/bin/env bash
# The KRS peak through PgBouncer: starts Debian's PgBouncer in front of the test cluster
# (scripts/testenv.sh), listening on a socket in a folder of its own only, and runs bench_krspeak
# through it. The pool: RUV_PEAK_POOL_MODE (session, or transaction), RUV_PEAK_POOL_SIZE (one
# server session per workstation and one more, 151), RUV_PEAK_QUERY_WAIT_TIMEOUT (0: a workstation
# waits in the pooler for a server and is never cut; PgBouncer's own 120 s cut some) and
# RUV_PEAK_LISTEN_BACKLOG (1024, for the 150 that connect at once: PgBouncer's own 128 refused
# some; the kernel cuts it to net.core.somaxconn); max_client_conn 200, above the 150.
# PgBouncer runs on the core RUV_PEAK_POOLER_CPU names (5), the workstations on the others
# of RUV_PEAK_CLIENT_CPUS (0-4); pin the server to two cores itself (taskset -c 6,7 on pg_ctl
# start) with the embedded server's durability settings (scripts/common.sh,
# EMBEDDED_SERVER_OPTIONS).
# Usage: bench/krs-peak.sh BENCH_KRSPEAK [students per cohort (800)] [runs (1)] [--list-each]
set -euo pipefail
source "$(dirname "$0")/../scripts/common.sh"
bench=$1; shift
PGBOUNCER=$(command -v pgbouncer || echo /usr/sbin/pgbouncer)
[ -x "$PGBOUNCER" ] || { echo "pgbouncer is not installed (scripts/common.sh installs it)" >&2; exit 1; }
: "${PGPORT:?source scripts/testenv.sh first}" "${RUV_APP_PASSWORD:?}"

dir=$(mktemp -d /tmp/ruvpeak.XXXXXX)
stop() {
  # What PgBouncer said, for a run that failed.
  [ -f "$dir/pgbouncer.log" ] && cp "$dir/pgbouncer.log" /tmp/ruvpeak-pgbouncer.log
  if [ -f "$dir/pgbouncer.pid" ]; then
    local pid; pid=$(cat "$dir/pgbouncer.pid")
    as_pg kill "$pid" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  fi
  rm -rf "$dir"
}
trap stop EXIT
(umask 077; printf '"%s" "%s"\n' "${RUV_APP_ROLE:-ruvolinta}" "$RUV_APP_PASSWORD" > "$dir/users.txt")
if [ "$(id -u)" -eq 0 ]; then chown -R postgres "$dir"; fi
chmod 711 "$dir"
# The kernel keeps no more connects waiting to be taken than net.core.somaxconn, whatever the
# backlog asked for.
backlog=${RUV_PEAK_LISTEN_BACKLOG:-1024}
somaxconn=$(cat /proc/sys/net/core/somaxconn 2>/dev/null || echo "$backlog")
if [ "$somaxconn" -lt "$backlog" ]; then
  echo "krs-peak.sh: net.core.somaxconn is $somaxconn: the pooler's backlog is cut to it, not $backlog" >&2
fi
as_pg tee "$dir/pgbouncer.ini" >/dev/null <<INI
[databases]
* = host=${PGHOST:-127.0.0.1} port=$PGPORT

[pgbouncer]
listen_addr =
listen_port = 6432
unix_socket_dir = $dir
unix_socket_mode = 0777
auth_type = scram-sha-256
auth_file = $dir/users.txt
pool_mode = ${RUV_PEAK_POOL_MODE:-session}
server_reset_query = DISCARD ALL
max_client_conn = 200
default_pool_size = ${RUV_PEAK_POOL_SIZE:-151}
query_wait_timeout = ${RUV_PEAK_QUERY_WAIT_TIMEOUT:-0}
listen_backlog = $backlog
logfile = $dir/pgbouncer.log
pidfile = $dir/pgbouncer.pid
INI
as_pg taskset -c "${RUV_PEAK_POOLER_CPU:-5}" "$PGBOUNCER" -d -q "$dir/pgbouncer.ini"
for _ in $(seq 100); do [ -S "$dir/.s.PGSQL.6432" ] && break; sleep 0.1; done
[ -S "$dir/.s.PGSQL.6432" ] || { echo "PgBouncer did not start:" >&2; as_pg cat "$dir/pgbouncer.log" >&2; exit 1; }
RUV_PEAK_HOST=$dir RUV_PEAK_PORT=6432 taskset -c "${RUV_PEAK_CLIENT_CPUS:-0-4}" "$bench" "$@"
