#!/usr/bin/env bash
# standby.sh DIR: a throw-away primary cluster in DIR/primary and its hot standby in DIR/standby,
# both trusting loopback connections, each with the role "lesen" and the database "nurlesen" set
# read-only; prints the two ports, primary first.
# standby.sh DIR stop: stops both.
set -euo pipefail
source "$(dirname "$0")/../../scripts/common.sh"
log() { :; }

dir=$1
if [ "${2:-}" = stop ]; then
  stop_cluster "$dir/standby"
  stop_cluster "$dir/primary"
  exit 0
fi
chmod 755 "$dir"
init_cluster "$dir/primary" trust
start_cluster_free "$dir/primary" "$dir/primary.port" 31800 "$TEST_SERVER_OPTIONS" >&2
primary=$(cat "$dir/primary.port")
psql -X -q -h 127.0.0.1 -p "$primary" -U postgres -d postgres -v ON_ERROR_STOP=1 \
  -c 'CREATE ROLE lesen LOGIN' -c 'CREATE DATABASE nurlesen' \
  -c 'ALTER ROLE lesen SET default_transaction_read_only = on' \
  -c 'ALTER DATABASE nurlesen SET default_transaction_read_only = on' >&2
mkdir -p "$dir/standby"
[ "$(id -u)" -eq 0 ] && chown postgres:postgres "$dir/standby"
chmod 700 "$dir/standby"
as_pg "$PG_BIN/pg_basebackup" -h 127.0.0.1 -p "$primary" -U postgres -D "$dir/standby" -R -X stream -c fast >&2
start_cluster_free "$dir/standby" "$dir/standby.port" 31850 "$TEST_SERVER_OPTIONS" >&2
echo "$primary $(cat "$dir/standby.port")"
