#!/usr/bin/env bash
# Installs what is missing, builds with the address and undefined-behaviour sanitizers and
# runs every test, then fuzzes the parsers of outside input for a bounded time each
# (scripts/fuzz.sh). Windowed tests get a virtual display when none exists.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
build="$root/build-test"
bash "$root/scripts/build.sh" "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSKIDWAVE_SANITIZE=ON \
  -DSKIDWAVE_BENCH=OFF
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"
cd "$build"
jobs="${SKIDWAVE_JOBS:-$(nproc 2>/dev/null || echo 2)}"
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  xvfb-run -a -s "-screen 0 1920x1080x24" ctest --output-on-failure -j "$jobs"
else
  ctest --output-on-failure -j "$jobs"
fi
bash "$root/scripts/fuzz.sh"
