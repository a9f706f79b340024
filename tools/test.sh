#!/bin/sh
# The test command: installs what is missing, then builds and runs every test —
# native, native under AddressSanitizer + UndefinedBehaviorSanitizer, and win32 under Wine
# (whole-program and GUI tests on the build's own Xvfb display).
set -eu
cd "$(dirname "$0")/.."
tools/setup.sh

run() {
    preset="$1"
    echo "== $preset" >&2
    # A unity build compiles each target's files in batches: about half the compile time. The
    # native builds keep line tables only (-g1): enough for file and line in a sanitizer's report.
    cmake --preset "$preset" -DQX_WERROR=ON -DCMAKE_UNITY_BUILD=ON -DCMAKE_CXX_FLAGS_DEBUG=-g1 >/dev/null
    cmake --build --preset "$preset"
    ctest --preset "$preset"
}

run native
run native-asan
run win32
