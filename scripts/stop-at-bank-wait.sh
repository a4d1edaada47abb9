#!/usr/bin/env bash
# Runs a test command and stops one process for a while each time a bank statement (an insert or
# update of pembayaran) runs into a wait, then lets it go on: what a machine with no CPU to spare
# does to a test. A test that holds what it waits for only answers later.
#   scripts/stop-at-bank-wait.sh TARGET SECONDS COMMAND [ARG...]
# TARGET: test (the command) or office (the server processes of the application role that are in
# a transaction in the bank's database), stopped as the bank's statement begins, before it waits;
# bank (its server process), stopped once it waits on a lock. Run as root beside the cluster of
# scripts/testenv.sh (PGHOST, PGPORT, PGUSER, PGPASSWORD); RUV_APP_ROLE names the application
# role (ruvolinta). Prints a line per stop on standard error.
set -euo pipefail
target=$1 seconds=$2
shift 2
case $target in test|office|bank) ;; *) echo "unknown target: $target" >&2; exit 2 ;; esac
"$@" &
test_pid=$!
stopped=
trap '[ -z "$stopped" ] || kill -CONT $stopped 2>/dev/null || true' EXIT
trap '' PIPE  # a look session that ended is started again, not the end of this script

# One session looks for the whole run: a session started for each look missed a statement that
# waits a few milliseconds (the test lets go as soon as it sees the wait) while it connected.
watch_sql() {
  cat <<'SQL'
\set ON_ERROR_STOP 1
set stop.target = :'target';
set stop.app = :'app';
-- Within half a second: "key pids..." of the processes to stop for a bank statement not met
-- before (key: its server process and start), or ''. For the office, only a statement beside an
-- office in a transaction.
create function pg_temp.find_bank(last text) returns text language plpgsql as $$
declare
  b record;
  found text;
  until timestamptz := clock_timestamp() + interval '0.5 s';
begin
  loop
    perform pg_stat_clear_snapshot();  -- pg_stat_activity is read once a transaction otherwise
    select a.pid, a.datname, a.pid || '@' || extract(epoch from a.query_start) as key into b
      from pg_stat_activity a
     where a.state = 'active' and a.datname <> 'postgres'
       and a.query ilike any (array['insert into pembayaran%', 'update pembayaran%'])
       and a.pid || '@' || extract(epoch from a.query_start) <> last
       and (current_setting('stop.target') <> 'bank' or a.wait_event_type = 'Lock')
       and (current_setting('stop.target') <> 'office'
            or exists (select 1 from pg_stat_activity o
                        where o.datname = a.datname and o.usename = current_setting('stop.app')
                          and o.xact_start is not null and o.pid <> a.pid))
     limit 1;
    if b.pid is not null then
      if current_setting('stop.target') = 'office' then
        select b.key || ' ' || coalesce(string_agg(o.pid::text, ' '), '') into found
          from pg_stat_activity o
         where o.datname = b.datname and o.usename = current_setting('stop.app') and o.xact_start is not null
           and o.pid <> b.pid;
      else
        found := b.key || ' ' || b.pid;
      end if;
    end if;
    exit when found is not null or clock_timestamp() > until;
    perform pg_sleep(0.001);
  end loop;
  return coalesce(found, '');
end $$;
SQL
}
start_watch() {
  coproc WATCH { exec psql -X -q -At -d postgres -v target="$target" -v app="${RUV_APP_ROLE:-ruvolinta}" 2>&1; }
  watch_sql >&"${WATCH[1]}"
}
# One look (in this shell, which keeps the session): sets found to its answer; on a failure to
# '', and the session is started again at the next look.
find_bank() {
  local line
  found=
  if [ -z "${WATCH_PID:-}" ]; then
    start_watch
  fi
  if { printf '\\set last %s\nselect pg_temp.find_bank(:'"'"'last'"'"');\n' "$1" >&"${WATCH[1]}"; } 2>/dev/null &&
     IFS= read -r -t 30 line <&"${WATCH[0]}"; then
    if [[ $line =~ ^([0-9]+@[0-9.]+( [0-9 ]*)?)?$ ]]; then
      found=$line
      return 0
    fi
    echo "stop-at-bank-wait: $line" >&2
  fi
  kill "$WATCH_PID" 2>/dev/null || true
  wait "$WATCH_PID" 2>/dev/null || true
  unset WATCH_PID
  sleep 0.1
}
last=none
stops=0
while kill -0 "$test_pid" 2>/dev/null; do
  find_bank "$last"
  [ -n "$found" ] || continue
  read -r last pids <<<"$found"
  [ "$target" = test ] && pids=$test_pid
  [ -n "$pids" ] || continue
  # shellcheck disable=SC2086
  kill -STOP $pids 2>/dev/null || continue
  stopped=$pids
  sleep "$seconds"
  # shellcheck disable=SC2086
  kill -CONT $pids 2>/dev/null || true
  stopped=
  stops=$((stops + 1))
  echo "stop $stops: $target $pids for ${seconds}s (bank statement $last)" >&2
done
if [ -n "${WATCH_PID:-}" ]; then
  kill "$WATCH_PID" 2>/dev/null || true
  wait "$WATCH_PID" 2>/dev/null || true
fi
wait "$test_pid"
