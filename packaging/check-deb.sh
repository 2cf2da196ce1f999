#!/usr/bin/env bash
# Checks a Debian package of kodelcalc without installing it: what it holds,
# with which modes, its desktop entry and AppStream metadata (pedantic),
# lintian (any tag fails, pedantic and experimental ones too), a hardened
# program, and that the unpacked program answers --version (with the
# package's version, which names its commit) and --help (in Korean in a
# Korean locale), refuses an unknown option, and starts: on Qt's offscreen
# platform with no display, and under Xvfb, where its main window must
# appear with the desktop entry's window class and an icon, and close by its
# close box.
#   packaging/check-deb.sh build/release/kodelcalc_0.2_amd64.deb
# Needs dpkg-dev, desktop-file-utils, appstream, lintian, xvfb, xauth,
# xdotool, x11-utils and python3-xlib.
set -euo pipefail

readonly ID=io.github.kodelcalc.kodelcalc
readonly TITLE='코델 종합 계산기 for GUI by Nebrix (푸른돌@가람)'
readonly NO_DISPLAY='kodelcalc: no display found; to try it without one, run it under xvfb-run (xvfb-run -a kodelcalc)'

if (($# != 1)); then
  echo "usage: $0 PACKAGE.deb" >&2
  exit 64
fi
deb=$(realpath "$1")
version=$(dpkg-deb --field "$deb" Version)
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "check-deb: $*" >&2
  exit 1
}
step() { echo "check-deb: $*"; }

step "contents of $(basename "$deb")"
mapfile -t listed < <(dpkg-deb --contents "$deb" | awk '{print $6}')
expected=(
  ./usr/bin/kodelcalc
  "./usr/share/applications/$ID.desktop"
  "./usr/share/metainfo/$ID.metainfo.xml"
  "./usr/share/icons/hicolor/scalable/apps/$ID.svg"
  ./usr/share/doc/kodelcalc/copyright
  ./usr/share/doc/kodelcalc/changelog.gz
  ./usr/share/man/man1/kodelcalc.1.gz
  ./usr/share/lintian/overrides/kodelcalc
)
for size in 16 24 32 48 64 128 256; do
  expected+=("./usr/share/icons/hicolor/${size}x${size}/apps/$ID.png")
done
for path in "${expected[@]}"; do
  printf '%s\n' "${listed[@]}" | grep -qxF -- "$path" || fail "the package lacks $path"
done
depends=$(dpkg-deb --field "$deb" Depends)
for needed in 'fonts-nanum | fonts-noto-cjk | fonts-unfonts-core' libqt6widgets6 qt6-qpa-plugins; do
  [[ $depends == *"$needed"* ]] || fail "Depends lacks '$needed': $depends"
done

# Folders 0755, files 0644, the program 0755, whatever the umask of the
# build.
modes=$(dpkg-deb --contents "$deb" | awk '
  { want = ($1 ~ /^d/ || $6 == "./usr/bin/kodelcalc") ? "rwxr-xr-x" : "rw-r--r--" }
  substr($1, 2) != want { print $1, $6 }')
[[ -z $modes ]] || fail "entries with other modes: $modes"
[[ ! -e $(dirname "$deb")/SHA256SUMS ]] || fail "SHA256SUMS is left beside the package"

dpkg-deb --extract "$deb" "$scratch/root"
share=$scratch/root/usr/share
program=$scratch/root/usr/bin/kodelcalc

step "desktop entry and AppStream metadata"
desktop-file-validate "$share/applications/$ID.desktop"
# Every note counts. AppStream before 1.0 does not know the <developer>
# block that later versions ask for in place of <developer_name>, and says
# so; that one note is let through.
notes=$(appstreamcli validate --pedantic --explain --no-net "$share/metainfo/$ID.metainfo.xml" 2>&1) || {
  echo "$notes" >&2
  fail "the AppStream metadata is not valid"
}
issues=$(grep -E '^[EWIP]: ' <<<"$notes" || true)
if [[ $(appstreamcli --version | sed -n 's/^AppStream version: \([0-9]*\)\..*/\1/p') == 0 ]]; then
  issues=$(grep -vE "^I: $ID:[0-9]+: unknown-tag developer\$" <<<"$issues" || true)
fi
[[ -z $issues ]] || {
  echo "$notes" >&2
  fail "appstreamcli validate --pedantic has notes"
}
wm_class=$(sed -n 's/^StartupWMClass=//p' "$share/applications/$ID.desktop")
[[ -n $wm_class ]] || fail "the desktop entry has no StartupWMClass"

step "lintian"
# Any tag fails the check, down to pedantic and experimental ones; the
# package's overrides say why each one they hide is wrong there.
status=0
report=$(lintian --display-level '>=pedantic' --display-experimental --info \
  --fail-on error,warning,info,pedantic,experimental "$deb" 2>&1) || status=$?
report=$(grep -v '^running with root privileges' <<<"$report" || true)
[[ -z $report ]] || echo "$report"
((status == 0)) && [[ -z $report ]] || fail "lintian has something to say"

step "a hardened program"
# lintian checks RELRO, BIND_NOW, PIE and the unneeded sections; this adds
# the stack protector, and no .comment in any case.
elf=$(readelf --dyn-syms --program-headers --dynamic --section-headers --wide "$program")
grep -q ' UND __stack_chk_fail' <<<"$elf" || fail "the program calls no stack protector"
grep -q GNU_RELRO <<<"$elf" || fail "the program has no RELRO"
grep -q 'BIND_NOW' <<<"$elf" || fail "the program is not bound at start"
! grep -q ' \.comment ' <<<"$elf" || fail "the program has a .comment section"

step "--version and --help, with no display"
for ask in --version --help ko:--help; do
  status=0
  locale=C.UTF-8
  [[ $ask == ko:* ]] && locale=ko_KR.UTF-8
  answer=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LANGUAGE LC_ALL=$locale \
    "$program" "${ask#ko:}" 2>&1) || status=$?
  ((status == 0)) || fail "kodelcalc $ask ended with $status: $answer"
  case $ask in
    --version) [[ $answer == "kodelcalc $version" ]] || fail "kodelcalc --version said: $answer" ;;
    --help) [[ $answer == "Usage: $program [options]"* && $answer == *"-v, --version"* ]] ||
      fail "kodelcalc --help said: $answer" ;;
    ko:--help) [[ $answer == "사용법: $program [옵션]"* && $answer == *"-v, --version"* ]] ||
      fail "kodelcalc --help in ko_KR.UTF-8 said: $answer" ;;
  esac
