#!/bin/sh
# Builds the Debian package and checks its files, its Depends line and its desktop entry.
set -u
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >/dev/null) || fail "cpack"
deb=$(ls "$work"/out/*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || fail "no package built"

files=$(dpkg-deb -c "$deb" | awk '{print $6}')
for f in ./usr/bin/quellmark ./usr/libexec/quellmark/quellmark ./usr/share/quellmark/my.gui.debug \
         ./usr/share/quellmark/gui.tga ./usr/share/applications/quellmark.desktop \
         ./usr/share/icons/hicolor/128x128/apps/quellmark.png; do
    echo "$files" | grep -qx "$f" || fail "package lacks $f"
done

depends=$(dpkg-deb -f "$deb" Depends)
for p in libsdl1.2debian libglew2.2 libfreetype6 zlib1g libgl1 libglu1-mesa fonts-dejavu-core; do
    echo "$depends" | grep -Eq "(^|, )$p( |,|$)" || fail "Depends lacks $p: $depends"
done
echo "$depends" | grep -Eq -- "-dev( |,|$)" && fail "Depends names a build-only package: $depends"

dpkg-deb -x "$deb" "$work/root"
desktop-file-validate "$work/root/usr/share/applications/quellmark.desktop" || fail "desktop entry rejected"
echo "package: files, Depends and desktop entry checked"
