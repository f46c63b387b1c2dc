#!/usr/bin/env bash
# Plays the real SDL program on a virtual display as a player would, with xdotool, and after
# each step waits for the screen to equal the headless back-end's frame for the same input:
# - instant clicks (press and release at once) on Next and on a strip slot act once;
# - a press dragged across the map picks the hex under the pointer at the release;
# - a click whose release the window never sees (it is hidden meanwhile) is noticed when the
#   window comes back, and the very next instant click counts;
# - clicks made while the game is stopped (a stall, as on a loaded machine) act in the order
#   made, each where it was made;
# - a window laid over the game and taken away while a button is held (the game waits for the
#   release and draws nothing) leaves the game's frame on the screen, not its own pixels;
# - the pointer moved while the window was unmapped is found where it is when the window
#   comes back;
# - a drag made while the game is stopped acts where it began (on Next), not where it ended;
# - a click on Fight and one on a hex, made while the game is stopped, both act: the frame the
#   fight shows before it resolves takes nothing from the input behind it;
# - while the game is stopped, a click whose release the window never sees (it is unmapped
#   meanwhile) and, as soon as the window is back, a click on a strip slot: both act;
# - an instant click on New deals a set-up; Escape then ends the game with exit code 0.
set -euo pipefail
bin=$1
source "$(dirname "$0")/virtual_display.sh"

need_tools Xvfb xdotool import compare display
use_work_folder

# The game runs from a copy of its folder, with a starting position: three chits of the side
# at the controls on hex A (4, 3), one enemy chit on hex B (15, 2).
use_game_copy "$bin"
printf '040310010\r\n040320020\r\n040330030\r\n150211010\r\n' >"$game_dir/files/scenario.txt"

# The script lines of a click at (x, y) (with the button named third, left by default) and of
# the frames that follow it.
click() {
  local button=${3:-left}
  echo "move $1 $2\ndown $button\nframes 1\nup $button\nframes 3\n"
}

# The centre of hex (column, row) on the screen.
hex_centre() {
  echo "$((58 * ($1 - 1) + 30)) $((64 * ($2 - 1) + ($1 % 2 == 0 ? 32 : 0) + 32))"
}

next_button="244 750"
strip_a_slot_1="30 700"
new_button="406 750"
read -r drag_from_x drag_from_y <<<"$(hex_centre 6 4)"
read -r drag_to_x drag_to_y <<<"$(hex_centre 9 6)"
read -r lost_x lost_y <<<"$(hex_centre 11 7)"
read -r enemy_x enemy_y <<<"$(hex_centre 15 2)"
read -r held_x held_y <<<"$(hex_centre 12 8)"
strip_b_slot_1="620 700"
strip_a_slot_2="84 700"
fight_button="190 750"
read -r fight_hex_x fight_hex_y <<<"$(hex_centre 4 3)"

script='key enter\nframes 3\n'
headless_frame view "$script"
script+=$(click $next_button)
headless_frame next "$script"
script+=$(click $strip_a_slot_1)
headless_frame toggled "$script"
script+="move $drag_from_x $drag_from_y\ndown left\nframes 1\nmove $drag_to_x $drag_to_y\nframes 1\nup left\nframes 3\n"
headless_frame dragged "$script"
script+=$(click $lost_x $lost_y)
headless_frame lost_release "$script"
script+=$(click $next_button)
headless_frame next_again "$script"
script+="$(click $next_button)$(click "$enemy_x" "$enemy_y" right)"
headless_frame stalled "$script"
script+="move $strip_b_slot_1\nframes 3\n"
headless_frame back_over_strip_b "$script"
script+="move $held_x $held_y\nframes 3\n"
headless_frame before_held "$script"
script+="down left\nframes 1\nup left\nframes 3\n"
headless_frame held "$script"
script+="move $next_button\ndown left\nframes 1\nmove $strip_a_slot_2\nframes 1\nup left\nframes 3\n"
headless_frame stalled_drag "$script"
script+="$(click $fight_button)$(click "$fight_hex_x" "$fight_hex_y")"
headless_frame stalled_fight "$script"
script+="$(click "$enemy_x" "$enemy_y")$(click $strip_a_slot_1)"
headless_frame stalled_lost_release "$script"
headless_frame stalled_lost_release_pointer_back "${script}move $enemy_x $enemy_y\nframes 3\n"

start_xvfb
start_game "$game_dir/vennick-hotseat"
xdotool key Return
wait_for_new_window
# A click made before the frame loop runs would be taken in by start-up, which asks no button.
expect_screen view "the game view"

xdotool mousemove $next_button click 1
expect_screen next "an instant click on Next to step one phase"
xdotool mousemove $strip_a_slot_1 click 1
expect_screen toggled "an instant click on a strip slot to toggle it once"

# The pointer moves in steps a twentieth of a second apart, as a hand drags; however late the
# game reads them, the release picks the hex it ends on.
xdotool mousemove "$drag_from_x" "$drag_from_y" mousedown 1
for step in 1 2 3 4 5; do
  xdotool mousemove "$((drag_from_x + (drag_to_x - drag_from_x) * step / 5))" \
    "$((drag_from_y + (drag_to_y - drag_from_y) * step / 5))"
  sleep 0.05
