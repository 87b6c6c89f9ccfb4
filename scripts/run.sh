#!/usr/bin/env bash
# Installs what is missing, builds and runs the game: in a window on its main menu when a
# display exists; otherwise, headless, a scripted path from the main menu through a Rally race
# (autopilot) and its results back to the level screen, then prints what was stored. Extra
# arguments go to the game.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
build="$root/build"
bash "$root/scripts/build.sh" "$build" -DCMAKE_BUILD_TYPE=Release -DSKIDWAVE_TESTS=OFF
game="$build/app/skidwave"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$game" "$@"
fi
echo "no display found: playing main menu -> Rally -> level 1 -> race (autopilot) -> results -> level screen, headless"
data="$(mktemp -d)"
script="$data/path.txt"
{
  echo "1 tap-object PlayRally"
  echo "2.5 tap-object LevelButton_1"
  echo "4 tap-object btn_VehiclePlay"
  # The results' next button appears once the statistics are done: keep tapping it.
  for t in $(seq 20 2 150); do echo "$t tap-object MenuButton_1"; done
  echo "160 quit"
} >"$script"
echo "stored afterwards:"
exec "$game" --headless --autopilot --data-dir "$data" --script "$script" --print-prefs "$@"
