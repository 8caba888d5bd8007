#!/usr/bin/env bash
# Sets up, builds, makes the demo database beside the program when it is missing, and
# starts Quillon on it. Arguments go to the program (a report file to open).
# Without a display there is no window to show: the demo report is rendered to a PDF
# beside the program instead, and its path printed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
BUILD_DIR="${QUILLON_BUILD_DIR:-build}"
BIN="$BUILD_DIR/src/app"
CLI="$BUILD_DIR/src/cli/quillon-cli"
if [ ! -d "$BIN/Data" ]; then
  "$CLI" demo-data "$BIN/Data" >/dev/null
fi
mkdir -p "$BIN/Reports"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  PDF="$(cd "$BIN" && pwd)/demo-report.pdf"
  echo "No display here, so the designer cannot open; the demo report is rendered to a PDF instead:"
  "$CLI" render-demo --pdf "$PDF" --data "$BIN/Data" >/dev/null
  echo "$PDF"
  exit 0
fi
exec "$BIN/quillon" "$@"
