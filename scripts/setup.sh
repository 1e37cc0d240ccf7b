#!/usr/bin/env bash
# Installs the Debian packages the build needs (when missing), then configures and builds.
# Usage: scripts/setup.sh [--target NAME] [BUILD_DIR] [extra CMake arguments...]
#        scripts/setup.sh [--target NAME] --preset NAME     (a preset of CMakePresets.json)
# --target builds only that target (for instance barvell1d) instead of everything.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  # build
  build-essential cmake ninja-build pkg-config clang clang-format libgtest-dev libgmock-dev libbenchmark-dev
  # window, workbooks, optimal plans
  qt6-base-dev qt6-multimedia-dev libxlsxwriter-dev libzip-dev libpugixml-dev libfreexl-dev
  coinor-libclp-dev coinor-libcbc-dev
  # tests: offscreen and X11 windows, PDF text and pictures, an independent workbook writer
  xvfb xauth openbox xdotool fonts-dejavu-core poppler-utils python3-openpyxl imagemagick
  # packaging: the .deb's dependencies, the desktop entry's and AppStream file's validators, man pages
  dpkg-dev desktop-file-utils appstream groff-base
)
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}" >&2
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q "${missing[@]}"
fi

target=()
if [ "${1:-}" = "--target" ]; then
  target=(--target "$2")
  shift 2
fi
if [ "${1:-}" = "--preset" ]; then
  cmake --preset "$2"
  cmake --build --preset "$2" "${target[@]}"
  exit 0
fi
build_dir=${1:-build}
shift || true
cmake -S . -B "$build_dir" -G Ninja "$@"
cmake --build "$build_dir" -j2 "${target[@]}"
