#!/usr/bin/env bash
# Installs what is missing, builds the program (not the tests), starts the embedded local
# PostgreSQL cluster (created and filled with the demo institution on the first start), writes
# the connection profile beside the program and starts the client.
#   ./run.sh            start the client
#   ./run.sh --stop     stop the embedded database server
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"

BUILD=${BUILD_DIR:-$ROOT/build}
DATA=${RUV_DATA_DIR:-$HOME/.local/share/ruvolinta}
if [ "$(id -u)" -eq 0 ] && [ -z "${RUV_DATA_DIR:-}" ]; then DATA=/var/lib/ruvolinta-demo; fi
PGDATA_DIR=$DATA/pgdata

if [ "${1:-}" = "--stop" ]; then
  if [ ! -f "$PGDATA_DIR/PG_VERSION" ]; then
    echo "No demo database server in $DATA: nothing to stop."
  elif cluster_running "$PGDATA_DIR"; then
    stop_cluster "$PGDATA_DIR"
    if cluster_running "$PGDATA_DIR"; then
      echo "The demo database server (data in $PGDATA_DIR) did not stop." >&2
      exit 1
    fi
    echo "Stopped the demo database server (PostgreSQL on 127.0.0.1:$(cat "$DATA/port" 2>/dev/null || echo '?'), data in $PGDATA_DIR)."
  else
    echo "The demo database server (data in $PGDATA_DIR) was not running: nothing to stop."
  fi
  exit 0
fi

ensure_packages
log "building the program in $BUILD (not the tests)"
build "$BUILD" program

embedded_server_up "$DATA"
PORT=$(cat "$DATA/port")

export PGHOST=127.0.0.1 PGPORT=$PORT PGUSER=postgres PGPASSWORD
PGPASSWORD=$(cat "$DATA/admin.pw")
if [ ! -f "$DATA/db.ready" ]; then
  psql -X -q -d postgres -c 'DROP DATABASE IF EXISTS ruvolinta' -c 'DROP ROLE IF EXISTS ruvolinta' >/dev/null
  drop_unused_loginlog_roles
  sup_pw=$(head -c 12 /dev/urandom | base64 | tr -d '/+=' | head -c 12)
  demo_pw=$(head -c 12 /dev/urandom | base64 | tr -d '/+=' | head -c 12)
  app_pw=$(cat "$DATA/app.pw")
  log "creating the database with the demo institution"
  psql -X -q -d postgres -v ON_ERROR_STOP=1 -v pw="$app_pw" <<'SQL'
CREATE ROLE ruvolinta LOGIN PASSWORD :'pw';
CREATE DATABASE ruvolinta;
SQL
  PGOPTIONS="-c client_min_messages=warning" "$ROOT/db/apply.sh" ruvolinta --demo \
    -v supervisor_password="$sup_pw" -v demo_password="$demo_pw"
  # The program role's grants come with the database (db/grants.sql, applied by db/apply.sh).
  # Both route profiles lead to the embedded server; the login switches between them.
  printf '%s\n' 127.0.0.1 ruvolinta "$app_pw" ruvolinta | "$BUILD/app/ruvprofile" "$BUILD/program" internet
  printf '%s\n' 127.0.0.1 ruvolinta "$app_pw" ruvolinta | "$BUILD/app/ruvprofile" "$BUILD/program" lokal
  touch "$DATA/db.ready"
  cat <<MSG

  ================================================================
   Demo database ready. The demo accounts (as in README.md):
     supervisor           password $sup_pw   (every menu)
   and with the password $demo_pw the staff accounts
     199104032019031005   administrator and academic office
     199307192020122004   academic office, restricted to her programmes
     199512052021011002   finance
     197710082003121001   lecturer
     199609092022032001   switched off
   These passwords are shown only now; keep them.
  ================================================================

MSG
fi
# The port is a setting of this installation, beside the profiles: written at every start, as the
# server moves to another port when its own was taken meanwhile.
sed -i "s/^port=.*/port=$PORT/" "$BUILD/program/library/program.ini"
# The database's login record role reaches that database only (also on a cluster made by an older
# run.sh, which had no such rules).
loginlog_hba "$PGDATA_DIR" || log "the login record's host-based rules were not written"
# The scheduled judgement of the bank's waiting payments, in this database (named for it).
PGOPTIONS="-c client_min_messages=warning" psql -X -q -d postgres -v ON_ERROR_STOP=1 -f "$ROOT/db/scheduler.sql" \
  -c "SELECT ruv_jadwal.ruvolinta_jadwal_h2h('ruvolinta')" >/dev/null \
  || log "the scheduler's jobs were not set up (db/scheduler.sql)"
log "starting the client"
cd "$BUILD/program"
exec ./ruvolinta
