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
# entries or file associations, no .NET or Gecko installer. The Unix locale,
# which Wine takes the Windows one from (its code page, separators and
# system texts), is KODELCALC_WINE_LOCALE, C.UTF-8 unless it says
# otherwise; file names with Hangul need a UTF-8 one.
export WINEDEBUG=-all
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"
locale=${KODELCALC_WINE_LOCALE:-C.UTF-8}
if [[ "$locale" != C.UTF-8 ]] && ! LC_ALL=$locale locale charmap 2>/dev/null | grep -qx UTF-8; then
  echo "wine-run: no locale $locale here (Debian: locales, then localedef -i ${locale%%.*} -f UTF-8 $locale)" >&2
  exit 2
fi
export LANG=$locale LC_ALL=$locale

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
# The prefix's screen settings, whenever they change: KODELCALC_WINE_DPI
# dots per inch, and KODELCALC_WINE_UI_FONT in place of the system's
# user-interface fonts in any locale, as Wine's own lack Hangul. With
# either, Wine also draws the window frames itself: on a virtual display
# there is no window manager, for which Wine would wait two seconds at each
# window it hides. A prefix that several runs share must have them one at
# a time (ctest's RESOURCE_LOCK).
settings="${KODELCALC_WINE_DPI:-}/${KODELCALC_WINE_UI_FONT:-}"
if [[ "$settings" != / && "$(cat "$WINEPREFIX.settings" 2>/dev/null)" != "$settings" ]]; then
  # Wine draws the frames' buttons with its own Marlett font, which this
  # Wine looks for only in the prefix.
  if [[ -f /usr/share/wine/fonts/marlett.ttf ]]; then
    ln -sf /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
  fi
  {
    printf 'REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]\n"Managed"="N"\n'
    if [[ -n "${KODELCALC_WINE_DPI:-}" ]]; then
      printf '\n[HKEY_CURRENT_USER\\Control Panel\\Desktop]\n"LogPixels"=dword:%08x\n' \
        "$KODELCALC_WINE_DPI"
    fi
    if [[ -n "${KODELCALC_WINE_UI_FONT:-}" ]]; then
      printf '\n[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\n'
      # Gulim: what the Korean locale's MS Shell Dlg stands for.
      for font in "Tahoma" "MS Shell Dlg" "MS Shell Dlg 2" "Segoe UI" "Gulim"; do
        echo "\"$font\"=\"$KODELCALC_WINE_UI_FONT\""
      done
    fi
  } >"$WINEPREFIX.reg"
  # One import, by its path on Wine's drive Z:, which is the Unix root.
  detached wine regedit /S "Z:${WINEPREFIX//\//\\}.reg"
  echo "$settings" >"$WINEPREFIX.settings"
fi
exec {lock}>&-

exec wine "$@"
