#!/usr/bin/env bash
# Sets up, builds and runs every test. Usage: scripts/test.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build="${1:-build}"
jobs="$(nproc)"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHT_BUILD_BENCH=ON >/dev/null
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" --output-on-failure -j "$jobs"
