#!/usr/bin/env bash
# What CI runs on a clean clone: sets everything up, checks the formatting of every tracked C++
# file, builds with warnings as errors and runs every test; then runs the core tests again under
# AddressSanitizer and UndefinedBehaviorSanitizer. CI builds in its own folders (build-ci,
# build-ci-asan), so a developer's build/ keeps its own options.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh --preset ci

# Formatting: clang-format 14 with the repository's .clang-format; any difference fails.
git ls-files -z -- '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror

ctest --preset ci

# The Debian package of the CI build, unpacked and run as installed.
scripts/package.sh build-ci
bash tests/packaging/installed_program_test.sh deb build-ci .

scripts/setup.sh --preset ci-asan
ctest --preset ci-asan
