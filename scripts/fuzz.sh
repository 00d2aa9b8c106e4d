#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) into ./build-fuzz and runs each for a bounded time, as many at
# once as there are cores. A crash, a leak, an input that takes over 5 s or a run past 1 GB
# fails the stage; its input is kept in build-fuzz/fuzz-found/ and named in the output.
#
#   scripts/fuzz.sh [--seconds N] [--build-only] [TARGET...]
#
# The inputs found worth keeping stay in build-fuzz/fuzz-corpus/TARGET, so a later run by hand
# starts where the last one ended. A found input is replayed with
# build-fuzz/fuzz/fuzz_TARGET FILE.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$here/build-fuzz"
jobs=$(nproc 2>/dev/null || echo 2)
seconds=${BRENVOLT_FUZZ_SECONDS:-45}
build_only=0
only=()
while [ $# -gt 0 ]; do
  case $1 in
    --seconds) seconds=$2; shift 2 ;;
    --build-only) build_only=1; shift ;;
    *) only+=("$1"); shift ;;
  esac
done

# Only what the fuzz targets link is built: no tests, benchmarks or windows.
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1" \
  -DBRENVOLT_FUZZ=ON -DBRENVOLT_TESTS=OFF -DBRENVOLT_BENCH=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target fuzzers
[ "$build_only" = 1 ] && exit 0

python3 "$here/scripts/fuzz-seeds.py" "$build/fuzz-made-seeds"
export LSAN_OPTIONS="suppressions=$here/tests/sanitize/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen
mkdir -p "$build/fuzz-found" "$build/fuzz-logs"

# fuzz_one NAME PROGRAM DICT MAX_LEN SEEDS: one target's run; its status is that of the run.
fuzz_one() {
  local name=$1 program=$2 dict=$3 max_len=$4 seeds=$5
  local corpus="$build/fuzz-corpus/$name" seed_dir="$build/fuzz-seeds/$name"
  rm -rf "$seed_dir"
  mkdir -p "$corpus" "$seed_dir"
  local s
  IFS=';' read -r -a list <<<"$seeds"
  for s in "${list[@]}" "$build/fuzz-made-seeds/$name"; do
    if [ -d "$s" ]; then
      find "$s" -maxdepth 1 -type f -exec cp {} "$seed_dir/" \;
    elif [ -f "$s" ]; then
      cp "$s" "$seed_dir/"
    fi
  done
  local args=(-max_total_time="$seconds" -timeout=5 -rss_limit_mb=1024 -malloc_limit_mb=1024
    -max_len="$max_len" -close_fd_mask=1 -print_final_stats=1
    -artifact_prefix="$build/fuzz-found/$name-")
  [ "$dict" != - ] && args+=(-dict="$dict")
  "$program" "${args[@]}" "$corpus" "$seed_dir" >"$build/fuzz-logs/$name.log" 2>&1
}

failed=()
pids=()
names=()
# wait_one: waits for the oldest run and notes whether it failed.
wait_one() {
  local pid=${pids[0]} name=${names[0]}
  pids=("${pids[@]:1}")
  names=("${names[@]:1}")
  if wait "$pid"; then
    echo "fuzz $name: clean ($(grep -o 'stat::number_of_executed_units: [0-9]*' \
      "$build/fuzz-logs/$name.log" | grep -o '[0-9]*$') runs)"
  else
    echo "fuzz $name: FAILED"
    tail -n 40 "$build/fuzz-logs/$name.log"
    failed+=("$name")
  fi
}
while IFS=$'\t' read -r name program dict max_len seeds; do
  if [ ${#only[@]} -gt 0 ] && [[ ! " ${only[*]} " =~ " $name " ]]; then continue; fi
  fuzz_one "$name" "$program" "$dict" "$max_len" "$seeds" &
  pids+=($!)
  names+=("$name")
  [ ${#pids[@]} -ge "$jobs" ] && wait_one
done <"$build/fuzz-targets.txt"
while [ ${#pids[@]} -gt 0 ]; do wait_one; done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: ${failed[*]} failed; their inputs are in $build/fuzz-found/" >&2
  exit 1
fi
