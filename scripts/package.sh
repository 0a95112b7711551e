#!/usr/bin/env bash
# Builds the packages of the current version: the Debian package
# build/release/vectrail_VERSION_amd64.deb (Release, cpack -G DEB) and,
# cross-built with MinGW-w64, the Windows installer
# build/windows/vectrail-VERSION.msi and the zip
# build/windows/vectrail-VERSION-windows-x64.zip.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
bash scripts/install-packages.sh "${BUILD_PACKAGES[@]}" "${DEB_PACKAGES[@]}"
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release \
  -DVECTRAIL_BUILD_TESTS=OFF -DVECTRAIL_BUILD_BENCHMARKS=OFF > /dev/null
cmake --build build/release -j"$(nproc)"
(cd build/release && cpack -G DEB > /dev/null)
bash scripts/build-windows.sh
echo "Built $(ls build/release/vectrail_*_amd64.deb)"
