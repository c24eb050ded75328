#!/bin/sh
# Installs into a home directory's ~/.local as a user without root would,
# checks that every file reached its place, plays the installed game as its
# menu entry starts it, finds its manual page as the README says, and
# uninstalls it as the README says, leaving nothing behind.
set -u
build=$1
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix="$work/home/.local"
cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install"
"$here/check_installed_tree.sh" "$prefix" || exit 1

# The menu runs Exec with the session's PATH, which does not hold the prefix.
exec_line=$(sed -n 's/^Exec=//p' "$prefix/share/applications/quellmark.desktop")
[ "$exec_line" = "$prefix/games/quellmark" ] || fail "the menu entry runs '$exec_line'"
PATH=/usr/bin:/bin "$here/play_until_escape.sh" "$exec_line" || exit 1

MANPATH="$prefix/share/man:" man -w quellmark >/dev/null 2>&1 || fail "man does not find the page"

# The README's uninstall, run where the build's manifest is.
(cd "$build/.." && manifest="$build/install_manifest.txt" &&
    xargs rm -f < "$manifest" &&
    xargs -n1 dirname < "$manifest" | sort -u | xargs rmdir -p --ignore-fail-on-non-empty 2>/dev/null)
left=$(find "$work/home" -mindepth 1 | head -5)
[ -z "$left" ] || fail "uninstall left: $left"
