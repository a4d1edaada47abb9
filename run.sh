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

if [ "${1:-}" = "--stop" ]; then stop_cluster "$PGDATA_DIR"; exit 0; fi

ensure_packages
log "building the program in $BUILD (not the tests)"
build "$BUILD" program

embedded_server_up "$DATA"
PORT=$(cat "$DATA/port")

export PGHOST=127.0.0.1 PGPORT=$PORT PGUSER=postgres PGPASSWORD
PGPASSWORD=$(cat "$DATA/admin.pw")
if [ ! -f "$DATA/db.ready" ]; then
  psql -X -q -d postgres -c 'DROP DATABASE IF EXISTS ruvolinta' -c 'DROP ROLE IF EXISTS ruvolinta' >/dev/null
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
  # The port is a setting of this installation, beside the profiles.
  sed -i "s/^port=.*/port=$PORT/" "$BUILD/program/library/program.ini"
  touch "$DATA/db.ready"
  cat <<MSG

  ================================================================
   Demo database ready. Log in with
     user name: supervisor
     password:  $sup_pw
   Other demo accounts (if any) use the password: $demo_pw
   These passwords are shown only now; keep them.
  ================================================================

MSG
fi
log "starting the client"
cd "$BUILD/program"
exec ./ruvolinta
