#!/bin/sh
# The test command: installs what is missing, then builds and runs every test —
# native, native against the product under AddressSanitizer + UndefinedBehaviorSanitizer, and win32
# under Wine (whole-program and GUI tests on the build's own Xvfb displays).
set -eu
cd "$(dirname "$0")/.."
tools/setup.sh

# A unity build compiles each target's files in batches: about half the compile time. GoogleTest
# names the file and line of every failure, so the test builds keep line tables only (-g1),
# enough for file and line in a sanitizer's report.
build() {
    echo "== $1" >&2
    preset="$1"; priority="$2"; shift 2
    nice -n "$priority" cmake --preset "$preset" -DQX_WERROR=ON -DCMAKE_UNITY_BUILD=ON \
        -DCMAKE_CXX_FLAGS_DEBUG=-g1 "$@" >/dev/null
    nice -n "$priority" cmake --build --preset "$preset"
}

# The Wine tests spend most of their time waiting for windows and processes, so they run while
# the native build compiles; that yields the processor to them (nice). Their output follows the
# native tests'.
build win32 0
wine_log=build/win32/wine-tests.log
ctest --preset win32 >"$wine_log" 2>&1 &
wine_tests=$!
trap 'kill "$wine_tests" 2>/dev/null || true' INT TERM

# The native build holds each product library twice, as it is and under AddressSanitizer and
# UndefinedBehaviorSanitizer, and each test program twice, its code compiled once: ctest runs
# every case against both (the second as sanitized.CASE).
native_rc=0
build native 10 -DQX_SANITIZED_TWINS=ON && nice -n 10 ctest --preset native || native_rc=1

wine_rc=0
wait "$wine_tests" || wine_rc=$?
echo "== win32 tests" >&2
cat "$wine_log"
[ "$native_rc" -eq 0 ] && [ "$wine_rc" -eq 0 ]
