#!/usr/bin/env bash
# Sets everything up, builds, and runs the program on the example workshop in examples/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh build
cd examples
exec ../build/barvell1d "$@"
