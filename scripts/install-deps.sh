#!/usr/bin/env bash
# Installs every Debian package Skidwave builds, runs and tests with.
# Skips what is already present; uses sudo when not root.
set -euo pipefail

packages=(
  g++ clang libclang-rt-14-dev cmake make pkg-config git
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libepoxy-dev libglm-dev
  libopenal-dev libopenal1 libsqlite3-dev libcurl4-openssl-dev libgif-dev libstb-dev
  nlohmann-json3-dev libtweeny-dev libcpp-httplib-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev libssl-dev fonts-dejavu-core
  xvfb xauth libgl1-mesa-dri xdg-utils
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
