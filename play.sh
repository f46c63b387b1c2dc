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
# A folder of its own: build/ is the tests' (with BUILD_TESTING=ON), and configuring it here
# without the tests would leave ctest a stale test program. test.sh configures build-games the
# same way, so the two never undo each other's cache.
cmake -S . -B build-games -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build-games -j"$(nproc)" --target "vennick-$1" pictures
exec ./build-games/bin/"vennick-$1"
