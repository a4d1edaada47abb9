#!/usr/bin/env bash
# autovacuum.sh DIR: a throw-away cluster in DIR/db, trusting loopback connections, that runs
# autovacuum (every second), unlike the shared test cluster; prints its port.
# autovacuum.sh DIR stop: stops it.
set -euo pipefail
source "$(dirname "$0")/../../scripts/common.sh"
log() { :; }

dir=$1
if [ "${2:-}" = stop ]; then
  stop_cluster "$dir/db"
  exit 0
fi
chmod 755 "$dir"
init_cluster "$dir/db" trust
start_cluster_free "$dir/db" "$dir/port" 31900 \
  "-c fsync=off -c full_page_writes=off -c max_prepared_transactions=8 -c autovacuum=on -c autovacuum_naptime=1s" >&2
cat "$dir/port"
