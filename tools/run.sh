#!/bin/sh
# The main job: installs what is missing, builds the release files into dist/, writes a prepared
# history for the simulated Barefoot and NVMe drives beside them, switches AllSSDs on in the
# demo's settings (a QXMonitor.ini already in dist/ is kept as it is) and starts QXMonitor under
# Wine on the simulated drives of sim/ (in a prefix of its own under build/). On a machine with a
# display it runs there for a person; without one it runs on a private Xvfb and is driven by the
# demo driver: the drive window opened, the copied report printed, screenshots left in build/demo/.
#   tools/run.sh [--lang ja|en|auto]             the monitor
#   tools/run.sh optimizer [--lang ja|en|auto]   the optimiser (the monitor's files stay)
# --lang writes Language into dist/QXMonitor.ini (so it stays for the next runs).
set -eu
usage() {
    printf '%s\n' "run.sh: $1" "usage: tools/run.sh [optimizer] [--lang ja|en|auto]" >&2
    exit 2
}
target=monitor
lang=""
while [ $# -gt 0 ]; do
    case "$1" in
        optimizer) target=optimizer; shift ;;
        --lang)
            [ $# -ge 2 ] || usage "--lang needs a language"
            case "$2" in ja|en|auto) lang="$2" ;; *) usage "unknown language '$2'" ;; esac
            shift 2 ;;
        --lang=*)
            case "${1#--lang=}" in ja|en|auto) lang="${1#--lang=}" ;; *) usage "unknown language '${1#--lang=}'" ;; esac
            shift ;;
        *) usage "unknown argument '$1'" ;;
    esac
done
cd "$(dirname "$0")/.."
tools/setup.sh

cmake --preset win32 >/dev/null
cmake --build --preset win32 --target QXMonitor QXOptimizer QXDemoDriver
driver=build/win32/tools/demo/QXDemoDriver.exe
# dist/ keeps what the programs and the user wrote there (the settings, the history logs); only
# the programs and their tables are replaced.
mkdir -p dist
cp build/win32/bin/QXMonitor.exe build/win32/bin/QXOptimizer.exe dist/
[ -f drive/FlashData.dat ] && cp drive/FlashData.dat dist/
[ -f drive/WearData.dat ] && cp drive/WearData.dat dist/
[ -f drive/UsbBridges.dat ] && cp drive/UsbBridges.dat dist/
ini=dist/QXMonitor.ini
# The demo shows every family of the simulated drives: AllSSDs adds the standard-wear SATA and
# NVMe drives of sim/ to the two controller families.
[ -f "$ini" ] || printf '[GeneralSetting]\r\nAllSSDs=1\r\n' > "$ini"
if [ -n "$lang" ]; then
    tools/ini-set.sh "$ini" GeneralSetting Language "$lang"
    printf '%s\n' "$ini: Language=$lang"
fi
printf '%s\n' "dist/: $(ls dist | tr '\n' ' ')"

prefix=build/demo-prefix
# Every Wine process of one server session must see the same display: the first one decides.
display=--display
[ -n "${DISPLAY:-}" ] || display=--xvfb
tools/wine-run.sh --prefix "$prefix" --kill
tools/wine-run.sh --prefix "$prefix" $display --init >/dev/null
# Wine keeps the page file list as a REG_SZ; Windows, and the optimiser, have a REG_MULTI_SZ.
tools/wine-run.sh --prefix "$prefix" $display -- reg add \
    'HKLM\SYSTEM\CurrentControlSet\Control\Session Manager\Memory Management' \
    /v PagingFiles /t REG_MULTI_SZ /d 'C:\pagefile.sys 1024 2048' /f >/dev/null 2>&1 || true

export QX_SIMULATION_DIR
QX_SIMULATION_DIR="$(printf '%s' "Z:$(pwd)/sim" | tr / '\\')"

if [ "$target" = monitor ]; then
    tools/wine-run.sh --prefix "$prefix" $display -- "$driver" --history="$(pwd)/dist"
fi

program=QXMonitor.exe
[ "$target" = optimizer ] && program=QXOptimizer.exe
# printf, not echo: dash's echo turns the path's "\t" and "\n" into a tab and a line break.
printf '%s\n' "Starting dist/$program under Wine with QX_SIMULATION_DIR=$QX_SIMULATION_DIR"
rc=0
if [ -n "${DISPLAY:-}" ]; then
    tools/wine-run.sh --prefix "$prefix" $display --shutdown -- "dist/$program" || rc=$?
elif [ "$program" = QXMonitor.exe ]; then
    rm -rf build/demo
    tools/wine-run.sh --prefix "$prefix" $display --shutdown -- "$driver" \
        --qxmonitor="$(pwd)/dist/QXMonitor.exe" --shots="$(pwd)/build/demo" || rc=$?
    for shot in build/demo/*.bmp; do
        [ -e "$shot" ] || continue
        convert "$shot" "${shot%.bmp}.png" 2>/dev/null && rm -f "$shot"
    done
    printf '%s\n' "Screenshots: $(ls build/demo 2>/dev/null | tr '\n' ' ')"
else
    # No display: a private Xvfb. The optimiser's window waits for a person who is not there, so
    # after a while the screen is saved and the program stopped.
    tools/wine-run.sh --prefix "$prefix" $display -- "dist/$program" &
    pid=$!
    sleep 8
    if kill -0 "$pid" 2>/dev/null; then
        DISPLAY="$(cat "$prefix/state/display")" import -window root -crop 1000x760+0+0 \
            build/demo-screen.png 2>/dev/null && printf '%s\n' "Screen saved: build/demo-screen.png"
    fi
    running=0
    kill -0 "$pid" 2>/dev/null && running=1
    tools/wine-run.sh --prefix "$prefix" --kill
    wait "$pid" || rc=$?
    if [ "$running" -eq 1 ]; then
        printf '%s\n' "$program was still running (waiting for a person); stopped."
        exit 0
    fi
fi
printf '%s\n' "$program exited with code $rc"
exit $rc
