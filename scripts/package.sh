#!/usr/bin/env bash
# Builds the Debian package: by default the release build of the "package" preset
# (build-package/package/barvell1d_VERSION_ARCH.deb); with a build folder, the package of that
# build (its package/ folder). The package's dependencies come from the libraries the program links.
# Usage: scripts/package.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -eq 0 ]; then
  scripts/setup.sh --preset package >&2
  cpack --preset package
  ls build-package/package/*.deb
else
  cmake --build "$1" -j2 --target barvell1d manual
  (cd "$1" && cpack -G DEB >&2)
  ls "$1"/package/*.deb
fi
