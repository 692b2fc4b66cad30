#!/usr/bin/env bash
# Runs fuzz targets for a while each, one after the other, at the lowest priority: from the seeds
# in fuzz/corpus/ into a working corpus in the build directory, going on past a finding (each is
# kept as BUILD/fuzz/findings/TARGET/crash-...). Prints the executions and findings per target.
#   usage: fuzz/run.sh BUILD-DIR SECONDS [TARGET...]     (default: every target)
set -uo pipefail
build=$(realpath "$1")
seconds=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
targets=("$@")
# The fuzzers' scratch directories go in one of this run's own, in memory where it can be: a
# fuzzer process that crashes or is ended for a time-out leaves its own there, and this removes
# them all.
shm=/dev/shm
[[ -d $shm && -w $shm ]] || shm=${TMPDIR:-/tmp}
KEYWISE_FUZZ_SCRATCH=$(mktemp -d "$shm/keywise-fuzz-run-XXXXXX")
export KEYWISE_FUZZ_SCRATCH
trap 'rm -rf "$KEYWISE_FUZZ_SCRATCH"' EXIT
if [[ ${#targets[@]} == 0 ]]; then
  for source in "$here"/*_fuzz.cpp; do
    name=$(basename "$source" _fuzz.cpp)
    targets+=("$name")
  done
fi
for name in "${targets[@]}"; do
  work=$build/fuzz/work/$name
  findings=$build/fuzz/findings/$name
  mkdir -p "$work" "$findings"
  log=$build/fuzz/$name.log
  nice -n 19 "$build/bin/fuzz_$name" -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
    -timeout=30 -max_total_time="$seconds" -artifact_prefix="$findings/" \
    "$work" "$here/corpus/$name" > "$log" 2>&1
  last=$(grep -E '^#[0-9]+: cov' "$log" | tail -1)
  echo "$name: ${last:-no progress line}; $(ls "$findings" | wc -l) findings kept; log $log"
done
