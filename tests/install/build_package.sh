#!/bin/sh
# build_package.sh <build dir> <package dir>: makes the Debian package of the
# build as a packager would and leaves it as <package dir>/quellmark.deb.
set -u
build=$1
package=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$package"
mkdir -p "$package/cpack"
(cd "$package/cpack" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$package/cpack" >/dev/null) || fail "cpack"
set -- "$package"/cpack/*.deb
[ $# -eq 1 ] && [ -f "$1" ] || fail "cpack made no single package: $*"
mv "$1" "$package/quellmark.deb"
rm -rf "$package/cpack"
echo "package: $(dpkg-deb -f "$package/quellmark.deb" Package Version Architecture | tr '\n' ' ')"
