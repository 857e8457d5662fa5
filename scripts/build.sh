#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks, then configures and builds the suite.
# Sourced by run.sh and test.sh; BUILD_DIR may be set by the caller.
set -euo pipefail

TAVELO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR=${BUILD_DIR:-$TAVELO_ROOT/build}

PACKAGES=(
  cmake ninja-build g++ lld pkg-config
  qt6-base-dev qt6-multimedia-dev qt6-charts-dev qt6-serialport-dev libqt6sql6-sqlite
  libgl-dev libsdl2-dev libsqlite3-dev libx11-dev
  libgtest-dev libgmock-dev libbenchmark-dev librapidcheck-dev libgmp-dev
  xvfb xdotool x11-apps x11-utils espeak-ng sox fonts-dejavu-core fonts-liberation poppler-utils desktop-file-utils
  qt6-translations-l10n clang-format
)

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    if [ "$(id -u)" -ne 0 ]; then
      echo "Run as root to install the missing packages." >&2
      exit 1
    fi
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq "${missing[@]}" >/dev/null
  fi
}

build_suite() {
  local type=${1:-RelWithDebInfo}
  cmake -S "$TAVELO_ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="$type" >/dev/null
  cmake --build "$BUILD_DIR" -j"$(nproc)"
}
