#!/usr/bin/env bash
# CI budget: clones the repository cleanly, then times configure, a cold build (compiler cache
# off) and the test run on two cores, and counts the translation units the build compiled.
#   scripts/ci-budget.sh [REV]        REV defaults to HEAD of this repository
# Settings (environment): CPUS (default "0,1": the cores the whole run is pinned to), JOBS
# (default 2), WORK (default a fresh folder under /tmp, kept for inspection), TESTS=0 skips the
# test run, TARGETS limits the build to some targets (the test run then needs them all),
# CMAKE_EXTRA adds configure arguments (e.g. "-DRUV_UNITY_BATCH=8").
set -euo pipefail
HERE=$(cd "$(dirname "$0")/.." && pwd)
REV=${1:-HEAD}
CPUS=${CPUS:-0,1}
JOBS=${JOBS:-2}
WORK=${WORK:-$(mktemp -d /tmp/ruv-ci-budget.XXXXXX)}
SRC=$WORK/src
BLD=$WORK/build

pin() { taskset -c "$CPUS" "$@"; }
now() { date +%s.%N; }
secs() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", b - a }'; }

rm -rf "$SRC" "$BLD"
git clone -q --no-hardlinks "$HERE" "$SRC"
git -C "$SRC" checkout -q "$(git -C "$HERE" rev-parse "$REV")"
commit=$(git -C "$SRC" log -1 --format='%h %s')

export CCACHE_DISABLE=1
t0=$(now)
# The flags the scripts build with, from the clone's own common.sh (the "before" may differ).
ARGS=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo)
if grep -q RUV_CMAKE_ARGS "$SRC/scripts/common.sh"; then
  eval "$(grep '^RUV_CMAKE_ARGS=' "$SRC/scripts/common.sh")"
  ARGS=("${RUV_CMAKE_ARGS[@]}")
fi
# shellcheck disable=SC2086
pin cmake -S "$SRC" -B "$BLD" "${ARGS[@]}" ${CMAKE_EXTRA:-} >"$WORK/configure.log"
t1=$(now)
targets=()
for t in ${TARGETS:-}; do targets+=(--target "$t"); done
# CPU seconds too: on a shared machine the wall time says more about the neighbours.
/usr/bin/time -f '%U %S' -o "$WORK/build.cpu" taskset -c "$CPUS" \
  cmake --build "$BLD" -j "$JOBS" "${targets[@]}" >"$WORK/build.log"
t2=$(now)
build_cpu=$(awk '{ printf "%.0f", $1 + $2 }' "$WORK/build.cpu")

# Translation units: every compiler run that made an object file (moc/uic/rcc output included).
tus=$(ninja -C "$BLD" -t commands "${TARGETS:-all}" 2>/dev/null | grep -c -- ' -c ' || true)
# The program alone (what ./run.sh builds).
prog_tus=$(ninja -C "$BLD" -t commands ruvolinta ruvprofile 2>/dev/null | grep -c -- ' -c ' || true)
loc=$(cd "$SRC" && git ls-files '*.cpp' '*.h' | xargs cat | wc -l)
cpps=$(cd "$SRC" && git ls-files '*.cpp' | wc -l)
# Job-seconds by kind of step (from ninja's log), for estimating a larger program.
# A step with several outputs has one log line per output: count it once.
breakdown=$(awk -F'\t' '!/^#/ && !seen[$1 FS $2 FS $5]++ {
    d = ($2 - $1) / 1000; o = $4
    if (o ~ /\.gch$/) k = "precompiled header"
    else if (o ~ /_autogen/ && o !~ /\.o$/ || o ~ /\.(cxx|cpp|h)$/) k = "moc/uic/rcc/other"
    else if (o ~ /^(tests|bench)\// && o ~ /\.o$/) k = "test/bench compile"
    else if (o ~ /\.o$/) k = "program compile"
    else if (o ~ /^(tests|bench)\//) k = "test/bench link"
    else if (o ~ /\.a$/ || o ~ /program\/ruvolinta$/ || o ~ /ruvprofile$/) k = "program link/archive"
    else k = "moc/uic/rcc/other"
    t[k] += d; n[k]++ }
  END { for (k in t) printf "    %-22s %4d steps %7.1f job-s\n", k, n[k], t[k] }' "$BLD/.ninja_log" | sort)

test_s=skipped
if [ "${TESTS:-1}" != 0 ]; then
  t3=$(now)
  # test.sh finds the build done; it times the cluster, the template and ctest.
  if (cd "$SRC" && BUILD_DIR=$BLD pin ./test.sh >"$WORK/test.log" 2>&1); then status=passed; else status=FAILED; fi
  t4=$(now)
  test_s="$(secs "$t3" "$t4") s ($status; log $WORK/test.log)"
fi

cat <<EOF
ci-budget: $commit
  cores ${CPUS} (-j$JOBS), compiler cache off, $(nproc) cpus visible to this shell
  source lines (.cpp/.h): $loc
  configure:              $(secs "$t0" "$t1") s
  build:                  $(secs "$t1" "$t2") s wall, $build_cpu s CPU (user+sys)
  translation units:      $tus (program and tools: $prog_tus); .cpp files in git: $cpps
  build steps by kind (job-seconds; sum over both cores):
$breakdown
  tests:                  $test_s
  work folder:            $WORK
EOF
