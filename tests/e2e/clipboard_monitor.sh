#!/usr/bin/env bash
# With Tools, "&Clipboard Monitor" open in the running program, another
# program (xclip) copies an address to the clipboard; after File, Exit the
# address is in the Locations table under the category "Clipboard".
# Usage: clipboard_monitor.sh <path-to-brenvolt> <path-to-brenvolt-cli>
set -euo pipefail
for tool in xvfb-run xdotool xclip; do
  command -v "$tool" >/dev/null || { echo "missing $tool" >&2; exit 1; }
done
source "$(dirname "${BASH_SOURCE[0]}")/lib/session.bash"
e2e_setup
cli=$(readlink -f "${2:?path to brenvolt-cli}")
export BRENVOLT_BIN=$(readlink -f "${1:?path to brenvolt}") BRENVOLT_CLI="$cli"

run_in_x 90 '
start_program
xdotool windowfocus --sync "$win" || true
sleep 0.5
# The browser has a "&Test" of its own: Alt alone enters the menu bar, "t" opens "&Tools".
xdotool key alt
sleep 0.3
xdotool key t
sleep 0.5
xdotool key c
for _ in $(seq 50); do
  xdotool search --onlyvisible --name "^Monitor Clipboard$" >/dev/null 2>&1 && break
  sleep 0.2
done
# Another program owns the clipboard from now on; it serves the text until it is ended.
printf "Copied in a terminal: https://clip.example/page more words" |
  xclip -selection clipboard -quiet &
copier=$!
# Waits until the running program has added it (the command line reads the same files).
for _ in $(seq 50); do
  "$BRENVOLT_CLI" list --json 2>/dev/null | grep -q "clip.example" && break
  sleep 0.2
done
kill "$copier" 2>/dev/null || true
exit_through_file_menu
'

# The window was open: it saved its placement when the frame closed it.
grep -q "^\[MonitorClipboard\]" "$BRENVOLT_HOME/POSITION.INI" ||
  { echo "Monitor Clipboard did not open" >&2; exit 1; }
listed=$("$cli" list --json)
echo "$listed" | grep -q '"Location":"https://clip.example/page"' ||
  { echo "the copied address was not added: $listed" >&2; exit 1; }
echo "$listed" | grep -q '"Category":"Clipboard"' ||
  { echo "not filed under Clipboard: $listed" >&2; exit 1; }
echo "$listed" | grep -q '"Description":"more words"' ||
  { echo "unexpected description: $listed" >&2; exit 1; }
