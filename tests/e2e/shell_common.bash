# Shared by the end-to-end scripts of the application shell: a private home, the program under
# test, waits on real window titles, hand-built documents. Sourced, never run by itself.

set -u
EXE=$(readlink -f "$1")
SCRIPT=$(basename "$0" .sh)
WORK=$(mktemp -d)
export HOME="$WORK/home"
export XDG_CONFIG_HOME="$WORK/config"
mkdir -p "$HOME"
OPTIONS="$XDG_CONFIG_HOME/Valdric/Tessaroc.xml"
SHOTS="$PWD/e2e-shots"
mkdir -p "$SHOTS"
PIDS=()
FAILED=0

cleanup() {
  # A failed run says what the program printed (a crash's report, a toolkit's warning).
  if [ "$FAILED" -ne 0 ]; then
    for log in "$WORK"/app-*.log; do
      [ -s "$log" ] && { echo "--- the program's output ($(basename "$log")):"; tail -n 40 "$log"; } >&2
    done
  fi
  for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${PIDS[@]}"; do wait "$pid" 2>/dev/null; done
  [ -n "${KEEP_WORK:-}" ] && echo "kept $WORK" >&2 || rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  FAILED=1
}

finish() {
  if [ "$FAILED" -ne 0 ]; then
    echo "$SCRIPT: failed" >&2
    exit 1
  fi
  echo "$SCRIPT: passed"
  exit 0
}

# A window manager gives focus to the newest window, so keys reach dialogs reliably.
start_wm() {
  matchbox-window-manager -use_titlebar no >/dev/null 2>&1 &
  WM=$!
  PIDS+=("$WM")
  settle "$WM"
}

# french_keyboard: the French layout, which has a key for "é": on another, xdotool types such a letter by
# remapping a key for a moment, which a busy program may read after the key is taken back (the letter is
# lost).
french_keyboard() {
  setxkbmap fr
}

# start_in_out: the window manager, the French keyboard and the program started in $WORK/out (where GTK's
# print-to-file printer writes unless told otherwise); $main is its window with a new document.
start_in_out() {
  mkdir -p "$WORK/out"
  start_wm
  french_keyboard
  cd "$WORK/out" || exit 1
  start_app
  cd - >/dev/null || exit 1
  main=$(wait_window "^Sans titre.tqx - Tessaroc$") || { fail "no main window"; finish; }
}

# start_app [args...]: runs the program in the background; APP is its process id.
start_app() {
  "$EXE" "$@" >"$WORK/app-$SECONDS.log" 2>&1 &
  APP=$!
  PIDS+=("$APP")
}

# settle [PID]: waits until the program (APP unless named) has been quiet in each of four 50 ms slots in
# a row: under 3 ms of CPU (an open file dialog alone keeps it at about 1 ms) and under 25 ms waiting for a
# CPU, so that the next input finds it done with the last one. A program starved by a busy machine runs
# little but waits the whole slot: that is not quiet. A busy machine makes it wait longer, never shorter.
# Bounded at a minute, for a program that never goes quiet.
settle() {
  local pid=${1:-${APP:-}} ran waited last_ran last_waited quiet=0 slots=0
  # No program to watch (not started, or gone): nothing to wait for.
  if [ -z "$pid" ] || ! read -r last_ran last_waited _ 2>/dev/null <"/proc/$pid/schedstat"; then
    return 0
  fi
  while [ "$quiet" -lt 4 ] && [ "$slots" -lt 1200 ]; do
    sleep 0.05
    read -r ran waited _ 2>/dev/null <"/proc/$pid/schedstat" || return 0
    if [ $((ran - last_ran)) -lt 3000000 ] && [ $((waited - last_waited)) -lt 25000000 ]; then
      quiet=$((quiet + 1))
    else
      quiet=0
    fi
    last_ran=$ran
    last_waited=$waited
    slots=$((slots + 1))
  done
}

# focused WINDOW: true once the window has the keyboard's focus (the window manager and the program
# both act on a new window before keys reach it); bounded at a minute.
focused() {
  local waited=0
  while [ "$waited" -lt 600 ]; do
    [ "$(xdotool getwindowfocus 2>/dev/null)" == "$1" ] && return 0
    sleep 0.1
    waited=$((waited + 1))
  done
  return 1
}

# wait_window REGEX [seconds]: prints the id of a visible window whose whole title matches.
wait_window() {
  local regex=$1 limit=${2:-60} waited=0 id
  while [ "$waited" -lt $((limit * 10)) ]; do
    id=$(xdotool search --onlyvisible --name "$regex" 2>/dev/null | tail -1)
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.1
    waited=$((waited + 1))
  done
  return 1
}

