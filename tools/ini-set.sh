#!/bin/sh
# Sets one key of an INI file as the programs read it (GetPrivateProfile*), keeping every other
# line, comment and section as it was and writing CR LF line ends: the key's first line in the
# section is replaced, or the key added at the section's end, or the section added at the file's.
#   tools/ini-set.sh FILE SECTION KEY VALUE
set -eu
[ $# -eq 4 ] || { printf '%s\n' "usage: tools/ini-set.sh FILE SECTION KEY VALUE" >&2; exit 2; }
file="$1"; section="$2"; key="$3"; value="$4"
[ -f "$file" ] || : > "$file"
# Windows' editors may have saved it as UTF-16; the profile functions read that too, but this
# script edits text of one byte per character only.
case "$(head -c 2 "$file" | od -An -tx1 | tr -d ' \n')" in
    fffe|feff) printf '%s\n' "ini-set.sh: $file is UTF-16; set $key=$value under [$section] by hand" >&2
               exit 1 ;;
esac
awk -v section="$section" -v key="$key" -v value="$value" '
    function lower(s) { return tolower(s) }
    function trim(s) { gsub(/^[ \t]+|[ \t]+$/, "", s); return s }
    # Blank lines wait, so that an added key follows the last line of its section.
    function flush() { for (; blanks > 0; blanks--) print "\r" }
    BEGIN { inside = 0; done = 0; blanks = 0 }
    { sub(/\r$/, "") }
    /^[ \t]*$/ { blanks++; next }
    /^[ \t]*\[/ {
        if (inside && !done) { print key "=" value "\r"; done = 1 }
        flush()
        inside = lower(trim($0)) == lower("[" section "]")
        print $0 "\r"; next
    }
    inside && !done && index($0, "=") > 0 && lower(trim(substr($0, 1, index($0, "=") - 1))) == lower(key) {
        flush(); print key "=" value "\r"; done = 1; next
    }
    { flush(); print $0 "\r" }
    END {
        if (!done) {
            if (!inside) { flush(); print "[" section "]\r" }
            print key "=" value "\r"
        }
        flush()
    }' "$file" > "$file.new"
mv "$file.new" "$file"
