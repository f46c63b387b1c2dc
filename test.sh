#!/usr/bin/env bash
# Builds the game and runs every test twice: an optimised build and a sanitizer build
# (AddressSanitizer + UndefinedBehaviorSanitizer). Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
./tools/setup/install_packages.sh

jobs=$(nproc)

echo "== layers =="
./tests/scripts/one_way_includes.sh src

run_suite() {
  local dir=$1
  shift
  cmake -S . -B "$dir" -DBUILD_TESTING=ON "$@" >/dev/null
  cmake --build "$dir" -j"$jobs"
  # Every test has a name a person can read and that stays the same from build to build.
  if ctest --test-dir "$dir" -N | grep -E 'byte object|/[0-9]+$'; then
    echo "these tests have no readable name; give their cases a name generator"
    exit 1
  fi
  # A test that hangs fails after 300 s, named in ctest's list of failures, instead of holding
  # the run for ctest's default of 1500 s; the slowest takes about a minute in the sanitizer
  # build. Tests with a TIMEOUT of their own in CMakeLists.txt keep it.
  ctest --test-dir "$dir" --output-on-failure --timeout 300 -j"$jobs"
}

echo "== optimised build =="
run_suite build -DCMAKE_BUILD_TYPE=Release
echo "== sanitizer build =="
run_suite build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVENNICK_SANITIZE=ON
echo "== the games build without the tests (and without GoogleTest) =="
# play.sh builds in build-games with these very options: keep the two the same.
cmake -S . -B build-games -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build-games -j"$jobs" --target vennick-hotseat vennick-solo
echo "== fuzzing (30 s per reader) =="
./fuzz.sh 30
echo "All tests passed in both builds."
