#!/usr/bin/env bash
# Sets up everything on a fresh Debian 12 machine and runs the whole test suite: builds into
# ./build and runs every test, builds again with AddressSanitizer and
# UndefinedBehaviorSanitizer into ./build-sanitize and runs every test there, builds the fuzz
# targets with clang into ./build-fuzz and runs each for a bounded time (scripts/fuzz.sh), then
# checks that the project's sources are formatted.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
jobs=$(nproc 2>/dev/null || echo 2)

# Runs every test of a build folder. The test cases take one of the machine's cores each (their
# "cores" slot, tests/CMakeLists.txt); the end-to-end runs under Xvfb, one at a time, mostly wait
# on the program, so they take no core and run beside them in a slot of their own.
run_suite() {
  local dir=$1
  printf '{"version": {"major": 1, "minor": 0}, "local": [{"cores": [{"id": "0", "slots": %d}]}]}\n' \
    "$jobs" >"$dir/cores.json"
  ctest --test-dir "$dir" --output-on-failure -j $((jobs + 1)) --resource-spec-file "$dir/cores.json"
}

"$here/scripts/bootstrap.sh"
run_suite "$here/build"
"$here/scripts/build-sanitize.sh"
run_suite "$here/build-sanitize"
"$here/scripts/fuzz.sh"
"$here/scripts/check-format.sh"