done
xdotool mouseup 1
expect_screen dragged "a drag across the map to pick the hex under the pointer at the release"

# Hidden while the button is down, the window gets no release; shown again, the game must
# notice that the button is up, and count the next click.
# Nothing on the screen tells when the game has taken the press (it draws no frame while it
# waits for the release): the pause lets it do so before the window goes, as when a player
# is slow. On a machine too busy for that the game reads the press after the window has gone,
# as in the stall below, and the same frame must come.
xdotool mousemove "$lost_x" "$lost_y" mousedown 1
sleep 0.3
xdotool windowunmap "$game_window"
xdotool mouseup 1
xdotool windowmap "$game_window"
wait_for 120 "the game view's window to show again" game_window_shown
expect_screen lost_release "the game to notice a release it never saw"
xdotool mousemove $next_button click 1
expect_screen next_again "the first click after a missed release to count"

# Stopped, the game finds a left click on Next and a right click on a hex queued together.
kill -STOP "$game_pid"
xdotool mousemove $next_button click 1 mousemove "$enemy_x" "$enemy_y" click 3
kill -CONT "$game_pid"
expect_screen stalled "a left click on Next and a right click on a hex, made while the game was stopped, to act in order where each was made"

# Unmapped, the window sees no motion: the pointer moves from the map onto the enemy chit of
# strip B, whose details the panel must show when the window is back.
xdotool windowunmap "$game_window"
# (The pointer must have moved before the window is back: a move that the server takes in
# later reaches the window as an ordinary motion.)
timeout 120 xdotool mousemove --sync $strip_b_slot_1 || fail "the pointer did not move to strip B"
xdotool windowmap "$game_window"
wait_for 120 "the game view's window to show again" game_window_shown
expect_screen_of_pointer "the panel to show the chit under the pointer when the window is back" \
  "$strip_b_slot_1 back_over_strip_b" "$enemy_x $enemy_y stalled"
xdotool mousemove $strip_b_slot_1
expect_screen back_over_strip_b "the panel to show the chit under the pointer"

xdotool mousemove "$held_x" "$held_y"
expect_screen before_held "the pointer to rest on a hex"
xdotool mousedown 1
# Nothing on the screen tells when the game has taken the press and begun to wait for the
# release: the pause lets it do so before the window covers it. Should a busy machine delay
# the game beyond it, the game draws its frame again as it runs, and the same frame must come.
sleep 0.3
display -size 400x300 -geometry +100+100 xc:magenta &
cover_pid=$!
owned_pids+=("$cover_pid")
wait_for 120 "a window to cover part of the game (shot.png, before_held.png)" screen_differs before_held
kill "$cover_pid"
wait_for_exit "$cover_pid" 120 "the covering window to go"
expect_screen before_held "the game's frame to show again where the window was, while the button is held"
xdotool mouseup 1
expect_screen held "the held click to pick its hex"

# Stopped, the game finds a whole drag from Next onto a strip slot: Next acts (phase 4), the
# slot is not toggled.
kill -STOP "$game_pid"
xdotool mousemove $next_button mousedown 1 mousemove $strip_a_slot_2 mouseup 1
kill -CONT "$game_pid"
expect_screen stalled_drag "a drag made while the game was stopped to act where it began"

# Stopped, the game finds a click on Fight and a click on a hex: the fight resolves, and the
# hex becomes hex A.
kill -STOP "$game_pid"
xdotool mousemove $fight_button click 1 mousemove "$fight_hex_x" "$fight_hex_y" click 1
kill -CONT "$game_pid"
expect_screen stalled_fight "a click on Fight and one on a hex, made while the game was stopped, both to act"

# Stopped, the game finds a press on the enemy's hex whose release went nowhere (the window was
# unmapped), and a click on strip A's first slot made as soon as the window was back: the hex
# becomes hex A, and the slot is toggled.
kill -STOP "$game_pid"
xdotool mousemove "$enemy_x" "$enemy_y" mousedown 1
xdotool windowunmap "$game_window"
xdotool mouseup 1
xdotool windowmap "$game_window"
wait_for 120 "the game view's window to be mapped again" game_window_shown
xdotool mousemove $strip_a_slot_1 click 1
kill -CONT "$game_pid"
expect_screen_of_pointer "a click made at once after a release the window never saw to act, and the held click too" \
  "$strip_a_slot_1 stalled_lost_release" "$enemy_x $enemy_y stalled_lost_release_pointer_back"

import -window root "$work/before_new.png"
xdotool mousemove $new_button click 1
wait_for 120 "an instant click on New to deal a set-up (shot.png, before_new.png)" screen_differs before_new

# The window lost the keyboard when it was unmapped.
give_game_the_keyboard
xdotool key Escape
wait_for_exit "$game_pid" 120 "the game to end on Escape"
if [ "$exit_status" != "0" ]; then
  fail "the game ended with exit code $exit_status: $(tail -n 1 "$work/game.log")"
fi
echo "SDL back-end under Xvfb: instant clicks, a drag, a click after a missed release, clicks made during a stall, a window uncovered during a held click, a pointer moved while unmapped, and a drag, a fight with a click after it and a click after a missed release made during stalls all showed as in the headless game; Escape ended with 0"
