#!/bin/sh
# The README's commands as a newcomer pastes them: every line of its sh blocks, in the README's
# order, in a fresh copy of the repository's files (what a clone holds, with the changes not yet
# committed), without a display. A command must end with 0 within its time; a program started
# under Wine by hand (tools/wine-run.sh ... -- PROGRAM) waits for a person: it must still run,
# and show a dialog of its own once its questions are answered as a person going on answers them
# (not an error box); then it is ended, as a person closes it before pasting the next line. Two
# commands are not run here, because they are what runs this test: the whole test command and
# the full build with every test. After the runs, what the README promises of them is checked.
#   readme_commands_test.sh SOURCE WORK
set -eu
source="$(cd "$1" && pwd)"; work="$2"
readme="$source/README.md"
clone="$work/clone"
# Long enough for the first command's build of both programs on a slow machine.
command_limit=900
# A program started by hand that ends within this time has failed; one still running is looked at.
person_wait=3
driver=build/win32/tools/demo/QXDemoDriver.exe
# Builds share the machine with the other tests.
CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-2}"
export CMAKE_BUILD_PARALLEL_LEVEL

rm -rf "$work"
mkdir -p "$clone"
if git -C "$source" rev-parse --git-dir >/dev/null 2>&1; then
    (cd "$source" && git ls-files -z --cached --others --exclude-standard |
        tar --null --no-recursion --ignore-failed-read -T - -cf -) | tar -xf - -C "$clone"
else
    # Not a git checkout: the tree without what .gitignore leaves out.
    (cd "$source" && tar --exclude=./build --exclude=./dist -cf - .) | tar -xf - -C "$clone"
fi
[ -f "$clone/tools/run.sh" ] || { printf '%s\n' "no files copied from $source" >&2; exit 1; }

# The lines of the ```sh blocks, without their comments.
awk '/^```sh$/ { inside = 1; next } /^```/ { inside = 0 } inside' "$readme" |
    sed 's/[[:space:]]\{1,\}#.*$//; s/[[:space:]]*$//' | grep -v '^$' > "$work/commands"
[ -s "$work/commands" ] || { printf '%s\n' "no commands found in the README" >&2; exit 1; }

unset DISPLAY
failures=0
n=0
while IFS= read -r line; do
    n=$((n + 1))
    case "$line" in
        tools/test.sh|*"ctest --preset win32"*)
            printf 'not run  %s  (runs the tests this test is one of)\n' "$line"
            continue ;;
    esac
    log="$work/command-$n.log"
    (cd "$clone" && exec sh -c "$line") </dev/null >"$log" 2>&1 &
    pid=$!
    person=0
    case "$line" in tools/wine-run.sh*--\ *) case "$line" in *" -- reg "*) ;; *) person=1 ;; esac ;; esac
    waited=0
    limit=$command_limit
    [ "$person" -eq 0 ] || limit=$person_wait
    while kill -0 "$pid" 2>/dev/null && [ "$waited" -lt "$limit" ]; do
        sleep 1; waited=$((waited + 1))
    done
    if kill -0 "$pid" 2>/dev/null; then
        if [ "$person" -eq 1 ]; then
            # A person answers its questions and finds its dialog, not an error box; what the
            # screen shows is left for one to look at. Then the program is closed before the next
            # line: its prefix's Wine ends (the registry is kept).
            prefix="$(printf '%s\n' "$line" | sed -n 's/.*--prefix \([^ ]*\).*/\1/p')"
            prefix="${prefix:-build/wineprefix}"
            if (cd "$clone" && tools/wine-run.sh --prefix "$prefix" --display -- "$driver" --dialogs=shown) \
                    >"$work/command-$n.dialogs" 2>&1; then
                printf 'ok       %s  (its dialog shows, waiting for a person)\n' "$line"
            else
                printf 'FAIL     %s  (no dialog of its own shows)\n' "$line"
                sed 's/^/         /' "$work/command-$n.dialogs"
                failures=$((failures + 1))
            fi
            DISPLAY="$(cat "$clone/$prefix/state/display" 2>/dev/null)" import -window root -crop 1000x760+0+0 \
                "$work/command-$n.png" 2>/dev/null || true
            (cd "$clone" && tools/wine-run.sh --prefix "$prefix" --kill)
            wait "$pid" 2>/dev/null || true
        else
            printf 'FAIL     %s  (still running after %s s)\n' "$line" "$waited"
            kill "$pid" 2>/dev/null || true
            failures=$((failures + 1))
        fi
        continue
    fi
    rc=0
    wait "$pid" || rc=$?
    if [ "$rc" -eq 0 ]; then
        printf 'ok       %s  (%s s)\n' "$line" "$waited"
    else
        printf 'FAIL     %s  (exit code %s)\n' "$line" "$rc"
        tail -20 "$log" | sed 's/^/         /'
        failures=$((failures + 1))
    fi
done < "$work/commands"

# Whatever still runs in the copy's prefixes ends with them.
for state in "$clone"/build/*/state; do
    [ -d "$state" ] && "$clone/tools/wine-run.sh" --prefix "${state%/state}" --kill
done

check() {
    description="$1"; shift
    if "$@"; then printf 'ok       %s\n' "$description"
    else printf 'FAIL     %s\n' "$description"; failures=$((failures + 1)); fi
}
check "the demo left its three screenshots" \
    test -f "$clone/build/demo/1-notification-icon.png" -a -f "$clone/build/demo/2-drive-window.png" -a -f "$clone/build/demo/3-menu.png"
check "--lang en is kept in dist/QXMonitor.ini, beside AllSSDs" \
    sh -c 'tr -d "\r" < "$0" | grep -qx "Language=en" && tr -d "\r" < "$0" | grep -qx "AllSSDs=1"' "$clone/dist/QXMonitor.ini"
check "the optimiser's run left the prepared histories" sh -c 'ls "$0"/dist/SIMDRIVE*.csv >/dev/null' "$clone"
check "the release zip is there" sh -c 'ls "$0"/build/package/QXMonitor-*.zip >/dev/null' "$clone"

[ "$failures" -eq 0 ] || { printf '%s\n' "$failures of the README's commands or promises failed (the copy: $clone)" >&2; exit 1; }
# The copy with its builds and Wine prefixes takes more than a gigabyte; its screenshots stay.
cp "$clone"/build/demo/*.png "$work/" 2>/dev/null || true
rm -rf "$clone"
printf '%s\n' "the README's commands work in order"
