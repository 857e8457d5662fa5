#!/usr/bin/env bash
# Times a cold build and the whole test run of the committed tree on a given
# number of cores (default 2, as the smallest CI machine): a fresh clone in a
# temporary folder, configure + build, then ctest. Prints both times.
#   bash scripts/build_times.sh [cores]
set -euo pipefail
cores=${1:-2}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
git clone -q "$root" "$work/src"
cpus="0-$((cores - 1))"
cd "$work/src"
start=$(date +%s)
taskset -c "$cpus" cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
taskset -c "$cpus" cmake --build build -j"$cores" >"$work/build.log" 2>&1 || { tail -50 "$work/build.log"; exit 1; }
built=$(date +%s)
status=0
QT_QPA_PLATFORM=offscreen taskset -c "$cpus" ctest --test-dir build -j"$cores" --timeout 300 >"$work/ctest.log" 2>&1 || status=$?
done_=$(date +%s)
tail -3 "$work/ctest.log"
printf 'cold configure + build on %s cores: %d min %02d s\n' "$cores" $(((built - start) / 60)) $(((built - start) % 60))
printf 'ctest -j%s on %s cores: %d min %02d s\n' "$cores" "$cores" $(((done_ - built) / 60)) $(((done_ - built) % 60))
exit $status
