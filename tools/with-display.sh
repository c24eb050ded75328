#!/bin/sh
# with-display.sh [--private] command...: runs a command with an X display,
# starting an Xvfb of its own when DISPLAY is unset, or always with --private.
# QUARN_XVFB_SCREEN sets its screen size (default 1920x1200: room for a
# window of twice the game's size).
# -noreset: a server that resets when its last client leaves refuses the
# connections that arrive meanwhile, which makes window tests flaky.
if [ "${1:-}" = "--private" ]; then
    shift
elif [ -n "${DISPLAY:-}" ]; then
    exec "$@"
fi
fifo=$(mktemp -u /tmp/quarn-xvfb.XXXXXX)
mkfifo "$fifo"
Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 "${QUARN_XVFB_SCREEN:-1920x1200}x24" 3>"$fifo" 2>/dev/null &
xpid=$!
read -r number <"$fifo"
rm -f "$fifo"
if [ -z "$number" ]; then
    echo "Could not start Xvfb" >&2
    kill "$xpid" 2>/dev/null
    exit 1
fi
DISPLAY=":$number"
export DISPLAY
"$@"
status=$?
# The server looks for a terminate signal just before it waits for work: one
# that lands in between is seen only when it next wakes, ten minutes on (its
# screen saver's timer). So the signal is sent again until it has gone.
kill "$xpid" 2>/dev/null
(while sleep 1; do kill "$xpid" 2>/dev/null || exit 0; done) >/dev/null 2>&1 &
again=$!
wait "$xpid" 2>/dev/null
kill "$again" 2>/dev/null
exit $status
