# Shared by run.sh, test.sh and the developer scripts: packages, build, embedded PostgreSQL.
# shellcheck shell=bash

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
PACKAGES=(cmake ninja-build ccache g++ pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev
  libpq-dev postgresql libxlsxwriter-dev poppler-utils unzip xvfb xauth fonts-dejavu-core lld
  fonts-liberation2 pgbouncer python3 postgresql-15-cron)
# fonts-liberation2: the families reports print with (the widths of Arial, Times New Roman and
# Courier New, which the templates name), so prints lay out alike on every machine.
# pgbouncer: the connection pooler an installation may put in front of the server; the tests
# run the data road through one too (tests/pooler/).
# python3: the test include_pairs runs scripts/include-pairs.py.

# Debian's own interpreter where there is one: a version manager's shim in front of "python3"
# (pyenv) takes seconds to start on a loaded machine, and free_port runs at every start.
PYTHON3=python3
[ -x /usr/bin/python3 ] && PYTHON3=/usr/bin/python3

log() { printf '==> %s\n' "$*" >&2; }

ensure_packages() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  log "installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# build DIR [targets...]
# How the scripts configure a build: optimised, without debug information (which nearly doubles
# the compile time; configure a build folder of your own with -DCMAKE_BUILD_TYPE=Debug or
# RelWithDebInfo to debug).
RUV_CMAKE_ARGS=(-G Ninja -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG")

build() {
  local dir=$1; shift
  local jobs; jobs=${RUV_BUILD_JOBS:-$(nproc)}
  export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/ccache}
  # Without these the compiles that use a precompiled header are never cached, and a clone at
  # another path misses every entry.
  export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$ROOT}
  # RUV_WARNINGS_FATAL=ON (the test command) makes a compiler warning fail the build. Switching
  # it in an existing build folder recompiles everything once.
  local fatal=${RUV_WARNINGS_FATAL:-OFF}
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$ROOT" -B "$dir" "${RUV_CMAKE_ARGS[@]}" "-DRUV_WARNINGS_FATAL=$fatal" >/dev/null
  elif ! grep -qx "RUV_WARNINGS_FATAL:BOOL=$fatal" "$dir/CMakeCache.txt"; then
    cmake -S "$ROOT" -B "$dir" "-DRUV_WARNINGS_FATAL=$fatal" >/dev/null
  fi
  local targets=()
  for t in "$@"; do targets+=(--target "$t"); done
  cmake --build "$dir" -j "$jobs" "${targets[@]}"
}

PG_BIN=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)

# PostgreSQL will not run as root: then the server runs as the "postgres" system user.
as_pg() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

# free_port [FROM]: the first port from FROM up that can be bound on 127.0.0.1 now, below the
# kernel's range for outgoing connections (/proc/sys/net/ipv4/ip_local_port_range): a port in
# that range may be the local end of any program's connection, which a connect test takes for
# free and the server then cannot bind. Each caller starts from a port of its own. Only where
# that range starts below FROM are ports inside it tried, the same way.
free_port() {
  local from=${1:-25432} low
  low=$(awk '{print $1}' /proc/sys/net/ipv4/ip_local_port_range 2>/dev/null) || true
  "$PYTHON3" - "$from" "${low:-32768}" <<'PY'
import socket, sys
start, low = int(sys.argv[1]), int(sys.argv[2])
for p in list(range(start, low)) or range(start, 65536):
    s = socket.socket()
    try:
        # Without SO_REUSEADDR: any socket on the port, even a lingering one, makes it taken.
        s.bind(("127.0.0.1", p))
    except OSError:
        continue
    finally:
        s.close()
    print(p)
    sys.exit(0)
sys.exit(1)
PY
}

# init_cluster DATADIR AUTH [PWFILE]: a loopback-only cluster in DATADIR (its socket lives in
# DATADIR itself, readable by its owner only).
init_cluster() {
  local data=$1 auth=$2 pwfile=${3:-}
  mkdir -p "$data"
  [ "$(id -u)" -eq 0 ] && chown postgres:postgres "$data"
  chmod 700 "$data"
  local extra=()
  [ -n "$pwfile" ] && extra=(--pwfile="$pwfile")
  as_pg "$PG_BIN/initdb" -D "$data" -U postgres --auth="$auth" -E UTF8 --locale=C.UTF-8 "${extra[@]}" >/dev/null
}

