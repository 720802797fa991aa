#!/usr/bin/env bash
# Installs every Debian package the project needs (as root on Debian 12), then configures and
# builds. Safe to run again: it skips packages that are present and rebuilds incrementally.
#   scripts/setup.sh            normal build in build/
#   scripts/setup.sh --asan     AddressSanitizer + UBSan build in build-asan/
#   scripts/setup.sh --deps     install packages only
#   scripts/setup.sh --web-deps install packages only, those of the web build too (scripts/web.sh)
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  build-essential cmake pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev
  libglm-dev libbullet-dev nlohmann-json3-dev nettle-dev libsqlite3-dev libfmt-dev libcli11-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libepoxy-dev libstb-dev libgl1-mesa-dri
  libvorbis-dev
  fonts-wqy-microhei fonts-dejavu-core
  xvfb xdotool openssl
  # The compiler cache: a fresh build folder or a second checkout builds from it.
  ccache
  # The fuzz targets (clang with its libFuzzer runtime) and the format check of scripts/test.sh.
  clang libclang-rt-14-dev clang-format
)

# The web build: Debian's emscripten, the tools that fetch and build the libraries' source
# packages, and the browser its check plays in.
WEB_PACKAGES=(
  emscripten nodejs dpkg-dev autoconf automake libtool tcl ninja-build python3 fonttools chromium
)

mode="${1:-}"
[ "$mode" = "--web-deps" ] && PACKAGES+=("${WEB_PACKAGES[@]}")
missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

[ "$mode" = "--deps" ] || [ "$mode" = "--web-deps" ] && exit 0
jobs=$(nproc 2>/dev/null || echo 2)
# Every compile goes through ccache. Paths below the checkout are hashed relative to it (unless
# the machine's ccache configuration names its own base folder), so another checkout of the
# same tree hits the same entries.
launch=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
if [ -z "${CCACHE_BASEDIR:-}" ] && [ -z "$(ccache -k base_dir 2>/dev/null)" ]; then
  export CCACHE_BASEDIR=$PWD
fi
if [ "$mode" = "--asan" ]; then
  cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DQB_SANITIZE=ON "${launch[@]}" >/dev/null
  cmake --build build-asan -j"$jobs"
else
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release "${launch[@]}" >/dev/null
  cmake --build build -j"$jobs"
fi
