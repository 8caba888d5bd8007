#!/usr/bin/env bash
# Renders every designer window that exists (offscreen, over a demo database, with a small
# report loaded) to docs/screenshots/*.png for the user guide and the README.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${QUILLON_BUILD_DIR:-build}"
export CCACHE_DIR="${CCACHE_DIR:-/var/tmp/quillon-ccache}" CCACHE_BASEDIR="$PWD"
[ -f "$BUILD_DIR/build.ninja" ] || cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
PROGRAMS=(
  src/designer/mainwindow/quillon-designer-screenshots
  src/propdialogs/quillon-propdialogs-screenshots
  src/datasetup/quillon-datasetup-screenshots
  src/datasetup/query/quillon-querydialogs-screenshots
  src/exprwindows/quillon-exprwindows-screenshots
)
targets=(); for p in "${PROGRAMS[@]}"; do targets+=("$(basename "$p")"); done
cmake --build "$BUILD_DIR" -j"${QUILLON_JOBS:-2}" --target "${targets[@]}"

# Every window goes to the build folder to be looked at; the pictures the guide shows
# (those already in docs/screenshots) are refreshed from there.
OUT="$BUILD_DIR/screenshots"
rm -rf "$OUT"
for p in "${PROGRAMS[@]}"; do
  mkdir -p "$OUT/$(basename "$p")"
  QT_QPA_PLATFORM=offscreen "$BUILD_DIR/$p" "$OUT/$(basename "$p")"
done
for shown in docs/screenshots/*.png; do
  fresh=$(find "$OUT" -name "$(basename "$shown")" | head -n 1)
  [ -n "$fresh" ] && cp "$fresh" "$shown"
done
echo "screenshots of every window: $OUT"
