#!/usr/bin/env bash
# Checks the Windows ZIP that `./kodelcalc.sh windows` made (cpack -G ZIP):
# exactly kodelcalc.exe, LICENSE.txt, THIRD-PARTY-NOTICES.txt and
# 읽어보기.txt at its root, in a fixed order, dated SOURCE_DATE_EPOCH and
# naming no owner, with fixed modes, the Korean name marked as UTF-8 so that
# Windows shows it right; the program in it the one the build made; the
# texts as Notepad reads them (UTF-8 byte order mark on the Korean ones,
# CR LF lines), the notices naming what is linked in; and the program: the
# icon in every size Windows asks for, a VERSIONINFO whose strings carry the
# build's version (which names its commit) and a copyright line, ASLR with
# high entropy and DEP, and its header dated SOURCE_DATE_EPOCH. Does nothing
# while the build has no kodelcalc.exe.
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

version=$(cat "$build/version")
zip=$build/kodelcalc-$version-windows-x64.zip
[[ -f $zip ]] || fail "no $zip; ./kodelcalc.sh windows makes it"

# In the byte order of the names, as the same files always go.
entries=$(unzip -Z1 "$zip")
expected=$(printf '%s\n' LICENSE.txt THIRD-PARTY-NOTICES.txt kodelcalc.exe 읽어보기.txt)
[[ $entries == "$expected" ]] || fail "the ZIP holds, in this order: $(tr '\n' ' ' <<<"$entries")"

/usr/bin/python3 - "$zip" "${SOURCE_DATE_EPOCH:-}" <<'EOF' ||
import sys
import time
import zipfile

