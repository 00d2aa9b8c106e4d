#!/usr/bin/env bash
# The tray under a window manager (openbox). With a tray (trayer) the icon is docked in it;
# minimising hides the frame (withdrawn, gone from the window manager's list); a double-click
# on the icon, Windows key + U and the popup's "Restore" bring it back; the panel restarted, the
# icon comes back and hiding still works; SIGTERM ends the program in order (exit status 0, the
# frame's placement written, the table files closed). Without a tray, minimising only minimises (the frame stays in the
# window manager's list, iconic) and Windows key + U brings it back.
# Usage: tray_hiding.sh <brenvolt> [<brenvolt-cli> <e2e_launch> <e2e_hotkeys>]
set -euo pipefail
for tool in xvfb-run xdotool openbox trayer xprop xwininfo; do
  command -v "$tool" >/dev/null || { echo "missing $tool" >&2; exit 1; }
done
source "$(dirname "${BASH_SOURCE[0]}")/lib/session.bash"
e2e_setup
export BRENVOLT_BIN=$(readlink -f "${1:?path to brenvolt}")

common='
openbox --sm-disable >/dev/null 2>&1 &
for _ in $(seq 50); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  sleep 0.1
done
tray() { trayer --edge top --align right --widthtype pixel --width 100 --height 24 >/dev/null 2>&1 & traypid=$!; }
listed() { xprop -root _NET_CLIENT_LIST | grep -qi "$(printf "0x%x" "$win")\b"; }
# The frame as the window manager has it: shown, iconic (minimised) or hidden (withdrawn).
state() {
  if xwininfo -id "$win" | grep -q IsViewable; then echo shown
  elif listed && xprop -id "$win" WM_STATE | grep -q Iconic; then echo iconic
  elif ! listed; then echo hidden
  else echo other; fi
}
becomes() {
  local s
  for _ in $(seq 40); do s=$(state); [ "$s" = "$1" ] && return 0; sleep 0.1; done
  echo "the frame is $s, not $1, after $2" >&2; kill "$pid"; exit 4
}
# The icon: the small window of the program docked in the panel.
icon() {
  for _ in $(seq 40); do
    for w in $(xdotool search --classname "^brenvolt$" 2>/dev/null); do
      eval "$(xdotool getwindowgeometry --shell "$w")"
      [ "$WIDTH" -le 32 ] && xwininfo -id "$w" | grep -q IsViewable && { echo "$w"; return 0; }
    done
    sleep 0.1
  done
  echo "no icon in the tray" >&2; kill "$pid"; exit 5
}
'

run_in_x 30 "$common"'
tray
start_program
icon=$(icon)
xdotool windowminimize "$win"
becomes hidden "minimising with a tray"
xdotool mousemove --window "$icon" 11 11 click --repeat 2 --delay 100 1
becomes shown "a double-click on the icon"
xdotool windowminimize "$win"
becomes hidden "minimising again"
xdotool key super+u
becomes shown "Windows key + U"
# The panel restarts: the icon is docked in the new one.
kill "$traypid"; wait "$traypid" 2>/dev/null || true
tray
icon=$(icon)
xdotool windowminimize "$win"
becomes hidden "minimising after the panel restarted"
# The popup menu: "Add New URL...", "Restore" (enabled while hidden), "Help", "E&xit".
xdotool mousemove --window "$icon" 11 11 click 3
sleep 0.5
xdotool key Down Down Return
becomes shown "the popup menu'"'"'s Restore"
kill -TERM "$pid"
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
wait "$pid" || { echo "SIGTERM ended the program with status $?" >&2; exit 6; }
'
grep -q '^\[Main\]' "$BRENVOLT_HOME/POSITION.INI" ||
  { echo "SIGTERM did not write the placement" >&2; exit 1; }
# Each table file closed: no open mark is left beside it.
if ls -A "$BRENVOLT_HOME" | grep -q '\.open-'; then
  echo "SIGTERM left table files open: $(ls -A "$BRENVOLT_HOME" | tr "\n" " ")" >&2; exit 1
fi

run_in_x 30 "$common"'
start_program
xdotool windowminimize "$win"
becomes iconic "minimising without a tray"
sleep 1
becomes iconic "a second after minimising without a tray"
xdotool key super+u
becomes shown "Windows key + U without a tray"
exit_through_file_menu
'
