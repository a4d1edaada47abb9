# Shared by the shell tests of tests/embedded: holding a port the way another program would.
# shellcheck shell=bash

# hold_port PORT MODE: holds PORT (tests/embedded/hold-port.py names the modes) until
# release_ports, and returns once it is held (fails when another program took it first).
HELD_PORT_PIDS=()
hold_port() {
  local ready; ready=$(mktemp /tmp/ruvport.XXXXXX); rm -f "$ready"
  "$PYTHON3" "$(dirname "${BASH_SOURCE[0]}")/hold-port.py" "$1" "$2" "$ready" &
  local pid=$! until=$((SECONDS + 60))
  HELD_PORT_PIDS+=("$pid")
  # A loaded machine may take seconds to start the interpreter: wait for the state, not a count.
  while [ "$SECONDS" -lt "$until" ]; do
    [ -s "$ready" ] && { rm -f "$ready"; return 0; }
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  echo "could not hold port $1 ($2)" >&2
  return 1
}
release_ports() {
  local pid
  for pid in "${HELD_PORT_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
  HELD_PORT_PIDS=()
}
