#!/usr/bin/env bash
# Runs the fuzzers (libFuzzer, ASan + UBSan) on the scenario reader and the input-script
# reader: ./fuzz.sh [seconds per fuzzer, default 300]
set -euo pipefail
cd "$(dirname "$0")"
seconds=${1:-300}
./tools/setup/install_packages.sh
CXX=clang++ cmake -S . -B build-fuzz -DVENNICK_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j"$(nproc)"
top=$(pwd)
for target in script scenario; do
  # Absolute paths: the scenario fuzzer works in a folder of its own.
  corpus=$top/build-fuzz/corpus-$target
  mkdir -p "$corpus" "$top/build-fuzz/artifacts"
  echo "== fuzzing the $target reader for ${seconds}s =="
  log=build-fuzz/fuzz-$target.log
  status=0
  ./build-fuzz/fuzz_$target -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$top/build-fuzz/artifacts/" -print_final_stats=1 \
    "$corpus" "$top/tools/fuzz/seeds/$target" >"$log" 2>&1 || status=$?
  grep -E '^(stat::number_of_executed_units|Done)' "$log" || true
  if [ "$status" -ne 0 ]; then
    tail -n 60 "$log"
    echo "the $target fuzzer failed (exit $status); see $log and build-fuzz/artifacts/"
    exit 1
  fi
done
echo "Fuzzing found nothing."
