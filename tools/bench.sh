#!/bin/sh
# Builds the native core in Release and runs the history log's benchmark: as built, then with
# the fast date-time text in the snapshots' row fields.
#   tools/bench.sh [ROWS]   (default 1000000)
set -eu
cd "$(dirname "$0")/.."
tools/setup.sh
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/bench --target history_bench history_bench_fast_time
echo "== as built"
build/bench/tests/bench/history_bench "$@"
echo
echo "== with the fast date-time text in the row fields"
build/bench/tests/bench/history_bench_fast_time "$@"
