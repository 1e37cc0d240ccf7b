#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer (AddressSanitizer, UndefinedBehaviorSanitizer)
# into build-fuzz and runs each for SECONDS on a copy of its seed corpus.
# Usage: scripts/fuzz.sh [SECONDS] [TARGET...]   (default 60 s, every target of fuzz/)
# FUZZ_FLAGS adds libFuzzer options, e.g. FUZZ_FLAGS="-max_len=512 -runs=10000000" (short inputs
# run faster; a run stops at whichever limit comes first).
# Crashes are written to build-fuzz/artifacts/; minimise new interesting inputs with
# -minimize_crash or -merge before adding a few of them to fuzz/corpus/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in fuzz/*_fuzz.cpp; do
    name=$(basename "$source" _fuzz.cpp)
    targets+=("$name")
  done
fi

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBARVELL_FUZZ=ON -DBARVELL_BUILD_TESTS=OFF >/dev/null
mkdir -p build-fuzz/artifacts
status=0
for target in "${targets[@]}"; do
  cmake --build build-fuzz -j2 --target "fuzz_$target" >/dev/null
  work=$(mktemp -d)
  cp -r "fuzz/corpus/$target/." "$work/"
  log=build-fuzz/artifacts/$target.log
  # shellcheck disable=SC2086 # FUZZ_FLAGS holds several options
  if ! "build-fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 ${FUZZ_FLAGS:-} \
      -artifact_prefix="build-fuzz/artifacts/$target-" "$work" >"$log" 2>&1; then
    echo "$target: FAILED, see $log" >&2
    status=1
  fi
  executions=$(awk '/stat::number_of_executed_units/ {print $2}' "$log")
  elapsed=$(awk '/Done [0-9]+ runs in/ {print $(NF-1)}' "$log")
  echo "$target: ${executions:-0} executions in ${elapsed:-$seconds} s"
  rm -rf "$work"
done
exit $status
