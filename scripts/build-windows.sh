#!/usr/bin/env bash
# Cross-builds vectrail-cli.exe and the window, vectrail.exe, for 64-bit
# Windows into build/windows/, with Debian's MinGW-w64, and of them the
# installer build/windows/vectrail-VERSION.msi and the zip
# build/windows/vectrail-VERSION-windows-x64.zip. With --test, also:
#   1. the test suites without Qt, run under Wine one by one, with a pass or
#      fail line for each;
#   2. the window driven as a user would (tests/ui_win32/drive_window.sh),
#      its status and GPX against the Linux command line's;
#   3. the command line's tests that run the program (cli_tests' CliRun,
#      EndToEnd, SystemChoice), built for Linux and run against the .exe:
#      VECTRAIL_CLI_COMMAND="wine .../vectrail-cli.exe" takes the place of
#      the Linux program, so that the same statuses and bytes are checked,
#      and the Linux tools (xmllint, gpsbabel, osmium, cct) read the
#      outputs. Wine maps / to drive Z:, so the tests' Unix paths reach the
#      program as they are. The Linux build is the one in --host-build
#      (build/test, the test command's, by default); cli_tests and
#      vectrail-cli are brought up to date there;
#   4. the installer and the zip (scripts/check-windows-packages.sh):
#      installed, run, started from the Start menu and uninstalled.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

test=false
host_build=build/test
while [ $# -gt 0 ]; do
  case "$1" in
    --test) test=true ;;
    --host-build) host_build="${2:?}"; shift ;;
    *) echo "usage: $0 [--test [--host-build DIR]]" >&2; exit 2 ;;
  esac
  shift
done

packages=("${WINDOWS_BUILD_PACKAGES[@]}" "${WINDOWS_PACKAGE_PACKAGES[@]}")
$test && packages+=("${WINDOWS_TEST_PACKAGES[@]}" "${WINDOWS_WINDOW_TEST_PACKAGES[@]}")
bash scripts/install-packages.sh "${packages[@]}"

build=build/windows
# The suites run under Wine, one line each.
suites=(
  core_tests
  dxf_tests
  geodesy_tests
  writers_tests
  conversion_tests
  form_tests
  cli_tests
)
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
  -DVECTRAIL_BUILD_TESTS="$($test && echo ON || echo OFF)" \
  -DVECTRAIL_GTEST_SOURCE_DIR=/usr/src/googletest \
  -DVECTRAIL_WARNINGS_AS_ERRORS=ON "${launcher[@]}" >/dev/null
targets=(vectrail-cli vectrail windows_packages)
$test && targets+=("${suites[@]}" read_status)
cmake --build "$build" --target "${targets[@]}" -j2
echo "Built $build/src/cli/vectrail-cli.exe and $build/src/ui_win32/vectrail.exe," \
  "and of them $(cd "$build" && echo vectrail-*.msi vectrail-*.zip)"
$test || exit 0

# A Wine of its own, made on the first run; no display, no debug output.
# The arguments pass from UTF-8 to the programs' UTF-16 whatever the
# caller's locale.
export WINEPREFIX="$PWD/$build/wine" WINEDEBUG=-all LC_ALL=C.UTF-8
unset DISPLAY WAYLAND_DISPLAY
if [ ! -d "$WINEPREFIX" ]; then
  wineboot --init >/dev/null 2>&1
  # wineboot returns before the new prefix's set-up has ended; its server,
  # going down at that end, would cut off the first suites run meanwhile.
  wineserver -w 2>/dev/null || true
fi
# One Wine server for all the runs below, not one started for each (the
# one wineboot left may be running still: it serves them as well).
wineserver -p 2>/dev/null || true
trap 'wineserver -k 2>/dev/null || true' EXIT

failed=0
# Passes when the gtest program in "$@" does; its output goes to $log.
run_suite() {
  local name="$1" log="$2"
  shift 2
  # A Wine server that went away under a suite is Wine's failure, not
  # the suite's: it is run once more.
  if "$@" >"$log" 2>&1 ||
    { grep -q '^wine client error' "$log" &&
      { wineserver -p 2>/dev/null || true; "$@" >"$log" 2>&1; }; }; then
    local ran skipped
    ran="$(grep -m1 -o '[0-9]* tests\? from [0-9]* test suites\? ran' "$log" || true)"
    skipped="$(grep -m1 -o '^\[  SKIPPED \] [0-9][0-9]*' "$log" | grep -o '[0-9]*$' || true)"
    echo "PASS $name ($ran${skipped:+, $skipped skipped})"
  else
    echo "FAIL $name (see $log)"
    failed=1
  fi
}

# 1. The suites without Qt.
for suite in "${suites[@]}"; do
  exe="$(find "$build/tests" -name "$suite.exe" -print -quit)"
  run_suite "$suite" "$build/$suite.log" wine "$exe"
done

# The Linux build the .exe is checked against, made here when it is not.
if [ ! -f "$host_build/CMakeCache.txt" ]; then
  cmake -S . -B "$host_build" -DCMAKE_BUILD_TYPE=Release -DVECTRAIL_WARNINGS_AS_ERRORS=ON \
    "${launcher[@]}" >/dev/null
fi
cmake --build "$host_build" --target cli_tests vectrail-cli -j2 >/dev/null

# 2. The window against the Linux command line's status and GPX.
bash tests/ui_win32/drive_window.sh "$build" "$host_build/src/cli/vectrail-cli" || failed=1
bash tests/ui_win32/drive_control_points.sh "$build" || failed=1
# The drive ends its Wine server; one for the runs that follow.
wineserver -p 2>/dev/null || true

# 3. The command line's tests that run the program, against the .exe.
VECTRAIL_CLI_COMMAND="wine $(printf %q "$PWD/$build/src/cli/vectrail-cli.exe")" \
  run_suite "end-to-end against vectrail-cli.exe" "$build/cli_end_to_end.log" \
  "$host_build/tests/cli/cli_tests" --gtest_filter='CliRun.*:EndToEnd.*:SystemChoice.*'

# 4. The installer and the zip.
bash scripts/check-windows-packages.sh "$build" "$host_build" || failed=1
exit $failed
