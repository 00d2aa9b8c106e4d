#!/usr/bin/env bash
# Builds the two programs for /usr (a release build with Debian's hardening flags, without the
# tests and benchmarks) in ./build-package and makes the Debian package of them:
# build-package/package/brenvolt_<version>_amd64.deb, which `apt install ./…deb` installs.
# Installs what the build needs first (Debian 12, as root or with sudo). JOBS=N builds with N
# jobs at once (all the cores by default).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/bootstrap.sh" --packages-only
# The compiler and linker flags Debian builds its packages with, every hardening included.
eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
export CXXFLAGS="$CPPFLAGS $CXXFLAGS"
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
cmake -S "$here" -B "$here/build-package" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX=/usr -DBRENVOLT_TESTS=OFF -DBRENVOLT_BENCH=OFF >/dev/null
cmake --build "$here/build-package" -j "$jobs"
(cd "$here/build-package" && cpack -G DEB >/dev/null)
ls "$here"/build-package/package/brenvolt_*_amd64.deb
