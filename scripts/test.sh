#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/build.sh"
install_missing
# Formatting drift fails the run before the long build.
bash "$TAVELO_ROOT/scripts/check_format.sh"
build_suite
export QT_QPA_PLATFORM=offscreen
cd "$BUILD_DIR"
ctest --output-on-failure -j"$(nproc)" --timeout 300
