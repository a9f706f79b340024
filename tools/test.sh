#!/bin/sh
# The test command: installs what is missing, then builds and runs every test —
# native, native under AddressSanitizer + UndefinedBehaviorSanitizer, and win32 under Wine
# (whole-program and GUI tests on the build's own Xvfb displays).
set -eu
cd "$(dirname "$0")/.."
tools/setup.sh

# A unity build compiles each target's files in batches: about half the compile time. GoogleTest
# names the file and line of every failure, so the native build has no debug information and the
# sanitizer build line tables only (-g1), enough for file and line in its reports.
build() {
    debug_info=-g0
    [ "$1" = native-asan ] && debug_info=-g1
    echo "== $1" >&2
    nice -n "$2" cmake --preset "$1" -DQX_WERROR=ON -DCMAKE_UNITY_BUILD=ON \
        -DCMAKE_CXX_FLAGS_DEBUG="$debug_info" >/dev/null
    nice -n "$2" cmake --build --preset "$1"
}

# The Wine tests spend most of their time waiting for windows and processes, so they run while
# the native builds compile; those yield the processor to them (nice). Their output follows the
# native tests'.
build win32 0
wine_log=build/win32/wine-tests.log
ctest --preset win32 >"$wine_log" 2>&1 &
wine_tests=$!
trap 'kill "$wine_tests" 2>/dev/null || true' INT TERM

native_rc=0
for preset in native native-asan; do
    if ! { build "$preset" 10 && nice -n 10 ctest --preset "$preset"; }; then
        native_rc=1
        break
    fi
done

wine_rc=0
wait "$wine_tests" || wine_rc=$?
echo "== win32 tests" >&2
cat "$wine_log"
[ "$native_rc" -eq 0 ] && [ "$wine_rc" -eq 0 ]
