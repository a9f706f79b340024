#!/bin/sh
# Runs a Windows program under Wine in a throwaway prefix, never the user's own.
#
#   wine-run.sh [--prefix DIR [--pool]] [--display|--xvfb] [--winver NAME] [--shutdown]
#               [--file-size-limit BYTES] -- PROGRAM [ARGS...]
#   wine-run.sh [--prefix DIR] [--display|--xvfb] [--copy-of DIR2] --init
#                                                      create the prefix (and the display)
#   wine-run.sh [--prefix DIR] --kill                 stop the prefix's wineserver and display
#
# --prefix   the WINEPREFIX (default: build/wineprefix under the current folder); made on first use
# --copy-of  make the prefix as a copy of DIR2's, which is ready and whose wineserver has ended:
#            about a second instead of Wine's set-up
# --pool     DIR holds several prefixes, and the program runs alone in the one ctest gave the test
#            (the resource "wineprefixes" of cmake/QXTesting.cmake): DIR/ID. Given none (ctest
#            run without the resource file), it runs in DIR/1 and waits for the other such runs.
# --display  run on a display: the caller's $DISPLAY if there is one, else the prefix's own Xvfb
# --xvfb     run on the prefix's own Xvfb (started on first use, kept until --kill) whatever
#            $DISPLAY says, so that tests never open windows on a person's screen
# --winver   the Windows version Wine reports from now on (winecfg names: win2k, winxp, winxp64,
#            win2003, vista, win7, ...)
# --shutdown stop the prefix's wineserver (and its Xvfb) after the program ends
# --file-size-limit  no file the program writes grows past BYTES, as on a full disk: a write past
#            the limit takes what fits, then fails (the signal that would end the program is
#            ignored). The prefix's wineserver, started before, is not limited.
#
# The program's exit code is passed through.
set -eu

prefix="$(pwd)/build/wineprefix"
display=0; winver=""; shutdown=0; action=run; limit=""; pool=0; copy_of=""
while [ $# -gt 0 ]; do
    case "$1" in
        --prefix) prefix="$2"; shift 2 ;;
        --pool) pool=1; shift ;;
        --copy-of) copy_of="$2"; shift 2 ;;
        --display) display=1; shift ;;
        --xvfb) display=2; shift ;;
        --winver) winver="$2"; shift 2 ;;
        --shutdown) shutdown=1; shift ;;
        --file-size-limit) limit="$2"; shift 2 ;;
        --init) action=init; shift ;;
        --kill) action=kill; shift ;;
        --) shift; break ;;
        -*) echo "wine-run: unknown option $1" >&2; exit 2 ;;
        *) break ;;
    esac
done

alone=0
if [ "$pool" -eq 1 ]; then
    # ctest's allotment reads "id:ID,slots:1".
    id="$(printf '%s' "${CTEST_RESOURCE_GROUP_0_WINEPREFIXES:-}" | sed -n 's/^id:\([0-9a-z_]*\),.*$/\1/p')"
    if [ -n "$id" ]; then
        prefix="$prefix/$id"
    else
        prefix="$prefix/1"; alone=1
    fi
fi
mkdir -p "$prefix"
prefix="$(cd "$prefix" && pwd)"
export WINEPREFIX="$prefix/wine"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
state="$prefix/state"
mkdir -p "$state"

stop_all() {
    wineserver -k 2>/dev/null || true
    if [ -f "$state/xvfb.pid" ]; then
        kill "$(cat "$state/xvfb.pid")" 2>/dev/null || true
        rm -f "$state/xvfb.pid" "$state/display"
    fi
}

if [ "$action" = kill ]; then
    stop_all
    exit 0
fi

# One Xvfb per prefix, on a display number that Xvfb itself finds free and writes to fd 3: prefixes
# started side by side (parallel builds) never pick the same number.
start_xvfb() {
    if [ -f "$state/xvfb.pid" ] && kill -0 "$(cat "$state/xvfb.pid")" 2>/dev/null; then
        return
    fi
    rm -f "$state/display.number"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$state/display.number" \
        </dev/null >/dev/null 2>&1 9>&- &
    pid=$!
    i=0
    while [ $i -lt 100 ] && ! grep -q '[0-9]' "$state/display.number" 2>/dev/null; do
        sleep 0.1; i=$((i + 1))
    done
    n="$(tr -cd '0-9' < "$state/display.number" 2>/dev/null || true)"
    if [ -z "$n" ] || ! kill -0 "$pid" 2>/dev/null; then
        echo "wine-run: Xvfb did not start" >&2
        exit 1
    fi
    echo "$pid" > "$state/xvfb.pid"
    echo ":$n" > "$state/display"
}

# Make and configure the prefix once; parallel callers wait on the lock. Whatever starts here
# (wineserver, Xvfb) must not inherit the lock, or it holds it for good.
init_prefix() {
    [ -f "$state/ready" ] && return
    if [ -n "$copy_of" ] && [ -f "$copy_of/state/ready" ]; then
        rm -rf "$WINEPREFIX"
        cp -a "$copy_of/wine" "$WINEPREFIX"
        touch "$state/ready"
        return
    fi
    wineboot -i </dev/null >/dev/null 2>&1 9>&- || true
    # Japanese dialog texts need a font that has them (fonts-ipafont-gothic).
    for face in "MS UI Gothic" "MS Shell Dlg" "MS Shell Dlg 2" "Tahoma" "MS Gothic"; do
        wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$face" /t REG_SZ /d IPAPGothic /f \
            </dev/null >/dev/null 2>&1 9>&-
    done
    # Without a window manager (Xvfb has none) Wine waits about 2 s for one to confirm that a
    # window has gone; unmanaged windows close at once.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f \
        </dev/null >/dev/null 2>&1 9>&-
    wineserver -w 2>/dev/null || true
    touch "$state/ready"
}

(
    flock 9
    init_prefix
    if [ "$display" -eq 2 ] || { [ "$display" -eq 1 ] && [ -z "${DISPLAY:-}" ]; }; then
        start_xvfb
    fi
) 9>"$state/lock"

if [ "$display" -eq 2 ] || { [ "$display" -eq 1 ] && [ -z "${DISPLAY:-}" ]; }; then
    if [ -f "$state/display" ]; then
        DISPLAY="$(cat "$state/display")"
        export DISPLAY
    fi
elif [ "$display" -eq 0 ]; then
    unset DISPLAY
fi

if [ -n "$winver" ]; then
    wine winecfg -v "$winver" </dev/null >/dev/null 2>&1
fi

[ "$action" = init ] && exit 0

# The first Wine process starts wineserver and its services, which inherit its output: warm the
# prefix with output detached, or ctest waits for those pipes to close after every test.
wine cmd /c exit </dev/null >/dev/null 2>&1 || true

run_program() {
    if [ -n "$limit" ]; then
        (trap '' XFSZ && exec prlimit --fsize="$limit" wine "$@")
    else
        wine "$@"
    fi
}

rc=0
if [ "$alone" -eq 1 ]; then
    (flock 8 && run_program "$@" 8>&-) 8>"$state/alone" || rc=$?
else
    run_program "$@" || rc=$?
fi
if [ "$shutdown" -eq 1 ]; then
    stop_all
fi
exit $rc
