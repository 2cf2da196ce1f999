#!/usr/bin/env bash
# Installs what is missing (Debian or Ubuntu), builds, and then either starts
# the program or runs every test.
#   ./kodelcalc.sh run      build and start kodelcalc
#   ./kodelcalc.sh package  build the release and make the Debian package
#                           build/release/kodelcalc_<version>_<arch>.deb
#   ./kodelcalc.sh windows  cross-build the Windows program
#                           build/windows/kodelcalc.exe and its ZIP
#   ./kodelcalc.sh release  make all three and put the release together in
#                           dist/: the Windows ZIP, the .deb, the web
#                           folder's ZIP, the release notes and SHA256SUMS;
#                           and the winget and Scoop manifests in
#                           build/manifests
#   ./kodelcalc.sh web      build the web version: the static site build/web
#   ./kodelcalc.sh serve    build the web version and serve it on 127.0.0.1
#                           (port 8022, or the one given after serve)
#   ./kodelcalc.sh web-bench  build the web version and time it in Chromium
#   ./kodelcalc.sh audit    build the web version and print Lighthouse's
#                           scores of its page load and of each window open,
#                           on a phone and on a desktop
#   ./kodelcalc.sh icons    remake the icons' PNGs and .ico from their SVG
#   ./kodelcalc.sh bench    build the optimized benchmarks of both programs
#                           and kodelcalc.exe, run them all (the Windows
#                           ones under Wine) and print a table
#   ./kodelcalc.sh test     build with sanitizers and run all tests, make
#                           and check the Debian package, cross-build the
#                           Windows program and run its tests under Wine,
#                           make and check its ZIP, build the web version
#                           and run its core tests under Node.js and its
#                           tests in Chromium (with axe-core from npm), put
#                           a release together in build/dist and check it,
#                           build it all again from a copy of the sources
#                           elsewhere (another umask, locale and time zone)
#                           and compare the two releases byte for byte, and
#                           fuzz each fuzz target for a short bounded time
set -euo pipefail
# A failed build inside $(make_deb) stops the script, too.
shopt -s inherit_errexit
cd "$(dirname "$0")"

# What a build makes is dated at the last commit, not at the hour it was
# built, so that the same commit builds the same bytes anywhere (the
# compilers, the linker and cpack all read SOURCE_DATE_EPOCH). Outside a git
# checkout of its own, the caller may set it.
if [[ -z ${SOURCE_DATE_EPOCH:-} && $(git rev-parse --show-toplevel 2>/dev/null) == "$(pwd -P)" ]]; then
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
  export SOURCE_DATE_EPOCH
fi
# The version every build of this run carries, which names the commit
# (cmake/Version.cmake): worked out once, so that all a run makes carries
# the same one. The caller may set it, for sources without git.
export_version() {
  if [[ -z ${KODELCALC_VERSION:-} ]]; then
    KODELCALC_VERSION=$(cmake -DSOURCE_DIR="$PWD" -P cmake/Version.cmake)
    export KODELCALC_VERSION
  fi
}

readonly PACKAGES=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-qpa-plugins libgl-dev libfontconfig-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-nanum
)
# kodelcalc.exe, cross-built for Windows, with its tests (GoogleTest is
# built from its sources); its ZIP, which Python rewrites.
readonly WINDOWS_PACKAGES=(cmake ninja-build g++-mingw-w64-x86-64-posix googletest python3)
# The Windows tests under Wine, on a virtual display, and the ZIP's check;
# their run in the Korean locale needs it on the Unix side (locales).
readonly WINDOWS_TEST_PACKAGES=(
  wine wine64 fonts-wine xvfb xauth locales
  unzip icoutils python3
)
# The text fit tests of every toolkit: three Korean fonts of different
# metrics.
readonly TEST_FONT_PACKAGES=(fonts-nanum fonts-noto-cjk fonts-unfonts-core)
# The web version: Debian's clang for WebAssembly with its libc++ and
# wasi-libc (GoogleTest is built from its sources), and binaryen, whose
# wasm-opt the build runs on the modules; Node.js runs the core tests under
# WASI; python3 makes the code page 949 table from iconv and puts the site
# together, and dpkg its third-party notices.
readonly WEB_PACKAGES=(
  cmake ninja-build clang-22 lld-22 libc++-22-dev-wasm32 libclang-rt-22-dev-wasm32
  wasi-libc binaryen googletest nodejs python3
)
# The web version's tests in Debian's Chromium, driven by chromium-driver
# through Selenium, with a Korean font.
readonly WEB_TEST_PACKAGES=(chromium chromium-driver python3-selenium fonts-nanum)
# libFuzzer comes with clang's runtime libraries.
readonly FUZZ_PACKAGES=(clang-14 libclang-rt-14-dev)
# cpack's DEB generator finds library dependencies with dpkg-shlibdeps;
# Python rewrites the package's member headers.
readonly PACKAGE_PACKAGES=(dpkg-dev python3)
# packaging/check-reproducible.sh builds the second time in Korean time.
readonly REPRODUCIBLE_PACKAGES=(tzdata)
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

