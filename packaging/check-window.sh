#!/usr/bin/env bash
# Run by check-deb.sh inside an X server (xvfb-run): starts
# $KODELCALC_PROGRAM, waits for its main window titled $KODELCALC_TITLE,
# checks the window's class against $KODELCALC_WM_CLASS and that it carries
# an icon, then closes it as a close box does (WM_DELETE_WINDOW) and expects
# the program to end with 0, since that was its last window.
set -euo pipefail

fail() {
  echo "check-window: $*" >&2
  exit 1
}

log=$(mktemp)
program=
# A failed check leaves no program behind.
trap '[[ -n $program ]] && kill "$program" 2>/dev/null; rm -f "$log"' EXIT
env -u QT_QPA_PLATFORM "$KODELCALC_PROGRAM" >"$log" 2>&1 &
program=$!

pattern="^$(sed 's/[][\.*^$()+?{}|]/\\&/g' <<<"$KODELCALC_TITLE")\$"
window=$(timeout 20 xdotool search --sync --onlyvisible --name "$pattern" | head -n 1) ||
  fail "no window '$KODELCALC_TITLE' appeared: $(cat "$log")"
echo "check-window: main window $window: $(xwininfo -id "$window" | grep -E 'Width|Height' | tr -s ' \n' ' ')"

wm_class=$(xprop -id "$window" -notype WM_CLASS)
[[ $wm_class == "WM_CLASS = \"$KODELCALC_WM_CLASS\", \"$KODELCALC_WM_CLASS\"" ]] ||
  fail "window class $wm_class, but the desktop entry says $KODELCALC_WM_CLASS"
icons=$(xprop -len 100000000 -id "$window" -notype _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ') || true
# The sizes desktops draw a window's own icon at: title bars, task bars and
# window switchers, at single and double scale. Larger views show the
# desktop entry's icon from the icon theme.
expected="Icon (16 x 16) Icon (24 x 24) Icon (32 x 32) Icon (48 x 48) Icon (64 x 64) "
[[ $icons == "$expected" ]] ||
  fail "the window's icon is missing or has other sizes: '$icons', not '$expected'"
echo "check-window: window class $KODELCALC_WM_CLASS, icons $icons"

/usr/bin/python3 - "$window" <<'EOF'
import sys
from Xlib import X, display, protocol

screen = display.Display()
window = screen.create_resource_object("window", int(sys.argv[1]))
close = protocol.event.ClientMessage(
    window=window,
    client_type=screen.intern_atom("WM_PROTOCOLS"),
    data=(32, [screen.intern_atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0]))
window.send_event(close)
screen.flush()
EOF

for _ in $(seq 100); do
  kill -0 "$program" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$program" 2>/dev/null; then
  fail "the program kept running after its main window was closed"
fi
status=0
wait "$program" || status=$?
program=
((status == 0)) || fail "the program ended with $status after its window closed: $(cat "$log")"
echo "check-window: closed, the program ended with 0"
