#!/usr/bin/env bash
# Installs what is missing, builds, starts a throw-away PostgreSQL cluster, runs every test.
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"
BUILD=${BUILD_DIR:-$ROOT/build}

ensure_packages
log "building in $BUILD (a compiler warning fails the build)"
RUV_WARNINGS_FATAL=${RUV_WARNINGS_FATAL:-ON} build "$BUILD"

# The demo dates its rows from the server's day when the template is made, and the tests compare
# with the server's day and the workstation's: a run must stay inside one day. The server and the
# tests run in a whole-hour time zone chosen so that the run starts between 12:00 and 13:00 there
# (the clocks themselves stay real): at least eleven hours before that zone's midnight, whatever
# the hour the run starts. RUV_TEST_DAY is the run's day.
utc_hour=$(date -u +%-H)
east=$(( 12 - utc_hour ))
if [ "$east" -ge 0 ]; then TZ="Etc/GMT-$east"; else TZ="Etc/GMT+$(( -east ))"; fi
RUV_TEST_DAY=$(TZ=$TZ date +%F)
export TZ RUV_TEST_DAY
log "the run's time zone is $TZ: it starts at $(date '+%F %H:%M') there"

data=$(mktemp -d /tmp/ruvtest-pg.XXXXXX)
chmod 755 "$data"
cleanup() { stop_cluster "$data/db"; rm -rf "$data"; }
trap cleanup EXIT
log "starting a throw-away PostgreSQL cluster"
# Generated passwords: the tests connect as the application role with its own password, the
# fixture as the superuser with another; no local user gets in without one.
cluster_passwords "$data"
init_cluster "$data/db" scram-sha-256 "$data/admin.pw"
start_cluster_free "$data/db" "$data/port" 26400 "$TEST_SERVER_OPTIONS -c timezone=$TZ -c log_timezone=$TZ"
port=$(cat "$data/port")
log "it listens on port $port"

export PGHOST=127.0.0.1 PGPORT=$port PGUSER=postgres
export RUV_TEMPLATE_DB=ruv_template
export RUV_PGCTL_RESTART="$(declare -f as_pg); PG_BIN='$PG_BIN'; as_pg \"\$PG_BIN/pg_ctl\" -D '$data/db' -l '$data/db/server.log' -m fast -w -t 60 restart >/dev/null"
log "building the template database from db/"
make_template "$RUV_TEMPLATE_DB"

log "running the tests"
cd "$BUILD"
# Longest programs first (COST from tests/test-costs.txt, then ctest's own measurements). One
# program more than there are cores: some cases wait on timers, and the cores would idle meanwhile.
ctest --output-on-failure -j "${RUV_TEST_JOBS:-$(( $(nproc) + 1 ))}" "$@"
