#!/usr/bin/env bash
# Installs what the build and the tests need (Debian 12), then configures and
# builds into ./build. Safe to run again: apt and the build only do what is missing.
# xdg-utils gives xdg-open, through which the program opens locations; xclip
# copies to the clipboard from another program in the clipboard monitor's test;
# chromium opens an exported site list headless in a test (it skips without it);
# openbox is the window manager under which a test checks window placements
# (x11-utils gives it xprop and xwininfo).
# dbus-daemon, at-spi2-core, python3-gi and gir1.2-glib-2.0 give the end-to-end
# test that starts every command its own accessibility bus and its driver.
# libxcb1-dev builds the hotkey's X11 grabs; trayer is the tray of the tray's test and
# x11-xserver-utils gives xset, which reads the lock keys in the hotkey's test.
# libxcb1-dev, libatspi2.0-dev and liblz4-dev let the new-location wizard read the desktop's
# windows (the X server, the accessibility bus, Firefox's compressed session file).
# fonts-liberation gives the reports Liberation Sans, Arial's metric twin.
# dpkg-dev and file let cpack make the Debian package and read its dependencies; lintian,
# appstream, desktop-file-utils, groff-base, zsh and fish check the package, its metadata,
# the manual pages and the shell completions.
# With --packages-only it installs and does not build (scripts/package.sh builds its own).
# libsecret-1-dev keeps the data file's passphrase in the desktop's keyring; gnome-keyring and
# libsecret-tools (secret-tool) are the keyring and its reader in the keyring's tests.
# clang and libclang-rt-14-dev (libFuzzer and the sanitizers' runtimes) build the fuzz targets
# (scripts/fuzz.sh).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
packages=(cmake ninja-build g++ pkg-config clang-format
  qt6-base-dev libsqlcipher-dev libsimpleini-dev libcurl4-openssl-dev libsodium-dev libssl-dev
  libgtest-dev libgmock-dev xvfb xauth xdotool poppler-utils python3 fonts-liberation
  xdg-utils xclip chromium openbox x11-utils
  dbus-daemon at-spi2-core python3-gi gir1.2-glib-2.0
  libxcb1-dev trayer x11-xserver-utils libatspi2.0-dev liblz4-dev
  dpkg-dev file lintian appstream desktop-file-utils groff-base zsh fish
  libsecret-1-dev gnome-keyring libsecret-tools
  clang libclang-rt-14-dev)
"$here/scripts/install-packages.sh" "${packages[@]}"
[[ ${1:-} != --packages-only ]] || exit 0
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S "$here" -B "$here/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$here/build" -j "$jobs"
