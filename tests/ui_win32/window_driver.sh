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
  wineserver -k 2>/dev/null || true
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; fi
  rm -rf "$demo"
}

# Starts the X server and the window, with the given arguments, on a Wine
# that remembers no choices of an earlier run.
start_window() {
  for file in "$window_exe" "$probe_exe"; do
    [ -f "$file" ] || fail "$file is missing"
  done
  [ -d "$WINEPREFIX" ] || DISPLAY='' wineboot --init >/dev/null 2>&1
  trap stop_window EXIT
  trap 'echo "FAIL drive_window: timed out at: $step" >&2; exit 124' TERM
  Xvfb -displayfd 1 -screen 0 1280x800x24 -nolisten tcp >"$demo/display" 2>/dev/null &
  xvfb=$!
  until [ -s "$demo/display" ]; do sleep 0.1; done
  export DISPLAY=":$(cat "$demo/display")"
  wine reg delete 'HKCU\Software\vectrail' /f >/dev/null 2>&1 || true
  wine "$window_exe" "$@" >/dev/null 2>&1 &
  app=$!
  wait_for "converter window" probe Panel1 >/dev/null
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
final_status() {
  local status
  status="$(probe Panel1)"
  [ -n "$status" ] && [[ "$status" != Converting* ]]
}

# Chooses the output folder in Windows' folder chooser (Button2).
choose_output_dir() {
  click Button2
  type_into "Verzeichnis auswählen" "$(windows_path "$1")"
  wait_for "folder in Edit2" has_text Edit2 "$(windows_path "$1")"
}
