#!/usr/bin/env bash
# Renders every designer window that exists (offscreen, over a demo database, with a small
# report loaded) to docs/screenshots/*.png for the user guide and the README.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${QUILLON_BUILD_DIR:-build}"
export CCACHE_DIR="${CCACHE_DIR:-/var/tmp/quillon-ccache}" CCACHE_BASEDIR="$PWD"
[ -f "$BUILD_DIR/build.ninja" ] || cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD_DIR" -j"${QUILLON_JOBS:-2}" --target quillon-designer-screenshots
QT_QPA_PLATFORM=offscreen "$BUILD_DIR/src/designer/mainwindow/quillon-designer-screenshots" docs/screenshots
