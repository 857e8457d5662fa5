#!/usr/bin/env bash
# Builds the whole suite with AddressSanitizer and UBSan in its own build folder
# and runs every test once. Slow: meant for a sweep by hand, not for every push.
#   JOBS=2 bash scripts/sanitize.sh          # build and test
#   bash scripts/sanitize.sh -R '^books'     # extra arguments go to ctest
set -euo pipefail

TAVELO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR=${SANITIZE_BUILD_DIR:-$TAVELO_ROOT/build-sanitize}
JOBS=${JOBS:-2}

launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$TAVELO_ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTAVELO_SANITIZE=ON -DTAVELO_BENCH=OFF "${launcher[@]}" >/dev/null
nice cmake --build "$BUILD_DIR" -j"$JOBS"

export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
# Leaks inside the windowing and font libraries are not ours; any other report
# ends the test with a failure and a stack.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1:strict_string_checks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
nice ctest --test-dir "$BUILD_DIR" --output-on-failure -j"${CTEST_JOBS:-3}" --timeout 900 "$@"
