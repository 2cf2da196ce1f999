#!/usr/bin/env bash
# Remakes the program's icons from icons/io.github.kodelcalc.kodelcalc.svg:
# the PNGs of the hicolor theme at each size, kodelcalc.ico for Windows
# (every size in one file, 256 pixels as a PNG entry), the Qt program's
# window icon as plain RGBA bytes (window/<size>.rgba, rows from the top),
# which it shows without decoding a PNG, and the web version's icons of 192
# and 512 pixels with a maskable one of 512, which a phone may cut to a
# circle or any other shape (web/site/icons). The results are committed;
# run this after changing the SVG.
# Needs librsvg2-bin (rsvg-convert), icoutils (icotool) and python3.
set -euo pipefail
cd "$(dirname "$0")/icons"

readonly ID=io.github.kodelcalc.kodelcalc
readonly THEME_SIZES=(16 24 32 48 64 128 256)
# Windows also asks for 20 and 40 pixels, a small and a large icon at 125 %;
# the theme has no such sizes.
readonly WINDOWS_SIZES=(16 20 24 32 40 48 64 128 256)
# The sizes of the Qt program's window icon (qt/application_identity.cpp).
readonly WINDOW_ICON_SIZES=(16 24 32 48 64)

# The icon drawn at $1 pixels into $2.
draw() {
  rsvg-convert --width "$1" --height "$1" --format png --output "$2" "$ID.svg"
}

for size in "${THEME_SIZES[@]}"; do
  folder="hicolor/${size}x${size}/apps"
  mkdir -p "$folder"
  draw "$size" "$folder/$ID.png"
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
bitmaps=()
for size in "${WINDOWS_SIZES[@]:0:${#WINDOWS_SIZES[@]}-1}"; do
  draw "$size" "$scratch/$size.png"
  bitmaps+=("$scratch/$size.png")
done
draw "${WINDOWS_SIZES[-1]}" "$scratch/largest.png"
# Windows reads the 256-pixel entry as PNG; the smaller ones as bitmaps, which
# every version draws.
icotool --create --output kodelcalc.ico "${bitmaps[@]}" --raw="$scratch/largest.png"

# The web app's icons; the maskable one is the drawing at two thirds of its
# size, centred on a square of the page's blue, so that all of it lies in
# the circle of 80 % that every mask keeps.
readonly WEB_SIZES=(192 512)
web=../../web/site/icons
for size in "${WEB_SIZES[@]}"; do
  draw "$size" "$web/kodelcalc-$size.png"
done
python3 - "$ID.svg" "$scratch/maskable.svg" <<'PYTHON'
import re, sys

source, target = sys.argv[1:]
svg = open(source, encoding="utf-8").read()
body = svg[svg.index(">", svg.index("<svg")) + 1:svg.rindex("</svg>")]
open(target, "w", encoding="utf-8").write(
    '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">'
    '<rect width="256" height="256" fill="#3a6ea5"/>'
    f'<g transform="translate(128 128) scale(0.66) translate(-128 -128)">{body}</g></svg>')
PYTHON
rsvg-convert --width 512 --height 512 --format png --output "$web/kodelcalc-maskable-512.png" \
  "$scratch/maskable.svg"

# The PNGs' pixels, as rsvg-convert writes them: 8-bit RGBA, not interlaced.
mkdir -p window
for size in "${WINDOW_ICON_SIZES[@]}"; do
  python3 - "hicolor/${size}x${size}/apps/$ID.png" "window/$size.rgba" <<'PYTHON'
import struct, sys, zlib

source, target = sys.argv[1:]
data = open(source, "rb").read()
if data[:8] != b"\x89PNG\r\n\x1a\n":
    sys.exit(f"{source}: not a PNG")
at, compressed = 8, b""
while at < len(data):
    length, kind = struct.unpack(">I4s", data[at:at + 8])
    body = data[at + 8:at + 8 + length]
    if kind == b"IHDR":
        width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
        if (depth, colour, interlace) != (8, 6, 0):
            sys.exit(f"{source}: not 8-bit RGBA without interlace")
    elif kind == b"IDAT":
        compressed += body
    at += 12 + length

# Each row starts with its filter; undone byte by byte against the pixel to
# the left, the one above and the one above left.
rows = zlib.decompress(compressed)
stride = width * 4
pixels, above = bytearray(), bytearray(stride)
for y in range(height):
    start = y * (stride + 1)
    kind, row = rows[start], bytearray(rows[start + 1:start + 1 + stride])
    for i in range(stride):
        left = row[i - 4] if i >= 4 else 0
        up = above[i]
        corner = above[i - 4] if i >= 4 else 0
        if kind == 1:
            row[i] = (row[i] + left) & 255
        elif kind == 2:
            row[i] = (row[i] + up) & 255
        elif kind == 3:
            row[i] = (row[i] + (left + up) // 2) & 255
        elif kind == 4:
            guess = left + up - corner
            nearest = min((abs(guess - left), 0, left), (abs(guess - up), 1, up),
                          (abs(guess - corner), 2, corner))[2]
            row[i] = (row[i] + nearest) & 255
    pixels += row
    above = row
open(target, "wb").write(pixels)
PYTHON
done
echo "Made ${#THEME_SIZES[@]} PNGs, kodelcalc.ico (${#WINDOWS_SIZES[@]} sizes) and ${#WINDOW_ICON_SIZES[@]} window icons in $(pwd), and the web version's icons in $web"