utf8_name = 0x800
archive, epoch = sys.argv[1], sys.argv[2]
faults = []
for entry in zipfile.ZipFile(archive).infolist():
    if not entry.filename.isascii() and not entry.flag_bits & utf8_name:
        faults.append(f"{entry.filename}: the name is not marked as UTF-8")
    if entry.extra:
        faults.append(f"{entry.filename}: extra fields (owner, local times) {entry.extra.hex()}")
    # A DOS date counts seconds in twos.
    if epoch and entry.date_time != tuple(time.gmtime(int(epoch) // 2 * 2)[:6]):
        faults.append(f"{entry.filename}: dated {entry.date_time}, not at SOURCE_DATE_EPOCH {epoch}")
    mode = entry.external_attr >> 16
    wanted = 0o100755 if entry.filename.endswith(".exe") else 0o100644
    if mode != wanted:
        faults.append(f"{entry.filename}: mode {mode:o}, not {wanted:o}")
for fault in faults:
    print("check-zip:", fault, file=sys.stderr)
sys.exit(1 if faults else 0)
EOF
  fail "the ZIP's entries are not as the same sources always make them"

# Checksums are the release's (SHA256SUMS in dist/), not the build's.
[[ ! -e $build/SHA256SUMS ]] || fail "$build/SHA256SUMS is left beside the ZIP"

unzip -q -d "$scratch/zip" "$zip"
readme=$scratch/zip/읽어보기.txt
notices=$scratch/zip/THIRD-PARTY-NOTICES.txt
for text in "$readme" "$notices"; do
  [[ $(head -c 3 "$text" | od -An -tx1 | tr -d ' ') == efbbbf ]] ||
    fail "$(basename "$text") does not start with a UTF-8 byte order mark"
done
for text in "$readme" "$notices" "$scratch/zip/LICENSE.txt"; do
  if grep -q $'[^\r]$' "$text" || grep -q '^$' "$text"; then
    fail "$(basename "$text") has lines that do not end in CR LF"
  fi
done
grep -q "코델 종합 계산기 $version" "$readme" || fail "읽어보기.txt does not name version $version"
# What the linker's map says went into the program, named with its licence.
for named in "The mingw-w64 runtime" "winpthreads (of mingw-w64)" "libstdc++, libgcc and libgcc_eh" \
  "Licence: ZPL-2.1" "Licence: expat" "GCC RUNTIME LIBRARY EXCEPTION"; do
  grep -qF "$named" "$notices" || fail "THIRD-PARTY-NOTICES.txt does not name '$named'"
done

# What users get: the program inside the ZIP, the one the build made.
program=$scratch/zip/kodelcalc.exe
cmp -s "$program" "$exe" || fail "the program in the ZIP is not $exe"
# 20 and 40 pixels for screens at 125 %, the others for 100, 150 and 200 %
# and for Explorer's views.
wrestool --extract --type=14 "$program" >"$scratch/icon.ico" 2>/dev/null || true
sizes=$(icotool --list "$scratch/icon.ico" 2>/dev/null |
  sed -n 's/.*--width=\([0-9]*\).*/\1/p' | sort -n | tr '\n' ' ') || true
[[ $sizes == "16 20 24 32 40 48 64 128 256 " ]] || fail "kodelcalc.exe's icon has the sizes '$sizes'"

wrestool --extract --raw --type=16 "$program" >"$scratch/version.res" 2>/dev/null || true
/usr/bin/python3 - "$scratch/version.res" "$version" <<'EOF' ||
import sys

# VERSIONINFO keeps its strings in UTF-16: the key, NULs, the value.
texts = open(sys.argv[1], "rb").read().decode("utf-16-le", errors="replace")


def value(key):
    at = texts.find(key + "\0")
    return texts[at + len(key) + 1:].lstrip("\0").split("\0")[0] if at >= 0 else None


faults = []
for key in ("FileVersion", "ProductVersion"):
    if value(key) != sys.argv[2]:
        faults.append(f"{key} {value(key)!r}, not {sys.argv[2]}")
if value("LegalCopyright") != "Copyright © 2026 the kodelcalc developers (MIT License)":
    faults.append(f"LegalCopyright {value('LegalCopyright')!r}")
for fault in faults:
    print("check-zip: kodelcalc.exe's VERSIONINFO:", fault, file=sys.stderr)
sys.exit(1 if faults else 0)
EOF
  fail "kodelcalc.exe's version information is not right"

/usr/bin/python3 - "$program" "${SOURCE_DATE_EPOCH:-}" <<'EOF' ||
import struct
import sys

image = open(sys.argv[1], "rb").read()
pe = struct.unpack_from("<I", image, 0x3C)[0]
if image[pe:pe + 4] != b"PE\0\0":
    sys.exit("check-zip: kodelcalc.exe is no PE image")
sections, stamp = struct.unpack_from("<HI", image, pe + 6)
optional_size, flags = struct.unpack_from("<HH", image, pe + 20)
dll_characteristics = struct.unpack_from("<H", image, pe + 24 + 70)[0]
first = pe + 24 + optional_size
names = [image[at:at + 8].rstrip(b"\0").decode() for at in range(first, first + 40 * sections, 40)]
faults = []
for bit, name in ((0x0020, "HIGH_ENTROPY_VA"), (0x0040, "DYNAMIC_BASE"), (0x0100, "NX_COMPAT")):
    if not dll_characteristics & bit:
        faults.append(f"not {name}")
if flags & 0x0001 or ".reloc" not in names:
    faults.append("its relocations are stripped, so it always loads at one address")
if sys.argv[2] and stamp != int(sys.argv[2]):
    faults.append(f"its header is dated {stamp}, not SOURCE_DATE_EPOCH {sys.argv[2]}")
for fault in faults:
    print("check-zip: kodelcalc.exe:", fault, file=sys.stderr)
sys.exit(1 if faults else 0)
EOF
  fail "kodelcalc.exe lacks ASLR or DEP, or is not dated as its sources"
echo "check-zip: $(basename "$zip") holds kodelcalc.exe $version, LICENSE.txt, THIRD-PARTY-NOTICES.txt and 읽어보기.txt"
