#!/usr/bin/env bash
# vectrail-cli against GDAL's ogr2ogr on two generated drawings.
#
#   bench/compare/compare.sh [--runs N] [--baseline COMMIT] [--sizes "300000 3000000"]
#                            [--work DIR] [--keep]
#
# Builds vectrail-cli and the drawing generator of this tree (Release, in
# build/compare), writes the drawings (strip 3, the same bytes every time),
# then:
#  - converts each drawing once in every variant (GPX and OSM, with and
#    without -i and -n) and prints the SHA-256 of each output; with
#    --baseline it builds COMMIT in a temporary worktree, converts the same
#    drawings with it and says for each output whether the bytes are equal;
#  - checks that ogr2ogr's track points and vectrail's lie within 2 mm of
#    each other, so that both did the same work;
#  - converts each drawing placed by two control points that map it onto
#    itself, and checks that the GPX file is the same;
#  - times vectrail (GPX, GPX placed by control points, OSM, OSM with
#    --join, KML, GeoJSON) and ogr2ogr (GPX, KML, GeoJSON;
#    GDAL writes no OSM) N times each (default 5), interleaved, under GNU
#    time, each writing where no file is, and prints the median wall time,
#    the median peak resident set and the ratio ogr2ogr / vectrail, the
#    format's own for KML and GeoJSON, GPX's for GPX and OSM.
#
# ogr2ogr gets the same seven Helmert parameters as a PROJ string on Bessel
# 1841 (position-vector convention, like vectrail's). It reads the drawing's
# TEXT entities too (one for every 95 vertices) and drops them by its SQL
# filter; it writes 15 to 17 significant digits where vectrail writes nine
# decimals. Exits non-zero when a build, a conversion, the agreement or a
# checksum comparison fails. Uses Debian's tools only.
set -euo pipefail

runs=5
baseline=""
sizes="300000 3000000"
work=""
keep=0
while (($#)); do
  case "$1" in
    --runs) runs="$2"; shift 2 ;;
    --baseline) baseline="$2"; shift 2 ;;
    --sizes) sizes="$2"; shift 2 ;;
    --work) work="$2"; shift 2 ;;
    --keep) keep=1; shift ;;
    -h|--help) sed -n '2,/^set -euo/p' "$0" | sed '$d;s/^# \{0,1\}//'; exit 0 ;;
    *) echo "unknown argument: $1" >&2; exit 2 ;;
  esac
done

root="$(cd "$(dirname "$0")/../.." && pwd)"
here="$root/bench/compare"
for tool in ogr2ogr /usr/bin/time sha256sum git cmake /usr/bin/python3; do
  command -v "$tool" > /dev/null || { echo "missing: $tool" >&2; exit 1; }
done

if [[ -z "$work" ]]; then work="$(mktemp -d /tmp/vectrail-compare.XXXXXX)"; fi
mkdir -p "$work"
baseline_tree=""
cleanup() {
  if [[ -n "$baseline_tree" ]]; then git -C "$root" worktree remove --force "$baseline_tree" || true; fi
  if ((keep == 0)); then rm -rf "$work"; fi
}
trap cleanup EXIT

# Only the two programs, without tests; -j2: the machine is shared.
build() {  # source tree, build directory, targets...
  local source="$1" dir="$2"; shift 2
  cmake -S "$source" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DVECTRAIL_BUILD_TESTS=OFF > "$dir.log" 2>&1 ||
    { cat "$dir.log" >&2; return 1; }
  cmake --build "$dir" -j2 --target "$@" >> "$dir.log" 2>&1 || { tail -30 "$dir.log" >&2; return 1; }
}

echo "== building $(git -C "$root" rev-parse --short HEAD)$(git -C "$root" diff --quiet HEAD || echo ' (with uncommitted changes)')"
mkdir -p "$root/build"
build "$root" "$root/build/compare" vectrail-cli make_benchmark_drawing
cli="$root/build/compare/src/cli/vectrail-cli"
generator="$root/build/compare/bench/dxf/make_benchmark_drawing"

drawings=()
for size in $sizes; do
  drawing="$work/drawing-$size.dxf"
  "$generator" "$drawing" "$size" > "$work/drawing-$size.txt"
  drawings+=("$drawing")
  echo "drawing-$size.dxf: $(tr '\n' ' ' < "$work/drawing-$size.txt")"
