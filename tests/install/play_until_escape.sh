#!/bin/sh
# play_until_escape.sh <launcher>: starts the launcher from an empty directory,
# finds the game's window and ends the game with the escape key; fails unless
# the game then exits with status 0.
set -u
launcher=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The reign kept as the game ends goes to the scratch directory.
QUELLMARK_SAVE_DIR=$work/saves
export QUELLMARK_SAVE_DIR
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir "$work/elsewhere"
cd "$work/elsewhere" || fail "cd"
"$launcher" >"$work/stdout" 2>"$work/stderr" &
game=$!
window=""
for _ in $(seq 1 100); do
    window=$(xdotool search --name "Quarn Application" 2>/dev/null | head -1)
    [ -n "$window" ] && break
    kill -0 "$game" 2>/dev/null || break
    sleep 0.1
done
[ -n "$window" ] || { cat "$work/stderr" >&2; kill "$game" 2>/dev/null; fail "no window"; }
# Held until the game ends: a key pressed and released between two updates
# is never seen, and a loaded machine may take long over one update.
xdotool mousemove --window "$window" 400 300 keydown Escape
for _ in $(seq 1 300); do
    kill -0 "$game" 2>/dev/null || break
    sleep 0.1
done
xdotool keyup Escape 2>/dev/null
if kill -0 "$game" 2>/dev/null; then
    kill "$game"
    fail "escape did not end the game"
fi
wait "$game"
status=$?
[ "$status" -eq 0 ] || { cat "$work/stderr" >&2; fail "exit status $status"; }
echo "$launcher: window seen, escape ended the game with status 0"
