#!/usr/bin/env bash
# Remakes the program's icons from icons/io.github.kodelcalc.kodelcalc.svg:
# the PNGs of the hicolor theme at each size, and kodelcalc.ico for Windows
# (every size in one file, 256 pixels as a PNG entry). The results are
# committed; run this after changing the SVG.
# Needs librsvg2-bin (rsvg-convert) and icoutils (icotool).
set -euo pipefail
cd "$(dirname "$0")/icons"

readonly ID=io.github.kodelcalc.kodelcalc
readonly THEME_SIZES=(16 24 32 48 64 128 256)
# Windows also asks for 20 and 40 pixels, a small and a large icon at 125 %;
# the theme has no such sizes.
readonly WINDOWS_SIZES=(16 20 24 32 40 48 64 128 256)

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
echo "Made ${#THEME_SIZES[@]} PNGs and kodelcalc.ico (${#WINDOWS_SIZES[@]} sizes) in $(pwd)"