done

variants=("gpx" "gpx -i" "osm" "osm -n" "osm -i" "osm -i -n")
variant_label() { echo "$1" | tr -d ' ' | sed 's/-/+/g'; }

# Converts every drawing in every variant with one vectrail-cli; the outputs
# go to DIR/NAME.LABEL.FORMAT, LABEL such as gpx or osm+i+n.
convert_all() {  # cli, output directory
  local program="$1" out="$2" drawing variant format
  mkdir -p "$out"
  for drawing in "${drawings[@]}"; do
    for variant in "${variants[@]}"; do
      format="${variant%% *}"
      # shellcheck disable=SC2086
      "$program" -f $variant -o "$out" "$drawing" > /dev/null
      mv "$out/$(basename "${drawing%.dxf}").$format" \
         "$out/$(basename "${drawing%.dxf}").$(variant_label "$variant").$format"
    done
  done
}

echo "== checksums of vectrail's outputs"
convert_all "$cli" "$work/after"
(cd "$work/after" && sha256sum -- *) | tee "$work/after.sha256"

status=0
if [[ -n "$baseline" ]]; then
  echo "== baseline $baseline"
  baseline_tree="$work/baseline-tree"
  git -C "$root" worktree add --detach "$baseline_tree" "$baseline" > /dev/null
  build "$baseline_tree" "$work/baseline-build" vectrail-cli
  convert_all "$work/baseline-build/src/cli/vectrail-cli" "$work/before"
  (cd "$work/before" && sha256sum -- *) > "$work/before.sha256"
  if diff <(awk '{print $2, $1}' "$work/before.sha256") <(awk '{print $2, $1}' "$work/after.sha256") > "$work/checksums.diff"; then
    echo "all $(wc -l < "$work/after.sha256") outputs byte-identical to $baseline"
  else
    echo "OUTPUTS DIFFER from $baseline:"; cat "$work/checksums.diff"; status=1
  fi
fi

proj="+proj=tmerc +lat_0=0 +lon_0=9 +k=1 +x_0=3500000 +y_0=0 +ellps=bessel"
proj+=" +towgs84=582,105,414,1.04,0.35,-3.08,8.3 +units=m +no_defs"
ogr_options=(-f GPX -dim XY -nlt MULTILINESTRING -s_srs "$proj" -t_srs EPSG:4326
  -sql "SELECT Layer AS name FROM entities WHERE OGR_GEOMETRY <> 'POINT'")
# The same conversion into KML and GeoJSON.
ogr_kml_options=("${ogr_options[@]}")
ogr_kml_options[1]=KML
ogr_geojson_options=("${ogr_options[@]}")
ogr_geojson_options[1]=GeoJSON
ogr() {  # drawing, output
  rm -f "$2"
  ogr2ogr "${ogr_options[@]}" "$2" "$1"
}

# Two control points that map the drawing onto itself (the drawings lie in
# strip 3): placed by them, the GPX file is the same and as fast to write.
control=(-s GK --control 3456000,5566000=3456000,5566000 --control 3457000,5567000=3457000,5567000)
echo "== placed by control points"
for drawing in "${drawings[@]}"; do
  name="$(basename "${drawing%.dxf}")"
  mkdir -p "$work/control"
  "$cli" -f gpx "${control[@]}" -o "$work/control" "$drawing" > /dev/null
  if cmp -s "$work/control/$name.gpx" "$work/after/$name.gpx.gpx"; then
    echo "$name: the same bytes as without control points"
  else
    echo "$name: CONTROL POINTS CHANGED THE FILE"; status=1
  fi
  rm -f "$work/control/$name.gpx"
done

echo "== agreement of the track points with ogr2ogr's"
for drawing in "${drawings[@]}"; do
  name="$(basename "${drawing%.dxf}")"
  ogr "$drawing" "$work/$name.ogr.gpx"
  echo -n "$name: "
  /usr/bin/python3 "$here/compare_points.py" "$work/after/$name.gpx.gpx" "$work/$name.ogr.gpx" 0.002 || status=1
  rm -f "$work/$name.ogr.gpx"
done

