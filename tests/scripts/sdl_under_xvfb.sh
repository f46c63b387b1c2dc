#!/usr/bin/env bash
# Plays the real SDL program on a virtual display: Enter, one click on the map, a screenshot
# that must equal the headless back-end's frame for the same input; then a click whose release
# the window never sees (it is hidden meanwhile), after which Escape must still end the game
# with exit code 0.
set -euo pipefail
bin=$1
source "$(dirname "$0")/virtual_display.sh"

for tool in Xvfb xdotool import compare; do
  command -v "$tool" >/dev/null || fail "missing $tool"
done
use_work_folder

# The same input for the headless back-end; the last frame of a script is what the screen
# must show after that input.
headless_frame() {
  printf "$1" >"$work/$2.txt"
  "$bin/vennick-replay" --edition hotseat --dir "$bin" --script "$work/$2.txt" --state "$work/$2.json"
  local frames
  frames=$(grep -o '"frames": [0-9]*' "$work/$2.json" | grep -o '[0-9]*$')
  "$bin/vennick-replay" --edition hotseat --dir "$bin" --script "$work/$2.txt" --frame-png "$frames=$work/$2.png"
}
headless_frame 'key enter\nframes 3\n' view
headless_frame 'key enter\nframes 3\nmove 500 300\nframes 1\ndown left\nframes 1\nup left\nframes 3\n' clicked

# True when the screen shows the picture $1.png; the last screenshot and its difference stay.
screen_shows() {
  import -window root "$work/shot.png"
  [ "$(compare -metric AE "$work/shot.png" "$work/$1.png" "$work/diff.png" 2>&1)" = "0" ]
}

start_xvfb
start_game "$bin/vennick-hotseat"
xdotool key Return
wait_for_new_window
# A click made before the frame loop runs would be taken in by start-up, which asks no button.
wait_for 20 "the game view to equal the headless frame (shot.png, view.png, diff.png)" screen_shows view
xdotool mousemove 500 300
sleep 0.3
xdotool mousedown 1
sleep 0.3
xdotool mouseup 1
wait_for 20 "the clicked view to equal the headless frame (shot.png, clicked.png, diff.png)" screen_shows clicked

# Hidden while the button is down, the window gets no release; shown again, the game must
# notice that the button is up and go on to see Escape.
xdotool mousedown 1
sleep 0.3
# (SDL may have made the window anew for its renderer: ask for the one on screen now.)
view_window=$(other_game_window) || fail "the game view's window is gone"
xdotool windowunmap "$view_window"
xdotool mouseup 1
xdotool windowmap "$view_window"
wait_for 20 "the game view's window to show again" game_window_shown
# No window manager here hands the keyboard back to the window.
xdotool windowfocus "$view_window"
xdotool key Escape
wait_for_exit "$game_pid" 20 "the game to end on Escape after a release it never saw"
if [ "$exit_status" != "0" ]; then
  fail "the game ended with exit code $exit_status: $(tail -n 1 "$work/game.log")"
fi
echo "SDL back-end under Xvfb: screenshot equals the headless frame; a hidden release did not freeze the game; Escape ended with 0"