# scheduler_hba PGDATA: the scheduler's role (ruvolinta_jadwal) is refused on every road in,
# by lines at the top of PGDATA/pg_hba.conf, written once. The role must be able to log in for
# pg_cron, whose background workers go through no host-based rule; nobody else may log in as it,
# whatever password it might get or whatever method a later line names (db/grants.sql also lets
# its password expire). A running server reads the file again only when told (pg_ctl reload).
SCHEDULER_HBA_BEGIN='# ruvolinta scheduler role: no login (written by scheduler_hba of the scripts)'
scheduler_hba() {
  local hba=$1/pg_hba.conf old
  old=$(as_pg cat "$hba") || return 1
  printf '%s\n' "$old" | grep -qxF "$SCHEDULER_HBA_BEGIN" && return 0
  { echo "$SCHEDULER_HBA_BEGIN"
    echo "local all ruvolinta_jadwal reject"
    echo "host  all ruvolinta_jadwal all reject"
    printf '%s\n' "$old"
  } | as_pg tee "$hba" >/dev/null
}

# start_cluster DATADIR PORT [SERVER OPTIONS]
start_cluster() {
  local data=$1 port=$2 extra=${3:-}
  scheduler_hba "$data" || return 1
  as_pg "$PG_BIN/pg_ctl" -D "$data" -l "$data/server.log" -w -t 60 \
    -o "-c listen_addresses=127.0.0.1 -c port=$port -c unix_socket_directories='$data' -c max_connections=200 $extra" \
    start >/dev/null
}

# start_cluster_free DATADIR PORTFILE FROM [SERVER OPTIONS]: starts the cluster on the port
# PORTFILE names, or on a free one from FROM up when it names none or one inside the range for
# outgoing connections (saved by an older script). When that port turns out taken (another program
# bound it since it was chosen or saved), the next free one is tried. PORTFILE keeps the port the
# server runs on. A start that fails says where the server's log is, with its last lines.
start_cluster_free() {
  local data=$1 portfile=$2 from=$3 extra=${4:-} port tries=0 size err low
  port=$(cat "$portfile" 2>/dev/null) || true
  low=$(awk '{print $1}' /proc/sys/net/ipv4/ip_local_port_range 2>/dev/null) || true
  if [ -z "$port" ] || { [ "$port" -ge "${low:-32768}" ] && [ "$from" -lt "${low:-32768}" ]; }; then
    port=$(free_port "$from") || return 1
    echo "$port" > "$portfile"
  fi
  while :; do
    size=$(stat -c %s "$data/server.log" 2>/dev/null || echo 0)
    err=$(start_cluster "$data" "$port" "$extra" 2>&1) && return 0
    tries=$((tries + 1))
    if [ "$tries" -lt 5 ] && { port_taken "$port" || tail -c +"$((size + 1))" "$data/server.log" 2>/dev/null | grep -q 'could not bind'; }; then
      log "port $port is taken: trying the next free one"
      port=$(free_port $((port + 1))) || break
      echo "$port" > "$portfile"
      continue
    fi
    break
  done
  [ -n "$err" ] && printf '%s\n' "$err" >&2
  echo "PostgreSQL did not start on 127.0.0.1:$port; its log is $data/server.log, which ends:" >&2
  tail -c +"$((size + 1))" "$data/server.log" 2>/dev/null | tail -n 10 >&2
  return 1
}

# port_taken PORT: whether a socket holds PORT on 127.0.0.1 now.
port_taken() {
  [ "$(free_port "$1" 2>/dev/null)" != "$1" ]
}

# The database judges the bank's waiting payments on its own, once a minute, through pg_cron: it
# is loaded at the server's start, keeps its jobs in the database "postgres" and runs each job in
# a background worker of the server (no connection through pg_hba.conf, so no password for it to
# keep), never as a superuser (db/scheduler.sql).
SCHEDULER_SERVER_OPTIONS="-c shared_preload_libraries=pg_cron -c cron.database_name=postgres -c cron.use_background_workers=on -c cron.enable_superuser_jobs=off -c max_worker_processes=16"

