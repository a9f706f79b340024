#!/bin/sh
# Builds the native core in Release and runs the history log's benchmark, whose figures come
# side by side in one run, as ratios.
#   tools/bench.sh [ROWS]   (default 1000000)
set -eu
cd "$(dirname "$0")/.."
tools/setup.sh
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/bench --target history_bench
build/bench/tests/bench/history_bench "$@"
