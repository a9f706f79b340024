#!/bin/sh
# Makes the delay import library of a system DLL from its plain import library:
#   delay_import_library.sh DLL IMPORT_LIBRARY OUTPUT TOOL_PREFIX
# e.g. "user32 .../libuser32.a build/delayload/libuser32_delayed.a i686-w64-mingw32-".
#
# dlltool writes one archive member per function: a thunk in .text, its slot of the import
# address table in .idata$5, its entry of the name table in .idata$4 and its name in .idata$6.
# GNU ld takes an archive member with .idata$ sections for a plain import, and drops its .text
# unless the thunk is called by name; but a delay slot holds the thunk's address until the first
# call, and a dropped thunk makes it a jump to 0. So every .idata$ section moves to a .data$ or
# .rdata$ section named after its member: the linker sorts those by name, which keeps the slots
# and the name table in the same order (the head, the functions, the end).
set -eu
dll="$1"; import_library="$2"; output="$3"; tools="$4"

folder="$(dirname "$output")"
base="$(basename "$output")"
work="$folder/$dll.members"
rm -rf "$work"
mkdir -p "$work"

# "00000000 I __imp__MessageBoxW@16" is the function "MessageBoxW@16"; -k asks the DLL for it
# without stdcall's "@16".
{
    echo "LIBRARY $dll.dll"
    echo "EXPORTS"
    "${tools}nm" --defined-only "$import_library" | sed -n 's/^[0-9a-f]* I __imp__\(.*\)$/\1/p' | sort -u
} >"$work/$dll.def"

# Run inside the work folder: dlltool names the members and their symbols after the archive's
# path as given.
(cd "$work" && "${tools}dlltool" -k -d "$dll.def" -D "$dll.dll" -y "$base" && "${tools}ar" x "$base")

stem="$(printf '%s' "$base" | tr '.' '_')"
for member in "$work/${stem}"_*.o; do
    part="${member##*/${stem}_}"
    part="${part%.o}"
    "${tools}objcopy" --rename-section ".idata\$5=.data\$qxdelay_${dll}_${part}" \
        --rename-section ".idata\$4=.rdata\$qxdelay_${dll}_${part}" \
        --rename-section ".idata\$6=.rdata\$qxdelaynames_${dll}" \
        --rename-section ".idata\$7=.rdata\$qxdelaynames_${dll}" "$member"
done
rm -f "$output"
(cd "$work" && "${tools}ar" rcs "../$base" $(ls "${stem}"_*.o | sort))
rm -rf "$work"
