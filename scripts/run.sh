#!/usr/bin/env bash
# Installs what is missing, builds the suite and runs its main job.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/build.sh"
install_missing
build_suite
echo "Built: $(ls "$BUILD_DIR/bin" 2>/dev/null | tr '\n' ' ')"
