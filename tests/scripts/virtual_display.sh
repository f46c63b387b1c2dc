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
#   start_game PROGRAM [STDERR]  the program on that display, its window up ($game_pid,
#                            $game_window); its stderr goes to $work/game.log, or is closed
#                            (STDERR=closed), or is a pipe nobody reads any more (unread)
#   headless_frame NAME SCRIPT [EDITION]   the headless game's last frame after SCRIPT (printf
#                            format), played by $replay in $game_dir (the hotseat edition unless
#                            EDITION says solo), in $work/NAME.png
#   expect_screen NAME WHAT  waits for the screen to equal $work/NAME.png
#   expect_screen_of_pointer WHAT "X Y NAME"...  the same, for the frame of the pointer's place
#   screen_differs NAME      true while the screen differs from $work/NAME.png
#   wait_for SECONDS WHAT COMMAND...   polls COMMAND until it succeeds, fails naming WHAT
#   wait_for_exit PID SECONDS WHAT     waits for PID to end; its status in $exit_status
# Every wait is bounded and fails the script with one line naming what did not come.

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
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/xvfb.display" \
    >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  owned_pids+=("$xvfb_pid")
  wait_for 20 "Xvfb to report its display" xvfb_reported
  export DISPLAY
  wait_for 20 "the display $DISPLAY to take a client" display_answers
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

game_window_up() {
  kill -0 "$game_pid" 2>/dev/null || fail "the game ended before its window came up: $(tail -n 1 "$work/game.log")"
  game_window=$(other_game_window "${1:-}")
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

# Starts the game and waits for its window. Xvfb resets itself whenever its last client leaves
# (an xdotool of ours, say), dropping a game's connection still being set up; the game tries
# again itself for 2 s, and should it still say it has no display (a machine loaded beyond
# that), the start is tried again, at most twice: the display is not what the scripts test.
start_game() {
  env --default-signal=INT true 2>/dev/null ||
    fail "env cannot reset signals to their default (--default-signal needs coreutils 8.31 or later)"
  local attempt
  for attempt in 1 2 3; do
    launch_game_once "$@"
    wait_for 20 "the window of $(basename "$1")" game_window_up_or_ended
    process_ended "$game_pid" || return 0
    wait_for_exit "$game_pid" 5 "the game that ended to be reaped"
    grep -q "no display to show the game on" "$work/game.log" 2>/dev/null && [ "$attempt" -lt 3 ] ||
      fail "the game ended before its window came up: $(tail -n 1 "$work/game.log" 2>/dev/null)"
  done
}

launch_game_once() {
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
      wait_for_exit "$reader" 20 "the reader of the game's stderr to end"
      ;;
    *) fail "start_game: no such stderr: $2" ;;
  esac
  game_pid=$!
  owned_pids+=("$game_pid")
}

# True once the game's window is up ($game_window) or the game has ended.
game_window_up_or_ended() {
  process_ended "$game_pid" || game_window=$(other_game_window)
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

# True when the screen shows the picture $1.png; the last screenshot and its difference stay.
screen_shows() {
  import -window root "$work/shot.png"
  [ "$(compare -metric AE "$work/shot.png" "$work/$1.png" "$work/diff.png" 2>&1)" = "0" ]
}

expect_screen() {
  wait_for 20 "$2 (the screen to equal the headless frame: shot.png, $1.png, diff.png)" screen_shows "$1"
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
  wait_for 20 "$what (the screen to equal the headless frame of the pointer's place: shot.png, diff.png)" \
    screen_shows_frame_of_pointer "$@"
}

# True when the screen differs from the picture $1.png.
screen_differs() {
  ! screen_shows "$1"
}

# Waits for the game to replace its window $game_window (the title) with a new one (the view).
wait_for_new_window() {
  wait_for 20 "the game view's window" game_window_up "$game_window"
}