# Test clusters are thrown away, so they write without waiting for the disk. They run without
# autovacuum: its sessions and planner statistics would come and go in the copies the fixture
# hands from case to case, and plans (so the order of rows a query without ORDER BY returns)
# would depend on when it last ran. Prepared transactions are allowed, as a server may allow them,
# so that the tests meet a two-phase commit where one can happen.
TEST_SERVER_OPTIONS="-c fsync=off -c full_page_writes=off -c autovacuum=off -c max_prepared_transactions=8 $SCHEDULER_SERVER_OPTIONS"

# The embedded server of run.sh holds a first user's real data: a power cut or a crash of the
# system must not corrupt it. PostgreSQL's safe defaults, spelt out so that nothing turns them off.
EMBEDDED_SERVER_OPTIONS="-c fsync=on -c full_page_writes=on -c synchronous_commit=on $SCHEDULER_SERVER_OPTIONS"

# embedded_server_up DATA: the embedded cluster in DATA/pgdata, created on the first call (its
# generated superuser and application passwords and its port beside it) and started with
# EMBEDDED_SERVER_OPTIONS. One already running that answers that it writes without them (started
# by an older run.sh) is restarted with them; one that does not answer the check (a wrong
# password, a full connection table) is left running under the programs connected to it.
embedded_server_up() {
  local data=$1 pgdata=$1/pgdata
  mkdir -p "$data"; chmod 755 "$data"
  if [ ! -f "$pgdata/PG_VERSION" ]; then
    new_password "$data/admin.pw"
    new_password "$data/app.pw"
    [ "$(id -u)" -eq 0 ] && chown postgres "$data/admin.pw"
    log "creating the embedded database cluster in $pgdata"
    init_cluster "$pgdata" scram-sha-256 "$data/admin.pw"
  fi
  local port; port=$(cat "$data/port" 2>/dev/null || true)
  if cluster_running "$pgdata"; then
    local safe
    safe=$(PGPASSWORD=$(cat "$data/admin.pw") psql -X -At -h 127.0.0.1 -p "$port" -U postgres -d postgres \
      -c "SELECT current_setting('fsync') = 'on' AND current_setting('full_page_writes') = 'on'
                 AND current_setting('shared_preload_libraries') ~ 'pg_cron'
                 AND coalesce(current_setting('cron.enable_superuser_jobs', true), 'on') = 'off'" 2>/dev/null || true)
    case $safe in
      t) scheduler_hba "$pgdata" && as_pg "$PG_BIN/pg_ctl" -D "$pgdata" reload >/dev/null
         return 0 ;;
      f) log "restarting PostgreSQL with fsync and full_page_writes on and the scheduler loaded without superuser jobs" ;;
      *) log "PostgreSQL on 127.0.0.1:$port is running but did not answer the durability check; left as it is"
         return 0 ;;
    esac
    stop_cluster "$pgdata"
  fi
  start_cluster_free "$pgdata" "$data/port" 25432 "$EMBEDDED_SERVER_OPTIONS" || return 1
  log "PostgreSQL runs on 127.0.0.1:$(cat "$data/port")"
}

stop_cluster() {
  local data=$1
  as_pg "$PG_BIN/pg_ctl" -D "$data" -m fast -w stop >/dev/null 2>&1 || true
}

cluster_running() {
  as_pg "$PG_BIN/pg_ctl" -D "$1" status >/dev/null 2>&1
}

# new_password FILE: a generated password in FILE, readable by its owner only.
new_password() {
  (umask 077; head -c 18 /dev/urandom | base64 | tr -d '/+=' > "$1")
}

