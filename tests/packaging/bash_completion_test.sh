#!/usr/bin/env bash
# Completes command lines of vectrail-cli with the completion file given, as
# bash does on Tab, and checks what it offers.
#   tests/packaging/bash_completion_test.sh COMPLETION_FILE
# Needs Debian's bash-completion.
set -uo pipefail
completion="$(realpath "$1")"
source /usr/share/bash-completion/bash_completion
source "$completion"
dir="$(mktemp -d /tmp/vectrail-completion-XXXXXX)"
trap 'rm -rf "$dir"' EXIT
cd "$dir"
mkdir survey
touch plan.dxf PLAN2.DXF plan.gpx notes.txt

failed=0
# Completes LINE, the cursor at its end, and prints the offers sorted on
# one line. COMP_WORDS is cut as bash cuts it: at blanks, and at "=" and
# ":" (COMP_WORDBREAKS), which stand as words of their own.
complete_line() {
  local line="$1"
  COMP_LINE="$line"
  COMP_POINT=${#line}
  COMP_WORDS=()
  local rest="$line" word=""
  while [ -n "$rest" ]; do
    local c="${rest:0:1}"
    rest="${rest:1}"
    case "$c" in
      " ") [ -n "$word" ] && COMP_WORDS+=("$word"); word="" ;;
      "=" | ":") [ -n "$word" ] && COMP_WORDS+=("$word"); COMP_WORDS+=("$c"); word="" ;;
      *) word+="$c" ;;
    esac
  done
  COMP_WORDS+=("$word")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _vectrail_cli vectrail-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ' | sed 's/ $//'
}

# Each row: the command line | the offers, sorted, blank-separated.
cases=(
  "vectrail-cli --sy|--system"
  "vectrail-cli --t|--texts --tolerance"
  "vectrail-cli -f |geojson gpx kml osm"
  "vectrail-cli --format=k|kml"
  "vectrail-cli -s UTM3|UTM3 UTM30 UTM31 UTM32 UTM33 UTM34 UTM35 UTM36 UTM37 UTM38 UTM39"
  "vectrail-cli -s EPSG:3146|31466 31467 31468 31469"
  "vectrail-cli --system=CH|CH1903"
  "vectrail-cli -d |BETA2007 helmert"
  "vectrail-cli -o |survey"
  "vectrail-cli --tolerance |"
  "vectrail-cli |PLAN2.DXF plan.dxf survey"
  "vectrail-cli -f osm p|plan.dxf"
)
for row in "${cases[@]}"; do
  line="${row%%|*}"
  expected="${row#*|}"
  got="$(complete_line "$line")"
  if [ "$got" != "$expected" ]; then
    echo "FAIL completion of \"$line\": \"$got\", not \"$expected\"" >&2
    failed=1
  fi
done
[ "$failed" = 0 ] && echo "PASS bash completion of vectrail-cli"
exit "$failed"
