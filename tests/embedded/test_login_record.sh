#!/usr/bin/env bash
# The login record's roles on a cluster of their own, with the host-based lines the embedded
# server gets: each database's record role logs in only to the databases that use it (the one it
# was made for and its copies), a role goes with the last of them, and while the application role
# holds every connection it may, a wrong guess rolled back by its caller is still recorded.
set -euo pipefail
source "$(dirname "$0")/../../scripts/common.sh"
log() { :; }

scratch=$(mktemp -d /tmp/ruvloginrecord.XXXXXX)
chmod 755 "$scratch"
cleanup() { stop_cluster "$scratch/db"; rm -rf "$scratch"; }
trap cleanup EXIT

cluster_passwords "$scratch"
init_cluster "$scratch/db" scram-sha-256 "$scratch/admin.pw"
# Twenty connections, three of them kept for the superuser.
start_cluster_free "$scratch/db" "$scratch/port" 31700 "$TEST_SERVER_OPTIONS -c max_connections=20"
port=$(cat "$scratch/port")
export PGHOST=127.0.0.1 PGPORT=$port PGUSER=postgres
ensure_app_role

failed=0
check() {  # check WHAT EXPECTED GOT
  if [ "$2" = "$3" ]; then echo "PASS: $1"; else echo "FAIL: $1: expected \"$2\", got \"$3\"" >&2; failed=1; fi
}
setting() { psql -X -At -d "$1" -c "SELECT f_nilai FROM sys_setting WHERE f_nama = '$2'"; }
# logs_in ROLE PASSWORD DATABASE [HOST]: yes or no.
logs_in() {
  if PGPASSWORD=$2 psql -X -At -h "${4:-127.0.0.1}" -U "$1" -d "$3" -c 'SELECT 1' >/dev/null 2>&1; then echo yes; else echo no; fi
}
role_exists() { psql -X -At -d postgres -c "SELECT count(*) FROM pg_roles WHERE rolname = '$1'"; }

# a built from db/, c a copy of it (the tests' copies), b a copy given a role of its own by
# db/grants.sql, as a database built from db/ gets one.
psql -X -q -d postgres -c 'CREATE DATABASE a'
PGOPTIONS="-c client_min_messages=warning" "$ROOT/db/apply.sh" a
psql -X -q -d postgres -c 'CREATE DATABASE c TEMPLATE a' -c 'CREATE DATABASE b TEMPLATE a'
PGOPTIONS="-c client_min_messages=warning" psql -X -q -d b -v ON_ERROR_STOP=1 -f "$ROOT/db/grants.sql" >/dev/null
loginlog_hba "$scratch/db"
role_a=$(setting a loginlog_role) pw_a=$(setting a loginlog_password)
role_b=$(setting b loginlog_role) pw_b=$(setting b loginlog_password)
check "the copy uses its template's record role" "$role_a" "$(setting c loginlog_role)"
check "a database built from db/ has a record role of its own" yes "$([ "$role_a" != "$role_b" ] && echo yes)"

check "a's role into a" yes "$(logs_in "$role_a" "$pw_a" a)"
check "a's role into c, a's copy" yes "$(logs_in "$role_a" "$pw_a" c)"
for db in b postgres template1; do
  check "a's role into $db" no "$(logs_in "$role_a" "$pw_a" $db)"
done
check "a's role into a over the server's socket" no "$(logs_in "$role_a" "$pw_a" a "$scratch/db")"
check "b's role into b" yes "$(logs_in "$role_b" "$pw_b" b)"
for db in a c postgres; do
  check "b's role into $db" no "$(logs_in "$role_b" "$pw_b" $db)"
done

# A copy of a whose name pg_hba.conf cannot hold (a line break), as a role that may create
# databases can make: it is left out and named, and every other database keeps its line, d (a
# copy made after it) among them.
weird=$'own\ndb'
psql -X -q -d postgres -v w="$weird" <<'SQL'
CREATE DATABASE :"w" TEMPLATE a;
CREATE DATABASE d TEMPLATE a;
SQL
said=$(log() { printf '%s\n' "$*" >&2; }; loginlog_hba "$scratch/db" 2>&1 >/dev/null; echo "exit $?")
check "the rules are written past a name they cannot hold" "exit 0" "$(tail -n 1 <<<"$said")"
check "the name left out is named" yes "$(grep -qF '"own\ndb"' <<<"$said" && echo yes)"
check "a's role into a" yes "$(logs_in "$role_a" "$pw_a" a)"
check "a's role into d, a copy made after it" yes "$(logs_in "$role_a" "$pw_a" d)"
check "b's role into b" yes "$(logs_in "$role_b" "$pw_b" b)"
check "a's role into the copy it left out" no "$(logs_in "$role_a" "$pw_a" "$weird")"
psql -X -q -d postgres -v w="$weird" <<'SQL'
DROP DATABASE :"w";
DROP DATABASE d;
SQL
loginlog_hba "$scratch/db"

# The application role takes every connection it can get (the superuser's session opens them),
# then a wrong guess on one of them is rolled back: the record still found a connection.
recorded=$(psql -X -q -At -d a -v ON_ERROR_STOP=1 -v pw="$RUV_APP_PASSWORD" <<'SQL'
SELECT set_config('ruv.app_password', :'pw', false) \gset
DO $$
DECLARE
    n integer := 0;
BEGIN
    LOOP
        BEGIN
            PERFORM ruv_loopback.dblink_connect('app' || n, format('host=127.0.0.1 port=%s dbname=a user=ruvolinta password=%s',
                current_setting('port'), current_setting('ruv.app_password')));
        EXCEPTION WHEN OTHERS THEN
            EXIT;
        END;
        n := n + 1;
        EXIT WHEN n = 30;
    END LOOP;
    PERFORM set_config('ruv.app_connections', n::text, false);
END $$;
SELECT ruv_loopback.dblink_exec('app0', 'BEGIN') \gset
SELECT r FROM ruv_loopback.dblink('app0', 'SELECT coalesce(fn_login(''tamu'', ''salah'', ''ws-uji'')::text, '''')') AS x (r text) \gset
SELECT ruv_loopback.dblink_exec('app0', 'ROLLBACK') \gset
SELECT current_setting('ruv.app_connections') || ' ' || count(*) FROM tbl_loginfailure WHERE f_username = 'tamu';
SQL
)
check "the application role's connections, and the guess rolled back still recorded" "7 1" "$recorded"

# Dropped by the project's scripts: a role goes with the last database that uses it.
drop_database b
check "b's role after b is dropped" 0 "$(role_exists "$role_b")"
drop_database a
check "a's role while its copy c remains" 1 "$(role_exists "$role_a")"
check "a's role into c after a is dropped" yes "$(logs_in "$role_a" "$pw_a" c)"
drop_database c
check "a's role after c is dropped" 0 "$(role_exists "$role_a")"
loginlog_hba "$scratch/db"
check "no host-based line left for a dropped role" 0 \
  "$(psql -X -At -d postgres -c "SELECT count(*) FROM pg_hba_file_rules WHERE user_name::text[] && ARRAY['$role_a', '$role_b']")"
exit $failed
