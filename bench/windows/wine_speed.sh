#!/usr/bin/env bash
# vectrail-cli.exe under Wine against the Linux build, on the generated
# drawing of compare.sh (strip 3, 300,010 vertices by default).
#
#   bench/windows/wine_speed.sh [--runs N] [--size VERTICES] [--work DIR] [--keep]
#
# Builds the Linux vectrail-cli and the drawing generator (Release, in
# build/compare, as compare.sh does) and the Windows program
# (scripts/build-windows.sh), writes the drawing and a drawing of one LINE,
# checks that both programs write the same bytes, then times, N runs each
# (default 7), interleaved: Linux GPX and OSM, Wine GPX and OSM, and Wine on
# the one-LINE drawing. Wine's own start (its server is kept running, so
# that only the process's start is left) is the one-LINE run's median, taken
# off Wine's medians; the ratio is Wine's rest over Linux, for wall time (the
# clock around each run) and for CPU time (GNU time's user plus system).
# Every run writes where no file is.
set -euo pipefail

runs=7
size=300000
work=""
keep=0
while (($#)); do
  case "$1" in
    --runs) runs="$2"; shift 2 ;;
    --size) size="$2"; shift 2 ;;
    --work) work="$2"; shift 2 ;;
    --keep) keep=1; shift ;;
    -h|--help) sed -n '2,/^set -euo/p' "$0" | sed '$d;s/^# \{0,1\}//'; exit 0 ;;
    *) echo "unknown argument: $1" >&2; exit 2 ;;
  esac
done

root="$(cd "$(dirname "$0")/../.." && pwd)"
for tool in wine wineserver cmake cmp /usr/bin/time; do
  command -v "$tool" > /dev/null || { echo "missing: $tool" >&2; exit 1; }
done
if [[ -z "$work" ]]; then work="$(mktemp -d /tmp/vectrail-wine.XXXXXX)"; fi
mkdir -p "$work"
export WINEPREFIX="$root/build/windows/wine" WINEDEBUG=-all
unset DISPLAY WAYLAND_DISPLAY
cleanup() {
  wineserver -k 2> /dev/null || true
  if ((keep == 0)); then rm -rf "$work"; fi
}
trap cleanup EXIT

echo "== building $(git -C "$root" rev-parse --short HEAD)"
mkdir -p "$root/build"
launcher=()
command -v ccache > /dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$root" -B "$root/build/compare" -DCMAKE_BUILD_TYPE=Release \
  -DVECTRAIL_BUILD_TESTS=OFF "${launcher[@]}" > "$work/linux-build.log" 2>&1
cmake --build "$root/build/compare" -j2 --target vectrail-cli make_benchmark_drawing \
  >> "$work/linux-build.log" 2>&1 || { tail -30 "$work/linux-build.log" >&2; exit 1; }
bash "$root/scripts/build-windows.sh" > "$work/windows-build.log" 2>&1 ||
  { tail -30 "$work/windows-build.log" >&2; exit 1; }
linux="$root/build/compare/src/cli/vectrail-cli"
windows="$root/build/windows/src/cli/vectrail-cli.exe"

"$root/build/compare/bench/dxf/make_benchmark_drawing" "$work/drawing.dxf" "$size" \
  > "$work/drawing.txt"
echo "drawing.dxf: $(tr '\n' ' ' < "$work/drawing.txt")"
printf '0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n3500000\n20\n5500000\n11\n3500100\n21\n5500100\n0\nENDSEC\n0\nEOF\n' \
  > "$work/tiny.dxf"

if [[ ! -d "$WINEPREFIX" ]]; then wineboot --init > /dev/null 2>&1; fi
# One server for all runs: its start is no part of a conversion. (Exits
# with 2 where one already runs.)
wineserver -p || true

echo "== the same bytes from both programs"
mkdir -p "$work/linux" "$work/wine"
for format in gpx osm; do
  "$linux" -f "$format" -o "$work/linux" "$work/drawing.dxf" > /dev/null
  wine "$windows" -f "$format" -o "$work/wine" "$work/drawing.dxf" > /dev/null
  cmp "$work/linux/drawing.$format" "$work/wine/drawing.$format"
  echo "drawing.$format: equal"
done

seconds() {  # record file, command...: appends the run's wall and CPU seconds
  local record="$1" start end; shift
  start="$(date +%s%N)"
  /usr/bin/time -f "%U %S" -o "$record.cpu" "$@" > /dev/null 2>&1
  end="$(date +%s%N)"
  awk -v n=$((end - start)) -v cpu="$(cat "$record.cpu")" \
    'BEGIN { split(cpu, c, " "); printf "%.4f %.2f\n", n / 1e9, c[1] + c[2] }' >> "$record"
}
median() {  # times file, column (1 wall, 2 CPU)
  awk -v c="$2" '{print $c}' "$1" | sort -g | awk '{v[NR] = $1} END {
    if (NR % 2) print v[(NR + 1) / 2]; else printf "%.4f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

echo "== timing: $runs runs each, interleaved"
rm -f "$work"/*.times
for ((run = 1; run <= runs; ++run)); do
  for format in gpx osm; do
    rm -f "$work/linux/drawing.$format" "$work/wine/drawing.$format"
    seconds "$work/linux-$format.times" "$linux" -f "$format" -o "$work/linux" "$work/drawing.dxf"
    seconds "$work/wine-$format.times" wine "$windows" -f "$format" -o "$work/wine" \
      "$work/drawing.dxf"
  done
  rm -f "$work/wine/tiny.gpx"
  seconds "$work/wine-start.times" wine "$windows" -f gpx -o "$work/wine" "$work/tiny.dxf"
done

# The machine is shared: wall time swings with the others' load, CPU time
# (user and system, of the process; Wine's server not counted) less so.
for column in 1 2; do
  label="wall"; ((column == 2)) && label="CPU"
  start="$(median "$work/wine-start.times" "$column")"
  printf '\n%s seconds, Wine start (one LINE): %s s\n' "$label" "$start"
  printf '%-8s %10s %10s %12s %8s\n' format Linux Wine Wine-start ratio
  for format in gpx osm; do
    l="$(median "$work/linux-$format.times" "$column")"
    w="$(median "$work/wine-$format.times" "$column")"
    awk -v f="$format" -v l="$l" -v w="$w" -v s="$start" \
      'BEGIN { printf "%-8s %10.3f %10.3f %12.3f %7.2fx\n", f, l, w, w - s, (w - s) / l }'
  done
done
