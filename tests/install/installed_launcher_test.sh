#!/bin/sh
# Installs into a temporary prefix, starts the launcher from elsewhere, finds
# its window and ends the game with the escape key.
set -u
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/prefix" >/dev/null || fail "cmake --install"
for f in bin/quellmark libexec/quellmark/quellmark share/quellmark/my.gui.debug \
         share/applications/quellmark.desktop share/icons/hicolor/128x128/apps/quellmark.png; do
    [ -e "$work/prefix/$f" ] || fail "missing $f"
done

mkdir "$work/elsewhere"
cd "$work/elsewhere" || fail "cd"
"$work/prefix/bin/quellmark" >"$work/stdout" 2>"$work/stderr" &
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
echo "installed launcher: window seen, escape ended the game with status 0"