# cluster_passwords DIR: the generated passwords of a development or test cluster in DIR
# (admin.pw for the superuser, app.pw for the application role); exported for libpq
# (PGPASSWORD) and the test fixture (RUV_APP_ROLE, RUV_APP_PASSWORD).
cluster_passwords() {
  local dir=$1
  [ -f "$dir/admin.pw" ] || new_password "$dir/admin.pw"
  [ -f "$dir/app.pw" ] || new_password "$dir/app.pw"
  [ "$(id -u)" -eq 0 ] && chown postgres "$dir/admin.pw"
  PGPASSWORD=$(cat "$dir/admin.pw"); RUV_APP_PASSWORD=$(cat "$dir/app.pw"); RUV_APP_ROLE=ruvolinta
  export PGPASSWORD RUV_APP_PASSWORD RUV_APP_ROLE
}

# The application role (cluster-wide) with LOGIN and the password in RUV_APP_PASSWORD; its
# grants come with each database (db/grants.sql).
ensure_app_role() {
  psql -X -q -d postgres -v ON_ERROR_STOP=1 -v pw="$RUV_APP_PASSWORD" >/dev/null <<'SQL'
SELECT format('CREATE ROLE ruvolinta LOGIN PASSWORD %L', :'pw')
WHERE NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'ruvolinta') \gexec
ALTER ROLE ruvolinta LOGIN PASSWORD :'pw';
SQL
}

# drop_unused_loginlog_roles: after a database is dropped, the login record roles that no
# remaining database uses go with it (scripts/drop-unused-loginlog-roles.sql); a role that the
# template's copies still use stays until the last of them is dropped.
drop_unused_loginlog_roles() {
  psql -X -q -d postgres -v ON_ERROR_STOP=1 -f "$ROOT/scripts/drop-unused-loginlog-roles.sql" >/dev/null
}

# drop_database NAME: the database, if it exists, and the record roles it leaves unused.
drop_database() {
  psql -X -q -d postgres -v ON_ERROR_STOP=1 -v name="$1" >/dev/null <<'SQL'
DROP DATABASE IF EXISTS :"name" WITH (FORCE);
SQL
  drop_unused_loginlog_roles
}

