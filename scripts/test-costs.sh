#!/usr/bin/env bash
# Rewrites tests/test-costs.txt from the times ctest measured in a build folder's last run, so a
# fresh clone's ctest -j starts the longest test programs first. (ctest's own cost file averages
# every run the folder has seen, slower code and failed runs included.)
#   scripts/test-costs.sh [BUILD_DIR]
set -euo pipefail
source "$(dirname "$0")/common.sh"
BUILD=${1:-${BUILD_DIR:-$ROOT/build}}
data=$BUILD/Testing/Temporary/LastTest.log
[ -f "$data" ] || { echo "no $data: run the tests first" >&2; exit 1; }
{
  echo "# Seconds each test program took in a measured run (scripts/test-costs.sh BUILD_DIR writes it)."
  # "k/n Testing: name" ... "Test time =   6.45 sec"
  awk '/ Testing: / { name = $3 } /^Test time =/ && name != "" { printf "%s %.1f\n", name, $4; name = "" }' "$data" | sort -k2,2nr
} > "$ROOT/tests/test-costs.txt"
echo "wrote $ROOT/tests/test-costs.txt"