# focus_taken: waits (a minute at most, while the program runs) until the window manager has given the
# keyboard's focus to a shown window. A closed window's focus goes to no window until the window manager
# gives it to the next one: keys sent before then are lost, and a busy window manager can be late. Without
# a window manager, the keys go to the window under the pointer.
focus_taken() {
  local waited=0 focus
  [ -n "${WM:-}" ] || return 0
  while [ "$waited" -lt 600 ] && { [ -z "${APP:-}" ] || kill -0 "$APP" 2>/dev/null; }; do
    focus=$(xdotool getwindowfocus 2>/dev/null) &&
      xdotool search --onlyvisible --name . 2>/dev/null | grep -qx "$focus" && return 0
    sleep 0.1
    waited=$((waited + 1))
  done
}

# wait_no_window REGEX [seconds]: true once no visible window has that title, and the focus has gone on.
wait_no_window() {
  local regex=$1 limit=${2:-60} waited=0
  while [ "$waited" -lt $((limit * 10)) ]; do
    xdotool search --onlyvisible --name "$regex" >/dev/null 2>&1 || { focus_taken; return 0; }
    sleep 0.1
    waited=$((waited + 1))
  done
  return 1
}

# eventually COMMAND...: true once the command is (a minute at most). For what the program writes on the
# disk, where its CPU tells nothing: a save waiting for the disk's sync uses none.
eventually() {
  local waited=0
  until "$@"; do
    [ "$waited" -ge 600 ] && return 1
    sleep 0.1
    waited=$((waited + 1))
  done
}

# wait_exit PID [seconds]
wait_exit() {
  local pid=$1 limit=${2:-60} waited=0
  while kill -0 "$pid" 2>/dev/null; do
    [ "$waited" -ge $((limit * 10)) ] && return 1
    sleep 0.1
    waited=$((waited + 1))
  done
  local status=0
  wait "$pid" 2>/dev/null || status=$?
  # Said, not failed: some scripts end the program themselves.
  [ "$status" -gt 128 ] && echo "the program $pid ended by signal $((status - 128))" >&2
  return 0
}

# focus WINDOW, then the keys: a real (XTEST) key press needs the focus and the pointer there.
keys_to() {
  local window=$1
  shift
  xdotool windowactivate --sync "$window" >/dev/null 2>&1 || xdotool windowfocus --sync "$window" >/dev/null 2>&1
  xdotool mousemove --window "$window" 20 20
  xdotool key --delay 80 "$@"
}

# top_menu WINDOW X POSITION: opens the menu of the top-bar tool at that x and picks the item at
# that position (1 = the first; 0 = the last).
top_menu() {
  local window=$1 x=$2 position=$3
  xdotool windowactivate --sync "$window" >/dev/null 2>&1 || xdotool windowfocus --sync "$window" >/dev/null 2>&1
  # The popup is one more visible window of the program's process.
  local pid before waited=0
  pid=$(xdotool getwindowpid "$window")
  before=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l)
  xdotool mousemove --window "$window" "$x" 15 click 1
  while [ "$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l)" -le "$before" ]; do
    [ "$waited" -ge 600 ] && { fail "the menu at $x did not open"; return 1; }
    sleep 0.1
    waited=$((waited + 1))
  done
  sleep 0.1
  if [ "$position" -eq 0 ]; then
    xdotool key Up Return
  else
    local downs=()
    for ((i = 0; i < position; i++)); do downs+=(Down); done
    xdotool key --delay 60 "${downs[@]}" Return
  fi
}

# file_menu WINDOW POSITION: the file menu (1 = Nouveau, 3 = Enregistrer, 4 = Enregistrer sous...,
# 0 = Quitter).
file_menu() {
  top_menu "$1" 40 "$2"
}

# tools_menu WINDOW POSITION: the tools menu (1 = Etablissement..., 2 = Salles..., 3 = Utilisateurs...,
# 4 = Changer d'utilisateur..., 5 = Fournisseurs...).
tools_menu() {
  top_menu "$1" 110 "$2"
}

shot() {
  import -window root "$SHOTS/$SCRIPT-$1.png" 2>/dev/null
}

# utf16_file PATH: standard input (UTF-8) written as UTF-16LE with its byte-order mark.
utf16_file() {
  { printf '\xff\xfe'; iconv -f UTF-8 -t UTF-16LE; } >"$1"
}

