#!/usr/bin/env bash
# Creates the schema, views and server functions of one database from db/, in name order,
# optionally with the demo data, then the roles and grants (grants.sql). Connection from the usual PG* environment variables.
#   db/apply.sh DBNAME [--demo] [-v name=value ...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
db=$1; shift
demo=0
vars=()
while [ $# -gt 0 ]; do
  case $1 in
    --demo) demo=1 ;;
    -v) vars+=(-v "$2"); shift ;;
  esac
  shift
done
script=$(mktemp)
trap 'rm -f "$script"' EXIT
{
  echo '\set ON_ERROR_STOP on'
  # As the session's own user, the catalog alone first, our schemas taken (nobody else may create
  # there from then on) and checked; only then does public join the path (pg_catalog still
  # first), so nothing a database's owner placed there, during the build or before, or on the
  # database's path runs as the superuser building it.
  echo "\\i '$here/guard.sql'"
  echo 'SET search_path = public, pg_temp;'
  for f in "$here"/schema/*.sql "$here"/functions/*.sql; do echo "\\i '$f'"; done
  if [ $demo = 1 ]; then for f in "$here"/demo/*.sql; do [ -e "$f" ] && echo "\\i '$f'"; done; fi
  # Roles and grants last, so they cover everything above.
  echo "\\i '$here/grants.sql'"
} > "$script"
psql -X -q -d "$db" "${vars[@]}" -v ON_ERROR_STOP=1 -f "$script" >/dev/null
