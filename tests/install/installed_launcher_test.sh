#!/bin/sh
# Installs into a temporary prefix, checks that every file reached its place
# and plays the installed game through its launcher.
set -u
build=$1
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/prefix" >/dev/null || fail "cmake --install"
"$here/check_installed_tree.sh" "$work/prefix" || exit 1
"$here/play_until_escape.sh" "$work/prefix/games/quellmark"
