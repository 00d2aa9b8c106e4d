#!/usr/bin/env bash
# Starts the real program under Xvfb in an empty working folder, waits for the
# frame "Brenvolt 2000", opens Tools, Options and closes it, leaves through
# File, Exit, and checks that the data file and POSITION.INI were left behind.
# Usage: frame_start_exit.sh <path-to-brenvolt> [<path-to-brenvolt-cli>]
set -euo pipefail

bin=$(readlink -f "${1:?path to brenvolt}")
for tool in xvfb-run xdotool; do
  command -v "$tool" >/dev/null || { echo "missing $tool" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export BRENVOLT_HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
export XDG_RUNTIME_DIR="$work/runtime" BRENVOLT_BIN="$bin"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM

# Inside the X server: start, find the frame, give it the focus, open and
# close the options, then Alt+F and X.
inner='
set -u
"$BRENVOLT_BIN" >"$BRENVOLT_HOME.log" 2>&1 &
pid=$!
win=$(timeout 20 xdotool search --sync --onlyvisible --name "^Brenvolt 2000$" | head -n 1)
if [ -z "$win" ]; then echo "the frame did not appear" >&2; kill "$pid"; exit 2; fi
sleep 1
xdotool windowfocus --sync "$win" || true
sleep 0.5
# Tools, Options: its title bar carries its own title and nothing else.
xdotool key alt+t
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
xdotool windowfocus --sync "$win" || true
sleep 0.5
xdotool key alt+f
sleep 0.5
xdotool key x
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
if kill -0 "$pid" 2>/dev/null; then echo "the program did not end after File, Exit" >&2; kill "$pid"; exit 3; fi
wait "$pid"
'
status=0
timeout 60 xvfb-run -a -s "-screen 0 1280x800x24" bash -c "$inner" || status=$?
if [ "$status" -ne 0 ]; then
  echo "run failed with status $status" >&2
  cat "$BRENVOLT_HOME.log" >&2 2>/dev/null || true
  exit 1
fi

fail=0
for f in URLDATA.db POSITION.INI; do
  [ -f "$BRENVOLT_HOME/$f" ] || { echo "missing $f in the working folder" >&2; fail=1; }
done
grep -q '^\[Main\]' "$BRENVOLT_HOME/POSITION.INI" 2>/dev/null ||
  { echo "POSITION.INI has no section Main" >&2; fail=1; }
exit "$fail"
