#!/usr/bin/env bash
# Installs what is missing, builds everything, runs every benchmark once (so
# that one that no longer runs fails) and then every test.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/build.sh"
install_missing
# Formatting drift fails the run before the long build.
bash "$TAVELO_ROOT/scripts/check_format.sh"
build_suite
export QT_QPA_PLATFORM=offscreen
# The tests' summary stays the run's last lines; a benchmark that failed still fails the run.
benchmarks=0
bash "$TAVELO_ROOT/scripts/bench.sh" "$BUILD_DIR" || benchmarks=$?
cd "$BUILD_DIR"
# Most of the tests' time is spent waiting for programs and screens, not computing:
# two tests per core keep the cores busy (the stress run holds them to far more).
ctest --output-on-failure -j"$((2 * $(nproc)))" --timeout 300
exit $benchmarks
