#!/usr/bin/env bash
# Drives vectrail.exe under Wine on an X server of its own (Xvfb) as a user
# would: chooses a committed drawing in Windows' open dialog (Button1, the
# path typed, Enter), the output folder in the folder chooser if the form
# asks for one (Button2), clicks Convert, and reads the status panel with
# read_status.exe. The status must be the one the Linux command line prints
# for the same drawing, and the GPX byte for byte the Linux one, and so the
# KML after KML is chosen; the controls lie where src/ui/form1.ui places
# them, and Tab takes them in the Qt window's order. Then, with
# a drawing named on the command line: its folder as output, the window's
# size, the Help box's text, the group-code box (its text and buttons;
# Abbrechen cancels, OK goes on), the BETA2007 grid refused without PROJ,
# the OSM options shown and hidden, the OSM ways on for OSM only, Heights
# off for OSM, the four formats one choice across two boxes, the datum shift
# off for UTM, an EPSG code typed into its dialog, and the system and a
# line-work box and the OSM ways' mark remembered at the next start, where a drawing dropped from
# a file manager (XDND, tests/ui_win32/xdnd_drop.cpp) is taken, and two
# files or a text file are not; last, moved to a monitor of 144 dpi
# (WM_DPICHANGED), it lays its controls out for it. Wine has no PROJ: the
# window starts with a note that says so.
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
c++ -std=c++20 -O1 tests/ui_win32/xdnd_drop.cpp -o "$demo/xdnd_drop" -lX11 ||
  fail "xdnd_drop does not build"

# Drops the files, as a Linux file manager does, on the window over Edit1.
drop_files() {
  local window path uris=()
  window="$(xdotool search --onlyvisible --name "^vectrail Version " | head -1)"
  for path in "$@"; do uris+=("file://$path"); done
  # shellcheck disable=SC2046
  "$demo/xdnd_drop" "$window" $(probe --centre Edit1) "${uris[@]}" ||
    fail "the window did not take the drop of $*"
}

# form1.ui's geometry of a widget in its parent, "X Y W H".
qt_geometry() {
  local rect="//widget[@name='$1']/property[@name='geometry']/rect"
  xmllint --xpath "concat($rect/x, ' ', $rect/y, ' ', $rect/width, ' ', $rect/height)" \
    src/ui/form1.ui
}

