#!/bin/sh
# A long run of the real monitor under Wine: PollingInterval=1 on copies of the shipped simulated
# drives (every family when AllSSDs is switched on), with drives unplugged, attached again and
# swapped for another one while it runs, and a disk arrival sent after each change. Every minute
# it prints the monitor's memory (resident set of its Wine process), its threads (the process's
# Linux threads: Wine's own and the program's), the history files and their rows.
#   tools/soak.sh [MINUTES]     30 by default; the build must exist (tools/run.sh or the win32 preset)
set -eu
cd "$(dirname "$0")/.."
minutes="${1:-30}"
case "$minutes" in ''|*[!0-9]*) printf '%s\n' "soak.sh: MINUTES must be a number" >&2; exit 2 ;; esac

bin=build/win32/bin
driver=build/win32/tools/demo/QXDemoDriver.exe
[ -f "$bin/QXMonitor.exe" ] && [ -f "$driver" ] || {
    printf '%s\n' "soak.sh: build first (cmake --build --preset win32)" >&2; exit 2; }

run="$(pwd)/build/soak"
prefix=build/soak-prefix
rm -rf "$run"
mkdir -p "$run/sim"
cp "$bin"/QXMonitor.exe "$bin"/*.dat "$run/"
cp sim/*.drive "$run/sim/"
printf '[GeneralSetting]\r\nPollingInterval=1\r\nAllSSDs=1\r\n' > "$run/QXMonitor.ini"

tools/wine-run.sh --prefix "$prefix" --kill
tools/wine-run.sh --prefix "$prefix" --xvfb --init >/dev/null
QX_SIMULATION_DIR="$(printf '%s' "Z:$run/sim" | tr / '\\')"
export QX_SIMULATION_DIR
tools/wine-run.sh --prefix "$prefix" --xvfb -- "$run/QXMonitor.exe" &
wine_pid=$!
trap 'tools/wine-run.sh --prefix "$prefix" --kill; wait "$wine_pid" 2>/dev/null || true' EXIT

# The monitor is the Wine process that this script's wine-run.sh started: a descendant of it
# whose command line is the program (Wine runs the program in the process it starts), never
# another QXMonitor.exe that runs on the machine.
program_below() {
    for child in $(pgrep -P "$1" 2>/dev/null); do
        if tr '\0' '\n' < "/proc/$child/cmdline" 2>/dev/null | head -1 | grep -q 'QXMonitor\.exe$'; then
            echo "$child"; return 0
        fi
        program_below "$child" && return 0
    done
    return 1
}
monitor_pid=""
for _ in $(seq 1 300); do
    monitor_pid="$(program_below "$wine_pid" || true)"
    [ -n "$monitor_pid" ] && break
    sleep 0.1
done
[ -n "$monitor_pid" ] || { printf '%s\n' "soak.sh: the monitor did not start" >&2; exit 1; }
printf '%s\n' "soak.sh: monitor process $monitor_pid"
# The process exists before Wine has loaded the program into it; let it start.
sleep 3

device_change() {
    tools/wine-run.sh --prefix "$prefix" --xvfb -- "$driver" --device-change=arrival >/dev/null 2>&1 || true
}

# The drive that comes and goes, and another drive that takes its number now and then.
moving=barefoot_64gb.drive
swapped="$run/swapped.drive"
sed 's/^\(serial *= *\).*/\1SOAKSWAPPED0001/' "sim/$moving" > "$swapped"

printf '%-6s %-8s %-8s %-6s %-8s %s\n' minute rss_mb threads files rows event
start=$(date +%s)
minute=0
event=start
while [ "$minute" -le "$minutes" ]; do
    if ! kill -0 "$monitor_pid" 2>/dev/null; then
        printf '%s\n' "soak.sh: the monitor ended at minute $minute" >&2
        exit 1
    fi
    rss=$(awk '/^VmRSS/ { printf "%.1f", $2 / 1024 }' "/proc/$monitor_pid/status")
    threads=$(awk '/^Threads/ { print $2 }' "/proc/$monitor_pid/status")
    files=$(find "$run" -maxdepth 1 -name '*.csv' | wc -l)
    rows=$(cat "$run"/*.csv 2>/dev/null | wc -l)
    printf '%-6s %-8s %-8s %-6s %-8s %s\n' "$minute" "$rss" "$threads" "$files" "$rows" "$event"
    minute=$((minute + 1))
    [ "$minute" -le "$minutes" ] || break
    # Every third minute a change: unplugged, back, swapped for another drive, the first back.
    case $((minute % 12)) in
        3) rm -f "$run/sim/$moving"; device_change; event="unplugged $moving" ;;
        6) cp "sim/$moving" "$run/sim/$moving"; device_change; event="attached $moving again" ;;
        9) cp "$swapped" "$run/sim/$moving"; device_change; event="swapped for serial SOAKSWAPPED0001" ;;
        0) cp "sim/$moving" "$run/sim/$moving"; device_change; event="the first drive back" ;;
        *) event="" ;;
    esac
    next=$((start + minute * 60))
    while [ "$(date +%s)" -lt "$next" ]; do sleep 1; done
done
printf '%s\n' "soak.sh: $minutes minutes, the monitor still running"
