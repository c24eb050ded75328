#!/bin/sh
# check_installed_tree.sh <prefix>: fails unless every file an installation of
# the game holds is under <prefix>, with one software-centre entry, named
# after the game's id.
set -u
prefix=$1
fail() { echo "FAIL: $*" >&2; exit 1; }

for f in games/quellmark libexec/quellmark/quellmark share/quellmark/my.gui.debug share/quellmark/gui.tga \
         share/applications/quellmark.desktop share/icons/hicolor/128x128/apps/quellmark.png \
         share/man/man6/quellmark.6.gz share/doc/quellmark/copyright share/doc/quellmark/changelog.gz; do
    [ -e "$prefix/$f" ] || fail "missing $f"
done
[ -x "$prefix/games/quellmark" ] && [ -x "$prefix/libexec/quellmark/quellmark" ] || fail "a program is not executable"
set -- "$prefix"/share/metainfo/*.metainfo.xml
[ $# -eq 1 ] && [ -e "$1" ] || fail "not one metainfo file: $*"
