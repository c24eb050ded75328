#!/bin/sh
# run-all.sh <build dir>: runs every benchmark and prints each figure: the
# median of its rounds and their range.
set -eu
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The reigns the games keep as they end go to the scratch directory.
QUELLMARK_SAVE_DIR=$work/saves
export QUELLMARK_SAVE_DIR
# A photo-like image: smooth regions and detail, as a texture would have.
convert -seed 1358 -size 1024x1024 plasma:fractal -alpha set -channel A -fx "0.5+0.5*u.r" +channel -depth 8 \
    -define png:color-type=6 "$work/plasma.png"
"$build/bench/decode_bench" "$work/plasma.png"
"$build/bench/game_bench"
"$build/bench/balance_bench"
"$build/bench/process_bench" "$build/bench/game_run" "$build/bench/bare_window" "$build/bench/floor_window"
"$build/bench/rest_bench" "$build/bench/paced_game" "$build/bench/wait_floor" "$(dirname "$0")/../data"
