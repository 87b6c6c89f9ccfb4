#!/usr/bin/env bash
# The whole-game checks too long for CI, in the sanitizer build: a soak of 200 seeded
# autopilot races through the menus, the store killed 100 times around the results screen's
# writes, random input through every scene for several seeds, then the benchmarks
# (scripts/bench.sh, when present). Each check prints its figures; everything goes to
# <build>/quality.log as well. CI runs the same tests short (see docs/quality.md).
#
#   bash scripts/quality.sh                 # everything
#   SKIDWAVE_SOAK_RACES=20 SKIDWAVE_KILL_RUNS=10 bash scripts/quality.sh   # a shorter run
#   QUALITY_BUILD=/path/to/build bash scripts/quality.sh   # another build folder
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
build="${QUALITY_BUILD:-$root/build-test}"
bash "$root/scripts/build.sh" "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSKIDWAVE_SANITIZE=ON \
  -DSKIDWAVE_BENCH=OFF

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"
export SKIDWAVE_SOAK_RACES="${SKIDWAVE_SOAK_RACES:-200}"
export SKIDWAVE_KILL_RUNS="${SKIDWAVE_KILL_RUNS:-100}"
export SKIDWAVE_RANDOM_FRAMES="${SKIDWAVE_RANDOM_FRAMES:-10000}"
seeds="${SKIDWAVE_RANDOM_SEEDS:-1 2 3 4 5}"

cd "$build"
log="$build/quality.log"
: >"$log"
tests=(./tests/skidwave_tests)
failed=0
check() {
  local name="$1"
  shift
  echo "== $name" | tee -a "$log"
  local start=$SECONDS
  if env "$@" 2>&1 | tee -a "$log"; then
    echo "== $name: passed in $((SECONDS - start)) s" | tee -a "$log"
  else
    echo "== $name: FAILED" | tee -a "$log"
    failed=1
  fi
}

check "soak: $SKIDWAVE_SOAK_RACES races" "${tests[@]}" \
  --gtest_filter='SoakTest.RandomRacesThroughTheMenusRunCleanWithoutGrowth'
check "store kill test: $SKIDWAVE_KILL_RUNS kills" "${tests[@]}" --gtest_filter='KillTest.*'
for seed in $seeds; do
  check "random input: $SKIDWAVE_RANDOM_FRAMES frames, seed $seed" SKIDWAVE_RANDOM_SEED="$seed" \
    "${tests[@]}" --gtest_filter='SoakTest.RandomInputThroughEveryScene'
done

if [ -f "$root/scripts/bench.sh" ]; then
  echo "== benchmarks" | tee -a "$log"
  bash "$root/scripts/bench.sh" 2>&1 | tee -a "$log" || failed=1
fi

echo "quality checks $([ "$failed" = 0 ] && echo passed || echo FAILED); log: $log"
exit "$failed"
