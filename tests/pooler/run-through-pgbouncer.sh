#!/usr/bin/env bash
# Starts PgBouncer (no ignored startup parameters) in front of the test cluster that PGHOST/PGPORT
# name, as the user the cluster runs as, in session mode and in transaction mode, and runs the
# program's connection road and the audit test through each: the fixture's own superuser
# statements still go to the server. The audit test runs through the transaction pool a second
# time while other clients keep every server of that pool busy.
# Usage: run-through-pgbouncer.sh TESTS_CORE TESTS_SECURITY
set -euo pipefail
source "$(dirname "$0")/../../scripts/common.sh"
core=$1 security=$2

PGBOUNCER=$(command -v pgbouncer || echo /usr/sbin/pgbouncer)
[ -x "$PGBOUNCER" ] || { echo "pgbouncer is not installed (scripts/common.sh installs it)" >&2; exit 1; }
: "${PGPORT:?run through ./test.sh or source scripts/testenv.sh}" "${RUV_APP_PASSWORD:?}"

dir=$(mktemp -d /tmp/ruvpooler.XXXXXX)
stop() {
  local f pid
  for f in "$dir"/*.pid; do
    [ -f "$f" ] || continue
    pid=$(cat "$f")
    as_pg kill "$pid" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  done
  rm -rf "$dir"
}
trap stop EXIT

# The application role's password in the pooler's own user list (readable by its owner only):
# PgBouncer checks the program's login with it and logs in to the server with it.
(umask 077; printf '"%s" "%s"\n' "${RUV_APP_ROLE:-ruvolinta}" "$RUV_APP_PASSWORD" > "$dir/users.txt")
if [ "$(id -u)" -eq 0 ]; then chown -R postgres "$dir"; fi
chmod 700 "$dir"

# start_pooler NAME MODE POOL_SIZE FROM_PORT [SETTINGS]: starts one; its port in $started_port.
start_pooler() {
  local name=$1 mode=$2 size=$3 extra=${5:-} port
  # Below the range the kernel hands to outgoing connections (free_port): while the other tests
  # connect by the hundred, a port there may be taken by one of their sockets before PgBouncer binds.
  port=$(free_port "$4")
  for _ in 1 2 3 4 5; do
    as_pg tee "$dir/$name.ini" >/dev/null <<INI
[databases]
* = host=${PGHOST:-127.0.0.1} port=$PGPORT

[pgbouncer]
listen_addr = 127.0.0.1
listen_port = $port
unix_socket_dir =
auth_type = scram-sha-256
auth_file = $dir/users.txt
pool_mode = $mode
server_reset_query = DISCARD ALL
max_client_conn = 200
default_pool_size = $size
logfile = $dir/$name.log
pidfile = $dir/$name.pid
$extra
INI
    as_pg "$PGBOUNCER" -d -q "$dir/$name.ini" || true
    # Its own log says it listens: something answering on the port may be another run's pooler,
    # which took the same free port a moment earlier.
    for _ in $(seq 300); do
      as_pg grep -qs "listening on 127.0.0.1:$port\$" "$dir/$name.log" && { started_port=$port; return 0; }
      as_pg grep -qs -e 'Address already in use' -e 'FATAL' "$dir/$name.log" && break
      sleep 0.1
    done
    # Most likely the port was taken after all (another run's pooler bound it since it was
    # chosen, and may have let it go again since): the next one.
    as_pg cp "$dir/$name.log" "$dir/$name.log.$port" 2>/dev/null || true
    as_pg rm -f "$dir/$name.log"
    port=$(free_port $((port + 1)))
  done
  echo "PgBouncer did not start (the last port tried: 127.0.0.1:$port); its logs:" >&2
  as_pg sh -c "cat '$dir/$name'.log*" >&2
  exit 1
}
start_pooler pgbouncer session 40 31400
port=$started_port
start_pooler transaction transaction 4 $((port + 1))
tport=$started_port
export RUV_TEST_TRANSACTION_POOLER_PORT=$tport RUV_TEST_TRANSACTION_POOL_SIZE=4
# And one in session mode with a pool of two, one of them held by another client in a test.
start_pooler held session 2 $((started_port + 1))
export RUV_TEST_HELD_POOLER_PORT=$started_port
# And a transaction pool of two, for a connect that waits for a server there.
start_pooler heldtx transaction 2 $((started_port + 1))
heldtx=$started_port
# A transaction pool of one server with a short wait limit, and a limit on a statement at a server
# that its tests stay under but for one: the pooler's cuts before and after a statement reached a
# server.
start_pooler shortwait transaction 1 $((started_port + 1)) $'query_wait_timeout = 2\nquery_timeout = 10'
shortwait=$started_port
# A transaction pool of one server: what one client leaves on its session, the next one finds.
start_pooler single transaction 1 $((started_port + 1))
export RUV_TEST_SINGLE_POOLER_PORT=$started_port

export RUV_APP_PGHOST=127.0.0.1
# A fresh database copy for every case: the fixture tells a written copy by the server's
# statistics, which the pooler's idle server sessions may not have reported yet.
export RUV_TEST_SHARE_CLEAN=0
failed=0
run() { echo "==> through PgBouncer: $*"; "$@" || failed=1; }
# The connection road: its cases that hold behind a pooler (a pooler keeps its server sessions,
# so the cases that watch the program's own sessions end on the server are left to the direct run).
road=(lightGoesBusyFreeBusyFreeForTwoStatements helperQueryLeavesConnectionOpenUntilMainQueryCloses
  closingBothMainQueriesDisconnectsOnce aConnectionLetGoIsHandedOnClean
  "aConnectionLetGoIsNotHandedOnWhenItMustNotBe:another password" everyConnectionCarriesTheWaitLimits
  parametersAreBoundNeverPasted statementErrorReachesErrorDialogAndProgramGoesOn serverNowIsServerClock)
waits=(aHeldStatementShowsTheWaitWindowAndBatalEndsIt aTimerDuringAWaitRunsAfterIt batalReachesOnlyTheStatementItWasPressedFor
  aCancelNotThroughWithinTheGraceLeavesTheOutcomeUnknownAndTheServerEndsTheStatement
  batalThroughAFullPoolReachesOnlyItsOwnStatement connectingIsAWaitLikeAnyOther)
for mode in session transaction; do
  if [ $mode = session ]; then export RUV_APP_PGPORT=$port; else export RUV_APP_PGPORT=$tport; fi
  run "$core" test_dataroad "${road[@]}"
  [ $mode = session ] && run "$core" test_dataroad holdKeepsOneSessionForARunOfStatements
  run "$core" test_serverwait "${waits[@]}"
  run "$security" test_audit
done
# A connect through a transaction pool whose servers other clients' transactions hold waits for
# one in the connect's wait, which "Batal" abandons.
RUV_TEST_HELD_POOLER_PORT=$heldtx run "$core" test_serverwait connectingIsAWaitLikeAnyOther
# A statement that the pooler found no server for in its wait limit, and one it cut at a server.
RUV_TEST_SHORT_WAIT_POOLER_PORT=$shortwait run "$core" test_dataroad aPoolerThatFoundNoServerInItsWaitIsAskedOnceMore
# Its own table of roads names the poolers itself.
export RUV_APP_PGPORT=$port
run "$core" test_sessionsettings
# The writers' stamps once more through the transaction pool while other clients of the same
# database keep each of its servers busy with short transactions, back to back.
RUV_APP_PGPORT=$tport RUV_TEST_BUSY_CLIENTS=4 run "$security" test_audit
# And it was PgBouncer that they went through.
if ! as_pg grep -q "login attempt: db=.* user=${RUV_APP_ROLE:-ruvolinta}" "$dir/pgbouncer.log"; then
  echo "FAIL: no login of the program reached PgBouncer" >&2
  failed=1
fi
if [ $failed -ne 0 ]; then
  echo "--- the end of PgBouncer's log:" >&2
  as_pg tail -n 30 "$dir/pgbouncer.log" >&2 || true
fi
exit $failed
