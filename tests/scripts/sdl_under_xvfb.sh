#!/usr/bin/env bash
# Plays the real SDL program on a virtual display: Enter, one click on the map, a screenshot
# that must equal the headless back-end's frame for the same input, then Escape (exit code 0).
set -euo pipefail
bin=$1
work=$(mktemp -d)
cleanup() {
  [ -n "${game_pid:-}" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

for tool in Xvfb xdotool import compare; do
  command -v "$tool" >/dev/null || { echo "missing $tool"; exit 1; }
done

display=:$((90 + RANDOM % 400))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=$display
for _ in $(seq 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

export SDL_RENDER_VSYNC=0
# The sanitizer build's leak check would only report the display libraries' own allocations.
export ASAN_OPTIONS=detect_leaks=0
"$bin/vennick-hotseat" >"$work/game.log" 2>&1 &
game_pid=$!

for _ in $(seq 100); do xdotool search --name Vennick >/dev/null 2>&1 && break; sleep 0.1; done
sleep 0.5
xdotool key Return
sleep 1.5
xdotool mousemove 500 300
sleep 0.3
xdotool mousedown 1
sleep 0.3
xdotool mouseup 1
sleep 0.5
import -window root "$work/shot.png"

# The same input for the headless back-end; its last frame is the one to compare.
printf 'key enter\nframes 3\nmove 500 300\nframes 1\ndown left\nframes 1\nup left\nframes 3\n' >"$work/script.txt"
"$bin/vennick-replay" --edition hotseat --dir "$bin" --script "$work/script.txt" --state "$work/state.json"
frames=$(grep -o '"frames": [0-9]*' "$work/state.json" | grep -o '[0-9]*$')
"$bin/vennick-replay" --edition hotseat --dir "$bin" --script "$work/script.txt" --frame-png "$frames=$work/expected.png"

diff_pixels=$(compare -metric AE "$work/shot.png" "$work/expected.png" "$work/diff.png" 2>&1 || true)
if [ "$diff_pixels" != "0" ]; then
  echo "screenshot differs from the headless frame in $diff_pixels pixels"
  mkdir -p /tmp/vennick-xvfb-failure && cp "$work"/*.png /tmp/vennick-xvfb-failure/ || true
  exit 1
fi

xdotool key Escape
status=0
for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
wait "$game_pid" || status=$?
game_pid=
if [ "$status" != "0" ]; then
  echo "the game ended with exit code $status"
  cat "$work/game.log"
  exit 1
fi
echo "SDL back-end under Xvfb: screenshot equals the headless frame; Escape ended with 0"
