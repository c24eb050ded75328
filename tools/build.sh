#!/bin/sh
# Installs what the project needs, builds it, and then plays, tests or benchmarks.
#   tools/build.sh play    build and start the game
#   tools/build.sh test    build and run every test, plain and under the sanitizers
#   tools/build.sh bench   build and run the benchmarks
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
JOBS=$(nproc 2>/dev/null || echo 2)

PACKAGES="g++ cmake make pkg-config libsdl1.2-dev libgl-dev libglu1-mesa-dev libgl1-mesa-dri \
libglew-dev zlib1g-dev libfreetype-dev fonts-dejavu-core libgtest-dev libgmock-dev \
xvfb xauth x11-utils xdotool openbox imagemagick libbenchmark-dev libpng-dev desktop-file-utils dpkg-dev \
clang libx11-dev libxtst-dev libxrandr-dev lintian appstream man-db"

install_missing() {
    missing=""
    for p in $PACKAGES; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
    done
    [ -z "$missing" ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing packages. Install them with:" >&2
        echo "sudo apt-get install$missing" >&2
        exit 1
    fi
    apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends$missing
}

build() {
    dir=$1; shift
    cmake -S "$ROOT" -B "$ROOT/$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    cmake --build "$ROOT/$dir" -j "$JOBS"
}

# Runs on the user's display, or on an Xvfb of its own where there is none.
with_display() {
    if [ -n "${DISPLAY:-}" ]; then "$@"; return; fi
    "$ROOT/tools/with-display.sh" "$@"
}

# The sanitizers' runtime is packaged per clang release: the one that matches
# the installed clang.
clang_runtime() {
    major=$(clang --version 2>/dev/null | sed -n 's/.*clang version \([0-9][0-9]*\).*/\1/p' | head -1)
    [ -n "$major" ] && echo "libclang-rt-$major-dev"
}

install_missing
PACKAGES=$(clang_runtime || true)
install_missing
case "${1:-play}" in
play)
    build build
    cd "$ROOT/data" && exec "$ROOT/build/game/app/quellmark"
    ;;
test)
    build build
    build build-asan -DQUARN_SANITIZE=ON
    build build-fuzz -DQUARN_FUZZ=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
    status=0
    # Every window test starts an X server of its own.
    ctest --test-dir "$ROOT/build" -j "$JOBS" --output-on-failure || status=1
    ctest --test-dir "$ROOT/build-asan" -j "$JOBS" --output-on-failure || status=1
    ctest --test-dir "$ROOT/build-fuzz" -j "$JOBS" --output-on-failure || status=1
    exit $status
    ;;
bench)
    build build-bench -DCMAKE_BUILD_TYPE=Release
    with_display "$ROOT/bench/run-all.sh" "$ROOT/build-bench"
    ;;
*)
    echo "usage: tools/build.sh play|test|bench" >&2
    exit 2
    ;;
esac
