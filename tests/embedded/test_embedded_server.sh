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

# As an older run.sh left it: running without durable writes. Another program (a suite beside
# this one) may take the port while the server is down: then it starts on the next free one.
stop_cluster "$scratch/pgdata"
start_cluster_free "$scratch/pgdata" "$scratch/port" 25432 "-c fsync=off -c full_page_writes=off"
[ "$(settings)" = "off off -" ] || { echo "FAIL: the unsafe start did not take" >&2; exit 1; }
embedded_server_up "$scratch"
expect "a running cluster started without them"

# As the run.sh before left it: durable, the scheduler loaded, superuser jobs allowed.
stop_cluster "$scratch/pgdata"
start_cluster_free "$scratch/pgdata" "$scratch/port" 25432 "${EMBEDDED_SERVER_OPTIONS/-c cron.enable_superuser_jobs=off/}"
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
# server starts on the next free port below the range, which is saved for the next start. The
# port taken is one this test holds from the moment it is chosen: another program on the machine
# (a suite beside this one) may take any port that is free for a moment.
source "$(dirname "$0")/ports.sh"
trap 'release_ports; cleanup' EXIT
low=$(awk '{print $1}' /proc/sys/net/ipv4/ip_local_port_range)
for saved in taken "$low"; do
  stop_cluster "$scratch/pgdata"
  if [ "$saved" = taken ]; then hold_free_port 25432 "$low" client; saved=$HELD_PORT; fi
  echo "$saved" > "$scratch/port"
  embedded_server_up "$scratch"
  now=$(cat "$scratch/port")
  if [ "$now" = "$saved" ] || [ "$now" -ge "$low" ]; then
    echo "FAIL: saved port $saved: the server was started on $now" >&2
    exit 1
  fi
  expect "saved port $saved: started on $now"
  release_ports
done

# (After the port checks: the server's refusals leave its port in TIME_WAIT, which a client's bind
# of that port would meet.)
# The scheduler's role logs in through no road, whatever password it has (here one it was given,
# and still valid): the cluster's host-based rules reject it before any other line, also on a
# cluster that an older run.sh made without them and left running.
su_sql() {
  PGPASSWORD=$(cat "$scratch/admin.pw") psql -X -q -At -h 127.0.0.1 -p "$(cat "$scratch/port")" -U postgres -d postgres "$@"
}
su_sql -c "CREATE ROLE ruvolinta_jadwal LOGIN PASSWORD 'uji-sandi'"
refused_everywhere() {
  local host out
  for host in 127.0.0.1 "$scratch/pgdata"; do
    if out=$(PGPASSWORD=uji-sandi psql -X -At -h "$host" -p "$(cat "$scratch/port")" -U ruvolinta_jadwal -d postgres \
               -c "SELECT 1" 2>&1); then
      echo "FAIL: $1: logged in as ruvolinta_jadwal through $host" >&2
      exit 1
    fi
    case $out in
      *"pg_hba.conf rejects"*) ;;
      *) echo "FAIL: $1: through $host: $out" >&2; exit 1 ;;
    esac
  done
  echo "PASS: $1"
}
refused_everywhere "the scheduler's role on the embedded cluster"
# Until the server has read its host-based rules again since `since`.
read_again() {
  until [ "$(su_sql -c "SELECT pg_conf_load_time() > '$1'")" = t ]; do sleep 0.1; done
}
since=$(su_sql -c "SELECT clock_timestamp()")
as_pg sed -i '/^# ruvolinta scheduler role/d; / all ruvolinta_jadwal .*reject$/d' "$scratch/pgdata/pg_hba.conf"
as_pg "$PG_BIN/pg_ctl" -D "$scratch/pgdata" reload >/dev/null
read_again "$since"
if ! out=$(PGPASSWORD=uji-sandi psql -X -At -h 127.0.0.1 -p "$(cat "$scratch/port")" -U ruvolinta_jadwal -d postgres -c "SELECT 1" 2>&1); then
  echo "$out" >&2
  echo "FAIL: without the lines the role was refused all the same: the check above proves nothing" >&2
  exit 1
fi
since=$(su_sql -c "SELECT clock_timestamp()")
embedded_server_up "$scratch"
read_again "$since"
refused_everywhere "the scheduler's role on a running cluster made without the lines"
su_sql -c "DROP ROLE ruvolinta_jadwal"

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
