#!/usr/bin/env bash
# Sets everything up, builds, and runs the program on the example workshop in examples/.
# Arguments are passed on to the program (see README.md or `build/barvell1d --help`).
# With a display the window opens on the example workshop. Without one (no DISPLAY / WAYLAND_DISPLAY) the program
# runs unattended: it optimises the example tables and prints the cutting report on standard output.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh build >&2
cd examples
# Numbers are read in the notation of the locale; the example files write decimals with a point.
unset LC_ALL
export LC_NUMERIC=C
program=../build/barvell1d
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  # The first argument with a given option counts, so the caller's own options win.
  exec "$program" "$@" -auto:yes -hide:yes -report:-
fi
exec "$program" "$@"
