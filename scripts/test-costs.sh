#!/usr/bin/env bash
# Rewrites tests/test-costs.txt from the times ctest measured in a build folder's last runs, so a
# fresh clone's ctest -j starts the longest test programs first.
#   scripts/test-costs.sh [BUILD_DIR]
set -euo pipefail
source "$(dirname "$0")/common.sh"
BUILD=${1:-${BUILD_DIR:-$ROOT/build}}
data=$BUILD/Testing/Temporary/CTestCostData.txt
[ -f "$data" ] || { echo "no $data: run the tests first" >&2; exit 1; }
{
  echo "# Seconds each test program took in a measured run (scripts/test-costs.sh BUILD_DIR writes it)."
  # Lines "name runs seconds" up to the "---" that starts the list of failed tests.
  awk '/^---/ { exit } NF == 3 { printf "%s %.1f\n", $1, $3 }' "$data" | sort -k2,2nr
} > "$ROOT/tests/test-costs.txt"
echo "wrote $ROOT/tests/test-costs.txt"
