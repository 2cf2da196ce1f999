#!/usr/bin/env bash
# The screenshot that the AppStream metadata shows in software centres: the
# Linux program on a virtual display with a window manager, the main window
# beside the 천명 experience and defense calculators, each with results.
#   docs/make-linux-screenshot.sh build/release/qt/kodelcalc docs/linux-program.png
# The metainfo names the picture's width and height; it prints them.
# Needs xvfb, xauth, openbox, x11-xserver-utils, xdotool, x11-utils and
# imagemagick.
set -euo pipefail
cd "$(dirname "$0")/.."

readonly WIDTH=1024 HEIGHT=576  # 16:9, as software centres show them
if [[ -z "${KODELCALC_SCREENSHOT_DISPLAY:-}" ]]; then
  exec env KODELCALC_SCREENSHOT_DISPLAY=1 \
    xvfb-run -a -s "-screen 0 ${WIDTH}x${HEIGHT}x24" "$0" "$@"
fi

program=$(realpath "$1") out=$2
scratch=$(mktemp -d)
# Title bars with the close box alone, as the windows ask for.
cat >"$scratch/rc.xml" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <theme><titleLayout>NLC</titleLayout></theme>
</openbox_config>
EOF
openbox --config-file "$scratch/rc.xml" >/dev/null 2>&1 &
manager=$!
# A window mapped while the manager is still starting may stay unmapped.
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
readonly BACKGROUND='#4a6b8a'
xsetroot -solid "$BACKGROUND"
"$program" >"$scratch/program.log" 2>&1 &
started=$!
trap 'kill "$started" "$manager" 2>/dev/null || true; rm -rf "$scratch"' EXIT

# The visible window titled exactly $1, once it is there.
window() {
  for _ in $(seq 100); do
    local id
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
    if [[ -n "$id" ]]; then echo "$id"; return; fi
    sleep 0.2
  done
  echo "make-linux-screenshot: no window '$1'" >&2
  return 1
}

# Places window $1's frame at $2, $3 and sets ox, oy to its client area's
# top-left corner on the screen.
place() {
  xdotool windowmove --sync "$1" "$2" "$3" 2>/dev/null || xdotool windowmove "$1" "$2" "$3"
  sleep 0.5
  ox=$(xwininfo -id "$1" | sed -n 's/.*Absolute upper-left X: *//p')
  oy=$(xwininfo -id "$1" | sed -n 's/.*Absolute upper-left Y: *//p')
}

# Clicks the middle of the control at twips left, top, width, height of the
# client area placed last.
click() {
  xdotool mousemove $((ox + ($1 + $3 / 2) / 15)) $((oy + ($2 + $4 / 2) / 15)) click 1
  sleep 0.3
}

# Types $5 over the text box at twips $1..$4.
type_over() {
  click "$1" "$2" "$3" "$4"
  xdotool key ctrl+a
  xdotool type --delay 20 -- "$5"
}

main=$(window "코델 종합 계산기 for GUI by Nebrix \(푸른돌@가람\)")
place "$main" 24 24
main_x=$ox main_y=$oy
click 1920 360 1335 615  # 천명 경험치 계산
heaven=$(window "천명 경험치 계산")
place "$heaven" 506 24
click 120 3120 1215 375  # 계산하기, with the default HP and MP
type_over 1320 240 1215 270 2500000
type_over 1320 585 1215 270 1800000
click 120 3120 1215 375

ox=$main_x oy=$main_y
click 240 360 1335 615  # 방어력 계산
defense=$(window "방어력 계산")
place "$defense" 24 316
type_over 1440 200 1215 270 -120
type_over 1440 550 1215 270 350000
click 600 2520 1215 375
# No window keeps the focus ring or a caret for the picture.
xdotool mousemove $((WIDTH - 1)) $((HEIGHT - 1))
sleep 0.5
# The windows, with a margin of the background around them.
import -window root "$scratch/screen.png"
convert "$scratch/screen.png" -trim +repage -bordercolor "$BACKGROUND" -border 24 "$out"
echo "Screenshot in $out: $(identify -format '%w x %h' "$out") pixels"
