#!/usr/bin/env bash
# Makes the Windows ZIP from a Windows build (cpack -G ZIP) and checks it:
# exactly kodelcalc.exe, LICENSE.txt and 읽어보기.txt at its root, the Korean
# name marked as UTF-8 so that Windows shows it right, the texts as Notepad
# reads them (UTF-8 byte order mark on the Korean one, CR LF lines), and the
# program carrying the icon in every size and a VERSIONINFO with the
# project's version. Does nothing while the build has no kodelcalc.exe.
#   packaging/check-zip.sh [BUILD_FOLDER]    (default build/windows)
# Needs unzip, icoutils and python3.
set -euo pipefail
# libarchive, which writes the ZIP, and unzip take file names in the locale's
# character set; in the C locale neither handles the Hangul name.
export LC_ALL=C.UTF-8

build=$(realpath "${1:-build/windows}")
exe=$build/kodelcalc.exe
if [[ ! -f $exe ]]; then
  echo "check-zip: no $exe yet; nothing to check"
  exit 0
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "check-zip: $*" >&2
  exit 1
}

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
zip=$build/kodelcalc-$version-windows-x64.zip
rm -f "$zip"
(cd "$build" && cpack -G ZIP)
[[ -f $zip ]] || fail "cpack made no $zip"

entries=$(unzip -Z1 "$zip" | sort)
expected=$(printf '%s\n' LICENSE.txt kodelcalc.exe 읽어보기.txt | sort)
[[ $entries == "$expected" ]] || fail "the ZIP holds: $(tr '\n' ' ' <<<"$entries")"

/usr/bin/python3 - "$zip" <<'EOF' || fail "the ZIP's Korean file name is not marked as UTF-8"
import sys
import zipfile

utf8_name = 0x800
entry = zipfile.ZipFile(sys.argv[1]).getinfo("읽어보기.txt")
sys.exit(0 if entry.flag_bits & utf8_name else 1)
EOF

unzip -q -d "$scratch/zip" "$zip"
readme=$scratch/zip/읽어보기.txt
[[ $(head -c 3 "$readme" | od -An -tx1 | tr -d ' ') == efbbbf ]] ||
  fail "읽어보기.txt does not start with a UTF-8 byte order mark"
for text in "$readme" "$scratch/zip/LICENSE.txt"; do
  if grep -q $'[^\r]$' "$text" || grep -q '^$' "$text"; then
    fail "$(basename "$text") has lines that do not end in CR LF"
  fi
done
grep -q "코델 종합 계산기 $version" "$readme" || fail "읽어보기.txt does not name version $version"
# What users get: the program inside the ZIP.
program=$scratch/zip/kodelcalc.exe
wrestool --extract --type=14 "$program" >"$scratch/icon.ico" 2>/dev/null || true
sizes=$(icotool --list "$scratch/icon.ico" 2>/dev/null |
  sed -n 's/.*--width=\([0-9]*\).*/\1/p' | sort -n | tr '\n' ' ') || true
[[ $sizes == "16 24 32 48 64 128 256 " ]] || fail "kodelcalc.exe's icon has the sizes '$sizes'"
wrestool --extract --raw --type=16 "$program" >"$scratch/version.res" 2>/dev/null || true
/usr/bin/python3 - "$scratch/version.res" "$version" <<'EOF' ||
import sys

# VERSIONINFO keeps its strings in UTF-16: "ProductVersion", NULs, the value.
texts = open(sys.argv[1], "rb").read().decode("utf-16-le", errors="replace")
key = texts.find("ProductVersion\0")
value = texts[key + len("ProductVersion\0"):].lstrip("\0").split("\0")[0]
sys.exit(0 if key >= 0 and value.startswith(sys.argv[2]) else 1)
EOF
  fail "kodelcalc.exe has no VERSIONINFO with ProductVersion $version"
echo "check-zip: $(basename "$zip") holds kodelcalc.exe, LICENSE.txt and 읽어보기.txt"
