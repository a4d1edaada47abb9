#!/usr/bin/env bash
# Builds the program and its tests with AddressSanitizer and UndefinedBehaviorSanitizer in a
# build folder of their own (build-asan; SAN_BUILD_DIR overrides) and runs the whole suite under
# them through test.sh (arguments go to ctest, e.g. -R tests_grades). Every report ends up in the
# build folder's san-logs/ (emptied first); the run ends with the counts and fails when any
# sanitizer reported, even where the test itself passed. `--self-check` only checks the counting.
# The first build compiles everything (the flags differ from the other builds): start it early.
#
# Where the reports go: g++ links two runtimes, libasan and libubsan, each with its own report
# file. libubsan sets its path through __sanitizer_set_report_path, and that call binds to
# libasan's copy: UBSAN_OPTIONS' log_path becomes the AddressSanitizer and LeakSanitizer reports'
# path, and UBSan's own reports stay on standard error. Both options name the same path, and
# every test command runs through scripts/sanitize-run.sh, which keeps a copy of its standard
# error and fails it on a runtime error. Before the suite, scripts/sanitize-probe.cpp (one
# undefined behaviour, one leak) must be counted as exactly that.
set -euo pipefail
source "$(dirname "$0")/common.sh"
BUILD=${SAN_BUILD_DIR:-$ROOT/build-asan}
LOGS=$BUILD/san-logs

ensure_packages
flags="-fsanitize=address,undefined -fno-omit-frame-pointer -g1"

# san_env DIR: the options every sanitized program runs with, reports into DIR.
san_env() {
  # intercept_tls_get_addr=0: this libasan (g++ 12) still takes a dynamic TLS block that starts
  # 16 bytes into a page for glibc 2.19's, reads its own chunk header as that block's start and
  # size, and the leak check at exit dies scanning from there ("Tracer caught signal 11",
  # "LeakSanitizer has encountered a fatal error"). libjpeg's 8-byte block (Qt's JPEG plugin)
  # lands so in some runs of test_billingexport_forms. Without it the leak check reaches those
  # blocks through glibc's own table; it can only report more, never less.
  export ASAN_OPTIONS="log_path=$1/san:detect_leaks=1:detect_stack_use_after_return=0:abort_on_error=0:intercept_tls_get_addr=0"
  # Leaks in the system's libraries (fonts, the X stand-ins) are theirs, not ours.
  export LSAN_OPTIONS="suppressions=$ROOT/scripts/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="log_path=$1/san:print_stacktrace=1:halt_on_error=0"
  export RUV_SAN_LOGS=$1
}

# The counting must see the probe's one runtime error and one leak, and the probe must fail.
probe=$BUILD/san-probe
rm -rf "$probe"
mkdir -p "$probe/logs"
g++ $flags -O1 "$ROOT/scripts/sanitize-probe.cpp" -o "$probe/probe"
probe_status=0
( san_env "$probe/logs"; "$ROOT/scripts/sanitize-run.sh" "$probe/probe" >"$probe/output" 2>&1 ) || probe_status=$?
read -r p_address p_leaks p_fatal p_runtime < <("$ROOT/scripts/sanitize-count.sh" "$probe/logs")
if [ "$p_address $p_leaks $p_fatal $p_runtime" != "0 1 0 1" ] || [ "$probe_status" -eq 0 ]; then
  log "the counting does not see the probe's faults: AddressSanitizer $p_address, leaks $p_leaks," \
    "fatal $p_fatal, runtime errors $p_runtime (expected 0 1 0 1), exit status $probe_status" \
    "(expected not 0); its output in $probe"
  exit 3
fi
log "the probe's one runtime error and one leak are counted, and it fails"
[ "${1:-}" = --self-check ] && exit 0

if [ ! -f "$BUILD/build.ninja" ]; then
  # -O1 keeps the build and the run tolerable; the line numbers stay in the reports (-g1).
  cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O1 -DNDEBUG" \
    "-DCMAKE_CXX_FLAGS=$flags" "-DCMAKE_C_FLAGS=$flags" \
    "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined" \
    "-DCMAKE_SHARED_LINKER_FLAGS=-fsanitize=address,undefined" \
    -DRUV_WARNINGS_FATAL=OFF >/dev/null
fi
# A test may take half an hour here; each runs through scripts/sanitize-run.sh.
cmake -S "$ROOT" -B "$BUILD" -DRUV_TEST_TIMEOUT=1800 "-DRUV_TEST_LAUNCHER=$ROOT/scripts/sanitize-run.sh" >/dev/null

rm -rf "$LOGS"
mkdir -p "$LOGS"
san_env "$LOGS"
# The sanitized programs run several times slower: the warnings of a build with them are shown,
# not fatal (they differ from the ordinary build's, which stays clean).
status=0
BUILD_DIR=$BUILD RUV_WARNINGS_FATAL=OFF "$ROOT/test.sh" "$@" || status=$?

read -r address leaks fatal runtime < <("$ROOT/scripts/sanitize-count.sh" "$LOGS")
log "sanitizer reports: AddressSanitizer $address, leaks $leaks, sanitizer fatal errors and reports" \
  "cut short $fatal, runtime errors $runtime (in $LOGS)"
if [ "$address $leaks $fatal $runtime" != "0 0 0 0" ]; then
  cat "$LOGS"/* | grep -E 'ERROR: (AddressSanitizer|LeakSanitizer)|Sanitizer has encountered|CHECK failed|SUMMARY|: runtime error: ' |
    sed 's/^==[0-9]*==//' | sort | uniq -c | sort -rn | head -30 >&2 || true
  [ "$status" -eq 0 ] && status=1
fi
exit "$status"
