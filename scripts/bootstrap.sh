#!/usr/bin/env bash
# Installs what the build and the tests need (Debian 12), then configures and
# builds into ./build. Safe to run again: apt and the build only do what is missing.
# xdg-utils gives xdg-open, through which the program opens locations; xclip
# copies to the clipboard from another program in the clipboard monitor's test;
# chromium opens an exported site list headless in a test (it skips without it).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
packages=(cmake ninja-build g++ pkg-config clang-format
  qt6-base-dev libsqlcipher-dev libsimpleini-dev libcurl4-openssl-dev libsodium-dev libssl-dev
  libgtest-dev libgmock-dev xvfb xauth xdotool poppler-utils python3
  xdg-utils xclip chromium)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S "$here" -B "$here/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$here/build" -j "$jobs"
