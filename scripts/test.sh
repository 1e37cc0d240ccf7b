#!/usr/bin/env bash
# Sets everything up, builds, and runs every test; then runs the core tests again under
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh build -DBARVELL_WERROR=ON
ctest --test-dir build --output-on-failure -j2

scripts/setup.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DBARVELL_SANITIZE=ON -DBARVELL_WERROR=ON
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j2 -L 'engine|data|captions|exchange|printing|app|fuzz'
