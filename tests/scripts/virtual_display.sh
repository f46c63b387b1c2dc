# Sourced by every script that runs the game on a virtual display (the SDL tests and
# ./bench.sh). It gives the script:
#   use_work_folder          a temporary folder in $work, removed when the script succeeds and
#                            kept (its path printed) when it fails; every process started
#                            through this file is ended on exit
#   start_xvfb               an Xvfb on a display number it picks itself, exported as DISPLAY
#   need_tools TOOL...       fails naming the first tool that is not installed
#   use_game_copy BIN        a copy of the build's programs and pictures in $game_dir, without
#                            set-up files, for a game that a test may change; $replay is the
#                            build's vennick-replay
#   start_game PROGRAM [STDERR]  the program on that display, its window up and holding the
#                            keyboard ($game_pid, $game_window); its stderr goes to
#                            $work/game.log, or is closed (STDERR=closed), or is a pipe nobody
#                            reads any more (unread)
#   headless_frame NAME SCRIPT [EDITION]   the headless game's last frame after SCRIPT (printf
#                            format), played by $replay in $game_dir (the hotseat edition unless
#                            EDITION says solo), in $work/NAME.png
#   expect_screen NAME WHAT  waits for the screen to equal $work/NAME.png, shown in the window
#                            $game_window
#   expect_screen_of_pointer WHAT "X Y NAME"...  the same, for the frame of the pointer's place
#   screen_differs NAME      true while the screen differs from $work/NAME.png
#   wait_for_new_window      waits for the window of the game's next screen, as start_game
#   give_game_the_keyboard   gives the keyboard back to the game's window, which loses it
#                            whenever it is unmapped
#   wait_for SECONDS WHAT COMMAND...   polls COMMAND until it succeeds, fails naming WHAT
#   wait_for_exit PID SECONDS WHAT     waits for PID to end; its status in $exit_status
# Every wait is bounded and fails the script with one line naming what did not come. The bounds
# only guard against a hang: on a machine with three busy processes a processor, the sanitizer
# build took up to 10 s to show a game's first window, and a look at the screen up to a few
# seconds.

owned_pids=()

fail() {
  echo "$*" >&2
  exit 1
}

# Ends what this script started, newest first: SIGTERM, and SIGKILL for what outlives it by
# five seconds.
end_owned_processes() {
  local i pid tries
  for ((i = ${#owned_pids[@]} - 1; i >= 0; i--)); do
    pid=${owned_pids[i]}
    kill "$pid" 2>/dev/null || true
    for ((tries = 0; tries < 50; tries++)); do
      process_ended "$pid" && break
      sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  owned_pids=()
}

use_work_folder() {
  work=$(mktemp -d "${TMPDIR:-/tmp}/vennick-display.XXXXXX")
  trap 'finish_work_folder $?' EXIT
}

finish_work_folder() {
  end_owned_processes
  if [ "$1" -eq 0 ]; then
    rm -rf "$work"
  else
    keep_last_screenshot
    echo "kept for a look: $work" >&2
  fi
}

wait_for() {
  local seconds=$1 what=$2
  shift 2
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    ((SECONDS < deadline)) || fail "timed out after ${seconds}s waiting for $what"
    sleep 0.1
  done
}

process_ended() {
  ! kill -0 "$1" 2>/dev/null
}

wait_for_exit() {
  local pid=$1 seconds=$2 what=$3
  wait_for "$seconds" "$what" process_ended "$pid"
  exit_status=0
  wait "$pid" || exit_status=$?
  local i
  for i in "${!owned_pids[@]}"; do
    [ "${owned_pids[i]}" = "$pid" ] && unset 'owned_pids[i]'
  done
  owned_pids=("${owned_pids[@]}")
}

# True once Xvfb has written its display number (and the newline after it); fails the script
# when Xvfb has ended instead.
xvfb_reported() {
  local number
  if read -r number <"$work/xvfb.display" && [[ $number =~ ^[0-9]+$ ]]; then
    DISPLAY=:$number
    return 0
  fi
  kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb ended without a display: $(tail -n 1 "$work/xvfb.log")"
  return 1
}

start_xvfb() {
  need_tools Xvfb xdotool
  : >"$work/xvfb.display"
  # -displayfd: Xvfb takes the first free display and writes its number once it accepts
  # clients, so two runs at once never share a display.
  # -noreset: Xvfb would otherwise reset itself whenever its last client leaves (an xdotool of
  # ours, or a game that ended), dropping a game's connection still being set up. What the game
  # does then is tested against an X server of the test's own (sdl_platform_test.cpp).
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/xvfb.display" \
    >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  owned_pids+=("$xvfb_pid")
  wait_for 120 "Xvfb to report its display" xvfb_reported
  export DISPLAY
  wait_for 120 "the display $DISPLAY to take a client" display_answers
}

display_answers() {
  xdotool getdisplaygeometry >/dev/null 2>&1
}

# The id of the visible game window other than $1, printed; false while there is none.
other_game_window() {
  local id
  for id in $(xdotool search --onlyvisible --name '^Vennick$' 2>/dev/null); do
    [ "$id" != "${1:-}" ] && echo "$id" && return 0
  done
  return 1
}

game_window_shown() {
  other_game_window >/dev/null
}

# True once a game window other than $1 is on the screen and holds the keyboard, its id in
# $game_window; fails the script when the game has ended. No window manager runs here to give
# a window the keyboard when it shows, and a key typed before it has it would be lost.
game_window_up() {
  process_ended "$game_pid" &&
    fail "the game ended before its window came up: $(tail -n 1 "$work/game.log" 2>/dev/null)"
  game_window=$(other_game_window "${1:-}") || return 1
  game_window_has_keyboard
}

game_window_has_keyboard() {
  [ "$(xdotool getwindowfocus 2>/dev/null)" = "$game_window" ] && return 0
  xdotool windowfocus "$game_window" 2>/dev/null
  return 1
}

give_game_the_keyboard() {
  wait_for 120 "the game's window to take the keyboard" game_window_up
}

need_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || fail "missing $tool"
  done
}

use_game_copy() {
  replay=$1/vennick-replay
  game_dir=$work/game
  mkdir -p "$game_dir"
  cp "$1/vennick-hotseat" "$1/vennick-solo" "$game_dir/"
  cp -r "$1/fx" "$1/files" "$game_dir/"
  rm -f "$game_dir/files/scenario.txt" "$game_dir/files/ascenario.txt"
}

# The game on $DISPLAY, SIGINT and SIGTERM reset to their default action, which a shell's
# background job would otherwise have ignored.
launch_game() {
  # The sanitizer build's leak check would only report the display libraries' own allocations.
  ASAN_OPTIONS=detect_leaks=0 SDL_RENDER_VSYNC=0 exec env --default-signal=INT,TERM "$@"
}

# Starts the game and waits for its window.
start_game() {
  env --default-signal=INT true 2>/dev/null ||
    fail "env cannot reset signals to their default (--default-signal needs coreutils 8.31 or later)"
  launch_game_with_stderr "$@"
  wait_for 120 "the window of $(basename "$1") to show and take the keyboard" game_window_up
}

launch_game_with_stderr() {
  case "${2:-log}" in
    log) launch_game "$1" >"$work/game.log" 2>&1 & ;;
    closed) launch_game "$1" >"$work/game.log" 2>&- & ;;
    unread)
      # The reader opens the pipe and ends at once: every write to it fails from then on.
      rm -f "$work/stderr.fifo"
      mkfifo "$work/stderr.fifo"
      head -c 0 <"$work/stderr.fifo" &
      local reader=$!
      owned_pids+=("$reader")
      launch_game "$1" >"$work/game.log" 2>"$work/stderr.fifo" &
      wait_for_exit "$reader" 120 "the reader of the game's stderr to end"
      ;;
    *) fail "start_game: no such stderr: $2" ;;
  esac
  game_pid=$!
  owned_pids+=("$game_pid")
}

