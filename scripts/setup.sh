#!/usr/bin/env bash
# Installs what building, running and testing Quillon need (Debian 12, as root), then
# configures and builds. Safe to run again: it installs only what is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-psql qt6-svg-dev
  qt6-translations-l10n libgl-dev cmake ninja-build ccache libpoppler-qt6-dev poppler-utils
  libzip-dev zipcmp zipmerge ziptool postgresql xvfb xauth imagemagick fonts-dejavu-core
  fonts-liberation fonts-liberation2 clang libclang-rt-14-dev libsqlite3-dev libxlsxwriter-dev python3-openpyxl
  libzint-dev zbar-tools zxing-cpp-tools libcairo2-dev)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

export CCACHE_DIR="${CCACHE_DIR:-/var/tmp/quillon-ccache}"
export CCACHE_BASEDIR="$PWD"
# Debug information names the build folder; without this a clone in another folder
# (CI, a second work tree) would never hit the cache.
export CCACHE_NOHASHDIR=1
BUILD_DIR="${QUILLON_BUILD_DIR:-build}"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="${QUILLON_BUILD_TYPE:-RelWithDebInfo}" >/dev/null
cmake --build "$BUILD_DIR"