# user_block NAME PASSWORD LEVEL BUILTIN COLOUR: the hexadecimal block of an account (ASCII
# texts; a password given in clear, as older files held it).
user_block() {
  local text
  text=$(printf '%s\n%s\n%d\n%d\n%d' "$1" "$2" "$3" "$4" "$5")
  local i c code sum=0 out=""
  for ((i = 0; i < ${#text}; i++)); do
    c=${text:i:1}
    if [ "$c" = $'\n' ]; then code=10; else printf -v code '%d' "'$c"; fi
    printf -v out '%s%04x' "$out" "$code"
    sum=$(((sum + code) % 65536))
  done
  printf '%s%04x' "$out" "$sum"
}

# write_document PATH SCHOOL USERBLOCK...: a document with a school name and those accounts.
write_document() {
  local path=$1 school=$2
  shift 2
  {
    printf '<?xml version="1.0"?>\r\n<tessaroc version="1.2">\r\n'
    printf '<school>\r\n<name>%s</name>\r\n<address></address>\r\n<address2></address2>\r\n' "$school"
    printf '<tel></tel>\r\n<id></id>\r\n</school>\r\n<users>\r\n'
    local block
    for block in "$@"; do printf '<user>%s</user>\r\n' "$block"; done
    printf '</users>\r\n</tessaroc>\r\n'
  } | utf16_file "$path"
}

# The text of a UTF-16LE file, for grep.
file_text() {
  tail -c +3 "$1" | iconv -f UTF-16LE -t UTF-8
}

# answer_box WHAT SHOT KEYS...: waits for the program's message box, takes a screenshot (unless
# SHOT is -), answers it with the keys and waits until it is gone.
answer_box() {
  local what=$1 name=$2 box
  shift 2
  box=$(wait_window "^Tessaroc$") || { fail "no message box: $what"; return 1; }
  [ "$name" != "-" ] && shot "$name"
  keys_to "$box" "$@"
  wait_no_window "^Tessaroc$" || { fail "the message box stayed open: $what"; return 1; }
}

# type_login WINDOW NAME [PASSWORD]: the login dialog filled in and taken by Enter; its name box is one Tab
# stop, so Tab goes on to the password.
type_login() {
  keys_to "$1" ctrl+a
  xdotool type --delay 20 "$2"
  if [ -n "${3:-}" ]; then
    xdotool key Tab
    xdotool type --delay 20 "$3"
  fi
  xdotool key Return
}

# click_in WINDOW "X Y": a click at that place of the window, brought to the front first. Two clicks
# are further apart than GTK's double-click time (400 ms), or the second would be a double click.
LAST_CLICK=0
click_in() {
  xdotool windowactivate --sync "$1" >/dev/null 2>&1 || xdotool windowfocus --sync "$1" >/dev/null 2>&1
  local wait
  wait=$(awk -v now="$EPOCHREALTIME" -v last="$LAST_CLICK" 'BEGIN { w = last + 0.45 - now; print (w > 0 ? w : 0) }')
  sleep "$wait"
  # shellcheck disable=SC2086
  xdotool mousemove --window "$1" $2 click 1
  LAST_CLICK=$EPOCHREALTIME
  settle
}

# click_at "X Y": a click at that place of the main window ($main).
click_at() {
  click_in "$main" "$1"
}

# file_dialog TITLE PATH KEYS...: the keys, then the path typed into the file dialog with that title,
# which takes it.
file_dialog() {
  local title=$1 path=$2 dialog
  shift 2
  dialog=$(wait_window "^$title$") || { fail "no file dialog \"$title\""; return 1; }
  settle
  keys_to "$dialog" "$@"
  xdotool type --delay 20 "$path"
  xdotool key Return
  wait_no_window "^$title$" || { fail "the file dialog \"$title\" stayed open"; keys_to "$dialog" Escape; return 1; }
}

# choose_file TITLE PATH: an open dialog, through its location field.
choose_file() {
  file_dialog "$1" "$2" ctrl+l ctrl+a
}

# save_file TITLE PATH: a save dialog, its name field replaced.
save_file() {
  file_dialog "$1" "$2" ctrl+a
}

# save_as PATH TITLE: "Enregistrer sous..." in the main window $main to that path; waits for the window title
# (a new one: an unchanged title would not tell that the save happened) and sets $main again.
save_as() {
  file_menu "$main" 4
  save_file "Enregistrer sous" "$1" || return 1
  main=$(wait_window "^$2 - Tessaroc$") || { fail "saving did not name the document $2"; return 1; }
}

# section FILE NAME: the text of one section of a saved document.
section() {
  file_text "$1" | tr -d '\r' | sed -n "/^<$2>/,/^<\/$2>/p"
}

