#!/bin/sh
# Draws the program icons (a flash chip with pins and a green health bar) with ImageMagick and
# writes resources/icons/qx_large.ico (32x32 and 16x16) and resources/icons/qx_small.ico (16x16).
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
echo "wrote $out/qx_large.ico and $out/qx_small.ico"
