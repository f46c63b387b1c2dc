#!/usr/bin/env bash
# Plays the solo edition's computer turn on a virtual display as a player would, with xdotool.
# Nothing asks for input while the computer moves its chits: what the player makes meanwhile is
# forgotten when the first pause of its combat begins, however it reached the window.
# - END clicked, the pointer moved on right after its release (as a hand does), and Enter
#   pressed while the chits move: the first pause shows all the same, and after Space the
#   second one, so Enter did not turn the pauses off;
# - END, that motion and Enter all made while the game is stopped: the first pause shows.
# Both games end on an Escape typed after Enter has answered a pause: it waits through the rest
# of the turn and ends the game with exit code 0.
# Where the computer moves depends on how many frames the game ran before END (every frame
# draws from the generator), which no headless game can match; so the prompt of each pause is
# compared with the headless game's, not the whole frame. The prompt covers what is under it.
set -euo pipefail
bin=$1
source "$(dirname "$0")/virtual_display.sh"

need_tools Xvfb xdotool import compare convert
use_work_folder

# Both armies mixed in the middle of the map: the computer fights and fires there, and pauses.
use_game_copy "$bin"
printf '%s\r\n' 080510010 080520020 080531010 080541020 090510030 090521030 080610040 \
  080621040 080631050 100510050 100520130 >"$game_dir/files/scenario.txt"

click() {
  echo "move $1 $2\ndown left\nframes 1\nup left\nframes 3\n"
}

next_button="244 750"
end_button="298 750"
# Where the pointer goes right after END's release: strip A, over no chit.
away="330 720"
# The prompt of the first pause, and of the second.
first_prompt=200x40+800+665
second_prompt=200x40+800+660

script='key enter\nframes 3\n'
headless_frame view "$script" solo
for _ in 1 2 3 4; do script+=$(click $next_button); done
headless_frame fight_phase "$script" solo
# Made slowly, Enter typed while the computer moves is forgotten too.
script+="$(click $end_button)move $away\nframes 60\nkey enter\nframes 3000\n"
headless_frame first_pause "$script" solo
headless_frame second_pause "${script}key space\nframes 3000\n" solo
convert "$work/first_pause.png" -crop "$first_prompt" +repage "$work/first_prompt.png"
convert "$work/second_pause.png" -crop "$second_prompt" +repage "$work/second_prompt.png"
convert "$game_dir/fx/press2.png" -alpha off "$work/press2.png"
[ "$(compare -metric AE "$work/first_prompt.png" "$work/press2.png" null: 2>&1)" = "0" ] ||
  fail "the headless game shows no first pause: first_pause.png"

# True when the screen shows the prompt of $1.png (first or second) where it stands.
prompt_shows() {
  import -window root -crop "$2" +repage "$work/prompt_shot.png"
  [ "$(compare -metric AE "$work/prompt_shot.png" "$work/$1_prompt.png" null: 2>&1)" = "0" ]
}

# The computer's moves before its first pause take some 600 frames: ten seconds at full speed,
# up to about 25 s on a machine with three busy processes a processor, in the sanitizer build.
expect_prompt() {
  wait_for 180 "$3 (the prompt on the screen to equal the headless game's: prompt_shot.png, $1_prompt.png)" \
    prompt_shows "$1" "$2"
}

# A new game, played to the close-combat phase: Next four times.
play_to_the_fight_phase() {
  start_game "$game_dir/vennick-solo"
  xdotool key Return
  wait_for_new_window
  expect_screen view "the game view"
  for _ in 1 2 3 4; do xdotool mousemove $next_button click 1; done
  expect_screen fight_phase "four clicks on Next to reach the close-combat phase"
}

end_with_escape_after_enter() {
  xdotool key Return key Escape
  wait_for_exit "$game_pid" 120 "the game to end on the Escape typed after the pause, once the computer's turn is over"
  if [ "$exit_status" != "0" ]; then
    fail "the game ended with exit code $exit_status: $(tail -n 1 "$work/game.log")"
  fi
}

# Clicks END as a hand does, the pointer moved on right after the release, and types Enter once
# the computer's turn is seen to begin, while its chits move. Enter must come before the first
# pause begins: the game is stopped for the look at the screen and the key, so that it cannot
# begin the pause between the two. (A pause begun but not yet shown in the very frame the game
# was stopped in would escape the look; that frame comes hundreds of frames after the turn was
# seen to begin, the stop one look after.) When the pause was already on the screen, on a
# machine that held the script up for all the computer's moves, the game is ended and
# $entered_in_time is no: the game is played again.
enter_while_the_computer_moves() {
  entered_in_time=no
  xdotool mousemove $end_button mousedown 1 sleep 0.05 mouseup 1 mousemove $away
  wait_for 120 "the computer's turn to begin (shot.png, fight_phase.png)" screen_differs fight_phase
  kill -STOP "$game_pid"
  if prompt_shows first "$first_prompt"; then
    kill -CONT "$game_pid"
    kill "$game_pid"
    wait_for_exit "$game_pid" 120 "the game to end on SIGTERM"
    return
  fi
  xdotool key Return
  kill -CONT "$game_pid"
  entered_in_time=yes
}

start_xvfb

for attempt in 1 2 3; do
  play_to_the_fight_phase
  enter_while_the_computer_moves
  [ "$entered_in_time" = yes ] && break
  [ "$attempt" -lt 3 ] || fail "the first pause began three times before Enter could be typed while the computer moved"
done
expect_prompt first "$first_prompt" "the first pause to show, though Enter was pressed while the computer moved"
xdotool key space
expect_prompt second "$second_prompt" "the second pause to show: Enter pressed while the computer moved did not turn the pauses off"
end_with_escape_after_enter

play_to_the_fight_phase
kill -STOP "$game_pid"
xdotool mousemove $end_button click 1 mousemove $away key Return
kill -CONT "$game_pid"
expect_prompt first "$first_prompt" "the first pause to show, though END, a motion and Enter were made while the game was stopped"
end_with_escape_after_enter

echo "solo edition under Xvfb: Enter pressed while the computer moved, after END and a motion made slowly or while the game was stopped, was forgotten at the first pause, which showed and waited; Escape after the last answer ended the game with 0"
