#!/usr/bin/env bash
# Checks that the same sources build the same bytes: builds the Debian
# package, kodelcalc.exe and its ZIP a second time, from a copy of the
# sources in another folder, later, under another umask and time zone, and
# compares each with what the first build made, and the two SHA256SUMS.
# The second build makes the programs alone: the release preset, and the
# windows preset without its tests, which reach neither the program nor
# the ZIP.
#   packaging/check-reproducible.sh build/release/kodelcalc_0.2_amd64.deb build/windows
# Both builds need the same SOURCE_DATE_EPOCH, which ./kodelcalc.sh sets.
# Needs what the two builds need, dpkg-dev and unzip.
set -euo pipefail

if (($# != 2)); then
  echo "usage: $0 PACKAGE.deb WINDOWS_BUILD_FOLDER" >&2
  exit 64
fi
fail() {
  echo "check-reproducible: $*" >&2
  exit 1
}
step() { echo "check-reproducible: $*"; }

[[ -n ${SOURCE_DATE_EPOCH:-} ]] ||
  fail "SOURCE_DATE_EPOCH is not set; the first build must have had it too (./kodelcalc.sh sets it)"
first_deb=$(realpath "$1")
first_windows=$(realpath "$2")
sources=$(cd "$(dirname "$0")/.." && pwd)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$first_windows/CMakeCache.txt")
zip_name=kodelcalc-$version-windows-x64.zip
for made in "$first_deb" "$first_windows/kodelcalc.exe" "$first_windows/$zip_name"; do
  [[ -f $made ]] || fail "the first build made no $made"
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
copy=$scratch/second/kodelcalc

step "copying the sources to $copy"
mkdir -p "$copy"
if git -C "$sources" rev-parse --show-toplevel >/dev/null 2>&1; then
  # The files of the checkout as they are now, changed or not yet added.
  (cd "$sources" && git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do [[ -e $file ]] && printf '%s\0' "$file"; done |
    xargs -0 cp --parents --no-dereference -t "$copy")
else
  tar -C "$sources" --exclude=./build -cf - . | tar -C "$copy" -xf -
fi

step "second build in $copy"
log=$scratch/second-build.log
if ! (
  cd "$copy"
  umask 0002
  export TZ=KST-9  # Korean time, needing no time zone data
  cmake --preset release
  cmake --build --preset release
  (cd build/release && cpack -G DEB)
  cmake --preset windows -DKODELCALC_BUILD_TESTS=OFF
  cmake --build --preset windows
  (cd build/windows && LC_ALL=C.UTF-8 cpack -G ZIP)
) >"$log" 2>&1; then
  tail -n 40 "$log" >&2
  fail "the second build failed"
fi

differences=0
# Compares the first build's $1 with the second's: $2 of the copy; on a
# difference, says where the two part, by entries for an archive.
compare() {
  local first=$1 second=$copy/$2
  if cmp -s "$first" "$second"; then
    step "same bytes: $2"
    return
  fi
  differences=$((differences + 1))
  echo "check-reproducible: $2 differs: $(cmp "$first" "$second" 2>&1 || true)" >&2
  case $first in
    *.deb)
      diff <(dpkg-deb --contents "$first") <(dpkg-deb --contents "$second") >&2 || true
      mkdir -p "$scratch/deb1" "$scratch/deb2"
      dpkg-deb --raw-extract "$first" "$scratch/deb1"
      dpkg-deb --raw-extract "$second" "$scratch/deb2"
      diff -r "$scratch/deb1" "$scratch/deb2" >&2 || true
      ;;
    *.zip)
      diff <(LC_ALL=C.UTF-8 zipinfo -v "$first" | grep -v '^Archive:') \
        <(LC_ALL=C.UTF-8 zipinfo -v "$second" | grep -v '^Archive:') >&2 || true
      ;;
    *) cmp -l "$first" "$second" 2>/dev/null | head -n 8 >&2 || true ;;
  esac
}

compare "$first_windows/kodelcalc.exe" build/windows/kodelcalc.exe
compare "$first_windows/$zip_name" "build/windows/$zip_name"
compare "$first_windows/SHA256SUMS" build/windows/SHA256SUMS
compare "$first_deb" "build/release/$(basename "$first_deb")"
compare "$(dirname "$first_deb")/SHA256SUMS" build/release/SHA256SUMS
((differences == 0)) || fail "$differences of the files differ between the two builds"
step "passed: the second build made the same bytes"
