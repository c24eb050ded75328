#!/bin/sh
# Redraws the screenshot of the game: starts the built game in data/ on an X
# server (a private Xvfb when DISPLAY is unset), plays a few weeks, captures
# its window and ends it with the escape key.
#   tools/screenshot.sh [program] [output.png] [WIDTHxHEIGHT]
# Defaults: build/game/app/quellmark, docs/screenshot.png and 800x600 (a
# size of another shape gets bars). Needs xdotool and ImageMagick.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
PROGRAM=$(realpath "${1:-$ROOT/build/game/app/quellmark}")
OUTPUT=$(realpath -m "${2:-$ROOT/docs/screenshot.png}")
SIZE=${3:-800x600}
WIDTH=${SIZE%x*}
HEIGHT=${SIZE#*x}
if [ -z "${DISPLAY:-}" ]; then
    exec "$ROOT/tools/with-display.sh" "$0" "$PROGRAM" "$OUTPUT" "$SIZE"
fi
mkdir -p "$(dirname "$OUTPUT")"
cd "$ROOT/data"
# The settings and reigns the game keeps stay the player's: this window is
# resized in a scratch config directory, no kept reign is offered in the
# picture, and the one kept as it ends is thrown away.
config=$(mktemp -d)
saves=$(mktemp -d)
trap 'rm -rf "$config" "$saves"' EXIT
XDG_CONFIG_HOME=$config
QUELLMARK_SAVE_DIR=$saves
export XDG_CONFIG_HOME QUELLMARK_SAVE_DIR
"$PROGRAM" >/dev/null 2>&1 &
game=$!
window=$(timeout 20 xdotool search --sync --name "Quarn Application" | head -1)
xdotool windowsize "$window" "$WIDTH" "$HEIGHT"
# Where a pixel of the 800 by 600 layout is drawn at this size.
scale=$(( WIDTH * 600 < HEIGHT * 800 ? WIDTH : HEIGHT * 800 / 600 ))
at() {
    echo $(( (WIDTH - scale) / 2 + $1 * scale / 800 )) $(( (HEIGHT - scale * 600 / 800) / 2 + $2 * scale / 800 ))
}
# Weeks ahead with the Next-Week button, so that the newspaper has a story,
# the report a week's account and the graphs a shape; then the History tab,
# the Week tab of the report, and the pointer resting on the livestock ration
# so that the help line speaks.
sleep 2
for week in 1 2 3 4 5 6 7 8; do
    xdotool mousemove --window "$window" $(at 311 292) click 1 sleep 0.4
done
xdotool mousemove --window "$window" $(at 508 343) click 1 sleep 0.3
xdotool mousemove --window "$window" $(at 74 481) click 1 sleep 0.3
xdotool mousemove --window "$window" $(at 330 190)
sleep 2
import -window "$window" "$OUTPUT"
xdotool mousemove --window "$window" 400 300 sleep 0.1 keydown Escape sleep 0.5 keyup Escape
wait "$game"
echo "wrote $OUTPUT"
