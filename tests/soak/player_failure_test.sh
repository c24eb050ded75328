#!/bin/sh
# The random player must fail against a window that stops drawing (status 2)
# and one that closes during play (status 3), each well within its play time
# and for that reason, not for a slow start. The window fails at the player's
# first press, so a short hang limit only ever measures the frozen window.
set -u
build=$1
window_program=$build/tests/soak/failing_window
player=$build/tools/soak/random_player
failures=0
[ -x "$window_program" ] || { echo "FAIL: no $window_program" >&2; exit 1; }
expect() {
    "$window_program" "$1" &
    window=$!
    output=$(timeout 60 "$player" --seed 1 --seconds 40 --hang-seconds 2 --caption "Failing Window" 2>&1)
    status=$?
    kill "$window" 2>/dev/null
    wait "$window" 2>/dev/null
    if [ "$status" -ne "$2" ] || ! printf '%s\n' "$output" | grep -q -F "$3"; then
        echo "FAIL: against a window that does '$1' the player ended with $status, not $2 and \"$3\":" >&2
        printf '%s\n' "$output" >&2
        failures=$((failures + 1))
    fi
}
expect freeze 2 "the window has not changed for 2 s: the game hangs"
expect vanish 3 "the window went away before the end of play"
[ "$failures" -eq 0 ] && echo "the player reports a frozen window and a vanished one"
exit "$failures"
