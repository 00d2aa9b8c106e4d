#!/usr/bin/env bash
# Sets up everything on a fresh Debian 12 machine, builds, and starts Brenvolt 2000.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$here/scripts/bootstrap.sh"
exec "$here/build/brenvolt" "$@"
