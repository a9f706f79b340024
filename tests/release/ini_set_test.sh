#!/bin/sh
# tools/ini-set.sh on a table of files: the key replaced in its section (whatever its case), added
# after the section's last line or with a new section, other lines kept, CR LF written; a UTF-16
# file refused unchanged.
#   ini_set_test.sh SOURCE WORK
set -eu
tool="$1/tools/ini-set.sh"; work="$2"
rm -rf "$work"; mkdir -p "$work"
failures=0
# name | file before (\n for line ends) | section key value | file after (each line ends in CR LF)
while IFS='|' read -r name before arguments after; do
    [ -n "$name" ] || continue
    printf "$before" > "$work/$name.ini"
    # shellcheck disable=SC2086
    "$tool" "$work/$name.ini" $arguments
    printf "$after" | sed 's/$/\r/' > "$work/$name.expected"
    if cmp -s "$work/$name.ini" "$work/$name.expected"; then
        printf 'ok    %s\n' "$name"
    else
        printf 'FAIL  %s\n' "$name"; od -c "$work/$name.ini" | sed 's/^/      /'
        failures=$((failures + 1))
    fi
done <<'TABLE'
replaced|[GeneralSetting]\r\nAllSSDs=1\r\nLanguage=ja\r\n|GeneralSetting Language en|[GeneralSetting]\nAllSSDs=1\nLanguage=en\n
replaced-any-case|[generalsetting]\n language = ja\n|GeneralSetting Language en|[generalsetting]\nLanguage=en\n
added-before-next-section|[GeneralSetting]\nAllSSDs=1\n\n[AlertSetting]\nLanguage=x\n|GeneralSetting Language en|[GeneralSetting]\nAllSSDs=1\nLanguage=en\n\n[AlertSetting]\nLanguage=x\n
comment-kept|[GeneralSetting]\n;Language=ja\n|GeneralSetting Language en|[GeneralSetting]\n;Language=ja\nLanguage=en\n
section-added|; settings\n[AlertSetting]\nX=1\n|GeneralSetting Language auto|; settings\n[AlertSetting]\nX=1\n[GeneralSetting]\nLanguage=auto\n
empty-file||GeneralSetting Language en|[GeneralSetting]\nLanguage=en\n
TABLE

printf '\377\376[\000A\000]\000' > "$work/utf16.ini"
cp "$work/utf16.ini" "$work/utf16.before"
if ! "$tool" "$work/utf16.ini" GeneralSetting Language en 2>/dev/null && cmp -s "$work/utf16.ini" "$work/utf16.before"; then
    printf 'ok    %s\n' "utf16-refused"
else
    printf 'FAIL  %s\n' "utf16-refused"; failures=$((failures + 1))
fi
[ "$failures" -eq 0 ]
