#!/bin/sh
# The release package as a user gets it: tools/package.sh signs both programs with a certificate
# made here for this run alone, and the zip must hold exactly the release's files, their sums,
# stripped programs whose Authenticode signatures verify (and fail once a byte changes), Windows
# line ends, the programs' version resources, and a folder that runs the monitor on the simulated
# drives under Wine once unpacked. Wrong signing arguments leave no zip behind.
#   package_test.sh SOURCE BUILD VERSION WINE_RUN PREFIXES VERSION_TEST DEMO_DRIVER WORK
set -eu
source="$1"; build="$2"; version="$3"; wine_run="$4"; prefixes="$5"; version_test="$6"; driver="$7"; work="$8"

failures=0
check() {  # check DESCRIPTION COMMAND...: one line per check, the test fails at the end
    description="$1"; shift
    if "$@" >"$work/check.log" 2>&1; then
        printf 'ok    %s\n' "$description"
    else
        printf 'FAIL  %s\n' "$description"; sed 's/^/      /' "$work/check.log"
        failures=$((failures + 1))
    fi
}

rm -rf "$work"
mkdir -p "$work/keys"
keys="$work/keys"
# A throw-away code-signing certificate; its key is kept under a password that only a file holds.
printf 'test-only-%s\n' "$$" > "$keys/password"
openssl req -x509 -newkey rsa:2048 -sha256 -days 2 -subj "/CN=QXMonitor test signer" \
    -addext "extendedKeyUsage=codeSigning" -addext "keyUsage=digitalSignature" \
    -keyout "$keys/key.pem" -out "$keys/cert.pem" -passout "file:$keys/password" >/dev/null 2>&1

package() { "$source/tools/package.sh" --no-build --build "$build" "$@"; }

# Arguments that cannot sign: refused, or failing, and never a zip.
printf 'wrong-%s\n' "$$" > "$keys/wrong"
for case in "no-key:--cert $keys/cert.pem" \
            "key-without-cert:--key $keys/key.pem" \
            "wrong-password:--cert $keys/cert.pem --key $keys/key.pem --password-file $keys/wrong" \
            "missing-cert:--cert $keys/none.pem --key $keys/key.pem"; do
    name="${case%%:*}"
    # shellcheck disable=SC2086
    check "refused: $name" sh -c '! "$@" && ! ls "$0"/*.zip' "$work/refused-$name" \
        "$source/tools/package.sh" --no-build --build "$build" --out "$work/refused-$name" ${case#*:}
done

package --out "$work/out" --cert "$keys/cert.pem" --key "$keys/key.pem" --password-file "$keys/password"
zip_file="$work/out/QXMonitor-$version.zip"
check "the zip is named after the build's version" test -f "$zip_file"
folder="QXMonitor-$version"
expected="$(for f in QXMonitor.exe QXOptimizer.exe FlashData.dat WearData.dat UsbBridges.dat QXMonitor.ini README.txt \
    LICENSE.txt SHA256SUMS; do printf '%s/%s\n' "$folder" "$f"; done | sort)"
check "the zip holds the release's files in one folder, nothing else" \
    sh -c '[ "$(unzip -Z1 "$0" | sort)" = "$1" ]' "$zip_file" "$expected"

unzip -q "$zip_file" -d "$work/unpacked"
here="$work/unpacked/$folder"
check "SHA256SUMS names every other file, and each sum holds" \
    sh -c 'cd "$0" && sha256sum -c --strict SHA256SUMS && [ "$(cut -c67- SHA256SUMS | sort)" = "$(ls | grep -vx SHA256SUMS | sort)" ]' "$here"
for program in QXMonitor QXOptimizer; do
    exe="$here/$program.exe"
    check "$program.exe has no debug sections and is smaller than the build's" \
        sh -c '! i686-w64-mingw32-objdump -h "$0" | grep -q "\.debug_" && [ $(wc -c < "$0") -lt $(wc -c < "$1") ]' \
        "$exe" "$build/bin/$program.exe"
    check "$program.exe's signature verifies against the test certificate" \
        osslsigncode verify -CAfile "$keys/cert.pem" -in "$exe"
    # A byte of the program changed after signing: the check must catch it.
    cp "$exe" "$work/tampered.exe"
    printf 'X' | dd of="$work/tampered.exe" bs=1 seek=4096 conv=notrunc 2>/dev/null
    check "$program.exe changed after signing fails to verify" \
        sh -c '! osslsigncode verify -CAfile "$0" -in "$1"' "$keys/cert.pem" "$work/tampered.exe"
done
for text in QXMonitor.ini README.txt LICENSE.txt; do
    check "$text ends every line with CR LF" \
        sh -c '[ "$(grep -c "$(printf "\r")\$" "$0")" = "$(wc -l < "$0")" ]' "$here/$text"
done
# Every key comments its default: a fresh package sets nothing.
check "QXMonitor.ini sets no key" sh -c '! tr -d "\r" < "$0" | grep -v "^;" | grep -q "="' "$here/QXMonitor.ini"
check "LICENSE.txt is the repository's licence" sh -c 'tr -d "\r" < "$0" | cmp - "$1"' "$here/LICENSE.txt" "$source/LICENSE"

# Under Wine, in a prefix of the test's own.
wine() { "$wine_run" --prefix "$prefixes" --pool --xvfb -- "$@"; }
check "both unpacked programs carry their own version resources" \
    wine "$version_test" --qxmonitor="$here/QXMonitor.exe" --qxoptimizer="$here/QXOptimizer.exe"
mkdir -p "$here/sim"
cp "$source/sim/barefoot_64gb.drive" "$source/sim/jmf602_32gb.drive" "$here/sim/"
QX_SIMULATION_DIR="$(printf '%s' "Z:$here/sim" | tr / '\\')"
export QX_SIMULATION_DIR
check "the unpacked monitor runs on the simulated drives: icon, drive window, report, menu, exit" \
    wine "$driver" --qxmonitor="$here/QXMonitor.exe" --shots="$work/shots"
check "the run left its history logs in the unpacked folder" sh -c 'ls "$0"/*.csv' "$here"

[ "$failures" -eq 0 ] || { printf '%s\n' "$failures checks failed" >&2; exit 1; }
printf '%s\n' "every check held"
