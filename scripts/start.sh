#!/usr/bin/env bash
# Installs what is missing, builds vectrail in Release and starts the window.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
bash scripts/install-packages.sh "${BUILD_PACKAGES[@]}"
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release \
  -DVECTRAIL_BUILD_TESTS=OFF -DVECTRAIL_BUILD_BENCHMARKS=OFF > /dev/null
cmake --build build/release -j"$(nproc)"
if [ -x build/release/src/ui/vectrail ]; then
  exec build/release/src/ui/vectrail
fi
echo "Built build/release/src/cli/vectrail-cli; the converter window is not part of this build yet."
