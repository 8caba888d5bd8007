#!/usr/bin/env bash
# Sets up, builds, makes the demo database beside the program when it is missing, and
# runs Quillon. Without a display the program runs on a virtual one.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
BUILD_DIR="${QUILLON_BUILD_DIR:-build}"
BIN="$BUILD_DIR/src/app"
if [ ! -d "$BIN/Data" ] && "$BUILD_DIR/src/cli/quillon-cli" --help 2>/dev/null | grep -q demo-data; then
  "$BUILD_DIR/src/cli/quillon-cli" demo-data "$BIN/Data"
fi
mkdir -p "$BIN/Reports"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a "$BIN/quillon" "$@"
fi
exec "$BIN/quillon" "$@"