headless_frame() {
  local edition=${3:-hotseat}
  printf "$2" >"$work/$1.txt"
  "$replay" --edition "$edition" --dir "$game_dir" --script "$work/$1.txt" --state "$work/$1.json" 2>/dev/null
  local frames
  frames=$(grep -o '"frames": [0-9]*' "$work/$1.json" | grep -o '[0-9]*$')
  "$replay" --edition "$edition" --dir "$game_dir" --script "$work/$1.txt" \
    --frame-png "$frames=$work/$1.png" 2>/dev/null
}

# True when the screen shows the picture $1.png. The screenshot is written uncompressed: a PNG
# costs a busy machine seconds at each look. A script that fails leaves the last one as
# shot.png, and its difference from the picture as diff.png.
screen_shows() {
  echo "$1" >"$work/shot.expected"
  import -window root -depth 8 "$work/shot.ppm"
  [ "$(compare -metric AE "$work/shot.ppm" "$work/$1.png" null: 2>&1)" = "0" ]
}

keep_last_screenshot() {
  [ -f "$work/shot.ppm" ] || return 0
  convert "$work/shot.ppm" "$work/shot.png" || true
  compare "$work/shot.png" "$work/$(<"$work/shot.expected").png" "$work/diff.png" 2>/dev/null || true
}

expect_screen() {
  wait_for 120 "$2 (the screen to equal the headless frame: shot.png, $1.png, diff.png)" screen_shows "$1"
  window_stays
}

# Fails unless the game's window on the screen is still $game_window: each screen of the game
# shows one window, which stays (one shown and replaced would flicker before a player's eyes,
# and take with it what a window tool had found of it).
window_stays() {
  local shown
  shown=$(other_game_window) || fail "the game's window is not on the screen"
  [ "$shown" = "$game_window" ] ||
    fail "the game replaced its window $game_window with $shown after showing it"
}

# True when the screen shows the headless frame of the pointer's place, given as "X Y NAME"
# words, one per place the pointer may be at.
screen_shows_frame_of_pointer() {
  local place x y name entry
  place=$(xdotool getmouselocation | sed -E 's/^x:([0-9]+) y:([0-9]+).*/\1 \2/')
  for entry in "$@"; do
    read -r x y name <<<"$entry"
    if [ "$place" = "$x $y" ]; then
      screen_shows "$name"
      return
    fi
  done
  return 1
}

# Waits for the screen to equal the headless frame of wherever the pointer is ("X Y NAME" per
# place): when SDL takes a full-screen window off the screen it puts the pointer back where the
# window last saw it, and it does so only when it reads of the window's going, which a busy or
# stopped game may do after the pointer has moved on.
expect_screen_of_pointer() {
  local what=$1
  shift
  wait_for 120 "$what (the screen to equal the headless frame of the pointer's place: shot.png, diff.png)" \
    screen_shows_frame_of_pointer "$@"
  window_stays
}

# True when the screen differs from the picture $1.png.
screen_differs() {
  ! screen_shows "$1"
}

# Waits for the game to replace its window $game_window (the title) with a new one (the view)
# that holds the keyboard.
wait_for_new_window() {
  wait_for 120 "the game view's window to show and take the keyboard" game_window_up "$game_window"
}
