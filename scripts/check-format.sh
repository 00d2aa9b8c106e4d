#!/usr/bin/env bash
# Checks that the project's own sources (src, app, tests, bench, fuzz) are as clang-format writes
# them (.clang-format) and names each file that is not; `clang-format -i FILE` fixes one.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
find src app tests bench fuzz -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z |
  xargs -0 clang-format --dry-run --Werror