# loginlog_hba PGDATA: the host-based rules that keep each login record role to the databases
# whose attempts it records (the one it was made for and the copies of it that exist now), written
# at the top of PGDATA/pg_hba.conf in place of the ones written before; every other member of
# ruvolinta_loginlogs is refused everywhere. The server reads them again before this returns.
# Run it after a database is built from db/, copied or dropped (the embedded server's start does).
# The throw-away test clusters go without: the fixture's copies come and go under new names.
LOGINLOG_HBA_BEGIN='# ruvolinta login record roles: begin (written by loginlog_hba of the scripts)'
LOGINLOG_HBA_END='# ruvolinta login record roles: end'
loginlog_hba() {
  local hba=$1/pg_hba.conf rules skipped before now i
  # The record roles: the group's members, and those of older builds, made before the group.
  local roles="SELECT a.oid, a.rolname FROM pg_roles a
    WHERE a.oid IN (SELECT m.member FROM pg_auth_members m JOIN pg_roles g ON g.oid = m.roleid
                    WHERE g.rolname = 'ruvolinta_loginlogs')
       OR a.rolname ~ '^ruvolinta_loginlog_[0-9]+\$'"
  rules=$(psql -X -At -d postgres -v ON_ERROR_STOP=1 <<SQL
SELECT format('host %s %s %s scram-sha-256',
              string_agg(DISTINCT '"' || db.datname || '"', ','), a.rolname, ad.addr)
FROM ($roles) a
JOIN pg_shdepend d ON d.refclassid = 'pg_authid'::regclass AND d.refobjid = a.oid
JOIN pg_database db ON db.oid = d.dbid
CROSS JOIN (VALUES ('127.0.0.1/32'), ('::1/128')) AS ad (addr)
WHERE db.datname !~ '["[:cntrl:]]'
GROUP BY a.rolname, ad.addr
ORDER BY a.rolname, ad.addr;
SELECT format('local all %s reject', string_agg(u, ',' ORDER BY u)) || E'\n'
    || format('host  all %s all reject', string_agg(u, ',' ORDER BY u))
FROM (SELECT '+ruvolinta_loginlogs' AS u UNION ALL SELECT rolname FROM ($roles) a) u;
SQL
) || return 1
  # A name pg_hba.conf cannot hold, even quoted (a double quote, a line break or another control
  # character), would spoil the whole file: such a database is left out, named, and its record
  # role refused there; every other database keeps its line.
  skipped=$(psql -X -At -d postgres -v ON_ERROR_STOP=1 <<SQL
SELECT string_agg(DISTINCT to_json(db.datname::text)::text, ', ')
FROM ($roles) a
JOIN pg_shdepend d ON d.refclassid = 'pg_authid'::regclass AND d.refobjid = a.oid
JOIN pg_database db ON db.oid = d.dbid
WHERE db.datname ~ '["[:cntrl:]]';
SQL
) || return 1
  [ -n "$skipped" ] && log "no host-based line for the login record in these databases, whose names pg_hba.conf cannot hold: $skipped"
  before=$(psql -X -At -d postgres -c "SELECT pg_conf_load_time()") || return 1
  local new=$hba.ruv-new.$$ old
  old=$(as_pg cat "$hba") || return 1
  if ! {
    echo "$LOGINLOG_HBA_BEGIN"
    echo "$rules"
    echo "$LOGINLOG_HBA_END"
    printf '%s\n' "$old" | awk -v b="$LOGINLOG_HBA_BEGIN" -v e="$LOGINLOG_HBA_END" '$0 == b {skip = 1} !skip {print} $0 == e {skip = 0}'
  } > "$new" || ! as_pg tee "$hba" < "$new" >/dev/null; then
    rm -f "$new"
    return 1
  fi
  rm -f "$new"
  if [ "$(psql -X -At -d postgres -c "SELECT count(*) FROM pg_hba_file_rules WHERE error IS NOT NULL")" != 0 ]; then
    log "the new pg_hba.conf has errors: the earlier one is kept"
    printf '%s\n' "$old" | as_pg tee "$hba" >/dev/null
    return 1
  fi
  psql -X -q -At -d postgres -v ON_ERROR_STOP=1 -c "SELECT pg_reload_conf()" >/dev/null || return 1
  # A new session starts with the rules the server has read: wait until it has read these.
  for i in $(seq 200); do
    now=$(psql -X -At -d postgres -c "SELECT pg_conf_load_time() > '$before'")
    [ "$now" = t ] && return 0
    sleep 0.05
  done
  log "the server did not read pg_hba.conf again"
  return 1
}

# make_template DBNAME: a fresh test database built from db/ (schema, functions, demo data, grants).
# The demo dates its rows from the server's day, so the template records that day in its
# comment ("ruv-template-day:YYYY-MM-DD"); the test fixture refuses a template of another day.
make_template() {
  local PGOPTIONS="-c client_min_messages=warning"; export PGOPTIONS
  local name=$1 day after
  ensure_app_role
  drop_database "$name"
  psql -X -q -d postgres -v ON_ERROR_STOP=1 -c "CREATE DATABASE \"$name\"" >/dev/null
  day=$(psql -X -At -d "$name" -c "SELECT current_date")
  "$ROOT/db/apply.sh" "$name" --demo -v supervisor_password=supervisor-test -v demo_password=demo-test
  # What the fixture needs to put a written copy back as it was.
  psql -X -q -d "$name" -v ON_ERROR_STOP=1 -f "$ROOT/scratchdb/pristine.sql" >/dev/null
  after=$(psql -X -At -d "$name" -c "SELECT current_date")
  if [ "$day" != "$after" ]; then
    log "the server's day changed while the template was made ($day, now $after): make it again"
    return 1
  fi
  psql -X -q -d postgres -v ON_ERROR_STOP=1 -c "COMMENT ON DATABASE \"$name\" IS 'ruv-template-day:$day'" >/dev/null
  # The scheduler with no database named (never the template, whose copies a job's connection
  # would stop): the tests judge waiting payments themselves, and one that needs the job names its
  # own copy.
  psql -X -q -d postgres -v ON_ERROR_STOP=1 -f "$ROOT/db/scheduler.sql" >/dev/null
}
