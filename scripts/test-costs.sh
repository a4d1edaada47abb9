#!/usr/bin/env bash
# Updates tests/test-costs.txt from the times ctest measured in a build folder's last run, so a
# fresh clone's ctest -j starts the longest test programs first. A program keeps the longer of its
# time there and the new one: the costs also set the programs' limits (tests/CMakeLists.txt), which
# one quick run must not shorten. (ctest's own cost file averages every run the folder has seen,
# slower code and failed runs included.)
#   scripts/test-costs.sh [BUILD_DIR]
set -euo pipefail
source "$(dirname "$0")/common.sh"
BUILD=${1:-${BUILD_DIR:-$ROOT/build}}
data=$BUILD/Testing/Temporary/LastTest.log
[ -f "$data" ] || { echo "no $data: run the tests first" >&2; exit 1; }
costs=$ROOT/tests/test-costs.txt
{
  echo "# Seconds each test program took, the longest of the measured runs (scripts/test-costs.sh BUILD_DIR adds one)."
  # "k/n Testing: name" ... "Test time =   6.45 sec"
  { grep -v '^#' "$costs" 2>/dev/null || true
    awk '/ Testing: / { name = $3 } /^Test time =/ && name != "" { printf "%s %.1f\n", name, $4; name = "" }' "$data"
  } | sort -k1,1 -k2,2nr | awk '$1 != last { print; last = $1 }' | sort -k2,2nr -k1,1
} > "$costs.new"
mv "$costs.new" "$costs"
echo "wrote $ROOT/tests/test-costs.txt"
