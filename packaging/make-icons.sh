#!/usr/bin/env bash
# Remakes the program's icons from icons/io.github.kodelcalc.kodelcalc.svg:
# the PNGs of the hicolor theme at each size, and kodelcalc.ico for Windows
# (every size in one file, 256 pixels as a PNG entry). The results are
# committed; run this after changing the SVG.
# Needs librsvg2-bin (rsvg-convert) and icoutils (icotool).
set -euo pipefail
cd "$(dirname "$0")/icons"

readonly ID=io.github.kodelcalc.kodelcalc
readonly SIZES=(16 24 32 48 64 128 256)

pngs=()
for size in "${SIZES[@]}"; do
  folder="hicolor/${size}x${size}/apps"
  mkdir -p "$folder"
  rsvg-convert --width "$size" --height "$size" --format png \
    --output "$folder/$ID.png" "$ID.svg"
  pngs+=("$folder/$ID.png")
done

# Windows reads the 256-pixel entry as PNG; the smaller ones as bitmaps, which
# every version draws.
icotool --create --output kodelcalc.ico "${pngs[@]:0:${#pngs[@]}-1}" \
  --raw="${pngs[-1]}"
echo "Made ${#pngs[@]} PNGs and kodelcalc.ico in $(pwd)"
