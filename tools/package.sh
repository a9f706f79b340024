#!/bin/sh
# The release package: QXMonitor-VERSION.zip, one folder holding both programs stripped (and
# signed when a certificate is given), FlashData.dat, WearData.dat, UsbBridges.dat, a QXMonitor.ini
# whose comments name every key and its default, README.txt, LICENSE.txt and SHA256SUMS. The
# version is the build's (project() in CMakeLists.txt).
#   tools/package.sh [--out DIR] [--build DIR] [--no-build]
#                    [--cert FILE [--key FILE] [--password-file FILE] [--timestamp URL]]
# --out       where the zip goes (build/package by default)
# --build     the win32 build folder (build/win32 by default)
# --no-build  package the programs as they are in the build folder
# --cert      sign both programs with Authenticode: a PEM or DER certificate (chain) with --key,
#             or a PKCS#12 file (.p12, .pfx) holding both
# --key       the private key of --cert (PEM or DER)
# --password-file  a file holding the key's password (never on the command line, where every
#             process of the machine can read it)
# --timestamp a time-stamping server's URL, so that the signature outlives the certificate
set -eu
cd "$(dirname "$0")/.."

fail() { printf 'package.sh: %s\n' "$1" >&2; exit 2; }

out=build/package
build=build/win32
compile=1
cert=""; key=""; password_file=""; timestamp=""
while [ $# -gt 0 ]; do
    case "$1" in
        --out|--build|--cert|--key|--password-file|--timestamp)
            [ $# -ge 2 ] || fail "$1 needs a value"
            case "$1" in
                --out) out="$2" ;;
                --build) build="$2" ;;
                --cert) cert="$2" ;;
                --key) key="$2" ;;
                --password-file) password_file="$2" ;;
                --timestamp) timestamp="$2" ;;
            esac
            shift 2 ;;
        --no-build) compile=0; shift ;;
        *) fail "unknown argument '$1'" ;;
    esac
done
pkcs12=0
case "$cert" in *.p12|*.pfx|*.P12|*.PFX) pkcs12=1 ;; esac
if [ -n "$cert" ]; then
    [ -f "$cert" ] || fail "no certificate file '$cert'"
    if [ "$pkcs12" -eq 0 ]; then
        [ -n "$key" ] || fail "--cert $cert needs --key (or give a .p12/.pfx file)"
        [ -f "$key" ] || fail "no key file '$key'"
    fi
    [ -z "$password_file" ] || [ -f "$password_file" ] || fail "no password file '$password_file'"
elif [ -n "$key$password_file$timestamp" ]; then
    fail "--key, --password-file and --timestamp sign: they need --cert"
fi

if [ "$compile" -eq 1 ]; then
    tools/setup.sh
    [ "$build" = build/win32 ] || fail "--build names another folder than the preset's: add --no-build"
    cmake --preset win32 >/dev/null
    cmake --build --preset win32 --target QXMonitor QXOptimizer
fi
bin="$build/bin"
for f in QXMonitor.exe QXOptimizer.exe FlashData.dat WearData.dat UsbBridges.dat; do
    [ -f "$bin/$f" ] || fail "$bin/$f is missing: build first (or leave out --no-build)"
done
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt" 2>/dev/null)"
[ -n "$version" ] || fail "no version in $build/CMakeCache.txt"

name="QXMonitor-$version"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
stage="$out/$name"
zip_file="$out/$name.zip"
rm -rf "$stage" "$zip_file" "$zip_file.part"
mkdir -p "$stage"
# Whatever fails, no half-made package is left behind.
trap 'rm -rf "$stage" "$zip_file.part"' EXIT

# Windows' own editors and readers expect CR LF.
crlf() { sed 's/\r$//; s/$/\r/' "$1" > "$2"; }

strip=i686-w64-mingw32-strip
for program in QXMonitor QXOptimizer; do
    # The build keeps the debug information of the static C++ runtime; a user needs none.
    "$strip" --strip-all -o "$stage/$program.exe" "$bin/$program.exe"
    if [ -n "$cert" ]; then
        set -- -h sha256 -n "$program"
        if [ "$pkcs12" -eq 1 ]; then set -- "$@" -pkcs12 "$cert"; else set -- "$@" -certs "$cert" -key "$key"; fi
        [ -z "$password_file" ] || set -- "$@" -readpass "$password_file"
        [ -z "$timestamp" ] || set -- "$@" -ts "$timestamp"
        if ! osslsigncode sign "$@" -in "$stage/$program.exe" -out "$stage/$program.signed.exe" >"$stage/sign.log" 2>&1; then
            cat "$stage/sign.log" >&2
            printf 'package.sh: signing %s failed\n' "$program.exe" >&2
            exit 1
        fi
        mv "$stage/$program.signed.exe" "$stage/$program.exe"
        rm -f "$stage/sign.log"
    fi
done
cp "$bin/FlashData.dat" "$bin/WearData.dat" "$bin/UsbBridges.dat" "$stage/"
crlf tools/package/QXMonitor.ini "$stage/QXMonitor.ini"
crlf README.md "$stage/README.txt"
crlf LICENSE "$stage/LICENSE.txt"

files="QXMonitor.exe QXOptimizer.exe FlashData.dat WearData.dat UsbBridges.dat QXMonitor.ini README.txt LICENSE.txt"
# shellcheck disable=SC2086
(cd "$stage" && sha256sum $files > SHA256SUMS)
# -X: no Unix owners or times beyond the plain ones; one folder, so that unpacking makes no mess.
# The names hold no spaces.
# shellcheck disable=SC2086,SC2046
(cd "$out" && zip -q -X "$zip_file.part" $(for f in $files SHA256SUMS; do printf '%s/%s ' "$name" "$f"; done))
mv "$zip_file.part" "$zip_file"
trap - EXIT
rm -rf "$stage"

signed="unsigned"
[ -z "$cert" ] || signed="signed"
printf '%s\n' "$zip_file: $(wc -c < "$zip_file") bytes, programs $signed"
printf '%s\n' "  QXMonitor.exe $(wc -c < "$bin/QXMonitor.exe") bytes in the build"
printf '%s\n' "  QXOptimizer.exe $(wc -c < "$bin/QXOptimizer.exe") bytes in the build"
unzip -l "$zip_file" | sed -n '4,$p' | sed '$d' | sed '$d' | sed 's/^/  /'
