#!/usr/bin/env bash
# A system placed by PROJ against PROJ's own cs2cs, per vertex.
#
#   bench/compare/proj_speed.sh [--runs N] [--size VERTICES] [--work DIR]
#
# Builds vectrail-cli and the drawing generator of this tree (Release, in
# build/compare), writes the benchmark drawing (strip 3, as compare.sh) and
# moves it into the British National Grid (3,000,000 off every easting,
# 5,400,000 off every northing: 456 000 / 167 000, southern England), then
# times N times each, interleaved, under GNU time:
#  - vectrail-cli -s EPSG:27700 on the moved drawing (GPX), PROJ's
#    operation per vertex on the formatting threads;
#  - vectrail-cli -s GK on the drawing as written, the program's own
#    mathematics, for scale;
#  - cs2cs EPSG:27700 EPSG:4326 over a text file of the same vertices
#    (easting northing, one a line), writing nine decimals to /dev/null.
# Prints the median wall and CPU (user + system) time of each and both per
# vertex (per point for cs2cs, which also gets the TEXT entities'
# insertion points, 1 % more). Uses Debian's tools only (proj-bin for cs2cs).
set -euo pipefail

runs=5
size=1000000
work=""
while (($#)); do
  case "$1" in
    --runs) runs="$2"; shift 2 ;;
    --size) size="$2"; shift 2 ;;
    --work) work="$2"; shift 2 ;;
    -h|--help) sed -n '2,/^set -euo/p' "$0" | sed '$d;s/^# \{0,1\}//'; exit 0 ;;
    *) echo "unknown argument: $1" >&2; exit 2 ;;
  esac
done

root="$(cd "$(dirname "$0")/../.." && pwd)"
for tool in cs2cs /usr/bin/time cmake awk; do
  command -v "$tool" > /dev/null || { echo "missing: $tool" >&2; exit 1; }
done
if [[ -z "$work" ]]; then work="$(mktemp -d /tmp/vectrail-proj-speed.XXXXXX)"; fi
mkdir -p "$work/out"
trap 'rm -rf "$work"' EXIT

# Only the two programs, as compare.sh builds them; -j2: the machine is shared.
cmake -S "$root" -B "$root/build/compare" -DCMAKE_BUILD_TYPE=Release \
  -DVECTRAIL_BUILD_TESTS=OFF > /dev/null
cmake --build "$root/build/compare" -j2 --target vectrail-cli make_benchmark_drawing > /dev/null
cli="$root/build/compare/src/cli/vectrail-cli"
"$root/build/compare/bench/dxf/make_benchmark_drawing" "$work/gk.dxf" "$size" > "$work/drawing.txt"
vertices="$(sed -n 's/^vertices=//p' "$work/drawing.txt")"

# Group codes on odd lines, values on even ones (CR LF); only coordinates of
# the grid are moved, the zeros of POLYLINE headers stay.
awk 'BEGIN { RS = "\r\n"; ORS = "\r\n" }
     NR % 2 == 1 { code = $0; gsub(/ /, "", code); print; next }
     (code == "10" || code == "11") && $0 > 1000000 { printf "%.3f\r\n", $0 - 3000000; next }
     (code == "20" || code == "21") && $0 > 1000000 { printf "%.3f\r\n", $0 - 5400000; next }
     { print }' "$work/gk.dxf" > "$work/bng.dxf"
awk 'BEGIN { RS = "\r\n" }
     NR % 2 == 1 { code = $0; gsub(/ /, "", code); next }
     code == "10" || code == "11" { x = $0 }
     (code == "20" || code == "21") && x != 0 { print x, $0 }' "$work/bng.dxf" > "$work/points.txt"
# A few more for cs2cs: the TEXT entities' insertion points.
points="$(wc -l < "$work/points.txt")"
echo "drawing: $vertices vertices; cs2cs: $points points"

# Appends "wall cpu" of one run of the command to the file $1.
timed() {
  local into="$1"
  shift
  /usr/bin/time -f "%e %U %S" -o "$work/time" "$@" > /dev/null
  awk '{ printf "%s %.2f\n", $1, $2 + $3 }' "$work/time" >> "$into"
}
for ((run = 1; run <= runs; ++run)); do
  rm -f "$work/out/"*
  timed "$work/proj.times" "$cli" -s EPSG:27700 -o "$work/out" "$work/bng.dxf"
  rm -f "$work/out/"*
  timed "$work/gk.times" "$cli" -s GK -o "$work/out" "$work/gk.dxf"
  timed "$work/cs2cs.times" sh -c "cs2cs -f %.9f EPSG:27700 EPSG:4326 '$work/points.txt' > /dev/null"
done

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
printf '%-28s %10s %10s %14s %14s\n' run wall cpu "wall/vertex" "cpu/vertex"
for name in proj gk cs2cs; do
  wall="$(cut -d' ' -f1 "$work/$name.times" | median)"
  cpu="$(cut -d' ' -f2 "$work/$name.times" | median)"
  count="$vertices"
  case "$name" in
    proj) label="vectrail -s EPSG:27700" ;;
    gk) label="vectrail -s GK" ;;
    cs2cs) label="cs2cs EPSG:27700 EPSG:4326"; count="$points" ;;
  esac
  awk -v l="$label" -v w="$wall" -v c="$cpu" -v n="$count" \
    'BEGIN { printf "%-28s %9.2fs %9.2fs %12.2fµs %12.2fµs\n", l, w, c, w / n * 1e6, c / n * 1e6 }'
done