# form1.ui's rectangle of a control in the window: a group box's children
# are placed in their box.
qt_place() {
  local name="$1" x y w h parent px=0 py=0
  read -r x y w h <<<"$(qt_geometry "$name")"
  parent="$(xmllint --xpath "string(//widget[@name='$name']/parent::widget/@name)" src/ui/form1.ui)"
  [ "$parent" = Form1 ] || read -r px py _ <<<"$(qt_geometry "$parent")"
  echo "$((x + px)) $((y + py)) $w $h"
}

# Each control where form1.ui places it. form1.rc holds dialog units, a
# pixel's 2/3 across and 8/13 down, rounded: at Windows' base units of
# 6 x 13 pixels (Tahoma 8 pt, which the driver installs) each edge and
# size comes back within 1 pixel. Label1 and Label2 grow to their larger
# text as the Qt window's do: their place only. Panel1 grows down to show
# a status of more lines (the note that PROJ is missing): never less.
check_places() {
  local name x y w h qx qy qw qh count=0 wrong=""
  while read -r name x y w h; do
    read -r qx qy qw qh <<<"$(qt_place "$name")"
    case "$name" in
      Label1 | Label2) qw=$w qh=$h ;;
      Panel1) [ "$h" -lt "$qh" ] || qh=$h ;;
    esac
    local d
    for d in $((x - qx)) $((y - qy)) $((w - qw)) $((h - qh)); do
      if [ "${d#-}" -gt 1 ]; then
        wrong+="
  $name: $x $y $w $h, form1.ui: $qx $qy $qw $qh"
        break
      fi
    done
    count=$((count + 1))
  done <<<"$(probe --places)"
  [ -z "$wrong" ] || fail "controls out of place:$wrong"
  [ "$count" -eq "$(xmllint --xpath "count(//widget) - 1" src/ui/form1.ui)" ] ||
    fail "the probe placed $count controls, form1.ui has $(xmllint --xpath "count(//widget) - 1" src/ui/form1.ui)"
}

# The drawing, and beside it the Linux command line's own copy.
mkdir -p "$demo/survey" "$demo/gps" "$demo/linux"
cp tests/data/dxf/r12_polylines.dxf "$demo/survey/site-plan.dxf"
cp tests/data/dxf/r12_polylines.dxf "$demo/linux/site-plan.dxf"
linux_line="$("$cli" "$demo/linux/site-plan.dxf")" || fail "the Linux command line failed"
expected_status="${linux_line#"$demo/linux/site-plan.dxf: "}"

start_window
# Wine has no PROJ: the window says so, once, at start.
[[ "$(probe Panel1)" == "PROJ was not found (proj_9_*.dll): the BETA2007 grid and EPSG codes of other systems cannot be used; "* ]] ||
  fail "no note that PROJ is missing at start: $(probe Panel1)"
check_places
# The Qt window's tab order, as tests/ui/form1_test.cpp expects it.
qt_tab_order="Edit1 Button1 Edit2 Button2 Button3 Button4 Button5 RadioButton1 RadioButton2 \
RadioButton3 RadioButton4 CheckBox1 CheckBox2 ComboBox1 ComboBox2 CheckBox3 CheckBox4 CheckBox5 \
CheckBox6 CheckBox7 CheckBox8"
[ "$(probe --tab-order)" = "$qt_tab_order" ] ||
  fail "the tab order is: $(probe --tab-order)"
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

# KML, from the second box, into the same folder.
"$cli" -f kml "$demo/linux/site-plan.dxf" >/dev/null || fail "the Linux command line wrote no KML"
click RadioButton3
click Button3
wait_for "the KML written" test -f "${gpx%.gpx}.kml"
wait_for "final status after KML" final_status
[ "$(probe Panel1)" = "$expected_status" ] || fail "the status after KML: $(probe Panel1)"
cmp "${gpx%.gpx}.kml" "$demo/linux/site-plan.kml" ||
  fail "the window's KML differs from the Linux command line's"

exit_window
converted="$status"

# A drawing named on the command line, relative to the folder the window
# starts in, whose line 5 is a malformed group code.
mkdir -p "$demo/bad"
printf '0\nSECTION\n2\nENTITIES\nseven\n0\nLINE\n8\nRoads\n10\n3500000\n20\n5500000\n11\n3450000\n21\n5500000\n0\nENDSEC\n0\nEOF\n' \
  >"$demo/bad/plan.dxf"
cd "$demo/bad"
start_window plan.dxf
cd - >/dev/null
[ "$(probe Edit1)" = "$(windows_path "$demo/bad/plan.dxf")" ] ||
  fail "the command line's drawing is not in Edit1: $(probe Edit1)"
[ "$(probe Edit2)" = "$(windows_path "$demo/bad")" ] ||
  fail "the drawing's folder is not in Edit2: $(probe Edit2)"
[ "$(probe Button3)" = enabled ] || fail "Convert is disabled with a drawing on the command line"
# 737 x 349 pixels, as on Windows with its Tahoma at 96 dpi (form1.rc).
[ "$(probe --size)" = "737 349" ] || fail "the window's client area is $(probe --size)"

# Help: the whole text, from its first line to its last.
click Button4
wait_for "help box" probe --box Informationen >/dev/null
help="$(probe --box Informationen)"
[[ "$help" == "Program vectrail Version "* ]] || fail "the help starts with: ${help%%$'\n'*}"
[[ "$help" == *"so that lines that meet are connected in JOSM." ]] ||
  fail "the help ends with: ${help##*$'\n'}"
answer_box Informationen OK

# The group-code question: Abbrechen cancels, OK goes on.
for answer in Cancel OK; do
  click Button3
  wait_for "group-code box" probe --box Fehler >/dev/null
  [ "$(probe --box Fehler)" = "Fehler in Zeile 5: Gruppennummer ist keine positive ganze Zahl." ] ||
    fail "the group-code box says: $(probe --box Fehler)"
  [ "$(probe --box Fehler OK)/$(probe --box Fehler Cancel)" = OK/Abbrechen ] ||
    fail "the group-code box's buttons: $(probe --box Fehler OK)/$(probe --box Fehler Cancel)"
  answer_box Fehler "$answer"
  wait_for "status after $answer" final_status
  case "$answer" in
    Cancel) expected="Conversion cancelled at line 5; nothing was written." ;;
    OK) expected="Ready. 0/0/1 POLYLINEs/LWPOLYLINEs/LINEs converted." ;;
  esac
  [ "$(probe Panel1)" = "$expected" ] || fail "after $answer the status is: $(probe Panel1)"
  if [ "$answer" = OK ]; then
    [ -f "$demo/bad/plan.gpx" ] || fail "OK wrote no GPX"
  else
    [ ! -e "$demo/bad/plan.gpx" ] || fail "Abbrechen wrote a GPX"
  fi
