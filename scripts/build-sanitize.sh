#!/usr/bin/env bash
# Configures and builds the tests with AddressSanitizer and UndefinedBehaviorSanitizer into
# ./build-sanitize (the packages come from bootstrap.sh). The benchmarks are left out: they
# time the normal build.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S "$here" -B "$here/build-sanitize" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBRENVOLT_SANITIZE=ON -DBRENVOLT_BENCH=OFF >/dev/null
cmake --build "$here/build-sanitize" -j "$jobs"
