#!/bin/sh
# Redraws the screenshot of the game: starts the built game in data/ on an X
# server (a private Xvfb when DISPLAY is unset), plays a few weeks, captures
# its window and ends it with the escape key.
#   tools/screenshot.sh [program] [output.png]
# Defaults: build/game/app/quellmark and docs/screenshot.png. Needs xdotool
# and ImageMagick.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
PROGRAM=$(realpath "${1:-$ROOT/build/game/app/quellmark}")
OUTPUT=$(realpath -m "${2:-$ROOT/docs/screenshot.png}")
if [ -z "${DISPLAY:-}" ]; then
    exec "$ROOT/tools/with-display.sh" "$0" "$PROGRAM" "$OUTPUT"
fi
mkdir -p "$(dirname "$OUTPUT")"
cd "$ROOT/data"
# No kept reign is offered in the picture, and the one kept as it ends is
# thrown away.
saves=$(mktemp -d)
trap 'rm -rf "$saves"' EXIT
QUELLMARK_SAVE_DIR=$saves
export QUELLMARK_SAVE_DIR
"$PROGRAM" >/dev/null 2>&1 &
game=$!
window=$(timeout 20 xdotool search --sync --name "Quarn Application" | head -1)
# Weeks ahead with the Next-Week button, so that the newspaper has a story,
# the report a week's account and the graphs a shape; then the History tab,
# the Week tab of the report, and the pointer resting on the livestock ration
# so that the help line speaks.
sleep 2
for week in 1 2 3 4 5 6 7 8; do
    xdotool mousemove --window "$window" 311 292 click 1 sleep 0.4
done
xdotool mousemove --window "$window" 508 343 click 1 sleep 0.3
xdotool mousemove --window "$window" 74 481 click 1 sleep 0.3
xdotool mousemove --window "$window" 330 190
sleep 2
import -window "$window" "$OUTPUT"
xdotool mousemove --window "$window" 400 300 sleep 0.1 keydown Escape sleep 0.5 keyup Escape
wait "$game"
echo "wrote $OUTPUT"
