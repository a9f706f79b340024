#!/bin/sh
# The benchmarks, whose figures come side by side in one run, as ratios.
#   tools/bench.sh [ROWS]   (default 1000000) natively in Release: the history log's benchmark
#                           and the erase count graph's
#   tools/bench.sh --wine [ROWS]  the win32 build under Wine: the graph's benchmark with the
#                           painting, the real monitor's launch to its drive window over a
#                           short and a long history, and its outlets: /report against a bare
#                           start, a poll with the metrics file against one without
set -eu
cd "$(dirname "$0")/.."
tools/setup.sh
if [ "${1:-}" = "--wine" ]; then
    shift
    rows="${1:-1000000}"
    cmake --preset win32 >/dev/null
    cmake --build --preset win32 --target graph_bench launch_bench report_bench noop_program noop_imports_program QXMonitor
    prefix=build/win32/bench-prefix
    runs="$(pwd)/build/win32/bench-runs"
    rm -rf "$runs"
    status=0
    tools/wine-run.sh --prefix "$prefix" --xvfb -- build/win32/tests/bench/graph_bench.exe "$rows" || status=1
    tools/wine-run.sh --prefix "$prefix" --xvfb -- build/win32/tests/bench/launch_bench.exe \
        --qxmonitor="$(pwd)/build/win32/bin/QXMonitor.exe" --sim="$(pwd)/sim" --runs="$runs" \
        --rows="$rows" || status=1
    tools/wine-run.sh --prefix "$prefix" --xvfb -- build/win32/tests/bench/report_bench.exe \
        --qxmonitor="$(pwd)/build/win32/bin/QXMonitor.exe" --noop="$(pwd)/build/win32/tests/bench/noop_program.exe" \
        --noop-imports="$(pwd)/build/win32/tests/bench/noop_imports_program.exe" \
        --sim="$(pwd)/sim" --runs="$runs/report" || status=1
    tools/wine-run.sh --prefix "$prefix" --kill
    rm -rf "$runs"
    exit $status
fi
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/bench --target history_bench graph_bench
status=0
build/bench/tests/bench/history_bench "$@" || status=1
build/bench/tests/bench/graph_bench "$@" || status=1
exit $status
