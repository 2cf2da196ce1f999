#!/usr/bin/env bash
# Runs one Windows program under Wine, as ctest's emulator for the Windows
# build, and exits with the program's exit code. The Wine prefix is the one
# that WINEPREFIX names, an absolute path (the build folder's own); it is
# created on first use.
#   WINEPREFIX=$PWD/build/windows-core/wineprefix \
#     cmake/wine-run.sh build/windows-core/tests/core_tests.exe --gtest_brief=1
# Fails, with Wine's own words, when Wine cannot start on this machine.
set -euo pipefail

if [[ "${WINEPREFIX:-}" != /* ]]; then
  echo "wine-run: WINEPREFIX must be an absolute path, not '${WINEPREFIX:-}'" >&2
  exit 2
fi
if ! command -v wine >/dev/null || ! command -v wineserver >/dev/null; then
  echo "wine-run: Wine is not installed (Debian: wine wine64)" >&2
  exit 2
fi

# A quiet Wine that leaves the home folder alone: no debug channels, no menu
# entries or file associations, no .NET or Gecko installer. File names with
# Hangul need a UTF-8 locale on the Unix side.
export WINEDEBUG=-all
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"
export LANG=C.UTF-8 LC_ALL=C.UTF-8

# Runs "$@" in the background's way: no descriptor of ours but a log file.
# Wine's server and services outlive the program run here; holding ctest's
# output pipe they would keep ctest waiting, and holding the lock they would
# block every later run.
detached() {
  (
    for fd in /proc/"$BASHPID"/fd/*; do
      fd=${fd##*/}
      if ((fd > 2)); then eval "exec $fd>&-"; fi
    done
    exec "$@"
  ) </dev/null >>"$WINEPREFIX.log" 2>&1
}

# Starts the server and the prefix's services once, one run at a time.
mkdir -p "$WINEPREFIX"
exec {lock}>"$WINEPREFIX.lock"
flock "$lock"
: >"$WINEPREFIX.log"
# A server that runs already makes the first command fail; the second one
# fails when Wine cannot start at all.
detached wineserver -p60 || true
if ! detached wineboot -i; then
  echo "wine-run: Wine cannot start here; its log $WINEPREFIX.log says:" >&2
  tail -n 20 "$WINEPREFIX.log" >&2
  exit 2
fi
# The prefix's screen settings, once: KODELCALC_WINE_DPI dots per inch, and
# KODELCALC_WINE_UI_FONT in place of the system's user-interface fonts,
# which Wine's own lack Hangul in. With either, Wine also draws the window
# frames itself: on a virtual display there is no window manager, for which
# Wine would wait two seconds at each window it hides.
settings="${KODELCALC_WINE_DPI:-}/${KODELCALC_WINE_UI_FONT:-}"
if [[ "$settings" != / && "$(cat "$WINEPREFIX.settings" 2>/dev/null)" != "$settings" ]]; then
  detached wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f
  # Wine draws the frames' buttons with its own Marlett font, which this
  # Wine looks for only in the prefix.
  if [[ -f /usr/share/wine/fonts/marlett.ttf ]]; then
    ln -sf /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
  fi
  if [[ -n "${KODELCALC_WINE_DPI:-}" ]]; then
    detached wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD \
      /d "$KODELCALC_WINE_DPI" /f
  fi
  if [[ -n "${KODELCALC_WINE_UI_FONT:-}" ]]; then
    for font in "Tahoma" "MS Shell Dlg" "MS Shell Dlg 2" "Segoe UI"; do
      detached wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$font" \
        /d "$KODELCALC_WINE_UI_FONT" /f
    done
  fi
  echo "$settings" >"$WINEPREFIX.settings"
fi
exec {lock}>&-

exec wine "$@"
