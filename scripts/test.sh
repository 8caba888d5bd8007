#!/usr/bin/env bash
# Sets up, builds, starts a private PostgreSQL server on loopback and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
BUILD_DIR="${QUILLON_BUILD_DIR:-build}"

QUILLON_TEST_PG_URL=$(bash scripts/pg-test-server.sh start)
export QUILLON_TEST_PG_URL
trap 'bash scripts/pg-test-server.sh stop' EXIT

export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$(nproc)" "$@"
