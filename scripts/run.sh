#!/usr/bin/env bash
# Installs what is missing, builds and runs the game: in a window when a display exists,
# otherwise a headless autopilot race. Extra arguments go to the game.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
build="$root/build"
bash "$root/scripts/build.sh" "$build" -DCMAKE_BUILD_TYPE=Release -DSKIDWAVE_TESTS=OFF
game="$build/app/skidwave"
# Until the menus exist the game starts straight in a Rally race of level 1 with car 1.
race=(--scene GamePlay --set gameType=1 --set selectedLevel=1 --set selectedCar=1)
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$game" "${race[@]}" "$@"
fi
echo "no display found: running a headless autopilot race"
exec "$game" --headless --seconds 60 --autopilot "${race[@]}" "$@"
