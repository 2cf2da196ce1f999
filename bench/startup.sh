#!/usr/bin/env bash
# Start-up of a program against a bare one with the same main window of
# thirteen buttons: the time from starting each to its main window mapped
# and the peak memory, the two alternated in one run on a virtual display
# (bench/startup.py prints the medians, their spread and the ratios).
#   bench/startup.sh qt [runs]       build/bench/qt/kodelcalc against
#                                    build/bench/bench/bare_qt_window
#   bench/startup.sh windows [runs]  build/windows/kodelcalc.exe against
#                                    build/windows/bare_window.exe, under Wine
# Build them first: cmake --preset bench && cmake --build --preset bench, or
# the same with the preset windows (./kodelcalc.sh bench does it all).
set -euo pipefail
cd "$(dirname "$0")/.."
toolkit=${1:?"usage: $0 qt|windows [runs]"}
runs=${2:-31}
title="코델 종합 계산기 for GUI by Nebrix (푸른돌@가람)"

if [[ -z "${KODELCALC_BENCH_DISPLAY:-}" ]]; then
  exec env KODELCALC_BENCH_DISPLAY=1 xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

case "$toolkit" in
  qt)
    exec /usr/bin/python3 bench/startup.py --title "$title" --runs "$runs" \
      "kodelcalc=build/bench/qt/kodelcalc" "bare=build/bench/bench/bare_qt_window"
    ;;
  windows)
    # One prefix of the bench's own, made (with the tests' screen settings:
    # 96 dots per inch, NanumGothic for the user-interface fonts) before the
    # first run. A Wine process kept running meanwhile keeps the prefix's
    # services up, as a desktop session does, so that neither program pays
    # for starting them.
    export WINEPREFIX=$PWD/build/windows/wineprefix-bench KODELCALC_WINE_DPI=96 \
      KODELCALC_WINE_UI_FONT=NanumGothic
    cmake/wine-run.sh cmd /c exit >/dev/null 2>&1
    export WINEDEBUG=-all WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d" \
      LANG=C.UTF-8 LC_ALL=C.UTF-8
    status=0
    /usr/bin/python3 bench/startup.py --title "$title" --runs "$runs" --keep "wine cmd" \
      "kodelcalc.exe=wine build/windows/kodelcalc.exe" \
      "bare=wine build/windows/bare_window.exe" || status=$?
    wineserver -k 2>/dev/null || true
    exit "$status"
    ;;
  *)
    echo "usage: $0 qt|windows [runs]" >&2
    exit 64
    ;;
esac
