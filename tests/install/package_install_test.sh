#!/bin/sh
# Installs the Debian package with dpkg into a scratch root, plays the game
# through the installed launcher, and removes the package again.
set -u
deb=$1/quellmark.deb
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

root=$work/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
# The scratch root's database knows none of the libraries: they are the host's.
dpkg_root() { dpkg --root="$root" --log=/dev/null --force-not-root --force-depends "$@"; }
dpkg_root -i "$deb" >"$work/dpkg.out" 2>&1 || { cat "$work/dpkg.out" >&2; fail "dpkg -i"; }
dpkg_root -s quellmark 2>/dev/null | grep -qx "Status: install ok installed" || fail "not installed"

"$here/play_until_escape.sh" "$root/usr/games/quellmark" || fail "the installed game"

dpkg_root -r quellmark >"$work/dpkg.out" 2>&1 || { cat "$work/dpkg.out" >&2; fail "dpkg -r"; }
left=$(find "$root" ! -type d ! -path "$root/var/*")
[ -z "$left" ] || fail "files left after removal: $left"
echo "package: installed by dpkg, played, removed"
