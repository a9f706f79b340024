#!/bin/sh
# A program whose path is longer than MAX_PATH (260 characters) finds its whole folder, not the one
# above it, where its settings and logs would land. Wine starts such a program only from its Unix
# path (CreateProcessW refuses it).
#   long_exe_path_test.sh WINE_RUN PREFIX PROBE_EXE WORK_FOLDER
set -eu
wine_run="$1"; prefix="$2"; probe="$3"; work="$4"

deep="$work/long_exe_path"
for letter in a b c; do
    deep="$deep/$(printf "%090d" 0 | tr 0 "$letter")"
done
rm -rf "$work/long_exe_path"
mkdir -p "$deep"
trap 'rm -rf "$work/long_exe_path"' EXIT
cp "$probe" "$deep/"

# Wine shows the Unix root as drive Z:. The probe runs on the prefix's display like every other
# test: a Wine process without one, when it starts the server session, leaves every window of the
# tests beside it without a display.
expected="Z:$(printf '%s' "$deep" | tr / '\\')"
[ "${#expected}" -gt 260 ] || { echo "the folder is not longer than MAX_PATH" >&2; exit 1; }
actual="$("$wine_run" --prefix "$prefix" --xvfb -- "$deep/$(basename "$probe")")"
if [ "$actual" != "$expected" ]; then
    printf 'expected %s\nactual   %s\n' "$expected" "$actual" >&2
    exit 1
fi
