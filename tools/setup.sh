#!/bin/sh
# Installs what a fresh Debian 12 machine lacks to build and test both programs.
# Idempotent: a machine that already has everything is left alone in about a second.
set -eu

packages="g++-mingw-w64-i686-posix binutils-mingw-w64-i686 mingw-w64-i686-dev wine wine32:i386
xvfb cmake ninja-build libboost-dev googletest clang imagemagick fonts-ipafont-gothic
libclang-rt-14-dev zip unzip osslsigncode openssl
prometheus prometheus-node-exporter python3-jsonschema smartmontools"

missing=""
for p in $packages; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done
[ -z "$missing" ] && exit 0

echo "setup: installing$missing" >&2
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
if ! dpkg --print-foreign-architectures | grep -qx i386; then
    $sudo dpkg --add-architecture i386
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
# shellcheck disable=SC2086
$sudo apt-get install -y -qq --no-install-recommends $missing >/dev/null
