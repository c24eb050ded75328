#!/bin/sh
# The random player must fail against a window that stops drawing (status 2)
# and one that closes during play (status 3), each well within its play time.
set -u
build=$1
window_program=$build/tests/soak/failing_window
player=$build/tools/soak/random_player
failures=0
[ -x "$window_program" ] || { echo "FAIL: no $window_program" >&2; exit 1; }
for case in "freeze 2" "vanish 3"; do
    set -- $case
    "$window_program" "$1" &
    window=$!
    timeout 60 "$player" --seed 1 --seconds 40 --caption "Failing Window" >/dev/null 2>&1
    status=$?
    kill "$window" 2>/dev/null
    wait "$window" 2>/dev/null
    if [ "$status" -ne "$2" ]; then
        echo "FAIL: against a window that does '$1' the player ended with $status, not $2" >&2
        failures=$((failures + 1))
    fi
done
[ "$failures" -eq 0 ] && echo "the player reports a frozen window and a vanished one"
exit "$failures"
