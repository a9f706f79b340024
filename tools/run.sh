#!/bin/sh
# The main job: installs what is missing, builds the release files into dist/ and starts
# QXMonitor under Wine on the simulated drives of sim/ (in a prefix of its own under build/).
# On a machine with a display it runs there; without one it runs on a private Xvfb.
set -eu
cd "$(dirname "$0")/.."
tools/setup.sh

cmake --preset win32 >/dev/null
cmake --build --preset win32 --target QXMonitor QXOptimizer
rm -rf dist
mkdir -p dist
cp build/win32/bin/QXMonitor.exe build/win32/bin/QXOptimizer.exe dist/
[ -f drive/FlashData.dat ] && cp drive/FlashData.dat dist/
echo "dist/: $(ls dist | tr '\n' ' ')"

prefix=build/demo-prefix
export QX_SIMULATION_DIR
QX_SIMULATION_DIR="$(tools/wine-run.sh --prefix "$prefix" --init >/dev/null && echo "Z:$(pwd)/sim" | tr / '\\')"
echo "Starting dist/QXMonitor.exe under Wine with QX_SIMULATION_DIR=$QX_SIMULATION_DIR"
rc=0
tools/wine-run.sh --prefix "$prefix" --display --shutdown -- dist/QXMonitor.exe || rc=$?
echo "QXMonitor exited with code $rc"
