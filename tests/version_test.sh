#!/usr/bin/env bash
# The version a build carries, as cmake/Version.cmake works it out, in each
# kind of source tree: a git checkout of the release tag, of another
# commit, with changed files; a git archive of a tagged and of an untagged
# commit; sources with neither; and KODELCALC_VERSION given.
#   tests/version_test.sh cmake/Version.cmake
# Needs git and cmake.
set -euo pipefail

version_cmake=$(realpath "$1")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

# expect NAME WANTED FOLDER [ENV...]: the version of the sources in FOLDER,
# given the environment ENV; WANTED may end in * for "begins with".
expect() {
  local name=$1 wanted=$2 folder=$3
  shift 3
  local got
  got=$(env -u KODELCALC_VERSION "$@" cmake -DSOURCE_DIR="$folder" -P "$folder/cmake/Version.cmake" 2>&1) ||
    got="(failed) $got"
  # shellcheck disable=SC2053 # WANTED is a pattern
  if [[ $got == $wanted ]]; then
    echo "ok: $name: $got"
  else
    echo "FAILED: $name: $got, not $wanted" >&2
    failures=$((failures + 1))
  fi
}

# A project of its own, with the version 9.8 and the archive file.
repository=$scratch/repository
mkdir -p "$repository/cmake"
cp "$version_cmake" "$repository/cmake/Version.cmake"
printf 'project(kodelcalc VERSION 9.8 LANGUAGES CXX)\n' >"$repository/CMakeLists.txt"
printf '%s\n' '$Format:%H %D$' >"$repository/cmake/archive-commit.txt"
printf '/cmake/archive-commit.txt export-subst\n' >"$repository/.gitattributes"
git() { command git -C "$repository" -c user.name=test -c user.email=test@example.invalid "$@"; }
git init -q
git add .
git commit -q -m first
first=$(git rev-parse HEAD)
git tag v9.8

expect "the release tag" 9.8 "$repository"
printf '# changed\n' >>"$repository/CMakeLists.txt"
expect "the release tag with a changed file" "9.8+g${first:0:7}.dirty" "$repository"
git checkout -q CMakeLists.txt
touch "$repository/untracked.txt"
expect "an untracked file changes nothing" 9.8 "$repository"
git tag v9.7
git tag -d v9.8 >/dev/null
expect "another version's tag" "9.8+g${first:0:7}" "$repository"
git commit -q --allow-empty -m second
second=$(git rev-parse HEAD)
expect "a later commit" "9.8+g${second:0:7}" "$repository"

mkdir -p "$scratch/archive-untagged" "$scratch/archive-tagged"
git archive HEAD | tar -x -C "$scratch/archive-untagged"
expect "an archive of a commit" "9.8+g${second:0:7}" "$scratch/archive-untagged"
git tag v9.8
git archive v9.8 | tar -x -C "$scratch/archive-tagged"
expect "an archive of the release tag" 9.8 "$scratch/archive-tagged"

# Copied into another repository, the sources do not take its commit.
mkdir -p "$repository/vendored"
git archive --format=tar HEAD | tar -x -C "$repository/vendored"
printf '%s\n' '$Format:%H %D$' >"$repository/vendored/cmake/archive-commit.txt"
expect "sources with neither git of their own nor an archive's commit" 9.8+unknown \
  "$repository/vendored"

expect "KODELCALC_VERSION given" 9.8+g0000000 "$scratch/archive-untagged" KODELCALC_VERSION=9.8+g0000000
expect "KODELCALC_VERSION of another version" \
  "(failed) CMake Error at $scratch/archive-untagged/cmake/Version.cmake:*is not the project's version 9.8*" \
  "$scratch/archive-untagged" KODELCALC_VERSION=9.80
if ((failures)); then
  echo "$failures failed" >&2
  exit 1
fi
echo "all passed"
