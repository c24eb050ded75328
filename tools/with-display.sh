#!/bin/sh
# with-display.sh [--private] command...: runs a command with an X display,
# starting an Xvfb of its own when DISPLAY is unset, or always with --private.
# -noreset: a server that resets when its last client leaves refuses the
# connections that arrive meanwhile, which makes window tests flaky.
if [ "${1:-}" = "--private" ]; then
    shift
elif [ -n "${DISPLAY:-}" ]; then
    exec "$@"
fi
fifo=$(mktemp -u /tmp/quarn-xvfb.XXXXXX)
mkfifo "$fifo"
Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1024x768x24 3>"$fifo" 2>/dev/null &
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
kill "$xpid" 2>/dev/null
wait "$xpid" 2>/dev/null
exit $status
