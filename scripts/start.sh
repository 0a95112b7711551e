#!/usr/bin/env bash
# Installs what is missing, builds vectrail in Release and opens the window
# (with the drawing given, if any).
set -euo pipefail
drawings=()
for drawing in "$@"; do
  [[ "$drawing" == /* ]] || drawing="$PWD/$drawing"  # before leaving the caller's directory
  drawings+=("$drawing")
done
cd "$(dirname "$0")/.."
source scripts/packages.sh
bash scripts/install-packages.sh "${BUILD_PACKAGES[@]}"
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release \
  -DVECTRAIL_BUILD_TESTS=OFF -DVECTRAIL_BUILD_BENCHMARKS=OFF > /dev/null
cmake --build build/release -j"$(nproc)"
exec build/release/src/ui/vectrail "${drawings[@]}"
