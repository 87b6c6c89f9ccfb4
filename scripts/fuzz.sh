#!/usr/bin/env bash
# Builds the fuzz targets (fuzz/) with clang, libFuzzer and the address and undefined-behaviour
# sanitizers, then runs each one for a bounded time: SKIDWAVE_FUZZ_SECONDS, 60 by default.
# A crash, a leak or an input slower than 10 s fails the run; the input that caused it is
# kept in build-fuzz/artifacts/. Each target starts from its seeds in fuzz/corpus/ (and the
# shipped data files for the configuration and level loaders) and keeps what it found in
# build-fuzz/corpus/ for the next run.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-fuzz"
seconds="${SKIDWAVE_FUZZ_SECONDS:-60}"
jobs="${SKIDWAVE_JOBS:-$(nproc 2>/dev/null || echo 2)}"

targets=()
for src in "$root"/fuzz/*_fuzz.cpp; do
  targets+=("$(basename "$src" .cpp)")
done

cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSKIDWAVE_FUZZ=ON -DSKIDWAVE_TESTS=OFF -DSKIDWAVE_BENCH=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target "${targets[@]}"

mkdir -p "$build/artifacts"
for target in "${targets[@]}"; do
  name="${target%_fuzz}"
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  if [ -d "$root/fuzz/corpus/$name" ]; then cp -r "$root/fuzz/corpus/$name"/. "$corpus"/; fi
  case "$name" in
    config) cp "$root/data/config.json" "$corpus"/ ;;
    level_table) cp "$root/data/levels.json" "$corpus"/ ;;
  esac
  echo "fuzzing $name for ${seconds} s"
  log="$build/$name.log"
  if ! "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$build/artifacts/$name-" "$corpus" 2>"$log"; then
    tail -n 60 "$log"
    echo "fuzzing $name failed; the input is in $build/artifacts/" >&2
    exit 1
  fi
  grep -E "^stat::number_of_executed_units|^Done" "$log" || true
done
