#!/usr/bin/env bash
# Installs what is missing (test tools and clang included), then
#   0. checks that every C++ file is in the layout of .clang-format;
#   1. builds the whole test suite in Release and runs it through ctest,
#      then makes the Debian package of that build and checks what needs no
#      root (scripts/check-deb-contents.sh);
#   2. builds it again with AddressSanitizer and UndefinedBehaviorSanitizer
#      (no benchmarks) and runs it: any finding fails its test;
#   3. builds the tests of the core, the conversion and the command line,
#      whose code runs on more than one thread, with ThreadSanitizer and
#      runs them;
#   4. builds the fuzz targets with clang and runs them for a minute from
#      small seed drawings, inputs cut to a few kilobytes; an input that
#      fails is kept as a regression input (scripts/run-fuzzer.sh);
#   5. cross-builds the Windows build with MinGW-w64 and runs its suites
#      under Wine, drives vectrail.exe under Wine on Xvfb through one
#      conversion, then runs the command line's tests of stage 1's build
#      against vectrail-cli.exe, and makes the installer and the zip and
#      checks them under Wine (scripts/build-windows.sh --test).
# Exits non-zero when anything fails.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
bash scripts/install-packages.sh "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" \
  "${DEB_PACKAGES[@]}" "${FUZZ_PACKAGES[@]}" "${WINDOWS_BUILD_PACKAGES[@]}" \
  "${WINDOWS_PACKAGE_PACKAGES[@]}" "${WINDOWS_TEST_PACKAGES[@]}" \
  "${WINDOWS_WINDOW_TEST_PACKAGES[@]}"
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
# Compiled objects are kept between runs, also of other clones of the
# project: a run after a small change rebuilds little.
export CCACHE_BASEDIR="$PWD"
export CMAKE_CXX_COMPILER_LAUNCHER=ccache
# Every build of the test command fails on a compiler warning.
strict=-DVECTRAIL_WARNINGS_AS_ERRORS=ON
# -O1: the sanitizers' own advice, and a third of the build time of -O2.
sanitized=(-DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1" "$strict"
  -DVECTRAIL_SANITIZE=ON -DVECTRAIL_BUILD_BENCHMARKS=OFF)
threads=(-DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1" "$strict"
  -DVECTRAIL_SANITIZE_THREADS=ON -DVECTRAIL_BUILD_BENCHMARKS=OFF)

cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Release "$strict" > /dev/null
cmake --build build/test -j"$jobs"
ctest --test-dir build/test --output-on-failure -j"$jobs"
# The Debian package of this build (the installed files without symbols),
# checked where no root is needed; scripts/check-deb-package.sh installs it.
(cd build/test && cpack -G DEB > /dev/null)
bash scripts/check-deb-contents.sh build/test

cmake -S . -B build/sanitize "${sanitized[@]}" > /dev/null
cmake --build build/sanitize -j"$jobs"
# Every finding ends the program with an error; leaks are findings too.
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
ctest --test-dir build/sanitize --output-on-failure -j"$jobs"

cmake -S . -B build/tsan "${threads[@]}" > /dev/null
cmake --build build/tsan -j"$jobs" --target core_tests conversion_tests cli_tests vectrail-cli
TSAN_OPTIONS=halt_on_error=1 build/tsan/tests/core/core_tests --gtest_brief=1
TSAN_OPTIONS=halt_on_error=1 build/tsan/tests/conversion/conversion_tests --gtest_brief=1
TSAN_OPTIONS=halt_on_error=1 build/tsan/tests/cli/cli_tests --gtest_brief=1

CC=clang CXX=clang++ cmake -S . -B build/fuzz "${sanitized[@]}" \
  -DVECTRAIL_BUILD_FUZZERS=ON -DVECTRAIL_BUILD_TESTS=OFF > /dev/null
cmake --build build/fuzz -j"$jobs" --target dxf_fuzzer command_line_fuzzer
# The seeds are drawings only: the small hand-made ones and the fixtures of
# a few kilobytes (the large fixtures and their reference texts would only
# slow every run down).
seeds=build/fuzz/seeds/dxf
rm -rf "$seeds" && mkdir -p "$seeds"
cp fuzz/seeds/dxf/*.dxf "$seeds"/
find tests/data/dxf -name '*.dxf' -size -5k -exec cp {} "$seeds"/ \;
# Both at once, one core each: a minute in all.
bash scripts/run-fuzzer.sh build/fuzz/fuzz/dxf_fuzzer dxf 60 4096 "$seeds" &
dxf=$!
bash scripts/run-fuzzer.sh build/fuzz/fuzz/command_line_fuzzer command_line 60 256 &
command_line=$!
failed=0
wait "$dxf" || failed=1
wait "$command_line" || failed=1

# The Windows build: its suites under Wine, the window driven, and the
# command line's tests against the .exe.
bash scripts/build-windows.sh --test --host-build build/test || failed=1
exit "$failed"
