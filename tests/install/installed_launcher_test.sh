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
for f in games/quellmark libexec/quellmark/quellmark share/quellmark/my.gui.debug \
         share/applications/quellmark.desktop share/icons/hicolor/128x128/apps/quellmark.png \
         share/man/man6/quellmark.6.gz share/doc/quellmark/copyright share/doc/quellmark/changelog.gz; do
    [ -e "$work/prefix/$f" ] || fail "missing $f"
done
set -- "$work"/prefix/share/metainfo/*.metainfo.xml
[ -e "$1" ] || fail "no metainfo file"
"$here/play_until_escape.sh" "$work/prefix/games/quellmark"
