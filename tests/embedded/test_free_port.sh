#!/usr/bin/env bash
# free_port answers a port that a server can bind: not one another program holds, whether as a
# listening server or as the local end of one of its connections (which a connect test takes for
# free), and none inside the kernel's range for outgoing connections: a port there may be the
# local end of any program's next connection.
set -euo pipefail
source "$(dirname "$0")/../../scripts/common.sh"
source "$(dirname "$0")/ports.sh"
trap release_ports EXIT

failed=0
low=$(awk '{print $1}' /proc/sys/net/ipv4/ip_local_port_range)
# FROM MODE: the port free_port FROM answers now is held as MODE says, then asked for again.
while read -r from mode; do
  p=$(free_port "$from")
  hold_port "$p" "$mode"
  got=$(free_port "$p") || got=none
  if [ "$got" = "$p" ] || { [ "$got" != none ] && [ "$got" -ge "$low" ]; }; then
    echo "FAIL: with port $p held ($mode), free_port $p answered $got (the outgoing range starts at $low)" >&2
    failed=1
  else
    echo "PASS: with port $p held ($mode), free_port $p answered $got"
  fi
  release_ports
done <<CASES
29100 client
29100 listen
$((low - 1)) client
CASES
exit $failed
