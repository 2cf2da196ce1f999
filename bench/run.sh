#!/usr/bin/env bash
# Every benchmark of both programs, from builds of the presets bench and
# windows (./kodelcalc.sh bench makes them and runs this): each program's
# start-up against its bare window (bench/startup.sh), and what a press of
# 계산하기 costs against the lines in the result list, the Qt program on Qt's
# offscreen platform and kodelcalc.exe under Wine on a virtual display.
# Prints each benchmark's own figures, then a table of them all.
#   bench/run.sh [start-up runs] [presses]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-41}
presses=${2:-200}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

echo "== Qt program: start-up"
bench/startup.sh qt "$runs" | tee "$out/qt-startup"
echo "== Qt program: a press against the lines in the list"
build/bench/bench/list_press_benchmark --benchmark_out="$out/qt-press.csv" \
  --benchmark_out_format=csv
echo "== kodelcalc.exe under Wine: start-up"
bench/startup.sh windows "$runs" | tee "$out/windows-startup"
echo "== kodelcalc.exe under Wine: a press against the lines in the list"
WINEPREFIX=$PWD/build/windows/wineprefix-bench KODELCALC_WINE_DPI=96 \
  KODELCALC_WINE_UI_FONT=NanumGothic xvfb-run -a -s "-screen 0 1280x1024x24" \
  cmake/wine-run.sh build/windows/win32_list_press_benchmark.exe "$presses" |
  tee "$out/windows-press"
WINEPREFIX=$PWD/build/windows/wineprefix-bench wineserver -k 2>/dev/null || true

# "ratio kodelcalc / bare: start-up 1.01, peak memory 1.023" gives
# "1.01 1.023".
ratios() { sed -n 's/.*ratio .*: start-up \([0-9.]*\), peak memory \([0-9.]*\)/\1 \2/p' "$1"; }
# The press at 10 lines, and at each length as a multiple of that.
qt_press() {
  awk -F, '/^"PressWithLinesInTheList\// {
      split($1, name, "/"); t[name[2] + 0] = $3; unit = $5
    }
    END { printf "%.1f %s", t[10], unit
          n = split("1000 10000 50000", l, " ")
          for (i = 1; i <= n; i++) printf " | %.2f", t[l[i]] / t[10] }' "$out/qt-press.csv"
}
windows_press() {
  awk '$1 ~ /^[0-9]+$/ && NF >= 5 { t[$1] = $2 }
    END { printf "%.1f ms", t[10] / 1000
          n = split("1000 10000 50000", l, " ")
          for (i = 1; i <= n; i++) printf " | %.2f", t[l[i]] / t[10] }' "$out/windows-press"
}

echo
echo "Summary: start-up to the main window mapped and peak memory, each as a"
echo "multiple of the bare window's (medians); a press with its paint at 10"
echo "lines, then at 1,000, 10,000 and 50,000 lines as a multiple of that"
echo "(the Qt program's presses on Qt's offscreen platform)"
printf '  %-22s %-9s %-8s %s\n' "program" "start-up" "memory" "press at 10 | 1,000 | 10,000 | 50,000 lines"
read -r qt_time qt_memory <<<"$(ratios "$out/qt-startup")"
read -r win_time win_memory <<<"$(ratios "$out/windows-startup")"
printf '  %-22s %-9s %-8s %s\n' "Qt program" "$qt_time" "$qt_memory" "$(qt_press)"
printf '  %-22s %-9s %-8s %s\n' "kodelcalc.exe (Wine)" "$win_time" "$win_memory" "$(windows_press)"
