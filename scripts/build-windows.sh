#!/usr/bin/env bash
# Cross-builds vectrail-cli.exe and the window, vectrail.exe, for 64-bit
# Windows into build/windows/, with Debian's MinGW-w64. With --test, also
# the test suites without Qt, run under Wine one by one, with a pass or fail
# line for each, and the window driven as a user would
# (tests/ui_win32/drive_window.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

test=false
for argument in "$@"; do
  case "$argument" in
    --test) test=true ;;
    *) echo "usage: $0 [--test]" >&2; exit 2 ;;
  esac
done

packages=("${WINDOWS_BUILD_PACKAGES[@]}")
$test && packages+=("${WINDOWS_TEST_PACKAGES[@]}" "${WINDOWS_WINDOW_TEST_PACKAGES[@]}")
bash scripts/install-packages.sh "${packages[@]}"

build=build/windows
suites=(core_tests dxf_tests geodesy_tests writers_tests conversion_tests form_tests cli_tests)
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
  -DVECTRAIL_BUILD_TESTS="$($test && echo ON || echo OFF)" \
  -DVECTRAIL_GTEST_SOURCE_DIR=/usr/src/googletest \
  -DVECTRAIL_WARNINGS_AS_ERRORS=ON "${launcher[@]}" >/dev/null
targets=(vectrail-cli vectrail)
$test && targets+=("${suites[@]}" read_status)
cmake --build "$build" --target "${targets[@]}" -j2
echo "Built $build/src/cli/vectrail-cli.exe and $build/src/ui_win32/vectrail.exe"
$test || exit 0

# A Wine of its own, made on the first run; no display, no debug output.
export WINEPREFIX="$PWD/$build/wine" WINEDEBUG=-all
unset DISPLAY WAYLAND_DISPLAY
if [ ! -d "$WINEPREFIX" ]; then
  wineboot --init >/dev/null 2>&1
fi

failed=0
for suite in "${suites[@]}"; do
  exe="$(find "$build/tests" -name "$suite.exe" -print -quit)"
  log="$build/$suite.log"
  if wine "$exe" >"$log" 2>&1; then
    echo "PASS $suite ($(grep -m1 -o '[0-9]* tests\? from [0-9]* test suites\? ran' "$log" || true))"
  else
    echo "FAIL $suite (see $log)"
    failed=1
  fi
done
# The window against the Linux command line's status and GPX: the test
# command's Linux build, or one made here with the same options.
linux_cli="${VECTRAIL_LINUX_CLI:-}"
if [ -z "$linux_cli" ]; then
  linux_cli=build/test/src/cli/vectrail-cli
  [ -f build/test/CMakeCache.txt ] ||
    cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Release -DVECTRAIL_WARNINGS_AS_ERRORS=ON \
      "${launcher[@]}" >/dev/null
  cmake --build build/test --target vectrail-cli -j2 >/dev/null
fi
bash tests/ui_win32/drive_window.sh "$build" "$linux_cli" || failed=1
exit $failed
