#!/usr/bin/env bash
# The game's performance figures beside those of SuperTuxKart (Debian's open-source kart racer,
# a different game measured the same way on the same machine in the same run): installs what
# it uses, builds Release with the benchmarks, runs ours and the peer's, writes the raw results
# to build-rel/bench-results/ and prints one table (the one docs/quality.md keeps).
# Windowed parts run on one virtual screen (Xvfb, 1920x1080, Mesa's software renderer) shared
# by every windowed figure, ours and the peer's; each windowed frame is compared with an empty
# frame (clear and swap) measured in the same run.
#
#   bash scripts/bench.sh            # everything, a few minutes (2.5 with the peer here)
#   SKIDWAVE_BENCH_PEER=0 bash scripts/bench.sh   # without SuperTuxKart
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-rel"
out="$build/bench-results"
peer="${SKIDWAVE_BENCH_PEER:-1}"

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
bash "$root/scripts/install-deps.sh"
tools=(hyperfine time python3)
[ "$peer" = 1 ] && tools+=(supertuxkart)
missing=()
for p in "${tools[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi

bash "$root/scripts/build.sh" "$build" -DCMAKE_BUILD_TYPE=Release -DSKIDWAVE_BENCH=ON
rm -rf "$out"
mkdir -p "$out"
game="$build/app/skidwave"
bench="$build/bench"
export ALSOFT_DRIVERS=null

# One virtual screen for every windowed figure.
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$out/display" >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null || true' EXIT
for _ in $(seq 50); do [ -s "$out/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$out/display")"

json() { "$@" --benchmark_format=json 2>/dev/null; }
prefs="$out/prefs.sqlite"

echo "== headless race frames, each game type with its whole field"
json "$bench/race_bench" --benchmark_filter='HeadlessRace|HeadlessRallyField|HeadlessCelebration' \
  >"$out/race_headless.json"

echo "== headless race measured whole: a long run minus a short one, per game type"
for type in 1 2 3 4; do
  run="$game --headless --autopilot --scene GamePlay --set gameType=$type --set selectedLevel=1"
  run="$run --set selectedCar=1 --prefs $prefs"
  hyperfine -N --warmup 1 --runs 10 --export-json "$out/whole_$type.json" \
    "$run --frames 600" "$run --frames 4200" >/dev/null
done

echo "== windowed frames at 1280x720 against an empty frame of the same run"
json "$bench/menu_bench" --benchmark_filter='Windowed' >"$out/menu_windowed.json"
json "$bench/race_bench" --benchmark_filter='Windowed|ShowroomToFirstRaceFrame' >"$out/race_windowed.json"

echo "== first load of the race (a fresh process each)"
for i in $(seq 7); do
  json "$bench/race_bench" --benchmark_filter='FirstRaceLoad' >"$out/first_load_$i.json"
done

echo "== process start to the first shown frame of the main menu"
hyperfine -N --warmup 3 --runs 20 --export-json "$out/start.json" \
  "$game --headless --frames 1 --prefs $prefs" "$game --frames 1 --prefs $prefs" >/dev/null

echo "== peak memory of a race, windowed and headless"
race="--autopilot --scene GamePlay --set gameType=1 --set selectedLevel=1 --set selectedCar=1"
/usr/bin/time -v "$game" $race --frames 1200 --size 1280x720 --prefs "$prefs" \
  >/dev/null 2>"$out/memory_windowed.txt"
/usr/bin/time -v "$game" --headless $race --frames 1200 --prefs "$prefs" \
  >/dev/null 2>"$out/memory_headless.txt"
/usr/bin/time -v "$game" --frames 120 --size 1280x720 --prefs "$prefs" \
  >/dev/null 2>"$out/memory_menu.txt"

echo "== store writes"
json "$bench/store_bench" >"$out/store.json"

if [ "$peer" = 1 ]; then
  echo "== SuperTuxKart: simulation tick headless (4 and 8 karts), windowed frame, memory"
  # Its own home, kept between runs. Its modern renderer does not reach the race on llvmpipe
  # (prefiltering the sky's light had not ended after 5 minutes), so the windowed run uses
  # its own fallback for weak drivers, the OpenGL 2 renderer (force_legacy_device).
  stk=(timeout -s KILL 900 /usr/games/supertuxkart --track=lighthouse)
  stk_home="$build/stk-home"
  mkdir -p "$stk_home"
  for karts in 4 8; do
    HOME="$stk_home" /usr/bin/time -v "${stk[@]}" --no-graphics --profile-time=20 \
      --numkarts=$karts >"$out/stk_headless_$karts.txt" 2>&1 || true
  done
  # No pop-up about the old driver: nobody is there to close it.
  sed -i -e 's/force_legacy_device="false"/force_legacy_device="true"/' \
    -e 's/old_driver_popup="true"/old_driver_popup="false"/' \
    "$stk_home/.config/supertuxkart/config-0.10/config.xml" || true
  HOME="$stk_home" /usr/bin/time -v "${stk[@]}" --windowed --screensize=1280x720 \
    --profile-time=10 --numkarts=4 >"$out/stk_windowed.txt" 2>&1 || true
fi

python3 "$root/scripts/bench_table.py" "$out"
