#!/usr/bin/env bash
# Builds optimised and prints each measurement with its ratio to a baseline measured in the
# same run (see the README's performance section). The programs run on a virtual display of
# their own, so that the figures do not depend on the desktop.
set -euo pipefail
cd "$(dirname "$0")"
./tools/setup/install_packages.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" --target vennick-bench vennick-hotseat vennick-replay pictures >/dev/null
source tests/scripts/virtual_display.sh
use_work_folder
need_tools Xvfb xdotool
start_xvfb
export SDL_RENDER_VSYNC=0
./build/vennick-bench "$(pwd)/build/bin"

# The processor time the idle game takes, from the process's own counters: the title screen,
# then the game view, each left alone for 10 s.
cpu_ticks() {
  # utime and stime, the 14th and 15th fields of stat (counted after the name in brackets).
  local stat
  stat=$(<"/proc/$1/stat")
  stat=${stat##*) }
  awk '{ print $12 + $13 }' <<<"$stat"
}
idle_share() {
  local before after
  before=$(cpu_ticks "$game_pid")
  sleep 10
  after=$(cpu_ticks "$game_pid")
  awk -v t="$((after - before))" -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "%.1f", t * 100 / hz / 10 }'
}
start_game "$(pwd)/build/bin/vennick-hotseat"
sleep 1
title=$(idle_share)
xdotool key Return
wait_for_new_window
sleep 1
view=$(idle_share)
verdict=$(awk -v v="$view" 'BEGIN { print (v < 10 ? "met" : "NOT met") }')
printf "%-22s %10s %-3s  baseline (%s) %9s %-3s  goal %s: %s\n" "idle game view (CPU)" "$view" "%" \
  "title screen, idle" "$title" "%" "< 10 % of one core" "$verdict"
