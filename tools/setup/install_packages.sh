#!/usr/bin/env bash
# Installs, from Debian's packages, whatever this machine lacks to build, play and test the game.
set -euo pipefail

packages=(
  g++ cmake make pkg-config
  libpng-dev zlib1g-dev libsdl2-dev libxcb1-dev
  googletest libgtest-dev
  clang libclang-rt-14-dev
  xvfb xauth xdotool imagemagick
)
if [ "${1:-}" = "--play" ]; then
  packages=(g++ cmake make pkg-config libpng-dev zlib1g-dev libsdl2-dev libxcb1-dev)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
