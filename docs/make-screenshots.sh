#!/usr/bin/env bash
# Screenshots of every window of the program, on a virtual display: the
# main window, then each window it opens (as the tests' expected layouts
# list them), each alone.
#   docs/make-screenshots.sh qt build/release/qt/kodelcalc OUTDIR
#   docs/make-screenshots.sh windows build/windows/kodelcalc.exe OUTDIR
# Needs xvfb, xdotool and imagemagick (and Wine for the Windows program,
# which runs in the prefix build/windows/wineprefix-shots). OUTDIR gets
# main-window.png, koac.png, ..., kointro.png. The Windows program is shown
# at KODELCALC_WINE_DPI dots per inch (96 unless it says otherwise) with
# KODELCALC_WINE_UI_FONT for the user-interface font (NanumGothic unless it
# says otherwise):
#   KODELCALC_WINE_DPI=192 KODELCALC_WINE_UI_FONT="Noto Sans CJK KR" \
#     docs/make-screenshots.sh windows build/windows/kodelcalc.exe OUTDIR
set -euo pipefail
cd "$(dirname "$0")/.."

export KODELCALC_WINE_DPI=${KODELCALC_WINE_DPI:-96}
export KODELCALC_WINE_UI_FONT=${KODELCALC_WINE_UI_FONT:-NanumGothic}
if [[ -z "${KODELCALC_SCREENSHOTS_DISPLAY:-}" ]]; then
  # A screen as much larger as the dots per inch, so the main window's
  # fixed place stays on it.
  exec env KODELCALC_SCREENSHOTS_DISPLAY=1 xvfb-run -a -s \
    "-screen 0 $((1280 * KODELCALC_WINE_DPI / 96))x$((1024 * KODELCALC_WINE_DPI / 96))x24" \
    "$0" "$@"
fi

toolkit=$1 program=$(realpath "$2") out=$3
mkdir -p "$out"
out=$(realpath "$out")

dpi=96
if [[ "$toolkit" == windows ]]; then
  dpi=$KODELCALC_WINE_DPI
  export WINEPREFIX=$PWD/build/windows/wineprefix-shots
  # A server of an earlier run, tied to its display, would show nothing here.
  mkdir -p "$WINEPREFIX"
  wineserver -k 2>/dev/null || true
  # Started in its own folder, where a save would write.
  runner=$PWD/cmake/wine-run.sh
  (cd "$(dirname "$program")" && "$runner" "$program" >/dev/null 2>&1) &
else
  "$program" >/dev/null 2>&1 &
fi
started=$!
# The program and Wine's server go with this script, whichever way it ends.
finish() {
  kill "$started" 2>/dev/null || true
  if [[ "$toolkit" == windows ]]; then wineserver -k 2>/dev/null || true; fi
  wait 2>/dev/null || true
}
trap finish EXIT

# The visible window titled exactly $1, once it is there (a new Wine prefix
# takes a while to set up).
window() {
  for _ in $(seq 150); do
    local id
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
    if [[ -n "$id" ]]; then echo "$id"; return; fi
    sleep 0.2
  done
  echo "make-screenshots: no window '$1'" >&2
  return 1
}

main=$(window "코델 종합 계산기 for GUI by Nebrix \(푸른돌@가람\)")
sleep 1
import -window "$main" "$out/main-window.png"
# The main window's client area, where its buttons are, has its fixed
# place on the screen: 4380, 6060 twips.
x=$((4380 * dpi / 1440)) y=$((6060 * dpi / 1440))

# The windows come from the expected layouts of the tests: each window the
# main window opens, with its title and the button that opens it, and the
# place of each of the main window's controls in pixels.
oracle=tests/expected_layouts.cpp
opened=$(sed -nE 's/^ *\{"([A-Za-z0-9]+)", "([^"]*)", [0-9]+, [0-9]+, "([A-Za-z0-9]+)",.*/\1\t\2\t\3/p' "$oracle")
buttons=$(sed -nE '/^ *\{"Kocalc", /,/^ *\{"[A-Za-z0-9]+", "[^"]*", [0-9]+, [0-9]+, "/ s/^ *\{+"([A-Za-z0-9]+)", \{([0-9]+), ([0-9]+), ([0-9]+), ([0-9]+)\}.*/\1 \2 \3 \4 \5/p' "$oracle")
if [[ -z "$opened" || -z "$buttons" ]]; then
  echo "make-screenshots: no windows found in $oracle" >&2
  exit 1
fi

# Clicks the middle of the main window's button $1 and takes the picture of
# the window titled $3 that it opens, as $2.png.
shoot() {
  local left top width height
  read -r _ left top width height < <(grep "^$1 " <<<"$buttons") || {
    echo "make-screenshots: no button $1 on the main window" >&2
    return 1
  }
  # The oracle's pixels are at 96 dpi.
  xdotool mousemove $((x + (left + width / 2) * dpi / 96)) $((y + (top + height / 2) * dpi / 96)) click 1
  local id
  id=$(window "$(sed 's/[][().*+?^$|\\{}]/\\&/g' <<<"$3")")
  sleep 0.7
  import -window "$id" "$out/$2.png"
  xdotool windowclose "$id" 2>/dev/null || xdotool key --window "$id" alt+F4
  sleep 0.5
}
while IFS=$'\t' read -r -u 3 name title button; do
  shoot "$button" "$name" "$title"
done 3<<<"$opened"

echo "Screenshots in $out"
