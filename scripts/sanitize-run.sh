#!/usr/bin/env bash
# Runs a test command in the sanitized build (scripts/sanitize.sh sets RUV_SAN_LOGS). With g++'s
# runtimes UndefinedBehaviorSanitizer writes to standard error whatever its log_path says (see
# sanitize.sh), so a copy of the command's standard error is kept in RUV_SAN_LOGS, and a runtime
# error fails the command even where it ended well: UBSan itself goes on (halt_on_error=0) so that
# the later test functions and the leak check at exit still run.
set -uo pipefail
[ -n "${RUV_SAN_LOGS:-}" ] || exec "$@"

name=$(basename -- "$1")${2:+.$(basename -- "$2")}
copy=$RUV_SAN_LOGS/stderr.$name.$$
# Standard output stays where it was (fd 3); standard error goes on through tee.
{ "$@" 2>&1 >&3 3>&- | tee "$copy" >&2 3>&-; status=${PIPESTATUS[0]}; } 3>&1
if grep -q ': runtime error: ' "$copy"; then
  echo "sanitize-run: UndefinedBehaviorSanitizer reported a runtime error" >&2
  [ "$status" -eq 0 ] && status=1
fi
# Only what a sanitizer said is kept.
grep -q -E 'Sanitizer|: runtime error: ' "$copy" || rm -f "$copy"
exit "$status"
