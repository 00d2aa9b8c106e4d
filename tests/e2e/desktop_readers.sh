#!/usr/bin/env bash
# The readers of the desktop's windows that the new-location wizard uses, in
# an X server of their own: a fixture window whose title holds an address and
# whose line edit holds another is read by the X11 reader (without a window
# manager, then under openbox) and, on an accessibility bus of this session,
# by the AT-SPI reader; then `brenvolt-cli capture` offers the line edit's
# address and `capture --add` files it.
# Usage: desktop_readers.sh <brenvolt> <brenvolt-cli> <e2e_launch>
set -euo pipefail
for tool in xvfb-run dbus-run-session /usr/libexec/at-spi-bus-launcher openbox; do
  command -v "$tool" >/dev/null || { echo "missing $tool (scripts/bootstrap.sh installs it)" >&2; exit 1; }
done
source "$(dirname "${BASH_SOURCE[0]}")/lib/session.bash"
e2e_setup
E2E_LIB=$(readlink -f "$E2E_LIB")
tests_bin=$(dirname "$(readlink -f "${3:?path to e2e_launch}")")
export CLI=$(readlink -f "${2:?path to brenvolt-cli}")
export FIXTURE="$tests_bin/capture_fixture" READERS="$tests_bin/desktop_readers_test"
export FIXTURE_TITLE="Fixture - http://127.0.0.1:9/title" FIXTURE_TEXT="http://127.0.0.1:9/typed"
export FIXTURE_SECOND="Second fixture window"
# The fixture shows itself on the bus whatever the desktop's setting; no browser profile is
# read (the home folder is the test's own).
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 QT_QPA_PLATFORMTHEME= HOME="$work"
"$CLI" category add Local >/dev/null
cd "$work"

run_in_x 90 '
dbus-run-session -- bash -c "
  set -euo pipefail
  /usr/libexec/at-spi-bus-launcher --launch-immediately &
  launcher=\$!
  coproc FIX { exec \"\$FIXTURE\" \"\$FIXTURE_TITLE\" \"\$FIXTURE_TEXT\" \"\$FIXTURE_SECOND\"; }
  export FIXTURE_PID=\$FIX_PID
  read -r -t 20 shown <&\${FIX[0]}
  status=0
  echo \"-- without a window manager\"
  \"\$READERS\" --gtest_filter=X11Windows.* || status=1
  echo \"-- the accessibility bus\"
  \"\$READERS\" --gtest_filter=AccessibleWindows.* || status=1
  echo \"-- brenvolt-cli capture\"
  \"\$CLI\" capture --json >capture.json 2>capture.err || status=1
  cat capture.json capture.err
  grep -qxF \"{\\\"address\\\":\\\"\$FIXTURE_TEXT\\\",\\\"source\\\":\\\"AT-SPI\\\",\\\"title\\\":\\\"\$FIXTURE_TITLE\\\"}\" capture.json || { echo \"capture did not offer the line edit\"; status=1; }
  \"\$CLI\" capture --add --category Local || status=1
  \"\$CLI\" list --json | grep -qF \"\\\"Location\\\":\\\"\$FIXTURE_TEXT\\\"\" || { echo \"capture --add did not file it\"; status=1; }
  echo \"-- under openbox\"
  openbox >/dev/null 2>&1 &
  wm=\$!
  sleep 1
  \"\$READERS\" --gtest_filter=X11Windows.* || status=1
  kill \$wm \$FIX_PID \$launcher 2>/dev/null || true
  exit \$status
"
'
