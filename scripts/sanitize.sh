#!/usr/bin/env bash
# Builds the program and its tests with AddressSanitizer and UndefinedBehaviorSanitizer in a
# build folder of their own (build-asan; SAN_BUILD_DIR overrides) and runs the whole suite under
# them through test.sh (arguments go to ctest, e.g. -R tests_grades). Every report is written to
# a file of its own in the build folder's san-logs/ (emptied first); the run ends with the counts
# and fails when any sanitizer reported, even where the test itself passed.
# The first build compiles everything (the flags differ from the other builds): start it early.
set -euo pipefail
source "$(dirname "$0")/common.sh"
BUILD=${SAN_BUILD_DIR:-$ROOT/build-asan}
LOGS=$BUILD/san-logs

ensure_packages
flags="-fsanitize=address,undefined -fno-omit-frame-pointer -g1"
if [ ! -f "$BUILD/build.ninja" ]; then
  # -O1 keeps the build and the run tolerable; the line numbers stay in the reports (-g1).
  cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O1 -DNDEBUG" \
    "-DCMAKE_CXX_FLAGS=$flags" "-DCMAKE_C_FLAGS=$flags" \
    "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined" \
    "-DCMAKE_SHARED_LINKER_FLAGS=-fsanitize=address,undefined" \
    -DRUV_WARNINGS_FATAL=OFF >/dev/null
fi
# A test may take half an hour here.
cmake -S "$ROOT" -B "$BUILD" -DRUV_TEST_TIMEOUT=1800 >/dev/null

rm -rf "$LOGS"
mkdir -p "$LOGS"
# Leaks in the system's libraries (fonts, the X stand-ins) are theirs, not ours.
supp=$ROOT/scripts/lsan.supp
export ASAN_OPTIONS="log_path=$LOGS/asan:detect_leaks=1:detect_stack_use_after_return=0:abort_on_error=0"
export LSAN_OPTIONS="suppressions=$supp:print_suppressions=0"
export UBSAN_OPTIONS="log_path=$LOGS/ubsan:print_stacktrace=1:halt_on_error=0"
# The sanitized programs run several times slower: the warnings of a build with them are shown,
# not fatal (they differ from the ordinary build's, which stays clean).
status=0
BUILD_DIR=$BUILD RUV_WARNINGS_FATAL=OFF "$ROOT/test.sh" "$@" || status=$?

# A clean run leaves no log files: grep's complaint then must not end the script (pipefail).
asan=$(grep -l -E 'ERROR: (AddressSanitizer|LeakSanitizer)' "$LOGS"/asan.* 2>/dev/null | wc -l || true)
ubsan=$(cat "$LOGS"/ubsan.* 2>/dev/null | grep -c 'runtime error:' || true)
log "sanitizer reports: AddressSanitizer/LeakSanitizer $asan, runtime errors $ubsan (in $LOGS)"
if [ "$asan" -ne 0 ] || [ "$ubsan" -ne 0 ]; then
  grep -h -E 'ERROR: (AddressSanitizer|LeakSanitizer)|SUMMARY' "$LOGS"/asan.* 2>/dev/null | sort | uniq -c | sort -rn | head -20 >&2 || true
  cat "$LOGS"/ubsan.* 2>/dev/null | grep 'runtime error:' | sort | uniq -c | sort -rn | head -20 >&2 || true
  [ "$status" -eq 0 ] && status=1
fi
exit "$status"
