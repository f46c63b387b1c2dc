#!/usr/bin/env bash
# SIGTERM and SIGINT end either program at once, on the title screen and in the game view,
# with the status a shell reports for that signal (128 + its number), also when the environment
# asks SDL to catch signals itself.
set -euo pipefail
bin=$1
source "$(dirname "$0")/virtual_display.sh"

need_tools Xvfb xdotool
use_work_folder
start_xvfb

# program, screen, signal, status, SDL_NO_SIGNAL_HANDLERS
cases=(
  "vennick-hotseat title TERM 143 -"
  "vennick-hotseat view INT 130 -"
  "vennick-solo title INT 130 -"
  "vennick-solo view TERM 143 -"
  "vennick-hotseat view TERM 143 0"
  "vennick-solo title INT 130 0"
)
for case in "${cases[@]}"; do
  read -r program screen signal expected handlers <<<"$case"
  if [ "$handlers" = - ]; then
    unset SDL_NO_SIGNAL_HANDLERS
  else
    export SDL_NO_SIGNAL_HANDLERS=$handlers
  fi
  start_game "$bin/$program"
  where="on the title screen"
  if [ "$screen" = view ]; then
    xdotool key Return
    wait_for_new_window
    where="in the game view"
  fi
  kill -s "$signal" "$game_pid"
  wait_for_exit "$game_pid" 120 "$program to end on SIG$signal $where"
  if [ "$exit_status" != "$expected" ]; then
    fail "$program ended on SIG$signal $where with status $exit_status, not $expected"
  fi
  echo "$program: SIG$signal $where ended it with status $exit_status (SDL_NO_SIGNAL_HANDLERS $handlers)"
done
