#!/usr/bin/env bash
# Balance report: the autoplayer plays many seeds side by side, each from a fresh data folder,
# and a report tells for each achievement and quest kind the share of seeds that reached it
# and the median simulated day, the level over the days (a PNG plot) and the deaths by cause.
#
# Usage: scripts/balance.sh [seeds] [days]      (default 32 seeds of 30 simulated days)
#   HT_BALANCE_GAME  the hollowtail binary (default build/apps/hollowtail/hollowtail)
#   HT_BALANCE_OUT   folder for the summaries and the report (default: a fresh temporary folder)
#   HT_JOBS          runs at once (default: the number of processors)
#
# Writes OUT/seed-N.json (the run summaries), OUT/report.md and OUT/level.png.
set -euo pipefail
cd "$(dirname "$0")/.."
seeds="${1:-32}"
days="${2:-30}"
game="${HT_BALANCE_GAME:-build/apps/hollowtail/hollowtail}"
out="${HT_BALANCE_OUT:-$(mktemp -d -t hollowtail-balance.XXXXXX)}"
jobs="${HT_JOBS:-$(nproc)}"
python=/usr/bin/python3

# Its own install step: the plot needs Debian's matplotlib.
if ! "$python" -c 'import matplotlib' 2>/dev/null; then
  sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  echo "Installing python3-matplotlib for the plot..."
  "${sudo[@]}" apt-get install -y -q --no-install-recommends python3-matplotlib
fi
[ -x "$game" ] || { echo "balance: no game at $game (build first, or set HT_BALANCE_GAME)" >&2; exit 3; }
mkdir -p "$out"

run_seed() {
  local seed="$1"
  # The save files lie beside the data folder: each run gets a parent folder of its own.
  local dir="$out/data-$seed"
  rm -rf "$dir"
  mkdir -p "$dir"
  "$game" --headless --autoplay --days "$days" --seed "$seed" --data-dir "$dir/files" \
    --summary-json "$out/seed-$seed.json" >"$out/seed-$seed.txt" 2>"$out/seed-$seed.log" ||
    echo "balance: seed $seed failed (see $out/seed-$seed.log)" >&2
}
export -f run_seed
export out days game

echo "Playing $seeds seeds of $days days, $jobs at once, into $out"
seq 0 $((seeds - 1)) | xargs -P "$jobs" -I{} bash -c 'run_seed {}'
"$python" scripts/balance_report.py "$out"
echo "Report: $out/report.md (plot $out/level.png)"
