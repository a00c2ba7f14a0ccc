#!/usr/bin/env bash
# Soak run: the autoplayer plays the game headless for many simulated days under
# AddressSanitizer and UndefinedBehaviorSanitizer, and the run's memory is checked for growth.
#
# Usage: scripts/soak.sh [days]        (default 10; a simulated day is one hour of game time)
#        scripts/soak.sh --report FILE  only reports on a summary JSON written earlier
#   HT_SOAK_BUILD   build folder (default build-soak); built with the sanitizer flags of
#                   scripts/test.sh's HT_SANITIZE mode and its suppressions file
#   HT_SOAK_OUT     folder for the logs, the summary and the sanitizer reports (default: a
#                   fresh temporary folder, kept and named at the end)
#   HT_SOAK_GROWTH  allowed growth of resident memory in percent (default 10)
#   HT_SOAK_SEED    the run's seed (default 0)
#   HT_SOAK_GAME    a hollowtail binary to run instead of building one
#   HT_JOBS         build parallelism (default: the number of processors)
#
# It runs `hollowtail --headless --autoplay --days N --data-dir <fresh folder>
# --summary-json <file>` and reports:
#   - sanitizer findings: none, or every report (AddressSanitizer, LeakSanitizer, UBSan);
#   - peak memory: the summary's memory.peakKiB (and the kernel's maximum resident set size);
#   - resident memory at the end of each simulated day (memory.byDay: {day, rssKiB});
#   - whether memory stays flat. Flat means: the resident memory at the end of the last day is
#     at most HT_SOAK_GROWTH percent above that at the end of day 2 (day 1 still fills caches,
#     pools and the first scenes); with fewer than 3 days the first and last day are compared.
#
# Exit codes: 0 no findings and flat memory; 1 sanitizer findings; 2 memory grew; 3 the game
# failed, does not know the autoplay options yet, or wrote no usable summary.
set -euo pipefail
invoked_from="$PWD"
cd "$(dirname "$0")/.."

# Prints the run and its memory from a summary file; exits 0 when memory is flat, 2 when it
# grew, 3 when the summary cannot be used.
report_summary() {
  local summary="$1" growth_limit="$2" time_file="$3"
  python3 - "$summary" "$growth_limit" "$time_file" <<'PY'
import json, os, sys

path, limit, time_file = sys.argv[1], float(sys.argv[2]), sys.argv[3]
try:
    with open(path) as f:
        s = json.load(f)
    memory = s["memory"]
    peak = int(memory["peakKiB"])
    by_day = sorted(((int(d["day"]), int(d["rssKiB"])) for d in memory["byDay"]))
except (OSError, ValueError, KeyError, TypeError) as e:
    print(f"soak: the summary {path} cannot be read: {e!r}")
    sys.exit(3)

def mib(kib):
    return f"{kib / 1024:.1f} MiB"

print("== Run")
level = s.get("level", {})
print(f"build {s.get('build')}, seed {s.get('seed')}, {s.get('days')} days, {s.get('frames')} frames, "
      f"{s.get('simulatedSeconds')} s simulated in {s.get('realSeconds')} s "
      f"({s.get('framesPerSecond')} frames/s)")
print(f"level {level.get('start')} -> {level.get('end')}, quests {s.get('questsCompletedTotal')}, "
      f"seasons passed {s.get('seasonsPassed')}, deaths {s.get('deaths')}, saves {s.get('savesWritten')}")
print()
print("== Memory")
print(f"peak (summary): {mib(peak)}")
if os.path.exists(time_file):
    for line in open(time_file):
        if "Maximum resident set size" in line:
            print(f"peak (kernel):  {mib(int(line.rsplit(':', 1)[1]))}")
print("resident memory at the end of each day:")
for day, rss in by_day:
    print(f"  day {day:3d}: {mib(rss)}")
if not by_day:
    print("soak: the summary lists no days")
    sys.exit(3)
base_day, base = next(((d, r) for d, r in by_day if d == 2), by_day[0]) if len(by_day) >= 3 else by_day[0]
last_day, last = by_day[-1]
growth = (last - base) * 100.0 / base if base > 0 else 0.0
flat = growth <= limit
print(f"growth from day {base_day} to day {last_day}: {growth:+.1f} % (limit {limit:g} %): "
      f"{'flat' if flat else 'GROWING'}")
sys.exit(0 if flat else 2)
PY
}

# Only the report, for a summary written elsewhere.
if [ "${1:-}" = "--report" ]; then
  [ -n "${2:-}" ] || { echo "usage: scripts/soak.sh --report SUMMARY.json" >&2; exit 3; }
  status=0
  (cd "$invoked_from" && report_summary "$2" "${HT_SOAK_GROWTH:-10}" "") || status=$?
  exit "$status"