# Installs the npm packages that the lock file in folder $1 pins into
# $1/node_modules, unless the ones there were installed from the same lock
# file: a machine that has them needs no network.
install_node_packages() {
  command -v npm >/dev/null || install_missing npm
  if ! cmp -s "$1/package-lock.json" "$1/node_modules/.installed-lock.json"; then
    echo "Installing the npm packages of $1"
    (cd "$1" && npm ci --no-audit --no-fund --prefer-offline --loglevel=error)
    cp "$1/package-lock.json" "$1/node_modules/.installed-lock.json"
  fi
}

# Makes the locale ko_KR.UTF-8 unless the system has it.
make_korean_locale() {
  if ! locale -a 2>/dev/null | grep -qix 'ko_KR\.utf-\?8'; then
    echo "Making the locale ko_KR.UTF-8"
    as_root localedef -i ko_KR -f UTF-8 ko_KR.UTF-8
  fi
}

# build PRESET [TARGET...]: configures and builds the preset, or only the
# targets named.
build() {
  export_version
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$1" ${2:+--target "${@:2}"}
}

# Builds the release and makes its Debian package; prints the package's
# path.
make_deb() {
  build release >&2
  local architecture
  architecture=$(dpkg --print-architecture)
  (cd build/release && cpack -G DEB >&2)
  echo "build/release/kodelcalc_${KODELCALC_VERSION}_${architecture}.deb"
}

# Makes the ZIP of the Windows build; prints its path. CPack's ZIP writer
# takes file names in the locale's character set and fails on the Hangul
# name in the C locale.
make_zip() {
  (cd build/windows && LC_ALL=C.UTF-8 cpack -G ZIP >/dev/null)
  echo "build/windows/kodelcalc-${KODELCALC_VERSION}-windows-x64.zip"
}

# assemble_release DEB ZIP DIST MANIFESTS: puts the release together from
# the packages made and the web folder build/web.
assemble_release() {
  /usr/bin/python3 packaging/make-release.py --version "$KODELCALC_VERSION" \
    --deb "$1" --windows-zip "$2" --web build/web --changelog CHANGELOG.md \
    --out "$3" --manifests "$4"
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
    export_version
    build windows
    zip=$(make_zip)
    sha256sum build/windows/kodelcalc.exe "$zip"
    echo "Made build/windows/kodelcalc.exe and $zip; copy the program or the ZIP to Windows"
    ;;
  web)
    install_missing "${WEB_PACKAGES[@]}"
    build web web_site
    echo "Made the web version in build/web; serve that folder from any static host"
    ;;
  serve)
    install_missing "${WEB_PACKAGES[@]}"
    build web web_site
    echo "Serving build/web; open the address below in a browser (Ctrl+C stops):"
    exec node web/serve.mjs --port "${2:-8022}" build/web
    ;;
  web-bench)
    install_missing "${WEB_PACKAGES[@]}" "${WEB_TEST_PACKAGES[@]}"
    build web web_site export_expectations
    /usr/bin/python3 bench/web_benchmark.py build/web
    ;;
  audit)
    install_missing "${WEB_PACKAGES[@]}" "${WEB_TEST_PACKAGES[@]}"
    install_node_packages tests/web/lighthouse
    build web web_site
    node tests/web/lighthouse/audit.mjs build/web
    ;;
  package)
    install_missing "${PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"
    export_version
    deb=$(make_deb)
    sha256sum "$deb"
    echo "Made $deb; install it with: sudo apt-get install ./$deb"
    ;;
  release)
    install_missing "${PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}" \
      "${WEB_PACKAGES[@]}"
    export_version
    deb=$(make_deb)
    build windows
    zip=$(make_zip)
    build web web_site
    assemble_release "$deb" "$zip" dist build/manifests
    (cd dist && sha256sum --check --quiet SHA256SUMS)
    cat dist/SHA256SUMS
    echo "Made the release $KODELCALC_VERSION in dist/; publish every file there, and build/web as the web version"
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
      "${TEST_FONT_PACKAGES[@]}" "${FUZZ_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}" \
      "${PACKAGE_CHECK_PACKAGES[@]}" "${WEB_PACKAGES[@]}" "${WEB_TEST_PACKAGES[@]}" \
      "${REPRODUCIBLE_PACKAGES[@]}"
    make_korean_locale
    export_version
    build ci
    install_missing "${SAVE_TEST_PACKAGES[@]}"
    ctest --preset ci
    deb=$(make_deb)
    packaging/check-deb.sh "$deb"
    build windows
    ctest --preset windows
    zip=$(make_zip)
    packaging/check-zip.sh build/windows
    build web
    install_node_packages tests/web/axe
    ctest --preset web
    assemble_release "$deb" "$zip" build/dist build/manifests
    /usr/bin/python3 packaging/check-release.py build/dist build/manifests
    packaging/check-reproducible.sh build/dist build/manifests
    build fuzz
    ctest --preset fuzz --parallel "$(nproc)"
    ;;
  *)
    echo "usage: $0 run|package|windows|release|web|serve|web-bench|audit|icons|bench|test" >&2
    exit 64
    ;;
esac
