#!/usr/bin/env bash
# The unpacked package's program finds the help text it reads beside itself: started from
# an empty working folder, with the package unpacked where no build or install put
# anything, File, Import, "Help!" opens the window "Import Help" (which stays closed when
# import.txt is not found).
# Usage: help_in_package.sh DEB
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib/session.bash"
e2e_setup
deb=$(readlink -f "${1:?package}")
dpkg-deb -x "$deb" "$work/root"
mkdir -p "$work/empty"
export BRENVOLT_BIN="$work/root/usr/bin/brenvolt"
cd "$work/empty"
run_in_x 90 '
  # The visible window whose title (_NET_WM_NAME) is $1, waited for ${2:-15} seconds.
  titled() {
    for _ in $(seq $((${2:-15} * 5))); do
      for w in $(xdotool search --onlyvisible --name . 2>/dev/null); do
        [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$1" ] && { echo "$w"; return 0; }
      done
      sleep 0.2
    done
    echo "no window titled \"$1\"; visible: $(xdotool search --onlyvisible --name . getwindowname %@ | tr "\n" "|")" >&2
    return 1
  }
  # A window manager gives the dialogs the keyboard as a desktop does.
  openbox --sm-disable >/dev/null 2>&1 &
  sleep 1
  start_program
  # The splash stands over the frame for its 3 seconds.
  sleep 3.5
  xdotool windowfocus --sync "$win" || true
  sleep 0.5
  # File, Import: "i" is the first of the two Import items.
  xdotool key alt+f
  sleep 0.5
  xdotool key i
  sleep 0.5
  xdotool key Return
  # The dialog is a window of the frame, in the bottom right corner of its window area, and
  # "Help!" the last button of its bottom row: clicked until the help window opens (a click
  # before the dialog is there lands on the frame).
  geometry=$(xwininfo -id "$win")
  x=$(awk "/Absolute upper-left X/ {print \$4}" <<<"$geometry")
  y=$(awk "/Absolute upper-left Y/ {print \$4}" <<<"$geometry")
  width=$(awk "/Width:/ {print \$2}" <<<"$geometry")
  height=$(awk "/Height:/ {print \$2}" <<<"$geometry")
  opened=0
  for _ in $(seq 15); do
    sleep 1
    xdotool mousemove $((x + width - 54)) $((y + height - 48)) click 1
    titled "Import Help" 2 >/dev/null 2>&1 && { opened=1; break; }
  done
  [ "$opened" = 1 ] || { titled "Import Help" 1 >/dev/null; kill "$pid"; exit 5; }
  echo "Import Help opened from the unpacked package"
  kill "$pid"
  kill %1 2>/dev/null || true
'
