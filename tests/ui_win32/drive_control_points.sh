#!/usr/bin/env bash
# Drives the control-points dialog of vectrail.exe under Wine on an X server
# of its own (Xvfb), by keys as a user would: a drawing with a two-line
# world file beside it, UTM zone 32 chosen, then "Local: place by control
# points…". Abbrechen keeps UTM zone 32; opened again, the table holds the
# world file's two points, two more are typed in, and OK places the run by
# the four. The first map point lies 0.020 m off the square the others
# make: the similarity's least squares leave 0.010 m there and an RMS of
# 0.007 m (the hand computation in tests/form/control_points_form_test.cpp).
#   tests/ui_win32/drive_control_points.sh WINDOWS_BUILD
# Exits non-zero on any difference, and after at most 3 minutes in all.
set -euo pipefail
if [ "${VECTRAIL_DRIVE_TIMER:-}" != on ]; then
  VECTRAIL_DRIVE_TIMER=on exec timeout --kill-after=10 180 "$0" "$@"
fi
[ $# -eq 1 ] || { echo "usage: $0 WINDOWS_BUILD" >&2; exit 2; }
cd "$(dirname "$0")/../.."
build="$(realpath "$1")"
demo="$(mktemp -d /tmp/vectrail-drive-XXXXXX)"
source tests/ui_win32/window_driver.sh

printf '0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n0\n20\n0\n11\n50\n21\n0\n0\nENDSEC\n0\nEOF\n' \
  >"$demo/site-plan.dxf"
world='0,0 500000.020,5500000\r\n50,0 500000,5500100\r\n'
printf "$world" >"$demo/site-plan.wld"

dialog_id() { xdotool search --onlyvisible --name '^Control points$' 2>/dev/null | head -1; }
dialog_up() { [ -n "$(dialog_id)" ]; }
dialog_gone() { ! dialog_up && [ "$(probe Button4)" = enabled ]; }
open_dialog() {
  # The entry before "Other (EPSG code)…", the last.
  open_list ComboBox1
  xdotool key End Up Return
  wait_for "the control-points dialog" dialog_up
}

start_window "$(windows_path "$demo/site-plan.dxf")"
open_list ComboBox1
xdotool key Home Down Down Return
wait_for "UTM zone 32 chosen" has_text ComboBox1 "UTM zone 32"

open_dialog
xdotool key Escape
wait_for "the dialog to close on Abbrechen" dialog_gone
wait_for "UTM zone 32 kept" has_text ComboBox1 "UTM zone 32"

open_dialog
for row in "K3 50 50 499900 5500100" "K4 0 50 499900 5500000"; do
  # Add row (Alt+A) puts the caret into the new row's name.
  xdotool key alt+a
  sleep 0.5
  first=true
  for field in $row; do
    $first || xdotool key Tab
    first=false
    xdotool type --delay 20 "$field"
  done
done
xdotool key Return
wait_for "the dialog to close on OK" dialog_gone
wait_for "the points chosen" has_text ComboBox1 "Local: 4 points, UTM32"

# The first click after the dialog may only bring the window forward.
click Button3
sleep 2
final_status || click Button3
wait_for "final status" final_status
expected="Ready. 0/0/1 POLYLINEs/LWPOLYLINEs/LINEs converted. (placed by 4 control points: RMS \
0.007 m, worst 0.010 m at line 1; site-plan.wld was not used: control points were given by hand)"
[ "$(probe Panel1)" = "$expected" ] || fail "status: $(probe Panel1)"
[ -s "$demo/site-plan.gpx" ] || fail "no site-plan.gpx"
[ "$(cat "$demo/site-plan.wld")" = "$(printf "$world")" ] || fail "the world file was changed"
exit_window
echo "PASS the control-points dialog under Wine"
