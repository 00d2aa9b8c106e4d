#!/usr/bin/env bash
# Starts the real program under Xvfb in an empty working folder, waits for the
# frame "Brenvolt 2000", opens Tools, Options and closes it, leaves through
# File, Exit, and checks that the data file and POSITION.INI were left behind.
# Usage: frame_start_exit.sh <path-to-brenvolt> [<path-to-brenvolt-cli>]
set -euo pipefail
for tool in xvfb-run xdotool; do
  command -v "$tool" >/dev/null || { echo "missing $tool" >&2; exit 1; }
done
source "$(dirname "${BASH_SOURCE[0]}")/lib/session.bash"
e2e_setup
export BRENVOLT_BIN=$(readlink -f "${1:?path to brenvolt}")

run_in_x 60 '
start_program
xdotool windowfocus --sync "$win" || true
sleep 0.5
# Tools, Options: its title bar carries its own title and nothing else.
# The browser has a "&Test" of its own: Alt alone enters the menu bar, "t" opens "&Tools".
xdotool key alt
sleep 0.3
xdotool key t
sleep 0.5
xdotool key o
# The title as the window manager shows it (_NET_WM_NAME, read by getwindowname).
titled() {
  for w in $(xdotool search --onlyvisible --name . 2>/dev/null); do
    [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$1" ] && return 0
  done
  return 1
}
for _ in $(seq 50); do titled Options && break; sleep 0.2; done
if ! titled Options; then
  echo "no window titled \"Options\"; visible: $(xdotool search --onlyvisible --name . getwindowname %@ | tr "\n" "|")" >&2
  kill "$pid"; exit 4
fi
xdotool key Escape
sleep 0.5
exit_through_file_menu
'

fail=0
for f in URLDATA.db POSITION.INI; do
  [ -f "$BRENVOLT_HOME/$f" ] || { echo "missing $f in the working folder" >&2; fail=1; }
done
grep -q '^\[Main\]' "$BRENVOLT_HOME/POSITION.INI" 2>/dev/null ||
  { echo "POSITION.INI has no section Main" >&2; fail=1; }
exit "$fail"
