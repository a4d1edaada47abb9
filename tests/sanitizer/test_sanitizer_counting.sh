#!/usr/bin/env bash
# What scripts/sanitize.sh counts and fails on, without a sanitized build: the counting over the
# log files in data/ (numbers: AddressSanitizer, leaks, sanitizer fatal errors, runtime errors),
# and the wrapper every sanitized test runs through, on commands that print like the runtimes.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
scripts=$here/../../scripts
failed=0
check() {  # check WHAT EXPECTED GOT
  if [ "$2" = "$3" ]; then echo "PASS: $1"; else echo "FAIL: $1: expected \"$2\", got \"$3\"" >&2; failed=1; fi
}
counts() { "$scripts/sanitize-count.sh" "$1"; }

check "a runtime error on a test's standard error" "0 0 0 1" "$(counts "$here/data/runtime")"
check "a leak reported after a runtime error, in the same file" "0 1 0 1" "$(counts "$here/data/leak-after-runtime")"
check "LeakSanitizer's fatal error at exit" "0 0 1 0" "$(counts "$here/data/leak-check-crash")"
check "nothing a sanitizer said" "0 0 0 0" "$(counts "$here/data/clean")"
check "a report the test's own file-size limit cut to its first 16 bytes" "0 0 1 0" "$(counts "$here/data/cut-short" 2>/dev/null)"
check "an empty log: a report of which nothing could be written" "0 0 1 0" \
  "$(d=$(mktemp -d); : > "$d/san.4717"; counts "$d" 2>/dev/null; rm -rf "$d")"
check "all of them together in one folder" "0 1 2 2" \
  "$(d=$(mktemp -d); cp "$here"/data/*/* "$d"/; counts "$d" 2>/dev/null; rm -rf "$d")"

logs=$(mktemp -d /tmp/ruvsanlogs.XXXXXX)
trap 'rm -rf "$logs"' EXIT
export RUV_SAN_LOGS=$logs
run() { "$scripts/sanitize-run.sh" "$@"; }
ubsan_line=$(head -n 2 "$here/data/runtime"/* | tail -n 1)

out=$(run bash -c "echo out; echo \"$ubsan_line\" >&2; exit 0" 2>/dev/null); status=$?
check "a runtime error fails a command that ended well" "1" "$status"
check "its standard output passes unchanged" "out" "$out"
check "its standard error is kept and counted" "0 0 0 1" "$(counts "$logs")"
rm -f "$logs"/*
err=$(run bash -c 'echo quiet >&2; exit 3' 2>&1 >/dev/null); status=$?
check "a command's own exit status is kept" "3" "$status"
check "its standard error passes unchanged" "quiet" "$err"
check "nothing is kept of what no sanitizer said" "" "$(ls "$logs")"
exit "$failed"
