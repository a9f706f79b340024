#!/bin/sh
# Builds the libFuzzer targets (tests/fuzz/*_fuzz.cpp) and runs each for a bounded time.
#   tools/fuzz.sh [SECONDS_PER_TARGET [TARGET...]]   (default 60 seconds, every target)
set -eu
cd "$(dirname "$0")/.."
tools/setup.sh
seconds="${1:-60}"
[ $# -gt 0 ] && shift
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
status=0
for source in tests/fuzz/*_fuzz.cpp; do
    [ -e "$source" ] || continue
    name="$(basename "$source" .cpp)"
    if [ $# -gt 0 ]; then
        case " $* " in *" $name "*) ;; *) continue ;; esac
    fi
    work="build/fuzz/corpus/$name"
    mkdir -p "$work"
    seeds="tests/fuzz/corpus/$name"
    [ -d "$seeds" ] || seeds=""
    echo "== $name: ${seconds}s"
    # shellcheck disable=SC2086
    if ! "build/fuzz/tests/fuzz/$name" -max_total_time="$seconds" -print_final_stats=1 \
            -artifact_prefix="build/fuzz/$name-" "$work" $seeds; then
        status=1
    fi
done
exit $status
