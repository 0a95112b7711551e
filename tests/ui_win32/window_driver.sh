# Sourced by drive_window.sh and scripts/screenshot-windows.sh: vectrail.exe
# under Wine on an X server of its own (Xvfb), driven with xdotool's clicks
# and keys, read with read_status.exe. Needs $build (the Windows build with
# its tests) and $demo (a scratch directory, removed at the end).
# English dialogs ("Open"), no debug output, a Wine of the build's own.
export LANG=C.UTF-8 LC_ALL=C.UTF-8 WINEPREFIX="$build/wine" WINEDEBUG=-all
window_exe="$build/src/ui_win32/vectrail.exe"
probe_exe="$build/tests/ui_win32/read_status.exe"
app=
xvfb=
step=start

fail() {
  echo "FAIL drive_window: $*" >&2
  exit 1
}

stop_window() {
  if [ -n "$app" ]; then kill "$app" 2>/dev/null || true; fi
  # Gone before the next Wine program starts: a client that reaches a
  # server still going down is cut off ("Connection reset by peer").
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; fi
  rm -rf "$demo"
}

# Starts the window, with the given arguments, from the current directory.
# The first start also starts the X server, on a Wine that remembers no
# choices of an earlier run.
start_window() {
  if [ -z "$xvfb" ]; then start_display; fi
  wine "$window_exe" "$@" >/dev/null 2>&1 &
  app=$!
  wait_for "converter window" probe Panel1 >/dev/null
}

start_display() {
  for file in "$window_exe" "$probe_exe"; do
    [ -f "$file" ] || fail "$file is missing"
  done
  [ -d "$WINEPREFIX" ] || DISPLAY='' wineboot --init >/dev/null 2>&1
  # Tahoma, which "MS Shell Dlg" stands for, from Wine's own fonts: Debian's
  # Wine does not find it there and takes Liberation Sans, whose 12 pixels
  # of height make the window shorter than on Windows.
  local fonts="$WINEPREFIX/drive_c/windows/Fonts"
  if [ -f /usr/share/wine/fonts/tahoma.ttf ] && [ ! -f "$fonts/tahoma.ttf" ]; then
    cp /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/tahomabd.ttf "$fonts/"
  fi
  trap stop_window EXIT
  trap 'echo "FAIL drive_window: timed out at: $step" >&2; exit 124' TERM
  Xvfb -displayfd 1 -screen 0 1280x800x24 -nolisten tcp >"$demo/display" 2>/dev/null &
  xvfb=$!
  until [ -s "$demo/display" ]; do sleep 0.1; done
  export DISPLAY=":$(cat "$demo/display")"
  wine reg delete 'HKCU\Software\vectrail' /f >/dev/null 2>&1 || true
}

# Exit, and the program ends.
exit_window() {
  step="the window to close on Exit"
  click Button5
  wait "$app" || fail "vectrail.exe exited with $? on Exit"
  app=
}

probe() { wine "$probe_exe" "$@" 2>/dev/null | tr -d '\r'; }

# Waits up to a minute for a command to succeed.
wait_for() {
  step="$1"
  shift
  local deadline=$((SECONDS + 60))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || fail "no $step within a minute"
    sleep 0.2
  done
}

click() {
  local centre
  centre="$(probe --centre "$1")"
  [ -n "$centre" ] || fail "$1 not found"
  # shellcheck disable=SC2086
  xdotool mousemove $centre click 1
}

# Opens a choice box's list with a click and waits until it is down: keys
# sent before would reach the closed box, where each one is a choice. A
# click that comes while the box still takes in the choice before is lost:
# it is clicked again until the list is down, for a minute at most.
open_list() {
  step="the list of $1"
  local deadline=$((SECONDS + 60)) tries
  until list_down "$1"; do
    [ "$SECONDS" -lt "$deadline" ] || fail "no $step within a minute"
    click "$1"
    for tries in 1 2 3 4 5 6 7 8 9 10; do
      list_down "$1" && break
      sleep 0.2
    done
  done
}
list_down() { [ "$(probe --state "$1")" = "enabled dropped" ]; }

# Answers the message box of that title with a key: Return for OK, Escape
# for Cancel. Closed by a click instead, under Wine with no window manager,
# the box takes the next click on the window with it.
answer_box() {
  wait_for "box \"$1\"" probe --box "$1" >/dev/null
  case "$2" in
    OK) xdotool key Return ;;
    Cancel) xdotool key Escape ;;
  esac
  wait_for "box \"$1\" to close" no_box "$1"
}

# Gone, and the window takes clicks again: the box re-enables it only
# after it has gone.
no_box() { ! probe --box "$1" >/dev/null && [ "$(probe Button4)" = enabled ]; }

# Types into the visible top-level window of that title, then Enter.
type_into() {
  local title="$1" text="$2" window
  wait_for "window \"$title\"" xdotool search --onlyvisible --name "^$title\$" >/dev/null
  window="$(xdotool search --onlyvisible --name "^$title\$" | head -1)"
  xdotool windowfocus --sync "$window"
  xdotool type --delay 10 "$text"
  xdotool key Return
}

windows_path() { echo "Z:${1//\//\\}"; }
has_text() { [ "$(probe "$1")" = "$2" ]; }
# A run's status: not "Converting..." nor, where PROJ cannot be loaded (Wine
# has no PROJ), the note the window starts with, which stays until a run.
final_status() {
  local status
  status="$(probe Panel1)"
  [ -n "$status" ] && [[ "$status" != Converting* && "$status" != "PROJ was not found"* ]]
}

# Chooses the output folder in Windows' folder chooser (Button2).
choose_output_dir() {
  click Button2
  type_into "Verzeichnis auswählen" "$(windows_path "$1")"
  wait_for "folder in Edit2" has_text Edit2 "$(windows_path "$1")"
}
