#!/usr/bin/env bash
# The on-screen, process and end-to-end tests on a busy machine: each test runs
# until it fails, five times at most, eight at a time, while a cold build of the
# tree in a folder of its own keeps the cores busy. Prints the time and ctest's
# summary; exits non-zero when a test failed.
#   bash scripts/stress.sh                          # build, then the run
#   bash scripts/stress.sh -T                       # the run only, on the build as it is
#   REPEAT=10 bash scripts/stress.sh -R Autoria     # further arguments go to ctest
#   LOAD_JOBS=4 JOBS=8 bash scripts/stress.sh       # the load's and ctest's jobs
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/build.sh"
case "${1:-}" in
  -T | --test-only) shift ;;
  *)
    install_missing
    build_suite
    ;;
esac

REPEAT=${REPEAT:-5}
JOBS=${JOBS:-8}
LOAD_JOBS=${LOAD_JOBS:-$(nproc)}
# The test programs that start X displays or other programs: their labels.
LABELS=${LABELS:-'_e2e$|_process$|_display$|_screenshot$|^test_e2e_|^test_lessons_teacher$|^test_calc_janela_externa$|^test_calc_manager$|^test_drawing_manager$|^test_drawing_program$|^test_player_core$|^test_transport$|^test_db_concurrency$|^test_support$'}

load_dir=$(mktemp -d)
load_pid=
stop_load() {
  if [ -n "$load_pid" ]; then
    kill -- -"$load_pid" 2>/dev/null || true
    wait "$load_pid" 2>/dev/null || true
  fi
  rm -rf "$load_dir"
}
trap stop_load EXIT

# The load: the whole tree built from nothing, again and again, without the
# compiler cache, in a process group of its own so that it ends with the run.
setsid bash -c '
  cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVELO_UNITY_BUILD=OFF >/dev/null 2>&1
  while :; do
    CCACHE_DISABLE=1 nice cmake --build "$2" -j"$3" >/dev/null 2>&1 || true
    cmake --build "$2" --target clean >/dev/null 2>&1 || true
  done' stress-load "$TAVELO_ROOT" "$load_dir" "$LOAD_JOBS" &
load_pid=$!

export QT_QPA_PLATFORM=offscreen CI=${CI:-true}
started=$SECONDS
status=0
ctest --test-dir "$BUILD_DIR" -L "$LABELS" --repeat until-fail:"$REPEAT" -j"$JOBS" --timeout 600 \
  --output-on-failure "$@" || status=$?
echo "stress run: $REPEAT repeats, -j$JOBS, load of $LOAD_JOBS build jobs:" \
  "$(((SECONDS - started) / 60)) min $(((SECONDS - started) % 60)) s, load average $(cut -d' ' -f1-3 /proc/loadavg)"
exit $status
