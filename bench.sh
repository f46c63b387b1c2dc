#!/usr/bin/env bash
# Builds optimised and prints each measurement with its ratio to a baseline measured in the
# same run (see the README's performance section).
set -euo pipefail
cd "$(dirname "$0")"
./tools/setup/install_packages.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" --target vennick-bench vennick-replay pictures >/dev/null
if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null; then
  source tests/scripts/virtual_display.sh
  use_work_folder
  start_xvfb
fi
export SDL_RENDER_VSYNC=0
./build/vennick-bench "$(pwd)/build/bin"