done

# Without PROJ the BETA2007 grid is marked and refused with the reason.
open_list ComboBox2
xdotool key End Return
wait_for "the BETA2007 refusal" probe --box Fehler >/dev/null
[[ "$(probe --box Fehler)" == "The datum shift BETA2007 needs PROJ, which was not found (proj_9_*.dll); "* ]] ||
  fail "choosing BETA2007 without PROJ says: $(probe --box Fehler)"
answer_box Fehler OK
[ "$(probe ComboBox2)" = "Seven parameters" ] || fail "the datum shift after the refusal: $(probe ComboBox2)"

# GPX hides the OSM options, OSM shows them and turns Heights off; a UTM
# system offers no datum shift. An EPSG code of the program's own, typed
# into the dialog of "Other (EPSG code)…" (the list's last entry), needs no
# PROJ and becomes an entry. The system and a line-work box are there at
# the next start.
[ "$(probe GroupBox6)/$(probe CheckBox8)" = "disabled/disabled unchecked" ] ||
  fail "the OSM ways with GPX: $(probe GroupBox6)/$(probe CheckBox8)"
click RadioButton2
[ "$(probe GroupBox2)" = enabled ] || fail "OSM does not show the OSM options"
[ "$(probe CheckBox6)" = "disabled unchecked" ] || fail "Heights with OSM: $(probe CheckBox6)"
[ "$(probe GroupBox6)/$(probe CheckBox8)" = "enabled/enabled unchecked" ] ||
  fail "the OSM ways with OSM: $(probe GroupBox6)/$(probe CheckBox8)"
click CheckBox8
click RadioButton4
formats="$(probe RadioButton1)/$(probe RadioButton2)/$(probe RadioButton3)/$(probe RadioButton4)"
[ "$formats" = "enabled unchecked/enabled unchecked/enabled unchecked/enabled checked" ] ||
  fail "GeoJSON chosen after OSM, the formats: $formats"
