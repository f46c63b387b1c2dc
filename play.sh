#!/usr/bin/env bash
# Builds the game if needed and starts it: ./play.sh hotseat | ./play.sh solo
set -euo pipefail
cd "$(dirname "$0")"
case "${1:-}" in
  hotseat | solo) ;;
  *)
    echo "usage: ./play.sh hotseat|solo" >&2
    exit 2
    ;;
esac
./tools/setup/install_packages.sh --play
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build -j"$(nproc)" --target "vennick-$1" pictures
exec ./build/bin/"vennick-$1"
