#!/usr/bin/env bash
# Takes docs/window.png, the README's picture of the window: the real window
# on an X server of its own (Xvfb), after converting a committed drawing to
# OSM, grabbed by the window itself.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
bash scripts/install-packages.sh "${BUILD_PACKAGES[@]}" "${SCREENSHOT_PACKAGES[@]}"
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release \
  -DVECTRAIL_BUILD_TESTS=OFF -DVECTRAIL_BUILD_BENCHMARKS=OFF > /dev/null
cmake --build build/release -j"$(nproc)" --target vectrail-screenshot

demo="$(mktemp -d /tmp/vectrail-XXXXXX)"
Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp > "$demo/display" 2> /dev/null &
xvfb=$!
trap 'kill "$xvfb"; rm -rf "$demo"' EXIT
until [ -s "$demo/display" ]; do sleep 0.1; done

mkdir -p "$demo/survey" "$demo/gps" docs
cp tests/data/dxf/r12_polylines.dxf "$demo/survey/site-plan.dxf"
DISPLAY=":$(cat "$demo/display")" QT_QPA_PLATFORM=xcb \
  build/release/src/ui/vectrail-screenshot docs/window.png \
  "$demo/survey/site-plan.dxf" "$demo/gps"
echo "Wrote docs/window.png"
