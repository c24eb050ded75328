#!/bin/sh
# run-fuzzer.sh <fuzzer> <seed corpus> <seconds> <artifact dir>: fuzzes into a scratch corpus
# so the seeds in the repository stay small; any sanitizer report fails.
set -u
fuzzer=$1 seeds=$2 seconds=$3 artifacts=$4
mkdir -p "$artifacts"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch" || exit 1
# The targets print a message per bad input; close_fd_mask=2 silences them while
# libFuzzer keeps its own and the sanitizers' reports.
exec "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -close_fd_mask=2 \
    -artifact_prefix="$artifacts/" "$scratch" "$seeds" 2>&1
