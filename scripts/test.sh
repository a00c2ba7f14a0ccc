#!/usr/bin/env bash
# Sets up, builds and runs every test, then fuzzes the save-file and recording readers briefly.
# Usage: scripts/test.sh [build folder]   (HT_FUZZ_SECONDS=0 skips the fuzz runs; default 20,
#   shared between the two readers)
#   HT_WERROR=ON treats warnings in our code as errors, clang's included (a syntax-only pass).
#   HT_SANITIZE=1 builds with AddressSanitizer and UndefinedBehaviorSanitizer instead (in
#   build-sanitize by default) and runs every test under them; the fuzz run, sanitized
#   already, is left to the plain mode. HT_JOBS sets the build's and tests' parallelism.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs="${HT_JOBS:-$(nproc)}"

if [ "${HT_SANITIZE:-0}" = 1 ]; then
  build="${1:-build-sanitize}"
  flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHT_BUILD_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" \
    -DCMAKE_SHARED_LINKER_FLAGS="$flags" -DCMAKE_MODULE_LINKER_FLAGS="$flags" >/dev/null
  cmake --build "$build" -j "$jobs"
  # Leaks inside third-party libraries are suppressed by name (scripts/sanitizers/lsan.supp);
  # every other finding fails the test that shows it.
  export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1"
  export LSAN_OPTIONS="suppressions=$PWD/scripts/sanitizers/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  # The software GL driver is unloaded when the display closes, and what it still holds then
  # looks leaked, from a library that is gone and so cannot be named. Loaded from the start,
  # it stays mapped to the end and holds on to its memory as it does without the sanitizer.
  for driver in /usr/lib/*/dri/swrast_dri.so; do
    if [ -f "$driver" ]; then
      export LD_PRELOAD="$driver${LD_PRELOAD:+:$LD_PRELOAD}"
      ASAN_OPTIONS="$ASAN_OPTIONS:verify_asan_link_order=0"  # the runtime is linked in, not preloaded
      break
    fi
  done
  ctest --test-dir "$build" --output-on-failure -j "$jobs"
  exit 0
fi

build="${1:-build}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHT_BUILD_BENCH=ON \
  -DHT_WERROR="${HT_WERROR:-OFF}" >/dev/null
cmake --build "$build" -j "$jobs"
if [ "${HT_WERROR:-OFF}" = ON ]; then
  # clang's warnings count too: every source once more, syntax only (the layer probes fail by design).
  python3 scripts/clang-warnings.py "$build" "$jobs" --exclude tests/layers/probes
fi
ctest --test-dir "$build" --output-on-failure -j "$jobs"

fuzz_seconds="${HT_FUZZ_SECONDS:-20}"
if [ "$fuzz_seconds" -gt 0 ]; then
  cmake -S . -B "$build-fuzz" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DHT_BUILD_FUZZ=ON \
    -DHT_BUILD_TESTS=OFF -DHT_BUILD_BENCH=OFF -DHT_BUILD_DESKTOP=OFF >/dev/null
  cmake --build "$build-fuzz" -j "$jobs" --target fuzz_nrbf_reader fuzz_input_recording
  each=$(( (fuzz_seconds + 1) / 2 ))
  # fuzz NAME WHAT CORPUS [libFuzzer options]
  fuzz() {
    local name="$1" what="$2" corpus="$3"
    shift 3
    echo "Fuzzing the $what for ${each} s"
    local log="$build-fuzz/$name.log"
    if ! "$build-fuzz/fuzz/$name" -max_total_time="$each" "$@" "$build-fuzz/fuzz/$corpus" >"$log" 2>&1; then
      tail -n 60 "$log"
      echo "The fuzzer found a failing input (see above)."
      exit 1
    fi
    grep -E "^Done [0-9]+ runs" "$log"
  }
  fuzz fuzz_nrbf_reader "save-file reader" corpus
  fuzz fuzz_input_recording "recording reader" recording-corpus -dict=fuzz/recording.dict
fi
