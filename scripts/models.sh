#!/usr/bin/env bash
# Makes the animals' models (content/models/NAME.glb) from tools/models/animals.py with
# Blender, headless. `scripts/models.sh --check` makes them in a scratch folder instead and
# fails when they differ from the committed ones. `scripts/models.sh --sheet` also renders
# the squirrel's clips into docs/squirrel-clips.png. The picture of every animal in the game's
# own renderer, docs/animals.png, comes from scripts/screenshots.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v blender >/dev/null 2>&1; then
  echo "models.sh: Blender is not installed (apt-get install blender)" >&2
  exit 2
fi
build_models() { blender -b --factory-startup -P tools/models/animals.py -- "$1" >"$2" 2>&1 || { cat "$2" >&2; exit 1; }; }
case "${1:-}" in
  --check)
    out=$(mktemp -d)
    trap 'rm -rf "$out"' EXIT
    build_models "$out/models" "$out/log"
    python3 tools/models/compare.py content/models "$out/models"
    ;;
  --sheet)
    log=$(mktemp)
    # In the store's first fur: the "fur" texture's mean colour, in Blender's linear terms.
    PREVIEW_SIZE=128 PREVIEW_TINT=0.39,0.1,0.018 blender -b --factory-startup -P tools/models/preview.py -- \
      content/models/Squirrel.glb docs/squirrel-clips.png 4 \
      >"$log" 2>&1 || { cat "$log" >&2; rm -f "$log"; exit 1; }
    rm -f "$log"
    ;;
  "")
    log=$(mktemp)
    build_models content/models "$log"
    grep '^model ' "$log"
    rm -f "$log"
    ;;
  *)
    echo "usage: scripts/models.sh [--check | --sheet]" >&2
    exit 2
    ;;
esac
