#!/usr/bin/env bash
# Start-up of kodelcalc.exe under Wine against a bare Windows API program
# with the same window and thirteen buttons: the time from starting each to
# its main window being mapped, alternated under one Wine prefix, on a
# virtual display.
#   cmake --preset windows && cmake --build --preset windows && bench/startup.sh [runs]
# Prints each program's median and the ratio kodelcalc.exe / bare program.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-10}

if [[ -z "${KODELCALC_BENCH_DISPLAY:-}" ]]; then
  exec env KODELCALC_BENCH_DISPLAY=1 xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

export WINEPREFIX=$PWD/build/windows/wineprefix-bench KODELCALC_WINE_DPI=96 \
  KODELCALC_WINE_UI_FONT=NanumGothic
title="코델 종합 계산기 for GUI by Nebrix (푸른돌@가람)"
# The prefix is made, and Wine's server kept running, before the first run.
cmake/wine-run.sh cmd /c exit >/dev/null 2>&1 || true
wineserver -p60 2>/dev/null || true

# Milliseconds from the start of "$1" to its main window on the screen.
startup() {
  local start end
  start=$(date +%s%N)
  wine "$1" >/dev/null 2>&1 &
  until xdotool search --onlyvisible --name "^${title//(/\\(}\$" >/dev/null 2>&1; do
    sleep 0.005
  done
  end=$(date +%s%N)
  wineserver -k 2>/dev/null || true
  wait 2>/dev/null || true
  wineserver -p60 2>/dev/null || true
  echo $(((end - start) / 1000000))
}

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }

# One start of each first, which fills Wine's caches.
startup build/windows/kodelcalc.exe >/dev/null
startup build/windows/bare_window.exe >/dev/null
ours=() bare=()
for ((i = 0; i < runs; i++)); do
  ours+=("$(startup build/windows/kodelcalc.exe)")
  bare+=("$(startup build/windows/bare_window.exe)")
done
ours_median=$(printf '%s\n' "${ours[@]}" | median)
bare_median=$(printf '%s\n' "${bare[@]}" | median)
echo "kodelcalc.exe: ${ours[*]} ms (median $ours_median)"
echo "bare program:  ${bare[*]} ms (median $bare_median)"
awk -v a="$ours_median" -v b="$bare_median" 'BEGIN {printf "ratio: %.2f\n", a / b}'
wineserver -k 2>/dev/null || true
