# Shared by the shell tests of tests/embedded: holding a port the way another program would.
# shellcheck shell=bash

# hold_port PORT MODE: holds PORT (tests/embedded/hold-port.py names the modes) until
# release_ports, and returns once it is held (fails when another program took it first).
# hold_free_port FROM BELOW MODE: holds the first port from FROM up, below BELOW, that no other
# program holds, in the same step as it is chosen; HELD_PORT names it.
HELD_PORT_PIDS=()
HELD_PORT=
hold_port() { hold_ports_run "$1" "$2"; }
hold_free_port() { hold_ports_run "$1" "$3" "$2"; }
hold_ports_run() {
  local ready; ready=$(mktemp /tmp/ruvport.XXXXXX); rm -f "$ready"
  "$PYTHON3" "$(dirname "${BASH_SOURCE[0]}")/hold-port.py" "$1" "$2" "$ready" ${3:+"$3"} &
  local pid=$!
  HELD_PORT_PIDS+=("$pid")
  # Until it says it holds the port (the file appears whole, by a rename) or it has ended: a
  # loaded machine may take seconds to start the interpreter.
  while kill -0 "$pid" 2>/dev/null; do
    [ -s "$ready" ] && { HELD_PORT=$(cat "$ready"); rm -f "$ready"; return 0; }
    sleep 0.05
  done
  [ -s "$ready" ] && { HELD_PORT=$(cat "$ready"); rm -f "$ready"; return 0; }
  echo "could not hold port $1${3:+ or one above it below $3} ($2)" >&2
  return 1
}
release_ports() {
  local pid
  for pid in "${HELD_PORT_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
  HELD_PORT_PIDS=()
}
