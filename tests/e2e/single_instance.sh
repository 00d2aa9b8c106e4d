#!/usr/bin/env bash
# One copy of the program per data folder, under a window manager: a second start on the
# folder brings the minimised frame back and ends with status 0, --new-instance starts a
# second frame anyway, and the socket a killed copy left behind does not stop the next start.
# Usage: single_instance.sh <path-to-brenvolt> [<path-to-brenvolt-cli>]
set -euo pipefail
for tool in xvfb-run xdotool openbox; do
  command -v "$tool" >/dev/null || { echo "missing $tool" >&2; exit 1; }
done
source "$(dirname "${BASH_SOURCE[0]}")/lib/session.bash"
e2e_setup
export BRENVOLT_BIN=$(readlink -f "${1:?path to brenvolt}")

run_in_x 90 '
openbox --sm-disable >/dev/null 2>&1 &
sleep 1
frames() { xdotool search --onlyvisible --name "^Brenvolt 2000$" 2>/dev/null | wc -l; }
wait_frames() {
  for _ in $(seq 50); do [ "$(frames)" -eq "$1" ] && return 0; sleep 0.2; done
  echo "expected $1 visible frame(s), found $(frames)" >&2; return 1
}
start_program
first=$pid
xdotool windowminimize --sync "$win"
wait_frames 0

# A second start on the folder: the first frame comes back, the second copy ends with 0.
status=0
timeout 20 "$BRENVOLT_BIN" >"$BRENVOLT_HOME.second.log" 2>&1 || status=$?
[ "$status" -eq 0 ] || { echo "the second start ended with $status" >&2; cat "$BRENVOLT_HOME.second.log" >&2; exit 5; }
wait_frames 1
kill -0 "$first" || { echo "the first copy is gone" >&2; exit 6; }

# --new-instance starts another copy beside it.
"$BRENVOLT_BIN" --new-instance >"$BRENVOLT_HOME.third.log" 2>&1 &
third=$!
wait_frames 2
kill "$third"; wait "$third" || true

# Killed, the first copy leaves its socket behind; the next start is a copy of its own.
socket=$(ls "$XDG_RUNTIME_DIR"/brenvolt/instance-* | grep -v "\.lock$")
kill -KILL "$first"; wait "$first" 2>/dev/null || true
[ -S "$socket" ] || { echo "no socket left behind to test with" >&2; exit 7; }
wait_frames 0
start_program
exit_through_file_menu
'
