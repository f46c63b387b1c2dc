#!/usr/bin/env bash
# A stderr that is closed, or a pipe whose reader has gone, neither hangs nor ends the game:
# with a picture missing (told on stderr at start-up) and a save that fails (told at S), the
# game view comes up as the headless game shows it, and Escape ends the game with 0.
set -euo pipefail
bin=$1
source "$(dirname "$0")/virtual_display.sh"

need_tools Xvfb xdotool import compare
use_work_folder

use_game_copy "$bin"
rm "$game_dir/files/sq185.png"
# S cannot put its file in place of a folder.
mkdir "$game_dir/files/ascenario.txt"
headless_frame view 'key enter\nframes 3\n'
headless_frame next 'key enter\nframes 3\nkey s\nframes 1\nmove 244 750\ndown left\nframes 1\nup left\nframes 3\n'

start_xvfb
for stderr in closed unread; do
  start_game "$game_dir/vennick-hotseat" "$stderr"
  xdotool key Return
  wait_for_new_window
  expect_screen view "the game view with stderr $stderr"
  # The frame that takes in the click on Next has tried the save before it.
  xdotool key s
  xdotool mousemove 244 750 click 1
  expect_screen next "the game to go on after a failed save with stderr $stderr"
  xdotool key Escape
  wait_for_exit "$game_pid" 120 "the game to end on Escape with stderr $stderr"
  if [ "$exit_status" != "0" ]; then
    fail "with stderr $stderr the game ended with exit code $exit_status"
  fi
  echo "stderr $stderr: the game went on past its messages and Escape ended it with 0"
done
