#!/usr/bin/env bash
# Sets everything up, builds, and runs the program on the example workshop in examples/.
# Arguments are passed on to the program (see README.md or `build/barvell1d --help`).
# Without a display (no DISPLAY / WAYLAND_DISPLAY), or when the build has no window, the program
# runs unattended: it optimises the example tables and prints the cutting report on standard output.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh build >&2
cd examples
# Numbers are read in the notation of the locale; the example files write decimals with a point.
unset LC_ALL
export LC_NUMERIC=C
program=../build/barvell1d
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] || "$program" --version | grep -q 'has no window'; then
  # The first argument with a given option counts, so the caller's own options win.
  exec "$program" "$@" -auto:yes -hide:yes -report:-
fi
exec "$program" "$@"
