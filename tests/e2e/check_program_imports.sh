#!/bin/sh
# Checks that each program is what a Windows user can run from its .exe alone: a 32-bit x86
# (PE32, i386) Windows GUI program that imports only DLLs that come with Windows. With
# --at-start, the DLLs loaded with the program are only those named: the others are loaded when
# first called (delay-loaded), so that a start that needs no window does not pay for them.
#
#   check_program_imports.sh OBJDUMP [--at-start "KERNEL32 ..."] PROGRAM.exe...
set -eu

objdump="$1"
shift
at_start=""
if [ "${1:-}" = "--at-start" ]; then
    at_start=" $2 "
    shift 2
fi

system_dlls=" KERNEL32 USER32 GDI32 ADVAPI32 SHELL32 SHLWAPI COMCTL32 COMDLG32 "
system_dlls="$system_dlls OLE32 OLEAUT32 MSVCRT WS2_32 VERSION "
# SetupAPI (with the configuration manager's functions) finds a USB disk's bridge ids.
system_dlls="$system_dlls SETUPAPI "

status=0
fail() {
    echo "$1: $2" >&2
    status=1
}

for program in "$@"; do
    headers="$("$objdump" -p "$program")" || { fail "$program" "objdump cannot read it"; continue; }
    echo "$headers" | grep -q "file format pei-i386" || fail "$program" "not a pei-i386 file"
    echo "$headers" | grep -Eq "^Magic[[:space:]]+010b" || fail "$program" "not PE32"
    echo "$headers" | grep -Eq "^Subsystem[[:space:]]+00000002" || fail "$program" "not a Windows GUI program"
    dlls="$(echo "$headers" | sed -n 's/^[[:space:]]*DLL Name:[[:space:]]*//p' |
        tr 'a-z' 'A-Z' | sed 's/\.DLL$//')"
    [ -n "$dlls" ] || fail "$program" "no imports found"
    echo "$program imports: $(echo $dlls)"
    for dll in $dlls; do
        case "$system_dlls" in
            *" $dll "*) ;;
            *) fail "$program" "imports $dll, which is not a system DLL" ;;
        esac
        if [ -n "$at_start" ]; then
            case "$at_start" in
                *" $dll "*) ;;
                *) fail "$program" "loads $dll at start, which it should load when first called" ;;
            esac
        fi
    done
done
exit $status
