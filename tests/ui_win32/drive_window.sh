#!/usr/bin/env bash
# Drives vectrail.exe under Wine on an X server of its own (Xvfb) as a user
# would: chooses a committed drawing in Windows' open dialog (Button1, the
# path typed, Enter), the output folder in the folder chooser if the form
# asks for one (Button2), clicks Convert, and reads the status panel with
# read_status.exe. The status must be the one the Linux command line prints
# for the same drawing, and the GPX byte for byte the Linux one.
#   tests/ui_win32/drive_window.sh WINDOWS_BUILD LINUX_VECTRAIL_CLI
# WINDOWS_BUILD holds vectrail.exe and read_status.exe (a build with the
# tests) and the Wine prefix wine/. Exits non-zero on any difference, and
# after at most 5 minutes in all.
set -euo pipefail
if [ "${VECTRAIL_DRIVE_TIMER:-}" != on ]; then
  VECTRAIL_DRIVE_TIMER=on exec timeout --kill-after=10 300 "$0" "$@"
fi
[ $# -eq 2 ] || { echo "usage: $0 WINDOWS_BUILD LINUX_VECTRAIL_CLI" >&2; exit 2; }
cd "$(dirname "$0")/../.."
build="$(realpath "$1")"
cli="$(realpath "$2")"
demo="$(mktemp -d /tmp/vectrail-drive-XXXXXX)"
source tests/ui_win32/window_driver.sh

# The drawing, and beside it the Linux command line's own copy.
mkdir -p "$demo/survey" "$demo/gps" "$demo/linux"
cp tests/data/dxf/r12_polylines.dxf "$demo/survey/site-plan.dxf"
cp tests/data/dxf/r12_polylines.dxf "$demo/linux/site-plan.dxf"
linux_line="$("$cli" "$demo/linux/site-plan.dxf")" || fail "the Linux command line failed"
expected_status="${linux_line#"$demo/linux/site-plan.dxf: "}"

start_window
click Button1
drawing="$(windows_path "$demo/survey/site-plan.dxf")"
type_into Open "$drawing"
wait_for "drawing in Edit1" has_text Edit1 "$drawing"
[ "$(probe Button3)" = enabled ] || choose_output_dir "$demo/gps"
[ "$(probe Button3)" = enabled ] || fail "Convert stays disabled with a drawing and a folder"
output_dir="$(probe Edit2)"

click Button3
wait_for "final status" final_status
status="$(probe Panel1)"
[ "$status" = "$expected_status" ] ||
  fail "the window's status differs from the Linux command line's:
  window: $status
  Linux:  $expected_status"

case "$output_dir" in
  "$(windows_path "$demo/gps")") gpx="$demo/gps/site-plan.gpx" ;;
  "$(windows_path "$demo/survey")") gpx="$demo/survey/site-plan.gpx" ;;
  *) fail "unexpected output folder $output_dir" ;;
esac
[ -f "$gpx" ] || fail "no GPX written ($gpx)"
cmp "$gpx" "$demo/linux/site-plan.gpx" || fail "the window's GPX differs from the Linux command line's"

step="the window to close on Exit"
click Button5
wait "$app" || fail "vectrail.exe exited with $? on Exit"
app=
echo "PASS drive_window: $status"
