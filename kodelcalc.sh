#!/usr/bin/env bash
# Installs what is missing (Debian or Ubuntu), builds, and then either starts
# the program or runs every test.
#   ./kodelcalc.sh run    build and start kodelcalc
#   ./kodelcalc.sh test   build with sanitizers and run all tests, then
#                         fuzz each fuzz target for a short bounded time
set -euo pipefail
cd "$(dirname "$0")"

readonly PACKAGES=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-qpa-plugins libgl-dev
  libgtest-dev libgmock-dev
  fonts-nanum
)
# libFuzzer comes with clang's runtime libraries.
readonly FUZZ_PACKAGES=(clang-14 libclang-rt-14-dev)

as_root() {
  if [[ $(id -u) -eq 0 ]]; then "$@"; else sudo "$@"; fi
}

# Installs the packages of "$@" that are not installed yet.
install_missing() {
  local missing=()
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" ||
      missing+=("$package")
  done
  if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive \
      apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

build() {
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$1"
}

case "${1:-}" in
  run)
    install_missing "${PACKAGES[@]}"
    build release
    if [[ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
      echo "No display to show kodelcalc on; to try it headless, run: xvfb-run -a $0 run" >&2
      exit 1
    fi
    exec ./build/release/app/kodelcalc
    ;;
  test)
    install_missing "${PACKAGES[@]}" "${FUZZ_PACKAGES[@]}"
    build ci
    ctest --preset ci
    build fuzz
    ctest --preset fuzz --parallel "$(nproc)"
    ;;
  *)
    echo "usage: $0 run|test" >&2
    exit 64
    ;;
esac