fi

days="${1:-10}"
if ! [[ "$days" =~ ^[1-9][0-9]*$ ]]; then
  echo "soak: the number of days must be a positive whole number, not '$days'" >&2
  exit 3
fi
growth_limit="${HT_SOAK_GROWTH:-10}"
seed="${HT_SOAK_SEED:-0}"
build="${HT_SOAK_BUILD:-build-soak}"
jobs="${HT_JOBS:-$(nproc)}"
out="${HT_SOAK_OUT:-$(mktemp -d "${TMPDIR:-/tmp}/hollowtail-soak-XXXXXX")}"
mkdir -p "$out"

if [ -n "${HT_SOAK_GAME:-}" ]; then
  game="$HT_SOAK_GAME"
  echo "soak: using $game as it is (it must be built with the sanitizers to find anything)"
else
  flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
  echo "soak: building the game with AddressSanitizer and UndefinedBehaviorSanitizer in $build"
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHT_BUILD_TESTS=OFF -DHT_BUILD_BENCH=OFF \
    -DHT_BUILD_DESKTOP=OFF -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" \
    -DCMAKE_SHARED_LINKER_FLAGS="$flags" -DCMAKE_MODULE_LINKER_FLAGS="$flags" >"$out/configure.log"
  cmake --build "$build" -j "$jobs" --target hollowtail >"$out/build.log" || {
    tail -n 40 "$out/build.log"
    echo "soak: the build failed (log: $out/build.log)" >&2
    exit 3
  }
  game="$build/apps/hollowtail/hollowtail"
fi

# The options come with the autoplayer; a binary without them cannot soak.
help="$("$game" --help 2>&1 || true)"
missing=()
for option in --autoplay --days --summary-json; do
  grep -q -- "$option" <<<"$help" || missing+=("$option")
done
if [ "${#missing[@]}" -gt 0 ]; then
  echo "soak: this hollowtail does not know ${missing[*]} yet (the autoplayer is not in this build);" \
    "nothing was run" >&2
  exit 3
fi

# Reports go to files of their own (one per process), so that none is lost in the game's output.
# The quarantine keeps freed memory from reuse to catch late uses; at its default 256 MB it
# fills over the first simulated days and looks like growth. At 64 MB it is full within day 1.
export ASAN_OPTIONS="quarantine_size_mb=64:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1:log_path=$out/asan"
export LSAN_OPTIONS="suppressions=$PWD/scripts/sanitizers/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:log_path=$out/ubsan"

data="$out/data/files"
mkdir -p "$data"
summary="$out/summary.json"
rm -f "$summary" "$out"/asan.* "$out"/ubsan.*
echo "soak: $days simulated days, seed $seed; logs in $out"
command=("$game" --headless --autoplay --days "$days" --seed "$seed" --data-dir "$data" --summary-json "$summary")
status=0
if [ -x /usr/bin/time ]; then
  /usr/bin/time -v -o "$out/time.txt" "${command[@]}" >"$out/game.log" 2>&1 || status=$?
else
  "${command[@]}" >"$out/game.log" 2>&1 || status=$?
fi

findings=0
reports=()
for report in "$out"/asan.* "$out"/ubsan.*; do
  if [ -s "$report" ]; then reports+=("$report"); fi
done
if [ "${#reports[@]}" -gt 0 ] || grep -qE "ERROR: (Address|Leak)Sanitizer|runtime error:" "$out/game.log"; then
  findings=1
fi

echo
echo "== Sanitizer findings"
if [ "$findings" = 0 ]; then
  echo "none"
else
  for report in "${reports[@]}"; do
    echo "--- $report"
    cat "$report"
  done
  grep -nE -A30 "ERROR: (Address|Leak)Sanitizer|runtime error:" "$out/game.log" || true
fi

if [ "$status" != 0 ]; then
  echo
  tail -n 30 "$out/game.log"
  echo "soak: the game exited with $status (log: $out/game.log)"
  [ "$findings" = 1 ] && exit 1
  exit 3
fi
if [ ! -s "$summary" ]; then
  echo "soak: the game wrote no summary to $summary"
  [ "$findings" = 1 ] && exit 1
  exit 3
fi

echo
set +e
report_summary "$summary" "$growth_limit" "$out/time.txt"
memory_status=$?
set -e
if [ "$findings" = 1 ]; then
  echo "soak: sanitizer findings (see above)"
  exit 1
fi
if [ "$memory_status" != 0 ]; then
  [ "$memory_status" = 2 ] && echo "soak: resident memory grew more than $growth_limit %"
  exit "$memory_status"
fi
echo "soak: no findings, memory flat"
