#!/bin/sh
# Draws the program icons (a flash chip with pins and a green health bar) with ImageMagick and
# writes resources/icons/qx_large.ico (32x32 and 16x16) and resources/icons/qx_small.ico (16x16),
# and the notification icon's forms for the health verdicts, whose bars differ in length as
# well as colour (so that they do not rest on colour alone): qx_caution.ico (an amber bar two
# thirds long), qx_bad.ico (a short red bar) and qx_unknown.ico (a grey outline).
# The .ico files are committed, so a build never needs ImageMagick; run this after changing the
# drawing.
set -eu

root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/resources/icons"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

body='#2c3e50'
edge='#1a252f'
pin='#b8c2cc'
stripe='#5d7a96'
health='#3ccf5a'

# 32x32: four pins a side, a pin-1 dot, two flash stripes and the health bar.
convert -size 32x32 xc:none \
    -fill "$pin" \
    -draw 'rectangle 2,7 6,9'    -draw 'rectangle 2,13 6,15' \
    -draw 'rectangle 2,19 6,21'  -draw 'rectangle 2,25 6,27' \
    -draw 'rectangle 25,7 29,9'  -draw 'rectangle 25,13 29,15' \
    -draw 'rectangle 25,19 29,21' -draw 'rectangle 25,25 29,27' \
    -fill "$body" -stroke "$edge" -strokewidth 1 -draw 'roundrectangle 6,3 25,29 3,3' \
    -stroke none -fill "$pin" -draw 'circle 10,7 11,8' \
    -fill "$stripe" -draw 'rectangle 10,11 21,12' -draw 'rectangle 10,15 21,16' \
    -fill "$health" -draw 'rectangle 10,21 21,25' \
    "PNG32:$work/chip32.png"

# 16x16: the same chip with three pins a side.
convert -size 16x16 xc:none \
    -fill "$pin" \
    -draw 'rectangle 0,4 2,5'   -draw 'rectangle 0,8 2,9'   -draw 'rectangle 0,12 2,13' \
    -draw 'rectangle 13,4 15,5' -draw 'rectangle 13,8 15,9' -draw 'rectangle 13,12 15,13' \
    -fill "$body" -draw 'rectangle 3,1 12,15' \
    -fill "$pin" -draw 'point 5,3' \
    -fill "$stripe" -draw 'rectangle 5,6 10,6' \
    -fill "$health" -draw 'rectangle 5,10 10,13' \
    "PNG32:$work/chip16.png"

convert "$work/chip32.png" "$work/chip16.png" "$out/qx_large.ico"
convert "$work/chip16.png" "$out/qx_small.ico"

# A verdict's form: the chip with its health bar cleared to the body colour and drawn again.
verdict() {
    name="$1"; colour="$2"; bar32="$3"; bar16="$4"; fill="$5"
    convert "$work/chip32.png" -fill "$body" -draw 'rectangle 10,21 21,25' \
        -fill "$fill" -stroke "$colour" -strokewidth 1 -draw "$bar32" "PNG32:$work/${name}32.png"
    convert "$work/chip16.png" -fill "$body" -draw 'rectangle 5,10 10,13' \
        -fill "$fill" -stroke "$colour" -strokewidth 1 -draw "$bar16" "PNG32:$work/${name}16.png"
    convert "$work/${name}32.png" "$work/${name}16.png" "$out/qx_$name.ico"
}
verdict caution '#f0a020' 'rectangle 10,21 17,25' 'rectangle 5,10 8,13' '#f0a020'
verdict bad '#e03030' 'rectangle 10,21 13,25' 'rectangle 5,10 6,13' '#e03030'
verdict unknown '#a0a8b0' 'rectangle 10,21 21,25' 'rectangle 5,10 10,13' "$body"
echo "wrote $out/qx_large.ico, $out/qx_small.ico and the verdicts' qx_caution.ico, qx_bad.ico, qx_unknown.ico"
