#!/usr/bin/env bash
# Sets up everything on a fresh Debian 12 machine and runs the whole test suite: builds into
# ./build and runs every test, builds again with AddressSanitizer and
# UndefinedBehaviorSanitizer into ./build-sanitize and runs every test there, then checks that
# the project's sources are formatted.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$here/scripts/bootstrap.sh"
jobs=$(nproc 2>/dev/null || echo 2)
ctest --test-dir "$here/build" --output-on-failure -j "$jobs"
"$here/scripts/build-sanitize.sh"
ctest --test-dir "$here/build-sanitize" --output-on-failure -j "$jobs"
"$here/scripts/check-format.sh"
