# For developers: `source scripts/testenv.sh` starts (once) a shared development cluster in
# .pgdev/ and sets PGHOST, PGPORT, PGUSER, the generated passwords and RUV_TEMPLATE_DB for
# running test binaries by hand.
# shellcheck shell=bash
source "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/common.sh"
RUV_DEV_DATA=${RUV_DEV_DATA:-/tmp/ruvolinta-devpg}
mkdir -p "$RUV_DEV_DATA"; chmod 755 "$RUV_DEV_DATA"
cluster_passwords "$RUV_DEV_DATA"
if [ ! -f "$RUV_DEV_DATA/db/PG_VERSION" ]; then
  init_cluster "$RUV_DEV_DATA/db" scram-sha-256 "$RUV_DEV_DATA/admin.pw"
fi
cluster_running "$RUV_DEV_DATA/db" || start_cluster_free "$RUV_DEV_DATA/db" "$RUV_DEV_DATA/port" 27400 "$TEST_SERVER_OPTIONS"
export PGHOST=127.0.0.1 PGPORT=$(cat "$RUV_DEV_DATA/port") PGUSER=postgres RUV_TEMPLATE_DB=${RUV_TEMPLATE_DB:-ruv_template}
# A cluster made before it had passwords: give the superuser its password, then ask for it.
if grep -qE '^(local|host).*trust$' "$RUV_DEV_DATA/db/pg_hba.conf" 2>/dev/null; then
  echo "ALTER ROLE postgres PASSWORD :'pw';" | psql -X -q -d postgres -v pw="$PGPASSWORD" >/dev/null
  as_pg sed -i -E 's/trust$/scram-sha-256/' "$RUV_DEV_DATA/db/pg_hba.conf"
  as_pg "$PG_BIN/pg_ctl" -D "$RUV_DEV_DATA/db" reload >/dev/null
fi
# A cluster started by an older script: the scheduler's role is refused from now on.
if ! grep -qxF "$SCHEDULER_HBA_BEGIN" "$RUV_DEV_DATA/db/pg_hba.conf" 2>/dev/null; then
  scheduler_hba "$RUV_DEV_DATA/db" && as_pg "$PG_BIN/pg_ctl" -D "$RUV_DEV_DATA/db" reload >/dev/null
fi
export RUV_PGCTL_RESTART="$(declare -f as_pg); PG_BIN='$PG_BIN'; as_pg \"\$PG_BIN/pg_ctl\" -D '$RUV_DEV_DATA/db' -l '$RUV_DEV_DATA/db/server.log' -m fast -w -t 60 restart >/dev/null"
export QT_QPA_PLATFORM=offscreen
