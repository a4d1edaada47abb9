#!/usr/bin/env bash
# free_port answers a port that a server can bind: not one another program holds, whether as a
# listening server or as the local end of one of its connections (which a connect test takes for
# free), and none inside the kernel's range for outgoing connections: a port there may be the
# local end of any program's next connection.
set -euo pipefail
source "$(dirname "$0")/../../scripts/common.sh"
source "$(dirname "$0")/ports.sh"
trap release_ports EXIT
# One run of this test at a time on the machine (another suite beside this one): the last port
# below the range is one port for both.
exec 9>/tmp/ruvolinta-test-free-port.lock
flock 9

failed=0
low=$(awk '{print $1}' /proc/sys/net/ipv4/ip_local_port_range)
# Another run of the suite on the machine asks for ports too: start somewhere of this run's own.
base=$((29000 + RANDOM % 2000))
# FROM MODE: the port free_port FROM answers now is held as MODE says, then asked for again. A
# run beside this one may take the same free port first: then the next one.
while read -r from mode; do
  p=$(free_port "$from")
  for _ in 1 2 3 4 5; do
    hold_port "$p" "$mode" 2>/dev/null && break
    release_ports
    p=$(free_port $((p + 1)))
  done
  got=$(free_port "$p") || got=none
  if [ "$got" = "$p" ] || { [ "$got" != none ] && [ "$got" -ge "$low" ]; }; then
    echo "FAIL: with port $p held ($mode), free_port $p answered $got (the outgoing range starts at $low)" >&2
    failed=1
  else
    echo "PASS: with port $p held ($mode), free_port $p answered $got"
  fi
  release_ports
done <<CASES
$base client
$base listen
$((low - 1)) client
CASES
exit $failed
