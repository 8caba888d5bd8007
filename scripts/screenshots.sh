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

# Every window goes to the build folder to be looked at, at device pixel ratio 1 and 2
# (NAME.png and NAME@2x.png, twice as large and drawn at that density, not scaled up);
# the pictures the guide shows (those already in docs/screenshots) are refreshed from
# there.
OUT="$BUILD_DIR/screenshots"
rm -rf "$OUT"
mkdir -p "$OUT"
# A screen large enough for every window, at both densities: the same layout in both.
for ratio in 1 2; do
  printf '{"screens":[{"name":"guide","x":0,"y":0,"width":1920,"height":1200,"logicalDpi":96,"logicalBaseDpi":96,"dpr":%s}]}\n' \
    "$ratio" > "$OUT/screen-$ratio.json"
done
for p in "${PROGRAMS[@]}"; do
  name=$(basename "$p")
  mkdir -p "$OUT/$name" "$OUT/2x/$name"
  QT_QPA_PLATFORM="offscreen:configfile=$OUT/screen-1.json" "$BUILD_DIR/$p" "$OUT/$name"
  QT_QPA_PLATFORM="offscreen:configfile=$OUT/screen-2.json" "$BUILD_DIR/$p" "$OUT/2x/$name"
  for picture in "$OUT/2x/$name"/*.png; do
    mv "$picture" "${picture%.png}@2x.png"
  done
done
for shown in docs/screenshots/*.png; do
  base=$(basename "$shown")
  case "$base" in
    *@2x.png) fresh=$(find "$OUT/2x" -name "$base" | head -n 1) ;;
    *) fresh=$(find "$OUT" -path "$OUT/2x" -prune -o -name "$base" -print | head -n 1) ;;
  esac
  [ -n "$fresh" ] && cp "$fresh" "$shown"
done
echo "screenshots of every window: $OUT"
