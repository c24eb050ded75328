#!/bin/sh
# Plays the game for a number of seconds with the seeded random player and
# fails on a crash, a failed check, a sanitizer report, a hang, a non-finite
# number on standard output, or an escape key that does not end the game with
# status 0 within ten seconds. Run it through the build's test launcher, which
# sets the sanitizer options and provides a display:
#   <build>/run-test.sh --display tests/soak/soak.sh <build> <seconds> <seed>
# The logs stay in <build>/tests/soak/soak-<seed>-<seconds>/.
set -u
if [ $# -ne 3 ]; then
    echo "usage: soak.sh <build dir> <seconds> <seed>" >&2
    exit 2
fi
build=$(cd "$1" && pwd) || exit 2
seconds=$2
seed=$3
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
game=$build/game/app/quellmark
player=$build/tools/soak/random_player
logs=$build/tests/soak/soak-$seed-$seconds
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

[ -x "$game" ] || { echo "FAIL: no game at $game" >&2; exit 1; }
[ -x "$player" ] || { echo "FAIL: no random player at $player" >&2; exit 1; }
[ -n "${DISPLAY:-}" ] || { echo "FAIL: no display; run through run-test.sh --display" >&2; exit 1; }
rm -rf "$logs"
mkdir -p "$logs/saves" || exit 1
# The reigns the game keeps stay with the logs, out of the real home.
QUELLMARK_SAVE_DIR=$logs/saves
export QUELLMARK_SAVE_DIR
cd "$source_dir/data" || exit 1

# The slow unwinder the launcher picks for leak stacks leaves the game three
# frames a second, and a click held for less than a frame is never seen; the
# fast one gives it about sixteen. Every report still halts the game.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}fast_unwind_on_malloc=1" "$game" >"$logs/stdout" 2>"$logs/stderr" &
game_pid=$!
"$player" --seed "$seed" --seconds "$seconds" --layout my.gui.debug --hold-ms 100 >"$logs/player" 2>&1
player_status=$?

# The player ends by holding the escape key.
for _ in $(seq 1 100); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$game_pid" 2>/dev/null; then
    fail "the game still runs 10 s after the end of play; its threads:"
    gdb -p "$game_pid" -batch -ex "thread apply all bt" >"$logs/stacks" 2>&1
    cat "$logs/stacks" >&2
    kill -KILL "$game_pid" 2>/dev/null
fi
wait "$game_pid"
game_status=$?

case $player_status in
    0) ;;
    2) fail "the game stopped drawing (hang)" ;;
    3) fail "the game's window went away during play" ;;
    *) fail "the random player failed with status $player_status" ;;
esac
[ "$game_status" -eq 0 ] || fail "the game ended with status $game_status"
grep -q -e "ERROR: AddressSanitizer" -e "runtime error:" -e "LeakSanitizer" "$logs/stderr" && fail "sanitizer report"
grep -q -e "Caught signal" "$logs/stderr" && fail "the crash handler caught a signal"
grep -q -e "Assert failed on" "$logs/stderr" && fail "a check failed"
grep -q -i -w -E "[-+]?(nan|inf|infinity)" "$logs/stdout" && fail "a non-finite number on standard output"

cat "$logs/player"
echo "game: status $game_status, $(wc -l <"$logs/stdout") lines on standard output, $(wc -l <"$logs/stderr") on standard error"
if [ "$failures" -ne 0 ]; then
    echo "--- end of standard error ($logs/stderr) ---" >&2
    tail -n 60 "$logs/stderr" >&2
    grep -i -w -E -m 5 "[-+]?(nan|inf|infinity)" "$logs/stdout" >&2
    exit 1
fi
echo "soak passed: seed $seed, $seconds s"
