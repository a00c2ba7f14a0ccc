#!/usr/bin/env bash
# Makes every picture the README shows (docs/*.png) from the game itself, in a 1280x720
# window under Xvfb when there is no display. Each picture starts from its own fresh data
# folder and steps the game by a fixed 1/60 s per frame, so the same build draws the same
# picture. The achievements screen and the hollow need a played game: a short headless
# autoplayer run makes one. The animals stand in a scene of their own
# (tools/models/Animals.scene.json), added to an overlay of the content folder. Look at the
# pictures before committing them.
#   scripts/screenshots.sh [BUILD_DIR]      (default: build; the game must be built there)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
game="$build/apps/hollowtail/hollowtail"
[ -x "$game" ] || { echo "screenshots: no game at $game (build it first)" >&2; exit 1; }
docs="$root/docs"
work="$(mktemp -d "${TMPDIR:-/tmp}/hollowtail-shots.XXXXXX")"
trap 'rm -rf "$work"' EXIT

window=()
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  command -v xvfb-run >/dev/null || { echo "screenshots: no display and no xvfb-run" >&2; exit 1; }
  window=(xvfb-run -a -s "-screen 0 1280x720x24")
fi

# shot NAME FRAMES [DATA] [OPTIONS...]: docs/NAME.png after FRAMES frames. The saves lie
# beside the data folder, so each picture gets a folder of its own; DATA, when not "-",
# is a played folder copied in first.
shot() {
  local name=$1 frames=$2 data=$3
  shift 3
  local place="$work/$name"
  mkdir -p "$place"
  if [ "$data" != "-" ]; then cp -r "$data"/. "$place"/; fi
  echo "screenshots: $name"
  "${window[@]}" "$game" --windowed 1280x720 --frame-time 0.0166667 --frames "$frames" \
    --data-dir "$place/files" --screenshot "$docs/$name.png" "$@" >"$place/log" 2>&1 ||
    { cat "$place/log" >&2; echo "screenshots: $name failed" >&2; exit 1; }
}

# A game played headless for half a simulated day (30 minutes of game time).
echo "screenshots: playing a game to show its achievements"
mkdir -p "$work/played"
"$game" --headless --autoplay --scene Main --days 0.5 --data-dir "$work/played/files" >"$work/played.log" 2>&1

# The menu's achievements button, clicked on the title menu.
cat >"$work/achievements.input" <<'INPUT'
90 click 0.5 0.895
INPUT

# The squirrel runs at a trunk, turning a little left at first, and climbs it.
cat >"$work/climb.input" <<'INPUT'
10 axis Vertical 1
10 axis Horizontal -0.22
40 axis Horizontal 0
INPUT

# A jump on the run, and Jump again in the air opens the membrane.
cat >"$work/glide.input" <<'INPUT'
10 axis Vertical 1
100 key Jump
110 key Jump
INPUT

# The game's content with the animals' scene added to its build list.
animals_content() {
  local content=$1 entry
  mkdir -p "$content/scenes"
  for entry in "$root"/content/*; do
    case "$(basename "$entry")" in scenes | build.json) ;; *) ln -s "$entry" "$content/" ;; esac
  done
  ln -s "$root"/content/scenes/*.scene.json "$content/scenes/"
  cp "$root/tools/models/Animals.scene.json" "$content/scenes/"
  python3 -c 'import json,sys; b=json.load(open(sys.argv[1])); b["scenes"].append("Animals"); print(json.dumps(b))' \
    "$root/content/build.json" >"$content/build.json"
}
animals_content "$work/animals-content"

shot title-menu 90 -
shot forest-summer 90 - --scene Main
shot forest-winter 90 - --scene Winter
shot hud 400 - --scene Main
shot autoplay 1200 - --scene Main --autoplay
# The autoplayer moves into its first hollow within seven seconds; its notice slides in then.
shot achievement-notice 400 - --scene Main --autoplay
shot achievements 150 "$work/played" --input "$work/achievements.input"
# The played game goes on in its home: the nest, the food heap and the child.
shot hollow 90 "$work/played" --scene Main
shot climb 186 - --scene Main --input "$work/climb.input"
shot glide 126 - --scene Main --input "$work/glide.input"
# The animals' scene grants an achievement at once; a first headless run takes its notice.
"$game" --headless --content-dir "$work/animals-content" --scene Animals --frames 30 \
  --data-dir "$work/animals-seen/files" >"$work/animals-seen.log" 2>&1
shot animals 30 "$work/animals-seen" --content-dir "$work/animals-content" --scene Animals
echo "screenshots: written to $docs"
