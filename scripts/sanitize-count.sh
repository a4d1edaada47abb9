#!/usr/bin/env bash
# sanitize-count.sh DIR: the sanitizer reports in every file of DIR (the log files and the kept
# standard error copies, whatever their names), as four numbers: AddressSanitizer errors, leak
# reports, fatal errors of the sanitizers themselves (LeakSanitizer's when its check at exit
# crashes, a failed internal CHECK) together with reports cut short, and UndefinedBehaviorSanitizer
# runtime errors.
#
# A report is cut short where the program's own limits stop the sanitizer writing it (a test's
# file-size limit left 16 bytes of one): the file is empty (a sanitizer makes its log only to
# report into it), or it holds more report heads (a line of "=") than reports that said what
# they were. Each is named on standard error.
set -uo pipefail
count() { cat "$1"/* 2>/dev/null | grep -c -E "$2" || true; }
cut_short() {
  local total=0 file heads said
  for file in "$1"/*; do
    [ -f "$file" ] || continue
    if [ -s "$file" ]; then
      heads=$(grep -c -E '^=+$' "$file")
      said=$(grep -c -E 'ERROR: (AddressSanitizer|LeakSanitizer)' "$file")
    else
      heads=1 said=0
    fi
    if [ "$heads" -gt "$said" ]; then
      echo "sanitize-count: $((heads - said)) report(s) cut short in $file" >&2
      total=$((total + heads - said))
    fi
  done
  echo "$total"
}
dir=$1
fatal=$(count "$dir" 'Sanitizer has encountered a fatal error|Sanitizer: CHECK failed')
echo "$(count "$dir" 'ERROR: AddressSanitizer') $(count "$dir" 'ERROR: LeakSanitizer: detected memory leaks')" \
  "$((fatal + $(cut_short "$dir"))) $(count "$dir" ': runtime error: ')"
