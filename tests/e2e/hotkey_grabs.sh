#!/usr/bin/env bash
# The hotkey on a bare X server: a client that registers Windows key + U receives
# `xdotool key super+u` with NumLock off and on (and CapsLock on); a second client that
# registers the same key is refused it, finds it in its failed list, and the first keeps it.
# Usage: hotkey_grabs.sh <brenvolt> <brenvolt-cli> <e2e_launch> <e2e_hotkeys>
set -euo pipefail
for tool in xvfb-run xdotool xset; do
  command -v "$tool" >/dev/null || { echo "missing $tool" >&2; exit 1; }
done
source "$(dirname "${BASH_SOURCE[0]}")/lib/session.bash"
e2e_setup
export PROBE=$(readlink -f "${4:?path to e2e_hotkeys}") WORK="$work"

run_in_x 30 '
# Waits until the file has a line matching the pattern, as many times as asked.
lines() {
  for _ in $(seq 50); do
    [ "$(grep -c -- "$2" "$1" 2>/dev/null || true)" -ge "$3" ] && return 0
    sleep 0.1
  done
  echo "$1 has not $3 lines \"$2\":" >&2; cat "$1" >&2; exit 1
}
lock() {
  for _ in $(seq 20); do xset q | grep -q "$1: *on" && return 0; sleep 0.1; done
  echo "$1 did not come on" >&2; exit 2
}

"$PROBE" >"$WORK/first" 2>&1 &
first=$!
lines "$WORK/first" "^failed: $" 1
xdotool key super+u
lines "$WORK/first" "^pressed WinU$" 1
xdotool key Num_Lock
lock "Num Lock"
xdotool key super+u
lines "$WORK/first" "^pressed WinU$" 2
xdotool key Caps_Lock
lock "Caps Lock"
xdotool key super+u
lines "$WORK/first" "^pressed WinU$" 3
xdotool key Num_Lock Caps_Lock
# Super with another key is not the hotkey.
xdotool key super+i

"$PROBE" >"$WORK/second" 2>&1 &
second=$!
lines "$WORK/second" "^failed: WinU$" 1
xdotool key super+u
lines "$WORK/first" "^pressed WinU$" 4
kill "$first" "$second"
wait "$first" "$second"
[ "$(grep -c "^pressed" "$WORK/first")" -eq 4 ] || { echo "presses not the hotkey counted:" >&2; cat "$WORK/first" >&2; exit 3; }
if grep -q "^pressed" "$WORK/second"; then echo "the refused client got a press" >&2; exit 3; fi
'
