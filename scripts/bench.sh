#!/usr/bin/env bash
# Runs every benchmark program of a build once, each measurement for a few
# milliseconds, so that a benchmark that no longer runs fails the run: a
# program that ends in failure, or a measurement that reports an error. The
# times mean nothing here; measure by hand from build/bench.
#   bash scripts/bench.sh [build folder]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-${BUILD_DIR:-$root/build}}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

mapfile -t programs < <(find "$build/bench" -maxdepth 1 -type f -executable -name 'bench_*' | sort)
if ((${#programs[@]} == 0)); then
  echo "no benchmark programs in $build/bench" >&2
  exit 1
fi
failed=()
out=$(mktemp)
trap 'rm -f "$out"' EXIT
for program in "${programs[@]}"; do
  name=$(basename "$program")
  started=$SECONDS
  # Google Benchmark 1.7 takes the least time of a measurement in seconds, without a unit.
  status=0
  timeout 600 "$program" --benchmark_min_time=0.005 >"$out" 2>&1 || status=$?
  # A measurement that calls SkipWithError still ends the program with 0.
  if ((status != 0)) || grep -q "ERROR OCCURRED" "$out"; then
    failed+=("$name")
    echo "== $name failed (exit status $status):"
    cat "$out"
  else
    echo "$name: $(grep -c '^BM_' "$out") measurements, $((SECONDS - started)) s"
  fi
done
if ((${#failed[@]})); then
  echo "benchmarks that did not run: ${failed[*]}" >&2
  exit 1
fi
echo "every benchmark ran (${#programs[@]} programs)"
