#!/usr/bin/env bash
# sanitize-count.sh DIR: the sanitizer reports in every file of DIR (the log files and the kept
# standard error copies, whatever their names), as four numbers: AddressSanitizer errors, leak
# reports, fatal errors of the sanitizers themselves (LeakSanitizer's when its check at exit
# crashes, a failed internal CHECK) and UndefinedBehaviorSanitizer runtime errors.
set -uo pipefail
count() { cat "$1"/* 2>/dev/null | grep -c -E "$2" || true; }
dir=$1
echo "$(count "$dir" 'ERROR: AddressSanitizer') $(count "$dir" 'ERROR: LeakSanitizer: detected memory leaks')" \
  "$(count "$dir" 'Sanitizer has encountered a fatal error|Sanitizer: CHECK failed') $(count "$dir" ': runtime error: ')"
