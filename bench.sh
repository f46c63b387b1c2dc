#!/usr/bin/env bash
# Builds optimised and prints each measurement with its ratio to a baseline measured in the
# same run (see the README's performance section).
set -euo pipefail
cd "$(dirname "$0")"
./tools/setup/install_packages.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" --target vennick-bench vennick-replay pictures >/dev/null
if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null; then
  display=:$((90 + RANDOM % 400))
  Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  trap 'kill $xvfb_pid 2>/dev/null || true' EXIT
  export DISPLAY=$display
  sleep 1
fi
export SDL_RENDER_VSYNC=0
./build/vennick-bench "$(pwd)/build/bin"
