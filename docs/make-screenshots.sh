#!/usr/bin/env bash
# Screenshots of every window of the program, on a virtual display: the
# main window, then each window it opens, each alone.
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

# Clicks the middle of the main window's button at twips left, top, width,
# height, and takes the picture of the window titled $6 that it opens.
shoot() {
  xdotool mousemove $((x + ($1 + $3 / 2) * dpi / 1440)) $((y + ($2 + $4 / 2) * dpi / 1440)) click 1
  local id
  id=$(window "$6")
  sleep 0.7
  import -window "$id" "$out/$5.png"
  xdotool windowclose "$id" 2>/dev/null || xdotool key --window "$id" alt+F4
  sleep 0.5
}
shoot 240 360 1335 615 koac "방어력 계산"
shoot 1920 360 1335 615 komi "천명 경험치 계산"
shoot 3600 360 1335 615 kosg "공성 경험치 계산"
shoot 5280 360 1335 615 koex "캐시↔코돈 환산"
shoot 240 1320 1335 615 kocl "연대기 경험치 계산"
shoot 3600 1320 1335 615 koti "재생력 계산"
shoot 5280 1320 1335 615 kora "내구 보호율 계산"
shoot 1920 2280 1335 615 kosu "강화 성공율 계산"
shoot 5520 3360 1215 375 kointro "제작자 소개"

echo "Screenshots in $out"
