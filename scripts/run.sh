#!/usr/bin/env bash
# Installs what is missing, builds and runs the game: in a window when a display exists,
# otherwise a headless autopilot race. Extra arguments go to the game.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
build="$root/build"
bash "$root/scripts/build.sh" "$build" -DCMAKE_BUILD_TYPE=Release -DSKIDWAVE_TESTS=OFF
game="$build/app/skidwave"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$game" "$@"
fi
echo "no display found: running a headless race"
exec "$game" --headless --seconds 60 "$@"
