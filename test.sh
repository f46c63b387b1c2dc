#!/usr/bin/env bash
# Builds the game and runs every test twice: an optimised build and a sanitizer build
# (AddressSanitizer + UndefinedBehaviorSanitizer). Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
./tools/setup/install_packages.sh

jobs=$(nproc)
run_suite() {
  local dir=$1
  shift
  cmake -S . -B "$dir" "$@" >/dev/null
  cmake --build "$dir" -j"$jobs"
  ctest --test-dir "$dir" --output-on-failure -j"$jobs"
}

echo "== optimised build =="
run_suite build -DCMAKE_BUILD_TYPE=Release
echo "== sanitizer build =="
run_suite build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVENNICK_SANITIZE=ON
echo "== fuzzing (30 s per reader) =="
./fuzz.sh 30
echo "All tests passed in both builds."
