#!/usr/bin/env bash
# Takes docs/window-windows.png, the picture of vectrail.exe: the window
# under Wine on an X server of its own (Xvfb), after converting a committed
# drawing to OSM with name tags and joined ways, driven and grabbed from
# outside (xdotool, ImageMagick).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
bash scripts/install-packages.sh "${WINDOWS_BUILD_PACKAGES[@]}" \
  "${WINDOWS_TEST_PACKAGES[@]}" "${WINDOWS_WINDOW_TEST_PACKAGES[@]}"
# The options of build-windows.sh --test, so that the two share one build.
build="$PWD/build/windows"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
  -DVECTRAIL_BUILD_TESTS=ON -DVECTRAIL_GTEST_SOURCE_DIR=/usr/src/googletest \
  -DVECTRAIL_WARNINGS_AS_ERRORS=ON "${launcher[@]}" >/dev/null
cmake --build "$build" --target vectrail read_status -j2

demo="$(mktemp -d /tmp/vectrail-XXXXXX)"
source tests/ui_win32/window_driver.sh
mkdir -p "$demo/survey" "$demo/gps" docs
cp tests/data/dxf/r12_polylines.dxf "$demo/survey/site-plan.dxf"
start_window "$(windows_path "$demo/survey/site-plan.dxf")"
choose_output_dir "$demo/gps"
click RadioButton2
click CheckBox1
click CheckBox8
click Button3
wait_for "final status" final_status
# The window's client area, as the Linux picture shows the Qt window's.
window="$(xdotool search --onlyvisible --name '^vectrail Version' | head -1)"
import -window "$window" docs/window-windows.png
echo "Wrote docs/window-windows.png: $(probe Panel1)"