done

step "an unknown option: one line, the status 2, no window"
set +e
message=$(env -u DISPLAY -u WAYLAND_DISPLAY -u LANGUAGE LC_ALL=C.UTF-8 XDG_RUNTIME_DIR="$scratch" \
  timeout 60 "$program" -platform offscreen --bogus 2>&1)
status=$?
set -e
((status == 2)) || fail "kodelcalc --bogus ended with $status, not 2: $message"
[[ $message == "kodelcalc: unknown option '--bogus'; kodelcalc --help lists the options" ]] ||
  fail "kodelcalc --bogus said: $message"

step "start without a display"
set +e
message=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" 2>&1)
status=$?
set -e
((status == 2)) || fail "with no display the program ended with $status, not 2"
[[ $message == "$NO_DISPLAY" ]] || fail "with no display it said: $message"

# The program keeps running while its main window is open; a start that
# fails (missing library, platform plugin, refused arguments) ends at once.
step "start offscreen: -platform offscreen, no display"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
  "$program" -platform offscreen >"$scratch/offscreen.log" 2>&1 &
offscreen=$!
sleep 2
if ! kill -0 "$offscreen" 2>/dev/null; then
  wait "$offscreen" || true
  fail "offscreen, it ended at once: $(cat "$scratch/offscreen.log")"
fi
kill "$offscreen"
wait "$offscreen" 2>/dev/null || true

step "main window under Xvfb"
# The packaged icons come first in the theme search, as when installed.
XDG_DATA_DIRS="$share:${XDG_DATA_DIRS:-/usr/local/share:/usr/share}" \
  KODELCALC_PROGRAM=$program KODELCALC_TITLE=$TITLE KODELCALC_WM_CLASS=$wm_class \
  xvfb-run --auto-servernum "$here/check-window.sh"
step "passed"
