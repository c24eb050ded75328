#!/bin/sh
# clean_copy_install_test.sh <source dir>: builds the game as a packager or a
# player who only wants the game does, from a copy of the sources alone, with
# testing off and GoogleTest out of reach; installs it into a scratch prefix
# and checks what was installed and that the benchmarks were built as well.
set -u
source=$1
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# What a commit of the working tree would hold: no build directory, nothing
# ignored, and no file that is on disk only here.
mkdir "$work/source"
if git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git -C "$source" ls-files --cached --others --exclude-standard |
        while IFS= read -r f; do [ -e "$source/$f" ] && echo "$f"; done >"$work/files"
    tar -C "$source" -cf - -T "$work/files" | tar -C "$work/source" -xf - || fail "copying the sources"
else
    tar -C "$source" --exclude=./.git --exclude='./build*' -cf - . | tar -C "$work/source" -xf - ||
        fail "copying the sources"
fi

cmake -S "$work/source" -B "$work/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON >"$work/configure.log" 2>&1 ||
    { cat "$work/configure.log" >&2; fail "configuring with testing off"; }
cmake --build "$work/build" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-4}" >"$work/build.log" 2>&1 ||
    { tail -40 "$work/build.log" >&2; fail "building with testing off"; }
[ ! -e "$work/build/tests/core" ] || fail "the tests were configured"
for bench in decode_bench game_bench frame_dump; do
    [ -x "$work/build/bench/$bench" ] || fail "bench/$bench was not built"
done

cmake --install "$work/build" --prefix "$work/prefix" >/dev/null || fail "cmake --install"
"$here/check_installed_tree.sh" "$work/prefix" || exit 1
echo "built from a clean copy with testing off, installed and checked"
