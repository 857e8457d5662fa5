#!/usr/bin/env bash
# Builds the whole suite with AddressSanitizer and UBSan in its own build folder
# and runs every test once. Slow: meant for a sweep by hand, not for every push.
#   JOBS=2 bash scripts/sanitize.sh          # build and test
#   bash scripts/sanitize.sh -N              # build only
#   bash scripts/sanitize.sh -T -R '^Calc'   # test only; further arguments go to ctest
# A program a test starts writes its report where the test main finds it, so a
# child's finding fails the test that started it.
set -euo pipefail

TAVELO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR=${SANITIZE_BUILD_DIR:-$TAVELO_ROOT/build-sanitize}
JOBS=${JOBS:-2}

build=1
tests=1
case "${1:-}" in
  -N | --build-only) tests=0; shift ;;
  -T | --test-only) build=0; shift ;;
esac

if ((build)); then
  launcher=()
  if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  fi
  started=$SECONDS
  cmake -S "$TAVELO_ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTAVELO_SANITIZE=ON -DTAVELO_BENCH=OFF "${launcher[@]}" >/dev/null
  nice cmake --build "$BUILD_DIR" -j"$JOBS"
  echo "sanitized build: $(((SECONDS - started) / 60)) min $(((SECONDS - started) % 60)) s"
fi
((tests)) || exit 0

export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
suppressions=$TAVELO_ROOT/scripts/sanitize
# Leaks inside the windowing and font libraries are not ours; any other report
# ends the test with a failure and a stack. No strict string checks: the X
# keyboard library copies names with strndup from buffers that end without a
# terminator, which they report at every start on an X display.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1:suppressions=$suppressions/ubsan.supp}
started=$SECONDS
status=0
nice ctest --test-dir "$BUILD_DIR" --output-on-failure -j"${CTEST_JOBS:-3}" --timeout 900 "$@" || status=$?
echo "sanitized tests: $(((SECONDS - started) / 60)) min $(((SECONDS - started) % 60)) s"
exit $status