[ "$(probe GroupBox2)" = hidden ] || fail "GeoJSON shows the OSM options"
[ "$(probe CheckBox6)" = "enabled unchecked" ] || fail "Heights with GeoJSON: $(probe CheckBox6)"
[ "$(probe CheckBox8)" = "disabled checked" ] || fail "the OSM ways with GeoJSON: $(probe CheckBox8)"
click RadioButton1
[ "$(probe RadioButton4)" = "enabled unchecked" ] || fail "GPX leaves GeoJSON chosen"
[ "$(probe GroupBox2)" = hidden ] || fail "GPX shows the OSM options"
[ "$(probe CheckBox6)" = "enabled unchecked" ] || fail "Heights with GPX: $(probe CheckBox6)"
click CheckBox3
open_list ComboBox1
xdotool key Home Down Down Return
wait_for "UTM zone 32 chosen" has_text ComboBox1 "UTM zone 32"
[ "$(probe --state ComboBox2)" = disabled ] || fail "UTM zone 32 offers a datum shift: $(probe --state ComboBox2)"
open_list ComboBox1
xdotool key End Return
type_into "EPSG code" " epsg:25832"
wait_for "EPSG:25832 chosen" has_text ComboBox1 "EPSG:25832"
exit_window
start_window
[ "$(probe CheckBox3)" = "enabled checked" ] || fail "CheckBox3 not remembered"
[ "$(probe CheckBox8)" = "disabled checked" ] || fail "CheckBox8 not remembered: $(probe CheckBox8)"
[ "$(probe ComboBox1)" = "EPSG:25832" ] || fail "the system not remembered: $(probe ComboBox1)"
[ "$(probe --state ComboBox2)" = disabled ] || fail "EPSG:25832 offers a datum shift at start"

# A drawing dropped on the window is the input, its folder the output.
[ "$(probe Button3)" = disabled ] || fail "Convert is enabled with no drawing"
dropped="$PWD/tests/data/dxf/r12_polylines.dxf"
drop_files "$dropped"
wait_for "the dropped drawing in Edit1" has_text Edit1 "$(windows_path "$dropped")"
[ "$(probe Edit2)" = "$(windows_path "${dropped%/*}")" ] ||
  fail "the dropped drawing's folder is not in Edit2: $(probe Edit2)"
[ "$(probe Button3)" = enabled ] || fail "Convert is disabled with a dropped drawing"
# Two drawings, or a text file: nothing changes. The window handles the
# drops before the click that follows them.
printf 'no drawing\n' >"$demo/survey/notes.txt"
drop_files "$demo/survey/site-plan.dxf" "$demo/linux/site-plan.dxf"
drop_files "$demo/survey/notes.txt"
click RadioButton2
wait_for "OSM after the drops" has_text GroupBox2 enabled
[ "$(probe Edit1)/$(probe Edit2)" = "$(windows_path "$dropped")/$(windows_path "${dropped%/*}")" ] ||
  fail "a drop of two files or a text file changed the choice: $(probe Edit1), $(probe Edit2)"

# Told that its monitor is now at 144 dpi (150 %), as Windows tells it when
# it is moved there, the window lays its controls out for it: each edge at
# 1.5 times its place at 96 dpi, within a pixel; the labels grow to their
# larger text, a choice box's height and the status panel's follow their
# font. The window grows in proportion.
before="$(probe --places)"
probe --dpi-changed 144 || fail "the window took no WM_DPICHANGED"
wrong="$(paste -d ' ' <(echo "$before") <(probe --places) | awk '
  function near(a, b) { return a - b <= 1 && b - a <= 1 }
  function scaled(v) { return int(v * 3 / 2 + 0.5) }
  {
    ok = near($7, scaled($2)) && near($8, scaled($3))
    if ($1 !~ /^Label[12]$/) ok = ok && near($9, scaled($2 + $4) - scaled($2))
    if ($1 !~ /^(ComboBox|Panel)/) ok = ok && near($10, scaled($3 + $5) - scaled($3))
    if (!ok) print "  " $0
  }')"
[ -z "$wrong" ] || fail "controls out of place at 144 dpi (name, 96 dpi, 144 dpi):
$wrong"
read -r width height <<<"$(probe --size)"
[ "$width" -ge 1105 ] && [ "$height" -ge 523 ] ||
  fail "the window at 144 dpi is $width x $height"
exit_window
echo "PASS drive_window: $converted"
