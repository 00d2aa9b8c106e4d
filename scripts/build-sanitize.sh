#!/usr/bin/env bash
# Configures and builds the tests with AddressSanitizer and UndefinedBehaviorSanitizer into
# ./build-sanitize (the packages come from bootstrap.sh). The benchmarks are left out: they
# time the normal build. -O1 as the sanitizers advise: it compiles much faster than -O2 and
# keeps the stacks they print whole. -g1 (line tables and function names, no types or
# variables) is all their reports need, and much quicker to write than full debug
# information.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S "$here" -B "$here/build-sanitize" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" -DBRENVOLT_SANITIZE=ON -DBRENVOLT_BENCH=OFF >/dev/null
cmake --build "$here/build-sanitize" -j "$jobs"
