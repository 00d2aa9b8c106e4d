#!/usr/bin/env bash
# A location opened with the program's launch code goes through the real
# xdg-open to the desktop's handler for its scheme. The handler is the test's
# own: a .desktop file in the test's XDG_DATA_HOME whose program writes the
# location it was given to a file, made the default for http and https by the
# test's mimeapps.list.
# Usage: launch_through_xdg_open.sh <path-to-brenvolt> <path-to-brenvolt-cli> <path-to-e2e_launch>
set -euo pipefail
for tool in xvfb-run xdg-open xdg-mime; do
  command -v "$tool" >/dev/null || { echo "missing $tool (scripts/bootstrap.sh installs it)" >&2; exit 1; }
done
source "$(dirname "${BASH_SOURCE[0]}")/lib/session.bash"
e2e_setup
export LAUNCH_BIN=$(readlink -f "${3:?path to e2e_launch}")

# No desktop environment: X-Generic sends xdg-open straight to its generic
# path, which asks xdg-mime for the scheme's default handler, without
# consulting a session bus or the window properties of whatever desktop
# runs this. BROWSER would be the generic path's fallback: a program that
# fails keeps a real browser from ever being started by this test.
export XDG_CURRENT_DESKTOP=X-Generic BROWSER=false
unset KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID MATE_DESKTOP_SESSION_ID DESKTOP_SESSION
export XDG_DATA_DIRS="$work/no-system-data" XDG_CONFIG_DIRS="$work/no-system-config"
export OPENED="$work/opened.txt"

mkdir -p "$XDG_DATA_HOME/applications" "$XDG_CONFIG_HOME" "$work/bin"
cat >"$work/bin/record-location" <<'SH'
#!/bin/sh
printf '%s\n' "$1" >"$OPENED.part" && mv "$OPENED.part" "$OPENED"
SH
chmod +x "$work/bin/record-location"
cat >"$XDG_DATA_HOME/applications/brenvolt-test-browser.desktop" <<DESKTOP
[Desktop Entry]
Type=Application
Name=Brenvolt Test Browser
Exec=$work/bin/record-location %u
MimeType=x-scheme-handler/http;x-scheme-handler/https;
DESKTOP
cat >"$XDG_CONFIG_HOME/mimeapps.list" <<'LIST'
[Default Applications]
x-scheme-handler/http=brenvolt-test-browser.desktop
x-scheme-handler/https=brenvolt-test-browser.desktop
LIST
for scheme in http https; do
  found=$(xdg-mime query default "x-scheme-handler/$scheme")
  [ "$found" = brenvolt-test-browser.desktop ] ||
    { echo "xdg-mime finds \"$found\" for $scheme, not the test's handler" >&2; exit 1; }
done

# Run inside the X server: xdg-open's generic path takes a handler only where there is a display.
run_in_x 60 '
for url in "http://www.example.com/" "https://example.org/a%20b?q=1&r=2"; do
  rm -f "$OPENED"
  "$LAUNCH_BIN" "$url" >>"$BRENVOLT_HOME.log" 2>&1 || { echo "launching $url failed" >&2; exit 5; }
  for _ in $(seq 50); do [ -f "$OPENED" ] && break; sleep 0.1; done
  [ -f "$OPENED" ] || { echo "the handler was not started for $url" >&2; exit 6; }
  got=$(cat "$OPENED")
  [ "$got" = "$url" ] || { echo "the handler got \"$got\" for \"$url\"" >&2; exit 7; }
done
'
