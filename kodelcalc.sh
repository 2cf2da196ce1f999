#!/usr/bin/env bash
# Installs what is missing (Debian or Ubuntu), builds, and then either starts
# the program or runs every test.
#   ./kodelcalc.sh run      build and start kodelcalc
#   ./kodelcalc.sh package  build the release and make the Debian package
#                           build/release/kodelcalc_<version>_<arch>.deb
#   ./kodelcalc.sh windows  cross-build the Windows program
#                           build/windows/kodelcalc.exe and its ZIP
#   ./kodelcalc.sh icons    remake the icons' PNGs and .ico from their SVG
#   ./kodelcalc.sh bench    build the optimized benchmarks of both programs
#                           and kodelcalc.exe, run them all (the Windows
#                           ones under Wine) and print a table
#   ./kodelcalc.sh test     build with sanitizers and run all tests, make
#                           and check the Debian package, cross-build the
#                           Windows program and run its tests under Wine,
#                           make and check its ZIP, and fuzz each fuzz
#                           target for a short bounded time
set -euo pipefail
# A failed build inside $(make_deb) stops the script, too.
shopt -s inherit_errexit
cd "$(dirname "$0")"

readonly PACKAGES=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-qpa-plugins libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-nanum
)
# kodelcalc.exe, cross-built for Windows, with its tests (GoogleTest is
# built from its sources); its ZIP.
readonly WINDOWS_PACKAGES=(cmake ninja-build g++-mingw-w64-x86-64-posix googletest)
# The Windows tests under Wine, on a virtual display, and the ZIP's check.
readonly WINDOWS_TEST_PACKAGES=(
  wine wine64 fonts-wine fonts-nanum xvfb xauth
  unzip icoutils python3
)
# libFuzzer comes with clang's runtime libraries.
readonly FUZZ_PACKAGES=(clang-14 libclang-rt-14-dev)
# cpack's DEB generator finds library dependencies with dpkg-shlibdeps.
readonly PACKAGE_PACKAGES=(dpkg-dev)
# packaging/check-deb.sh: validators, lintian, and an X server in which the
# unpacked program shows its main window.
readonly PACKAGE_CHECK_PACKAGES=(
  desktop-file-utils appstream lintian
  xvfb xauth xdotool x11-utils python3-xlib
)
# packaging/make-icons.sh
readonly ICON_PACKAGES=(librsvg2-bin icoutils python3)
# bench/startup.py watches the virtual display for the main window.
readonly BENCH_PACKAGES=(python3-xlib)
# The save tests give a file a POSIX ACL with setfacl.
readonly SAVE_TEST_PACKAGES=(acl)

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
    # Waits for another package manager that holds the lock, not fails.
    as_root apt-get update -qq -o DPkg::Lock::Timeout=600
    as_root env DEBIAN_FRONTEND=noninteractive \
      apt-get install -y -qq --no-install-recommends \
      -o DPkg::Lock::Timeout=600 "${missing[@]}"
  fi
}

build() {
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$1"
}

# Builds the release and makes its Debian package; prints the package's path.
make_deb() {
  build release >&2
  local version architecture
  version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/release/CMakeCache.txt)
  architecture=$(dpkg --print-architecture)
  (cd build/release && cpack -G DEB >&2)
  echo "build/release/kodelcalc_${version}_${architecture}.deb"
}

case "${1:-}" in
  run)
    install_missing "${PACKAGES[@]}"
    build release
    if [[ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
      echo "No display to show kodelcalc on; to try it headless, install xvfb and run: xvfb-run -a $0 run" >&2
      exit 1
    fi
    exec ./build/release/qt/kodelcalc
    ;;
  windows)
    install_missing "${WINDOWS_PACKAGES[@]}"
    build windows
    (cd build/windows && LC_ALL=C.UTF-8 cpack -G ZIP >/dev/null)
    echo "Made build/windows/kodelcalc.exe and its ZIP in build/windows; copy either to Windows"
    ;;
  package)
    install_missing "${PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"
    deb=$(make_deb)
    echo "Made $deb; install it with: sudo apt-get install ./$deb"
    ;;
  icons)
    install_missing "${ICON_PACKAGES[@]}"
    packaging/make-icons.sh
    ;;
  bench)
    install_missing "${PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}" "${WINDOWS_TEST_PACKAGES[@]}" \
      "${BENCH_PACKAGES[@]}"
    build bench
    build windows
    bench/run.sh
    ;;
  test)
    install_missing "${PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}" "${WINDOWS_TEST_PACKAGES[@]}" \
      "${FUZZ_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}" "${PACKAGE_CHECK_PACKAGES[@]}"
    build ci
    install_missing "${SAVE_TEST_PACKAGES[@]}"
    ctest --preset ci
    deb=$(make_deb)
    packaging/check-deb.sh "$deb"
    build windows
    ctest --preset windows
    packaging/check-zip.sh build/windows
    build fuzz
    ctest --preset fuzz --parallel "$(nproc)"
    ;;
  *)
    echo "usage: $0 run|package|windows|icons|bench|test" >&2
    exit 64
    ;;
esac