echo "== timing: $runs runs each, interleaved"
# One line per run: wall seconds (GNU time's own has only two decimals),
# peak resident set in KiB.
timed() {  # record file, command...
  local record="$1" start end; shift
  start="$(date +%s%N)"
  /usr/bin/time -f "%M" -o "$record.one" "$@" > /dev/null 2>&1
  end="$(date +%s%N)"
  echo "$(awk -v n=$((end - start)) 'BEGIN { printf "%.3f", n / 1e9 }') $(cat "$record.one")" >> "$record"
}
for drawing in "${drawings[@]}"; do
  name="$(basename "${drawing%.dxf}")"
  rm -f "$work/$name".{gpx,gpxcontrol,osm,osmjoin,ogr,kml,ogrkml,geojson,ogrgeojson}.times
done
for ((run = 1; run <= runs; ++run)); do
  for drawing in "${drawings[@]}"; do
    name="$(basename "${drawing%.dxf}")"
    # Every program writes where no file is: ogr2ogr refuses to replace
    # one, and deleting the last run's output is no part of the work.
    rm -f "$work/$name.gpx"
    timed "$work/$name.gpx.times" "$cli" -f gpx -o "$work" "$drawing"
    rm -f "$work/$name.gpx"
    timed "$work/$name.gpxcontrol.times" "$cli" -f gpx "${control[@]}" -o "$work" "$drawing"
    rm -f "$work/$name.ogr.gpx"
    timed "$work/$name.ogr.times" ogr2ogr "${ogr_options[@]}" "$work/$name.ogr.gpx" "$drawing"
    rm -f "$work/$name.osm"
    timed "$work/$name.osm.times" "$cli" -f osm -o "$work" "$drawing"
    rm -f "$work/$name.osm"
    timed "$work/$name.osmjoin.times" "$cli" -f osm --join -o "$work" "$drawing"
    rm -f "$work/$name.kml"
    timed "$work/$name.kml.times" "$cli" -f kml -o "$work" "$drawing"
    rm -f "$work/$name.ogr.kml"
    timed "$work/$name.ogrkml.times" ogr2ogr "${ogr_kml_options[@]}" "$work/$name.ogr.kml" "$drawing"
    rm -f "$work/$name.geojson"
    timed "$work/$name.geojson.times" "$cli" -f geojson -o "$work" "$drawing"
    rm -f "$work/$name.ogr.geojson"
    timed "$work/$name.ogrgeojson.times" ogr2ogr "${ogr_geojson_options[@]}" \
      "$work/$name.ogr.geojson" "$drawing"
  done
done

median() {  # column of a times file
  awk -v c="$2" '{print $c}' "$1" | sort -g | awk '{v[NR] = $1} END {
    if (NR % 2) print v[(NR + 1) / 2]; else printf "%.4f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
printf '\n%-20s %-18s %8s %12s %10s\n' drawing program "wall (s)" "peak (MiB)" "ratio"
for drawing in "${drawings[@]}"; do
  name="$(basename "${drawing%.dxf}")"
  for program in gpx gpxcontrol osm osmjoin ogr kml ogrkml geojson ogrgeojson; do
    t="$(median "$work/$name.$program.times" 1)"
    m="$(median "$work/$name.$program.times" 2)"
    # Each format against ogr2ogr's of the same format; OSM against GPX's.
    case "$program" in
      ogr) label="ogr2ogr-gpx" ;;
      gpxcontrol) label="vectrail-gpx+ctl" ;;
      osmjoin) label="vectrail-osm+join" ;;
      ogr*) label="ogr2ogr-${program#ogr}" ;;
      *) label="vectrail-$program" ;;
    esac
    peer="ogr$program"; [[ $program == gpx* || $program == osm* ]] && peer="ogr"
    ogr_time="$(median "$work/$name.$peer.times" 1 2> /dev/null || true)"
    ratio="$(awk -v o="$ogr_time" -v t="$t" 'BEGIN { printf (t > 0 ? "%.1fx" : "-"), o / t }')"
    [[ $program == ogr* ]] && ratio=""
    printf '%-20s %-18s %8s %12.1f %10s\n' "$name" "$label" "$t" "$(awk -v k="$m" 'BEGIN{print k / 1024}')" "$ratio"
  done
done
exit "$status"
