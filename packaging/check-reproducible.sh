#!/usr/bin/env bash
# Checks that the same sources build the same bytes: builds the release a
# second time, from a copy of the sources in another folder, later, under
# the umask 027, the locale ko_KR.UTF-8 and the time zone Asia/Seoul, puts
# it together as the first was, and compares every file of the two dist/
# folders (the Windows ZIP, and so kodelcalc.exe; the .deb; the web ZIP, and
# so the web folder; the release notes; SHA256SUMS) and of the two
# manifests folders. The second build makes the programs alone: the release
# preset, and the windows and web presets without their tests, which reach
# neither the programs nor the packages.
#   packaging/check-reproducible.sh build/dist build/manifests
# Both builds need the same SOURCE_DATE_EPOCH and version, which
# ./kodelcalc.sh sets (the version, when not set, is worked out from the
# sources' git checkout as the first build did). Needs what the builds
# need, the locale ko_KR.UTF-8, tzdata, dpkg-dev and unzip.
set -euo pipefail

if (($# != 2)); then
  echo "usage: $0 DIST MANIFESTS" >&2
  exit 64
fi
fail() {
  echo "check-reproducible: $*" >&2
  exit 1
}
step() { echo "check-reproducible: $*"; }

[[ -n ${SOURCE_DATE_EPOCH:-} ]] ||
  fail "SOURCE_DATE_EPOCH is not set; the first build must have had it too (./kodelcalc.sh sets it)"
first_dist=$(realpath "$1")
first_manifests=$(realpath "$2")
sources=$(cd "$(dirname "$0")/.." && pwd)
if [[ -z ${KODELCALC_VERSION:-} ]]; then
  KODELCALC_VERSION=$(cmake -DSOURCE_DIR="$sources" -P "$sources/cmake/Version.cmake")
  export KODELCALC_VERSION
fi
[[ -f $first_dist/kodelcalc-$KODELCALC_VERSION-release-notes.md ]] ||
  fail "$first_dist holds no release of version $KODELCALC_VERSION"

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
  tar -C "$sources" --exclude=./build --exclude=./dist -cf - . | tar -C "$copy" -xf -
fi

step "second build in $copy (umask 027, ko_KR.UTF-8, Asia/Seoul)"
log=$scratch/second-build.log
if ! (
  cd "$copy"
  umask 0027
  export TZ=Asia/Seoul LANG=ko_KR.UTF-8 LC_ALL=ko_KR.UTF-8
  architecture=$(dpkg --print-architecture)
  cmake --preset release
  cmake --build --preset release
  (cd build/release && cpack -G DEB)
  cmake --preset windows -DKODELCALC_BUILD_TESTS=OFF
  cmake --build --preset windows
  (cd build/windows && cpack -G ZIP)
  cmake --preset web -DKODELCALC_BUILD_TESTS=OFF
  cmake --build --preset web --target web_site
  /usr/bin/python3 packaging/make-release.py --version "$KODELCALC_VERSION" \
    --deb "build/release/kodelcalc_${KODELCALC_VERSION}_${architecture}.deb" \
    --windows-zip "build/windows/kodelcalc-${KODELCALC_VERSION}-windows-x64.zip" \
    --web build/web --changelog CHANGELOG.md --out dist --manifests build/manifests
) >"$log" 2>&1; then
  tail -n 40 "$log" >&2
  fail "the second build failed"
fi

differences=0
# Compares the first build's file $1 with the second's $2; on a difference,
# says where the two part, by entries for an archive.
compare() {
  local first=$1 second=$2 name=${1#"$(dirname "$(dirname "$1")")/"}
  if cmp -s "$first" "$second"; then
    step "same bytes: $name"
    return
  fi
  differences=$((differences + 1))
  echo "check-reproducible: $name differs: $(cmp "$first" "$second" 2>&1 || true)" >&2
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
    *.md | *.json | *.yaml | */SHA256SUMS) diff "$first" "$second" >&2 || true ;;
    *) cmp -l "$first" "$second" 2>/dev/null | head -n 8 >&2 || true ;;
  esac
}

# compare_folders FIRST SECOND: the same files, each of the same bytes.
compare_folders() {
  local listing
  listing=$(diff <(cd "$1" && find . -type f | LC_ALL=C sort) \
    <(cd "$2" && find . -type f | LC_ALL=C sort)) || {
    differences=$((differences + 1))
    echo "check-reproducible: the two builds made other files in $(basename "$1"):" >&2
    echo "$listing" >&2
  }
  while IFS= read -r -d '' file; do
    [[ -f $2/$file ]] && compare "$1/$file" "$2/$file"
  done < <(cd "$1" && find . -type f -printf '%P\0' | LC_ALL=C sort -z)
}

# The web folder as a host takes it, made under the umask 027.
modes=$(find "$copy/build/web" \( -type f ! -perm 0644 \) -o \( -type d ! -perm 0755 \))
[[ -z $modes ]] || {
  differences=$((differences + 1))
  echo "check-reproducible: in the web folder made under the umask 027, other modes: $modes" >&2
}
step "web folder: files 0644, folders 0755"

compare_folders "$first_dist" "$copy/dist"
compare_folders "$first_manifests" "$copy/build/manifests"
((differences == 0)) || fail "$differences of the files differ between the two builds"
step "passed: the second build made the same bytes"
