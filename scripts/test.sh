#!/usr/bin/env bash
# Sets up, builds and runs every test, then fuzzes the save-file reader briefly.
# Usage: scripts/test.sh [build folder]   (HT_FUZZ_SECONDS=0 skips the fuzz run; default 20;
#        HT_WERROR=ON treats warnings in our code as errors)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build="${1:-build}"
jobs="$(nproc)"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHT_BUILD_BENCH=ON \
  -DHT_WERROR="${HT_WERROR:-OFF}" >/dev/null
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" --output-on-failure -j "$jobs"

fuzz_seconds="${HT_FUZZ_SECONDS:-20}"
if [ "$fuzz_seconds" -gt 0 ]; then
  cmake -S . -B "$build-fuzz" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DHT_BUILD_FUZZ=ON \
    -DHT_BUILD_TESTS=OFF -DHT_BUILD_BENCH=OFF -DHT_BUILD_DESKTOP=OFF >/dev/null
  cmake --build "$build-fuzz" -j "$jobs" --target fuzz_nrbf_reader
  echo "Fuzzing the save-file reader for ${fuzz_seconds} s"
  log="$build-fuzz/fuzz.log"
  if ! "$build-fuzz/fuzz/fuzz_nrbf_reader" -max_total_time="$fuzz_seconds" \
      "$build-fuzz/fuzz/corpus" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "The fuzzer found a failing input (see above)."
    exit 1
  fi
  grep -E "^Done [0-9]+ runs" "$log"
fi
