#!/usr/bin/env bash
# Sets up, builds and starts the game in the generated summer forest ("Main"): in a window
# when there is a display, otherwise headless for 10 seconds of game time. Arguments
# replace the defaults and go to the game (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# The game program brings the desktop module with it when the build has one.
cmake --build build -j "$(nproc)" --target hollowtail
if [ $# -eq 0 ]; then
  if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    set -- --scene Main
  else
    echo "No display: running headless for 10 seconds of game time (hollowtail --headless --scene Main --seconds 10)."
    set -- --headless --scene Main --seconds 10
  fi
fi
exec ./build/apps/hollowtail/hollowtail "$@"
