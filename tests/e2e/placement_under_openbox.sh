#!/usr/bin/env bash
# Window placements under a real window manager (openbox, which reparents
# every window into a decorated frame): five starts of the program, each
# opening Tools, Options, with the frame, Options and the locations browser (an
# MDI child) placed from POSITION.INI. Every start and every second opening
# must put each of them where the one before left it, to the pixel, both in
# POSITION.INI and on the screen;
# a stored position off the screen is pulled back onto it.
# Usage: placement_under_openbox.sh <path-to-brenvolt> [<path-to-brenvolt-cli>]
set -euo pipefail
for tool in xvfb-run xdotool openbox xprop xwininfo; do
  command -v "$tool" >/dev/null || { echo "missing $tool" >&2; exit 1; }
done
source "$(dirname "${BASH_SOURCE[0]}")/lib/session.bash"
e2e_setup
export BRENVOLT_BIN=$(readlink -f "${1:?path to brenvolt}")
mkdir -p "$BRENVOLT_HOME"
ini="$BRENVOLT_HOME/POSITION.INI"
export PLACEMENTS="$work/placements"

# Placements the user left: none of them at the window manager's own choice.
cat >"$ini" <<'EOF'
[Main]
XPos=61
YPos=47
Width=1000
Height=640
Maximize=No

[Setup]
XPos=290
YPos=290
Width=420
Height=300
Maximize=No

[BrowseBRENVOLT]
XPos=37
YPos=23
Width=620
Height=380
EOF

# "section.key=value" lines of the placement keys of the three windows.
stored() {
  awk -F= '/^\[/ { s = substr($0, 2, length($0) - 2); next }
    (s == "Main" || s == "Setup" || s == "BrowseBRENVOLT") &&
    ($1 == "XPos" || $1 == "YPos" || $1 == "Width" || $1 == "Height") { print s "." $1 "=" $2 }' \
    "$ini" | sort
}

# One start: openbox manages the windows; Options is opened and closed twice;
# the geometries the window manager gave the frame and Options are appended to
# $PLACEMENTS; File, Exit writes POSITION.INI.
one_start='
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
for _ in $(seq 50); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  sleep 0.1
done
start_program
geometry() { xdotool getwindowgeometry --shell "$1" | grep -E "^(X|Y|WIDTH|HEIGHT)=" | tr "\n" " "; }
for _ in 1 2; do
  xdotool windowfocus --sync "$win" || true
  sleep 0.5
  # Tools, Options through the menu bar: a click on File (the first menu),
  # three menus to the left round to Tools, then its "&Options". A click, as
  # Alt+T may belong to a button of the browser.
  client=$(xwininfo -id "$win" | awk "/Absolute upper-left [XY]/ { printf \"%s \", \$4 }")
  read -r cx cy <<<"$client"
  xdotool mousemove $((cx + 12)) $((cy + 10)) click 1
  sleep 0.5
  xdotool key Left Left Left
  sleep 0.3
  xdotool key o
  options=$(timeout 10 xdotool search --sync --onlyvisible --name "^Options$" | head -n 1)
  [ -n "$options" ] || { echo "Options did not open; shown: $(xdotool search --onlyvisible --name . getwindowname %@ | tr "\n" "|")" >&2; kill "$pid"; exit 4; }
  sleep 1
  echo "frame $(geometry "$win")" >>"$PLACEMENTS"
  echo "options $(geometry "$options")" >>"$PLACEMENTS"
  xdotool windowfocus --sync "$options" || true
  xdotool key Escape
  for _ in $(seq 25); do xdotool search --onlyvisible --name "^Options$" >/dev/null 2>&1 || break; sleep 0.2; done
done
exit_through_file_menu
kill "$wm" 2>/dev/null || true
'

fail=0
first=$(stored)
for run in 1 2 3 4 5; do
  run_in_x 60 "$one_start"
  # The browser opened and saved its placement when the frame closed it.
  grep -q "^Maximize=No" <(sed -n '/^\[BrowseBRENVOLT\]/,/^\[/p' "$ini") ||
    { echo "the locations browser did not save its placement in start $run" >&2; fail=1; }
  now=$(stored)
  if [ "$now" != "$first" ]; then
    echo "after start $run POSITION.INI moved:" >&2
    diff <(echo "$first") <(echo "$now") >&2 || true
    fail=1
  fi
done

# On the screen: every start shows the frame and Options where the first did.
for what in frame options; do
  distinct=$(grep "^$what " "$PLACEMENTS" | sort -u)
  if [ "$(echo "$distinct" | wc -l)" -ne 1 ]; then
    echo "$what was shown in more than one place:" >&2
    grep "^$what " "$PLACEMENTS" >&2
    fail=1
  fi
done

echo "placements shown: $(sort -u "$PLACEMENTS" | tr "\n" "|")"

# A position far off the screen (1280x800) is pulled back onto it.
sed -i '/^\[Setup\]/,/^$/ { s/^XPos=.*/XPos=5000/; s/^YPos=.*/YPos=-900/ }' "$ini"
: >"$PLACEMENTS"
run_in_x 60 "$one_start"
eval "$(grep "^options " "$PLACEMENTS" | sed 's/^options //')"
if [ "$X" -lt 0 ] || [ "$Y" -lt 0 ] || [ $((X + WIDTH)) -gt 1280 ] || [ $((Y + HEIGHT)) -gt 800 ]; then
  echo "Options off the screen: $(cat "$PLACEMENTS")" >&2
  fail=1
fi
sx=$(awk -F= '/^\[Setup\]/ { s = 1; next } /^\[/ { s = 0 } s && $1 == "XPos" { print $2 }' "$ini")
[ "$sx" -lt 1280 ] || { echo "Setup stored off the screen again: XPos=$sx" >&2; fail=1; }
exit "$fail"
