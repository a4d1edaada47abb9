#!/usr/bin/env bash
# The embedded server as run.sh starts it, on a scratch data folder: it writes durably (fsync and
# full_page_writes on) and its scheduler runs no superuser's job, one left running without them by
# an older start is restarted with them, and one that does not answer the check is left running.
set -euo pipefail
source "$(dirname "$0")/../../scripts/common.sh"
log() { :; }

scratch=$(mktemp -d /tmp/ruvembedded.XXXXXX)
chmod 755 "$scratch"
cleanup() { stop_cluster "$scratch/pgdata"; rm -rf "$scratch"; }
trap cleanup EXIT

settings() {
  PGPASSWORD=$(cat "$scratch/admin.pw") psql -X -At -h 127.0.0.1 -p "$(cat "$scratch/port")" -U postgres \
    -d postgres -c "SELECT current_setting('fsync') || ' ' || current_setting('full_page_writes') || ' '
                           || coalesce(current_setting('cron.enable_superuser_jobs', true), '-')"
}
expect() {
  local got; got=$(settings)
  if [ "$got" != "on on off" ]; then
    echo "FAIL: $1: fsync, full_page_writes and cron.enable_superuser_jobs are \"$got\", not \"on on off\"" >&2
    exit 1
  fi
  echo "PASS: $1"
}

embedded_server_up "$scratch"
expect "a new embedded cluster"

# As an older run.sh left it: running without durable writes.
stop_cluster "$scratch/pgdata"
start_cluster "$scratch/pgdata" "$(cat "$scratch/port")" "-c fsync=off -c full_page_writes=off"
[ "$(settings)" = "off off -" ] || { echo "FAIL: the unsafe start did not take" >&2; exit 1; }
embedded_server_up "$scratch"
expect "a running cluster started without them"

# As the run.sh before left it: durable, the scheduler loaded, superuser jobs allowed.
stop_cluster "$scratch/pgdata"
start_cluster "$scratch/pgdata" "$(cat "$scratch/port")" "${EMBEDDED_SERVER_OPTIONS/-c cron.enable_superuser_jobs=off/}"
[ "$(settings)" = "on on on" ] || { echo "FAIL: the start with superuser jobs did not take" >&2; exit 1; }
embedded_server_up "$scratch"
expect "a running cluster whose scheduler allows superuser jobs"

embedded_server_up "$scratch"
expect "a second start of a running cluster"

# A running server that does not answer the check (here: a wrong password) is left running, not
# restarted under the programs connected to it.
postmaster() { as_pg head -n 1 "$scratch/pgdata/postmaster.pid"; }
before=$(postmaster)
cp -p "$scratch/admin.pw" "$scratch/admin.pw.kept"
echo "not-the-password" > "$scratch/admin.pw"
embedded_server_up "$scratch"
mv "$scratch/admin.pw.kept" "$scratch/admin.pw"
if [ "$(postmaster)" != "$before" ]; then
  echo "FAIL: a server that did not answer the check was restarted" >&2
  exit 1
fi
expect "a running cluster that does not answer the check is left running"

# The saved port taken meanwhile by another program's connection (the kernel hands its ports to
# any program that connects somewhere), or one inside that range saved by an older run.sh: the
# server starts on the next free port below the range, which is saved for the next start.
source "$(dirname "$0")/ports.sh"
trap 'release_ports; cleanup' EXIT
low=$(awk '{print $1}' /proc/sys/net/ipv4/ip_local_port_range)
for saved in taken "$low"; do
  stop_cluster "$scratch/pgdata"
  if [ "$saved" = taken ]; then saved=$(cat "$scratch/port"); hold_port "$saved" client; else echo "$saved" > "$scratch/port"; fi
  embedded_server_up "$scratch"
  now=$(cat "$scratch/port")
  if [ "$now" = "$saved" ] || [ "$now" -ge "$low" ]; then
    echo "FAIL: saved port $saved: the server was started on $now" >&2
    exit 1
  fi
  expect "saved port $saved: started on $now"
  release_ports
done

# A start that fails for another reason says where the server's log is.
stop_cluster "$scratch/pgdata"
if out=$(EMBEDDED_SERVER_OPTIONS="-c no_such_setting=on" embedded_server_up "$scratch" 2>&1); then
  echo "FAIL: a server with an unknown setting started" >&2
  exit 1
fi
case $out in
  *"$scratch/pgdata/server.log"*no_such_setting*) echo "PASS: a failed start names its log" ;;
  *) echo "FAIL: a failed start said: $out" >&2; exit 1 ;;
esac
